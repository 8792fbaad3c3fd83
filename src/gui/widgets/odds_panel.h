#pragma once

#include <QGroupBox>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "evaluation/real_odds.h"

class QLabel;
class QProgressBar;
class QSpinBox;
class QTableWidget;

namespace kombora::gui {

class AppState;

// What the real odds are about: the rows of a tested system in design numbers, applied to
// the player's pool of `wz` changing numbers and `bankCount` bank numbers.
struct OddsSystem {
    std::vector<NumberSet> rows;  // empty for a full system
    bool fullSystem = false;
    int wz = 0;
    int rowSize = 0;  // design numbers per row
    int bankCount = 0;
    int64_t rowCount = 0;
    int drawn = 6;  // the lottery's draw to start with: the tip-row size
};

// The real odds of a tested system in a lottery that draws d of the largest number: per match
// count from the highest down, the chance that the best row has exactly that many matches (in
// percent and as "1 in N") and how many rows have that many matches in one draw on average.
// d starts at the tip-row size and can be changed; the odds follow the largest number and the
// language. Hit counts the test did not count are evaluated on a thread of their own, with
// the gauge moving; a new request stops the one before.
class OddsPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit OddsPanel(AppState& state, QWidget* parent = nullptr);
    ~OddsPanel() override;

    // Shows the odds of `system`; `known` is its finished test (or null), whose complete hit
    // counts need no second evaluation.
    void ShowSystem(const OddsSystem& system, const EvaluationResult* known);
    // No odds: a test is running, or the last one did not finish.
    void Clear();

    QSpinBox* seOddsDrawn() const { return drawn_; }
    QTableWidget* gOdds() const { return table_; }
    QProgressBar* GaugeOdds() const { return gauge_; }
    QLabel* LOddsNote() const { return note_; }
    bool IsCalculating() const { return calculating_; }
    // The odds shown; nullopt while none are.
    const std::optional<RealOdds>& Odds() const { return odds_; }

    // The heading and the lines of the table as texts (for a printout).
    QString HeadingText() const;
    QStringList HeaderTexts() const;
    QList<QStringList> LineTexts() const;

  signals:
    // The table shows complete odds (after a test, or after d or the lottery changed).
    void oddsShown();

  private:
    void Calculate();
    void StopWorker();
    void ShowOdds(const RealOdds& odds);
    void ShowLanguage();
    void ShowNote(const QString& text);
    // The table as wide as its columns, its lines as high as the text.
    void FitTable();

    AppState& state_;
    QLabel* heading_ = nullptr;
    QLabel* drawnLabel_ = nullptr;
    QSpinBox* drawn_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    std::optional<OddsSystem> system_;
    std::optional<EvaluationResult> known_;
    std::optional<RealOdds> odds_;
    QString problem_;  // why the odds cannot be shown
    bool calculating_ = false;
    uint64_t runId_ = 0;
    std::jthread worker_;
};

}  // namespace kombora::gui
