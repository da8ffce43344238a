#include "ui/accessibilite.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "engine/equipes.h"
#include "engine/partie.h"
#include "texts/catalogue.h"
#include "texts/settings.h"
#include "ui/card.h"
#include "ui/fcatout.h"
#include "ui/fmain.h"
#include "ui/paquet.h"
#include "ui/traduction.h"

namespace {

// How long a piece of news stays in the notification at least, in milliseconds.
constexpr qint64 kTenueNouvelle = 700;
// The news kept for the next notification at most.
constexpr qsizetype kNouvellesAuPlus = 16;

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

// "Marcus : as de pique", "Votre équipe : 57": a name and what it has, in the language's
// own way of joining them.
QString paire(const QString& qui, const QString& quoi) { return texte("%1 : %2").arg(qui, quoi); }

// A card control as the screen reader sees it. The user's cards are buttons that play
// themselves, the one under the keyboard's frame holding the focus; the others are pictures.
class CarteAccessible : public QAccessibleWidget {
 public:
  explicit CarteAccessible(card* c) : QAccessibleWidget(c, QAccessible::Graphic) {}

  card& carteVue() const { return *static_cast<card*>(widget()); }
  bool dansLaMain() const { return widget()->objectName() == QLatin1String("j1"); }

  QAccessible::Role role() const override { return dansLaMain() ? QAccessible::Button : QAccessible::Graphic; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      // The table names the cards of the hands and of the trick; the others (the big card, the
      // last trick) say their card. A slot put away says nothing.
      const QString nom = widget()->accessibleName();
      if (!nom.isEmpty() || widget()->isHidden()) return nom;
      return nomAccessibleCarte(carteVue());
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (dansLaMain()) {
      // The table keeps the keyboard; the frame is where it points in the hand.
      s.focusable = true;
      s.focused = carteVue().focusClavier() && !widget()->isHidden();
    }
    return s;
  }

  QStringList actionNames() const override {
    if (dansLaMain()) return {QAccessibleActionInterface::pressAction()};
    return QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    // Pressing a card of the hand plays it, as a click does.
    if (dansLaMain() && action == QAccessibleActionInterface::pressAction()) {
      emit carteVue().Click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (dansLaMain() && action == QAccessibleActionInterface::pressAction()) {
      const int place = widget()->property("index").toInt();
      return {QStringLiteral("Return"), QString::number(place + 1)};
    }
    return QAccessibleWidget::keyBindingsForAction(action);
  }
};

// The announcement: a notification, which screen readers speak when it shows.
class AvisAccessible : public QAccessibleWidget {
 public:
  explicit AvisAccessible(Avis* a) : QAccessibleWidget(a, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<Avis*>(widget())->texte();
    return QAccessibleWidget::text(t);
  }
};

// The table: a window of its own to the screen reader, not a pane. Its cards overlap, each
// slot of a hand above the next, so their stacking runs against the hand; the screen reader
// reads each hand from its first slot, like the eye.
class TableAccessible : public QAccessibleWidget {
 public:
  explicit TableAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(enfants().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> e = enfants();
    if (index < 0 || index >= static_cast<int>(e.size())) return nullptr;
    return QAccessible::queryAccessibleInterface(e[static_cast<size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    if (enfant == nullptr) return -1;
    const std::vector<QWidget*> e = enfants();
    const auto it = std::find(e.begin(), e.end(), enfant->object());
    return it == e.end() ? -1 : static_cast<int>(it - e.begin());
  }

 private:
  std::vector<QWidget*> enfants() const {
    std::vector<QWidget*> e;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow()) e.push_back(w);
    }
    // Each hand's places keep their places in the list, filled in the hand's order.
    for (const char* main : {"j1", "j2", "j3", "j4"}) {
      std::vector<size_t> places;
      std::vector<QWidget*> cartes;
      for (size_t i = 0; i < e.size(); ++i)
        if (e[i]->objectName() == QLatin1String(main)) {
          places.push_back(i);
          cartes.push_back(e[i]);
        }
      std::stable_sort(cartes.begin(), cartes.end(), [](const QWidget* a, const QWidget* b) {
        return a->property("index").toInt() < b->property("index").toInt();
      });
      for (size_t k = 0; k < places.size(); ++k) e[places[k]] = cartes[k];
    }
    return e;
  }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* objet) {
  if (objet == nullptr || !objet->isWidgetType()) return nullptr;
  if (classe == QLatin1String("card")) return new CarteAccessible(static_cast<card*>(objet));
  if (classe == QLatin1String("Avis")) return new AvisAccessible(static_cast<Avis*>(objet));
  if (classe == QLatin1String("fmain")) return new TableAccessible(static_cast<QWidget*>(objet));
  return nullptr;
}

// Sentences joined into one announcement, each ending as it should.
QString enPhrases(const QStringList& phrases) {
  QString tout;
  for (const QString& p : phrases) {
    if (p.isEmpty()) continue;
    if (!tout.isEmpty()) {
      const QChar fin = tout.back();
      if (fin != QLatin1Char('.') && fin != QLatin1Char('!') && fin != QLatin1Char('?')) tout += QLatin1Char('.');
      tout += QLatin1Char(' ');
    }
    tout += p;
  }
  return tout;
}

}  // namespace

void installerAccessibilite() {
  static const bool installee = [] {
    QAccessible::installFactory(fabrique);
    return true;
  }();
  static_cast<void>(installee);
}

QString nomAccessibleCarte(card& c) {
  if (c.masque()) return texte("carte cachée");
  const carte& k = c.Carte_v();
  if (k.index() < 0) return {};
  return paquetChoisi().nomCarte(k.index());
}

Avis::Avis(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Shown, so screen readers take it for a live notification, but a single pixel under the
  // bar that paints nothing.
  setGeometry(0, 0, 1, 1);
}

void Avis::dire(const QString& t) {
  // A notification is spoken when it shows: it goes, takes the text and comes back, so each
  // piece of news is a change from hidden to shown.
  QAccessibleEvent cache(this, QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&cache);
  texte_ = t;
  QAccessibleEvent nom(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nom);
  QAccessibleEvent montre(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&montre);
  emit dit(texte_);
}

AccessibiliteTable::AccessibiliteTable(fmain& table) : QObject(&table), table_(table) {
  installerAccessibilite();
  avis_ = new Avis(&table);
  avis_->lower();
  table.installEventFilter(this);
}

void AccessibiliteTable::nommer(QWidget& w, const QString& nom) {
  if (w.accessibleName() != nom) w.setAccessibleName(nom);
}

void AccessibiliteTable::actualiser() {
  partie& p = table_.p();
  const bool nouvellePartie = p.numeroPartie() != partie_;

  // The user's hand: each card, and whether the rules let it be played now. Not while a card
  // flies: the table takes no move before it lands.
  const bool aMoi =
      p.joueur == 1 && p.etape() == partie::Etape::carte && p.atout != 0 && !reglages().ap && !table_.cartesEnVol();
  for (int i = 0; i < 9; ++i) {
    card& s = table_.slot(1, i);
    if (s.isHidden()) {
      nommer(s, QString());
      continue;
    }
    QString nom = nomAccessibleCarte(s);
    if (aMoi)
      nom += QStringLiteral(", ") +
             texte(p.verifierCarte(s.Carte_v()) == partie::Refus::aucun ? "jouable" : "pas jouable");
    nommer(s, nom);
  }
  for (uint8_t siege = 2; siege <= 4; ++siege)
    for (int i = 0; i < 9; ++i) {
      card& s = table_.slot(siege, i);
      nommer(s, s.isHidden() ? QString() : nomAccessibleCarte(s));
    }

  // The trick: each card with the one who played it.
  std::array<QString, 4> surLaTable{};
  uint8_t siege = p.joueurDebut;
  for (carte* c : p.tasMilieu) {
    if (siege < 1 || siege > 4) break;
    surLaTable[siege - 1u] = paire(table_.nomJoueur(siege).text(), paquetChoisi().nomCarte(c->index()));
    siege = siegeSuivant(siege);
  }
  for (uint8_t s = 1; s <= 4; ++s) nommer(table_.carteTable(s), surLaTable[s - 1u]);

  const int32_t plis = p.tasOut.Count();
  if (!nouvellePartie && plis > plisRamasses_ && plis >= 4) {
    const uint8_t gagnant = p.gagneePar(p.tasOut.Item(plis));
    if (gagnant >= 1 && gagnant <= 4)
      annoncer(texte("Dernier pli") + QStringLiteral(" - ") + texte("ramassé par") + QLatin1Char(' ') +
               table_.nomJoueur(gagnant).text());
  }
  plisRamasses_ = plis;

  // The trump, beside its caption: the sign alone says nothing aloud.
  const QString atout = p.atout != 0 ? nomMode(p.atout) : texte("aucun");
  QString nomAtout = atout;
  if (p.atout != 0 && p.multiplicateur() > 1)
    nomAtout += QStringLiteral(" \u00D7") + QString::number(p.multiplicateur());
  // The caption as the catalogue words it: a game put back at start-up is drawn before the
  // window's captions are translated, while the label still holds its design text.
  const QLabel* legende = table_.atoutInfo().parentWidget()->findChild<QLabel*>(QStringLiteral("Label1"));
  const QString motAtout =
      legende != nullptr
          ? QString::fromStdString(getTexteDefaut(cleTraduction(*legende).toStdString(), legende->text().toStdString()))
          : QString();
  nommer(table_.atoutInfo(), motAtout.isEmpty() ? nomAtout : motAtout + QLatin1Char(' ') + nomAtout);
  if (!nouvellePartie && p.atout != 0 && p.atout != atout_) annoncer(table_.atoutInfo().accessibleName());
  atout_ = p.atout;

  // The scores, each with its team.
  nommer(table_.points(1), paire(texte("Votre équipe"), table_.points(1).text()));
  nommer(table_.points(2), paire(texte("Equipe adverse"), table_.points(2).text()));

  // Whose turn: the yellow name, in words.
  for (uint8_t s = 1; s <= 4; ++s) {
    QLabel& l = table_.nomJoueur(s);
    nommer(l, s == p.joueur ? l.text() + QStringLiteral(", ") + texte("à jouer") : l.text());
  }

  const bool ramassage = p.etape() == partie::Etape::ramassage;
  if (ramassage && !ramassage_) annoncer(texte("Pli complet : Entrée pour ramasser"));
  ramassage_ = ramassage;
  if (aMoi && !aMoi_) annoncer(texte("À vous de jouer"));
  aMoi_ = aMoi;

  // The bar's picture buttons, by what they do.
  nommer(table_.bDernierPli(), texte("Dernier pli"));
  nommer(table_.bConseil(), texte("Conseil"));
  nommer(table_.msgs2(), texte("Messages"));
  partie_ = p.numeroPartie();
}

void AccessibiliteTable::suivreLeCadre() {
  const int i = table_.focusMain();
  if (i < 0) return;
  card& s = table_.slot(1, i);
  if (s.isHidden() || !QAccessible::isActive()) return;
  QAccessibleEvent focus(&s, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void AccessibiliteTable::message(const QString& t) { annoncer(t); }

void AccessibiliteTable::cartePosee(uint8_t siege, const carte& c) {
  // Said as the card leaves the hand: the trick may be collected before it lands. The hand
  // stops offering its cards at once.
  annoncer(paire(table_.nomJoueur(siege).text(), paquetChoisi().nomCarte(c.index())));
  actualiser();
}

void AccessibiliteTable::annoncer(const QString& t) {
  nouvelles_.append(t);
  // News the reader has had no moment to say (the window busy, play at full speed) are stale
  // long before they pile up: the latest are said.
  if (nouvelles_.size() > kNouvellesAuPlus) nouvelles_.remove(0, nouvelles_.size() - kNouvellesAuPlus);
  if (nouvellesEnAttente_) return;
  nouvellesEnAttente_ = true;
  const qint64 tenue = derniereNouvelle_.isValid() ? kTenueNouvelle - derniereNouvelle_.elapsed() : 0;
  QTimer::singleShot(std::max<qint64>(0, tenue), this, &AccessibiliteTable::direLesNouvelles);
}

void AccessibiliteTable::direLesNouvelles() {
  nouvellesEnAttente_ = false;
  const QString tout = enPhrases(nouvelles_);
  nouvelles_.clear();
  if (tout.isEmpty()) return;
  derniereNouvelle_.start();
  avis_->dire(tout);
}

bool AccessibiliteTable::eventFilter(QObject* objet, QEvent* e) {
  // The window takes the keyboard back (its own focus announced first): the screen reader
  // goes back to the framed card.
  if (objet == &table_ && e->type() == QEvent::FocusIn) QTimer::singleShot(0, this, &AccessibiliteTable::suivreLeCadre);
  return QObject::eventFilter(objet, e);
}
