/*
 * Fades an element's image in or out, or crosses it out line by line and then fades it. Parameters
 * are read from a skin node; after that, update moves the alphas, draw shows them, and is_finished
 * tells when the target is reached. The two plain fades share AlphaFade's arithmetic. The crossing
 * effect keeps two alphas of its own, and its draw records where the instrument stands, so draw
 * must run before draw_overlay in a frame.
 */
#include "Gui/scene/ElementEffects.h"

#include "base/log/Log.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel effects_log("Game.ElementDisappearance", log_bit_info);

// The float alpha truncated toward zero for a draw; a value beyond 0..255 (or not a number)
// never wraps around.
int drawn_alpha(float alpha) {
    // Written as a negated comparison so that not-a-number, for which every comparison is false,
    // ends up here as 0 and never reaches the cast.
    if (!(alpha > 0))
        return 0;
    if (alpha >= 255)
        return 255;
    return static_cast<int>(alpha);
}

bool is_whole(float v) {
    return std::floor(v) == v;
}

// The image straight onto the destination: the caller's translation and clip do not apply,
// only the destination's own bounds. Drawn through a copy of the Graphics so that the
// destination learns whose drawing state this is; the pixels are those of a plain blit.
Sexy::Graphics destination_graphics(const Sexy::Graphics& g) {
    // The resets below change only this copy; the caller's translation, clip and draw mode stay as
    // they were.
    Sexy::Graphics dest(g);
    dest.m_trans_x = 0;
    dest.m_trans_y = 0;
    dest.ClearClipRect();
    dest.SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    return dest;
}

void blit_on_destination(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& at,
                         float alpha) {
    Sexy::Graphics dest = destination_graphics(g);
    lib::draw_image_alpha(dest, image, at, drawn_alpha(alpha));
}

void blit_on_destination(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<float>& at,
                         float alpha) {
    Sexy::Graphics dest = destination_graphics(g);
    lib::draw_image_alpha_f(dest, image, at, drawn_alpha(alpha));
}

math::Point2<float> to_float(const math::Point2<int>& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

} // namespace

// Alpha fades.

void AlphaFadeParams::read_appearance(popcap::Skin& skin, const std::string& node) {
    // With the default speed of 255 a fade over the full range takes one second.
    alpha_dst = skin.float_value(node, "alpha_dst", 255);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
}

void AlphaFadeParams::read_disappearance(popcap::Skin& skin, const std::string& node) {
    alpha_dst = skin.float_value(node, "alpha_dst", 0);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
}

bool AlphaFadeParams::exists(popcap::Skin& skin, const std::string& node) {
    // Both keys are needed; a node with only one of them counts as having no fade.
    return skin.value_exists(node, "alpha_dst") && skin.value_exists(node, "alpha_speed");
}

bool AlphaFadeParams::read_disappearance_if_exists(popcap::Skin& skin, const std::string& node) {
    if (!exists(skin, node))
        return false;
    read_disappearance(skin, node);
    return true;
}

void AlphaFade::increase(float dt) {
    // The cap is 255, not alpha_dst, so the alpha may pass its target within a step: from 100 at
    // speed 255, a dt of 0.5 gives 227.5 even if the target is 200. A target above 255 would never
    // be reached.
    const float raised = alpha_speed * dt + alpha;
    alpha = std::min(raised, 255.0f);
}

bool AlphaFade::increased() const {
    return alpha >= alpha_dst;
}

void AlphaFade::decrease(float dt) {
    // The floor is 0, not alpha_dst, so the last step may end below the target. A negative target
    // would never be reached.
    const float lowered = alpha - alpha_speed * dt;
    alpha = std::max(lowered, 0.0f);
}

bool AlphaFade::decreased() const {
    return alpha <= alpha_dst;
}

ElementDisappearance::~ElementDisappearance() = default;

void ElementDisappearance::draw_overlay(Sexy::Graphics&, const math::Point2<float>&, bool) {}

// AppearanceByAlpha.

AppearanceByAlpha::AppearanceByAlpha(const boost::shared_ptr<Sexy::Image>& image_,
                                     float start_alpha, const AlphaFadeParams& params)
    : image(image_), fade(start_alpha, params) {}

void AppearanceByAlpha::update(float dt) {
    fade.increase(dt);
}

void AppearanceByAlpha::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    // Without an image nothing is drawn, but update still moves the fade, so the effect finishes
    // all the same.
    if (image)
        lib::draw_image_alpha(g, image.get(), at, drawn_alpha(fade.alpha));
}

void AppearanceByAlpha::draw(Sexy::Graphics& g, const math::Point2<float>& at) {
    if (image)
        lib::draw_image_alpha_f(g, image.get(), at, drawn_alpha(fade.alpha));
}

bool AppearanceByAlpha::is_finished() const {
    return fade.increased();
}

// DisappearanceByAlpha.

DisappearanceByAlpha::DisappearanceByAlpha(const boost::shared_ptr<Sexy::Image>& image_,
                                           float start_alpha, const AlphaFadeParams& params)
    : image(image_), fade(start_alpha, params) {}

void DisappearanceByAlpha::update(float dt) {
    fade.decrease(dt);
}

void DisappearanceByAlpha::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    // Unlike the appearance, this ignores the translation of g, so the point must already be in
    // the destination's coordinates.
    if (image)
        blit_on_destination(g, image.get(), at, fade.alpha);
}

void DisappearanceByAlpha::draw(Sexy::Graphics& g, const math::Point2<float>& at) {
    if (image)
        blit_on_destination(g, image.get(), at, fade.alpha);
}

bool DisappearanceByAlpha::is_finished() const {
    return fade.decreased();
}

// DisappearanceByCross.

bool DisappearanceByCrossParams::read(popcap::Skin& skin, const std::string& node) {
    // These three keys are required, and when one is missing the parameters stay unchanged. The
    // instrument's keys are optional.
    if (!skin.value_exists(node, "cross_time") || !skin.value_exists(node, "alpha_dst") ||
        !skin.value_exists(node, "alpha_speed"))
        return false;
    cross_time = skin.float_value(node, "cross_time", 1);
    alpha_dst = skin.float_value(node, "alpha_dst", 0);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
    // The instrument falls back to the values just read, so it fades together with the lines
    // unless the node says otherwise. These reads must therefore follow the two above.
    instrument_alpha_dst = skin.float_value(node, "instrument_alpha_dst", alpha_dst);
    instrument_alpha_speed = skin.float_value(node, "instrument_alpha_speed", alpha_speed);
    const std::string shift = skin.value_exists(node, "instrument_shift")
                                  ? skin.string_value(node, "instrument_shift")
                                  : std::string("0;0");
    const math::Vector2<int> v = lib::string_to_vector2i(shift, true);
    instrument_shift = {v.x, v.y};
    return true;
}

DisappearanceByCross::DisappearanceByCross(
    const math::Point2<int>& cell_size, const std::vector<boost::shared_ptr<Sexy::Image>>& lines,
    const boost::shared_ptr<Sexy::Image>& cross_image,
    const boost::shared_ptr<Sexy::Image>& instrument_image,
    const DisappearanceByCrossParams& params)
    : m_cell_size(cell_size), m_lines(lines), m_cross_image(cross_image),
      m_instrument_image(instrument_image), m_params(params) {}

void DisappearanceByCross::update(float dt) {
    // Stage 0 crosses the lines out, stage 1 fades. With a cross_time of 2 each dt of 0.5 adds
    // 0.25 to the progress. The stage changes only once the sum exceeds 1, and what is left of
    // that step is not spent on fading.
    if (m_stage == 0) {
        m_progress = dt / m_params.cross_time + m_progress;
        if (m_progress > 1) {
            m_progress = 1;
            m_stage = 1;
        }
        return;
    }
    const float alpha = m_alpha - m_params.alpha_speed * dt;
    // Clamped to the target itself, so the comparison in is_finished holds once the target is
    // reached. The instrument's alpha below works the same way on its own speed.
    m_alpha = std::max(alpha, m_params.alpha_dst);
    const float instrument_alpha = m_instrument_alpha - m_params.instrument_alpha_speed * dt;
    m_instrument_alpha = std::max(instrument_alpha, m_params.instrument_alpha_dst);
}

void DisappearanceByCross::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    draw(g, to_float(at));
}

void DisappearanceByCross::draw(Sexy::Graphics& g, const math::Point2<float>& at) {
    // Snapping is asked for only when both coordinates are whole.
    const bool snap = is_whole(at.x) && is_whole(at.y);
    // The lines are centred in the cell as one block: a cell 50 high with lines totalling 65 gives
    // -7.5, floored to -8.
    int lines_height = 0;
    for (const auto& line : m_lines)
        lines_height += line ? line->GetHeight() : 0;
    // Lines taller than the cell start above its top.
    int top = static_cast<int>(std::floor((m_cell_size.y - lines_height) * 0.5));
    const int alpha = drawn_alpha(m_alpha);
    const float n = static_cast<float>(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Sexy::Image* line = m_lines[i].get();
        // A null line takes no height but still counts in n, so its share of the crossing time
        // passes with nothing drawn.
        if (!line)
            continue;
        const int width = line->GetWidth();
        const math::Point2<float> p(at.x + (m_cell_size.x - width) * 0.5f,
                                    at.y + static_cast<float>(top));
        // Moved on before the cross image is tested, so the next line is placed correctly without
        // one too; p already holds this line's place.
        top += line->GetHeight();
        lib::draw_image_alpha_at(g, line, p, snap, alpha);
        if (!m_cross_image)
            continue;
        // Each line is crossed over an equal share of the time, top to bottom.
        // (progress - i / n) x n, worked out without the rounding of i / n.
        const float t = std::clamp(m_progress * n - static_cast<float>(i), 0.0f, 1.0f);
        const int visible =
            std::min(m_cross_image->GetWidth(), static_cast<int>(static_cast<float>(width) * t));
        const int cross_height = m_cross_image->GetHeight();
        lib::draw_image_alpha_at(g, m_cross_image.get(), p, snap,
                                 Sexy::Rect(0, 0, visible, cross_height), alpha);
        // Lines not yet begun are passed over, so the last one begun sets the position: the
        // instrument follows the end of the growing cross at half its height.
        if (t > 0)
            m_instrument_position = {p.x + static_cast<float>(visible),
                                     p.y + static_cast<float>(cross_height) * 0.5f};
    }
}

void DisappearanceByCross::draw_overlay(Sexy::Graphics& g, const math::Point2<float>&, bool) {
    // Before any progress no line has set the instrument's position, so nothing is drawn. The
    // position passed in is not used; the one left by the last draw is.
    if (!m_instrument_image || !(m_progress > 0))
        return;
    const math::Point2<float> p(
        m_instrument_position.x + static_cast<float>(m_params.instrument_shift.x),
        m_instrument_position.y + static_cast<float>(m_params.instrument_shift.y));
    lib::draw_image_alpha_f(g, m_instrument_image.get(), p, drawn_alpha(m_instrument_alpha));
}

bool DisappearanceByCross::is_finished() const {
    // Both fades must end, as their speeds may differ: from 255 to 0, a speed of 255 takes one
    // second and 127.5 takes two. The stage is tested too, so the effect cannot finish while lines
    // are still being crossed.
    return m_stage == 1 && m_alpha <= m_params.alpha_dst &&
           m_instrument_alpha <= m_params.instrument_alpha_dst;
}

} // namespace tarvo::game::gui
