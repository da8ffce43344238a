// The flight of a card: how many steps and where each step lies.
#include <QtTest>

#include "ui/motion.h"

class TestMotion : public QObject {
  Q_OBJECT

 private slots:
  // The rows expect 20 steps divided by the ratio, with halves rounded to the even neighbour; a
  // ratio of 0 still gives one step.
  void etapes_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("etapes");
    QTest::newRow("played card") << 1 << 20;
    QTest::newRow("collected card") << 2 << 10;
    QTest::newRow("6.67 rounds up") << 3 << 7;
    QTest::newRow("2.5 rounds to even") << 8 << 2;
    QTest::newRow("0.5 rounds to even") << 40 << 0;
    QTest::newRow("ratio 0 jumps") << 0 << 1;
  }
  void etapes() {
    QFETCH(int, ratio);
    QFETCH(int, etapes);
    // The ratio is cast to uint8_t as nombreEtapes takes it, and the result is widened to int so
    // QCOMPARE compares two ints.
    QCOMPARE(int{nombreEtapes(static_cast<uint8_t>(ratio))}, etapes);
  }

  void geometrie_data() {
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QRect>("destination");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("n");
    QTest::addColumn<QRect>("attendu");
    // A card's size in hand and on the table, and a small corner rectangle, so one row also checks
    // that width and height shrink.
    const QRect main(200, 400, 93, 152);
    const QRect table(176, 240, 93, 152);
    const QRect coin(680, 48, 9, 15);
    // Step 1 of 20: x = 200 + (176 − 200)·1/20 = 198.8, cut to 199; y = 400 − 160/20 = 392.
    QTest::newRow("first step") << main << table << 1 << 20 << QRect(199, 392, 93, 152);
    QTest::newRow("half way") << main << table << 10 << 20 << QRect(188, 320, 93, 152);
    QTest::newRow("last step lands") << main << table << 20 << 20 << table;
    // Step 5 of 10: x = 176 + 504/2 = 428, y = 240 − 192/2 = 144, width = 93 − 84/2 = 51, height =
    // 152 − 137/2 = 83.5, cut towards zero to 84.
    QTest::newRow("shrinking") << table << coin << 5 << 10 << QRect(428, 144, 51, 84);
    // Moving right and down: the fractions are cut towards zero.
    QTest::newRow("cut towards zero") << QRect(10, 10, 20, 20) << QRect(13, 17, 20, 20) << 7 << 20
                                      << QRect(11, 12, 20, 20);
  }
  void geometrie() {
    QFETCH(QRect, source);
    QFETCH(QRect, destination);
    QFETCH(int, i);
    QFETCH(int, n);
    QFETCH(QRect, attendu);
    QCOMPARE(etapeMouvement(source, destination, i, n), attendu);
  }
};

QTEST_MAIN(TestMotion)
#include "motion_test.moc"
