#pragma once
// Window translation: every caption goes through the text catalogue, keyed by the
// control's name, its window's name and, in an indexed group, its index.
#include <QString>

class QWidget;

// Translates the window's title and then each of its controls, in their order.
void traduireFenetre(QWidget* fenetre);
void traduireControle(QWidget* controle);

// The catalogue key of a control ("bShowMove" + "fOptions", "hp" + "fmain" + "2").
QString cleTraduction(const QWidget& controle);

// Whether a top-level window is one of the game's own (by its name).
bool estFenetreDuJeu(const QWidget& fenetre);

// After a change of language: translates again every open window of the game except
// `sauf`. A window that must redo more after a translation (fixed captions, fonts)
// offers an invokable InitTxt(), which is called instead.
void retraduireFenetresOuvertes(const QWidget* sauf);
