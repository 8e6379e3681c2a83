/*
 * Decides on each update which scene object should have its title shown, and asks for the tooltip
 * through a game packet. Updates and bad clicks both end in show_tooltip_for, which hides the old
 * tooltip, requests the new one and remembers the object. That remembered object is the shared
 * state: it stops repeated requests and is cleared when the tooltip reports its expiry. Objects
 * are held by weak references, so one that dies counts as none.
 */
#include "logic/game/ObjsTooltipsManager.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/objects/ObjEvents.h"
#include "logic/objects/ObjReaction.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/TooltipInterface.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::logic {

namespace {

Factory<ObjsTooltipsManager>
    g_objs_tooltips_manager_factory("class tarvo::game::logic::ObjsTooltipsManager");

float skin_float(const char* attr, float fallback) {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->float_variator_(ObjsTooltipsManager::skin_node, attr, true, fallback)
                : fallback;
}

// A reaction of the current state scripts a tooltip of the object's own.
bool has_own_tooltip(const MaterialObj& obj) {
    // Looks at the current state only, so the answer can change when the object changes state.
    const std::vector<ObjReaction>& reactions = obj.curr_state_reactions();
    return std::any_of(reactions.begin(), reactions.end(),
                       [](const ObjReaction& r) { return r.action.type == obj_action_tooltip; });
}

} // namespace

const char* const ObjsTooltipsManager::skin_node = "menu/game/ObjsTooltipsManager";

bool ObjsTooltipsManager::enabled_by_skin() {
    popcap::Skin* skin = popcap::skin();
    return skin && skin->bool_value(skin_node, "enabled", false);
}

ObjsTooltipsManager::ObjsTooltipsManager()
    : m_alive(boost::make_shared<ObjsTooltipsManager*>(this)) {}

// The copy gets an m_alive of its own, pointing to itself. The notifier it shares still refers to
// the original, so an expiry clears the original's current object and not the copy's.
ObjsTooltipsManager::ObjsTooltipsManager(const ObjsTooltipsManager& other)
    : Obj(other), m_client(), m_alive(boost::make_shared<ObjsTooltipsManager*>(this)),
      m_expiry_notifier(other.m_expiry_notifier), m_shown_tooltip(other.m_shown_tooltip),
      m_shown_at(other.m_shown_at), m_current_obj(other.m_current_obj),
      m_last_cursor(other.m_last_cursor), m_last_move_time(other.m_last_move_time) {}

void ObjsTooltipsManager::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
}

void ObjsTooltipsManager::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t ignored = 0;
    io::read_pod1(in, ignored);
}

void ObjsTooltipsManager::connect() {
    GamePacketSender* sender = m_game ? m_game->game_packet_sender() : nullptr;
    if (!sender) {
        soft_check("game_packet_sender_");
        return;
    }
    m_client.set_sender(sender);
    m_client.subscribe(GamePacketType::bad_click,
                       [this](const GameAction& packet) { on_bad_click(packet); });
}

boost::shared_ptr<MaterialObj> ObjsTooltipsManager::obj_under_cursor() const {
    return m_game ? m_game->objs_map().find_obj(*m_game, m_game->cursor_position()).lock()
                  : boost::shared_ptr<MaterialObj>();
}

void ObjsTooltipsManager::show_tooltip_for(const boost::shared_ptr<MaterialObj>& obj) {
    // The same object, or none after none (an object that died counts as none).
    if (obj == m_current_obj.lock())
        return;
    // The old tooltip may already be gone or have no handler, so both are checked before hiding.
    if (const auto shown = m_shown_tooltip.lock())
        if (shown->hide_tooltip_handler)
            shown->hide_tooltip_handler();
    std::string title_key;
    if (obj)
        if (const auto presentation = obj->presentation_data_curr())
            title_key = presentation->title_key.str();
    if (!title_key.empty() && m_game) {
        const boost::weak_ptr<ObjsTooltipsManager*> alive = m_alive;
        // Captures the weak reference instead of this, so a late call after the manager's end does
        // nothing. Clearing the current object lets the same object be given a tooltip again.
        m_expiry_notifier = boost::make_shared<TooltipManagerInterface>([alive] {
            if (const auto manager = alive.lock())
                (*manager)->m_current_obj.reset();
        });
        const math::Point2<float> cursor = m_game->cursor_position();
        auto request = boost::make_shared<GameActionCreateTooltip>(
            std::string(skin_node) + "/tooltip", std::string(),
            math::Point2<int>(int(cursor.x), int(cursor.y)), m_expiry_notifier);
        request->title_key = title_key;
        m_game->action(GameAction(GamePacketType::create_tooltip, request));
        // The receiver fills in tooltip_interface during the broadcast, so it can be read only
        // after action returns.
        m_shown_tooltip = request->tooltip_interface;
        m_shown_at = cursor;
    }
    // Stored even when the object has no title, so that later updates do not hide and look it up
    // again. It comes last so that an expiry reported while the old tooltip is hidden cannot clear
    // the new object.
    m_current_obj = obj;
}

void ObjsTooltipsManager::update(float) {
    if (!m_game)
        return;
    const math::Point2<float> cursor = m_game->cursor_position();
    if (cursor.x != m_last_cursor.x || cursor.y != m_last_cursor.y) {
        m_last_cursor = cursor;
        m_last_move_time = m_game->time();
    }
    const boost::shared_ptr<MaterialObj> under = obj_under_cursor();
    // The wait is in game time: after a last move at 10 with the default of 3, the tooltip is due
    // from 13 on. The infinite starting time keeps this false until a move is seen. Repeated calls
    // for the same object return early.
    if (under && m_game->time() >= m_last_move_time + skin_float("time_for_tooltip", 3.0f) &&
        !has_own_tooltip(*under)) {
        show_tooltip_for(under);
        return;
    }
    const boost::shared_ptr<MaterialObj> current = m_current_obj.lock();
    if (!current)
        return;
    // Leaving the object hides its tooltip at once; the next object has to wait for the cursor to
    // rest.
    if (under != current) {
        show_tooltip_for(nullptr);
        return;
    }
    const float distance = skin_float("tooltip_hide_distance", 20.0f);
    const float dx = cursor.x - m_shown_at.x;
    const float dy = cursor.y - m_shown_at.y;
    // Compares squares to avoid a root. At the default of 20, an offset of 12 and 16 gives 400 and
    // stays, while 13 and 16 gives 425 and hides.
    if (dx * dx + dy * dy > distance * distance)
        show_tooltip_for(nullptr);
}

// A click shows the title without the resting time. A click on the object already current changes
// nothing, and one on empty space or on an object with its own tooltip only hides.
void ObjsTooltipsManager::on_bad_click(const GameAction&) {
    const boost::shared_ptr<MaterialObj> under = obj_under_cursor();
    if (under == m_current_obj.lock())
        return;
    show_tooltip_for(nullptr);
    if (under && !has_own_tooltip(*under))
        show_tooltip_for(under);
}

} // namespace tarvo::game::logic
