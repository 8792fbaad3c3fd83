/*
 * Builds the common frame of a page: a frameless, transparent scroll area whose body widget holds
 * the controls, plus navigation buttons wired to backRequested and nextRequested. Two lists of
 * guarded widget pointers track the test lock. testCommands_ holds the commands a test locks, and
 * disabledForTest_ holds those it actually turned off. The end of a test therefore re-enables
 * exactly those, and RestoreCommand can defer a command until then.
 */
#include "pages/page.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "icons.h"

namespace kombora::gui {

namespace {

// Scrolls a page up and down when the window is lower than the page needs, but asks for the
// page's full width, so that the window widens instead of scrolling sideways.
class PageScrollArea : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize minimumSizeHint() const override {
        QSize hint = QScrollArea::minimumSizeHint();
        if (widget() != nullptr) {
            // The width is the content's hint plus both frame edges plus room for a vertical bar;
            // for example 600 + 2 × 1 + 16 = 618, so a bar that appears never covers the content.
            hint.setWidth(widget()->minimumSizeHint().width() + 2 * frameWidth() +
                          verticalScrollBar()->sizeHint().width());
        }
        return hint;
    }
};

}  // namespace

Page::Page(AppState& state, const Services& services, QWidget* parent)
    : QWidget(parent), state_(state), services_(services) {
    connect(&state_, &AppState::testRunningChanged, this, &Page::OnTestRunningChanged);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new PageScrollArea(this);
    scroll->setObjectName(QStringLiteral("PageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the body take the area's full width and follow it when the window
    // grows.
    scroll->setWidgetResizable(true);
    body_ = new QWidget(scroll);
    body_->setObjectName(QStringLiteral("PageBody"));
    scroll->setWidget(body_);
    // The page's own background shows through.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea#PageScroll, QWidget#PageBody { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
}

QPushButton* Page::MakeBackButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(MakeIcon(IconKind::Back), caption, this);
    button->setObjectName(name);
    button->setProperty("navigation", true);
    connect(button, &QPushButton::clicked, this, &Page::backRequested);
    return button;
}

QPushButton* Page::MakeNextButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(MakeIcon(IconKind::Forward), caption, this);
    // The arrow stands after the caption.
    button->setLayoutDirection(Qt::RightToLeft);
    button->setObjectName(name);
    button->setProperty("navigation", true);
    connect(button, &QPushButton::clicked, this, &Page::nextRequested);
    return button;
}

void Page::DisableWhileTestRuns(std::initializer_list<QWidget*> commands) {
    for (QWidget* command : commands) testCommands_.append(command);
}

void Page::RestoreCommand(QWidget* command) {
    if (command == nullptr) return;
    // While a test runs, a registered command is noted in disabledForTest_ instead of being
    // enabled, once only, so the test's end turns it on together with the others.
    if (context().TestRunning && testCommands_.contains(command)) {
        command->setEnabled(false);
        if (!disabledForTest_.contains(command)) disabledForTest_.append(command);
        return;
    }
    command->setEnabled(true);
}

void Page::OnTestRunningChanged(bool running) {
    if (running) {
        // Only commands enabled at the test's start are disabled and noted, so one that was
        // already off stays off afterwards.
        for (const QPointer<QWidget>& command : testCommands_) {
            if (command && command->isEnabled()) {
                command->setEnabled(false);
                disabledForTest_.append(command);
            }
        }
        return;
    }
    // A QPointer becomes null when its command is deleted during the test, and such an entry is
    // skipped.
    for (const QPointer<QWidget>& command : disabledForTest_) {
        if (command) command->setEnabled(true);
    }
    disabledForTest_.clear();
}

}  // namespace kombora::gui
