#include "Gui/story/StoryScreenHelpers.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"

#include <stdexcept>

namespace tarvo::game::gui {

namespace {
using popcap::config_debug_out;
}

StoryFrame read_story_frame(popcap::Skin& skin, const std::string& node) {
    // A missing value is not read: reading would store a zero one, and has_fragments would
    // then find a fragment that the skin never placed.
    const math::Point2<int> at =
        skin.value_exists(node, "position") ? skin.position(node) : math::Point2<int>();
    const math::Dimensions2<int> size =
        skin.value_exists(node, "dimensions") ? skin.dimensions(node) : math::Dimensions2<int>();
    return {at.x, at.y, at.x + size.width, at.y + size.height};
}

void pop_story_screen(popcap::ScreenSystem* system) {
    if (SessionControllerBase* controller = session_controller_of(system))
        controller->pop_screen();
    else if (system)
        system->pop_screen();
}

void draw_story_debug_overlay(Sexy::Graphics* g) {
    config_debug_out.sync();
    if (!g || !config_debug_out.value())
        return;
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    // The overlay exists only while the application's preloader does.
    try {
        screen_data_loader().draw_debug(g, font);
    } catch (const std::logic_error&) {
    }
}

} // namespace tarvo::game::gui
