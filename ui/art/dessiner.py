#!/usr/bin/env python3
"""Writes the card and table pictures of ui/art as SVG text.

The court cards share one drawing per figure; only the suit's colour and symbol
change, so the sixteen faces are written from here. Run it again after editing
a figure: python3 ui/art/dessiner.py
"""
import math
import os

ICI = os.path.dirname(os.path.abspath(__file__))
L, H = 300, 490

# Suit colours as the cards show them: Pique black, Carreau blue, Trefle green, Coeur red.
COULEURS = {"p": "#000000", "a": "#0000ff", "t": "#00c400", "o": "#ff0000"}
# A lighter tone of each suit colour for sleeves and linings.
CLAIRS = {"p": "#5a5a5a", "a": "#7f9dff", "t": "#8fe08f", "o": "#ff8c8c"}

OR = "#e8b923"
OR_FONCE = "#a67c00"
PEAU = "#f6d7b8"
TRAIT = "#1e1e1e"
FOND_CADRE = "#fdf8ea"

# Suit symbols drawn in a 100 x 100 box centred on the origin.
SYMBOLES = {
    "o": '<path d="M0 46 C-9 32 -50 8 -50 -18 C-50 -38 -36 -48 -24 -48 C-12 -48 -4 -40 0 -29 '
         'C4 -40 12 -48 24 -48 C36 -48 50 -38 50 -18 C50 8 9 32 0 46 Z"/>',
    "a": '<path d="M0 -50 Q16 -22 38 0 Q16 22 0 50 Q-16 22 -38 0 Q-16 -22 0 -50 Z"/>',
    "p": '<path d="M0 -50 C8 -34 50 -14 50 12 C50 30 36 38 24 38 C14 38 6 33 3 26 C5 38 10 46 18 50 '
         'L-18 50 C-10 46 -5 38 -3 26 C-6 33 -14 38 -24 38 C-36 38 -50 30 -50 12 C-50 -14 -8 -34 0 -50 Z"/>',
    "t": '<circle cx="0" cy="-25" r="22"/><circle cx="-24" cy="9" r="22"/><circle cx="24" cy="9" r="22"/>'
         '<circle cx="0" cy="4" r="12"/><path d="M0 4 C2 26 8 40 18 50 L-18 50 C-8 40 -2 26 0 4 Z"/>',
}


def symbole(s, x, y, taille, couleur=None, contour=None):
    """A suit symbol centred on (x, y), taille pixels high."""
    k = taille / 100.0
    trait = f' stroke="{contour}" stroke-width="{1.5 / k:.2f}"' if contour else ""
    return (f'<g transform="translate({x:.2f},{y:.2f}) scale({k:.4f})" fill="{couleur or COULEURS[s]}"{trait}>'
            f'{SYMBOLES[s]}</g>')


def entete(largeur, hauteur, vue=None):
    vue = vue or f"0 0 {largeur} {hauteur}"
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{largeur}" height="{hauteur}" viewBox="{vue}">\n')


def ecrire(nom, texte):
    with open(os.path.join(ICI, nom + ".svg"), "w", encoding="utf-8") as f:
        f.write(texte)


# ---------------------------------------------------------------- court cards
# The frame leaves the top-left and bottom-right corners free for the corner letters.
CADRE = "M100 16 L284 16 L284 322 L200 322 L200 474 L16 474 L16 168 L100 168 Z"


def figure_valet(s):
    c, cl = COULEURS[s], CLAIRS[s]
    return f"""
  <!-- halberd -->
  <path d="M214 52 L214 245" stroke="{OR_FONCE}" stroke-width="5" fill="none"/>
  <path d="M214 46 L223 66 L214 60 L205 66 Z" fill="{OR}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M214 78 C232 74 240 88 236 104 C228 96 220 96 214 100 Z" fill="#c9ccd3" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- shoulders and tunic -->
  <path d="M70 245 C70 200 92 178 122 170 L150 166 L178 166 L206 170 C236 178 246 200 246 245 Z"
        fill="{c}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M112 174 C104 200 104 226 108 245 L92 245 C88 218 92 192 104 176 Z" fill="{cl}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M216 174 C224 200 224 226 220 245 L236 245 C240 218 236 192 224 176 Z" fill="{cl}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M164 170 L164 245" stroke="{OR}" stroke-width="6"/>
  <circle cx="164" cy="192" r="4" fill="{OR_FONCE}"/><circle cx="164" cy="214" r="4" fill="{OR_FONCE}"/>
  <circle cx="164" cy="236" r="4" fill="{OR_FONCE}"/>
  <!-- hand on the halberd -->
  <ellipse cx="214" cy="200" rx="10" ry="8" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- collar -->
  <path d="M128 168 L164 190 L200 168 L190 160 L164 174 L138 160 Z" fill="#ffffff" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- neck, face, hair -->
  <rect x="154" y="140" width="20" height="26" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M132 102 C130 132 136 150 150 156 L178 156 C192 150 198 132 196 102 Z" fill="#8a5a2b" stroke="{TRAIT}" stroke-width="1.5"/>
  <ellipse cx="164" cy="114" rx="25" ry="31" fill="{PEAU}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M153 108 Q157 105 161 108 M167 108 Q171 105 175 108" stroke="{TRAIT}" stroke-width="2" fill="none"/>
  <circle cx="157" cy="111" r="1.8" fill="{TRAIT}"/><circle cx="171" cy="111" r="1.8" fill="{TRAIT}"/>
  <path d="M164 113 L161 124 L166 124" stroke="{TRAIT}" stroke-width="1.5" fill="none"/>
  <path d="M157 133 Q164 137 171 133" stroke="#b04040" stroke-width="2" fill="none"/>
  <!-- cap with a feather -->
  <path d="M132 96 C134 70 194 70 196 96 C184 88 144 88 132 96 Z" fill="{c}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M128 98 C140 90 188 90 200 98 L198 104 C186 97 142 97 130 104 Z" fill="{OR}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M186 82 C192 66 198 58 204 54 C202 66 198 74 192 86 Z" fill="#ffffff" stroke="{TRAIT}" stroke-width="1.5"/>
"""


def figure_dame(s):
    c, cl = COULEURS[s], CLAIRS[s]
    return f"""
  <!-- gown -->
  <path d="M66 245 C68 202 94 180 124 172 L164 180 L204 172 C234 180 250 202 250 245 Z"
        fill="{c}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M124 172 C132 200 196 200 204 172 L196 168 C186 186 142 186 132 168 Z" fill="{cl}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M92 245 C96 220 104 204 116 196 M236 245 C232 220 224 204 212 196" stroke="{OR}" stroke-width="4" fill="none"/>
  <path d="M140 245 L164 206 L188 245" fill="{cl}" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- necklace -->
  <path d="M144 176 Q164 194 184 176" stroke="{OR}" stroke-width="3" fill="none"/>
  <circle cx="164" cy="188" r="4" fill="{OR}" stroke="{OR_FONCE}" stroke-width="1"/>
  <!-- hair falling on the shoulders -->
  <path d="M134 96 C118 124 120 160 110 184 C130 184 140 170 144 150 L184 150 C188 170 198 184 218 184
           C208 160 210 124 194 96 Z" fill="#d9a441" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- neck and face -->
  <rect x="155" y="142" width="18" height="26" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
  <ellipse cx="164" cy="116" rx="24" ry="30" fill="{PEAU}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M154 108 Q158 105 162 108 M166 108 Q170 105 174 108" stroke="{TRAIT}" stroke-width="1.5" fill="none"/>
  <circle cx="158" cy="112" r="1.8" fill="{TRAIT}"/><circle cx="170" cy="112" r="1.8" fill="{TRAIT}"/>
  <path d="M164 114 L162 124 L166 124" stroke="{TRAIT}" stroke-width="1.2" fill="none"/>
  <path d="M158 133 Q164 137 170 133 Q164 131 158 133 Z" fill="#c0392b" stroke="#902020" stroke-width="1"/>
  <path d="M140 100 C146 84 182 84 188 100 C176 92 152 92 140 100 Z" fill="#d9a441" stroke="{TRAIT}" stroke-width="1.2"/>
  <!-- small crown -->
  <path d="M142 90 L146 68 L156 80 L164 62 L172 80 L182 68 L186 90 Z" fill="{OR}" stroke="{TRAIT}" stroke-width="1.5"/>
  <circle cx="164" cy="62" r="3.5" fill="{c}" stroke="{TRAIT}" stroke-width="1"/>
  <circle cx="146" cy="68" r="3" fill="#ffffff" stroke="{TRAIT}" stroke-width="1"/>
  <circle cx="182" cy="68" r="3" fill="#ffffff" stroke="{TRAIT}" stroke-width="1"/>
  <!-- a flower held up -->
  <path d="M112 222 C114 196 118 176 120 156" stroke="#2e7d32" stroke-width="3" fill="none"/>
  <path d="M116 196 C104 190 100 182 102 176 C112 178 116 186 116 196 Z" fill="#2e7d32"/>
  <circle cx="120" cy="150" r="11" fill="#ffffff" stroke="{TRAIT}" stroke-width="1.5"/>
  <circle cx="120" cy="150" r="5" fill="{OR}"/>
  <ellipse cx="114" cy="214" rx="11" ry="9" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
"""


def figure_roi(s):
    c, cl = COULEURS[s], CLAIRS[s]
    hermine = "".join(f'<path d="M{x} {y} l-2 6 l2 -2 l2 2 Z" fill="{TRAIT}"/>'
                      for x, y in [(128, 182), (146, 190), (182, 190), (200, 182), (116, 196), (212, 196)])
    return f"""
  <!-- sceptre -->
  <path d="M118 245 L118 104" stroke="{OR_FONCE}" stroke-width="5"/>
  <circle cx="118" cy="96" r="10" fill="{OR}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M118 78 L118 88 M113 83 L123 83" stroke="{TRAIT}" stroke-width="2"/>
  <!-- robe -->
  <path d="M64 245 C64 200 90 176 122 170 L164 174 L206 170 C238 176 252 200 252 245 Z"
        fill="{c}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M164 174 L164 245" stroke="{OR}" stroke-width="8"/>
  <path d="M140 245 L150 200 M188 245 L178 200" stroke="{cl}" stroke-width="5"/>
  <!-- ermine collar -->
  <path d="M108 178 C130 168 198 168 220 178 L214 204 C190 194 138 194 114 204 Z" fill="#ffffff" stroke="{TRAIT}" stroke-width="1.5"/>
  {hermine}
  <ellipse cx="118" cy="206" rx="11" ry="9" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
  <!-- neck, face, beard -->
  <rect x="155" y="142" width="18" height="24" fill="{PEAU}" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M130 104 C126 126 130 146 138 156 L190 156 C198 146 202 126 198 104 Z" fill="#6b4423" stroke="{TRAIT}" stroke-width="1.5"/>
  <ellipse cx="164" cy="116" rx="25" ry="30" fill="{PEAU}" stroke="{TRAIT}" stroke-width="2"/>
  <path d="M140 120 C142 150 154 168 164 170 C174 168 186 150 188 120 C180 130 172 132 164 132 C156 132 148 130 140 120 Z"
        fill="#8d5a2b" stroke="{TRAIT}" stroke-width="1.5"/>
  <path d="M150 128 Q164 120 178 128 Q164 126 150 128 Z" fill="#6b4423" stroke="{TRAIT}" stroke-width="1"/>
  <path d="M153 106 Q157 103 161 106 M167 106 Q171 103 175 106" stroke="{TRAIT}" stroke-width="2" fill="none"/>
  <circle cx="157" cy="110" r="1.8" fill="{TRAIT}"/><circle cx="171" cy="110" r="1.8" fill="{TRAIT}"/>
  <path d="M164 111 L161 121 L166 121" stroke="{TRAIT}" stroke-width="1.2" fill="none"/>
  <!-- crown with five points -->
  <path d="M136 92 L134 58 L147 74 L155 50 L164 70 L173 50 L181 74 L194 58 L192 92 Z" fill="{OR}" stroke="{TRAIT}" stroke-width="1.8"/>
  <rect x="134" y="84" width="60" height="10" fill="{OR_FONCE}" stroke="{TRAIT}" stroke-width="1.5"/>
  <circle cx="164" cy="89" r="3.5" fill="{c}" stroke="#ffffff" stroke-width="1"/>
  <circle cx="148" cy="89" r="2.5" fill="#ffffff"/><circle cx="180" cy="89" r="2.5" fill="#ffffff"/>
  <circle cx="155" cy="50" r="3" fill="#ffffff" stroke="{TRAIT}" stroke-width="1"/>
  <circle cx="173" cy="50" r="3" fill="#ffffff" stroke="{TRAIT}" stroke-width="1"/>
"""


FIGURES = {"v": figure_valet, "d": figure_dame, "r": figure_roi}


def carte_figure(s, r):
    moitie = FIGURES[r](s) + symbole(s, 252, 50, 40) + "\n"
    return (entete(L, H)
            + f'  <rect x="0" y="0" width="{L}" height="{H}" fill="#ffffff"/>\n'
            + f'  <path d="{CADRE}" fill="{FOND_CADRE}" stroke="{COULEURS[s]}" stroke-width="3"/>\n'
            + '  <g id="haut">' + moitie + '  </g>\n'
            + f'  <g transform="rotate(180 {L / 2} {H / 2})">' + moitie + '  </g>\n'
            + f'  <path d="M100 245 L284 245 M16 245 L200 245" stroke="{TRAIT}" stroke-width="2"/>\n'
            + f'  <path d="{CADRE}" fill="none" stroke="{COULEURS[s]}" stroke-width="3"/>\n'
            + '</svg>\n')


def carte_as(s):
    c = COULEURS[s]
    return (entete(L, H)
            + f'  <rect x="0" y="0" width="{L}" height="{H}" fill="#ffffff"/>\n'
            + f'  <ellipse cx="150" cy="245" rx="104" ry="126" fill="none" stroke="{c}" stroke-width="2"/>\n'
            + f'  <ellipse cx="150" cy="245" rx="96" ry="118" fill="none" stroke="{OR}" stroke-width="4"/>\n'
            + "".join(f'  <circle cx="{150 + 110 * math.cos(a):.1f}" cy="{245 + 132 * math.sin(a):.1f}" r="3" fill="{c}"/>\n'
                      for a in [i * math.pi / 6 + math.pi / 12 for i in range(12)])
            + "  " + symbole(s, 150, 245, 150) + "\n"
            + '</svg>\n')


# ---------------------------------------------------------------- back
def segments_diagonaux(x0, y0, x1, y1, pas, sens):
    """Lines at 45 degrees across a rectangle, cut at its edges."""
    out = []
    w, h = x1 - x0, y1 - y0
    k = -h
    while k <= w:
        if sens > 0:  # going down to the right: y - y0 = (x - x0) - k
            a = (max(x0, x0 + k), y0 + max(0, -k))
            b_x = min(x1, x0 + k + h)
            b = (b_x, y0 + (b_x - x0) - k)
        else:  # going down to the left
            a = (min(x1, x1 - k), y0 + max(0, -k))
            b_x = max(x0, x1 - k - h)
            b = (b_x, y0 + (x1 - b_x) - k)
        if abs(a[0] - b[0]) > 0.5:
            out.append(f"M{a[0]:.1f} {a[1]:.1f} L{b[0]:.1f} {b[1]:.1f}")
        k += pas
    return " ".join(out)


def dos(fond="#8e1b1b", treillis_="#c2544a", sombre="#5c0f0f", rosace=None, centre=True):
    """The back; the Swiss deck's is the same lattice in its own colours and signs."""
    x0, y0, x1, y1 = 22, 22, 278, 468
    treillis = segments_diagonaux(x0, y0, x1, y1, 9, 1) + " " + segments_diagonaux(x0, y0, x1, y1, 9, -1)
    fin = segments_diagonaux(x0, y0, x1, y1, 9, 1)
    rosace = rosace or "".join(symbole(s, 150 + 34 * dx, 245 + 40 * dy, 36, "#f3e6b0")
                               for s, dx, dy in [("p", 0, -1), ("o", 1, 0), ("t", 0, 1), ("a", -1, 0)])
    coins = "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{OR}" stroke="{sombre}" stroke-width="1.5"/>'
                    for x, y in [(x0 + 12, y0 + 12), (x1 - 12, y0 + 12), (x0 + 12, y1 - 12), (x1 - 12, y1 - 12)])
    return (entete(L, H)
            + f'  <rect x="0" y="0" width="{L}" height="{H}" fill="#ffffff"/>\n'
            + f'  <rect x="1" y="1" width="{L - 2}" height="{H - 2}" fill="none" stroke="#606060" stroke-width="2"/>\n'
            + f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{fond}"/>\n'
            + f'  <path d="{treillis}" stroke="{treillis_}" stroke-width="1.6" fill="none"/>\n'
            + f'  <path d="{fin}" stroke="#f0c0a0" stroke-width="0.5" fill="none" transform="translate(4.5 0)"/>\n'
            + f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="none" stroke="{OR}" stroke-width="3"/>\n'
            + f'  <rect x="{x0 + 7}" y="{y0 + 7}" width="{x1 - x0 - 14}" height="{y1 - y0 - 14}" fill="none" stroke="#f3e6b0" stroke-width="1"/>\n'
            + "  " + coins + "\n"
            + f'  <ellipse cx="150" cy="245" rx="72" ry="92" fill="{sombre}" stroke="#f3e6b0" stroke-width="3"/>\n'
            + f'  <ellipse cx="150" cy="245" rx="64" ry="84" fill="none" stroke="{OR}" stroke-width="1.5"/>\n'
            + "  " + rosace + "\n"
            + (f'  <circle cx="150" cy="245" r="9" fill="{OR}" stroke="{sombre}" stroke-width="1.5"/>\n' if centre else "")
            + '</svg>\n')


# ---------------------------------------------------------------- table pictures
def marqueur(siege):
    # The arrow points towards the seat: 1 bottom, 2 right, 3 top, 4 left.
    angle = {1: 90, 2: 0, 3: -90, 4: 180}[siege]
    return (entete(32, 32)
            + '  <circle cx="16" cy="16" r="14.5" fill="#f5c518" stroke="#7a5200" stroke-width="2"/>\n'
            + '  <circle cx="16" cy="16" r="10.5" fill="none" stroke="#fff3b0" stroke-width="1"/>\n'
            + f'  <g transform="rotate({angle} 16 16)">'
            + '<path d="M7 13 L17 13 L17 8 L26 16 L17 24 L17 19 L7 19 Z" fill="#8e1b1b" stroke="#3a0000" stroke-width="1"/></g>\n'
            + '</svg>\n')


def embleme():
    quatre = "".join(symbole(s, 40 + 13 * dx, 40 + 13 * dy, 22, None, "#ffffff")
                     for s, dx, dy in [("p", -1, -1), ("o", 1, -1), ("t", -1, 1), ("a", 1, 1)])
    return (entete(80, 80)
            + '  <circle cx="40" cy="40" r="38" fill="#006f00" stroke="#a67c00" stroke-width="3"/>\n'
            + f'  <circle cx="40" cy="40" r="33" fill="#ffffff" stroke="{OR}" stroke-width="2"/>\n'
            + '  <path d="M40 9 L40 71 M9 40 L71 40" stroke="#d8d8d8" stroke-width="1"/>\n'
            + "  " + quatre + "\n"
            + '</svg>\n')


def petite_carte(x, y, angle, contenu):
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<rect x="-20" y="-32" width="40" height="64" rx="4" fill="#ffffff" stroke="#303030" stroke-width="1.5"/>'
            f'{contenu}</g>')


def apropos_cartes():
    return (entete(96, 96)
            + "  " + petite_carte(34, 56, -20, symbole("t", 0, 0, 26))
            + petite_carte(48, 50, 0, symbole("a", 0, 0, 26))
            + petite_carte(62, 56, 20, symbole("o", 0, 0, 26)) + "\n"
            + '</svg>\n')


def apropos_sceau():
    festons = " ".join(f"M{48 + 44 * math.cos(a):.1f} {48 + 44 * math.sin(a):.1f} "
                       f"A6 6 0 0 1 {48 + 44 * math.cos(a + math.pi / 12):.1f} {48 + 44 * math.sin(a + math.pi / 12):.1f}"
                       for a in [i * math.pi / 12 for i in range(0, 24, 2)])
    return (entete(96, 96)
            + f'  <circle cx="48" cy="48" r="44" fill="{OR}" stroke="{OR_FONCE}" stroke-width="2"/>\n'
            + f'  <path d="{festons}" fill="none" stroke="{OR_FONCE}" stroke-width="2"/>\n'
            + '  <circle cx="48" cy="48" r="34" fill="#8e1b1b" stroke="#fff3b0" stroke-width="2"/>\n'
            + "  " + symbole("p", 38, 44, 26, "#ffffff") + symbole("o", 58, 52, 26, "#ffd0d0") + "\n"
            + '</svg>\n')


def icone():
    return (entete(64, 64)
            + '  <g transform="rotate(-14 32 32)"><rect x="8" y="8" width="30" height="46" rx="4" fill="#ffffff" stroke="#202020" stroke-width="2"/>'
            + symbole("p", 23, 31, 20) + '</g>\n'
            + '  <g transform="rotate(10 32 32)"><rect x="24" y="8" width="30" height="46" rx="4" fill="#ffffff" stroke="#202020" stroke-width="2"/>'
            + symbole("o", 39, 31, 22) + '</g>\n'
            + '</svg>\n')


def main():
    for s in "pato":
        for r in "vdr":
            ecrire(f"{s}_{r}", carte_figure(s, r))
        ecrire(f"{s}_a", carte_as(s))
    ecrire("b", dos())
    for siege in range(1, 5):
        ecrire(f"hp{siege}", marqueur(siege))
    ecrire("embleme", embleme())
    ecrire("apropos_cartes", apropos_cartes())
    ecrire("apropos_sceau", apropos_sceau())
    ecrire("morvanne", icone())


if __name__ == "__main__":
    main()
