// The main window: its controls, the refresh, clicks on the hand, the pacing of the
// computer seats, the marker, the big card view and the commands of the toolbar.
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>

#include <atomic>
#include <thread>

#include "ai/classique.h"
#include "outils_table.h"
#include "texts/recit.h"
#include "ui/fcatout.h"
#include "ui/ffeuille.h"
#include "ui/finfocarte.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"

namespace {

QColor couleurTexte(const QLabel& l) { return l.palette().color(QPalette::WindowText); }

}  // namespace

// The rule list, but slow and on whatever thread runs its work: a stand-in for a player
// that thinks for a while.
class JoueurLent final : public Joueur {
 public:
  std::function<ChoixAtout(std::stop_token)> reflechirAtout(const partie& p, uint8_t siege, bool peutChibrer) override {
    return classique_.reflechirAtout(p, siege, peutChibrer);
  }
  std::function<ChoixCarte(std::stop_token)> reflechirCarte(const partie& p, uint8_t siege) override {
    auto travail = classique_.reflechirCarte(p, siege);
    return [this, travail](std::stop_token arret) {
      fil = std::this_thread::get_id();
      // 150 ms of thought, given up when the game moves on.
      for (int i = 0; i < 15; ++i) {
        if (arret.stop_requested()) {
          arrete = true;
          return ChoixCarte{};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return travail(arret);
    };
  }
  bool penseLongtemps() const override { return true; }
  std::atomic<std::thread::id> fil;
  std::atomic<bool> arrete{false};

 private:
  JoueurClassique classique_;
};

class TestFmain : public QObject {
  Q_OBJECT

 private slots:
  void controlesALeurPlace_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("index");  // -1: not in a group
    QTest::addColumn<QRect>("twips");
    QTest::newRow("b_NewGame") << "b_NewGame" << -1 << QRect(0, 0, 1620, 330);
    QTest::newRow("Label1") << "Label1" << -1 << QRect(1755, 30, 1095, 255);
    QTest::newRow("atoutInfo") << "atoutInfo" << -1 << QRect(2925, 0, 285, 315);
    QTest::newRow("bRamasser") << "bRamasser" << -1 << QRect(5055, 0, 1620, 330);
    QTest::newRow("timeGame") << "timeGame" << -1 << QRect(6825, 45, 855, 255);
    QTest::newRow("Boptions") << "Boptions" << -1 << QRect(8640, 0, 1620, 330);
    QTest::newRow("Label2") << "Label2" << -1 << QRect(7080, 360, 1695, 375);
    QTest::newRow("points_ 1") << "points_" << 1 << QRect(8760, 720, 1695, 615);
    QTest::newRow("cardt2") << "cardt2" << -1 << QRect(10200, 720, 135, 225);
    QTest::newRow("msgs2") << "msgs2" << -1 << QRect(7080, 1320, 3375, 4080);
    QTest::newRow("j1 slot 3") << "j1" << 3 << QRect(120 + 960 * 3, 6000, 1395, 2280);
    QTest::newRow("j2 slot 8") << "j2" << 8 << QRect(5880, 1200 + 360 * 8, 1035, 1695);
    QTest::newRow("j3 slot 1") << "j3" << 1 << QRect(1560 + 360, 510, 1035, 1695);
    QTest::newRow("j4 slot 0") << "j4" << 0 << QRect(120, 1200, 1035, 1695);
    QTest::newRow("cj1") << "cj1" << -1 << QRect(2640, 3600, 1395, 2280);
    QTest::newRow("cj2") << "cj2" << -1 << QRect(3720, 2880, 1395, 2280);
    QTest::newRow("cj3") << "cj3" << -1 << QRect(3000, 2280, 1395, 2280);
    QTest::newRow("cj4") << "cj4" << -1 << QRect(1800, 3120, 1395, 2280);
    QTest::newRow("hp 2") << "hp" << 2 << QRect(5400, 2280, 480, 480);
    QTest::newRow("nomJoueur 3") << "nomJoueur" << 3 << QRect(480, 570, 1005, 240);
    QTest::newRow("Picture2") << "Picture2" << -1 << QRect(9240, 5520, 1335, 2535);
  }
  void controlesALeurPlace() {
    QFETCH(QString, nom);
    QFETCH(int, index);
    QFETCH(QRect, twips);
    Table t;
    QWidget* trouve = nullptr;
    for (QWidget* w : t.f->findChildren<QWidget*>(nom)) {
      const QVariant i = w->property("index");
      if ((index < 0 && !i.isValid()) || (i.isValid() && i.toInt() == index)) trouve = w;
    }
    QVERIFY2(trouve != nullptr, qPrintable(nom));
    const QRect attendu(enPixels(twips.x()), enPixels(twips.y()), enPixels(twips.width()), enPixels(twips.height()));
    QCOMPARE(trouve->geometry(), attendu);
  }

  void fenetreEtBoutons() {
    Table t;
    QCOMPARE(t.f->objectName(), QStringLiteral("fmain"));
    QCOMPARE(t.f->size(), QSize(enPixels(10530), enPixels(8310)));
    QCOMPARE(t.f->windowTitle(), QStringLiteral("Morvanne - Lite"));
    QCOMPARE(t.f->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(t.f->Timer1->objectName(), QStringLiteral("Timer1"));
    // "JOUE !" is out of sight but enabled and the default button.
    QVERIFY(t.f->bJoue().x() >= 4 * t.f->width());
    QVERIFY(t.f->bJoue().isEnabled());
    QCOMPARE(t.f->boutonParDefaut(), &t.f->bJoue());
    QVERIFY(t.f->bBack().isHidden());
    QVERIFY(t.f->bRamasser().isHidden());
    // Fonts as designed, on the fonts that stand in for them.
    QCOMPARE(t.f->points(1).font().family(), QStringLiteral("Liberation Mono"));
    QVERIFY(t.f->points(1).font().bold());
    QCOMPARE(t.f->atoutInfo().font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(couleurTexte(t.f->points(2)), QColor(255, 255, 0));
    QCOMPARE(t.f->points(2).palette().color(QPalette::Window), QColor(64, 64, 64));
    // Captions from the delivered catalogue, the points untouched by the translation.
    QCOMPARE(t.f->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Atout :"));
    QCOMPARE(t.f->points(1).text(), QStringLiteral("0"));
    QCOMPARE(t.f->nomJoueur(2).text(), QStringLiteral("Marcus"));
    // The seventeen card pictures are held by the window and found by name.
    for (const char* nom : {"b", "p_v", "a_d", "t_r", "o_a"}) QVERIFY(t.f->image(QLatin1String(nom)) != nullptr);
    QVERIFY(t.f->image(QStringLiteral("hp1")) == nullptr);
  }

  // The table draws a value: the value of a game in the middle of a deal, drawn into a window
  // playing another game, shows what the live game's own window shows.
  void laVueDUnePartieSeDessineCommeLeJeu() {
    Table vivante(11);
    vivante.jouerJusqua([&] { return vivante.p().tasOut.Count() >= 4 && vivante.p().tasMilieu.Count() >= 2; });
    QVERIFY(vivante.p().tasMilieu.Count() >= 2);
    vivante.f->majAff();
    const VueTable v = vueTable(vivante.p(), false);

    Table autre(12);
    QVERIFY(vueTable(autre.p(), false) != v);
    autre.f->afficher(v);
    for (uint8_t s = 1; s <= 4; ++s) {
      for (int i = 0; i < 9; ++i) {
        const card& a = vivante.f->slot(s, i);
        const card& b = autre.f->slot(s, i);
        QCOMPARE(b.isHidden(), a.isHidden());
        if (a.isHidden()) continue;
        QCOMPARE(b.Carte_v().GetKey(), a.Carte_v().GetKey());
        QCOMPARE(b.masque(), a.masque());
      }
      QCOMPARE(autre.f->carteTable(s).isHidden(), vivante.f->carteTable(s).isHidden());
      if (!vivante.f->carteTable(s).isHidden())
        QCOMPARE(autre.f->carteTable(s).Carte_v().GetKey(), vivante.f->carteTable(s).Carte_v().GetKey());
      QCOMPARE(autre.f->hp(s).isHidden(), vivante.f->hp(s).isHidden());
    }
    QCOMPARE(autre.nomsEnJaune(), vivante.nomsEnJaune());
    QCOMPARE(autre.f->points(1).text(), vivante.f->points(1).text());
    QCOMPARE(autre.f->points(2).text(), vivante.f->points(2).text());
    QCOMPARE(autre.f->atoutInfo().text(), vivante.f->atoutInfo().text());
  }

  void premiereDonneAttendLAtout() {
    Table t;
    QVERIFY(t.f->dialogueAtoutVisible());
    QCOMPARE(t.p().atout, uint8_t{0});
    QVERIFY(t.f->pretPourJouer);
    for (int i = 0; i < 9; ++i) {
      QVERIFY(!t.f->slot(1, i).isHidden());
      QVERIFY(!t.f->slot(1, i).masque());
      QVERIFY(t.f->slot(2, i).masque());
    }
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(t.f->carteTable(s).isHidden());
    QCOMPARE(t.nomsEnJaune(), std::vector<uint8_t>{1});
    // A click on the hand while the dialog is open does nothing, not even a message.
    t.clic(t.f->slot(1, 0));
    QCOMPARE(t.p().j1.Count(), 9);
    QVERIFY(t.dialogues.vus.empty());
  }

  void choisirUneCouleur_data() {
    QTest::addColumn<int>("couleur");
    QTest::addColumn<QString>("signe");
    QTest::addColumn<QColor>("teinte");
    QTest::newRow("Pique") << 1 << QStringLiteral("\u2660") << QColor(0, 0, 0);
    QTest::newRow("Carreau") << 2 << QStringLiteral("\u2666") << QColor(0, 0, 255);
    QTest::newRow("Trefle") << 3 << QStringLiteral("\u2663") << QColor(0, 196, 0);
    QTest::newRow("Coeur") << 4 << QStringLiteral("\u2665") << QColor(255, 0, 0);
  }
  void choisirUneCouleur() {
    QFETCH(int, couleur);
    QFETCH(QString, signe);
    QFETCH(QColor, teinte);
    Table t;
    QPushButton* b = t.f->dialogueAtout().boutonCouleur(couleur);
    QCOMPARE(b->text(), signe);
    QCOMPARE(b->palette().color(QPalette::ButtonText), teinte);
    t.clic(*b);
    QVERIFY(!t.f->dialogueAtoutVisible());
    QCOMPARE(int{t.p().atout}, couleur);
    QCOMPARE(t.p().TeamAtout, uint8_t{1});
    QCOMPARE(t.f->atoutInfo().text(), signe);
    QCOMPARE(couleurTexte(t.f->atoutInfo()), teinte);
  }

  void chibreLaisseLePartenaireChoisir() {
    Table t;
    const int attendu = couleurAtoutClassique(t.p().j3.masque());
    t.clic(*t.f->dialogueAtout().boutonChibre());
    QVERIFY(!t.f->dialogueAtoutVisible());
    QCOMPARE(int{t.p().atout}, attendu);
    QCOMPARE(t.p().TeamAtout, uint8_t{1});
    // The log says who said "Chibre !" and who named what.
    QCOMPARE(t.messages(), (std::vector<QString>{QStringLiteral("Vous dites Chibre !"),
                                                 QStringLiteral("Gus choisit ") + nomMode(attendu)}));
  }

  void dialogueResteJusquAuChoix_data() {
    QTest::addColumn<int>("maniere");  // a key, or 0 for the title bar's close box
    QTest::newRow("Enter") << static_cast<int>(Qt::Key_Return);
    QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter);
    QTest::newRow("space") << static_cast<int>(Qt::Key_Space);
    QTest::newRow("Escape") << static_cast<int>(Qt::Key_Escape);
    QTest::newRow("title bar") << 0;
  }
  void dialogueResteJusquAuChoix() {
    QFETCH(int, maniere);
    Table t;
    fCAtout& d = t.f->dialogueAtout();
    if (maniere == 0)
      d.close();
    else
      QTest::keyClick(&d, static_cast<Qt::Key>(maniere));
    // Nothing was chosen: the choice stays in front of the user, and the hand waits for it.
    QVERIFY(d.isVisible());
    QCOMPARE(t.p().atout, uint8_t{0});
    QVERIFY(t.messages().empty());
    t.clic(*d.boutonCouleur(1));
    QVERIFY(!d.isVisible());
    QCOMPARE(t.p().atout, uint8_t{1});
  }

  void unClicJoueLaCarte() {
    Table t;
    t.clic(*t.f->dialogueAtout().boutonCouleur(4));
    const carte c = t.f->slot(1, 3).Carte_v();
    t.clic(t.f->slot(1, 3));
    QCOMPARE(t.p().j1.Count(), 8);
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QCOMPARE(t.p().tasMilieu.Item(1).GetKey(), c.GetKey());
    QVERIFY(t.p().tasMilieu.contient(c));
    QCOMPARE(t.p().joueePar(c), uint8_t{1});
    QVERIFY(!t.f->carteTable(1).isHidden());
    QCOMPARE(t.f->carteTable(1).Carte_v().GetKey(), c.GetKey());
    // The hand closes up over the played card.
    QVERIFY(t.f->slot(1, 8).isHidden());
    for (int i = 0; i < 8; ++i) QCOMPARE(t.f->slot(1, i).Carte_v().GetKey(), t.p().j1.Item(i + 1).GetKey());
    QCOMPARE(t.p().joueur, uint8_t{2});
    QCOMPARE(t.nomsEnJaune(), std::vector<uint8_t>{2});
    QVERIFY(t.f->pretPourJouer);
    QCOMPARE(t.f->dernierHp, uint8_t{0});
    QVERIFY(!t.f->hp(1).isHidden());
    // Not the user's turn any more: a further click does nothing.
    t.clic(t.f->slot(1, 0));
    QCOMPARE(t.p().j1.Count(), 8);
  }

  void carteRefuseeResteEnMain() {
    // Plays on, always with an accepted card, until the user holds a card the rules refuse.
    Table t;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    carte* refusee = nullptr;
    for (int coup = 0; coup < 60 && refusee == nullptr; ++coup) {
      if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte) {
        refusee = t.carteRefusee();
        if (refusee == nullptr) t.jouerCarte(*t.carteAcceptee());
      } else {
        t.avancer();
      }
    }
    QVERIFY2(refusee != nullptr, "no refused card came up in a whole deal");
    const int main = t.p().j1.Count();
    const int table = t.p().tasMilieu.Count();
    const size_t messages = t.messages().size();
    const partie::Refus raison = t.p().verifierCarte(*refusee);
    t.jouerCarte(*refusee);
    QCOMPARE(t.p().j1.Count(), main);
    QCOMPARE(t.p().tasMilieu.Count(), table);
    QCOMPARE(t.p().joueur, uint8_t{1});
    QCOMPARE(t.messages().size(), messages + 1);
    QCOMPARE(t.messages().back(), raison == partie::Refus::servir ? QStringLiteral("Vous devez servir !")
                                                                  : QStringLiteral("Interdit de sous-couper !"));
    QVERIFY(t.f->pretPourJouer);
    // The turn stays with the user, who plays a card the rules accept.
    t.jouerCarte(*t.carteAcceptee());
    QCOMPARE(t.p().j1.Count(), main - 1);
  }

  void clicsIgnoresPendantUnCoup() {
    Table t;
    t.clic(*t.f->dialogueAtout().boutonCouleur(2));
    t.f->pretPourJouer = false;
    t.clic(t.f->slot(1, 0));
    QCOMPARE(t.p().j1.Count(), 9);
  }

  void rythmeDesOrdinateurs_data() {
    QTest::addColumn<int>("wcp");
    QTest::addColumn<int>("tickDuCoup");  // 0: never by the timer
    QTest::newRow("every tick") << 0 << 1;
    QTest::newRow("every sixth tick") << 1 << 6;
    QTest::newRow("only on request") << 2 << 0;
  }
  void rythmeDesOrdinateurs() {
    QFETCH(int, wcp);
    QFETCH(int, tickDuCoup);
    Table t;
    reglages().wcp = wcp;
    t.clic(*t.f->dialogueAtout().boutonCouleur(3));
    // While the user is to play the counter stays at 0.
    QCOMPARE(t.f->controleur().battementsDepuisCoup(), 0);
    t.jouerCarte(*t.carteAcceptee());
    QCOMPARE(t.p().joueur, uint8_t{2});
    int tick = 0;
    while (t.p().joueur == 2 && tick < 12) {
      t.f->Timer1_Timer();
      ++tick;
    }
    if (tickDuCoup == 0) {
      QCOMPARE(t.p().joueur, uint8_t{2});
      // Enter presses the out-of-sight "JOUE !".
      QTest::keyClick(t.f.get(), Qt::Key_Return);
      QCOMPARE(t.p().joueur, uint8_t{3});
    } else {
      QCOMPARE(tick, tickDuCoup);
      QCOMPARE(t.p().joueur, uint8_t{3});
    }
    QCOMPARE(t.p().tasMilieu.Count(), 2);
    QCOMPARE(t.f->controleur().battementsDepuisCoup(), 0);
  }

  void tickPendantLeTourDeLUtilisateur() {
    Table t;
    reglages().wcp = 1;
    t.clic(*t.f->dialogueAtout().boutonCouleur(3));
    for (int i = 0; i < 10; ++i) {
      t.f->Timer1_Timer();
      QCOMPARE(t.f->controleur().battementsDepuisCoup(), 0);
    }
    QCOMPARE(t.p().j1.Count(), 9);
    QVERIFY(!t.f->timeGame().text().isEmpty());
  }

  void unJoueurQuiPenseLongtempsLaisseLaTableVivre() {
    Table t;
    reglages().wcp = 0;
    auto lent = std::make_unique<JoueurLent>();
    JoueurLent& j2 = *lent;
    t.f->sieges().setJoueur(2, std::move(lent));
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    t.f->Timer1_Timer();
    // The tick returns at once; seat 2 thinks elsewhere and the window ignores more ticks.
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QVERIFY(!t.f->pretPourJouer);
    t.f->Timer1_Timer();
    QTRY_COMPARE_WITH_TIMEOUT(t.p().tasMilieu.Count(), 2, 5000);
    QVERIFY(j2.fil.load() != std::this_thread::get_id());
    QVERIFY(t.f->pretPourJouer);
    QCOMPARE(t.p().joueePar(t.p().tasMilieu.Item(2)), uint8_t{2});
    QCOMPARE(t.p().choixRefuses(), 0u);
  }

  void nouvellePartiePendantQuUnJoueurPense() {
    Table t;
    reglages().wcp = 0;
    auto lent = std::make_unique<JoueurLent>();
    JoueurLent& j2 = *lent;
    t.f->sieges().setJoueur(2, std::move(lent));
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    t.f->Timer1_Timer();
    t.clic(t.f->b_NewGame());
    // The thinking of the old game is stopped, and whatever it answers is dropped.
    QTRY_VERIFY_WITH_TIMEOUT(j2.arrete.load(), 2000);
    QTest::qWait(100);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    QCOMPARE(t.p().j1.Count(), 9);
    QCOMPARE(t.p().j2.Count(), 9);
    QVERIFY(t.f->pretPourJouer);
  }

  void uneDonneAuClavierSeul() {
    // Trump with a key of the dialog, each card with the arrows and Enter, each trick with C:
    // a whole deal without the mouse. Cards the rules refuse are dimmed, and only those.
    Table t;
    reglages().wcp = 0;
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    QCOMPARE(t.p().atout, uint8_t{3});
    const int donnes = t.p().pointsTeam1() + t.p().pointsTeam2();
    int cartesJouees = 0;
    for (int pas = 0; pas < 400 && !(cartesJouees == 9 && t.p().j1.Count() == 9); ++pas) {
      if (t.p().etape() == partie::Etape::ramassage) {
        QTest::keyClick(t.f.get(), Qt::Key_C);
      } else if (t.p().joueur == 1) {
        for (int i = 0; i < 9; ++i) {
          card& s = t.f->slot(1, i);
          if (s.isHidden()) continue;
          QCOMPARE(s.terne(), t.p().verifierCarte(s.Carte_v()) != partie::Refus::aucun);
        }
        // From the left end, Right up to the first card the rules accept.
        for (int i = 0; i < 9; ++i) QTest::keyClick(t.f.get(), Qt::Key_Left);
        while (t.f->slot(1, t.f->focusMain()).terne()) QTest::keyClick(t.f.get(), Qt::Key_Right);
        QVERIFY(t.f->slot(1, t.f->focusMain()).focusClavier());
        const int avant = t.p().j1.Count();
        QTest::keyClick(t.f.get(), Qt::Key_Return);
        QCOMPARE(t.p().j1.Count(), avant - 1);
        ++cartesJouees;
      } else {
        t.f->Timer1_Timer();
      }
    }
    QCOMPARE(cartesJouees, 9);
    // The deal was scored: 157 or 257 points, besides the announcements.
    QVERIFY(t.p().pointsTeam1() + t.p().pointsTeam2() - donnes >= 157);
  }

  void leCadreCommenceSurUneCarteJouable() {
    // The first arrow press frames a card the rules accept, from the side the key points from.
    bool vu = false;
    for (uint32_t graine = 1; graine < 40 && !vu; ++graine) {
      Table t(graine);
      reglages().wcp = 0;
      t.clic(*t.f->dialogueAtout().boutonCouleur(1));
      for (int pas = 0; pas < 200 && !vu && t.p().donnesJouees().empty(); ++pas) {
        if (t.p().etape() == partie::Etape::ramassage) {
          t.f->ramasser();
        } else if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte) {
          const int n = t.p().j1.Count();
          if (t.f->slot(1, 0).terne() && t.f->slot(1, n - 1).terne()) {
            QCOMPARE(t.f->focusMain(), -1);
            QTest::keyClick(t.f.get(), Qt::Key_Right);
            QVERIFY(t.f->focusMain() > 0);
            QVERIFY(!t.f->slot(1, t.f->focusMain()).terne());
            for (int i = 0; i < t.f->focusMain(); ++i) QVERIFY(t.f->slot(1, i).terne());
            vu = true;
          } else {
            t.jouerCarte(*t.carteAcceptee());
          }
        } else {
          t.f->Timer1_Timer();
        }
      }
    }
    QVERIFY(vu);
  }

  void chiffresEtTouchesDeLaTable() {
    Table t;
    reglages().wcp = 0;
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_2);
    QCOMPARE(t.p().atout, uint8_t{1});
    // A digit plays the card of that slot; the hand's first card leads anything.
    const std::string premiere = t.f->slot(1, 0).Carte_v().GetKey();
    QTest::keyClick(t.f.get(), Qt::Key_1);
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QCOMPARE(t.p().tasMilieu.Item(1).GetKey(), premiere);
    // Keys do nothing out of turn.
    QTest::keyClick(t.f.get(), Qt::Key_1);
    QCOMPARE(t.p().j1.Count(), 8);
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    QTest::keyClick(t.f.get(), Qt::Key_C);
    QCOMPARE(t.p().tasOut.Count(), 4);
  }

  void leDernierPli() {
    Table t;
    reglages().wcp = 0;
    // Nothing to show before a trick is collected.
    QTest::keyClick(t.f.get(), Qt::Key_L);
    QVERIFY(t.f->vueDernierPli() == nullptr || t.f->vueDernierPli()->isHidden());
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    t.clic(t.f->bRamasser());
    QTest::keyClick(t.f.get(), Qt::Key_L);
    QVERIFY(t.f->vueDernierPli() != nullptr && !t.f->vueDernierPli()->isHidden());
    // Each card where its player sits, and the winner named.
    for (int i = 1; i <= 4; ++i) {
      const carte& c = t.p().tasOut.Item(i);
      QCOMPARE(t.f->carteDernierPli(t.p().joueePar(c)).Carte_v().GetKey(), c.GetKey());
      QVERIFY(!t.f->carteDernierPli(t.p().joueePar(c)).masque());
    }
    const QString gagnant = QString::fromStdString(nomSiegeCatalogue(t.p().gagneePar(t.p().tasOut.Item(1))));
    QVERIFY(t.f->vueDernierPli()->findChild<QLabel*>(QStringLiteral("titreDernierPli"))->text().endsWith(gagnant));
    // L again puts it away; the button shows it; the next card played puts it away.
    QTest::keyClick(t.f.get(), Qt::Key_L);
    QVERIFY(t.f->vueDernierPli()->isHidden());
    t.clic(t.f->bDernierPli());
    QVERIFY(!t.f->vueDernierPli()->isHidden());
    for (int i = 0; i < 4 && t.p().tasMilieu.Count() == 0; ++i) {
      if (t.p().joueur == 1)
        t.jouerCarte(*t.carteAcceptee());
      else
        t.f->Timer1_Timer();
    }
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QVERIFY(t.f->vueDernierPli()->isHidden());
  }

  void lesTouchesDeLAtoutDepuisLaTable_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("atout");  // 0: "Chibre", the partner names it
    QTest::newRow("1") << static_cast<int>(Qt::Key_1) << 3;
    QTest::newRow("4") << static_cast<int>(Qt::Key_4) << 2;
    QTest::newRow("C") << static_cast<int>(Qt::Key_C) << 0;
    QTest::newRow("5, no Obenabe under Chibre") << static_cast<int>(Qt::Key_5) << -1;
  }
  void lesTouchesDeLAtoutDepuisLaTable() {
    // Under a window manager the dialog shows without the focus: the table passes its keys on.
    QFETCH(int, touche);
    QFETCH(int, atout);
    Table t;
    QVERIFY(t.f->dialogueAtoutVisible());
    const int attendu = atout != 0 ? atout : couleurAtoutClassique(t.p().j3.masque());
    QTest::keyClick(t.f.get(), static_cast<Qt::Key>(touche));
    if (atout < 0) {
      QVERIFY(t.f->dialogueAtoutVisible());
      QCOMPARE(int{t.p().atout}, 0);
      return;
    }
    QVERIFY(!t.f->dialogueAtoutVisible());
    QCOMPARE(int{t.p().atout}, attendu);
  }

  void leConseil() {
    Table t;
    reglages().wcp = 0;
    // The trump: H in the dialog frames one of its buttons and says what each is worth.
    fCAtout& d = t.f->dialogueAtout();
    QVERIFY(d.isVisible());
    QTest::keyClick(&d, Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(d.boutonConseille() != nullptr, 20000);
    QVERIFY(d.boutonConseille()->toolTip().contains(QStringLiteral("points")));
    QVERIFY(t.f->msgs2().item(t.f->msgs2().count() - 1)->text().startsWith(QStringLiteral("Conseil : ")));
    t.clic(*d.boutonCouleur(1));
    QVERIFY(d.boutonConseille() == nullptr);
    // The card: H frames a card the rules accept; every accepted card has its value.
    QCOMPARE(t.f->carteConseillee(), -1);
    QTest::keyClick(t.f.get(), Qt::Key_H);
    QVERIFY(t.f->conseilEnCours());
    QTRY_VERIFY_WITH_TIMEOUT(t.f->carteConseillee() >= 0, 20000);
    QVERIFY(!t.f->conseilEnCours());
    card& conseillee = t.f->slot(1, t.f->carteConseillee());
    QVERIFY(conseillee.conseil());
    QCOMPARE(t.p().verifierCarte(conseillee.Carte_v()), partie::Refus::aucun);
    for (int i = 0; i < 9; ++i) {
      card& s = t.f->slot(1, i);
      if (s.isHidden()) continue;
      QCOMPARE(!s.toolTip().isEmpty(), t.p().verifierCarte(s.Carte_v()) == partie::Refus::aucun);
    }
    // Playing puts the hint away; out of turn the button gives none.
    t.jouerCarte(conseillee.Carte_v());
    QCOMPARE(t.f->carteConseillee(), -1);
    for (int i = 0; i < 9; ++i) QVERIFY(!t.f->slot(1, i).conseil());
    t.clic(t.f->bConseil());
    QVERIFY(!t.f->conseilEnCours());
    QCOMPARE(t.f->carteConseillee(), -1);
  }

  // A hint still being worked out when the user plays is stopped with the move: nothing framed, no
  // line in the messages, whenever the worker comes back.
  void unConseilDepasseParLeJeuSArrete() {
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    QTest::keyClick(t.f.get(), Qt::Key_H);
    QVERIFY(t.f->conseilEnCours());
    const int messages = t.f->msgs2().count();
    t.jouerCarte(*t.carteAcceptee());
    QVERIFY(!t.f->conseilEnCours());
    QThreadPool::globalInstance()->waitForDone(30000);
    QCoreApplication::processEvents();
    QCOMPARE(t.f->carteConseillee(), -1);
    for (int i = 0; i < 9; ++i) QVERIFY(!t.f->slot(1, i).conseil());
    for (int k = messages; k < t.f->msgs2().count(); ++k)
      QVERIFY(!t.f->msgs2().item(k)->text().startsWith(QStringLiteral("Conseil : ")));
  }

  void laFeuilleTientSurLaTableEtLEcran_data() {
    QTest::addColumn<double>("echelle");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("x1.5") << 1.5;
    QTest::newRow("x2, larger than the screen") << 2.0;
  }
  void laFeuilleTientSurLaTableEtLEcran() {
    QFETCH(double, echelle);
    Table t;
    t.f->resize(t.f->tailleDessin() * echelle);
    t.f->montrerFeuille();
    const fFeuille& f = t.f->feuille();
    const QSize table = t.f->tailleDessin() * t.f->echelle();
    QVERIFY2(f.width() <= table.width() && f.height() <= table.height(),
             qPrintable(QStringLiteral("%1x%2").arg(f.width()).arg(f.height())));
    const QRect ecran = t.f->screen()->availableGeometry();
    QVERIFY2(ecran.contains(f.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                               .arg(f.frameGeometry().x())
                                                               .arg(f.frameGeometry().y())
                                                               .arg(f.frameGeometry().width())
                                                               .arg(f.frameGeometry().height())
                                                               .arg(ecran.width())
                                                               .arg(ecran.height())));
    QVERIFY(f.font().pointSizeF() >= QApplication::font().pointSizeF() * 0.8 - 0.01);
  }

  void laFeuilleDeMarque() {
    Table t;
    reglages().wcp = 0;
    // Two deals played by hand.
    for (int pas = 0; pas < 400 && t.p().donnesJouees().size() < 2; ++pas) {
      if (t.f->dialogueAtoutVisible())
        t.clic(*t.f->dialogueAtout().boutonCouleur(1));
      else if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte && t.f->bRamasser().isHidden())
        t.jouerCarte(*t.carteAcceptee());
      else
        t.avancer();
    }
    QCOMPARE(t.p().donnesJouees().size(), size_t{2});
    // S opens it: a row per deal from the game's record, the running totals those of the panel.
    QTest::keyClick(t.f.get(), Qt::Key_S);
    fFeuille& f = t.f->feuille();
    QVERIFY(f.isVisible());
    QCOMPARE(f.lignes().rowCount(), 2);
    for (int rang = 0; rang < 2; ++rang) {
      const ResultatDonne& d = t.p().donnesJouees()[static_cast<size_t>(rang)];
      QCOMPARE(f.lignes().item(rang, fFeuille::cartes1)->text(), QString::number(d.points[0]));
      QCOMPARE(f.lignes().item(rang, fFeuille::cartes2)->text(), QString::number(d.points[1]));
      QCOMPARE(f.lignes().item(rang, fFeuille::choisiPar)->text(),
               QString::fromStdString(nomSiegeCatalogue(d.choisiPar)));
    }
    QCOMPARE(f.lignes().item(1, fFeuille::total1)->text(), QString::number(t.p().TotalPointsEnCours(1)));
    QCOMPARE(f.lignes().item(1, fFeuille::total2)->text(), QString::number(t.p().TotalPointsEnCours(2)));
    // The chart: both teams from 0 through each deal, and the target.
    const QList<QAbstractSeries*> series = f.graphique().chart()->series();
    QCOMPARE(series.size(), 3);
    const auto* nous = qobject_cast<QLineSeries*>(series[0]);
    QVERIFY(nous != nullptr);
    QCOMPARE(nous->count(), 3);
    QCOMPARE(nous->at(2).y(), static_cast<qreal>(t.p().TotalPointsEnCours(1)));
    // A click on the score panel brings it back, and a new game empties it.
    f.hide();
    t.clic(t.f->points(1));
    QVERIFY(f.isVisible());
    t.clic(t.f->b_NewGame());
    QCOMPARE(f.lignes().rowCount(), 0);
  }

  void laFeuilleMarqueLaDonneInterrompue() {
    // Under Schieber a point short of the target: the first points of the user's team end the
    // game in the middle of the deal, and the sheet says so on that deal's row only.
    Table t(7, true, [] { reglages().regles = 1; });
    reglages().wcp = 0;
    t.jouerJusqua([&] { return t.p().atout != 0; });
    t.p().setPoints(static_cast<int16_t>(t.p().maxPoints() - 1), 0);
    t.jouerJusqua([&] { return t.p().EndGame; });
    QVERIFY(t.p().EndGame);
    const std::vector<ResultatDonne>& donnes = t.p().donnesJouees();
    QCOMPARE(donnes.size(), size_t{1});
    QVERIFY(donnes.back().interrompue);
    t.f->montrerFeuille();
    const fFeuille& f = t.f->feuille();
    QCOMPARE(f.lignes().rowCount(), 1);
    QCOMPARE(f.lignes().item(0, fFeuille::donne)->text(), QStringLiteral("1 (interrompue)"));
  }

  void lesBoutonsDeLaBarreNePrennentPasLeClavier() {
    Table t;
    for (QPushButton* b : {&t.f->b_NewGame(), &t.f->bBack(), &t.f->bJoue(), &t.f->bRamasser(), &t.f->Boptions(),
                           &t.f->bDernierPli(), &t.f->bConseil()}) {
      QCOMPARE(b->focusPolicy(), Qt::NoFocus);
      QVERIFY(!b->autoDefault());
    }
  }

  void toucheDuClavierALaTable_data() {
    QTest::addColumn<int>("touche");
    QTest::newRow("Enter") << static_cast<int>(Qt::Key_Return);
    QTest::newRow("keypad Enter") << static_cast<int>(Qt::Key_Enter);
    QTest::newRow("Space") << static_cast<int>(Qt::Key_Space);
  }
  void toucheDuClavierALaTable() {
    // Keys go to whatever has the focus once the window is active, as they would after the
    // About box: Enter collects the waiting trick, and no key ever starts a new game.
    QFETCH(int, touche);
    Table t;
    reglages().wcp = 0;
    t.f->activateWindow();
    QApplication::setActiveWindow(t.f.get());
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    const uint32_t partieAvant = t.p().numeroPartie();
    QWidget* cible = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : t.f.get();
    QVERIFY(qobject_cast<QPushButton*>(cible) == nullptr);
    QTest::keyClick(cible, static_cast<Qt::Key>(touche));
    QCOMPARE(t.p().numeroPartie(), partieAvant);
    QCOMPARE(t.p().j1.Count(), 8);
    if (touche == Qt::Key_Space) {
      QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    } else {
      QCOMPARE(t.p().tasOut.Count(), 4);
      QVERIFY(t.f->bRamasser().isHidden());
    }
  }

  void toucheTenueNeRepetePas() {
    // A held (or stuck) Enter repeats: the repeats do nothing, only the press counts.
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    const uint32_t partieAvant = t.p().numeroPartie();
    for (int i = 0; i < 50; ++i) {
      QKeyEvent repetee(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(t.f.get(), &repetee);
    }
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    QTest::keyClick(t.f.get(), Qt::Key_Return);
    QCOMPARE(t.p().tasOut.Count(), 4);
    for (int i = 0; i < 50; ++i) {
      QKeyEvent repetee(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
      QApplication::sendEvent(t.f.get(), &repetee);
    }
    QCOMPARE(t.p().numeroPartie(), partieAvant);
    QCOMPARE(t.p().tasOut.Count(), 4);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
  }

  void toucheTenueSansDrapeauDeRepetition_data() {
    QTest::addColumn<bool>("parPaires");  // a release and a press of the same moment, or presses only
    QTest::newRow("presses only") << false;
    QTest::newRow("release and press pairs") << true;
  }
  void toucheTenueSansDrapeauDeRepetition() {
    // Some X servers report a held key as fresh presses: held through the collection, it
    // must neither collect twice nor play the framed card when the user's turn comes.
    QFETCH(bool, parPaires);
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    t.f->deplacerFocus(1);
    const int dansLaMain = t.p().j1.Count();
    quint64 moment = 1000;
    auto tenir = [&] {
      if (parPaires) {
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        relache.setTimestamp(moment);
        QApplication::sendEvent(t.f.get(), &relache);
      }
      QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      appui.setTimestamp(moment);
      QApplication::sendEvent(t.f.get(), &appui);
      moment += 33;
    };
    QKeyEvent premier(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    premier.setTimestamp(moment - 500);
    QApplication::sendEvent(t.f.get(), &premier);
    QCOMPARE(t.p().tasOut.Count(), 4);
    for (int i = 0; i < 10 && t.p().joueur != 1; ++i) {
      tenir();
      t.f->Timer1_Timer();
    }
    QCOMPARE(t.p().joueur, uint8_t{1});
    const size_t messagesAvant = t.messages().size();
    for (int i = 0; i < 20; ++i) tenir();
    QCOMPARE(t.p().j1.Count(), dansLaMain);
    QCOMPARE(t.p().tasOut.Count(), 4);
    // Not even tried: no refusal is logged.
    QCOMPARE(t.messages().size(), messagesAvant);
    // Released, then pressed anew: the framed card is played, if the rules take it.
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    relache.setTimestamp(moment + 200);
    QApplication::sendEvent(t.f.get(), &relache);
    t.f->deplacerFocus(-9);
    while (t.f->focusMain() < 8 &&
           t.p().verifierCarte(t.f->slot(1, t.f->focusMain()).Carte_v()) != partie::Refus::aucun)
      t.f->deplacerFocus(1);
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    appui.setTimestamp(moment + 400);
    QApplication::sendEvent(t.f.get(), &appui);
    QCOMPARE(t.p().j1.Count(), dansLaMain - 1);
  }

  void ordinateurPourLeSiege1() {
    // "acpfm": the computer plays seat 1 too, when "JOUE !" asks for the move; the timer
    // never moves seat 1, so nothing is played before the table is on the screen.
    Table t;
    reglages().acpfm = true;
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().j1.Count(), 9);
    QVERIFY(t.f->dialogueAtoutVisible());
    QTest::keyClick(t.f.get(), Qt::Key_Return);
    QVERIFY(!t.f->dialogueAtoutVisible());
    QVERIFY(t.p().atout != 0);
    QCOMPARE(t.p().j1.Count(), 8);
    QCOMPARE(t.p().joueur, uint8_t{2});
  }

  void marqueurClignoteEtSuitLeGagnant() {
    Table t;
    reglages().wcp = 2;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    QVERIFY(!t.f->hp(1).isHidden());
    t.f->Timer1_Timer();
    QCOMPARE(t.f->dernierHp, uint8_t{1});
    QVERIFY(t.f->hp(1).isHidden());
    t.f->Timer1_Timer();
    QVERIFY(!t.f->hp(1).isHidden());
    t.f->Timer1_Timer();
    QVERIFY(t.f->hp(1).isHidden());
    // The computer seats play one by one on request; whenever the holder changes, the old
    // marker is hidden at the next tick and the new one blinks.
    for (int coup = 0; coup < 2; ++coup) {
      const uint8_t avant = t.f->dernierHp;
      t.f->bJoue().click();
      const uint8_t h = t.p().getHandOn();
      t.f->Timer1_Timer();
      QCOMPARE(t.f->dernierHp, h);
      // The refresh after the card showed the holder's marker; the tick hid it again.
      QVERIFY(t.f->hp(h).isHidden());
      t.f->Timer1_Timer();
      QVERIFY(!t.f->hp(h).isHidden());
      if (h != avant) QVERIFY(t.f->hp(avant).isHidden());
      for (uint8_t s = 1; s <= 4; ++s)
        if (s != h) QVERIFY(t.f->hp(s).isHidden());
    }
  }

  void jeuxOuverts() {
    Table t;
    reglages().op = true;
    t.f->majAff();
    for (uint8_t s = 2; s <= 4; ++s)
      for (int i = 0; i < 9; ++i) QVERIFY(!t.f->slot(s, i).masque());
    reglages().op = false;
    t.f->majAff();
    for (uint8_t s = 2; s <= 4; ++s)
      for (int i = 0; i < 9; ++i) QVERIFY(t.f->slot(s, i).masque());
  }

  void annoncesRevelees_data() {
    QTest::addColumn<int>("team");
    QTest::newRow("team 1: the partner") << 1;
    QTest::newRow("team 2: both opponents") << 2;
  }
  void annoncesRevelees() {
    // The counted announcements of the computer seats lie face up from the end of the first
    // trick, while it waits and once it is collected, until the next card is played.
    QFETCH(int, team);
    Table t;
    reglages().op = false;
    bool vu = false;
    for (uint32_t graine = 1; graine < 200 && !vu; ++graine) {
      t.p().graine(graine);
      t.f->newGame();
      t.jouerJusqua([&] { return t.p().etape() == partie::Etape::ramassage; });
      if (t.p().annoncesMontrees() != team) continue;
      vu = true;
      QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
      const auto montrees = [&] {
        int n = 0;
        for (uint8_t s = 2; s <= 4; ++s) {
          for (int i = 0; i < 8; ++i) {
            const card& sl = t.f->slot(s, i);
            const carte* c = t.p().mainDe(s)->parIndex(sl.Carte_v().index());
            QVERIFY(c != nullptr);
            const bool face = GetTeamJoueur(s) == team && (t.p().cartesAnnoncees >> c->index() & 1);
            QCOMPARE(sl.masque(), !face);
            n += face ? 1 : 0;
          }
        }
        QVERIFY(n >= 3);
      };
      montrees();
      if (QTest::currentTestFailed()) return;
      // Collected: still face up.
      t.clic(t.f->bRamasser());
      QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
      montrees();
      if (QTest::currentTestFailed()) return;
      // The next card turns them down.
      const int cartes = t.p().tasMilieu.Count();
      t.jouerJusqua([&] { return t.p().tasMilieu.Count() > cartes; });
      QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
      QCOMPARE(t.p().annoncesMontrees(), 0);
      for (uint8_t s = 2; s <= 4; ++s)
        for (int i = 0; i < 7; ++i)
          if (!t.f->slot(s, i).isHidden()) QVERIFY(t.f->slot(s, i).masque());
    }
    QVERIFY2(vu, "no deal with announcements of that team in 200");
    for (int i = 0; i < 7; ++i) QVERIFY(!t.f->slot(1, i).masque());
  }

  void annonceDUnOrdinateurLoguee() {
    // The first trick of a deal: every announcement a computer seat makes is logged with
    // its name and verb, and the credited team's cards are revealed after the trick.
    Table t(11);
    bool vu = false;
    for (uint32_t graine = 1; graine < 40 && !vu; ++graine) {
      t.p().graine(graine);
      t.f->newGame();
      t.clic(*t.f->dialogueAtout().boutonCouleur(1));
      t.jouerCarte(*t.carteAcceptee());
      for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
      for (const QString& m : t.messages()) {
        // The messages name the seats as the table shows them.
        for (uint8_t s = 2; s <= 4; ++s) {
          const QString nom = t.f->nomJoueur(s).text();
          if (!m.startsWith(nom + QStringLiteral(" annonce "))) continue;
          const QString w = m.mid(nom.size() + 9);
          QVERIFY2(w == QStringLiteral("trois cartes") || w.toInt() >= 50, qPrintable(m));
          vu = true;
        }
      }
    }
    QVERIFY2(vu, "no computer seat announced in 40 deals");
  }

  void lApercuLaisseVoirLesMessages_data() {
    QTest::addColumn<int>("siege");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("echelle");
    QTest::addColumn<int>("lignes");  // messages in the list
    for (double e : {1.0, 2.0}) {
      for (int lignes : {0, 2, 8, 40}) {
        const QByteArray x = QByteArray::number(e) + ", " + QByteArray::number(lignes) + " lines";
        QTest::newRow("first card of the hand x" + x) << 1 << 0 << e << lignes;
        QTest::newRow("last card of the hand x" + x) << 1 << 8 << e << lignes;
        QTest::newRow("right seat x" + x) << 2 << 3 << e << lignes;
      }
      QTest::newRow("left seat x" + QByteArray::number(e)) << 4 << 3 << e << 3;
      QTest::newRow("partner x" + QByteArray::number(e)) << 3 << 4 << e << 3;
    }
  }
  void lApercuLaisseVoirLesMessages() {
    QFETCH(int, siege);
    QFETCH(int, index);
    QFETCH(double, echelle);
    QFETCH(int, lignes);
    Table t;
    reglages().op = true;
    t.f->resize(qRound(702 * echelle), qRound(554 * echelle));
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.f->msgs2().clear();
    for (int i = 0; i < lignes; ++i) t.f->ajouterMessage([i] { return QStringLiteral("ligne %1").arg(i); });
    t.f->majAff();
    card& s = t.f->slot(static_cast<uint8_t>(siege), index);
    emit s.MouseMove();
    const QRect apercu = t.f->Image1().geometry();
    QVERIFY(!t.f->Image1().isHidden());
    QVERIFY(!t.f->msgs2().isHidden());
    QVERIFY(t.f->rect().contains(apercu));
    // Large: never smaller than a card of the hand.
    QVERIFY(apercu.height() <= qRound(enPixels(4155) * echelle) + 1);
    QVERIFY(apercu.height() >= t.f->slot(1, 0).height());
    // On the right: the hands and the trick stay in sight...
    for (uint8_t siege2 = 1; siege2 <= 4; ++siege2) {
      QVERIFY(!apercu.intersects(t.f->carteTable(siege2).geometry()));
      for (int i = 0; i < 9; ++i) QVERIFY(!apercu.intersects(t.f->slot(siege2, i).geometry()));
    }
    QVERIFY(apercu.left() >= t.f->msgs2().geometry().left());
    // ... and so do the latest lines of the list.
    QListWidget& liste = t.f->msgs2();
    for (int i = std::max(0, liste.count() - 3); i < liste.count(); ++i) {
      const QRect ligne = liste.visualItemRect(liste.item(i)).translated(liste.viewport()->mapTo(t.f.get(), QPoint()));
      QVERIFY2(!apercu.intersects(ligne), qPrintable(QStringLiteral("line %1").arg(i)));
    }
  }

  void grandeCarteSousLaSouris() {
    Table t;
    // A face-down card of a computer seat is never enlarged.
    t.f->ShowBigCard(t.f->slot(1, 0).Carte_v());
    emit t.f->slot(2, 3).MouseMove();
    QVERIFY(t.f->Image1().isHidden());
    QVERIFY(!t.f->msgs2().isHidden());
    emit t.f->slot(1, 4).MouseMove();
    QVERIFY(!t.f->Image1().isHidden());
    QVERIFY(!t.f->msgs2().isHidden());
    QVERIFY(!t.f->Image1().geometry().intersects(t.f->slot(1, 4).geometry()));
    QCOMPARE(t.f->Image1().Carte_v().GetKey(), t.p().j1.Item(5).GetKey());
    QVERIFY(!t.f->Image1().masque());
    reglages().op = true;
    t.f->majAff();
    emit t.f->slot(3, 0).MouseMove();
    QCOMPARE(t.f->Image1().Carte_v().GetKey(), t.p().j3.Item(1).GetKey());
    emit t.f->Image1().MouseMove();
    QVERIFY(t.f->Image1().isHidden());
    QVERIFY(!t.f->msgs2().isHidden());
    // Without the debug switch the card-information window stays away.
    QVERIFY(t.f->findChild<fInfoCarte*>() == nullptr || !t.f->fenetreInfoCarte().isVisible());
  }

  void laGrandeCarteSuitLaSouris_data() {
    QTest::addColumn<int>("cas");
    QTest::newRow("the mouse leaves the card") << 0;
    QTest::newRow("the mouse leaves the window") << 1;
    QTest::newRow("the card is played") << 2;
    QTest::newRow("a new game") << 3;
    QTest::newRow("the window changes size") << 4;
    QTest::newRow("the card leaves the table") << 5;
  }
  void laGrandeCarteSuitLaSouris() {
    QFETCH(int, cas);
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    carte* jouable = t.carteAcceptee();
    card* sous = nullptr;
    for (int i = 0; i < 9; ++i)
      if (t.f->slot(1, i).Carte_v().GetKey() == jouable->GetKey()) sous = &t.f->slot(1, i);
    QVERIFY(sous != nullptr);
    emit sous->MouseMove();
    QVERIFY(!t.f->Image1().isHidden());
    switch (cas) {
      case 0: {
        QEvent quitte(QEvent::Leave);
        QApplication::sendEvent(sous, &quitte);
        break;
      }
      case 1: {
        QEvent quitte(QEvent::Leave);
        QApplication::sendEvent(t.f.get(), &quitte);
        break;
      }
      case 2:
        t.clic(*sous);
        QCOMPARE(t.p().j1.Count(), 8);
        break;
      case 3: t.f->newGame(); break;
      case 4: t.f->resize(900, 710); break;
      case 5: {
        // A card of the trick under the mouse, then the trick is collected.
        t.jouerCarte(*jouable);
        for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
        emit t.f->carteTable(2).MouseMove();
        QVERIFY(!t.f->Image1().isHidden());
        t.f->ramasser();
        break;
      }
      default: break;
    }
    QVERIFY(t.f->Image1().isHidden());
    QVERIFY(!t.f->msgs2().isHidden());
  }

  void infoCarteEnDebug() {
    Table t;
    t.p().debugFlag = true;
    emit t.f->slot(1, 0).MouseMove();
    fInfoCarte& info = t.f->fenetreInfoCarte();
    QVERIFY(info.isVisible());
    QVERIFY(info.texte().startsWith(QStringLiteral("Carte : ")));
    QVERIFY(info.texte().contains(QStringLiteral("Boque : ")));
    QVERIFY(info.texte().contains(QStringLiteral("Utilisée pour annonce : non")));
    // The same text again changes nothing.
    QVERIFY(!info.montrer(info.texte()));
  }

  void optionsArretentLeTimer() {
    Table t;
    t.f->Timer1->start();
    bool actifPendant = true;
    DialoguesEnregistres options([&](QDialog& d) {
      actifPendant = t.f->Timer1->isActive();
      d.findChild<QCheckBox*>(QStringLiteral("cOpenGames"))->setChecked(true);
    });
    t.clic(t.f->Boptions());
    QCOMPARE(options.vus.size(), size_t{1});
    QCOMPARE(options.vus[0].nomFenetre, QStringLiteral("fOptions"));
    QVERIFY(!actifPendant);
    QVERIFY(t.f->Timer1->isActive());
    // The refresh after the dialog shows the open hands at once.
    QVERIFY(!t.f->slot(2, 0).masque());
  }

  void laTableSuitLaFenetre_data() {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<double>("echelle");
    QTest::newRow("design size") << QSize(702, 554) << 1.0;
    QTest::newRow("twice") << QSize(1404, 1108) << 2.0;
    QTest::newRow("wide") << QSize(1600, 554) << 1.0;
    QTest::newRow("tall") << QSize(702, 1200) << 1.0;
    QTest::newRow("one and a half, wider") << QSize(1200, 831) << 1.5;
  }
  void laTableSuitLaFenetre() {
    // Every control keeps its design place multiplied by one factor, the largest that fits,
    // and the table is centred in the window.
    QFETCH(QSize, taille);
    QFETCH(double, echelle);
    Table t;
    const QRect main1 = t.f->slot(1, 0).geometry();
    const QRect liste = t.f->msgs2().geometry();
    const double police = t.f->points(1).font().pointSizeF();
    t.f->resize(taille);
    QCOMPARE(t.f->echelle(), echelle);
    const QPoint decalage((taille.width() - qRound(702 * echelle)) / 2, (taille.height() - qRound(554 * echelle)) / 2);
    auto proche = [](int a, double b) { return std::abs(a - b) <= 1.0; };
    const QRect m = t.f->slot(1, 0).geometry();
    QVERIFY2(proche(m.x(), main1.x() * echelle + decalage.x()), qPrintable(QString::number(m.x())));
    QVERIFY2(proche(m.width(), main1.width() * echelle), qPrintable(QString::number(m.width())));
    const QRect l = t.f->msgs2().geometry();
    QVERIFY(proche(l.y(), liste.y() * echelle + decalage.y()));
    QVERIFY(proche(l.height(), liste.height() * echelle));
    QCOMPARE(t.f->points(1).font().pointSizeF(), police * echelle);
    // Back at the design size, every control is where it was, to the pixel.
    t.f->resize(702, 554);
    QCOMPARE(t.f->slot(1, 0).geometry(), main1);
    QCOMPARE(t.f->msgs2().geometry(), liste);
    QCOMPARE(t.f->points(1).font().pointSizeF(), police);
  }

  void lesDialoguesSuiventLaTable_data() {
    QTest::addColumn<double>("echelle");
    QTest::newRow("design size") << 1.0;
    QTest::newRow("twice") << 2.0;
  }
  void lesDialoguesSuiventLaTable() {
    // The trump dialog opens over the table's middle, at the table's scale, wide enough for
    // its title.
    QFETCH(double, echelle);
    Table t;
    t.f->dialogueAtout().hide();
    t.f->resize(qRound(702 * echelle), qRound(554 * echelle));
    t.f->majAff();
    fCAtout& d = t.f->dialogueAtout();
    QVERIFY(d.isVisible());
    QRect milieu;
    for (uint8_t s = 1; s <= 4; ++s) milieu = milieu.united(t.f->carteTable(s).geometry());
    // Centred across the table's middle (the half pixel of an odd width aside); down the table
    // centred too, unless that would bring it, with a title bar, over the user's hand: then it
    // stands just above the hand, below the table's top.
    const QPoint centre = t.f->mapToGlobal(milieu.center());
    QVERIFY(std::abs(d.geometry().center().x() - centre.x()) <= 2);
    const int main = t.f->mapToGlobal(t.f->slot(1, 0).geometry().topLeft()).y();
    const bool auMilieu = std::abs(d.geometry().center().y() - centre.y()) <= 2;
    QVERIFY(auMilieu || (d.geometry().bottom() < main && d.geometry().top() >= t.f->mapToGlobal(QPoint(0, 0)).y()));
    QVERIFY(d.geometry().bottom() < main);
    QVERIFY(std::abs(d.height() - qRound(enPixels(3360) * echelle)) <= 1);
    QVERIFY(d.width() >= qRound(enPixels(2310) * echelle) - 1);
    QVERIFY(d.width() >= QFontMetrics(QApplication::font()).horizontalAdvance(d.windowTitle()));
    const QPushButton* trefle = d.boutonCouleur(3);
    QVERIFY(std::abs(trefle->height() - qRound(enPixels(1000) * echelle)) <= 1);
    // Shown, it follows the table to its new size.
    t.f->resize(qRound(702 * echelle * 1.5), qRound(554 * echelle * 1.5));
    QVERIFY(std::abs(d.height() - qRound(enPixels(3360) * echelle * 1.5)) <= 1);
  }

  void laMainDoubleAvecLaFenetre() {
    // The user's whole hand on screen, from its first card to its last.
    Table t;
    auto largeurMain = [&] {
      const QRect premiere = t.f->slot(1, 0).geometry();
      const QRect derniere = t.f->slot(1, 8).geometry();
      return derniere.right() - premiere.left();
    };
    const int avant = largeurMain();
    t.f->resize(2 * 702, 2 * 554);
    QVERIFY(std::abs(largeurMain() - 2 * avant) <= 3);
  }

  void laFenetreSeSouvientDeSaTaille() {
    {
      // The first run: the design size; the size the user gives it is stored at the end.
      Table t;
      QCOMPARE(t.f->size(), t.f->tailleDessin());
      t.f->resize(900, 720);
      t.f->close();
      QCOMPARE(settingsStore()->lire("fenL"), std::optional<std::string>("900"));
      QCOMPARE(settingsStore()->lire("fenH"), std::optional<std::string>("720"));
    }
    // The next run opens at the stored size (one that fits the test's small screen); a size
    // below the minimum opens at the minimum.
    for (const QSize& stockee : {QSize(760, 560), QSize(10, 10)}) {
      Table t(7, true, [&] {
        reglages().fenL = stockee.width();
        reglages().fenH = stockee.height();
      });
      QCOMPARE(t.f->size(), stockee.expandedTo(t.f->minimumSize()));
    }
  }

  void lesLegendesDeLaBarreTiennentATouteEchelle_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QSize>("taille");
    for (int langue : {0, 1, 2, 3, 4})
      for (const QSize& t : {QSize(702, 554), QSize(1110, 876), QSize(1404, 1108), QSize(1900, 1500)})
        QTest::newRow(qPrintable(QStringLiteral("lang %1, %2x%3").arg(langue).arg(t.width()).arg(t.height())))
            << langue << t;
  }
  void lesLegendesDeLaBarreTiennentATouteEchelle() {
    QFETCH(int, langue);
    QFETCH(QSize, taille);
    Table t;
    reglages().lang = langue;
    t.f->InitTxt();
    t.f->resize(taille);
    t.f->debutRamasser();
    for (QPushButton* b : {&t.f->b_NewGame(), &t.f->bRamasser(), &t.f->Boptions()}) {
      const QString texte = b->text().remove(QLatin1Char('&'));
      const int largeur = b->fontMetrics().horizontalAdvance(texte);
      QVERIFY2(largeur <= b->width() - 4,
               qPrintable(QStringLiteral("%1: %2 > %3").arg(texte).arg(largeur).arg(b->width())));
      // Never shrunk below what the scale would make of a smaller design size.
      QVERIFY(b->font().pointSizeF() >= QApplication::font().pointSizeF() * 0.6);
    }
  }

  void ouverteEnGrandLesPolicesNeGrandissentQuUneFois() {
    // A table that opens larger than its design (a first start on a large screen, a size
    // remembered) scales its captions once, as one enlarged after it opened.
    auto tailles = [](fmain& f) {
      std::vector<double> t;
      for (QWidget* w : {static_cast<QWidget*>(&f.b_NewGame()), static_cast<QWidget*>(&f.Boptions()),
                         static_cast<QWidget*>(&f.nomJoueur(2)), static_cast<QWidget*>(&f.msgs2())})
        t.push_back(w->font().pointSizeF());
      return t;
    };
    Table grande(7, false, [] {
      reglages().fenL = 1110;
      reglages().fenH = 876;
    });
    grande.f->show();
    QVERIFY(QTest::qWaitForWindowExposed(grande.f.get()));
    grande.f->InitTxt();
    Table agrandie;
    agrandie.f->resize(grande.f->size());
    QCOMPARE(grande.f->echelle(), agrandie.f->echelle());
    const std::vector<double> a = tailles(*grande.f), b = tailles(*agrandie.f);
    for (size_t i = 0; i < a.size(); ++i)
      QVERIFY2(std::abs(a[i] - b[i]) < 0.01, qPrintable(QStringLiteral("%1 / %2").arg(a[i]).arg(b[i])));
  }

  void lesSiegesPortentLeNomDeLaLangueDuMoment() {
    // A language switched mid-game names the seats in the new one, and the user stays in the
    // second person in what is said afterwards.
    Table t;
    QCOMPARE(QString::fromStdString(nomSiegeCatalogue(1)), QStringLiteral("Vous"));
    reglages().lang = 0;
    t.f->InitTxt();
    QCOMPARE(QString::fromStdString(nomSiegeCatalogue(1)), QStringLiteral("You"));
    QCOMPARE(QString::fromStdString(nomSiegeCatalogue(3)), QStringLiteral("Gus"));
    t.clic(*t.f->dialogueAtout().boutonCouleur(4));
    QVERIFY2(t.messages().back().startsWith(QStringLiteral("You ")), qPrintable(t.messages().back()));
  }

  void leJournalSeRaconteDansLaNouvelleLangue() {
    // What was said before a switch of language is said again in the new one, the user in the
    // second person, the hint lines with it; the same again after a switch of deck.
    Table t;
    t.clic(*t.f->dialogueAtout().boutonCouleur(4));
    t.f->ajouterMessage([] { return QString::fromStdString(getTexte("Conseil : ")) + nomMode(4); });
    const std::vector<QString> avant = t.messages();
    QCOMPARE(avant.front(), QStringLiteral("Vous choisissez Coeur"));
    reglages().lang = 0;
    t.f->InitTxt();
    const std::vector<QString> apres = t.messages();
    QCOMPARE(apres.size(), avant.size());
    QCOMPARE(apres.front(), QStringLiteral("You choose Hearts"));
    QVERIFY2(apres.back().endsWith(QStringLiteral("Hearts")), qPrintable(apres.back()));
    reglages().paquet = Paquet::suisse;
    t.f->InitTxt();
    QCOMPARE(t.messages().front(), QStringLiteral("You choose ") + paquetChoisi().nomCouleur(4));
  }

  void premiereOuvertureGrandeEtCentree_data() {
    QTest::addColumn<QRect>("libre");
    QTest::addColumn<QSize>("attendue");
    // Three quarters of the free area (less the title bar), the table's aspect kept.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(996, 786);
    QTest::newRow("3840x2160 at scale 2") << QRect(0, 0, 1920, 1080) << QSize(996, 786);
    QTest::newRow("2560x1440 below a panel") << QRect(0, 32, 2560, 1408) << QSize(1308, 1032);
    QTest::newRow("small screen: the design size") << QRect(0, 0, 800, 600) << QSize(702, 554);
  }
  void premiereOuvertureGrandeEtCentree() {
    QFETCH(QRect, libre);
    QFETCH(QSize, attendue);
    const QRect r = placePremiereOuverture(libre, QSize(702, 554), 32);
    QVERIFY2(std::abs(r.width() - attendue.width()) <= 1 && std::abs(r.height() - attendue.height()) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
    QVERIFY(std::abs(r.center().x() - libre.center().x()) <= 1);
    QVERIFY(libre.contains(r.adjusted(0, -32, 0, 0)));
  }

  void placeRameneeSurLEcran_data() {
    QTest::addColumn<QRect>("cadre");
    QTest::addColumn<QRect>("libre");
    QTest::addColumn<QRect>("attendu");
    // Remembered on 1920x1080, started on 1280x800: moved in whole, its size kept.
    QTest::newRow("past the right and bottom")
        << QRect(610, 290, 702, 586) << QRect(0, 0, 1280, 800) << QRect(578, 214, 702, 586);
    QTest::newRow("left of the screen") << QRect(-300, 10, 702, 586) << QRect(0, 0, 1280, 800)
                                        << QRect(0, 10, 702, 586);
    QTest::newRow("larger than the screen")
        << QRect(100, 100, 1600, 1200) << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800);
    QTest::newRow("already on it") << QRect(40, 40, 702, 586) << QRect(0, 0, 1280, 800) << QRect(40, 40, 702, 586);
  }
  void placeRameneeSurLEcran() {
    QFETCH(QRect, cadre);
    QFETCH(QRect, libre);
    QFETCH(QRect, attendu);
    QCOMPARE(ramenerSurLEcran(cadre, libre), attendu);
  }

  void laFenetreSeRouvreSurLEcran() {
    // A place remembered on a larger screen: the window opens wholly on this one.
    Table t(7, false, [] {
      reglages().fenX = 300;
      reglages().fenY = 200;
      reglages().fenL = 702;
      reglages().fenH = 554;
    });
    const QRect ecran = t.f->screen()->availableGeometry();
    QVERIFY(QRect(300, 200, 702, 586).intersects(ecran) && !ecran.contains(QRect(300, 200, 702, 586)));
    QVERIFY(ecran.contains(QRect(t.f->pos(), t.f->size() + QSize(0, 32))));
    QCOMPARE(t.f->size(), QSize(702, 554));
  }

  void coupQuiNeJoueRien() {
    Table t;
    reglages().wcp = 2;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    const size_t messages = t.messages().size();
    // No card, or a card the seat's hand does not show: nothing is played and nothing
    // logged, and the window is ready for the next move.
    t.f->pretPourJouer = false;
    t.f->JouerCarteChoisie(2, nullptr);
    QVERIFY(t.f->pretPourJouer);
    t.f->pretPourJouer = false;
    t.f->JouerCarteChoisie(2, &t.p().j3.Item(1));
    QVERIFY(t.f->pretPourJouer);
    QCOMPARE(t.p().tasMilieu.Count(), 1);
    QCOMPARE(t.messages().size(), messages);
    t.f->bJoue().click();
    QCOMPARE(t.p().tasMilieu.Count(), 2);
  }

  void mouvementArriveASaPlace_data() {
    QTest::addColumn<bool>("sm");
    QTest::newRow("card motion") << true;
    QTest::newRow("cards jump") << false;
  }
  void mouvementArriveASaPlace() {
    QFETCH(bool, sm);
    Table t;
    reglages().sm = sm;
    card& source = t.f->slot(1, 4);
    card& destination = t.f->carteTable(1);
    const QRect depart = source.geometry();
    const QRect arrivee = destination.geometry();
    t.f->MotionMove(source, destination, 1);
    QCOMPARE(t.f->cartesEnVol(), sm);
    // A flight takes twenty frames of the screen, a third of a second.
    QTRY_VERIFY_WITH_TIMEOUT(!t.f->cartesEnVol(), 5000);
    QCOMPARE(destination.geometry(), arrivee);
    QVERIFY(!destination.isHidden());
    QCOMPARE(destination.Carte_v().GetKey(), source.Carte_v().GetKey());
    QCOMPARE(source.geometry(), depart);
    QVERIFY(!source.isHidden());
  }

  void tapisVersLeCoinDuGagnant() {
    // A trick collected through the window: the cards leave the table for the winners'
    // corner and the score panel shows the game's own totals.
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 3; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().etape(), partie::Etape::ramassage);
    const uint8_t gagnant = t.p().getHandOn();
    t.clic(t.f->bRamasser());
    const uint8_t team = GetTeamJoueur(gagnant);
    QVERIFY(t.p().TotalPointsEnCours(team) > 0 || t.p().tasOut.Count() == 4);
    for (uint8_t e = 1; e <= 2; ++e) QCOMPARE(t.f->points(e).text(), QString::number(t.p().TotalPointsEnCours(e)));
    for (uint8_t s = 1; s <= 4; ++s) QVERIFY(t.f->carteTable(s).isHidden());
    QVERIFY(t.f->coinEquipe(team).isHidden());
    QCOMPARE(t.f->coinEquipe(2).geometry(), QRect(enPixels(10200), enPixels(720), enPixels(135), enPixels(225)));
    QCOMPARE(t.f->coinEquipe(1).geometry(), QRect(enPixels(7200), enPixels(720), enPixels(135), enPixels(225)));
    // A trick taken by no seat moves nothing.
    t.f->carteTable(1).show();
    Evenement sansSiege{Evenement::Genre::pliRamasse};
    t.f->controleur().evenement(sansSiege);
    QVERIFY(!t.f->carteTable(1).isHidden());
  }

 private:
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestFmain)
#include "fmain_test.moc"
