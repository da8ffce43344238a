// The queue of card flights, on four card controls of a bare widget: the flights and their
// actions in the order queued, landing at once without animation, controls gone before or
// during their turn, and stopping the queue.
#include <QPointer>
#include <QtTest>
#include <array>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "ui/card.h"
#include "ui/motion.h"
#include "ui/vols.h"

namespace {

// What the table looked like when an action ran.
struct Trace {
  QString nom;
  std::string carteDestination;  // the card its destination showed
  bool destinationASaPlace = false;
  bool destinationVisible = false;
  bool sourceVisible = false;
  bool enVol = false;
};

// Four cards on a bare table; each control has a place of its own, where `replacer` puts it.
struct Plateau {
  explicit Plateau(bool a, std::chrono::milliseconds image = std::chrono::milliseconds(2))
      : anime(a), vols({[this] { return this->anime; }, [this](QWidget& w) { w.setGeometry(places.at(&w)); }, image}) {
    for (int i = 0; i < 4; ++i) {
      controles[i] = new card(&table);
      controles[i]->setCarte_v(cartes[i]);
      places[controles[i]] = QRect(10 + 100 * i, 20 + 50 * i, 40 + 10 * i, 60 + 15 * i);
      controles[i]->setGeometry(places[controles[i]]);
      controles[i]->show();  // in sight as on the table; the bare table itself is never shown
    }
    QObject::connect(&vols, &FileDeVols::posees, &vols, [this] { posees.push_back({journal.size(), vols.enVol()}); });
  }
  card& operator[](int i) { return *controles[i]; }

  // An action that notes, under `nom`, how its flight from `source` to `destination` left them.
  std::function<void()> noter(const QString& nom, int source, int destination) {
    return [this, nom, source, destination] {
      Trace t{nom, {}, false, false, false, vols.enVol()};
      if (const card* d = controles[destination]) {
        t.carteDestination = controles[destination]->Carte_v().GetKey();
        t.destinationASaPlace = d->geometry() == places.at(d);
        t.destinationVisible = !d->isHidden();
      }
      if (const card* s = controles[source]) t.sourceVisible = !s->isHidden();
      journal.push_back(t);
    };
  }
  QStringList noms() const {
    QStringList n;
    for (const Trace& t : journal) n << t.nom;
    return n;
  }
  std::string cle(int i) const { return cartes[i].GetKey(); }

  bool anime;
  std::array<carte, 4> cartes{carte(1, 6), carte(2, 7), carte(3, 8), carte(4, 9)};
  QWidget table;
  std::array<QPointer<card>, 4> controles;
  std::map<const QWidget*, QRect> places;
  std::vector<Trace> journal;
  // Each time the queue reported it had landed: how many actions had run, and whether it
  // still had anything to fly.
  std::vector<std::pair<size_t, bool>> posees;
  FileDeVols vols;
};

}  // namespace

class TestVols : public QObject {
  Q_OBJECT

 private slots:
  void ordre_data() {
    QTest::addColumn<bool>("anime");
    QTest::addColumn<std::vector<size_t>>("poseesApres");
    // Animated, the queue empties once, after the last action; without animation each
    // flight lands as it is asked for and the step between them runs at once.
    QTest::newRow("animated") << true << std::vector<size_t>{3};
    QTest::newRow("at once") << false << std::vector<size_t>{1, 3};
  }
  void ordre() {
    QFETCH(bool, anime);
    QFETCH(std::vector<size_t>, poseesApres);
    Plateau t(anime);
    t.vols.envoler(t[0], t[2], 1, t.noter("first", 0, 2));
    t.vols.apresLesVols(t.noter("between", 0, 2));
    t.vols.envoler(t[1], t[2], 2, t.noter("second", 1, 2));
    // Animated, nothing has landed yet; otherwise everything has.
    QCOMPARE(t.vols.enVol(), anime);
    QCOMPARE(t.journal.size(), anime ? size_t{0} : size_t{3});
    QTRY_VERIFY_WITH_TIMEOUT(!t.vols.enVol(), 5000);

    QCOMPARE(t.noms(), QStringList({"first", "between", "second"}));
    // Each action runs once its own flight has landed: its destination shows the card flown,
    // back at its place, and its source is back in sight.
    QCOMPARE(t.journal[0].carteDestination, t.cle(0));
    QCOMPARE(t.journal[2].carteDestination, t.cle(1));
    // The action-only step ran after the first flight and before the second took off.
    QCOMPARE(t.journal[1].carteDestination, t.cle(0));
    QCOMPARE(t.journal[1].sourceVisible, true);
    for (const Trace& e : t.journal) {
      QVERIFY2(e.destinationASaPlace, qPrintable(e.nom));
      QVERIFY2(e.destinationVisible, qPrintable(e.nom));
      QVERIFY2(e.sourceVisible, qPrintable(e.nom));
    }
    // The second flight was still queued while the first one's action ran, when animated.
    QCOMPARE(t.journal[0].enVol, anime);
    QCOMPARE(t.journal[2].enVol, false);

    std::vector<size_t> vues;
    for (const auto& [actions, enVol] : t.posees) {
      QVERIFY(!enVol);
      vues.push_back(actions);
    }
    QCOMPARE(vues, poseesApres);
  }

  void apresSansVolDeSuite() {
    Plateau t(true);
    t.vols.apresLesVols(t.noter("alone", 0, 1));
    QCOMPARE(t.noms(), QStringList({"alone"}));
    QVERIFY(!t.vols.enVol());
  }

  // The destination goes only through the steps of its flight, and lands on its place.
  void chemin() {
    Plateau t(true, kDureeImage);
    const QRect depart = t[0].geometry();
    const QRect arrivee = t[3].geometry();
    const int n = nombreEtapes(2);
    std::vector<QRect> etapes;
    for (int i = 1; i <= n; ++i) etapes.push_back(etapeMouvement(depart, arrivee, i, n));
    t.vols.envoler(t[0], t[3], 2);
    while (t.vols.enVol()) {
      const QRect vu = t[3].geometry();
      QVERIFY2(vu == arrivee || std::find(etapes.begin(), etapes.end(), vu) != etapes.end(),
               qPrintable(QStringLiteral("%1,%2 %3x%4").arg(vu.x()).arg(vu.y()).arg(vu.width()).arg(vu.height())));
      QTest::qWait(1);
    }
    QCOMPARE(t[3].geometry(), arrivee);
    QCOMPARE(t[3].Carte_v().GetKey(), t.cle(0));
    QCOMPARE(t[0].geometry(), depart);
  }

  void controleDisparu_data() {
    QTest::addColumn<int>("disparu");
    // First flight 0 -> 1, under way when the control goes; second flight 2 -> 3, queued.
    QTest::newRow("source before its turn") << 2;
    QTest::newRow("destination before its turn") << 3;
    QTest::newRow("source in flight") << 0;
    QTest::newRow("destination in flight") << 1;
  }
  void controleDisparu() {
    QFETCH(int, disparu);
    Plateau t(true);
    t.vols.envoler(t[0], t[1], 1, t.noter("first", 0, 1));
    t.vols.envoler(t[2], t[3], 1, t.noter("second", 2, 3));
    QVERIFY(t.vols.enVol());
    delete t.controles[disparu].data();
    QTRY_VERIFY_WITH_TIMEOUT(!t.vols.enVol(), 5000);

    // Both actions ran, in their order, the one whose control went too.
    QCOMPARE(t.noms(), QStringList({"first", "second"}));
    // A flight whose control went before its turn is not flown: the other control keeps its card.
    if (disparu == 2) QCOMPARE(t[3].Carte_v().GetKey(), t.cle(3));
    if (disparu == 3) QVERIFY(!t[2].isHidden());
    // A flight that lost a control on its way still lands what is left, and the next one flies.
    if (disparu == 0) QCOMPARE(t[1].geometry(), t.places.at(&t[1]));
    if (disparu == 0 || disparu == 1) QCOMPARE(t[3].Carte_v().GetKey(), t.cle(2));
    for (int i = 0; i < 4; ++i) {
      if (i == disparu) continue;
      QCOMPARE(t[i].geometry(), t.places.at(&t[i]));
      QVERIFY(!t[i].isHidden());
    }
  }

  void arreter() {
    Plateau t(true);
    t.vols.envoler(t[0], t[2], 1, t.noter("first", 0, 2));
    t.vols.apresLesVols(t.noter("between", 0, 2));
    t.vols.envoler(t[1], t[3], 1, t.noter("second", 1, 3));
    QVERIFY(t.vols.enVol());
    t.vols.arreter();

    // Nothing flies any more; the flight under way is put back at its places, and no action
    // runs, not even later.
    QVERIFY(!t.vols.enVol());
    QCOMPARE(t[2].geometry(), t.places.at(&t[2]));
    QCOMPARE(t[0].geometry(), t.places.at(&t[0]));
    QTest::qWait(100);
    QVERIFY(t.journal.empty());
    QVERIFY(t.posees.empty());
    // The second flight never took off.
    QVERIFY(!t[1].isHidden());
    QCOMPARE(t[3].Carte_v().GetKey(), t.cle(3));

    // The queue serves again.
    t.vols.apresLesVols(t.noter("after stop", 0, 2));
    t.vols.envoler(t[1], t[3], 1, t.noter("new", 1, 3));
    QTRY_VERIFY_WITH_TIMEOUT(!t.vols.enVol(), 5000);
    QCOMPARE(t.noms(), QStringList({"after stop", "new"}));
    QCOMPARE(t[3].Carte_v().GetKey(), t.cle(1));
  }
};

QTEST_MAIN(TestVols)
#include "vols_test.moc"
