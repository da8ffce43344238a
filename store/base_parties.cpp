#include "store/base_parties.h"

#include "engine/numero_donne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <set>
#include <span>

namespace {

// Each open database gets a connection of its own; two may be open in one process (tests).
QString nouvelleConnexion() {
  static std::atomic<int> compteur{0};
  return QStringLiteral("morvanne-base-%1").arg(++compteur);
}

QString maintenant() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

const char* const kSchema[] = {
    "CREATE TABLE parties ("
    " id INTEGER PRIMARY KEY,"
    " debut TEXT NOT NULL,"
    " fin TEXT,"
    " etat TEXT NOT NULL CHECK (etat IN ('en_cours', 'finie', 'abandonnee')),"
    " resultat INTEGER NOT NULL DEFAULT 0,"  // the winning team once finished
    " total1 INTEGER NOT NULL DEFAULT 0,"
    " total2 INTEGER NOT NULL DEFAULT 0,"
    " regles TEXT NOT NULL DEFAULT '',"
    " niveau TEXT NOT NULL DEFAULT '',"  // the level the game was last played at
    " cartes INTEGER)",                  // cards played; unknown for games kept before version 2
    "CREATE TABLE donnes ("
    " partie INTEGER NOT NULL REFERENCES parties(id) ON DELETE CASCADE,"
    " numero INTEGER NOT NULL,"
    " atout INTEGER NOT NULL,"
    " choisi_par INTEGER NOT NULL,"
    " chibre INTEGER NOT NULL,"
    " points1 INTEGER NOT NULL,"
    " points2 INTEGER NOT NULL,"
    " annonces1 INTEGER NOT NULL,"
    " annonces2 INTEGER NOT NULL,"
    " match INTEGER NOT NULL,"
    " multiplicateur INTEGER NOT NULL,"
    " moment TEXT NOT NULL,"
    " niveau TEXT NOT NULL DEFAULT '',"  // the computer players' level when the deal ended
    // How the deal went, NULL for the deals kept before version 3: the hands as dealt (bit masks
    // of the card indexes, seats 1 to 4), the seat that led the first trick, and the plays as
    // "seat:card" in play order, space-separated. The whole deal stays in its one row: it is
    // written by the same insert as its result, read back with it, and carried over from a
    // damaged file like any other column; a table of plays would hold 36 rows a deal for no
    // question the history asks of single plays.
    " main1 INTEGER, main2 INTEGER, main3 INTEGER, main4 INTEGER,"
    " premier INTEGER,"
    " coups TEXT,"
    " interrompue INTEGER,"  // the game ended at the target before the deal did
    // The deal's number as the game shows it: the hands, the leader and the whole rules of its
    // game (a custom game's switches included), so the deal can be played again as it was.
    " numero_donne TEXT,"
    " PRIMARY KEY (partie, numero))",
    // One row at most: the game to resume.
    "CREATE TABLE partie_en_cours ("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " partie INTEGER NOT NULL REFERENCES parties(id),"
    " sequence INTEGER NOT NULL,"
    " cartes INTEGER NOT NULL,"
    " donnes INTEGER NOT NULL,"
    " moment TEXT NOT NULL,"
    " etat TEXT NOT NULL)",
    // Saved games that could not be read, kept rather than dropped.
    "CREATE TABLE etats_mis_de_cote ("
    " id INTEGER PRIMARY KEY,"
    " moment TEXT NOT NULL,"
    " raison TEXT NOT NULL,"
    " etat TEXT NOT NULL)",
};
// From version 1: the level of each deal (the deals kept take their game's) and the cards
// played of each game (known only for the game to resume). The columns land where the
// fresh schema has them.
const char* const kMigrationVersion2[] = {
    "ALTER TABLE parties ADD COLUMN cartes INTEGER",
    "ALTER TABLE donnes ADD COLUMN niveau TEXT NOT NULL DEFAULT ''",
    "UPDATE donnes SET niveau = coalesce((SELECT p.niveau FROM parties p WHERE p.id = donnes.partie), '')",
    "UPDATE parties SET cartes = (SELECT c.cartes FROM partie_en_cours c WHERE c.partie = parties.id)",
};
// From version 2: each deal's hands and plays, and whether it was cut short. The deals kept know
// none of it and stay NULL.
const char* const kMigrationVersion3[] = {
    "ALTER TABLE donnes ADD COLUMN main1 INTEGER",       "ALTER TABLE donnes ADD COLUMN main2 INTEGER",
    "ALTER TABLE donnes ADD COLUMN main3 INTEGER",       "ALTER TABLE donnes ADD COLUMN main4 INTEGER",
    "ALTER TABLE donnes ADD COLUMN premier INTEGER",     "ALTER TABLE donnes ADD COLUMN coups TEXT",
    "ALTER TABLE donnes ADD COLUMN interrompue INTEGER",
};
// From version 3: each deal's number, which carries its game's rules. The deals kept have none.
const char* const kMigrationVersion4[] = {"ALTER TABLE donnes ADD COLUMN numero_donne TEXT"};
// Each file is brought up from its version through every later one, in turn.
struct Migration {
  int version;  // the version it leads to
  std::span<const char* const> sql;
};
const Migration kMigrations[] = {{2, kMigrationVersion2}, {3, kMigrationVersion3}, {4, kMigrationVersion4}};
// The games the statistics count: the finished ones, and the abandoned ones where a card was
// played (a game left untouched, such as a second copy's, is no game played).
constexpr const char* kPartiesComptees = "(etat = 'finie' OR (etat = 'abandonnee' AND coalesce(cartes, 1) > 0))";
constexpr const char* kTables[] = {"parties", "donnes", "partie_en_cours", "etats_mis_de_cote"};

// The plays as the history keeps them: "seat:card" in play order, space-separated.
QString texteDesCoups(const std::vector<CoupJoue>& coups) {
  QStringList t;
  t.reserve(static_cast<qsizetype>(coups.size()));
  for (const CoupJoue& c : coups) t << QStringLiteral("%1:%2").arg(c.siege).arg(c.carte);
  return t.join(QLatin1Char(' '));
}

// Nothing when the text is not plays.
std::optional<std::vector<CoupJoue>> coupsDuTexte(const QString& texte) {
  std::vector<CoupJoue> coups;
  for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const qsizetype deuxPoints = mot.indexOf(QLatin1Char(':'));
    bool siegeLu = false;
    bool carteLue = false;
    const int siege = mot.left(deuxPoints).toInt(&siegeLu);
    const int carte = mot.mid(deuxPoints + 1).toInt(&carteLue);
    if (deuxPoints < 0 || !siegeLu || !carteLue || siege < 1 || siege > 4 || carte < 0 || carte >= kNbCartes ||
        coups.size() >= kNbCartes)
      return std::nullopt;
    coups.push_back({static_cast<uint8_t>(carte), static_cast<uint8_t>(siege)});
  }
  return coups;
}

// A deal's row as `SELECT kColonnesDonne` reads it. Hands and plays that are missing or do not
// hold together are left out: the result stays, as for a deal kept before they were.
constexpr const char* kColonnesDonne =
    "partie, numero, atout, choisi_par, chibre, points1, points2, annonces1, annonces2, match, multiplicateur,"
    " moment, niveau, main1, main2, main3, main4, premier, coups, interrompue, numero_donne,"
    " (SELECT p.regles FROM parties p WHERE p.id = donnes.partie)";
DonneArchivee donneLue(const QSqlQuery& q) {
  DonneArchivee a;
  a.partie = q.value(0).toLongLong();
  a.numero = q.value(1).toInt();
  ResultatDonne& r = a.resultat;
  r.atout = static_cast<uint8_t>(q.value(2).toInt());
  r.choisiPar = static_cast<uint8_t>(q.value(3).toInt());
  r.chibre = q.value(4).toInt() != 0;
  r.points = {static_cast<int16_t>(q.value(5).toInt()), static_cast<int16_t>(q.value(6).toInt())};
  r.annonces = {static_cast<int16_t>(q.value(7).toInt()), static_cast<int16_t>(q.value(8).toInt())};
  r.match = static_cast<uint8_t>(q.value(9).toInt());
  r.multiplicateur = static_cast<uint8_t>(q.value(10).toInt());
  a.moment = QDateTime::fromString(q.value(11).toString(), Qt::ISODateWithMs);
  a.niveau = q.value(12).toString();
  r.interrompue = q.value(19).toInt() != 0;
  bool complet = !q.isNull(17) && !q.isNull(18);
  DeroulementDonne x;
  for (int s = 0; s < 4; ++s) {
    complet = complet && !q.isNull(13 + s);
    x.mains[static_cast<size_t>(s)] = static_cast<Masque>(q.value(13 + s).toLongLong());
  }
  const int premier = q.value(17).toInt();
  x.premier = static_cast<uint8_t>(premier >= 1 && premier <= 4 ? premier : 0);
  std::optional<std::vector<CoupJoue>> coups = coupsDuTexte(q.value(18).toString());
  if (complet && coups && x.connu()) {
    x.coups = std::move(*coups);
    if (x.coherent(r.atout)) r.deroulement = std::move(x);
  }
  // The rules from the deal's own number when it has one that matches its hands; otherwise from
  // its game's preset, which says nothing of a custom game's switches.
  if (const LectureNumero lu = lireNumeroDonne(q.value(20).toString().toStdString());
      lu.donne && r.deroulement.connu() && lu.donne->mains == r.deroulement.mains &&
      lu.donne->premier == r.deroulement.premier) {
    a.regles = lu.donne->regles;
  } else if (const QString preset = q.value(21).toString(); preset.isEmpty()) {
    a.regles = Regles::chibre();
  } else if (preset == QLatin1String("Schieber")) {
    a.regles = Regles::schieber();
  }
  return a;
}

bool erreurAbimee(const QString& texte) {
  const QString t = texte.toLower();
  return t.contains(QLatin1String("not a database")) || t.contains(QLatin1String("malformed")) ||
         t.contains(QLatin1String("corrupt"));
}
bool erreurAbimee(const QSqlError& e) { return erreurAbimee(e.text()); }

// Renames the file and its journal beside it, never over another file.
QString mettreDeCote(const QString& chemin) {
  const QString base = chemin + QStringLiteral(".mis-de-cote-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString cible = base;
  for (int n = 2; QFileInfo::exists(cible); ++n) cible = base + QStringLiteral("-%1").arg(n);
  if (!QFile::rename(chemin, cible)) return {};
  for (const char* suffixe : {"-wal", "-shm"}) {
    const QString s = QLatin1String(suffixe);
    if (QFileInfo::exists(chemin + s)) QFile::rename(chemin + s, cible + s);
  }
  return cible;
}

// Reads what can still be read of a table, in rowid order, stepping over damaged pages: a
// seek past a damaged page reaches the pages after it, so the reading goes on from the first
// rowid that reads again (found by doubling the step, then halving it).
std::vector<QSqlRecord> lireCeQuiSePeut(const QSqlDatabase& db, const QString& table) {
  std::vector<QSqlRecord> lignes;
  // 1 a row from there on, 0 none, -1 the reading fails.
  auto lisible = [&](qint64 depuis) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1").arg(table)))
      return -1;
    q.addBindValue(depuis);
    if (!q.exec()) return -1;
    if (q.next()) return 1;
    return q.lastError().isValid() ? -1 : 0;
  };
  constexpr qint64 kPasMax = qint64{1} << 40;
  qint64 depuis = 0;
  for (int sauts = 0; sauts < 1000; ++sauts) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Not even the schema reads: nothing to carry over.
    if (!q.prepare(QStringLiteral("SELECT rowid AS rang_, * FROM %1 WHERE rowid >= ? ORDER BY rowid").arg(table)))
      return lignes;
    q.addBindValue(depuis);
    if (q.exec()) {
      while (q.next()) {
        QSqlRecord ligne = q.record();
        depuis = ligne.value(0).toLongLong() + 1;
        ligne.remove(0);
        lignes.push_back(ligne);
      }
      if (!q.lastError().isValid()) return lignes;
    }
    qint64 pas = 1;
    while (pas <= kPasMax && lisible(depuis + pas) < 0) pas *= 2;
    if (pas > kPasMax) return lignes;
    qint64 bas = depuis + pas / 2;
    qint64 haut = depuis + pas;
    if (pas == 1) bas = depuis;
    while (haut - bas > 1) {
      const qint64 milieu = bas + (haut - bas) / 2;
      (lisible(milieu) >= 0 ? haut : bas) = milieu;
    }
    if (lisible(haut) == 0) return lignes;
    depuis = haut;
  }
  return lignes;
}

}  // namespace

std::unique_ptr<BaseParties> BaseParties::ouvrir(const QString& dossier, std::vector<AvertissementBase>& avert) {
  std::unique_ptr<BaseParties> b(new BaseParties);
  b->connexion_ = nouvelleConnexion();
  const QString chemin = QDir(dossier).filePath(QLatin1String(kNomFichier));
  b->chemin_ = chemin;
  if (!QDir().mkpath(dossier) || !QFileInfo(dossier).isWritable()) {
    avert.push_back({AvertissementBase::Genre::inaccessible, dossier, {}, {}});
    b->ouvrirMemoire();
    return b;
  }
  // The first copy holds the saved game; a lock left by a copy that was killed is taken over.
  b->verrou_ = std::make_unique<QLockFile>(QDir(dossier).filePath(QStringLiteral("morvanne.lock")));
  b->verrou_->setStaleLockTime(0);
  b->proprietaire_ = b->verrou_->tryLock(0);
  if (!b->proprietaire_) avert.push_back({AvertissementBase::Genre::autreCopie, chemin, {}, {}});

  QString aRelire;  // the damaged file set aside, to read what it still holds
  for (int essai = 0; essai < 2; ++essai) {
    const Ouverture ouverture = b->ouvrirFichier(chemin);
    switch (ouverture) {
      case Ouverture::ok:
        b->noterTaille();
        if (!aRelire.isEmpty()) b->relire(aRelire, avert.back());
        return b;
      case Ouverture::inaccessible:
        avert.push_back({AvertissementBase::Genre::inaccessible, chemin, {}, b->erreur_});
        b->ouvrirMemoire();
        return b;
      case Ouverture::abimee:
      case Ouverture::plusRecente: {
        const auto genre = ouverture == Ouverture::plusRecente ? AvertissementBase::Genre::plusRecente
                                                               : AvertissementBase::Genre::abimee;
        b->fermerConnexion();
        // Another copy may be using it: only the holder of the saved game sets it aside.
        const QString cote = b->proprietaire_ ? mettreDeCote(chemin) : QString();
        if (cote.isEmpty()) {
          avert.push_back({genre, chemin, {}, b->erreur_});
          b->ouvrirMemoire();
          return b;
        }
        avert.push_back({genre, chemin, cote, b->erreur_});
        // A newer version's file is left as it is for that version to read.
        if (genre == AvertissementBase::Genre::abimee) aRelire = cote;
        break;
      }
    }
  }
  b->ouvrirMemoire();
  return b;
}

BaseParties::~BaseParties() { fermerConnexion(); }

void BaseParties::fermerConnexion() {
  if (!QSqlDatabase::contains(connexion_)) return;
  QSqlDatabase::database(connexion_, false).close();
  QSqlDatabase::removeDatabase(connexion_);
}

bool BaseParties::executer(const QString& sql) {
  QSqlQuery q(QSqlDatabase::database(connexion_));
  if (q.exec(sql)) return true;
  erreur_ = q.lastError().text();
  return false;
}

BaseParties::Ouverture BaseParties::ouvrirFichier(const QString& chemin) {
  fermerConnexion();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion_);
  db.setDatabaseName(chemin);
  // Two copies writing at once wait for each other rather than fail.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
  if (QFileInfo::exists(chemin) && !QFileInfo(chemin).isWritable()) {
    erreur_ = QStringLiteral("read-only file");
    return Ouverture::inaccessible;
  }
  if (!db.open()) {
    erreur_ = db.lastError().text();
    return erreurAbimee(db.lastError()) ? Ouverture::abimee : Ouverture::inaccessible;
  }
  QSqlQuery q(db);
  auto echec = [&](const QSqlError& e) {
    erreur_ = e.text();
    return erreurAbimee(e) ? Ouverture::abimee : Ouverture::inaccessible;
  };
  // What the file is, read before anything is written to it: a file set aside stays as found.
  auto version = [&]() -> std::optional<std::pair<int, int>> {
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return std::nullopt;
    const int v = q.value(0).toInt();
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) return std::nullopt;
    return std::pair{v, q.value(0).toInt()};
  };
  auto juger = [&](std::pair<int, int> vo) {
    if (vo.first > kVersionSchema) {
      erreur_ = QStringLiteral("schema version %1").arg(vo.first);
      return Ouverture::plusRecente;
    }
    if (vo.first == 0 && vo.second != 0) {
      erreur_ = QStringLiteral("not this program's database");
      return Ouverture::abimee;
    }
    return Ouverture::ok;
  };
  const auto avant = version();
  if (!avant) return echec(q.lastError());
  if (const Ouverture o = juger(*avant); o != Ouverture::ok) return o;
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()) return echec(q.lastError());
  if (q.value(0).toString().toLower() != QLatin1String("wal")) {
    erreur_ = QStringLiteral("journal mode ") + q.value(0).toString();
    return Ouverture::inaccessible;
  }
  // Every commit reaches the disk before the move goes on.
  if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")) || !q.exec(QStringLiteral("PRAGMA foreign_keys=ON")))
    return echec(q.lastError());
  // Made once, by whichever copy comes first.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return echec(q.lastError());
  auto annuler = [&](Ouverture o) {
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return o;
  };
  const auto dedans = version();
  if (!dedans) return annuler(echec(q.lastError()));
  if (const Ouverture o = juger(*dedans); o != Ouverture::ok) return annuler(o);
  // A fresh file gets the schema; an older one its migrations, all in this one transaction.
  if (dedans->first < kVersionSchema) {
    if (dedans->first == 0) {
      for (const char* sql : kSchema)
        if (!q.exec(QLatin1String(sql))) return annuler(echec(q.lastError()));
    } else {
      for (const Migration& m : kMigrations) {
        if (dedans->first >= m.version) continue;
        for (const char* sql : m.sql)
          if (!q.exec(QLatin1String(sql))) return annuler(echec(q.lastError()));
      }
    }
    if (!q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kVersionSchema))) return annuler(echec(q.lastError()));
  }
  if (!q.exec(QStringLiteral("COMMIT"))) return annuler(echec(q.lastError()));
  for (const char* table : kTables) {
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='%1'")
                    .arg(QLatin1String(table))) ||
        !q.next())
      return echec(q.lastError());
    if (q.value(0).toInt() != 1) {
      erreur_ = QStringLiteral("table %1 missing").arg(QLatin1String(table));
      return Ouverture::abimee;
    }
  }
  if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) return echec(q.lastError());
  if (q.value(0).toString() != QLatin1String("ok")) {
    erreur_ = q.value(0).toString();
    return Ouverture::abimee;
  }
  enMemoire_ = false;
  return Ouverture::ok;
}

bool BaseParties::ouvrirMemoire() {
  fermerConnexion();
  enMemoire_ = true;
  proprietaire_ = false;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion_);
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) return false;
  return creerSchema();
}

bool BaseParties::creerSchema() {
  for (const char* sql : kSchema)
    if (!executer(QLatin1String(sql))) return false;
  return executer(QStringLiteral("PRAGMA user_version=%1").arg(kVersionSchema));
}

std::optional<EtatPartie> BaseParties::reprendre(std::vector<AvertissementBase>& avert) {
  if (!proprietaire_) return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connexion_);
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT partie, sequence, etat FROM partie_en_cours WHERE id = 1")) || !q.next())
    return std::nullopt;
  const int64_t partie = q.value(0).toLongLong();
  const int64_t sequence = q.value(1).toLongLong();
  const QByteArray texte = q.value(2).toString().toUtf8();
  q.finish();
  try {
    EtatPartie e = lire(std::string_view(texte.constData(), static_cast<size_t>(texte.size())));
    partieId_ = partie;
    numeroPartie_ = e.numeroPartie;
    donnesEcrites_ = e.donnes.size();
    partieFinie_ = false;
    sequence_ = sequence;
    return e;
  } catch (const EtatIllisible& ex) {
    // Kept for whoever wants to look at it; the game it belonged to cannot go on.
    executer(QStringLiteral("BEGIN IMMEDIATE"));
    QSqlQuery m(db);
    m.prepare(QStringLiteral("INSERT INTO etats_mis_de_cote (moment, raison, etat) VALUES (?, ?, ?)"));
    m.addBindValue(maintenant());
    m.addBindValue(QString::fromUtf8(ex.what()));
    m.addBindValue(QString::fromUtf8(texte));
    const bool ok = m.exec();
    QSqlQuery a(db);
    a.prepare(QStringLiteral("UPDATE parties SET etat = 'abandonnee', fin = ? WHERE id = ? AND etat = 'en_cours'"));
    a.addBindValue(maintenant());
    a.addBindValue(static_cast<qlonglong>(partie));
    if (ok && a.exec() && executer(QStringLiteral("DELETE FROM partie_en_cours")))
      executer(QStringLiteral("COMMIT"));
    else
      executer(QStringLiteral("ROLLBACK"));
    avert.push_back({AvertissementBase::Genre::partieIllisible, chemin_, {}, QString::fromUtf8(ex.what())});
    return std::nullopt;
  }
}

bool BaseParties::enregistrer(const EtatPartie& e, const InfosPartie& infos, bool verifierTout) {
  // A game that ends only because the window closes is not over: nothing to write.
  const bool finie = e.finPartie && e.equipeGagnante != 0;
  if (e.finPartie && !finie) return true;
  const bool nouvelle = partieId_ == 0 || e.numeroPartie != numeroPartie_;
  if (!nouvelle && partieFinie_) return true;

  abimee_ = false;
  // Damage done behind the program's back shows nowhere else: SQLite reads back the pages it
  // wrote itself and would fold them into a spoilt file at the end.
  if (!fichierIntact(verifierTout || nouvelle || e.donnes.size() != donnesEcrites_)) {
    abimee_ = true;
    return false;
  }
  if (!executer(QStringLiteral("BEGIN IMMEDIATE")) || !ecrirePartie(e, infos, nouvelle, finie) ||
      !executer(QStringLiteral("COMMIT"))) {
    const QString raison = erreur_;
    executer(QStringLiteral("ROLLBACK"));
    erreur_ = raison;
    // Refused as damaged, or refused for a reason a full read of the file explains.
    abimee_ = erreurAbimee(raison) || !fichierIntact(true);
    return false;
  }
  partieId_ = partieEcrite_;
  numeroPartie_ = e.numeroPartie;
  donnesEcrites_ = e.donnes.size();
  partieFinie_ = finie;
  sequence_ = nouvelle ? 1 : sequence_ + 1;
  // The file cut while the save waited or wrote (to the log alone) is found now, before the size
  // it was cut to becomes the one seen; the save is in, the file around it is not.
  if (!fichierIntact(false)) {
    abimee_ = true;
    return false;
  }
  noterTaille();
  return true;
}

bool BaseParties::ecrirePartie(const EtatPartie& e, const InfosPartie& infos, bool nouvelle, bool finie) {
  QSqlDatabase db = QSqlDatabase::database(connexion_);
  auto echec = [&](const QSqlQuery& q) {
    erreur_ = q.lastError().text();
    return false;
  };
  const QString moment = maintenant();
  int64_t partie = partieId_;
  QSqlQuery q(db);
  if (nouvelle) {
    if (partieId_ != 0) {
      q.prepare(QStringLiteral("UPDATE parties SET etat = 'abandonnee', fin = ? WHERE id = ? AND etat = 'en_cours'"));
      q.addBindValue(moment);
      q.addBindValue(static_cast<qlonglong>(partieId_));
      if (!q.exec()) return echec(q);
    }
    q.prepare(QStringLiteral(
        "INSERT INTO parties (debut, etat, regles, niveau, cartes) VALUES (?, 'en_cours', coalesce(?, ''),"
        " coalesce(?, ''), 0)"));
    q.addBindValue(moment);
    q.addBindValue(infos.regles);
    q.addBindValue(infos.niveau);
    if (!q.exec()) return echec(q);
    partie = q.lastInsertId().toLongLong();
  }
  partieEcrite_ = partie;
  const size_t dejaEcrites = nouvelle ? 0 : donnesEcrites_;
  for (size_t i = dejaEcrites; i < e.donnes.size(); ++i) {
    const ResultatDonne& d = e.donnes[i];
    q.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO donnes (partie, numero, atout, choisi_par, chibre, points1, points2, annonces1,"
        " annonces2, match, multiplicateur, moment, niveau, main1, main2, main3, main4, premier, coups,"
        " interrompue, numero_donne) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, coalesce(?, ''), ?, ?, ?, ?, ?, ?, ?,"
        " ?)"));
    // The level is the one in play when the deal ended: the save follows the deal's last card.
    for (const QVariant& v :
         {QVariant::fromValue(static_cast<qlonglong>(partie)), QVariant::fromValue(i + 1), QVariant(d.atout),
          QVariant(d.choisiPar), QVariant(d.chibre ? 1 : 0), QVariant(d.points[0]), QVariant(d.points[1]),
          QVariant(d.annonces[0]), QVariant(d.annonces[1]), QVariant(d.match), QVariant(d.multiplicateur),
          QVariant(moment), QVariant(infos.niveau)})
      q.addBindValue(v);
    // A deal of a game saved before its plays were kept has none to write.
    const DeroulementDonne& x = d.deroulement;
    const bool connu = x.connu();
    for (const Masque m : x.mains)
      q.addBindValue(connu ? QVariant::fromValue(static_cast<qlonglong>(m))
                           : QVariant(QMetaType::fromType<qlonglong>()));
    q.addBindValue(connu ? QVariant(x.premier) : QVariant(QMetaType::fromType<int>()));
    q.addBindValue(connu ? QVariant(texteDesCoups(x.coups)) : QVariant(QMetaType::fromType<QString>()));
    q.addBindValue(d.interrompue ? 1 : 0);
    q.addBindValue(connu ? QVariant(QString::fromStdString(numeroDonne(DonneNumerotee{x.mains, x.premier, e.regles})))
                         : QVariant(QMetaType::fromType<QString>()));
    if (!q.exec()) return echec(q);
  }
  // The game's level follows the settings: a game switched to another level shows under it.
  q.prepare(finie ? QStringLiteral("UPDATE parties SET total1 = ?, total2 = ?, cartes = ?, niveau = coalesce(?, ''),"
                                   " etat = 'finie', resultat = ?, fin = ? WHERE id = ?")
                  : QStringLiteral("UPDATE parties SET total1 = ?, total2 = ?, cartes = ?, niveau = coalesce(?, '')"
                                   " WHERE id = ?"));
  q.addBindValue(e.pointsTeam1);
  q.addBindValue(e.pointsTeam2);
  q.addBindValue(e.cartesJouees());
  q.addBindValue(infos.niveau);
  if (finie) {
    q.addBindValue(e.equipeGagnante);
    q.addBindValue(moment);
  }
  q.addBindValue(static_cast<qlonglong>(partie));
  if (!q.exec()) return echec(q);
  if (proprietaire_) {
    if (finie) {
      // The game is over: the next start begins a new one.
      if (!q.exec(QStringLiteral("DELETE FROM partie_en_cours"))) return echec(q);
    } else {
      const std::string texte = ecrire(e);
      q.prepare(
          QStringLiteral("INSERT OR REPLACE INTO partie_en_cours (id, partie, sequence, cartes, donnes, moment,"
                         " etat) VALUES (1, ?, ?, ?, ?, ?, ?)"));
      q.addBindValue(static_cast<qlonglong>(partie));
      q.addBindValue(static_cast<qlonglong>(nouvelle ? 1 : sequence_ + 1));
      q.addBindValue(e.cartesJouees());
      q.addBindValue(static_cast<qlonglong>(e.donnes.size()));
      q.addBindValue(moment);
      q.addBindValue(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
      if (!q.exec()) return echec(q);
    }
  }
  return true;
}

bool BaseParties::fichierIntact(bool complet) {
  if (enMemoire_) return true;
  const QFileInfo info(chemin_);
  if (!info.exists()) {
    erreur_ = QStringLiteral("the file is gone");
    return false;
  }
  if (info.size() < tailleVue_) {
    erreur_ = QStringLiteral("the file shrank from %1 to %2 bytes").arg(tailleVue_).arg(info.size());
    return false;
  }
  QFile fichier(chemin_);
  if (info.size() >= 16 && fichier.open(QIODevice::ReadOnly) &&
      fichier.read(16) != QByteArray("SQLite format 3\0", 16)) {
    erreur_ = QStringLiteral("the file is no longer a database");
    return false;
  }
  if (!complet) return true;
  // A connection of its own reads the file as it lies on the disk, not the pages this one
  // keeps in memory. Busy or unable to open is no proof of damage.
  const QString nom = connexion_ + QStringLiteral("-verification");
  QString pourquoi;
  {
    QSqlDatabase v = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
    v.setDatabaseName(chemin_);
    v.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!v.open()) {
      if (erreurAbimee(v.lastError())) pourquoi = v.lastError().text();
    } else {
      QSqlQuery q(v);
      if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
        if (erreurAbimee(q.lastError())) pourquoi = q.lastError().text();
      } else if (q.value(0).toString() != QLatin1String("ok")) {
        pourquoi = q.value(0).toString();
      }
    }
    v.close();
  }
  QSqlDatabase::removeDatabase(nom);
  if (pourquoi.isEmpty()) return true;
  erreur_ = pourquoi;
  return false;
}

void BaseParties::noterTaille() { tailleVue_ = enMemoire_ ? 0 : QFileInfo(chemin_).size(); }

struct BaseParties::Recuperees {
  std::vector<QSqlRecord> parties;
  std::vector<QSqlRecord> donnes;
  std::vector<QSqlRecord> enCours;
  std::vector<QSqlRecord> misDeCote;
};

bool BaseParties::recopier(const Recuperees& r, int64_t partieGardee, int& parties, int& donnes) {
  QSqlDatabase db = QSqlDatabase::database(connexion_);
  std::set<qlonglong> ids;
  // Row by row: a row the damage spoilt (a value the schema refuses) stays behind alone.
  auto inserer = [&](const QString& table, const QSqlRecord& ligne) {
    QStringList noms;
    QStringList marques;
    for (int i = 0; i < ligne.count(); ++i) {
      noms << ligne.fieldName(i);
      marques << QStringLiteral("?");
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                       .arg(table, noms.join(QLatin1Char(',')), marques.join(QLatin1Char(',')))))
      return false;
    for (int i = 0; i < ligne.count(); ++i) q.addBindValue(ligne.value(i));
    return q.exec() && q.numRowsAffected() == 1;
  };
  parties = 0;
  donnes = 0;
  for (const QSqlRecord& l : r.parties) {
    if (!inserer(QStringLiteral("parties"), l)) continue;
    const qlonglong id = l.value(QStringLiteral("id")).toLongLong();
    ids.insert(id);
    if (id != partieGardee) ++parties;
  }
  // A deal or a saved game whose game was lost has nothing to hang on.
  for (const QSqlRecord& l : r.donnes) {
    const qlonglong partie = l.value(QStringLiteral("partie")).toLongLong();
    if (ids.count(partie) != 0 && inserer(QStringLiteral("donnes"), l) && partie != partieGardee) ++donnes;
  }
  for (const QSqlRecord& l : r.enCours)
    if (ids.count(l.value(QStringLiteral("partie")).toLongLong()) != 0) inserer(QStringLiteral("partie_en_cours"), l);
  for (const QSqlRecord& l : r.misDeCote) inserer(QStringLiteral("etats_mis_de_cote"), l);
  return true;
}

void BaseParties::relire(const QString& cote, AvertissementBase& a) {
  // Read from a copy, so the file set aside stays exactly as it was found.
  const QString copie = cote + QStringLiteral(".lecture");
  auto effacer = [&] {
    for (const char* suffixe : {"", "-wal", "-shm", "-journal"}) QFile::remove(copie + QLatin1String(suffixe));
  };
  effacer();
  Recuperees r;
  if (QFile::copy(cote, copie) && (!QFileInfo::exists(cote + QStringLiteral("-wal")) ||
                                   QFile::copy(cote + QStringLiteral("-wal"), copie + QStringLiteral("-wal")))) {
    const QString nom = connexion_ + QStringLiteral("-lecture");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
      db.setDatabaseName(copie);
      if (db.open()) {
        r.parties = lireCeQuiSePeut(db, QStringLiteral("parties"));
        r.donnes = lireCeQuiSePeut(db, QStringLiteral("donnes"));
        r.enCours = lireCeQuiSePeut(db, QStringLiteral("partie_en_cours"));
        r.misDeCote = lireCeQuiSePeut(db, QStringLiteral("etats_mis_de_cote"));
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(nom);
  }
  effacer();
  if (r.parties.empty() && r.misDeCote.empty()) return;
  const int64_t enCours = r.enCours.empty() ? 0 : r.enCours.front().value(QStringLiteral("partie")).toLongLong();
  int parties = 0;
  int donnes = 0;
  if (!executer(QStringLiteral("BEGIN IMMEDIATE"))) return;
  if (!recopier(r, enCours, parties, donnes) || !executer(QStringLiteral("COMMIT"))) {
    executer(QStringLiteral("ROLLBACK"));
    return;
  }
  QSqlQuery q(QSqlDatabase::database(connexion_));
  a.partieEnCoursGardee =
      q.exec(QStringLiteral("SELECT count(*) FROM partie_en_cours")) && q.next() && q.value(0).toInt() == 1;
  a.partiesGardees = parties;
  a.donnesGardees = donnes;
}

bool BaseParties::remplacer(const EtatPartie& e, const InfosPartie& infos, std::vector<AvertissementBase>& avert) {
  const QString raison = erreur_;
  const bool disparue = !enMemoire_ && !QFileInfo::exists(chemin_);
  // Through this connection: the pages it wrote itself are still there to read.
  Recuperees r;
  {
    const QSqlDatabase db = QSqlDatabase::database(connexion_);
    r.parties = lireCeQuiSePeut(db, QStringLiteral("parties"));
    r.donnes = lireCeQuiSePeut(db, QStringLiteral("donnes"));
    r.misDeCote = lireCeQuiSePeut(db, QStringLiteral("etats_mis_de_cote"));
  }
  const int64_t partieGardee = partieId_;
  fermerConnexion();
  QString cote;
  bool fichier = false;
  // Another copy may still be using it: only the holder of the saved game sets it aside.
  if (!enMemoire_ && proprietaire_) {
    cote = disparue ? QString() : mettreDeCote(chemin_);
    if (disparue || !cote.isEmpty()) fichier = ouvrirFichier(chemin_) == Ouverture::ok;
  }
  if (!fichier) ouvrirMemoire();
  noterTaille();
  // The game goes on in whatever row was read back, else in a new one; its deals are all
  // written again from the game itself.
  bool gardee = false;
  for (const QSqlRecord& l : r.parties) gardee = gardee || l.value(QStringLiteral("id")).toLongLong() == partieGardee;
  int parties = 0;
  int donnes = 0;
  bool ecrit = executer(QStringLiteral("BEGIN IMMEDIATE")) && recopier(r, partieGardee, parties, donnes);
  gardee = gardee && ecrit && [&] {
    QSqlQuery q(QSqlDatabase::database(connexion_));
    q.prepare(QStringLiteral("SELECT count(*) FROM parties WHERE id = ?"));
    q.addBindValue(static_cast<qlonglong>(partieGardee));
    return q.exec() && q.next() && q.value(0).toInt() == 1;
  }();
  if (!gardee) partieId_ = 0;
  donnesEcrites_ = 0;
  partieFinie_ = false;
  const bool finie = e.finPartie && e.equipeGagnante != 0;
  const bool nouvelle = partieId_ == 0 || e.numeroPartie != numeroPartie_;
  if (ecrit && !(e.finPartie && !finie)) ecrit = ecrirePartie(e, infos, nouvelle, finie);
  ecrit = ecrit && executer(QStringLiteral("COMMIT"));
  if (!ecrit) executer(QStringLiteral("ROLLBACK"));
  if (ecrit) {
    if (!(e.finPartie && !finie)) {
      partieId_ = partieEcrite_;
      numeroPartie_ = e.numeroPartie;
      donnesEcrites_ = e.donnes.size();
      partieFinie_ = finie;
      sequence_ = nouvelle ? 1 : sequence_ + 1;
    }
    noterTaille();
  }
  abimee_ = false;
  AvertissementBase a{fichier
                          ? (disparue ? AvertissementBase::Genre::disparueEnJeu : AvertissementBase::Genre::abimeeEnJeu)
                          : AvertissementBase::Genre::abimee,
                      chemin_, cote, raison};
  a.partiesGardees = parties;
  a.donnesGardees = donnes;
  avert.push_back(a);
  return ecrit;
}

void BaseParties::abandonnerSiNonSauvee() {
  if (proprietaire_ && !enMemoire_) return;
  if (partieId_ == 0 || partieFinie_) return;
  QSqlQuery q(QSqlDatabase::database(connexion_));
  q.prepare(QStringLiteral("UPDATE parties SET etat = 'abandonnee', fin = ? WHERE id = ? AND etat = 'en_cours'"));
  q.addBindValue(maintenant());
  q.addBindValue(static_cast<qlonglong>(partieId_));
  q.exec();
}

Statistiques BaseParties::statistiques() const {
  Statistiques s;
  QSqlDatabase db = QSqlDatabase::database(connexion_);
  QSqlQuery q(db);
  if (q.exec(QStringLiteral("SELECT regles, niveau,"
                            " sum(etat = 'finie' AND resultat = 1), sum(etat = 'finie' AND resultat = 2),"
                            " sum(etat = 'abandonnee')"
                            " FROM parties WHERE %1 GROUP BY regles, niveau ORDER BY regles, niveau")
                 .arg(QLatin1String(kPartiesComptees)))) {
    while (q.next()) {
      Statistiques::Groupe g;
      g.regles = q.value(0).toString();
      g.niveau = q.value(1).toString();
      g.gagnees = q.value(2).toInt();
      g.perdues = q.value(3).toInt();
      g.abandonnees = q.value(4).toInt();
      g.jouees = g.gagnees + g.perdues + g.abandonnees;
      s.gagnees += g.gagnees;
      s.perdues += g.perdues;
      s.abandonnees += g.abandonnees;
      s.jouees += g.jouees;
      s.groupes.push_back(g);
    }
  }
  if (q.exec(QStringLiteral("SELECT count(*), sum(match = 1), sum(match = 2), avg(points1 + annonces1),"
                            " avg(points2 + annonces2) FROM donnes")) &&
      q.next()) {
    s.donnes = q.value(0).toInt();
    s.matchsFaits = q.value(1).toInt();
    s.matchsConcedes = q.value(2).toInt();
    s.pointsParDonne = q.value(3).toDouble();
    s.pointsParDonneAdverses = q.value(4).toDouble();
  }
  return s;
}

std::vector<DonneArchivee> BaseParties::donnesDe(int64_t partie) const {
  std::vector<DonneArchivee> donnes;
  QSqlQuery q(QSqlDatabase::database(connexion_));
  q.setForwardOnly(true);
  q.prepare(
      QStringLiteral("SELECT %1 FROM donnes WHERE partie = ? ORDER BY numero").arg(QLatin1String(kColonnesDonne)));
  q.addBindValue(static_cast<qlonglong>(partie));
  if (!q.exec()) return donnes;
  while (q.next()) donnes.push_back(donneLue(q));
  return donnes;
}

std::vector<DonneArchivee> BaseParties::dernieresDonnes(int nombre) const {
  std::vector<DonneArchivee> donnes;
  QSqlQuery q(QSqlDatabase::database(connexion_));
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT %1 FROM donnes ORDER BY moment DESC, partie DESC, numero DESC LIMIT ?")
                .arg(QLatin1String(kColonnesDonne)));
  q.addBindValue(std::max(nombre, 0));
  if (!q.exec()) return donnes;
  while (q.next()) donnes.push_back(donneLue(q));
  return donnes;
}

std::optional<DonneArchivee> BaseParties::donneArchivee(int64_t partie, int numero) const {
  QSqlQuery q(QSqlDatabase::database(connexion_));
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT %1 FROM donnes WHERE partie = ? AND numero = ?").arg(QLatin1String(kColonnesDonne)));
  q.addBindValue(static_cast<qlonglong>(partie));
  q.addBindValue(numero);
  if (!q.exec() || !q.next()) return std::nullopt;
  return donneLue(q);
}

std::vector<ResultatPartie> BaseParties::resultats() const {
  std::vector<ResultatPartie> r;
  QSqlQuery q(QSqlDatabase::database(connexion_));
  if (!q.exec(
          QStringLiteral("SELECT fin, total1, total2, resultat FROM parties WHERE etat = 'finie' ORDER BY fin, id")))
    return r;
  while (q.next()) {
    ResultatPartie p;
    p.fin = QDateTime::fromString(q.value(0).toString(), Qt::ISODateWithMs);
    p.total1 = q.value(1).toInt();
    p.total2 = q.value(2).toInt();
    p.gagnee = q.value(3).toInt() == 1;
    r.push_back(p);
  }
  return r;
}

bool BaseParties::effacerStatistiques() {
  QSqlDatabase db = QSqlDatabase::database(connexion_);
  if (!executer(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM donnes WHERE partie IN (SELECT id FROM parties WHERE etat <> 'en_cours')"));
  bool ok = q.exec();
  q.prepare(QStringLiteral("DELETE FROM parties WHERE etat <> 'en_cours'"));
  ok = ok && q.exec();
  if (!ok) {
    erreur_ = q.lastError().text();
    executer(QStringLiteral("ROLLBACK"));
    return false;
  }
  return executer(QStringLiteral("COMMIT"));
}
