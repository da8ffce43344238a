// What the game's events ask of the table, through its controller and without a window: each
// card's flight from the seat that played it, each trick's flight to its taker's team, the log's
// words, the counted announcements drawn, each deal's end and the game's result, checked against
// the game's own record of its deals; and the value the controller gives the table to draw,
// checked against those flights.
#include <QtTest>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "ai/classique.h"
#include "ai/sieges.h"
#include "engine/equipes.h"
#include "engine/partie.h"
#include "texts/settings.h"
#include "ui/controleur_table.h"
#include "ui/vue_table.h"

namespace {

// What the controller asked of the table, in order.
struct Demandes {
  std::vector<std::pair<int, int>> cartes;  // seat, card
  std::vector<int> plis;                    // the team the trick flies to
  int messages = 0;
  int dessins = 0;
  int modes = 0;
  std::vector<size_t> finsDeDonne;  // the cards flown when each deal's end was asked for
  std::vector<int> finsDePartie;
  // What the flights have put on the table since the last trick flew away, by seat - 1, and the
  // cards each seat has sent flying in this deal.
  std::array<int, 4> surLaTable{-1, -1, -1, -1};
  std::array<size_t, 4> posees{};
};

}  // namespace

class ControleurTableTest : public QObject {
  Q_OBJECT

 private slots:
  void chaqueEvenementDemandeSaPartALaTable() {
    Demandes d;
    reglages().op = false;
    ControleurTable controleur(ControleurTable::Table{
                                   .dire = [&](const Evenement&) { ++d.messages; },
                                   .envolerCarte =
                                       [&](uint8_t siege, int carte) {
                                         d.cartes.emplace_back(siege, carte);
                                         d.surLaTable[siege - 1u] = carte;
                                         ++d.posees[siege - 1u];
                                       },
                                   .envolerPli =
                                       [&](uint8_t equipe) {
                                         d.plis.push_back(equipe);
                                         d.surLaTable.fill(-1);
                                       },
                                   .redessiner = [&] { ++d.dessins; },
                                   .modeNomme = [&] { ++d.modes; },
                                   .donneTerminee =
                                       [&] {
                                         d.finsDeDonne.push_back(d.cartes.size());
                                         d.posees.fill(0);
                                       },
                                   .finPartie = [&](uint8_t equipe) { d.finsDePartie.push_back(equipe); },
                               },
                               5);
    partie* p = &controleur.jeu();
    p->setRamassageAutomatique(false);
    Sieges sieges;
    for (uint8_t s = 1; s <= 4; ++s) sieges.setJoueur(s, std::make_unique<JoueurClassique>());

    // The whole game as a table sends it through its controller: each seat's decision, each
    // trick collected. After each answer, the value to draw shows what the flights showed: the
    // trick's cards by seat, each hand short of the cards it sent flying, only seat 1's face up.
    int journal = 0;  // the log entries the answers to the commands carry
    int vues = 0;
    for (int pas = 0; pas < 20000 && p->etape() != partie::Etape::finPartie; ++pas) {
      const Reponse r = p->etape() == partie::Etape::ramassage ? controleur.envoyer({Commande::Genre::ramasser, 1})
                                                               : controleur.envoyer(sieges.reflechir(*p)({}).commande);
      QVERIFY(r.acceptee());
      for (const Evenement& e : r.evenements) journal += Evenement::auJournal(e.genre) ? 1 : 0;
      if (p->etape() == partie::Etape::finPartie) break;
      const VueTable v = controleur.vue();
      for (uint8_t s = 1; s <= 4; ++s) {
        const VueTable::Place& place = v.places[s - 1u];
        QCOMPARE(place.surLaTable, d.surLaTable[s - 1u]);
        QCOMPARE(place.main.size(), 9 - d.posees[s - 1u]);
        QCOMPARE(place.faces, s == 1);
      }
      ++vues;
    }
    QVERIFY(vues > 100);
    QCOMPARE(p->etape(), partie::Etape::finPartie);
    const std::vector<ResultatDonne>& donnes = p->donnesJouees();
    QVERIFY(donnes.size() >= 2);

    // Every card flew from the seat that played it, in the order of the game's record, and
    // every trick to the team of the seat the record says took it.
    std::vector<std::pair<int, int>> cartes;
    std::vector<int> plis;
    for (const ResultatDonne& donne : donnes) {
      for (const CoupJoue& c : donne.deroulement.coups) cartes.emplace_back(c.siege, c.carte);
      const int nbPlis = static_cast<int>(donne.deroulement.coups.size() + 3) / 4;
      for (int k = 1; k <= nbPlis; ++k) plis.push_back(GetTeamJoueur(vueRevue(donne, k).tient));
      QVERIFY(donne.deroulement.coups.size() == 36 || donne.interrompue);
    }
    QCOMPARE(d.cartes, cartes);
    QCOMPARE(d.plis, plis);

    // Each finished deal's end after its 36th card; the game's result once, for its winners.
    std::vector<size_t> finsAttendues;
    size_t joues = 0;
    for (const ResultatDonne& donne : donnes) {
      joues += donne.deroulement.coups.size();
      if (!donne.interrompue) finsAttendues.push_back(joues);
    }
    QCOMPARE(d.finsDeDonne, finsAttendues);
    QCOMPARE(d.finsDePartie, std::vector<int>{p->equipeGagnante()});
    // One mode named and one look at the announcements per deal played past its first trick.
    QCOMPARE(d.modes, static_cast<int>(donnes.size()));
    QVERIFY(d.dessins >= static_cast<int>(finsAttendues.size()) && d.dessins <= static_cast<int>(donnes.size()));
    // Every log entry was put in words, and nothing else.
    QCOMPARE(d.messages, journal);
  }

  void unEvenementSansSiegeNeDemandeRien() {
    Demandes d;
    ControleurTable controleur(ControleurTable::Table{
        .envolerCarte = [&](uint8_t siege, int carte) { d.cartes.emplace_back(siege, carte); },
        .envolerPli = [&](uint8_t equipe) { d.plis.push_back(equipe); },
    });
    for (const uint8_t siege : {0, 5}) {
      Evenement carte{Evenement::Genre::carteJouee};
      carte.siege = siege;
      carte.carte = 3;
      controleur.evenement(carte);
      Evenement pli{Evenement::Genre::pliRamasse};
      pli.siege = siege;
      controleur.evenement(pli);
    }
    QVERIFY(d.cartes.empty());
    QVERIFY(d.plis.empty());
  }
};

QTEST_MAIN(ControleurTableTest)
#include "controleur_table_test.moc"
