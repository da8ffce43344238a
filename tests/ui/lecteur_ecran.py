#!/usr/bin/python3
"""A whole deal played from the keyboard alone, read as a screen reader reads the game: the
real window on a virtual X server, through AT-SPI on the session bus this script runs in.

Checks that each card of the hand is named with its state (playable or not), that the
keyboard's frame carries the focus, that a card played leaves the hand and lies on the
table under the player's name, that the trump dialog's buttons are named, and that the news
(trump, cards played, tricks taken, messages) reach the notification a screen reader speaks.

Usage: lecteur_ecran.py PATH/TO/morvanne   (run by lecteur_ecran.sh, inside dbus-run-session)
"""
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Every wait is bounded (generously: a loaded machine is slow); the whole run stays under
# two and a half minutes.
ATTENTE = 20.0
DUREE_MAX = 140.0

RANGS = "six|seven|eight|nine|ten|jack|queen|king|ace"
COULEURS = "Spades|Hearts|Diamonds|Clubs"
CARTE = re.compile(r"^(%s) of (%s)$" % (RANGS, COULEURS))
CARTE_MAIN = re.compile(r"^((%s) of (%s))(, (playable|not playable))?$" % (RANGS, COULEURS))
CARTE_TABLE = re.compile(r"^(You|Marcus|Gus|Solena): ((%s) of (%s))$" % (RANGS, COULEURS))

debut = time.monotonic()
echecs = []


def echec(message):
    print("FAIL: " + message, flush=True)
    echecs.append(message)


def fatal(message):
    echec(message)
    raise SystemExit(1)


def verifier(condition, message):
    if not condition:
        echec(message)
    return condition


# --- events -------------------------------------------------------------------------------

entendus = []  # (kind, role, name, detail) of every event heard
recus = []  # events not read yet


def ecouter(evenement):
    # The notification's text is read as its event arrives, as a screen reader reads it.
    nom = None
    try:
        if evenement.source.getRoleName() == "notification":
            nom = evenement.source.name or ""
    except Exception:  # the object may be gone already
        pass
    recus.append((evenement.type, evenement.source, evenement.detail1, nom))


def pomper(duree=0.05):
    """Lets the events in for a moment, and reads what each is about: the object's role and
    its name by then (the news is read before the next one can replace it)."""
    contexte = GLib.MainContext.default()
    fin = time.monotonic() + duree
    while True:
        while contexte.iteration(False):
            pass
        while recus:
            genre, source, detail, nom = recus.pop(0)
            try:
                entendus.append((genre, source.getRoleName(), (source.name or "") if nom is None else nom, detail))
            except Exception as x:  # the object may be gone already
                entendus.append((genre, "?", str(x), detail))
        if time.monotonic() >= fin:
            return
        time.sleep(0.01)


def attendre(condition, quoi, duree=ATTENTE):
    fin = time.monotonic() + duree
    while True:
        if time.monotonic() - debut > DUREE_MAX:
            fatal("the run took longer than %d s, waiting for %s" % (DUREE_MAX, quoi))
        valeur = condition()
        if valeur:
            return valeur
        if time.monotonic() >= fin:
            fatal("waited %.0f s for %s" % (duree, quoi))
        pomper(0.05)


def touche(nom):
    subprocess.run(["xdotool", "key", nom], check=True, timeout=ATTENTE)


# --- the tree -----------------------------------------------------------------------------


def etats(objet):
    try:
        return objet.getState()
    except Exception:
        return None


def montre(objet):
    s = etats(objet)
    return s is not None and s.contains(pyatspi.STATE_SHOWING)


def enfants(objet):
    try:
        return [objet.getChildAtIndex(i) for i in range(objet.childCount)]
    except Exception:
        return []


def application(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for a in enfants(bureau):
        try:
            if a is not None and a.get_process_id() == pid:
                return a
        except Exception:
            pass
    return None


def fenetre(app, role, nom=None):
    for f in enfants(app):
        if f is not None and f.getRoleName() == role and (nom is None or f.name == nom) and montre(f):
            return f
    return None


class Table:
    """What the screen reader reads of the table at one moment."""

    def __init__(self, app):
        Atspi.Accessible.clear_cache(app)
        self.cadre = fenetre(app, "frame")
        self.main = []  # (name, focused, object), in the hand's order
        self.pli = []  # names of the cards on the table
        self.ramasser = False
        self.messages = []
        self.scores = []
        self.tour = []
        self.atout = ""
        self.avis = ""
        if self.cadre is None:
            return
        for c in self.tout(self.cadre):
            role = c.getRoleName()
            if not montre(c):
                continue
            nom = c.name or ""
            if role == "push button" and CARTE_MAIN.match(nom):
                self.main.append((nom, etats(c).contains(pyatspi.STATE_FOCUSED), c))
            elif role == "image" and CARTE_TABLE.match(nom):
                self.pli.append(nom)
            elif role == "push button" and nom == "Collect":
                self.ramasser = True
            elif role == "list" and nom == "Messages":
                self.messages = [m.name for m in enfants(c) if m is not None]
            elif role == "label" and re.match(r"^(Your team|Opponents): \d+$", nom):
                self.scores.append(nom)
            elif role == "label" and nom.endswith(", to play"):
                self.tour.append(nom)
            elif role == "label" and nom.startswith("Trump: "):
                self.atout = nom
            elif role == "notification":
                self.avis = nom

    def tout(self, objet):
        for c in enfants(objet):
            if c is None:
                continue
            yield c
            # The bar's buttons lie in a pane of their own; cards and labels lie on the table.
            if c.getRoleName() in ("filler", "panel"):
                yield from self.tout(c)

    def a_moi(self):
        return bool(self.main) and all(n.endswith("playable") for n, _, _ in self.main)

    def cadree(self):
        return [n for n, f, _ in self.main if f]


def couleur(nom_carte):
    return CARTE.match(nom_carte).group(2)


def verifier_regles(t, atout):
    """The states the hand shows obey the first rules of the game: anything leads a trick,
    and a player who holds the suit led may not discard another suit (trumping aside)."""
    cartes = [CARTE_MAIN.match(n) for n, _, _ in t.main]
    jouables = [m.group(1) for m in cartes if m.group(5) == "playable"]
    verifier(jouables, "no card of the hand is playable: %s" % [n for n, _, _ in t.main])
    if not t.pli:
        verifier(len(jouables) == len(cartes), "leading, some card is not playable: %s" % [n for n, _, _ in t.main])
        return
    # Cards on the table all of one suit: that suit was led. A trick that holds a trump or a
    # discard is left alone (which card led is not read here).
    couleurs_table = {couleur(CARTE_TABLE.match(n).group(2)) for n in t.pli}
    if len(couleurs_table) != 1:
        return
    entame = couleurs_table.pop()
    if entame == atout:
        return
    en_main = [m for m in cartes if m.group(3) == entame]
    for m in cartes:
        if m.group(3) == entame:
            verifier(m.group(5) == "playable", "%s follows suit and is not playable" % m.group(1))
        elif en_main and m.group(3) != atout:
            verifier(m.group(5) == "not playable", "%s discards while holding %s, yet playable" % (m.group(1), entame))


# --- the run ------------------------------------------------------------------------------


def demarrer_x(dossier):
    lecture, ecriture = os.pipe()
    x = subprocess.Popen(
        # No reset when the last client leaves: the server would write its number again, to a
        # pipe nobody reads any more, and die of it.
        ["Xvfb", "-displayfd", str(ecriture), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(ecriture,),
        stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(dossier, "xvfb.log"), "w"),
    )
    os.close(ecriture)
    pret, _, _ = select.select([lecture], [], [], ATTENTE)
    numero = os.read(lecture, 64).decode().strip() if pret else ""
    # Left open while the server runs: it may write to it again.
    x.pipe = lecture
    if not numero:
        x.kill()
        fatal("Xvfb gave no display")
    return x, ":" + numero


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    jeu_source = os.path.abspath(sys.argv[1])
    dossier = tempfile.mkdtemp(prefix="morvanne-lecteur-")
    x = jeu = None
    try:
        x, ecran = demarrer_x(dossier)
        os.environ["DISPLAY"] = ecran
        # The game runs from a copy of its folder (it rewrites texts.dat there when it ends),
        # with settings and data of its own.
        programme = os.path.join(dossier, "programme")
        os.makedirs(programme)
        for nom in ("texts.dat", "help.htm"):
            chemin = os.path.join(os.path.dirname(jeu_source), nom)
            if os.path.exists(chemin):
                shutil.copy(chemin, programme)
        jeu_copie = shutil.copy(jeu_source, programme)
        maison = os.path.join(dossier, "maison")
        execution = os.path.join(dossier, "execution")
        os.makedirs(maison)
        os.makedirs(execution, mode=0o700)
        env = dict(os.environ)
        env.update(
            HOME=maison,
            XDG_CONFIG_HOME=os.path.join(maison, ".config"),
            XDG_DATA_HOME=os.path.join(maison, ".local", "share"),
            XDG_RUNTIME_DIR=execution,
            QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        for variable in ("MORVANNE_SMOKE_TEST", "MORVANNE_JEU_AUTO", "QT_ACCESSIBILITY"):
            env.pop(variable, None)
        # Under AddressSanitizer: the X keyboard library strndup()s a counted atom name with no
        # final zero as Qt connects to the display, which strict string checks take for an
        # overflow. Not this program's code; every other check stays.
        if env.get("ASAN_OPTIONS"):
            env["ASAN_OPTIONS"] += ":strict_string_checks=0"

        pyatspi.Registry.registerEventListener(ecouter, "focus:", "object:state-changed:focused",
                                               "object:state-changed:showing")

        jeu = subprocess.Popen([jeu_copie], env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(dossier, "jeu.log"), "w"))
        app = attendre(lambda: application(jeu.pid), "the game on the accessibility bus")
        print("application found: %s" % app.name, flush=True)

        apropos = attendre(lambda: fenetre(app, "dialog", "About Morvanne"), "the About box")
        verifier(any(c.getRoleName() == "push button" and c.name == "OK" for c in enfants(apropos)),
                 "the About box has no OK button")
        touche("Return")

        atout = attendre(lambda: fenetre(app, "dialog", "Choose trump"), "the trump dialog")
        boutons = {c.name for c in enfants(atout) if c is not None and c.getRoleName() == "push button" and montre(c)}
        print("trump dialog buttons: %s" % sorted(boutons), flush=True)
        verifier({"Clubs", "Spades", "Hearts", "Diamonds", "Chibre"} <= boutons,
                 "the trump dialog's buttons are not all named: %s" % sorted(boutons))
        verifier(not any(len(b) == 1 for b in boutons), "a trump button is named by its glyph only: %s" % boutons)

        # 1 names clubs.
        touche("1")
        attendre(lambda: Table(app).atout == "Trump: Clubs", "the trump named Clubs on the table")
        attendre(lambda: any(n == "Your turn" or "Trump: Clubs" in n for _, r, n, _ in entendus if r == "notification"),
                 "the trump announced")

        jouees = []
        vus_a_moi = 0
        fin_de_donne = None
        while fin_de_donne is None:
            t = Table(app)
            fin_de_donne = next((m for m in t.messages if m.startswith("Your team = ")), None)
            if fin_de_donne is not None:
                break
            if t.ramasser:
                touche("Return")
                attendre(lambda: not Table(app).ramasser, "the trick collected")
                continue
            if not t.a_moi():
                pomper(0.1)
                if time.monotonic() - debut > DUREE_MAX:
                    fatal("the deal did not end in time")
                continue

            # The user's turn: every card is named with its state, by the rules.
            vus_a_moi += 1
            for nom, _, _ in t.main:
                verifier(CARTE_MAIN.match(nom) and CARTE_MAIN.match(nom).group(5), "card without a state: %r" % nom)
            verifier(len(t.main) == 9 - len(jouees), "the hand shows %d cards after %d played" % (len(t.main), len(jouees)))
            verifier_regles(t, "Clubs")
            # Read once more: the tree is read one object after the other, the labels before the
            # cards, while the game moves on.
            attendre(lambda: "You, to play" in Table(app).tour, "the turn said on the user's name")

            # The frame goes to the first playable card, one place a key; the focus follows
            # each step.
            noms = [n for n, _, _ in t.main]
            cible = next(i for i, n in enumerate(noms) if n.endswith(", playable"))
            place = next((i for i, (_, f, _) in enumerate(t.main) if f), -1)
            for _ in range(12):
                if place == cible:
                    break
                avant = len(entendus)
                sens = "Right" if place < cible else "Left"
                touche(sens)
                cadree = attendre(lambda: Table(app).cadree(), "a card under the frame")
                verifier(len(cadree) == 1, "more than one card focused: %s" % cadree)
                nouvelle = noms.index(cadree[0])
                # From no frame, the first key frames the first playable card from that side.
                verifier(nouvelle == (cible if place < 0 else place + (1 if sens == "Right" else -1)),
                         "%s moved the frame from %d to %d (target %d)" % (sens, place, nouvelle, cible))
                attendre(lambda: any(e[0].startswith(("focus", "object:state-changed:focused")) and e[2] == cadree[0]
                                     and e[3] == 1 for e in entendus[avant:]),
                         "the focus event of %r" % cadree[0], 3.0)
                place = nouvelle
            else:
                fatal("the frame never reached the playable card %r" % noms[cible])
            carte = CARTE_MAIN.match(noms[cible]).group(1)
            avant = len(entendus)
            touche("Return")
            attendre(lambda: carte not in [CARTE_MAIN.match(n).group(1) for n, _, _ in Table(app).main],
                     "%s to leave the hand" % carte)
            jouees.append(carte)
            attendre(lambda: any(r == "notification" and ("You: " + carte) in n for _, r, n, _ in entendus[avant:]),
                     "the card played announced")
            print("played %s" % carte, flush=True)

        print("end of the deal: %r" % fin_de_donne, flush=True)
        verifier(len(jouees) == 9, "played %d cards in the deal, not 9" % len(jouees))
        verifier(len(set(jouees)) == 9, "a card was played twice: %s" % jouees)
        verifier(vus_a_moi == 9, "the user's turn was read %d times" % vus_a_moi)
        # The message that ends the deal is spoken too.
        attendre(lambda: any(r == "notification" and fin_de_donne in n for _, r, n, _ in entendus),
                 "the end of the deal announced")
        avis = [n for _, r, n, _ in entendus if r == "notification"]
        for attendu in ("Trump: Clubs", "Your turn", "Last trick - taken by"):
            verifier(any(attendu in a for a in avis), "never announced: %r" % attendu)
        for autre in ("Marcus: ", "Gus: ", "Solena: "):
            verifier(any(autre in a for a in avis), "no card of %s announced" % autre.rstrip(": "))
        # Once the last trick has reached its corner, the scores hold the whole deal.
        attendre(lambda: len(Table(app).scores) == 2 and sum(int(s.split(": ")[1]) for s in Table(app).scores) >= 157,
                 "the scores to say the deal")

        # The window closes as it does on a logout.
        jeu.send_signal(signal.SIGTERM)
        try:
            code = jeu.wait(timeout=ATTENTE)
        except subprocess.TimeoutExpired:
            fatal("the game did not end after SIGTERM")
        jeu = None
        verifier(code == 0, "the game ended with %s" % code)
    finally:
        if jeu is not None:
            jeu.kill()
            jeu.wait()
        if x is not None:
            x.terminate()
            try:
                x.wait(timeout=ATTENTE)
            except subprocess.TimeoutExpired:
                x.kill()
            os.close(x.pipe)
        if echecs:
            for nom in ("jeu.log", "xvfb.log"):
                chemin = os.path.join(dossier, nom)
                if os.path.exists(chemin):
                    print("--- %s" % nom)
                    print(open(chemin, errors="replace").read()[-4000:])
        shutil.rmtree(dossier, ignore_errors=True)
    print("%d failures, %.1f s" % (len(echecs), time.monotonic() - debut), flush=True)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
