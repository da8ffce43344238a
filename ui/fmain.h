#pragma once
// The card table: the main window, which puts together the table's controller (the game and
// what drives it) with the controls that show it, turns the user's clicks into moves and draws.
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <vector>

#include "ai/expert.h"
#include "ai/joueurs.h"
#include "ai/sieges.h"
#include "engine/partie.h"
#include "texts/programme.h"
#include "ui/controleur_table.h"
#include "ui/vols.h"
#include "ui/vue_table.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class AccessibiliteTable;
class ImageSvg;
class ImagesCartes;
class QSvgRenderer;
class card;
class fCAtout;
class fEndGame;
class fFeuille;
class fInfoCarte;
class fRevue;

// How the hint writes an option's value: "best" for the best one, otherwise what it loses against
// it ("-13" points, or "-4 %" of the chance to win when the hint goes by that chance).
QString texteEcartConseil(const ValeurCoup& valeur, const ValeurCoup& meilleure, bool parChance);
// What that number is, for the tooltips.
QString explicationConseil(bool parChance);

class fmain : public QWidget {
  Q_OBJECT

 public:
  // `dossierTextes` is where texts.dat is written back when the window closes; a seed
  // makes the deals repeatable.
  explicit fmain(std::filesystem::path dossierTextes = programDir(), std::optional<uint32_t> graine = {});
  ~fmain() override;
  fmain(const fmain&) = delete;
  fmain& operator=(const fmain&) = delete;

  partie& p() { return *p_; }
  // The computer players at this table, by seat (every seat: the computer plays the user's with
  // automatic play or "JOUE !").
  Sieges& sieges() { return controleur_->sieges(); }
  // The run is ending (closed, or ended by a signal): nothing more is shown.
  bool termine() const { return fermeture_; }

  // --- window state ---
  bool pretPourJouer = true;  // no move is being processed
  uint8_t dernierHp = 0;      // seat whose marker the timer last toggled

  // The table's beat, which its controller owns.
  QTimer* Timer1 = nullptr;
  // What drives the play around the window: the beat, the computer players, the work off the
  // window's thread.
  ControleurTable& controleur() { return *controleur_; }

  // The play loop held still while something else has the user's attention (a question, a
  // dialog); it goes on when the pause ends, if it was going.
  using Pause = ControleurTable::Pause;
  [[nodiscard]] Pause suspendre() { return controleur_->suspendre(); }
  // The game has just been put back from the saved game: the table shows it as it stands and
  // waits; `montrerPartieRestauree()` sets it going from the step it stands at.
  void partieRestauree();
  void montrerPartieRestauree();

  // --- play ---
  void newGame();
  // Whether a new game may replace the one under way (the question, when it is asked).
  bool accepterNouvellePartie();
  void AskPlay(bool realplay);
  void JouerCarteChoisie(uint8_t seat, carte* c);
  void jouer(card& slot);
  void ProposeJouer(card& slot);
  void SetAtout(int couleur);
  void AskPlayer3ToSetAtout();
  void debutRamasser();
  void finRamasser();
  // Collects the trick waiting on the table (the Collect button, Enter, a click on the felt).
  void ramasser();
  // One tick of Timer1: the clock, the marker and the pacing of the computer seats.
  void Timer1_Timer() { controleur_->battre(); }

  // --- display ---
  void majAff();
  // Draws the table as the value says (ui/vue_table.h): hands, the trick, turn and holder,
  // totals, the mode. majAff() draws the game played here through it.
  void afficher(const VueTable& v);
  // The title names the rules of the game when they are not Chibre; the trump dialog offers
  // their modes.
  void afficherRegles();
  // Flies a card from one control to another. Flights run one after the other; while any
  // is queued or flying the table keeps its picture and no move is asked for.
  void MotionMove(card& source, card& destination, uint8_t ratio, std::function<void()> apres = {}) {
    vols_.envoler(source, destination, ratio, std::move(apres));
  }
  bool cartesEnVol() const { return vols_.enVol(); }
  // The table is drawn at this multiple of its design size, centred in the window.
  double echelle() const { return echelle_; }
  QSize tailleDessin() const;
  // The big view of the card under the mouse (`pres`, the control showing it), large on the
  // right; it goes when the mouse leaves that card, and the latest messages stay in sight.
  void ShowBigCard(const carte& c, const QWidget* pres = nullptr);
  QRect placeApercu() const;
  void ShowMsg();
  // The keyboard's card in the user's hand (-1: none), moved by Left and Right.
  int focusMain() const { return focusMain_; }
  void deplacerFocus(int sens);
  // Dims the user's cards that the rules refuse now.
  void marquerJouables();
  // The last trick collected, until the next card is played (L, or the bar's button).
  void montrerDernierPli();
  void basculerDernierPli();
  QWidget* vueDernierPli() const { return dernierPli_; }
  // The hint (H, or the bar's button): what the expert would play now, a card or the trump,
  // worked out off the window's thread. The suggested card is framed; each legal card's value
  // is in its tooltip, the suggestion in the message list.
  void demanderConseil();
  // The hand slot the hint suggests, -1 when none is shown.
  int carteConseillee() const { return carteConseillee_; }
  // A hint is being worked out.
  bool conseilEnCours() const { return controleur_->conseil().actif(); }
  card& carteDernierPli(uint8_t seat) const { return *cartesDernierPli_.at(seat - 1u); }
  // The deal's summary, over the table from the end of a deal until a key or a click (an
  // option): the next deal's play waits for it.
  bool bilanAttendu() const { return bilanAttendu_; }
  QWidget* vueBilan() const { return bilan_; }
  void fermerBilan();
  // "New Game" from the bar: while a game is under way it asks first (an option).
  void demanderNouvellePartie();
  Q_INVOKABLE void InitTxt();

  // --- the dialogs, created on first use ---
  fCAtout& dialogueAtout();
  fEndGame& dialogueFin();
  fInfoCarte& fenetreInfoCarte();
  // The score sheet (S, or a click on the score panel), kept up to date while it shows.
  fFeuille& feuille();
  void montrerFeuille();
  // A finished deal of this game (from 1) looked back at (R for the latest).
  fRevue& revue();
  void revoirDonne(int numero);
  // Any finished deal, its game's totals before it, under a title ("Deal 3 - K7QD-...").
  void montrerRevue(const ResultatDonne& r, const Regles& regles, std::array<int16_t, 2> totaux, const QString& titre);
  // A new game whose first deal is this one, after the usual question when a game is under way.
  void rejouerDonne(const std::array<Masque, 4>& mains, uint8_t premier, const Regles& regles);
  // Asks for a deal's number and plays it; a number that is not one is said so, and nothing changes.
  void demanderNumeroDonne();
  // The user's deals against the Expert's in the same seat with the same cards: the gaps
  // (the user's team's deal total minus the Expert's), since the program started and in this game.
  const std::vector<double>& ecartsDouble() const { return ecartsDouble_; }
  const std::vector<double>& ecartsDoublePartie() const { return ecartsDoublePartie_; }
  // The Expert's total on the last deal, once its duplicate is played.
  std::optional<int> totalDouble() const { return totalDouble_; }
  bool dialogueAtoutVisible() const;

  // --- controls by seat (1..4), slot (0..8) and team (1, 2) ---
  card& slot(uint8_t seat, int index) const;
  card& carteTable(uint8_t seat) const;
  card& coinEquipe(uint8_t team) const;
  QLabel& points(uint8_t team) const;
  QLabel& nomJoueur(uint8_t seat) const;
  ImageSvg& hp(uint8_t seat) const;
  QLabel& atoutInfo() const { return *atoutInfo_; }
  QLabel& timeGame() const { return *timeGame_; }
  QListWidget& msgs2() const { return *listeMessages_; }
  card& Image1() const { return *Image1_; }
  QPushButton& bJoue() const { return *bJoue_; }
  QPushButton& bRamasser() const { return *bRamasser_; }
  QPushButton& b_NewGame() const { return *b_NewGame_; }
  QPushButton& Boptions() const { return *Boptions_; }
  QPushButton& bBack() const { return *bBack_; }
  QPushButton& bDernierPli() const { return *bDernierPli_; }
  QPushButton& bConseil() const { return *bConseil_; }
  // The button that the Enter key presses.
  QPushButton* boutonParDefaut() const { return boutonParDefaut_; }
  // Seat of a hand slot, 0 when the control is not one.
  uint8_t siegeDe(const card& slot) const;
  // The picture source of the card controls: the pictures held in Picture2.
  QSvgRenderer* image(const QString& nom) const;

  // --- what the game's events ask of the table (through its controller) ---
  // A line of the window's own in the message list (a hint), worded anew at a change of
  // language or deck.
  void ajouterMessage(std::function<QString()> texte);
  // The message list from the game's log, in the language and deck of the moment.
  void rebatirMessages();
  // How an entry of the game's log is said, in the words of the moment.
  std::function<QString()> ligneDuJournal(const Evenement& e) const;
  // The trump dialog for the user, after the partner's "Chibre !".
  void FaireAtoutApresChibre();
  // The user plays seat 1, unless automatic play ("ap") hands it to the computer.
  bool siegeDeLUtilisateur(uint8_t siege) const;

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  // The card flies from the seat's hand to its place on the table.
  void envolerVersLaTable(uint8_t siege, int carte);
  // The trick on the table flies to the corner of `team` (1 or 2), its points counted up as each
  // card lands.
  void ClearTapis(uint8_t team);
  // A deal has just been scored: the Expert's duplicate starts, and the summary is due.
  void donneTerminee();
  // The game is over: the result once the last trick has landed and the summary is put away.
  void EndGame(uint8_t equipeGagnante);
  // Whether a key press is a held key's repeat (and notes the key as held).
  bool toucheRepetee(const QKeyEvent& e);
  void creerControles();
  void creerBarre();
  void creerScores();
  void creerTable();
  void creerImages();
  void relierCartes();
  void survolMain(uint8_t seat, int index);
  void survolTable(uint8_t seat);
  // Debug mode: what the classic rule list reads of a card, in its own window.
  void montrerInfoCarte(int carte, uint8_t equipe);
  void clicTable();
  void ouvrirOptions();
  // Each beat: the clock, and the marker of the seat that holds the trick blinking.
  void battement();
  void setBoutonParDefaut(QPushButton* b);
  void montrerFocus();
  // The user's cards on show (their slots are filled from the first).
  int cartesMontrees() const;
  void creerDernierPli();
  void creerBilan();
  void montrerBilan();
  void remplirBilan();
  // Puts the summary away without the end of the game it may hold back (a new game).
  void oublierBilan();
  // Where the game stands: a hint that arrives after a move is dropped.
  std::array<int64_t, 4> momentDuJeu() const;
  void montrerConseilCartes(const Conseil<ValeurCarte>& conseil);
  void montrerConseilAtouts(const Conseil<ValeurAtout>& conseil);
  void effacerConseil();
  // Places every control of the table, and sizes its fonts, for the window's size.
  void appliquerEchelle();
  void mettrePolicesAEchelle();
  void replacer(QWidget& w);
  // Sizes a dialog of the table at the table's scale and puts it over the table.
  void placerSurLaTable(QWidget& fenetre);
  // The dialogs shown follow the table when it moves or changes size.
  void suivreLaTable();
  void arreterVols() { vols_.arreter(); }
  // Runs after the queued flights have landed, at once when none is queued.
  void apresLesVols(std::function<void()> action) { vols_.apresLesVols(std::move(action)); }
  // Ends the run: every wait gives up and the program leaves its event loops.
  void terminer();
  // A computer seat's move: its card flies, its trump is named.
  void appliquerCoup(const Coup& coup);
  // Stops the thinking of a computer seat under way; its answer is dropped.
  void arreterReflexion();
  // Starts a new game: shuffled by the rules of the settings, or with this deal under its rules.
  void commencer(const std::array<Masque, 4>* mains, uint8_t premier, const Regles* regles);
  // The same deal with the Expert in the user's seat, played off the window's thread once the
  // user's deal is over.
  void lancerDouble(const DetailDonne& detail);

  std::filesystem::path dossierTextes_;
  std::unique_ptr<ImagesCartes> images_;
  std::unique_ptr<ControleurTable> controleur_;
  partie* p_ = nullptr;  // the controller's game
  bool fermeture_ = false;
  bool majAffEnAttente_ = false;  // the table is redrawn once the flights have landed
  double echelle_ = 1.0;
  QPoint decalage_;

  FileDeVols vols_;

  QWidget* barre_ = nullptr;          // the bar the buttons stand on
  QWidget* reserveImages_ = nullptr;  // hidden; holds every deck's pictures
  QPushButton* b_NewGame_ = nullptr;
  QPushButton* bBack_ = nullptr;
  QPushButton* bJoue_ = nullptr;
  QPushButton* bRamasser_ = nullptr;
  QPushButton* Boptions_ = nullptr;
  QPushButton* bDernierPli_ = nullptr;
  QPushButton* bConseil_ = nullptr;
  // The moment the hint being worked out was asked in: the game moving on stops it.
  std::array<int64_t, 4> momentDemandeConseil_{-1, -1, -1, -1};
  int carteConseillee_ = -1;
  std::array<int64_t, 4> momentConseil_{-1, -1, -1, -1};
  QFrame* dernierPli_ = nullptr;
  QLabel* titreDernierPli_ = nullptr;
  std::array<card*, 4> cartesDernierPli_{};
  QFrame* bilan_ = nullptr;
  bool bilanAttendu_ = false;      // a deal ended and its summary is due or on show
  uint8_t finPartieAttendue_ = 0;  // the winners, when the game's end waits for the summary
  int focusMain_ = -1;
  std::set<int> enfoncees_;            // keys pressed and not yet released
  std::map<int, uint64_t> relachees_;  // each key's last release, by the event's time
  QPushButton* boutonParDefaut_ = nullptr;
  QLabel* Label1_ = nullptr;
  QLabel* atoutInfo_ = nullptr;
  QLabel* timeGame_ = nullptr;
  QLabel* titreVous_ = nullptr;
  QLabel* titreAdversaires_ = nullptr;
  std::array<QLabel*, 2> points_{};
  std::array<card*, 2> coinsEquipes_{};  // each team's corner, where its tricks fly to
  QListWidget* listeMessages_ = nullptr;
  card* Image1_ = nullptr;
  QPointer<const QWidget> apercuDe_;  // the control whose card the big card shows
  std::array<std::array<card*, 9>, 4> j_{};
  std::array<card*, 4> cartesPli_{};          // the trick on the table, by seat
  std::array<ImageSvg*, 4> marqueursTour_{};  // whose turn it is, by seat
  std::array<QLabel*, 4> nomJoueur_{};

  fCAtout* fCAtout_ = nullptr;
  fEndGame* fEndGame_ = nullptr;
  fInfoCarte* fInfoCarte_ = nullptr;
  fFeuille* fFeuille_ = nullptr;
  fRevue* fRevue_ = nullptr;
  std::vector<double> ecartsDouble_;
  std::vector<double> ecartsDoublePartie_;
  std::optional<int> totalDouble_;
  // What a screen reader finds on the table.
  AccessibiliteTable* accessibilite_ = nullptr;
  // Each line of the message list, as the words it is said with now.
  std::vector<std::function<QString()>> lignesMessages_;
};
