/*
 * Decides when the level's lessons are due and builds their tooltips. Lessons that depend on
 * events subscribe to packets in attach and store what they hear as flags, weak pointers and
 * times; collect_regions later reads that state and returns an empty list until the lesson is due.
 * The dynamic-object lessons also count listed tasks, but put the counting off until due_time is
 * asked. Lessons end in different ways: some are learned as the tooltip is handed out, some when
 * it is closed, and some when the player does what was taught. The attach methods that subscribe
 * need a manager already set.
 */
#include "Gui/game/lessons/TutorLessonsFouls.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/lessons/TutorLessonsCommon.h"
#include "Gui/hud/Interface.h"
#include "Gui/scene/effects/FairyRenderer.h"
#include "Gui/scene/lighting/Lighting.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>

namespace tarvo::game {

namespace {

using logic::GamePacketType;

using popcap::config_click_error;
using popcap::config_error_for_foul;
using popcap::config_screen_lx;
using popcap::config_screen_ly;

using gui::lesson_text;

// The region picture a lesson leaves undimmed, from the language skin; null when missing.
boost::shared_ptr<Sexy::Image> region_picture(const std::string& path) {
    popcap::Skin* skin = popcap::skin();
    return skin ? boost::shared_ptr<Sexy::Image>(skin->shared_image(path, true)) : nullptr;
}

math::Point2<int> centre_of(const math::RectI& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

gui::TutorBounds control_bounds(gui::TutorLessonsManager* manager) {
    popcap::Control* control = manager ? manager->control() : nullptr;
    return control ? gui::control_rect(*control) : gui::TutorBounds{0, 0, 0, 0};
}

gui::Interface* hud_of(gui::TutorLessonsManager* manager) {
    gui::GameDesktop* desktop = manager ? manager->desktop() : nullptr;
    return desktop ? desktop->interface().get() : nullptr;
}

// A live object whose picture is on the scene now.
bool shape_valid(const logic::MaterialObj& obj) {
    // The null test must come first: an object may have no shape at all, and object_tooltip reads
    // the shape relying on this check.
    return obj.shape() && obj.shape()->is_valid();
}

// A pointer tooltip at the centre of the object's visible box, its current picture the region,
// the spot lit in a dark level.
TutorTooltipPtr object_tooltip(gui::TutorLessonsManager* manager, logic::MaterialObj& obj,
                               const std::string& text_key) {
    gui::TutorRegion region;
    if (gui::GameDesktop* desktop = manager->desktop()) {
        // An object whose renderer is missing or of another kind still gets its tooltip; only the
        // region's place and picture are left unset.
        auto renderer = boost::dynamic_pointer_cast<gui::ObjRenderer>(desktop->renderer_of(&obj));
        if (renderer) {
            const math::Point2<float> at = gui::presentation_top_left(renderer->obj_drawer());
            region.x = int(at.x);
            region.y = int(at.y);
            region.image = gui::presentation_snapshot(renderer->obj_drawer());
        }
    }
    // The shape is read without a null test, so callers must have passed shape_valid first. A box
    // from x 100 to 151 gives 125.5, cut to target x 125.
    const math::Rect box = obj.shape()->visible_box();
    const math::Point2<int> target(int((box.x0 + box.x1) * 0.5f), int((box.y0 + box.y1) * 0.5f));
    return gui::make_lit_pointer_tooltip(lesson_text(text_key), manager, target, region,
                                         gui::close_self);
}

// The objects of the element's first way to complete, whether they are reachable now or not.
std::vector<boost::shared_ptr<logic::MaterialObj>>
first_candidates(logic::Game& game, const logic::TaskList& list, int index) {
    std::vector<boost::shared_ptr<logic::MaterialObj>> objs;
    const logic::TaskElementActions ways =
        logic::task_list_element_actions(game, list, index, false);
    // The guard is needed because front() on an empty list is undefined. Actions without an object
    // are skipped, so the result can be empty even when the element has a way to complete.
    if (!ways.empty())
        for (const logic::TaskElementAction& action : ways.front())
            if (action.obj)
                objs.push_back(action.obj);
    return objs;
}

bool shows_separate_window(const logic::DynamicObj& obj) {
    // Looks at every state the object can take, not the current one: an object with one windowed
    // state counts as windowed even while its window is closed.
    const std::vector<logic::DynObjState>& states = obj.states();
    return std::any_of(states.begin(), states.end(),
                       [](const logic::DynObjState& s) { return s.separate_window; });
}

std::set<std::uint32_t> listed_entries(const logic::TaskList& list) {
    // The set drops an entry that stands in more than one group: groups {1, 2} and {2, 3} give
    // three entries, not four.
    std::set<std::uint32_t> entries;
    for (std::size_t group = 0; group < logic::TaskList::output_groups_num; ++group)
        entries.insert(list.output_group(group).begin(), list.output_group(group).end());
    return entries;
}

} // namespace

// The first argument is the lesson's place in the set and is separate from its lesson_id: the
// bad-click lesson has place 1 and id 0. Changing one does not call for changing the other.
void add_foul_tutor_lessons(gui::TutorLessonSet& set) {
    set.add(1, boost::make_shared<TutorLesson_BadClicks>());
    set.add(6, boost::make_shared<TutorLesson_Ghost>());
    set.add(7, boost::make_shared<TutorLesson_Ghosts>());
    set.add(9, boost::make_shared<TutorLesson_DynObj>());
    set.add(10, boost::make_shared<TutorLesson_DynObjInSeparateWindowClose>());
    set.add(11, boost::make_shared<TutorLesson_CompoundObj>());
    set.add(15, boost::make_shared<TutorLesson_LightingObj>());
    set.add(17, boost::make_shared<TutorLesson_Fairy>());
    set.add(19, boost::make_shared<TutorLesson_BonusTask>());
}

int count_task_elements(logic::Game& game) {
    const boost::shared_ptr<logic::TaskList>& list = game.task_list();
    return list ? int(listed_entries(*list).size()) : 0;
}

// Works in two passes: it gathers the objects that lie in matching dynamic objects, then counts
// the listed entries whose first way uses at least one of them. An entry adds one however many of
// its objects match, so the result never exceeds the number of listed entries.
int count_task_elements_in_dyn_objs(logic::Game& game, const logic::DynamicObj* parent,
                                    bool in_window) {
    const boost::shared_ptr<logic::TaskList>& list = game.task_list();
    if (!list)
        return 0;
    // The objects inside the dynamic objects asked about; without any no element needs its
    // ways worked out.
    std::set<const logic::MaterialObj*> inside;
    for (const logic::Game::ObjPtr& obj : game.objs()) {
        const auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(obj);
        const auto owner =
            material ? boost::dynamic_pointer_cast<logic::DynamicObj>(material->parent().lock())
                     : boost::shared_ptr<logic::DynamicObj>();
        // Only the direct parent is looked at, so an object nested deeper is judged by its nearest
        // owner. The window test applies even when a parent is given: a parent with no windowed
        // state yields zero when in_window is true.
        if (owner && shows_separate_window(*owner) == in_window &&
            (!parent || owner.get() == parent))
            inside.insert(material.get());
    }
    if (inside.empty())
        return 0;
    int count = 0;
    for (const std::uint32_t index : listed_entries(*list)) {
        const auto objs = first_candidates(game, *list, int(index));
        count += std::any_of(objs.begin(), objs.end(),
                             [&](const auto& obj) { return inside.count(obj.get()) != 0; })
                     ? 1
                     : 0;
    }
    return count;
}

// --- bad clicks

TutorLesson_BadClicks::TutorLesson_BadClicks() : TutorLessonGameBasic(lesson_id) {
    set_delay(0);
}

bool TutorLesson_BadClicks::is_ready() {
    // Names the TutorLesson version directly, so a readiness check added by TutorLessonGameBasic
    // does not hold this lesson back.
    return TutorLesson::is_ready();
}

// Answers true without a level or once the lesson is no longer enabled, so clicks are held back
// only while there is still something to teach. With a foul level of 100 and a click error of 20
// the threshold is 80: a meter at 79 still lets the click count, one at 80 does not.
bool TutorLesson_BadClicks::counts_bad_click() const {
    logic::Game* level = game();
    if (!is_enabled() || !level)
        return true;
    config_error_for_foul.sync();
    config_click_error.sync();
    // Asked as "is the meter at least the difference", so that a setting that is no number
    // lets every click count.
    return !(level->bad_clicks().level() >=
             config_error_for_foul.value() - config_click_error.value());
}

// Uses the same test that holds the click back, so the lesson falls due at exactly the meter level
// where clicks stop counting. It is learned here, as the tooltip is handed out, and does not wait
// for the close.
TutorTooltips TutorLesson_BadClicks::collect_regions() {
    if (!game() || counts_bad_click())
        return {};
    mark_learned();
    return tooltip_text();
}

TutorTooltips TutorLesson_BadClicks::tooltip_text() {
    TutorTooltipPtr tooltip = gui::make_centered_tooltip(
        lesson_text("menu/tutor/bad_clicks"), control_bounds(manager()), gui::close_self);
    // This is the one tooltip among these lessons that asks for the game to be paused.
    tooltip->pause_game_while_shown(manager());
    return {tooltip};
}

// --- the foul ghost

TutorLesson_Ghost::TutorLesson_Ghost() : TutorLessonGameBasic(lesson_id) {
    set_delay(0);
}

bool TutorLesson_Ghost::is_ready() {
    return TutorLesson::is_ready();
}

void TutorLesson_Ghost::attach() {
    m_packets.set_sender(manager()->game_packet_sender());
    // The handler only raises a flag; the tooltip is built later, when collect_regions is next
    // asked, and not during the packet's delivery.
    m_packets.subscribe(GamePacketType::ghost_event,
                        [this](const logic::GameAction&) { m_ghost_seen = true; });
}

TutorTooltips TutorLesson_Ghost::collect_regions() {
    // The flag is not lowered again after the first ghost, so it is mark_learned below that
    // retires the lesson.
    if (!m_ghost_seen)
        return {};
    mark_learned();
    return tooltip_text();
}

TutorTooltips TutorLesson_Ghost::tooltip_text() {
    return {gui::make_centered_tooltip(lesson_text("menu/tutor/ghost"), control_bounds(manager()),
                                       gui::close_self)};
}

// --- the HUD's ghosts

TutorLesson_Ghosts::TutorLesson_Ghosts() : TutorLessonGameBasic(lesson_id) {}

// Hears no packets: it compares the level's time with the skin's setting on each call, so with the
// default of 90 the lesson is due from time 90 on.
TutorTooltips TutorLesson_Ghosts::collect_regions() {
    logic::Game* level = game();
    gui::Interface* hud = hud_of(manager());
    const float time_to_teach =
        gui::lesson_float("menu/tutor/TutorLesson_Ghosts", "time_to_teach", 90);
    if (!level || !hud || level->time() < time_to_teach)
        return {};
    // An empty or inverted rectangle offers nothing to point at, so the lesson waits and tries
    // again on the next call.
    const math::RectI rect = hud->fouls_rect();
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0)
        return {};
    gui::TutorRegion region;
    if (popcap::Skin* common = popcap::common_skin()) {
        const math::Point2<int> at =
            common->position("menu/game/interface/ghosts/region_without_dark");
        region.x = at.x;
        region.y = at.y;
    }
    region.image = region_picture("data/Gui/Images/ghosts_region_without_dark");
    TutorTooltipPtr tooltip = gui::make_pointer_tooltip(lesson_text("menu/tutor/ghosts"),
                                                        centre_of(rect), region, gui::close_self);
    // Learned on the close and not when handed out, unlike the foul ghost and the fairy.
    tooltip->set_on_close([this] { mark_learned(); });
    return {tooltip};
}

// --- the bonus fairy

TutorLesson_Fairy::TutorLesson_Fairy() : TutorLessonGameBasic(lesson_id) {
    set_delay(0);
}

bool TutorLesson_Fairy::is_ready() {
    return TutorLesson::is_ready();
}

void TutorLesson_Fairy::attach() {
    m_packets.set_sender(manager()->game_packet_sender());
    // Each fairy packet that carries data replaces the fairy watched before. The pointer is weak,
    // so the lesson does not keep a fairy alive after it has left the scene.
    m_packets.subscribe(GamePacketType::fairy, [this](const logic::GameAction& action) {
        if (auto* data = action.data<gui::GameActionData_Fairy>())
            m_fairy = data->fairy;
    });
}

TutorTooltips TutorLesson_Fairy::collect_regions() {
    const boost::shared_ptr<gui::FairyRenderer> fairy = m_fairy.lock();
    if (!fairy)
        return {};
    config_screen_lx.sync();
    config_screen_ly.sync();
    const math::Point2<float> p = fairy->position();
    const math::Dimensions2<int> size = fairy->frame_size();
    // The position is the centre of the frame, so half the size is taken off to reach its corner.
    // On a screen 1024 wide with a frame 100 wide, a centre at x 973 gives a right edge of 1023
    // and passes; at 974 the edge is 1024 and the lesson waits. The same holds for the height.
    const int x = int(p.x) - size.width / 2, y = int(p.y) - size.height / 2;
    if (x < 0 || x + size.width >= config_screen_lx.value() || y < 0 ||
        y + size.height >= config_screen_ly.value())
        return {};
    mark_learned();
    return tooltip_text();
}

TutorTooltips TutorLesson_Fairy::tooltip_text() {
    const std::wstring text = lesson_text("menu/tutor/fairy");
    const boost::shared_ptr<gui::FairyRenderer> fairy = m_fairy.lock();
    // collect_regions holds the fairy while it calls this method, so the centred form serves only
    // a call made when no fairy is alive.
    if (!fairy)
        return {gui::make_centered_tooltip(text, control_bounds(manager()), gui::close_self)};
    const math::Point2<float> p = fairy->position();
    gui::TutorRegion region;
    region.image = fairy->light_image();
    if (region.image) {
        // Centres on one cel and not on the whole image, which may be a strip of several cels: a
        // cel 80 wide with the fairy at x 300 puts the region at x 260.
        region.x = int(p.x) - region.image->GetCelWidth() / 2;
        region.y = int(p.y) - region.image->GetCelHeight() / 2;
    }
    return {gui::make_pointer_tooltip(text, {int(p.x), int(p.y)}, region, gui::close_self)};
}

// --- the bonus task box

TutorLesson_BonusTask::TutorLesson_BonusTask() : TutorLessonGameBasic(lesson_id) {}

// Polls the interface instead of listening for a packet. Since the lesson is learned only on
// close, it stays due for as long as the box is shown and the tooltip has not been closed.
TutorTooltips TutorLesson_BonusTask::collect_regions() {
    gui::Interface* hud = hud_of(manager());
    if (!hud || !hud->is_bonus_task_shown())
        return {};
    const math::RectI rect = hud->bonus_task_rect();
    gui::TutorRegion region{rect.left, rect.top,
                            region_picture("data/Gui/Images/bonus_task_region_without_dark")};
    TutorTooltipPtr tooltip = gui::make_pointer_tooltip(
        lesson_text("menu/tutor/TutorLesson_BonusTask"), centre_of(rect), region, gui::close_self);
    tooltip->set_on_close([this] { mark_learned(); });
    return {tooltip};
}

// --- dynamic objects

TutorLesson_DynObjWatch::TutorLesson_DynObjWatch(std::int32_t id, const char* skin_node,
                                                 const char* text_key)
    : TutorLessonGameBasic(id), m_skin_node(skin_node), m_text_key(text_key) {}

float TutorLesson_DynObjWatch::due_time() {
    if (m_counts_stale) {
        // Cleared before the counting starts: if working out the counts sends a packet that marks
        // them stale again, that mark survives and the next call counts once more.
        m_counts_stale = false;
        update_due_time();
    }
    return m_due_time;
}

TutorTooltips TutorLesson_DynObjWatch::collect_regions() {
    // Called for its effect on m_due_time, which is compared below. A due time of infinity keeps
    // the lesson silent, as no level time reaches it.
    due_time();
    logic::Game* level = game();
    const boost::shared_ptr<logic::DynamicObj> obj = m_watched.lock();
    if (!level || !obj || !obj->is_enable() || !shape_valid(*obj) || level->time() < m_due_time)
        return {};
    TutorTooltipPtr tooltip = object_tooltip(manager(), *obj, m_text_key);
    // Closing only puts the lesson off: a tooltip closed at time 100 with an interval of 30 comes
    // back from time 130. Learning is left to the derived lessons' packet handlers.
    tooltip->set_on_close([this] {
        if (logic::Game* level = game())
            m_due_time = level->time() + gui::lesson_float(m_skin_node, "remind_interval", 30);
    });
    return {tooltip};
}

TutorLesson_DynObj::TutorLesson_DynObj()
    : TutorLesson_DynObjWatch(lesson_id, skin_node, "menu/tutor/dyn_obj") {}

void TutorLesson_DynObj::attach() {
    TutorLessonGameBasic::attach();
    m_packets.set_sender(manager()->game_packet_sender());
    m_packets.subscribe(GamePacketType::level_objs_created,
                        [this](const logic::GameAction&) { on_level_objs_created(); });
    m_packets.subscribe(GamePacketType::task_list_changed,
                        [this](const logic::GameAction&) { m_counts_stale = true; });
    m_packets.subscribe(GamePacketType::dyn_obj_enable,
                        [this](const logic::GameAction& action) { on_dyn_obj_enabled(action); });
    // A change of state in any dynamic object ends the lesson, not just in the watched one, since
    // the player has then found out how they work.
    m_packets.subscribe(GamePacketType::dyn_obj_change_state, [this](const logic::GameAction&) {
        close_shown_tooltips();
        mark_learned();
    });
}

void TutorLesson_DynObj::on_level_objs_created() {
    // Takes the first enabled object in index order. The search stops at the first index that
    // gives null, so it relies on the indices having no gaps. When none is enabled,
    // on_dyn_obj_enabled can supply one later.
    if (logic::Game* level = game())
        for (std::uint32_t i = 0;; ++i) {
            const boost::shared_ptr<logic::DynamicObj> obj = level->dyn_obj(i);
            if (!obj)
                break;
            if (obj->is_enable()) {
                m_watched = obj;
                break;
            }
        }
    m_counts_stale = true;
}

void TutorLesson_DynObj::on_dyn_obj_enabled(const logic::GameAction& action) {
    auto* data = action.data<logic::GameActionData_DynObj>();
    const boost::shared_ptr<logic::DynamicObj> obj =
        data ? data->dyn_obj.lock() : boost::shared_ptr<logic::DynamicObj>();
    // An object still alive keeps its place even when it has been disabled; collect_regions then
    // waits until it is enabled again. The is_enable test is needed because the handler does not
    // take the packet itself as proof that the object was switched on.
    if (m_watched.expired() && obj && obj->is_enable())
        m_watched = obj;
}

void TutorLesson_DynObj::update_due_time() {
    logic::Game* level = game();
    // A learned lesson has nothing to count.
    if (!level || !is_enabled())
        return;
    // Zeroing the last count makes the next count in mode 0 start a fresh wait. Other non-zero
    // modes leave both the due time and the count as they were.
    if (level->edit_mode() == 1) {
        m_due_time = std::numeric_limits<float>::infinity();
        m_last_matched = 0;
        return;
    }
    if (level->edit_mode() != 0 || !level->task_list())
        return;
    const int total = count_task_elements(*level);
    const int matched = count_task_elements_in_dyn_objs(*level, nullptr, false);
    // The wait starts when matches first appear and then runs on undisturbed. With 5 entries and a
    // setting of 30, matches going from 0 to 2 at time 40 make it due at 70, and a third match at
    // 50 leaves that at 70. When all the entries match, each recount starts the wait again; no
    // match at all cancels it.
    if (matched == 0)
        m_due_time = std::numeric_limits<float>::infinity();
    else if (total == matched || m_last_matched == 0)
        m_due_time = level->time() + gui::lesson_float(skin_node, "time_to_teach", 30);
    m_last_matched = matched;
}

// --- closing a separate window

TutorLesson_DynObjInSeparateWindowClose::TutorLesson_DynObjInSeparateWindowClose()
    : TutorLesson_DynObjWatch(lesson_id, skin_node,
                              "menu/tutor/TutorLesson_DynObjInSeparateWindowClose") {}

void TutorLesson_DynObjInSeparateWindowClose::attach() {
    TutorLessonGameBasic::attach();
    m_packets.set_sender(manager()->game_packet_sender());
    // Both packets only mark the counts stale; update_due_time does the counting when due_time is
    // next asked.
    for (const int type : {GamePacketType::level_objs_created, GamePacketType::task_list_changed})
        m_packets.subscribe(type, [this](const logic::GameAction&) { m_counts_stale = true; });
    m_packets.subscribe(GamePacketType::dyn_obj_change_state,
                        [this](const logic::GameAction& action) { on_state_changed(action); });
}

void TutorLesson_DynObjInSeparateWindowClose::on_state_changed(const logic::GameAction& action) {
    auto* data = action.data<logic::GameActionData_DynObjChangeState>();
    logic::Game* level = game();
    if (!data || !level)
        return;
    // The two tests are independent: a change from one windowed state to another watches the
    // object and also ends the lesson, because a window was left. As in TutorLesson_DynObj, it
    // need not be the watched object that changed.
    if (data->state_new.separate_window) {
        m_watched = data->dyn_obj;
        m_window_open_time = level->time();
        m_counts_stale = true;
    }
    if (data->state_old.separate_window) {
        close_shown_tooltips();
        mark_learned();
    }
}

void TutorLesson_DynObjInSeparateWindowClose::update_due_time() {
    logic::Game* level = game();
    if (!level || !is_enabled())
        return;
    if (level->edit_mode() == 1) {
        m_due_time = std::numeric_limits<float>::infinity();
        m_last_outside = 0;
        return;
    }
    if (level->edit_mode() != 0)
        return;
    const boost::shared_ptr<logic::DynamicObj> watched = m_watched.lock();
    if (!watched) {
        m_due_time = std::numeric_limits<float>::infinity();
        return;
    }
    if (!level->task_list())
        return;
    const float time_to_teach = gui::lesson_float(skin_node, "time_to_teach", 30);
    const int total = count_task_elements(*level);
    const int inside = count_task_elements_in_dyn_objs(*level, watched.get(), true);
    // Cannot go below zero, as the entries counted inside are a subset of the total.
    const int outside = total - inside;
    // With nothing outside, or no entries at all, there is no reason to close the window. With
    // nothing inside, the wait runs from the opening: for a window opened at 100 and a setting of
    // 30, a recount at 110 gives 130, while one at 150 gives 150, due at once. With entries on
    // both sides the wait starts only if the last count found none outside; otherwise the due time
    // stands.
    if (outside == 0)
        m_due_time = std::numeric_limits<float>::infinity();
    else if (total == outside)
        m_due_time = std::max(m_window_open_time + time_to_teach, level->time());
    else if (m_last_outside == 0)
        m_due_time = level->time() + time_to_teach;
    m_last_outside = outside;
}

// --- light sources

TutorLesson_LightingObj::TutorLesson_LightingObj() : TutorLessonGameBasic(lesson_id) {}

void TutorLesson_LightingObj::attach() {
    TutorLessonGameBasic::attach();
    m_packets.set_sender(manager()->game_packet_sender());
    // The desktop gives its lighting the level's darkening only after the objects are made:
    // the level's start chooses again, with the darkness known.
    for (const int type : {GamePacketType::level_objs_created, GamePacketType::level_started})
        m_packets.subscribe(type, [this](const logic::GameAction&) { on_level_objs_created(); });
    m_packets.subscribe(GamePacketType::light_source_change,
                        [this](const logic::GameAction& action) { on_light_changed(action); });
}

// Runs for both packets. A run that finds no darkness yet changes nothing; a later successful run
// replaces the choice and restarts the wait from that moment.
void TutorLesson_LightingObj::on_level_objs_created() {
    logic::Game* level = game();
    gui::Lighting* lighting = manager()->lighting();
    if (!level || !lighting || !lighting->has_darkness())
        return;
    const std::string& candlestick =
        logic::candle_lighting_names(level->objs_data_manager()).candlestick;
    for (const logic::Game::ObjPtr& obj : level->objs()) {
        const auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(obj);
        // The candlestick is passed over by name before its light source is looked at, so it can
        // never be the object pointed at.
        if (!material || material->obj_data_id().str() == candlestick)
            continue;
        const boost::shared_ptr<logic::PresentationData> data = material->presentation_data_curr();
        // An empty key means that no other object is needed to switch the light on. The first such
        // object in the level's order wins; if there is none, the due time stays as it was.
        if (data && data->light_source && data->light_source->turn_on_obj_key.empty()) {
            m_watched = material;
            m_due_time = level->time() + gui::lesson_float(skin_node, "time_to_teach", 30);
            return;
        }
    }
}

void TutorLesson_LightingObj::on_light_changed(const logic::GameAction& action) {
    auto* data = action.data<logic::GameActionLightSourceChange>();
    const boost::shared_ptr<logic::MaterialObj> obj =
        data ? data->obj.lock() : boost::shared_ptr<logic::MaterialObj>();
    // A packet about a light going out is ignored. Any object's light coming on ends the lesson,
    // even if the tooltip pointed at another one.
    if (obj && obj->light_on()) {
        close_shown_tooltips();
        mark_learned();
    }
}

TutorTooltips TutorLesson_LightingObj::collect_regions() {
    logic::Game* level = game();
    const boost::shared_ptr<logic::MaterialObj> obj = m_watched.lock();
    if (!level || level->time() < m_due_time || !obj || !shape_valid(*obj))
        return {};
    TutorTooltipPtr tooltip = object_tooltip(manager(), *obj, "menu/tutor/lighting_obj");
    // As with the dynamic objects, a close only postpones: closed at 50 with an interval of 30,
    // the tooltip returns from 80. The level is asked for again because it may have gone by the
    // time of the close.
    tooltip->set_on_close([this] {
        if (logic::Game* now = game())
            m_due_time = now->time() + gui::lesson_float(skin_node, "remind_interval", 30);
    });
    return {tooltip};
}

// --- compound objects

TutorLesson_CompoundObj::TutorLesson_CompoundObj() : TutorLessonGameBasic(lesson_id) {}

void TutorLesson_CompoundObj::attach() {
    TutorLessonGameBasic::attach();
    m_packets.set_sender(manager()->game_packet_sender());
    m_packets.subscribe(GamePacketType::level_objs_created,
                        [this](const logic::GameAction&) { on_level_objs_created(); });
}

void TutorLesson_CompoundObj::on_level_objs_created() {
    logic::Game* level = game();
    if (!level)
        return;
    boost::shared_ptr<logic::CompoundObj> compound;
    // A failed cast leaves the pointer null, so null after the loop means that the level has no
    // compound object. In that case the list from an earlier call is kept.
    for (const logic::Game::ObjPtr& obj : level->objs())
        if ((compound = boost::dynamic_pointer_cast<logic::CompoundObj>(obj)))
            break;
    if (!compound)
        return;
    std::vector<std::string> names;
    for (const logic::CompoundObj::Part& part : compound->parts())
        names.push_back(part.item_name.str());
    m_objects.clear();
    m_objects.reserve(names.size() + 1);
    // The compound object always comes first; the parts follow in the level's order, not in the
    // order of the compound's own list.
    m_objects.push_back(compound);
    for (const logic::Game::ObjPtr& obj : level->objs()) {
        if (names.empty())
            break;
        const auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(obj);
        if (!material)
            continue;
        const auto it = std::find(names.begin(), names.end(), material->obj_data_id().str());
        // Striking out one name per object found handles repeated parts: for parts a, a, b and
        // level objects a, a, a, b, the first two a objects and b are taken and the third a is
        // left. A part with no object in the level is simply absent from the list.
        if (it != names.end()) {
            m_objects.push_back(material);
            names.erase(it);
        }
    }
}

} // namespace tarvo::game
