#include "ui/images.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

static void initialiserRessources() {
  // The resources live in a static library: make sure they are registered.
  Q_INIT_RESOURCE(art);
}

ImagesCartes::ImagesCartes() { initialiserRessources(); }
ImagesCartes::~ImagesCartes() = default;

QString cheminImage(const QString& nom) { return QStringLiteral(":/art/") + nom + QStringLiteral(".svg"); }

QSvgRenderer* ImagesCartes::image(const QString& nom) const {
  if (auto it = cache_.find(nom); it != cache_.end()) return it->second.get();
  std::unique_ptr<QSvgRenderer> r;
  const QString chemin = cheminImage(nom);
  if (!nom.isEmpty() && QFile::exists(chemin)) {
    r = std::make_unique<QSvgRenderer>(chemin);
    if (!r->isValid()) r.reset();
  }
  // A missing picture is remembered too, so it is not searched for at every paint.
  return cache_.emplace(nom, std::move(r)).first->second.get();
}

SourceImages ImagesCartes::source() const {
  return [this](const QString& nom) { return image(nom); };
}

QIcon iconeApplication() {
  initialiserRessources();
  QIcon icone;
  QSvgRenderer r(cheminImage(QStringLiteral("morvanne")));
  if (!r.isValid()) return icone;
  for (const int taille : {16, 24, 32, 48, 64, 128, 256}) {
    QImage img(taille, taille, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p);
    p.end();
    icone.addPixmap(QPixmap::fromImage(img));
  }
  return icone;
}

ImageSvg::ImageSvg(const QString& nom, QWidget* parent) : QWidget(parent), nom_(nom) {}
ImageSvg::~ImageSvg() = default;

void ImageSvg::setImages(SourceImages source) {
  images_ = std::move(source);
  update();
}

void ImageSvg::paintEvent(QPaintEvent*) {
  if (!images_) {
    imagesPropres_ = std::make_unique<ImagesCartes>();
    images_ = imagesPropres_->source();
  }
  if (QSvgRenderer* r = images_(nom_)) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    r->render(&p, QRectF(rect()));
  }
}
