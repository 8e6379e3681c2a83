// The candlestick's standing tips: resting the mouse on a candlestick tells what it still
// needs, the candle or the match to light it.
#include "Gui/game/GameDesktopImpl.h"

#include "logic/level/Plane.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"
#include "support/TooltipPlacement.h"

namespace tarvo::game::gui {

namespace {

const char* const tip_skin_path = "menu/tutor/tooltip";
// The tooltip's tail points from its corner this far beside the mouse.
const int tip_mouse_offset = 20;

} // namespace

void GameDesktop::Impl_::update_tips() {
    const math::Point2<float> mouse = mouse_position();
    const boost::shared_ptr<logic::MaterialObj> obj =
        m_game.objs_map().find_obj(m_game, mouse).lock();
    // Off every object the tip would stand next to nothing: it goes. Only a compound object
    // can be a candlestick.
    if (!boost::dynamic_pointer_cast<logic::CompoundObj>(obj)) {
        drop_tip();
        return;
    }
    // Looked up once a catalogue: a catalogue without candlesticks reports it once.
    const boost::shared_ptr<logic::ObjsDataManager> catalogue = objs_data_manager();
    if (catalogue.get() != tip_names_catalogue) {
        tip_names = logic::candle_lighting_names(*catalogue);
        tip_names_catalogue = catalogue.get();
    }
    const logic::CandleLightingNames& names = tip_names;
    const logic::GameInventory& taken = m_game.inventory();
    const std::string presentation = obj->presentation_curr_name().str();
    if (!names.candlestick_presentation.empty() && presentation == names.candlestick_presentation &&
        !taken.has_item(names.candle))
        show_tip("menu/tips/need_candle");
    else if (!names.candlestick_with_candle_presentation.empty() &&
             presentation == names.candlestick_with_candle_presentation && !obj->light_on() &&
             !taken.has_item(names.lighter))
        show_tip("menu/tips/need_match");
    else
        drop_tip();
}

void GameDesktop::Impl_::show_tip(const char* text_key) {
    popcap::Skin* language = popcap::skin();
    const std::wstring text = language ? language->text(text_key) : std::wstring();
    if (!tip_tooltip || tip_tooltip->text() != text) {
        drop_tip();
        tip_tooltip = boost::make_shared<popcap::TextTooltip>(tip_skin_path, text);
        desktop->add_child(tip_tooltip.get());
    }
    logic::config_screen_lx.sync();
    logic::config_screen_ly.sync();
    const math::Point2<float> mouse = mouse_position();
    lib::place_tooltip_near(
        *tip_tooltip, int(mouse.x), int(mouse.y), tip_mouse_offset,
        math::RectI{0, 0, logic::config_screen_lx.value(), logic::config_screen_ly.value()});
}

void GameDesktop::Impl_::drop_tip() {
    if (!tip_tooltip)
        return;
    tip_tooltip->detach_from_parent();
    tip_tooltip.reset();
}

} // namespace tarvo::game::gui
