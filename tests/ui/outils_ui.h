#pragma once
// Shared pieces of the widget tests: a throw-away catalogue and settings folder, and a
// stand-in for modal dialogs that records them instead of waiting for a click.
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "texts/catalogue.h"
#include "texts/conversion.h"
#include "texts/qt_settings_store.h"
#include "texts/settings.h"
#include "ui/messages.h"

// ReglagesTemporaires: a settings store in a temporary folder for the length of a test.
#include "../reglages_temporaires.h"

// One record of texts.dat: six language slots, then the key (all UTF-8 here).
// Counts the paint events a widget receives.
class CompteurPeintures : public QObject {
 public:
  explicit CompteurPeintures(QWidget& w) { w.installEventFilter(this); }
  int n = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// What a widget shows, in a format whose pixels compare.
inline QImage imageDe(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct Enregistrement {
  std::vector<std::string> textes;  // slots 0..5
  std::string cle;
};

// Writes texts.dat into the folder (in the Western European set) and loads it.
inline void chargerCatalogue(const QTemporaryDir& dossier, const std::vector<Enregistrement>& enregistrements) {
  const std::string chemin = dossier.filePath(QStringLiteral("texts.dat")).toStdString();
  {
    std::ofstream f(chemin, std::ios::binary);
    for (const auto& e : enregistrements) {
      for (size_t i = 0; i < 6; ++i) f << '"' << depuisUtf8(i < e.textes.size() ? e.textes[i] : "") << "\",";
      f << '"' << depuisUtf8(e.cle) << "\"\r\n";
    }
  }
  viderTextes();
  chargerTextes(dossier.path().toStdString());
}

// What a modal dialog showed when it was "run".
struct DialogueVu {
  QString nomFenetre;
  QString titre;
  QString texte;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
};

// Records every modal dialog instead of running it; `reponse` may inspect it first.
class DialoguesEnregistres {
 public:
  explicit DialoguesEnregistres(std::function<void(QDialog&)> reponse = {}) {
    precedent_ = remplacerExecuteurModal([this, reponse](QDialog& d) {
      DialogueVu vu{d.objectName(), d.windowTitle(), {}, QMessageBox::NoIcon};
      if (auto* boite = qobject_cast<QMessageBox*>(&d)) {
        vu.texte = boite->text();
        vu.icone = boite->icon();
      }
      vus.push_back(vu);
      if (reponse) reponse(d);
      return static_cast<int>(QDialog::Accepted);
    });
  }
  ~DialoguesEnregistres() { remplacerExecuteurModal(precedent_); }
  DialoguesEnregistres(const DialoguesEnregistres&) = delete;
  DialoguesEnregistres& operator=(const DialoguesEnregistres&) = delete;

  std::vector<DialogueVu> vus;

 private:
  ExecuteurModal precedent_;
};
