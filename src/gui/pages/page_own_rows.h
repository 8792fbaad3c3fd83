#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/make_design.h"
#include "own/own_rows_completion.h"
#include "own/own_rows_parser.h"
#include "own/own_rows_test.h"
#include "pages/page.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace kombora::gui {

class ChoiceGroup;
class DesignProgressView;
class DesignRun;
class DrawCheckPanel;
class OwnRowsParseRun;
class StatisticsBoard;

// Page 4, "Own rows": rows typed, pasted, loaded or imported as text, their check, their
// number distribution, and their way out as a text file or a workbook.
class PageOwnRows : public Page {
    Q_OBJECT
  public:
    PageOwnRows(AppState& state, const Services& services, QWidget* parent = nullptr);

    // The delimiter choice: 0 "Comma", 1 "Semicolon", 2 "Spaces".
    ChoiceGroup* RGTrenner() const { return rgTrenner_; }
    // "Check rows thoroughly".
    QCheckBox* cbDetail() const { return cbDetail_; }
    // The rows as text.
    QPlainTextEdit* M1() const { return m1_; }
    QProgressBar* Gauge2() const { return gauge2_; }
    // Where the text came from.
    QLabel* LDatei() const { return lDatei_; }

    // The statistics board of the own rows (cells "PNummerEin" + n, "PNummerWertEin" + n).
    StatisticsBoard* P30() const { return p30_; }
    // "Check a draw": the own rows against the drawn numbers.
    DrawCheckPanel* drawCheck() const { return drawCheck_; }

    // Shows exactly the statistics cells 1..largestNumber.
    void ShowNumbersUpTo(int largestNumber);

    // Parses the memo's text off the user-interface thread (Verarbeitungsstart). While it
    // runs, the commands that would change the text or use the rows are disabled. `then`
    // receives whether the rows are ready; it runs at once, without a parse, when they
    // already are. False when a parse is already running (then `then` is not called).
    bool ParseThen(std::function<void(bool ready)> then = {});
    bool ParseRunning() const;

    // A command of another part of the page that uses the own rows: disabled while a parse
    // runs.
    void DisableWhileParsing(QWidget* command);

    // "Test as a system", "Search", "Show (see below left)" and "Save as system".
    QPushButton* BEigReihenTesten() const { return bEigReihenTesten_; }
    QPushButton* BSuchen() const { return bSuchen_; }
    QPushButton* BVSAnzeigen() const { return bVSAnzeigen_; }
    QPushButton* EigSysSave() const { return eigSysSave_; }
    // The guarantee of the last own-rows test: the hit count, "-" without one, "?" unknown.
    QLabel* PGarantie() const { return pGarantie_; }
    // The number of comparable systems "Search" found.
    QLabel* LVS() const { return lVS_; }

    // Holes and completion, after a completed test: the wanted guarantee t, the holes (sets of
    // t changing numbers in no row) with the first of them, their export, and "Complete",
    // which adds rows after the user's rows so that every such set lies in a row.
    QSpinBox* eTarget() const { return eTarget_; }
    QLabel* LHoles() const { return lHoles_; }
    QListWidget* lFirstHoles() const { return lFirstHoles_; }
    QPushButton* BHolesExport() const { return bHolesExport_; }
    QSpinBox* eCompleteSeconds() const { return eCompleteSeconds_; }
    QPushButton* BComplete() const { return bComplete_; }
    QPushButton* BCompleteStop() const { return bCompleteStop_; }
    // The completion's progress: the gauge "GaugeComplete" and the line "LCompleteProgress".
    DesignProgressView* CompleteProgress() const { return completeProgress_; }
    // What the last completion added: "N rows added (lines a–b)".
    QLabel* LCompleted() const { return lCompleted_; }
    bool IsCompleting() const;

    // How an own-rows test ended, for the command that asked for it.
    struct OwnTestEnd {
        bool ran = false;  // the evaluation ran (to its end or to a stop)
        OwnRowsTestOutcome outcome;
    };
    // Tests the own rows as a system (BEigReihenTestenClick): parses them when needed,
    // prepares the test (bank numbers out, design numbers, the unfit check with its message)
    // and has the system-test page run it. `fromButton`: started by "Test as a system", which
    // leaves the test page showing. While a test runs, only asks it to stop. `then` gets how
    // the test ended; it is not called for a stop request.
    void TestOwnRows(bool fromButton, std::function<void(const OwnTestEnd&)> then = {});

  signals:
    // A parse has ended; `ready` tells whether the rows were read.
    void parseFinished(bool ready);
    // A save as a system has ended; `saved` tells whether the system was stored.
    void ownSystemSaveFinished(bool saved);
    // A completion has ended (its outcome is shown).
    void completionFinished();

  public slots:
    void bsSkinSpeedButton9Click();   // "Open file..."
    void bsSkinSpeedButton15Click();  // "Excel import"
    void bsSkinSpeedButton8Click();   // "Paste clipboard"
    void BMemoClearClick();
    void BSaveClick();                // "Save file..."
    void BExcelExportClick();         // "Excel export"
    void bsSkinSpeedButton21Click();  // "Show distribution"
    void BEigReihenTestenClick();     // "Test as a system"
    void BSuchenClick();              // "Search"
    void BVSAnzeigenClick();          // "Show (see below left)"
    void EigSysSaveClick();           // "Save as system"
    void BHolesExportClick();         // "Export holes..."
    void BCompleteClick();            // "Complete"
    void BCompleteStopClick();        // "Stop"

  private:
    void M1Change();
    void OnParseFinished(const ParseResult& result);
    void SetParsing(bool parsing);
    // The overwrite question before a fill; false when the memo is to stay.
    bool MayOverwrite(MessageId question);
    // Shows the distribution of the parsed rows on the board and in PBZ22.
    void Verteilungermitteln(bool anzeigen);
    // Writes the parsed rows into a new workbook and opens it.
    void ExportOwnRowsToExcel();
    QWidget* BuildTestGroup();
    void OnOwnRowsTestEnded(bool started, const OwnRowsTestOutcome& outcome);
    // LVS and "Show (see below left)" from the comparable systems of the last completed test.
    void ShowComparableCount();
    // The save after the test: writes the store, then the feedback on the button.
    void SaveTestedRows(bool testJustRan);
    void EndSave(bool saved);
    void ShowLanguage();
    void OnTestRunningChanged(bool running);
    // "Check": reads the rows (parsing them when needed) and marks their matches.
    void CheckDraw();
    QWidget* BuildHolesGroup();
    // After a completed test of unchanged rows: the rows as a design, the range of the wanted
    // guarantee and the holes; otherwise the group's commands are off.
    void PrepareHoles();
    void ShowHoles();
    void ForgetHoles();
    // eTarget, "Export holes..." and "Complete" on (unless a test runs) or off.
    void SetHolesCommands(bool usable);
    void SetCompleting(bool completing);
    void ShowCompletion(const kombora::OwnRowsCompletion& completion, double seconds);
    // Asks for a file name (save dialog) and writes `text` there as "Save file..." writes the
    // text field (atomically). The name, or an empty text when the user cancelled or the file
    // could not be written (the message has been shown).
    QString SaveTextAs(const QString& caption, const QString& filter, const std::string& text);
    // Appends the rows after the last line of M1 and marks them.
    void AppendRows(const std::vector<std::vector<int>>& rows);

    QPlainTextEdit* m1_ = nullptr;
    ChoiceGroup* rgTrenner_ = nullptr;
    QCheckBox* cbDetail_ = nullptr;
    QProgressBar* gauge2_ = nullptr;
    QLabel* pTR2_ = nullptr;
    QLabel* pPZ2_ = nullptr;
    QLabel* pBZ22_ = nullptr;
    QLabel* lDatei_ = nullptr;
    StatisticsBoard* p30_ = nullptr;
    DrawCheckPanel* drawCheck_ = nullptr;
    OwnRowsParseRun* parseRun_ = nullptr;
    QList<QPointer<QWidget>> parseSensitive_;
    QList<std::function<void(bool)>> waiting_;
    bool settingText_ = false;
    QPushButton* bEigReihenTesten_ = nullptr;
    QPushButton* bSuchen_ = nullptr;
    QPushButton* bVSAnzeigen_ = nullptr;
    QPushButton* eigSysSave_ = nullptr;
    QLabel* pGarantie_ = nullptr;
    QLabel* lVS_ = nullptr;
    // The command waiting for the own-rows test it started.
    std::function<void(const OwnTestEnd&)> afterTest_;
    bool testPending_ = false;  // a test was asked for and has not ended yet
    bool saving_ = false;
    QSpinBox* eTarget_ = nullptr;
    QLabel* lHoles_ = nullptr;
    QListWidget* lFirstHoles_ = nullptr;
    QPushButton* bHolesExport_ = nullptr;
    QSpinBox* eCompleteSeconds_ = nullptr;
    QPushButton* bComplete_ = nullptr;
    QPushButton* bCompleteStop_ = nullptr;
    DesignProgressView* completeProgress_ = nullptr;
    QLabel* lCompleted_ = nullptr;
    DesignRun* completeRun_ = nullptr;
    // The tested rows as a design, while they are unchanged; nullopt otherwise.
    std::optional<kombora::OwnRowsCover> cover_;
    QList<QPointer<QWidget>> disabledForCompletion_;
    bool appendingRows_ = false;  // M1 changes by the completion's rows
};

}  // namespace kombora::gui
