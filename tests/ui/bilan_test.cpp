// What the table says between and around the moves: the deal's summary over the table, the
// hint's values against the best option, and "New Game" asking first during a game.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

#include "outils_table.h"
#include "ui/ffeuille.h"
#include "ui/paquet.h"

namespace {

// Plays the deal in progress by hand to its end: trump spades when the user names it, the
// first card the rules accept, each trick collected. The summary, if any, stays where it is.
void finirLaDonne(Table& t) {
  const size_t avant = t.p().donnesJouees().size();
  t.jouerJusqua([&] { return t.p().donnesJouees().size() != avant; });
  QCOMPARE(t.p().donnesJouees().size(), avant + 1);
}

// The summary's texts, in the order they were laid out (a row's caption, then each team's).
QStringList textesDuBilan(const QWidget& bilan) {
  QStringList textes;
  for (const QLabel* l : bilan.findChildren<QLabel*>()) textes << l->text();
  return textes;
}

// The two figures that follow a row's caption.
std::pair<QString, QString> ligne(const QStringList& textes, const QString& legende) {
  const qsizetype i = textes.indexOf(legende);
  if (i < 0 || i + 2 >= textes.size()) return {QStringLiteral("<absent>"), QStringLiteral("<absent>")};
  return {textes[i + 1], textes[i + 2]};
}

std::pair<QString, QString> chiffres(const std::array<int16_t, 2>& v) {
  return {QString::number(v[0]), QString::number(v[1])};
}

}  // namespace

class TestBilan : public QObject {
  Q_OBJECT

 private slots:
  void leBilanAttendUneToucheOuUnClic_data() {
    QTest::addColumn<int>("maniere");
    QTest::newRow("Enter") << 0;
    QTest::newRow("Space") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("a click on it") << 3;
    QTest::newRow("a click on the felt") << 4;
    QTest::newRow("a click on the hand") << 5;
  }
  void leBilanAttendUneToucheOuUnClic() {
    QFETCH(int, maniere);
    Table t;
    reglages().wcp = 0;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QVERIFY(t.f->bilanAttendu());
    QWidget* bilan = t.f->vueBilan();
    QVERIFY(bilan != nullptr && bilan->isVisible());
    // The engine's figures for the deal just played.
    QVERIFY(t.p().derniereDonne().has_value());
    const DetailDonne& d = *t.p().derniereDonne();
    const QStringList textes = textesDuBilan(*bilan);
    QVERIFY(textes.contains(QStringLiteral("Fin de la donne")));
    QCOMPARE(ligne(textes, QStringLiteral("Cartes")), chiffres(d.cartes));
    QCOMPARE(ligne(textes, QStringLiteral("Annonces")), chiffres(d.annonces));
    QCOMPARE(ligne(textes, QStringLiteral("Match")), chiffres(d.match));
    QCOMPARE(ligne(textes, QStringLiteral("Total de la donne")),
             std::pair(QString::number(d.resultat.total(1)), QString::number(d.resultat.total(2))));
    QCOMPARE(ligne(textes, QStringLiteral("Total de la partie")), chiffres(d.totaux));
    // Chibre has neither Stöck nor multipliers: no row for them.
    QVERIFY(!textes.contains(QStringLiteral("Stöck")));
    QVERIFY(!textes.contains(QStringLiteral("Multiplicateur")));
    // Its texts are put together: none of its labels has a name the translation would learn.
    for (const QLabel* l : bilan->findChildren<QLabel*>()) QVERIFY(l->objectName().isEmpty());
    // Over the table, at its scale, clear of the user's hand and of the messages.
    QVERIFY(bilan->geometry().bottom() < t.f->slot(1, 0).geometry().top());
    QVERIFY(bilan->geometry().right() < t.f->msgs2().geometry().left());

    // Meanwhile seat 2, who leads the next deal, neither names trump nor plays, and no hint.
    QCOMPARE(t.p().joueur, uint8_t{2});
    for (int i = 0; i < 5; ++i) t.f->Timer1_Timer();
    QCOMPARE(t.p().atout, uint8_t{0});
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    // The score sheet may be looked at beside it.
    QTest::keyClick(t.f.get(), Qt::Key_S);
    QVERIFY(t.f->feuille().isVisible());
    QVERIFY(bilan->isVisible());
    t.f->feuille().hide();
    QTest::keyClick(t.f.get(), Qt::Key_H);
    QVERIFY(!t.f->conseilEnCours());
    // That H was a key: the summary is gone. Shown again for each way of putting it away.
    QVERIFY(bilan->isHidden());
    t.f->controleur().evenement(Evenement{Evenement::Genre::donneScoree});
    QVERIFY(bilan->isVisible());

    switch (maniere) {
      case 0: QTest::keyClick(t.f.get(), Qt::Key_Return); break;
      case 1: QTest::keyClick(t.f.get(), Qt::Key_Space); break;
      case 2: QTest::keyClick(t.f.get(), Qt::Key_Escape); break;
      case 3: t.clic(*bilan); break;
      case 4: t.clicFond(); break;
      default: t.clic(t.f->slot(1, 0)); break;
    }
    QVERIFY(bilan->isHidden());
    QVERIFY(!t.f->bilanAttendu());
    // The put-away played nothing; the next tick goes on with the deal.
    QCOMPARE(t.p().j1.Count(), 9);
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    t.f->Timer1_Timer();
    QVERIFY(t.p().atout != 0);
    QCOMPARE(t.p().tasMilieu.Count(), 1);
  }

  // Every text of the summary shows whole in every language, the tally against the Expert too
  // (its wording is the longest: where it does not fit beside its figure, the figure goes below).
  void leBilanMontreChaqueTexteEnEntier_data() {
    QTest::addColumn<int>("langue");
    for (int langue = 0; langue <= 4; ++langue) QTest::newRow(QByteArray::number(langue).constData()) << langue;
  }
  void leBilanMontreChaqueTexteEnEntier() {
    QFETCH(int, langue);
    Table t(7, true, [langue] { reglages().lang = langue; });
    reglages().wcp = 0;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(t.f->totalDouble().has_value(), 120000);
    QWidget* bilan = t.f->vueBilan();
    QVERIFY(bilan != nullptr && bilan->isVisible());
    int lignes = 0;
    for (const QLabel* l : bilan->findChildren<QLabel*>()) {
      if (l->wordWrap() || l->text().isEmpty()) continue;
      QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), qPrintable(l->text()));
      QVERIFY2(bilan->rect().contains(l->geometry()), qPrintable(l->text()));
      ++lignes;
    }
    QVERIFY(lignes > 20);
  }

  void leBilanApresLeVolDuDernierPli() {
    // With the cards' motion, the summary waits for the last trick to reach its corner; the
    // deal waits from the moment it ends.
    Table t;
    reglages().wcp = 0;
    t.jouerJusqua([&] { return t.p().j1.Count() == 0 && !t.f->bRamasser().isHidden(); });
    QCOMPARE(t.p().j1.Count(), 0);
    reglages().sm = true;
    t.clic(t.f->bRamasser());
    QVERIFY(t.f->cartesEnVol());
    QVERIFY(t.f->bilanAttendu());
    QVERIFY(t.f->vueBilan() == nullptr || t.f->vueBilan()->isHidden());
    // A key while the cards fly puts nothing away, and nobody plays.
    QTest::keyClick(t.f.get(), Qt::Key_Return);
    t.f->Timer1_Timer();
    QVERIFY(t.f->bilanAttendu());
    QCOMPARE(t.p().tasMilieu.Count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(t.f->vueBilan() != nullptr && t.f->vueBilan()->isVisible(), 10000);
    QVERIFY(!t.f->cartesEnVol());
    QTest::keyClick(t.f.get(), Qt::Key_Return);
    QVERIFY(!t.f->bilanAttendu());
  }

  void lAtoutDeLUtilisateurApresLeBilan() {
    // The fifth deal is the user's to lead again: the trump dialog comes once the fourth
    // deal's summary is put away, not over it.
    Table t;
    reglages().wcp = 0;
    for (int donne = 0; donne < 4; ++donne) {
      if (donne > 0) QTest::keyClick(t.f.get(), Qt::Key_Escape);
      finirLaDonne(t);
      if (QTest::currentTestFailed()) return;
    }
    QVERIFY(!t.p().EndGame);
    QCOMPARE(t.p().joueur, uint8_t{1});
    QCOMPARE(t.p().etape(), partie::Etape::atout);
    QVERIFY(t.f->vueBilan()->isVisible());
    QVERIFY(!t.f->dialogueAtoutVisible());
    t.f->majAff();
    QVERIFY(!t.f->dialogueAtoutVisible());
    QTest::keyClick(t.f.get(), Qt::Key_Escape);
    QVERIFY(t.f->dialogueAtoutVisible());
  }

  void leBilanSousSchieber() {
    // Stöck and the multiplier have their rows under rules that have them.
    Table t(7, true, [] { reglages().regles = 1; });
    reglages().wcp = 0;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    const DetailDonne& d = *t.p().derniereDonne();
    const QStringList textes = textesDuBilan(*t.f->vueBilan());
    QCOMPARE(ligne(textes, QStringLiteral("Stöck")), chiffres(d.stoeck));
    const QString fois = QStringLiteral("\u00D7") + QString::number(d.resultat.multiplicateur);
    QCOMPARE(ligne(textes, QStringLiteral("Multiplicateur")), std::pair(fois, fois));
    QCOMPARE(ligne(textes, QStringLiteral("Total de la partie")), chiffres(d.totaux));
  }

  void sansBilanQuandLOptionLeDit() {
    Table t;
    reglages().wcp = 0;
    reglages().bilan = false;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!t.f->bilanAttendu());
    QVERIFY(t.f->vueBilan() == nullptr || t.f->vueBilan()->isHidden());
    // The next deal starts at once.
    t.f->Timer1_Timer();
    QCOMPARE(t.p().tasMilieu.Count(), 1);
  }

  void leBilanAvantLaFinDeLaPartie() {
    // The last deal's summary comes first; the end of the game once it is put away.
    Table t;
    reglages().wcp = 0;
    t.p().setPoints(1000, 0);
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QVERIFY(t.p().EndGame);
    QVERIFY(t.f->vueBilan()->isVisible());
    QVERIFY(!t.f->dialogueFin().isVisible());
    QTest::keyClick(t.f.get(), Qt::Key_Escape);
    QVERIFY(t.f->vueBilan()->isHidden());
    QVERIFY(t.f->dialogueFin().isVisible());
    QCOMPARE(t.f->dialogueFin().texte(), QStringLiteral("Vous avez gagné !"));
  }

  void leBilanNAttendPasLeJeuAutomatique() {
    // Automatic play asks nobody: no summary, no wait.
    Table t;
    reglages().ap = true;
    const uint32_t partie = t.p().numeroPartie();
    for (int pas = 0; pas < 400 && t.p().donnesJouees().empty() && t.p().numeroPartie() == partie; ++pas) {
      if (t.p().joueur == 1)
        QTest::keyClick(t.f.get(), Qt::Key_Return);
      else
        t.f->Timer1_Timer();
    }
    QCOMPARE(t.p().donnesJouees().size(), size_t{1});
    QVERIFY(!t.f->bilanAttendu());
  }

  void nouvellePartieDemandeDAbord_data() {
    QTest::addColumn<int>("etat");  // 0 nothing done, 1 trump named, 2 a card played, 3 game over
    QTest::addColumn<bool>("confirmer");
    QTest::addColumn<int>("reponse");  // 0 no, 1 yes, 2 yes and "don't ask again"
    QTest::addColumn<bool>("demande");
    QTest::addColumn<bool>("nouvelle");
    QTest::newRow("nothing done yet") << 0 << true << 0 << false << true;
    QTest::newRow("trump named, no") << 1 << true << 0 << true << false;
    QTest::newRow("trump named, yes") << 1 << true << 1 << true << true;
    QTest::newRow("a card played, no") << 2 << true << 0 << true << false;
    QTest::newRow("a card played, yes") << 2 << true << 1 << true << true;
    QTest::newRow("don't ask again") << 2 << true << 2 << true << true;
    QTest::newRow("game over") << 3 << true << 0 << false << true;
    QTest::newRow("the option off") << 2 << false << 0 << false << true;
  }
  void nouvellePartieDemandeDAbord() {
    QFETCH(int, etat);
    QFETCH(bool, confirmer);
    QFETCH(int, reponse);
    QFETCH(bool, demande);
    QFETCH(bool, nouvelle);
    Table t;
    reglages().wcp = 0;
    reglages().confirmer = confirmer;
    if (etat >= 1) t.clic(*t.f->dialogueAtout().boutonCouleur(4));
    if (etat >= 2) t.jouerCarte(*t.carteAcceptee());
    if (etat == 3) t.p().EndGame = true;
    const uint32_t partie = t.p().numeroPartie();
    const int cartes = t.p().j1.Count();
    DialoguesEnregistres reponses([reponse](QDialog& d) {
      auto* boite = qobject_cast<QMessageBox*>(&d);
      QVERIFY(boite != nullptr && boite->checkBox() != nullptr);
      QCOMPARE(boite->checkBox()->text(), QStringLiteral("Ne plus demander"));
      if (reponse == 2) boite->checkBox()->setChecked(true);
      const QMessageBox::ButtonRole role = reponse == 0 ? QMessageBox::NoRole : QMessageBox::YesRole;
      for (QAbstractButton* b : boite->buttons())
        if (boite->buttonRole(b) == role) b->click();
    });
    t.clic(t.f->b_NewGame());
    QCOMPARE(reponses.vus.size(), size_t{demande ? 1u : 0u});
    if (demande) {
      QCOMPARE(reponses.vus[0].texte, QStringLiteral("Abandonner la partie en cours et en commencer une nouvelle ?"));
      QCOMPARE(reponses.vus[0].icone, QMessageBox::Question);
    }
    QCOMPARE(t.p().numeroPartie() != partie, nouvelle);
    if (!nouvelle) {
      // The game goes on as it was, and so does the table's timer.
      QCOMPARE(t.p().j1.Count(), cartes);
      QCOMPARE(t.p().atout, uint8_t{4});
      QVERIFY(t.f->Timer1->isActive());
    }
    QCOMPARE(reglages().confirmer, confirmer && reponse != 2);
  }

  void lesValeursDuConseil_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("chance");
    QTest::addColumn<bool>("parChance");
    QTest::addColumn<QString>("texte");
    // Against a best option worth 20 points and a 50 % chance.
    QTest::newRow("the best") << 20.0 << 0.5 << false << QStringLiteral("le meilleur");
    QTest::newRow("13 less") << 6.6 << 0.5 << false << QStringLiteral("-13");
    QTest::newRow("below zero, 33 less") << -13.0 << 0.5 << false << QStringLiteral("-33");
    QTest::newRow("less than a point less") << 19.7 << 0.5 << false << QStringLiteral("0");
    QTest::newRow("the best chance") << -5.0 << 0.5 << true << QStringLiteral("le meilleur");
    QTest::newRow("8 % less") << 20.0 << 0.42 << true << QStringLiteral("-8 %");
  }
  void lesValeursDuConseil() {
    QFETCH(double, points);
    QFETCH(double, chance);
    QFETCH(bool, parChance);
    QFETCH(QString, texte);
    Table t(7, false);
    QCOMPARE(texteEcartConseil(ValeurCoup{points, chance}, ValeurCoup{20.0, 0.5}, parChance), texte);
    QVERIFY(explicationConseil(parChance).contains(parChance ? QStringLiteral("chances de gagner")
                                                             : QStringLiteral("points perdus")));
  }

  void leConseilDesCartesContreLaMeilleure() {
    // Each card the rules accept: "the best", or a number of points lost against it; the
    // tooltip says what that number is.
    Table t;
    reglages().wcp = 0;
    t.clic(*t.f->dialogueAtout().boutonCouleur(1));
    QTest::keyClick(t.f.get(), Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(t.f->carteConseillee() >= 0, 20000);
    const QString entete = QStringLiteral("Conseil : ");
    const QString explication = explicationConseil(false);
    QCOMPARE(t.f->slot(1, t.f->carteConseillee()).toolTip(),
             entete + QStringLiteral("le meilleur\n(") + explication + QStringLiteral(")"));
    int autres = 0;
    for (int i = 0; i < 9; ++i) {
      const card& s = t.f->slot(1, i);
      if (i == t.f->carteConseillee() || s.toolTip().isEmpty()) continue;
      const QStringList lignes = s.toolTip().split(QLatin1Char('\n'));
      QCOMPARE(lignes.size(), 2);
      QVERIFY(lignes[0].startsWith(entete));
      const QString valeur = lignes[0].mid(entete.size());
      bool nombre = false;
      const int v = valeur.toInt(&nombre);
      QVERIFY2((nombre && v <= 0) || valeur == QStringLiteral("le meilleur"), qPrintable(valeur));
      ++autres;
    }
    QVERIFY(autres > 0);
    // The message names the card.
    QCOMPARE(t.messages().back(),
             entete + paquetChoisi().nomCarte(t.f->slot(1, t.f->carteConseillee()).Carte_v().index()));
  }

  void leConseilDeLAtoutContreLeMeilleur() {
    // Each button of the trump dialog: its key, then "the best" or the points it loses.
    Table t;
    fCAtout& d = t.f->dialogueAtout();
    QTest::keyClick(&d, Qt::Key_H);
    QTRY_VERIFY_WITH_TIMEOUT(d.boutonConseille() != nullptr, 20000);
    const QString explication = QStringLiteral("(") + explicationConseil(false) + QStringLiteral(")");
    QCOMPARE(d.boutonConseille()->toolTip().section(QLatin1Char('\n'), 1),
             QStringLiteral("Conseil : le meilleur\n") + explication);
    int boutons = 0;
    for (int mode = 1; mode <= 4; ++mode) {
      const QStringList lignes = d.boutonCouleur(mode)->toolTip().split(QLatin1Char('\n'));
      QCOMPARE(lignes.size(), 3);
      QCOMPARE(lignes[2], explication);
      const QString valeur = lignes[1].mid(QStringLiteral("Conseil : ").size());
      bool nombre = false;
      const int v = valeur.toInt(&nombre);
      QVERIFY2((nombre && v <= 0) || valeur == QStringLiteral("le meilleur"), qPrintable(valeur));
      ++boutons;
    }
    QCOMPARE(boutons, 4);
  }
};

QTEST_MAIN(TestBilan)
#include "bilan_test.moc"
