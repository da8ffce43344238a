#include "ui/sauvegarde.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "texts/catalogue.h"
#include "texts/settings.h"
#include "ui/fcatout.h"
#include "ui/fendgame.h"
#include "ui/fmain.h"
#include "ui/fstats.h"
#include "ui/messages.h"
#include "ui/numeros.h"

namespace {

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

// The rules and the level of the computer players, under their names in the catalogue (the
// title bar, the options list); the usual Chibre stays empty, as in the games kept before there
// were other rules.
InfosPartie infosPartie(const partie& p) {
  QString regles;
  switch (p.regles().prereglage) {
    case Prereglage::chibre: break;
    case Prereglage::schieber: regles = QStringLiteral("Schieber"); break;
    case Prereglage::personnalise: regles = QStringLiteral("Règles personnalisées"); break;
  }
  return {regles, reglages().niveau == 1 ? QStringLiteral("Expert") : QStringLiteral("Classique")};
}

}  // namespace

QString Sauvegarde::dossierDonnees() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

Sauvegarde::Sauvegarde(fmain& fenetre, QString dossier) : QObject(&fenetre), fenetre_(fenetre) {
  base_ = BaseParties::ouvrir(dossier, avertissements_);
  fenetre_.installEventFilter(this);
  fenetre_.p().setSuivi([this] { enregistrer(); });
  auto* stats = new QShortcut(QKeySequence(Qt::Key_F9), &fenetre_);
  connect(stats, &QShortcut::activated, this, &Sauvegarde::ouvrirStatistiques);
  // Whatever way the run ends, the game as it stands is written first.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    enFermeture_ = true;
    enregistrer(true);
    fermee_ = true;
  });
  trace_ = !qEnvironmentVariableIsEmpty("MORVANNE_JEU_AUTO");
}

Sauvegarde::~Sauvegarde() {
  // The window's game outlives nothing of this: it must not call back here.
  fenetre_.p().setSuivi({});
}

bool Sauvegarde::reprendre() {
  std::optional<EtatPartie> e = base_->reprendre(avertissements_);
  if (!e) {
    // A new game: its row and its first save.
    enregistrer();
    return false;
  }
  partie& p = fenetre_.p();
  try {
    restaurer(p, *e);
  } catch (const EtatIllisible& ex) {
    avertissements_.push_back({AvertissementBase::Genre::partieIllisible, base_->chemin(), {}, ex.what()});
    return false;
  }
  reprise_ = true;
  fenetre_.partieRestauree();
  if (trace_) {
    std::fprintf(stderr, "morvanne: resumed sequence %lld cards %d deals %zu\n",
                 static_cast<long long>(base_->sequence()), e->cartesJouees(), e->donnes.size());
    std::fflush(stderr);
  }
  return true;
}

void Sauvegarde::montrerPartie() {
  fenetre_.montrerPartieRestauree();
  if (trace_) demarrerJeuAuto();
}

QStringList Sauvegarde::textesAvertissements(const std::vector<AvertissementBase>& avertissements) {
  QStringList textes;
  for (const AvertissementBase& a : avertissements) {
    using Genre = AvertissementBase::Genre;
    QString t;
    switch (a.genre) {
      case Genre::abimee:
        if (a.misDeCote.isEmpty())
          t = texte("La base de données des parties est abîmée (%1) : cette partie ne sera pas sauvegardée.")
                  .arg(a.chemin);
        else if (a.partieEnCoursGardee)
          t = texte(
                  "La base de données des parties était abîmée : elle a été mise de côté sous %1 et une nouvelle a "
                  "été créée avec ce qui a pu en être relu : la partie en cours, %2 parties et %3 donnes de "
                  "l'historique.")
                  .arg(a.misDeCote)
                  .arg(a.partiesGardees)
                  .arg(a.donnesGardees);
        else if (a.partiesGardees > 0)
          t = texte(
                  "La base de données des parties était abîmée : elle a été mise de côté sous %1 et une nouvelle a "
                  "été créée avec ce qui a pu en être relu : %2 parties et %3 donnes de l'historique.")
                  .arg(a.misDeCote)
                  .arg(a.partiesGardees)
                  .arg(a.donnesGardees);
        else
          t = texte(
                  "La base de données des parties était abîmée : elle a été mise de côté sous %1 et une "
                  "nouvelle a été créée.")
                  .arg(a.misDeCote);
        break;
      case Genre::plusRecente:
        t = a.misDeCote.isEmpty()
                ? texte(
                      "La base de données des parties vient d'une version plus récente du jeu (%1) : cette partie "
                      "ne sera pas sauvegardée.")
                      .arg(a.chemin)
                : texte(
                      "La base de données des parties vient d'une version plus récente du jeu : elle a été mise de "
                      "côté sous %1 et une nouvelle a été créée.")
                      .arg(a.misDeCote);
        break;
      case Genre::inaccessible:
        t = texte("Le dossier des données (%1) ne peut pas être écrit : cette partie ne sera pas sauvegardée.")
                .arg(a.chemin);
        break;
      case Genre::partieIllisible:
        t = texte(
            "La partie sauvegardée n'a pas pu être relue : elle a été mise de côté et une nouvelle partie "
            "commence.");
        break;
      case Genre::abimeeEnJeu:
        t = texte(
                "La base de données des parties s'est abîmée pendant le jeu : elle a été mise de côté sous %1. La "
                "nouvelle garde la partie en cours et ce qui a pu être relu de l'historique : %2 parties, %3 donnes.")
                .arg(a.misDeCote)
                .arg(a.partiesGardees)
                .arg(a.donnesGardees);
        break;
      case Genre::disparueEnJeu:
        t = texte(
                "La base de données des parties a disparu pendant le jeu : une nouvelle a été écrite sous %1 avec la "
                "partie en cours et ce qui a pu être relu de l'historique : %2 parties, %3 donnes.")
                .arg(a.chemin)
                .arg(a.partiesGardees)
                .arg(a.donnesGardees);
        break;
      case Genre::autreCopie:
        t = texte(
            "Le jeu est déjà ouvert dans une autre fenêtre : cette partie-ci ne sera pas reprise au prochain "
            "démarrage.");
        break;
    }
    textes << t;
  }
  return textes;
}

void Sauvegarde::avertir() {
  averti_ = true;
  for (const QString& t : textesAvertissements()) {
    if (trace_) std::fprintf(stderr, "morvanne: warning: %s\n", qPrintable(t));
    avertissement(&fenetre_, QStringLiteral("Morvanne"), t);
  }
}

void Sauvegarde::enregistrer(bool verifierTout) {
  if (fermee_) return;
  const EtatPartie e = instantane(fenetre_.p());
  const InfosPartie infos = infosPartie(fenetre_.p());
  bool ok = base_->enregistrer(e, infos, verifierTout);
  if (!ok && base_->abimee()) {
    // The game is whole in memory: a fresh database takes it at once, with the history that
    // can still be read, and the damaged file is kept aside.
    if (trace_) std::fprintf(stderr, "morvanne: damaged: %s\n", qPrintable(base_->erreur()));
    std::vector<AvertissementBase> nouveaux;
    ok = base_->remplacer(e, infos, nouveaux);
    avertissements_.insert(avertissements_.end(), nouveaux.begin(), nouveaux.end());
    // Before the start's warnings are shown, it waits to be shown with them; while the window
    // closes it is shown at once, as nothing would come after.
    if (averti_ || enFermeture_) {
      for (const QString& t : textesAvertissements(nouveaux)) {
        if (trace_) std::fprintf(stderr, "morvanne: warning: %s\n", qPrintable(t));
        if (enFermeture_)
          avertissement(&fenetre_, QStringLiteral("Morvanne"), t);
        else
          QTimer::singleShot(0, &fenetre_, [this, t] { avertissement(&fenetre_, QStringLiteral("Morvanne"), t); });
      }
    }
    if (ok) echecSignale_ = false;
  }
  if (!ok) {
    if (trace_) std::fprintf(stderr, "morvanne: save failed: %s\n", qPrintable(base_->erreur()));
    // Told once: the play goes on, and every later move tries again.
    if (!echecSignale_) {
      echecSignale_ = true;
      const QString t = texte("La partie n'a pas pu être sauvegardée : %1").arg(base_->erreur());
      QTimer::singleShot(0, &fenetre_, [this, t] { avertissement(&fenetre_, QStringLiteral("Morvanne"), t); });
    }
    return;
  }
  if (trace_) {
    std::fprintf(stderr, "morvanne: saved sequence %lld game %lld deals %zu\n",
                 static_cast<long long>(base_->sequence()), static_cast<long long>(base_->partieCourante()),
                 fenetre_.p().donnesJouees().size());
    std::fflush(stderr);
  }
}

bool Sauvegarde::eventFilter(QObject* o, QEvent* e) {
  // Before the window's own closing, which ends the game.
  if (o == &fenetre_ && e->type() == QEvent::Close && !fermee_) {
    // The last save reads the whole file first: a damage found now still has the game to write.
    enFermeture_ = true;
    enregistrer(true);
    base_->abandonnerSiNonSauvee();
    fermee_ = true;
  }
  return QObject::eventFilter(o, e);
}

void Sauvegarde::ouvrirStatistiques() {
  fStats::Action action = fStats::Action::aucune;
  std::optional<DonneArchivee> choisie;
  {
    const fmain::Pause pause = fenetre_.suspendre();
    fStats stats(*base_, &fenetre_);
    executerModal(stats);
    action = stats.action();
    choisie = stats.donneChoisie();
  }
  if (action == fStats::Action::aucune || !choisie || !choisie->regles) return;
  const ResultatDonne& r = choisie->resultat;
  if (action == fStats::Action::rejouer) {
    fenetre_.rejouerDonne(r.deroulement.mains, r.deroulement.premier, *choisie->regles);
    return;
  }
  // The totals its game had before it, from the deals before it.
  std::vector<ResultatDonne> avant;
  for (const DonneArchivee& d : base_->donnesDe(choisie->partie))
    if (d.numero < choisie->numero) avant.push_back(d.resultat);
  fenetre_.montrerRevue(
      r, *choisie->regles, totauxDe(avant),
      QString::fromStdString(getTexte("Donne")) +
          QStringLiteral(" %1 \u2014 %2").arg(choisie->numero).arg(numeroAffiche(r.deroulement, *choisie->regles)));
}

// Automated play for the reliability runs (MORVANNE_JEU_AUTO set): the computer plays every
// seat at full speed, collects every trick and starts a new game when one ends.
void Sauvegarde::demarrerJeuAuto() {
  reglages().ap = true;
  reglages().acpfm = true;
  reglages().sm = false;
  if (fenetre_.dialogueAtoutVisible()) fenetre_.dialogueAtout().hide();
  auto_ = new QTimer(this);
  auto_->setInterval(
      qEnvironmentVariableIntValue("MORVANNE_JEU_AUTO") > 1 ? qEnvironmentVariableIntValue("MORVANNE_JEU_AUTO") : 5);
  connect(auto_, &QTimer::timeout, this, &Sauvegarde::pasAuto);
  auto_->start();
}

void Sauvegarde::pasAuto() {
  partie& p = fenetre_.p();
  if (p.etape() == partie::Etape::finPartie) {
    fenetre_.dialogueFin().hide();
    fenetre_.newGame();
    return;
  }
  if (p.etape() == partie::Etape::ramassage) {
    fenetre_.ramasser();
    return;
  }
  if (p.etape() == partie::Etape::atoutApresChibre) {
    fenetre_.dialogueAtout().hide();
    return;
  }
  fenetre_.AskPlay(true);
}
