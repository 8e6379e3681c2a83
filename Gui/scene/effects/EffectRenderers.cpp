/*
 * Advances and draws star bursts, a trophy fade-in and pop-up score texts, and builds the
 * renderers that hold them. The star renderers share one path: a star list goes into a star
 * effect, update moves it on, draw paints it, and the renderer counts as finished when the effect
 * is empty. Derived renderers add to that update, either following a placement on the desktop or
 * changing the stars' scale. Two renderers also react to game packets through a client of their
 * own, which their destructors disconnect first. Completion callbacks run from destructors, so it
 * is the removal of a renderer that sets them off.
 */
#include "Gui/scene/effects/EffectRenderers.h"

#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"

#include "Core/ObjImagesCache.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

// Where the placement lies on the desktop now; the position itself without a game.
P placement_position(popcap::Control* control, const logic::ObjPlacement& placement) {
    // Either lookup may give null. The raw position returned then does not move between calls, so
    // callers that work with differences see no scrolling.
    SceneDesktop* desktop = scene_desktop(control);
    logic::Game* game = desktop ? desktop->scene_game() : nullptr;
    return game ? placement_to_screen(*game, placement) : placement.position;
}

// Null when the control has no desktop.
logic::GamePacketSender* packet_sender_of(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop ? desktop->scene_packet_sender() : nullptr;
}

// Runs the callback once and lets it go; a desktop that is being torn down is left alone.
void finish(popcap::Control* control, boost::function<void()>& on_finished) {
    // The swap empties the member before the call, so a callback that leads back to this renderer
    // finds nothing left to run. During a teardown the callback is dropped without being called.
    boost::function<void()> f;
    f.swap(on_finished);
    SceneDesktop* desktop = scene_desktop(control);
    if (f && !(desktop && desktop->is_tearing_down()))
        f();
}

} // namespace

// EffectRendererSimple

EffectRendererSimple::EffectRendererSimple(popcap::Control* control, StarList stars,
                                           std::int32_t layer, std::int32_t order)
    : EffectRendererBasic(control, layer, order), m_effect(std::move(stars)) {}

// There is no timer: an effect built from an empty star list counts as finished before its first
// update.
bool EffectRendererSimple::is_finished() {
    return m_effect.is_empty();
}

void EffectRendererSimple::draw(Sexy::Graphics& g) {
    m_effect.draw(g);
}

void EffectRendererSimple::draw_under(Sexy::Graphics&) {}

void EffectRendererSimple::update(float dt) {
    m_effect.update(dt);
}

bool EffectRendererSimple::visible_while_paused() const {
    return false;
}

// OpenObjRenderer

struct OpenObjRenderer::Impl {
    logic::ObjPlacement placement;
    // Distance from the placement's screen position to the stars' starting point, fixed at
    // construction.
    P offset;
    // Where the stars were last carried to by the scrolling; the next update shifts them by the
    // difference from here.
    P last_position;
    boost::function<void()> on_finished;
};

// The layer is the placement's plane, so the stars are listed with the plane of the object they
// belong to.
OpenObjRenderer::OpenObjRenderer(popcap::Control* control, StarList stars, const P& position,
                                 const logic::ObjPlacement& placement,
                                 boost::function<void()> on_finished, std::int32_t order)
    : EffectRendererSimple(control, std::move(stars), placement.plane_index, order),
      m(std::make_unique<Impl>()) {
    m->placement = placement;
    const P at = placement_position(control, placement);
    // With the object at (100, 50) and the stars wanted at (110, 55) the offset is (10, 5). If a
    // scroll brings the object to (80, 50), update aims at (90, 55) and shifts the stars by (-20,
    // 0).
    m->offset = {position.x - at.x, position.y - at.y};
    m->last_position = position;
    m->on_finished = std::move(on_finished);
}

OpenObjRenderer::~OpenObjRenderer() {
    // The base class is destroyed only after this body, so control can still be used here.
    finish(control, m->on_finished);
}

void OpenObjRenderer::update(float dt) {
    // The stars fly on first, and the scroll is then added as a shift of the whole effect, so
    // their flight relative to the object stays the same.
    EffectRendererSimple::update(dt);
    const P at = placement_position(control, m->placement);
    const P p(at.x + m->offset.x, at.y + m->offset.y);
    // move_by takes a step rather than a place, so last_position must be brought up to date after
    // each call or the same shift would be applied again.
    effect().move_by({p.x - m->last_position.x, p.y - m->last_position.y});
    m->last_position = p;
}

// ExplosionRenderer

struct ExplosionRenderer::Impl {
    logic::GamePacketClient client;
    boost::function<void()> on_finished;
    // Size factor of the stars; update never lets it fall below 1.
    float scale = 1;
    float scaling_speed = 0;
    float scaling_accel = 0;
};

namespace {

// One skin node after parsing: the scaling values stay with the renderer, the rest is used once to
// load the picture and make the stars.
struct ExplosionSettings {
    std::string star_fname;
    int num_rows = 1;
    ExplosionStarsParams stars;
    float scaling_speed = 0;
    float scaling_accel = 0;
};

// The values without a default must be there: the skin raises its error otherwise.
ExplosionSettings read_explosion(const std::string& node) {
    ExplosionSettings s;
    popcap::Skin* common = popcap::common_skin();
    if (!common) {
        // The defaults returned here have no file name, so the constructor loads no image and
        // starts no stars.
        soft_check("common_skin()");
        return s;
    }
    s.star_fname = common->string_value(node, "star_fname", std::string());
    s.num_rows = common->int_value(node, "num_rows");
    s.stars.play_time = common->float_value(node, "play_time");
    s.stars.stars_num = common->int_value(node, "stars_num");
    // Each interval is a single text holding two numbers; x becomes its first bound and y its
    // second.
    const auto speed =
        lib::string_to_vector2f(common->string_value(node, "star_speed_interval", ""), true);
    const auto accel =
        lib::string_to_vector2f(common->string_value(node, "star_accel_interval", ""), true);
    s.stars.speed_interval = {speed.x, speed.y};
    s.stars.accel_interval = {accel.x, accel.y};
    s.scaling_speed = common->float_value(node, "scaling_speed");
    s.scaling_accel = common->float_value(node, "scaling_accel");
    return s;
}

} // namespace

// The base starts with an empty list because the stars need a picture whose name is known only
// after the node is read. The callback is stored first, so it runs on destruction even when no
// picture was found.
ExplosionRenderer::ExplosionRenderer(popcap::Control* control, const P& position,
                                     const std::string& skin_node, std::int32_t layer,
                                     std::int32_t order, boost::function<void()> on_finished)
    : EffectRendererSimple(control, StarList(), layer, order), m(std::make_unique<Impl>()) {
    m->on_finished = std::move(on_finished);
    m->client.set_sender(packet_sender_of(control));
    const ExplosionSettings settings = read_explosion(skin_node);
    m->scaling_speed = settings.scaling_speed;
    m->scaling_accel = settings.scaling_accel;
    boost::shared_ptr<Sexy::Image> image;
    SceneDesktop* desktop = scene_desktop(control);
    if (desktop && !settings.star_fname.empty())
        image = desktop->obj_images_cache().load_image(settings.star_fname);
    if (image) {
        lib::set_image_rows(image.get(), settings.num_rows);
        // make_explosion_stars gets a raw pointer, so the renderer has to hold a reference for as
        // long as the stars may be drawn.
        keep_image(image);
        effect().restart(make_explosion_stars(image.get(), position, settings.stars));
    }
    // The handler answers false without looking at the stars: a subscribed renderer is enough to
    // keep the answer at no, and only its destruction ends that.
    m->client.subscribe(
        logic::GamePacketType::query_effects_done,
        [](const logic::GameAction& packet) { answer_effects_query(packet, false); });
}

ExplosionRenderer::~ExplosionRenderer() {
    // Disconnecting comes before the callback: if the callback leads to another query whether the
    // effects are done, this renderer no longer answers no.
    m->client.disconnect_all();
    finish(control, m->on_finished);
}

void ExplosionRenderer::update(float dt) {
    EffectRendererSimple::update(dt);
    // The speed is raised before the scale uses it. From scale 1 with speed 1, acceleration 2 and
    // dt 0.5, the speed becomes 2 and the scale 1 + 0.5 x 2 = 2.
    m->scaling_speed += dt * m->scaling_accel;
    m->scale += dt * m->scaling_speed;
    // Only the scale is held at 1. A negative speed is kept as it is, so a positive acceleration
    // must first bring it above zero before the stars grow.
    m->scale = std::max(m->scale, 1.0f);
    effect().set_scale(m->scale);
}

float ExplosionRenderer::scale() const {
    return m->scale;
}

boost::shared_ptr<ExplosionRenderer> create_explosion_renderer(popcap::Control* control,
                                                               const P& position,
                                                               const std::string& skin_node) {
    return boost::make_shared<ExplosionRenderer>(
        control, position, skin_node, draw_keys::topmost_layer, draw_keys::explosion_order,
        boost::function<void()>());
}

// TrophyAppearRenderer

struct TrophyAppearRenderer::Impl {
    explicit Impl(StarList stars) : effect(std::move(stars)) {}

    core::TrophyShopItem trophy;
    // Doubles as the sign of life: once it is reset, is_finished is true.
    boost::shared_ptr<Sexy::Image> image;
    // A float, so that steps smaller than one unit add up; it is cut to an int only for drawing.
    float alpha = 0;
    math::Point2<int> position;
    StarEffect effect;
    logic::GamePacketClient client;
    // Raised by a trophy_screen_trophy packet of the same group and lowered by the next draw.
    bool skip_next_draw = false;

    // Gives the packet's trophy if it shares this one's group, otherwise null. A payload of
    // another type gives null, and so does an empty group of our own, so trophies without a group
    // never replace one another. The pointer leads into the payload and is good only while the
    // packet holds it.
    const core::TrophyShopItem* same_group(const logic::GameAction& packet) const {
        const auto data = boost::dynamic_pointer_cast<GameActionData_Trophy>(packet.payload);
        if (!data || trophy.group.empty() || data->trophy.group != trophy.group)
            return nullptr;
        return &data->trophy;
    }
};

TrophyAppearRenderer::TrophyAppearRenderer(logic::GamePacketSender* sender,
                                           const core::TrophyShopItem& trophy, StarList stars,
                                           const boost::shared_ptr<Sexy::Image>& image,
                                           const math::Point2<int>& position, std::int32_t depth,
                                           float alpha)
    : BasicRenderer(-1, depth), m(std::make_unique<Impl>(std::move(stars))) {
    m->trophy = trophy;
    m->image = image;
    m->alpha = alpha;
    m->position = position;
    m->client.set_sender(sender);
    // The handlers capture the Impl's address, which stays the same on the heap until the
    // destructor has disconnected them.
    Impl* d = m.get();
    m->client.subscribe(logic::GamePacketType::trophy_appear, [d](const logic::GameAction& packet) {
        const core::TrophyShopItem* other = d->same_group(packet);
        // The id test keeps a renderer from ending on news of its own trophy, such as the packet
        // sent at the end of this constructor.
        if (other && other->id != d->trophy.id)
            d->image.reset();
    });
    m->client.subscribe(logic::GamePacketType::trophy_screen_trophy,
                        [d](const logic::GameAction& packet) {
                            if (d->same_group(packet))
                                d->skip_next_draw = true;
                        });
    // Tells the renderers of other trophies in the group to drop their image, by which they become
    // finished.
    m->client.send(logic::GameAction(logic::GamePacketType::trophy_appear,
                                     boost::make_shared<GameActionData_Trophy>(trophy)));
}

TrophyAppearRenderer::~TrophyAppearRenderer() {
    // The handlers hold a raw pointer to the Impl, so they have to go before m does.
    m->client.disconnect_all();
}

bool TrophyAppearRenderer::is_finished() {
    // The fade plays no part: a fully shown trophy stays until another of its group appears. A
    // renderer made without an image is finished from the start.
    return !m->image;
}

void TrophyAppearRenderer::draw(Sexy::Graphics& g) {
    // The stars are drawn even when the picture is left out.
    m->effect.draw(g);
    if (m->skip_next_draw) {
        // Several packets arriving before one draw still cost only that one draw.
        m->skip_next_draw = false;
        return;
    }
    if (!m->image)
        return;
    // Whole, straight onto the destination: neither the caller's translation nor its clip.
    lib::blit_image_alpha(g, m->image.get(), m->position, int(m->alpha));
}

void TrophyAppearRenderer::draw_under(Sexy::Graphics&) {}

void TrophyAppearRenderer::update(float dt) {
    m->effect.update(dt);
    // 255 units a second: a step of 0.1 s from alpha 0 gives 25.5, and the full value is reached
    // after one second.
    m->alpha = std::min(m->alpha + dt * 255, 255.0f);
}

float TrophyAppearRenderer::alpha() const {
    return m->alpha;
}

// Builders

boost::shared_ptr<OpenObjRenderer>
create_open_obj_effect(popcap::Control* control, const Sexy::Image& image, const P& position,
                       const logic::ObjPlacement& placement, boost::function<void()> on_finished) {
    // The same position goes to the star maker and to the renderer. The renderer derives its
    // offset from it, so different values would shift the stars away from where they were laid
    // out.
    return boost::make_shared<OpenObjRenderer>(
        control, make_open_obj_stars(image, contour_factor(placement.drawing_params), position),
        position, placement, std::move(on_finished), draw_keys::open_obj_order);
}

boost::shared_ptr<TrophyAppearRenderer>
create_trophy_appear_effect(logic::GamePacketSender* sender, const core::TrophyShopItem& trophy,
                            const boost::shared_ptr<Sexy::Image>& image,
                            const math::Point2<int>& position, std::int32_t depth) {
    // The list stays empty without an image, and the renderer then counts as finished at once.
    StarList stars;
    if (image)
        stars = make_take_obj_stars(*image, 0, {float(position.x), float(position.y)});
    return boost::make_shared<TrophyAppearRenderer>(sender, trophy, std::move(stars), image,
                                                    position, depth, 0.0f);
}

boost::shared_ptr<EffectRendererSimple>
create_contour_stars(popcap::Control* control, std::int32_t layer, std::int32_t order,
                     const Sexy::Image& image, const ImageRegion& region,
                     const ImageTransform& transform, const P& position,
                     const std::string& skin_node) {
    ContourStarsParams params;
    params.read(skin_node);
    boost::shared_ptr<Sexy::Image> star_image;
    popcap::Skin* language = popcap::skin();
    // Without a skin or a path star_image stays null and is passed on as null.
    if (language && !params.star_image_path.empty())
        star_image = language->shared_image(params.star_image_path);
    auto renderer = boost::make_shared<EffectRendererSimple>(
        control,
        make_contour_stars(params, star_image, image, region, contour_factor(transform), position),
        layer, order);
    renderer->keep_image(star_image);
    return renderer;
}

std::wstring pop_up_score_text(int score) {
    const std::string key = "menu/game/pop_up_score";
    popcap::Skin* language = popcap::skin();
    // Without the language text a score of 50 reads "+50!".
    if (language && language->text_exists(key))
        return language->text_with_values(key, {{L"%score%", std::to_wstring(score)}});
    return L"+" + std::to_wstring(score) + L"!";
}

PopUpScoreRenderer::PopUpScoreRenderer(popcap::Control* control, int score,
                                       const math::Point2<float>& position, Sexy::Font* font, int r,
                                       int g, int b, int a)
    : TextRenderer(control, -1, std::vector<std::wstring>{pop_up_score_text(score)}, position, font,
                   r, g, b, a),
      m_score(score) {}

// The line is replaced by the new sum: 50 with 25 more shows the text for 75, not a second line.
void PopUpScoreRenderer::add(int more) {
    m_score += more;
    restart(std::vector<std::wstring>{pop_up_score_text(m_score)});
}

boost::shared_ptr<PopUpScoreRenderer>
create_pop_up_score_renderer(popcap::Control* control, int score,
                             const math::Point2<int>& position) {
    popcap::Skin* common = popcap::common_skin();
    // A missing font leaves a text that is finished at once: no score is lost by it, the
    // score itself is paid elsewhere.
    Sexy::Font* font = common ? common->find_font("pop_up_score") : nullptr;
    // Without the common skin the colour is opaque black.
    const Sexy::Color color =
        common ? common->color("menu/game/text_colors/pop_up_score") : Sexy::Color(0, 0, 0, 255);
    return boost::make_shared<PopUpScoreRenderer>(
        control, score, math::Point2<float>(float(position.x), float(position.y)), font,
        color.m_red, color.m_green, color.m_blue, color.m_alpha);
}

void add_pop_up_score(popcap::Control* control, int score, const math::Point2<int>& at,
                      bool hold_level_end) {
    SceneDesktop* desktop = scene_desktop(control);
    if (!desktop)
        return;
    // Built before the search because its box and its quiet flag are what the live texts are
    // compared with. If a live text takes the score, this one is dropped without reaching the
    // desktop.
    const boost::shared_ptr<PopUpScoreRenderer> text =
        create_pop_up_score_renderer(control, score, at);
    if (!text)
        return;
    // Has to come before the loop, which compares quiet: a score that holds the level's end must
    // not join a text that does not hold it.
    if (hold_level_end)
        text->set_quiet(false);
    const math::Rect box = text->box();
    for (const boost::shared_ptr<BasicGameRenderer>& renderer : desktop->scene_renderers()) {
        // The cast gives null for renderers of other kinds, which are passed over.
        const auto live = boost::dynamic_pointer_cast<PopUpScoreRenderer>(renderer);
        if (!live || live->is_finished() || live->quiet() != text->quiet())
            continue;
        const math::Rect other = live->box();
        // The comparisons are strict, so boxes that merely touch stay apart. Spans of 10..30 and
        // 30..50 in x fail at 30 < 30, while 10..30 and 29..50 overlap, and the y spans must
        // overlap as well.
        if (box.x0 < other.x1 && other.x0 < box.x1 && box.y0 < other.y1 && other.y0 < box.y1) {
            // The first match takes the score and ends the search, so the score is counted once
            // even if several texts overlap.
            live->add(score);
            return;
        }
    }
    desktop->add_renderer(text);
}

// Only makes the text; unlike add_pop_up_score it neither looks for a live text to join nor adds
// anything to the desktop.
boost::shared_ptr<BasicGameRenderer> create_pop_up_score(popcap::Control* control, int score,
                                                         const math::Point2<int>& position) {
    return create_pop_up_score_renderer(control, score, position);
}

} // namespace tarvo::game::gui
