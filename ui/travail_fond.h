#pragma once
// One line of work the table runs off the window's thread (a computer seat thinking, the hint,
// the Expert's duplicate deal): each job gets a stop token, a new job stops the one before, and
// a job's answer reaches the window's thread only if nobody stopped it meanwhile. Stopping (the
// game moved on, the window closes) makes the work end early; its answer is dropped.
#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent>
#include <functional>
#include <memory>
#include <stop_token>
#include <type_traits>
#include <utility>

class TravailEnFond {
 public:
  // Answers are delivered through `contexte`'s thread (the window's), never after it is gone.
  explicit TravailEnFond(QObject& contexte) : contexte_(contexte) {}
  ~TravailEnFond() { arreter(); }
  TravailEnFond(const TravailEnFond&) = delete;
  TravailEnFond& operator=(const TravailEnFond&) = delete;

  // Runs `travail(std::stop_token)` on a worker and hands its result to `livrer` on the window's
  // thread, unless the job was stopped first.
  template <class Travail, class Livrer>
  void lancer(Travail travail, Livrer livrer) {
    using Resultat = std::invoke_result_t<Travail&, std::stop_token>;
    arreter();
    auto arret = std::make_shared<std::stop_source>();
    etat_->courant = arret;
    ++etat_->nonTermines;
    auto* veilleur = new QFutureWatcher<Resultat>(&contexte_);
    QObject::connect(veilleur, &QFutureWatcherBase::finished, &contexte_,
                     [etat = etat_, veilleur, arret, livrer = std::move(livrer)]() mutable {
                       veilleur->deleteLater();
                       --etat->nonTermines;
                       const bool arrete = arret->stop_requested() || etat->courant != arret;
                       if (!arrete) etat->courant.reset();
                       if (etat->termine) etat->termine();
                       if (!arrete) livrer(veilleur->result());
                     });
    veilleur->setFuture(
        QtConcurrent::run([travail = std::move(travail), arret]() mutable { return travail(arret->get_token()); }));
  }

  // Stops the job under way, if any: its answer will not be delivered.
  void arreter() {
    if (etat_->courant) etat_->courant->request_stop();
    etat_->courant.reset();
  }
  // A job nobody stopped is under way.
  bool actif() const { return etat_->courant != nullptr; }
  // Jobs whose worker has not returned yet, stopped ones included.
  int nonTermines() const { return etat_->nonTermines; }
  // Called on the window's thread each time a job's worker returns, stopped or not, before its
  // answer is delivered.
  void siTermine(std::function<void()> f) { etat_->termine = std::move(f); }

 private:
  // Shared with the jobs' watchers, which may outlive this object by a few events.
  struct Etat {
    std::shared_ptr<std::stop_source> courant;
    int nonTermines = 0;
    std::function<void()> termine;
  };
  QObject& contexte_;
  std::shared_ptr<Etat> etat_ = std::make_shared<Etat>();
};
