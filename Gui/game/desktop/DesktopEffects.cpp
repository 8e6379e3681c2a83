/*
 * Answers level packets with something seen or heard on the desktop. The handlers that get a
 * packet share a pattern: take the typed payload, return quietly if it or something it names is
 * missing, then add a renderer to the desktop or play a sound. Nothing is remembered here between
 * calls, so whatever must last lives in the renderers handed over. An unlock packet also carries a
 * callback, which has to run on both the drawn and the undrawn path or the object would stay shut.
 */
#include "Gui/game/desktop/DesktopEffects.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/desktop/GameSounds.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/hud/Interface.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/scene/flights/SetCompoundPartRenderer.h"
#include "Gui/scene/objects/AnimationRenderer.h"
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/scene/DynamicObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

namespace {

// The trailing slash matters: the sound's name is appended directly.
const char* const change_state_sound_folder = "data/Sound/Game/";
const char* const bonus_fail_key = "menu/game/interface/BonusTask/fail";
const char* const bonus_fail_colour_node = "menu/game/text_colors/bonus_task_fail";
const char* const obj_appearance_node =
    "menu/game/task/TaskElementPlaceObjects/obj_appearance/params";

} // namespace

DesktopEffects::DesktopEffects(GameDesktop& desktop) : m_desktop(desktop) {}

void DesktopEffects::on_animation(const logic::GameAction& action) {
    const auto* animation = action.data<logic::GameActionAnimation>();
    if (!animation)
        return;
    m_desktop.add_renderer(boost::make_shared<AnimationRenderer>(
        &m_desktop, BasicStrDup<char>(animation->animation_file_name), animation->placement,
        animation->animation_time));
}

void DesktopEffects::on_dyn_obj_unlock(const logic::GameAction& action) {
    auto* unlock = action.data<logic::GameActionDynObjUnlock>();
    // A packet already marked finished is passed over, so its callback does not run a second time
    // from here.
    if (!unlock || unlock->finished || !unlock->dyn_obj)
        return;
    // A missing renderer, or one that is not an ObjRenderer, gives a null pointer and so no image.
    // An image therefore proves the renderer too, which the code below relies on when it asks for
    // the drawer again.
    auto* renderer = dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(unlock->dyn_obj).get());
    const boost::shared_ptr<Sexy::MemoryImage> image =
        renderer ? presentation_snapshot(renderer->obj_drawer()) : nullptr;
    if (!image) {
        // Nothing to open on screen: the object opens at once, or its level could never end.
        unlock->finished = true;
        // The packet is marked finished before the callback runs, so code called from it already
        // sees the final state. The callback may be empty.
        if (unlock->on_complete)
            unlock->on_complete();
        return;
    }
    // The effect calls back once it has played (or is dropped), and the object opens then.
    m_desktop.add_renderer(
        create_open_obj_effect(&m_desktop, *image, presentation_top_left(renderer->obj_drawer()),
                               unlock->dyn_obj->placement(), unlock->on_complete));
    popcap::play_sound(game_sounds::dyn_obj_unlock, false, false);
}

void DesktopEffects::play_change_state_sound(const logic::GameAction& action) {
    const auto* change = action.data<logic::GameActionData_DynObjChangeState>();
    const boost::shared_ptr<logic::DynamicObj> obj =
        change ? change->dyn_obj.lock() : boost::shared_ptr<logic::DynamicObj>();
    if (!obj)
        return;
    const std::string& sound = obj->dyn_obj_data().change_state_sound;
    const long count = long(obj->states().size());
    if (sound.empty() || count == 0)
        return;
    // The recordings are numbered by the state the object left, counted cyclically.
    long n = long(obj->state()) - 1;
    // With three states, state 0 gives -1 and wraps to 2, state 1 gives 0 and state 2 gives 1. The
    // test for a zero count above must stay: with nothing to add or take away these loops would
    // not end.
    while (n < 0)
        n += count;
    while (n >= count)
        n -= count;
    // A sound named door and the number 2 make data/Sound/Game/door_2.
    popcap::play_sound(change_state_sound_folder + sound + "_" + std::to_string(n), false, false);
}

void DesktopEffects::on_obj_placed(const logic::GameAction& action) {
    // An object that is already gone, or is drawn by another kind of renderer, gets no appearance
    // effect.
    if (const auto* placed = action.data<logic::GameActionData_ObjPlaced>())
        if (const auto appear = placed->obj_appear.lock())
            if (auto* renderer =
                    dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(appear.get()).get()))
                renderer->start_appearance(obj_appearance_node);
}

void DesktopEffects::on_task_element_shown(const logic::GameAction& action) {
    const auto* shown = action.data<logic::GameActionData_Value<int>>();
    const boost::shared_ptr<logic::TaskList>& list = m_desktop.game().task_list();
    if (!shown || !m_desktop.interface() || !list || shown->value < 0 ||
        std::size_t(shown->value) >= list->size())
        return;
    const auto element = boost::dynamic_pointer_cast<logic::TaskElementCompoundComplete>(
        list->element(std::size_t(shown->value)));
    if (!element || element->type != logic::task_element_compound_complete || !element->draw_items)
        return;
    // Panels are matched by the element itself, not by the line's index in the list.
    for (const RendererList::RendererPtr& renderer : m_desktop.renderers().renderers())
        if (const auto panel = boost::dynamic_pointer_cast<CompoundObjItemsRenderer>(renderer))
            if (panel->element() == element)
                return;
    m_desktop.add_renderer(boost::make_shared<CompoundObjItemsRenderer>(&m_desktop, element));
}

void DesktopEffects::on_set_compound_part(const logic::GameAction& action) {
    if (const auto* payload = action.data<logic::GameActionData_SetCompoundPart>())
        m_desktop.add_renderer(create_set_compound_part_renderer(&m_desktop, *payload));
}

void DesktopEffects::on_bonus_task_complete(const logic::GameAction& action,
                                            core::CampaignProgressBase* campaign) {
    const auto* done = action.data<logic::GameActionData_BonusTaskComplete>();
    const boost::shared_ptr<Interface>& panel = m_desktop.interface();
    if (!done || !panel)
        return;
    // Without a campaign nothing is added to the score, yet the prize still pops up and sounds.
    // Without the interface the method has already returned and no prize is paid.
    if (campaign)
        campaign->inc_score(done->prize, core::score_event_bonus_task);
    m_desktop.add_renderer(
        create_pop_up_score_renderer(&m_desktop, done->prize, panel->bonus_task_rect().center()));
    popcap::play_sound(game_sounds::bonus_task_success, false, false);
}

void DesktopEffects::on_bonus_task_failed() {
    const boost::shared_ptr<Interface>& panel = m_desktop.interface();
    if (!panel)
        return;
    popcap::Skin* language = popcap::skin();
    popcap::Skin* common = popcap::common_skin();
    std::vector<std::wstring> lines;
    if (language)
        lines.push_back(language->text(bonus_fail_key));
    // One key serves twice, for the text in the language skin and for the font in the common one.
    // Without the common skin the font is null and the colour opaque black.
    Sexy::Font* font = common ? common->font_by_node(bonus_fail_key) : nullptr;
    const Sexy::Color colour =
        common ? common->color(bonus_fail_colour_node) : Sexy::Color(0, 0, 0, 255);
    const math::Point2<int> centre = panel->bonus_task_rect().center();
    m_desktop.add_renderer(boost::make_shared<TextRenderer>(
        &m_desktop, -1, std::move(lines), math::Point2<float>(float(centre.x), float(centre.y)),
        font, colour.m_red, colour.m_green, colour.m_blue, colour.m_alpha));
    popcap::play_sound(game_sounds::bonus_task_fail, false, false);
}

} // namespace tarvo::game::gui
