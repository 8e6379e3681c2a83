/*
 * Drops rain onto random points of a mask, plays a splash where each drop lands and dims the scene
 * while it rains. The constructor turns the mask's alpha into weighted landing points, builds the
 * looping darkening curve and starts the first rain. The darkening itself exists only between
 * restart, which hands it to the callback, and deactivate; the drops do not depend on it. Each
 * update flips between rain and pause when the timer runs out, then steps the darkening, creates
 * the drops due and moves the existing ones, which draw gathers into one batch.
 */
#include "Gui/scene/effects/RainDrawer.h"

#include "Gui/scene/objects/ObjLightSourceDrawer.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/PresentationData.h"
#include "platform/os/CodePage.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/Darkening.h"
#include "support/ImagesCache.h"
#include "support/MaskImage.h"
#include "support/SpriteBatch.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tarvo::game::gui {

namespace {

LogChannel rain_log("Game.RainDrawer", log_bit_info);

using popcap::config_debug_out;

// Below this a drop's fall towards its landing point would never end (or run upwards).
constexpr float min_sin_angle = 1e-3f;

float uniform(const math::Vector2<float>& interval) {
    return os::random_range(interval.x, interval.y);
}

} // namespace

// Serves the debug text in draw; a number outside the four states gives an empty string.
const char* darkening_state_name(std::int32_t state) {
    switch (state) {
    case RainDrawer::darking_not_exists:
        return "darking_not_exists";
    case RainDrawer::darking_increasing:
        return "darking_increasing";
    case RainDrawer::darking_animation:
        return "darking_animation";
    case RainDrawer::darking_decreasing:
        return "darking_decreasing";
    default:
        return "";
    }
}

struct RainDrawer::Impl {
    DarkeningCallback on_darkening;
    boost::shared_ptr<const logic::PresentationData> params;
    lib::WeightedPoints spawn_points;
    lib::ImagesCache images;
    Drops drops;
    // Drops owed but not yet created; the fraction is carried from one update to the next.
    float spawn_accumulator = 0;
    SpriteBatch batch;
    bool raining = true;
    // Seconds until rain and pause change places; infinity means the rain never stops.
    float toggle_timer = 0;
    // Empty before restart and after deactivate, and update_darkening then does nothing.
    boost::shared_ptr<lighting::Darkening> darkening;
    std::int32_t darkening_state = darking_not_exists;
    KeyCurve darkening_curve;
    float curve_min = 0;
    float curve_max = 1;
    float darkening_time = 0;
    // A missing drop or splash picture is reported once, not with every drop it stops.
    bool reported_missing = false;

    // Needs params to be set, which the constructor does before anything reads it. The reference
    // stays good because params is held for the drawer's whole life.
    const logic::presentation_data::RainData& data() const { return params->rain_data; }

    boost::shared_ptr<Sexy::Image> image(const std::string& file_name) {
        if (file_name.empty())
            return {};
        return images.load_image(core::objects_image_path(file_name));
    }

    void create_drop(const math::Point2<float>& position);
    void update_darkening(float dt);
    // One step of at most step towards target; true on reaching it.
    bool move_intensity(float target, float step);
};

// Needs an existing darkening. From 0.5 towards 1 with a step of 0.2 it passes 0.7 and 0.9 and
// then lands on exactly 1, so it neither overshoots nor swings around the target.
bool RainDrawer::Impl::move_intensity(float target, float step) {
    const float intensity = darkening->intensity();
    if (std::fabs(target - intensity) > step) {
        darkening->set_intensity(intensity + (target > intensity ? step : -step));
        return false;
    }
    darkening->set_intensity(target);
    return true;
}

void RainDrawer::Impl::update_darkening(float dt) {
    if (!darkening)
        return;
    // Brings the state into line with the rain flag. A change halfway keeps the present intensity,
    // so rain that returns during the fade-out darkens again from there without a jump.
    if (raining && (darkening_state == darking_not_exists || darkening_state == darking_decreasing))
        darkening_state = darking_increasing;
    else if (!raining &&
             (darkening_state == darking_increasing || darkening_state == darking_animation))
        darkening_state = darking_decreasing;
    // The setting is intensity per second, so the fade takes the same time at any frame rate.
    const float step = dt * data().darkening_increasing_decreasing_speed;
    switch (darkening_state) {
    case darking_increasing:
        // Climbs to the curve's value at its first key, which is where the loop starts; the change
        // to the animation is therefore not visible.
        if (move_intensity(darkening_curve.value(curve_min), step)) {
            darkening_state = darking_animation;
            darkening_time = 0;
        }
        break;
    case darking_animation: {
        darkening_time += dt;
        const float span = curve_max - curve_min;
        // Keys all at one time hold that value rather than giving fmod's NaN.
        const float t = span > 0 ? curve_min + std::fmod(darkening_time, span) : curve_min;
        darkening->set_intensity(darkening_curve.empty() ? 1.0f : darkening_curve.value(t));
        break;
    }
    case darking_decreasing:
        // At zero only the state goes back; the darkening object stays, ready for the next rain.
        if (move_intensity(0.0f, step))
            darkening_state = darking_not_exists;
        break;
    default:
        break;
    }
}

// Works backwards: the landing point is chosen first, and the start follows from the angle. The
// caller must make sure that there are spawn points.
void RainDrawer::Impl::create_drop(const math::Point2<float>& position) {
    const boost::shared_ptr<Sexy::Image> drop_image = image(data().drop_image_path);
    const boost::shared_ptr<Sexy::Image> landing_image = image(data().drop_landing_image_path);
    if (!drop_image || !landing_image) {
        // Without the drop's size there is nowhere to start it, and a drop without its
        // splash would vanish unseen: no drops at all.
        if (!reported_missing)
            rain_log.record() << "no rain: the drop picture \"" << data().drop_image_path
                              << "\" or the splash picture \"" << data().drop_landing_image_path
                              << "\" does not load" << std::endl;
        reported_missing = true;
        return;
    }

    const math::Point2<int> spawn = spawn_points.rand_point();
    // The scene position is cut to whole pixels before the mask point is added, so drop and splash
    // share a whole-pixel landing point.
    const math::Point2<int> base(int(position.x), int(position.y));
    const math::Point2<float> landing(float(base.x + spawn.x), float(base.y + spawn.y));

    auto drop = boost::make_shared<Drop>();
    drop->m_angle = uniform(data().angle_interval);
    // The angle is in radians with y pointing down, so half of pi falls straight down.
    drop->m_direction = math::Point2<float>(std::cos(drop->m_angle), std::sin(drop->m_angle));
    drop->m_speed = uniform(data().speed_interval);
    drop->m_travelled = 0;
    // The fall is measured from the desktop's top edge; a drop that would fall (nearly)
    // sideways or upwards lands at once.
    const float sin_angle = drop->m_direction.y;
    // Distance along the slanted path, not height: landing at y 300 takes 300 straight down, but
    // 600 at 30 degrees, where the sine is 0.5.
    drop->m_fall_length = sin_angle >= min_sin_angle ? landing.y / sin_angle : 0.0f;
    // The start is the top of the picture, while its lower end must hit the landing point, hence
    // the extra height. Straight down to y 300 with a picture 20 high, the top starts at -20 and
    // ends at 280, with the lower end on 300.
    const float back = float(drop_image->GetHeight()) + drop->m_fall_length;
    drop->m_start = math::Point2<float>(landing.x - back * drop->m_direction.x,
                                        landing.y - back * drop->m_direction.y);

    popcap::AnimationSpot& splash = drop->m_splash;
    splash.set_image(landing_image.get());
    splash.set_play_time(data().drop_landing_animation_time);
    splash.set_loop(false);
    const math::Vector2<std::int32_t>& centre = data().drop_landing_animation_center;
    // The setting says where in the splash frame the impact lies; subtracting it puts that spot on
    // the landing point.
    splash.set_position(math::Point2<int>(int(landing.x) - centre.x, int(landing.y) - centre.y));
    // Skips the fall altogether: the splash plays at once and the drop goes when it ends.
    if (sin_angle < min_sin_angle) {
        drop->m_state = Drop::landing;
        splash.play();
    }
    drops.push_back(drop);
}

RainDrawer::RainDrawer(const DarkeningCallback& on_darkening,
                       const boost::shared_ptr<Sexy::Image>& mask,
                       const boost::shared_ptr<const logic::PresentationData>& params)
    : m(std::make_unique<Impl>()) {
    m->on_darkening = on_darkening;
    m->params = params;
    // A missing mask, or one that is not a MemoryImage, leaves the points empty, and update then
    // creates no drops.
    if (auto* pixels = dynamic_cast<Sexy::MemoryImage*>(mask.get()))
        m->spawn_points.add_image(*pixels, lib::WeightedPoints::by_alpha);

    // Fewer than two keys make no animation, so a flat curve of 1 over the time 0 to 1 stands in
    // and the darkening stays at full strength.
    const logic::KeyList& keys = m->data().darkening_animation_data;
    if (keys.size() >= 2) {
        // Starting from the infinities lets the first key set both ends, and the keys may come in
        // any order.
        m->curve_min = std::numeric_limits<float>::infinity();
        m->curve_max = -std::numeric_limits<float>::infinity();
        for (const auto& [time, value] : keys) {
            m->darkening_curve.set_key(time, value);
            m->curve_min = std::min(m->curve_min, time);
            m->curve_max = std::max(m->curve_max, time);
        }
    } else {
        m->darkening_curve.set_key(0, 1);
        m->darkening_curve.set_key(1, 1);
    }
    // Comes last because it reads the parameters to set the timer.
    set_raining(true);
}

RainDrawer::~RainDrawer() = default;

void RainDrawer::set_raining(bool raining) {
    m->raining = raining;
    const math::Vector2<float>& interval =
        raining ? m->data().raining_time_interval : m->data().between_rainings_time_interval;
    // An interval of 0 to 0 means endless rain, and infinity stays infinity however much time is
    // subtracted. For the pause the same pair is not special: the timer gets 0 and the next update
    // brings the rain back.
    if (raining && interval.x == 0 && interval.y == 0)
        m->toggle_timer = std::numeric_limits<float>::infinity();
    else
        m->toggle_timer = uniform(interval);
}

void RainDrawer::restart() {
    const std::string& path = m->data().darkening_image_path;
    // Without a picture there is no darkening and no callback, but the rain falls all the same.
    if (path.empty())
        return;
    m->darkening = boost::make_shared<lighting::Darkening>(path);
    // Starts invisible, so that the dimming grows from nothing instead of appearing at once.
    m->darkening->set_intensity(0);
    if (m->on_darkening)
        m->on_darkening(m->darkening);
}

// Lets go of this drawer's reference only. The drops, the timer and the rain flag keep their
// values.
void RainDrawer::deactivate() {
    m->darkening.reset();
    m->darkening_state = darking_not_exists;
}

void RainDrawer::update(const math::Point2<float>& position, float dt) {
    // At most one change per update; time past the end is dropped, as the new interval is drawn
    // afresh. It comes before the darkening, which so reacts in the same step.
    m->toggle_timer -= dt;
    if (m->toggle_timer <= 0)
        set_raining(!m->raining);
    m->update_darkening(dt);

    if (m->raining && !m->spawn_points.empty()) {
        // At 50 drops a second and steps of 0.03 s the sum is 1.5: one drop now and 0.5 kept, then
        // 2.0 and two drops. Simply truncating each step would lose that half every time.
        m->spawn_accumulator += dt * m->data().num_per_sec;
        const int count = int(m->spawn_accumulator);
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                m->create_drop(position);
            m->spawn_accumulator -= std::floor(m->spawn_accumulator);
        }
    }

    const float acceleration = m->data().acceleration;
    // Runs in pauses too, so drops already in the air still land and splash. They keep the path
    // fixed at their creation, whatever position is passed later.
    for (auto it = m->drops.begin(); it != m->drops.end();) {
        Drop& drop = **it;
        if (drop.m_state == Drop::falling) {
            drop.m_speed += acceleration * dt;
            drop.m_travelled += drop.m_speed * dt;
            if (drop.m_travelled >= drop.m_fall_length) {
                drop.m_state = Drop::landing;
                drop.m_splash.play();
            }
        } else {
            drop.m_splash.on_update(dt);
            if (!drop.m_splash.is_playing()) {
                // erase already returns the next drop, so the increment below must be skipped or
                // one drop would miss its step.
                it = m->drops.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void RainDrawer::draw(Sexy::Graphics& g) {
    m->batch.clear();
    m->batch.reserve(m->drops.size());
    const boost::shared_ptr<Sexy::Image> drop_image = m->image(m->data().drop_image_path);
    for (const boost::shared_ptr<Drop>& drop : m->drops) {
        BatchSprite sprite;
        if (drop->m_state == Drop::falling) {
            if (!drop_image)
                continue;
            const float w = float(drop_image->GetWidth());
            const float h = float(drop_image->GetHeight());
            sprite.owner = drop_image;
            sprite.image = drop_image.get();
            sprite.source = math::Rect(0, 0, w, h);
            // The travelled point is the picture's top centre; half the width is taken off to get
            // the top-left corner.
            sprite.position =
                math::PointF(drop->m_start.x + drop->m_travelled * drop->m_direction.x - w * 0.5f,
                             drop->m_start.y + drop->m_travelled * drop->m_direction.y);
            // The picture hangs straight down; turned about its top centre onto the direction.
            sprite.centre = math::PointF(w * 0.5f, 0);
            // The direction is measured from the x axis while the picture already points down, so
            // a quarter turn comes off: a drop falling straight down is not turned at all.
            sprite.angle = drop->m_angle - 1.5707964f;
        } else {
            sprite.from_animation_spot(drop->m_splash);
        }
        m->batch.add(sprite);
    }
    m->batch.draw(g);

    if (!config_debug_out.value())
        return;
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    g.SetFont(font);
    g.SetColor(Sexy::Color(250, 250, 250));
    const auto line = [&g](const std::string& text, int y) {
        g.DrawString(os::cp1251_to_wide(text), 0, y);
    };
    line(std::string("Darkening exists: ") + (m->darkening ? "true" : "false"), 100);
    if (!m->darkening)
        return;
    line(std::string("Darkening state: ") + darkening_state_name(m->darkening_state), 120);
    line("Darkening intensity: " + std::to_string(m->darkening->intensity()), 140);
}

bool RainDrawer::raining() const {
    return m->raining;
}
float RainDrawer::toggle_timer() const {
    return m->toggle_timer;
}
float RainDrawer::spawn_accumulator() const {
    return m->spawn_accumulator;
}
const RainDrawer::Drops& RainDrawer::drops() const {
    return m->drops;
}
const lib::WeightedPoints& RainDrawer::spawn_points() const {
    return m->spawn_points;
}
// Empty unless restart has found a picture path, and again after deactivate.
const boost::shared_ptr<lighting::Darkening>& RainDrawer::darkening() const {
    return m->darkening;
}
std::int32_t RainDrawer::darkening_state() const {
    return m->darkening_state;
}
const KeyCurve& RainDrawer::darkening_curve() const {
    return m->darkening_curve;
}
// Time of the earliest key, or 0 with the flat curve; together with curve_max it bounds the loop.
float RainDrawer::curve_min() const {
    return m->curve_min;
}
float RainDrawer::curve_max() const {
    return m->curve_max;
}

} // namespace tarvo::game::gui
