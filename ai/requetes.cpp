// What the computer asks of its hand and of the table while it chooses a card.
#include "engine/partie.h"
#include "texts/catalogue.h"

namespace {

bool estJouee(const partie& p, int couleur, int rang) {
  const carte* c = p.tas_in.parIndex(indexCarte(couleur, rang));
  return c != nullptr && c->jouee;
}

}  // namespace

bool carte::Boque(const partie& p, uint8_t monTeam) const {
  const int s = carte_c;
  const int n = carte_n;
  const bool atout = s == p.atout;
  if (p.atout == kUndenufe) {
    // Six high: every lower card must be held by our team or already gathered.
    if (s < 1 || s > 4 || n < 6 || n > 14) return false;
    const uint64_t notreEquipe = monTeam == 1   ? (p.j1.masque() | p.j3.masque())
                                 : monTeam == 2 ? (p.j2.masque() | p.j4.masque())
                                                : 0;
    uint64_t manquantes = (((uint64_t{1} << (n - 6)) - 1) << indexCarte(s, 6)) & ~notreEquipe;
    while (manquantes != 0) {
      const carte* c = p.tas_in.parIndex(__builtin_ctzll(manquantes));
      if (c == nullptr || !c->jouee) return false;
      manquantes &= manquantes - 1;
    }
    return true;
  }
  if (!atout && n == 14) return true;
  if (atout && n == 11) return true;
  if (atout && n == 9 && estJouee(p, s, 11)) return true;
  // Every higher card must be held by our team or already gathered.
  if (n < 14) {
    if (s < 1 || s > 4 || n < 5) return false;  // no such higher card in the deck
    const uint64_t notreEquipe = monTeam == 1   ? (p.j1.masque() | p.j3.masque())
                                 : monTeam == 2 ? (p.j2.masque() | p.j4.masque())
                                                : 0;
    const int premier = indexCarte(s, n + 1);
    uint64_t manquantes = (((uint64_t{1} << (14 - n)) - 1) << premier) & ~notreEquipe;
    while (manquantes != 0) {
      const carte* c = p.tas_in.parIndex(__builtin_ctzll(manquantes));
      if (c == nullptr || !c->jouee) return false;
      manquantes &= manquantes - 1;
    }
  }
  if (atout) return estJouee(p, s, 11) && estJouee(p, s, 9);
  return true;
}

void carte::infoCarte(const partie& p, uint8_t monTeam) const {
  if (!p.debugFlag || p.fenetre() == nullptr) return;
  auto ouiNon = [](bool b) { return std::string(b ? "oui" : "non"); };
  const std::string texte = getTexte("Carte : ") + getDescription() + "\r\n" + getTexte("Boque : ") +
                            ouiNon(Boque(p, monTeam)) + "\r\n" + getTexte("Jouée : ") + ouiNon(jouee) + "\r\n" +
                            getTexte("Utilisée pour annonce : ") + ouiNon(utiliseePourAnnonce) + "\r\n";
  p.fenetre()->infoCarte(texte);
}

carte* jeu::getBoque(const partie& p, uint8_t team, bool MaisPasAtout) const {
  for (carte* c : *this) {
    if (MaisPasAtout && c->carte_c == p.atout) continue;
    if (c->Boque(p, team)) return c;
  }
  return nullptr;
}

uint8_t jeu::nbreBoques(const partie& p, uint8_t team) const {
  uint8_t n = 0;
  for (const carte* c : *this) n += c->Boque(p, team) ? 1 : 0;
  return n;
}

bool jeu::PossedeBoque(int c, const partie& p, uint8_t team) const { return BoqueCouleur(c, p, team) != nullptr; }

carte* jeu::BoqueCouleur(int c, const partie& p, uint8_t monTeam) const {
  for (carte* x : *this) {
    if (x->carte_c == c && x->Boque(p, monTeam)) return x;
  }
  return nullptr;
}

carte* jeu::DonnerCarteDeValeur(int valeur, const partie& p) const {
  for (carte* c : *this) {
    if (c->carte_n == valeur && c->carte_c != p.atout) return c;
  }
  return nullptr;
}

bool jeu::dansTasMilieu(const carte& c, const partie& p) const { return p.tasMilieu.contient(c); }

carte* jeu::donnerNimporteQuoi(const partie& p) const {
  const bool queDesAtouts = PlusQuAtout(p);
  int plusBas = 10000;
  carte* choix = nullptr;
  for (carte* c : *this) {
    if (c->carte_c == p.atout && !queDesAtouts) continue;
    const int v = c->getValeur(p.atout);
    if (v <= plusBas) {
      plusBas = v;
      choix = c;
    }
  }
  return choix;
}

carte* jeu::PlusPetiteDeCouleur(int co, const partie& p) const {
  int plusBas = 10000;
  carte* choix = nullptr;
  for (carte* c : *this) {
    if (c->carte_c != co) continue;
    const int v = c->getValeur(p.atout);
    if (v < plusBas) {
      plusBas = v;
      choix = c;
    }
  }
  return choix;
}

carte* jeu::GetCarteSuperieure(const carte& c, const partie& p) const {
  const uint8_t ref = c.GetValeurPuissance(p);
  carte* choix = nullptr;
  for (carte* x : *this) {
    if (x->carte_c == c.carte_c && x->GetValeurPuissance(p) > ref) choix = x;
  }
  return choix;
}

bool jeu::ExisteCarteSuperieure(const carte& c, const partie& p) const { return GetCarteSuperieure(c, p) != nullptr; }

carte* jeu::GetPetitAtout(const partie& p) const {
  int plusBas = 200;
  carte* choix = nullptr;
  for (carte* c : *this) {
    if (c->carte_c != p.atout) continue;
    const int v = c->GetValeurPuissance(p);
    if (v < plusBas) {
      plusBas = v;
      choix = c;
    }
  }
  return choix;
}
