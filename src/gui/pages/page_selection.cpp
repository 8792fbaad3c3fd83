/*
 * Builds the system-selection page: five filter parameters, each with a slider and value label,
 * and on some rows a "no matter" box, an "at most"/"exact" choice and an "i" button, then the
 * filter buttons, the result list and a Next row. Every control action goes to filter_, and
 * ShowFilter then copies the filter's whole state back into the controls with their signals
 * blocked, so the filter alone decides ranges, values and visibility. The Filter button fills the
 * list and keeps resultIndices_ line for line with it; list clicks map a line back to a catalogue
 * index in the shared context and pass it to ChooseSystem.
 */
#include "pages/page_selection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "message_box.h"
#include "pages/system_choice_view.h"
#include "selection/catalogue_filter.h"
#include "selection/design_offer.h"
#include "widgets/choice_group.h"

namespace kombora::gui {
namespace {

// Turns the page's 1-based parameter number into the filter's enum by subtracting one: parameter 1
// becomes enum value 0 and parameter 5 becomes 4. There is no range check, so callers pass 1 to 5.
FilterParam Param(int parameter) {
    return static_cast<FilterParam>(parameter - 1);
}

// The size is passed explicitly, so the whole std::string is converted, embedded null bytes
// included, rather than stopping at the first one.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), text.size());
}

// The hints of the two "i" buttons are German in both languages.
const char* const kGuaranteeInfoHint =
    "Die Skala für die Profit guarantee ist durch die Größe der Tippreihe beschränkt worden.";
// Used as the tooltip of the bank-number "i" button; kGuaranteeInfoHint is the tooltip of the
// guarantee button.
const char* const kBankInfoHint =
    "Die Skala für die Bankzahlen ist durch die Größe der Tippreihe oder die gewünschte Profit "
    "guarantee beschränkt worden.";

// The result list: a double click anywhere on it, and Return on a line, reach the page once
// the list has handled the event itself (so that a double click on a line selects it first).
class ResultList : public QListWidget {
  public:
    using QListWidget::QListWidget;
    // The page sets this to l1DblClick. While it is empty, a double click behaves as in a plain
    // QListWidget, and Return goes to the base key handler.
    std::function<void()> onDoubleClick;

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // The base handler runs first, so the line under the cursor is already selected when the
        // callback reads the selection.
        QListWidget::mouseDoubleClickEvent(event);
        if (onDoubleClick) onDoubleClick();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Return and Enter are consumed when a callback is set, so the base class never sees them;
        // all other keys keep their normal list navigation.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onDoubleClick) {
            onDoubleClick();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

}  // namespace

PageSelection::PageSelection(AppState& state, const Services& services, QWidget* parent)
    : Page(state, services, parent) {
    setObjectName(QStringLiteral("Tab1"));
    // The page content goes into body(), which Page supplies, and not straight into this widget.
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(BuildFilterGroup());

    auto* filterRow = new QHBoxLayout;
    bFilternEx_ = new QPushButton(QStringLiteral("All „no matter“"), this);
    bFilternEx_->setObjectName(QStringLiteral("BFilternEx"));
    bFiltern_ = new QPushButton(QStringLiteral("Filter"), this);
    bFiltern_->setObjectName(QStringLiteral("BFiltern"));
    bFiltern_->setDefault(true);
    filterRow->addWidget(bFilternEx_);
    filterRow->addStretch();
    filterRow->addWidget(bFiltern_);
    layout->addLayout(filterRow);

    auto* list = new ResultList(this);
    // The lambda captures this. The list is a child of the page, so it is destroyed with the page
    // and cannot call into a page that is gone.
    list->onDoubleClick = [this] { l1DblClick(); };
    l1_ = list;
    l1_->setObjectName(QStringLiteral("l1"));
    l1_->setSelectionMode(QAbstractItemView::SingleSelection);
    l1_->setAlternatingRowColors(true);
    l1_->setToolTip(
        QStringLiteral("Click a system to choose it, double-click to go on to the "
                       "choice of numbers"));
    layout->addWidget(l1_, 1);

    auto* bottom = new QHBoxLayout;
    lSysAnz_ = new QLabel(this);
    lSysAnz_->setObjectName(QStringLiteral("LSysAnz"));
    bottom->addWidget(lSysAnz_);
    // Offered only when the last filter run found nothing.
    bMakeSystem_ = new QPushButton(QStringLiteral("Make such a system…"), this);
    bMakeSystem_->setObjectName(QStringLiteral("BMakeSystem"));
    bMakeSystem_->setToolTip(
        QStringLiteral("Let Kombora search a system for the filter's pool, tip-row size, bank "
                       "numbers and guarantee"));
    // Stays hidden until BFilternClick finds an empty result.
    bMakeSystem_->hide();
    connect(bMakeSystem_, &QPushButton::clicked, this, &PageSelection::BMakeSystemClick);
    bottom->addWidget(bMakeSystem_);
    bottom->addStretch(1);
    bottom->addWidget(MakeNextButton(QStringLiteral("BNext1")));
    layout->addLayout(bottom);

    // ConnectControls uses every widget built above and in BuildFilterGroup, so it must run after
    // them. ShowFilter then puts the filter's initial state into the controls.
    ConnectControls();
    ShowFilter();

    DisableWhileTestRuns({l1_});
    // Keeps the pool-size range in step with the largest number whenever the app state reports a
    // change.
    connect(&state, &AppState::largestNumberChanged, this, &PageSelection::SetPoolMaximum);
}

QGroupBox* PageSelection::BuildFilterGroup() {
    auto* group = new QGroupBox(QStringLiteral("Filter"), this);
    group->setObjectName(QStringLiteral("GrFilter"));
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(1, 1);

    const char* const captions[] = {"Size of your number pool", "Size of a tip row",
                                    "Profit guarantee", "Count of rows", "Bank numbers (bn)"};
    // Parameters are 1-based, so sliders_, valueLabels_ and noMatter_ (six slots each) are indexed
    // by p directly and slot 0 stays null. The grid row is p - 1.
    for (int p = 1; p <= 5; ++p) {
        const int line = p - 1;
        auto* caption = new QLabel(QString::fromUtf8(captions[line]), group);
        // Only the tip-row size gets the mandatory marker, and further down it is also the only
        // row without a "no matter" box.
        if (p == 2) {
            caption->setText(caption->text() +
                             QStringLiteral("  <span class=\"mandatory\" style=\"color:#b03a2e\">"
                                            "Mandatory indication</span>"));
            caption->setTextFormat(Qt::RichText);
        }
        grid->addWidget(caption, line, 0);

        // Range, step and value start from the filter. ShowFilter later rewrites the range and
        // value but never the step, so the step set here is permanent.
        const SliderState& state = filter_.Slider(Param(p));
        auto* slider = new QSlider(Qt::Horizontal, group);
        slider->setObjectName(QStringLiteral("Slider") + QString::number(p));
        slider->setRange(state.minimum, state.maximum);
        slider->setSingleStep(state.step);
        // Page step equals the single step, so clicks on the groove move the slider by the same
        // amount as the arrow keys.
        slider->setPageStep(state.step);
        slider->setValue(state.value);
        slider->setMinimumWidth(220);
        sliders_[p] = slider;
        grid->addWidget(slider, line, 1);

        auto* value = new QLabel(group);
        value->setObjectName(QStringLiteral("LSlider") + QString::number(p));
        value->setMinimumWidth(48);
        value->setAlignment(Qt::AlignCenter);
        value->setProperty("valueLabel", true);
        valueLabels_[p] = value;
        grid->addWidget(value, line, 2);

        // Parameter 2 gets no box and noMatter_[2] stays null; the loops that walk noMatter_ test
        // for null.
        if (p != 2) {
            auto* box = new QCheckBox(QStringLiteral("no matter"), group);
            box->setObjectName(QStringLiteral("cb") + QString::number(p));
            noMatter_[p] = box;
            grid->addWidget(box, line, 3);
        }
        // Only the guarantee and bank-number rows get a choice; Choice returns null for every
        // other parameter.
        if (p == 3 || p == 5) {
            auto* choice =
                new ChoiceGroup(QString(), {QStringLiteral("at most"), QStringLiteral("exact")},
                                Qt::Horizontal, group);
            choice->setObjectName(QStringLiteral("Radio") + QString::number(p));
            choice->setFlat(true);
            (p == 3 ? radio3_ : radio5_) = choice;
            grid->addWidget(choice, line, 4);
        }
        // Rows 3, 4 and 5 get an "i" button in column 5. The nested conditional picks the member
        // to store it in from p.
        if (p >= 3) {
            auto* info = new QToolButton(group);
            info->setObjectName(QStringLiteral("BInfo") + QString::number(p));
            info->setText(QStringLiteral("i"));
            info->setProperty("info", true);
            info->setCursor(Qt::PointingHandCursor);
            // A hidden "i" keeps its room, so the controls beside it do not move sideways.
            QSizePolicy policy = info->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            info->setSizePolicy(policy);
            (p == 3 ? bInfo3_ : p == 4 ? bInfo4_ : bInfo5_) = info;
            grid->addWidget(info, line, 5);
        }
    }
    bInfo3_->setToolTip(QString::fromUtf8(kGuaranteeInfoHint));
    bInfo5_->setToolTip(QString::fromUtf8(kBankInfoHint));
    // Its visibility is not set here; ShowFilter sets it from the filter's Hint4Visible.
    lHinweis4_ = new QLabel(QStringLiteral("was determined mathematically, see \"i\""), group);
    lHinweis4_->setObjectName(QStringLiteral("LHinweis4"));
    // Shown beside the forced row count, where the "no matter" box stands otherwise.
    grid->addWidget(lHinweis4_, 3, 3, 1, 2);
    return group;
}

void PageSelection::ConnectControls() {
    for (int p = 1; p <= 5; ++p) {
        QSlider* slider = sliders_[p];
        // The row count moves in steps of five: a user's movement ends on a multiple of the
        // step. Values set by the program are taken as they are.
        const int step = slider->singleStep();
        // Only sliders with a step above one are snapped.
        if (step > 1) {
            // actionTriggered comes after the slider position has moved but before the value is
            // updated, so a position set here becomes the value that valueChanged reports.
            connect(slider, &QSlider::actionTriggered, this, [slider, step](int) {
                const int min = slider->minimum();
                // Rounds to the nearest step counted from the minimum. With minimum 5 and step 5,
                // position 13 gives 5 + ((8 + 2) / 5) * 5 = 15, and position 12 gives 5 + (9 / 5)
                // * 5 = 10.
                const int snapped =
                    min + ((slider->sliderPosition() - min + step / 2) / step) * step;
                // Rounding up near the top can overshoot a maximum that is not on the step grid,
                // so the result is capped at the maximum.
                slider->setSliderPosition(std::min(snapped, slider->maximum()));
            });
        }
        // setValue from code also emits valueChanged. ShowFilter blocks the slider's signals while
        // it writes back, so its own updates do not come back through here.
        connect(slider, &QSlider::valueChanged, this,
                [this, p](int value) { UserMovedSlider(p, value); });
        if (QCheckBox* box = noMatter_[p]) {
            // clicked, unlike toggled, is not emitted by setChecked, so only a user's click or a
            // programmatic click() reaches the filter.
            connect(box, &QCheckBox::clicked, this, [this, p](bool checked) {
                filter_.SetNoMatter(Param(p), checked);
                ShowFilter();
            });
        }
    }
    for (const int p : {3, 5}) {
        connect(Choice(p), &ChoiceGroup::itemClicked, this, [this, p](int index) {
            filter_.SelectChoice(Param(p), index);
            ShowFilter();
        });
    }
    connect(bInfo3_, &QToolButton::clicked, this, &PageSelection::BInfo3Click);
    connect(bInfo4_, &QToolButton::clicked, this, &PageSelection::BInfo4Click);
    connect(bInfo5_, &QToolButton::clicked, this, &PageSelection::BInfo5Click);
    connect(bFilternEx_, &QPushButton::clicked, this, &PageSelection::BFilternExClick);
    connect(bFiltern_, &QPushButton::clicked, this, &PageSelection::BFilternClick);
    connect(l1_, &QListWidget::itemClicked, this, &PageSelection::l1ListBoxClick);
}

void PageSelection::ShowFilter() {
    for (int p = 1; p <= 5; ++p) {
        const SliderState& state = filter_.Slider(Param(p));
        {
            // The blockers stop the written values from re-entering the filter through
            // valueChanged and the box signals, which would otherwise re-run SetValue on every
            // refresh.
            const QSignalBlocker block(sliders_[p]);
            // The range is set before the value so the value is clamped into the new range. If the
            // range widens from 1–10 to 1–20 and the value is 15, setting the value first would
            // clamp it to 10.
            sliders_[p]->setRange(state.minimum, state.maximum);
            sliders_[p]->setValue(state.value);
        }
        valueLabels_[p]->setText(FromUtf8(filter_.ValueLabel(Param(p))));
        if (QCheckBox* box = noMatter_[p]) {
            const QSignalBlocker block(box);
            box->setChecked(filter_.NoMatter(Param(p)));
        }
    }
    for (const int p : {3, 5}) {
        const QSignalBlocker block(Choice(p));
        Choice(p)->setItemIndex(filter_.Choice(Param(p)));
    }
    bInfo3_->setVisible(filter_.Info3Visible());
    bInfo4_->setVisible(filter_.Info4Visible());
    bInfo5_->setVisible(filter_.Info5Visible());
    lHinweis4_->setVisible(filter_.Hint4Visible());
    // Slider 4 and its box are shown or hidden together; lHinweis4_ takes the box's place when the
    // row count is forced.
    sliders_[4]->setVisible(filter_.RowCountControlsVisible());
    noMatter_[4]->setVisible(filter_.RowCountControlsVisible());
}

void PageSelection::UserMovedSlider(int parameter, int value) {
    filter_.SetValue(Param(parameter), value);
    ShowFilter();
}

QSlider* PageSelection::Slider(int parameter) const {
    // at() throws std::out_of_range for any number outside 0 to 5. Parameter 0 returns null.
    return sliders_.at(parameter);
}
QLabel* PageSelection::ValueLabel(int parameter) const {
    return valueLabels_.at(parameter);
}
QCheckBox* PageSelection::NoMatterBox(int parameter) const {
    return noMatter_.at(parameter);
}
ChoiceGroup* PageSelection::Choice(int parameter) const {
    return parameter == 3 ? radio3_ : parameter == 5 ? radio5_ : nullptr;
}

int PageSelection::SliderValue(int parameter) const {
    return filter_.Value(Param(parameter));
}

// Takes the same path as a user's slider movement: the filter applies its coupling, then every
// control is refreshed.
void PageSelection::SetSliderValue(int parameter, int value) {
    filter_.SetValue(Param(parameter), value);
    ShowFilter();
}

void PageSelection::SetNoMatter(int parameter, bool checked) {
    filter_.SetNoMatter(Param(parameter), checked);
    ShowFilter();
}

void PageSelection::SetChoice(int parameter, int index) {
    filter_.SelectChoice(Param(parameter), index);
    ShowFilter();
}

bool PageSelection::NoMatter(int parameter) const {
    return filter_.NoMatter(Param(parameter));
}
int PageSelection::ChoiceIndex(int parameter) const {
    return filter_.Choice(Param(parameter));
}

// Connected to largestNumberChanged. The filter adjusts the pool-size range, and ShowFilter writes
// the new range and value to slider 1.
void PageSelection::SetPoolMaximum(int largestNumber) {
    filter_.SetLargestNumber(largestNumber);
    ShowFilter();
}

// Each SliderNChange runs the filter's handler for that slider and then refreshes the controls,
// for callers that run a handler directly.
void PageSelection::Slider1Change() {
    filter_.Slider1Change();
    ShowFilter();
}
void PageSelection::Slider2Change() {
    filter_.Slider2Change();
    ShowFilter();
}
void PageSelection::Slider3Change() {
    filter_.Slider3Change();
    ShowFilter();
}
void PageSelection::Slider4Change() {
    filter_.Slider4Change();
    ShowFilter();
}
void PageSelection::Slider5Change() {
    filter_.Slider5Change();
    ShowFilter();
}
void PageSelection::cb1Click() {
    // Re-applies the box's current state through SetNoMatter. The flag keeps its value and the
    // controls are refreshed.
    SetNoMatter(1, NoMatter(1));
}
void PageSelection::cb3Click() {
    SetNoMatter(3, NoMatter(3));
}
void PageSelection::cb4Click() {
    SetNoMatter(4, NoMatter(4));
}
void PageSelection::cb5Click() {
    SetNoMatter(5, NoMatter(5));
}
void PageSelection::Radio3Click() {
    filter_.Radio3Click();
    ShowFilter();
}
void PageSelection::Radio5Click() {
    filter_.Radio5Click();
    ShowFilter();
}

void PageSelection::BFilternExClick() {
    // Sets every parameter that has a box to "no matter" in the filter; the boxes follow through
    // ShowFilter.
    filter_.AllNoMatter();
    ShowFilter();
}

void PageSelection::BInfo3Click() {
    ShowSelectionMessage("selection.info_guarantee");
}
void PageSelection::BInfo4Click() {
    ShowSelectionMessage("selection.info_row_count");
}
void PageSelection::BInfo5Click() {
    ShowSelectionMessage("selection.info_bank_numbers");
}

// The message text is chosen by key and by the language held in the context.
void PageSelection::ShowSelectionMessage(const char* key) {
    ShowMessage(services(), this, context().Language, key);
}

void PageSelection::BFilternClick() {
    AppContext& ctx = context();
    // Read before the run so that KeepSelectionAfterFilter gets the tip size as it was before
    // RunCatalogueFilter, which is handed ctx.rows.
    const int32_t previousTipSize = ctx.rows.TipSize;
    const FilterResult result =
        RunCatalogueFilter(filter_, ctx.catalogue, ctx.LargestNumber, ctx.rows);
    ShowFilter();

    l1_->clear();
    // The list and resultIndices_ are filled from the same result, so line i of l1_ is catalogue
    // entry resultIndices_[i].
    resultIndices_ = result.indices;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(result.lines.size()));
    for (const std::string& line : result.lines) lines.append(FromUtf8(line));
    l1_->addItems(lines);
    // The count label changes only when FoundCountText yields a text; otherwise the previous text
    // stays.
    if (const auto text = FoundCountText(result.lines.size(), ctx.Language)) {
        lSysAnz_->setText(FromUtf8(*text));
    }
    bMakeSystem_->setVisible(result.lines.empty());

    // With no preparation, the selection state is left untouched. A preparation that is not ok
    // shows the incomplete-system message instead of being applied.
    if (const auto preparation = KeepSelectionAfterFilter(ctx, previousTipSize)) {
        if (preparation->ok) {
            ApplyPreparation(*preparation);
        } else {
            ShowSelectionMessage("selection.system_incomplete");
        }
    }
}

void PageSelection::BMakeSystemClick() {
    state().RequestMakeSystem(DesignRequestFromFilter(filter_));
}

bool PageSelection::GewaehltesSystem(int32_t index) {
    return ChooseSystem(state(), services(), this, index);
}

void PageSelection::ApplyPreparation(const SystemPreparation& preparation) {
    QString description = FromUtf8(preparation.description);
    // Each carriage return becomes a newline, so "a\r\nb" turns into "a\n\nb" and a text with lone
    // \r line ends still breaks.
    description.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A missing bank text is passed on as an empty QString.
    state().SetSelectedSystem(context().SelectedSystem, description, FromUtf8(preparation.poolText),
                              preparation.bankText ? FromUtf8(*preparation.bankText) : QString());
}

int PageSelection::SelectedLine() const {
    const QList<QListWidgetItem*> selected = l1_->selectedItems();
    // Returns -1 when nothing is selected. The list allows only single selection, so the first
    // selected item is the only one.
    if (selected.isEmpty()) return -1;
    return l1_->row(selected.first());
}

void PageSelection::l1ListBoxClick() {
    const int line = SelectedLine();
    // A line outside resultIndices_ leaves SelectedSystem as it was.
    if (line >= 0 && line < static_cast<int>(resultIndices_.size())) {
        context().SelectedSystem = resultIndices_[static_cast<std::size_t>(line)];
    }
    // The system is chosen only when the catalogue contains the index; any other value of
    // SelectedSystem is ignored.
    if (context().catalogue.Contains(context().SelectedSystem)) {
        GewaehltesSystem(context().SelectedSystem);
    }
}

void PageSelection::l1DblClick() {
    // Checked in order: an empty result list, then no selected line; each case shows its own
    // message and stays on the page.
    if (resultIndices_.empty()) {
        ShowSelectionMessage("selection.no_system_listed");
        return;
    }
    const int line = SelectedLine();
    if (line < 0) {
        ShowSelectionMessage("selection.select_from_list");
        return;
    }
    if (line < static_cast<int>(resultIndices_.size())) {
        context().SelectedSystem = resultIndices_[static_cast<std::size_t>(line)];
    }
    // nextRequested is emitted whatever GewaehltesSystem returns.
    GewaehltesSystem(context().SelectedSystem);
    emit nextRequested();
}

}  // namespace kombora::gui
