/*
 * Shows one material object of the scene and links it with the game logic. An update copies the
 * object's placement and presentation name, passes them to the ObjDrawer, reports a finished
 * presentation by packet and releases due hint stars; the draw methods then work from those
 * copies, so they show nothing before the first update. The renderer is in one of two states: 1
 * draws the object through its drawer, 0 draws a snapshot while an appearance effect plays. The
 * object is held weakly and locked where it is needed, and once it is gone updating and drawing it
 * do nothing more.
 */
#include "Gui/scene/objects/ObjRenderer.h"

#include "Core/Session.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/effects/TipRenderers.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <limits>

namespace tarvo::game::gui {

namespace {

LogChannel obj_renderer_log("Game::ObjRenderer", log_bit_info);

popcap::ConfigValueReadOnly<bool> config_draw_contours("debug/@draw_contours", false);
popcap::ConfigValueReadOnly<bool> config_draw_titles_keys("debug/@draw_titles_keys", false);
popcap::ConfigValueReadOnly<bool> config_draw_objs_map_bounds("debug/@draw_objs_map_bounds", false);

const char* const stars_node = "menu/game/tip/stars_by_contour";
const std::int32_t play_mode_search_pairs = 1;

// The switches are read when the configuration is synchronised (at load, or when a test sets
// them), not on every draw: syncing looks the key up in the store, three times an object a frame.
bool read_switch(const popcap::ConfigValueReadOnly<bool>& value) {
    return value.value();
}

// How many times a hint shows its stars: 3 without the common skin, and the same default is passed
// to the skin lookup.
int stars_times() {
    popcap::Skin* skin = popcap::common_skin();
    return skin ? skin->int_value(stars_node, "times", 3) : 3;
}

// The pause between two showings of the stars, in game time.
float stars_dtime() {
    popcap::Skin* skin = popcap::common_skin();
    return skin ? skin->float_value(stars_node, "dtime", 1.0f) : 1.0f;
}

// The hint's renderer over the renderer that shows the object: the loupe only for an object
// that fits its snapshot and while it has its animation (empty otherwise, and the stars take
// its place, so that a hint always shows), else hint stars.
boost::shared_ptr<BasicGameRenderer>
create_tip_renderer(ObjRenderer::TipKind kind, const boost::shared_ptr<ObjRenderer>& owner,
                    const boost::shared_ptr<BasicGameRenderer>& showing) {
    // The owner supplies the object to be hinted at, while shown is the renderer on screen, which
    // may belong to the object's parent. A renderer of another kind fails the cast and gives no
    // hint.
    const boost::shared_ptr<ObjRenderer> shown = boost::dynamic_pointer_cast<ObjRenderer>(showing);
    const boost::shared_ptr<logic::MaterialObj> obj = owner->object().lock();
    if (!shown || !obj)
        return {};
    if (kind == ObjRenderer::tip_loupe) {
        if (!loupe_fits(*shown))
            return {};
        const boost::shared_ptr<TipLoupeRenderer> loupe = create_tip_loupe(owner->control, shown);
        // A loupe that is finished as soon as it is created has nothing to play, so an empty
        // pointer tells start_tip() to use the stars.
        return loupe->is_finished() ? boost::shared_ptr<BasicGameRenderer>() : loupe;
    }
    return create_tip_stars_for_object(owner->control, shown, *obj);
}

} // namespace

ObjAppearance::~ObjAppearance() = default;

// The interface receives the drawer's address, so drawer is declared before it: it is built
// earlier and destroyed later.
struct ObjRenderer::Impl {
    Impl(ObjRenderer* o, const boost::weak_ptr<logic::MaterialObj>& obj)
        : owner(o), drawer(o->control), interface(obj, &drawer) {}

    // The desktop the control is, found once per control: the cast ran several times an object
    // a frame.
    SceneDesktop* desktop() const {
        // A null result is remembered too, so a control without a desktop is not searched again
        // until the control changes.
        if (owner->control != desktop_of) {
            desktop_of = owner->control;
            desktop_found = scene_desktop(desktop_of);
        }
        return desktop_found;
    }
    logic::Game* game() const {
        SceneDesktop* d = desktop();
        return d ? d->scene_game() : nullptr;
    }
    float game_time() const {
        SceneDesktop* d = desktop();
        return d ? d->scene_game_time() : 0.0f;
    }
    void on_obj_click(const logic::GameAction& action);
    void update_tip();

    ObjRenderer* owner;
    mutable popcap::Control* desktop_of = nullptr;
    mutable SceneDesktop* desktop_found = nullptr;
    logic::GamePacketClient client;
    // 1 while the object is drawn normally, 0 while an appearance plays. begin_appearance() sets 0
    // and update() returns it to 1.
    int state = 1;
    ObjDrawer drawer;
    ObjInterfaceByObj interface;
    // Showings of the stars still to come; 0 means that no star hint is running.
    int tip_times_left = 0;
    // Game time of the next showing. start_tip() sets it together with the count.
    float tip_next_time = std::numeric_limits<float>::infinity();
    bool tip_shown_before = false;
    BasicStrDup<char> presentation_name;
    logic::ObjPlacement placement;
    math::Point2<float> screen_position;
    // The appearance and its snapshot are set together and released together when the effect ends.
    boost::shared_ptr<ObjAppearance> appearance;
    boost::shared_ptr<Sexy::MemoryImage> snapshot;
};

// A click on the object ends its star hint, since the player has found it.
void ObjRenderer::Impl::on_obj_click(const logic::GameAction& action) {
    const auto* click = action.data<logic::GameActionData_ObjClick>();
    const boost::shared_ptr<logic::MaterialObj> obj = owner->m_obj.lock();
    // Clicks on other objects arrive here too and are told apart by address.
    if (!click || !obj || click->obj != obj.get() || tip_times_left <= 0)
        return;
    // While the object is hidden and its parent's renderer stands in for it, the hint keeps
    // running.
    if (owner->showing_renderer().get() == owner)
        tip_times_left = 0;
}

// With 3 showings, a pause of 1 and a start at game time 10, the stars come at about 10, 11 and
// 12.
void ObjRenderer::Impl::update_tip() {
    if (tip_times_left <= 0 || game_time() < tip_next_time)
        return;
    const boost::shared_ptr<BasicGameRenderer> showing = owner->showing_renderer();
    SceneDesktop* d = desktop();
    // Returning before the count is touched means that a showing which cannot be placed now is
    // tried again on the next update rather than lost.
    if (!showing || !d)
        return;
    const boost::shared_ptr<BasicGameRenderer> stars =
        create_tip_renderer(tip_stars_by_contour, owner->shared_from_this(), showing);
    if (!stars)
        return;
    d->add_renderer(stars);
    --tip_times_left;
    // The pause counts from the actual showing, so a late one delays the rest instead of making
    // them bunch up.
    tip_next_time = game_time() + stars_dtime();
}

ObjRenderer::ObjRenderer(popcap::Control* control, const boost::weak_ptr<logic::MaterialObj>& obj)
    : BasicObjRenderer(control, obj), m(new Impl(this, obj)) {
    if (SceneDesktop* d = m->desktop())
        m->client.set_sender(d->scene_packet_sender());
    // The handler captures this, so the subscription must not outlive the renderer; the destructor
    // disconnects it while m still exists.
    m->client.subscribe(logic::GamePacketType::obj_click,
                        [this](const logic::GameAction& a) { m->on_obj_click(a); });
}

ObjRenderer::~ObjRenderer() {
    m->client.disconnect_all();
}

void ObjRenderer::update(float dt) {
    BasicObjRenderer::update(dt);
    // The lock keeps the object alive until the end of this update.
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj)
        return;
    logic::Game* game = m->game();
    m->placement = obj->placement();
    // Without a game there is no scene to convert from, and the placement's own position is used.
    m->screen_position = game ? placement_to_screen(*game, m->placement) : m->placement.position;
    m->presentation_name = obj->presentation_curr_name();
    take_key(*obj);

    // The effect is advanced before anything is drawn, so on the update that finishes it the state
    // is already 1 and the next draw shows the real object with no empty frame between.
    if (m->state == 0 && m->appearance) {
        m->appearance->update(dt);
        if (m->appearance->is_finished()) {
            m->appearance.reset();
            m->snapshot.reset();
            m->state = 1;
        }
    }

    // The drawer is fed during an appearance as well, so its position is current for the snapshot
    // and its presentation is up to date when the effect ends.
    m->drawer.set_presentation(m->presentation_name, m->screen_position,
                               m->placement.drawing_params,
                               obj->presentation_curr_stats().compound_parts_stats, dt, nullptr);
    m->drawer.update_shadow(obj->shadow_id(), m->placement.shadow_drawing_params, dt);
    // The light source's drawer has nothing to do for a presentation without one.
    const logic::PresentationData* presentation = obj->presentation_data_curr().get();
    if (presentation && presentation->light_source)
        m->drawer.update_light_source(m->interface, dt);

    // The object's states may wait for its animation to have played.
    const boost::shared_ptr<PresentationDrawer> current = m->drawer.current_drawer();
    if (current && is_presentation_finished(*current)) {
        // The packet goes out on each update for which the presentation still counts as finished,
        // not just once, so a receiver has to cope with repeats.
        if (logic::GamePacketSender* sender = m->client.sender())
            sender->send_packet(logic::GameAction(
                logic::GamePacketType::obj_renderer_attached,
                boost::make_shared<
                    logic::GameActionData_Value<boost::weak_ptr<logic::MaterialObj>>>(m_obj)));
    }
    m->update_tip();
}

// The debug switch outlines all objects drawn here; otherwise the outline marks the object
// selected in the search-pairs mode.
bool ObjRenderer::with_contour() const {
    if (read_switch(config_draw_contours))
        return true;
    const logic::Game* game = m->game();
    if (!game || game->play_mode() != play_mode_search_pairs || !game->mode_search_pairs())
        return false;
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    // The test of obj comes first because two empty pointers compare equal, and a vanished object
    // would otherwise match an empty selection.
    return obj && game->mode_search_pairs()->selected().lock() == obj;
}

void ObjRenderer::draw(Sexy::Graphics& g) {
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    // Visibility is read from the object itself, not from the copied placement, so hiding it takes
    // effect without waiting for an update.
    if (!obj || !obj->placement().visible || m->presentation_name.empty())
        return;
    if (m->state == 0) {
        // During an appearance the snapshot replaces the object entirely: contour, titles and
        // bounds are skipped as well.
        if (m->appearance && m->snapshot)
            m->appearance->draw(g, *m->snapshot, m->drawer.position());
        return;
    }
    m->drawer.draw(g, m->interface, with_contour());

    logic::Game* game = m->game();
    if (read_switch(config_draw_titles_keys) && game) {
        const auto presentation = game->objs_data_manager().presentation_data(m->presentation_name);
        popcap::Skin* skin = popcap::skin();
        Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
        if (presentation && font) {
            const std::string key = presentation->title_key.str();
            Sexy::Font* kept = g.GetFont();
            const Sexy::Color colour = g.GetColor();
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255));
            // The key is widened char by char without decoding, which suits plain ASCII keys.
            g.DrawString(std::wstring(key.begin(), key.end()), int(m->screen_position.x),
                         int(m->screen_position.y));
            // Font and colour are put back because later drawing uses the same graphics object.
            g.SetFont(kept);
            g.SetColor(colour);
        }
    }
    if (read_switch(config_draw_objs_map_bounds) && game) {
        const math::Rect box = obj->plane_box();
        // Only the corner is converted to screen coordinates; width and height are taken from the
        // plane box unchanged.
        const math::Point2<float> top_left =
            scene_to_screen(*game, m->placement.window_index, m->placement.plane_index,
                            math::Point2<float>(box.x0, box.y0));
        const Sexy::Color colour = g.GetColor();
        g.SetColor(Sexy::Color(0, 0, 255));
        g.DrawRect(int(top_left.x), int(top_left.y), int(box.x1 - box.x0), int(box.y1 - box.y0));
        g.SetColor(colour);
    }
}

// The shadow is a separate pass from draw() and is left out while an appearance plays.
void ObjRenderer::draw_under(Sexy::Graphics& g) {
    // Most objects have no shadow: that is answered before the object is fetched.
    if (m->state != 1 || !m->drawer.has_shadow_image() || m->presentation_name.empty())
        return;
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    logic::Game* game = m->game();
    if (!obj || !game || !obj->placement().visible)
        return;
    const boost::shared_ptr<logic::ShadowData> shadow =
        game->objs_data_manager().shadow_data(obj->shadow_id());
    if (!shadow)
        return;
    // Placements carry no mirror flags: the anchor is taken as it stands.
    const math::Point2<float> at(
        m->screen_position.x + obj->shadow_shift().x - shadow->junction_point.x,
        m->screen_position.y + obj->shadow_shift().y - shadow->junction_point.y);
    // The shadow's junction point lands on the shifted object position: screen x 200, shift 5 and
    // junction 12 put the image at 193.
    m->drawer.draw_shadow(g, at);
}

ObjDrawer& ObjRenderer::obj_drawer() {
    return m->drawer;
}

boost::shared_ptr<PresentationDrawer> ObjRenderer::presentation_drawer() const {
    return m->drawer.current_drawer();
}

std::uint32_t ObjRenderer::light_animation_index() const {
    return m->drawer.light_animation_index();
}

float ObjRenderer::light_intensity() const {
    return m->drawer.light_intensity();
}

namespace {

// The object's fade by alpha, from transparent, over the snapshot it was made with.
class AlphaAppearance : public ObjAppearance {
public:
    AlphaAppearance(const boost::shared_ptr<Sexy::MemoryImage>& snapshot,
                    const AlphaFadeParams& params)
        : m_fade(snapshot, 0.0f, params) {}
    void update(float dt) override { m_fade.update(dt); }
    bool is_finished() const override { return m_fade.is_finished(); }
    // The snapshot argument is unused because m_fade received the same picture on construction.
    void draw(Sexy::Graphics& g, Sexy::MemoryImage&, const math::Point2<float>& position) override {
        m_fade.draw(g, position);
    }

private:
    AppearanceByAlpha m_fade;
};

} // namespace

void ObjRenderer::start_appearance(const std::string& params_node) {
    AlphaFadeParams params;
    // Without the common skin the parameters keep their defaults and the fade still starts.
    if (popcap::Skin* common = popcap::common_skin())
        params.read_appearance(*common, params_node);
    start_appearance(params);
}

void ObjRenderer::start_appearance(const AlphaFadeParams& params) {
    // The snapshot is taken first because the fade is built over it. If there is none, no effect
    // starts and the object simply stays drawn as before.
    const boost::shared_ptr<Sexy::MemoryImage> snapshot = presentation_snapshot(m->drawer);
    if (snapshot)
        begin_appearance(snapshot, boost::make_shared<AlphaAppearance>(snapshot, params));
}

void ObjRenderer::start_appearance(const boost::shared_ptr<ObjAppearance>& appearance) {
    if (appearance)
        begin_appearance(presentation_snapshot(m->drawer), appearance);
}

// All three start overloads end here. A new appearance replaces one that is still running, while a
// missing snapshot leaves the current state alone.
void ObjRenderer::begin_appearance(const boost::shared_ptr<Sexy::MemoryImage>& snapshot,
                                   const boost::shared_ptr<ObjAppearance>& appearance) {
    if (!snapshot)
        return;
    m->snapshot = snapshot;
    m->appearance = appearance;
    m->state = 0;
}

bool ObjRenderer::is_appearing() const {
    return m->state == 0;
}

void ObjRenderer::install_presentation_drawer(const presentation_drawer::PrecomputeData& data) {
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    SceneDesktop* d = m->desktop();
    if (is_finished() || !obj || !d)
        return;
    const boost::shared_ptr<GameInterface> gi = d->scene_game_interface();
    const boost::shared_ptr<logic::ObjsDataManager> manager = d->scene_objs_data_manager();
    if (!gi || !manager)
        return;
    const boost::shared_ptr<const logic::PresentationData> presentation =
        manager->presentation_data(data.m_presentation_id);
    const std::vector<logic::MaterialObj::PresentationStats>& stats = obj->states_stats();
    const std::int32_t state = obj->state_index();
    // An index outside the list, such as -1 or 3 for three states, gives an empty set of part
    // flags instead of reading past the end.
    const std::vector<bool> parts = state >= 0 && std::size_t(state) < stats.size()
                                        ? stats[std::size_t(state)].compound_parts_stats
                                        : std::vector<bool>();
    const boost::shared_ptr<PresentationDrawer> drawer =
        create_presentation_drawer(*gi, presentation, data.m_transform, parts, nullptr, false);
    if (!drawer)
        return;
    // The precomputed data is set before the drawer is handed over, so it is in place when the
    // object's drawer first uses it.
    drawer->set_precompute_data(data);
    m->drawer.add_drawer(drawer);
}

// The first hint uses the first tip data. Later ones prefer the second and fall back to the first,
// and with neither the stars are shown.
void ObjRenderer::show_tip() {
    boost::shared_ptr<core::TipData> tip;
    if (m->tip_shown_before)
        tip = second_tip_data();
    if (!tip)
        tip = first_tip_data();
    start_tip(tip ? tip->type : tip_stars_by_contour);
    m->tip_shown_before = true;
}

void ObjRenderer::start_tip(int kind) {
    if (kind == tip_loupe) {
        const boost::shared_ptr<BasicGameRenderer> showing = showing_renderer();
        SceneDesktop* d = m->desktop();
        // The loupe needs this renderer to be the one on screen; for an object shown through its
        // parent the hint turns into stars.
        if (showing.get() == this && d) {
            const boost::shared_ptr<BasicGameRenderer> loupe =
                create_tip_renderer(tip_loupe, shared_from_this(), showing);
            if (loupe) {
                d->add_renderer(loupe);
                return;
            }
        }
        kind = tip_stars_by_contour;
    }
    if (kind == tip_stars_by_contour) {
        // Starting again during a running hint restores the full count. The next time is set to
        // now, so the first stars come with the next update_tip() that can place them.
        m->tip_times_left = stars_times();
        m->tip_next_time = m->game_time();
    }
}

int ObjRenderer::tip_times_left() const {
    return m->tip_times_left;
}

// A visible object is shown by the renderer the desktop has for it, a hidden one by its parent's.
// Only the direct parent is asked, and the result is empty without a parent, object or desktop.
boost::shared_ptr<BasicGameRenderer> ObjRenderer::showing_renderer() const {
    const boost::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    SceneDesktop* d = m->desktop();
    if (!obj || !d)
        return {};
    if (obj->placement().visible)
        return d->renderer_of(obj.get());
    if (const boost::shared_ptr<logic::MaterialObj> parent = obj->parent().lock())
        return d->renderer_of(parent.get());
    return {};
}

} // namespace tarvo::game::gui
