// The options dialog, the rules page and the About box.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "morvanne/version.h"
#include "outils_ui.h"
#include "ui/apropos.h"
#include "ui/faide.h"
#include "ui/images.h"
#include "ui/options.h"
#include "ui/traduction.h"

namespace {

// Column 0 is empty, column 1 holds French and column 2 English, so lang 1 and 2 select them. Keys
// join a control's name to its window's name, as in "bShowMovefOptions".
const std::vector<Enregistrement> kCatalogue = {
    {{"", "Français", "English"}, "_languages_"},
    {{"", "0", "0"}, "_codelang_"},
    {{"", "&Afficher le déplacement des cartes", "Show card &motion"}, "bShowMovefOptions"},
    {{"", "Options/Aide", "Options/Help"}, "captionfOptions"},
    {{"", "Atout :", "Trump:"}, "Label1fmain"},
    {{"", "Cartes françaises", "French cards"}, "Cartes françaises"},
    {{"", "Cartes suisses-allemandes", "Swiss-German cards"}, "Cartes suisses-allemandes"},
};

// Puts an empty folder first on the PATH for one test.
class CheminSans {
 public:
  // ancien_ is filled from the current PATH before the body runs. The body then replaces the whole
  // PATH with the empty folder, so no program can be found by name.
  CheminSans() : ancien_(qgetenv("PATH")) { qputenv("PATH", dossier_.path().toLocal8Bit()); }
  ~CheminSans() { qputenv("PATH", ancien_); }
  // A copy would restore the PATH a second time from its own saved value, so copying is forbidden.
  CheminSans(const CheminSans&) = delete;
  CheminSans& operator=(const CheminSans&) = delete;

 private:
  // The temporary folder is removed when the object dies, after the destructor body has put the
  // old PATH back.
  QTemporaryDir dossier_;
  QByteArray ancien_;
};

}  // namespace

class TestOptions : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts from fresh settings in French, with the small catalogue written again into
  // dossier_, so no test sees what another one changed.
  void init() {
    reglages_ = std::make_unique<ReglagesTemporaires>();
    reglages().lang = 1;
    chargerCatalogue(dossier_, kCatalogue);
  }
  // Dropping the settings object after each test makes sure no choice made in one test reaches the
  // next.
  void cleanup() { reglages_.reset(); }

  void huitControlesEtLeursLegendes() {
    viderTextes();  // design captions, learnt as they are
    fOptions d;
    QCOMPARE(d.objectName(), QStringLiteral("fOptions"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Options/Help"));
    // Returns "<absent>" when no widget has the name and "<sans légende>" when it is neither a
    // button nor a label, so a failing comparison shows which case it was.
    auto legende = [&d](const char* nom) -> QString {
      auto* w = d.findChild<QWidget*>(QLatin1String(nom));
      if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
      if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
      return w ? QStringLiteral("<sans légende>") : QStringLiteral("<absent>");
    };
    QCOMPARE(legende("Label1"), QStringLiteral("&Langage"));
    QVERIFY(d.findChild<QComboBox*>(QStringLiteral("cbLang")));
    // The doubled ampersand stands for a literal "&" in the caption, not for an accelerator.
    QCOMPARE(legende("cOpenGames"), QStringLiteral("&&Jouer avec les jeux ouverts"));
    QCOMPARE(legende("bShowMove"), QStringLiteral("&Afficher le déplacement des cartes"));
    QCOMPARE(legende("Label3"), QStringLiteral("&Cartes"));
    QVERIFY(d.findChild<QComboBox*>(QStringLiteral("cbPaquet")));
    QCOMPARE(legende("Command1"), QStringLiteral("Règles du jeu"));
    QCOMPARE(legende("bAbout"), QStringLiteral("About Morvanne"));
    QCOMPARE(legende("OKButton"), QStringLiteral("OK"));
    QVERIFY(d.findChild<QFrame*>(QStringLiteral("Line1")));
    QVERIFY(d.findChild<QPushButton*>(QStringLiteral("OKButton"))->isDefault());
  }

  // Both controls write to reglages() as soon as they change. sauverOptions then stores the level
  // as "1" and the unchecked box as "N".
  void niveauEtCartesJouables() {
    // The computer's level and the dimming of refused cards, stored like the other settings.
    fOptions d;
    auto* niveau = d.findChild<QComboBox*>(QStringLiteral("cbNiveau"));
    auto* jouables = d.findChild<QCheckBox*>(QStringLiteral("cJouables"));
    QVERIFY(niveau != nullptr && jouables != nullptr);
    QCOMPARE(niveau->count(), 2);
    QCOMPARE(niveau->currentData().toInt(), 0);
    QVERIFY(jouables->isChecked());
    niveau->setCurrentIndex(1);
    QCOMPARE(reglages().niveau, 1);
    jouables->click();
    QVERIFY(!reglages().jouables);
    sauverOptions();
    QCOMPARE(settingsStore()->lire("niveau"), std::optional<std::string>("1"));
    QCOMPARE(settingsStore()->lire("jouables"), std::optional<std::string>("N"));
  }

  // With lang 1 the deck names come from the French column. Choosing language data 2 renames them
  // from the English column and keeps the deck that is selected.
  void choixDuPaquetAgitEtSeSauve() {
    // The deck, French by default, named in the current language; the choice is kept.
    fOptions d;
    auto* liste = d.findChild<QComboBox*>(QStringLiteral("cbPaquet"));
    QVERIFY(liste != nullptr);
    QCOMPARE(liste->count(), 2);
    QCOMPARE(liste->currentData().toInt(), 0);
    QCOMPARE(liste->itemText(0), QStringLiteral("Cartes françaises"));
    QCOMPARE(liste->itemText(1), QStringLiteral("Cartes suisses-allemandes"));
    liste->setCurrentIndex(1);
    QCOMPARE(reglages().paquet, 1);
    sauverOptions();
    QCOMPARE(settingsStore()->lire("paquet"), std::optional<std::string>("1"));

    // Shown again as chosen, and renamed with the language.
    fOptions encore;
    auto* autre = encore.findChild<QComboBox*>(QStringLiteral("cbPaquet"));
    QCOMPARE(autre->currentData().toInt(), 1);
    auto* langues = encore.findChild<QComboBox*>(QStringLiteral("cbLang"));
    langues->setCurrentIndex(langues->findData(2));
    QCOMPARE(autre->itemText(1), QStringLiteral("Swiss-German cards"));
    QCOMPARE(autre->currentData().toInt(), 1);
  }

  // The "defaults" row repeats the values that fresh settings hold: open hands off, card motion
  // on.
  void casesSuiventLesReglages_data() {
    QTest::addColumn<bool>("op");
    QTest::addColumn<bool>("sm");
    QTest::newRow("defaults") << false << true;
    QTest::newRow("both on") << true << true;
    QTest::newRow("both off") << false << false;
  }
  void casesSuiventLesReglages() {
    QFETCH(bool, op);
    QFETCH(bool, sm);
    reglages().op = op;
    reglages().sm = sm;
    fOptions d;
    QCOMPARE(d.findChild<QCheckBox*>(QStringLiteral("cOpenGames"))->isChecked(), op);
    QCOMPARE(d.findChild<QCheckBox*>(QStringLiteral("bShowMove"))->isChecked(), sm);
  }

  void bilanEtQuestionAvantUneNouvellePartie_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("cle");
    QTest::newRow("deal summary") << QStringLiteral("cBilan") << QStringLiteral("bilan");
    QTest::newRow("ask before a new game") << QStringLiteral("cConfirmer") << QStringLiteral("confirmer");
  }
  void bilanEtQuestionAvantUneNouvellePartie() {
    // Both on by default; a click turns each off at once, and it is stored like the others.
    QFETCH(QString, nom);
    QFETCH(QString, cle);
    // The reference is bound to the field that the row's key names, so the checks below read the
    // setting that the click changes.
    bool& reglage = cle == QStringLiteral("bilan") ? reglages().bilan : reglages().confirmer;
    QVERIFY(reglage);
    fOptions d;
    d.show();
    auto* c = d.findChild<QCheckBox*>(nom);
    QVERIFY(c != nullptr);
    QVERIFY(c->isChecked());
    QTest::mouseClick(c, Qt::LeftButton);
    QVERIFY(!reglage);
    sauverOptions();
    QCOMPARE(settingsStore()->lire(cle.toStdString()), std::optional<std::string>("N"));
    // A new dialog shows it as it is now.
    fOptions e;
    QVERIFY(!e.findChild<QCheckBox*>(nom)->isChecked());
  }

  // Both settings start off, so each click must turn its setting on. OK hides the dialog with
  // Accepted; when it is shown again, the same boxes still act on the settings.
  void cocherAgitAussitotEtSeSauve() {
    reglages().sm = false;
    reglages().op = false;
    fOptions d;
    d.show();
    auto* bShowMove = d.findChild<QCheckBox*>(QStringLiteral("bShowMove"));
    auto* cOpenGames = d.findChild<QCheckBox*>(QStringLiteral("cOpenGames"));
    QTest::mouseClick(bShowMove, Qt::LeftButton);
    QVERIFY(reglages().sm);
    QTest::mouseClick(cOpenGames, Qt::LeftButton);
    QVERIFY(reglages().op);
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    sauverOptions();
    QCOMPARE(settingsStore()->lire("sm"), std::optional<std::string>("Y"));
    QCOMPARE(settingsStore()->lire("op"), std::optional<std::string>("Y"));

    d.show();
    QTest::mouseClick(cOpenGames, Qt::LeftButton);
    QVERIFY(!reglages().op);
  }

  // Each choice reaches the settings file when it is made: a run killed afterwards, with
  // no chance to save at exit, starts again with it.
  void chaqueChoixEstSauveAussitot_data() {
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("valeur");
    QTest::newRow("language") << "cbLang"
                              << "lang"
                              << "2";
    QTest::newRow("open hands") << "cOpenGames"
                                << "op"
                                << "Y";
    QTest::newRow("card motion") << "bShowMove"
                                 << "sm"
                                 << "N";
    QTest::newRow("playable cards") << "cJouables"
                                    << "jouables"
                                    << "N";
    QTest::newRow("computer level") << "cbNiveau"
                                    << "niveau"
                                    << "1";
    QTest::newRow("rules played") << "rbSchieber"
                                  << "regles"
                                  << "1";
  }
  // The settings are loaded from a store that only holds lang 1, as at start-up. A control not
  // found in the options dialog, such as rbSchieber, is reached through the rules dialog opened by
  // bRegles.
  void chaqueChoixEstSauveAussitot() {
    QFETCH(QString, controle);
    QFETCH(QString, cle);
    QFETCH(QString, valeur);
    // As at the start of the game: the settings read from their store.
    ecrireReglage("lang", "1");
    chargerOptions();
    // The callback runs on each recorded dialog: where that dialog has the button named by the
    // row, it clicks it and then OK.
    DialoguesEnregistres dialogues([&controle](QDialog& d) {
      // The rules dialog, opened from the options: the choice, then OK.
      if (auto* b = d.findChild<QAbstractButton*>(controle)) {
        b->click();
        d.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
      }
    });
    fOptions d;
    d.show();
    const std::string cleStd = cle.toStdString();
    const auto avant = settingsStore()->lire(cleStd);
    // For both lists, item 1 is the second entry, which gives language data 2 or level 1.
    if (auto* liste = d.findChild<QComboBox*>(controle)) {
      liste->setCurrentIndex(1);
    } else if (auto* b = d.findChild<QAbstractButton*>(controle)) {
      QTest::mouseClick(b, Qt::LeftButton);
    } else {
      QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("bRegles")), Qt::LeftButton);
      QCOMPARE(dialogues.vus.size(), size_t{1});
    }
    QVERIFY(avant != std::optional<std::string>(valeur.toStdString()));
    // Read from the file by a store of its own, as the next start would.
    QtSettingsStore relu("morvanne_tests", reglages_->dossier(), reglages_->dossier());
    QCOMPARE(relu.lire(cleStd), std::optional<std::string>(valeur.toStdString()));
  }

  // Building the dialog passes through the first item (lang 1) before selecting lang 2. The fresh
  // store having no "lang" key shows that neither step was written.
  void ouvrirLesOptionsNeSauveRien() {
    // The language list applies its first item, then the current one: nothing is written.
    reglages().lang = 2;
    fOptions d;
    QCOMPARE(reglages().lang, 2);
    QtSettingsStore relu("morvanne_tests", reglages_->dossier(), reglages_->dossier());
    QCOMPARE(relu.lire("lang"), std::optional<std::string>());
  }

  // Only the two languages named in the catalogue's "_languages_" entry are offered, each item
  // carrying its column number as data.
  void listeDesLangues() {
    reglages().lang = 2;
    fOptions d;
    auto* cb = d.findChild<QComboBox*>(QStringLiteral("cbLang"));
    QCOMPARE(cb->count(), 2);
    QCOMPARE(cb->itemText(0), QStringLiteral("Français"));
    QCOMPARE(cb->itemData(0).toInt(), 1);
    QCOMPARE(cb->itemText(1), QStringLiteral("English"));
    QCOMPARE(cb->itemData(1).toInt(), 2);
    QCOMPARE(cb->currentIndex(), 1);  // the current language is selected
    QCOMPARE(reglages().lang, 2);
    QCOMPARE(d.windowTitle(), QStringLiteral("Options/Help"));
  }

  // Language 4 has no item, so the first item chosen during construction stays selected and sets
  // lang to 1 in the settings.
  void langueAbsenteDeLaListe() {
    // The first item is selected first, and stays when the current language is not offered.
    reglages().lang = 4;
    fOptions d;
    QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cbLang"))->currentIndex(), 0);
    QCOMPARE(reglages().lang, 1);
  }

  // The catalogue has no "_languages_" entry, so the list stays empty and lang keeps its value.
  // getTexteDefaut returning an empty text shows the key was not learnt.
  void sansEntreeDesLanguesLaListeEstVide() {
    chargerCatalogue(dossier_, {{{"", "Règles du jeu"}, "Command1fOptions"}});
    fOptions d;
    d.show();
    QVERIFY(d.isVisible());
    QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cbLang"))->count(), 0);
    QCOMPARE(reglages().lang, 1);
    QCOMPARE(QString::fromStdString(getTexteDefaut("_languages_", "")), QString());  // not learnt
  }

  // The label is found under the key "Label1fmain" and the title under "captionfOptions". A window
  // whose name is not in the catalogue keeps its own title.
  void changerDeLangueTraduitAussitot() {
    // Another window of ours is open: it follows too.
    QWidget principale;
    principale.setObjectName(QStringLiteral("fmain"));
    auto* label = new QLabel(QStringLiteral("Atout :"), &principale);
    label->setObjectName(QStringLiteral("Label1"));
    principale.show();
    QWidget etrangere;
    etrangere.setObjectName(QStringLiteral("autre"));
    etrangere.setWindowTitle(QStringLiteral("pas à nous"));
    etrangere.show();

    fOptions d;
    d.show();
    auto* bShowMove = d.findChild<QCheckBox*>(QStringLiteral("bShowMove"));
    QCOMPARE(bShowMove->text(), QStringLiteral("&Afficher le déplacement des cartes"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Options/Aide"));

    d.findChild<QComboBox*>(QStringLiteral("cbLang"))->setCurrentIndex(1);
    QCOMPARE(reglages().lang, 2);
    QCOMPARE(bShowMove->text(), QStringLiteral("Show card &motion"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Options/Help"));
    QCOMPARE(label->text(), QStringLiteral("Trump:"));
    QCOMPARE(etrangere.windowTitle(), QStringLiteral("pas à nous"));
  }

  // A page that does not exist gives one warning box, and the options dialog stays open behind it.
  void pageDAideAbsente() {
    DialoguesEnregistres dialogues;
    fOptions d;
    d.show();
    ouvrirPage(dossier_.filePath(QStringLiteral("absente.htm")), &d);
    QCOMPARE(dialogues.vus.size(), size_t{1});
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Browser Not Found"));
    QCOMPARE(dialogues.vus[0].texte, QStringLiteral("Could not find associated Browser"));
    QCOMPARE(dialogues.vus[0].icone, QMessageBox::Warning);
    QVERIFY(d.isVisible());
  }

  // The page exists, but with the PATH emptied no program can open it, so the same box appears.
  void aucunProgrammePourOuvrir() {
    const QString page = dossier_.filePath(QStringLiteral("help.htm"));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    CheminSans chemin;
    DialoguesEnregistres dialogues;
    fOptions d;
    d.show();
    ouvrirPage(page, &d);
    QCOMPARE(dialogues.vus.size(), size_t{1});
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("Browser Not Found"));
    QVERIFY(d.isVisible());
  }

  // "Rules of the game" shows the page in the program, at the user's language, with no
  // browser to be found.
  void reglesDepuisLeBouton_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("titre");
    QTest::newRow("French") << 1 << QString::fromUtf8("Le Chibre \u2013 les r\u00e8gles");
    QTest::newRow("German") << 2 << QString::fromUtf8("Chibre \u2013 die Regeln");
  }
  // The rules open in fAide inside the program even with an empty PATH. The block shown at point
  // (10, 10) is the heading of the section that was chosen. The rules page reads language 2 as
  // German, unlike this test's catalogue.
  void reglesDepuisLeBouton() {
    QFETCH(int, langue);
    QFETCH(QString, titre);
    reglages().lang = langue;
    CheminSans chemin;
    QString enHaut;
    QString page;
    DialoguesEnregistres dialogues([&](QDialog& aide) {
      aide.show();
      QVERIFY(QTest::qWaitForWindowExposed(&aide));
      auto* navigateur = aide.findChild<QTextBrowser*>(QStringLiteral("navigateur"));
      QVERIFY(navigateur != nullptr);
      page = navigateur->toPlainText();
      enHaut = navigateur->cursorForPosition(QPoint(10, 10)).block().text();
    });
    fOptions d;
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(dialogues.vus.size(), size_t{1});
    QCOMPARE(dialogues.vus[0].nomFenetre, QStringLiteral("fAide"));
    QVERIFY(page.contains(QStringLiteral("Obenabe")));
    QCOMPARE(enHaut, titre);
    QVERIFY(d.isVisible());
  }

  // The page opens at the section of each language of the delivered catalogue.
  void pageOuverteALaLangue_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("titre");
    QTest::newRow("en") << 0 << QString::fromUtf8("Chibre \u2013 the rules");
    QTest::newRow("fr") << 1 << QString::fromUtf8("Le Chibre \u2013 les r\u00e8gles");
    QTest::newRow("de") << 2 << QString::fromUtf8("Chibre \u2013 die Regeln");
    QTest::newRow("it") << 3 << QString::fromUtf8("Il Chibre \u2013 le regole");
    QTest::newRow("es") << 4 << QString::fromUtf8("El Chibre \u2013 las reglas");
    QTest::newRow("slot 5, no section: English") << 5 << QString::fromUtf8("Chibre \u2013 the rules");
  }
  // Slot 5 has no section in the page, so the English one is shown.
  void pageOuverteALaLangue() {
    QFETCH(int, langue);
    QFETCH(QString, titre);
    reglages().lang = langue;
    fAide aide;
    aide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&aide));
    QCOMPARE(aide.navigateur().cursorForPosition(QPoint(10, 10)).block().text(), titre);
  }

  // For a path that does not exist, texteAide returns the built-in copy: it holds the five
  // language sections and matches the file at cheminAide() exactly.
  void pageDesReglesIntegree() {
    // Without the page beside the program, the copy built in.
    const QString page = texteAide(dossier_.filePath(QStringLiteral("absente.htm")));
    for (const char* section : {"en", "fr", "de", "it", "es"})
      QVERIFY(page.contains(QStringLiteral("<section id=\"%1\"").arg(QLatin1String(section))));
    QFile f(cheminAide());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(page, QString::fromUtf8(f.readAll()));
  }

  // The callback reads the box's labels, its OK button and its count of SVG images while the box
  // is still open, before the box is closed.
  void boiteAPropos() {
    QString version;
    QString titre;
    bool boutonOk = false;
    int nbImages = 0;
    DialoguesEnregistres dialogues([&](QDialog& boite) {
      titre = boite.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
      version = boite.findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
      boutonOk = boite.findChild<QPushButton*>(QStringLiteral("cmdOK")) != nullptr;
      nbImages = static_cast<int>(boite.findChildren<ImageSvg*>().size());
      QVERIFY(!boite.findChild<QLabel*>(QStringLiteral("lblDisclaimer"))->text().isEmpty());
    });
    fOptions d;
    d.show();
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("bAbout")), Qt::LeftButton);
    QCOMPARE(dialogues.vus.size(), size_t{1});
    QCOMPARE(dialogues.vus[0].nomFenetre, QStringLiteral("frmAbout"));
    QCOMPARE(dialogues.vus[0].titre, QStringLiteral("About Morvanne"));
    QCOMPARE(titre, QStringLiteral("Morvanne"));
    // The version line is built from the two version constants, for example "Version 1.2" for
    // major 1 and minor 2.
    QCOMPARE(version, QStringLiteral("Version %1.%2").arg(kVersionMajeure).arg(kVersionMineure));
    QVERIFY(boutonOk);
    QCOMPARE(nbImages, 2);
  }

  void okFermeLAPropos() {
    frmAbout a;
    a.show();
    QTest::mouseClick(a.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Accepted));
  }

 private:
  // The folder lives as long as the test object; init writes the catalogue into it again before
  // each test.
  QTemporaryDir dossier_;
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestOptions)
#include "options_test.moc"
