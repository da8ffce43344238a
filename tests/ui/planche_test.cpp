// Draws the 36 faces and the back side by side into planche_cartes.png in the build
// folder (to look at), and checks each face: drawn, in its suit's colour, all different.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <vector>

#include "outils_ui.h"
#include "ui/card.h"
#include "ui/images.h"

namespace {

const QColor kCouleurs[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(0, 196, 0), QColor(255, 0, 0)};

int pixelsProches(const QImage& img, QColor c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor p = img.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 40) ++n;
    }
  return n;
}

int pixelsNonFond(const QImage& img, QRgb fond) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != fond) ++n;
  return n;
}

}  // namespace

class TestPlanche : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    reglages_ = std::make_unique<ReglagesTemporaires>();
    reglages().lang = 1;
    viderTextes();
  }
  void cleanup() { reglages_.reset(); }

  void toutesLesImagesExistent() {
    ImagesCartes images;
    QStringList noms = {QStringLiteral("b"), QStringLiteral("embleme"), QStringLiteral("apropos_cartes"),
                        QStringLiteral("apropos_sceau"), QStringLiteral("morvanne")};
    for (const char* s : {"p", "a", "t", "o"})
      for (const char* r : {"_v", "_d", "_r", "_a"}) noms << QLatin1String(s) + QLatin1String(r);
    for (int siege = 1; siege <= 4; ++siege) noms << QStringLiteral("hp%1").arg(siege);
    for (const QString& nom : noms) {
      QSvgRenderer* r = images.image(nom);
      QVERIFY2(r != nullptr && r->isValid(), qPrintable(nom));
    }
    QVERIFY(images.image(QStringLiteral("x_z")) == nullptr);
    QVERIFY(!iconeApplication().isNull());
  }

  void planche() {
    constexpr int kLargeur = 150;
    std::vector<carte> cartes;
    for (int s = 1; s <= 4; ++s)
      for (int r = 6; r <= 14; ++r) cartes.emplace_back(s, r);

    ImagesCartes images;
    std::vector<QImage> faces;
    QRgb fond = 0;
    for (carte& c : cartes) {
      card controle;
      controle.setImages(images.source());
      controle.setCarte_v(c);
      controle.setMasque(false);
      controle.resize(kLargeur, 10);
      faces.push_back(controle.grab().toImage().convertToFormat(QImage::Format_RGB32));
      fond = controle.palette().color(QPalette::Base).rgb();
    }
    card dos;
    dos.setImages(images.source());
    dos.resize(kLargeur, 10);
    const QImage imageDos = dos.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const int h = faces.front().height();
    QImage feuille((kLargeur + 10) * 10 + 10, (h + 10) * 4 + 10, QImage::Format_RGB32);
    feuille.fill(QColor(0, 128, 0));
    {
      QPainter p(&feuille);
      for (size_t i = 0; i < faces.size(); ++i)
        p.drawImage(QPoint(10 + static_cast<int>(i % 9) * (kLargeur + 10), 10 + static_cast<int>(i / 9) * (h + 10)),
                    faces[i]);
      p.drawImage(QPoint(10 + 9 * (kLargeur + 10), 10), imageDos);
    }
    QVERIFY(feuille.save(QStringLiteral(MORVANNE_PLANCHE)));

    for (size_t i = 0; i < faces.size(); ++i) {
      const carte& c = cartes[i];
      const QString nom = QString::fromStdString(c.GetKey());
      QCOMPARE(faces[i].height(), hauteurCarte(kLargeur));
      QVERIFY2(pixelsNonFond(faces[i], fond) > faces[i].width() * faces[i].height() / 50, qPrintable(nom));
      // Pips, indices and figures show the suit's colour.
      QVERIFY2(pixelsProches(faces[i], kCouleurs[c.carte_c - 1]) > 150, qPrintable(nom));
      for (size_t j = 0; j < i; ++j) QVERIFY2(faces[i] != faces[j], qPrintable(nom));
      QVERIFY(faces[i] != imageDos);
    }
  }

 private:
  std::unique_ptr<ReglagesTemporaires> reglages_;
};

QTEST_MAIN(TestPlanche)
#include "planche_test.moc"
