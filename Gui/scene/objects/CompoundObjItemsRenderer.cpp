/*
 * Runs a panel of item pictures around a compound object. The constructor subscribes to game
 * packets, whose handlers open and close the panel, show tips, and answer queries about clicks,
 * taking and completion. Each update finds the compound, moves the panel to the centre of its
 * shape, builds the items once and brings them in line with the parts set so far. The compound is
 * held weakly, the task element by a shared pointer. Item numbers can differ from part numbers,
 * and the built list maps one to the other.
 */
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"

#include "Core/ObjImagesCache.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/tasks/TaskElementDrawingContent.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/CompoundQueries.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel items_log("Game::CompoundObjItemsRenderer", log_bit_info);

using P = math::Point2<float>;
using ObjQuery = logic::GameActionData_Value<std::pair<const logic::MaterialObj*, bool>>;

// The compound's presentation while it is a compound one.
boost::shared_ptr<logic::PresentationData> compound_presentation(const logic::MaterialObj& obj) {
    // Null for an object outside a game, for one with no current presentation and for a
    // presentation of another kind, so callers need a single test.
    const boost::shared_ptr<logic::PresentationData> p =
        obj.game() ? obj.presentation_data_curr() : nullptr;
    return p && p->out_type == logic::presentation_data::out_compound ? p : nullptr;
}

} // namespace

struct CompoundObjItemsRenderer::Impl {
    // The position in built is the item's index in the drawer, and part is the index in the
    // compound's part list. If parts 0, 1 and 2 are listed and part 1 has no picture, built holds
    // parts 0 and 2, so item 1 stands for part 2.
    struct Item {
        PicturePtr picture;
        int part = -1;
    };

    // The items get the desktop's cache, or own_cache when there is no desktop. own_cache is
    // declared before items, so it is constructed first and destroyed last.
    Impl(CompoundObjItemsRenderer* owner, SceneDesktop* d)
        : renderer(owner), desktop(d),
          items(d ? static_cast<lib::ImagesCache*>(&d->obj_images_cache()) : &own_cache) {}

    logic::Game* game() const { return desktop ? desktop->scene_game() : nullptr; }
    bool tip_ready() const {
        logic::Game* g = game();
        return g && g->is_tip_ready();
    }
    bool edit_mode() const {
        logic::Game* g = game();
        return g && g->edit_mode() != 0;
    }
    // The scene is searched once at most. A compound that was not found then, or that has gone
    // since, gives null from then on, and is_finished ends the renderer. A call without a game
    // does not use up the try.
    boost::shared_ptr<logic::MaterialObj> find_compound() {
        if (const boost::shared_ptr<logic::MaterialObj> found = compound.lock())
            return found;
        logic::Game* g = game();
        if (!g || !element || searched)
            return {};
        searched = true;
        const boost::shared_ptr<logic::MaterialObj> found =
            logic::find_obj_showing_presentation(*g, element->presentation_data_id);
        compound = found;
        return found;
    }
    // The compound takes parts now: the skin's switch may keep them to compounds of the list.
    bool takes_parts(const logic::MaterialObj& obj) const {
        logic::Game* g = game();
        return g && logic::compound_set_part_allowed(g->compound_task_query(), &obj);
    }
    bool mouse_on_compound(const logic::MaterialObj& obj) const {
        logic::Game* g = game();
        if (!g || !desktop)
            return false;
        // Compares addresses, so another object found at the mouse position makes this false.
        return g->objs_map().find_obj(*g, desktop->scene_mouse_position()).lock().get() == &obj;
    }
    // The largest hit value of the items shown: a closed panel's last frames hit nothing.
    int shown_hit(const P& at) {
        int best = 0;
        for (int i = 0; i < items.count(); ++i)
            if (items.item(i)->is_shown())
                best = std::max(best, items.item(i)->hit_test(at));
        return best;
    }
    // The shown item under the mouse whose part is still missing; -1 when none.
    int pointed_item() {
        const boost::shared_ptr<logic::MaterialObj> obj = compound.lock();
        if (!obj || !compound_presentation(*obj) || !desktop)
            return -1;
        const int index = items.item_at(desktop->scene_mouse_position());
        // item_at knows only the items, so its answer is checked against built before it is used
        // as an index there.
        if (index < 0 || std::size_t(index) >= built.size() || !items.item(index)->is_shown())
            return -1;
        // A part already in the compound has nothing left to hint, even while its item is still on
        // show.
        return obj->compound_part_is_set(built[std::size_t(index)].part) ? -1 : index;
    }
    void build(logic::MaterialObj& obj);
    void sync(logic::MaterialObj& obj);
    void on_press();

    CompoundObjItemsRenderer* renderer;
    SceneDesktop* desktop;
    lib::ImagesCache own_cache;
    logic::GamePacketClient client;
    boost::shared_ptr<logic::TaskElementCompoundComplete> element;
    // Set as soon as the game asks whether the element may complete, even when the answer is no
    // for the moment.
    bool completed = false;
    boost::weak_ptr<logic::MaterialObj> compound;
    bool searched = false;
    // A build that gives up early is not repeated; built then stays empty and sync has nothing to
    // walk.
    bool build_tried = false;
    std::vector<Item> built;
    ObjItemsDrawer items;
};

void CompoundObjItemsRenderer::Impl::build(logic::MaterialObj& obj) {
    build_tried = true;
    logic::Game* g = game();
    const boost::shared_ptr<logic::PresentationData> presentation = compound_presentation(obj);
    popcap::Skin* common = popcap::common_skin();
    if (!g || !presentation || !desktop || !common)
        return;
    const std::string params_node = std::string(skin_node) + "/item_draw_params";
    const std::string graphics_dir = common->string_value(params_node, "item_graphics_dir", "");
    TaskElementDrawingContentParams params;
    params.read(params_node);
    // element is not null here: find_compound finds no compound without it, and build is reached
    // only with a compound in hand.
    items.set_rotation_layout(element->item_0_angle, element->items_dangle);
    items.set_hidden_effect(
        common->string_value(skin_node, "items_invisible_effect_file_path", std::string()));
    const boost::shared_ptr<GameInterface> gi = desktop->scene_game_interface();
    const boost::shared_ptr<logic::ObjsDataManager> objs = desktop->scene_objs_data_manager();
    // An empty graphics directory in the skin also means a panel without items.
    if (!gi || !objs || graphics_dir.empty())
        return;
    const ObjPictureView view{*gi, *objs, &desktop->obj_images_cache()};
    const bool in_order = presentation->compound_out_data.install_parts_in_order;
    const logic::CompoundPartSources sources = logic::compound_part_sources(*g, *element);
    for (std::size_t i = 0; i < sources.parts.size(); ++i) {
        const boost::shared_ptr<logic::MaterialObj>& part = sources.parts[i].first;
        // A part without a source object is skipped but still uses up its number, which is why
        // Item stores i.
        if (!part)
            continue;
        ObjPictureEntry entry;
        entry.presentation_id = part->presentation_curr_name();
        const PicturePtr picture =
            fit_into_box(make_task_element_content(view, entry, element->item_representation_type,
                                                   params.box, params.contour)
                             .picture,
                         params.box);
        if (!picture)
            continue;
        // This push and the add_item below must stay paired, with no exit between them, or the
        // item indices drift away from built.
        built.push_back(Item{picture, int(i)});
        ObjItemDesc desc;
        // The lambda holds its own reference to the picture, so the content outlives this loop.
        desc.m_content_source = [picture] { return picture; };
        desc.m_graphics_dir = graphics_dir;
        // The flag is false when parts must go in a fixed order; sync then activates an item once
        // compound_part_can_be_set allows its part.
        items.add_item(desc, !in_order);
    }
}

// Runs on every update while the compound presentation is current. An item whose part is set is
// completed when no handler objects, and one whose part is missing but can be set now is
// activated.
void CompoundObjItemsRenderer::Impl::sync(logic::MaterialObj& obj) {
    for (std::size_t i = 0; i < built.size(); ++i) {
        const int part = built[i].part;
        const int index = int(i);
        if (obj.compound_part_is_set(part)) {
            if (items.item_is_complete(index))
                continue;
            // A part still flying to its item keeps the item until it lands.
            auto ask = boost::make_shared<GameAction_CompoundObjPart_Bool>(&obj, part, true);
            if (client.sender())
                client.send(logic::GameAction(logic::GamePacketType::compound_obj_part_flag, ask));
            if (ask->flag)
                items.complete_item(index);
        } else if (obj.compound_part_can_be_set(part)) {
            items.activate_item(index);
        }
    }
    // completed alone is not enough, since an item may still be waiting for its flight.
    if (completed && items.all_complete())
        items.disappear_all();
}

void CompoundObjItemsRenderer::Impl::on_press() {
    // A press away from the items ends here, as does one on an item whose part is already set. A
    // valid index also makes the lookup in built below valid.
    const int index = pointed_item();
    if (index < 0 || !desktop)
        return;
    if (!tip_ready()) {
        desktop->scene_show_tip_not_available();
        return;
    }
    const boost::shared_ptr<logic::MaterialObj> obj = compound.lock();
    const boost::shared_ptr<logic::PresentationData> presentation =
        obj ? compound_presentation(*obj) : nullptr;
    logic::Game* g = game();
    if (!presentation || !g)
        return;
    // The sources are read anew, so the tip goes to the object that supplies the part now, which
    // need not be the one pictured when the panel was built.
    const logic::CompoundPartSources sources = logic::compound_part_sources(*g, *element);
    const std::size_t part = std::size_t(built[std::size_t(index)].part);
    // The part number means the same in both lists only while their sizes agree, and its source
    // object may be absent.
    if (sources.parts.size() != presentation->compound_out_data.parts.size() ||
        part >= sources.parts.size() || !sources.parts[part].first)
        return;
    desktop->scene_show_tip(sources.parts[part].first);
}

CompoundObjItemsRenderer::CompoundObjItemsRenderer(
    popcap::Control* control, const boost::shared_ptr<logic::TaskElementCompoundComplete>& element)
    : BasicGameRenderer(control, 0, draw_order),
      m(std::make_unique<Impl>(this, scene_desktop(control))) {
    // Must be set before find_compound, which reads the presentation id from it.
    m->element = element;
    m->find_compound();
    if (m->desktop)
        m->client.set_sender(m->desktop->scene_packet_sender());
    using logic::GameAction;
    using logic::GamePacketType;
    // Returns the query only when it concerns this compound; null for other data, another object
    // or a compound that has gone.
    const auto asks_compound = [this](const GameAction& a) -> ObjQuery* {
        auto* query = a.data<ObjQuery>();
        const boost::shared_ptr<logic::MaterialObj> obj = m->compound.lock();
        return query && obj && query->value.first == obj.get() ? query : nullptr;
    };
    // Refuses the scene click where an item's hit value reaches the visible alpha.
    // query_point_usable below is stricter and refuses at any value above 0, so a faint pixel
    // blocks that query but not this one.
    m->client.subscribe(GamePacketType::query_scene_click, [this](const GameAction& a) {
        auto* allowed = a.data<logic::GameActionData_Value<bool>>();
        if (allowed && m->desktop &&
            m->shown_hit(m->desktop->scene_mouse_position()) >= ObjDrawer::visible_pixel_alpha())
            allowed->value = false;
    });
    m->client.subscribe(GamePacketType::select_press, [this](const GameAction&) { m->on_press(); });
    m->client.subscribe(GamePacketType::obj_click, [this](const GameAction& a) {
        auto* click = a.data<logic::GameActionData_ObjClick>();
        const boost::shared_ptr<logic::MaterialObj> obj = m->compound.lock();
        if (!click || !obj || click->obj != obj.get() || m->completed)
            return;
        // A panel that is only partly shown counts as closed here, so the click opens it.
        if (m->items.all_shown())
            m->items.disappear_all();
        else
            m->items.appear_all();
        click->handled = true;
    });
    // While this renderer is subscribed, it answers no to each state change asked for its
    // compound, and query_obj_takeable below does the same for taking it.
    m->client.subscribe(GamePacketType::query_state_change, [asks_compound](const GameAction& a) {
        if (ObjQuery* query = asks_compound(a))
            query->value.second = false;
    });
    m->client.subscribe(GamePacketType::query_task_element_complete, [this](const GameAction& a) {
        auto* query = a.data<
            logic::GameActionData_Value<std::pair<const logic::TaskElementManagerBase*, bool>>>();
        if (!query || !query->value.first ||
            query->value.first->task_element_data_base() != m->element)
            return;
        // Noted before the answer is decided: from now on clicks no longer toggle the panel and
        // sync may close it. A later query, asked when the panel is no longer open, is not held
        // back here. Edit mode does not hold it back either.
        m->completed = true;
        if (m->items.all_shown() && !m->edit_mode())
            query->value.second = false;
    });
    m->client.subscribe(GamePacketType::query_compound_obj_items_renderer,
                        [this](const GameAction& a) {
                            auto* query = a.data<GameAction_GetCompoundObjItemsRenderer>();
                            const boost::shared_ptr<logic::MaterialObj> obj = m->compound.lock();
                            if (!query || !obj || query->compound_obj != obj.get())
                                return;
                            // shared_from_this needs a boost::shared_ptr that already owns this
                            // renderer, so this query must not arrive during construction.
                            query->answer = shared_from_this();
                            query->item_index = item_of_part(query->key);
                        });
    m->client.subscribe(GamePacketType::query_obj_takeable, [asks_compound](const GameAction& a) {
        if (ObjQuery* query = asks_compound(a))
            query->value.second = false;
    });
    m->client.subscribe(GamePacketType::query_point_usable, [this](const GameAction& a) {
        auto* query = a.data<logic::GameActionData_Value<std::pair<P, bool>>>();
        // Only ever turns a yes into a no; a refusal already made by another handler is kept.
        if (query && query->value.second && m->shown_hit(query->value.first) > 0)
            query->value.second = false;
    });
}

CompoundObjItemsRenderer::~CompoundObjItemsRenderer() {
    // The handlers capture this, so they are cut off before the members they use are destroyed.
    m->client.disconnect_all();
}

bool CompoundObjItemsRenderer::is_finished() {
    const boost::shared_ptr<logic::MaterialObj> obj = m->find_compound();
    if (!obj || m->edit_mode())
        return true;
    // An open panel keeps the renderer going after completion, which gives update the chance to
    // close it first.
    return !m->items.all_shown() && (m->completed || !m->takes_parts(*obj));
}

void CompoundObjItemsRenderer::draw(Sexy::Graphics& g) {
    m->items.draw(g);
}

void CompoundObjItemsRenderer::draw_under(Sexy::Graphics&) {}

void CompoundObjItemsRenderer::update(float dt) {
    const boost::shared_ptr<logic::MaterialObj> obj = m->find_compound();
    if (!obj || !m->desktop)
        return;
    // Without a valid shape the layer and the panel's position stay as they were. A box from (100,
    // 50) to (180, 110) puts the panel at (140, 80).
    if (const boost::shared_ptr<logic::Shape>& shape = obj->shape(); shape && shape->is_valid()) {
        layer = obj->placement().plane_index;
        const math::Rect box = shape->box();
        m->items.set_position(P((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2));
    }
    // The build waits for the first update on which the compound presentation is current, so a
    // compound in another state does not waste the single try.
    const bool has_presentation = bool(compound_presentation(*obj));
    if (!m->build_tried && has_presentation)
        m->build(*obj);
    if (has_presentation)
        m->sync(*obj);
    if (!m->takes_parts(*obj))
        m->items.disappear_all();
    const P mouse = m->desktop->scene_mouse_position();
    // Comes after sync and the closing test, so the items step with the states decided on this
    // update.
    m->items.update(mouse, dt);

    logic::Game* game = m->game();
    if (!game)
        return;
    if (!m->completed && m->mouse_on_compound(*obj))
        game->set_cursor_type(m->items.all_shown() ? "obj_items_hide" : "obj_items_show");
    // Asked second, so where an item overlaps the compound the hint cursor is the last one set.
    if (m->pointed_item() >= 0)
        game->set_cursor_type(m->tip_ready() ? "hint" : "hint_not_avail");
}

bool CompoundObjItemsRenderer::visible_while_paused() const {
    return true;
}

const boost::shared_ptr<logic::TaskElementCompoundComplete>&
CompoundObjItemsRenderer::element() const {
    return m->element;
}

boost::shared_ptr<logic::MaterialObj> CompoundObjItemsRenderer::compound() const {
    return m->compound.lock();
}

bool CompoundObjItemsRenderer::is_open() const {
    return m->items.all_shown();
}

// Items must not be added through this reference, because built would no longer match them by
// index.
ObjItemsDrawer& CompoundObjItemsRenderer::items() {
    return m->items;
}

// The reverse of the lookup in on_press: with built holding parts 0 and 2, part 2 gives item 1 and
// part 1 gives -1.
int CompoundObjItemsRenderer::item_of_part(int part_index) const {
    for (std::size_t i = 0; i < m->built.size(); ++i)
        if (m->built[i].part == part_index)
            return int(i);
    return -1;
}

} // namespace tarvo::game::gui
