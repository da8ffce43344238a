#pragma once
// One game of Chibre and the deal in progress: the deck, the hands, the table, the
// tricks taken, the announcements, the scores, whose turn it is and the message log.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/annonce.h"
#include "engine/carte.h"
#include "engine/commande.h"
#include "engine/coups_partie.h"
#include "engine/donne_compacte.h"
#include "engine/ecouteur.h"
#include "engine/equipes.h"
#include "engine/evenement.h"
#include "engine/jeu.h"
#include "engine/jouees_gagnees.h"
#include "engine/regles.h"
#include "engine/resultat_donne.h"

struct EtatPartie;

class partie {
 public:
  using Horloge = std::chrono::system_clock;
  static constexpr size_t kMaxMessages = 100;
  // The deal's bonuses; the points a game is played to are in its rules.
  static constexpr int kBonusDernierPli = Regles::kBonusDernierPli;
  static constexpr int kBonusMatch = Regles::kBonusMatch;

  // The seven card sets; the deck owns the cards, the others refer to them.
  jeu tas_in;
  jeu j1, j2, j3, j4;
  jeu tasMilieu;
  jeu tasOut;

  // The hands by seat - 1, for the referee that asks for one at every card.
 private:
  std::array<jeu*, 4> mains_{&j1, &j2, &j3, &j4};

 public:
  // The log: the latest events, `kMaxMessages` at most.
  std::deque<Evenement> journal;
  std::vector<Annonce> annonces;
  // The cards of the deal's announcements, marked as their seats play their first card.
  Masque cartesAnnoncees = 0;

  // The first four side by side: the kept deal's key reads them as one word.
  uint8_t joueur = 1;
  uint8_t joueurDebut = 1;
  uint8_t atout = 0;
  uint8_t TeamAtout = 1;
  uint8_t joueurDebutTour = 1;
  uint8_t petitTour = 1;
  int16_t plie = 1;
  int16_t tour = 0;
  bool EndGame = false;
  bool debugFlag = false;

  // Builds a game and deals its first deal. Its listener, when there is one, is told of every
  // event from then on; a seed makes the deals repeatable.
  explicit partie(EcouteurPartie* ecouteur = nullptr);
  partie(EcouteurPartie* ecouteur, uint32_t graine, const Regles& regles = Regles::chibre());
  partie(const partie&) = delete;
  partie& operator=(const partie&) = delete;
  ~partie();

  // Where the play stands: what the game waits for next.
  enum class Etape : uint8_t {
    atout,             // the seat to lead names trump
    atoutApresChibre,  // the leader's partner names trump after "Chibre !"
    carte,             // the seat `joueur` plays a card
    ramassage,         // a complete trick waits to be collected
    finPartie,         // the game is over
  };
  Etape etape() const {
    if (EndGame) return Etape::finPartie;
    if (petitTour > 4) return Etape::ramassage;
    if (attenteAtoutPartenaire_) return Etape::atoutApresChibre;
    if (atout == 0 && tour == 1) return Etape::atout;
    return Etape::carte;
  }

  // The seat whose decision the game waits for: the trump, the partner's trump after "Chibre !",
  // a card. 0 while it waits for a trick's collection or nothing.
  uint8_t siegeAttendu() const;

  EcouteurPartie* ecouteur() const { return ecouteur_; }
  void setEcouteur(EcouteurPartie* e) { ecouteur_ = e; }
  // Re-seeds the shuffle so the following deals are repeatable.
  void graine(uint32_t g) { alea_.seed(g); }
  // The rules of the game in progress, and those the next new game takes.
  const Regles& regles() const { return regles_; }
  void setReglesProchainePartie(const Regles& r) { reglesProchaine_ = r; }
  const Regles& reglesProchainePartie() const { return reglesProchaine_; }

  // --- game state and dealing ---
  void newGame();
  // A new game whose first deal gives these hands (by seat - 1, nine cards each, all 36) and is
  // led by `premier`; the deals after it are shuffled as usual. False, and nothing changes,
  // when the hands are not a deal.
  bool newGameAvecDonne(const std::array<Masque, 4>& mains, uint8_t premier);
  void newTour();
  void distribuer();
  // Adds to the log (what it keeps) and tells the listener and the command under way.
  void emettre(const Evenement& e);
  // The same for an event of this kind that `remplir` fills: made in place in the answer under way
  // when nobody else is to hear of it, as for most moves played without a window.
  template <class F>
  void emettre(Evenement::Genre genre, F&& remplir) {
    if (capture_ != nullptr && ecouteur_ == nullptr && !Evenement::auJournal(genre)) {
      remplir(capture_->ajouter(genre));
      return;
    }
    Evenement e{genre};
    remplir(e);
    emettre(e);
  }
  // The referee: checks the step and the seat of a command, carries it out, and answers with
  // the events it caused or the reason it was refused.
  Reponse commande(const Commande& c);
  // Lines of a log saved before the log held events, which `Evenement::ligneAncienne` refers to.
  const std::vector<std::string>& lignesAnciennes() const { return lignesAnciennes_; }
  void setLignesAnciennes(std::vector<std::string> l) { lignesAnciennes_ = std::move(l); }
  // Debug mode: the log says which of the classic rules chose a card.
  void noterChoixClassique(uint8_t siege, int carte, const char* regle);
  uint8_t donneur() const { return donneur_; }
  // Counts the games started.
  uint32_t numeroPartie() const { return numeroPartie_; }
  uint8_t equipeGagnante() const { return equipeGagnante_; }
  // How the game ended: after a deal, on the totals; or, when the rules end it the moment a team
  // reaches the target, by what took the winners there.
  enum class RaisonFin : uint8_t { donne, stoeck, annonces, pli };
  RaisonFin raisonFin() const { return raisonFin_; }
  // The seat that played a card of the table or of the tricks collected in this deal, and the
  // seat that took the trick it is in (0: none).
  uint8_t joueePar(const carte& c) const { return parCarte_.joueePar(c.index()); }
  uint8_t gagneePar(const carte& c) const { return parCarte_.gagneePar(c.index()); }
  const JoueesGagnees& joueesGagnees() const { return parCarte_; }
  // For a position set up by hand, card by card (tests): who played a card, who took it.
  void marquerJouee(const carte& c, uint8_t seat) { parCarte_.jouee(c.index(), seat); }
  void marquerGagnee(const carte& c, uint8_t seat) { parCarte_.gagnee(c.index(), seat); }
  // The deal in progress as a value (`DonneCompacte::depuis`), without reading the sets again
  // while only the game's own moves changed them.
  const DonneCompacte& donneCompacte() const { return compacteAJour() ? compacte_ : lireCompacte(); }
  // The hand of a seat 1..4, null for any other number.
  jeu* mainDe(uint8_t joueur) { return joueur >= 1 && joueur <= 4 ? mains_[joueur - 1u] : nullptr; }
  const jeu* mainDe(uint8_t joueur) const { return joueur >= 1 && joueur <= 4 ? mains_[joueur - 1u] : nullptr; }

  // --- play rules and trick winner ---
  using Refus = ::Refus;
  // The rules check without its message: from the kept deal while its key holds, else from the
  // sets.
  Refus verifierCarte(const carte& c) const {
    if (tasMilieu.vide() || petitTour > 4 || joueur < 1 || joueur > 4 || c.index() < 0) return Refus::aucun;
    if (tasMilieu.Count() < 4 && compacteAJour()) return compacte_.refus(c.index());
    return verifierCarteLue(c);
  }
  bool ControleJoue(const carte& c);
  const carte* premiereCarteJouee() const { return tasMilieu.premiere(); }
  jeu* jec();
  jeu* jop();
  void CheckWhoHasTheHand() {
    if (!tasMilieu.vide()) joueurQuiTient_ = calculerQuiTient();
  }
  uint8_t getHandOn() const { return tasMilieu.vide() ? joueurQuiTient_ : calculerQuiTient(); }
  uint8_t joueurQuiTient() const { return joueurQuiTient_; }
  carte* GetCarteQuiTient() const;

  // --- scoring and end of game ---
  // Points of the tricks collected by a team (0: both), times the deal's multiplier.
  int16_t pointsDesPlis(uint8_t team) const;
  // Cards of the tricks collected by a team (0: both).
  Masque prisesPar(uint8_t team) const;
  int PointsIntermediaireTeam1() const;
  int PointsIntermediaireTeam2() const;
  int16_t TotalPointsEnCours(uint8_t team) const;
  int16_t maxPoints() const { return regles_.cible; }
  // What every point of the deal being played is multiplied by, for its mode.
  uint8_t multiplicateur() const { return regles_.multiplicateur(atout); }
  uint8_t pointsTasMilieu() const;
  // What a card taken in a trick counts in the deal being played.
  int valeurCarte(const carte& c) const { return c.getValeur(atout) * multiplicateur(); }
  // The announcements of a seat's hand as its first card is played: recorded with their wording,
  // their cards marked, the strongest said in the log. Returns their points.
  int16_t annoncer(uint8_t seat);
  uint8_t CrediteAnnonces();
  void CheckIfEnd();
  // Under rules that end the game at the target: ends it when the team just credited has reached
  // it. True when the game is over.
  bool cibleAtteinte(uint8_t equipe, RaisonFin raison) {
    // Asked at every card: most of the time the rules or the team settle it at once.
    if (!EndGame && (!regles_.finAuPoint || equipe < 1 || equipe > 2)) return false;
    return cibleAtteinteTotaux(equipe, raison);
  }
  void CheckAnnonces();
  // Adds the last trick's and the match bonus and the deal's points to the totals;
  // `joueur` is the seat that took the last trick.
  void scorerDonne();
  // The team that made the match of a finished deal (0: none), its teams having taken `r` and
  // `s` card points with the last trick.
  uint8_t equipeDuMatch(int r, int s) const;
  int16_t pointsTeam1() const { return pointsTeam1_; }
  int16_t pointsTeam2() const { return pointsTeam2_; }
  // The deals of this game already scored, oldest first.
  const std::vector<ResultatDonne>& donnesJouees() const { return donnes_; }
  // How the last deal scored in this run came to its points; none yet in this game, or since
  // the game was put back from an older version's snapshot.
  const std::optional<DetailDonne>& derniereDonne() const { return derniereDonne_; }
  // A card has been played or trump named in the game, and it is not over.
  bool entamee() const;
  // Sets the game totals (tests build situations with it).
  void setPoints(int16_t t1, int16_t t2) {
    pointsTeam1_ = t1;
    pointsTeam2_ = t2;
  }

  // --- turn sequencing ---
  // Passes the turn after a card; `equipeStoeck` is the team the card's Stöck was credited to.
  void nextPlayer(uint8_t equipeStoeck = 0);
  // Collects the complete trick on the table, and scores the deal after its last trick.
  void ramasser();
  // How the table wants its tricks: collected the moment the fourth card lies (the default: no
  // one watches), or left on the table until a seat sends the collect command.
  void setRamassageAutomatique(bool a) { ramassageAutomatique_ = a; }
  bool ramassageAutomatique() const { return ramassageAutomatique_; }
  // The trump of the seat the game waits for: the leader's, or its partner's after "Chibre !".
  void choisirAtout(int couleur);
  // The leader's "Chibre !": the game waits for the partner's trump. The leader's own mode, when
  // it names one, is held in reserve meanwhile.
  void passerAuPartenaire(int modeEnReserve = 0);
  // The leader of this deal handed the trump choice to the partner.
  bool chibreDonne() const { return chibreDonne_; }
  // The team whose counted announcements lie face up on the table: from the end of the deal's
  // first trick until the next card is played; 0 when none.
  uint8_t annoncesMontrees() const { return annoncesMontrees_; }
  // Computer choices that the rules refused and that were replaced by a legal card.
  uint32_t choixRefuses() const { return choixRefuses_; }
  void noterChoixRefuse() { ++choixRefuses_; }
  void PreviousPlay();
  std::string getTimePlay() const;
  std::string getTimePlay(Horloge::time_point maintenant) const;
  void setHeureDebut(Horloge::time_point t) { heureDebut_ = t; }

  // The game's part of playing a card from the hand of the seat whose turn it is: the
  // rules check, the first trick's announcements, taking the card from the hand, marking
  // it, putting it on the table (the `carteJouee` event, on which the table flies the
  // card) and passing the turn. Returns false when the rules refuse the card (the reason is
  // logged and the card stays in the hand).
  bool jouerCarte(carte& c);

  // Called once the game has changed and stands still: a card played, a trick collected,
  // trump named, a move taken back, a new game. The saved game follows it.
  void setSuivi(std::function<void()> suivi) { suivi_ = std::move(suivi); }

  // The game so far as its moves (engine/coups_partie.h).
  const CoupsPartie& coups() const { return coups_; }

  // A complete snapshot of the game, and the game put back as a snapshot says
  // (engine/etat_partie.h).
  friend EtatPartie instantane(const partie& p, Horloge::time_point maintenant);
  friend void restaurer(partie& p, const EtatPartie& e, Horloge::time_point maintenant);
  friend struct Rejeu;

 private:
  void initialiser();
  // Why the referee refuses a command as things stand (`aucun`: it is carried out); a card the
  // rules refuse is said in the log and its rule set in `regle`.
  Reponse::Refus refusCommande(const Commande& c, ::Refus& regle);
  uint8_t calculerQuiTient() const { return siegeApres(joueurDebut, positionQuiTient()); }
  // On the table, from 0; -1 when it is empty.
  int positionQuiTient() const {
    if (cacheTient_.version == tasMilieu.version() && cacheTient_.atout == atout) return cacheTient_.position;
    return lirePositionQuiTient();
  }
  // The slower halves of the three above and of the rules check: the table read again, the
  // totals compared, the deal read afresh from the sets, the hand and trick read from them.
  int lirePositionQuiTient() const;
  bool cibleAtteinteTotaux(uint8_t equipe, RaisonFin raison);
  const DonneCompacte& lireCompacte() const;
  Refus verifierCarteLue(const carte& c) const;
  // The message log says who named trump, and what.
  void direAtout(uint8_t seat);
  void direChibre(uint8_t seat);
  // Trump king and queen played by one seat: the Stöck goes to its team when the second of
  // them is played (sens 1) and comes back off when that card is taken back (sens -1).
  bool stoeckAvec(const carte& c, uint8_t seat) const;
  // The play of a card the rules accept from the seat to play (checked by the caller).
  void poserCarte(carte& c);
  void crediterStoeck(uint8_t seat, int sens);
  void terminer(uint8_t equipe, RaisonFin raison);
  // The deal in progress as dealt and played so far, for its record: each hand is what it holds
  // and what its seat has played, the plays are the tricks collected and the one on the table.
  DeroulementDonne deroulementDonne() const;
  // Credits the first trick's announcements and shows them; true when that ends the game.
  bool crediterPremierPli();
  void reprendreCarte();
  void reprendrePli();
  // Tells the follower once the outermost change is over, so a move that collects its
  // trick and deals the next deal is reported once, whole.
  class Changement {
   public:
    explicit Changement(partie& p) : p_(p) { ++p_.changements_; }
    ~Changement() {
      if (--p_.changements_ == 0 && p_.suivi_) p_.suivi_();
    }
    Changement(const Changement&) = delete;
    Changement& operator=(const Changement&) = delete;

   private:
    partie& p_;
  };

  EcouteurPartie* ecouteur_ = nullptr;
  std::mt19937 alea_;
  bool attenteAtoutPartenaire_ = false;
  bool ramassageAutomatique_ = true;  // after "Chibre !", the partner's trump is due
  uint32_t choixRefuses_ = 0;
  uint8_t donneur_ = 4;
  uint32_t numeroPartie_ = 0;
  uint8_t joueurQuiTient_ = 0;
  int16_t pointsTeam1_ = 0;
  int16_t pointsTeam2_ = 0;
  uint8_t equipeGagnante_ = 0;
  RaisonFin raisonFin_ = RaisonFin::donne;
  Regles regles_;
  Regles reglesProchaine_;
  bool donneScoree_ = false;  // the deal's tricks are already in the totals
  // The hands and leader the next deal takes instead of a shuffle (a deal played again).
  struct DonneImposee {
    std::array<Masque, 4> mains{};
    uint8_t premier = 1;
  };
  std::optional<DonneImposee> donneImposee_;
  // The decks the next deals take, in order, when a game is played again from its moves.
  std::deque<CoupsPartie::Paquet> paquetsImposes_;
  uint8_t premierImpose_ = 0;  // with them, the first deal's leader
  CoupsPartie coups_;
  // Of this deal, by card: the seat that played it and the seat that took its trick.
  JoueesGagnees parCarte_;
  // What the referee asks several times a card, kept while the sets it comes from are unchanged.
  struct CacheTient {
    uint32_t version = ~0u;
    uint8_t atout = 0xFF;
    int position = -1;
  };
  mutable CacheTient cacheTient_;
  struct CachePlis {
    uint32_t versionPlis = ~0u, versionMarques = ~0u;
    uint8_t atout = 0xFF;
    std::array<int, 2> valeurs{};  // by team - 1, before the multiplier
  };
  mutable CachePlis cachePlis_;
  // Adds a move to the game's record.
  void noterCoup(Commande::Genre genre, uint8_t siege = 0, uint8_t mode = 0, int8_t carte = -1) {
    coups_.commandes.push_back({genre, siege, mode, carte});
  }
  std::vector<std::string> lignesAnciennes_;
  ListeEvenements* capture_ = nullptr;  // the events of the command under way
  Horloge::time_point heureDebut_;
  // The deal in progress, for its record once it is scored.
  uint8_t atoutChoisiPar_ = 0;
  bool chibreDonne_ = false;
  uint8_t annoncesMontrees_ = 0;
  std::array<int16_t, 2> annoncesDonne_{};
  std::vector<ResultatDonne> donnes_;
  std::optional<DetailDonne> derniereDonne_;
  std::function<void()> suivi_;
  int changements_ = 0;  // changes under way, nested
  // The deal as a value, kept in step card by card while the game plays; read afresh from the sets
  // whenever something else changed them. The key says what it was read from.
  // The changes of the four hands, the table and the tricks (counted together), of the marks and
  // of the rules, summed: each count only ever grows, so the sum changes with any of them (short
  // of four billion changes between two looks). And the fields it reads, packed.
  struct CleCompacte {
    uint64_t versions = ~uint64_t{0};
    uint32_t champs = 0;
    bool operator==(const CleCompacte& o) const { return ((versions ^ o.versions) | (champs ^ o.champs)) == 0; }
  };
  CleCompacte cleCompacte() const {
    return {uint64_t{changementsJeux_} + parCarte_.version() + versionRegles_,
            uint32_t{joueur} | uint32_t{joueurDebut} << 8 | uint32_t{atout} << 16 | uint32_t{TeamAtout} << 24};
  }
  uint32_t changementsJeux_ = 0;  // of the hands, the table and the tricks
  bool compacteAJour() const { return compacteValide_ && cleCompacte_ == cleCompacte(); }
  // After a card played from the kept deal `avant` was read for: the same card on the value.
  void suivreCarte(int carte, const CleCompacte& avant);
  uint32_t versionRegles_ = 0;  // changes with the rules of the game in progress
  mutable DonneCompacte compacte_;
  mutable CleCompacte cleCompacte_;
  mutable bool compacteValide_ = false;
};

inline uint8_t carte::GetValeurPuissance(const partie& p) const {
  return puissance(*this, p.atout, p.premiereCarteJouee());
}
