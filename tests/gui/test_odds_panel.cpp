// The real odds on the page "System test": after a complete test of a small system they agree
// with a count of every draw of the lottery, follow the numbers drawn, the largest number and
// the language, and disappear when a test is stopped.
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/context.h"
#include "catalogue/binomial.h"
#include "catalogue/builtin_rows.h"
#include "evaluation/real_odds.h"
#include "main_window.h"
#include "pages/page_own_rows.h"
#include "pages/page_system_check.h"
#include "support/temp_dir.h"
#include "testing/fake_services.h"
#include "widgets/choice_group.h"
#include "widgets/odds_panel.h"

using namespace kombora;
using namespace kombora::gui;

namespace {

struct Fixture {
    Fixture() {
        InitializeContext(context, MakeAppFolders(dir.path(), dir.path() / "data"));
        context.Language = 1;
        window.updown1()->setValue(49);
    }

    PageSystemTest* page() const { return window.pageSystemTest(); }
    OddsPanel* odds() const { return page()->oddsPanel(); }
    int32_t Entry(int rg, int wz, bool full) const {
        for (int32_t i = 0; i < context.catalogue.BaseSystemCount(); ++i) {
            const TSysteme& e = context.catalogue[i];
            if (e.RG == rg && e.WZ == wz && (e.GA == e.RG) == full) return i;
        }
        qFatal("no such system");
    }
    static bool WaitUntil(const std::function<bool()>& done, int timeout = 30000) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < timeout) QTest::qWait(5);
        return done();
    }
    // Tests entry `index` with the tip-row size and waits for the test and the odds.
    bool TestAndWaitForOdds(int32_t index, int tipSize) {
        context.SelectedSystem = index;
        context.rows.TipSize = tipSize;
        QTest::mouseClick(page()->BTesten(), Qt::LeftButton);
        return WaitUntil([&] { return !page()->IsTestRunning(); }) &&
               WaitUntil([&] { return odds()->Odds().has_value(); });
    }

    kombora::testing::TempDir dir;
    AppContext context;
    gui::testing::FakeServices fake;
    TFMain window{context, fake.services()};
};

// Every draw of `drawn` out of 1..largest against the rows (design numbers 1..wz for the
// pool, wz+1..wz+bank the bank numbers in every row): the draws per best-row match count.
std::vector<int64_t> CountEveryDraw(const std::vector<std::vector<int>>& rows, int wz, int bank,
                                    int largest, int drawn) {
    std::vector<int64_t> counts(12, 0);
    std::vector<int> draw(static_cast<std::size_t>(drawn));
    for (int i = 0; i < drawn; ++i) draw[static_cast<std::size_t>(i)] = i + 1;
    while (true) {
        std::vector<bool> in(static_cast<std::size_t>(largest) + 1, false);
        for (int n : draw) in[static_cast<std::size_t>(n)] = true;
        int banks = 0;
        for (int b = wz + 1; b <= wz + bank; ++b) banks += in[static_cast<std::size_t>(b)] ? 1 : 0;
        int best = 0;
        for (const auto& row : rows) {
            int m = banks;
            for (int n : row) m += in[static_cast<std::size_t>(n)] ? 1 : 0;
            best = std::max(best, m);
        }
        ++counts[static_cast<std::size_t>(best)];
        int i = drawn - 1;
        while (i >= 0 && draw[static_cast<std::size_t>(i)] == largest - drawn + 1 + i) --i;
        if (i < 0) break;
        ++draw[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < drawn; ++k) {
            draw[static_cast<std::size_t>(k)] = draw[static_cast<std::size_t>(k) - 1] + 1;
        }
    }
    return counts;
}

std::vector<std::vector<int>> DesignRows(int32_t index, int rowCount, int rowSize) {
    std::vector<std::vector<int>> rows;
    for (int r = 1; r <= rowCount; ++r) {
        std::vector<int> row;
        for (int p = 1; p <= rowSize; ++p) row.push_back(DesignNumber(index, r, p));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

class TestOddsPanel : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void agreesWithEveryDraw_data() {
        QTest::addColumn<int>("tipSize");
        QTest::addColumn<int>("largest");
        // The tested hit counts suffice.
        QTest::newRow("6 of 32") << 6 << 32;
        // One bank number: seven drawn of 32 reach seven hits in the pool, which the test
        // (up to the row size of six) never counted.
        QTest::newRow("bank number, 7 of 32") << 7 << 32;
    }

    // A built-in system of ten numbers with rows of six, in a small lottery where every draw
    // can be counted.
    void agreesWithEveryDraw() {
        QFETCH(int, tipSize);
        QFETCH(int, largest);
        Fixture f;
        f.window.updown1()->setValue(largest);
        const int32_t index = f.Entry(6, 10, false);
        const TSysteme entry = f.context.catalogue[index];
        QVERIFY(f.TestAndWaitForOdds(index, tipSize));
        const RealOdds& odds = *f.odds()->Odds();
        const int bank = tipSize - 6;
        QCOMPARE(odds.drawn, tipSize);
        QCOMPARE(odds.largestNumber, largest);
        QCOMPARE(odds.bankCount, bank);
        QCOMPARE(f.odds()->seOddsDrawn()->value(), tipSize);
        const std::vector<int64_t> counted =
            CountEveryDraw(DesignRows(index, entry.TR, entry.RG), entry.WZ, bank, largest, tipSize);
        for (int m = 0; m <= tipSize; ++m) {
            QCOMPARE(odds.lines[static_cast<std::size_t>(m)].bestRowDraws,
                     counted[static_cast<std::size_t>(m)]);
        }
        // The table from the highest count down: matches, percent, "1 in N", rows per draw.
        QTableWidget* table = f.odds()->gOdds();
        QCOMPARE(table->rowCount(), tipSize + 1);
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Chance"));
        QCOMPARE(table->item(0, 0)->text(), QString::number(tipSize));
        const int64_t draws = Binomial(largest, tipSize);
        const int64_t best = counted[static_cast<std::size_t>(tipSize)];
        QVERIFY(best > 0);
        QCOMPARE(table->item(0, 2)->text(),
                 QStringLiteral("1 in ") +
                     QString::fromStdString(FormatCount(
                         std::llround(static_cast<double>(draws) / static_cast<double>(best)),
                         NumberLocale::English())));
        QCOMPARE(f.odds()->title(),
                 QStringLiteral("Real odds in a lottery %1 out of %2").arg(tipSize).arg(largest));
        QVERIFY(!f.odds()->LOddsNote()->isVisibleTo(f.odds()));
    }

    // Fewer drawn numbers, another largest number, German: the odds follow.
    void followsTheLotteryAndTheLanguage() {
        Fixture f;
        const int32_t index = f.Entry(6, 10, false);
        const TSysteme entry = f.context.catalogue[index];
        QVERIFY(f.TestAndWaitForOdds(index, 6));
        QCOMPARE(f.odds()->Odds()->drawCount, Binomial(49, 6));

        f.odds()->seOddsDrawn()->setValue(5);
        QVERIFY(Fixture::WaitUntil([&] { return f.odds()->Odds().has_value(); }));
        const RealOdds five = *f.odds()->Odds();
        QCOMPARE(five.drawn, 5);
        QCOMPARE(five.lines[6].bestRowDraws, 0);
        int64_t total = 0;
        for (const OddsLine& line : five.lines) total += line.bestRowDraws;
        QCOMPARE(total, Binomial(49, 5));
        QCOMPARE(f.odds()->gOdds()->item(0, 2)->text(), QStringLiteral("never"));

        f.window.updown1()->setValue(35);
        QVERIFY(Fixture::WaitUntil(
            [&] { return f.odds()->Odds() && f.odds()->Odds()->largestNumber == 35; }));
        const std::vector<int64_t> counted =
            CountEveryDraw(DesignRows(index, entry.TR, entry.RG), entry.WZ, 0, 35, 5);
        for (int m = 0; m <= 5; ++m) {
            QCOMPARE(f.odds()->Odds()->lines[static_cast<std::size_t>(m)].bestRowDraws,
                     counted[static_cast<std::size_t>(m)]);
        }

        f.window.state().SetLanguage(0);
        QCOMPARE(f.odds()->title(), QStringLiteral("Echte Chancen in einer Lotterie 5 aus 35"));
        QVERIFY(f.odds()->gOdds()->item(1, 2)->text().startsWith(QStringLiteral("1 zu ")));
        QCOMPARE(f.odds()->gOdds()->horizontalHeaderItem(3)->text(),
                 QStringLiteral("Reihen je Ziehung"));
    }

    // A full system needs no evaluation: the best row holds min(j, 3) of j drawn pool numbers.
    void fullSystem() {
        Fixture f;
        const int32_t index = f.Entry(3, 7, true);
        QVERIFY(f.TestAndWaitForOdds(index, 3));
        const RealOdds& odds = *f.odds()->Odds();
        QCOMPARE(odds.rowCount, 35);
        // Three of the seven pool numbers drawn: C(7,3) of C(49,3) draws.
        QCOMPARE(odds.lines[3].bestRowDraws, Binomial(7, 3));
        QCOMPARE(odds.lines[0].bestRowDraws, Binomial(42, 3));
        // One given row has all three in 1 of C(49,3) draws; 35 rows make 35 of them.
        QCOMPARE(static_cast<double>(odds.lines[3].expectedRows),
                 35.0 / static_cast<double>(Binomial(49, 3)));
    }

    // Own rows tested as a system: five rows of the real numbers 1..9 with 7 in every row (a
    // bank number). The odds agree with every draw of 6 out of 32 counted against the rows as
    // typed, and d starts at the row length.
    void ownRowsAgreeWithEveryDraw() {
        Fixture f;
        f.window.updown1()->setValue(32);
        const std::vector<std::vector<int>> rows = {
            {1, 2, 3, 7, 8}, {1, 4, 5, 7, 9}, {2, 4, 6, 7, 8}, {3, 5, 6, 7, 9}, {1, 6, 7, 8, 9}};
        QString text;
        for (const auto& row : rows) {
            QStringList numbers;
            for (int n : row) numbers << QString::number(n);
            text += numbers.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
        }
        PageOwnRows* own = f.window.pageOwnRows();
        own->RGTrenner()->setItemIndex(2);
        own->M1()->setPlainText(text);
        QSignalSpy ended(&f.window.state(), &AppState::ownRowsTestEnded);
        own->findChild<QPushButton*>(QStringLiteral("BEigReihenTesten"))->click();
        QVERIFY(!ended.isEmpty() || ended.wait(30000));
        QVERIFY2(f.fake.messages.shown.isEmpty(), qPrintable(f.fake.messages.LastText()));
        QVERIFY(Fixture::WaitUntil([&] { return f.odds()->Odds().has_value(); }));
        const RealOdds& odds = *f.odds()->Odds();
        QCOMPARE(odds.bankCount, 1);
        QCOMPARE(odds.rowSize, 5);
        QCOMPARE(odds.rowCount, 5);
        QCOMPARE(odds.drawn, 5);
        f.odds()->seOddsDrawn()->setValue(6);
        QVERIFY(
            Fixture::WaitUntil([&] { return f.odds()->Odds() && f.odds()->Odds()->drawn == 6; }));
        // The rows as typed are rows of real numbers: no design numbers, no bank apart.
        const std::vector<int64_t> counted = CountEveryDraw(rows, 9, 0, 32, 6);
        for (int m = 0; m <= 5; ++m) {
            QCOMPARE(f.odds()->Odds()->lines[static_cast<std::size_t>(m)].bestRowDraws,
                     counted[static_cast<std::size_t>(m)]);
        }
    }

    // A stopped test leaves no odds, and a new test takes the old ones away.
    void noOddsAfterAStop() {
        Fixture f;
        QVERIFY(f.TestAndWaitForOdds(f.Entry(6, 10, false), 6));
        // A long test: rows of eight out of 60, stopped at once.
        f.window.updown1()->setValue(90);
        int32_t index = -1;
        for (int32_t i = 0; i < f.context.catalogue.BaseSystemCount() && index < 0; ++i) {
            const TSysteme& e = f.context.catalogue[i];
            if (e.WZ >= 40 && e.RG >= 6 && e.GA < e.RG && Binomial(e.WZ, e.RG) > 10000000)
                index = i;
        }
        QVERIFY(index >= 0);
        f.context.SelectedSystem = index;
        f.context.rows.TipSize = f.context.catalogue[index].RG;
        QTest::mouseClick(f.page()->BTesten(), Qt::LeftButton);
        QVERIFY(!f.odds()->Odds().has_value());
        QCOMPARE(f.odds()->gOdds()->rowCount(), 0);
        QTest::mouseClick(f.page()->BTesten(), Qt::LeftButton);
        QVERIFY(Fixture::WaitUntil([&] { return !f.page()->IsTestRunning(); }));
        QTest::qWait(50);
        QVERIFY(!f.odds()->Odds().has_value());
        QVERIFY(!f.odds()->IsCalculating());
        QCOMPARE(f.odds()->LOddsNote()->text(),
                 QStringLiteral("The real odds appear after a complete test."));
    }
};

QTEST_MAIN(TestOddsPanel)
#include "test_odds_panel.moc"
