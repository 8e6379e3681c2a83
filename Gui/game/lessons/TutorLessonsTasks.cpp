/*
 * Teaches the task panel: the list for each play mode, hint images, compound elements and elements
 * that ask for objects to be placed, and registers these lessons together with the tip, object,
 * clock and score ones. Packets received after attach() record an element index and a due time, or
 * mark a lesson learned; collect_regions() turns that state into tooltips when the panel is ready.
 * Most state is checked again at that point, because the panel, the element or its place may be
 * unavailable. The place-objects lesson also runs a lighter hover form, which takes turns with its
 * full form.
 */
#include "Gui/game/lessons/TutorLessonsTasks.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/lessons/TutorLessonsIndicators.h"
#include "Gui/hud/Interface.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/scene/tasks/TaskPlaceObjectRenderer.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/scene/TooltipInterface.h"
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

namespace tarvo::game {

using gui::TutorRegion;
using logic::GamePacketType;

namespace {

const char* const tasks_list_node = "menu/tutor/TutorLesson_TasksList";
const char* const compound_text = "menu/tutor/TutorLesson_TaskElementCompoundComplete";
const char* const hover_tooltip_skin = "menu/game/ObjsTooltipsManager/tooltip";

// The element of the level's task list at the index, when it is of that kind.
boost::shared_ptr<logic::TaskElementBase> task_element(logic::Game& game, int index, int kind) {
    const boost::shared_ptr<logic::TaskList>& list = game.task_list();
    // The sign is tested before the conversion to size_t, so the -1 that payload_index() returns
    // for an unsuitable packet is rejected here.
    if (!list || index < 0 || std::size_t(index) >= list->size())
        return {};
    boost::shared_ptr<logic::TaskElementBase> element = list->element(std::size_t(index));
    return element && element->type == kind ? element : boost::shared_ptr<logic::TaskElementBase>();
}

// Gives -1 when the packet does not carry an int, which task_element() treats as no element.
int payload_index(const logic::GameAction& packet) {
    const auto* value = packet.data<logic::GameActionData_Value<int>>();
    return value ? value->value : -1;
}

// The renderer of the place the element's first object belongs to, asked over the bus.
boost::shared_ptr<gui::TaskPlaceObjectRenderer>
place_renderer(logic::GamePacketClient& client, const logic::TaskElementBase& element) {
    // Elements of another class, or with an empty item list, have no place to ask about; front()
    // below depends on this check.
    const auto* place = dynamic_cast<const logic::TaskElementPlaceObjects*>(&element);
    if (!place || place->items.empty())
        return {};
    auto query = boost::make_shared<gui::GameAction_GetTaskPlaceObjRenderer>(
        place->items.front().first, place->items.front().second);
    // The answer travels back inside the query object, so it is read only after send(). It is held
    // weakly: if nobody answered, or the renderer has gone, the caller gets null.
    client.send(logic::GameAction(GamePacketType::query_task_place_obj_renderer, query));
    return query->answer.lock();
}

// The middle of the place's outline, halves in whole pixels.
math::Point2<int> place_target(const gui::TaskPlaceObjectRenderer& renderer) {
    // The position is cut to whole pixels before half the size is added: a 31 by 20 outline at
    // (100.7, 50.2) gives (115, 60). Without an image the size counts as 0 and the target is the
    // corner itself.
    const math::Point2<float>& at = renderer.contour_position();
    const auto& image = renderer.contour_image();
    const int w = image ? image->GetWidth() : 0, h = image ? image->GetHeight() : 0;
    return {int(at.x) + w / 2, int(at.y) + h / 2};
}

// Gives the client the manager's packet sender before the lesson subscribes. A lesson without a
// manager leaves the client as it was.
void connect_to_session(TutorLesson& lesson, logic::GamePacketClient& client) {
    if (gui::TutorLessonsManager* manager = lesson.manager())
        client.set_sender(manager->game_packet_sender());
}

} // namespace

// The first argument of add() is separate from the lesson's own id: task list lessons 1 to 4 go in
// under 2 to 5, and object lessons 24 to 26 under 12 to 14. A new lesson needs a number not used
// here.
void add_task_tutor_lessons(gui::TutorLessonSet& set) {
    for (std::int32_t kind = 1; kind <= 4; ++kind)
        set.add(1 + kind, boost::make_shared<TutorLesson_TasksList>(kind));
    set.add(8, boost::make_shared<TutorLesson_Tip>());
    for (std::int32_t id = 24; id <= 26; ++id)
        set.add(12 + id - 24, boost::make_shared<TutorLesson_Obj>(id));
    set.add(16, boost::make_shared<TutorLesson_Time>());
    set.add(18, boost::make_shared<TutorLesson_Score>());
    set.add(20, boost::make_shared<TutorLesson_TaskElementHintImage>());
    set.add(21, boost::make_shared<TutorLesson_TaskElementCompoundComplete>());
    set.add(22, boost::make_shared<TutorLesson_TaskElementPlaceObjects>());
}

// ---------------------------------------------------------------------------------------------

TutorLesson_TasksList::TutorLesson_TasksList(std::int32_t id)
    : TutorLessonGameBasic(id), m_play_mode(play_mode_of(id)) {}

TutorLesson_TasksList::~TutorLesson_TasksList() = default;

// Ids count from 1 and play modes from 0, so id 1 gives mode 0 and id 5 gives mode 4. Anything
// else gives -1, which text_key() recognises as no mode.
std::int32_t TutorLesson_TasksList::play_mode_of(std::int32_t id) {
    return id >= 1 && id <= 5 ? id - 1 : -1;
}

// The order of the words is the numbering of the play modes, so it must not be rearranged. Mode 1
// gives "menu/tutor/search_pairs"; a mode outside 0 to 4 gives the bare prefix.
std::string TutorLesson_TasksList::text_key(std::int32_t play_mode) {
    static const char* const words[] = {"search_by_title", "search_pairs", "search_differences",
                                        "search_by_image", "search_by_keys"};
    return std::string("menu/tutor/") + (play_mode >= 0 && play_mode < 5 ? words[play_mode] : "");
}

void TutorLesson_TasksList::attach() {
    TutorLessonGameBasic::attach();
    connect_to_session(*this, m_client);
    // The wait is counted from the start of the level, not from the creation of the lesson.
    m_client.subscribe(GamePacketType::level_started, [this](const logic::GameAction&) {
        m_due_time =
            gui::lesson_now(*this) + gui::lesson_float(tasks_list_node, "time_to_teach", 10);
    });
    // A take proves the player understood this kind of list, so it finishes the lesson. The mode
    // check is needed because every list lesson hears the packet, and those for other modes must
    // stay unlearned.
    m_client.subscribe(GamePacketType::take_obj, [this](const logic::GameAction&) {
        gui::GameDesktop* desktop = gui::lesson_desktop(*this);
        if (desktop && desktop->game().play_mode() == m_play_mode) {
            close_shown_tooltips();
            mark_learned();
        }
    });
}

TutorTooltips TutorLesson_TasksList::collect_regions() {
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    if (!desktop || desktop->game().play_mode() != m_play_mode)
        return {};
    gui::Interface* hud = gui::lesson_hud(*this);
    const float now = gui::lesson_now(*this);
    // The count is checked before element 0 is asked for its alpha. Requiring 255 holds the
    // tooltip back until the first element is fully opaque, so it does not point at a list still
    // fading in.
    if (m_due_time > now || !hud || !hud->task_list_interface() ||
        hud->task_elements_count() == 0 || hud->task_element_alpha(0) != 255)
        return {};
    const TutorRegion region =
        gui::skin_region("menu/game/interface/tasks_list/region_without_dark",
                         "data/Gui/Images/tasks_list_region_without_dark");
    auto tooltip = gui::make_pointer_tooltip(gui::lesson_text(text_key(m_play_mode)),
                                             hud->task_list_interface()->elements_rect().center(),
                                             region, gui::close_self);
    // Closing only sets a reminder: with the default 30, a tooltip closed at 50 may return at 80.
    // Only a take in the matching mode finishes the lesson.
    tooltip->set_on_close(m_life.guard([this] {
        m_due_time =
            gui::lesson_now(*this) + gui::lesson_float(tasks_list_node, "remind_interval", 30);
    }));
    return {tooltip};
}

// ---------------------------------------------------------------------------------------------

const char* const TutorLesson_TaskElementHintImage::skin_node =
    "menu/tutor/TutorLesson_TaskElementHintImage";

// The first due time is the plain skin value, so it counts from the zero of the lesson clock;
// later ones are counted from the last take.
TutorLesson_TaskElementHintImage::TutorLesson_TaskElementHintImage()
    : TutorLessonGameBasic(lesson_id),
      m_due_time(gui::lesson_float(skin_node, "time_to_teach", 30)) {}

TutorLesson_TaskElementHintImage::~TutorLesson_TaskElementHintImage() = default;

void TutorLesson_TaskElementHintImage::attach() {
    TutorLessonGameBasic::attach();
    connect_to_session(*this, m_client);
    // Each take restarts the full wait, so the lesson reaches players who have found nothing for a
    // while.
    m_client.subscribe(GamePacketType::take_obj, [this](const logic::GameAction&) {
        m_due_time = gui::lesson_now(*this) + gui::lesson_float(skin_node, "time_to_teach", 30);
    });
}

TutorTooltips TutorLesson_TaskElementHintImage::collect_regions() {
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    gui::Interface* hud = gui::lesson_hud(*this);
    gui::TaskListInterface* panel = hud ? hud->task_list_interface() : nullptr;
    if (!desktop || !panel)
        return {};
    // Hovering over an element shows interest in it, so the tooltip appears at once, whatever is
    // left of the wait.
    const bool hovered = panel->element_at(desktop->scene_mouse_position()) != nullptr;
    if (!hovered && m_due_time > gui::lesson_now(*this))
        return {};
    // A panel without a laid-out size has no usable centre; the lesson stays pending until it has
    // one.
    const math::RectI layout = panel->current_layout().rect;
    if (layout.right - layout.left <= 0 || layout.bottom - layout.top <= 0)
        return {};
    const TutorRegion region =
        gui::skin_region(std::string(skin_node) + "/region_without_dark",
                         "data/Gui/Images/task_element_hint_image_region_without_dark");
    auto tooltip = gui::make_pointer_tooltip(gui::lesson_text(skin_node), layout.center(), region,
                                             gui::close_self);
    // Closing it once is enough; unlike the list lesson, this one sets no reminder.
    tooltip->set_on_close(m_life.guard([this] { mark_learned(); }));
    return {tooltip};
}

// ---------------------------------------------------------------------------------------------

TutorLesson_TaskElementCompoundComplete::TutorLesson_TaskElementCompoundComplete()
    : TutorLessonGameBasic(lesson_id) {}

TutorLesson_TaskElementCompoundComplete::~TutorLesson_TaskElementCompoundComplete() = default;

void TutorLesson_TaskElementCompoundComplete::attach() {
    TutorLessonGameBasic::attach();
    connect_to_session(*this, m_client);
    // Only an element of the compound kind starts the lesson. Its index is kept because the
    // tooltip is built later, in collect_regions(), and the due time is the current moment, so no
    // delay is added.
    m_client.subscribe(GamePacketType::task_element_item_shown, [this](const logic::GameAction& p) {
        gui::GameDesktop* desktop = gui::lesson_desktop(*this);
        const int index = payload_index(p);
        if (desktop &&
            task_element(desktop->game(), index, logic::task_element_compound_complete)) {
            m_element_index = index;
            m_due_time = gui::lesson_now(*this);
        }
    });
}

TutorTooltips TutorLesson_TaskElementCompoundComplete::collect_regions() {
    if (m_due_time > gui::lesson_now(*this))
        return {};
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    gui::Interface* hud = gui::lesson_hud(*this);
    math::Point2<int> target;
    TutorRegion region;
    // The panel is tested before it is dereferenced, and task_box_target() fills target and region
    // only for the use below. If it reports failure the lesson stays pending and can be tried
    // again.
    if (!desktop || !hud || !hud->task_list_interface() ||
        !gui::task_box_target(*hud->task_list_interface(), m_element_index, target, region))
        return {};
    auto tooltip = gui::make_lit_pointer_tooltip(gui::lesson_text(compound_text), manager(), target,
                                                 region, gui::close_self);
    tooltip->set_on_close(m_life.guard([this] { mark_learned(); }));
    return {tooltip};
}

// ---------------------------------------------------------------------------------------------

const char* const TutorLesson_TaskElementPlaceObjects::skin_node =
    "menu/tutor/TutorLesson_TaskElementPlaceObjects";

TutorLesson_TaskElementPlaceObjects::TutorLesson_TaskElementPlaceObjects()
    : TutorLessonGameBasic(lesson_id) {
    // Both hover tooltips are created with this one handler. When it runs, the full lesson counts
    // as closed, so a player who has read the hover text is not shown the same explanation again
    // under the veil.
    m_expiry_handler = boost::make_shared<logic::TooltipManagerInterface>(
        m_life.guard([this] { m_main_closed = true; }));
}

TutorLesson_TaskElementPlaceObjects::~TutorLesson_TaskElementPlaceObjects() = default;

void TutorLesson_TaskElementPlaceObjects::attach() {
    TutorLessonGameBasic::attach();
    connect_to_session(*this, m_client);
    // Once the full lesson is closed, further elements no longer move the index or the due time.
    // Hover tooltips do not depend on either and keep working.
    m_client.subscribe(GamePacketType::task_element_item_shown, [this](const logic::GameAction& p) {
        gui::GameDesktop* desktop = gui::lesson_desktop(*this);
        const int index = payload_index(p);
        if (!m_main_closed && desktop &&
            task_element(desktop->game(), index, logic::task_element_place_objects)) {
            m_element_index = index;
            m_due_time = gui::lesson_now(*this) + gui::lesson_float(skin_node, "time_to_teach", 0);
        }
    });
    // Placing an object is the only thing that marks this lesson learned; closing its tooltips
    // merely stops the full form.
    m_client.subscribe(GamePacketType::obj_placed,
                       [this](const logic::GameAction&) { mark_learned(); });
}

// The handles are weak, so this follows the real life of the tooltips without a flag to keep in
// step. One surviving tooltip of the pair is enough to count as alive.
bool TutorLesson_TaskElementPlaceObjects::hover_alive() const {
    return !m_hover_text_hide.expired() || !m_hover_contour_hide.expired();
}

// The order matters: a stale hover is hidden first, a new one may then start, and the full lesson
// is considered last. hover_alive() is asked afresh at each step, because the step before may have
// changed the answer.
TutorTooltips TutorLesson_TaskElementPlaceObjects::collect_regions() {
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    if (!desktop)
        return {};
    const math::Point2<float> mouse = desktop->scene_mouse_position();
    if (hover_alive()) {
        const float dx = mouse.x - m_hover_mouse.x, dy = mouse.y - m_hover_mouse.y;
        const float hide = gui::lesson_float(skin_node, "tooltip_hide_distance", 20);
        // Squares are compared to avoid a root. With the default 20, a move of (12, 16) gives
        // exactly 400 and keeps the tooltips, while (13, 16) gives 425 and hides them.
        if (dx * dx + dy * dy > hide * hide)
            for (const auto& handle : {m_hover_text_hide.lock(), m_hover_contour_hide.lock()})
                if (handle && handle->hide_tooltip_handler)
                    handle->hide_tooltip_handler();
    }
    gui::Interface* hud = gui::lesson_hud(*this);
    gui::TaskListInterface* panel = hud ? hud->task_list_interface() : nullptr;
    if (!hover_alive() && panel && panel->task_list()) {
        gui::TaskElementInterface* box = panel->element_at(mouse);
        // Hovering over an element of another kind starts nothing, since the text applies only to
        // placing objects.
        if (box && task_element(desktop->game(), box->index(), logic::task_element_place_objects))
            show_hover(box->index());
    }
    // Tested after show_hover(), so a hover begun in this very call already holds the full lesson
    // back and the two forms do not overlap.
    if (!hover_alive() && !m_main_closed && m_due_time <= gui::lesson_now(*this))
        return main_lesson();
    return {};
}

// Creates one tooltip at the mouse and, if the place can be found, another on its outline. It
// expects no living hover pair, because it overwrites the handles.
void TutorLesson_TaskElementPlaceObjects::show_hover(int element_index) {
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    if (!desktop || !gui::lesson_hud(*this))
        return;
    const math::Point2<float> mouse = desktop->scene_mouse_position();
    const auto send_tooltip = [&](const math::Point2<int>& at, const std::wstring& text,
                                  bool keep_clear) {
        auto request = boost::make_shared<logic::GameActionCreateTooltip>(
            hover_tooltip_skin, std::string(), at, m_expiry_handler);
        request->text = text;
        request->keep_clear = keep_clear;
        // The request comes back with its tooltip_interface, so that field is read only after the
        // action has been processed. Members keep it weakly and do not prolong the tooltip's life.
        desktop->process_game_action(logic::GameAction(GamePacketType::create_tooltip, request));
        return request->tooltip_interface;
    };
    m_hover_text_hide = send_tooltip(math::Point2<int>(int(mouse.x), int(mouse.y)),
                                     gui::lesson_text(skin_node), false);
    // The element or its renderer may be missing; the text at the mouse is then shown alone.
    if (const auto element =
            task_element(desktop->game(), element_index, logic::task_element_place_objects))
        if (const auto renderer = place_renderer(m_client, *element))
            m_hover_contour_hide =
                send_tooltip(place_target(*renderer),
                             gui::lesson_text(std::string(skin_node) + "/contour"), true);
    // Remembers where the hover began. collect_regions() measures the hiding distance from this
    // point, not from the mouse's previous position, so slow movement adds up too.
    m_hover_mouse = math::Vector2<float>(mouse.x, mouse.y);
}

// Builds up to two tooltips, one on the task's box and one on the place in the scene. Each part is
// optional; if neither can be built the list is empty and m_main_closed stays unset, so a later
// call tries again.
TutorTooltips TutorLesson_TaskElementPlaceObjects::main_lesson() {
    gui::GameDesktop* desktop = gui::lesson_desktop(*this);
    gui::Interface* hud = gui::lesson_hud(*this);
    if (!desktop || !hud)
        return {};
    TutorTooltips tooltips;
    // Both tooltips share this callback, so closing either one ends the full form.
    const auto on_close = m_life.guard([this] { m_main_closed = true; });
    math::Point2<int> target;
    TutorRegion region;
    if (hud->task_list_interface() &&
        gui::task_box_target(*hud->task_list_interface(), m_element_index, target, region)) {
        auto tooltip = gui::make_lit_pointer_tooltip(gui::lesson_text(skin_node), manager(), target,
                                                     region, gui::close_all);
        tooltip->set_on_close(on_close);
        tooltips.push_back(tooltip);
    }
    // The stored index is checked again for range and kind, since the list is read now and not
    // when the packet arrived.
    if (const auto element =
            task_element(desktop->game(), m_element_index, logic::task_element_place_objects))
        if (const auto renderer = place_renderer(m_client, *element)) {
            // The region starts at the outline's top left corner, where its image is drawn, while
            // the pointer aims at the middle given by place_target().
            TutorRegion place;
            place.x = int(renderer->contour_position().x);
            place.y = int(renderer->contour_position().y);
            place.image = renderer->contour_image();
            auto tooltip = gui::make_lit_pointer_tooltip(
                gui::lesson_text(std::string(skin_node) + "/contour"), manager(),
                place_target(*renderer), place, gui::no_button);
            tooltip->set_on_close(on_close);
            tooltips.push_back(tooltip);
        }
    return tooltips;
}

} // namespace tarvo::game
