#pragma once
// Window translation: every caption goes through the text catalogue, keyed by the
// control's name, its window's name and, in an indexed group, its index.
#include <QString>
#include <QStringList>

class QWidget;

// Translates the window's title and then each of its controls, in their order.
void traduireFenetre(QWidget* fenetre);
void traduireControle(QWidget* controle);

// The catalogue key of a control ("bShowMove" + "fOptions", "hp" + "fmain" + "2").
QString cleTraduction(const QWidget& controle);

// A control whose text the program composes anew at each use (a score, the clock, a title
// with a player's name): the translation neither looks it up nor learns it, so it never
// writes back a stale sentence.
void marquerTexteCompose(QWidget& controle);
bool estTexteCompose(const QWidget& controle);

// The keys of every composed control of the game's windows. ecarterTextesComposes() sets
// them aside in the catalogue, so a texts.dat where an older version learnt one is
// cleared of it.
const QStringList& clesTextesComposes();
void ecarterTextesComposes();

// Gives the catalogue the texts built into the program: the delivered texts.dat, compiled
// in as a resource.
void integrerTextesLivres();
// The bytes of that built-in texts.dat.
QByteArray textesLivres();

// Whether a top-level window is one of the game's own (by its name).
bool estFenetreDuJeu(const QWidget& fenetre);

// After a change of language: translates again every open window of the game except
// `sauf`. A window that must redo more after a translation (fixed captions, fonts)
// offers an invokable InitTxt(), which is called instead.
void retraduireFenetresOuvertes(const QWidget* sauf);
