// The waits of a move: the collection of a complete trick and the user's trump after the
// partner's "Chibre !", with what may and may not happen while they last.
#include <QtTest>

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
    if (t.p().j1.ValeurJeuxFort() > t.p().j3.ValeurJeuxFort()) break;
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
    t.f->FlagRamasser = true;
    t.clic(t.f->carteTable(1));
    QVERIFY(!t.f->FlagRamasser);
    t.f->FlagRamasser = true;
    t.clicFond();
    QVERIFY(!t.f->FlagRamasser);

    PendantLAttente vu;
    QuandPret q([&] { return !t.f->bRamasser().isHidden(); },
                [&] {
                  vu = observer(t);
                  switch (maniere) {
                    case 0: t.clic(t.f->bRamasser()); break;
                    case 1: t.clic(t.f->carteTable(3)); break;
                    case 2: t.clicFond(); break;
                    default: QTest::keyClick(t.f.get(), Qt::Key_Return); break;
                  }
                },
                [&] { t.f->newGame(); });
    t.f->Timer1_Timer();  // seat 4 plays the fourth card; the trick waits
    QVERIFY(q.fait);
    QVERIFY(!q.perdu);
    QVERIFY(vu.ramasserMontre);
    QVERIFY(vu.ramasserParDefaut);
    QVERIFY(!vu.joueActif);
    QVERIFY(!vu.timerActif);
    QCOMPARE(vu.mainApresClic, 8);
    QCOMPARE(vu.tableApresTick, 4);

    QCOMPARE(t.p().tasOut.Count(), 4);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(t.f->carteTable(s).isHidden());
    QVERIFY(t.f->bRamasser().isHidden());
    QVERIFY(t.f->bJoue().isEnabled());
    QCOMPARE(t.f->boutonParDefaut(), &t.f->bJoue());
    QVERIFY(t.f->Timer1->isActive());
    QVERIFY(t.f->pretPourJouer);
    const uint8_t gagnant = t.p().joueur;
    QCOMPARE(t.p().tasOut.Item(1).gagneePar, gagnant);
    for (uint8_t team = 1; team <= 2; ++team)
      QCOMPARE(t.f->points(team).text(), QString::number(t.p().TotalPointsEnCours(team)));
    QCOMPARE(t.nomsEnJaune(), std::vector<uint8_t>{gagnant});
  }

  void nouvellePartiePendantLAttente() {
    Table t;
    avantLeQuatriemeCoup(t);
    QuandPret q([&] { return !t.f->bRamasser().isHidden(); }, [&] { t.clic(t.f->b_NewGame()); });
    t.f->Timer1_Timer();
    QVERIFY(q.fait);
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

  void nouvellePartieAvantLAttente() {
    // "&New Game" clicked while the fourth card flies is handled when the turn step lets
    // the window process its events, before it asks for the collection.
    Table t;
    avantLeQuatriemeCoup(t);
    QTimer::singleShot(0, t.f.get(), [&] { t.clic(t.f->b_NewGame()); });
    // Should the window wait all the same, collect, so the test does not hang.
    QuandPret secours([&] { return !t.f->bRamasser().isHidden(); }, [&] { t.clic(t.f->bRamasser()); });
    t.f->Timer1_Timer();
    QVERIFY(!secours.fait);
    QCOMPARE(t.p().tasOut.Count(), 0);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    for (uint8_t s = 1; s <= 4; ++s) QCOMPARE(t.p().mainDe(s)->Count(), 9);
    QCOMPARE(t.p().joueur, uint8_t{1});
    QVERIFY(t.f->pretPourJouer);
    QVERIFY(t.f->dialogueAtoutVisible());
  }

  void fermerPendantLAttente() {
    Table t;
    avantLeQuatriemeCoup(t);
    QuandPret q([&] { return !t.f->bRamasser().isHidden(); }, [&] { t.f->close(); });
    t.f->Timer1_Timer();
    QVERIFY(q.fait);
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
    bool chibreActifPendant = true;
    bool toujoursVisible = false;
    int mainPendant = 0;
    QuandPret q([&] { return t.f->dialogueAtoutVisible(); },
                [&] {
                  chibreActifPendant = t.f->dialogueAtout().chibreActif();
                  // Ticks while the user chooses must leave the dialog alone.
                  for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
                  toujoursVisible = t.f->dialogueAtoutVisible();
                  t.clic(t.f->slot(1, 0));
                  mainPendant = t.p().j1.Count();
                  t.clic(*t.f->dialogueAtout().boutonCouleur(4));
                },
                [&] { t.f->dialogueAtout().hide(); });
    t.f->Timer1_Timer();  // seat 3 is asked, says "Chibre !" and waits for the user
    QVERIFY(q.fait);
    QVERIFY(!chibreActifPendant);
    QVERIFY(toujoursVisible);
    QCOMPARE(mainPendant, 9);
    QCOMPARE(t.p().atout, uint8_t{4});
    QCOMPARE(t.p().TeamAtout, uint8_t{1});
    QVERIFY(t.f->dialogueAtout().chibreActif());
    QVERIFY(!t.f->dialogueAtoutVisible());
    QVERIFY(t.messages().size() >= 1);
    QCOMPARE(t.messages().front(), QStringLiteral("Chibre !"));
    // Seat 3 then plays its card.
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QCOMPARE(t.p().tasMilieu.Item(1).joueePar, uint8_t{3});
    QCOMPARE(t.f->atoutInfo().text(), QStringLiteral("\u2665"));
  }

  void nouvellePartiePendantLeChoix() {
    Table t;
    reglages().wcp = 0;
    chibreDuPartenaire(t);
    QuandPret q([&] { return t.f->dialogueAtoutVisible(); },
                [&] {
                  t.clic(t.f->b_NewGame());
                  // The user leads the new game: the same dialog asks again, "Chibre" allowed.
                  QVERIFY(t.f->dialogueAtout().chibreActif());
                  t.clic(*t.f->dialogueAtout().boutonCouleur(3));
                },
                [&] { t.f->dialogueAtout().hide(); });
    t.f->Timer1_Timer();
    QVERIFY(q.fait);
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
