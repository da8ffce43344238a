#include "ui/fregles.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engine/regles.h"
#include "texts/catalogue.h"
#include "texts/settings.h"
#include "ui/plateforme.h"
#include "ui/traduction.h"

namespace {

// The multipliers' names, in the order of `Multiplicateurs`.
constexpr const char* kNomsMultiplicateurs[] = {"Aucun multiplicateur", "Multiplicateurs standard",
                                                "Multiplicateurs avec Undenufe x4", "Pique double"};

QString texte(const char* cle) { return QString::fromStdString(getTexte(cle)); }

}  // namespace

fRegles::fRegles(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fRegles"));
  setWindowTitle(QStringLiteral("Règles jouées"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  // Wide enough for the longest choice of multipliers in every language.
  fixerTailleTwips(*this, 7800, 7920);
  setFont(policeSysteme(QStringLiteral("Arial Unicode MS"), 8.25));

  auto radio = [this](const char* nom, const char* legende, int haut) {
    auto* b = new QRadioButton(QString::fromUtf8(legende), this);
    b->setObjectName(QLatin1String(nom));
    placerTwips(*b, 240, haut, 7320, 300);
    return b;
  };
  rbChibre_ = radio("rbChibre", "&Chibre", 180);
  rbSchieber_ = radio("rbSchieber", "&Schieber", 540);
  rbPerso_ = radio("rbPerso", "&Personnalisées", 900);

  auto caseACocher = [this](const char* nom, const char* legende, int haut) {
    auto* c = new QCheckBox(QString::fromUtf8(legende), this);
    c->setObjectName(QLatin1String(nom));
    placerTwips(*c, 600, haut, 6960, 300);
    return c;
  };
  cObenabe_ = caseACocher("cObenabe", "&Obenabe (par le haut, sans atout)", 1320);
  cUndenufe_ = caseACocher("cUndenufe", "&Undenufe (par le bas, sans atout)", 1680);
  cStoeck_ = caseACocher("cStoeck", "S&töck : roi et dame d'atout, 20", 2040);
  cLongues_ = caseACocher("cLongues", "Suites &longues : 6 à 9 cartes, 150 à 300", 2400);
  cAnnonces_ = caseACocher("cAnnonces", "&Annonces au premier pli", 2760);
  cPrimeMatch_ = caseACocher("cPrimeMatch", "P&rime de match : 100", 3120);
  cMatchAuxPlis_ = caseACocher("cMatchAuxPlis", "Match : les &neuf plis", 3480);
  cFinAuPoint_ = caseACocher("cFinAuPoint", "La partie finit dès qu'une équipe atteint la &cible", 3840);
  cWysAvantStich_ =
      caseACocher("cWysAvantStich", "Les annonces comptent avant les &cartes du premier pli (Stöck, Wys, Stich)", 4200);
  cQuatreBasses_ = caseACocher("cQuatreBasses", "&Quatre six, sept ou huit comptent 100", 4560);
  cKreuzweis_ = caseACocher("cKreuzweis", "Une carte peut compter dans deux annonces (&Kreuzweis)", 4920);
  cPlusDeCartes_ = caseACocher("cPlusDeCartes", "À points égaux, l'annonce de plus de cartes &gagne", 5280);

  auto* lMultiplicateurs = new QLabel(QStringLiteral("&Multiplicateurs"), this);
  lMultiplicateurs->setObjectName(QStringLiteral("lMultiplicateurs"));
  placerTwips(*lMultiplicateurs, 600, 5760, 1500, 255);
  cbMultiplicateurs_ = new QComboBox(this);
  cbMultiplicateurs_->setObjectName(QStringLiteral("cbMultiplicateurs"));
  placerTwips(*cbMultiplicateurs_, 2160, 5700, 5400, 345);
  lMultiplicateurs->setBuddy(cbMultiplicateurs_);
  for (const char* nom : kNomsMultiplicateurs) cbMultiplicateurs_->addItem(texte(nom));

  auto* lCible = new QLabel(QStringLiteral("Partie &en"), this);
  lCible->setObjectName(QStringLiteral("lCible"));
  placerTwips(*lCible, 600, 6240, 1500, 255);
  cbCible_ = new QComboBox(this);
  cbCible_->setObjectName(QStringLiteral("cbCible"));
  placerTwips(*cbCible_, 2160, 6180, 5400, 345);
  lCible->setBuddy(cbCible_);
  for (const int16_t c : kCibles) cbCible_->addItem(QString::number(c), c);

  auto* lNote = new QLabel(QStringLiteral("S'applique à la prochaine partie."), this);
  lNote->setObjectName(QStringLiteral("lNote"));
  placerTwips(*lNote, 240, 6720, 7320, 255);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  placerTwips(*ok, 4800, 7320, 1320, 375);
  auto* annuler = new QPushButton(QStringLiteral("Annuler"), this);
  annuler->setObjectName(QStringLiteral("CancelButton"));
  annuler->setAutoDefault(false);
  placerTwips(*annuler, 6240, 7320, 1320, 375);

  // The settings as they are; a target out of the list shows the first item.
  const int choix = reglages().regles;
  (choix == 1 ? rbSchieber_ : choix == 2 ? rbPerso_ : rbChibre_)->setChecked(true);

  for (QRadioButton* b : {rbChibre_, rbSchieber_, rbPerso_})
    connect(b, &QRadioButton::toggled, this, &fRegles::montrer);
  // A choice of multipliers suggests its target.
  connect(cbMultiplicateurs_, &QComboBox::activated, this, [this](int index) {
    const int16_t cible = Regles::cibleDe(static_cast<Multiplicateurs>(index));
    cbCible_->setCurrentIndex(std::max(0, cbCible_->findData(cible)));
  });
  connect(ok, &QPushButton::clicked, this, [this] {
    appliquer();
    // Kept at once, not only when the game closes.
    sauverOptions();
    accept();
  });
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  // The order of the count matters only when the game ends at the target.
  connect(cFinAuPoint_, &QCheckBox::toggled, this,
          [this](bool fin) { cWysAvantStich_->setEnabled(fin && rbPerso_->isChecked()); });
  traduireFenetre(this);
  montrer();
}

void fRegles::montrer() {
  const bool perso = rbPerso_->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{cObenabe_, cUndenufe_, cStoeck_, cLongues_, cAnnonces_,
                                                    cPrimeMatch_, cMatchAuxPlis_, cFinAuPoint_, cQuatreBasses_,
                                                    cKreuzweis_, cPlusDeCartes_, cbMultiplicateurs_, cbCible_})
    w->setEnabled(perso);
  // A preset shows its own values, for reading; the custom set what the settings hold.
  Regles v = rbSchieber_->isChecked() ? Regles::schieber() : Regles::chibre();
  if (perso) {
    const Reglages& r = reglages();
    // Numbers never chosen suggest the standard multipliers and their target.
    const auto m =
        static_cast<Multiplicateurs>(r.multiplicateurs >= 0 && r.multiplicateurs <= 3 ? r.multiplicateurs : 1);
    v = Regles::personnalise(r.obenabe, r.undenufe, r.stoeck, r.longues, m,
                             r.cible != 0 ? static_cast<int16_t>(r.cible) : Regles::cibleDe(m), r.annonces,
                             r.primeMatch, r.matchAuxPlis, r.finAuPoint, r.wysAvantStich);
    v.quatreBasses = r.quatreBasses;
    v.kreuzweis = r.kreuzweis;
    v.plusDeCartes = r.plusDeCartes;
  }
  cObenabe_->setChecked(v.obenabe);
  cUndenufe_->setChecked(v.undenufe);
  cStoeck_->setChecked(v.stoeck);
  cLongues_->setChecked(v.longuesSuites);
  cAnnonces_->setChecked(v.avecAnnonces);
  cPrimeMatch_->setChecked(v.primeMatch);
  cMatchAuxPlis_->setChecked(v.matchAuxPlis);
  cFinAuPoint_->setChecked(v.finAuPoint);
  cWysAvantStich_->setChecked(v.wysAvantStich);
  cWysAvantStich_->setEnabled(perso && v.finAuPoint);
  cQuatreBasses_->setChecked(v.quatreBasses);
  cKreuzweis_->setChecked(v.kreuzweis);
  cPlusDeCartes_->setChecked(v.plusDeCartes);
  cbMultiplicateurs_->setCurrentIndex(static_cast<int>(v.multiplicateurs));
  cbCible_->setCurrentIndex(std::max(0, cbCible_->findData(v.cible)));
}

void fRegles::appliquer() const {
  Reglages& r = reglages();
  r.regles = rbSchieber_->isChecked() ? 1 : rbPerso_->isChecked() ? 2 : 0;
  if (r.regles != 2) return;  // a preset leaves the custom switches as they were
  r.obenabe = cObenabe_->isChecked();
  r.undenufe = cUndenufe_->isChecked();
  r.stoeck = cStoeck_->isChecked();
  r.longues = cLongues_->isChecked();
  r.annonces = cAnnonces_->isChecked();
  r.primeMatch = cPrimeMatch_->isChecked();
  r.matchAuxPlis = cMatchAuxPlis_->isChecked();
  r.finAuPoint = cFinAuPoint_->isChecked();
  r.wysAvantStich = cWysAvantStich_->isChecked();
  r.quatreBasses = cQuatreBasses_->isChecked();
  r.kreuzweis = cKreuzweis_->isChecked();
  r.plusDeCartes = cPlusDeCartes_->isChecked();
  r.multiplicateurs = cbMultiplicateurs_->currentIndex();
  r.cible = cbCible_->currentData().toInt();
}
