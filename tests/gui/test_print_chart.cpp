// Printing and PDF of the formed rows, the own rows and the test result, and the hit table as
// a chart: the PDF holds every row and the header (read back with pdftotext where it is
// installed), the chart's bars are the table's shares and follow the test and the language.
#include <QBarSet>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "app/context.h"
#include "catalogue/builtin_rows.h"
#include "main_window.h"
#include "pages/page_own_rows.h"
#include "pages/page_system_check.h"
#include "pages/report_commands.h"
#include "selection/system_choice.h"
#include "support/temp_dir.h"
#include "testing/fake_services.h"
#include "widgets/hit_chart_view.h"
#include "widgets/string_grid.h"

using namespace kombora;
using namespace kombora::gui;

namespace {

struct Fixture {
    Fixture() {
        InitializeContext(context, MakeAppFolders(dir.path(), dir.path() / "data"));
        context.Language = 1;
        window = std::make_unique<TFMain>(context, fake.services());
        window->updown1()->setValue(49);
        fake.waits.today = QDate(2024, 3, 15);
    }
    ~Fixture() { window.reset(); }

    template <typename T = QWidget>
    T* Find(const QString& name) const {
        T* widget = window->findChild<T*>(name);
        if (widget == nullptr) qFatal("control %s missing", qPrintable(name));
        return widget;
    }
    void Click(const char* name) const {
        QTest::mouseClick(Find<QAbstractButton>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    QString LastKey() const {
        return fake.messages.shown.isEmpty() ? QString() : fake.messages.shown.last().key;
    }
    QString Path(const char* name) const {
        return QString::fromStdString((dir.path() / name).string());
    }

    int32_t Catalogue(int rg, int wz, int ga, bool full) const {
        for (int32_t i = 0; i < context.catalogue.size(); ++i) {
            const TSysteme& e = context.catalogue[i];
            if (e.RG == rg && e.WZ == wz && e.GA == ga && (e.GA == e.RG) == full) return i;
        }
        return -1;
    }

    // Chooses a system as the selection page does, clicks its numbers on the board and forms
    // the rows.
    void Form(int32_t index, int tipSize, std::initializer_list<int> numbers) {
        context.rows.TipSize = tipSize;
        context.SelectedSystem = index;
        const SystemPreparation p = GewaehltesSystem(context, index);
        QVERIFY(p.ok);
        window->state().SetSelectedSystem(
            index, QString::fromStdString(p.description), QString::fromStdString(p.poolText),
            p.bankText ? QString::fromStdString(*p.bankText) : QString());
        for (int n : numbers) {
            QTest::mouseClick(Find<QAbstractButton>("lot" + QString::number(n)), Qt::LeftButton);
        }
        Click("BRBilden");
        QVERIFY(!Find<StringGrid>("g1")->Cell(1, 1).isEmpty());
        fake.messages.Clear();  // what the board said about the numbers
    }

    PageSystemTest* TestPage() const { return window->pageSystemTest(); }
    bool RunTest(int32_t index) {
        context.SelectedSystem = index;
        QTest::mouseClick(TestPage()->BTesten(), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        while (TestPage()->IsTestRunning() && clock.elapsed() < 20000) QTest::qWait(5);
        return !TestPage()->IsTestRunning();
    }

    kombora::testing::TempDir dir;
    AppContext context;
    gui::testing::FakeServices fake;
    std::unique_ptr<TFMain> window;
};

// The text of a PDF, line by line, blanks collapsed; empty when pdftotext is missing.
QStringList PdfLines(const QString& file) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000)) return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines;
}

bool HavePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Whether the words of `wanted` stand together on one line.
bool HasWords(const QStringList& lines, const QString& wanted) {
    const QString padded = QLatin1Char(' ') + wanted + QLatin1Char(' ');
    for (const QString& line : lines) {
        if ((QLatin1Char(' ') + line + QLatin1Char(' ')).contains(padded)) return true;
    }
    return false;
}

// The rows of g1 as "n. a b c ..." texts.
QStringList GridRows(const StringGrid* grid) {
    QStringList rows;
    for (int r = 1; r < grid->RowCount(); ++r) {
        QStringList numbers{QString::number(r) + QLatin1Char('.')};
        for (int c = 1; c < grid->ColCount() && !grid->Cell(c, r).isEmpty(); ++c) {
            numbers << grid->Cell(c, r);
        }
        rows << numbers.join(QLatin1Char(' '));
    }
    return rows;
}

double PercentCell(const QString& text) {
    if (text == QStringLiteral("---") || text.isEmpty()) return 0;
    return QLocale().toDouble(text);
}

}  // namespace

class TestPrintChart : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    // 210 rows of the full system 6 of 10 with a bank number take two pages; every row is in
    // the PDF once, numbered as in the grid, under a header with the description, the numbers
    // and the date.
    void formedRowsAsPdf() {
        Fixture f;
        const int32_t index = f.Catalogue(6, 10, 6, true);
        QVERIFY(index >= 0);
        f.Form(index, 7, {3, 7, 12, 25, 33, 41, 44, 46, 48, 49, 9});
        QCOMPARE(f.Find<StringGrid>("g1")->RowCount(), 211);
        const QString file = f.Path("rows.pdf");
        f.fake.fileDialogs.saveNames.enqueue(file);
        f.fake.desktop.documentsFolder = f.Path("Documents");
        f.Click("BPdfRows");
        QVERIFY2(f.fake.messages.shown.isEmpty(), qPrintable(f.fake.messages.LastText()));
        QVERIFY(QFile::exists(file));
        QVERIFY(QFile(file).size() > 1000);
        // The dialog proposes a file in the documents folder, made when it was missing, whose
        // name says what it holds and when (no colon: Windows refuses it in a file name).
        QCOMPARE(f.fake.fileDialogs.foldersAsked.last(),
                 f.Path("Documents/Tip rows 210 2024-03-15.pdf"));
        QVERIFY(QDir(f.Path("Documents")).exists());
        // Nothing of the temporary file is left beside it.
        QCOMPARE(QDir(f.Path("")).entryList({QStringLiteral("rows.pdf*")}, QDir::Files).size(),
                 qsizetype(1));
        if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");

        const QStringList lines = PdfLines(file);
        QVERIFY(HasWords(lines, QStringLiteral("Tip rows: 210")));
        const QString description =
            f.window->state().SelectedDescription().split(QRegularExpression("[\r\n]")).first();
        QVERIFY2(HasWords(lines, description.simplified()), qPrintable(description));
        QVERIFY(HasWords(lines, QStringLiteral("Chosen numbers: 3 7 12 25 33 41 44 46 48 49")));
        QVERIFY(HasWords(lines, QStringLiteral("Bank numbers: 9")));
        QVERIFY(HasWords(lines, QStringLiteral("Date: 15 March 2024")));
        QVERIFY(HasWords(lines, QStringLiteral("Page 1 of 2")));
        QVERIFY(HasWords(lines, QStringLiteral("Page 2 of 2")));
        const QStringList rows = GridRows(f.Find<StringGrid>("g1"));
        QCOMPARE(rows.size(), 210);
        for (const QString& row : rows) QVERIFY2(HasWords(lines, row), qPrintable(row));
    }

    // "Print..." goes through the print dialog; the fake prints into a PDF. Cancelling the
    // dialog prints nothing; without rows nothing is asked.
    void formedRowsPrinted() {
        Fixture f;
        f.Click("BPrintRows");
        QCOMPARE(f.LastKey(), QStringLiteral("print.no_rows"));
        QCOMPARE(f.fake.printing.asked, 0);
        f.Click("BPdfRows");
        QCOMPARE(f.fake.messages.shown.size(), qsizetype(2));
        QVERIFY(f.fake.fileDialogs.foldersAsked.isEmpty());

        const int32_t index = f.Catalogue(6, 7, 6, true);
        f.Form(index, 6, {1, 2, 3, 4, 5, 6, 7});
        f.Click("BPrintRows");  // cancelled
        QCOMPARE(f.fake.printing.asked, 1);
        const QString file = f.Path("printed.pdf");
        f.fake.printing.outputFiles.enqueue(file);
        f.Click("BPrintRows");
        QCOMPARE(f.fake.printing.asked, 2);
        QVERIFY(f.fake.messages.shown.isEmpty());
        QVERIFY(QFile::exists(file));
        if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList lines = PdfLines(file);
        for (const QString& row : GridRows(f.Find<StringGrid>("g1"))) {
            QVERIFY2(HasWords(lines, row), qPrintable(row));
        }
        QVERIFY(!HasWords(lines, QStringLiteral("Bank numbers:")));
    }

    // A PDF that cannot be written names the file; nothing is left behind, and an older file
    // of that name stays as it was.
    void pdfWriteFailureKeepsTheOldFile() {
        Fixture f;
        f.Form(f.Catalogue(6, 7, 6, true), 6, {1, 2, 3, 4, 5, 6, 7});
        f.fake.fileDialogs.saveNames.enqueue(f.Path("missing/rows.pdf"));
        f.Click("BPdfRows");
        QCOMPARE(f.LastKey(), QStringLiteral("general.file_write_failed"));
        QVERIFY(f.fake.messages.LastText().contains(QStringLiteral("missing/rows.pdf")));
        QVERIFY(!QFile::exists(f.Path("missing/rows.pdf")));

        // A read-only folder: the old PDF survives a failed write.
        const QString folder = f.Path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString old = folder + QStringLiteral("/rows.pdf");
        QFile existing(old);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(folder).isWritable()) {
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("the folder stays writable (running as root)");
        }
        f.fake.fileDialogs.saveNames.enqueue(old);
        f.Click("BPdfRows");
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(f.LastKey(), QStringLiteral("general.file_write_failed"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("old"));
    }

    // Own rows are read from the text field first; the PDF holds them as typed, in German.
    void ownRowsAsPdf() {
        Fixture f;
        f.window->state().SetLanguage(0);
        auto* m1 = f.Find<QPlainTextEdit>("M1");
        m1->setPlainText(QStringLiteral("1,2,3,4,5,6\n7,8,9,10,11,12\n1,13,14,15,16,17\n"));
        const QString file = f.Path("own.pdf");
        f.fake.fileDialogs.saveNames.enqueue(file);
        f.Click("BPdfOwn");
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(file) && clock.elapsed() < 10000) QTest::qWait(5);
        QVERIFY2(QFile::exists(file), qPrintable(f.fake.messages.LastText()));
        if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList lines = PdfLines(file);
        QVERIFY(HasWords(lines, QStringLiteral("Eigene Tippreihen: 3")));
        QVERIFY(HasWords(lines, QStringLiteral("Datum: 15.03.2024")));
        QVERIFY(HasWords(lines, QStringLiteral("1. 1 2 3 4 5 6")));
        QVERIFY(HasWords(lines, QStringLiteral("2. 7 8 9 10 11 12")));
        QVERIFY(HasWords(lines, QStringLiteral("3. 1 13 14 15 16 17")));
        QVERIFY(HasWords(lines, QStringLiteral("Seite 1 von 1")));

        // An empty text field: nothing to print, no dialog.
        m1->clear();
        f.Click("BPrintOwn");
        QCOMPARE(f.LastKey(), QStringLiteral("print.no_rows"));
        QCOMPARE(f.fake.printing.asked, 0);
    }

    // The chart's bars are the shares of the hit table, bar by bar and match by match; each
    // hit count's bar appears as its table rows are filled, with the smallest match count of
    // its draws under it.
    void chartFollowsTheTable() {
        Fixture f;
        const int32_t index = f.Catalogue(3, 7, 2, false);
        QVERIFY(index >= 0);
        if (BuiltinRowCount(index) != 7) QSKIP("the design data of this system is not built in");
        PageSystemTest* page = f.TestPage();
        HitChartView* chart = page->ChartG2();
        QList<int> barsWhenShown;
        connect(page, &PageSystemTest::hitCountShown, this, [&](int k) {
            const HitChartData data = HitChartShares(chart->Result());
            int filled = 0;
            for (const HitChartBar& bar : data.bars) filled += bar.state == HitCountState::Complete;
            barsWhenShown << k * 10 + filled;
        });
        QVERIFY(f.RunTest(index));
        QCOMPARE(barsWhenShown, (QList<int>{21, 32}));

        QStackedBarSeries* series = chart->Series();
        QCOMPARE(series->count(), 4);  // 0 to 3 matches
        const QStringList categories = chart->Categories();
        QCOMPARE(categories, (QStringList{QStringLiteral("2 hits<br>min. 2"),
                                          QStringLiteral("3 hits<br>min. 2")}));
        StringGrid* g2 = page->g2();
        for (int bar = 0; bar < 2; ++bar) {
            const int k = bar + 2;
            double sum = 0;
            for (int m = 1; m <= 3; ++m) {
                const double shown = series->barSets().at(m)->at(bar);
                QVERIFY(qAbs(shown - PercentCell(g2->Cell(m + 1, 2 * k - 2))) < 0.005);
                sum += shown;
            }
            QVERIFY(qAbs(sum + series->barSets().at(0)->at(bar) - 100.0) < 1e-9);
        }
        QCOMPARE(series->barSets().at(0)->label(), QStringLiteral("0 matches"));
        QCOMPARE(series->barSets().at(1)->label(), QStringLiteral("1 match"));

        // The buttons switch between table and chart.
        auto* views = page->TableOrChart()->Views();
        QCOMPARE(views->currentWidget(), static_cast<QWidget*>(g2));
        f.Click("BShowChart");
        QCOMPARE(views->currentWidget(), static_cast<QWidget*>(chart));
        f.Click("BShowTable");
        QCOMPARE(views->currentWidget(), static_cast<QWidget*>(g2));
    }

    void chartFollowsTheLanguage() {
        Fixture f;
        const int32_t index = f.Catalogue(3, 7, 3, true);
        QVERIFY(index >= 0);
        QVERIFY(f.RunTest(index));
        HitChartView* chart = f.TestPage()->ChartG2();
        QCOMPARE(chart->chart()->title(),
                 QStringLiteral("Best row per number of hits in the pool"));
        f.window->state().SetLanguage(0);
        QCOMPARE(chart->chart()->title(),
                 QStringLiteral("Beste Reihe je Zahl der Treffer im Pool"));
        QCOMPARE(chart->Categories(), (QStringList{QStringLiteral("2 Treffer<br>mind. 2"),
                                                   QStringLiteral("3 Treffer<br>mind. 3")}));
        QCOMPARE(chart->Series()->barSets().at(2)->label(), QStringLiteral("2 Richtige"));
        QCOMPARE(f.Find<QToolButton>("BShowTable")->text(), QStringLiteral("Tabelle"));
        QCOMPARE(f.Find<QToolButton>("BShowChart")->text(), QStringLiteral("Diagramm"));
        f.window->state().SetLanguage(1);
        QCOMPARE(f.Find<QToolButton>("BShowChart")->text(), QStringLiteral("Chart"));
        QCOMPARE(chart->Categories().first(), QStringLiteral("2 hits<br>min. 2"));
    }

    // The test result as PDF: the description and the hit table; before any test there is
    // nothing to print, and during a test the commands wait.
    void testResultAsPdf() {
        Fixture f;
        f.Click("BPdfTest");
        QCOMPARE(f.LastKey(), QStringLiteral("print.no_test_result"));
        const int32_t index = f.Catalogue(3, 7, 3, true);
        f.window->state().SetSelectedSystem(index, QStringLiteral("Full system 3 of 7"), QString(),
                                            QString());
        QVERIFY(f.RunTest(index));
        QVERIFY(f.Find<QPushButton>("BPdfTest")->isEnabled());
        f.fake.messages.Clear();
        const QString file = f.Path("test.pdf");
        f.fake.fileDialogs.saveNames.enqueue(file);
        f.Click("BPdfTest");
        QVERIFY(f.fake.messages.shown.isEmpty());
        QVERIFY(QFile::exists(file));
        if (!HavePdfToText()) QSKIP("pdftotext (poppler-utils) is not installed");
        const QStringList lines = PdfLines(file);
        QVERIFY(HasWords(lines, QStringLiteral("System test")));
        QVERIFY(HasWords(lines, QStringLiteral("Full system 3 of 7")));
        QVERIFY(HasWords(lines, QStringLiteral("Combinations 1 match 2 matches 3 matches")));
        QVERIFY(HasWords(lines, QStringLiteral("2 hits 21 --- 21")));
        QVERIFY(HasWords(lines, QStringLiteral("in % --- 100,00")));
        QVERIFY(HasWords(lines, QStringLiteral("3 hits 35 --- --- 35")));
    }
};

QTEST_MAIN(TestPrintChart)
#include "test_print_chart.moc"
