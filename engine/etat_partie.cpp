// Taking a complete snapshot of a game, putting it back, and its text form.
#include "engine/etat_partie.h"

#include <charconv>
#include <random>
#include <sstream>

namespace {

constexpr std::string_view kEntete = "morvanne-partie";
// Version 2 adds the game's rules and the runs' lengths; version 1 games are Chibre. Version 3 adds
// the announcements, match bonus and match-by-tricks switches. Version 4 adds the finish at the
// target and the disputed readings. Version 5 keeps the log as events, not sentences, and the
// announcements without their wording (an older log's lines are kept as they were written); and
// adds each finished deal's hands and plays, after the rules: the deals of older texts have none.
// Version 6 keeps the game as its moves, not its fields.
constexpr int kVersionInstantane = 5;
constexpr int kVersionTexte = 6;
// A clock beyond a century of play is no clock (and would overflow the time it is taken from).
constexpr int64_t kSecondesMax = int64_t{100} * 366 * 24 * 3600;
// Most moves a text may hold: a game of many deals with many take-backs stays far below it.
constexpr int64_t kCoupsMax = 200000;
// Longest texts the reader accepts: a message of the log or an announcement's wording,
// and the random generator's state (624 numbers).
constexpr size_t kTexteMax = 4096;
constexpr size_t kAleaMax = 16384;

std::vector<uint8_t> indexes(const jeu& j) {
  std::vector<uint8_t> v;
  v.reserve(static_cast<size_t>(j.Count()));
  for (const carte* c : j) v.push_back(static_cast<uint8_t>(c->index()));
  return v;
}

int64_t secondes(partie::Horloge::duration d) { return std::chrono::duration_cast<std::chrono::seconds>(d).count(); }

bool siege(int v) { return v >= 1 && v <= 4; }
bool siegeOuRien(int v) { return v >= 0 && v <= 4; }

// Everything restaurer() relies on, before anything of the game is touched.
void verifier(const EtatPartie& e) {
  auto faux = [](const std::string& pourquoi) { throw EtatIllisible(pourquoi); };
  if (e.paquet.size() != kNbCartes) faux("the deck holds " + std::to_string(e.paquet.size()) + " cards");
  uint64_t vus = 0;
  for (const uint8_t i : e.paquet) {
    if (i >= kNbCartes || ((vus >> i) & 1)) faux("the deck's order is not the 36 cards");
    vus |= uint64_t{1} << i;
  }
  vus = 0;
  auto placer = [&](const std::vector<uint8_t>& cartes, const char* ou) {
    for (const uint8_t i : cartes) {
      if (i >= kNbCartes || ((vus >> i) & 1)) faux(std::string("card ") + std::to_string(i) + " twice (" + ou + ")");
      vus |= uint64_t{1} << i;
    }
  };
  for (const auto& m : e.mains) {
    if (m.size() > 9) faux("a hand of " + std::to_string(m.size()) + " cards");
    placer(m, "hands");
  }
  placer(e.table, "table");
  placer(e.plis, "tricks");
  if (vus != (uint64_t{1} << kNbCartes) - 1) faux("cards are missing from the hands, the table and the tricks");
  if (e.petitTour < 1 || e.petitTour > 5) faux("petitTour " + std::to_string(e.petitTour));
  if (e.table.size() != e.petitTour - 1u) faux("the table does not match petitTour");
  if (e.plis.size() % 4 != 0) faux("the collected tricks are not whole");
  if (!siege(e.joueur) || !siege(e.joueurDebut) || !siege(e.joueurDebutTour) || !siege(e.donneur))
    faux("a seat out of range");
  if (!siegeOuRien(e.joueurQuiTient) || !siegeOuRien(e.atoutChoisiPar)) faux("a seat out of range");
  if (e.atout > kNbModes || (e.atout != 0 && !e.regles.modePermis(e.atout)))
    faux("playing mode " + std::to_string(e.atout));
  if (e.regles.cible <= 0) faux("target " + std::to_string(e.regles.cible));
  if (e.teamAtout < 1 || e.teamAtout > 2 || e.equipeGagnante > 2) faux("a team out of range");
  if (e.plie < 1 || e.plie > 10 || e.tour < 0 || e.tour > 1) faux("the trick count is out of range");
  if (e.journal.size() > partie::kMaxMessages) faux("the message log is too long");
  for (const Evenement& x : e.journal) {
    if (x.genre > Evenement::Genre::ligneAncienne || !siegeOuRien(x.siege) || x.equipe > 2 || x.carte >= kNbCartes ||
        x.mode > kNbModes)
      faux("an event of the log out of range");
    if (x.genre == Evenement::Genre::ligneAncienne && x.indice >= e.lignesAnciennes.size())
      faux("an old line of the log that is not there");
  }
  for (const Annonce& a : e.annonces)
    if (!siege(a.joueur)) faux("an announcement of no seat");
  for (const EtatPartie::Marques& m : e.marques)
    if (!siegeOuRien(m.joueePar) || !siegeOuRien(m.gagneePar)) faux("a card marked by no seat");
  for (const ResultatDonne& d : e.donnes) {
    if (d.atout > kNbModes || !siegeOuRien(d.choisiPar) || d.match > 2) faux("a finished deal out of range");
    if (!d.deroulement.coherent(d.atout)) faux("a finished deal's hands and plays do not hold together");
  }
  if (e.secondesJouees < 0 || e.secondesJouees > kSecondesMax) faux("a clock out of range");
  std::mt19937 essai;
  std::istringstream in(e.alea);
  in >> essai;
  if (!in) faux("the random generator's state");
}

// --- the text form: numbers separated by spaces, texts as length:bytes ---

class Ecrivain {
 public:
  Ecrivain& n(int64_t v) {
    s_ += std::to_string(v);
    s_ += ' ';
    return *this;
  }
  Ecrivain& t(std::string_view v) {
    s_ += std::to_string(v.size());
    s_ += ':';
    s_ += v;
    s_ += ' ';
    return *this;
  }
  Ecrivain& cartes(const std::vector<uint8_t>& v) {
    n(static_cast<int64_t>(v.size()));
    for (const uint8_t i : v) n(i);
    return *this;
  }
  std::string fin() {
    if (!s_.empty()) s_.pop_back();
    return std::move(s_);
  }

 private:
  std::string s_;
};

class Lecteur {
 public:
  explicit Lecteur(std::string_view s) : s_(s) {}

  int64_t n(int64_t min, int64_t max) {
    blancs();
    int64_t v = 0;
    const auto [fin, err] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), v);
    if (err != std::errc() || v < min || v > max)
      throw EtatIllisible("a number out of range at " + std::to_string(pos_));
    pos_ = static_cast<size_t>(fin - s_.data());
    return v;
  }
  template <typename T>
  T nombre(int64_t min, int64_t max) {
    return static_cast<T>(n(min, max));
  }
  bool b() { return n(0, 1) != 0; }
  std::string t(size_t max = kTexteMax) {
    const auto longueur = static_cast<size_t>(n(0, static_cast<int64_t>(max)));
    if (pos_ >= s_.size() || s_[pos_] != ':' || s_.size() - pos_ - 1 < longueur)
      throw EtatIllisible("a text cut short at " + std::to_string(pos_));
    std::string v(s_.substr(pos_ + 1, longueur));
    pos_ += 1 + longueur;
    return v;
  }
  std::vector<uint8_t> cartes(size_t max) {
    const auto nb = static_cast<size_t>(n(0, static_cast<int64_t>(max)));
    std::vector<uint8_t> v(nb);
    for (uint8_t& i : v) i = nombre<uint8_t>(0, kNbCartes - 1);
    return v;
  }
  void mot(std::string_view attendu) {
    blancs();
    if (s_.substr(pos_, attendu.size()) != attendu) throw EtatIllisible("not a saved game");
    pos_ += attendu.size();
  }
  void fin() {
    blancs();
    if (pos_ != s_.size()) throw EtatIllisible("text after the end of the game");
  }

 private:
  void blancs() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  std::string_view s_;
  size_t pos_ = 0;
};

// The generator's state as the standard library writes it: a text it reads in another form
// (leading zeros, other spacing) is the same state, kept in one form.
std::string aleaCanonique(const std::string& texte) {
  std::mt19937 g;
  std::istringstream in(texte);
  in >> g;
  if (!in) throw EtatIllisible("the random generator's state");
  std::ostringstream out;
  out << g;
  return out.str();
}

// An older version's text, fields and no moves (the start of a game put back from one).
EtatPartie lireTexteInstantane(std::string_view texte);

void ecrireRegles(Ecrivain& w, const Regles& r) {
  w.n(static_cast<int>(r.prereglage)).n(r.obenabe).n(r.undenufe).n(r.stoeck).n(r.longuesSuites);
  w.n(static_cast<int>(r.multiplicateurs)).n(r.cible);
  w.n(r.avecAnnonces).n(r.primeMatch).n(r.matchAuxPlis);
  w.n(r.finAuPoint).n(r.wysAvantStich).n(r.quatreBasses).n(r.kreuzweis).n(r.plusDeCartes);
}

// The rules as written from version 2 on.
Regles lireRegles(Lecteur& r, int64_t version) {
  Regles g;
  g.prereglage = static_cast<Prereglage>(r.n(0, static_cast<int>(Prereglage::personnalise)));
  g.obenabe = r.b();
  g.undenufe = r.b();
  g.stoeck = r.b();
  g.longuesSuites = r.b();
  g.multiplicateurs = static_cast<Multiplicateurs>(r.n(0, static_cast<int>(Multiplicateurs::piqueDouble)));
  g.cible = r.nombre<int16_t>(1, INT16_MAX);
  // Saved before these switches: the game as it was played then.
  if (version >= 3) {
    g.avecAnnonces = r.b();
    g.primeMatch = r.b();
    g.matchAuxPlis = r.b();
  }
  if (version >= 4) {
    g.finAuPoint = r.b();
    g.wysAvantStich = r.b();
    g.quatreBasses = r.b();
    g.kreuzweis = r.b();
    g.plusDeCartes = r.b();
  }
  return g;
}

void ecrireJournal(Ecrivain& w, const std::vector<Evenement>& journal) {
  w.n(static_cast<int64_t>(journal.size()));
  for (const Evenement& x : journal) {
    w.n(static_cast<int>(x.genre)).n(x.siege).n(x.equipe).n(x.mode).n(x.carte).n(x.rang).n(x.longueur);
    w.n(x.raison).n(x.multiplicateur).n(x.points).n(x.points2).n(x.indice).t(std::string(x.regle.data()));
  }
}

std::vector<Evenement> lireJournal(Lecteur& r) {
  std::vector<Evenement> journal(static_cast<size_t>(r.n(0, partie::kMaxMessages)));
  for (Evenement& x : journal) {
    x.genre = static_cast<Evenement::Genre>(r.n(0, static_cast<int>(Evenement::Genre::ligneAncienne)));
    x.siege = r.nombre<uint8_t>(0, 4);
    x.equipe = r.nombre<uint8_t>(0, 2);
    x.mode = r.nombre<uint8_t>(0, kNbModes);
    x.carte = r.nombre<int8_t>(-1, kNbCartes - 1);
    x.rang = r.nombre<uint8_t>(0, 14);
    x.longueur = r.nombre<uint8_t>(0, 9);
    x.raison = r.nombre<uint8_t>(0, UINT8_MAX);
    x.multiplicateur = r.nombre<uint8_t>(0, UINT8_MAX);
    x.points = r.nombre<int16_t>(INT16_MIN, INT16_MAX);
    x.points2 = r.nombre<int16_t>(INT16_MIN, INT16_MAX);
    x.indice = r.nombre<uint16_t>(0, partie::kMaxMessages);
    const std::string regle = r.t();
    if (regle.size() >= x.regle.size()) throw EtatIllisible("a rule name too long");
    std::copy(regle.begin(), regle.end(), x.regle.begin());
  }
  return journal;
}

}  // namespace

int EtatPartie::cartesJouees() const {
  return static_cast<int>(donnes.size()) * kNbCartes + static_cast<int>(plis.size() + table.size());
}

EtatPartie instantane(const partie& p, partie::Horloge::time_point maintenant) {
  EtatPartie e;
  e.paquet = indexes(p.tas_in);
  for (const carte* c : p.tas_in) {
    const int i = c->index();
    if (i < 0) continue;  // the deck holds only valid cards; this keeps the table's bounds plain
    EtatPartie::Marques& m = e.marques[static_cast<size_t>(i)];
    m = {false,
         p.tasOut.contient(*c),
         p.tasOut.contient(*c) || p.tasMilieu.contient(*c),
         (p.cartesAnnoncees >> i & 1) != 0,
         p.joueePar(*c),
         p.gagneePar(*c)};
  }
  for (uint8_t s = 1; s <= 4; ++s) {
    e.mains[s - 1u] = indexes(*p.mainDe(s));
    e.plusForteAnnonce[s - 1u] = p.mainDe(s)->plusForteAnnonce;
  }
  e.table = indexes(p.tasMilieu);
  e.plis = indexes(p.tasOut);
  e.journal.assign(p.journal.begin(), p.journal.end());
  e.lignesAnciennes = p.lignesAnciennes();
  e.annonces = p.annonces;
  e.donnes = p.donnes_;
  e.joueur = p.joueur;
  e.joueurDebut = p.joueurDebut;
  e.joueurDebutTour = p.joueurDebutTour;
  e.petitTour = p.petitTour;
  e.plie = p.plie;
  e.tour = p.tour;
  e.atout = p.atout;
  e.teamAtout = p.TeamAtout;
  e.finPartie = p.EndGame;
  e.debug = p.debugFlag;
  e.attenteAtoutUtilisateur = p.attenteAtoutPartenaire_;
  e.choixRefuses = p.choixRefuses_;
  e.donneur = p.donneur_;
  e.numeroPartie = p.numeroPartie_;
  e.joueurQuiTient = p.joueurQuiTient_;
  e.pointsTeam1 = p.pointsTeam1_;
  e.pointsTeam2 = p.pointsTeam2_;
  e.equipeGagnante = p.equipeGagnante_;
  e.regles = p.regles_;
  e.donneScoree = p.donneScoree_;
  e.atoutChoisiPar = p.atoutChoisiPar_;
  e.chibreDonne = p.chibreDonne_;
  e.annoncesDonne = p.annoncesDonne_;
  e.secondesJouees = std::max<int64_t>(0, secondes(maintenant - p.heureDebut_));
  std::ostringstream alea;
  alea << p.alea_;
  e.alea = alea.str();
  e.coups = p.coups_;
  return e;
}

// Puts a game back from its moves, or from the fields of an older snapshot.
struct Rejeu {
  // Plays the moves again into `p` from their start, as if no one watched: the listener and the
  // follower hear nothing, every trick waits for its recorded collection. Throws EtatIllisible
  // at the first move the game refuses or when the deals do not follow the record.
  static void rejouer(partie& p, const CoupsPartie& c) {
    for (const CoupsPartie::Paquet& paquet : c.paquets) {
      uint64_t vus = 0;
      for (const uint8_t i : paquet) {
        if (i >= kNbCartes || ((vus >> i) & 1)) throw EtatIllisible("a deck of the moves is not the 36 cards");
        vus |= uint64_t{1} << i;
      }
    }
    if (!siege(c.premier)) throw EtatIllisible("the first leader is no seat");
    struct Sourdine {
      partie& p;
      EcouteurPartie* ecouteur = p.ecouteur_;
      std::function<void()> suivi = std::move(p.suivi_);
      bool ramassageAutomatique = p.ramassageAutomatique_;
      Regles prochaine = p.reglesProchaine_;
      explicit Sourdine(partie& x) : p(x) {
        p.ecouteur_ = nullptr;
        p.suivi_ = nullptr;
        p.ramassageAutomatique_ = false;
      }
      ~Sourdine() {
        p.ecouteur_ = ecouteur;
        p.suivi_ = std::move(suivi);
        p.ramassageAutomatique_ = ramassageAutomatique;
        p.reglesProchaine_ = prochaine;
        p.paquetsImposes_.clear();
        p.premierImpose_ = 0;
        p.donneImposee_.reset();
      }
      Sourdine(const Sourdine&) = delete;
      Sourdine& operator=(const Sourdine&) = delete;
    } sourdine(p);

    if (c.origine.empty()) {
      p.reglesProchaine_ = c.regles;
      p.paquetsImposes_.assign(c.paquets.begin(), c.paquets.end());
      p.premierImpose_ = c.premier;
      p.newGame();
    } else {
      const EtatPartie o = lireTexteInstantane(c.origine);
      if (o.regles != c.regles) throw EtatIllisible("the moves' rules are not their start's");
      restaurerChamps(p, o);
      p.coups_ = CoupsPartie{c.regles, c.premier, c.origine, {}, {}};
      p.paquetsImposes_.assign(c.paquets.begin(), c.paquets.end());
    }
    for (size_t k = 0; k < c.commandes.size(); ++k) {
      const Commande& x = c.commandes[k];
      if (x.genre == Commande::Genre::nouvellePartie || !p.commande(x).acceptee())
        throw EtatIllisible("move " + std::to_string(k + 1) + " of the saved game does not play again");
    }
    if (p.coups_ != c) throw EtatIllisible("the deals played again are not those of the moves");
  }

  // The fields of a snapshot, as older versions put a game back.
  static void restaurerChamps(partie& p, const EtatPartie& e);
};

void restaurer(partie& p, const EtatPartie& e, partie::Horloge::time_point maintenant) {
  verifier(e);
  if (e.coups) {
    // Played first in a game of their own, so a record that does not replay leaves this game as it was.
    {
      partie essai(nullptr, 0, e.coups->regles);
      Rejeu::rejouer(essai, *e.coups);
    }
    Rejeu::rejouer(p, *e.coups);
  } else {
    Rejeu::restaurerChamps(p, e);
    // What follows is kept as moves from this snapshot on.
    p.coups_ = CoupsPartie{e.regles, e.joueurDebutTour, ecrireInstantane(e), {}, {}};
  }
  // What the moves do not say: the log as it was shown, the clock, the generator of the next deals.
  p.journal.assign(e.journal.begin(), e.journal.end());
  p.setLignesAnciennes(e.lignesAnciennes);
  p.debugFlag = e.debug;
  p.choixRefuses_ = e.choixRefuses;
  p.numeroPartie_ = e.numeroPartie;
  p.heureDebut_ = maintenant - std::chrono::seconds(e.secondesJouees);
  std::istringstream alea(e.alea);
  alea >> p.alea_;
}

void Rejeu::restaurerChamps(partie& p, const EtatPartie& e) {
  if (p.tas_in.Count() != kNbCartes) p.tas_in.RemplirTas();
  std::array<carte*, kNbCartes> cartes{};
  for (int i = 0; i < kNbCartes; ++i) cartes[static_cast<size_t>(i)] = p.tas_in.parIndex(i);
  auto remplir = [&](jeu& j, const std::vector<uint8_t>& v, bool sansCle) {
    j.clear();
    for (const uint8_t i : v) {
      if (sansCle)
        j.AddCarteSansCle(*cartes[i]);
      else
        j.AddCarte(*cartes[i]);
    }
  };
  remplir(p.tas_in, e.paquet, false);
  p.cartesAnnoncees = 0;
  for (size_t i = 0; i < cartes.size(); ++i) {
    const EtatPartie::Marques& m = e.marques[i];
    if (m.utiliseePourAnnonce) p.cartesAnnoncees |= bitDe(static_cast<int>(i));
    // Where a card lies is the set it is in; who played it and who took it, the game's.
    p.parCarte_.jouee(static_cast<int>(i), m.joueePar);
    p.parCarte_.gagnee(static_cast<int>(i), m.gagneePar);
  }
  for (uint8_t s = 1; s <= 4; ++s) {
    remplir(*p.mainDe(s), e.mains[s - 1u], false);
    p.mainDe(s)->plusForteAnnonce = e.plusForteAnnonce[s - 1u];
  }
  remplir(p.tasMilieu, e.table, true);
  remplir(p.tasOut, e.plis, false);
  p.journal.assign(e.journal.begin(), e.journal.end());
  p.setLignesAnciennes(e.lignesAnciennes);
  p.annonces = e.annonces;
  p.donnes_ = e.donnes;
  p.joueur = e.joueur;
  p.joueurDebut = e.joueurDebut;
  p.joueurDebutTour = e.joueurDebutTour;
  p.petitTour = e.petitTour;
  p.plie = e.plie;
  p.tour = e.tour;
  p.atout = e.atout;
  p.TeamAtout = e.teamAtout;
  p.EndGame = e.finPartie;
  p.debugFlag = e.debug;
  p.attenteAtoutPartenaire_ = e.attenteAtoutUtilisateur;
  p.choixRefuses_ = e.choixRefuses;
  p.donneur_ = e.donneur;
  p.numeroPartie_ = e.numeroPartie;
  p.joueurQuiTient_ = e.joueurQuiTient;
  p.pointsTeam1_ = e.pointsTeam1;
  p.pointsTeam2_ = e.pointsTeam2;
  p.equipeGagnante_ = e.equipeGagnante;
  p.regles_ = e.regles;
  ++p.versionRegles_;
  p.donneScoree_ = e.donneScoree;
  p.atoutChoisiPar_ = e.atoutChoisiPar;
  p.chibreDonne_ = e.chibreDonne;
  p.annoncesDonne_ = e.annoncesDonne;
  // The last deal's parts are not in the snapshot.
  p.derniereDonne_.reset();
}

std::string ecrireInstantane(const EtatPartie& e) {
  Ecrivain w;
  w.t(kEntete).n(kVersionInstantane);
  w.cartes(e.paquet);
  for (const EtatPartie::Marques& m : e.marques)
    w.n(m.connue).n(m.jouee).n(m.montree).n(m.utiliseePourAnnonce).n(m.joueePar).n(m.gagneePar);
  for (size_t s = 0; s < 4; ++s) w.cartes(e.mains[s]).n(e.plusForteAnnonce[s]);
  w.cartes(e.table).cartes(e.plis);
  // Where older versions kept the log's sentences: the lines the log still refers to.
  w.n(static_cast<int64_t>(e.lignesAnciennes.size()));
  for (const std::string& l : e.lignesAnciennes) w.t(l);
  w.n(static_cast<int64_t>(e.annonces.size()));
  for (const Annonce& a : e.annonces) w.n(a.points).n(a.joueur).n(a.enAtout).n(a.carteLaPlusHaute).n(a.longueur);
  w.n(static_cast<int64_t>(e.donnes.size()));
  for (const ResultatDonne& d : e.donnes) {
    w.n(d.atout).n(d.choisiPar).n(d.chibre).n(d.points[0]).n(d.points[1]).n(d.annonces[0]).n(d.annonces[1]);
    w.n(d.match).n(d.multiplicateur).n(d.interrompue);
  }
  w.n(e.joueur).n(e.joueurDebut).n(e.joueurDebutTour).n(e.petitTour).n(e.plie).n(e.tour).n(e.atout).n(e.teamAtout);
  w.n(e.finPartie).n(e.debug).n(e.attenteAtoutUtilisateur).n(e.choixRefuses).n(e.donneur).n(e.numeroPartie);
  // The old spades-double flag's place: set when the game is played with that choice.
  const bool piqueDouble = e.regles.multiplicateurs == Multiplicateurs::piqueDouble;
  w.n(e.joueurQuiTient).n(e.pointsTeam1).n(e.pointsTeam2).n(e.equipeGagnante).n(piqueDouble).n(e.donneScoree);
  w.n(e.atoutChoisiPar).n(e.chibreDonne).n(e.annoncesDonne[0]).n(e.annoncesDonne[1]).n(e.secondesJouees);
  ecrireRegles(w, e.regles);
  ecrireJournal(w, e.journal);
  // Each finished deal's leader, 0 when its plays are not known, else its hands and its plays.
  for (const ResultatDonne& d : e.donnes) {
    const DeroulementDonne& x = d.deroulement;
    w.n(x.premier);
    if (!x.connu()) continue;
    for (const Masque m : x.mains) w.n(static_cast<int64_t>(m));
    w.n(static_cast<int64_t>(x.coups.size()));
    for (const CoupJoue& c : x.coups) w.n(c.siege).n(c.carte);
  }
  // Last, so a text cut short anywhere is caught by its length.
  w.t(e.alea);
  return w.fin();
}

namespace {

EtatPartie lireInstantane(Lecteur& r, int64_t version) {
  constexpr int16_t kMin = INT16_MIN;
  constexpr int16_t kMax = INT16_MAX;
  EtatPartie e;
  e.paquet = r.cartes(kNbCartes);
  for (EtatPartie::Marques& m : e.marques) {
    m.connue = r.b();
    m.jouee = r.b();
    m.montree = r.b();
    m.utiliseePourAnnonce = r.b();
    m.joueePar = r.nombre<uint8_t>(0, 4);
    m.gagneePar = r.nombre<uint8_t>(0, 4);
  }
  for (size_t s = 0; s < 4; ++s) {
    e.mains[s] = r.cartes(kNbCartes);
    e.plusForteAnnonce[s] = r.nombre<int16_t>(kMin, kMax);
  }
  e.table = r.cartes(kNbCartes);
  e.plis = r.cartes(kNbCartes);
  e.lignesAnciennes.resize(static_cast<size_t>(r.n(0, partie::kMaxMessages)));
  for (std::string& l : e.lignesAnciennes) l = r.t();
  e.annonces.resize(static_cast<size_t>(r.n(0, 64)));
  for (Annonce& a : e.annonces) {
    a.points = r.nombre<int16_t>(kMin, kMax);
    a.joueur = r.nombre<uint8_t>(0, 4);
    a.enAtout = r.b();
    a.carteLaPlusHaute = r.nombre<int32_t>(0, 14);
    if (version < 5) r.t();  // the wording, made again from the announcement itself
    if (version >= 2) a.longueur = r.nombre<uint8_t>(0, 9);
  }
  e.donnes.resize(static_cast<size_t>(r.n(0, 10000)));
  for (ResultatDonne& d : e.donnes) {
    d.atout = r.nombre<uint8_t>(0, kNbModes);
    d.choisiPar = r.nombre<uint8_t>(0, 4);
    d.chibre = r.b();
    d.points = {r.nombre<int16_t>(kMin, kMax), r.nombre<int16_t>(kMin, kMax)};
    d.annonces = {r.nombre<int16_t>(kMin, kMax), r.nombre<int16_t>(kMin, kMax)};
    d.match = r.nombre<uint8_t>(0, 2);
    d.multiplicateur = r.nombre<uint8_t>(1, 4);
    if (version >= 4) d.interrompue = r.b();
  }
  e.joueur = r.nombre<uint8_t>(1, 4);
  e.joueurDebut = r.nombre<uint8_t>(1, 4);
  e.joueurDebutTour = r.nombre<uint8_t>(1, 4);
  e.petitTour = r.nombre<uint8_t>(1, 5);
  e.plie = r.nombre<int16_t>(1, 10);
  e.tour = r.nombre<int16_t>(0, 1);
  e.atout = r.nombre<uint8_t>(0, kNbModes);
  e.teamAtout = r.nombre<uint8_t>(1, 2);
  e.finPartie = r.b();
  e.debug = r.b();
  e.attenteAtoutUtilisateur = r.b();
  e.choixRefuses = r.nombre<uint32_t>(0, UINT32_MAX);
  e.donneur = r.nombre<uint8_t>(1, 4);
  e.numeroPartie = r.nombre<uint32_t>(0, UINT32_MAX);
  e.joueurQuiTient = r.nombre<uint8_t>(0, 4);
  e.pointsTeam1 = r.nombre<int16_t>(kMin, kMax);
  e.pointsTeam2 = r.nombre<int16_t>(kMin, kMax);
  e.equipeGagnante = r.nombre<uint8_t>(0, 2);
  const bool piqueDouble = r.b();
  e.donneScoree = r.b();
  e.atoutChoisiPar = r.nombre<uint8_t>(0, 4);
  e.chibreDonne = r.b();
  e.annoncesDonne = {r.nombre<int16_t>(kMin, kMax), r.nombre<int16_t>(kMin, kMax)};
  e.secondesJouees = r.n(0, kSecondesMax);
  if (version >= 2) {
    e.regles = lireRegles(r, version);
  } else if (piqueDouble) {
    e.regles = Regles::personnalise(false, false, false, false, Multiplicateurs::piqueDouble,
                                    Regles::cibleDe(Multiplicateurs::piqueDouble), true, true, false, false);
  }
  if (version >= 5) {
    e.journal = lireJournal(r);
    for (ResultatDonne& d : e.donnes) {
      DeroulementDonne& x = d.deroulement;
      x.premier = r.nombre<uint8_t>(0, 4);
      if (!x.connu()) continue;
      for (Masque& m : x.mains) m = r.nombre<Masque>(0, static_cast<int64_t>(kToutes));
      x.coups.resize(static_cast<size_t>(r.n(0, kNbCartes)));
      for (CoupJoue& c : x.coups) {
        c.siege = r.nombre<uint8_t>(1, 4);
        c.carte = r.nombre<uint8_t>(0, kNbCartes - 1);
      }
    }
  } else {
    // An older log was sentences: each stays as it was written.
    for (size_t i = 0; i < e.lignesAnciennes.size(); ++i) {
      Evenement x{Evenement::Genre::ligneAncienne};
      x.indice = static_cast<uint16_t>(i);
      e.journal.push_back(x);
    }
  }
  e.alea = aleaCanonique(r.t(kAleaMax));
  r.fin();
  // Where a card lies is the set it is in: the marks that only mirror it are read as the sets
  // say, so a text whose mirrors disagree with its sets (damaged) still reads as the one game
  // its sets describe.
  for (EtatPartie::Marques& m : e.marques) m.connue = m.jouee = m.montree = false;
  const auto marquer = [&e](const std::vector<uint8_t>& cartes, bool jouee) {
    for (const uint8_t i : cartes) {
      if (i >= kNbCartes) continue;  // refused below
      e.marques[i].jouee = jouee;
      e.marques[i].montree = true;
    }
  };
  marquer(e.plis, true);
  marquer(e.table, false);
  verifier(e);
  return e;
}

int64_t lireEntete(Lecteur& r) {
  if (r.t() != kEntete) throw EtatIllisible("not a saved game");
  const auto version = r.n(0, INT32_MAX);
  if (version < 1 || version > kVersionTexte)
    throw EtatIllisible("a saved game of another version (" + std::to_string(version) + ")");
  return version;
}

EtatPartie lireTexteInstantane(std::string_view texte) {
  Lecteur r(texte);
  const int64_t version = lireEntete(r);
  if (version > kVersionInstantane) throw EtatIllisible("the start of the moves is itself kept as moves");
  return lireInstantane(r, version);
}

}  // namespace

std::string ecrire(const EtatPartie& e) {
  if (!e.coups) return ecrireInstantane(e);
  const CoupsPartie& c = *e.coups;
  Ecrivain w;
  w.t(kEntete).n(kVersionTexte);
  ecrireRegles(w, c.regles);
  w.n(c.premier).t(c.origine);
  w.n(static_cast<int64_t>(c.paquets.size()));
  for (const CoupsPartie::Paquet& paquet : c.paquets)
    for (const uint8_t i : paquet) w.n(i);
  w.n(static_cast<int64_t>(c.commandes.size()));
  for (const Commande& x : c.commandes) w.n(static_cast<int>(x.genre)).n(x.siege).n(x.mode).n(x.carte);
  w.n(e.numeroPartie).n(e.secondesJouees).n(e.debug).n(e.choixRefuses);
  w.n(static_cast<int64_t>(e.lignesAnciennes.size()));
  for (const std::string& l : e.lignesAnciennes) w.t(l);
  ecrireJournal(w, e.journal);
  // Last, so a text cut short anywhere is caught by its length.
  w.t(e.alea);
  return w.fin();
}

EtatPartie lire(std::string_view texte) {
  Lecteur r(texte);
  const int64_t version = lireEntete(r);
  if (version <= kVersionInstantane) return lireInstantane(r, version);

  CoupsPartie c;
  c.regles = lireRegles(r, version);
  c.premier = r.nombre<uint8_t>(1, 4);
  c.origine = r.t(texte.size());
  c.paquets.resize(static_cast<size_t>(r.n(0, 10000)));
  for (CoupsPartie::Paquet& paquet : c.paquets)
    for (uint8_t& i : paquet) i = r.nombre<uint8_t>(0, kNbCartes - 1);
  c.commandes.resize(static_cast<size_t>(r.n(0, kCoupsMax)));
  for (Commande& x : c.commandes) {
    x.genre = static_cast<Commande::Genre>(r.n(0, static_cast<int>(Commande::Genre::reprendre)));
    x.siege = r.nombre<uint8_t>(0, 4);
    x.mode = r.nombre<uint8_t>(0, kNbModes);
    x.carte = r.nombre<int8_t>(-1, kNbCartes - 1);
  }
  const auto numeroPartie = r.nombre<uint32_t>(0, UINT32_MAX);
  const int64_t secondesJouees = r.n(0, kSecondesMax);
  const bool debug = r.b();
  const auto choixRefuses = r.nombre<uint32_t>(0, UINT32_MAX);
  std::vector<std::string> lignesAnciennes(static_cast<size_t>(r.n(0, partie::kMaxMessages)));
  for (std::string& l : lignesAnciennes) l = r.t();
  std::vector<Evenement> journal = lireJournal(r);
  std::string alea = aleaCanonique(r.t(kAleaMax));
  r.fin();

  // The snapshot is the game the moves make.
  partie rejouee(nullptr, 0, c.regles);
  Rejeu::rejouer(rejouee, c);
  EtatPartie e = instantane(rejouee);
  e.numeroPartie = numeroPartie;
  e.secondesJouees = secondesJouees;
  e.debug = debug;
  e.choixRefuses = choixRefuses;
  e.lignesAnciennes = std::move(lignesAnciennes);
  e.journal = std::move(journal);
  e.alea = std::move(alea);
  verifier(e);
  return e;
}
