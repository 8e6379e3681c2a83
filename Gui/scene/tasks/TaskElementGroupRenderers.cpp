/*
 * Shows the children of a task group as items placed at a base object, and lets the player open,
 * inspect and press them. Each update moves the items to the object, creates them while there are
 * none, completes those that are due, and then handles tooltip and cursor. In between, game
 * packets mark children completed, toggle the panel and answer queries about items. An item
 * completes only when it is both marked completed and landed; the flight renderer at the end
 * reaches the landed flag through its target. The renderer may go once the group's manager is gone
 * and the items have been put away.
 */
#include "Gui/scene/tasks/TaskElementGroupRenderers.h"

#include "Core/ObjImagesCache.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/flights/MovingImage.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/tasks/TaskElementDrawingContent.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/scene/TooltipInterface.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementManagers.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel group_log("Game::TaskElementGroupElementsRenderer", log_bit_info);
[[maybe_unused]] LogChannel group_take_log("Game::TaskElementGroup_TakeObjRenderer", log_bit_info);

using P = math::Point2<float>;
using GroupChild = std::pair<logic::TaskElementGroupElementsManager*, unsigned int>;
using CompleteQuery = std::pair<const logic::TaskElementManagerBase*, bool>;

const std::string skin_node = "menu/game/task/TaskElementGroupElements";
const char* const take_skin_node = "menu/TaskElementGroup_TakeObjRenderer";
const char* const tip_tooltip_node = "menu/game/tip/tooltip";
constexpr int obj_by_image_kind = 1;

// The item look and the drawing of a child's content.
struct ContentDrawParams {
    std::string item_graphics_dir;
    TaskElementDrawingContentParams content;

    // Only a node naming the items' graphics counts.
    bool read(const std::string& node) {
        popcap::Skin* common = popcap::common_skin();
        if (!common || !common->value_exists(node, "item_graphics_dir"))
            return false;
        // A node that fails the test above leaves the directory empty, and add_item makes no item
        // from an empty directory.
        item_graphics_dir = common->string_value(node, "item_graphics_dir", std::string());
        content.read(node);
        return true;
    }
};

// Read once per run: the skin does not change while levels play.
ContentDrawParams image_params;
// Also tells whether the parameters were read: build() reads them again as long as this is empty.
std::vector<ContentDrawParams> text_variants;

void read_content_params() {
    image_params.read(skin_node + "/content_image_draw_params");
    // Variants are numbered from 0 without gaps: with variant_0, variant_1 and variant_3 in the
    // skin, reading stops at 2 and variant_3 is not seen.
    for (int i = 0;; ++i) {
        ContentDrawParams variant;
        if (!variant.read(skin_node + "/content_text_draw_params/variant_" + std::to_string(i)))
            break;
        text_variants.push_back(variant);
    }
}

float skin_float(const std::string& node, const char* key, float fallback) {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->float_value(node, key, fallback) : fallback;
}

// How far a rendered title is from a variant's box: the uncovered strips of both.
float fit_cost(const math::Dimensions2<int>& picture, const math::Dimensions2<int>& box) {
    const float w = float(picture.width), h = float(picture.height);
    const float bw = float(box.width), bh = float(box.height);
    // A 100x20 title in a 120x30 box costs 10 * 120 + 20 * 20 = 1600, the uncovered area. A 100x40
    // title in the same box costs 10 * 120 + 20 * 30 = 1800, so overhang counts as well.
    return std::fabs(h - bh) * std::max(w, bw) + std::fabs(w - bw) * std::min(h, bh);
}

} // namespace

struct TaskElementGroupElementsRenderer::Impl {
    // Ties a child to its item. child_index counts in the group's elements and their managers,
    // item_index in the drawer and in the landed and completed flags; the two differ as soon as a
    // child gets no item.
    struct ItemRecord {
        boost::shared_ptr<TaskElementDrawingContent> content;
        std::uint32_t child_index = 0;
        std::uint32_t item_index = 0;
    };

    explicit Impl(TaskElementGroupElementsRenderer* owner)
        : renderer(owner), items(cache_of(owner->control, own_cache)) {}

    // Without a desktop the drawer loads through the fallback cache, which therefore has to live
    // as long as the drawer.
    static lib::ImagesCache* cache_of(popcap::Control* control, lib::ImagesCache& fallback) {
        SceneDesktop* d = scene_desktop(control);
        return d ? static_cast<lib::ImagesCache*>(&d->obj_images_cache()) : &fallback;
    }

    SceneDesktop* desktop() const { return scene_desktop(renderer->control); }
    logic::Game* game() const {
        SceneDesktop* d = desktop();
        return d ? d->scene_game() : nullptr;
    }
    P mouse() const {
        SceneDesktop* d = desktop();
        // Without a desktop the mouse counts as being at -1, -1.
        return d ? d->scene_mouse_position() : P(-1, -1);
    }
    float now() const {
        SceneDesktop* d = desktop();
        return d ? d->scene_game_time() : 0.0f;
    }
    bool tip_ready() const {
        logic::Game* g = game();
        return g && g->is_tip_ready();
    }
    // The pointer is borrowed from the manager's element and the lock ends here, so use it within
    // the current call and do not store it.
    const logic::TaskElementGroupElements* element() const {
        const boost::shared_ptr<logic::TaskElementGroupElementsManager> owner = manager.lock();
        return owner ? dynamic_cast<const logic::TaskElementGroupElements*>(
                           owner->task_element_data_base().get())
                     : nullptr;
    }
    logic::TaskElementPtr child_element(std::uint32_t child) const {
        const logic::TaskElementGroupElements* group = element();
        // An index past the elements gives an empty pointer, as does a group that is gone.
        if (!group || child >= group->elements.size())
            return {};
        return group->elements[child];
    }
    const ItemRecord* record_of_child(std::uint32_t child) const {
        for (const ItemRecord& r : records)
            if (r.child_index == child)
                return &r;
        return nullptr;
    }
    // The child whose element or manager the asked manager is; -1 for none.
    int child_of(const logic::TaskElementManagerBase* asked) const {
        const boost::shared_ptr<logic::TaskElementGroupElementsManager> owner = manager.lock();
        const logic::TaskElementGroupElements* group = element();
        if (!owner || !group || !asked)
            return -1;
        const auto& infos = owner->elements_managers();
        for (std::size_t c = 0; c < group->elements.size(); ++c) {
            const bool by_element =
                group->elements[c] && asked->task_element_data_base() == group->elements[c];
            // The list of managers may be shorter than the elements, hence the bound. An expired
            // manager locks to null and cannot match, because a null asked was turned away above.
            const bool by_manager = c < infos.size() && infos[c].manager.lock().get() == asked;
            if (by_element || by_manager)
                return int(c);
        }
        return -1;
    }
    bool is_own(const logic::TaskElementManagerBase* asked) const {
        const boost::shared_ptr<logic::TaskElementGroupElementsManager> owner = manager.lock();
        return owner && asked == owner.get();
    }
    // An item the player may press: every record is counted and its child is not done.
    int item_under_mouse() {
        // With flags and records out of step an index could not be trusted to name the same item
        // in both, so nothing can be pressed.
        if (records.size() != completed.size())
            return -1;
        const int at = items.item_at(mouse());
        if (at < 0 || std::size_t(at) >= completed.size() || completed[std::size_t(at)])
            return -1;
        return at;
    }
    // Only sets the flag; the item itself is completed by complete_step once its picture has
    // landed.
    void mark_completed(std::uint32_t item) {
        if (item < completed.size())
            completed[item] = true;
    }

    void build();
    void add_item(std::uint32_t child);
    void refresh_availability();
    void complete_step();
    void tooltip_step();
    void show_tooltip(int item);
    void place_at_base_object();
    void update_cursor();

    void on_child_completed(const logic::GameAction& a);
    void on_task_element_complete(const logic::GameAction& a);
    void on_query_click(const logic::GameAction& a);
    void on_select_press();
    void on_obj_click(const logic::GameAction& a);
    void on_child_available(const logic::GameAction& a);
    void on_query_item(const logic::GameAction& a);
    void on_query_complete(const logic::GameAction& a);
    void on_query_point_usable(const logic::GameAction& a);

    TaskElementGroupElementsRenderer* renderer;
    // Declared before items, which may hold a pointer to it: it is built earlier and destroyed
    // later.
    lib::ImagesCache own_cache;
    logic::GamePacketClient client;
    // Weak on purpose: its expiry is the sign that the group has ended, which complete_step,
    // is_finished and the handlers test.
    boost::weak_ptr<logic::TaskElementGroupElementsManager> manager;
    boost::weak_ptr<logic::MaterialObj> base_object;
    std::vector<ItemRecord> records;
    // landed and completed are indexed by item. Both grow in add_item, and complete_step does
    // nothing with them unless their sizes equal the drawer's count.
    std::vector<bool> landed;
    std::vector<bool> completed;
    // Set by the group's completion packet or by a query about the group; from then on clicks on
    // the base object no longer toggle the panel.
    bool group_done = false;
    bool finished = false;
    ObjItemsDrawer items;
    P last_mouse{-1, -1};
    // Infinity keeps tooltips away until the mouse has moved once, since the start time added to
    // it is later than any game time.
    float last_move_time = std::numeric_limits<float>::infinity();
    // The item the tooltip was last decided for, even if it had no text to show; -1 for none.
    int tooltip_item = -1;
    P tooltip_anchor;
    boost::shared_ptr<logic::TooltipManagerInterface> tooltip_token;
    boost::weak_ptr<logic::TooltipInterface> tooltip;
};

// Safe to repeat: update() calls it while there are no records, and it gives up quietly as long as
// the group or its manager is missing.
void TaskElementGroupElementsRenderer::Impl::build() {
    if (text_variants.empty())
        read_content_params();
    const logic::TaskElementGroupElements* group = element();
    const boost::shared_ptr<logic::TaskElementGroupElementsManager> owner = manager.lock();
    if (!group || !owner)
        return;
    // Placement by angle wins when both are set; with neither the drawer keeps its own layout.
    if (group->items_placement_by_angle.inited)
        items.set_rotation_layout(group->items_placement_by_angle.item_0_angle,
                                  group->items_placement_by_angle.items_dangle);
    else if (group->items_placement_by_y.inited)
        items.set_arc_layout(group->items_placement_by_y.item_0_y,
                             group->items_placement_by_y.items_dy,
                             P(group->items_placement_by_y.items_positions_scale.x,
                               group->items_placement_by_y.items_positions_scale.y));
    popcap::Skin* common = popcap::common_skin();
    items.set_hidden_effect(
        common ? common->string_value(skin_node, "items_invisible_effect_file_path", std::string())
               : std::string());
    // Runs over the managers rather than the elements, since a child without a living manager gets
    // no item.
    for (std::size_t c = 0; c < owner->elements_managers().size(); ++c)
        add_item(std::uint32_t(c));
    refresh_availability();
}

void TaskElementGroupElementsRenderer::Impl::add_item(std::uint32_t child) {
    const boost::shared_ptr<logic::TaskElementGroupElementsManager> owner = manager.lock();
    // A child that already has a record is refused, so build() and the availability packet may
    // both offer the same child.
    if (!owner || child >= owner->elements_managers().size() ||
        owner->elements_managers()[child].manager.expired() || record_of_child(child))
        return;
    const logic::TaskElementPtr task = child_element(child);
    if (!task)
        return;
    // Made with the image look first, for every kind of child. A kind without a drawing content
    // ends here; a non-empty title sends the child on to the text variants.
    boost::shared_ptr<TaskElementDrawingContent> chosen =
        create_task_element_drawing_content(desktop(), task, image_params.content);
    if (!chosen)
        return;
    std::string dir = image_params.item_graphics_dir;
    if (!chosen->title().empty()) {
        // A title takes the variant whose box it fits best.
        chosen.reset();
        bool chosen_fits = false;
        float chosen_cost = 0;
        for (const ContentDrawParams& variant : text_variants) {
            const boost::shared_ptr<TaskElementDrawingContent> content =
                create_task_element_drawing_content(desktop(), task, variant.content);
            // The title is laid out at this variant's own box width, so its measured size can
            // differ from one variant to the next.
            const PicturePtr picture = content ? content->picture() : PicturePtr();
            if (!picture)
                continue;
            const math::Dimensions2<int> size(picture->GetWidth(), picture->GetHeight());
            const math::Dimensions2<int>& box = variant.content.box;
            const bool fits = size.width <= box.width && size.height <= box.height;
            const float cost = fit_cost(size, box);
            // Fitting comes before cost: a fitting variant at 1600 replaces a non-fitting one at
            // 500, and a later non-fitting one at 300 cannot take its place. Among equals the
            // earlier variant stays.
            const bool better =
                !chosen || (chosen_fits ? fits && cost < chosen_cost : fits || cost < chosen_cost);
            if (!better)
                continue;
            chosen = content;
            chosen_fits = fits;
            chosen_cost = cost;
            dir = variant.item_graphics_dir;
        }
    }
    if (!chosen || dir.empty())
        return;
    ObjItemDesc desc;
    const boost::shared_ptr<TaskElementDrawingContent> content = chosen;
    // The item gets a function instead of a fixed picture: each call asks the content anew, so a
    // changed title is laid out again. The captured pointer keeps the content alive for it.
    desc.m_content_source = [content] { return content->fitted_picture(); };
    desc.m_graphics_dir = dir;
    items.add_item(desc, false);
    // Relies on the drawer appending: the item just added is the last one.
    records.push_back(ItemRecord{chosen, child, std::uint32_t(items.count() - 1)});
    // New items count as landed, because only a flight takes the flag away; otherwise a child
    // completed without a flight would never complete its item.
    landed.resize(std::size_t(items.count()), true);
    completed.resize(std::size_t(items.count()), false);
}

// Activates inactive items whose objects can be taken. It only goes one way: an item once active
// is not put back here.
void TaskElementGroupElementsRenderer::Impl::refresh_availability() {
    logic::Game* g = game();
    for (const ItemRecord& r : records) {
        const int item = int(r.item_index);
        if (items.item_group(item) != ObjItemDrawer::group_inactive)
            continue;
        const logic::TaskElementPtr task = child_element(r.child_index);
        // With no element or no game there is nothing to wait for, so the item becomes active.
        if (!task || !g) {
            items.activate_item(item);
            continue;
        }
        const logic::TaskElementActions ways = logic::task_element_actions(*g, *task, true);
        bool takeable = true;
        // Only the first way of doing the task is looked at, and each object it takes must be
        // takeable: with two objects and one still blocked the item stays inactive. No way at all
        // counts as takeable.
        if (!ways.empty())
            for (const logic::TaskElementAction& action : ways.front())
                if (action.obj && action.type == logic::TaskElementAction::take &&
                    !logic::is_obj_in_takeable_state(*action.obj))
                    takeable = false;
        if (takeable)
            items.activate_item(item);
    }
}

void TaskElementGroupElementsRenderer::Impl::complete_step() {
    if (completed.size() == landed.size() && landed.size() == std::size_t(items.count()))
        for (std::size_t i = 0; i < completed.size(); ++i)
            if (completed[i] && landed[i])
                items.complete_item(int(i));
    // Closing starts when the group is done or its manager is gone, and then still waits for every
    // item to be complete. A panel without items passes at once.
    if (!group_done && !manager.expired())
        return;
    for (int i = 0; i < items.count(); ++i)
        if (!items.item_is_complete(i))
            return;
    items.disappear_all();
    // Being finished is not yet the end: is_finished also waits until the drawer no longer shows
    // the items.
    finished = true;
}

void TaskElementGroupElementsRenderer::Impl::tooltip_step() {
    const P at = mouse();
    // Any movement restarts the waiting time for the tooltip.
    if (at.x != last_mouse.x || at.y != last_mouse.y) {
        last_mouse = at;
        last_move_time = now();
    }
    int a = items.item_at(last_mouse);
    const std::string tooltip_node = skin_node + "/item_tooltip";
    // A tooltip is due over an item not yet completed after the mouse has rested for start_time.
    // With the last move at 10.0 and a start time of 3.0 it is refused at 12.9 and granted at
    // 13.0.
    const bool wanted = a >= 0 &&
                        !(std::size_t(a) < completed.size() && completed[std::size_t(a)]) &&
                        !(skin_float(tooltip_node, "start_time", 3.0f) + last_move_time > now());
    if (!wanted) {
        if (tooltip_item < 0)
            return;
        const float dx = tooltip_anchor.x - last_mouse.x, dy = tooltip_anchor.y - last_mouse.y;
        const float distance = skin_float(tooltip_node, "hide_distance", 20.0f);
        // A shown tooltip survives small movements on the same item. With a distance of 20, a
        // shift of 12, 16 gives 144 + 256 = 400 and keeps it, while 13, 16 gives 425 and hides it.
        if (a == tooltip_item && dx * dx + dy * dy <= distance * distance)
            return;
        a = -1;
    }
    show_tooltip(a);
}

// Replaces the current tooltip by the one of the item; -1 only hides. A repeated call for the same
// item returns at once, so tooltip_step may call it on each update.
void TaskElementGroupElementsRenderer::Impl::show_tooltip(int item) {
    if (item == tooltip_item)
        return;
    if (const boost::shared_ptr<logic::TooltipInterface> shown = tooltip.lock())
        if (shown->hide_tooltip_handler)
            shown->hide_tooltip_handler();
    tooltip.reset();
    std::string key;
    logic::Game* g = game();
    for (const ItemRecord& r : records) {
        if (int(r.item_index) != item)
            continue;
        const logic::TaskElementPtr task = child_element(r.child_index);
        const auto* by_image = task && task->type == obj_by_image_kind
                                   ? dynamic_cast<const logic::TaskElementObjByImage*>(task.get())
                                   : nullptr;
        // Only image children get a tooltip; for a titled child the key stays empty and nothing is
        // requested.
        if (by_image && g)
            key = logic::presentation_title_key(g->objs_data_manager(),
                                                by_image->presentation_data_id)
                      .str();
    }
    if (!key.empty() && g) {
        // When this callback runs, the item is forgotten and may be given a tooltip again.
        tooltip_token =
            boost::make_shared<logic::TooltipManagerInterface>([this] { tooltip_item = -1; });
        const P at = mouse();
        auto request = boost::make_shared<logic::GameActionCreateTooltip>(
            skin_node + "/item_tooltip", std::string(), math::Point2<int>(int(at.x), int(at.y)),
            tooltip_token);
        request->title_key = key;
        g->action(logic::GameAction(logic::GamePacketType::create_tooltip, request));
        // Read back right after the action, so the handler of the packet must have filled it in by
        // the time the call returns.
        tooltip = request->tooltip_interface;
        tooltip_anchor = at;
    }
    // Set even without a text, which saves looking the key up again on each update while the mouse
    // rests there.
    tooltip_item = item;
}

void TaskElementGroupElementsRenderer::Impl::place_at_base_object() {
    const boost::shared_ptr<logic::MaterialObj> base = base_object.lock();
    const boost::shared_ptr<logic::Shape> shape = base ? base->shape() : nullptr;
    // While the base object has no valid shape, the panel keeps its last layer and position.
    if (!shape || !shape->is_valid())
        return;
    renderer->layer = base->placement().plane_index;
    const math::Rect box = shape->box();
    const logic::TaskElementGroupElements* group = element();
    const math::Vector2<float> shift = group ? group->items_drawer_shift : math::Vector2<float>();
    // The centre of the shape's box plus the group's shift: a box of 100..160 by 40..80 with a
    // shift of 0, -30 places the items at 130, 30.
    items.set_position(P((box.x0 + box.x1) * 0.5f + shift.x, (box.y0 + box.y1) * 0.5f + shift.y));
}

void TaskElementGroupElementsRenderer::Impl::update_cursor() {
    logic::Game* g = game();
    if (!g)
        return;
    const boost::shared_ptr<logic::MaterialObj> base = base_object.lock();
    if (base && !group_done && !manager.expired() &&
        g->objs_map().find_obj(*g, mouse()).lock() == base)
        g->set_cursor_type(items.all_shown() ? cursor_panel_open : cursor_panel_closed);
    // Comes after the base object's cursor so that an item lying over the object has the last
    // word.
    if (item_under_mouse() >= 0)
        g->set_cursor_type(tip_ready() ? cursor_tip_ready : cursor_tip_not_ready);
}

void TaskElementGroupElementsRenderer::Impl::on_child_completed(const logic::GameAction& a) {
    const auto* data = a.data<logic::GameActionData_Value<GroupChild>>();
    // The packet reaches the panels of all groups; the manager in it tells whose child is meant.
    if (!data || !is_own(data->value.first))
        return;
    if (const ItemRecord* r = record_of_child(data->value.second))
        mark_completed(r->item_index);
}

void TaskElementGroupElementsRenderer::Impl::on_task_element_complete(const logic::GameAction& a) {
    const auto* data = a.data<logic::GameActionData_Value<logic::TaskElementManagerBase&>>();
    if (data && is_own(&data->value))
        group_done = true;
}

void TaskElementGroupElementsRenderer::Impl::on_query_click(const logic::GameAction& a) {
    auto* allowed = a.data<logic::GameActionData_Value<bool>>();
    // Blocks the scene click over completed items too, hence item_at and not item_under_mouse.
    if (allowed && items.item_at(mouse()) >= 0)
        allowed->value = false;
}

void TaskElementGroupElementsRenderer::Impl::on_select_press() {
    const int item = item_under_mouse();
    SceneDesktop* d = desktop();
    if (item < 0 || !d)
        return;
    // A press on an open item asks for the tip of that child; while the tip is not ready the
    // player is told so and no hint is requested.
    if (!tip_ready()) {
        d->scene_show_tip_not_available();
        return;
    }
    for (const ItemRecord& r : records)
        if (int(r.item_index) == item)
            if (const logic::TaskElementPtr task = child_element(r.child_index))
                if (logic::Game* g = game())
                    d->scene_show_hint(g->tip_for_task_element(*task));
}

void TaskElementGroupElementsRenderer::Impl::on_obj_click(const logic::GameAction& a) {
    auto* click = a.data<logic::GameActionData_ObjClick>();
    const boost::shared_ptr<logic::MaterialObj> base = base_object.lock();
    if (!click || !base || click->obj != base.get() || group_done || manager.expired())
        return;
    // A partly shown panel is opened, not closed, as only a fully shown one counts.
    if (items.all_shown())
        items.disappear_all();
    else
        items.appear_all();
    click->handled = true;
}

void TaskElementGroupElementsRenderer::Impl::on_child_available(const logic::GameAction& a) {
    const auto* data = a.data<logic::GameActionData_Value<GroupChild>>();
    if (!data || !is_own(data->value.first))
        return;
    add_item(data->value.second);
    refresh_availability();
}

void TaskElementGroupElementsRenderer::Impl::on_query_item(const logic::GameAction& a) {
    auto* query = a.data<GameAction_GetTaskElementGroupRendererItem>();
    // The first renderer to answer wins; an answer that is still alive is left alone.
    if (!query || manager.expired() || !query->answer.expired())
        return;
    const int child = child_of(query->task_element);
    const ItemRecord* r = child >= 0 ? record_of_child(std::uint32_t(child)) : nullptr;
    if (!r)
        return;
    // Requires the renderer itself to be owned by a shared pointer.
    query->answer = renderer->shared_from_this();
    query->item_index = int(r->item_index);
}

// Can only turn the answer to false, never to true. It also has side effects: asking about the
// group marks it done, and asking about a child marks its item completed, which lets complete_step
// go on.
void TaskElementGroupElementsRenderer::Impl::on_query_complete(const logic::GameAction& a) {
    auto* query = a.data<logic::GameActionData_Value<CompleteQuery>>();
    if (!query || manager.expired())
        return;
    if (is_own(query->value.first)) {
        group_done = true;
        logic::Game* g = game();
        // Holds the group's completion back until the items are put away; edit mode 1 does not
        // wait for them.
        if (items.all_shown() && !(g && g->edit_mode() == 1))
            query->value.second = false;
    }
    const int child = child_of(query->value.first);
    const ItemRecord* r = child >= 0 ? record_of_child(std::uint32_t(child)) : nullptr;
    if (!r)
        return;
    mark_completed(r->item_index);
    // The child stays incomplete for the asker until its item is, which includes the landing of a
    // flight.
    if (!items.item_is_complete(int(r->item_index)))
        query->value.second = false;
}

void TaskElementGroupElementsRenderer::Impl::on_query_point_usable(const logic::GameAction& a) {
    auto* query = a.data<logic::GameActionData_Value<std::pair<P, bool>>>();
    // A point on the items is taken from the scene; an earlier refusal stays as it is.
    if (query && query->value.second && items.hit_test(query->value.first) > 0)
        query->value.second = false;
}

TaskElementGroupElementsRenderer::TaskElementGroupElementsRenderer(
    popcap::Control* control,
    const boost::weak_ptr<logic::TaskElementGroupElementsManager>& manager)
    : BasicGameRenderer(control, 0, draw_order), m(std::make_unique<Impl>(this)) {
    // Has to come before element() is used below, which goes through the manager.
    m->manager = manager;
    if (SceneDesktop* d = m->desktop())
        m->client.set_sender(d->scene_packet_sender());
    using T = logic::GamePacketType;
    // The handlers hold this raw pointer, which is why the destructor disconnects the client
    // first.
    Impl* impl = m.get();
    m->client.subscribe(T::group_element_changed,
                        [impl](const logic::GameAction& a) { impl->on_child_completed(a); });
    m->client.subscribe(T::task_element_complete,
                        [impl](const logic::GameAction& a) { impl->on_task_element_complete(a); });
    m->client.subscribe(T::query_scene_click,
                        [impl](const logic::GameAction& a) { impl->on_query_click(a); });
    m->client.subscribe(T::select_press,
                        [impl](const logic::GameAction&) { impl->on_select_press(); });
    m->client.subscribe(T::obj_click,
                        [impl](const logic::GameAction& a) { impl->on_obj_click(a); });
    m->client.subscribe(T::erase_from_bonus_task,
                        [impl](const logic::GameAction&) { impl->refresh_availability(); });
    m->client.subscribe(T::group_element_refreshed,
                        [impl](const logic::GameAction& a) { impl->on_child_available(a); });
    m->client.subscribe(T::query_task_element_group_renderer_item,
                        [impl](const logic::GameAction& a) { impl->on_query_item(a); });
    m->client.subscribe(T::query_task_element_complete,
                        [impl](const logic::GameAction& a) { impl->on_query_complete(a); });
    m->client.subscribe(T::query_point_usable,
                        [impl](const logic::GameAction& a) { impl->on_query_point_usable(a); });
    const logic::TaskElementGroupElements* group = m->element();
    // Looked up only here. If it finds nothing, the panel is neither placed nor opened by a click
    // on the object.
    if (logic::Game* g = m->game(); g && group)
        m->base_object = logic::level_obj_by_data_id(*g, group->base_obj_data_id);
}

TaskElementGroupElementsRenderer::~TaskElementGroupElementsRenderer() {
    // Done before the members go, so no packet can reach a handler while the state behind it is
    // being destroyed.
    m->client.disconnect_all();
}

bool TaskElementGroupElementsRenderer::is_finished() {
    // As long as the manager lives the renderer stays, even with all its items complete.
    if (!m->manager.expired())
        return false;
    logic::Game* g = m->game();
    if (g && g->edit_mode() == 1)
        return true;
    return m->finished && !m->items.all_shown();
}

void TaskElementGroupElementsRenderer::draw(Sexy::Graphics& g) {
    m->items.draw(g);
}

void TaskElementGroupElementsRenderer::draw_under(Sexy::Graphics&) {}

// The order matters: items are placed before they are created and hit-tested, completions are
// applied before the drawer's update, and tooltip and cursor then see the items as that update
// left them.
void TaskElementGroupElementsRenderer::update(float dt) {
    m->place_at_base_object();
    // The children's managers may come later than the group's: tried again each update while it has
    // no item.
    if (m->records.empty())
        m->build();
    m->complete_step();
    m->items.update(m->mouse(), dt);
    m->tooltip_step();
    m->update_cursor();
}

bool TaskElementGroupElementsRenderer::visible_while_paused() const {
    return true;
}

ObjItemsDrawer& TaskElementGroupElementsRenderer::items() {
    return m->items;
}

// Clearing the flag holds back the item's completion until it is set again; an index outside the
// items is ignored.
void TaskElementGroupElementsRenderer::set_item_landed(int item, bool landed) {
    if (item >= 0 && std::size_t(item) < m->landed.size())
        m->landed[std::size_t(item)] = landed;
}

void TaskElementGroupElementsRenderer::open() {
    if (!m->items.all_shown())
        m->items.appear_all();
}

// Emptying the variants makes the next build() read the skin again. Panels that already have items
// keep the contents they were made with.
void TaskElementGroupElementsRenderer::forget_content_params() {
    image_params = ContentDrawParams();
    text_variants.clear();
}

int TaskElementGroupElementsRenderer::item_of_child(int child) const {
    const Impl::ItemRecord* r = child >= 0 ? m->record_of_child(std::uint32_t(child)) : nullptr;
    return r ? int(r->item_index) : -1;
}

// ---- the flight into an item

namespace {

// The item's box in the group's panel; the item hears when the picture has landed.
class ItemTarget : public TakeObjFlightRenderer::Target {
public:
    ItemTarget(boost::weak_ptr<TaskElementGroupElementsRenderer> panel, int item)
        : m_panel(std::move(panel)), m_item(item) {}
    // The item may move while the picture flies; the offset into its box stays.
    P point(const P& fallback) override {
        const boost::shared_ptr<TaskElementGroupElementsRenderer> group = m_panel.lock();
        if (!group)
            return fallback;
        const P at = group->items().item_position(m_item);
        // Taken at the first call: an item at 100, 50 with its box centre at 120, 60 gives an
        // offset of 20, 10, and when the item has moved to 200, 50 the target is 220, 60.
        if (!m_offset_set) {
            const math::Rect box = group->items().item_box(m_item);
            m_offset = P((box.x0 + box.x1) * 0.5f - at.x, (box.y0 + box.y1) * 0.5f - at.y);
            m_offset_set = true;
        }
        return P(at.x + m_offset.x, at.y + m_offset.y);
    }
    void set_landed(bool landed) override {
        if (const boost::shared_ptr<TaskElementGroupElementsRenderer> group = m_panel.lock())
            group->set_item_landed(m_item, landed);
    }

private:
    // Weak, so a picture in flight does not keep the panel alive; without the panel the fallback
    // point is used and landing has no effect.
    boost::weak_ptr<TaskElementGroupElementsRenderer> m_panel;
    int m_item;
    P m_offset;
    bool m_offset_set = false;
};

// Read once when the flight is created; a later change of the panel's layer is not followed.
std::int32_t panel_layer(const boost::weak_ptr<TaskElementGroupElementsRenderer>& panel) {
    const boost::shared_ptr<TaskElementGroupElementsRenderer> group = panel.lock();
    return group ? group->layer : 0;
}

} // namespace

TaskElementGroup_TakeObjRenderer::TaskElementGroup_TakeObjRenderer(
    popcap::Control* control, const boost::shared_ptr<Sexy::Image>& picture, const P& top_left,
    const boost::weak_ptr<TaskElementGroupElementsRenderer>& panel, int item)
    : TakeObjFlightRenderer(control, panel_layer(panel), draw_order, picture, top_left,
                            std::make_unique<ItemTarget>(panel, item), take_skin_node) {
    // Opens a closed panel so that the item is shown while the picture flies to it.
    if (const boost::shared_ptr<TaskElementGroupElementsRenderer> group = panel.lock())
        group->open();
}

} // namespace tarvo::game::gui
