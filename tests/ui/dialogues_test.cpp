// The start-up sequence and the small windows: splash, trump dialog, end of game,
// card information.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <fstream>
#include <random>

#include "outils_table.h"
#include "ui/finfocarte.h"
#include "ui/floading.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

// QTEST_MAIN runs each private slot as one test case; a slot ending in _data only adds rows, which
// QFETCH reads in the slot of the same name without that suffix.
class TestDialogues : public QObject {
  Q_OBJECT

 private slots:
  void sequenceDeDemarrage() {
    ReglagesTemporaires temp;
    // Written before the splash reads them; the checks below expect "op" and "wcp" kept but "ap"
    // turned off again by the start-up.
    ecrireReglage("op", "Y");
    ecrireReglage("ap", "Y");
    ecrireReglage("wcp", "2");
    QTemporaryDir dossier;
    chargerCatalogueLivre(dossier);
    // Emptied first, so the count checked below comes only from what the splash itself loaded.
    viderTextes();
    TerminaisonsComptees terminaisons;

    fLoading splash(dossier.path().toStdString());
    // What stood when the About box was shown, modally.
    bool fenetreCreee = false, fenetreMontree = true, splashMontre = true, atoutMontre = true;
    // Every flag starts at the opposite of the value the test expects, so the checks below can
    // pass only if this callback really ran when the About box was shown.
    DialoguesEnregistres dialogues([&](QDialog&) {
      fmain* f = splash.fenetrePrincipale();
      fenetreCreee = f != nullptr;
      fenetreMontree = f != nullptr && f->isVisible();
      splashMontre = splash.isVisible();
      atoutMontre = f != nullptr && f->dialogueAtoutVisible();
    });
    splash.show();
    // QTRY_VERIFY keeps running the event loop until the condition holds or its timeout ends, so
    // the splash's queued start-up steps get to run.
    QTRY_VERIFY(splash.fenetrePrincipale() != nullptr);

    // The settings were read, then the catalogue; "ap" is off again.
    QVERIFY(reglages().op);
    QCOMPARE(reglages().wcp, 2);
    QVERIFY(!reglages().ap);
    QVERIFY(nombreTextes() > 50);
    // No language stored: slot 0 of the delivered catalogue, English.
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Loading... Please wait..."));

    // One dialog in all, the About box, seen after the main window existed but before it, the
    // splash or the trump dialog showed.
    QCOMPARE(dialogues.vus.size(), size_t{1});
    QCOMPARE(dialogues.vus[0].nomFenetre, QStringLiteral("frmAbout"));
    QVERIFY(fenetreCreee);
    QVERIFY(!fenetreMontree);
    QVERIFY(!splashMontre);
    QVERIFY(!atoutMontre);

    // Then the trump dialog for the user's first deal, and the table.
    fmain& f = *splash.fenetrePrincipale();
    QVERIFY(f.isVisible());
    QVERIFY(f.dialogueAtoutVisible());
    QVERIFY(!splash.isVisible());
    QCOMPARE(f.p().joueur, uint8_t{1});
    QCOMPARE(f.p().j1.Count(), 9);
    QCOMPARE(f.windowTitle(), QStringLiteral("Morvanne - Lite"));
    QCOMPARE(f.dialogueAtout().windowTitle(), QStringLiteral("Choose trump"));
    // Running it again does nothing.
    splash.demarrer();
    QCOMPARE(dialogues.vus.size(), size_t{1});
    // Leaves the text catalogue empty again for the next test case.
    viderTextes();
  }

  void signalPendantLaBoiteAPropos() {
    // SIGTERM while the About box is up closes the table window, as the signal handler does:
    // the run ends there, and neither the table nor the trump dialog ever shows.
    ReglagesTemporaires temp;
    QTemporaryDir dossier;
    chargerCatalogueLivre(dossier);
    viderTextes();
    // Files the run writes under the data folder land in the temporary folder instead.
    qputenv("XDG_DATA_HOME", dossier.path().toLocal8Bit());
    TerminaisonsComptees terminaisons;
    fLoading splash(dossier.path().toStdString());
    DialoguesEnregistres dialogues([&](QDialog&) {
      // Closing the main window here, while the About box is up, stands in for the signal handler.
      if (fmain* f = splash.fenetrePrincipale()) f->close();
    });
    splash.show();
    QTRY_VERIFY(splash.fenetrePrincipale() != nullptr);
    QTRY_VERIFY(terminaisons.n >= 1);
    // A short wait lets any late queued show run, so a table or trump dialog shown afterwards
    // would still be caught.
    QTest::qWait(50);
    fmain& f = *splash.fenetrePrincipale();
    QVERIFY(f.termine());
    QVERIFY(!f.isVisible());
    QVERIFY(!f.dialogueAtoutVisible());
    QCOMPARE(dialogues.vus.size(), size_t{1});
    qunsetenv("XDG_DATA_HOME");
    viderTextes();
  }

  void laTableSansLAtoutAvantDEtreMontree() {
    // The trump dialog never opens on its own before the table is on the screen.
    Table t(7, false);
    // Lets any queued opening of the trump dialog run before the check, so a premature opening
    // would show here.
    QCoreApplication::processEvents();
    QVERIFY(!t.f->dialogueAtoutVisible());
    t.f->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.f.get()));
    // Exposure alone is not enough: the dialog may open a few events later, hence the polling
    // check.
    QTRY_VERIFY(t.f->dialogueAtoutVisible());
  }

  void demarrageAvecFichiersAbimes() {
    // A settings file and a catalogue both damaged: the start-up still reaches the table,
    // with defaults where the values were bad and every readable text kept.
    QTemporaryDir dossier;
    const std::filesystem::path chemin = dossier.path().toStdString();
    const QString ini = dossier.filePath(QStringLiteral("morvanne/morvanne.ini"));
    QVERIFY(QDir().mkpath(QFileInfo(ini).path()));
    // Fixed seed 99: the same 64 KiB of random bytes on every run.
    std::mt19937 alea(99);
    std::string dechets(64 * 1024, '\0');
    for (char& c : dechets) c = static_cast<char>(alea() & 0xFF);
    {
      std::ofstream f(ini.toStdString(), std::ios::binary);
      // Each value is bad in its own way: lang 9, a non-numeric wcp, control bytes for op; ap=Y is
      // valid but is expected off after start-up anyway.
      f << '[' << QtSettingsStore::section(chemin).toStdString() << "]\nlang=9\nwcp=abc\nop=\x01\x02\nap=Y\n"
        << dechets;
    }
    {
      std::ofstream f(chemin / "texts.dat", std::ios::binary);
      // One well-formed record whose last field "Vous" is the key and whose slot 0 holds "Toi",
      // then the garbage, then a record cut off inside its quotes.
      f << "\"Toi\",\"Vous\",\"\",\"\",\"\",\"\",\"Vous\"\r\n" << dechets << "\"x\",\"y";
    }
    // Both paths of the store point into the temporary folder, so the damaged ini is the one read.
    setSettingsStore(std::make_unique<QtSettingsStore>("morvanne", chemin, chemin));
    // In-memory settings reset so that every value seen afterwards comes from the damaged file or
    // from defaults.
    reglages() = Reglages{};
    viderTextes();
    // The saved game and the history go to the throw-away folder too.
    qputenv("XDG_DATA_HOME", dossier.path().toLocal8Bit());
    TerminaisonsComptees terminaisons;
    DialoguesEnregistres dialogues;

    {
      fLoading splash(chemin);
      splash.show();
      QTRY_VERIFY(splash.fenetrePrincipale() != nullptr && splash.fenetrePrincipale()->isVisible());
      fmain& f = *splash.fenetrePrincipale();
      QCOMPARE(reglages().lang, 0);
      QCOMPARE(reglages().wcp, 0);
      QVERIFY(!reglages().op);
      QVERIFY(!reglages().ap);
      QCOMPARE(getTexte("Vous"), std::string("Toi"));
      QCOMPARE(dialogues.vus.size(), size_t{1});
      QVERIFY(f.dialogueAtoutVisible());
      QCOMPARE(f.p().j1.Count(), 9);
      QCOMPARE(f.windowTitle(), QStringLiteral("Morvanne - Lite"));
      f.close();
      // Closing the main window ends the run exactly once, before the splash is destroyed at the
      // end of the block.
      QCOMPARE(terminaisons.n, 1);
    }

    // The run wrote both files back whole: they read again cleanly, the good record kept.
    viderTextes();
    // Re-read from disk after emptying, so the check reads the rewritten file rather than what
    // stayed in memory.
    chargerTextes(chemin);
    QCOMPARE(getTexte("Vous"), std::string("Toi"));
    // The defaults replaced the bad values in the stored file: "0", "0" and "N".
    QCOMPARE(lireReglage("lang", ""), std::string("0"));
    QCOMPARE(lireReglage("wcp", ""), std::string("0"));
    QCOMPARE(lireReglage("ap", ""), std::string("N"));
    qunsetenv("XDG_DATA_HOME");
    // Global store and settings put back so later test cases do not read this folder.
    setSettingsStore(nullptr);
    reglages() = Reglages{};
    viderTextes();
  }

  void splashCommeDessine() {
    ReglagesTemporaires temp;
    fLoading splash;
    QCOMPARE(splash.objectName(), QStringLiteral("fLoading"));
    // Design sizes are given in twips, like the data rows below, and enPixels turns each into the
    // pixel size compared.
    QCOMPARE(splash.size(), QSize(enPixels(5550), enPixels(1665)));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    auto* titre = splash.findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(titre->text(), QStringLiteral("Morvanne"));
    QVERIFY(titre->font().bold());
    QVERIFY(splash.findChild<ImageSvg*>(QStringLiteral("Image1")) != nullptr);
  }

  void dialogueAtoutCommeDessine_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("couleur");  // 0: "Chibre"
    QTest::newRow("bTrefle") << "bTrefle" << QRect(120, 120, 1000, 1000) << 3;
    QTest::newRow("bPique") << "bPique" << QRect(1200, 120, 1000, 1000) << 1;
    QTest::newRow("bCoeur") << "bCoeur" << QRect(120, 1200, 1000, 1000) << 4;
    QTest::newRow("bCarreau") << "bCarreau" << QRect(1200, 1200, 1000, 1000) << 2;
    QTest::newRow("bChibre") << "bChibre" << QRect(120, 2280, 2100, 960) << 0;
  }
  void dialogueAtoutCommeDessine() {
    QFETCH(QString, nom);
    QFETCH(QRect, twips);
    QFETCH(int, couleur);
    ReglagesTemporaires temp;
    fCAtout d;
    QCOMPARE(d.size(), QSize(enPixels(2310), enPixels(3360)));
    QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
    auto* b = d.findChild<QPushButton*>(nom);
    QVERIFY(b != nullptr);
    QCOMPARE(b->geometry(),
             QRect(enPixels(twips.x()), enPixels(twips.y()), enPixels(twips.width()), enPixels(twips.height())));
    // The Chibre row stops at its caption: it is reached by no colour index and is not checked for
    // atoutChoisi.
    if (couleur == 0) {
      QCOMPARE(b->text(), QStringLiteral("Chibre"));
      return;
    }
    // Ties each index to its button: boutonCouleur(3) must be the very widget named bTrefle, 1
    // bPique, 4 bCoeur, 2 bCarreau.
    QCOMPARE(b, d.boutonCouleur(couleur));
    QCOMPARE(b->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(b->font().pointSizeF(), 36.0);
    QVERIFY(b->font().bold());
    QSignalSpy choix(&d, &fCAtout::atoutChoisi);
    d.show();
    b->click();
    // Exactly one emission, whose first argument is the colour index of the row, and the click
    // also hides the dialog.
    QCOMPARE(choix.count(), 1);
    QCOMPARE(choix.at(0).at(0).toInt(), couleur);
    QVERIFY(!d.isVisible());
  }

  void aucunBoutonNeCouvreUnAutre_data() {
    QTest::addColumn<bool>("schieber");
    QTest::newRow("Chibre") << false;
    QTest::newRow("Schieber") << true;
  }
  void aucunBoutonNeCouvreUnAutre() {
    QFETCH(bool, schieber);
    ReglagesTemporaires temp;
    fCAtout d;
    // Under Schieber the dialog shows 7 visible buttons, under Chibre 5; at each scale 1, 1.5 and
    // 2 each must lie inside the dialog and overlap no other.
    d.setModes(schieber ? Regles::schieber() : Regles::chibre());
    for (double echelle : {1.0, 1.5, 2.0}) {
      mettreFenetreAEchelle(d, echelle);
      QList<QPushButton*> boutons;
      for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isVisibleTo(&d)) boutons.push_back(b);
      QCOMPARE(boutons.size(), schieber ? 7 : 5);
      for (QPushButton* a : boutons) {
        QVERIFY2(d.rect().contains(a->geometry()), qPrintable(a->objectName()));
        for (QPushButton* b : boutons)
          QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                   qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
      }
    }
  }

  void atoutApresChibre() {
    ReglagesTemporaires temp;
    fCAtout d;
    // This entry shows the dialog with Chibre turned off; a colour click then emits cache once,
    // and setChibreActif turns Chibre back on.
    d.FaireAtoutApresChibre();
    QVERIFY(d.isVisible());
    QVERIFY(!d.chibreActif());
    QSignalSpy cache(&d, &fCAtout::cache);
    d.boutonCouleur(2)->click();
    QCOMPARE(cache.count(), 1);
    d.setChibreActif(true);
    QVERIFY(d.chibreActif());
  }

  void finDePartie_data() {
    QTest::addColumn<bool>("gagne");
    QTest::addColumn<QString>("texte");
    QTest::newRow("won") << true << QStringLiteral("Vous avez gagné !");
    QTest::newRow("lost") << false << QStringLiteral("Vous avez perdu !");
  }
  void finDePartie() {
    QFETCH(bool, gagne);
    QFETCH(QString, texte);
    ReglagesTemporaires temp;
    QWidget proprietaire;
    // The owner is moved to 300,200 and the dialog to 500,400, so a dialog re-placed over its
    // owner would fail the position check below.
    proprietaire.move(300, 200);
    fEndGame d(&proprietaire);
    QCOMPARE(d.objectName(), QStringLiteral("fEndGame"));
    QCOMPARE(d.size(), QSize(enPixels(5295), enPixels(1215)));
    d.move(500, 400);
    if (gagne)
      d.gagne();
    else
      d.perdu();
    QVERIFY(d.isVisible());
    QCOMPARE(d.texte(), texte);
    // On its own it stays where it was put; the table places the one it owns.
    QCOMPARE(d.pos(), QPoint(500, 400));
    auto* nouvelle = d.findChild<QPushButton*>(QStringLiteral("bNewGame"));
    QVERIFY(nouvelle->isDefault());
    QCOMPARE(nouvelle->text(), QStringLiteral("Nouvelle partie"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("bQuit"))->text(), QStringLiteral("Quitter"));
    QSignalSpy spy(&d, &fEndGame::nouvellePartie);
    nouvelle->click();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!d.isVisible());
  }

  void changementDeLangue() {
    // After a change of language the windows show their captions in it, while what the
    // play wrote (the result, the points, the clock) stays.
    ReglagesTemporaires temp;
    QTemporaryDir dossier;
    // Each record lists slot 0, then slot 1 (French), then slot 2 (English), then its key; the
    // "_languages_" record names the languages, and points_fmain0 is empty in every slot.
    chargerCatalogue(dossier, {{{"", "Français", "English"}, "_languages_"},
                               {{"", "Vous avez perdu !", "You lost!"}, "Vous avez perdu !"},
                               {{"", "Vous avez gagné !", "You won!"}, "Label1fEndGame"},
                               {{"", "&Nouvelle partie", "&New Game"}, "b_NewGamefmain"},
                               {{"", "", ""}, "points_fmain0"}});
    // The window is built in French, then the language becomes slot 2, English, before the windows
    // are translated again.
    reglages().lang = 1;
    TerminaisonsComptees terminaisons;
    fmain f(dossier.path().toStdString(), 5);
    fEndGame& fin = f.dialogueFin();
    fin.perdu();
    f.points(1).setText(QStringLiteral("257"));
    f.timeGame().setText(QStringLiteral("12:34"));
    reglages().lang = 2;
    retraduireFenetresOuvertes(nullptr);
    QCOMPARE(fin.texte(), QStringLiteral("You lost!"));
    QCOMPARE(f.b_NewGame().text(), QStringLiteral("&New Game"));
    QCOMPARE(f.points(1).text(), QStringLiteral("257"));
    QCOMPARE(f.timeGame().text(), QStringLiteral("12:34"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Morvanne - Lite"));
    // The heart sign on the colour button is the same in every language.
    QCOMPARE(f.dialogueAtout().boutonCouleur(4)->text(), QStringLiteral("\u2665"));
    viderTextes();
  }

  void infoCarte() {
    ReglagesTemporaires temp;
    fInfoCarte f;
    QCOMPARE(f.objectName(), QStringLiteral("fInfoCarte"));
    QCOMPARE(f.windowTitle(), QStringLiteral("InfoCarte"));
    // montrer returns true when it shows the window; after hide, the same text again returns false
    // and leaves it hidden, so only a changed text brings it back.
    QVERIFY(f.montrer(QStringLiteral("Carte : as de Pique")));
    QVERIFY(f.isVisible());
    QCOMPARE(f.texte(), QStringLiteral("Carte : as de Pique"));
    f.hide();
    QVERIFY(!f.montrer(QStringLiteral("Carte : as de Pique")));
    QVERIFY(!f.isVisible());
  }
};

// Provides main: it creates the application object and runs every test slot of TestDialogues.
QTEST_MAIN(TestDialogues)
#include "dialogues_test.moc"
