/*
 * Flies a picture along a straight line by a single value that a mover runs from 0 to 1; position,
 * turn and scale are all derived from that value in each update. The starting call sets the mover,
 * the number of turns and the amount of shrinking, so it has to come before the updates. Once the
 * mover completes, an alpha fade is created, and the flight counts as finished when that fade
 * ends. The spot does the drawing from a raw image pointer, while a shared pointer beside it keeps
 * the image alive.
 */
#include "Gui/scene/flights/MovingImage.h"

#include "Gui/scene/effects/ElementEffects.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ValueMover.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

using P = math::Point2<float>;

struct MovingImage::Impl {
    popcap::AnimationSpot spot;
    boost::shared_ptr<Sexy::Image> image;
    P start;
    P destination;
    lib::ValueMover mover;
    float total_rotation = 0;
    // The part of the scale lost by the end of the flight: 0 keeps the size, 0.75 ends at a
    // quarter of it.
    float shrink = 0;
    // Null until the mover completes; its presence is what tells update that the fade has begun.
    boost::shared_ptr<DisappearanceByAlpha> disappearance;
    AlphaFadeParams disappearance_params;
};

namespace {

using popcap::config_debug_out;

const float two_pi = 6.2831855f;

// The flight turns a whole number of times: as many as the rotation speed fits into the time
// the picture needs at its top speed.
float whole_turns(const P& start, const P& destination, float speed_max, float rotation_speed) {
    // The negated test also turns away a NaN speed, and a zero speed would divide by zero below.
    if (!(speed_max > 0))
        return 0;
    const float dx = destination.x - start.x;
    const float dy = destination.y - start.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A distance of 300 at speed 100 takes 3 seconds; at 10 radians a second that is 30 radians,
    // or 4.77 turns, cut to 4 turns (25.13 radians). Whole turns let the picture arrive upright.
    return two_pi * std::trunc(distance / speed_max * rotation_speed / two_pi);
}

// An empty side gives 1, which avoids the division by zero and asks for no shrinking.
float fit_factor(int box, int size) {
    return size == 0 ? 1.0f : float(box) / float(size);
}

} // namespace

MovingImage::MovingImage() : m(std::make_unique<Impl>()) {}
MovingImage::~MovingImage() = default;
MovingImage::MovingImage(MovingImage&&) noexcept = default;
MovingImage& MovingImage::operator=(MovingImage&&) noexcept = default;

void MovingImage::init(const boost::shared_ptr<Sexy::Image>& image, const P& start,
                       const P& destination, const std::string& skin_path) {
    m->image = image;
    m->start = start;
    m->destination = destination;
    // A leftover fade would make a second flight look as if it had already arrived.
    m->disappearance.reset();
    m->spot.set_image(image.get());
    m->spot.set_loop(true);
    m->spot.set_play_time(1.0f);
    if (image)
        m->spot.play();
    popcap::Skin* common = popcap::common_skin();
    lib::ValueMoverParams params(100, 100, 100);
    float rotation_speed = 10.0f;
    math::Vector2<int> fit(20, 20);
    if (common) {
        params = lib::read_mover_params_skin(*common, skin_path + "/moving_params");
        rotation_speed = common->float_value(skin_path, "rotation_speed", 10.0f);
        fit = lib::string_to_vector2i(common->string_value(skin_path, "size_fit_dst", "20; 20"),
                                      true);
        m->disappearance_params.read_disappearance(*common,
                                                   skin_path + "/image_disappearance_params");
    } else {
        m->disappearance_params = AlphaFadeParams(0, 255);
    }
    m->mover.start(0, 1, params);
    // Fixed here from the first destination: a target that moves later bends the path but does not
    // change the turns.
    m->total_rotation = whole_turns(start, destination, params.speed_max_abs, rotation_speed);
    const int w = image ? image->GetWidth() : 0;
    const int h = image ? image->GetHeight() : 0;
    // The picture shrinks into the box but never grows.
    const float final_scale = std::min({fit_factor(fit.x, w), fit_factor(fit.y, h), 1.0f});
    // An 80 by 40 picture in a 20 by 20 box has the factors 0.25 and 0.5; the smaller one wins, so
    // both sides fit and the shrink is 0.75.
    m->shrink = 1.0f - final_scale;
}

void MovingImage::update(const P& destination, float dt) {
    m->destination = destination;
    m->mover.update(dt);
    const float p = m->mover.m_value;
    const P at = current_point();
    const float w = m->image ? float(m->image->GetWidth()) : 0.0f;
    const float h = m->image ? float(m->image->GetHeight()) : 0.0f;
    // Half the unscaled size is taken off so that the picture's middle, not its corner, follows
    // the path.
    m->spot.set_float_position(at.x - w * 0.5f, at.y - h * 0.5f);
    m->spot.set_angle(m->total_rotation * p);
    m->spot.set_scale(1.0f - m->shrink * p);
    // The alpha shown is the one the fade reached in the previous update, because the fade itself
    // advances last. On the step that creates it, the spot's alpha is left as it was.
    if (m->disappearance)
        m->spot.set_alpha(m->disappearance->alpha() / 255.0f);
    else if (m->mover.m_complete)
        m->disappearance =
            boost::make_shared<DisappearanceByAlpha>(m->image, 255.0f, m->disappearance_params);
    if (m->disappearance)
        m->disappearance->update(dt);
}

void MovingImage::draw(Sexy::Graphics& g) {
    if (m->image)
        m->spot.draw(&g);
}

void MovingImage::draw_debug_path(Sexy::Graphics& g) const {
    if (!config_debug_out.value())
        return;
    g.SetColor(Sexy::Color(255, 0, 0));
    g.DrawLine(int(m->start.x), int(m->start.y), int(m->destination.x), int(m->destination.y));
    if (is_arrived())
        return;
    const P at = current_point();
    const int x = int(at.x), y = int(at.y);
    g.SetColor(Sexy::Color(0, 255, 0));
    g.DrawLine(x - 10, y, x + 10, y);
    g.DrawLine(x, y - 10, x, y + 10);
}

void play_flight_start_sound(const std::string& skin_path) {
    popcap::Skin* common = popcap::common_skin();
    const std::string sound =
        common ? common->string_value(skin_path, "sound_moving_start_file_path", std::string())
               : std::string();
    if (!sound.empty())
        popcap::play_sound(sound, false, false);
}

P MovingImage::current_point() const {
    const float p = m->mover.m_value;
    // Interpolates towards the destination of the latest update, so a picture still meets a target
    // that has moved: at 1 the point lies on it.
    return P(m->start.x + p * (m->destination.x - m->start.x),
             m->start.y + p * (m->destination.y - m->start.y));
}
P MovingImage::start() const {
    return m->start;
}
P MovingImage::destination() const {
    return m->destination;
}
bool MovingImage::is_arrived() const {
    return m->mover.m_complete;
}
bool MovingImage::is_finished() const {
    // An arrived picture has no fade until update makes one, so arrival alone is not the end.
    return m->disappearance && m->disappearance->is_finished();
}
float MovingImage::progress() const {
    return m->mover.m_value;
}
float MovingImage::angle() const {
    return m->spot.angle();
}
float MovingImage::scale() const {
    return m->spot.scale();
}
float MovingImage::alpha() const {
    return m->spot.alpha();
}
float MovingImage::total_rotation() const {
    return m->total_rotation;
}
float MovingImage::shrink() const {
    return m->shrink;
}
const boost::shared_ptr<Sexy::Image>& MovingImage::image() const {
    return m->image;
}

} // namespace tarvo::game::gui
