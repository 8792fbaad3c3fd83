/*
 * Makes catalogue entry `index` the chosen system: GewaehltesSystem prepares it from the context,
 * and on success its description, pool text and optional bank text are passed to the state as Qt
 * strings.
 */
#include "pages/system_choice_view.h"

#include "message_box.h"
#include "selection/system_choice.h"

namespace kombora::gui {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool ChooseSystem(AppState& state, const Services& services, QWidget* parent, int32_t index) {
    AppContext& context = state.context();
    const SystemPreparation preparation = kombora::GewaehltesSystem(context, index);
    // A failure shows a message only for an index in the catalogue; any other index just returns
    // false.
    if (!preparation.ok) {
        if (context.catalogue.Contains(index)) {
            ShowMessage(services, parent, context.Language, "selection.system_incomplete");
        }
        return false;
    }
    QString description = FromUtf8(preparation.description);
    // Each carriage return becomes a line break, so "\r\n" gives two.
    description.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    state.SetSelectedSystem(context.SelectedSystem, description, FromUtf8(preparation.poolText),
                            preparation.bankText ? FromUtf8(*preparation.bankText) : QString());
    return true;
}

}  // namespace kombora::gui
