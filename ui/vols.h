#pragma once
// The queue of card flights: one card flies at a time from its control to another, and each
// flight's action runs once it has landed. The queue knows nothing of the table it serves:
// what it needs of it comes in through `Table`.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>

#include "ui/motion.h"

class QVariantAnimation;
class card;

class FileDeVols : public QObject {
  Q_OBJECT

 public:
  // What the queue asks of the table.
  struct Table {
    // Whether a card flies step by step; otherwise it lands at once.
    std::function<bool()> anime;
    // Puts a control back at its own place on the table.
    std::function<void(QWidget&)> replacer;
    // How long one step of a flight lasts.
    std::chrono::milliseconds dureeImage = kDureeImage;
  };

  explicit FileDeVols(Table table, QObject* parent = nullptr);
  ~FileDeVols() override;
  FileDeVols(const FileDeVols&) = delete;
  FileDeVols& operator=(const FileDeVols&) = delete;

  // Flies the card of `source` to `destination` once the flights queued before have landed,
  // in nombreEtapes(ratio) steps; `apres` runs when it has landed. A control gone by its turn
  // is not flown; its action still runs.
  void envoler(card& source, card& destination, uint8_t ratio, std::function<void()> apres = {});
  // Runs after the queued flights have landed, at once when none is queued.
  void apresLesVols(std::function<void()> action);
  // Drops the flight under way, its controls put back, and everything queued, actions unrun.
  void arreter();
  // A flight is under way or queued.
  bool enVol() const { return enCours_ != nullptr || !file_.empty(); }

 signals:
  // The queue has run and nothing is left flying or queued.
  void posees();

 private:
  struct Vol {
    QPointer<card> source;
    QPointer<card> destination;
    uint8_t ratio = 1;
    std::function<void()> apres;
    QRect depart;
    QRect arrivee;
  };

  // The next flight starts when the one before lands.
  void suivant();
  void atterrir();

  Table table_;
  std::deque<Vol> file_;
  QVariantAnimation* enCours_ = nullptr;
  Vol vol_;  // the flight under way
};
