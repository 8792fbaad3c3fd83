// The window "Make a system": its fields and their check, a search off the user-interface
// thread that makes a valid system or stops at once, the test of what it made on the page
// "System test", saving it as an own system, and the filter page's offer when a filter run
// found nothing.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

#include "catalogue/design_check.h"
#include "catalogue/own_index.h"
#include "form_exists.h"
#include "main_window_fixture.h"
#include "pages/page_own_systems.h"
#include "pages/page_selection.h"
#include "pages/page_system_check.h"
#include "tools/make_system_window.h"
#include "widgets/string_grid.h"

using namespace kombora;
using namespace kombora::gui;
using namespace kombora::gui::testing;

namespace {

struct Window : MainWindowFixture {
    // Triggers the "MMakeSystem" menu action and then looks the form up by name, so a second call
    // returns the form already open instead of a new one; qobject_cast gives null if the form
    // found is not a TFMakeSystem.
    TFMakeSystem* Open() {
        window->findChild<QAction*>(QStringLiteral("MMakeSystem"))->trigger();
        return qobject_cast<TFMakeSystem*>(FindForm(QStringLiteral("FMakeSystem")));
    }
    // findChild searches all descendants by object name and returns null when no child has that
    // name and type; QLabel is the default because most lookups read label texts.
    template <typename T = QLabel>
    static T* Find(QWidget* in, const char* name) {
        return in->findChild<T*>(QString::fromLatin1(name));
    }
};

// eDrawn is set after eMatches because changing eMatches can pull eDrawn up (see
// drawnFollowsTheGuarantee), so setting p last keeps the p the caller asked for.
void Fill(TFMakeSystem* w, int pool, int row, int t, int p, int seconds = 10) {
    w->ePool()->setValue(pool);
    w->eRowSize()->setValue(row);
    w->eMatches()->setValue(t);
    w->eDrawn()->setValue(p);
    w->eSeconds()->setValue(seconds);
}

bool StartAndWait(TFMakeSystem* w) {
    // The spy must exist before the click so the emission is recorded; wait returns false if
    // searchFinished does not come within 30000 ms.
    QSignalSpy finished(w, &TFMakeSystem::searchFinished);
    Window::Find<QPushButton>(w, "BStart")->click();
    return finished.wait(30000);
}

int ShownRows(TFMakeSystem* w) {
    // Zero while nothing has been made, because the table then holds no rows.
    return Window::Find<QTableView>(w, "gRows")->model()->rowCount();
}

// The made rows keep the window's guarantee, checked by the independent check.
bool KeepsItsGuarantee(const MadeSystem& made) {
    // Each row becomes a bit mask in which number n sets bit n-1, so row {1,3,7} gives bits 0, 2
    // and 6, i.e. 69; a row of the wrong length fails before any check.
    std::vector<RowMask> masks;
    for (const auto& row : made.rows) {
        if (static_cast<int>(row.size()) != made.rowSize) return false;
        RowMask mask = 0;
        // The 1 is made a RowMask so the shift happens in RowMask's width and not in int's.
        for (const int n : row) mask |= RowMask{1} << (n - 1);
        masks.push_back(mask);
    }
    // The rows keep the guarantee only when FindUnmetDraw reports nothing.
    return !FindUnmetDraw(made.pool, masks, made.guarantee);
}

}  // namespace

// Each slot builds its own Window fixture, so no test sees another's window, messages or saved
// systems.
class TestMakeSystem : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QuietPlatformWarnings(); }

    void menuOpensOneWindow() {
        Window f;
        TFMakeSystem* first = f.Open();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // The second menu call must give the very same form, not a second window.
        QCOMPARE(f.Open(), first);
        for (const char* name : {"ePool", "eRowSize", "eMatches", "eDrawn", "eSeconds", "BStart",
                                 "BStop", "GaugeTime", "LProgress", "LResult", "LDescription",
                                 "gRows", "BTestSystem", "BSaveSystem", "LSaved"}) {
            // The widget name is the failure message, so a missing widget is named in the output.
            QVERIFY2(Window::Find<QWidget>(first, name), name);
        }
        // Defaults before any search: 10 seconds, drawn equal to matches, and Stop, Test and Save
        // disabled until there is something to stop, test or save.
        QCOMPARE(first->eSeconds()->value(), 10);
        QCOMPARE(first->eDrawn()->value(), first->eMatches()->value());
        QVERIFY(!Window::Find<QPushButton>(first, "BStop")->isEnabled());
        QVERIFY(!Window::Find<QPushButton>(first, "BTestSystem")->isEnabled());
        QVERIFY(!Window::Find<QPushButton>(first, "BSaveSystem")->isEnabled());
    }

    // p follows t while they are equal and never stays below it.
    void drawnFollowsTheGuarantee() {
        Window f;
        TFMakeSystem* w = f.Open();
        // Trace: p was equal to t, so t=4 drags p to 4; p=6 then survives t=5 because it is above;
        // t=7 lifts p to 7 because p may not stay below t, and Request() reads that lifted value.
        w->eMatches()->setValue(4);
        QCOMPARE(w->eDrawn()->value(), 4);
        w->eDrawn()->setValue(6);
        w->eMatches()->setValue(5);
        QCOMPARE(w->eDrawn()->value(), 6);
        w->eMatches()->setValue(7);
        QCOMPARE(w->eDrawn()->value(), 7);
        QCOMPARE(w->Request().drawn, 7);
    }

    // Each row breaks exactly one rule; the last one (64, 10, 8, 8) lies in every range but is
    // refused as too large.
    void refusedBeforeAnythingStarts_data() {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("p");
        QTest::addColumn<QString>("key");
        QTest::newRow("row above pool") << 5 << 6 << 3 << 3 << "design.row_size_out_of_range";
        QTest::newRow("pool above 64") << 70 << 6 << 3 << 3 << "design.pool_out_of_range";
        QTest::newRow("guarantee above row")
            << 10 << 3 << 4 << 4 << "design.guarantee_out_of_range";
        QTest::newRow("drawn above pool") << 10 << 6 << 4 << 11 << "design.drawn_out_of_range";
        QTest::newRow("too large") << 64 << 10 << 8 << 8 << "design.too_large";
    }
    void refusedBeforeAnythingStarts() {
        QFETCH(int, pool);
        QFETCH(int, row);
        QFETCH(int, t);
        QFETCH(int, p);
        QFETCH(QString, key);
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, pool, row, t, p);
        // A plain click without waiting, because the check refuses before any search starts:
        // exactly one message key, no search, fields still enabled, gauge at 0 and no rows.
        Window::Find<QPushButton>(w, "BStart")->click();
        QCOMPARE(f.KeysShown(), QStringList{key});
        QVERIFY(!w->IsSearching());
        QVERIFY(w->ePool()->isEnabled());
        QCOMPARE(Window::Find<QProgressBar>(w, "GaugeTime")->value(), 0);
        QCOMPARE(ShownRows(w), 0);
    }

    void makesAValidSystem_data() {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("t");
        QTest::addColumn<int>("p");
        // The Fano plane needs 7 rows: 7 numbers have C(7,2)=21 pairs, and each row of 3 covers 3
        // of them, so 21/3 = 7.
        QTest::addColumn<int>("rows");  // the rows expected, 0: not known in advance
        QTest::newRow("Fano plane") << 7 << 3 << 2 << 2 << 7;
        QTest::newRow("3 if 4 drawn") << 12 << 5 << 3 << 4 << 0;
    }
    void makesAValidSystem() {
        QFETCH(int, pool);
        QFETCH(int, row);
        QFETCH(int, t);
        QFETCH(int, p);
        QFETCH(int, rows);
        Window f;
        TFMakeSystem* w = f.Open();
        // A 5-second limit keeps the run short; the second data row checks only validity and not a
        // row count.
        Fill(w, pool, row, t, p, 5);
        QVERIFY(StartAndWait(w));
        QVERIFY(f.KeysShown().isEmpty());
        QVERIFY(w->Made().has_value());
        const MadeSystem& made = *w->Made();
        // The guarantee is stored as {p, t}, drawn first.
        QCOMPARE(made.guarantee, (DrawGuarantee{p, t}));
        QVERIFY(KeepsItsGuarantee(made));
        if (rows > 0) QCOMPARE(int(made.rows.size()), rows);
        QCOMPARE(ShownRows(w), int(made.rows.size()));
        // One table column per number in a row.
        QCOMPARE(Window::Find<QTableView>(w, "gRows")->model()->columnCount(), row);
        QVERIFY(!Window::Find(w, "LProgress")->text().isEmpty());
        QVERIFY(Window::Find(w, "LResult")
                    ->text()
                    .startsWith(QString::number(made.rows.size()) + QStringLiteral(" rows in ")));
        QCOMPARE(Window::Find(w, "LDescription")->text(),
                 QString::fromStdString(MadeSystemDescription(made)));
        auto* gauge = Window::Find<QProgressBar>(w, "GaugeTime");
        // After a finished search the time gauge stands at its maximum.
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(Window::Find<QPushButton>(w, "BTestSystem")->isEnabled());
        QVERIFY(Window::Find<QPushButton>(w, "BSaveSystem")->isEnabled());
        QVERIFY(w->ePool()->isEnabled());
    }

    // The Fano plane reaches the lower bound: the window says that no system has fewer rows.
    void boundReachedIsSaid() {
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, 7, 3, 2, 2);
        QVERIFY(StartAndWait(w));
        // Seven rows equal the 21/3 bound, so the result text ends with the claim that no system
        // has fewer.
        QVERIFY(Window::Find(w, "LResult")->text().endsWith(QStringLiteral("no system has fewer")));
    }

    // A search far longer than the test waits: "Stop" ends it within moments, keeps the
    // best valid rows found so far (if any) and frees the fields.
    void stopEndsTheSearchAtOnce() {
        Window f;
        TFMakeSystem* w = f.Open();
        // 600 seconds on 30 numbers keeps the search running far beyond the test's waits.
        Fill(w, 30, 6, 4, 4, 600);
        QSignalSpy finished(w, &TFMakeSystem::searchFinished);
        Window::Find<QPushButton>(w, "BStart")->click();
        QVERIFY(w->IsSearching());
        QVERIFY(!w->ePool()->isEnabled());
        QVERIFY(!Window::Find<QPushButton>(w, "BStart")->isEnabled());
        // Polls for up to 10 s until progress no longer reports zero rows, then waits another 300
        // ms, so Stop interrupts a search that is really working.
        QTRY_VERIFY_WITH_TIMEOUT(
            !Window::Find(w, "LProgress")->text().contains(QStringLiteral("Rows now: 0 ")), 10000);
        QTest::qWait(300);
        QElapsedTimer clock;
        clock.start();
        Window::Find<QPushButton>(w, "BStop")->click();
        QVERIFY(finished.wait(5000));
        // The time from the click to searchFinished must be under one second; the elapsed
        // milliseconds are the failure message.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!w->IsSearching());
        QVERIFY(w->ePool()->isEnabled());
        QVERIFY(f.KeysShown().isEmpty());
        const QString result = Window::Find(w, "LResult")->text();
        // Both outcomes are accepted because the search may not have found a valid system before
        // Stop.
        if (w->Made()) {
            QVERIFY(result.startsWith(QStringLiteral("Stopped: ")));
            QVERIFY(KeepsItsGuarantee(*w->Made()));
        } else {
            QCOMPARE(result, QStringLiteral("Stopped before a system was found"));
        }
    }

    // Closing the window stops its search; the program does not go on searching unseen.
    void closingStopsTheSearch() {
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, 30, 6, 4, 4, 600);
        Window::Find<QPushButton>(w, "BStart")->click();
        QVERIFY(w->IsSearching());
        w->close();
        // Checked right after close() without waiting, so closing must end the search before it
        // returns.
        QVERIFY(!w->IsSearching());
    }

    // "Test": page 5 evaluates the made rows with their description; the selected system and
    // the own-rows test stay as they were.
    void testOnTheSystemTestPage() {
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, 7, 3, 2, 2);
        QVERIFY(StartAndWait(w));
        // SelectedSystem is set to -1 so the test can show that testing the made system leaves the
        // selection untouched.
        f.context().SelectedSystem = -1;
        PageSystemTest* page = f.window->pageSystemTest();
        QSignalSpy ended(page, &PageSystemTest::testFinished);
        Window::Find<QPushButton>(w, "BTestSystem")->click();
        // The "Test" button switches the main window's page control to the system test page.
        QCOMPARE(f.window->PC1()->currentWidget(), static_cast<QWidget*>(page));
        // The window steps aside for the result and keeps its system for the menu.
        QVERIFY(!w->isVisible());
        QVERIFY(ended.wait(20000));
        QCOMPARE(page->LBeschreibung2()->text(),
                 QStringLiteral("\"Made system\" for 7 numbers in 7 rows \u00e0 3 numbers with "
                                "2er guarantee."));
        // 21 is C(7,2), the number of pairs among 7 numbers.
        QCOMPARE(page->g2()->Cell(1, 1), QStringLiteral("21"));
        QCOMPARE(page->g2()->Cell(3, 1), QStringLiteral("21"));  // every pair in a row
        QCOMPARE(page->g2()->Cell(4, 3), QStringLiteral("7"));
        QCOMPARE(f.context().SelectedSystem, -1);
        QVERIFY(!f.context().OwnTest.OwnRowsTested);
        QVERIFY(f.KeysShown().isEmpty());
        // Reopening from the menu brings back the hidden window with its made system and an
        // enabled Save.
        QCOMPARE(f.Open(), w);
        QVERIFY(w->isVisible());
        QVERIFY(w->Made().has_value());
        QVERIFY(Window::Find<QPushButton>(w, "BSaveSystem")->isEnabled());
    }

    // "Save as own system": the store, the catalogue and the own-systems page have it, and the
    // next start finds it again.
    void saveJoinsTheCatalogue() {
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, 7, 3, 2, 2);
        QVERIFY(StartAndWait(w));
        // The new system is appended, so it is expected at index before.
        const int32_t before = f.context().catalogue.size();
        QSignalSpy changed(&f.window->state(), &AppState::ownSystemsChanged);
        Window::Find<QPushButton>(w, "BSaveSystem")->click();
        QVERIFY(f.KeysShown().isEmpty());
        // Exactly one ownSystemsChanged per save.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Window::Find(w, "LSaved")->text(),
                 QStringLiteral("Saved as own system (ESY1.csv)"));
        // Save is disabled after saving, so the same system cannot be stored twice from this
        // window.
        QVERIFY(!Window::Find<QPushButton>(w, "BSaveSystem")->isEnabled());
        QCOMPARE(f.context().catalogue.size(), before + 1);
        QCOMPARE(f.context().catalogue[before], (TSysteme{3, 7, 2, 7}));
        QCOMPARE(f.window->pageOwnSystems()->findChild<QLabel*>(QStringLiteral("PAnzESys"))->text(),
                 QStringLiteral("1"));

        // A fresh context built from the same folders must contain the system, so the save reached
        // the files and not just memory.
        AppContext restarted;
        InitializeContext(restarted, f.fixture.folders());
        QCOMPARE(restarted.catalogue.size(), before + 1);
        QCOMPARE(restarted.catalogue[before], (TSysteme{3, 7, 2, 7}));
    }

    // Saving waits for a running test, as "Save as system" on the own-rows page does.
    void saveRefusedWhileATestRuns() {
        Window f;
        TFMakeSystem* w = f.Open();
        Fill(w, 7, 3, 2, 2);
        QVERIFY(StartAndWait(w));
        auto* save = Window::Find<QPushButton>(w, "BSaveSystem");
        // SetTestRunning(true) alone disables Save and Test, without any real test running.
        f.window->state().SetTestRunning(true);
        QVERIFY(!save->isEnabled());
        QVERIFY(!Window::Find<QPushButton>(w, "BTestSystem")->isEnabled());
        // The slot is called directly because the button is disabled, which checks that the slot
        // itself refuses with "test.busy" and stores nothing.
        w->BSaveSystemClick();
        QCOMPARE(f.KeysShown(), QStringList{QStringLiteral("test.busy")});
        QVERIFY(f.context().OwnSystemList.empty());
        f.window->state().SetTestRunning(false);
        QVERIFY(save->isEnabled());
    }

    // The filter page offers the window only after a run that found nothing, with its values.
    void filterOfferCarriesTheValues_data() {
        // The expected pool and row are 27 and 6 less the bank count, set through sliders 1, 2 and
        // 5 below: 2 bank numbers give 25 and 4.
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("row");
        QTest::newRow("no bank numbers") << 0 << 27 << 6;
        QTest::newRow("two bank numbers") << 2 << 25 << 4;
    }
    void filterOfferCarriesTheValues() {
        QFETCH(int, bank);
        QFETCH(int, pool);
        QFETCH(int, row);
        Window f;
        PageSelection* page = f.window->pageSelection();
        QPushButton* offer = page->BMakeSystem();
        QVERIFY(offer);
        QCOMPARE(offer->objectName(), QStringLiteral("BMakeSystem"));
        page->BFilternClick();  // the defaults find a system
        QVERIFY(page->l1()->count() > 0);
        // isVisibleTo asks about visibility relative to the page, so the check holds even when the
        // page itself is not shown.
        QVERIFY(!offer->isVisibleTo(page));

        page->SetSliderValue(2, 6);
        page->SetSliderValue(1, 27);
        page->SetNoMatter(5, false);
        page->SetChoice(5, kChoiceExact);
        page->SetSliderValue(5, bank);
        page->SetNoMatter(3, false);
        page->SetChoice(3, kChoiceExact);
        // Slider 3 set exactly to 4 is what the window receives as both matches and drawn.
        page->SetSliderValue(3, 4);
        QCOMPARE(page->SliderValue(3), 4);
        page->BFilternClick();
        QCOMPARE(page->LSysAnz()->text(), QStringLiteral("No systems found"));
        QVERIFY(offer->isVisibleTo(page));
        offer->click();
        // The offer opens the form itself, so it is looked up by name rather than through the
        // menu.
        auto* w = qobject_cast<TFMakeSystem*>(FindForm(QStringLiteral("FMakeSystem")));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->ePool()->value(), pool);
        QCOMPARE(w->eRowSize()->value(), row);
        QCOMPARE(w->eMatches()->value(), 4);
        QCOMPARE(w->eDrawn()->value(), 4);

        // A run that finds systems again takes the offer away.
        page->SetSliderValue(1, 13);
        page->SetSliderValue(5, 2);
        page->SetSliderValue(3, 2);
        page->BFilternClick();
        QVERIFY(page->l1()->count() > 0);
        QVERIFY(!offer->isVisibleTo(page));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMakeSystem)
#include "test_make_system.moc"
