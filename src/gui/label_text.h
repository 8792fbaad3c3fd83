#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "app/messages.h"

namespace kombora::gui {

// The text of a language-dependent label: German for language 0, English for every other
// value (a label always shows something), placeholders filled from `args`.
inline QString LabelString(LabelId id, int32_t language,
                           const std::vector<std::string>& args = {}) {
    return QString::fromStdString(LabelText(id, language == 0 ? 0 : 1, args).value_or(""));
}

}  // namespace kombora::gui
