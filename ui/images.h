#pragma once
// The card and table pictures, looked up by name ("b", "p_v" ... "o_a", "hp1" ... "hp4",
// "embleme", "apropos_cartes", "apropos_sceau", "morvanne").
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QSvgRenderer;

// A lookup by picture name; null when there is no such picture.
using SourceImages = std::function<QSvgRenderer*(const QString& nom)>;

// The pictures compiled into the program, each parsed on first use and kept.
class ImagesCartes {
 public:
  ImagesCartes();
  ~ImagesCartes();
  ImagesCartes(const ImagesCartes&) = delete;
  ImagesCartes& operator=(const ImagesCartes&) = delete;

  QSvgRenderer* image(const QString& nom) const;
  // A lookup into this holder: it must outlive the controls given it.
  SourceImages source() const;

 private:
  mutable std::map<QString, std::unique_ptr<QSvgRenderer>> cache_;
};

// Resource path of a compiled-in picture.
QString cheminImage(const QString& nom);

// The application icon, rendered from its SVG at the usual sizes.
QIcon iconeApplication();

// A picture holder: one of the pictures above, drawn at the holder's size.
class ImageSvg : public QWidget {
  Q_OBJECT

 public:
  explicit ImageSvg(const QString& nom, QWidget* parent = nullptr);
  ~ImageSvg() override;

  QString nom() const { return nom_; }
  void setImages(SourceImages source);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString nom_;
  SourceImages images_;
  std::unique_ptr<ImagesCartes> imagesPropres_;
};
