/*
 * Runs one picture from a found object to its slot in a compound or to its item in the panel, then
 * hands the slot over to the compound's own drawing. The constructor settles the goal, snapshots
 * the picture, hides the slot and subscribes the packet handlers. Each update aims MovingImage at
 * a freshly computed target and calls set_part once on arrival. Compound, its renderer and the
 * panel are held weakly and looked up again at each use, so any of them may go in mid-flight. The
 * destructor drops the handlers and reveals a slot that is still hidden.
 */
#include "Gui/scene/flights/SetCompoundPartRenderer.h"
#include "Gui/render/BasicRenderer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/flights/MovingImage.h"
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"
#include "Gui/scene/objects/CompoundOutPartDrawer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjEvents.h"
#include "logic/scene/MaterialObj.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;
using ObjQuery = logic::GameActionData_Value<std::pair<const logic::MaterialObj*, bool>>;

// Part sounds are stored relative to this folder; play_part_sound joins the two, so the slash at
// the end is needed.
const char* const objects_sounds = "data/Sound/Game/Objects/";

// An empty path means the part has no such sound. Without the test the bare folder name would go
// to play_sound.
void play_part_sound(const std::string& relative) {
    if (!relative.empty())
        popcap::play_sound(objects_sounds + relative, false, false);
}

} // namespace

// Everything the flight needs between frames. The helpers below cope with a compound, renderer or
// panel that has gone, so callers need no checks of their own beyond a null slot.
struct SetCompoundPartRenderer::Impl {
    explicit Impl(SceneDesktop* d) : desktop(d) {}

    boost::shared_ptr<ObjRenderer> compound_renderer_now() const {
        return boost::dynamic_pointer_cast<ObjRenderer>(compound_renderer.lock());
    }
    // The compound's slot of the part, while the compound shows a compound picture.
    CompoundOutPartDrawer* slot() const {
        // The pointer returned points into the drawer's parts, so it is fetched again in each call
        // that needs it and is not kept in a field.
        const boost::shared_ptr<ObjRenderer> renderer = compound_renderer_now();
        const auto drawer = renderer ? boost::dynamic_pointer_cast<PresentationDrawerCompound>(
                                           current_drawer(renderer->obj_drawer()))
                                     : nullptr;
        // With 3 parts the indices 0 to 2 pass, while -1 and 3 give null.
        if (!drawer || !part || part->part_index < 0 ||
            std::size_t(part->part_index) >= drawer->parts().size())
            return nullptr;
        return &drawer->parts()[std::size_t(part->part_index)];
    }
    // Where the part's picture lands: its item, else the part's middle in the compound.
    P target() const {
        // A panel that has closed since the start leaves the destination as it was, so the picture
        // finishes its way there and does not turn to the compound.
        if (to_panel) {
            const boost::shared_ptr<CompoundObjItemsRenderer> panel = items_renderer.lock();
            return panel ? panel->items().item_position(item_index) : moving.destination();
        }
        const boost::shared_ptr<logic::MaterialObj> obj = compound.lock();
        logic::Game* game = desktop ? desktop->scene_game() : nullptr;
        if (!obj || !game)
            return moving.destination();
        const boost::shared_ptr<ObjRenderer> renderer = compound_renderer_now();
        // The drawer's own position comes first, since it is where the compound is shown; the
        // object's placement serves only when the drawer has none.
        const P at = renderer && renderer->obj_drawer().has_position()
                         ? renderer->obj_drawer().position()
                         : placement_to_screen(*game, obj->placement());
        // An explicit shift wins over the slot's picture. With the compound at (300, 200) and a
        // shift of (-12, 8) the goal is (288, 208).
        if (part->has_pos_shift_dst)
            return P(at.x + part->pos_shift_dst.x, at.y + part->pos_shift_dst.y);
        const CompoundOutPartDrawer* s = slot();
        if (s && s->image()) {
            // image_position gives a corner, but the flight works with middles: a 40 by 20 picture
            // at (100, 50) is met at (120, 60).
            const P corner = s->image_position(at);
            return P(corner.x + float(s->image()->GetWidth()) * 0.5f,
                     corner.y + float(s->image()->GetHeight()) * 0.5f);
        }
        return s ? s->render_position(at) : at;
    }
    // The slot takes its part (a 3D part shows at once, a picture fades in) when the flag asks.
    void set_part(CompoundOutPartDrawer* s) {
        // The slot is restarted only if the compound and its renderer are both alive. The sound
        // and the arrived flag don't depend on that, so a landing is recorded even when there is
        // nothing left to show it.
        const boost::shared_ptr<ObjRenderer> renderer = compound_renderer_now();
        const boost::shared_ptr<logic::MaterialObj> obj = compound.lock();
        if (s && part->need_appear_compound_part_and_disappear_obj && renderer && obj)
            s->restart(renderer->control, obj->placement());
        play_part_sound(part->sound_appearance_start_file_path_relative);
        arrived = true;
    }

    SceneDesktop* desktop;
    logic::GamePacketClient client;
    // Not null once the constructor's first statement has run, as a payload without data gets a
    // default one. The other methods read it unchecked.
    boost::shared_ptr<logic::ObjActionDataCompoundSetPart> part;
    MovingImage moving;
    boost::weak_ptr<logic::MaterialObj> compound;
    // Its expiry also ends the flight, see is_finished.
    boost::weak_ptr<BasicGameRenderer> compound_renderer;
    boost::weak_ptr<CompoundObjItemsRenderer> items_renderer;
    // Set together with item_index when a panel answers in the constructor, and not changed
    // afterwards.
    bool to_panel = false;
    int item_index = -1;
    // True once set_part has run, whereas moving.is_arrived() speaks of the picture alone. It
    // keeps set_part from running twice and releases the part flag query.
    bool arrived = false;
    // No picture to fly: the part was set at the start.
    bool done_at_once = false;
};

SetCompoundPartRenderer::SetCompoundPartRenderer(
    popcap::Control* control, const logic::GameActionData_SetCompoundPart& payload)
    : BasicGameRenderer(control, 0, draw_order), m(std::make_unique<Impl>(scene_desktop(control))) {
    m->part = payload.action_data ? payload.action_data
                                  : boost::make_shared<logic::ObjActionDataCompoundSetPart>();
    m->compound = payload.obj_compound;
    const boost::shared_ptr<logic::MaterialObj> obj = payload.obj_compound.lock();
    SceneDesktop* desktop = m->desktop;
    if (desktop && obj)
        m->compound_renderer = desktop->renderer_of(obj.get());
    if (desktop)
        m->client.set_sender(desktop->scene_packet_sender());
    using logic::GameAction;
    using logic::GamePacketType;
    // The panel must be known before the first target() call below, because to_panel and
    // item_index decide where the picture heads.
    if (obj && m->client.sender()) {
        auto ask = boost::make_shared<GameAction_GetCompoundObjItemsRenderer>(obj.get(),
                                                                              m->part->part_index);
        m->client.send(GameAction(GamePacketType::query_compound_obj_items_renderer, ask));
        // The answer is read straight after send, so a panel has to fill it in during that call.
        // An empty answer leaves the compound itself as the goal.
        if (const boost::shared_ptr<CompoundObjItemsRenderer> panel = ask->answer.lock()) {
            m->items_renderer = panel;
            m->to_panel = true;
            m->item_index = ask->item_index;
            order = over_items_order;
        }
    }

    const boost::shared_ptr<logic::MaterialObj> found = payload.obj_source.lock();
    const auto source = boost::dynamic_pointer_cast<ObjRenderer>(
        desktop && found ? desktop->renderer_of(found.get()) : nullptr);
    CompoundOutPartDrawer* slot = m->slot();
    if (!source) {
        m->set_part(slot);
        m->done_at_once = true;
        return;
    }
    layer = source->layer;
    // The picture is captured once and the source renderer is not kept, so the flight does not
    // need the found object to stay on the scene.
    const boost::shared_ptr<Sexy::MemoryImage> picture =
        presentation_snapshot(source->obj_drawer());
    const P corner = presentation_top_left(source->obj_drawer());
    const float w = picture ? float(picture->GetWidth()) : 0.0f;
    const float h = picture ? float(picture->GetHeight()) : 0.0f;
    // Half the size is added to get the middle; without a picture the size counts as 0 and the
    // start is the corner itself.
    const P start(corner.x + w * 0.5f, corner.y + h * 0.5f);
    m->moving.init(picture, start, m->target(), skin_node);
    // Hidden until landing, or the part would be seen in the compound while its picture is still
    // on the way.
    if (slot)
        slot->set_hidden();
    play_part_sound(m->part->sound_moving_start_file_path_relative);

    m->client.subscribe(GamePacketType::query_effects_done,
                        [](const GameAction& a) { answer_effects_query(a, false); });
    // Both handlers below share this filter: it returns the query only if it asks about the object
    // the compound's renderer shows now. The null test on shown keeps a query about no object from
    // matching a lost renderer.
    const auto asks_compound = [this](const GameAction& a) -> ObjQuery* {
        auto* query = a.data<ObjQuery>();
        const boost::shared_ptr<ObjRenderer> renderer = m->compound_renderer_now();
        const boost::shared_ptr<logic::MaterialObj> shown =
            renderer ? renderer->object().lock() : nullptr;
        return query && shown && query->value.first == shown.get() ? query : nullptr;
    };
    // These two refusals hold for the renderer's whole life, fade included, and not just until
    // arrival.
    m->client.subscribe(GamePacketType::query_state_change, [asks_compound](const GameAction& a) {
        if (ObjQuery* query = asks_compound(a))
            query->value.second = false;
    });
    m->client.subscribe(GamePacketType::query_obj_takeable, [asks_compound](const GameAction& a) {
        if (ObjQuery* query = asks_compound(a))
            query->value.second = false;
    });
    // This one stops at arrival: from then on the flag passes unchanged, though the picture may
    // still be fading. Other parts of the same compound are not touched.
    m->client.subscribe(GamePacketType::compound_obj_part_flag, [this](const GameAction& a) {
        auto* query = a.data<GameAction_CompoundObjPart_Bool>();
        if (query && !m->arrived && query->compound_obj == m->compound.lock().get() &&
            query->part == m->part->part_index)
            query->flag = false;
    });
}

SetCompoundPartRenderer::~SetCompoundPartRenderer() {
    // The handlers capture this object, so they must be gone before its state is.
    m->client.disconnect_all();
    // Only a slot still hidden for the flight: a part fading in keeps its fade.
    if (CompoundOutPartDrawer* slot = m->slot())
        if (slot->state() == CompoundOutPartDrawer::hidden)
            slot->set_shown();
}

bool SetCompoundPartRenderer::is_finished() {
    // Without the compound's renderer there is nothing left to land on, so the flight ends
    // wherever the picture is.
    if (m->done_at_once || m->compound_renderer.expired())
        return true;
    if (!m->moving.is_arrived())
        return false;
    // When the part needn't appear, landing is enough and no fade is awaited; set_part then leaves
    // the slot hidden, and the destructor shows it.
    return !m->part->need_appear_compound_part_and_disappear_obj || m->moving.is_finished();
}

void SetCompoundPartRenderer::draw(Sexy::Graphics& g) {
    m->moving.draw(g);
}

void SetCompoundPartRenderer::draw_under(Sexy::Graphics&) {}

void SetCompoundPartRenderer::update(float dt) {
    if (m->done_at_once)
        return;
    // May be null, for instance when the compound's drawer changes; the flight then goes on
    // without the wait below.
    CompoundOutPartDrawer* slot = m->slot();
    // A picture part must show through before the flying picture fades on.
    if (slot && m->arrived && m->part->need_appear_compound_part_and_disappear_obj &&
        !slot->has_render()) {
        popcap::Skin* common = popcap::common_skin();
        const int threshold =
            common ? common->int_value(std::string(skin_node) + "/image_disappearance_params",
                                       "compound_obj_part_alpha_for_start_disappearance", 150)
                   : 150;
        // Returning here holds the flying picture as it is. With the default of 150, an alpha of
        // 150 still waits and anything above it lets the fade run.
        if (slot->appearance_alpha() <= float(threshold))
            return;
    }
    // The target is worked out anew each time, so the picture follows a compound or item that
    // moves.
    m->moving.update(m->target(), dt);
    if (!m->arrived && m->moving.is_arrived())
        m->set_part(slot);
}

bool SetCompoundPartRenderer::visible_while_paused() const {
    return true;
}

bool SetCompoundPartRenderer::flies_to_panel() const {
    return m->to_panel;
}

bool SetCompoundPartRenderer::arrived() const {
    return m->arrived;
}

const MovingImage& SetCompoundPartRenderer::moving() const {
    return m->moving;
}

boost::shared_ptr<SetCompoundPartRenderer>
create_set_compound_part_renderer(popcap::Control* control,
                                  const logic::GameActionData_SetCompoundPart& payload) {
    return boost::make_shared<SetCompoundPartRenderer>(control, payload);
}

} // namespace tarvo::game::gui
