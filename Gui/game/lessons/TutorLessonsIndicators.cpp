/*
 * Decides when the hints for the tip button, the candle puzzle's objects, the clock and the score
 * may appear, and builds their tooltips. Packet handlers installed by attach() move deadlines,
 * remember the puzzle object, close tooltips or finish a lesson. collect_regions() then compares
 * the deadline with gui::lesson_now() and returns one tooltip, or an empty list when it is not yet
 * time. Closing a tooltip feeds back through a callback: the tip and object lessons set a new
 * deadline, while the clock and score lessons become learned. The object lessons need
 * level_objs_created before they have anything to point at.
 */
#include "Gui/game/lessons/TutorLessonsIndicators.h"

#include "Core/CampaignPlayer.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/hud/Interface.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/DrawingFunctions.h"

#include <algorithm>

namespace tarvo::game {

using gui::TutorRegion;
using logic::GamePacketType;

namespace {

const char* const tip_node = "menu/tutor/TutorLesson_Tip";
const char* const obj_node = "menu/tutor/TutorLesson_Obj";
const char* const time_node = "menu/tutor/TutorLesson_Time";

// A pointer at the middle of a heads-up indicator, the region of the indicator's skin node
// left undimmed; nothing while the indicator has no size.
TutorTooltips indicator_tooltip(const math::RectI& rect, const std::string& region_node,
                                const std::string& image, const std::wstring& text,
                                const boost::function<void()>& on_close) {
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
        return {};
    auto tooltip = gui::make_pointer_tooltip(text, rect.center(),
                                             gui::skin_region(region_node, image), gui::close_self);
    tooltip->set_on_close(on_close);
    return {tooltip};
}

// Set while a compound object's change closes the object lessons' tooltips: that close is
// no dismissal, so no reminder is armed.
bool closing_for_compound_change = false;

} // namespace

// ---------------------------------------------------------------------------------------------

TutorLesson_Tip::TutorLesson_Tip() : TutorLessonGameBasic(lesson_id) {}

TutorLesson_Tip::~TutorLesson_Tip() = default;

void TutorLesson_Tip::attach() {
    TutorLessonGameBasic::attach();
    if (manager())
        m_client.set_sender(manager()->game_packet_sender());
    // The first showing has its own, longer default wait: created at 10 with no skin value, the
    // lesson falls due at 2010.
    m_client.subscribe(GamePacketType::level_objs_created, [this](const logic::GameAction&) {
        m_due_time = gui::lesson_now(*this) + gui::lesson_float(tip_node, "time_to_teach", 2000);
    });
    // Each take restarts the wait instead of adding to it. With the default 180, takes at 100 and
    // 250 leave the deadline at 430, so a player who keeps finding objects is not interrupted.
    m_client.subscribe(GamePacketType::take_obj, [this](const logic::GameAction&) {
        m_due_time = gui::lesson_now(*this) + gui::lesson_float(tip_node, "remind_interval", 180);
    });
    // Using the hint makes an open tooltip pointless, so it is closed here as well as postponed.
    // It does not finish the lesson; only the showing count does that.
    m_client.subscribe(GamePacketType::tip_used, [this](const logic::GameAction&) {
        close_shown_tooltips();
        m_due_time = gui::lesson_now(*this) + gui::lesson_float(tip_node, "remind_interval", 180);
    });
}

// Runs its checks in order: showings used up, deadline, panel present, then which form of tooltip
// fits. An empty list leaves the lesson open for a later call, except in the first case, where it
// is marked learned.
TutorTooltips TutorLesson_Tip::collect_regions() {
    core::CampaignPlayer* player = manager() ? manager()->campaign_player() : nullptr;
    // A damaged record's negative count reads as none.
    const auto taught =
        std::uint32_t(std::max<std::int32_t>(0, player ? player->lesson_teach_count(id()) : 0));
    popcap::Skin* common = popcap::common_skin();
    const int teach_times = common ? common->int_value(tip_node, "teach_times", 3) : 3;
    // With the default of 3, counts 0, 1 and 2 still allow a showing and 3 retires the lesson.
    // This is tested before the deadline, so a used-up lesson is retired without waiting for it.
    if (taught >= std::uint32_t(teach_times)) {
        mark_learned();
        return {};
    }
    if (m_due_time > gui::lesson_now(*this))
        return {};
    gui::Interface* hud = gui::lesson_hud(*this);
    if (!hud)
        return {};
    const math::RectI rect = hud->tip_button_rect();
    const std::wstring text = gui::lesson_text("menu/tutor/tip");
    gui::TutorTooltipPtr tooltip;
    // A button of at least one pixel each way can be pointed at. If it has no picture, the region
    // keeps its position but carries no image.
    if (rect.right - rect.left >= 1 && rect.bottom - rect.top >= 1) {
        TutorRegion region;
        region.x = rect.left;
        region.y = rect.top;
        // The button's normal picture, copied: the overlay cuts it out of the veil.
        if (auto* button = dynamic_cast<popcap::ImageTextPushButton*>(hud->tip_button()))
            if (Sexy::Image* normal = button->state_image(0))
                region.image = lib::copy_to_memory_image(normal);
        // The tooltip points at the button's centre, while the region is anchored at its top left
        // corner, where the copied picture belongs.
        tooltip = gui::make_pointer_tooltip(text, rect.center(), region, gui::close_self);
    } else if (common && manager() && manager()->control() &&
               common->bool_value("menu/game", "tip_if_click_on_task_element", false)) {
        // Without a visible button the hint can still be taught if the skin lets a click on a task
        // element serve as one. There is nothing to point at then, so the text is centred on the
        // control.
        tooltip = gui::make_centered_tooltip(text, gui::control_rect(*manager()->control()),
                                             gui::close_self);
    } else {
        return {};
    }
    // The tooltip keeps a callback that captures this, so it goes through m_life. Moving the
    // deadline here matters: the old one has already passed, and the next collect_regions() would
    // otherwise offer the tooltip again at once.
    tooltip->set_on_close(m_life.guard([this] {
        m_due_time = gui::lesson_now(*this) + gui::lesson_float(tip_node, "remind_interval", 180);
    }));
    return {tooltip};
}

// ---------------------------------------------------------------------------------------------

TutorLesson_Obj::TutorLesson_Obj(std::int32_t id) : TutorLessonGameBasic(id) {}

TutorLesson_Obj::~TutorLesson_Obj() = default;

void TutorLesson_Obj::attach() {
    TutorLessonGameBasic::attach();
    if (manager())
        m_client.set_sender(manager()->game_packet_sender());
    m_client.subscribe(GamePacketType::level_objs_created,
                       [this](const logic::GameAction&) { on_level_objs_created(); });
    // A taken object is matched by its data name, not by pointer, so any object of that name
    // finishes the lesson.
    m_client.subscribe(GamePacketType::take_obj, [this](const logic::GameAction& p) {
        if (const auto* take = p.data<logic::GameActionTakeObj>())
            if (take->obj)
                on_obj_gone(take->obj->obj_data_id().str());
    });
    // Lighting counts as the other way to finish. The packet holds its object weakly, so a change
    // whose object has already gone is ignored.
    m_client.subscribe(GamePacketType::light_source_change, [this](const logic::GameAction& p) {
        if (const auto* change = p.data<logic::GameActionLightSourceChange>())
            if (const auto obj = change->obj.lock())
                on_obj_gone(obj->obj_data_id().str());
    });
    // Placing a candle changes the candlestick without finishing its lesson. The open tooltip
    // shows the old state, so it is closed, and collect_regions() can pick the new text.
    m_client.subscribe(GamePacketType::compound_obj_changed, [this](const logic::GameAction& p) {
        const auto* change = p.data<logic::GameActionCompoundObjChanged>();
        if (!change || !change->compound || m_obj_name.empty() ||
            change->compound->obj_data_id().str() != m_obj_name)
            return;
        // The flag works because the close callback reads it during close_shown_tooltips(). It
        // must be cleared right after, since all the object lessons share it and a later real
        // dismissal has to set the reminder.
        closing_for_compound_change = true;
        close_shown_tooltips();
        closing_for_compound_change = false;
    });
}

// Chooses the object name and text for this lesson's id, then finds the object in the level. Names
// come from the level's own data, so this has to run again for each new set of objects.
void TutorLesson_Obj::on_level_objs_created() {
    logic::Game* level = game();
    if (!level)
        return;
    const logic::CandleLightingNames& names =
        logic::candle_lighting_names(level->objs_data_manager());
    switch (id()) {
    case 24:
        m_obj_name = names.candlestick;
        m_text = gui::lesson_text("menu/tutor/candlestick");
        break;
    case 25:
        m_obj_name = names.candle;
        m_text = gui::lesson_text("menu/tutor/candle");
        break;
    default:
        m_obj_name = names.lighter;
        m_text = gui::lesson_text("menu/tutor/match");
        break;
    }
    // Drops the previous level's object first, so a level without the puzzle leaves nothing to
    // point at.
    m_obj.reset();
    if (m_obj_name.empty())
        return;
    // The loop does not stop at a match, so among several objects of the same name the last one is
    // used.
    for (const logic::Game::ObjPtr& o : level->objs())
        if (auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(o))
            if (material->obj_data_id().str() == m_obj_name)
                m_obj = material;
}

void TutorLesson_Obj::on_obj_gone(const std::string& name) {
    if (m_obj_name.empty() || name != m_obj_name)
        return;
    close_shown_tooltips();
    mark_learned();
}

// Shows nothing until the object exists with a valid shape and the reminder time has passed. The
// candle and match need no more than that; the candlestick also depends on its current look and on
// the inventory.
TutorTooltips TutorLesson_Obj::collect_regions() {
    const auto obj = m_obj.lock();
    logic::Game* level = game();
    if (!obj || !level || !obj->shape() || !obj->shape()->is_valid())
        return {};
    if (m_remind_time > gui::lesson_now(*this))
        return {};
    bool show = true;
    if (id() == 24) {
        // An empty candlestick once a candle is in hand; one holding its candle once there is
        // something to light it with.
        const logic::CandleLightingNames& names =
            logic::candle_lighting_names(level->objs_data_manager());
        const std::string presentation = obj->presentation_curr_name().str();
        if (presentation == names.candlestick_presentation) {
            m_text = gui::lesson_text("menu/tutor/candlestick");
            show = level->inventory().has_item(names.candle);
        } else if (presentation == names.candlestick_with_candle_presentation) {
            m_text = gui::lesson_text("menu/tutor/candlestick_with_candle");
            show = level->inventory().has_item(names.lighter);
        } else {
            // Any other look, such as one that is neither empty nor merely holding a candle, has
            // no text, so nothing is shown.
            show = false;
        }
    }
    const math::Rect box = obj->shape()->visible_box();
    // The middle of the visible box, cut to whole pixels: edges 10.5 and 21 give 15.75, hence 15.
    // tooltip_text() reads m_target, so it has to be set before that call.
    m_target = math::Point2<int>(int((box.x0 + box.x1) * 0.5f), int((box.y0 + box.y1) * 0.5f));
    return show ? tooltip_text() : TutorTooltips();
}

// Relies on collect_regions() having refreshed m_text and m_target. Without a desktop or a
// matching renderer the region stays empty, but the tooltip is still made.
TutorTooltips TutorLesson_Obj::tooltip_text() {
    TutorRegion region;
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    const auto obj = m_obj.lock();
    if (desktop && obj)
        if (const auto renderer =
                boost::dynamic_pointer_cast<gui::ObjRenderer>(desktop->renderer_of(obj.get()))) {
            const math::Point2<float> at = gui::presentation_top_left(renderer->obj_drawer());
            region.x = int(at.x);
            region.y = int(at.y);
            region.image = gui::presentation_snapshot(renderer->obj_drawer());
        }
    auto tooltip =
        gui::make_lit_pointer_tooltip(m_text, manager(), m_target, region, gui::close_self);
    // A dismissal only postpones the lesson; taking or lighting the object is what finishes it.
    // After a compound change the old reminder time stands, so the next text can follow without a
    // new wait.
    tooltip->set_on_close(m_life.guard([this] {
        if (!closing_for_compound_change)
            m_remind_time =
                gui::lesson_now(*this) + gui::lesson_float(obj_node, "remind_interval", 30);
    }));
    return {tooltip};
}

// ---------------------------------------------------------------------------------------------

TutorLesson_Time::TutorLesson_Time() : TutorLessonGameBasic(lesson_id) {}

TutorLesson_Time::~TutorLesson_Time() = default;

// Needs no packets: the skin's delay is compared directly with the lesson clock at each call. One
// closing finishes the lesson, and a clock without a size simply leaves it pending.
TutorTooltips TutorLesson_Time::collect_regions() {
    if (gui::lesson_float(time_node, "time_to_teach", 30) > gui::lesson_now(*this))
        return {};
    gui::Interface* hud = gui::lesson_hud(*this);
    if (!hud)
        return {};
    return indicator_tooltip(hud->time_rect(), "menu/game/interface/time/region_without_dark",
                             "data/Gui/Images/game_time_region_without_dark",
                             gui::lesson_text("menu/tutor/time"),
                             m_life.guard([this] { mark_learned(); }));
}

// ---------------------------------------------------------------------------------------------

const char* const TutorLesson_Score::skin_node = "menu/tutor/TutorLesson_Score";

TutorLesson_Score::TutorLesson_Score() : TutorLessonGameBasic(lesson_id) {
    // Read once at construction, unlike the clock lesson's delay. The flag records whether the
    // value was found, so the initial 0 cannot be mistaken for a lesson due immediately.
    m_has_time_to_teach = read_required_float(skin_node, "time_to_teach", m_time_to_teach);
}

TutorLesson_Score::~TutorLesson_Score() = default;

TutorTooltips TutorLesson_Score::collect_regions() {
    if (!m_has_time_to_teach || m_time_to_teach > gui::lesson_now(*this))
        return {};
    return regions_without_dark();
}

std::wstring TutorLesson_Score::tooltip_text() {
    return gui::lesson_text("menu/tutor/score");
}

// Kept apart from the time check in collect_regions(), so a derived lesson can replace the tooltip
// or just its text and keep the same timing.
TutorTooltips TutorLesson_Score::regions_without_dark() {
    gui::Interface* hud = gui::lesson_hud(*this);
    if (!hud)
        return {};
    return indicator_tooltip(hud->score_rect(), "menu/game/interface/score/region_without_dark",
                             "data/Gui/Images/score_region_without_dark", tooltip_text(),
                             m_life.guard([this] { mark_learned(); }));
}

} // namespace tarvo::game
