// The waits of a move: the collection of a complete trick and the user's trump after the
// partner's "Chibre !", with what may and may not happen while they last.
#include <QtTest>

#include "ai/classique.h"
#include "outils_table.h"

namespace {

// The first trick up to its fourth card: the user has led, seats 2 and 3 have played.
void avantLeQuatriemeCoup(Table& t) {
  reglages().wcp = 0;
  t.clic(*t.f->dialogueAtout().boutonCouleur(4));
  t.jouerCarte(*t.carteAcceptee());
  t.f->Timer1_Timer();
  t.f->Timer1_Timer();
  QCOMPARE(t.p().joueur, uint8_t{4});
}

// What the window looked like while it waited for the collection.
struct PendantLAttente {
  bool ramasserMontre = false;
  bool ramasserParDefaut = false;
  bool joueActif = true;
  bool timerActif = true;
  int mainApresClic = 0;
  int tableApresTick = 0;
};

PendantLAttente observer(Table& t) {
  PendantLAttente vu;
  vu.ramasserMontre = !t.f->bRamasser().isHidden();
  vu.ramasserParDefaut = t.f->boutonParDefaut() == &t.f->bRamasser();
  vu.joueActif = t.f->bJoue().isEnabled();
  vu.timerActif = t.f->Timer1->isActive();
  // Neither a hand click nor a tick does anything meanwhile.
  t.clic(t.f->slot(1, 0));
  vu.mainApresClic = t.p().j1.Count();
  t.f->Timer1_Timer();
  vu.tableApresTick = t.p().tasMilieu.Count();
  return vu;
}

// Seat 3 leads a deal without trump and the user, its partner, has the stronger hand.
void chibreDuPartenaire(Table& t) {
  for (uint32_t g = 1;; ++g) {
    t.p().graine(g);
    t.f->newGame();
    if (valeurJeuxFortMasque(t.p().j1.masque()) > valeurJeuxFortMasque(t.p().j3.masque())) break;
  }
  t.f->dialogueAtout().hide();
  t.p().joueur = 3;
  t.p().joueurDebut = 3;
  t.p().joueurDebutTour = 3;
  t.f->majAff();
  QVERIFY(!t.f->dialogueAtoutVisible());
}

}  // namespace

class TestRamasser : public QObject {
  Q_OBJECT

 private slots:
  void ramassage_data() {
    QTest::addColumn<int>("maniere");
    QTest::newRow("the Ramasser button") << 0;
    QTest::newRow("a table card") << 1;
    QTest::newRow("the background") << 2;
    QTest::newRow("the Enter key") << 3;
  }
  void ramassage() {
    QFETCH(int, maniere);
    Table t;
    avantLeQuatriemeCoup(t);
    // Before the trick is complete, a table card or the background collects nothing.
    t.clic(t.f->carteTable(1));
    t.clicFond();
    QCOMPARE(t.p().tasMilieu.Count(), 3);
    QCOMPARE(t.p().tasOut.Count(), 0);

    t.f->Timer1_Timer();  // seat 4 plays the fourth card; the trick waits
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    const PendantLAttente vu = observer(t);
    QVERIFY(vu.ramasserMontre);
    QVERIFY(vu.ramasserParDefaut);
    QVERIFY(!vu.joueActif);
    QVERIFY(!vu.timerActif);
    QCOMPARE(vu.mainApresClic, 8);
    QCOMPARE(vu.tableApresTick, 4);
    switch (maniere) {
      case 0: t.clic(t.f->bRamasser()); break;
      case 1: t.clic(t.f->carteTable(3)); break;
      case 2: t.clicFond(); break;
      default: QTest::keyClick(t.f.get(), Qt::Key_Return); break;
    }

    QCOMPARE(t.p().tasOut.Count(), 4);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(t.f->carteTable(s).isHidden());
    QVERIFY(t.f->bRamasser().isHidden());
    QVERIFY(t.f->bJoue().isEnabled());
    QCOMPARE(t.f->boutonParDefaut(), &t.f->bJoue());
    QVERIFY(t.f->Timer1->isActive());
    QVERIFY(t.f->pretPourJouer);
    const uint8_t gagnant = t.p().joueur;
    QCOMPARE(t.p().gagneePar(t.p().tasOut.Item(1)), gagnant);
    for (uint8_t team = 1; team <= 2; ++team)
      QCOMPARE(t.f->points(team).text(), QString::number(t.p().TotalPointsEnCours(team)));
    QCOMPARE(t.nomsEnJaune(), std::vector<uint8_t>{gagnant});
  }

  void nouvellePartiePendantLAttente() {
    Table t;
    avantLeQuatriemeCoup(t);
    t.f->Timer1_Timer();
    QVERIFY(!t.f->bRamasser().isHidden());
    t.clic(t.f->b_NewGame());
    // The old trick is not collected; the new deal stands as the new game made it.
    QCOMPARE(t.p().tasOut.Count(), 0);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    for (uint8_t s = 1; s <= 4; ++s) {
      QCOMPARE(t.p().mainDe(s)->Count(), 9);
      QVERIFY(t.f->carteTable(s).isHidden());
    }
    QCOMPARE(t.f->msgs2().count(), 0);
    QCOMPARE(t.p().joueur, uint8_t{1});
    QCOMPARE(t.p().atout, uint8_t{0});
    QCOMPARE(t.f->points(1).text(), QStringLiteral("0"));
    QVERIFY(t.f->pretPourJouer);
    QVERIFY(t.f->bRamasser().isHidden());
    QVERIFY(t.f->dialogueAtoutVisible());
  }

  void nouvellePartiePendantLeVol() {
    // "&New Game" clicked while the fourth card flies: the flight stops where it is and
    // nothing of the old trick comes back when its time would have run out.
    Table t;
    avantLeQuatriemeCoup(t);
    reglages().sm = true;
    t.f->Timer1_Timer();
    QVERIFY(t.f->cartesEnVol());
    t.clic(t.f->b_NewGame());
    QVERIFY(!t.f->cartesEnVol());
    QTest::qWait(500);
    QCOMPARE(t.p().tasOut.Count(), 0);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    for (uint8_t s = 1; s <= 4; ++s) {
      QCOMPARE(t.p().mainDe(s)->Count(), 9);
      QVERIFY(t.f->carteTable(s).isHidden());
    }
    QVERIFY(t.f->bRamasser().isHidden());
    QCOMPARE(t.p().joueur, uint8_t{1});
    QVERIFY(t.f->pretPourJouer);
    QVERIFY(t.f->dialogueAtoutVisible());
  }

  void vols() {
    // With the flights on, the table waits for the card to land, then for the collection;
    // the collected trick flies to its team's corner before the next card is asked for.
    Table t;
    avantLeQuatriemeCoup(t);
    reglages().sm = true;
    t.f->Timer1_Timer();
    QVERIFY(t.f->cartesEnVol());
    QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
    QVERIFY(!t.f->bRamasser().isHidden());
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(!t.f->carteTable(s).isHidden());
    QTest::keyClick(t.f.get(), Qt::Key_Return);
    QVERIFY(t.f->cartesEnVol());
    const int16_t avant = t.p().pointsTeam1();
    t.f->Timer1_Timer();  // nothing is asked while the trick flies
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    QCOMPARE(t.p().pointsTeam1(), avant);
    QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(t.f->carteTable(s).isHidden());
    for (uint8_t team = 1; team <= 2; ++team)
      QCOMPARE(t.f->points(team).text(), QString::number(t.p().TotalPointsEnCours(team)));
  }

  void fermerPendantLAttente() {
    Table t;
    avantLeQuatriemeCoup(t);
    t.f->Timer1_Timer();
    QVERIFY(!t.f->bRamasser().isHidden());
    t.f->close();
    QCOMPARE(t.terminaisons.n, 1);
    QVERIFY(t.p().EndGame);
    QCOMPARE(t.p().tasOut.Count(), 0);
  }

  void sansAttenteEnJeuAutomatique() {
    Table t;
    avantLeQuatriemeCoup(t);
    reglages().ap = true;
    t.f->Timer1_Timer();
    QCOMPARE(t.p().tasOut.Count(), 4);
    QVERIFY(t.f->bRamasser().isHidden());
  }

  void atoutApresChibreDuPartenaire() {
    Table t;
    reglages().wcp = 0;
    chibreDuPartenaire(t);
    t.f->Timer1_Timer();  // seat 3 is asked, says "Chibre !" and waits for the user
    QVERIFY(t.f->dialogueAtoutVisible());
    QCOMPARE(t.p().etape(), partie::Etape::atoutApresChibre);
    QVERIFY(!t.f->dialogueAtout().chibreActif());
    // Ticks while the user chooses leave the dialog alone, and the hand plays nothing.
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QVERIFY(t.f->dialogueAtoutVisible());
    t.clic(t.f->slot(1, 0));
    QCOMPARE(t.p().j1.Count(), 9);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    t.clic(*t.f->dialogueAtout().boutonCouleur(4));
    QCOMPARE(t.p().atout, uint8_t{4});
    QCOMPARE(t.p().TeamAtout, uint8_t{1});
    QVERIFY(t.f->dialogueAtout().chibreActif());
    QVERIFY(!t.f->dialogueAtoutVisible());
    QVERIFY(t.messages().size() >= 2);
    QCOMPARE(t.messages()[0], QStringLiteral("Gus dit Chibre !"));
    QCOMPARE(t.messages()[1], QStringLiteral("Vous choisissez Coeur"));
    QCOMPARE(t.f->atoutInfo().text(), QStringLiteral("\u2665"));
    // Seat 3 then plays its card.
    t.f->Timer1_Timer();
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QCOMPARE(t.p().joueePar(t.p().tasMilieu.Item(1)), uint8_t{3});
  }

  void chibreSansChoix() {
    // The dialog closed without a choice: seat 3's own suit stands and play goes on.
    Table t;
    reglages().wcp = 0;
    chibreDuPartenaire(t);
    t.f->Timer1_Timer();
    QVERIFY(t.f->dialogueAtoutVisible());
    const uint8_t propre = t.p().atout;
    t.f->dialogueAtout().close();
    QCOMPARE(t.p().etape(), partie::Etape::carte);
    QCOMPARE(t.p().atout, propre);
    QVERIFY(propre >= 1 && propre <= 4);
    t.f->Timer1_Timer();
    QCOMPARE(t.p().tasMilieu.Count(), 1);
  }

  void nouvellePartiePendantLeChoix() {
    Table t;
    reglages().wcp = 0;
    chibreDuPartenaire(t);
    t.f->Timer1_Timer();
    QVERIFY(t.f->dialogueAtoutVisible());
    t.clic(t.f->b_NewGame());
    // The user leads the new game: the same dialog asks again, "Chibre" allowed.
    QVERIFY(t.f->dialogueAtout().chibreActif());
    QVERIFY(t.f->dialogueAtoutVisible());
    t.clic(*t.f->dialogueAtout().boutonCouleur(3));
    // The move asked of seat 3 in the old game is dropped: nothing is on the table.
    QCOMPARE(t.p().atout, uint8_t{3});
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    QCOMPARE(t.p().j1.Count(), 9);
    QCOMPARE(t.p().joueur, uint8_t{1});
    QVERIFY(t.f->pretPourJouer);
  }
};

QTEST_MAIN(TestRamasser)
#include "ramasser_test.moc"
