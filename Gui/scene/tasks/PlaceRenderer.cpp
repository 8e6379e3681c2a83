/*
 * Draws one place of the level being edited by copying the place's state into an ObjDrawer on
 * every update and painting from that copy afterwards. update() must run before draw() for the
 * picture to be current, since it alone hands the drawer its presentation, shadow and light
 * source; draw() and draw_under() read what it left. The place pointer is the switch for the whole
 * class: once detach() clears it, updating and drawing return early and is_finished() reports
 * true. A click handler registered in the constructor moves the interface to its next
 * presentation, which the following update picks up by name.
 */
#include "Gui/scene/tasks/PlaceRenderer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"

namespace tarvo::game::gui {

namespace {
LogChannel place_renderer_log("Lantern.PlaceRenderer", log_bit_info);

popcap::ConfigValueReadOnly<bool>
    config_no_selected_contour("debug/@disable_draw_selected_obj_contour_in_editor", false);

// One flag per part of a compound presentation, every part shown: the designer sees and drags
// them all. Empty for other kinds.
std::vector<bool> all_parts_shown(const logic::PresentationData& data) {
    if (data.out_type != logic::presentation_data::out_compound)
        return {};
    return std::vector<bool>(data.compound_out_data.parts.size(), true);
}
} // namespace

// The interface is built with the address of the drawer, so the drawer has to stay declared above
// it. Members are destroyed in reverse order, which also ends the interface first.
struct PlaceRenderer::Impl {
    Impl(PlaceRenderer* owner, logic::Place* p)
        : place(p), drawer(owner->control), interface(p, game_of(owner->control), &drawer) {}

    static logic::Game* game_of(popcap::Control* control) {
        SceneDesktop* desktop = scene_desktop(control);
        return desktop ? desktop->scene_game() : nullptr;
    }

    logic::GamePacketClient client;
    logic::Place* place;
    ObjDrawer drawer;
    ObjInterfaceByPlace interface;
    logic::ObjPlacement placement;
    // The picture box and part flags of the presentation shown, found again only when the
    // catalogue gives another presentation record: finding the box loads its picture.
    boost::shared_ptr<logic::PresentationData> shown;
    // Belongs to the record in shown and is used only while the current data is not null, so an
    // older box may stay here unused.
    logic::ObjDrawingImageParams box;
    std::vector<bool> parts_shown;
    boost::function<bool()> show_all;
    boost::function<const logic::Place*()> selected;
};

// The base class has already stored the control when Impl reads it through the owner. The member m
// is not set until Impl is complete, so Impl's constructor must not reach back through it.
PlaceRenderer::PlaceRenderer(popcap::Control* control, logic::Place* place)
    : BasicGameRenderer(control, 0, 0), m(new Impl(this, place)) {
    if (logic::Game* game = Impl::game_of(control))
        if (place) {
            // Taken here as well as in update(), so that the layer and order already match the
            // place before the first update.
            m->placement = place->current_position(*game);
            layer = m->placement.plane_index;
            order = m->placement.level;
        }
    m->interface.set_shape(m->drawer.make_shape());
    SceneDesktop* desktop = scene_desktop(control);
    m->client.set_sender(desktop ? desktop->scene_packet_sender() : nullptr);
    // The designer's context click steps the place under the mouse to its next presentation.
    m->client.subscribe(logic::GamePacketType::edit_context_press,
                        [this](const logic::GameAction&) {
                            // The desktop is looked up again at each click and the place is
                            // tested, because the handler stays subscribed after detach().
                            SceneDesktop* d = scene_desktop(this->control);
                            if (d && m->place && m->drawer.hit_test(d->scene_mouse_position()))
                                m->interface.next_presentation();
                        });
}

PlaceRenderer::~PlaceRenderer() {
    // The handler holds a bare this pointer, so it is disconnected before the members it uses are
    // destroyed.
    m->client.disconnect_all();
}

bool PlaceRenderer::is_finished() {
    const logic::Game* game = Impl::game_of(control);
    return !game || !m->place || game->edit_mode() != 1;
}

void PlaceRenderer::update(float dt) {
    logic::Game* game = Impl::game_of(control);
    if (!game || !m->place)
        return;
    m->placement = m->place->current_position(*game);
    layer = m->placement.plane_index;
    order = m->placement.level;
    const BasicStrDup<char>& name = m->interface.presentation_name();
    const logic::ObjsDataManager& objs = game->objs_data_manager();
    const boost::shared_ptr<logic::PresentationData> data =
        name.empty() ? boost::shared_ptr<logic::PresentationData>() : objs.presentation_data(name);
    // Compares record pointers, not names. Losing the record resets shown to null, so when it
    // comes back its box and part flags are found again.
    if (data != m->shown) {
        m->shown = data;
        m->parts_shown = data ? all_parts_shown(*data) : std::vector<bool>();
        if (data)
            m->box = presentation_image_info(objs, name);
    }
    // The quad frames the picture shown, whatever picture the place held before.
    if (data)
        m->placement.drawing_params.set_image_params(m->box);
    // A name without a record still reaches the drawer, with empty part flags and the image
    // parameters that came with the placement.
    if (!name.empty())
        m->drawer.set_presentation(name, placement_to_screen(*game, m->placement),
                                   m->placement.drawing_params, m->parts_shown, dt, nullptr);
    m->drawer.update_shadow(m->interface.shadow_id(), m->placement.shadow_drawing_params, dt);
    m->drawer.update_light_source(m->interface, dt);
}

void PlaceRenderer::draw(Sexy::Graphics& g) {
    if (!m->place || !m->place->place_flag || m->interface.obj_data_name().empty() || !would_draw())
        return;
    m->drawer.draw(g, m->interface, with_contour());
}

bool PlaceRenderer::with_contour() const {
    // An empty boost::function throws when called, so the query is tested first. Testing the place
    // before comparing keeps a null selection from matching a detached renderer.
    return m->place && m->selected && !config_no_selected_contour.value() &&
           m->selected() == m->place;
}

void PlaceRenderer::draw_under(Sexy::Graphics& g) {
    logic::Game* game = Impl::game_of(control);
    if (!game || !m->place || !m->drawer.has_shadow_image())
        return;
    const boost::shared_ptr<logic::ShadowData> shadow =
        game->objs_data_manager().shadow_data(m->interface.shadow_id());
    if (!shadow)
        return;
    const math::Point2<float> at = placement_to_screen(*game, m->placement);
    // Shifts the shadow so that its junction point lands on the place: at (200, 150) with a
    // junction point of (30, 10), the shadow is drawn at (170, 140).
    m->drawer.draw_shadow(
        g, math::Point2<float>(at.x - shadow->junction_point.x, at.y - shadow->junction_point.y));
}

bool PlaceRenderer::visible_while_paused() const {
    return true;
}

// Both holders of the pointer let go together: the renderer's own copy and the one inside the
// interface.
void PlaceRenderer::detach() {
    m->place = nullptr;
    m->interface.detach();
}

void PlaceRenderer::set_show_all_query(const boost::function<bool()>& show_all) {
    m->show_all = show_all;
}

void PlaceRenderer::set_selection_query(const boost::function<const logic::Place*()>& selected) {
    m->selected = selected;
}

bool PlaceRenderer::would_draw() const {
    const logic::Game* game = Impl::game_of(control);
    if (!game || !m->place)
        return false;
    if (game->level_marking_data().is_place_of_dyn_obj(m->place->place_id))
        return false;
    // The visibility of the current position matters only when a query is set and answers false.
    if (m->show_all && !m->show_all() && !m->place->current_position(*game).visible)
        return false;
    const StrDup& name = m->place->m_obj_creation_data.obj_name;
    return !name.empty() && game->objs_data_manager().obj_data(name) != nullptr;
}

ObjDrawer& PlaceRenderer::obj_drawer() {
    return m->drawer;
}

ObjInterfaceByPlace& PlaceRenderer::obj_interface() {
    return m->interface;
}

} // namespace tarvo::game::gui
