#pragma once
// What a screen reader finds on the table, through Qt's accessibility (AT-SPI on Linux):
// each card of the hand named with its state (playable or not, under the keyboard's frame),
// the trick with who played each card, the scores, the trump, whose turn it is, and the news
// of the game (cards played, tricks taken, messages) spoken as they come.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class card;
class carte;
class fmain;

// The accessible interfaces of the card control, the table's window and the announcement;
// installed once per process, before the first of them is asked for.
void installerAccessibilite();

// The words a card control says for its card: the card's name, or that it lies face down.
QString nomAccessibleCarte(card& c);

// Where the screen reader hears the news: a notification it speaks each time its text
// changes. It draws nothing and lets the mouse through.
class Avis : public QWidget {
  Q_OBJECT

 public:
  explicit Avis(QWidget* parent);
  QString texte() const { return texte_; }
  // Says the text: the notification takes it and shows itself again.
  void dire(const QString& texte);

 signals:
  void dit(const QString& texte);

 private:
  QString texte_;
};

class AccessibiliteTable : public QObject {
  Q_OBJECT

 public:
  explicit AccessibiliteTable(fmain& table);

  // Names and states after a refresh of the table; what changed in the game since the last
  // one is announced.
  void actualiser();
  // The keyboard's frame has moved: the screen reader's focus follows it to the card.
  void suivreLeCadre();
  // A new line of the message list, announced.
  void message(const QString& texte);
  // A seat has played a card: who and which, announced.
  void cartePosee(uint8_t siege, const carte& c);
  Avis& avis() const { return *avis_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void nommer(QWidget& w, const QString& nom);
  // News of one moment are said together, once the event that brought them is done. A piece of
  // news stays a moment before the next replaces it, so a screen reader, which reads the
  // notification after it shows, finds it there; what comes meanwhile is said with the next.
  void annoncer(const QString& texte);
  void direLesNouvelles();

  fmain& table_;
  Avis* avis_ = nullptr;
  QStringList nouvelles_;
  bool nouvellesEnAttente_ = false;
  QElapsedTimer derniereNouvelle_;
  // What the last refresh saw, to tell what is new.
  int32_t plisRamasses_ = 0;
  bool aMoi_ = false;
  bool ramassage_ = false;
  int atout_ = 0;
  uint32_t partie_ = 0;
};
