#include "ui/messages.h"

#include <QDialog>
#include <cstdio>
#include <utility>

#include "ui/sortie.h"

namespace {
ExecuteurModal& executeur() {
  static ExecuteurModal e;
  return e;
}
}  // namespace

int executerModal(QDialog& dialogue) {
  // Ending on a signal: a box would keep the program from ending (a logout would hang), and no
  // one would read it. What it says goes to the error output.
  if (finParSignal()) {
    if (const auto* boite = qobject_cast<const QMessageBox*>(&dialogue))
      std::fprintf(stderr, "morvanne: %s\n", qPrintable(boite->text()));
    return QDialog::Rejected;
  }
  if (const ExecuteurModal& e = executeur()) return e(dialogue);
  return dialogue.exec();
}

ExecuteurModal remplacerExecuteurModal(ExecuteurModal nouveau) {
  return std::exchange(executeur(), std::move(nouveau));
}

int afficherMessage(QWidget* parent, QMessageBox::Icon icone, const QString& titre, const QString& texte) {
  QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parent);
  return executerModal(boite);
}
