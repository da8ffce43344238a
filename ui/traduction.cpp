#include "ui/traduction.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <array>

#include "texts/catalogue.h"
#include "ui/plateforme.h"

namespace {

constexpr const char* kTexteCompose = "morvanne_texte_compose";

std::string enUtf8(const QString& s) { return s.toUtf8().toStdString(); }
QString depuisUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Qt's own helper widgets (viewports, scroll bars of lists) are not controls of the design.
bool estControle(const QWidget& w) {
  const QString nom = w.objectName();
  return !nom.isEmpty() && !nom.startsWith(QLatin1String("qt_"));
}

bool tientUneListe(const QWidget& w) {
  return qobject_cast<const QComboBox*>(&w) != nullptr || qobject_cast<const QAbstractItemView*>(&w) != nullptr;
}

QString texteEdition(const QWidget& w) {
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
  if (auto* e = qobject_cast<const QPlainTextEdit*>(&w)) return e->toPlainText();
  if (auto* e = qobject_cast<const QTextEdit*>(&w)) return e->toPlainText();
  return {};
}

void setTexteEdition(QWidget& w, const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(&w))
    e->setText(t);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(&w))
    e->setPlainText(t);
  else if (auto* e = qobject_cast<QTextEdit*>(&w))
    e->setPlainText(t);
}

QString legende(const QWidget& w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(&w)) return l->pixmap().isNull() ? l->text() : QString();
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title();
  return {};
}

void setLegende(QWidget& w, const QString& t) {
  if (auto* b = qobject_cast<QAbstractButton*>(&w))
    b->setText(t);
  else if (auto* l = qobject_cast<QLabel*>(&w)) {
    if (l->pixmap().isNull()) l->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(&w))
    g->setTitle(t);
}

}  // namespace

QString cleTraduction(const QWidget& controle) {
  QString cle = controle.objectName();
  if (const QWidget* f = controle.window(); f != &controle) cle += f->objectName();
  if (const QVariant index = controle.property("index"); index.isValid()) cle += QString::number(index.toInt());
  return cle;
}

void marquerTexteCompose(QWidget& controle) { controle.setProperty(kTexteCompose, true); }

bool estTexteCompose(const QWidget& controle) { return controle.property(kTexteCompose).toBool(); }

const QStringList& clesTextesComposes() {
  static const QStringList cles = {
      QStringLiteral("titreDernierPlifmain"), QStringLiteral("points_fmain0"),   QStringLiteral("points_fmain1"),
      QStringLiteral("timeGamefmain"),        QStringLiteral("atoutInfofmain"),  QStringLiteral("Label1fInfoCarte"),
      QStringLiteral("Label1fEndGame"),       QStringLiteral("bTreflefCAtout"),  QStringLiteral("bPiquefCAtout"),
      QStringLiteral("bCoeurfCAtout"),        QStringLiteral("bCarreaufCAtout"), QStringLiteral("bObenabefCAtout"),
      QStringLiteral("bUndenufefCAtout"),     QStringLiteral("navigateurfAide")};
  return cles;
}

void ecarterTextesComposes() {
  for (const QString& cle : clesTextesComposes()) ecarterTexte(enUtf8(cle));
}

QByteArray textesLivres() {
  Q_INIT_RESOURCE(textes);
  QFile f(QStringLiteral(":/textes/texts.dat"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void integrerTextesLivres() {
  const QByteArray octets = textesLivres();
  integrerTextes(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
}

void traduireControle(QWidget* controle) {
  if (controle == nullptr || tientUneListe(*controle)) return;
  const QString cle = cleTraduction(*controle);
  if (estTexteCompose(*controle)) {
    // Its text is the program's: never a caption to look up or learn.
    ecarterTexte(enUtf8(cle));
    return;
  }
  QString actuel = texteEdition(*controle);
  if (actuel.isEmpty()) actuel = legende(*controle);
  const QString t = depuisUtf8(getTexteDefaut(enUtf8(cle), enUtf8(actuel)));
  if (t.isEmpty()) return;
  setLegende(*controle, t);
  setTexteEdition(*controle, t);
  // Only a family that differs is set: a font set anew becomes the control's design font, and
  // on a table already drawn larger than its design the size would be scaled twice.
  QFont police = controle->font();
  const QString famille = familleSysteme(QStringLiteral("Arial Unicode MS"));
  if (police.family() != famille) {
    police.setFamily(famille);
    controle->setFont(police);
  }
  // Qt fonts have no character set: the catalogue has already decoded the text from
  // the language's set. The lookup still runs so "_codelang_" is learnt like any key.
  static_cast<void>(jeuCaracteresCourant());
}

void traduireFenetre(QWidget* fenetre) {
  if (fenetre == nullptr) return;
  const std::string cle = "caption" + enUtf8(fenetre->objectName());
  // The title is set even when the text is empty.
  fenetre->setWindowTitle(depuisUtf8(getTexteDefaut(cle, enUtf8(fenetre->windowTitle()))));
  const QList<QWidget*> controles = fenetre->findChildren<QWidget*>();
  for (QWidget* c : controles) {
    // Windows of their own (dialogs owned by this one) and their controls are translated
    // by themselves.
    if (c->window() != fenetre || !estControle(*c)) continue;
    // Helper widgets inside a list or combo box belong to it, not to the design.
    bool dansUneListe = false;
    for (const QWidget* p = c->parentWidget(); p != nullptr && p != fenetre; p = p->parentWidget()) {
      if (tientUneListe(*p)) {
        dansUneListe = true;
        break;
      }
    }
    if (!dansUneListe) traduireControle(c);
  }
}

bool estFenetreDuJeu(const QWidget& fenetre) {
  static constexpr std::array<const char*, 6> kNoms = {"fmain",    "fLoading",   "fCAtout",
                                                       "fEndGame", "fInfoCarte", "fOptions"};
  for (const char* nom : kNoms)
    if (fenetre.objectName() == QLatin1String(nom)) return true;
  return false;
}

void retraduireFenetresOuvertes(const QWidget* sauf) {
  const QList<QWidget*> fenetres = QApplication::topLevelWidgets();
  for (QWidget* f : fenetres) {
    if (f == sauf || !estFenetreDuJeu(*f)) continue;
    const QMetaObject* mo = f->metaObject();
    if (mo->indexOfMethod("InitTxt()") >= 0)
      QMetaObject::invokeMethod(f, "InitTxt", Qt::DirectConnection);
    else
      traduireFenetre(f);
  }
}
