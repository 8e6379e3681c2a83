#pragma once
// The exits at the edges of a campaign level: a click on nothing in the left or right strip of
// the play area leaves for the previous or next level of the campaign map, one in the bottom
// strip for the map itself, as the heads-up campaign button does; while the mouse rests in a
// strip a tooltip names where it leads. Without a campaign map below the game screen the zones
// stay off.
#include "Gui/screens/LevelMapScreen.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <string>

namespace tarvo::game::logic {
struct GameAction;
struct TooltipInterface;
struct TooltipManagerInterface;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class GameDesktop;

class ChangeLocationManager {
public:
    enum Zone : std::int32_t { zone_none = 0, zone_left = 1, zone_right = 2, zone_bottom = 3 };

    explicit ChangeLocationManager(GameDesktop* desktop);
    ~ChangeLocationManager();
    ChangeLocationManager(const ChangeLocationManager&) = delete;
    ChangeLocationManager& operator=(const ChangeLocationManager&) = delete;

    // Once per playing frame: the zone under the mouse and its tooltip; with input off the
    // tooltip closes and the zone stays as it was.
    void update();
    // Packet 22: a click that took nothing leaves through the zone under the mouse.
    void on_bad_click(const logic::GameAction& action);

    // The map's button of the level before (left) or after (right) the desktop's level,
    // wrapping at both ends; empty without a map, with fewer than two buttons or when the map
    // does not list the level.
    LevelMapScreen::LevelButtonPtr neighbour(std::int32_t kind) const;
    std::string neighbour_name(std::int32_t kind) const;
    std::int32_t zone_at_mouse() const;
    // The zone of the last update as a cursor type: 19, 20, 21, else -1.
    int cursor_type() const;
    std::string zone_tooltip_path() const;
    std::wstring zone_tooltip_text() const;
    math::Point2<int> offset_absolute() const;
    math::Vector2<float> offset_relative() const;
    void place_tooltip();

    bool enabled() const { return m_enabled; }
    std::int32_t zone() const { return m_zone; }

    static const char* const skin_node;

private:
    void close_tooltip();

    GameDesktop* m_desktop;
    logic::GamePacketClient m_packets;
    boost::weak_ptr<LevelMapScreen> m_campaign_screen;
    boost::shared_ptr<logic::TooltipManagerInterface> m_tooltip_owner;
    boost::weak_ptr<logic::TooltipInterface> m_tooltip_closer;
    bool m_enabled = false;
    std::int32_t m_side_width = 10;
    std::int32_t m_bottom_height = 10;
    std::int32_t m_zone = zone_none;
};

} // namespace tarvo::game::gui
