#pragma once
// The card control: one playing card, face up or face down, drawn at any size.
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "engine/carte.h"
#include "ui/images.h"

class QPainter;

class card : public QWidget {
  Q_OBJECT

 public:
  explicit card(QWidget* parent = nullptr);
  ~card() override;

  // The card shown, a value of its own: the control holds nothing of the game. A control that
  // never got a card shows the default card (key "0").
  const carte& Carte_v() const { return carte_; }
  // Same key as the card shown: nothing changes, nothing is drawn again.
  void setCarte_v(const carte& c);
  // The slot shows no card any more (the default card again).
  void oublierCarte();

  bool masque() const { return masque_; }
  void setMasque(bool m);
  bool HighLight() const { return highLight_; }
  void setHighLight(bool h);
  int16_t SignSize() const { return signSize_; }
  // The keyboard's place in the hand: a frame around the card.
  bool focusClavier() const { return focusClavier_; }
  void setFocusClavier(bool f);
  // The card the hint suggests: a second frame, in another colour than the keyboard's.
  bool conseil() const { return conseil_; }
  void setConseil(bool c);
  // A card the rules refuse now: drawn dimmed.
  bool terne() const { return terne_; }
  void setTerne(bool t);

  // Where the pictures come from; the compiled-in art when none is given.
  void setImages(SourceImages source);

  void Refresh();

  // Drawing steps, run from the paint handler.
  void CalcSizeSign();
  void Sign(QPainter& p, int colonne, int rangee, const QString& lettre);
  bool Paint_(QPainter& p);

  QSize sizeHint() const override;

 signals:
  void MouseMove();
  // The mouse has left the card.
  void MouseLeave();
  void DblClick();
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  // The face or the back, from the picture cache; the frames and the dimming go over it.
  QPixmap picture();
  void DessinerFace(QPainter& p);
  void Redraw(QPainter& p);
  QSvgRenderer* image(const QString& nom);

  carte carte_;
  bool masque_ = true;
  bool focusClavier_ = false;
  bool terne_ = false;
  bool conseil_ = false;
  bool highLight_ = false;
  int16_t signSize_ = 0;
  bool apresDoubleClic_ = false;
  SourceImages images_;
  std::unique_ptr<ImagesCartes> imagesPropres_;
};

// Every card control paints again, e.g. after a change of deck.
void repeindreCartes();

// Height of a card for a width, in the proportions of the real cards (1035 x 1695).
int hauteurCarte(int largeur);
