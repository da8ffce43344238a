#include "ui/numeros.h"

#include "texts/catalogue.h"

QString numeroAffiche(const DeroulementDonne& d, const Regles& regles) {
  return QString::fromStdString(numeroDonne(DonneNumerotee{d.mains, d.premier, regles}));
}

QString messageNumero(ErreurNumero erreur) {
  const char* cle = "Ce numéro de donne n'est pas valable.";
  switch (erreur) {
    case ErreurNumero::aucune:
    case ErreurNumero::malforme: break;
    case ErreurNumero::controle: cle = "Ce numéro de donne contient une faute de frappe."; break;
    case ErreurNumero::versionFuture:
      cle = "Ce numéro vient d'une version plus récente du jeu, qui ne peut pas être jouée ici.";
      break;
    case ErreurNumero::reglesInconnues: cle = "Ce numéro de donne suit des règles que ce jeu ne connaît pas."; break;
  }
  return QString::fromStdString(getTexte(cle));
}
