// What a screen reader finds on the table, read through Qt's accessibility interfaces as the
// AT-SPI bridge reads them: the hand's cards with their state, the keyboard's frame as the
// focus, the trick, the scores, the trump, the turn, the news, and the trump dialog's names.
#include <QAccessible>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <vector>

#include "engine/equipes.h"
#include "outils_table.h"
#include "ui/accessibilite.h"
#include "ui/paquet.h"
#include "ui/sauvegarde.h"

namespace {

QAccessibleInterface& interfaceDe(QWidget& w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(&w);
  if (i == nullptr) qFatal("no accessible interface for %s", qPrintable(w.objectName()));
  return *i;
}
QString nom(QWidget& w) { return interfaceDe(w).text(QAccessible::Name); }

// What the notification has said since the spy began, each piece of news once.
QStringList dites(const QSignalSpy& espion) {
  QStringList d;
  for (const QList<QVariant>& appel : espion) d.append(appel.at(0).toString());
  return d;
}
bool ditContenant(const QSignalSpy& espion, const QString& morceau) {
  for (const QString& d : dites(espion))
    if (d.contains(morceau)) return true;
  return false;
}

// Plays the computer seats and collects tricks until the user is to play a card, or the deal
// is over.
bool jusquAMonTour(Table& t, int pas = 200) {
  for (; pas > 0; --pas) {
    if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte) return true;
    t.avancer();
  }
  return false;
}

}  // namespace

class TestAccessibilite : public QObject {
  Q_OBJECT

 private slots:
  void laMainDitChaqueCarteEtSonEtat_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("jouable");
    QTest::addColumn<QString>("refusee");
    QTest::newRow("English") << 0 << ", playable"
                             << ", not playable";
    QTest::newRow("français") << 1 << ", jouable"
                              << ", pas jouable";
    QTest::newRow("Deutsch") << 2 << ", spielbar"
                             << ", nicht spielbar";
    QTest::newRow("italiano") << 3 << ", giocabile"
                              << ", non giocabile";
    QTest::newRow("español") << 4 << ", jugable"
                             << ", no jugable";
  }
  void laMainDitChaqueCarteEtSonEtat() {
    // Each card of the hand by its name, and whether the rules let it be played now, as the
    // dimming shows it; out of turn, the name alone. Until a turn shows a refused card.
    QFETCH(int, langue);
    QFETCH(QString, jouable);
    QFETCH(QString, refusee);
    Table t(7, true, [langue] { reglages().lang = langue; });
    reglages().wcp = 0;
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    bool refusVu = false;
    for (int tour = 0; tour < 9 && !refusVu; ++tour) {
      QVERIFY(jusquAMonTour(t));
      for (int i = 0; i < 9; ++i) {
        card& s = t.f->slot(1, i);
        if (s.isHidden()) continue;
        const bool accepte = t.p().verifierCarte(s.Carte_v()) == partie::Refus::aucun;
        refusVu = refusVu || !accepte;
        QCOMPARE(nom(s), paquetChoisi().nomCarte(s.Carte_v().index()) + (accepte ? jouable : refusee));
        QCOMPARE(interfaceDe(s).role(), QAccessible::Button);
        QVERIFY(interfaceDe(s).state().focusable);
      }
      t.jouerCarte(*t.carteAcceptee());
      // The hand no longer offers anything once its card is played.
      for (int i = 0; i < 9; ++i) {
        card& s = t.f->slot(1, i);
        if (!s.isHidden()) QCOMPARE(nom(s), paquetChoisi().nomCarte(s.Carte_v().index()));
      }
    }
    QVERIFY(refusVu);
  }

  void desNomsDansLaLangueDuCatalogue() {
    // The words come from the catalogue: an English table says English names.
    Table t(7, true, [] { reglages().lang = 0; });
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    QVERIFY(jusquAMonTour(t));
    const QRegularExpression carte(
        QStringLiteral("^(six|seven|eight|nine|ten|jack|queen|king|ace) of (Spades|Hearts|Diamonds|Clubs), "
                       "(playable|not playable)$"));
    for (int i = 0; i < t.p().j1.Count(); ++i)
      QVERIFY2(carte.match(nom(t.f->slot(1, i))).hasMatch(), qPrintable(nom(t.f->slot(1, i))));
    QCOMPARE(nom(t.f->slot(2, 0)), QStringLiteral("face-down card"));
    QCOMPARE(nom(t.f->atoutInfo()), QStringLiteral("Trump: Clubs"));
    QCOMPARE(nom(t.f->nomJoueur(1)), QStringLiteral("You, to play"));
    QCOMPARE(nom(t.f->bDernierPli()), QStringLiteral("Last trick"));
    QCOMPARE(nom(t.f->bConseil()), QStringLiteral("Hint"));
    QCOMPARE(nom(t.f->msgs2()), QStringLiteral("Messages"));
    // The take-back button's caption is a sign; its name says what it does.
    QCOMPARE(nom(t.f->bBack()), QStringLiteral("Take back the last move"));
  }

  void unePartieRepriseDitLAtoutDansSaLangue() {
    // A game put back at start-up is drawn before the window's captions are translated: the
    // trump's name must still come in the table's language, not in the caption's design text.
    QTemporaryDir donnees;
    {
      Table t(7, true, [] { reglages().lang = 0; });
      auto* s = new Sauvegarde(*t.f, donnees.path());
      QVERIFY(!s->reprendre());
      QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
      QVERIFY(jusquAMonTour(t));
      t.f->close();
    }
    Table t(99, false, [] { reglages().lang = 0; });
    Avis& avis = *t.f->findChild<Avis*>();
    QSignalSpy espion(&avis, &Avis::dit);
    auto* s = new Sauvegarde(*t.f, donnees.path());
    QVERIFY(s->reprendre());
    QCOMPARE(nom(t.f->atoutInfo()), QStringLiteral("Trump: Clubs"));
    t.f->show();
    static_cast<void>(QTest::qWaitForWindowExposed(t.f.get()));
    s->montrerPartie();
    QTest::qWait(800);
    QCOMPARE(nom(t.f->atoutInfo()), QStringLiteral("Trump: Clubs"));
    for (const QString& d : dites(espion)) QVERIFY2(!d.contains(QStringLiteral("Atout")), qPrintable(d));
  }

  void leCadreDonneLeFocus() {
    // Left and Right move the frame; the screen reader's focus is on the framed card, and on it
    // alone (the focus event itself is read from the real bus in ui_lecteur_ecran).
    Table t;
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    QVERIFY(jusquAMonTour(t));
    const int n = t.p().j1.Count();
    for (int i = 0; i < n; ++i) QVERIFY(!interfaceDe(t.f->slot(1, i)).state().focused);
    std::vector<int> cadres;
    for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}) {
      QTest::keyClick(t.f.get(), k);
      const int cadre = t.f->focusMain();
      QVERIFY(cadre >= 0 && cadre < n);
      cadres.push_back(cadre);
      for (int i = 0; i < n; ++i) QCOMPARE(interfaceDe(t.f->slot(1, i)).state().focused, i == cadre);
    }
    // One place a key, from the first playable card.
    QCOMPARE(cadres, (std::vector<int>{0, 1, 2, 1, 0, 0}));
  }

  void laTableDitLePliLesScoresEtLeTour() {
    // The cards on the table with who played each, the scores with their teams, the trump by
    // its name and whose turn it is, as the game has them.
    Table t;
    reglages().wcp = 0;
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_3);
    t.jouerCarte(*t.carteAcceptee());
    t.f->Timer1_Timer();
    t.f->Timer1_Timer();
    QCOMPARE(t.p().tasMilieu.Count(), 3);
    uint8_t siege = t.p().joueurDebut;
    for (carte* c : t.p().tasMilieu) {
      QCOMPARE(nom(t.f->carteTable(siege)),
               t.f->nomJoueur(siege).text() + QStringLiteral(" : ") + paquetChoisi().nomCarte(c->index()));
      QCOMPARE(interfaceDe(t.f->carteTable(siege)).role(), QAccessible::Graphic);
      siege = siegeSuivant(siege);
    }
    QCOMPARE(nom(t.f->carteTable(siege)), QString());
    QCOMPARE(nom(t.f->atoutInfo()), QStringLiteral("Atout : Coeur"));
    for (uint8_t s = 1; s <= 4; ++s)
      QCOMPARE(nom(t.f->nomJoueur(s)).endsWith(QStringLiteral(", à jouer")), s == t.p().joueur);
    QCOMPARE(nom(t.f->points(1)), QStringLiteral("Votre équipe : %1").arg(t.p().TotalPointsEnCours(1)));
    QCOMPARE(nom(t.f->points(2)), QStringLiteral("Equipe adverse : %1").arg(t.p().TotalPointsEnCours(2)));
    // The trick collected: the table is empty, the scores are the game's.
    t.f->Timer1_Timer();
    QVERIFY(!t.f->bRamasser().isHidden());
    t.f->ramasser();
    for (uint8_t s = 1; s <= 4; ++s) QCOMPARE(nom(t.f->carteTable(s)), QString());
    QCOMPARE(nom(t.f->points(1)), QStringLiteral("Votre équipe : %1").arg(t.p().TotalPointsEnCours(1)));
  }

  void lesNouvellesSontDites() {
    // The trump, the turn, each card played, a refused card's reason, the trick ready and the
    // trick taken reach the notification a screen reader speaks.
    Table t;
    reglages().wcp = 0;
    Avis& avis = *t.f->findChild<Avis*>();
    QCOMPARE(interfaceDe(avis).role(), QAccessible::Notification);
    QSignalSpy espion(&avis, &Avis::dit);
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    QTRY_VERIFY(ditContenant(espion, QStringLiteral("Atout : Trèfle")));
    QVERIFY(ditContenant(espion, QStringLiteral("À vous de jouer")));
    // What it says is its name, as the notification shows.
    QCOMPARE(interfaceDe(avis).text(QAccessible::Name), dites(espion).back());

    carte& premiere = *t.carteAcceptee();
    const QString posee = QStringLiteral("Vous : ") + paquetChoisi().nomCarte(premiere.index());
    espion.clear();
    t.jouerCarte(premiere);
    QTRY_VERIFY(ditContenant(espion, posee));
    espion.clear();
    t.f->Timer1_Timer();
    QTRY_VERIFY(ditContenant(espion, QStringLiteral("Marcus : ")));

    // A card the rules refuse: the reason the message list gets is said too. Each trick: ready
    // to collect, then taken.
    bool refusDit = false;
    int plisDits = 0;
    for (int pas = 0; pas < 300 && !refusDit && t.p().donnesJouees().empty(); ++pas) {
      if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte) {
        if (carte* refusee = t.carteRefusee()) {
          const int messages = t.f->msgs2().count();
          espion.clear();
          t.jouerCarte(*refusee);
          QCOMPARE(t.f->msgs2().count(), messages + 1);
          QTRY_VERIFY(ditContenant(espion, t.f->msgs2().item(messages)->text()));
          refusDit = true;
        } else {
          t.jouerCarte(*t.carteAcceptee());
        }
      } else if (!t.f->bRamasser().isHidden()) {
        QTRY_VERIFY(ditContenant(espion, QStringLiteral("Pli complet : Entrée pour ramasser")));
        espion.clear();
        t.f->ramasser();
        QTRY_VERIFY(ditContenant(espion, QStringLiteral("Dernier pli - ramassé par ")));
        ++plisDits;
      } else {
        espion.clear();
        t.f->Timer1_Timer();
      }
    }
    QVERIFY(refusDit);
    QVERIFY(plisDits > 0);
  }

  void uneNouvelleResteUnMomentEtRienNeSePerd() {
    // A screen reader reads the notification after it shows: each piece of news stays there a
    // moment before the next replaces it, and what comes meanwhile is said with the next one.
    Table t;
    reglages().wcp = 0;
    Avis& avis = *t.f->findChild<Avis*>();
    std::vector<qint64> moments;
    QStringList dits;
    QElapsedTimer horloge;
    horloge.start();
    QObject::connect(&avis, &Avis::dit, &avis, [&](const QString& d) {
      moments.push_back(horloge.elapsed());
      dits.append(d);
    });
    QTest::keyClick(&t.f->dialogueAtout(), Qt::Key_1);
    QTRY_VERIFY(!dits.isEmpty());
    // Then a whole trick played as fast as the table goes: four cards in quick succession.
    std::vector<QString> posees;
    for (int pas = 0; pas < 200 && t.p().plie == 1 && posees.size() < 4; ++pas) {
      const int avant = t.p().tasMilieu.Count();
      if (t.p().joueur == 1 && t.p().etape() == partie::Etape::carte)
        t.jouerCarte(*t.carteAcceptee());
      else
        t.f->Timer1_Timer();
      QTRY_VERIFY(!t.f->cartesEnVol());
      if (t.p().tasMilieu.Count() > avant) {
        const carte& c = t.p().tasMilieu.Item(t.p().tasMilieu.Count());
        posees.push_back(paquetChoisi().nomCarte(c.index()));
      }
    }
    QCOMPARE(posees.size(), size_t{4});
    QTest::qWait(800);
    for (const QString& c : posees) QVERIFY2(dits.join(QStringLiteral(" | ")).contains(c), qPrintable(c));
    QVERIFY(moments.size() >= 2);
    for (size_t i = 1; i < moments.size(); ++i) QVERIFY(moments[i] - moments[i - 1] >= 650);
  }

  void desNouvellesSansFinDisentLesDernieres() {
    // News that pile up while the window has no moment to say them (a long run of events before
    // it gets back to its loop) are said as the latest ones, not all of them.
    Table t;
    QTest::qWait(800);
    Avis& avis = *t.f->findChild<Avis*>();
    AccessibiliteTable& acc = *t.f->findChild<AccessibiliteTable*>();
    QSignalSpy espion(&avis, &Avis::dit);
    for (int i = 1; i <= 40; ++i) acc.message(QStringLiteral("[%1]").arg(i, 2, 10, QLatin1Char('0')));
    QTRY_VERIFY(!espion.isEmpty());
    const QString dit = dites(espion).join(QStringLiteral(" | "));
    for (int i = 1; i <= 40; ++i)
      QCOMPARE(dit.contains(QStringLiteral("[%1]").arg(i, 2, 10, QLatin1Char('0'))), i > 24);
  }

  void laMainSeLitDansSonOrdre() {
    // The cards of a hand overlap, each above the next: the screen reader still meets them in
    // the hand's order, and the table is a window.
    Table t;
    QAccessibleInterface& table = interfaceDe(*t.f);
    QCOMPARE(table.role(), QAccessible::Window);
    std::vector<int> places;
    for (int i = 0; i < table.childCount(); ++i) {
      QAccessibleInterface* enfant = table.child(i);
      QVERIFY(enfant != nullptr);
      QCOMPARE(table.indexOfChild(enfant), i);
      if (enfant->object()->objectName() == QLatin1String("j1"))
        places.push_back(enfant->object()->property("index").toInt());
    }
    QCOMPARE(places, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  }

  void lesBoutonsDeLAtoutSontNommes_data() {
    QTest::addColumn<int>("langue");
    QTest::addColumn<QStringList>("noms");  // the keys 1 to 6, then "Chibre"
    QTest::newRow("English") << 0
                             << QStringList{"Clubs", "Spades", "Hearts", "Diamonds", "Obenabe", "Undenufe", "Chibre"};
    QTest::newRow("français") << 1
                              << QStringList{"Trèfle", "Pique", "Coeur", "Carreau", "Obenabe", "Undenufe", "Chibre"};
    QTest::newRow("Deutsch") << 2
                             << QStringList{"Kreuz", "Schaufel", "Herz", "Ecke", "Obenabe", "Undenufe", "Schieben"};
  }
  void lesBoutonsDeLAtoutSontNommes() {
    // The suits' buttons show a glyph: a screen reader says the suit's name instead.
    QFETCH(int, langue);
    QFETCH(QStringList, noms);
    Table t(7, true, [langue] { reglages().lang = langue; });
    fCAtout& d = t.f->dialogueAtout();
    d.setModes(Regles::schieber());
    d.InitTxt();
    const std::vector<QPushButton*> boutons = {
        d.boutonCouleur(3),        d.boutonCouleur(1),         d.boutonCouleur(4), d.boutonCouleur(2),
        d.boutonCouleur(kObenabe), d.boutonCouleur(kUndenufe), d.boutonChibre()};
    for (size_t i = 0; i < boutons.size(); ++i) {
      QCOMPARE(nom(*boutons[i]), noms[static_cast<qsizetype>(i)]);
      QCOMPARE(interfaceDe(*boutons[i]).role(), QAccessible::Button);
    }
  }
};

QTEST_MAIN(TestAccessibilite)
#include "accessibilite_test.moc"
