#pragma once

#include <QWidget>
#include <cstdint>

#include "app_state.h"
#include "services.h"

namespace kombora::gui {

// Prepares catalogue entry `index` as the chosen system (GewaehltesSystem; the caller has set
// SelectedSystem to it): on success the state announces selectedSystemChanged and the page
// "Choice of numbers" shows the description and the numbers needed. A system that cannot be
// applied gets its message (over `parent`) and false.
bool ChooseSystem(AppState& state, const Services& services, QWidget* parent, int32_t index);

}  // namespace kombora::gui
