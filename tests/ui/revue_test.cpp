// A finished deal after the fact: looked back at trick by trick with its review, dealt again from
// the score sheet or by its number, and played by the Expert from the user's seat for the tally.
#include <QInputDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

#include "ai/classique.h"
#include "engine/numero_donne.h"
#include "outils_table.h"
#include "ui/ffeuille.h"
#include "ui/frevue.h"
#include "ui/numeros.h"
#include "ui/vue_table.h"

namespace {

void finirLaDonne(Table& t) {
  const size_t avant = t.p().donnesJouees().size();
  t.jouerJusqua([&] { return t.p().donnesJouees().size() != avant; });
  QCOMPARE(t.p().donnesJouees().size(), avant + 1);
}

std::array<Masque, 4> mainsEnJeu(partie& p) { return {p.j1.masque(), p.j2.masque(), p.j3.masque(), p.j4.masque()}; }

// Answers the deal-number question with `texte`, records the message boxes.
class NumeroRepondu {
 public:
  explicit NumeroRepondu(QString texte) {
    precedent_ = remplacerExecuteurModal([this, texte](QDialog& d) {
      if (auto* question = qobject_cast<QInputDialog*>(&d)) {
        question->setTextValue(texte);
        return static_cast<int>(QDialog::Accepted);
      }
      if (auto* boite = qobject_cast<QMessageBox*>(&d)) messages << boite->text();
      return static_cast<int>(QDialog::Accepted);
    });
  }
  ~NumeroRepondu() { remplacerExecuteurModal(precedent_); }
  NumeroRepondu(const NumeroRepondu&) = delete;
  NumeroRepondu& operator=(const NumeroRepondu&) = delete;
  QStringList messages;

 private:
  ExecuteurModal precedent_;
};

}  // namespace

class TestRevue : public QObject {
  Q_OBJECT

 private slots:
  // "Play this deal again" from the score sheet: a new game dealing the same hands, led by the same
  // seat; the row shows the number that deals it too.
  void laFeuilleRejoueLaDonne() {
    Table t;
    reglages().confirmer = false;
    reglages().bilan = false;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    const DeroulementDonne d = t.p().donnesJouees().front().deroulement;
    QVERIFY(d.connu());
    t.f->montrerFeuille();
    fFeuille& f = t.f->feuille();
    QVERIFY(!f.bRejouer().isEnabled());
    f.lignes().selectRow(0);
    QVERIFY(f.bRejouer().isEnabled());
    QVERIFY(f.bRevoir().isEnabled());
    QCOMPARE(f.lignes().item(0, fFeuille::numero)->text(), numeroAffiche(d, t.p().regles()));
    const uint32_t partieAvant = t.p().numeroPartie();
    t.clic(f.bRejouer());
    QCOMPARE(t.p().numeroPartie(), partieAvant + 1);
    QCOMPARE(mainsEnJeu(t.p()), d.mains);
    QCOMPARE(t.p().joueur, d.premier);
    QVERIFY(t.p().donnesJouees().empty());
  }

  // A number typed in: one that is not a number, or with a typing mistake, says why and changes
  // nothing; a good one deals its hands.
  void unNumeroTapeDonneSaDonneOuDitPourquoiPas() {
    Table t;
    reglages().confirmer = false;
    reglages().bilan = false;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    const DeroulementDonne d = t.p().donnesJouees().front().deroulement;
    const QString bon = numeroAffiche(d, t.p().regles());
    // One character changed: caught by the check, never another deal.
    QString faute = bon;
    faute[0] = faute[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const struct {
      QString texte;
      bool accepte;
    } cas[] = {{QStringLiteral("pas un numéro"), false}, {faute, false}, {bon.toLower(), true}};
    for (const auto& c : cas) {
      const uint32_t avant = t.p().numeroPartie();
      const std::array<Masque, 4> mainsAvant = mainsEnJeu(t.p());
      NumeroRepondu reponse(c.texte);
      t.f->demanderNumeroDonne();
      if (c.accepte) {
        QVERIFY(reponse.messages.isEmpty());
        QCOMPARE(t.p().numeroPartie(), avant + 1);
        QCOMPARE(mainsEnJeu(t.p()), d.mains);
        QCOMPARE(t.p().joueur, d.premier);
      } else {
        QCOMPARE(reponse.messages.size(), 1);
        QCOMPARE(reponse.messages.front(), messageNumero(lireNumeroDonne(c.texte.toStdString()).erreur));
        QCOMPARE(t.p().numeroPartie(), avant);
        QCOMPARE(mainsEnJeu(t.p()), mainsAvant);
      }
    }
  }

  // The review: the hands as dealt, then each trick as it lay; the user's decisions with their
  // values once the work off the window's thread is done; the open-cards line.
  void laRevueMontreLaDonnePliParPli() {
    Table t;
    reglages().bilan = false;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    const ResultatDonne r = t.p().donnesJouees().front();
    QTest::keyClick(t.f.get(), Qt::Key_R);
    fRevue& v = t.f->revue();
    QVERIFY(v.isVisible());
    QCOMPARE(v.etape(), 0);
    for (uint8_t s = 1; s <= 4; ++s) {
      int montrees = 0;
      for (int i = 0; i < 9; ++i) montrees += v.carteMain(s, i).isHidden() ? 0 : 1;
      QCOMPARE(montrees, 9);
      QVERIFY(v.carteTable(s).isHidden());
    }
    v.allerA(1);
    for (int k = 0; k < 4; ++k) {
      const CoupJoue c = r.deroulement.coups[static_cast<size_t>(k)];
      card& posee = v.carteTable(c.siege);
      QVERIFY(!posee.isHidden());
      QCOMPARE(posee.Carte_v().index(), static_cast<int>(c.carte));
      int montrees = 0;
      for (int i = 0; i < 9; ++i) montrees += v.carteMain(c.siege, i).isHidden() ? 0 : 1;
      QCOMPARE(montrees, 8);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!v.enCours(), 120000);
    QVERIFY(v.resultat().has_value());
    const RevueDonne& revue = *v.resultat();
    // Seat 1's choices: nine cards at most (a card the rules left alone is none), and the trump
    // when it led; each with more than one option.
    QVERIFY(!revue.decisions.empty());
    QVERIFY(revue.decisions.size() <= 10);
    for (const DecisionRevue& d : revue.decisions) QVERIFY(d.options.size() >= 2);
    QCOMPARE(v.decisions().rowCount(), static_cast<int>(revue.decisions.size()));
    QVERIFY(v.ligneOuverte().text().contains(QString::number(revue.possibleOuvert)));
    QVERIFY(v.progression().isHidden());
    // Choosing a decision shows its options and the trick it was made in.
    const int derniere = v.decisions().rowCount() - 1;
    v.decisions().selectRow(derniere);
    QCOMPARE(v.options().rowCount(), static_cast<int>(revue.decisions[static_cast<size_t>(derniere)].options.size()));
    QCOMPARE(v.etape(), revue.decisions[static_cast<size_t>(derniere)].pli);
    QVERIFY(v.etape() >= 1);
  }

  // A review closed while it works is stopped and shows nothing later; opened again, it works the
  // deal out anew and shows it.
  void uneRevueFermeeSArreteEtNeMontreRien() {
    Table t;
    reglages().bilan = false;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QTest::keyClick(t.f.get(), Qt::Key_R);
    fRevue& v = t.f->revue();
    QVERIFY(v.enCours());
    v.close();
    QVERIFY(!v.enCours());
    QTRY_COMPARE_WITH_TIMEOUT(v.travauxNonTermines(), 0, 120000);
    QCoreApplication::processEvents();
    QVERIFY(!v.resultat().has_value());
    QCOMPARE(v.decisions().rowCount(), 0);
    QTest::keyClick(t.f.get(), Qt::Key_R);
    QVERIFY(v.enCours());
    QTRY_VERIFY_WITH_TIMEOUT(v.resultat().has_value(), 120000);
    QVERIFY(!v.enCours());
    QVERIFY(v.progression().isHidden());
    QVERIFY(v.decisions().rowCount() > 0);
  }

  // The review draws the deal through the table's own value: at each trick, what it shows is what
  // the table showed of the same deal with every hand open, the trick waiting to be collected.
  void laRevueMontreCeQueLaTableMontrait() {
    for (const uint32_t graine : {3u, 8u, 21u}) {
      partie p(nullptr, graine);
      p.setRamassageAutomatique(false);
      JoueurClassique classique;
      std::vector<VueTable> vues;  // as dealt, then each trick before its collection
      while (p.donnesJouees().empty()) {
        switch (p.etape()) {
          case partie::Etape::atout: {
            const std::array<Masque, 4> mains = mainsEnJeu(p);
            vues.push_back(vueTable(p, true));
            const AtoutClassique a = atoutClassique(mains, p.joueur, p.regles());
            QVERIFY(p.commande({Commande::Genre::nommer, p.joueur, a.atout}).acceptee());
            break;
          }
          case partie::Etape::atoutApresChibre: QFAIL("no Chibre here"); break;
          case partie::Etape::carte: {
            const int c = classique.reflechirCarte(p, p.joueur)({}).carte;
            QVERIFY(p.commande({Commande::Genre::jouer, p.joueur, 0, static_cast<int8_t>(c)}).acceptee());
            break;
          }
          case partie::Etape::ramassage:
            vues.push_back(vueTable(p, true));
            QVERIFY(p.commande({Commande::Genre::ramasser, p.joueur}).acceptee());
            break;
          case partie::Etape::finPartie: QFAIL("the game ended in its first deal"); break;
        }
      }
      QCOMPARE(vues.size(), size_t{10});
      const ResultatDonne& r = p.donnesJouees().front();
      for (int etape = 0; etape <= 9; ++etape) {
        const VueTable revue = vueRevue(r, etape);
        const VueTable& table = vues[static_cast<size_t>(etape)];
        for (uint8_t s = 1; s <= 4; ++s) {
          QCOMPARE(revue.places[s - 1u].main, table.places[s - 1u].main);
          QCOMPARE(revue.places[s - 1u].surLaTable, table.places[s - 1u].surLaTable);
          QVERIFY(revue.places[s - 1u].faces);
        }
        QCOMPARE(revue.tient, etape == 0 ? uint8_t{0} : table.tient);
        QCOMPARE(revue.mode, r.atout);
        QCOMPARE(revue.multiplicateur, table.multiplicateur);
      }
    }
  }

  // After the user's deal, the Expert plays the same cards from seat 1 against the same players;
  // the summary shows its total and the tally once it is known.
  void leBilanMontreLExpertALaMemePlace() {
    Table t;
    reglages().wcp = 0;
    finirLaDonne(t);
    if (QTest::currentTestFailed()) return;
    QVERIFY(t.f->bilanAttendu());
    QTRY_VERIFY_WITH_TIMEOUT(t.f->totalDouble().has_value(), 60000);
    QCOMPARE(t.f->ecartsDouble().size(), size_t{1});
    const int ecart = t.p().donnesJouees().front().total(1) - *t.f->totalDouble();
    QCOMPARE(t.f->ecartsDouble().front(), static_cast<double>(ecart));
    QStringList textes;
    for (const QLabel* l : t.f->vueBilan()->findChildren<QLabel*>()) textes << l->text();
    const qsizetype i = textes.indexOf(QStringLiteral("L'Expert à votre place"));
    QVERIFY(i >= 0 && i + 1 < textes.size());
    QCOMPARE(textes[i + 1], QString::number(*t.f->totalDouble()));
    QVERIFY(textes.contains(QStringLiteral("Donne n° ") +
                            numeroAffiche(t.p().donnesJouees().front().deroulement, t.p().regles())));
  }
};

QTEST_MAIN(TestRevue)
#include "revue_test.moc"
