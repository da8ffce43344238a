#!/usr/bin/env python3
"""Writes the Swiss-German deck of ui/art as SVG text: Schellen, Schilten, Rosen, Eicheln.

The figures reuse the busts of the French faces (dessiner.py) in the suit's colours and
stand them on their own legs: the Swiss cards are single-ended, full-length. The picture
leaves the top-left and bottom-right corners free for the index the program draws.
Run it again after editing: python3 ui/art/dessiner_suisse.py
"""
import dessiner as d
from dessiner import L, H, OR, OR_FONCE, TRAIT, FOND_CADRE, entete, ecrire

SUITES = ["schellen", "schilten", "rosen", "eicheln"]

# Garment colours of each suit's figures, and a lighter tone for linings.
HABITS = {"schellen": ("#d9a400", "#f4dc7c"), "schilten": ("#27408b", "#93a7e2"),
          "rosen": ("#c62828", "#f19a9a"), "eicheln": ("#2e7d32", "#9fd49f")}
# The frame's colour: the suit's own.
CADRES = {"schellen": "#c08a00", "schilten": "#1e1e1e", "rosen": "#c62828", "eicheln": "#2e7d32"}

ROUGE = "#d32f2f"
JAUNE = "#f5c400"
BRUN = "#8d5524"

# Suit symbols in a 100 x 100 box centred on the origin, in their traditional colours.
SYMBOLES = {
    # A round sleigh bell: gold, a red band, the slit below, a ring on top.
    "schellen": (
        f'<circle cx="0" cy="-41" r="7" fill="none" stroke="{TRAIT}" stroke-width="4"/>'
        f'<circle cx="0" cy="6" r="42" fill="{JAUNE}" stroke="{TRAIT}" stroke-width="3"/>'
        f'<path d="M-41 -4 Q0 8 41 -4 L41 10 Q0 22 -41 10 Z" fill="{ROUGE}" stroke="{TRAIT}" stroke-width="2"/>'
        f'<path d="M-16 -30 Q-6 -38 8 -36" stroke="#fff6c8" stroke-width="5" fill="none"/>'
        f'<path d="M-16 30 L16 30" stroke="{TRAIT}" stroke-width="4"/>'
        f'<circle cx="-17" cy="30" r="6" fill="{TRAIT}"/><circle cx="17" cy="30" r="6" fill="{TRAIT}"/>'),
    # A heraldic shield: red border, yellow field, a black band across.
    "schilten": (
        f'<path d="M-42 -46 L42 -46 L42 0 C42 28 22 42 0 50 C-22 42 -42 28 -42 0 Z" fill="{ROUGE}" stroke="{TRAIT}" stroke-width="3"/>'
        f'<path d="M-30 -35 L30 -35 L30 -2 C30 20 15 31 0 37 C-15 31 -30 20 -30 -2 Z" fill="{JAUNE}"/>'
        f'<path d="M-30 -14 L30 -14 L30 4 L-30 4 Z" fill="{TRAIT}"/>'
        f'<circle cx="0" cy="-25" r="5" fill="{ROUGE}"/><circle cx="0" cy="18" r="5" fill="{ROUGE}"/>'),
    # A rose seen from above: five red petals, green sepals between them, a yellow heart.
    "rosen": (
        "".join(f'<path d="M0 -48 C12 -40 10 -28 0 -22 C-10 -28 -12 -40 0 -48 Z" fill="#2e7d32" '
                f'stroke="{TRAIT}" stroke-width="2" transform="rotate({36 + 72 * i})"/>' for i in range(5))
        + "".join(f'<circle cx="0" cy="-22" r="19" fill="{ROUGE}" stroke="{TRAIT}" stroke-width="2.5" '
                  f'transform="rotate({72 * i})"/>' for i in range(5))
        + f'<circle cx="0" cy="0" r="22" fill="{ROUGE}"/>'
        + f'<circle cx="0" cy="0" r="12" fill="{JAUNE}" stroke="{TRAIT}" stroke-width="2"/>'
        + f'<circle cx="0" cy="0" r="3.5" fill="{OR_FONCE}"/>'),
    # An acorn: a brown nut in a scaled green cup, on its stalk with a leaf.
    "eicheln": (
        f'<path d="M2 -26 C2 -36 6 -42 12 -48" stroke="{TRAIT}" stroke-width="5" fill="none"/>'
        f'<path d="M8 -40 C18 -56 40 -50 44 -38 C34 -38 24 -30 8 -40 Z" fill="#4c8c2b" stroke="{TRAIT}" stroke-width="2"/>'
        f'<path d="M-26 0 C-28 30 -12 50 0 50 C12 50 28 30 26 0 Z" fill="{BRUN}" stroke="{TRAIT}" stroke-width="3"/>'
        f'<path d="M-10 12 C-12 26 -6 38 0 42" stroke="#c08a5a" stroke-width="4" fill="none"/>'
        f'<path d="M-32 4 C-34 -22 -16 -30 0 -30 C16 -30 34 -22 32 4 C16 0 -16 0 -32 4 Z" fill="#7a8f2a" stroke="{TRAIT}" stroke-width="3"/>'
        f'<path d="M-26 -8 L26 -8 M-18 -20 L18 -20 M-16 -26 L-6 -2 M0 -29 L0 -1 M16 -26 L6 -2 M-28 -12 L-20 2 M28 -12 L20 2" '
        f'stroke="#4d5a17" stroke-width="2"/>'),
}


def symbole(s, x, y, taille):
    k = taille / 100.0
    return f'<g transform="translate({x:.1f},{y:.1f}) scale({k:.4f})">{SYMBOLES[s]}</g>'


def utiliser(x, y, taille):
    """One more copy of the card's symbol, defined once as #s."""
    k = taille / 100.0
    return f'<use xlink:href="#s" transform="translate({x:.1f},{y:.1f}) scale({k:.4f})"/>'


def entete_liens(largeur, hauteur, s):
    # The symbol is defined once and used for every copy: the number cards stay small.
    return (entete(largeur, hauteur).replace('<svg ', '<svg xmlns:xlink="http://www.w3.org/1999/xlink" ', 1)
            + f'  <defs><g id="s">{SYMBOLES[s]}</g></defs>\n')


def fond(s):
    return (f'  <rect x="0" y="0" width="{L}" height="{H}" fill="#ffffff"/>\n'
            f'  <rect x="6" y="6" width="{L - 12}" height="{H - 12}" fill="none" stroke="{CADRES[s]}" stroke-width="2"/>\n')


# ---------------------------------------------------------------- number cards
# Two columns, rows from the top to the bottom, the Swiss way; the odd symbol in the middle.
COLONNES = (120, 180)
RANGEES = {6: [100, 245, 390], 7: [100, 245, 390], 8: [76, 188, 302, 414], 9: [72, 172, 318, 418]}
MILIEU = {7: (150, 172), 9: (150, 245)}


def carte_nombre(s, rang):
    taille = 56 if rang < 8 else 52
    copies = [(x, y) for y in RANGEES[rang] for x in COLONNES]
    if rang in MILIEU:
        copies.append(MILIEU[rang])
    ornement = ""
    if rang in (6, 8):
        # A small flourish between the columns, as printed on the number cards.
        y = 172 if rang == 6 else 245
        ornement = (f'  <path d="M150 {y - 26} C164 {y - 12} 164 {y + 12} 150 {y + 26} C136 {y + 12} 136 {y - 12} 150 {y - 26} Z" '
                    f'fill="none" stroke="{CADRES[s]}" stroke-width="2"/>\n')
    return (entete_liens(L, H, s) + fond(s) + ornement
            + "  " + "".join(utiliser(x, y, taille) for x, y in copies) + "\n</svg>\n")


def carte_banner(s):
    c, cl = HABITS[s]
    drapeau = "M112 92 C150 76 190 108 240 88 L240 250 C190 270 150 238 112 254 Z"
    return (entete_liens(L, H, s) + fond(s)
            + f'  <path d="M112 78 L112 440" stroke="{OR_FONCE}" stroke-width="8" stroke-linecap="round"/>\n'
            + f'  <circle cx="112" cy="70" r="10" fill="{OR}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="{drapeau}" fill="{cl}" stroke="{TRAIT}" stroke-width="2.5"/>\n'
            + f'  <path d="M112 104 C150 88 190 120 240 100 M112 242 C150 226 190 258 240 238" stroke="{c}" stroke-width="6" fill="none"/>\n'
            + "  " + utiliser(176, 170, 84) + "\n"
            + f'  <path d="M98 440 L126 440 L132 454 L92 454 Z" fill="{OR}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + "</svg>\n")


def carte_as(s):
    c = CADRES[s]
    feuilles = "".join(
        f'<path d="M150 {y} C{150 + 40 * k} {y + 10 * k * sens} {150 + 70 * k} {y + 30 * sens} {150 + 90 * k} {y + 14 * sens}" '
        f'stroke="{c}" stroke-width="3" fill="none"/>'
        for y, sens in [(112, 1), (378, -1)] for k in (1, -1))
    return (entete_liens(L, H, s) + fond(s)
            + f'  <ellipse cx="150" cy="245" rx="100" ry="118" fill="{FOND_CADRE}" stroke="{OR}" stroke-width="5"/>\n'
            + f'  <ellipse cx="150" cy="245" rx="90" ry="108" fill="none" stroke="{c}" stroke-width="2"/>\n'
            + "  " + feuilles + "\n"
            + "  " + utiliser(150, 245, 150) + "\n</svg>\n")


# ---------------------------------------------------------------- court cards
def buste(figure, s):
    """A French bust in the suit's garment colours, moved to the middle of the card."""
    d.COULEURS[s], d.CLAIRS[s] = HABITS[s]
    return f'  <g transform="translate(-14 0)">{figure(s)}  </g>\n'


def jambes(s, haut):
    c, cl = HABITS[s]
    # Striped hose and flat shoes, from the hem down.
    return (f'  <path d="M122 {haut} L146 {haut} L144 440 L124 440 Z" fill="{cl}" stroke="{TRAIT}" stroke-width="2"/>\n'
            f'  <path d="M154 {haut} L178 {haut} L176 440 L156 440 Z" fill="{c}" stroke="{TRAIT}" stroke-width="2"/>\n'
            f'  <path d="M120 440 L146 440 L148 456 L108 456 C108 448 114 442 120 440 Z" fill="{TRAIT}"/>\n'
            f'  <path d="M154 440 L180 440 C186 442 192 448 192 456 L152 456 Z" fill="{TRAIT}"/>\n')


def under(s):
    c, cl = HABITS[s]
    return (jambes(s, 284)
            + f'  <path d="M62 240 L238 240 L224 288 L76 288 Z" fill="{c}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="M98 242 L104 288 M130 242 L132 288 M170 242 L168 288 M202 242 L196 288" stroke="{cl}" stroke-width="5"/>\n'
            + f'  <path d="M64 246 L236 246" stroke="{OR_FONCE}" stroke-width="6"/>\n'
            + buste(d.figure_valet, s)
            # The Under carries his suit's sign low, at his feet.
            + "  " + symbole(s, 60, 410, 60) + "\n")


def ober(s):
    c, cl = HABITS[s]
    return (jambes(s, 286)
            + f'  <path d="M118 372 L150 372 L150 446 L116 446 Z M152 372 L184 372 L186 446 L152 446 Z" fill="#5a3a1a" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="M60 240 L240 240 L234 290 L66 290 Z" fill="{c}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="M150 240 L150 290" stroke="{OR}" stroke-width="6"/>\n'
            + f'  <path d="M66 250 L234 250" stroke="{TRAIT}" stroke-width="8"/>\n'
            + f'  <rect x="140" y="243" width="20" height="14" fill="{OR}" stroke="{TRAIT}" stroke-width="1.5"/>\n'
            + f'  <path d="M90 258 L60 330" stroke="#b9bec8" stroke-width="6" stroke-linecap="round"/>\n'
            + f'  <path d="M96 254 L84 262" stroke="{OR_FONCE}" stroke-width="6"/>\n'
            + buste(d.figure_valet, s)
            # A broad hat with plumes over the page's cap, and a moustache: he is the officer.
            + f'  <ellipse cx="150" cy="94" rx="50" ry="11" fill="{TRAIT}"/>\n'
            + f'  <path d="M120 92 C118 66 182 66 180 92 Z" fill="{c}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="M120 88 L180 88" stroke="{OR}" stroke-width="5"/>\n'
            + f'  <path d="M168 84 C176 60 196 52 212 56 C200 62 190 72 178 88 Z" fill="{cl}" stroke="{TRAIT}" stroke-width="1.5"/>\n'
            + f'  <path d="M138 127 Q144 121 150 125 Q156 121 162 127 Q156 125 150 129 Q144 125 138 127 Z" fill="#5a3a1a"/>\n'
            # The Ober carries his suit's sign high.
            + "  " + symbole(s, 240, 52, 60) + "\n")


def koenig(s):
    c, cl = HABITS[s]
    # Wide sleeves to the hips, then a long robe clear of the corner index.
    return (f'  <path d="M50 240 L238 240 L236 286 C224 298 198 302 194 318 L194 452 L104 452 L104 318 C100 302 66 298 52 286 Z" '
            f'fill="{c}" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="M150 240 L150 452" stroke="{OR}" stroke-width="8"/>\n'
            + f'  <path d="M105 430 L193 430 L194 452 L104 452 Z" fill="#ffffff" stroke="{TRAIT}" stroke-width="1.5"/>\n'
            + "".join(f'<path d="M{x} 436 l-2 6 l2 -2 l2 2 Z" fill="{TRAIT}"/>' for x in (118, 136, 164, 182))
            + f'\n  <path d="M124 262 L122 430 M174 262 L176 430" stroke="{cl}" stroke-width="5"/>\n'
            + buste(d.figure_roi, s)
            # No seam between the bust and the robe.
            + f'  <rect x="52" y="241" width="184" height="7" fill="{c}"/><path d="M150 238 L150 250" stroke="{OR}" stroke-width="8"/>\n'
            # The King holds his suit's sign up beside the sceptre.
            + "  " + symbole(s, 238, 58, 62) + "\n")


FIGURES = {"under": under, "ober": ober, "koenig": koenig}


def carte_figure(s, rang):
    return (entete(L, H) + fond(s)
            + FIGURES[rang](s)
            + "</svg>\n")


# ---------------------------------------------------------------- symbol alone, back
def image_symbole(s):
    return entete(100, 100, "-52 -52 104 104") + "  " + SYMBOLES[s] + "\n</svg>\n"


def dos():
    # The French back's lattice in green, with the four Swiss signs in the middle.
    rosace = "".join(symbole(s, 150 + 34 * dx, 245 + 40 * dy, 40)
                     for s, dx, dy in [("schilten", 0, -1), ("rosen", 1, 0), ("schellen", 0, 1), ("eicheln", -1, 0)])
    return d.dos(fond="#1b4d2a", treillis_="#4f8f5f", sombre="#0f2e18", rosace=rosace, centre=False)


def main():
    for s in SUITES:
        for rang in (6, 7, 8, 9):
            ecrire(f"ch_{s}_{rang}", carte_nombre(s, rang))
        ecrire(f"ch_{s}_banner", carte_banner(s))
        for rang in FIGURES:
            ecrire(f"ch_{s}_{rang}", carte_figure(s, rang))
        ecrire(f"ch_{s}_as", carte_as(s))
        ecrire(f"ch_{s}", image_symbole(s))
    ecrire("ch_dos", dos())


if __name__ == "__main__":
    main()
