#pragma once
// SIGTERM, SIGINT and SIGHUP close the window through its usual closing, which saves the game,
// instead of ending the program on the spot.
class QWidget;

// From now on the three signals close `fenetre`, on its own thread. Installed once.
void fermerSurSignal(QWidget& fenetre);
