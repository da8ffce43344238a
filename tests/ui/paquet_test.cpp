// The deck chosen in the options during a game: the hand, the backs and the trump
// buttons change at once, without a new deal.
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "outils_table.h"
#include "ui/options.h"
#include "ui/paquet.h"

namespace {

QImage image(QWidget& w) { return imageDe(w); }

// The same card alone in a control of the same size, in the deck of the settings.
QImage carteSeule(const card& modele) {
  card c;
  c.setCarte_v(const_cast<card&>(modele).Carte_v());
  c.setMasque(modele.masque());
  c.resize(modele.size());
  return image(c);
}

void choisirPaquet(fOptions& options, Paquet::Numero numero) {
  auto* liste = options.findChild<QComboBox*>(QStringLiteral("cbPaquet"));
  QVERIFY(liste != nullptr);
  liste->setCurrentIndex(liste->findData(static_cast<int>(numero)));
}

}  // namespace

class TestPaquet : public QObject {
  Q_OBJECT

 private slots:
  // The suits' glyphs, as texts write them, and the four colours they are drawn in.
  void glyphesEtTeintesDesCouleurs() {
    const struct {
      int couleur;
      QString glyphe;
      QColor teinte;
    } cas[] = {{1, QStringLiteral("\u2660"), QColor(0, 0, 0)},
               {2, QStringLiteral("\u2666"), QColor(0, 0, 255)},
               {3, QStringLiteral("\u2663"), QColor(0, 196, 0)},
               {4, QStringLiteral("\u2665"), QColor(255, 0, 0)},
               {0, QString(), QColor(0, 0, 0)},
               {7, QString(), QColor(0, 0, 0)}};
    for (const auto& c : cas) {
      QCOMPARE(glypheCouleur(c.couleur), c.glyphe);
      QCOMPARE(teinteGlyphe(c.couleur), c.teinte);
    }
    // The French deck draws its signs in those colours.
    for (int couleur = 1; couleur <= 4; ++couleur)
      QCOMPARE(paquets()[Paquet::francais].teinte(couleur), teinteGlyphe(couleur));
  }

  void changerDePaquetRepeintLaMainAussitot() {
    Table t;
    t.f->majAff();
    card& main = t.f->slot(1, 0);
    card& adversaire = t.f->slot(2, 0);
    QVERIFY(main.isVisible() && !main.masque());
    QVERIFY(adversaire.isVisible() && adversaire.masque());
    QCoreApplication::processEvents();
    const QImage avant = image(main);
    const QImage dosAvant = image(adversaire);
    QCOMPARE(avant, carteSeule(main));

    CompteurPeintures peintures(main);
    CompteurPeintures peinturesDos(adversaire);
    fOptions options(t.f.get());
    choisirPaquet(options, Paquet::suisse);
    QCOMPARE(reglages().paquet, int{Paquet::suisse});
    // Nothing else happens in the game: the switch alone repaints the table.
    QTRY_VERIFY(peintures.n > 0 && peinturesDos.n > 0);
    const QImage apres = image(main);
    QVERIFY(apres != avant);
    QCOMPARE(apres, carteSeule(main));
    QVERIFY(image(adversaire) != dosAvant);

    // And back.
    choisirPaquet(options, Paquet::francais);
    QCOMPARE(image(main), avant);
    QCOMPARE(image(adversaire), dosAvant);
  }

  void boutonsDAtoutMontrentLesSignesDuPaquet() {
    Table t;
    t.f->majAff();
    fCAtout& atout = t.f->dialogueAtout();
    QVERIFY(atout.isVisible());
    struct Bouton {
      const char* nom;
      const char* signe;
      const char* nomSuisse;
    };
    const Bouton boutons[] = {{"bPique", "\u2660", "Écus"},
                              {"bCarreau", "\u2666", "Glands"},
                              {"bTrefle", "\u2663", "Grelots"},
                              {"bCoeur", "\u2665", "Roses"}};
    fOptions options(t.f.get());
    choisirPaquet(options, Paquet::suisse);
    for (const Bouton& b : boutons) {
      auto* bouton = atout.findChild<QPushButton*>(QLatin1String(b.nom));
      QVERIFY(bouton != nullptr);
      QVERIFY2(!bouton->icon().isNull(), b.nom);
      QVERIFY(bouton->text().isEmpty());
      // Named for screen readers, in the deck's words (French here).
      QCOMPARE(bouton->accessibleName(), QString::fromUtf8(b.nomSuisse));
    }
    choisirPaquet(options, Paquet::francais);
    for (const Bouton& b : boutons) {
      auto* bouton = atout.findChild<QPushButton*>(QLatin1String(b.nom));
      QVERIFY2(bouton->icon().isNull(), b.nom);
      QCOMPARE(bouton->text(), QString::fromUtf8(b.signe));
    }
  }

  void signesDesBoutonsSuiventLEchelle() {
    // Drawn again at the buttons' size when the table grows: sharp, not a small picture.
    Table t(7, true, [] { reglages().paquet = Paquet::suisse; });
    t.f->majAff();
    fCAtout& atout = t.f->dialogueAtout();
    auto* bouton = atout.findChild<QPushButton*>(QStringLiteral("bCoeur"));
    QVERIFY(bouton != nullptr && !bouton->icon().isNull());
    const QSize avant = bouton->size();
    QCOMPARE(bouton->icon().actualSize(bouton->iconSize()), bouton->iconSize());
    t.f->resize(t.f->size() * 2);
    QTRY_VERIFY(bouton->width() > avant.width() * 3 / 2);
    QCOMPARE(bouton->iconSize(), bouton->size() * 2 / 3);
    QCOMPARE(bouton->icon().actualSize(bouton->iconSize()), bouton->iconSize());
  }

  void paquetDesReglagesAuDemarrage() {
    // A game started with the Swiss deck in the settings shows it from the first deal.
    Table t(7, true, [] { reglages().paquet = Paquet::suisse; });
    t.f->majAff();
    card& main = t.f->slot(1, 0);
    QCoreApplication::processEvents();
    const QImage suisse = image(main);
    reglages().paquet = Paquet::francais;
    QVERIFY(carteSeule(main) != suisse);
    reglages().paquet = Paquet::suisse;
    QCOMPARE(carteSeule(main), suisse);
  }
};

QTEST_MAIN(TestPaquet)
#include "paquet_test.moc"
