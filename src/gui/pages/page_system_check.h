#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/print_report.h"
#include "evaluation/hit_tally.h"
#include "own/own_rows_test.h"
#include "pages/evaluation_run.h"
#include "pages/page.h"

class QBoxLayout;
class QLabel;
class QProgressBar;

namespace kombora::gui {

class HitChartView;
class OddsPanel;
class ReportCommands;
class StringGrid;
class TableChartSwitch;
struct OddsSystem;

// Page 5, "System test": the evaluation of the selected system against every draw. The
// evaluation runs on a thread of its own; the table g2 fills hit count by hit count while the
// gauge moves, and "Stop test" ends the run at once.
class PageSystemTest : public Page {
    Q_OBJECT
  public:
    PageSystemTest(AppState& state, const Services& services, QWidget* parent = nullptr);
    ~PageSystemTest() override;

    // "Calculations:" — the number of evaluation steps of the selected system.
    QLabel* LKombiAnz() const { return lKombiAnz_; }
    // The description of the system under test.
    QLabel* LBeschreibung2() const { return lBeschreibung2_; }
    // "Start the test" / "Stop test".
    QPushButton* BTesten() const { return bTesten_; }
    // Progress of the running test.
    QProgressBar* Gauge1() const { return gauge1_; }
    // "Evaluation was aborted", visible after a stopped run.
    QLabel* LAbbruch() const { return lAbbruch_; }
    // The result table: hit count k in rows 2k-3 (counts) and 2k-2 (percentages).
    StringGrid* g2() const { return g2_; }
    // The same table as a chart, and the buttons that switch between them.
    HitChartView* ChartG2() const { return chart_; }
    TableChartSwitch* TableOrChart() const { return tableOrChart_; }
    // "Print..." and "Save as PDF..." for the test result.
    ReportCommands* Printout() const { return printout_; }
    // The real odds of the last complete test.
    OddsPanel* oddsPanel() const { return odds_; }

    // The gauge in draws: its maximum is the number of draws of the run, its position the
    // draws counted so far (the bar itself is scaled when the count exceeds its range).
    int64_t GaugeMaximum() const { return gaugeMaximum_; }
    int64_t GaugePosition() const { return gaugePosition_; }

    bool IsTestRunning() const { return run_ != nullptr && run_->IsRunning(); }

    // Runs an evaluation through the page's run states: LKombiAnz shows `calculationCount`,
    // the gauge counts up to `drawTotal`, the table is cleared and filled as the hit counts
    // finish, "Start the test" becomes "Stop test". For tests of other rows than the selected
    // system's (the own-rows test); testFinished() tells the end. False while a test runs.
    // The state announces testRunningChanged at the start and at the end.
    bool StartEvaluation(int64_t calculationCount, int64_t drawTotal, EvaluationRun::Job job);
    // The rows of the evaluation just started, for the real odds when it completes.
    void SetOddsSystem(const OddsSystem& system);

  public slots:
    // Shows the selected system before the page is entered: LKombiAnz gets its number of
    // evaluation steps, LBeschreibung2 its description. Nothing changes without a system.
    void PrepareForSelectedSystem();
    // "To the test" (the state's testRequested): shows the page and tests the selected system.
    void BZumSystestClick();
    // "Start the test"; during a run a click only stops it.
    void BTestenClick();
    // Stops a running test and waits for its end (closing the window does this first).
    void StopTest();
    // The own-rows test of `plan` (the state's ownRowsTestRequested): shows the page, empties
    // the description and runs the evaluation; at its end the guarantee, the comparable
    // systems and the description are worked out and the state announces ownRowsTestEnded.
    void StartOwnRowsTest(std::shared_ptr<const kombora::OwnRowsTestPlan> plan, bool fromButton);
    // A stop request from another page ("Test as a system" during a run).
    void RequestStop();
    // Rows that are no catalogue system (the state's designTestRequested): shows the page
    // with `description` and evaluates `plan` as the test of a catalogue system would. A plan
    // with a problem shows its message; nothing starts while a test runs.
    void StartDesignTest(std::shared_ptr<const kombora::SystemTestPlan> plan,
                         const QString& description);

  signals:
    // Hit count k is shown in the table.
    void hitCountShown(int k);
    // A test has ended; `stopped` when the user stopped it. `result` holds its tallies.
    void testFinished(bool stopped, const kombora::EvaluationResult& result);

  protected:
    bool event(QEvent* event) override;

  private:
    void BuildLayout();
    // Column widths and the table's height for the texts it shows.
    void FitColumns();
    void ShowIdleButton();
    void ShowRunningButton();
    void SetGaugeMaximum(int64_t maximum);
    void SetGaugePosition(int64_t position);
    // Column 1 of hit count k, its number of draws, as soon as it is being counted.
    void ShowDrawCount(int k, qint64 draws);
    void ShowHitCount(const EvaluationResult& result, int k);
    void BeginRun(int64_t calculationCount, int64_t drawTotal);
    // Runs a prepared plan of a catalogue system or of other rows (`entry` gives the shape).
    void RunPlan(std::shared_ptr<const kombora::SystemTestPlan> plan, int32_t tipSize);
    void EndRun(bool stopped);
    void OnFinished(const EvaluationResult& result);
    void OnFailed(const QString& what, bool outOfMemory);
    // The end of an own-rows test: its outcome, worked out before the run state ends.
    std::optional<kombora::OwnRowsTestOutcome> FinishOwnRun(const EvaluationResult& result,
                                                            bool failed);
    // The captions that follow the language: the button and the designed description caption.
    void ShowLanguage();
    // The test result for "Print..." and "Save as PDF...".
    void DeliverReport(const std::function<void(const PrintReport&)>& deliver);
    bool ShowsDesignedDescriptionCaption() const;
    QString DesignedDescriptionCaption() const;

    QLabel* lKombiAnz_ = nullptr;
    QLabel* lBeschreibung2_ = nullptr;
    QPushButton* bTesten_ = nullptr;
    QProgressBar* gauge1_ = nullptr;
    QLabel* lAbbruch_ = nullptr;
    StringGrid* g2_ = nullptr;
    HitChartView* chart_ = nullptr;
    TableChartSwitch* tableOrChart_ = nullptr;
    ReportCommands* printout_ = nullptr;
    OddsPanel* odds_ = nullptr;
    QBoxLayout* resultsRow_ = nullptr;  // the table and the odds, side by side when there is room
    std::shared_ptr<const OddsSystem> oddsSystem_;  // the rows of the running or last test
    EvaluationRun* run_ = nullptr;
    int64_t gaugeMaximum_ = 0;
    int64_t gaugePosition_ = 0;
    int64_t gaugeScale_ = 1;
    // LBeschreibung2 describes rows of StartDesignTest, not the selected system.
    bool describesOtherRows_ = false;
    // The own-rows test being run; null for a test of the selected system.
    std::shared_ptr<const kombora::OwnRowsTestPlan> ownPlan_;
};

}  // namespace kombora::gui
