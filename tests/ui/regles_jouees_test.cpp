// The rules played at the table: the rules dialog writes the settings, the next game takes them,
// the title names them, and the trump dialog offers Obenabe and Undenufe with their keys.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

#include "outils_table.h"
#include "texts/regles_choisies.h"
#include "ui/fregles.h"

class TestReglesJouees : public QObject {
  Q_OBJECT

 private slots:
  void init() { reglages_ = std::make_unique<ReglagesTemporaires>(); }
  void cleanup() { reglages_.reset(); }

  void leDialogueEcritLesReglages() {
    fRegles d;
    auto* chibre = d.findChild<QRadioButton*>(QStringLiteral("rbChibre"));
    auto* perso = d.findChild<QRadioButton*>(QStringLiteral("rbPerso"));
    auto* obenabe = d.findChild<QCheckBox*>(QStringLiteral("cObenabe"));
    auto* multiplicateurs = d.findChild<QComboBox*>(QStringLiteral("cbMultiplicateurs"));
    auto* cible = d.findChild<QComboBox*>(QStringLiteral("cbCible"));
    QVERIFY(chibre && perso && obenabe && multiplicateurs && cible);
    // Chibre by default: its values shown, nothing to change.
    QVERIFY(chibre->isChecked());
    QVERIFY(!obenabe->isEnabled());
    QVERIFY(!obenabe->isChecked());
    QCOMPARE(cible->currentText(), QStringLiteral("1000"));
    // The custom set: every switch on its own; a choice of multipliers suggests its target.
    perso->setChecked(true);
    QVERIFY(obenabe->isEnabled());
    obenabe->setChecked(false);
    multiplicateurs->setCurrentIndex(3);
    emit multiplicateurs->activated(3);
    QCOMPARE(cible->currentText(), QStringLiteral("1500"));
    d.appliquer();
    QCOMPARE(reglages().regles, 2);
    QCOMPARE(reglages().obenabe, false);
    QCOMPARE(reglages().multiplicateurs, 3);
    QCOMPARE(reglages().cible, 1500);
    QCOMPARE(reglesChoisies(reglages()),
             Regles::personnalise(false, true, true, true, Multiplicateurs::piqueDouble, 1500));
  }

  // The three later switches: shown for each preset, set only in the custom set, and each reaches
  // the next game's rules.
  void lesInterrupteursDuMatchEtDesAnnonces() {
    fRegles d;
    auto* schieber = d.findChild<QRadioButton*>(QStringLiteral("rbSchieber"));
    auto* chibre = d.findChild<QRadioButton*>(QStringLiteral("rbChibre"));
    auto* perso = d.findChild<QRadioButton*>(QStringLiteral("rbPerso"));
    auto* annonces = d.findChild<QCheckBox*>(QStringLiteral("cAnnonces"));
    auto* prime = d.findChild<QCheckBox*>(QStringLiteral("cPrimeMatch"));
    auto* plis = d.findChild<QCheckBox*>(QStringLiteral("cMatchAuxPlis"));
    QVERIFY(schieber && chibre && perso && annonces && prime && plis);
    QVERIFY(chibre->isChecked());
    QVERIFY(!plis->isChecked());
    QVERIFY(annonces->isChecked() && prime->isChecked());
    QVERIFY(!plis->isEnabled());
    schieber->setChecked(true);
    QVERIFY(plis->isChecked());
    QVERIFY(!plis->isEnabled());
    // Custom: the rule books' reading until changed.
    perso->setChecked(true);
    QVERIFY(plis->isEnabled() && annonces->isEnabled() && prime->isEnabled());
    QVERIFY(plis->isChecked() && annonces->isChecked() && prime->isChecked());
    annonces->setChecked(false);
    prime->setChecked(false);
    plis->setChecked(false);
    d.appliquer();
    QCOMPARE(reglages().annonces, false);
    QCOMPARE(reglages().primeMatch, false);
    QCOMPARE(reglages().matchAuxPlis, false);
    const Regles r = reglesChoisies(reglages());
    QVERIFY(!r.avecAnnonces && !r.primeMatch && !r.matchAuxPlis);
    // Shown again as set.
    fRegles e;
    QVERIFY(!e.findChild<QCheckBox*>(QStringLiteral("cAnnonces"))->isChecked());
    QVERIFY(!e.findChild<QCheckBox*>(QStringLiteral("cMatchAuxPlis"))->isChecked());
  }

  void schieberALaTable() {
    Table t;
    const size_t cles = nombreTextes();
    // Chibre until the settings say otherwise: four suits only.
    QCOMPARE(t.f->windowTitle(), QStringLiteral("Morvanne - Lite"));
    QVERIFY(t.f->dialogueAtout().boutonCouleur(kObenabe)->isHidden());
    reglages().regles = 1;
    t.f->newGame();
    QCOMPARE(t.p().regles(), Regles::schieber());
    QCOMPARE(t.f->windowTitle(), QStringLiteral("Morvanne - Lite - Schieber"));
    fCAtout& d = t.f->dialogueAtout();
    QVERIFY(t.f->dialogueAtoutVisible());
    QVERIFY(!d.boutonCouleur(kObenabe)->isHidden());
    QVERIFY(!d.boutonCouleur(kUndenufe)->isHidden());
    QVERIFY(d.boutonCouleur(kObenabe)->text().contains(QStringLiteral("Obenabe")));
    // Key 6: Undenufe, shown with its multiplier.
    QTest::keyClick(&d, Qt::Key_6);
    QCOMPARE(int{t.p().atout}, kUndenufe);
    QCOMPARE(t.f->atoutInfo().text(), QStringLiteral("\u2191\u00D73"));
    // The delivered catalogue already knew every text of the rules, their dialog and the table.
    fRegles regles(t.f.get());
    QCOMPARE(nombreTextes(), cles);
  }

  void lesTouchesDesModesAbsentsNeFontRien() {
    Table t;
    fCAtout& d = t.f->dialogueAtout();
    QTest::keyClick(&d, Qt::Key_5);
    QCOMPARE(int{t.p().atout}, 0);
    QVERIFY(t.f->dialogueAtoutVisible());
  }

 private:
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestReglesJouees)
#include "regles_jouees_test.moc"
