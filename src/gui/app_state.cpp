/*
 * Keeps the GUI's shared state as a QObject. Setters write into the shared AppContext and emit the
 * matching signal. Each Announce and Request method only re-emits its arguments to whatever is
 * connected. AppContext is held by reference and must outlive this object.
 */
#include "app_state.h"

#include "evaluation/system_check.h"
#include "own/own_rows_test.h"
#include "rows/apply_system.h"

namespace kombora::gui {

AppState::AppState(AppContext& context, QObject* parent) : QObject(parent), context_(context) {}

void AppState::SetSelectedSystem(int32_t index, const QString& description,
                                 const QString& changingNumbers, const QString& bankNumbers) {
    // Emits on every call, even when the index is unchanged.
    context_.SelectedSystem = index;
    selectedDescription_ = description;
    emit selectedSystemChanged(description, changingNumbers, bankNumbers);
}

void AppState::SetLargestNumber(int32_t largest) {
    context_.LargestNumber = largest;
    emit largestNumberChanged(largest);
}

void AppState::SetLanguage(int32_t language) {
    // An unchanged language emits nothing, unlike SetSelectedSystem and SetLargestNumber.
    if (context_.Language == language) return;
    context_.Language = language;
    emit languageChanged(language);
}

void AppState::SetTestRunning(bool running) {
    // Repeated calls with the same state emit nothing, so listeners see only real starts and
    // stops.
    if (context_.TestRunning == running) return;
    context_.TestRunning = running;
    emit testRunningChanged(running);
}

void AppState::AnnounceRowsFormed(const FormingResult& result, bool withGrid) {
    emit rowsFormed(result, withGrid);
}

void AppState::AnnounceOwnRowsChanged() {
    emit ownRowsChanged();
}

void AppState::RequestTestPageUpdate() {
    emit testPageUpdateRequested();
}

void AppState::RequestTest() {
    emit testRequested();
}

// The plan travels as a shared pointer to const, so every receiver gets the same plan object.
void AppState::RequestOwnRowsTest(std::shared_ptr<const OwnRowsTestPlan> plan, bool fromButton) {
    emit ownRowsTestRequested(std::move(plan), fromButton);
}

void AppState::AnnounceOwnRowsTestEnded(bool started, const OwnRowsTestOutcome& outcome) {
    emit ownRowsTestEnded(started, outcome);
}

void AppState::RequestTestStop() {
    emit testStopRequested();
}

void AppState::AnnounceOwnSystemsChanged() {
    emit ownSystemsChanged();
}

void AppState::RequestComparableShown() {
    emit comparableShowRequested();
}

void AppState::RequestNumbersPage() {
    emit numbersPageRequested();
}

void AppState::RequestMakeSystem(const DesignRequest& values) {
    emit makeSystemRequested(values);
}

void AppState::RequestDesignTest(std::shared_ptr<const SystemTestPlan> plan,
                                 const QString& description) {
    emit designTestRequested(std::move(plan), description);
}

}  // namespace kombora::gui
