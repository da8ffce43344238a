// The database: its schema and version, a damaged or newer file set aside, one transaction
// per move, the saved game and its resumption, two copies at once, and the statistics.
#include "store/base_parties.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <thread>

#include "ai/sans_fenetre.h"
#include "texts/settings.h"

namespace {

using Genre = AvertissementBase::Genre;

// A connection of the test's own, as another program would open the file.
class Temoin {
 public:
  explicit Temoin(const QString& chemin) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("temoin"));
    db.setDatabaseName(chemin);
    db.open();
  }
  ~Temoin() {
    QSqlDatabase::database(QStringLiteral("temoin"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("temoin"));
  }
  QVariant valeur(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("temoin")));
    if (!q.exec(sql) || !q.next()) return QVariant(q.lastError().text());
    return q.value(0);
  }
  bool executer(const QString& sql) { return QSqlQuery(QSqlDatabase::database(QStringLiteral("temoin"))).exec(sql); }
};

QByteArray lireFichier(const QString& chemin) {
  QFile f(chemin);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

void ecrireFichier(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(octets);
}

const InfosPartie kInfos{QString(), QStringLiteral("classique")};

class BasePartiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossier_.isValid());
    reglages().lang = 1;
  }
  QString dossier() const { return dossier_.path(); }
  QString fichier() const { return QDir(dossier()).filePath(QLatin1String(BaseParties::kNomFichier)); }
  std::unique_ptr<BaseParties> ouvrir(std::vector<AvertissementBase>* avert = nullptr) {
    std::vector<AvertissementBase> a;
    auto b = BaseParties::ouvrir(dossier(), avert ? *avert : a);
    if (!avert) {
      EXPECT_TRUE(a.empty()) << (a.empty() ? std::string() : a.front().detail.toStdString());
    }
    return b;
  }

 private:
  QTemporaryDir dossier_;
};

}  // namespace

TEST_F(BasePartiesTest, FreshDatabaseHasItsSchemaVersionAndWriteAheadLog) {
  auto b = ouvrir();
  EXPECT_TRUE(b->proprietaire());
  EXPECT_FALSE(b->enMemoire());
  Temoin t(fichier());
  EXPECT_EQ(t.valeur(QStringLiteral("PRAGMA user_version")).toInt(), BaseParties::kVersionSchema);
  EXPECT_EQ(t.valeur(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
  EXPECT_EQ(t.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table'")).toInt(), 4);
}

// The first version's schema, as files written then hold it.
const char* const kSchemaVersion1[] = {
    "CREATE TABLE parties (id INTEGER PRIMARY KEY, debut TEXT NOT NULL, fin TEXT, etat TEXT NOT NULL CHECK (etat IN"
    " ('en_cours', 'finie', 'abandonnee')), resultat INTEGER NOT NULL DEFAULT 0, total1 INTEGER NOT NULL DEFAULT 0,"
    " total2 INTEGER NOT NULL DEFAULT 0, regles TEXT NOT NULL DEFAULT '', niveau TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE donnes (partie INTEGER NOT NULL REFERENCES parties(id) ON DELETE CASCADE, numero INTEGER NOT NULL,"
    " atout INTEGER NOT NULL, choisi_par INTEGER NOT NULL, chibre INTEGER NOT NULL, points1 INTEGER NOT NULL,"
    " points2 INTEGER NOT NULL, annonces1 INTEGER NOT NULL, annonces2 INTEGER NOT NULL, match INTEGER NOT NULL,"
    " multiplicateur INTEGER NOT NULL, moment TEXT NOT NULL, PRIMARY KEY (partie, numero))",
    "CREATE TABLE partie_en_cours (id INTEGER PRIMARY KEY CHECK (id = 1), partie INTEGER NOT NULL REFERENCES"
    " parties(id), sequence INTEGER NOT NULL, cartes INTEGER NOT NULL, donnes INTEGER NOT NULL, moment TEXT NOT NULL,"
    " etat TEXT NOT NULL)",
    "CREATE TABLE etats_mis_de_cote (id INTEGER PRIMARY KEY, moment TEXT NOT NULL, raison TEXT NOT NULL, etat TEXT NOT"
    " NULL)",
};

// A file of the first version opens with its history and its saved game, nothing set aside:
// the deals take their game's level, and the game to resume its count of cards.
TEST_F(BasePartiesTest, AFirstVersionFileOpensWithItsHistory) {
  PartieSansFenetre t(4);
  partie& p = t.jeu();
  while (p.donnesJouees().empty()) ASSERT_TRUE(t.jouerUnCoup());
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(t.jouerUnCoup());
  const EtatPartie sauve = instantane(p);
  {
    Temoin v1(fichier());
    for (const char* sql : kSchemaVersion1) ASSERT_TRUE(v1.executer(QLatin1String(sql))) << sql;
    for (const char* sql : {
             "INSERT INTO parties VALUES (1, '2026-01-01T10:00:00', '2026-01-01T10:20:00', 'finie', 1, 1012, 840, '',"
             " 'Classique'), (2, '2026-01-02T10:00:00', '2026-01-02T10:20:00', 'finie', 2, 700, 1020, 'Schieber',"
             " 'Expert'), (3, '2026-01-03T10:00:00', '2026-01-03T10:05:00', 'abandonnee', 0, 0, 0, '', 'Classique'),"
             " (4, '2026-01-04T10:00:00', NULL, 'en_cours', 0, 0, 0, '', 'Classique')",
             "INSERT INTO donnes VALUES (1, 1, 1, 1, 0, 257, 0, 20, 0, 1, 1, ''), (1, 2, 2, 2, 0, 60, 97, 0, 50, 0, 1, "
             "''),"
             " (2, 1, 3, 3, 1, 0, 257, 0, 0, 2, 1, ''), (4, 1, 4, 4, 0, 83, 74, 0, 0, 0, 1, '')",
         })
      ASSERT_TRUE(v1.executer(QLatin1String(sql))) << sql;
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("temoin")));
    q.prepare(QStringLiteral("INSERT INTO partie_en_cours VALUES (1, 4, 12, ?, 1, '', ?)"));
    q.addBindValue(sauve.cartesJouees());
    const std::string texte = ecrire(sauve);
    q.addBindValue(QString::fromStdString(texte));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(v1.executer(QStringLiteral("PRAGMA user_version=1")));
  }
  std::vector<AvertissementBase> avert;
  auto b = ouvrir(&avert);
  EXPECT_TRUE(avert.empty()) << (avert.empty() ? std::string() : avert.front().detail.toStdString());
  EXPECT_FALSE(b->enMemoire());
  EXPECT_TRUE(QDir(dossier()).entryList({QStringLiteral("*mis-de-cote*")}).isEmpty());
  {
    Temoin temoin(fichier());
    EXPECT_EQ(temoin.valeur(QStringLiteral("PRAGMA user_version")).toInt(), BaseParties::kVersionSchema);
    EXPECT_EQ(temoin
                  .valeur(QStringLiteral("SELECT group_concat(niveau) FROM (SELECT niveau FROM donnes ORDER BY"
                                         " partie, numero)"))
                  .toString(),
              QStringLiteral("Classique,Classique,Expert,Classique"));
    // Only the game to resume knows its cards; the others were kept before anyone counted.
    EXPECT_EQ(temoin
                  .valeur(QStringLiteral("SELECT group_concat(coalesce(cartes, '?')) FROM (SELECT cartes FROM"
                                         " parties ORDER BY id)"))
                  .toString(),
              QStringLiteral("?,?,?,%1").arg(sauve.cartesJouees()));
    EXPECT_EQ(temoin.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Nothing is known of how the deals kept went.
    EXPECT_EQ(temoin
                  .valeur(QStringLiteral("SELECT count(*) FROM donnes WHERE coalesce(main1, main2, main3, main4,"
                                         " premier, coups, interrompue) IS NULL"))
                  .toInt(),
              4);
  }
  const Statistiques s = b->statistiques();
  EXPECT_EQ(s.jouees, 3);
  EXPECT_EQ(s.gagnees, 1);
  EXPECT_EQ(s.perdues, 1);
  EXPECT_EQ(s.abandonnees, 1);  // how far it went is not known: it counts, as it always did
  EXPECT_EQ(s.donnes, 4);
  const std::optional<EtatPartie> repris = b->reprendre(avert);
  ASSERT_TRUE(repris.has_value());
  EXPECT_EQ(*repris, sauve);
  EXPECT_EQ(b->partieCourante(), 4);
  // The game goes on in its row.
  while (p.donnesJouees().size() < 2) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), kInfos)) << b->erreur().toStdString();
  }
  EXPECT_EQ(b->statistiques().donnes, 5);
  // The deal finished since has its hands and plays; the one kept before has none.
  const std::vector<DonneArchivee> donnes = b->donnesDe(4);
  ASSERT_EQ(donnes.size(), 2u);
  EXPECT_FALSE(donnes[0].resultat.deroulement.connu());
  EXPECT_EQ(donnes[1].resultat, p.donnesJouees()[1]);
  EXPECT_TRUE(donnes[1].resultat.deroulement.connu());
  b.reset();
  // Opened again: nothing more to do.
  auto encore = ouvrir();
  EXPECT_FALSE(encore->enMemoire());
}

// The level is the one in play when each deal ends: a game switched to Expert half way shows
// under Expert, its first deals under Classic.
TEST_F(BasePartiesTest, TheLevelIsKeptForEachDeal) {
  PartieSansFenetre t(9);
  partie& p = t.jeu();
  auto b = ouvrir();
  const InfosPartie classique{QString(), QStringLiteral("Classique")};
  const InfosPartie expert{QString(), QStringLiteral("Expert")};
  while (p.donnesJouees().size() < 2) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), classique)) << b->erreur().toStdString();
  }
  while (!p.EndGame) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), expert)) << b->erreur().toStdString();
  }
  ASSERT_GT(p.donnesJouees().size(), 2u);
  QStringList niveaux{QStringLiteral("Classique"), QStringLiteral("Classique")};
  while (niveaux.size() < static_cast<qsizetype>(p.donnesJouees().size())) niveaux << QStringLiteral("Expert");
  Temoin temoin(fichier());
  EXPECT_EQ(
      temoin.valeur(QStringLiteral("SELECT group_concat(niveau) FROM (SELECT niveau FROM donnes ORDER BY numero)"))
          .toString(),
      niveaux.join(QLatin1Char(',')));
  const Statistiques s = b->statistiques();
  ASSERT_EQ(s.groupes.size(), 1u);
  EXPECT_EQ(s.groupes[0].niveau, QStringLiteral("Expert"));
  EXPECT_EQ(s.groupes[0].jouees, 1);
}

// A game left before any card was played is no game played: neither a second copy's game
// closed untouched nor one the first copy left for a new game counts as abandoned.
TEST_F(BasePartiesTest, OnlyAGameWithACardPlayedCountsAsAbandoned) {
  struct Cas {
    const char* nom;
    bool secondeCopie;
    int cartes;
    int abandonnees;
  };
  for (const Cas& c :
       {Cas{"second copy, untouched", true, 0, 0}, Cas{"second copy, one card", true, 1, 1},
        Cas{"new game over an untouched one", false, 0, 0}, Cas{"new game over one with a card", false, 1, 1}}) {
    QTemporaryDir dossier;
    std::vector<AvertissementBase> avert;
    auto premiere = BaseParties::ouvrir(dossier.path(), avert);
    std::unique_ptr<BaseParties> seconde;
    if (c.secondeCopie) seconde = BaseParties::ouvrir(dossier.path(), avert);
    BaseParties& b = c.secondeCopie ? *seconde : *premiere;
    PartieSansFenetre t(8);
    partie& p = t.jeu();
    ASSERT_TRUE(b.enregistrer(instantane(p), kInfos)) << c.nom;
    while (instantane(p).cartesJouees() < c.cartes) {
      ASSERT_TRUE(t.jouerUnCoup()) << c.nom;
      ASSERT_TRUE(b.enregistrer(instantane(p), kInfos)) << c.nom;
    }
    if (c.secondeCopie) {
      seconde->abandonnerSiNonSauvee();
    } else {
      p.newGame();
      ASSERT_TRUE(b.enregistrer(instantane(p), kInfos)) << c.nom;
    }
    const Statistiques s = premiere->statistiques();
    EXPECT_EQ(s.abandonnees, c.abandonnees) << c.nom;
    EXPECT_EQ(s.jouees, c.abandonnees) << c.nom;
    EXPECT_EQ(s.groupes.size(), static_cast<size_t>(c.abandonnees)) << c.nom;
  }
}

// Each move is one transaction: another connection sees every save whole, one step further.
TEST_F(BasePartiesTest, EachSaveIsOneTransactionAndTheGameResumes) {
  PartieSansFenetre t(7);
  partie& p = t.jeu();
  EtatPartie dernier;
  {
    auto b = ouvrir();
    Temoin temoin(fichier());
    int64_t sequence = 0;
    while (p.donnesJouees().size() < 2) {
      ASSERT_TRUE(t.jouerUnCoup());
      dernier = instantane(p);
      ASSERT_TRUE(b->enregistrer(dernier, kInfos)) << b->erreur().toStdString();
      ++sequence;
      ASSERT_EQ(temoin.valeur(QStringLiteral("SELECT sequence FROM partie_en_cours")).toLongLong(), sequence);
      ASSERT_EQ(temoin.valeur(QStringLiteral("SELECT cartes FROM partie_en_cours")).toInt(), dernier.cartesJouees());
      // No finished deal is ever missing from the history.
      ASSERT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM donnes")).toULongLong(), dernier.donnes.size());
    }
    EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM parties WHERE etat='en_cours'")).toInt(), 1);
  }
  auto b = ouvrir();
  std::vector<AvertissementBase> avert;
  const std::optional<EtatPartie> repris = b->reprendre(avert);
  ASSERT_TRUE(repris.has_value());
  EXPECT_TRUE(avert.empty());
  EXPECT_EQ(*repris, dernier);
  // The game goes on in the same row: no deal written twice, none lost.
  PartieSansFenetre suite(99);
  restaurer(suite.jeu(), *repris);
  while (suite.jeu().donnesJouees().size() < 3) {
    ASSERT_TRUE(suite.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(suite.jeu()), kInfos));
  }
  Temoin temoin(fichier());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM parties")).toInt(), 1);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM donnes")).toInt(), 3);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT group_concat(numero) FROM donnes")).toString(),
            QStringLiteral("1,2,3"));
}

// A save the database refuses half way leaves the previous save whole.
TEST_F(BasePartiesTest, ARefusedSaveLeavesThePreviousOneWhole) {
  PartieSansFenetre t(12);
  partie& p = t.jeu();
  auto b = ouvrir();
  Temoin temoin(fichier());
  // The next deal's row is refused: the save that finishes the deal must fail whole.
  ASSERT_TRUE(temoin.executer(
      QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON donnes BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
  int64_t avant = 0;
  while (p.donnesJouees().empty()) {
    ASSERT_TRUE(t.jouerUnCoup());
    if (p.donnesJouees().empty()) {
      ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
      avant = temoin.valeur(QStringLiteral("SELECT sequence FROM partie_en_cours")).toLongLong();
    }
  }
  EXPECT_FALSE(b->enregistrer(instantane(p), kInfos));
  EXPECT_NE(b->erreur().indexOf(QStringLiteral("disk full")), -1) << b->erreur().toStdString();
  // A sound file that refuses a save is not damaged: nothing is set aside, the next save retries.
  EXPECT_FALSE(b->abimee());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT sequence FROM partie_en_cours")).toLongLong(), avant);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT donnes FROM partie_en_cours")).toInt(), 0);
  ASSERT_TRUE(temoin.executer(QStringLiteral("DROP TRIGGER refus")));
  EXPECT_TRUE(b->enregistrer(instantane(p), kInfos));
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM donnes")).toInt(), 1);
}

// A new game abandons the one in progress; a finished game leaves nothing to resume.
TEST_F(BasePartiesTest, NewGameAbandonsAndTheEndClearsTheSavedGame) {
  PartieSansFenetre t(3);
  partie& p = t.jeu();
  auto b = ouvrir();
  ASSERT_TRUE(t.jouerUnCoup());
  ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
  p.newGame();
  ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
  while (!p.EndGame) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
  }
  Temoin temoin(fichier());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT group_concat(etat) FROM parties")).toString(),
            QStringLiteral("abandonnee,finie"));
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT total1 || '/' || total2 FROM parties WHERE etat='finie'")).toString(),
            QStringLiteral("%1/%2").arg(p.pointsTeam1()).arg(p.pointsTeam2()));
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM donnes")).toULongLong(), p.donnesJouees().size());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM partie_en_cours")).toInt(), 0);
  // The window closing sets the flag with no winner: not an end, nothing written.
  p.newGame();
  ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
  p.EndGame = true;
  ASSERT_TRUE(b->enregistrer(instantane(p), kInfos));
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT etat FROM parties ORDER BY id DESC")).toString(),
            QStringLiteral("en_cours"));
}

// Each damaged file: one warning, the file kept aside untouched, a fresh database that works.
TEST_F(BasePartiesTest, DamagedOrNewerDatabaseIsSetAsideOnce) {
  QByteArray valide;
  {
    auto b = ouvrir();
    PartieSansFenetre t(5);
    ASSERT_TRUE(b->enregistrer(instantane(t.jeu()), kInfos));
  }
  {
    Temoin temoin(fichier());  // folds the log into the file
    temoin.executer(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
  }
  valide = lireFichier(fichier());
  ASSERT_GT(valide.size(), 4096);
  QByteArray hasard(20000, '\0');
  for (char& c : hasard) c = static_cast<char>(QRandomGenerator::global()->bounded(256));

  struct Cas {
    const char* nom;
    std::function<void()> abimer;
    Genre genre;
  };
  const std::vector<Cas> cas = {
      {"truncated", [&] { ecrireFichier(fichier(), valide.left(1500)); }, Genre::abimee},
      {"random bytes", [&] { ecrireFichier(fichier(), hasard); }, Genre::abimee},
      {"zeroed page",
       [&] {
         QByteArray b = valide;
         b.replace(4096, 4096, QByteArray(4096, '\x7f'));
         ecrireFichier(fichier(), b);
       },
       Genre::abimee},
      {"newer schema",
       [&] {
         ecrireFichier(fichier(), valide);
         Temoin(fichier()).executer(QStringLiteral("PRAGMA user_version=7"));
       },
       Genre::plusRecente},
      {"another program's database",
       [&] {
         QFile::remove(fichier());
         Temoin(fichier()).executer(QStringLiteral("CREATE TABLE notes (x)"));
       },
       Genre::abimee},
  };
  for (const Cas& c : cas) {
    QDir(dossier()).removeRecursively();
    QDir().mkpath(dossier());
    c.abimer();
    const QByteArray abime = lireFichier(fichier());
    std::vector<AvertissementBase> avert;
    auto b = ouvrir(&avert);
    ASSERT_EQ(avert.size(), 1u) << c.nom;
    EXPECT_EQ(avert[0].genre, c.genre) << c.nom;
    ASSERT_FALSE(avert[0].misDeCote.isEmpty()) << c.nom;
    EXPECT_EQ(lireFichier(avert[0].misDeCote), abime) << c.nom;
    EXPECT_FALSE(b->enMemoire()) << c.nom;
    PartieSansFenetre t(6);
    EXPECT_TRUE(b->enregistrer(instantane(t.jeu()), kInfos)) << c.nom;
    b.reset();
    // Opened again: no warning any more.
    std::vector<AvertissementBase> encore;
    auto b2 = ouvrir(&encore);
    EXPECT_TRUE(encore.empty()) << c.nom;
    EXPECT_TRUE(b2->reprendre(encore).has_value()) << c.nom;
  }
}

// A page of the history zeroed behind the program's back, while the game runs or while it is
// closed: the file is set aside, and a fresh one holds the game in progress and every row of
// the history that still reads, those past the damaged page too.
TEST_F(BasePartiesTest, DamagedFileKeepsTheGameAndWhatStillReads) {
  constexpr int kHistoire = 400;
  for (const bool enJeu : {true, false}) {
    SCOPED_TRACE(enJeu ? "while playing" : "at the next start");
    QDir(dossier()).removeRecursively();
    QDir().mkpath(dossier());
    auto b = ouvrir();
    {
      Temoin t(fichier());
      ASSERT_TRUE(t.executer(QStringLiteral("BEGIN")));
      for (int i = 1; i <= kHistoire; ++i) {
        ASSERT_TRUE(t.executer(QStringLiteral("INSERT INTO parties (id, debut, fin, etat, resultat, total1, total2,"
                                              " niveau, cartes) VALUES (%1, 'repere-%2-2026-01-01T10:00:00',"
                                              " '2026-01-01T11:00:00', 'finie', %3, 1000, 800, 'Classique', 400)")
                                   .arg(i)
                                   .arg(i, 4, 10, QLatin1Char('0'))
                                   .arg(1 + i % 2)));
        ASSERT_TRUE(t.executer(QStringLiteral("INSERT INTO donnes (partie, numero, atout, choisi_par, chibre, points1,"
                                              " points2, annonces1, annonces2, match, multiplicateur, moment, niveau)"
                                              " VALUES (%1, 1, 1, 1, 0, 100, 57, 0, 0, 0, 1, '', 'Classique')")
                                   .arg(i)));
      }
      ASSERT_TRUE(t.executer(QStringLiteral("COMMIT")));
      t.executer(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    PartieSansFenetre jeu(5);
    partie& p = jeu.jeu();
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(jeu.jouerUnCoup());
      ASSERT_TRUE(b->enregistrer(instantane(p), kInfos)) << b->erreur().toStdString();
    }
    EtatPartie e = instantane(p);
    if (!enJeu) b.reset();
    const qsizetype ou = lireFichier(fichier()).indexOf("repere-0200-");
    ASSERT_GT(ou, 0);
    {
      QFile f(fichier());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.seek(ou / 4096 * 4096));
      f.write(QByteArray(4096, '\0'));
    }
    std::vector<AvertissementBase> avert;
    if (enJeu) {
      // The save that ends a deal or the game reads the whole file: the page no longer reads.
      ASSERT_TRUE(jeu.jouerUnCoup());
      e = instantane(p);
      EXPECT_FALSE(b->enregistrer(e, kInfos, true));
      EXPECT_TRUE(b->abimee());
      ASSERT_TRUE(b->remplacer(e, kInfos, avert)) << b->erreur().toStdString();
      ASSERT_EQ(avert.size(), 1u);
      EXPECT_EQ(avert[0].genre, Genre::abimeeEnJeu);
    } else {
      b = ouvrir(&avert);
      ASSERT_EQ(avert.size(), 1u);
      EXPECT_EQ(avert[0].genre, Genre::abimee);
      EXPECT_TRUE(avert[0].partieEnCoursGardee);
    }
    ASSERT_FALSE(avert[0].misDeCote.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(avert[0].misDeCote));
    EXPECT_FALSE(b->enMemoire());
    {
      Temoin t(fichier());
      EXPECT_EQ(t.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
      const int gardees = t.valeur(QStringLiteral("SELECT count(*) FROM parties WHERE etat = 'finie'")).toInt();
      EXPECT_EQ(gardees, avert[0].partiesGardees);
      EXPECT_EQ(t.valeur(QStringLiteral("SELECT count(*) FROM donnes d JOIN parties p ON p.id = d.partie WHERE"
                                        " p.etat = 'finie'"))
                    .toInt(),
                avert[0].donnesGardees);
      // The zeroed page's rows only are lost: rows before it and after it are there.
      EXPECT_LT(gardees, kHistoire);
      EXPECT_GT(gardees, kHistoire - 60);
      EXPECT_EQ(
          t.valeur(QStringLiteral("SELECT count(*) FROM parties WHERE id IN (1, 199, 250, %1)").arg(kHistoire)).toInt(),
          3);
      EXPECT_EQ(t.valeur(QStringLiteral("SELECT count(*) FROM parties WHERE id = 200")).toInt(), 0);
    }
    // The game goes on in the fresh file, and the next start resumes it.
    if (!enJeu) {
      std::vector<AvertissementBase> rien;
      EXPECT_EQ(b->reprendre(rien), std::optional<EtatPartie>(e));
      EXPECT_TRUE(rien.empty());
    }
    ASSERT_TRUE(jeu.jouerUnCoup());
    const EtatPartie suite = instantane(p);
    ASSERT_TRUE(b->enregistrer(suite, kInfos, true)) << b->erreur().toStdString();
    b.reset();
    auto encore = ouvrir();
    std::vector<AvertissementBase> rien;
    EXPECT_EQ(encore->reprendre(rien), std::optional<EtatPartie>(suite));
    EXPECT_TRUE(rien.empty());
  }
}

// The file cut to nothing while a save waits for the write lock (its look at the file done): the
// save that goes through still finds the damage, before it takes the size it sees for the file's,
// and the game moves to a fresh file that the next start resumes.
TEST_F(BasePartiesTest, AFileCutWhileASaveRunsIsFound) {
  PartieSansFenetre t(13);
  partie& p = t.jeu();
  auto b = ouvrir();
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), kInfos)) << b->erreur().toStdString();
  }
  // The pages the save needs are in the log, as they are between two checkpoints: the save
  // itself reads nothing of the file.
  ASSERT_GT(QFileInfo(fichier()).size(), 0);
  ASSERT_TRUE(t.jouerUnCoup());
  const EtatPartie e = instantane(p);
  // Another connection, on a thread of its own, holds the write lock, cuts the file and lets go.
  std::promise<void> verrouPris;
  std::thread autre([&, pret = &verrouPris] {
    const QString nom = QStringLiteral("autre-fil");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
      db.setDatabaseName(fichier());
      const bool pris = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
      pret->set_value();
      if (pris) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QFile(fichier()).resize(0);
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(nom);
  });
  verrouPris.get_future().wait();
  const bool ecrit = b->enregistrer(e, kInfos);
  autre.join();
  EXPECT_FALSE(ecrit);
  ASSERT_TRUE(b->abimee()) << b->erreur().toStdString();
  std::vector<AvertissementBase> avert;
  ASSERT_TRUE(b->remplacer(e, kInfos, avert)) << b->erreur().toStdString();
  ASSERT_EQ(avert.size(), 1u);
  EXPECT_EQ(avert[0].genre, Genre::abimeeEnJeu);
  b.reset();
  auto encore = ouvrir();
  std::vector<AvertissementBase> rien;
  EXPECT_EQ(encore->reprendre(rien), std::optional<EtatPartie>(e));
  EXPECT_TRUE(rien.empty());
}

// A folder that cannot be made: one warning, and the game still saves, in memory.
TEST_F(BasePartiesTest, UnwritableFolderKeepsTheGameInMemory) {
  const QString fichierOrdinaire = QDir(dossier()).filePath(QStringLiteral("pas-un-dossier"));
  ecrireFichier(fichierOrdinaire, "x");
  std::vector<AvertissementBase> avert;
  auto b = BaseParties::ouvrir(fichierOrdinaire + QStringLiteral("/morvanne"), avert);
  ASSERT_EQ(avert.size(), 1u);
  EXPECT_EQ(avert[0].genre, Genre::inaccessible);
  EXPECT_TRUE(b->enMemoire());
  EXPECT_FALSE(b->proprietaire());
  PartieSansFenetre t(2);
  while (t.jeu().donnesJouees().empty()) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(t.jeu()), kInfos));
  }
  EXPECT_EQ(b->statistiques().donnes, 1);  // a finished deal counts, the game still going
  EXPECT_EQ(lireFichier(fichierOrdinaire), QByteArray("x"));
}

// A second copy plays and records its own game without touching the first one's saved game.
TEST_F(BasePartiesTest, SecondCopyLeavesTheSavedGameAlone) {
  auto premiere = ouvrir();
  PartieSansFenetre a(1);
  ASSERT_TRUE(a.jouerUnCoup());
  const EtatPartie sauve = instantane(a.jeu());
  ASSERT_TRUE(premiere->enregistrer(sauve, kInfos));

  std::vector<AvertissementBase> avert;
  auto seconde = BaseParties::ouvrir(dossier(), avert);
  ASSERT_EQ(avert.size(), 1u);
  EXPECT_EQ(avert[0].genre, Genre::autreCopie);
  EXPECT_FALSE(seconde->proprietaire());
  EXPECT_FALSE(seconde->reprendre(avert).has_value());
  PartieSansFenetre b(2);
  while (b.jeu().donnesJouees().empty()) {
    ASSERT_TRUE(b.jouerUnCoup());
    ASSERT_TRUE(seconde->enregistrer(instantane(b.jeu()), kInfos));
  }
  seconde->abandonnerSiNonSauvee();
  seconde.reset();
  Temoin temoin(fichier());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM donnes")).toInt(), 1);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT group_concat(etat) FROM parties")).toString(),
            QStringLiteral("en_cours,abandonnee"));
  premiere.reset();
  auto encore = ouvrir();
  EXPECT_EQ(encore->reprendre(avert), std::optional<EtatPartie>(sauve));
}

// A saved game that cannot be read is kept aside, reported once, and a new game starts.
TEST_F(BasePartiesTest, UnreadableSavedGameIsKeptAside) {
  {
    auto b = ouvrir();
    PartieSansFenetre t(4);
    ASSERT_TRUE(b->enregistrer(instantane(t.jeu()), kInfos));
  }
  Temoin(fichier()).executer(QStringLiteral("UPDATE partie_en_cours SET etat = substr(etat, 1, 200)"));
  auto b = ouvrir();
  std::vector<AvertissementBase> avert;
  EXPECT_FALSE(b->reprendre(avert).has_value());
  ASSERT_EQ(avert.size(), 1u);
  EXPECT_EQ(avert[0].genre, Genre::partieIllisible);
  Temoin temoin(fichier());
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT length(etat) FROM etats_mis_de_cote")).toInt(), 200);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM partie_en_cours")).toInt(), 0);
  EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT etat FROM parties")).toString(), QStringLiteral("abandonnee"));
}

// The statistics on a small history written by hand.
TEST_F(BasePartiesTest, StatisticsOfASmallHistory) {
  auto b = ouvrir();
  {
    Temoin t(fichier());
    for (const char* sql : {
             "INSERT INTO parties (id, debut, fin, etat, resultat, total1, total2, regles, niveau) VALUES"
             " (1, '2026-01-01T10:00:00', '2026-01-01T10:20:00', 'finie', 1, 1012, 840, '', 'classique'),"
             " (2, '2026-01-02T10:00:00', '2026-01-02T10:20:00', 'finie', 2, 700, 1020, '', 'classique'),"
             " (3, '2026-01-03T10:00:00', '2026-01-03T10:20:00', 'finie', 1, 1100, 500, '', 'expert'),"
             " (4, '2026-01-04T10:00:00', '2026-01-04T10:05:00', 'abandonnee', 0, 100, 200, '', 'expert'),"
             " (5, '2026-01-05T10:00:00', NULL, 'en_cours', 0, 50, 60, '', 'expert')",
             "INSERT INTO donnes (partie, numero, atout, choisi_par, chibre, points1, points2, annonces1, annonces2,"
             " match, multiplicateur, moment) VALUES (1, 1, 1, 1, 0, 257, 0, 20, 0, 1, 1, ''),"
             " (1, 2, 2, 2, 0, 60, 97, 0, 50, 0, 1, ''),"
             " (2, 1, 3, 3, 1, 0, 257, 0, 0, 2, 1, ''),"
             " (5, 1, 4, 4, 0, 83, 74, 0, 0, 0, 1, '')",
         })
      ASSERT_TRUE(t.executer(QLatin1String(sql)));
  }
  const Statistiques s = b->statistiques();
  EXPECT_EQ(s.jouees, 4);
  EXPECT_EQ(s.gagnees, 2);
  EXPECT_EQ(s.perdues, 1);
  EXPECT_EQ(s.abandonnees, 1);
  EXPECT_NEAR(s.tauxVictoires(), 66.67, 0.01);
  EXPECT_EQ(s.matchsFaits, 1);
  EXPECT_EQ(s.matchsConcedes, 1);
  EXPECT_EQ(s.donnes, 4);
  EXPECT_DOUBLE_EQ(s.pointsParDonne, (277 + 60 + 0 + 83) / 4.0);
  EXPECT_DOUBLE_EQ(s.pointsParDonneAdverses, (0 + 147 + 257 + 74) / 4.0);
  ASSERT_EQ(s.groupes.size(), 2u);
  EXPECT_EQ(s.groupes[0].niveau, QStringLiteral("classique"));
  EXPECT_EQ(s.groupes[0].gagnees, 1);
  EXPECT_EQ(s.groupes[0].perdues, 1);
  EXPECT_EQ(s.groupes[1].niveau, QStringLiteral("expert"));
  EXPECT_EQ(s.groupes[1].jouees, 2);
  EXPECT_EQ(s.groupes[1].abandonnees, 1);

  const std::vector<ResultatPartie> r = b->resultats();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[0].gagnee);
  EXPECT_FALSE(r[1].gagnee);
  EXPECT_EQ(r[2].total1, 1100);
  EXPECT_LT(r[0].fin, r[1].fin);

  ASSERT_TRUE(b->effacerStatistiques());
  const Statistiques vide = b->statistiques();
  EXPECT_EQ(vide.jouees, 0);
  EXPECT_EQ(vide.donnes, 1);  // the game in progress keeps its deal
  Temoin t(fichier());
  EXPECT_EQ(t.valeur(QStringLiteral("SELECT group_concat(id) FROM parties")).toString(), QStringLiteral("5"));
}

// A database the game wrote before the hands and plays were kept (schema 2, made as
// tests/store/fixtures/README.md tells): a finished Schieber game of twelve deals, the last cut
// short, and a Chibre game under way after two deals. It opens with no warning and nothing set
// aside, its history, statistics and saved game whole, and the game goes on in its row.
TEST_F(BasePartiesTest, ASecondVersionFileOpensWithItsHistoryAndItsGame) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANNE_STORE_FIXTURES "/schema2.sqlite"), fichier()));
  ASSERT_TRUE(QFile::setPermissions(fichier(), QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_EQ(Temoin(fichier()).valeur(QStringLiteral("PRAGMA user_version")).toInt(), 2);
  std::vector<AvertissementBase> avert;
  auto b = ouvrir(&avert);
  EXPECT_TRUE(avert.empty()) << (avert.empty() ? std::string() : avert.front().detail.toStdString());
  EXPECT_FALSE(b->enMemoire());
  EXPECT_TRUE(QDir(dossier()).entryList({QStringLiteral("*mis-de-cote*")}).isEmpty());
  {
    Temoin temoin(fichier());
    EXPECT_EQ(temoin.valeur(QStringLiteral("PRAGMA user_version")).toInt(), BaseParties::kVersionSchema);
    EXPECT_EQ(temoin.valeur(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT count(*) FROM etats_mis_de_cote")).toInt(), 0);
    EXPECT_EQ(temoin
                  .valeur(QStringLiteral("SELECT count(*) FROM donnes WHERE main1 IS NULL AND premier IS NULL AND"
                                         " coups IS NULL AND interrompue IS NULL"))
                  .toInt(),
              14);
  }
  const Statistiques s = b->statistiques();
  EXPECT_EQ(s.jouees, 1);
  EXPECT_EQ(s.gagnees, 0);
  EXPECT_EQ(s.perdues, 1);
  EXPECT_EQ(s.abandonnees, 0);
  EXPECT_EQ(s.donnes, 14);
  EXPECT_EQ(s.matchsFaits, 1);
  EXPECT_EQ(s.matchsConcedes, 1);
  // The finished game's totals and the two deals of the game under way.
  EXPECT_DOUBLE_EQ(s.pointsParDonne, (1994 + 108 + 81) / 14.0);
  EXPECT_DOUBLE_EQ(s.pointsParDonneAdverses, (2535 + 69 + 126) / 14.0);
  ASSERT_EQ(s.groupes.size(), 1u);
  EXPECT_EQ(s.groupes[0].regles, QStringLiteral("Schieber"));
  EXPECT_EQ(s.groupes[0].niveau, QStringLiteral("Classique"));
  const std::vector<ResultatPartie> r = b->resultats();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].total1, 1994);
  EXPECT_EQ(r[0].total2, 2535);
  EXPECT_FALSE(r[0].gagnee);
  // The deals kept read with their results, and without hands or plays.
  const std::vector<DonneArchivee> finie = b->donnesDe(1);
  ASSERT_EQ(finie.size(), 12u);
  ResultatDonne sixieme;
  sixieme.atout = kUndenufe;
  sixieme.choisiPar = 4;
  sixieme.chibre = true;
  sixieme.points = {0, 771};
  sixieme.annonces = {0, 300};
  sixieme.match = 2;
  sixieme.multiplicateur = 3;
  EXPECT_EQ(finie[5].numero, 6);
  EXPECT_EQ(finie[5].resultat, sixieme);
  EXPECT_EQ(finie[5].niveau, QStringLiteral("Classique"));
  EXPECT_EQ(finie[5].moment, QDateTime::fromString(QStringLiteral("2026-12-13T15:29:00.403Z"), Qt::ISODateWithMs));
  for (const DonneArchivee& d : finie) {
    EXPECT_FALSE(d.resultat.deroulement.connu()) << d.numero;
    // No number was kept then: the rules are the game's preset.
    EXPECT_EQ(d.regles, Regles::schieber()) << d.numero;
  }

  // The saved game, a text of version 4, resumes; written again it reads the same.
  const std::optional<EtatPartie> repris = b->reprendre(avert);
  ASSERT_TRUE(repris.has_value());
  EXPECT_TRUE(avert.empty());
  EXPECT_EQ(b->partieCourante(), 2);
  EXPECT_EQ(b->sequence(), 80);
  EXPECT_EQ(repris->cartesJouees(), 79);
  ASSERT_EQ(repris->donnes.size(), 2u);
  EXPECT_EQ(lire(ecrire(*repris)), *repris);
  PartieSansFenetre suite(1);
  partie& p = suite.jeu();
  restaurer(p, *repris);
  while (p.donnesJouees().size() < 3) {
    ASSERT_TRUE(suite.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), kInfos)) << b->erreur().toStdString();
  }
  const std::vector<DonneArchivee> enCours = b->donnesDe(2);
  ASSERT_EQ(enCours.size(), 3u);
  EXPECT_FALSE(enCours[0].resultat.deroulement.connu());
  EXPECT_FALSE(enCours[1].resultat.deroulement.connu());
  EXPECT_EQ(enCours[2].resultat, p.donnesJouees()[2]);
  EXPECT_EQ(enCours[2].resultat.deroulement.coups.size(), kNbCartes);
  b.reset();
  auto encore = ouvrir();
  EXPECT_EQ(encore->statistiques().donnes, 15);
}

// A finished deal read back from the history has the hands and plays it was played with, and
// played again by the rules core they give its points. Schieber's game with this seed ends on
// the Stöck in the middle of a trick, so the deal cut short is read back too. The deals are
// carried over whole when the file is set aside as damaged.
TEST_F(BasePartiesTest, AFinishedDealReadsBackWithItsHandsAndPlays) {
  PartieSansFenetre t(55, {}, Regles::schieber());
  partie& p = t.jeu();
  auto b = ouvrir();
  while (!p.EndGame) {
    ASSERT_TRUE(t.jouerUnCoup());
    ASSERT_TRUE(b->enregistrer(instantane(p), kInfos)) << b->erreur().toStdString();
  }
  const std::vector<ResultatDonne>& jouees = p.donnesJouees();
  ASSERT_TRUE(jouees.back().interrompue);
  ASSERT_NE(jouees.back().deroulement.coups.size() % 4, 0u);
  const int64_t partie = b->partieCourante();
  const std::vector<DonneArchivee> lues = b->donnesDe(partie);
  ASSERT_EQ(lues.size(), jouees.size());
  for (size_t k = 0; k < lues.size(); ++k) {
    const ResultatDonne& r = lues[k].resultat;
    EXPECT_EQ(lues[k].numero, static_cast<int>(k + 1));
    EXPECT_EQ(r, jouees[k]) << "deal " << k + 1;
    EXPECT_EQ(lues[k].regles, p.regles()) << "deal " << k + 1;
    DonneCompacte d;
    d.mains = r.deroulement.mains;
    d.meneur = d.joueur = r.deroulement.premier;
    d.nommer(r.atout, p.regles());
    for (const CoupJoue& c : r.deroulement.coups) {
      ASSERT_EQ(c.siege, d.joueur) << "deal " << k + 1;
      ASSERT_NE(d.legales() & bitDe(c.carte), 0u) << "deal " << k + 1;
      d.jouer(c.carte);
    }
    // A deal cut short holds the tricks collected, not the cards left on the table.
    EXPECT_EQ(d.points, r.points) << "deal " << k + 1;
    EXPECT_EQ(d.finie(), !r.interrompue) << "deal " << k + 1;
  }
  const std::optional<DonneArchivee> deuxieme = b->donneArchivee(partie, 2);
  ASSERT_TRUE(deuxieme.has_value());
  EXPECT_EQ(deuxieme->resultat, jouees[1]);
  EXPECT_EQ(deuxieme->niveau, kInfos.niveau);
  EXPECT_FALSE(b->donneArchivee(partie, static_cast<int>(jouees.size()) + 1).has_value());
  {
    // As another program reads them: the masks and "seat:card" in play order.
    Temoin temoin(fichier());
    const CoupJoue premier = jouees[0].deroulement.coups.front();
    const QString coups = temoin.valeur(QStringLiteral("SELECT coups FROM donnes WHERE numero = 1")).toString();
    EXPECT_TRUE(coups.startsWith(QStringLiteral("%1:%2 ").arg(premier.siege).arg(premier.carte)))
        << coups.toStdString();
    EXPECT_EQ(coups.count(QLatin1Char(' ')), 35);
    EXPECT_EQ(temoin.valeur(QStringLiteral("SELECT main3 FROM donnes WHERE numero = 1")).toULongLong(),
              jouees[0].deroulement.mains[2]);
    // A table the file should have is gone: the file is damaged.
    ASSERT_TRUE(temoin.executer(QStringLiteral("DROP TABLE etats_mis_de_cote")));
  }
  b.reset();
  std::vector<AvertissementBase> avert;
  b = ouvrir(&avert);
  ASSERT_EQ(avert.size(), 1u);
  EXPECT_EQ(avert[0].genre, Genre::abimee);
  EXPECT_EQ(avert[0].donnesGardees, static_cast<int>(jouees.size()));
  std::vector<ResultatDonne> gardees;
  for (const DonneArchivee& d : b->donnesDe(partie)) gardees.push_back(d.resultat);
  EXPECT_EQ(gardees, jouees);
}

// A custom game's deals keep the game's switches in their numbers, which the preset's name alone
// would lose; the latest deals of the history come newest first, across games.
TEST_F(BasePartiesTest, ADealKeepsItsRulesAndTheLatestComeFirst) {
  const Regles perso = Regles::personnalise(true, false, true, true, Multiplicateurs::piqueDouble, 1500);
  auto b = ouvrir();
  std::vector<ResultatDonne> toutes;
  for (const auto& [graine, regles] : {std::pair{9u, perso}, std::pair{10u, Regles::chibre()}}) {
    PartieSansFenetre t(graine, {}, regles);
    partie& p = t.jeu();
    const InfosPartie infos{regles == perso ? QStringLiteral("Règles personnalisées") : QString(), kInfos.niveau};
    while (p.donnesJouees().size() < 2) {
      ASSERT_TRUE(t.jouerUnCoup());
      ASSERT_TRUE(b->enregistrer(instantane(p), infos)) << b->erreur().toStdString();
    }
    for (const DonneArchivee& d : b->donnesDe(b->partieCourante())) EXPECT_EQ(d.regles, regles) << d.numero;
    toutes.insert(toutes.end(), p.donnesJouees().begin(), p.donnesJouees().end());
    // The next game starts a new row.
    p.newGame();
    ASSERT_TRUE(b->enregistrer(instantane(p), infos));
  }
  const std::vector<DonneArchivee> dernieres = b->dernieresDonnes(3);
  ASSERT_EQ(dernieres.size(), 3u);
  EXPECT_EQ(dernieres[0].resultat, toutes[3]);
  EXPECT_EQ(dernieres[1].resultat, toutes[2]);
  EXPECT_EQ(dernieres[2].resultat, toutes[1]);
  EXPECT_EQ(dernieres[2].regles, perso);
  EXPECT_TRUE(b->dernieresDonnes(0).empty());
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
