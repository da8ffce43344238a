// The table's work off the window's thread: an answer delivered on the window's thread, a job
// stopped (by hand or by the next one) ending early with its answer dropped, and the count of
// workers still out.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ui/travail_fond.h"

namespace {

// Work that runs until it is stopped (or a long ceiling), and says whether it saw the stop.
struct Attente {
  std::shared_ptr<std::atomic<bool>> commence = std::make_shared<std::atomic<bool>>(false);
  bool operator()(std::stop_token arret) const {
    commence->store(true);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!arret.stop_requested() && std::chrono::steady_clock::now() < fin)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return arret.stop_requested();
  }
};

}  // namespace

class TravailEnFondTest : public QObject {
  Q_OBJECT

 private slots:
  void uneReponseArriveSurLeFilDeLaFenetre() {
    QObject contexte;
    TravailEnFond travail(contexte);
    std::vector<int> recus;
    int termines = 0;
    Qt::HANDLE filRecu = nullptr;
    travail.siTermine([&] { ++termines; });
    travail.lancer([](std::stop_token) { return 42; },
                   [&](int r) {
                     recus.push_back(r);
                     filRecu = QThread::currentThreadId();
                   });
    QVERIFY(travail.actif());
    QTRY_COMPARE(travail.nonTermines(), 0);
    QCOMPARE(recus, std::vector<int>{42});
    QCOMPARE(filRecu, QThread::currentThreadId());
    QCOMPARE(termines, 1);
    QVERIFY(!travail.actif());
  }

  void unTravailArreteFinitTotEtNeRepondPas() {
    QObject contexte;
    TravailEnFond travail(contexte);
    int termines = 0;
    bool livre = false;
    travail.siTermine([&] { ++termines; });
    Attente attente;
    travail.lancer(attente, [&](bool) { livre = true; });
    QTRY_VERIFY(attente.commence->load());
    const auto debut = std::chrono::steady_clock::now();
    travail.arreter();
    QVERIFY(!travail.actif());
    QTRY_COMPARE(travail.nonTermines(), 0);
    // It saw the stop: it ended long before its 30 s ceiling.
    QVERIFY(std::chrono::steady_clock::now() - debut < std::chrono::seconds(20));
    QCOMPARE(termines, 1);
    QVERIFY(!livre);
  }

  void leTravailSuivantArreteLePrecedent() {
    QObject contexte;
    TravailEnFond travail(contexte);
    std::vector<int> recus;
    Attente attente;
    travail.lancer([attente](std::stop_token arret) { return attente(arret) ? -1 : 1; },
                   [&](int r) { recus.push_back(r); });
    QTRY_VERIFY(attente.commence->load());
    travail.lancer([](std::stop_token) { return 2; }, [&](int r) { recus.push_back(r); });
    QVERIFY(travail.actif());
    QTRY_COMPARE(travail.nonTermines(), 0);
    QCOMPARE(recus, std::vector<int>{2});
  }

  void rienNArriveApresLaFinDeLaFenetre() {
    auto contexte = std::make_unique<QObject>();
    bool livre = false;
    Attente attente;
    {
      TravailEnFond travail(*contexte);
      travail.lancer(attente, [&](bool) { livre = true; });
      QTRY_VERIFY(attente.commence->load());
    }  // the table's work goes with the window: stopped
    contexte.reset();
    QThreadPool::globalInstance()->waitForDone(20000);
    QCoreApplication::processEvents();
    QVERIFY(!livre);
  }
};

QTEST_GUILESS_MAIN(TravailEnFondTest)
#include "travail_fond_test.moc"
