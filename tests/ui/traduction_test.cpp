// Window translation: the keys, captions from the catalogue, lists left alone, titles.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "outils_ui.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

// Qt Test runs init before each test function and cleanup after it, so every test starts from its
// own settings with language 1 and an empty catalogue, and no key learnt by one test can answer
// another.
class TestTraduction : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    reglages_ = std::make_unique<ReglagesTemporaires>();
    reglages().lang = 1;
    viderTextes();
  }
  void cleanup() { reglages_.reset(); }

  // The expected key is the control's name, then the window's name, then the group index if there
  // is one: "hp" in "fmain" with index 2 gives "hpfmain2". The toolbar row shows that the
  // container "Picture1" between them leaves no trace in the key.
  void clesDesControles_data() {
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<int>("index");  // -1: not in a group
    QTest::addColumn<bool>("dansUnConteneur");
    QTest::addColumn<QString>("cle");
    QTest::newRow("plain control") << "fOptions"
                                   << "bShowMove" << -1 << false << "bShowMovefOptions";
    QTest::newRow("member of a group") << "fmain"
                                       << "hp" << 2 << false << "hpfmain2";
    QTest::newRow("index 0 is kept") << "fmain"
                                     << "points_" << 0 << false << "points_fmain0";
    QTest::newRow("inside a toolbar") << "fmain"
                                      << "b_NewGame" << -1 << true << "b_NewGamefmain";
  }
  void clesDesControles() {
    QFETCH(QString, fenetre);
    QFETCH(QString, controle);
    QFETCH(int, index);
    QFETCH(bool, dansUnConteneur);
    QFETCH(QString, cle);
    // The window lives on the stack and owns every widget made with new below, so they go with it.
    QWidget f;
    f.setObjectName(fenetre);
    QWidget* parent = &f;
    if (dansUnConteneur) {
      parent = new QWidget(&f);
      parent->setObjectName(QStringLiteral("Picture1"));
    }
    auto* c = new QLabel(parent);
    c->setObjectName(controle);
    // An index of -1 means no group, so setIndexGroupe is never called and the key ends with the
    // window's name.
    if (index >= 0) setIndexGroupe(*c, index);
    QCOMPARE(cleTraduction(*c), cle);
  }

  void legendesTraduitesEtCleApprise() {
    // The record's first three slots are empty, "D'accord" and "Agreed". Language 1 picks the
    // second and language 2 the third.
    chargerCatalogue(dossier_, {{{"", "D'accord", "Agreed"}, "OKButtonfTest"}});
    QWidget f;
    f.setObjectName(QStringLiteral("fTest"));
    f.setWindowTitle(QStringLiteral("Essai"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* nouveau = new QCheckBox(QStringLiteral("Nouveau texte"), &f);
    nouveau->setObjectName(QStringLiteral("cNouveau"));

    traduireFenetre(&f);
    QCOMPARE(ok->text(), QStringLiteral("D'accord"));
    QCOMPARE(ok->font().family(), familleSysteme(QStringLiteral("Arial Unicode MS")));
    // Unknown keys are learnt with the current captions, and the title too.
    QCOMPARE(nouveau->text(), QStringLiteral("Nouveau texte"));
    // An empty default keeps these lookups from learning anything themselves. They can only find
    // what traduireFenetre learnt.
    QCOMPARE(QString::fromStdString(getTexteDefaut("cNouveaufTest", "")), QStringLiteral("Nouveau texte"));
    QCOMPARE(QString::fromStdString(getTexteDefaut("captionfTest", "")), QStringLiteral("Essai"));
    // The title's key is "caption" followed by the window's name.
    QCOMPARE(f.windowTitle(), QStringLiteral("Essai"));

    // The learnt record fills only slot 1. The catalogue falls back to slot 1 when the current
    // slot is empty, so language 2 gives back the learnt caption.
    reglages().lang = 2;
    traduireFenetre(&f);
    QCOMPARE(ok->text(), QStringLiteral("Agreed"));
    // No text in this language: the control keeps its caption.
    QCOMPARE(nouveau->text(), QStringLiteral("Nouveau texte"));
  }

  void dialoguesPossedesTraduitsParEuxMemes() {
    // The key is built from the dialog's own name, not its owner's.
    chargerCatalogue(dossier_, {{{"", "Bouton", "Knopf"}, "bDialoguefDialogue"}});
    reglages().lang = 2;
    QWidget f;
    f.setObjectName(QStringLiteral("fTest"));
    QDialog d(&f);
    d.setObjectName(QStringLiteral("fDialogue"));
    auto* b = new QPushButton(QStringLiteral("Bouton"), &d);
    b->setObjectName(QStringLiteral("bDialogue"));
    // Translating the owner leaves the owned dialog's controls to the dialog itself.
    traduireFenetre(&f);
    QCOMPARE(b->text(), QStringLiteral("Bouton"));
    traduireFenetre(&d);
    QCOMPARE(b->text(), QStringLiteral("Knopf"));
  }

  void listesGardentLeursElements() {
    // The catalogue does hold texts for both keys under language 1. The list and the combo must
    // still keep their items, their selection and their font.
    chargerCatalogue(dossier_, {{{"", "remplacé"}, "msgs2fTest"}, {{"", "remplacé"}, "cbLangfTest"}});
    QWidget f;
    f.setObjectName(QStringLiteral("fTest"));
    auto* liste = new QListWidget(&f);
    liste->setObjectName(QStringLiteral("msgs2"));
    liste->addItems({QStringLiteral("un"), QStringLiteral("deux")});
    auto* combo = new QComboBox(&f);
    combo->setObjectName(QStringLiteral("cbLang"));
    combo->addItems({QStringLiteral("Français"), QStringLiteral("English")});
    // The font is saved first to show that the lists do not get the font that translated controls
    // receive.
    const QFont policeListe = liste->font();

    traduireFenetre(&f);
    QCOMPARE(liste->count(), 2);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("un"));
    QCOMPARE(liste->item(1)->text(), QStringLiteral("deux"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(1), QStringLiteral("English"));
    QCOMPARE(combo->currentText(), QStringLiteral("Français"));
    QCOMPARE(liste->font(), policeListe);
  }

  void titreVideQuandLeTexteEstVide() {
    // Slot 1 is empty while the other slots hold text. Under language 1 the lookup gives an empty
    // text, and that replaces the title instead of leaving "Essai".
    chargerCatalogue(dossier_, {{{"Title", "", "Title"}, "captionfTest"}});
    QWidget f;
    f.setObjectName(QStringLiteral("fTest"));
    f.setWindowTitle(QStringLiteral("Essai"));
    traduireFenetre(&f);
    QCOMPARE(f.windowTitle(), QString());
  }

  void controlesDansLOrdre() {
    // Each control is looked up once, in the window's order: the catalogue learns the
    // keys in that order and saves them so.
    QWidget f;
    // No catalogue is loaded, so every key here is new and learnt in lookup order. The catalogue
    // was emptied in init and so has no folder to merge with; the save writes its entries exactly
    // as they were learnt.
    f.setObjectName(QStringLiteral("fOrdre"));
    f.setWindowTitle(QStringLiteral("Ordre"));
    const QStringList noms = {QStringLiteral("bUn"), QStringLiteral("bDeux"), QStringLiteral("bTrois")};
    for (const QString& n : noms) {
      auto* b = new QPushButton(n + QStringLiteral(" !"), &f);
      b->setObjectName(n);
    }
    traduireFenetre(&f);
    QVERIFY(sauverTextes(dossier_.path().toStdString()));
    QFile fichier(dossier_.filePath(QStringLiteral("texts.dat")));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    // The file holds single-byte Western European text. Searching with the quotes around each key
    // matches whole fields only.
    const QString contenu = QString::fromLatin1(fichier.readAll());
    const qsizetype titre = contenu.indexOf(QStringLiteral("\"captionfOrdre\""));
    const qsizetype un = contenu.indexOf(QStringLiteral("\"bUnfOrdre\""));
    const qsizetype deux = contenu.indexOf(QStringLiteral("\"bDeuxfOrdre\""));
    const qsizetype trois = contenu.indexOf(QStringLiteral("\"bTroisfOrdre\""));
    QVERIFY(titre >= 0);
    // The title is looked up before any control.
    QVERIFY(titre < un && un < deux && deux < trois);
  }

 private:
  // There is one temporary folder for the fixture object, shared by every test function that saves
  // or loads.
  QTemporaryDir dossier_;
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestTraduction)
#include "traduction_test.moc"
