// The delivered texts.dat knows every text the program asks for: every window opened,
// a whole game played in each language, and the file written back unchanged.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>
#include <set>

#include "outils_table.h"
#include "ui/finfocarte.h"
#include "ui/floading.h"
#include "ui/options.h"
#include "ui/traduction.h"

namespace {

QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void cliquer(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, w.rect().center()); }

// Clicks the slot of seat 1 that shows the card.
void cliquerCarte(fmain& f, const carte& c) {
  for (int i = 0; i < 9; ++i) {
    card& s = f.slot(1, i);
    if (!s.isHidden() && s.Carte_v().GetKey() == c.GetKey()) {
      cliquer(s);
      return;
    }
  }
}

}  // namespace

class TestCatalogueLivre : public QObject {
  Q_OBJECT

 private slots:
  void rienNeManque() {
    ReglagesTemporaires temp;
    QTemporaryDir dossier;
    chargerCatalogueLivre(dossier);
    const size_t livre = nombreTextes();
    const QString fichier = dossier.filePath(QStringLiteral("texts.dat"));
    const QByteArray octets = contenu(fichier);
    QVERIFY(livre > 90);

    const auto langues = languesDisponibles();
    QCOMPARE(langues.size(), size_t{5});
    const std::vector<std::string> noms{"English", "Français", "Deutsch", "Italiano", "Español"};
    for (size_t i = 0; i < langues.size(); ++i) {
      QCOMPARE(langues[i].first, static_cast<int>(i));
      QCOMPARE(langues[i].second, noms[i]);
    }

    // Start-up as the program does it: splash, catalogue, main window, About box.
    viderTextes();
    TerminaisonsComptees terminaisons;
    DialoguesEnregistres dialogues;
    fLoading splash(dossier.path().toStdString());
    splash.show();
    QTRY_VERIFY(splash.fenetrePrincipale() != nullptr);
    QCOMPARE(nombreTextes(), livre);
    fmain& f = *splash.fenetrePrincipale();
    f.Timer1->setInterval(std::chrono::hours(1));
    reglages().sm = false;

    std::set<partie::Refus> refusVus;
    std::set<QString> titresVus;
    for (const auto& [slot, nom] : langues) {
      reglages().lang = slot;
      traduireFenetre(&splash);
      retraduireFenetresOuvertes(nullptr);

      // The options dialog, every language of its list, and its About box.
      {
        fOptions options(&f);
        auto* liste = options.findChild<QComboBox*>(QStringLiteral("cbLang"));
        for (int i = 0; i < liste->count(); ++i) liste->setCurrentIndex(i);
        liste->setCurrentIndex(liste->findData(slot));
        QCOMPARE(reglages().lang, slot);
        options.findChild<QPushButton*>(QStringLiteral("bAbout"))->click();
      }

      // A new game: a card clicked before the trump, the card information in debug mode,
      // then the computer plays every seat to the end.
      f.p().graine(static_cast<uint32_t>(100 + slot));
      f.newGame();
      f.p().debugFlag = true;
      f.dialogueAtout().hide();
      const size_t vus = dialogues.vus.size();
      cliquerCarte(f, f.p().j1.Item(1));
      QCOMPARE(dialogues.vus.size(), vus + 1);
      emit f.slot(1, 0).MouseMove();
      QVERIFY(f.fenetreInfoCarte().isVisible());
      reglages().ap = true;
      int coups = 0;
      while (!f.p().EndGame && coups < 5000) {
        if (f.p().joueur == 1) {
          // Seat 1 first tries a card the rules refuse, then lets the computer play.
          for (carte* c : f.p().j1) {
            const partie::Refus r = f.p().verifierCarte(*c);
            if (r == partie::Refus::aucun || refusVus.count(r) > 0) continue;
            refusVus.insert(r);
            cliquerCarte(f, *c);
            break;
          }
          QTest::keyClick(&f, Qt::Key_Return);
        } else {
          f.Timer1_Timer();
        }
        ++coups;
      }
      QVERIFY(f.p().EndGame);
      reglages().ap = false;
      f.dialogueFin().gagne();
      f.dialogueFin().perdu();
      cliquer(*f.dialogueFin().findChild<QPushButton*>(QStringLiteral("bNewGame")));
      QVERIFY(!f.p().EndGame);
      f.majAff();
      QVERIFY(f.dialogueAtoutVisible());
      titresVus.insert(f.dialogueAtout().windowTitle());
      QCOMPARE(nombreTextes(), livre);
    }
    // Every language has its own words for the trump dialog.
    QCOMPARE(titresVus.size(), langues.size());
    QVERIFY(!refusVus.empty());

    // Written back, the catalogue is the delivered file, byte for byte.
    QCOMPARE(nombreTextes(), livre);
    QVERIFY(sauverTextes(dossier.path().toStdString()));
    QCOMPARE(contenu(fichier), octets);
  }
};

QTEST_MAIN(TestCatalogueLivre)
#include "catalogue_livre_test.moc"
