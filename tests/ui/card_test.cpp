// The card control: face down at first, default card, same-key assignment, the
// height rule, court letters from the catalogue, the two decks, and its events.
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

#include "outils_ui.h"
#include "ui/card.h"
#include "ui/images.h"
#include "ui/paquet.h"
#include "ui/plateforme.h"

namespace {

QImage image(card& c) { return imageDe(c); }

// Share of pixels that differ between two images of the same size.
double difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  qint64 n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++n;
  return static_cast<double>(n) / (a.width() * a.height());
}

bool uni(const QImage& img, QRgb couleur) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != couleur) return false;
  return true;
}

// Pixels close to a colour inside a rectangle.
int pixelsProches(const QImage& img, const QRect& zone, QColor c) {
  int n = 0;
  for (int y = zone.top(); y <= zone.bottom(); ++y)
    for (int x = zone.left(); x <= zone.right(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 60) ++n;
    }
  return n;
}

// A face of a deck, drawn by a control of its own.
QImage face(int paquet, int couleur, int rang, int largeur = 138) {
  reglages().paquet = paquet;
  carte c(couleur, rang);
  card controle;
  controle.setCarte_v(c);
  controle.setMasque(false);
  controle.resize(largeur, 10);
  return image(controle);
}

}  // namespace

class TestCard : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    reglages_ = std::make_unique<ReglagesTemporaires>();
    reglages().lang = 1;
    chargerCatalogue(dossier_,
                     {{{"", "Pique", "Spades"}, "Pique"}, {{"", "Coeur", "Hearts"}, "Coeur"}, {{"", "R", "K"}, "R"}});
  }
  void cleanup() { reglages_.reset(); }

  void nouveauControleFaceCachee() {
    card c;
    c.resize(enPixels(1035), 10);
    QVERIFY(c.masque());
    QVERIFY(!c.HighLight());
    QCOMPARE(c.SignSize(), int16_t{0});
    const QImage vu = image(c);

    // It shows the back picture over its whole surface.
    QImage attendu(c.size(), QImage::Format_RGB32);
    attendu.fill(c.palette().color(QPalette::Base));
    {
      QPainter p(&attendu);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
      QSvgRenderer dos(cheminImage(QStringLiteral("b")));
      QVERIFY(dos.isValid());
      dos.render(&p, QRectF(0, 0, c.width(), c.height()));
    }
    QVERIFY(difference(vu, attendu) < 0.01);
  }

  void dosManquantDonneUnControleVide() {
    card c;
    c.setImages([](const QString&) -> QSvgRenderer* { return nullptr; });
    c.resize(60, 10);
    QVERIFY(uni(image(c), c.palette().color(QPalette::Base).rgb()));
  }

  void figureManquanteLaisseLaFaceBlanche_data() {
    QTest::addColumn<int>("couleur");
    QTest::addColumn<int>("rang");
    QTest::newRow("valet de pique") << 1 << 11;
    QTest::newRow("dame de carreau") << 2 << 12;
    QTest::newRow("roi de trefle") << 3 << 13;
    QTest::newRow("as de coeur") << 4 << 14;
  }
  void figureManquanteLaisseLaFaceBlanche() {
    QFETCH(int, couleur);
    QFETCH(int, rang);
    carte figure(couleur, rang);
    auto dessiner = [&figure](SourceImages source) {
      card c;
      if (source) c.setImages(std::move(source));
      c.resize(enPixels(1035), 10);
      c.setCarte_v(figure);
      c.setMasque(false);
      return image(c);
    };
    const QImage avec = dessiner({});
    const QImage sans = dessiner([](const QString&) -> QSvgRenderer* { return nullptr; });
    // Without its picture the face keeps only its corner letters: the middle is blank.
    const QRect milieu(sans.width() * 3 / 8, sans.height() / 4, sans.width() / 4, sans.height() / 2);
    const QColor fond = card().palette().color(QPalette::Base);
    QVERIFY(uni(sans.copy(milieu), fond.rgb()));
    QVERIFY(!uni(avec.copy(milieu), fond.rgb()));
    QVERIFY(!uni(sans, fond.rgb()));  // the letters are there
  }

  void carteParDefautSansCarte() {
    card c;
    c.resize(60, 10);
    const carte& d = c.Carte_v();
    QCOMPARE(d.carte_c, 0);
    QCOMPARE(d.carte_n, 0);
    QCOMPARE(d.GetKey(), std::string("0"));
    c.setMasque(false);
    QVERIFY(uni(image(c), c.palette().color(QPalette::Base).rgb()));  // blank face
  }

  // The control keeps a card of its own: the object it was given may go, and the same card
  // given again draws nothing.
  void memeCarteSansRedessiner() {
    card c;
    c.resize(69, 113);
    c.setMasque(false);
    {
      const carte six(1, 6);
      c.setCarte_v(six);
    }
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    // Let the first paints of the new window pass before counting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    CompteurPeintures compteur(c);

    carte autreSix(1, 6);
    c.setCarte_v(autreSix);
    QCoreApplication::processEvents();
    QCOMPARE(c.Carte_v().GetKey(), autreSix.GetKey());
    QCOMPARE(compteur.n, 0);

    carte sept(1, 7);
    c.setCarte_v(sept);
    QTRY_VERIFY(compteur.n > 0);
    QCOMPARE(c.Carte_v().GetKey(), sept.GetKey());
    QVERIFY(&c.Carte_v() != &sept);
  }

  void hauteurSuitLaLargeur_data() {
    QTest::addColumn<int>("largeurTwips");
    QTest::addColumn<int>("hauteurTwips");
    QTest::newRow("hand of seats 2 to 4") << 1035 << 1695;
    QTest::newRow("double width") << 2070 << 3390;
    QTest::newRow("seat 1 and the table") << 1395 << 2280;
    QTest::newRow("big card") << 2535 << 4155;
  }
  void hauteurSuitLaLargeur() {
    QFETCH(int, largeurTwips);
    QFETCH(int, hauteurTwips);
    card c;
    c.resize(enPixels(largeurTwips), 5);
    c.show();
    QCOMPARE(c.height(), enPixels(hauteurTwips));
    c.setGeometry(10, 10, enPixels(largeurTwips), 400);
    QCOMPARE(c.height(), enPixels(hauteurTwips));
  }

  void redimensionnerOublieLaTailleDesSignes() {
    card c;
    carte dix(4, 10);
    c.setCarte_v(dix);
    c.setMasque(false);
    c.resize(69, 113);
    c.show();  // a visible control gets its resize events at once
    image(c);
    const int16_t petite = c.SignSize();
    QVERIFY(petite > 6);
    c.resize(138, 10);
    QCOMPARE(c.SignSize(), int16_t{0});
    image(c);
    QVERIFY(c.SignSize() > petite);
  }

  void lettresDesFiguresSuiventLaLangue() {
    card c;
    carte roi(4, 13);
    c.setCarte_v(roi);
    c.setMasque(false);
    c.resize(138, 10);
    const QImage francais = image(c);
    // The letter is red, in the top-left cell and the bottom-right one.
    const int W = c.width(), H = c.height();
    QVERIFY(pixelsProches(francais, QRect(0, 0, W * 3 / 10, H / 5), Qt::red) > 10);
    QVERIFY(pixelsProches(francais, QRect(W * 7 / 10, H * 3 / 5, W * 3 / 10 - 1, H / 4), Qt::red) > 10);

    reglages().lang = 2;  // "R" is "K" there
    const QImage anglais = image(c);
    QVERIFY(difference(francais, anglais) > 0.001);
    // Only the corner cells change: the picture stays.
    QCOMPARE(anglais.copy(W / 3, H / 4, W / 3, H / 2), francais.copy(W / 3, H / 4, W / 3, H / 2));
  }

  void chaqueCarteDeChaquePaquetEstDistincte_data() {
    QTest::addColumn<int>("paquet");
    QTest::newRow("French") << int{Paquet::francais};
    QTest::newRow("Swiss-German") << int{Paquet::suisse};
  }
  void chaqueCarteDeChaquePaquetEstDistincte() {
    QFETCH(int, paquet);
    chargerLettresSuisses();
    std::vector<std::pair<QString, QImage>> faces;
    for (int couleur = 1; couleur <= 4; ++couleur)
      for (int rang = 6; rang <= 14; ++rang)
        faces.emplace_back(QStringLiteral("%1/%2").arg(couleur).arg(rang), face(paquet, couleur, rang));
    for (size_t i = 0; i < faces.size(); ++i) {
      // The picture of the deck is there: more than the corner index on a blank face.
      QVERIFY2(difference(faces[i].second, face(paquet, 0, 0)) > 0.05, qPrintable(faces[i].first));
      for (size_t j = i + 1; j < faces.size(); ++j)
        QVERIFY2(difference(faces[i].second, faces[j].second) > 0.005,
                 qPrintable(faces[i].first + QStringLiteral(" = ") + faces[j].first));
    }
  }

  void lesDeuxPaquetsDifferentPourChaqueCarte() {
    chargerLettresSuisses();
    for (int couleur = 1; couleur <= 4; ++couleur)
      for (int rang = 6; rang <= 14; ++rang)
        QVERIFY2(difference(face(Paquet::francais, couleur, rang), face(Paquet::suisse, couleur, rang)) > 0.05,
                 qPrintable(QStringLiteral("%1/%2").arg(couleur).arg(rang)));
    // The backs too.
    auto dos = [](int paquet) {
      reglages().paquet = paquet;
      card c;
      c.resize(138, 10);
      return image(c);
    };
    QVERIFY(difference(dos(Paquet::francais), dos(Paquet::suisse)) > 0.2);
  }

  void indiceSuisseDistinctSansCouleur() {
    // The corner index carries the suit's sign: seen as ink on paper, without colour, the
    // four suits of a rank still differ there, even where the letter is the same.
    chargerLettresSuisses();
    auto encre = [](const QImage& img) {
      QImage masque(img.size(), QImage::Format_Grayscale8);
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) masque.setPixel(x, y, qGray(img.pixel(x, y)) < 200 ? 0 : 255);
      return masque;
    };
    for (int rang = 6; rang <= 14; ++rang) {
      std::vector<QImage> coins;
      for (int couleur = 1; couleur <= 4; ++couleur) {
        const QImage img = face(Paquet::suisse, couleur, rang, 300);
        coins.push_back(
            encre(img.copy(0, 0, img.width() * 3 / 10, img.height() / 4).convertToFormat(QImage::Format_RGB32)));
      }
      for (size_t i = 0; i < coins.size(); ++i)
        for (size_t j = i + 1; j < coins.size(); ++j)
          QVERIFY2(difference(coins[i].convertToFormat(QImage::Format_RGB32),
                              coins[j].convertToFormat(QImage::Format_RGB32)) > 0.01,
                   qPrintable(QStringLiteral("rank %1, suits %2 and %3").arg(rang).arg(i + 1).arg(j + 1)));
    }
  }

  void lettresSuissesDuCatalogue() {
    // The König is "K" in German and "R" in French; the picture stays.
    chargerLettresSuisses();
    const QImage francais = face(Paquet::suisse, 4, 13);
    reglages().lang = 2;
    const QImage allemand = face(Paquet::suisse, 4, 13);
    QVERIFY(difference(francais, allemand) > 0.001);
    const int W = francais.width(), H = francais.height();
    QCOMPARE(allemand.copy(W / 3, H / 4, W / 3, H / 2), francais.copy(W / 3, H / 4, W / 3, H / 2));
    QCOMPARE(paquets()[Paquet::suisse].indice(13), QStringLiteral("K"));
    QCOMPARE(paquets()[Paquet::suisse].indice(11), QStringLiteral("U"));
    QCOMPARE(paquets()[Paquet::suisse].indice(10), QStringLiteral("10"));
    QCOMPARE(paquets()[Paquet::francais].indice(13), QStringLiteral("K"));
  }

  void paquetInconnuDonneLesCartesFrancaises() {
    reglages().paquet = 7;
    QCOMPARE(paquetChoisi().numero(), Paquet::francais);
    reglages().paquet = -1;
    QCOMPARE(paquetChoisi().numero(), Paquet::francais);
  }

  void dixCentreCommeUnTout() {
    // The "10" of the corners is centred where a one-figure index would be.
    card c;
    carte dix(4, 10);
    c.setCarte_v(dix);
    c.setMasque(false);
    c.resize(300, 10);
    const QImage img = image(c);
    const int W = c.width(), H = c.height();
    // Red pixels of the bottom-right index, below the last row of pips.
    int gauche = W, droite = -1;
    for (int y = H * 7 / 10; y < H * 9 / 10; ++y)
      for (int x = W / 2; x < W; ++x)
        if (img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).green() < 80) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
    QVERIFY(droite > gauche);
    QVERIFY(std::abs((gauche + droite) / 2.0 - 0.8 * W) < 0.03 * W);
  }

  void highLightRedessineSansChangerLImage() {
    card c;
    carte as(1, 14);
    c.setCarte_v(as);
    c.setMasque(false);
    c.resize(69, 113);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    const QImage avant = image(c);
    CompteurPeintures compteur(c);
    c.setHighLight(true);
    QTRY_VERIFY(compteur.n > 0);
    QVERIFY(c.HighLight());
    QCOMPARE(image(c), avant);
  }

  void evenementsDeLaSouris() {
    card c;
    c.resize(69, 113);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    QSignalSpy clic(&c, &card::Click);
    QSignalSpy double_(&c, &card::DblClick);
    QSignalSpy mouvement(&c, &card::MouseMove);
    QTest::mouseMove(&c, QPoint(10, 10));
    QTest::mouseMove(&c, QPoint(20, 30));
    QTRY_VERIFY(mouvement.count() >= 1);
    QTest::mouseClick(&c, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clic.count(), 1);
    QTest::mouseDClick(&c, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(double_.count(), 1);
  }

 private:
  // The test catalogue with the Swiss deck's letters: French in slot 1, German in slot 2.
  void chargerLettresSuisses() {
    chargerCatalogue(dossier_, {{{"", "Pique", "Spades"}, "Pique"},
                                {{"", "Coeur", "Hearts"}, "Coeur"},
                                {{"", "R", "K"}, "R"},
                                {{"", "U", "U"}, "Under (lettre)"},
                                {{"", "O", "O"}, "Ober (lettre)"},
                                {{"", "R", "K"}, "König (lettre)"},
                                {{"", "A", "A"}, "As (lettre)"}});
  }

  QTemporaryDir dossier_;
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestCard)
#include "card_test.moc"
