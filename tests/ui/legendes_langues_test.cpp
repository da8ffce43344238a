// Every caption of every window fits its control in each language of the delivered
// catalogue. The windows are also saved as pictures (build folder, "captures") to be
// looked at by eye.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "outils_table.h"
#include "ui/apropos.h"
#include "ui/faide.h"
#include "ui/ffeuille.h"
#include "ui/finfocarte.h"
#include "ui/floading.h"
#include "ui/fregles.h"
#include "ui/options.h"
#include "ui/paquet.h"
#include "ui/traduction.h"

namespace {

const char* const kCodes[] = {"en", "fr", "de", "it", "es"};

QString sansAccelerateur(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

// The controls of the window whose caption does not fit, with what they would need.
QStringList deborde(const QWidget& fenetre) {
  QStringList fautes;
  for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&fenetre)) continue;
    const QString nom = fenetre.objectName() + QLatin1Char('.') + w->objectName();
    if (const auto* c = qobject_cast<const QCheckBox*>(w)) {
      if (c->sizeHint().width() > c->width())
        fautes << QStringLiteral("%1 \"%2\" %3 > %4").arg(nom, c->text()).arg(c->sizeHint().width()).arg(c->width());
    } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
      const int texte = b->fontMetrics().horizontalAdvance(sansAccelerateur(b->text()));
      if (texte + 6 > b->width())
        fautes << QStringLiteral("%1 \"%2\" %3 > %4").arg(nom, b->text()).arg(texte + 6).arg(b->width());
    } else if (const auto* cb = qobject_cast<const QComboBox*>(w)) {
      // Every item of a list, where the closed list shows it.
      QStyleOptionComboBox option;
      option.initFrom(cb);
      const int champ =
          cb->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, cb).width();
      for (int i = 0; i < cb->count(); ++i) {
        const int texte = cb->fontMetrics().horizontalAdvance(cb->itemText(i));
        if (texte > champ)
          fautes << QStringLiteral("%1 \"%2\" %3 > %4").arg(nom, cb->itemText(i)).arg(texte).arg(champ);
      }
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
      if (l->text().isEmpty()) continue;
      const QString t = l->buddy() ? sansAccelerateur(l->text()) : l->text();
      if (l->wordWrap()) {
        const int h = l->heightForWidth(l->width());
        if (h > l->height()) fautes << QStringLiteral("%1 \"%2\" high %3 > %4").arg(nom, t).arg(h).arg(l->height());
      } else {
        const int texte = l->fontMetrics().horizontalAdvance(t);
        if (texte > l->width()) fautes << QStringLiteral("%1 \"%2\" %3 > %4").arg(nom, t).arg(texte).arg(l->width());
      }
    }
  }
  return fautes;
}

void capturer(QWidget& w, const QString& nom) {
  const QString dossier = QString::fromStdString((programDir().parent_path() / "captures").string());
  QDir().mkpath(dossier);
  QVERIFY(w.grab().save(dossier + QLatin1Char('/') + nom + QStringLiteral(".png")));
}

}  // namespace

class TestLegendesLangues : public QObject {
  Q_OBJECT

 private slots:
  void toutTientDansChaqueLangue_data() {
    QTest::addColumn<int>("langue");
    for (int i = 0; i < 5; ++i) QTest::newRow(kCodes[i]) << i;
  }
  void toutTientDansChaqueLangue() {
    QFETCH(int, langue);
    const QString code = QString::fromLatin1(kCodes[langue]);
    Table t(5, /*montrer=*/false);
    reglages().lang = langue;
    t.f->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.f.get()));
    retraduireFenetresOuvertes(nullptr);
    QStringList fautes;

    // The splash, translated as at start-up.
    {
      fLoading splash(t.dossier.path().toStdString());
      splash.resize(splash.sizeHint());
      traduireFenetre(&splash);
      fautes << deborde(splash);
      capturer(splash, QStringLiteral("splash-") + code);
    }
    // The trump dialog, as the user first sees it.
    t.f->majAff();
    fCAtout& atout = t.f->dialogueAtout();
    QVERIFY(atout.isVisible());
    fautes << deborde(atout);
    capturer(atout, QStringLiteral("atout-") + code);
    // The same with the Swiss-German deck's signs.
    reglages().paquet = Paquet::suisse;
    atout.InitTxt();
    fautes << deborde(atout);
    capturer(atout, QStringLiteral("atout-suisse-") + code);
    reglages().paquet = Paquet::francais;
    atout.InitTxt();

    // The table a few moves into the deal: the user hands the trump to the partner.
    t.clic(*atout.findChild<QPushButton*>(QStringLiteral("bChibre")));
    t.jouerCarte(*t.carteAcceptee());
    for (int i = 0; i < 2; ++i) t.f->Timer1_Timer();  // three cards down, the trick still open
    t.f->ShowMsg();
    fautes << deborde(*t.f);
    capturer(*t.f, QStringLiteral("table-") + code);

    // The card information of the debug mode.
    t.p().debugFlag = true;
    emit t.f->slot(1, 0).MouseMove();
    fautes << deborde(t.f->fenetreInfoCarte());
    capturer(t.f->fenetreInfoCarte(), QStringLiteral("infocarte-") + code);

    // The last trick once collected, and the score sheet.
    for (int i = 0; i < 3 && t.f->bRamasser().isHidden(); ++i) t.f->Timer1_Timer();
    t.clic(t.f->bRamasser());
    t.f->montrerDernierPli();
    QVERIFY(t.f->vueDernierPli() != nullptr && t.f->vueDernierPli()->isVisible());
    fautes << deborde(*t.f->vueDernierPli());
    capturer(*t.f->vueDernierPli(), QStringLiteral("dernierpli-") + code);
    t.f->montrerFeuille();
    fautes << deborde(t.f->feuille());
    capturer(t.f->feuille(), QStringLiteral("feuille-") + code);
    t.f->feuille().hide();

    // End of the game, both ways.
    fEndGame& fin = t.f->dialogueFin();
    fin.gagne();
    fautes << deborde(fin);
    capturer(fin, QStringLiteral("fin-gagne-") + code);
    fin.perdu();
    fautes << deborde(fin);
    capturer(fin, QStringLiteral("fin-perdu-") + code);

    // The summary of a deal under Schieber, with its Stöck and multiplier rows.
    fin.hide();
    reglages().regles = 1;
    t.f->newGame();
    t.jouerJusqua([&] { return !t.p().donnesJouees().empty(); }, 3);
    QVERIFY(t.f->vueBilan() != nullptr && t.f->vueBilan()->isVisible());
    fautes << deborde(*t.f->vueBilan());
    capturer(*t.f->vueBilan(), QStringLiteral("bilan-") + code);
    capturer(*t.f, QStringLiteral("table-bilan-") + code);

    // The options dialog and its About box.
    fOptions options(t.f.get());
    options.show();
    QCOMPARE(options.findChild<QComboBox*>(QStringLiteral("cbLang"))->currentData().toInt(), langue);
    fautes << deborde(options);
    capturer(options, QStringLiteral("options-") + code);
    frmAbout apropos(t.f.get());
    apropos.show();
    fautes << deborde(apropos);
    capturer(apropos, QStringLiteral("apropos-") + code);
    // The rules played, the custom set chosen so every switch shows, and the rules page.
    fRegles regles(t.f.get());
    regles.findChild<QRadioButton*>(QStringLiteral("rbPerso"))->setChecked(true);
    regles.show();
    fautes << deborde(regles);
    capturer(regles, QStringLiteral("regles-") + code);
    fAide aide(t.f.get());
    aide.show();
    fautes << deborde(aide);
    capturer(aide, QStringLiteral("aide-") + code);

    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("\n"))));
  }
};

QTEST_MAIN(TestLegendesLangues)
#include "legendes_langues_test.moc"
