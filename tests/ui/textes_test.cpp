// Texts the program composes are never learnt as captions, and the catalogue built into
// the program stands in for a missing texts.dat.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>
#include <iostream>
#include <set>
#include <sstream>

#include "outils_table.h"
#include "texts/recit.h"
#include "ui/faide.h"
#include "ui/fcatout.h"
#include "ui/fendgame.h"
#include "ui/finfocarte.h"
#include "ui/floading.h"
#include "ui/traduction.h"

namespace {

QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Plays on to the end of the current trick and collects it; the trump is named first.
void jouerUnPli(Table& t) {
  if (t.p().atout == 0) t.clic(*t.f->dialogueAtout().boutonCouleur(1));
  for (int i = 0; i < 8 && t.p().etape() != partie::Etape::ramassage; ++i) {
    if (t.p().joueur == 1)
      t.jouerCarte(*t.carteAcceptee());
    else
      t.f->Timer1_Timer();
  }
  QCOMPARE(t.p().etape(), partie::Etape::ramassage);
  t.clic(t.f->bRamasser());
}

QString titreDernierPli(Table& t) {
  return t.f->vueDernierPli()->findChild<QLabel*>(QStringLiteral("titreDernierPli"))->text();
}

// Captures what the program writes on std::cerr while it lives.
class ErreursCapturees {
 public:
  ErreursCapturees() : avant_(std::cerr.rdbuf(flux_.rdbuf())) {}
  ~ErreursCapturees() { std::cerr.rdbuf(avant_); }
  ErreursCapturees(const ErreursCapturees&) = delete;
  ErreursCapturees& operator=(const ErreursCapturees&) = delete;
  // The lines that name the file.
  QStringList lignesSur(const QString& fichier) const {
    QStringList l = QString::fromStdString(flux_.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return l.filter(fichier);
  }

 private:
  std::ostringstream flux_;
  std::streambuf* avant_;
};

}  // namespace

class TestTextes : public QObject {
  Q_OBJECT

 private slots:
  // Collect a trick, show it, the window is activated again (its captions translated
  // anew), another trick taken by someone else: the title names each winner.
  void leTitreDuDernierPliNommeLeGagnant() {
    Table t;
    reglages().wcp = 0;
    std::set<QString> gagnants;
    for (int pli = 0; pli < 9 && gagnants.size() < 2; ++pli) {
      jouerUnPli(t);
      const QString gagnant =
          QString::fromStdString(nomSiegeCatalogue(t.p().gagneePar(t.p().tasOut.Item(t.p().tasOut.Count()))));
      QTest::keyClick(t.f.get(), Qt::Key_L);
      QVERIFY(!t.f->vueDernierPli()->isHidden());
      t.f->InitTxt();
      QVERIFY2(titreDernierPli(t).endsWith(gagnant), qPrintable(titreDernierPli(t) + QStringLiteral(" / ") + gagnant));
      gagnants.insert(gagnant);
      QTest::keyClick(t.f.get(), Qt::Key_L);
    }
    QCOMPARE(gagnants.size(), size_t{2});
    // Nothing of it went into the catalogue, nor into the file written back.
    QCOMPARE(QString::fromStdString(getTexteDefaut("titreDernierPlifmain", "")), QString());
    QVERIFY(sauverTextes(t.dossier.path().toStdString()));
    QVERIFY(!contenu(t.dossier.filePath(QStringLiteral("texts.dat"))).contains("titreDernierPli"));
  }

  // The composed controls and the keys set aside at the start are the same set, and the
  // delivered catalogue holds none of them.
  void lesClesComposeesSontCellesDesControles() {
    Table t;
    reglages().wcp = 0;
    jouerUnPli(t);
    t.f->montrerDernierPli();
    t.f->fenetreInfoCarte().montrer(QStringLiteral("info"));
    t.f->dialogueFin().gagne();
    fAide aide;
    std::set<QString> marques;
    for (QWidget* fenetre : std::initializer_list<QWidget*>{t.f.get(), &t.f->dialogueAtout(), &t.f->fenetreInfoCarte(),
                                                            &t.f->dialogueFin(), &aide}) {
      for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (estTexteCompose(*w)) marques.insert(cleTraduction(*w));
    }
    const QStringList& liste = clesTextesComposes();
    QCOMPARE(marques, std::set<QString>(liste.begin(), liste.end()));
    const QByteArray livre = textesLivres();
    QVERIFY(livre.size() > 1000);
    for (const QString& cle : liste) QVERIFY2(!livre.contains("\"" + cle.toLatin1() + "\""), qPrintable(cle));
  }

  // The points, the clock and the trump sign keep what the play wrote in every language.
  void lesTextesComposesGardentLeurTexte() {
    Table t;
    auto* points = t.f->findChild<QLabel*>(QStringLiteral("points_"));
    auto* horloge = t.f->findChild<QLabel*>(QStringLiteral("timeGame"));
    QVERIFY(points != nullptr && horloge != nullptr);
    points->setText(QStringLiteral("157"));
    horloge->setText(QStringLiteral("12:34"));
    for (int langue = 0; langue < 5; ++langue) {
      reglages().lang = langue;
      traduireFenetre(t.f.get());
      QCOMPARE(points->text(), QStringLiteral("157"));
      QCOMPARE(horloge->text(), QStringLiteral("12:34"));
    }
    QCOMPARE(QString::fromStdString(getTexteDefaut("timeGamefmain", "")), QString());
  }

  // F1 shows the rules in the program at once, with no browser to be found.
  void f1MontreLesReglesDansLeProgramme() {
    Table t;
    const QByteArray chemin = qgetenv("PATH");
    QTemporaryDir vide;
    qputenv("PATH", vide.path().toLocal8Bit());
    QStringList vus;
    QString page;
    DialoguesEnregistres dialogues([&](QDialog& d) {
      vus << d.objectName();
      if (auto* n = d.findChild<QTextBrowser*>(QStringLiteral("navigateur"))) page = n->toPlainText();
    });
    QTest::keyClick(t.f.get(), Qt::Key_F1);
    qputenv("PATH", chemin);
    QCOMPARE(vus, QStringList{QStringLiteral("fAide")});
    QVERIFY(page.contains(QStringLiteral("Undenufe")));
  }

  // The About box names the target of the game in progress, in every language, and calls
  // the game Chibre (Schieber is another set of rules).
  void laBoiteAProposDitLaCibleDeLaPartie() {
    Table t(7, true, [] { reglages().regles = 1; });
    QCOMPARE(int{t.p().maxPoints()}, 2500);
    QStringList descriptions;
    DialoguesEnregistres dialogues([&descriptions](QDialog& d) {
      if (d.objectName() == QLatin1String("fOptions"))
        d.findChild<QPushButton*>(QStringLiteral("bAbout"))->click();
      else if (auto* l = d.findChild<QLabel*>(QStringLiteral("lblDescription")))
        descriptions << l->text();
    });
    for (int langue = 0; langue < 5; ++langue) {
      reglages().lang = langue;
      t.clic(*t.f->findChild<QPushButton*>(QStringLiteral("Boptions")));
    }
    QCOMPARE(descriptions.size(), 5);
    for (const QString& d : descriptions) {
      QVERIFY2(d.contains(QStringLiteral("2500")) && !d.contains(QStringLiteral("1000")), qPrintable(d));
      QVERIFY2(d.contains(QStringLiteral("Chibre")) && !d.contains(QStringLiteral("Schieber")), qPrintable(d));
    }
  }

  // A texts.dat where an older version learnt the last trick's title: the start drops it,
  // and the file written back no longer has it.
  void leDemarrageOublieLesTextesComposesAppris() {
    ReglagesTemporaires temp;
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("texts.dat"));
    {
      QFile f(fichier);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(textesLivres());
      f.write("\"Last trick - taken by Solena\",\"\",\"\",\"\",\"\",\"\",\"titreDernierPlifmain\"\r\n");
      f.write("\"0\",\"0\",\"\",\"\",\"\",\"\",\"points_fmain0\"\r\n");
    }
    viderTextes();
    TerminaisonsComptees terminaisons;
    DialoguesEnregistres dialogues;
    fLoading splash(dossier.path().toStdString());
    splash.show();
    QTRY_VERIFY(splash.fenetrePrincipale() != nullptr);
    QCOMPARE(QString::fromStdString(getTexteDefaut("titreDernierPlifmain", "")), QString());
    QVERIFY(sauverTextes(dossier.path().toStdString()));
    QCOMPARE(contenu(fichier), textesLivres());
    viderTextes();
  }

  // The built-in catalogue is the delivered file, byte for byte.
  void leCatalogueIntegreEstLeFichierLivre() {
    const QByteArray livre = contenu(QString::fromStdString((programDir() / "texts.dat").string()));
    QVERIFY(!livre.isEmpty());
    QCOMPARE(textesLivres(), livre);
  }

  // Without texts.dat: one warning, the game in the user's language, and the whole
  // catalogue written back.
  void sansFichierLeJeuParleLaLangueDuJoueur_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("nouvellePartie");
    QTest::addColumn<QString>("atout");
    QTest::addColumn<QString>("titreAtout");
    QTest::newRow("English") << 0 << "&New Game"
                             << "Trump:"
                             << "Choose trump";
    QTest::newRow("French") << 1 << "&Nouvelle partie"
                            << "Atout :"
                            << "Choisissez l'atout";
    QTest::newRow("German") << 2 << "&Neue Partie"
                            << "Trumpf:" << QString::fromUtf8("Trumpf w\u00e4hlen");
  }
  void sansFichierLeJeuParleLaLangueDuJoueur() {
    QFETCH(int, langue);
    QFETCH(QString, nouvellePartie);
    QFETCH(QString, atout);
    QFETCH(QString, titreAtout);
    ReglagesTemporaires temp;
    ecrireReglage("lang", std::to_string(langue));
    QTemporaryDir dossier;
    viderTextes();
    TerminaisonsComptees terminaisons;
    DialoguesEnregistres dialogues;
    {
      ErreursCapturees erreurs;
      fLoading splash(dossier.path().toStdString());
      splash.show();
      QTRY_VERIFY(splash.fenetrePrincipale() != nullptr);
      QCOMPARE(erreurs.lignesSur(QStringLiteral("texts.dat")).size(), 1);
      fmain& f = *splash.fenetrePrincipale();
      QCOMPARE(f.findChild<QPushButton*>(QStringLiteral("b_NewGame"))->text(), nouvellePartie);
      QCOMPARE(f.findChild<QLabel*>(QStringLiteral("Label1"))->text(), atout);
      QCOMPARE(f.dialogueAtout().windowTitle(), titreAtout);
      QCOMPARE(languesDisponibles().size(), size_t{5});
      QVERIFY(sauverTextes(dossier.path().toStdString()));
    }
    QCOMPARE(contenu(dossier.filePath(QStringLiteral("texts.dat"))), textesLivres());
    viderTextes();
  }
};

QTEST_MAIN(TestTextes)
#include "textes_test.moc"
