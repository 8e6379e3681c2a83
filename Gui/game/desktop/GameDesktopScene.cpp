/*
 * Answers the questions that renderers and the heads-up interface ask about a running level,
 * mostly by forwarding to the desktop's private part behind m. The interface and the screen system
 * may be absent, so calls that go through them check first and fall back to an empty or null
 * result. Renderers enter through add_renderer, and show_hint later finds them again by their
 * object to show tips and move the view. Separately, log_task_targets turns the open task elements
 * into one line of text and logs it when it changes.
 */
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"
#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"
#include "Gui/game/desktop/GameSounds.h"

#include "Gui/hud/Interface.h"
#include "Gui/scene/flights/PurseRenderer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <sstream>

namespace tarvo::game::gui {

namespace {

LogChannel task_targets_log("Game.Targets", log_bit_info);
// The targets are looked for this often (seconds of play), not every frame.
const float task_targets_period = 0.25f;

// The middle of what is drawn of the object, if it has a shape.
bool drawn_middle(const logic::MaterialObj& obj, math::Point2<int>& middle) {
    // Without a valid shape the output point is left as it was, so callers must look at the result
    // before using it.
    const boost::shared_ptr<logic::Shape>& shape = obj.shape();
    if (!shape || !shape->is_valid())
        return false;
    const math::Rect box = shape->visible_box();
    // The float middle is cut to whole pixels: a box from 10 to 25 across has its middle at 17.5
    // and gives 17.
    middle = math::Point2<int>(int((box.x0 + box.x1) / 2), int((box.y0 + box.y1) / 2));
    return true;
}

// " take vase 512 300,": what to do with the object, its id and the middle of what is drawn
// of it, then for an object to carry the middle of the object that appears in its place (its
// outline's); nothing for an object without a shape.
void write_task_target(std::ostream& out, const char* what, const logic::MaterialObj& obj,
                       const logic::MaterialObj* place = nullptr) {
    math::Point2<int> at, to;
    // Leaves before anything is written, so an object without a shape leaves no half-finished
    // entry in the line.
    if (!drawn_middle(obj, at))
        return;
    out << ' ' << what << ' ' << obj.obj_data_id().str() << ' ' << at.x << ' ' << at.y;
    // The second pair is optional and the comma closes either form: " move cup 100 200 400 250,"
    // with a drawn place, " move cup 100 200," without one.
    if (place && drawn_middle(*place, to))
        out << ' ' << to.x << ' ' << to.y;
    out << ',';
}

// The object that appears where the element's moving object is put.
const logic::MaterialObj* place_of(const logic::Game& game, const logic::TaskElementBase* element,
                                   const logic::MaterialObj& moving) {
    // A null element and an element of another kind both give null here, so the caller need not
    // check either.
    const auto* places = dynamic_cast<const logic::TaskElementPlaceObjects*>(element);
    if (!places)
        return nullptr;
    for (const logic::TaskElementPlaceObjects::Item& item : places->items) {
        const auto objs = logic::find_place_item_objs(game, item);
        // Objects are compared by address, not by id, so the match is with this very object. The
        // first match ends the search even if its place is null.
        if (objs.second.get() == &moving)
            return objs.first.get();
    }
    return nullptr;
}

} // namespace

// The scene's renderers see the level through its desktop's private part.
logic::Game* GameDesktop::scene_game() {
    return &m->m_game;
}
boost::shared_ptr<logic::ObjsDataManager> GameDesktop::scene_objs_data_manager() {
    return m->objs_data_manager();
}
boost::shared_ptr<GameInterface> GameDesktop::scene_game_interface() {
    // Each call makes a new object around a plain pointer to this desktop; sharing it does not
    // keep the desktop alive.
    return boost::make_shared<GameInterfaceByGameDesktop>(this);
}
void GameDesktop::add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) {
    // Every renderer joins the common list; the two casts below only add a second registration for
    // kinds that are also needed on their own.
    m->renderers.add(renderer);
    if (const auto ghost = boost::dynamic_pointer_cast<GhostRenderer>(renderer))
        m->fouls.ghosts().add(ghost);
    // Kept as a weak pointer, so the list decides how long the drawer lives. A coins drawer added
    // later takes the place of the earlier one.
    if (const auto drawer = boost::dynamic_pointer_cast<CoinsDrawerRenderer>(renderer))
        m->coins_drawer = drawer;
}
boost::shared_ptr<BasicGameRenderer> GameDesktop::renderer_of(const logic::MaterialObj* obj) {
    return m->renderers.find_renderer(obj);
}
core::ObjImagesCache& GameDesktop::obj_images_cache() {
    return m->obj_images;
}
math::Point2<float> GameDesktop::scene_mouse_position() {
    return m->mouse_position();
}
float GameDesktop::scene_game_time() {
    return m->m_game.time();
}
logic::GamePacketSender* GameDesktop::scene_packet_sender() {
    return m->bus();
}
void GameDesktop::draw_scene_picture(Sexy::Graphics& g) {
    SceneDrawPass pass;
    pass.paused = m->m_game.is_paused();
    m->renderers.draw_scene(g, pass);
}
bool GameDesktop::is_tearing_down() {
    return m->tearing_down;
}
RandomArea GameDesktop::scene_coins_area() {
    // Stays as constructed, with no corners set, when there is no interface or the interface
    // reports its coins area as empty.
    RandomArea area;
    if (!m->interface)
        return area;
    const Interface::CoinsArea& coins = m->interface->coins_area();
    if (!coins.empty)
        area.set_area(coins.p0, coins.p1, coins.p2);
    return area;
}
math::RectI GameDesktop::scene_tip_button_rect() {
    return m->interface ? m->interface->tip_button_rect() : math::RectI();
}
boost::shared_ptr<BasicGameRenderer> GameDesktop::scene_coins_drawer() {
    // Null when no coins drawer was added or the last one is already gone.
    return m->coins_drawer.lock();
}

} // namespace tarvo::game::gui

namespace tarvo::game::gui {

namespace {

// An object hinted with its task place: the place's renderer is asked for over the bus.
void show_task_place_hint(GameDesktop::Impl_& m, const logic::MaterialObj& obj) {
    // The action and this function share one query object. The tip is started from it right after
    // the send, so a renderer that answers has to be written into it before send returns.
    auto query = boost::make_shared<GameAction_GetTaskPlaceObjRenderer>(BasicStrDup<char>(),
                                                                        obj.obj_data_id());
    m.send(logic::GameAction(logic::GamePacketType::query_task_place_obj_renderer, query));
    m.start_task_place_tip(*query);
}

} // namespace

// The heads-up interface sees the level through the same private part.
popcap::Control* GameDesktop::hud_control() {
    return this;
}
Interface* GameDesktop::hud_interface() {
    // A plain pointer that may be null; the private part keeps the ownership.
    return m->interface.get();
}
const boost::shared_ptr<Interface>& GameDesktop::interface() const {
    return m->interface;
}
bool GameDesktop::interface_shown() {
    return m->interface && m->interface->is_shown();
}
void GameDesktop::set_cursor_request(int cursor) {
    // Without an interface the request is dropped, not kept for later.
    if (m->interface)
        m->interface->set_cursor_request(cursor);
}
bool GameDesktop::is_on_top_screen() const {
    return m->is_on_top_screen();
}
bool GameDesktop::any_ghost_alive() const {
    return m->fouls.ghosts().any_alive();
}
std::string GameDesktop::scene_level_name() {
    return m->level_info.path;
}
Lighting& GameDesktop::lighting() {
    return m->lighting.lighting();
}
bool GameDesktop::scene_tooltips_shown() {
    return m->moving_tooltip_block <= 0;
}
void GameDesktop::note_ghost_hit() {
    // The hit is stamped with the game's time, the same clock that scene_game_time gives.
    m->fouls.ghosts().note_hit(m->m_game.time());
}
math::RectI GameDesktop::scene_play_area() {
    const Rect area = play_area();
    return {area.left, area.top, area.right, area.bottom};
}
bool GameDesktop::player_has_control() {
    return m->input_enabled;
}
void GameDesktop::set_player_has_control(bool has) {
    m->input_enabled = has;
}
logic::CursorManager* GameDesktop::scene_cursors() {
    // Null while there is no screen system.
    return m->screen_system ? &m->screen_system->cursor_manager() : nullptr;
}
void GameDesktop::set_scene_mouse_position(const math::Point2<int>& point) {
    Sexy::SexyAppBase* app = m->screen_system ? m->screen_system->app() : nullptr;
    // Never while another window has the mouse or the focus.
    if (app && app->mMouseIn && app->mHasFocus)
        app->SetMousePosition(point.x, point.y);
}
std::vector<boost::shared_ptr<BasicGameRenderer>> GameDesktop::scene_renderers() {
    // The caller gets its own list of shared pointers, so it may add renderers while walking it,
    // and those in it stay alive meanwhile.
    return m->renderers.renderers();
}
// Hints all the targets at once: tips on their renderers, places for objects to be moved, one
// sound, and the view centred on the horizontal span of what is drawn. An empty list does nothing,
// not even the sound.
void GameDesktop::show_hint(const std::vector<logic::TaskElementAction>& targets) {
    if (targets.empty())
        return;
    // Tells the first box from the later ones. Boxes from 300 to 360 and from 500 to 540 give the
    // span 300 to 540; taking the minimum with the initial 0 would stretch it to the left edge.
    bool any_box = false;
    float lowest_left = 0, highest_right = 0;
    for (const logic::TaskElementAction& target : targets) {
        // Null when the object has no renderer or one of another kind; such a target shows no tip
        // and does not count for the span.
        auto* renderer =
            dynamic_cast<ObjRenderer*>(m->renderers.find_renderer(target.obj.get()).get());
        if (renderer)
            renderer->show_tip();
        // Comes before the skip below, so an object that is not drawn by an ObjRenderer still gets
        // its place hinted.
        if (target.type == logic::TaskElementAction::move && target.obj)
            show_task_place_hint(*m, *target.obj);
        if (!renderer || !renderer->obj_drawer().has_presentation())
            continue;
        const math::Rect box = renderer->obj_drawer().visible_box();
        lowest_left = any_box ? std::min(lowest_left, box.x0) : box.x0;
        highest_right = any_box ? std::max(highest_right, box.x1) : box.x1;
        any_box = true;
    }
    popcap::play_sound(game_sounds::tip, false, false);
    // With no drawn target the view stays where it is.
    if (any_box)
        centre_on(lowest_left, highest_right);
}
// Collects what can be done now into one line. A comma ends each object and a semicolon each task
// element, as in " take vase 512 300,; click lamp 40 80,;". The text is compared with the last one
// logged, so a level at rest adds nothing to the log.
void GameDesktop::Impl_::log_task_targets(float dt) {
    // Checked first, so a disabled channel costs neither the search nor the text.
    if (!task_targets_log.is_enabled(0))
        return;
    task_targets_wait -= dt;
    if (task_targets_wait > 0)
        return;
    // The overshoot is not carried over: with steps of 0.1 the wait goes 0.15, 0.05, -0.05, so the
    // line is built every third call, 0.3 seconds apart.
    task_targets_wait = task_targets_period;
    std::ostringstream line;
    const boost::shared_ptr<logic::TaskList>& list = m_game.task_list();
    if (list) {
        // Indexed by the action's type, so the order must follow that enumeration. A further type
        // needs a name here and a higher bound in the check below.
        static const char* const kinds[] = {"take", "click", "move"};
        for (std::size_t group = 0; group < logic::TaskList::output_groups_num; ++group)
            for (std::uint32_t index : list->output_group(group)) {
                // A list of alternative ways, each a list of actions. Only the first way is
                // written, even when the element has several.
                const logic::TaskElementActions ways =
                    logic::task_list_element_actions(m_game, *list, int(index), true);
                if (ways.empty())
                    continue;
                for (const logic::TaskElementAction& action : ways.front()) {
                    if (!action.obj || action.type < 0 || action.type >= 3)
                        continue;
                    // A hidden object shows once the object it lies in opens: that one first.
                    const boost::shared_ptr<logic::MaterialObj> holder =
                        action.obj->placement().visible ? nullptr : action.obj->parent().lock();
                    // A hidden object without a living parent has no holder and is written under
                    // its own kind.
                    if (holder)
                        write_task_target(line, "open", *holder);
                    else
                        write_task_target(
                            line, kinds[action.type], *action.obj,
                            action.type == logic::TaskElementAction::move
                                ? place_of(m_game, list->element(index).get(), *action.obj)
                                : nullptr);
                }
                // Written for each element that has a way, even if none of its objects could be
                // written, so an element may show as a bare semicolon.
                line << ';';
            }
        const logic::TaskList::NecessaryAction& closing = list->necessary_action();
        // The closing object counts only when no unexpired element is left and it has a name;
        // until then there is no target.
        const boost::shared_ptr<logic::DynamicObj> target =
            list->num_not_expired_elements() == 0 && !closing.second.empty()
                ? m_game.dyn_obj(closing.second)
                : nullptr;
        if (target && target->is_enable()) {
            // A locked one opens with an item of the level, which is found first.
            if (target->locked())
                for (const logic::Game::ObjPtr& o : m_game.objs()) {
                    // Every visible item of the level is listed; which of them fits the lock is
                    // not worked out here.
                    const auto obj = boost::dynamic_pointer_cast<logic::MaterialObj>(o);
                    if (obj && obj->placement().visible && obj->obj_data() && obj->obj_data()->item)
                        write_task_target(line, "take", *obj);
                }
            write_task_target(line, "open", *target);
            line << ';';
        }
    }
    // When the last targets vanish, the empty text differs from the logged one and is logged once.
    if (line.str() == logged_task_targets)
        return;
    logged_task_targets = line.str();
    task_targets_log.record() << "Task targets:" << logged_task_targets << std::endl;
}
void GameDesktop::show_tip_not_available() {
    const char* const path = "menu/game/tip/tooltip";
    const math::Point2<float> mouse = m->mouse_position();
    // Made without text, at the mouse position cut to whole pixels; the text is filled in below,
    // before the action is processed.
    auto tooltip = boost::make_shared<logic::GameActionCreateTooltip>(
        path, std::string(), math::Point2<int>(int(mouse.x), int(mouse.y)),
        boost::weak_ptr<logic::TooltipManagerInterface>());
    popcap::Skin* language = popcap::skin();
    // Looked up under "menu/game/tip/tooltip/not_avail"; without a skin the tooltip is still
    // created, with empty text.
    tooltip->text = language ? language->text(std::string(path) + "/not_avail") : std::wstring();
    m->process_game_action(logic::GameAction(logic::GamePacketType::create_tooltip, tooltip));
    log_info_channel.record() << "A hint is not available at " << int(mouse.x) << ", "
                              << int(mouse.y) << std::endl;
}

} // namespace tarvo::game::gui
