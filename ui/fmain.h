#pragma once
// The card table: the main window, which owns the game, drives the play, turns the
// user's clicks into moves and shows the table.
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/fenetre.h"
#include "engine/partie.h"
#include "texts/programme.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class ImageSvg;
class ImagesCartes;
class QSvgRenderer;
class card;
class fCAtout;
class fEndGame;
class fInfoCarte;

class fmain : public QWidget, public FenetreJeu {
  Q_OBJECT

 public:
  // `dossierTextes` is where texts.dat is written back when the window closes; a seed
  // makes the deals repeatable.
  explicit fmain(std::filesystem::path dossierTextes = programDir(), std::optional<uint32_t> graine = {});
  ~fmain() override;
  fmain(const fmain&) = delete;
  fmain& operator=(const fmain&) = delete;

  partie& p() { return *p_; }

  // --- window state ---
  bool pretPourJouer = true;  // no move is being processed
  bool FlagRamasser = false;  // the user has asked to collect the trick
  int32_t tickCount = 0;      // timer ticks since the last computer move
  uint8_t dernierHp = 0;      // seat whose marker the timer last toggled

  QTimer* Timer1 = nullptr;

  // --- play ---
  void newGame();
  void AskPlay(bool realplay);
  void JouerCarteChoisie(uint8_t seat, carte* c);
  void jouer(card& slot);
  void ProposeJouer(card& slot);
  void SetAtout(int couleur);
  void AskPlayer3ToSetAtout();
  void debutRamasser();
  void finRamasser();
  // One tick of Timer1: the clock, the marker and the pacing of the computer seats.
  void Timer1_Timer();

  // --- display ---
  void majAff();
  void MotionMove(card& source, card& destination, uint8_t ratio);
  void ShowBigCard(carte& c);
  void ShowMsg();
  Q_INVOKABLE void InitTxt();

  // --- the dialogs, created on first use ---
  fCAtout& dialogueAtout();
  fEndGame& dialogueFin();
  fInfoCarte& fenetreInfoCarte();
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
  QListWidget& msgs2() const { return *msgs2_; }
  card& Image1() const { return *Image1_; }
  QPushButton& bJoue() const { return *bJoue_; }
  QPushButton& bRamasser() const { return *bRamasser_; }
  QPushButton& b_NewGame() const { return *b_NewGame_; }
  QPushButton& Boptions() const { return *Boptions_; }
  QPushButton& bBack() const { return *bBack_; }
  // The button that the Enter key presses.
  QPushButton* boutonParDefaut() const { return boutonParDefaut_; }
  // Seat of a hand slot, 0 when the control is not one.
  uint8_t siegeDe(const card& slot) const;
  // The picture source of the card controls: the pictures held in Picture2.
  QSvgRenderer* image(const QString& nom) const;

  // --- what the game calls (FenetreJeu) ---
  void atoutSelected(int atout) override;
  void EventaddMsg(const std::string& texte) override;
  void MajAff() override;
  void EndGame(uint8_t equipeGagnante) override;
  void ClearTapis(uint8_t team) override;
  void showAnnonces(uint8_t team) override;
  void AskRamasser() override;
  void DoEvents() override;
  void setTimer1(bool actif) override;
  void FaireAtoutApresChibre() override;
  void attendreChoixAtout() override;
  void setChibreActif(bool actif) override;
  void infoCarte(const std::string& texte) override;
  void erreurFatale(const std::string& texte) override;

 protected:
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void creerControles();
  void creerBarre();
  void creerScores();
  void creerTable();
  void creerImages();
  void relierCartes();
  void survolMain(uint8_t seat, int index);
  void survolTable(uint8_t seat);
  void clicTable();
  void ouvrirOptions();
  void setBoutonParDefaut(QPushButton* b);
  // Lets the window handle its events, sleeping between them, until `fini` holds or the
  // program is ending.
  void attendre(const std::function<bool()>& fini);
  // Ends the run: every wait gives up and the program leaves its event loops.
  void terminer();

  std::filesystem::path dossierTextes_;
  std::unique_ptr<ImagesCartes> images_;
  std::unique_ptr<partie> p_;
  uint64_t numeroPartie_ = 0;  // counts new games, so a move begun in an old one is dropped
  uint64_t partieDuCoup_ = 0;  // the game the card being played belongs to
  bool fermeture_ = false;

  QWidget* Picture1_ = nullptr;
  QWidget* Picture2_ = nullptr;
  QPushButton* b_NewGame_ = nullptr;
  QPushButton* bBack_ = nullptr;
  QPushButton* bJoue_ = nullptr;
  QPushButton* bRamasser_ = nullptr;
  QPushButton* Boptions_ = nullptr;
  QPushButton* boutonParDefaut_ = nullptr;
  QLabel* Label1_ = nullptr;
  QLabel* atoutInfo_ = nullptr;
  QLabel* timeGame_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLabel* Label3_ = nullptr;
  std::array<QLabel*, 2> points_{};
  std::array<card*, 2> cardt_{};
  QListWidget* msgs2_ = nullptr;
  card* Image1_ = nullptr;
  std::array<std::array<card*, 9>, 4> j_{};
  std::array<card*, 4> cj_{};
  std::array<ImageSvg*, 4> hp_{};
  std::array<QLabel*, 4> nomJoueur_{};

  fCAtout* fCAtout_ = nullptr;
  fEndGame* fEndGame_ = nullptr;
  fInfoCarte* fInfoCarte_ = nullptr;
};
