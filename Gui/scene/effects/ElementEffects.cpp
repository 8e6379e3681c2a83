/*
 * Plays the ways an element's picture comes or goes: an alpha fade, a brush stroke that erases it,
 * and a cross drawn over its lines. Settings are read from skin nodes; after that update moves an
 * effect on by the time passed, draw paints the element, draw_overlay paints the brush or
 * instrument above it, and is_finished tells when it is over. The brush and cross effects go from
 * stage 0 to stage 1, never back, and can finish only in stage 1. In the cross effect draw also
 * stores the place draw_overlay uses, so within a frame draw has to come first.
 */
#include "Gui/scene/effects/ElementEffects.h"

#include "Gui/brush/BrushEffect.h"
#include "base/io/Stream.h"
#include "base/log/Log.h"
#include "logic/scene/ObjContours.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/DrawingFunctions.h"
#include "support/ValueParsers.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel effects_log("Game.ElementDisappearance", log_bit_info);

// The float alpha truncated toward zero for a draw; a value beyond 0..255 (or not a number)
// never wraps around.
int drawn_alpha(float alpha) {
    // The negated test also catches a value that is not a number, for which every comparison is
    // false; converting one to int would be undefined. As examples, 127.9 gives 127 and 300 gives
    // 255.
    if (!(alpha > 0))
        return 0;
    if (alpha >= 255)
        return 255;
    return static_cast<int>(alpha);
}

// Works below zero too: -3 is whole, while -2.5 has the floor -3 and is not.
bool is_whole(float v) {
    return std::floor(v) == v;
}

// The image straight onto the destination: the caller's translation and clip do not apply.
void blit_on_destination(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& at,
                         float alpha) {
    lib::blit_image_alpha(g, image, at, drawn_alpha(alpha));
}

void blit_on_destination(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<float>& at,
                         float alpha) {
    lib::blit_image_alpha_f(g, image, at, drawn_alpha(alpha));
}

math::Point2<float> to_float(const math::Point2<int>& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

} // namespace

// Alpha fades.

void AlphaFadeParams::read_appearance(popcap::Skin& skin, const std::string& node) {
    // Without the keys the fade rises to 255 at 255 units a second, so one from alpha 0 takes a
    // second.
    alpha_dst = skin.float_value(node, "alpha_dst", 255);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
}

void AlphaFadeParams::read_disappearance(popcap::Skin& skin, const std::string& node) {
    // The default target is 0 here, so a full picture goes in a second unless the node says
    // otherwise.
    alpha_dst = skin.float_value(node, "alpha_dst", 0);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
}

// One key alone counts as no fade at all.
bool AlphaFadeParams::exists(popcap::Skin& skin, const std::string& node) {
    return skin.value_exists(node, "alpha_dst") && skin.value_exists(node, "alpha_speed");
}

// On false the fields keep the values they had.
bool AlphaFadeParams::read_disappearance_if_exists(popcap::Skin& skin, const std::string& node) {
    if (!exists(skin, node))
        return false;
    read_disappearance(skin, node);
    return true;
}

void AlphaFade::increase(float dt) {
    // The cap is 255 and not alpha_dst, so a step may pass the target: from 190 with target 200
    // and speed 255, a dt of 0.1 gives 215.5.
    const float raised = alpha_speed * dt + alpha;
    alpha = std::min(raised, 255.0f);
}

bool AlphaFade::increased() const {
    // At or above, because increase can step over the target. It is true before the first update
    // if the start alpha is already there.
    return alpha >= alpha_dst;
}

void AlphaFade::decrease(float dt) {
    // The floor is 0 and not alpha_dst: from 60 with target 50 and speed 255, a dt of 0.1 gives
    // 34.5. For that reason decreased tests for at or below the target.
    const float lowered = alpha - alpha_speed * dt;
    alpha = std::max(lowered, 0.0f);
}

bool AlphaFade::decreased() const {
    return alpha <= alpha_dst;
}

ElementEffect::~ElementEffect() = default;

// Paints nothing by default, so an effect overrides it only if it has something to show above the
// element.
void ElementEffect::draw_overlay(Sexy::Graphics&, const math::Point2<float>&, bool) {}

// AppearanceByAlpha.

AppearanceByAlpha::AppearanceByAlpha(const boost::shared_ptr<Sexy::Image>& image_,
                                     float start_alpha, const AlphaFadeParams& params)
    : image(image_), fade(start_alpha, params) {}

void AppearanceByAlpha::update(float dt) {
    fade.increase(dt);
}

void AppearanceByAlpha::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    // A null image is allowed: the fade still runs and finishes in its time, with nothing drawn.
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
    // The position must already be one on the destination, since the caller's translation is not
    // added.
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

// DisappearanceByBrush.

bool DisappearanceByBrushParams::read(const std::string& node) {
    popcap::Skin* skin = popcap::common_skin();
    // All three keys are checked before any field is written, so false leaves the parameters
    // untouched. brush_shift is not among the required ones.
    if (!skin || !skin->value_exists(node, "brush_path_fname") ||
        !skin->value_exists(node, "playing_time") ||
        !skin->value_exists(node, "image1_appear_time"))
        return false;
    brush_path_fname = skin->string_value(node, "brush_path_fname", "");
    playing_time = skin->float_value(node, "playing_time");
    image1_appear_time = skin->float_value(node, "image1_appear_time");
    const math::Vector2<int> shift = skin_common_vector2i(node, "brush_shift");
    brush_shift = {shift.x, shift.y};
    return true;
}

struct DisappearanceByBrush::Impl {
    // 0 while image2 fades in over image, 1 once start_stroke has run.
    int stage = 0;
    // The picture the stroke erases. It is shared with the caller, and start_stroke draws image2
    // into it rather than into a copy.
    boost::shared_ptr<Sexy::MemoryImage> image;
    // May be null. Its presence decides both whether there is a fade-in stage and which stroke
    // file is played.
    boost::shared_ptr<Sexy::MemoryImage> image2;
    boost::shared_ptr<Sexy::Image> brush_image;
    // Not capped when it grows past 255; drawn_alpha limits it at the draw.
    float image2_alpha = 0;
    DisappearanceByBrushParams params;
    BrushEffect stroke;
    std::string stroke_path;
    // The stroke file could not be read: the element is gone at once.
    bool failed = false;

    void start_stroke() {
        // From stage 1 on only the stroke's picture is drawn, so image2 has to be merged into
        // image here or it would vanish the moment the stroke begins.
        if (image2 && image) {
            Sexy::Graphics g(image.get());
            g.DrawImage(image2.get(), 0, 0);
        }
        stroke_path = params.brush_path_fname +
                      (image2 ? "/brush_data__element_image.dat" : "/brush_data__element_text.dat");
        // Set before the file is read, so a failure leaves stage 0 as well. Otherwise update would
        // try the stroke again and is_finished would stay false.
        stage = 1;
        stroke.set_image(image, brush_image_simple, 0);
        try {
            stroke.read(stroke_path);
        } catch (const io::Failure& e) {
            log_error_channel.record() << "The element's brush stroke \"" << stroke_path
                                       << "\" cannot be played: " << e.what() << std::endl;
            // From here on update and the draws pass the stroke over, and is_finished is true.
            failed = true;
            return;
        }
        // Reached only with a stroke that was read, so a failed one neither plays nor makes its
        // sound.
        stroke.start_playing(brush_erase, params.playing_time);
        popcap::play_sound("data/Sound/Game/TasksList/DisappearanceByBrush/brush", false, true);
    }
};

DisappearanceByBrush::DisappearanceByBrush(const boost::shared_ptr<Sexy::MemoryImage>& image,
                                           const boost::shared_ptr<Sexy::MemoryImage>& image2,
                                           const DisappearanceByBrushParams& params)
    : m(std::make_unique<Impl>()) {
    // The images and parameters must be in place before start_stroke, which this constructor calls
    // itself when there is no image2 to fade in.
    m->image = image;
    m->image2 = image2;
    m->params = params;
    // Without a skin the brush picture stays null: the stroke still erases, and draw_overlay shows
    // no brush.
    if (popcap::Skin* skin = popcap::skin())
        m->brush_image = skin->shared_image("data/Gui/Effects/TaskElementDisappearance/brush");
    if (image2)
        popcap::play_sound("data/Sound/Game/TasksList/DisappearanceByBrush/image_appear", false,
                           true);
    else
        m->start_stroke();
}

DisappearanceByBrush::~DisappearanceByBrush() = default;

void DisappearanceByBrush::update(float dt) {
    if (m->stage == 0) {
        const float appear_time = m->params.image1_appear_time;
        // A time of zero or less skips the fade and keeps the division below away from zero.
        if (appear_time > 0) {
            // The alpha covers 255 in appear_time seconds: with 0.5 s and a dt of 0.1 the step is
            // 51, so about five updates start the stroke.
            const float raised = dt * 255 / appear_time + m->image2_alpha;
            m->image2_alpha = raised;
            if (m->image2_alpha >= 255)
                m->start_stroke();
        } else {
            m->start_stroke();
        }
    } else if (!m->failed) {
        // The update that starts the stroke does not advance it; its first step comes with the
        // next call.
        m->stroke.update_playing(dt);
    }
}

void DisappearanceByBrush::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    if (m->stage == 0) {
        // image lies beneath at full strength while image2 gains alpha above it.
        g.DrawImage(m->image.get(), at.x, at.y);
        if (m->image2)
            blit_on_destination(g, m->image2.get(), at, m->image2_alpha);
    } else if (!m->failed) {
        // Taken from the stroke, which was given the image in start_stroke. After a failure
        // nothing is drawn.
        g.DrawImage(m->stroke.image().get(), at.x, at.y);
    }
}

void DisappearanceByBrush::draw(Sexy::Graphics& g, const math::Point2<float>& at) {
    if (m->stage == 0) {
        g.DrawImageF(m->image.get(), at.x, at.y);
        if (m->image2)
            blit_on_destination(g, m->image2.get(), at, m->image2_alpha);
    } else if (!m->failed) {
        g.DrawImageF(m->stroke.image().get(), at.x, at.y);
    }
}

void DisappearanceByBrush::draw_overlay(Sexy::Graphics& g, const math::Point2<float>& at,
                                        bool snap) {
    // Before stage 1 no stroke has been loaded, and after a failure there is none to follow.
    if (m->stage != 1 || m->failed || !m->brush_image)
        return;
    const math::Point2<float> stroke_at = m->stroke.position();
    // The stroke's position counts from the element's corner. With the element at (100, 40), the
    // stroke at (12, 8) and a shift of (-5, 3), the brush is drawn at (107, 51).
    const math::Point2<float> p(at.x + stroke_at.x + static_cast<float>(m->params.brush_shift.x),
                                at.y + stroke_at.y + static_cast<float>(m->params.brush_shift.y));
    lib::draw_image_at(g, m->brush_image.get(), p, snap);
}

bool DisappearanceByBrush::is_finished() const {
    return m->stage == 1 && (m->failed || m->stroke.is_finished());
}

int DisappearanceByBrush::stage() const {
    return m->stage;
}

const std::string& DisappearanceByBrush::stroke_path() const {
    // Empty until start_stroke has chosen a file; the path is kept after a failed read.
    return m->stroke_path;
}

// DisappearanceByCross.

bool DisappearanceByCrossParams::read(popcap::Skin& skin, const std::string& node) {
    // Checked before any field is written, so on false the parameters stay as they were.
    if (!skin.value_exists(node, "cross_time") || !skin.value_exists(node, "alpha_dst") ||
        !skin.value_exists(node, "alpha_speed"))
        return false;
    cross_time = skin.float_value(node, "cross_time", 1);
    alpha_dst = skin.float_value(node, "alpha_dst", 0);
    alpha_speed = skin.float_value(node, "alpha_speed", 255);
    // The instrument fades like the lines unless it has values of its own. The defaults are the
    // two fields just read, so these reads have to come after them.
    instrument_alpha_dst = skin.float_value(node, "instrument_alpha_dst", alpha_dst);
    instrument_alpha_speed = skin.float_value(node, "instrument_alpha_speed", alpha_speed);
    const std::string shift = skin.value_exists(node, "instrument_shift")
                                  ? skin.string_value(node, "instrument_shift")
                                  : std::string("0;0");
    const math::Vector2<int> v = lib::string_to_vector2i(shift, true);
    instrument_shift = {v.x, v.y};
    return true;
}

DisappearanceByCross::DisappearanceByCross(const math::Point2<int>& cell_size,
                                           const std::vector<boost::shared_ptr<Sexy::Image>>& lines,
                                           const boost::shared_ptr<Sexy::Image>& cross_image,
                                           const boost::shared_ptr<Sexy::Image>& instrument_image,
                                           const DisappearanceByCrossParams& params)
    : m_cell_size(cell_size), m_lines(lines), m_cross_image(cross_image),
      m_instrument_image(instrument_image), m_params(params) {}

void DisappearanceByCross::update(float dt) {
    if (m_stage == 0) {
        // The share of the crossing done so far: with a cross_time of 2, a dt of 0.5 adds 0.25.
        m_progress = dt / m_params.cross_time + m_progress;
        // Time left over past the end is dropped, and the fade begins with the next update.
        if (m_progress > 1) {
            m_progress = 1;
            m_stage = 1;
        }
        return;
    }
    const float alpha = m_alpha - m_params.alpha_speed * dt;
    // Held at the target itself, so the alpha cannot step past it and the test in is_finished
    // comes true.
    m_alpha = std::max(alpha, m_params.alpha_dst);
    const float instrument_alpha = m_instrument_alpha - m_params.instrument_alpha_speed * dt;
    m_instrument_alpha = std::max(instrument_alpha, m_params.instrument_alpha_dst);
}

void DisappearanceByCross::draw(Sexy::Graphics& g, const math::Point2<int>& at) {
    draw(g, to_float(at));
}

void DisappearanceByCross::draw(Sexy::Graphics& g, const math::Point2<float>& at) {
    // The overload for whole positions comes through here too, so its draws always snap.
    const bool snap = is_whole(at.x) && is_whole(at.y);
    // The lines are centred as one block, so their total height is needed first. A cell 40 high
    // with 24 of lines starts them at 8; with 45 of lines the half difference is -2.5, and floor
    // gives -3 where a plain cast would give -2.
    int lines_height = 0;
    for (const auto& line : m_lines)
        lines_height += line ? line->GetHeight() : 0;
    // Lines taller than the cell start above its top.
    int top = static_cast<int>(std::floor((m_cell_size.y - lines_height) * 0.5));
    const int alpha = drawn_alpha(m_alpha);
    const float n = static_cast<float>(m_lines.size());
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        Sexy::Image* line = m_lines[i].get();
        // A null line adds no height, yet it still counts in n and i, so its share of the time
        // passes with nothing being crossed.
        if (!line)
            continue;
        const int width = line->GetWidth();
        // Each line is centred across the cell by its own width.
        const math::Point2<float> p(at.x + (m_cell_size.x - width) * 0.5f,
                                    at.y + static_cast<float>(top));
        // Moved on only after p is worked out, since p needs the top of this line and not of the
        // next.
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
        if (visible > 0)
            lib::draw_image_alpha_at(g, m_cross_image.get(), p, snap,
                                     Sexy::Rect(0, 0, visible, cross_height), alpha);
        // Lines not yet begun leave the position alone, so after the loop it marks the end of the
        // cross on the lowest line begun, half way down the cross picture.
        if (t > 0)
            m_instrument_position = {p.x + static_cast<float>(visible),
                                     p.y + static_cast<float>(cross_height) * 0.5f};
    }
}

void DisappearanceByCross::draw_overlay(Sexy::Graphics& g, const math::Point2<float>&, bool) {
    // Uses the position stored by the last draw and not the one passed in. Before any progress
    // there is no crossing to point at.
    if (!m_instrument_image || !(m_progress > 0))
        return;
    const math::Point2<float> p(
        m_instrument_position.x + static_cast<float>(m_params.instrument_shift.x),
        m_instrument_position.y + static_cast<float>(m_params.instrument_shift.y));
    lib::draw_image_alpha_f(g, m_instrument_image.get(), p, drawn_alpha(m_instrument_alpha));
}

bool DisappearanceByCross::is_finished() const {
    // The lines and the instrument may fade at different speeds, so the slower of the two decides
    // the end.
    return m_stage == 1 && m_alpha <= m_params.alpha_dst &&
           m_instrument_alpha <= m_params.instrument_alpha_dst;
}

} // namespace tarvo::game::gui
