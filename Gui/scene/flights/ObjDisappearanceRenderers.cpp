/*
 * Keeps showing an object's picture and shadow after the object itself is taken, from copies and
 * shared images collected at construction. The base class fades the shadow in the under pass, and
 * both derived classes run its update before their own. One derived class fades an outline in,
 * then merges outline and picture into one image and hands it to a stroke renderer and a brush
 * renderer on the desktop. The other lowers the picture's alpha among stars and re-reads the
 * object's place so that both follow the scrolling scene.
 */
#include "Gui/scene/flights/ObjDisappearanceRenderers.h"
#include "Gui/render/BasicRenderer.h"

#include "Core/ObjImagesCache.h"
#include "Gui/brush/BrushEffect.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/objects/AnimationRenderer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/io/Stream.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/ObjContours.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

[[maybe_unused]] LogChannel brush_log("Lantern.DisappearanceByBrushRenderer", log_bit_info);
[[maybe_unused]] LogChannel basic_log("Lantern.ObjDisappearanceBasicRenderer", log_bit_info);
[[maybe_unused]] LogChannel contour_log("Lantern.ObjDisappearanceByBrushWithContourRenderer",
                                        log_bit_info);

const char* const basic_node = "menu/game/ObjDisappearanceBasicRenderer";
constexpr float default_shadow_time = 1.0f;

popcap::ConfigValueReadOnly<float> take_alpha_speed("effect_take_obj/@alpha_speed", 255.0f);

bool is_whole(const P& p) {
    return std::floor(p.x) == p.x && std::floor(p.y) == p.y;
}

// Whole positions keep the picture's pixels as they are; others go through the sub-pixel draw.
void draw_at(Sexy::Graphics& g, Sexy::Image* image, const P& at) {
    lib::draw_image_at(g, image, at, is_whole(at));
}

P minus(const P& a, const P& b) {
    return {a.x - b.x, a.y - b.y};
}

P plus(const P& a, const P& b) {
    return {a.x + b.x, a.y + b.y};
}

// Where the placement lies on the desktop now; the position itself without a game.
P placement_position(popcap::Control* control, const logic::ObjPlacement& placement) {
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    return game ? placement_to_screen(*game, placement) : placement.position;
}

// The float alpha truncated for a draw, kept within 0..255 whatever the fade left.
int drawn_alpha(float alpha) {
    // The negated test sends NaN to 0 along with negative values, and the upper bound is checked
    // before the cast, so the conversion to int is always in range. For example -3.2 gives 0,
    // 127.9 gives 127 and 300 gives 255.
    if (!(alpha > 0))
        return 0;
    return alpha >= 255 ? 255 : static_cast<int>(alpha);
}

} // namespace

// DisappearanceByBrushRenderer

struct DisappearanceByBrushRenderer::Impl {
    P position;
    BrushEffect brush;
    // The stroke file could not be read: the picture is gone at once.
    bool failed = false;
};

DisappearanceByBrushRenderer::DisappearanceByBrushRenderer(
    popcap::Control* control, std::int32_t layer, std::int32_t order,
    const boost::shared_ptr<Sexy::Image>& image, const P& position, const std::string& stroke_path,
    float playing_time)
    : BasicGameRenderer(control, layer, order), m(std::make_unique<Impl>()) {
    m->position = position;
    m->brush.set_image(image, brush_image_simple, 10);
    // A failed read is caught here so that construction still succeeds: the renderer can be added
    // like any other and reports itself finished. Other kinds of exception pass through to the
    // caller.
    try {
        m->brush.read(stroke_path);
    } catch (const io::Failure& e) {
        log_error_channel.record() << "The taken object's brush stroke \"" << stroke_path
                                   << "\" cannot be played: " << e.what() << std::endl;
        m->failed = true;
        return;
    }
    // Reached only with a stroke that was read, so playing never starts on a failed one.
    m->brush.start_playing(brush_erase, playing_time);
}

DisappearanceByBrushRenderer::~DisappearanceByBrushRenderer() = default;

bool DisappearanceByBrushRenderer::is_finished() {
    // The flag is tested first, so a brush without a stroke is not asked for its state.
    return m->failed || m->brush.is_finished();
}

void DisappearanceByBrushRenderer::draw(Sexy::Graphics& g) {
    // A null picture is allowed: the stroke then plays for its full time with nothing drawn.
    if (m->failed || !m->brush.image())
        return;
    draw_at(g, m->brush.image().get(), m->position);
}

void DisappearanceByBrushRenderer::draw_under(Sexy::Graphics&) {}

void DisappearanceByBrushRenderer::update(float dt) {
    if (!m->failed)
        m->brush.update_playing(dt);
}

bool DisappearanceByBrushRenderer::visible_while_paused() const {
    return true;
}

P DisappearanceByBrushRenderer::brush_position() const {
    // The stroke runs in the picture's own coordinates, so the picture's place is added: (30, 12)
    // in a picture at (400, 200) is (430, 212) in the scene.
    return plus(m->brush.position(), m->position);
}

const P& DisappearanceByBrushRenderer::position() const {
    return m->position;
}

// ObjDisappearanceBasicRenderer

struct ObjDisappearanceBasicRenderer::Impl {
    // Shared with the drawer, so the shadow's picture stays alive after the drawer is gone.
    boost::shared_ptr<Sexy::MemoryImage> shadow_image;
    popcap::AnimationSpot shadow;
    // A fraction from 1 down to 0, unlike the 0 to 255 alpha that the fading picture uses further
    // down.
    float alpha = 1;
};

ObjDisappearanceBasicRenderer::ObjDisappearanceBasicRenderer(popcap::Control* control,
                                                             std::int32_t layer, std::int32_t order,
                                                             ObjDrawer& drawer)
    : BasicGameRenderer(control, layer, order), m_basic(std::make_unique<Impl>()) {
    m_basic->shadow_image = drawer.shadow_image();
    const popcap::AnimationSpot& spot = drawer.shadow_spot();
    m_basic->shadow.copy_settings(spot);
    // A mirrored object keeps its mirrored shadow while it fades.
    m_basic->shadow.set_mirror(spot.mirror());
    // With no shadow picture held here, the copied spot must not keep one either.
    if (!m_basic->shadow_image)
        m_basic->shadow.set_image(nullptr);
    m_basic->shadow.play();
}

ObjDisappearanceBasicRenderer::~ObjDisappearanceBasicRenderer() = default;

bool ObjDisappearanceBasicRenderer::is_finished() {
    return shadow_gone();
}

void ObjDisappearanceBasicRenderer::draw(Sexy::Graphics&) {}

void ObjDisappearanceBasicRenderer::draw_under(Sexy::Graphics& g) {
    if (!m_basic->shadow_image || shadow_gone())
        return;
    // The fade is written into the spot only here, right before drawing, so nothing the spot's own
    // update does to its alpha can show.
    m_basic->shadow.set_alpha(m_basic->alpha);
    m_basic->shadow.draw(&g);
}

void ObjDisappearanceBasicRenderer::update(float dt) {
    // The time is looked up on each update. With 2 seconds and a step of 0.5 the alpha loses 0.25,
    // so four such steps end the shadow; the clamp makes it stop at exactly 0.
    float time = default_shadow_time;
    if (popcap::Skin* skin = popcap::common_skin())
        time = skin->float_value(basic_node, "shadow_disappearance_time", default_shadow_time);
    // No time (or a negative one) takes the shadow at once rather than never.
    m_basic->alpha = time > 0 ? std::max(0.0f, m_basic->alpha - dt / time) : 0.0f;
    m_basic->shadow.update(dt);
}

bool ObjDisappearanceBasicRenderer::visible_while_paused() const {
    return true;
}

float ObjDisappearanceBasicRenderer::shadow_alpha() const {
    return m_basic->alpha;
}

bool ObjDisappearanceBasicRenderer::shadow_gone() const {
    return m_basic->alpha <= 0;
}

// ObjDisappearanceByBrushWithContourRenderer

struct ObjDisappearanceByBrushWithContourRenderer::Impl {
    std::string skin_path;
    boost::shared_ptr<Sexy::Image> image;
    P position;
    // The top-left of the outline's image, which lies one contour width above and to the left of
    // the picture.
    P outline_position;
    // Doubles as the lifetime flag: the renderer is finished while this is null. The object may
    // exist with no image inside, so the two are checked separately.
    boost::shared_ptr<AppearanceByAlpha> outline;
    bool brush_started = false;
};

ObjDisappearanceByBrushWithContourRenderer::ObjDisappearanceByBrushWithContourRenderer(
    popcap::Control* control, std::int32_t layer, std::int32_t order, ObjDrawer& drawer,
    const std::string& skin_path, const boost::shared_ptr<Sexy::Image>& image, const P& position)
    : ObjDisappearanceBasicRenderer(control, layer, order, drawer), m(std::make_unique<Impl>()) {
    m->skin_path = skin_path;
    // Picture and place are taken from the same source, either both from the caller or both from
    // the drawer; mixing them would put the picture in the wrong spot.
    if (image) {
        m->image = image;
        m->position = position;
    } else {
        m->image = presentation_snapshot(drawer);
        m->position = presentation_top_left(drawer);
    }
    const boost::shared_ptr<PresentationDrawer> current = drawer.current_drawer();
    popcap::Skin* skin = popcap::common_skin();
    // Without a current drawer there is no alpha for the contour, and without a skin no settings,
    // so the outline phase is skipped. The outline stays null, which makes this renderer finished
    // from the start.
    if (!current || !skin) {
        start_brush();
        return;
    }
    AlphaFadeParams fade;
    fade.read_appearance(*skin, skin_path + "/contour_appearance_params");
    ContourParams contour;
    contour.read(skin_path + "/contour_params", false);
    boost::shared_ptr<Sexy::MemoryImage> outline;
    if (m->image) {
        // The contour is computed from a memory image; a picture that already is one is used
        // directly, any other is copied first.
        boost::shared_ptr<Sexy::MemoryImage> memory =
            boost::dynamic_pointer_cast<Sexy::MemoryImage>(m->image);
        if (!memory)
            memory = lib::copy_to_memory_image(m->image.get());
        math::RectI whole;
        whole.right = m->image->GetWidth();
        whole.bottom = m->image->GetHeight();
        outline = create_contour(memory.get(), whole, current->m_transform.alpha, contour);
    }
    // Made even when there is no picture and the outline is null, so the fade still runs its
    // course and leads on to the brush.
    m->outline = boost::make_shared<AppearanceByAlpha>(outline, 0.0f, fade);
    // A contour width of 4 around a picture at (100, 50) puts the outline at (96, 46).
    const float w = static_cast<float>(contour.width);
    m->outline_position = {m->position.x - w, m->position.y - w};
}

ObjDisappearanceByBrushWithContourRenderer::~ObjDisappearanceByBrushWithContourRenderer() = default;

bool ObjDisappearanceByBrushWithContourRenderer::is_finished() {
    return !m->outline;
}

void ObjDisappearanceByBrushWithContourRenderer::draw(Sexy::Graphics& g) {
    // The outline goes first, so the object covers whatever part of it lies beneath. Its place is
    // cut to whole pixels, while the picture may be drawn between them.
    if (m->outline)
        m->outline->draw(g, math::Point2<int>(static_cast<int>(m->outline_position.x),
                                              static_cast<int>(m->outline_position.y)));
    if (m->image)
        draw_at(g, m->image.get(), m->position);
}

void ObjDisappearanceByBrushWithContourRenderer::update(float dt) {
    // Keeps the shadow fading during the outline phase; it has to run before the early return
    // below.
    ObjDisappearanceBasicRenderer::update(dt);
    if (!m->outline)
        return;
    m->outline->update(dt);
    if (!m->outline->is_finished())
        return;
    // The step that starts the brush still draws object and outline here; the next one leaves
    // them to the brush.
    if (m->brush_started) {
        // Dropping the outline is what ends this renderer. It waits for the update after
        // start_brush, since that call still reads the outline to build the merged picture.
        m->outline.reset();
    } else {
        start_brush();
        m->brush_started = true;
    }
}

// Works from whatever the renderer has: outline and picture merged, or the picture alone when
// there is no outline image. The constructor also calls it, before any outline exists.
void ObjDisappearanceByBrushWithContourRenderer::start_brush() {
    boost::shared_ptr<Sexy::Image> image = m->image;
    P position = m->position;
    if (m->outline && m->outline->image) {
        Sexy::Image* outline = m->outline->image.get();
        auto both = boost::make_shared<Sexy::MemoryImage>();
        // The outline's image is the larger of the two, so its size holds both.
        both->Create(outline->GetWidth(), outline->GetHeight());
        both->Clear();
        {
            // The inner block ends the drawing context before the merged image is passed on.
            Sexy::Graphics g(both.get());
            g.DrawImage(outline, 0, 0);
            if (m->image)
                draw_at(g, m->image.get(), minus(m->position, m->outline_position));
        }
        image = both;
        // The merged image starts at the outline's corner, not the picture's. In the example of
        // width 4 the picture was drawn into it at (4, 4), so on the scene it stays at (100, 50).
        position = m->outline_position;
    }
    SceneDesktop* desktop = scene_desktop(control);
    popcap::Skin* skin = popcap::common_skin();
    // With no desktop to add to, or no skin to read the stroke from, no brush is made and the
    // picture goes without one.
    if (!desktop || !skin)
        return;
    const std::string data_path = skin->string_value(m->skin_path, "data_path", "");
    // Takes over this renderer's layer and order, so the picture keeps its depth when the stroke
    // replaces it.
    const auto stroke = boost::make_shared<DisappearanceByBrushRenderer>(
        control, layer, order, image, position, data_path + "/brush_data.dat",
        skin->float_value(m->skin_path, "playing_time"));
    const math::Vector2<int> shift = skin_common_vector2i(m->skin_path, "brush_shift_from_center");
    // Made after the stroke because it is given the stroke to ride on.
    const auto brush = boost::make_shared<BrushRenderer>(
        control, layer, stroke, desktop->obj_images_cache().load_image(data_path + "/brush"),
        math::Point2<int>(shift.x, shift.y));
    desktop->add_renderer(stroke);
    desktop->add_renderer(brush);
}

bool ObjDisappearanceByBrushWithContourRenderer::brush_started() const {
    return m->brush_started;
}

bool ObjDisappearanceByBrushWithContourRenderer::has_outline() const {
    return bool(m->outline);
}

// ObjDisappearanceByContourAndAlphaRenderer

struct ObjDisappearanceByContourAndAlphaRenderer::Impl {
    explicit Impl(StarList list) : stars(std::move(list)) {}

    boost::shared_ptr<Sexy::Image> image;
    StarEffect stars;
    logic::ObjPlacement placement;
    logic::GamePacketClient client;
    float alpha = 255;
    // From the placement's screen point to the picture's top-left, measured once at construction
    // and kept for the whole fade.
    P offset;
    // The top-left at the last update; the stars are moved by the difference from it.
    P position;
};

ObjDisappearanceByContourAndAlphaRenderer::ObjDisappearanceByContourAndAlphaRenderer(
    popcap::Control* control, std::int32_t layer, ObjDrawer& drawer, StarList stars,
    const logic::ObjPlacement& placement, std::int32_t order)
    : ObjDisappearanceBasicRenderer(control, layer, order, drawer),
      m(std::make_unique<Impl>(std::move(stars))) {
    m->placement = placement;
    m->image = presentation_snapshot(drawer);
    m->position = presentation_top_left(drawer);
    // A picture at (310, 190) with its placement at (350, 240) gives (-40, -50). When scrolling
    // brings the placement to (330, 240), the picture is drawn at (290, 190) and the stars move by
    // (-20, 0).
    m->offset = minus(m->position, placement_position(control, placement));
    if (SceneDesktop* desktop = scene_desktop(control))
        m->client.set_sender(desktop->scene_packet_sender());
    // The level ends only once the object has gone.
    m->client.subscribe(
        logic::GamePacketType::query_effects_done,
        [](const logic::GameAction& packet) { answer_effects_query(packet, false); });
}

ObjDisappearanceByContourAndAlphaRenderer::~ObjDisappearanceByContourAndAlphaRenderer() {
    // Ends the "not done" answers, so this renderer no longer holds the level back.
    m->client.disconnect_all();
}

bool ObjDisappearanceByContourAndAlphaRenderer::is_finished() {
    // The two fades run independently: at 255 units a second the picture is gone after one second,
    // but a shadow of two seconds keeps the renderer, and its stars, for another.
    return m->alpha <= 0 && shadow_gone();
}

void ObjDisappearanceByContourAndAlphaRenderer::draw(Sexy::Graphics& g) {
    // Drawn before the alpha test, so the stars lie under the picture and go on after it has faded
    // out.
    m->stars.draw(g);
    const int alpha = drawn_alpha(m->alpha);
    if (!m->image || alpha == 0)
        return;
    // Worked out anew for the draw, so the picture is right even if the scene has scrolled since
    // the last update.
    const P at = plus(placement_position(control, m->placement), m->offset);
    lib::draw_image_alpha_f(g, m->image.get(), at, alpha);
}

void ObjDisappearanceByContourAndAlphaRenderer::update(float dt) {
    ObjDisappearanceBasicRenderer::update(dt);
    m->stars.update(dt);
    // Not clamped, so it keeps falling below 0 while the shadow lasts; drawn_alpha deals with
    // that.
    m->alpha -= dt * take_alpha_speed.value();
    const P now = plus(placement_position(control, m->placement), m->offset);
    // The stars take a shift, not a place, so the old position must still be there: storing the
    // new one first would make every shift zero.
    m->stars.move_by(minus(now, m->position));
    m->position = now;
}

float ObjDisappearanceByContourAndAlphaRenderer::alpha() const {
    return m->alpha;
}

P ObjDisappearanceByContourAndAlphaRenderer::position() const {
    return m->position;
}

} // namespace tarvo::game::gui
