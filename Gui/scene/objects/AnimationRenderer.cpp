/*
 * Plays a named presentation at a placement until its drawer ends or the play time runs out, and
 * draws a picture that follows a brush stroke. The constructor of AnimationRenderer makes a
 * private copy of the catalogue entry and builds a drawer from it; update then hands the name, the
 * screen position and the time step to the ObjDrawer, which draw asks to paint. If the setup stops
 * early there is no presentation drawer, so draw and update do nothing and is_finished is true at
 * once. BrushRenderer holds its stroke weakly and reads the position from it at draw time.
 */
#include "Gui/scene/objects/AnimationRenderer.h"

#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/flights/ObjDisappearanceRenderers.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/log/Log.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel animation_log("Lantern.AnimationRenderer", log_bit_info);
[[maybe_unused]] LogChannel brush_renderer_log("Lantern.BrushRenderer", log_bit_info);

} // namespace

// AnimationRenderer

struct AnimationRenderer::Impl {
    explicit Impl(popcap::Control* control) : drawer(control) {}

    ObjDrawer drawer;
    BasicStrDup<char> name;
    logic::ObjPlacement placement;
    // A copy of the catalogue's entry with the play time of the click.
    boost::shared_ptr<logic::PresentationData> presentation;
    boost::shared_ptr<PresentationDrawer> presentation_drawer;
    // One false per part of a compound presentation; empty for other kinds.
    std::vector<bool> compound_parts;
    float play_time = 0;
    float played = 0;
    // Keeps a play time of 0 from ending the animation before its first update, when played >=
    // play_time already holds.
    bool updated = false;

    // assign both sets the count and clears the flags, so the list fits the presentation whatever
    // it held before.
    void size_compound_parts() {
        if (presentation && presentation->out_type == logic::presentation_data::out_compound)
            compound_parts.assign(presentation->compound_out_data.parts.size(), false);
    }
};

AnimationRenderer::AnimationRenderer(popcap::Control* control, BasicStrDup<char> presentation,
                                     const logic::ObjPlacement& placement, float play_time)
    : BasicGameRenderer(control, 0, 0), m(std::make_unique<Impl>(control)) {
    m->name = presentation;
    m->placement = placement;
    m->play_time = play_time;
    // The sort key is taken once, from a placement that is a copy, so a later move of the object
    // does not reach it.
    layer = placement.plane_index;
    order = placement.level;
    SceneDesktop* desktop = scene_desktop(control);
    const auto manager =
        desktop ? desktop->scene_objs_data_manager() : boost::shared_ptr<logic::ObjsDataManager>();
    const auto shared = manager ? manager->presentation_data(presentation)
                                : boost::shared_ptr<logic::PresentationData>();
    if (!shared)
        return;
    // The catalogue's entry stays as it is: the level's preparation may be reading it on its
    // worker.
    m->presentation = boost::make_shared<logic::PresentationData>(*shared);
    m->presentation->play_time = play_time;
    // Has to come before the drawer is created, because the flags are handed to it there.
    m->size_compound_parts();
    // desktop needs no test here: without one there is no manager, and shared would have been null
    // above.
    boost::shared_ptr<GameInterface> gi = desktop->scene_game_interface();
    if (!gi)
        gi = boost::make_shared<GameInterfaceDummy>();
    m->presentation_drawer = create_presentation_drawer(
        *gi, m->presentation, placement.drawing_params, m->compound_parts, nullptr, true);
    if (!m->presentation_drawer)
        return;
    // Found again by the click's name on every update.
    m->presentation_drawer->m_presentation_id = presentation;
    m->drawer.add_drawer(m->presentation_drawer);
}

AnimationRenderer::~AnimationRenderer() = default;

// With a play time of 2 and updates of 0.5, played reaches 2 on the fourth update and the renderer
// ends there, unless the drawer is over sooner.
bool AnimationRenderer::is_finished() {
    if (!m->presentation_drawer || is_presentation_finished(*m->presentation_drawer))
        return true;
    // A looping presentation never ends by itself: the object comes back to rest after the
    // click's play time, and so does its animation.
    return m->updated && m->played >= m->play_time;
}

void AnimationRenderer::draw(Sexy::Graphics& g) {
    if (m->presentation_drawer)
        m->drawer.draw_presentation(g, false);
}

void AnimationRenderer::draw_under(Sexy::Graphics&) {}

void AnimationRenderer::update(float dt) {
    if (!m->presentation_drawer)
        return;
    m->size_compound_parts();
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    // Worked out again on each update, so the picture follows the game's mapping to the screen;
    // without a game the placement's own position is used as it is.
    const math::Point2<float> at =
        game ? placement_to_screen(*game, m->placement) : m->placement.position;
    m->drawer.set_presentation(m->name, at, m->placement.drawing_params, m->compound_parts, dt,
                               nullptr);
    // Counted after the step has been handed on, so the last stretch is still passed to the drawer
    // before is_finished turns true.
    m->played += dt;
    m->updated = true;
}

bool AnimationRenderer::visible_while_paused() const {
    return true;
}

bool AnimationRenderer::has_drawer() const {
    return bool(m->presentation_drawer);
}

// BrushRenderer

BrushRenderer::BrushRenderer(popcap::Control* control, std::int32_t layer,
                             const boost::weak_ptr<DisappearanceByBrushRenderer>& target,
                             const boost::shared_ptr<Sexy::Image>& image,
                             const math::Point2<int>& shift)
    : BasicGameRenderer(control, layer, default_order), m_target(target), m_image(image),
      m_shift(shift) {}

bool BrushRenderer::is_finished() {
    // A stroke that was destroyed and one that ran to its end both finish the brush.
    const boost::shared_ptr<DisappearanceByBrushRenderer> target = m_target.lock();
    return !target || target->is_finished();
}

void BrushRenderer::draw(Sexy::Graphics& g) {
    // The locked pointer keeps the stroke alive until this draw is done.
    const boost::shared_ptr<DisappearanceByBrushRenderer> target = m_target.lock();
    if (!target || !m_image)
        return;
    const math::Point2<float> p = target->brush_position();
    // The shift is added in floats, so the fraction of the brush position survives: (100.5, 40)
    // with a shift of (-8, 3) gives (92.5, 43).
    lib::draw_image_at(g, m_image.get(),
                       {p.x + static_cast<float>(m_shift.x), p.y + static_cast<float>(m_shift.y)},
                       false);
}

void BrushRenderer::draw_under(Sexy::Graphics&) {}

// Nothing to advance, as the stroke moves the brush.
void BrushRenderer::update(float) {}

bool BrushRenderer::visible_while_paused() const {
    return true;
}

} // namespace tarvo::game::gui
