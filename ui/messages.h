#pragma once
// Every modal dialog of the program, message boxes included, runs through one
// replaceable function, so that tests and scripted runs never wait for a click.
#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

using ExecuteurModal = std::function<int(QDialog& dialogue)>;

// Runs the dialog modally (QDialog::exec unless replaced) and returns its result.
int executerModal(QDialog& dialogue);

// Installs another way of running modal dialogs; an empty function restores exec.
// Returns the one that was in place.
ExecuteurModal remplacerExecuteurModal(ExecuteurModal executeur);

// A message box with one OK button.
int afficherMessage(QWidget* parent, QMessageBox::Icon icone, const QString& titre, const QString& texte);
inline int avertissement(QWidget* parent, const QString& titre, const QString& texte) {
  return afficherMessage(parent, QMessageBox::Warning, titre, texte);
}
