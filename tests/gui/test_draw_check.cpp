// "Check a draw" on the pages "Lines of numbers" and "Own rows": the matched numbers marked in
// the grid, a column of match counts, the summary from the highest count down, and every
// fault of the typed draw named in a message.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "app/context.h"
#include "app_state.h"
#include "gui_fixture.h"
#include "main_window.h"
#include "pages/page_numbers.h"
#include "pages/page_own_rows.h"
#include "pages/page_rows.h"
#include "selection/system_choice.h"
#include "support/temp_dir.h"
#include "testing/fake_services.h"
#include "widgets/draw_check_panel.h"
#include "widgets/number_board.h"
#include "widgets/string_grid.h"

using namespace kombora;
using namespace kombora::gui;

namespace {

// The fill a drawn number's cell must have; the tests compare only whether a cell's fill equals
// it.
const QColor kDrawnFill(255, 193, 7);

// The main window with the full system 3 of 5 formed on 2 4 6 8 10: ten rows of three.
struct RowsWindow {
    // Language 1 gives the English texts compared below. Largest number 49 makes 50 and 99 out of
    // range in the bad-draw cases.
    RowsWindow() {
        InitializeContext(context, MakeAppFolders(dir.path(), dir.path() / "data"));
        context.Language = 1;
        window.updown1()->setValue(49);
    }

    // Searches only the rows page. A missing control stops the run at once instead of failing
    // later through a null pointer.
    template <typename T = QWidget>
    T* Find(const QString& name) {
        T* widget = window.pageRows()->findChild<T*>(name);
        if (widget == nullptr) qFatal("control %s missing", qPrintable(name));
        return widget;
    }
    StringGrid* g1() { return window.pageRows()->g1(); }
    DrawCheckPanel* panel() { return window.pageRows()->drawCheck(); }
    QString LastKey() const {
        return fake.messages.shown.isEmpty() ? QString() : fake.messages.shown.last().key;
    }

    // Takes the first base system with RG 3, WZ 5 and GA 3. It picks 2 4 6 8 10 on the board,
    // switches to page index 2 and forms. The grid must then have 11 rows: a header plus the ten
    // rows of three out of five.
    void Form() {
        int32_t index = -1;
        for (int32_t i = 0; i < context.catalogue.BaseSystemCount() && index < 0; ++i) {
            const TSysteme& e = context.catalogue[i];
            if (e.RG == 3 && e.WZ == 5 && e.GA == 3) index = i;
        }
        QVERIFY(index >= 0);
        context.rows.TipSize = 3;
        context.SelectedSystem = index;
        const SystemPreparation p = GewaehltesSystem(context, index);
        QVERIFY(p.ok);
        window.state().SetSelectedSystem(
            index, QString::fromStdString(p.description), QString::fromStdString(p.poolText),
            p.bankText ? QString::fromStdString(*p.bankText) : QString());
        for (int n : {2, 4, 6, 8, 10}) {
            QTest::mouseClick(window.findChild<BoardButton*>("lot" + QString::number(n)),
                              Qt::LeftButton);
        }
        window.PC1()->setCurrentIndex(2);
        QTest::mouseClick(Find<QPushButton>("bsSkinSpeedButton7"), Qt::LeftButton);
        QVERIFY2(fake.messages.shown.isEmpty(), qPrintable(fake.messages.LastText()));
        QCOMPARE(g1()->RowCount(), 11);
    }

    // The draw count defaults to 3 because the formed rows hold three numbers each.
    void Check(const QString& numbers, const QString& extra = {}, int drawCount = 3) {
        panel()->seDrawCount()->setValue(drawCount);
        panel()->eDrawn()->setText(numbers);
        panel()->eExtra()->setText(extra);
        QTest::mouseClick(panel()->BCheck(), Qt::LeftButton);
    }

    // Members are built in this order, so the folder, context and fake services exist before the
    // window that takes them, and they outlive it.
    kombora::testing::TempDir dir;
    AppContext context;
    gui::testing::FakeServices fake;
    TFMain window{context, fake.services()};
};

// The page "Own rows" alone.
struct OwnRowsPage {
    OwnRowsPage() {
        AppContext& context = fixture.Initialize();
        context.Language = 1;
        context.LargestNumber = 49;
        state = new AppState(context);
        page = new PageOwnRows(*state, fixture.services());
        page->resize(1200, 700);
    }
    // The page is deleted first because it was built over the state.
    ~OwnRowsPage() {
        delete page;
        delete state;
    }
    DrawCheckPanel* panel() const { return page->drawCheck(); }
    StringGrid* grid() const { return panel()->grid(); }
    // "Check" with the draw; waits for the parse of the rows when one starts.
    void Check(const QString& numbers, const QString& extra = {}) {
        panel()->eDrawn()->setText(numbers);
        panel()->eExtra()->setText(extra);
        // The spy is made before the click so that a parse finishing during the click is still
        // caught. It waits up to 20 seconds, and only when a parse started.
        QSignalSpy parsed(page, &PageOwnRows::parseFinished);
        QTest::mouseClick(panel()->BCheck(), Qt::LeftButton);
        if (page->ParseRunning()) QVERIFY(parsed.wait(20000));
    }

    gui::testing::GuiFixture fixture;
    AppState* state = nullptr;
    PageOwnRows* page = nullptr;
};

}  // namespace

class TestDrawCheck : public QObject {
    Q_OBJECT

  private slots:
    // A fixed English locale keeps locale-dependent texts from following the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    // Ten rows of three out of 2 4 6 8 10 against 2 4 6: one row with three, six with two,
    // three with one. The marks sit exactly on the drawn numbers; the extra number gets "+1"
    // and a mark of its own; saving the rows leaves the match column out; forming anew takes
    // everything away.
    void formedRowsAreMarkedCountedAndSummed() {
        // Against 2 4 6, three matches take all three drawn numbers: one row. Two matches take two
        // of them and one of 8 and 10: 3×2 = 6 rows. One match takes one of them plus both 8 and
        // 10: 3 rows. No row has zero, since only two numbers are undrawn.
        RowsWindow f;
        f.Form();
        StringGrid* g1 = f.g1();
        f.Check(QStringLiteral("6, 4 2"));
        QVERIFY2(f.fake.messages.shown.isEmpty(), qPrintable(f.fake.messages.LastText()));
        // One column is added for the match counts. It sits at index 11, after the panel's 10
        // number columns and the header column.
        QCOMPARE(g1->ColCount(), 12);
        QCOMPARE(f.panel()->NumberColumns(), 10);
        QCOMPARE(g1->Cell(11, 0), QStringLiteral("Matches"));
        int counted[4] = {0, 0, 0, 0};
        // Row 0 and column 0 are headers; the three numbers stand in columns 1 to 3.
        for (int r = 1; r <= 10; ++r) {
            int matched = 0;
            for (int c = 1; c <= 3; ++c) {
                const int n = g1->Cell(c, r).toInt();
                const bool drawn = n == 2 || n == 4 || n == 6;
                matched += drawn ? 1 : 0;
                QCOMPARE(g1->CellMark(c, r),
                         drawn ? StringGrid::Mark::Drawn : StringGrid::Mark::None);
                QCOMPARE(g1->CellFill(c, r) == kDrawnFill, drawn);
            }
            QCOMPARE(g1->Cell(11, r), QString::number(matched));
            QCOMPARE(g1->CellMark(11, r), StringGrid::Mark::None);
            ++counted[matched];
        }
        QCOMPARE(counted[3], 1);
        QCOMPARE(counted[2], 6);
        QCOMPARE(counted[1], 3);
        QCOMPARE(
            f.panel()->LDrawSummary()->text(),
            QStringLiteral("1 row with 3 matches\n6 rows with 2 matches\n3 rows with 1 match"));

        // The extra number 10: rows holding it read "+1", and 10 is marked apart.
        f.Check(QStringLiteral("2 4 7"), QStringLiteral("10"));
        QCOMPARE(g1->ColCount(), 12);
        QCOMPARE(g1->Cell(11, 1), QStringLiteral("2"));     // 2 4 6
        QCOMPARE(g1->Cell(11, 10), QStringLiteral("0+1"));  // 6 8 10
        QCOMPARE(g1->CellMark(3, 10), StringGrid::Mark::Extra);
        QCOMPARE(f.panel()->LDrawSummary()->text(),
                 QStringLiteral("3 rows with 2 matches (1 of them with the extra number)\n"
                                "6 rows with 1 match (4 of them with the extra number)\n"
                                "1 row with 0 matches (with the extra number)"));

        // German: the summary and the column follow the language.
        f.window.state().SetLanguage(0);
        // SetLanguage(0) switches to German, and the header and the summary follow. The summary is
        // checked only up to its last line's start.
        QCOMPARE(g1->Cell(11, 0), QStringLiteral("Richtige"));
        QVERIFY(f.panel()->LDrawSummary()->text().startsWith(
            QStringLiteral("3 Reihen mit 2 Richtigen (1 davon mit Zusatzzahl)\n6 Reihen mit 1 "
                           "Richtigen (4 davon mit Zusatzzahl)\n1 Reihe mit 0 Richtigen (mit")));

        // "Save..." writes the rows without their match counts.
        const auto csv = f.dir.path() / "rows.csv";
        // The fake dialog hands back the queued name. The row may be written with ";" or ","
        // between numbers, so both are accepted.
        f.fake.fileDialogs.saveNames.enqueue(QString::fromStdString(csv.string()));
        QTest::mouseClick(f.Find<QPushButton>("BCSV"), Qt::LeftButton);
        const std::string saved = f.dir.Read("rows.csv");
        QVERIFY2(
            saved.find("2;4;6") != std::string::npos || saved.find("2,4,6") != std::string::npos,
            saved.c_str());
        QVERIFY2(saved.find("+1") == std::string::npos, saved.c_str());
        QVERIFY2(saved.find("Richtige") == std::string::npos, saved.c_str());

        // New rows: no marks, no column, no summary.
        QTest::mouseClick(f.Find<QPushButton>("bsSkinSpeedButton7"), Qt::LeftButton);
        QCOMPARE(g1->ColCount(), 11);
        QVERIFY(!g1->HasDrawMarks());
        QCOMPARE(g1->CellFill(1, 1), QColor(Qt::white));
        QVERIFY(f.panel()->LDrawSummary()->text().isEmpty());
    }

    // Each case gives the typed draw, the extra number, the expected message key and a text the
    // message must contain. An empty text is contained in any message, so "two extras" checks only
    // the key.
    void badDrawsAreNamed_data() {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("named");  // what the message must name
        QTest::newRow("twice") << "2 4 4"
                               << ""
                               << "draw.twice"
                               << "4";
        QTest::newRow("out of range") << "2 4 50"
                                      << ""
                                      << "draw.out_of_range"
                                      << "50";
        // Zero lies below the range 1 to 49, so it gets the same key as 50.
        QTest::newRow("zero") << "0 4 6"
                              << ""
                              << "draw.out_of_range"
                              << "0";
        QTest::newRow("too few") << "2 4"
                                 << ""
                                 << "draw.too_few"
                                 << "2";
        QTest::newRow("too many") << "2 4 6 8"
                                  << ""
                                  << "draw.too_many"
                                  << "4";
        QTest::newRow("letters") << "2 x 6"
                                 << ""
                                 << "draw.not_a_number"
                                 << "\"x\"";
        QTest::newRow("decimal") << "2 4.5 6"
                                 << ""
                                 << "draw.not_a_number"
                                 << "4.5";
        QTest::newRow("extra drawn") << "2 4 6"
                                     << "4"
                                     << "draw.extra_among_numbers"
                                     << "4";
        QTest::newRow("two extras") << "2 4 6"
                                    << "7 8"
                                    << "draw.extra_more_than_one"
                                    << "";
        QTest::newRow("extra letters") << "2 4 6"
                                       << "z"
                                       << "draw.extra_not_a_number"
                                       << "z";
        QTest::newRow("extra too big") << "2 4 6"
                                       << "99"
                                       << "draw.extra_out_of_range"
                                       << "99";
    }

    // A fault is named and the grid keeps no marks.
    void badDrawsAreNamed() {
        // Exactly one message is shown, and the grid keeps its 11 columns with no marks.
        QFETCH(QString, numbers);
        QFETCH(QString, extra);
        QFETCH(QString, key);
        QFETCH(QString, named);
        RowsWindow f;
        f.Form();
        f.Check(numbers, extra);
        QCOMPARE(f.fake.messages.shown.size(), 1);
        QCOMPARE(f.LastKey(), key);
        QVERIFY2(f.fake.messages.LastText().contains(named),
                 qPrintable(f.fake.messages.LastText()));
        QVERIFY(!f.g1()->HasDrawMarks());
        QCOMPARE(f.g1()->ColCount(), 11);
    }

    // No rows yet: said so, nothing marked.
    void noRowsToCheck() {
        // Form is never called, so there are no rows to check against.
        RowsWindow f;
        f.Check(QStringLiteral("2 4 6"));
        QCOMPARE(f.LastKey(), QStringLiteral("draw.no_rows"));
        QVERIFY(!f.g1()->HasDrawMarks());
    }

    // Own rows: the text is read, the rows stand in the panel's grid with their marks and
    // counts; changing the text takes them away.
    void ownRowsAreCheckedInTheirGrid() {
        // Against 3 7 12 25 33 40: the first row misses only 41, giving 5. The second holds only
        // 3, giving 1. The third misses nothing drawn and holds the extra 45, giving "5+1".
        OwnRowsPage p;
        p.page->M1()->setPlainText(
            QStringLiteral("3,7,12,25,33,41\r\n1,2,3,4,5,6\r\n7,12,25,33,40,45\r\n"));
        // The panel's grid stays hidden until a check has run.
        QVERIFY(!p.grid()->isVisibleTo(p.page));
        p.Check(QStringLiteral("3 7 12 25 33 40"), QStringLiteral("45"));
        QVERIFY2(p.fixture.fake().messages.shown.isEmpty(),
                 qPrintable(p.fixture.fake().messages.LastText()));
        StringGrid* grid = p.grid();
        QVERIFY(grid->isVisibleTo(p.page));
        // 4 rows are the header plus three rows. 8 columns are the header, six numbers and the
        // match column at index 7.
        QCOMPARE(grid->RowCount(), 4);
        QCOMPARE(grid->ColCount(), 8);
        QCOMPARE(grid->Cell(7, 0), QStringLiteral("Matches"));
        QCOMPARE(grid->Cell(7, 1), QStringLiteral("5"));
        QCOMPARE(grid->Cell(7, 2), QStringLiteral("1"));
        QCOMPARE(grid->Cell(7, 3), QStringLiteral("5+1"));
        QCOMPARE(grid->Cell(6, 1), QStringLiteral("41"));
        QCOMPARE(grid->CellMark(6, 1), StringGrid::Mark::None);
        // Column 3 of row 2 holds 3, from 1,2,3,4,5,6.
        QCOMPARE(grid->CellMark(3, 2), StringGrid::Mark::Drawn);  // 3
        QCOMPARE(grid->CellMark(6, 3), StringGrid::Mark::Extra);  // 45
        QCOMPARE(p.panel()->LDrawSummary()->text(),
                 QStringLiteral("2 rows with 5 matches (1 of them with the extra number)\n"
                                "1 row with 1 match"));

        // A bad draw leaves the last check as it is.
        p.Check(QStringLiteral("3 7 12"));
        QCOMPARE(p.fixture.fake().messages.shown.last().key, QStringLiteral("draw.too_few"));
        QCOMPARE(grid->Cell(7, 1), QStringLiteral("5"));

        // Any change to the text hides the grid and clears the marks and summary, so no stale
        // check stays visible.
        p.page->M1()->appendPlainText(QStringLiteral("1,2,3,4,5,7"));
        QVERIFY(!grid->isVisibleTo(p.page));
        QVERIFY(!grid->HasDrawMarks());
        QVERIFY(p.panel()->LDrawSummary()->text().isEmpty());

        // Checked again: four rows now.
        p.Check(QStringLiteral("3 7 12 25 33 40"));
        QCOMPARE(grid->RowCount(), 5);
        QCOMPARE(grid->Cell(7, 4), QStringLiteral("2"));
    }

    // Rows that cannot be read are reported by the parse, and nothing is checked.
    void ownRowsThatCannotBeRead() {
        // With an empty memo, the parse's own message is the only one shown, and the grid stays
        // hidden.
        OwnRowsPage p;
        p.Check(QStringLiteral("3 7 12 25 33 40"));
        QCOMPARE(p.fixture.fake().messages.shown.size(), 1);
        QCOMPARE(p.fixture.fake().messages.shown.last().key, QStringLiteral("own_rows.empty_text"));
        QVERIFY(!p.grid()->isVisibleTo(p.page));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The class has Q_OBJECT
// in a .cpp file, so its moc output is included here.
QTEST_MAIN(TestDrawCheck)
#include "test_draw_check.moc"
