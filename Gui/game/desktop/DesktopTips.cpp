/*
 * Each frame the code looks up the object under the mouse, decides whether it is a candlestick
 * lacking something the player does not carry, and ends in either showing a tip or dropping it, so
 * at most one tooltip stands at a time. The names that identify a candlestick are cached for the
 * catalogue they came from. The tooltip is owned here and lent to the desktop as a child by raw
 * pointer, which is why it is detached before it is released.
 */
#include "Gui/game/desktop/DesktopTips.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "base/config/SharedKeys.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"

#include "logic/level/Plane.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"
#include "support/TooltipPlacement.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

const char* const tip_skin_path = "menu/tutor/tooltip";
// The tooltip's tail points from its corner this far beside the mouse.
const int tip_mouse_offset = 20;

} // namespace

DesktopTips::DesktopTips(GameDesktop& desktop) : m_desktop(desktop) {}

void DesktopTips::update() {
    logic::Game& game = m_desktop.game();
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    // The lookup may give no object; the cast of a null pointer is null too, so the one test below
    // covers both an empty spot and an object of another kind.
    const boost::shared_ptr<logic::MaterialObj> obj = game.objs_map().find_obj(game, mouse).lock();
    // Off every object the tip would stand next to nothing: it goes. Only a compound object
    // can be a candlestick.
    if (!boost::dynamic_pointer_cast<logic::CompoundObj>(obj)) {
        drop();
        return;
    }
    // Looked up once a catalogue: a catalogue without candlesticks reports it once.
    const boost::shared_ptr<logic::ObjsDataManager> catalogue = m_desktop.scene_objs_data_manager();
    // Compared by address: the names stay as they are for as long as the desktop hands out the
    // same catalogue object.
    if (catalogue.get() != m_names_catalogue) {
        m_names = logic::candle_lighting_names(*catalogue);
        m_names_catalogue = catalogue.get();
    }
    const logic::CandleLightingNames& names = m_names;
    const logic::GameInventory& taken = game.inventory();
    const std::string presentation = obj->presentation_curr_name().str();
    // A name that is empty must match nothing, hence the tests before each comparison. For
    // example, an unlit candlestick holding its candle asks for a match while the inventory lacks
    // the lighter; once the player carries one, both branches fail and the tip is dropped.
    if (!names.candlestick_presentation.empty() && presentation == names.candlestick_presentation &&
        !taken.has_item(names.candle))
        show("menu/tips/need_candle");
    else if (!names.candlestick_with_candle_presentation.empty() &&
             presentation == names.candlestick_with_candle_presentation && !obj->light_on() &&
             !taken.has_item(names.lighter))
        show("menu/tips/need_match");
    else
        drop();
}

// Called every frame while the tip applies, so the tooltip is rebuilt only when its text changes,
// and is otherwise just moved after the mouse. Without a skin the text is empty.
void DesktopTips::show(const char* text_key) {
    popcap::Skin* language = popcap::skin();
    const std::wstring text = language ? language->text(text_key) : std::wstring();
    if (!m_tooltip || m_tooltip->text() != text) {
        drop();
        m_tooltip = boost::make_shared<popcap::TextTooltip>(tip_skin_path, text);
        m_desktop.add_child(m_tooltip.get());
    }
    logic::config_screen_lx.sync();
    logic::config_screen_ly.sync();
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    lib::place_tooltip_near(
        *m_tooltip, int(mouse.x), int(mouse.y), tip_mouse_offset,
        math::RectI{0, 0, logic::config_screen_lx.value(), logic::config_screen_ly.value()});
}

// May be called with no tip up. The parent got a raw pointer from show, so the tooltip leaves it
// first and is released afterwards; the other order would leave the parent pointing at a freed
// control.
void DesktopTips::drop() {
    if (!m_tooltip)
        return;
    m_tooltip->detach_from_parent();
    m_tooltip.reset();
}

} // namespace tarvo::game::gui
