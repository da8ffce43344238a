#include "ui/plateforme.h"

#include <QVariant>

#include "engine/carte.h"

void placerTwips(QWidget& w, int gauche, int haut, int largeur, int hauteur) {
  w.setGeometry(enPixels(gauche), enPixels(haut), enPixels(largeur), enPixels(hauteur));
}

QString familleSysteme(const QString& nomDessin) {
  if (nomDessin.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
  if (nomDessin.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (nomDessin.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  if (nomDessin.compare(QLatin1String("Arial Unicode MS"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("DejaVu Sans");
  return nomDessin;
}

QFont policeSysteme(const QString& nomDessin, double points, bool gras) {
  QFont f(familleSysteme(nomDessin));
  f.setPointSizeF(points > 0 ? points : 1.0);
  f.setBold(gras);
  return f;
}

void setIndexGroupe(QWidget& w, int index) { w.setProperty("index", index); }

QColor couleurSigne(int couleur) { return couleurReference(TeinteCouleur(couleur)); }
