/*
 * Handles a take packet from start to end: the leaving effect, then the prize, the sound and the
 * tip progress. Questions go out as packets with shared data, and the answer is read from that
 * data as soon as send returns, so a receiver has to fill it in during the call. The effect is a
 * flight if a target answers, else the fades the skin enables; a prize goes to a receiver, to the
 * purse or straight to payment.
 */
#include "Gui/game/desktop/DesktopTake.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/desktop/GameSounds.h"

#include "Core/CampaignBase.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/StarEffect.h"
#include "Gui/scene/flights/ObjDisappearanceRenderers.h"
#include "Gui/scene/flights/PurseRenderer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/scene/tasks/TaskElementGroupRenderers.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/RandomSounds.h"

#include <boost/make_shared.hpp>

#include <exception>
#include <string>

namespace tarvo::game::gui {

namespace {

using logic::GamePacketType;

const char* const take_effects_node = "menu/game/take_obj_effects";
const char* const flight_node = "menu/TaskElementInterface_TakeObjRenderer";
const char* const purse_node = "menu/game/PurseRenderer";

// A missing common skin or key counts as false, so what hangs on a flag stays off until a skin
// enables it.
bool skin_flag(const std::string& node, const char* key) {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value(node, key, false);
}

// min when both are equal; else min + rand() % (max - min): the maximum itself is never drawn.
int draw_prize(const core::CampaignBase::ScoreGroup& group) {
    // The check also covers a maximum below the minimum and keeps the divisor above zero. With 10
    // and 15, a non-negative rand leaves a remainder of 0 to 4, so the draw gives 10 to 14.
    if (group.max <= group.min)
        return group.min;
    return group.min + os::rand() % (group.max - group.min);
}

} // namespace

DesktopTake::DesktopTake(GameDesktop& desktop) : m_desktop(desktop) {}

// Without a sender the packet is dropped, and a query sent this way stays unanswered.
void DesktopTake::send(const logic::GameAction& action) {
    if (logic::GamePacketSender* sender = m_desktop.scene_packet_sender())
        sender->send_packet(action);
}

void DesktopTake::on_take_obj(const logic::GameAction& action) {
    const auto* take = action.data<logic::GameActionTakeObj>();
    if (!take || !take->obj)
        return;
    // Looked up before the effects run; further down it only tells whether the object had a
    // renderer, which a prize requires.
    const boost::shared_ptr<BasicGameRenderer> renderer = m_desktop.renderer_of(take->obj);
    effects(*take);

    core::Session* session = m_desktop.session();
    core::CampaignBase* campaign = session ? session->campaign() : nullptr;
    const std::int32_t group = take->obj->obj_creation_data().score_group;
    // With three groups, 0 to 2 pass while -1 and 3 give no prize. The sign is tested before the
    // cast, which would turn a negative number into a huge one.
    if (renderer && campaign && group >= 0 && std::size_t(group) < campaign->score_groups.size()) {
        const int amount = draw_prize(campaign->score_groups[std::size_t(group)]);
        if (amount > 0) {
            auto prize = boost::make_shared<logic::GameActionData_TakeObjScorePrize>(amount);
            send(logic::GameAction(GamePacketType::take_obj_score_prize, prize));
            // The packet shares this object, so a receiver claims the prize by clearing the flag
            // before send returns. show_prize is then skipped, as it leads to a payment of its
            // own.
            if (prize->unclaimed)
                show_prize(amount);
        }
    }

    lib::play_sound_rand(take->is_item ? game_sounds::take_obj_to_inventory
                                       : game_sounds::take_obj);
    if (const auto data = take->obj->presentation_data_curr())
        m_desktop.game().add_tip_progress(data->tip_progress);
}

void DesktopTake::show_prize(int amount) {
    if (skin_flag(purse_node, "enable")) {
        // The return inside the try keeps the two ways apart: either the purse takes the amount or
        // the payment below does. A purse that cannot be built is logged and ends in the payment.
        try {
            m_desktop.add_renderer(boost::make_shared<PurseRenderer>(&m_desktop, amount));
            return;
        } catch (const std::exception& e) {
            log_error_channel.record() << "The purse of a prize of " << amount
                                       << " is not shown: " << e.what() << std::endl;
        }
    }
    // Nobody carries the prize to the score: it is paid at once.
    pay_taken_coins(&m_desktop, amount);
}

void DesktopTake::effects(const logic::GameActionTakeObj& take) {
    auto* renderer = dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(take.obj).get());
    if (!renderer)
        return;
    ObjDrawer& drawer = renderer->obj_drawer();
    // Without a picture there is no effect at all: the flights and the brush fade show it, and the
    // contour fade makes its stars from it.
    const boost::shared_ptr<Sexy::MemoryImage> image = presentation_snapshot(drawer);
    if (!image)
        return;
    const math::Point2<float> position = presentation_top_left(drawer);

    // Set only when a flight was added; while it is false the fades below still get their turn. An
    // object that no task wants skips both queries.
    bool target_found = false;
    if (logic::TaskElementManagerBase* manager = take.task_element_want_take_obj) {
        auto item = boost::make_shared<GameAction_GetTaskElementGroupRendererItem>(manager);
        send(logic::GameAction(GamePacketType::query_task_element_group_renderer_item, item));
        if (fly_into_group(*item, image, position)) {
            target_found = true;
        } else if (skin_flag(flight_node, "enabled")) {
            auto query = boost::make_shared<GameAction_GetTaskElementInterface>(manager);
            send(logic::GameAction(GamePacketType::query_task_element_interface, query));
            // The answer is a weak reference, so an unanswered query and a target that is already
            // gone look the same here, and both lead to the fades.
            if (!query->answer.expired()) {
                m_desktop.add_renderer(boost::make_shared<TaskElementInterface_TakeObjRenderer>(
                    &m_desktop, image, position, query->answer));
                target_found = true;
            }
        }
    }
    if (target_found)
        return;
    // The two fades are tested independently, so a skin that enables both gets both for one
    // object.
    if (skin_flag(std::string(take_effects_node) + "/ObjDisappearanceByContourAndAlphaRenderer",
                  "enable")) {
        const boost::shared_ptr<PresentationDrawer> current = current_drawer(drawer);
        const float factor = current ? contour_factor(current->m_transform) : 0.0f;
        m_desktop.add_renderer(boost::make_shared<ObjDisappearanceByContourAndAlphaRenderer>(
            &m_desktop, renderer->layer, drawer, make_take_obj_stars(*image, factor, position),
            take.obj->placement()));
    }
    const std::string brush_node = std::string(take_effects_node) + "/TakeObjEffectBrush";
    if (skin_flag(brush_node, "enable"))
        m_desktop.add_renderer(boost::make_shared<ObjDisappearanceByBrushWithContourRenderer>(
            &m_desktop, renderer->layer, renderer->order, drawer, brush_node, image, position));
}

bool DesktopTake::fly_into_group(const GameAction_GetTaskElementGroupRendererItem& item,
                                 const boost::shared_ptr<Sexy::Image>& image,
                                 const math::Point2<float>& position) {
    if (item.answer.expired())
        return false;
    m_desktop.add_renderer(boost::make_shared<TaskElementGroup_TakeObjRenderer>(
        &m_desktop, image, position, item.answer, item.item_index));
    return true;
}

} // namespace tarvo::game::gui
