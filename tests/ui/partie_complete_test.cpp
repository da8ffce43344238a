// Whole games through the real main window, the end-of-game dialog, quitting and closing.
#include <QFile>
#include <QtTest>

#include "outils_table.h"

namespace {

QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestPartieComplete : public QObject {
  Q_OBJECT

 private slots:
  void partieJusquAuBout_data() {
    QTest::addColumn<uint32_t>("graine");
    QTest::newRow("seed 3") << 3u;
    QTest::newRow("seed 2024") << 2024u;
  }
  void partieJusquAuBout() {
    QFETCH(uint32_t, graine);
    Table t(graine, /*montrer=*/false);
    // The computer plays every seat; the window cleared "ap" when it was created.
    QVERIFY(!reglages().ap);
    reglages().ap = true;
    const size_t cles = nombreTextes();
    int coups = 0;
    int donnes = 0;
    while (!t.p().EndGame && coups < 5000) {
      const int avant = t.p().tasOut.Count() + t.p().tasMilieu.Count();
      // The timer moves the computer seats; seat 1 moves when "JOUE !" is pressed.
      if (t.p().joueur == 1)
        QTest::keyClick(t.f.get(), Qt::Key_Return);
      else
        t.f->Timer1_Timer();
      ++coups;
      if (t.p().tasOut.Count() + t.p().tasMilieu.Count() < avant) ++donnes;
      if (t.p().EndGame) break;
      // The turn shows in yellow, and only there.
      QCOMPARE(t.nomsEnJaune(), std::vector<uint8_t>{t.p().joueur});
      QVERIFY(t.f->pretPourJouer);
    }
    QVERIFY(t.p().EndGame);
    QVERIFY(donnes >= 3);
    const uint8_t gagnant = t.p().equipeGagnante();
    QVERIFY(t.p().TotalPointsEnCours(gagnant) >= t.p().maxPoints());
    fEndGame& fin = t.f->dialogueFin();
    QVERIFY(fin.isVisible());
    QCOMPARE(fin.texte(), gagnant == 1 ? QStringLiteral("Vous avez gagné !") : QStringLiteral("Vous avez perdu !"));
    // Over the table, centred on the middle where the cards are played.
    QRect milieu;
    for (uint8_t s = 1; s <= 4; ++s) milieu = milieu.united(t.f->carteTable(s).geometry());
    QVERIFY((fin.geometry().center() - t.f->mapToGlobal(milieu.center())).manhattanLength() <= 4);
    QCOMPARE(t.messages().back(), gagnant == 1 ? QStringLiteral("Fin de la partie, vous avez gagné !")
                                               : QStringLiteral("Fin de la partie, vous avez perdu !"));
    // The delivered catalogue already knew every text the game and its windows asked for.
    QCOMPARE(nombreTextes(), cles);

    // Over: the timer asks for nothing more.
    const size_t messages = t.messages().size();
    t.f->Timer1_Timer();
    QCOMPARE(t.messages().size(), messages);

    // "Nouvelle partie" starts again at once.
    t.clic(*fin.findChild<QPushButton*>(QStringLiteral("bNewGame")));
    QVERIFY(!fin.isVisible());
    QVERIFY(!t.p().EndGame);
    QCOMPARE(t.p().j1.Count(), 9);
    QCOMPARE(t.f->msgs2().count(), 0);
  }

  void quitterNeSauveRien() {
    Table t;
    const QString texts = t.dossier.filePath(QStringLiteral("texts.dat"));
    const QByteArray avant = contenu(texts);
    reglages().op = true;
    static_cast<void>(getTexte("un texte appris pendant la partie"));
    t.f->dialogueFin().perdu();
    QCOMPARE(t.f->dialogueFin().texte(), QStringLiteral("Vous avez perdu !"));
    t.clic(*t.f->dialogueFin().findChild<QPushButton*>(QStringLiteral("bQuit")));
    QCOMPARE(t.terminaisons.n, 1);
    QCOMPARE(lireReglage("op", "absent"), std::string("absent"));
    QCOMPARE(contenu(texts), avant);
  }

  void fermerSauveTout() {
    Table t;
    reglages().op = true;
    reglages().sm = false;
    reglages().wcp = 1;
    static_cast<void>(getTexte("un texte appris pendant la partie"));
    QVERIFY(t.f->dialogueAtoutVisible());
    t.f->close();
    QCOMPARE(t.terminaisons.n, 1);
    QCOMPARE(lireReglage("op", ""), std::string("Y"));
    QCOMPARE(lireReglage("sm", ""), std::string("N"));
    QCOMPARE(lireReglage("wcp", ""), std::string("1"));
    QCOMPARE(lireReglage("ap", ""), std::string("N"));
    QVERIFY(!reglages().ap);
    QVERIFY(t.p().EndGame);
    QVERIFY(!t.f->dialogueAtoutVisible());
    QVERIFY(contenu(t.dossier.filePath(QStringLiteral("texts.dat"))).contains("un texte appris pendant la partie"));
  }
};

QTEST_MAIN(TestPartieComplete)
#include "partie_complete_test.moc"
