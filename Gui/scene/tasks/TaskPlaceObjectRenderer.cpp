/*
 * Cuts an outline from the carried object's picture, holds it at the spot where the object belongs
 * and fades both out once the task manager is gone. Each update retries try_start() until both
 * object renderers exist; that step makes the pictures, the positions and the two fades together.
 * Expiry of the weakly held manager is the signal that the item is done: it sets off the sound and
 * the fades, lets the moving picture be drawn and ends the answers to queries and clicks. Packets
 * arrive through the client, and both handlers test points with hit_test().
 */
#include "Gui/scene/tasks/TaskPlaceObjectRenderer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/effects/TipRenderers.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjContours.h"
#include "logic/tasks/TaskPlaceObjManager.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/RandomSounds.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <string>

namespace tarvo::game::gui {

namespace {

LogChannel task_place_log("Game::TaskPlaceObjectRenderer", log_bit_info);

using P = math::Point2<float>;

const std::string skin_node = "menu/game/task/TaskElementPlaceObjects";
const char* const stars_node = "menu/game/tip/stars_by_contour";
const std::string disappearance_sound = "data/Sound/Game/TaskElementPlaceObjects";

// Null without a desktop or object, and also when the object's renderer is of another kind, since
// the cast then fails.
boost::shared_ptr<ObjRenderer> obj_renderer_of(SceneDesktop* desktop,
                                               const boost::shared_ptr<logic::MaterialObj>& obj) {
    if (!desktop || !obj)
        return {};
    return boost::dynamic_pointer_cast<ObjRenderer>(desktop->renderer_of(obj.get()));
}

} // namespace

// The hint's stars over the outline: a few, one every "dtime" game seconds.
class TipManager {
public:
    explicit TipManager(TaskPlaceObjectRenderer* owner) : renderer(owner) {}

    // The first stars are due at once. With the defaults of 3 times and 1 second, a start at 10
    // gives stars at 10, 11 and 12 at the earliest. A negative count from the skin becomes 0, so
    // the cast to unsigned can't turn it into a huge one.
    void start(float now) {
        popcap::Skin* skin = popcap::common_skin();
        times_left = std::uint32_t(std::max(0, skin ? skin->int_value(stars_node, "times", 3) : 3));
        next_time = now;
    }
    bool pending() const { return times_left > 0; }
    // Stars when their time has come; a missing outline leaves them waiting.
    void update(SceneDesktop& desktop, int window_index) {
        const float now = desktop.scene_game_time();
        if (times_left == 0 || now < next_time)
            return;
        const boost::shared_ptr<TipStarsByContourRenderer> stars =
            create_tip_stars_at(renderer->control, renderer->contour_image().get(), window_index,
                                renderer->layer, renderer->contour_position(), 0.0f);
        if (!stars)
            return;
        desktop.add_renderer(stars);
        // Counted only after stars were really added, so a failed attempt uses up none of them.
        // The next wait runs from this moment, not from the time they were due.
        --times_left;
        popcap::Skin* skin = popcap::common_skin();
        next_time = now + (skin ? skin->float_value(stars_node, "dtime", 1.0f) : 1.0f);
    }

private:
    // A plain pointer is enough: the renderer owns Impl, which holds this object by value.
    TaskPlaceObjectRenderer* renderer;
    std::uint32_t times_left = 0;
    float next_time = std::numeric_limits<float>::infinity();
};

struct TaskPlaceObjectRenderer::Impl {
    explicit Impl(TaskPlaceObjectRenderer* owner) : renderer(owner), tip(owner) {}

    SceneDesktop* desktop() const { return scene_desktop(renderer->control); }
    bool tip_ready() const {
        SceneDesktop* d = desktop();
        logic::Game* game = d ? d->scene_game() : nullptr;
        return game && game->is_tip_ready();
    }
    void try_start();
    void on_query(const logic::GameAction& action);
    void on_click();

    TaskPlaceObjectRenderer* renderer;
    logic::GamePacketClient client;
    // Held weakly so that this renderer doesn't keep the task alive; its expiry is what starts the
    // fades.
    boost::weak_ptr<logic::TaskPlaceObjManager> manager;
    boost::weak_ptr<ObjRenderer> appear_renderer;
    boost::weak_ptr<ObjRenderer> moving_renderer;
    bool started = false;
    boost::shared_ptr<Sexy::MemoryImage> contour_image;
    P contour_position;
    boost::shared_ptr<Sexy::MemoryImage> moving_image;
    // The margin the outline adds around the moving picture, the same on both axes. It converts
    // between pixels of the two pictures.
    math::Point2<int> contour_width;
    boost::shared_ptr<DisappearanceByAlpha> contour_effect;
    // The object's position when the snapshot was taken; the difference from moving_position is
    // how far it has been carried since.
    P moving_position_start;
    P moving_position;
    P moving_image_origin;
    boost::shared_ptr<DisappearanceByAlpha> moving_effect;
    // Set once and never cleared, so the sound plays a single time.
    bool disappearing = false;
    TipManager tip;
    int window_index = 0;
};

// Each early return leaves started false, so the next update tries again. The renderers are looked
// up once in the constructor, and if either of them is gone no outline can be made.
void TaskPlaceObjectRenderer::Impl::try_start() {
    const boost::shared_ptr<ObjRenderer> moving = moving_renderer.lock();
    const boost::shared_ptr<ObjRenderer> appear = appear_renderer.lock();
    if (!moving || !appear)
        return;
    ObjDrawer& drawer = moving->obj_drawer();
    const boost::shared_ptr<PresentationDrawer> current = current_drawer(drawer);
    if (!current)
        return;
    ContourParams contour;
    contour.read(skin_node + "/contour_params", false);
    AlphaFadeParams fade;
    if (popcap::Skin* skin = popcap::common_skin())
        fade.read_disappearance(*skin, skin_node + "/obj_moving_and_contour_disappearance/params");
    moving_image = presentation_snapshot(drawer);
    if (!moving_image)
        return;
    math::RectI whole;
    whole.right = moving_image->GetWidth();
    whole.bottom = moving_image->GetHeight();
    contour_image = create_contour(moving_image.get(), whole, current->m_transform.alpha, contour);
    contour_width = {int(contour.width), int(contour.width)};
    moving_position_start = moving_position = drawer.position();
    moving_image_origin = presentation_top_left(drawer);
    // The drop is judged by the objects' positions, not by their pictures' corners: the outline
    // rings the moving picture as it stands when its position is the appearing object's, so
    // its anchor and the outline's own margin are taken off.
    const P appear_at = appear->obj_drawer().position();
    // With the appearing object at (300, 200), the moving one at (100, 100), its picture's corner
    // at (80, 70) and a margin of 4, the outline's corner is (276, 166). The picture inside it
    // then starts at (280, 170).
    contour_position =
        P(appear_at.x + moving_image_origin.x - moving_position_start.x - float(contour_width.x),
          appear_at.y + moving_image_origin.y - moving_position_start.y - float(contour_width.y));
    // Both fades are made now at full alpha but stand still until update() finds the manager gone.
    contour_effect = boost::make_shared<DisappearanceByAlpha>(contour_image, 255.0f, fade);
    moving_effect = boost::make_shared<DisappearanceByAlpha>(moving_image, 255.0f, fade);
    started = true;
}

// Answers either by name or by point. A given moving name decides alone, and the point is then not
// looked at; the appearing name narrows the match only when it is given too. A match by name
// replaces an answer already there, unlike a match by point.
void TaskPlaceObjectRenderer::Impl::on_query(const logic::GameAction& action) {
    auto* query = action.data<GameAction_GetTaskPlaceObjRenderer>();
    const boost::shared_ptr<logic::TaskPlaceObjManager> owner = manager.lock();
    if (!query || !owner)
        return;
    const boost::shared_ptr<logic::MaterialObj> appear = owner->obj_appear().lock();
    const boost::shared_ptr<logic::MaterialObj> moving = owner->obj_moving().lock();
    if (!appear || !moving)
        return;
    if (!query->moving_obj_name.empty()) {
        if (!query->appear_obj_name.empty() && !(query->appear_obj_name == appear->obj_data_id()))
            return;
        // Needs the renderer to be owned by a shared_ptr already, as shared_from_this() throws
        // otherwise.
        if (query->moving_obj_name == moving->obj_data_id())
            query->answer = renderer->shared_from_this();
        return;
    }
    // The first renderer under the point keeps the answer.
    if (!query->answer.expired())
        return;
    // Only the outline's own pixels count here, while clicks and the cursor also accept the
    // picture inside it.
    if (renderer->hit_test(query->point, false))
        query->answer = renderer->shared_from_this();
}

// A click on the place asks for a hint about the moving object. If the hint isn't ready, or the
// object is gone, the desktop is told that none is available.
void TaskPlaceObjectRenderer::Impl::on_click() {
    SceneDesktop* d = desktop();
    if (manager.expired() || !d || !renderer->hit_test(d->scene_mouse_position(), true))
        return;
    const boost::shared_ptr<ObjRenderer> moving = moving_renderer.lock();
    const boost::shared_ptr<logic::MaterialObj> obj =
        moving ? boost::dynamic_pointer_cast<logic::MaterialObj>(moving->object().lock()) : nullptr;
    if (tip_ready() && obj)
        d->scene_show_tip(obj);
    else
        d->scene_show_tip_not_available();
}

// The layer comes from the moving object and the window from the appearing one, because the
// outline shows the first at the place of the second. Both are read once, so later changes of
// placement aren't followed.
TaskPlaceObjectRenderer::TaskPlaceObjectRenderer(
    popcap::Control* control, const boost::weak_ptr<logic::TaskPlaceObjManager>& manager)
    : BasicGameRenderer(control, 0, draw_order), m(std::make_unique<Impl>(this)) {
    m->manager = manager;
    SceneDesktop* d = m->desktop();
    if (const boost::shared_ptr<logic::TaskPlaceObjManager> owner = manager.lock()) {
        const boost::shared_ptr<logic::MaterialObj> moving = owner->obj_moving().lock();
        const boost::shared_ptr<logic::MaterialObj> appear = owner->obj_appear().lock();
        if (moving)
            layer = moving->placement().plane_index;
        if (appear)
            m->window_index = appear->placement().window_index;
        if (moving && appear) {
            m->appear_renderer = obj_renderer_of(d, appear);
            m->moving_renderer = obj_renderer_of(d, moving);
        }
    }
    if (d)
        m->client.set_sender(d->scene_packet_sender());
    // The handlers capture this, so they must not outlive the renderer; the destructor disconnects
    // them.
    m->client.subscribe(logic::GamePacketType::query_task_place_obj_renderer,
                        [this](const logic::GameAction& a) { m->on_query(a); });
    m->client.subscribe(logic::GamePacketType::scene_click,
                        [this](const logic::GameAction&) { m->on_click(); });
}

TaskPlaceObjectRenderer::~TaskPlaceObjectRenderer() {
    // Done before m is destroyed, so no packet can reach a handler whose Impl is gone.
    m->client.disconnect_all();
}

// The effects advance only after the manager has expired, so with the outline made this stays
// false for as long as the task is pending.
bool TaskPlaceObjectRenderer::is_finished() {
    if (!m->started)
        return false;
    if (!m->contour_effect || !m->moving_effect)
        return true;
    return m->contour_effect->is_finished() && m->moving_effect->is_finished();
}

void TaskPlaceObjectRenderer::draw(Sexy::Graphics& g) {
    if (m->contour_effect)
        m->contour_effect->draw(g, m->contour_position);
    if (m->manager.expired() && m->moving_effect) {
        // The snapshot's corner is shifted by the distance carried since it was taken. A corner at
        // (80, 70) and a move from (100, 100) to (300, 200) draw it at (280, 170), just inside the
        // outline.
        const P at(m->moving_position.x - m->moving_position_start.x + m->moving_image_origin.x,
                   m->moving_position.y - m->moving_position_start.y + m->moving_image_origin.y);
        m->moving_effect->draw(g, at);
    }
}

void TaskPlaceObjectRenderer::draw_under(Sexy::Graphics&) {}

// The order matters: the outline is tried first, so the stars and the hit test below can use it in
// the same update. The cursor comes last and is left alone while stars are still to come or once
// the task is gone.
void TaskPlaceObjectRenderer::update(float dt) {
    if (!m->started)
        m->try_start();
    if (m->manager.expired() && !m->disappearing) {
        lib::play_sound_rand(disappearance_sound + "/disappearance_start");
        m->disappearing = true;
    }
    // Until the item is done the outline stands still at full strength.
    if (m->disappearing) {
        if (m->contour_effect)
            m->contour_effect->update(dt);
        if (m->moving_effect)
            m->moving_effect->update(dt);
    }
    // When the object's renderer is gone the last known position stays, and the fading picture
    // remains there.
    if (const boost::shared_ptr<ObjRenderer> moving = m->moving_renderer.lock())
        m->moving_position = moving->obj_drawer().position();
    SceneDesktop* d = m->desktop();
    if (!d)
        return;
    m->tip.update(*d, m->window_index);
    if (m->manager.expired() || m->tip.pending())
        return;
    if (!hit_test(d->scene_mouse_position(), true))
        return;
    if (logic::Game* game = d->scene_game())
        game->set_cursor_type(m->tip_ready() ? cursor_tip_ready : cursor_tip_not_ready);
}

bool TaskPlaceObjectRenderer::visible_while_paused() const {
    return true;
}

const boost::shared_ptr<Sexy::MemoryImage>& TaskPlaceObjectRenderer::contour_image() const {
    return m->contour_image;
}

const math::Point2<float>& TaskPlaceObjectRenderer::contour_position() const {
    return m->contour_position;
}

void TaskPlaceObjectRenderer::start_tip() {
    SceneDesktop* d = m->desktop();
    // Without a desktop the start time is 0, so the stars are due at the first update that has
    // one.
    m->tip.start(d ? d->scene_game_time() : 0.0f);
}

// The point is first taken relative to the outline's corner, where any pixel with alpha above 0 is
// a hit. With a margin of 4, outline pixel (10, 8) is pixel (6, 4) of the moving picture, which
// must reach the visibility threshold instead. Before the outline is made nothing is hit.
bool TaskPlaceObjectRenderer::hit_test(const math::Point2<float>& point, bool with_pictures) const {
    const math::Point2<int> at(int(point.x - m->contour_position.x),
                               int(point.y - m->contour_position.y));
    if (m->contour_image && lib::pixel_value(*m->contour_image, at, lib::pixel_test_alpha) > 0)
        return true;
    if (!with_pictures || !m->moving_image)
        return false;
    const math::Point2<int> inside(at.x - m->contour_width.x, at.y - m->contour_width.y);
    // The margin lies outside the moving picture, so these pixels must be turned away before its
    // alpha is read.
    if (inside.x < 0 || inside.y < 0 || inside.x >= m->moving_image->GetWidth() ||
        inside.y >= m->moving_image->GetHeight())
        return false;
    return float(lib::pixel_value(*m->moving_image, inside, lib::pixel_test_alpha)) >=
           visible_alpha_threshold(0.0f);
}

float TaskPlaceObjectRenderer::contour_alpha() const {
    return m->contour_effect ? m->contour_effect->alpha() : 255.0f;
}

} // namespace tarvo::game::gui
