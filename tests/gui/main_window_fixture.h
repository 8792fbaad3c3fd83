#pragma once

// The whole main window over the shared GUI fixture: English, largest number 49, fake
// services, and the keys of the messages shown.

#include <QString>
#include <QStringList>
#include <memory>

#include "gui_fixture.h"
#include "main_window.h"

namespace kombora::gui::testing {

struct MainWindowFixture {
    GuiFixture fixture;
    std::unique_ptr<TFMain> window;

    MainWindowFixture() {
        AppContext& context = fixture.Initialize();
        context.Language = 1;
        window = std::make_unique<TFMain>(context, fixture.services());
        window->updown1()->setValue(49);
    }

    AppContext& context() { return fixture.context(); }
    FakeServices& fake() { return fixture.fake(); }
    QStringList KeysShown() {
        QStringList keys;
        for (const auto& m : fixture.fake().messages.shown) keys << m.key;
        return keys;
    }
};

}  // namespace kombora::gui::testing
