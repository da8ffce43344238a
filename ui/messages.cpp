#include "ui/messages.h"

#include <QDialog>
#include <utility>

namespace {
ExecuteurModal& executeur() {
  static ExecuteurModal e;
  return e;
}
}  // namespace

int executerModal(QDialog& dialogue) {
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
