/*
 * Turns the mouse position into one of three edge zones and acts on a missed click there. The
 * constructor looks up the campaign map and the skin's strip widths once; without the map or the
 * side width everything stays switched off. From then on update drives the work: it stores the
 * zone in m_zone and, on a change, sends a request for a new tooltip. The cursor type, the tooltip
 * and the click handler read that stored zone rather than the mouse, so they agree with one
 * another between updates.
 */
#include "Gui/game/desktop/ChangeLocationManager.h"

#include "Core/Session.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/hud/Interface.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/scene/TooltipInterface.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

const char* const ChangeLocationManager::skin_node = "menu/game/ChangeLocationManager";

namespace {

// Takes the first LevelMapScreen among the session controller's screens. The result is weak, so
// the game screen does not keep the map alive and each use has to lock it again. It is empty
// without a screen system, a controller or such a screen.
boost::weak_ptr<LevelMapScreen> find_campaign_screen(GameDesktop* desktop) {
    ScreenSystem* system = desktop->screen_system();
    const auto& controller = system ? system->session_controller() : nullptr;
    if (!controller)
        return {};
    for (const SessionControllerBase::ScreenPtr& screen : controller->screens())
        if (const auto campaign = boost::dynamic_pointer_cast<LevelMapScreen>(screen))
            return campaign;
    return {};
}

} // namespace

ChangeLocationManager::ChangeLocationManager(GameDesktop* desktop)
    : m_desktop(desktop), m_packets(nullptr), m_campaign_screen(find_campaign_screen(desktop)) {
    if (core::Session* session = desktop->session())
        m_packets.set_sender(&session->game_packet_sender());
    popcap::Skin* common = popcap::common_skin();
    // Only the side width must exist in the skin; down_offset is read below with 10 as its
    // fallback. A true m_enabled also means that common is not null further down.
    m_enabled = common && common->value_exists(skin_node, "left_right_offset") &&
                !m_campaign_screen.expired();
    if (!m_enabled)
        return;
    // The handler captures this, so the subscription must end before the object does; the
    // destructor sees to that.
    m_packets.subscribe(logic::GamePacketType::bad_click,
                        [this](const logic::GameAction& action) { on_bad_click(action); });
    m_side_width = common->int_value(skin_node, "left_right_offset", 10);
    m_bottom_height = common->int_value(skin_node, "down_offset", 10);
}

ChangeLocationManager::~ChangeLocationManager() {
    m_packets.disconnect_all();
}

LevelMapScreen::LevelButtonPtr ChangeLocationManager::neighbour(std::int32_t kind) const {
    const boost::shared_ptr<LevelMapScreen> campaign = m_campaign_screen.lock();
    if (!campaign)
        return {};
    const std::vector<LevelMapScreen::LevelButtonPtr>& buttons = campaign->level_buttons();
    if (buttons.size() < 2)
        return {};
    const core::LevelId& level = m_desktop->level_action_id().level_id;
    // With five buttons and the level at index 0, left gives index 4 and right gives 1; at index 4
    // right gives 0. With two buttons both sides lead to the other one.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->level_id() != level)
            continue;
        if (kind == zone_left)
            return buttons[i == 0 ? buttons.size() - 1 : i - 1];
        if (kind == zone_right)
            return buttons[i + 1 == buttons.size() ? 0 : i + 1];
        return {};
    }
    return {};
}

// An empty name doubles as the sign that a side has no exit: zone_at_mouse then reports no zone
// there.
std::string ChangeLocationManager::neighbour_name(std::int32_t kind) const {
    const LevelMapScreen::LevelButtonPtr button = neighbour(kind);
    return button ? button->level_id().str() : std::string();
}

std::int32_t ChangeLocationManager::zone_at_mouse() const {
    const GameDesktop::Rect area = m_desktop->play_area();
    const math::Point2<float> mouse = m_desktop->scene_mouse_position();
    const int x = int(mouse.x), y = int(mouse.y);
    const bool rows = area.top <= y && y < area.bottom;
    // The strips are half open: with left 0, right 800 and a side width of 10, x from 0 to 9 is
    // the left strip and 790 to 799 the right one. The sides are tested before the bottom, so a
    // corner belongs to the side, and a side without a neighbour gives zone_none there instead of
    // falling through to the bottom strip.
    if (area.left <= x && x < area.left + m_side_width && rows)
        return neighbour_name(zone_left).empty() ? zone_none : zone_left;
    if (area.right - m_side_width <= x && x < area.right && rows)
        return neighbour_name(zone_right).empty() ? zone_none : zone_right;
    if (area.left <= x && x < area.right && area.bottom - m_bottom_height <= y && y < area.bottom) {
        Interface* hud = m_desktop->interface().get();
        popcap::Control* button = hud ? hud->campaign_button() : nullptr;
        if (button && button->is_enabled())
            return zone_bottom;
    }
    return zone_none;
}

int ChangeLocationManager::cursor_type() const {
    switch (m_zone) {
    case zone_left:
        return 19;
    case zone_right:
        return 20;
    case zone_bottom:
        return 21;
    default:
        return -1;
    }
}

std::string ChangeLocationManager::zone_tooltip_path() const {
    switch (m_zone) {
    case zone_left:
        return std::string(skin_node) + "/tooltip_left";
    case zone_right:
        return std::string(skin_node) + "/tooltip_right";
    case zone_bottom:
        return std::string(skin_node) + "/tooltip_down";
    default:
        return std::string();
    }
}

std::wstring ChangeLocationManager::zone_tooltip_text() const {
    if (m_zone == zone_left || m_zone == zone_right) {
        const boost::shared_ptr<LevelMapScreen> campaign = m_campaign_screen.lock();
        const LevelMapScreen::LevelButtonPtr button = neighbour(m_zone);
        return campaign && button ? campaign->level_tooltip_text(*button) : std::wstring();
    }
    if (m_zone == zone_bottom) {
        Interface* hud = m_desktop->interface().get();
        popcap::Control* button = hud ? hud->campaign_button() : nullptr;
        // The tooltip the button holds: a button shows its own only while the pointer is on it.
        const auto tip =
            button ? boost::dynamic_pointer_cast<popcap::TextTooltip>(button->Control::tooltip())
                   : nullptr;
        return tip ? tip->text() : std::wstring();
    }
    return std::wstring();
}

math::Point2<int> ChangeLocationManager::offset_absolute() const {
    const std::string path = zone_tooltip_path();
    popcap::Skin* common = popcap::common_skin();
    if (path.empty() || !common)
        return {};
    ScreenSystem* system = m_desktop->screen_system();
    const bool custom = system && system->custom_cursors();
    const std::string key =
        custom ? "offset_absolute_custom_cursor" : "offset_absolute_system_cursor";
    return lib::string_to_point2i(common->string_value(path, key), false);
}

math::Vector2<float> ChangeLocationManager::offset_relative() const {
    const std::string path = zone_tooltip_path();
    popcap::Skin* common = popcap::common_skin();
    if (path.empty() || !common)
        return {};
    return lib::string_to_vector2f(common->string_value(path, "offset_relative"), false);
}

void ChangeLocationManager::close_tooltip() {
    // The tooltip may be gone already or carry no handler. The reset afterwards lets a repeated
    // call do nothing, as update calls this on each frame with input off.
    if (const auto closer = m_tooltip_closer.lock())
        if (closer->hide_tooltip_handler)
            closer->hide_tooltip_handler();
    m_tooltip_closer.reset();
}

// Closes the old tooltip before looking at the text, so moving from a strip to the middle of the
// area removes it. The position is taken once: update calls this on a change of zone, so the
// tooltip does not follow the mouse within a strip.
void ChangeLocationManager::place_tooltip() {
    close_tooltip();
    const std::wstring text = zone_tooltip_text();
    if (text.empty())
        return;
    const math::Point2<float> mouse = m_desktop->scene_mouse_position();
    const math::Point2<int> offset = offset_absolute();
    const math::Point2<int> at(int(mouse.x) + offset.x, int(mouse.y) + offset.y);
    m_tooltip_owner = boost::make_shared<logic::TooltipManagerInterface>([] {});
    auto request = boost::make_shared<logic::GameActionCreateTooltip>(
        std::string(skin_node) + "/tooltip", std::string(), at, m_tooltip_owner);
    request->text = text;
    request->relative_offset = offset_relative();
    m_desktop->process_game_action(
        logic::GameAction(logic::GamePacketType::create_tooltip, request));
    // Read back only after the packet has been handled, so that an interface the handler puts into
    // the request is the one close_tooltip later uses.
    m_tooltip_closer = request->tooltip_interface;
}

void ChangeLocationManager::update() {
    if (m_enabled && m_desktop->input_enabled()) {
        const std::int32_t now = zone_at_mouse();
        if (now != m_zone) {
            m_zone = now;
            place_tooltip();
        }
        return;
    }
    close_tooltip();
}

void ChangeLocationManager::on_bad_click(const logic::GameAction&) {
    const std::int32_t k = m_zone;
    Interface* hud = m_desktop->interface().get();
    if (k == zone_left || k == zone_right) {
        const LevelMapScreen::LevelButtonPtr button = neighbour(k);
        // The order of the tests below matters: on_campaign leaves the level, so it comes last,
        // once the target button and the map are known, and the map gets its click only if it
        // returns true.
        const boost::shared_ptr<LevelMapScreen> campaign = m_campaign_screen.lock();
        // Held here: leaving the level may drop the desktop and this manager with it.
        if (button && hud && campaign && hud->on_campaign())
            campaign->on_level_click(*button);
    } else if (k == zone_bottom && hud) {
        hud->on_campaign();
    }
}

} // namespace tarvo::game::gui
