// The window and its saved game: closed and started again, the same hands, table, scores,
// log and wait are shown; a damaged database is told once and the game starts; the
// statistics dialog shows the history and forgets it only when confirmed.
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QSet>
#include <QTableWidget>
#include <QtTest>

#include "engine/etat_partie.h"
#include "outils_table.h"
#include "store/base_parties.h"
#include "texts/recit.h"
#include "ui/frevue.h"
#include "ui/fstats.h"
#include "ui/numeros.h"
#include "ui/sauvegarde.h"

namespace {

struct Vue {
  std::vector<std::string> main1;
  std::vector<std::pair<QString, std::string>> table;  // control, card
  QString points1, points2, atout;
  std::vector<QString> messages;
  bool ramasser = false;
  bool operator==(const Vue&) const = default;
};

Vue vue(Table& t) {
  Vue v;
  for (int i = 0; i < 9; ++i)
    if (!t.f->slot(1, i).isHidden()) v.main1.push_back(t.f->slot(1, i).Carte_v().GetKey());
  for (uint8_t s = 1; s <= 4; ++s)
    if (!t.f->carteTable(s).isHidden())
      v.table.emplace_back(t.f->carteTable(s).objectName(), t.f->carteTable(s).Carte_v().GetKey());
  v.points1 = t.f->points(1).text();
  v.points2 = t.f->points(2).text();
  v.atout = t.f->atoutInfo().text();
  v.messages = t.messages();
  v.ramasser = !t.f->bRamasser().isHidden();
  return v;
}

// Etat without the clock, which moves on between the two runs.
EtatPartie sansHorloge(EtatPartie e) {
  e.secondesJouees = 0;
  return e;
}

}  // namespace

class TestSauvegarde : public QObject {
  Q_OBJECT

 private slots:
  void reprendLaMemeTable_data() {
    QTest::addColumn<int>("coupsOrdinateur");
    QTest::addColumn<bool>("attendreRamassage");
    QTest::newRow("just after the user's card") << 0 << false;
    QTest::newRow("a trick waiting to be collected") << 0 << true;
    QTest::newRow("later in the deal") << 9 << false;
  }
  void reprendLaMemeTable() {
    QFETCH(int, coupsOrdinateur);
    QFETCH(bool, attendreRamassage);
    QTemporaryDir donnees;
    Vue avant;
    EtatPartie etat;
    {
      Table t(7);
      auto* s = new Sauvegarde(*t.f, donnees.path());
      QVERIFY(!s->reprendre());
      QVERIFY(s->avertissements().empty());
      t.clic(*t.f->dialogueAtout().boutonCouleur(3));
      t.jouerCarte(*t.carteAcceptee());
      QCOMPARE(t.p().j1.Count(), 8);
      for (int k = 0; k < coupsOrdinateur; ++k) {
        if (t.p().joueur == 1 && t.f->bRamasser().isHidden())
          t.jouerCarte(*t.carteAcceptee());
        else
          t.avancer();
      }
      if (attendreRamassage)
        for (int k = 0; k < 10 && t.f->bRamasser().isHidden(); ++k) t.avancer();
      QCOMPARE(!t.f->bRamasser().isHidden(), attendreRamassage);
      avant = vue(t);
      etat = instantane(t.p());
      // The window manager's close button.
      t.f->close();
      QCOMPARE(t.terminaisons.n, 1);
    }
    Table t(99);  // another deal, replaced by the saved one
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(s->reprendre());
    s->montrerPartie();
    QCOMPARE(sansHorloge(instantane(t.p())), sansHorloge(etat));
    const Vue apres = vue(t);
    QCOMPARE(apres.main1, avant.main1);
    QCOMPARE(apres.table, avant.table);
    QCOMPARE(apres.points1, avant.points1);
    QCOMPARE(apres.points2, avant.points2);
    QCOMPARE(apres.atout, avant.atout);
    QCOMPARE(apres.ramasser, avant.ramasser);
    // The log as the game keeps it (the window of the first run also showed what a new game
    // clears from the game's log).
    std::vector<QString> journal;
    for (const Evenement& e : etat.journal)
      journal.push_back(QString::fromStdString(raconter(e, motsParDefaut(), etat.lignesAnciennes)));
    QCOMPARE(apres.messages, journal);
    // The play goes on from there.
    for (int k = 0; k < 20 && t.p().donnesJouees().empty(); ++k) {
      if (t.p().joueur == 1 && t.f->bRamasser().isHidden() && t.p().etape() == partie::Etape::carte)
        t.jouerCarte(*t.carteAcceptee());
      else
        t.avancer();
    }
    QVERIFY(s->base().sequence() > 1);
  }

  // The resumed log holds the messages of the game in progress only, not the end or the
  // announcements of the game played before it.
  void repriseSansLesMessagesDeLaPartiePrecedente_data() {
    QTest::addColumn<bool>("finir");
    QTest::newRow("after a finished game") << true;
    QTest::newRow("after a game left for a new one") << false;
  }
  void repriseSansLesMessagesDeLaPartiePrecedente() {
    QFETCH(bool, finir);
    QTemporaryDir donnees;
    std::vector<QString> avant;
    std::vector<QString> anciens;
    {
      Table t(7);
      auto* s = new Sauvegarde(*t.f, donnees.path());
      s->reprendre();
      // The computer plays for the user: a whole game, or a whole deal.
      reglages().ap = true;
      auto jouer = [&t](const std::function<bool()>& fini) {
        while (!fini()) {
          if (t.p().joueur == 1 && t.p().etape() != partie::Etape::ramassage &&
              t.p().etape() != partie::Etape::finPartie)
            t.f->AskPlay(true);
          else
            t.avancer();
        }
      };
      jouer([&] { return finir ? t.p().etape() == partie::Etape::finPartie : !t.p().donnesJouees().empty(); });
      anciens = t.messages();
      QVERIFY(!anciens.empty());
      if (finir) QVERIFY(anciens.back().startsWith(QStringLiteral("Fin de la partie")));
      t.f->newGame();
      jouer([&] { return instantane(t.p()).cartesJouees() >= 1; });
      reglages().ap = false;
      avant = t.messages();
      t.f->close();
    }
    Table t(99);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(s->reprendre());
    s->montrerPartie();
    QCOMPARE(t.messages(), avant);
    for (const QString& m : t.messages()) QVERIFY2(!m.startsWith(QStringLiteral("Fin de la partie")), qPrintable(m));
  }

  void baseAbimeeDitUneFoisEtLeJeuDemarre() {
    QTemporaryDir donnees;
    QFile f(donnees.filePath(QLatin1String(BaseParties::kNomFichier)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, '\x42'));
    f.close();
    Table t(7);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(!s->reprendre());
    s->avertir();
    QCOMPARE(t.dialogues.vus.size(), size_t{1});
    QCOMPARE(t.dialogues.vus[0].icone, QMessageBox::Warning);
    QVERIFY(t.dialogues.vus[0].texte.contains(QStringLiteral(".mis-de-cote-")));
    QCOMPARE(t.p().j1.Count(), 9);
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    QCOMPARE(s->base().sequence(), 3);  // the new game, its trump and the card
  }

  // The database damaged or gone while the game runs: the next move notices it, one warning
  // says where the file went and what was kept, and the next start resumes the game.
  void baseAbimeePendantLeJeu_data() {
    QTest::addColumn<int>("degat");
    QTest::addColumn<bool>("fermerAussitot");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("truncated") << 0 << false << QStringLiteral(".mis-de-cote-");
    QTest::newRow("written over") << 1 << false << QStringLiteral(".mis-de-cote-");
    QTest::newRow("deleted") << 2 << false << QStringLiteral("a disparu");
    QTest::newRow("truncated, then the window closed") << 0 << true << QStringLiteral(".mis-de-cote-");
  }
  void baseAbimeePendantLeJeu() {
    QFETCH(int, degat);
    QFETCH(bool, fermerAussitot);
    QFETCH(QString, attendu);
    QTemporaryDir donnees;
    const QString chemin = donnees.filePath(QLatin1String(BaseParties::kNomFichier));
    EtatPartie etat;
    {
      Table t(7);
      auto* s = new Sauvegarde(*t.f, donnees.path());
      QVERIFY(!s->reprendre());
      s->avertir();
      QVERIFY(t.dialogues.vus.empty());
      t.clic(*t.f->dialogueAtout().boutonCouleur(3));
      t.jouerCarte(*t.carteAcceptee());
      switch (degat) {
        case 0: QVERIFY(QFile::resize(chemin, 0)); break;
        case 1: {
          QFile f(chemin);
          QVERIFY(f.open(QIODevice::ReadWrite));
          f.write(QByteArray(static_cast<int>(f.size()), '\x42'));
          break;
        }
        default: QVERIFY(QFile::remove(chemin)); break;
      }
      // The computer's moves: the first save finds the damage, the next ones go to the new file.
      // Closed at once, the last save finds it and tells it then.
      for (int k = 0; k < (fermerAussitot ? 0 : 6); ++k) {
        t.avancer();
        QCoreApplication::processEvents();
      }
      etat = instantane(t.p());
      if (fermerAussitot) t.f->close();
      QCOMPARE(t.dialogues.vus.size(), size_t{1});
      QCOMPARE(t.dialogues.vus[0].icone, QMessageBox::Warning);
      QVERIFY2(t.dialogues.vus[0].texte.contains(attendu), qPrintable(t.dialogues.vus[0].texte));
      QVERIFY2(t.dialogues.vus[0].texte.contains(QStringLiteral("partie en cours")),
               qPrintable(t.dialogues.vus[0].texte));
      if (!fermerAussitot) t.f->close();
      QCoreApplication::processEvents();
      QCOMPARE(t.dialogues.vus.size(), size_t{1});
    }
    const QStringList cote = QDir(donnees.path()).entryList({QStringLiteral("*.mis-de-cote-*")});
    QCOMPARE(cote.isEmpty(), degat == 2);
    Table t(99);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(s->reprendre());
    QVERIFY(s->avertissements().empty());
    QCOMPARE(sansHorloge(instantane(t.p())), sansHorloge(etat));
  }

  // Closed on a signal (a kill, a logout) with the database gone: the game is still written to a
  // fresh file, and no box waits for an answer that would never come.
  void fermetureParSignalSansBoite() {
    QTemporaryDir donnees;
    const QString chemin = donnees.filePath(QLatin1String(BaseParties::kNomFichier));
    EtatPartie etat;
    {
      Table t(7);
      auto* s = new Sauvegarde(*t.f, donnees.path());
      QVERIFY(!s->reprendre());
      s->avertir();
      t.clic(*t.f->dialogueAtout().boutonCouleur(3));
      t.jouerCarte(*t.carteAcceptee());
      QVERIFY(QFile::remove(chemin));
      etat = instantane(t.p());
      marquerFinParSignal();
      t.f->close();
      marquerFinParSignal(false);
      QVERIFY(t.dialogues.vus.empty());
      QCOMPARE(t.terminaisons.n, 1);
    }
    Table t(99);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(s->reprendre());
    QCOMPARE(sansHorloge(instantane(t.p())), sansHorloge(etat));
  }

  // Every warning and every text of the statistics is in the delivered catalogue.
  void textesConnusDuCatalogue() {
    QTemporaryDir donnees;
    Table t(7);
    const size_t livres = nombreTextes();
    using Genre = AvertissementBase::Genre;
    std::vector<AvertissementBase> tous;
    for (const Genre g : {Genre::abimee, Genre::plusRecente, Genre::inaccessible, Genre::partieIllisible,
                          Genre::autreCopie, Genre::abimeeEnJeu, Genre::disparueEnJeu})
      for (const QString& cote : {QString(), QStringLiteral("/x/morvanne.sqlite.mis-de-cote-1")})
        tous.push_back({g, QStringLiteral("/x/morvanne.sqlite"), cote, QStringLiteral("detail")});
    // What a fresh database kept of a damaged one.
    for (const bool partieEnCours : {false, true}) {
      AvertissementBase a{Genre::abimee, QStringLiteral("/x/morvanne.sqlite"),
                          QStringLiteral("/x/morvanne.sqlite.mis-de-cote-1"), QStringLiteral("detail")};
      a.partiesGardees = 3;
      a.donnesGardees = 40;
      a.partieEnCoursGardee = partieEnCours;
      tous.push_back(a);
    }
    const QStringList textes = Sauvegarde::textesAvertissements(tous);
    QCOMPARE(textes.size(), 16);
    QCOMPARE(QSet<QString>(textes.begin(), textes.end()).size(), 12);
    for (const QString& texte : textes)
      for (const char* marque : {"%1", "%2", "%3"}) QVERIFY2(!texte.contains(QLatin1String(marque)), qPrintable(texte));
    auto* s = new Sauvegarde(*t.f, donnees.path());
    s->reprendre();
    {
      fStats stats(s->base());
      const ExecuteurModal avant = remplacerExecuteurModal([](QDialog&) { return static_cast<int>(QMessageBox::No); });
      stats.bZero().click();
      remplacerExecuteurModal(avant);
    }
    QCOMPARE(nombreTextes(), livres);
  }

  // Before any finished game the chart has no time axis (it would start in 1970): it says so.
  void graphiqueSansPartieFinie() {
    QTemporaryDir donnees;
    Table t(7);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    s->reprendre();
    t.clic(*t.f->dialogueAtout().boutonCouleur(2));
    t.jouerCarte(*t.carteAcceptee());
    fStats stats(s->base());
    QChart& chart = *stats.graphique().chart();
    QVERIFY(chart.axes().isEmpty());
    QVERIFY(chart.series().isEmpty());
    QCOMPARE(chart.title(), QStringLiteral("Aucune partie terminée pour l'instant"));
  }

  void statistiquesEtRemiseAZero() {
    QTemporaryDir donnees;
    Table t(7);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    s->reprendre();
    // Two finished games, the computer playing for the user: Chibre, then Schieber.
    reglages().ap = true;
    for (int partie = 0; partie < 2; ++partie) {
      while (t.p().etape() != partie::Etape::finPartie) {
        if (t.p().joueur == 1 && t.p().etape() != partie::Etape::ramassage)
          t.f->AskPlay(true);
        else
          t.avancer();
      }
      reglages().regles = static_cast<int>(Prereglage::schieber);
      t.f->newGame();
    }
    reglages().ap = false;
    fStats stats(s->base());
    QCOMPARE(stats.valeur(QStringLiteral("jouees")), QStringLiteral("2"));
    QCOMPARE(stats.valeur(QStringLiteral("gagnees")).toInt() + stats.valeur(QStringLiteral("perdues")).toInt(), 2);
    QVERIFY(stats.valeur(QStringLiteral("donnes")).toInt() >= 2 * 5);
    // A row per set of rules, named as the title bar names them.
    QCOMPARE(stats.groupes().rowCount(), 2);
    QStringList regles;
    for (int rang = 0; rang < 2; ++rang) {
      regles << stats.groupes().item(rang, 0)->text();
      QCOMPARE(stats.groupes().item(rang, 1)->text(), QStringLiteral("Classique"));
    }
    regles.sort();
    QCOMPARE(regles, (QStringList{QStringLiteral("Règles habituelles"), QStringLiteral("Schieber")}));
    auto* ecarts = qobject_cast<QLineSeries*>(stats.graphique().chart()->series().value(0));
    QVERIFY(ecarts != nullptr);
    QCOMPARE(ecarts->count(), 2);

    for (const auto reponse : {QMessageBox::No, QMessageBox::Yes}) {
      QString question;
      const ExecuteurModal avant = remplacerExecuteurModal([&](QDialog& d) {
        question = d.objectName();
        return static_cast<int>(reponse);
      });
      stats.bZero().click();
      remplacerExecuteurModal(avant);
      QCOMPARE(question, QStringLiteral("confirmationZero"));
      QCOMPARE(stats.valeur(QStringLiteral("jouees")),
               reponse == QMessageBox::Yes ? QStringLiteral("0") : QStringLiteral("2"));
    }
    // F9 on the table opens it.
    t.dialogues.vus.clear();
    QTest::keyClick(t.f.get(), Qt::Key_F9);
    QCOMPARE(t.dialogues.vus.size(), size_t{1});
    QCOMPARE(t.dialogues.vus[0].nomFenetre, QStringLiteral("fStats"));
  }

  // The statistics list the history's latest deals with their numbers: one is dealt again as a new
  // game, or looked back at, from there.
  void lHistoireRejoueEtRevoitSesDonnes() {
    QTemporaryDir donnees;
    Table t(7);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    s->reprendre();
    reglages().ap = true;
    reglages().confirmer = false;
    while (t.p().donnesJouees().empty()) {
      if (t.p().siegeAttendu() == 1)
        t.f->AskPlay(true);
      else
        t.avancer();
    }
    reglages().ap = false;
    const ResultatDonne premiere = t.p().donnesJouees().front();
    for (const bool rejouer : {false, true}) {
      int lignes = 0;
      QString numero;
      const ExecuteurModal avant = remplacerExecuteurModal([&](QDialog& d) {
        auto* stats = qobject_cast<fStats*>(&d);
        if (stats == nullptr) return static_cast<int>(QDialog::Accepted);
        lignes = stats->donnes().rowCount();
        numero = stats->donnes().item(0, 5)->text();
        stats->donnes().selectRow(0);
        (rejouer ? stats->bRejouer() : stats->bRevoir()).click();
        return stats->result();
      });
      const uint32_t partieAvant = t.p().numeroPartie();
      s->ouvrirStatistiques();
      remplacerExecuteurModal(avant);
      QCOMPARE(lignes, 1);
      QCOMPARE(numero, numeroAffiche(premiere.deroulement, t.p().regles()));
      if (rejouer) {
        QCOMPARE(t.p().numeroPartie(), partieAvant + 1);
        QCOMPARE(t.p().j1.masque(), premiere.deroulement.mains[0]);
        QCOMPARE(t.p().j4.masque(), premiere.deroulement.mains[3]);
        QCOMPARE(t.p().joueur, premiere.deroulement.premier);
      } else {
        QCOMPARE(t.p().numeroPartie(), partieAvant);
        QVERIFY(t.f->revue().isVisible());
        QVERIFY(t.f->revue().windowTitle().size() > 0);
        // The deal under review is named by its place in its game and its number.
        const QString entete = t.f->revue().findChild<QLabel*>(QStringLiteral("entete"))->text();
        QVERIFY2(entete.contains(numero) && entete.contains(QStringLiteral(" 1 ")), qPrintable(entete));
        QCOMPARE(t.f->revue().etape(), 0);
        t.f->revue().close();
      }
    }
  }
};

QTEST_MAIN(TestSauvegarde)
#include "sauvegarde_test.moc"
