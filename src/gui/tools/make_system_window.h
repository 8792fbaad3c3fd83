#pragma once

#include <QWidget>
#include <optional>

#include "app_state.h"
#include "catalogue/make_design.h"
#include "own/made_system.h"
#include "services.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace kombora::gui {

class DesignProgressView;
class DesignRun;
class MadeRowsModel;

// "Make a system": the design search for a pool size, a row size and a guarantee "t matches
// whenever p drawn numbers lie in the pool", within a time limit. The search runs off the
// user-interface thread with its progress in sight and can be stopped; the system it makes is
// shown row by row and described, and can be tested on the page "System test" and saved as an
// own system, which then joins the catalogue.
class TFMakeSystem : public QWidget {
    Q_OBJECT
  public:
    TFMakeSystem(AppState& state, const Services& services, QWidget* parent = nullptr);

    // The fields: pool size, row size, t, p and the time limit in seconds.
    QSpinBox* ePool() const { return ePool_; }
    QSpinBox* eRowSize() const { return eRowSize_; }
    QSpinBox* eMatches() const { return eMatches_; }
    QSpinBox* eDrawn() const { return eDrawn_; }
    QSpinBox* eSeconds() const { return eSeconds_; }

    // Fills the fields (p = 0 reads as p = t; the time limit stays unless `values` names one
    // above 0). Ignored while a search runs.
    void SetValues(const kombora::DesignRequest& values);
    // The request the fields describe, with the seed of the services.
    kombora::DesignRequest Request() const;

    bool IsSearching() const;
    // The system the last search made; nullopt before the first or after a search without one.
    const std::optional<kombora::MadeSystem>& Made() const { return made_; }

  public slots:
    void BStartClick();
    void BStopClick();
    // "Test": the made rows on the page "System test".
    void BTestSystemClick();
    // "Save as own system".
    void BSaveSystemClick();

  signals:
    // A search has ended (its outcome is shown).
    void searchFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildLayout();
    void SetSearching(bool searching);
    void ShowOutcome(const kombora::DesignRequest& request, const kombora::DesignResult& result);
    void UpdateCommands();
    int32_t Language() const;

    AppState& state_;
    const Services& services_;
    QSpinBox* ePool_ = nullptr;
    QSpinBox* eRowSize_ = nullptr;
    QSpinBox* eMatches_ = nullptr;
    QSpinBox* eDrawn_ = nullptr;
    QSpinBox* eSeconds_ = nullptr;
    QPushButton* bStart_ = nullptr;
    QPushButton* bStop_ = nullptr;
    DesignProgressView* progress_ = nullptr;
    QLabel* lResult_ = nullptr;
    QLabel* lDescription_ = nullptr;
    QTableView* gRows_ = nullptr;
    MadeRowsModel* rowsModel_ = nullptr;
    QPushButton* bTestSystem_ = nullptr;
    QPushButton* bSaveSystem_ = nullptr;
    QLabel* lSaved_ = nullptr;
    DesignRun* run_ = nullptr;
    double searchSeconds_ = 0;  // the time limit of the running search
    std::optional<kombora::MadeSystem> made_;
    bool saved_ = false;  // the made system is in the store already
};

}  // namespace kombora::gui
