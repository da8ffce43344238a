/*
 * Plays queued card flights one at a time. envoler appends a Vol and starts the queue when no
 * animation is running; suivant then takes flights off the front until one needs an animation, and
 * that animation's finished handler lands the card and calls suivant again. enCours_ is the one
 * running animation and vol_ the flight it moves; arreter clears both along with the queue. posees
 * is emitted whenever suivant leaves nothing running or queued.
 */
#include "ui/vols.h"

#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/card.h"

FileDeVols::FileDeVols(Table table, QObject* parent) : QObject(parent), table_(std::move(table)) {}

FileDeVols::~FileDeVols() = default;

void FileDeVols::envoler(card& source, card& destination, uint8_t ratio, std::function<void()> apres) {
  file_.push_back(Vol{&source, &destination, ratio, std::move(apres), {}, {}});
  if (enCours_ == nullptr) suivant();
}

void FileDeVols::suivant() {
  while (enCours_ == nullptr && !file_.empty()) {
    vol_ = std::move(file_.front());
    file_.pop_front();
    // A QPointer turns null once its card is destroyed, and apresLesVols queues both as null, so
    // only the action runs, keeping its place in the order.
    if (vol_.source.isNull() || vol_.destination.isNull()) {
      // A step with no card to fly: only its action, in its turn.
      if (vol_.apres) std::exchange(vol_.apres, {})();
      continue;
    }
    card& source = *vol_.source;
    card& destination = *vol_.destination;
    // The destination takes the source's card while hidden, and the source is hidden, so only one
    // copy shows; both geometries are read before any step moves the destination.
    destination.hide();
    destination.raise();
    destination.setCarte_v(source.Carte_v());
    source.hide();
    vol_.depart = source.geometry();
    vol_.arrivee = destination.geometry();
    destination.show();
    if (!table_.anime()) {
      atterrir();
      continue;
    }
    // The card goes through the same steps as it always has, one a screen frame.
    const int n = nombreEtapes(vol_.ratio);
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(static_cast<int>(n * table_.dureeImage.count()));
    connect(animation, &QVariantAnimation::valueChanged, this, [this, n](const QVariant& v) {
      if (!vol_.destination) return;
      // Progress becomes a step from 1 to n: with n = 4, v = 0.3 gives ceil(1.2) = 2, and v = 0
      // would give 0, so it is clamped to 1.
      const int i = std::clamp(static_cast<int>(std::ceil(v.toDouble() * n)), 1, n);
      vol_.destination->setGeometry(etapeMouvement(vol_.depart, vol_.arrivee, i, n));
    });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
      animation->deleteLater();
      // Cleared before suivant, whose loop only takes the next flight while nothing is running.
      enCours_ = nullptr;
      atterrir();
      suivant();
    });
    enCours_ = animation;
    animation->start();
  }
  if (!enVol()) emit posees();
}

void FileDeVols::atterrir() {
  if (vol_.destination) table_.replacer(*vol_.destination);
  if (vol_.source) {
    vol_.source->hide();
    table_.replacer(*vol_.source);
    vol_.source->show();
  }
  // The action is moved out before it is called, so it runs once even if it queues more flights.
  if (vol_.apres) std::exchange(vol_.apres, {})();
}

void FileDeVols::arreter() {
  if (enCours_ != nullptr) {
    QVariantAnimation* a = std::exchange(enCours_, nullptr);
    // Disconnected first, so no later signal from the dropped animation moves a card or starts the
    // next flight.
    a->disconnect(this);
    a->stop();
    a->deleteLater();
    if (vol_.destination) table_.replacer(*vol_.destination);
    if (vol_.source) table_.replacer(*vol_.source);
  }
  file_.clear();
  vol_ = Vol{};
}

void FileDeVols::apresLesVols(std::function<void()> action) {
  // With nothing running or queued the action runs at once; otherwise a card-less flight carries
  // it behind the others.
  if (!enVol()) {
    action();
    return;
  }
  file_.push_back(Vol{nullptr, nullptr, 0, std::move(action), {}, {}});
}
