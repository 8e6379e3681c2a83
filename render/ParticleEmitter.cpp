/*
 * Reads particle settings from a fixed binary layout and simulates and draws the particles they
 * describe. Updates gather time into steps; a step ages the emitter, moves the living particles,
 * then adds new ones along the path from the previous position to the current one. The living
 * particles fill the first m_count slots, in no lasting order, and both the step and the drawing
 * rely on that. The emitter's age doubles as its state, with special values for endless and
 * stopped.
 */
#include "render/ParticleEmitter.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/Transform.h"
#include "platform/sexy/pak/PakInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvo::popcap {

namespace {

constexpr float pi = 3.14159265358979f;

// Builds the value from little-endian bytes on any host; the unsigned shifts keep a high top byte
// from overflowing a signed int.
std::int32_t le_int(const unsigned char* p) {
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

// Copying the bits avoids reading an int object through a float pointer, which the language does
// not allow.
float le_float(const unsigned char* p) {
    const std::int32_t bits = le_int(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A colour channel times 255, truncated. A damaged settings file can give any float: one past
// the int range is pinned to its end, and one that is no number gives 0.
int color_channel(float value) {
    // 0.5 gives 127.5 and so 127; 2.0 gives 510, since nothing here limits the result to 255.
    const float scaled = value * 255;
    if (std::isnan(scaled))
        return 0;
    // The largest float below 2^31; -2^31 is a float and an int.
    return int(std::clamp(scaled, -2147483648.0f, 2147483520.0f));
}

} // namespace

// Offsets are bytes in the file. Bytes 0 to 3 and 29 to 31 are not read. The array reference makes
// the compiler check the buffer's length.
ParticleSettings parse_particle_settings(const unsigned char (&b)[ParticleSettings::file_size]) {
    ParticleSettings s;
    s.m_rate = le_int(b + 4);
    s.m_emitter_life = le_float(b + 8);
    s.m_life_min = le_float(b + 12);
    s.m_life_max = le_float(b + 16);
    s.m_direction = le_float(b + 20);
    s.m_spread = le_float(b + 24);
    s.m_relative = b[28] != 0;
    // The order of this list is the order in the file, from byte 32 to 63, so moving an entry
    // changes which value it receives. A stored 300 becomes 3.
    float* scaled[] = {&s.m_speed_min,  &s.m_speed_max,  &s.m_gravity_min,    &s.m_gravity_max,
                       &s.m_radial_min, &s.m_radial_max, &s.m_tangential_min, &s.m_tangential_max};
    for (int i = 0; i < 8; ++i)
        *scaled[i] = le_float(b + 32 + 4 * i) / 100.0f;
    s.m_size_start = le_float(b + 64);
    s.m_size_end = le_float(b + 68);
    s.m_size_variation = le_float(b + 72);
    s.m_spin_start = le_float(b + 76);
    s.m_spin_end = le_float(b + 80);
    s.m_spin_variation = le_float(b + 84);
    // Four floats per colour, start at 88 and end at 104, in the order red, green, blue, alpha
    // that the step expects.
    for (int i = 0; i < 4; ++i) {
        s.m_color_start[std::size_t(i)] = le_float(b + 88 + 4 * i);
        s.m_color_end[std::size_t(i)] = le_float(b + 104 + 4 * i);
    }
    s.m_color_variation = le_float(b + 120);
    s.m_alpha_variation = le_float(b + 124);
    return s;
}

ParticleSettings load_particle_settings(const std::string& path) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "rb");
    if (!file)
        return ParticleSettings();
    unsigned char bytes[ParticleSettings::file_size] = {};
    // A short file leaves the rest zero rather than uninitialised.
    Sexy::p_fread(bytes, 1, sizeof bytes, file);
    Sexy::p_fclose(file);
    return parse_particle_settings(bytes);
}

// The file is opened once just to learn whether it exists, because the other overload returns
// plain defaults when it does not. The image is attached only if the file opened.
ParticleSettings load_particle_settings(const std::string& path, Sexy::Image* image) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "rb");
    const bool exists = file != nullptr;
    if (file)
        Sexy::p_fclose(file);
    ParticleSettings s = load_particle_settings(path);
    if (exists)
        s.m_image = image;
    return s;
}

// A rate of 0 gives a step of 0, which makes update pass its time straight through.
ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, float steps_per_second)
    : m_settings(settings), m_step(steps_per_second != 0 ? 1.0f / steps_per_second : 0.0f) {}

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : m_offset_x(other.m_offset_x), m_offset_y(other.m_offset_y),
      m_track_bounds(other.m_track_bounds), m_bounds(other.m_bounds), m_settings(other.m_settings),
      m_step(other.m_step), m_accumulator(other.m_accumulator), m_age(other.m_age),
      m_emission(other.m_emission), m_prev_x(other.m_prev_x), m_prev_y(other.m_prev_y),
      m_x(other.m_x), m_y(other.m_y), m_count(other.m_count), m_particles(other.m_particles) {}

// Particles still alive from an earlier run are kept, and so is the fraction of a particle owed in
// m_emission.
void ParticleEmitter::start() {
    m_age = m_settings.m_emitter_life == -1 ? age_endless : 0.0f;
    m_accumulator = 0;
}

// Without clear, emission ends but the living particles go on moving in later updates until their
// lives run out.
void ParticleEmitter::stop(bool clear) {
    m_age = age_stopped;
    if (clear) {
        m_count = 0;
        m_bounds.clear();
    }
}

// The order matters: only a stopped emitter has its previous position set to the new point. Moving
// while it still ran would spread the first new particles along the line from the old place.
void ParticleEmitter::restart_at(float x, float y) {
    stop(false);
    move_to(x, y, false);
    start();
}

// With shift the living particles and the previous position travel along, so the whole effect
// moves as one. Without it the particles stay behind, and a running emitter remembers where it
// came from so that the next step fills the gap.
void ParticleEmitter::move_to(float x, float y, bool shift) {
    if (shift) {
        const float dx = x - m_x;
        const float dy = y - m_y;
        for (int i = 0; i < m_count; ++i) {
            m_particles[std::size_t(i)].x += dx;
            m_particles[std::size_t(i)].y += dy;
        }
        m_prev_x += dx;
        m_prev_y += dy;
    } else if (m_age == age_stopped) {
        m_prev_x = x;
        m_prev_y = y;
    } else {
        m_prev_x = m_x;
        m_prev_y = m_y;
    }
    m_x = x;
    m_y = y;
}

void ParticleEmitter::update(float dt) {
    if (m_step == 0) {
        step(dt);
        return;
    }
    // At most one step is taken per call, and further whole steps are dropped. With a step of 0.25
    // and a dt of 0.875 from zero, one step runs and 0.125 is carried over.
    m_accumulator += dt;
    if (m_accumulator >= m_step) {
        step(m_step);
        while (m_accumulator >= m_step)
            m_accumulator -= m_step;
    }
}

// Living particles do not count: an emitter with a limited life reports false once stopped, even
// while its last particles are still moving. A life of -1 reports true in any state.
bool ParticleEmitter::is_active() const {
    return m_settings.m_emitter_life == -1 || m_age != age_stopped;
}

void ParticleEmitter::step(float dt) {
    const ParticleSettings& s = m_settings;
    // Ageing comes before emission, so the step in which the life runs out adds no particles.
    if (m_age >= 0) {
        m_age += dt;
        if (m_age >= s.m_emitter_life)
            m_age = age_stopped;
    }
    // Rebuilt in each step from the particles' positions; their drawn size is not included.
    if (m_track_bounds)
        m_bounds.clear();

    // The index advances only past a survivor, so a particle moved into a freed slot is not
    // skipped.
    for (int i = 0; i < m_count;) {
        Particle& p = m_particles[std::size_t(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The last live particle takes the slot and is stepped in this pass.
            p = m_particles[std::size_t(--m_count)];
            continue;
        }
        // The direction from the emitter to the particle. Positive radial values push away from
        // the emitter; tangential ones act along (-d.y, d.x), so with d = (1, 0), tangential 2 and
        // dt 0.5, vy grows by 1.
        math::Vector2<float> d(p.x - m_x, p.y - m_y);
        normalize_fast(d);
        p.vx += (d.x * p.radial - d.y * p.tangential) * dt;
        p.vy += (d.y * p.radial + d.x * p.tangential) * dt;
        p.vy += p.gravity * dt;
        // Velocity is a distance per step and is not multiplied by dt, unlike the accelerations
        // above.
        p.x += p.vx;
        p.y += p.vy;
        p.spin += p.spin_rate * dt;
        p.size += p.size_rate * dt;
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        if (m_track_bounds)
            m_bounds.extend(p.x, p.y);
        ++i;
    }

    if (m_age != age_stopped) {
        // The fraction is carried over: a rate of 10 with dt 0.25 gives 2.5, so 2 particles now
        // and 0.5 kept, then 3 in the next step. Particles refused because the pool is full are
        // not made up later.
        const float c = float(s.m_rate) * dt + m_emission;
        const int n = int(c);
        m_emission = c - float(n);
        for (int k = 0; k < n && m_count < max_particles; ++k) {
            Particle& p = m_particles[std::size_t(m_count++)];
            // The slot may still hold the values of a dead particle.
            p = Particle();
            p.life = random_range(s.m_life_min, s.m_life_max);
            // One t serves both axes, which keeps the point on the path travelled before each axis
            // gets its own scatter of up to 2.
            const float t = random_range(0, 1);
            p.x = m_prev_x + (m_x - m_prev_x) * t + random_range(-2, 2);
            p.y = m_prev_y + (m_y - m_prev_y) * t + random_range(-2, 2);
            // Direction 0 points towards negative y, up on the screen, and the spread lies half to
            // each side of it.
            float angle = s.m_direction - pi / 2 + random_range(0, s.m_spread) - s.m_spread / 2;
            // The vector points back from the current position to the previous one. Adding pi / 2
            // cancels the quarter turn taken off above, so the direction is measured from the
            // trail.
            if (s.m_relative)
                angle +=
                    vector_angle(math::Vector2<float>(m_prev_x - m_x, m_prev_y - m_y)) + pi / 2;
            const float speed = random_range(s.m_speed_min, s.m_speed_max);
            p.vx = std::cos(angle) * speed;
            p.vy = std::sin(angle) * speed;
            p.gravity = random_range(s.m_gravity_min, s.m_gravity_max);
            p.radial = random_range(s.m_radial_min, s.m_radial_max);
            p.tangential = random_range(s.m_tangential_min, s.m_tangential_max);
            // A life of 0 would make the rates infinite; such a particle dies at its first
            // step anyway.
            const float life = p.life > 0 ? p.life : 1.0f;
            // A variation of 0 starts exactly at the start value, and 1 anywhere up to the end
            // value. From 1 to 3 with 0.5 the size starts between 1 and 2; one starting at 2 with
            // a life of 4 grows by 0.25 per unit of time and so ends at 3.
            p.size = random_range(s.m_size_start, s.m_size_start + (s.m_size_end - s.m_size_start) *
                                                                       s.m_size_variation);
            p.size_rate = (s.m_size_end - p.size) / life;
            p.spin = random_range(s.m_spin_start, s.m_spin_start + (s.m_spin_end - s.m_spin_start) *
                                                                       s.m_spin_variation);
            p.spin_rate = (s.m_spin_end - p.spin) / life;
            float* value[] = {&p.r, &p.g, &p.b, &p.a};
            float* rate[] = {&p.dr, &p.dg, &p.db, &p.da};
            // Each channel draws its own random start, so the hue can vary too; alpha has a
            // separate variation.
            for (std::size_t ch = 0; ch < 4; ++ch) {
                const float start = s.m_color_start[ch];
                const float end = s.m_color_end[ch];
                const float variation = ch < 3 ? s.m_color_variation : s.m_alpha_variation;
                *value[ch] = random_range(start, start + (end - start) * variation);
                *rate[ch] = (end - *value[ch]) / life;
            }
            if (m_track_bounds)
                m_bounds.extend(p.x, p.y);
        }
    }
    // Done after emission, so an emitter that then stays put emits around one point instead of
    // repeating the last stretch.
    m_prev_x = m_x;
    m_prev_y = m_y;
}

void ParticleEmitter::draw(Sexy::Graphics* g) const {
    Sexy::Image* image = m_settings.m_image;
    if (!image || m_count == 0)
        return;
    // Only normal and additive are exchanged to suit m_additive; another mode set by the caller
    // stays in force.
    const int mode = g->GetDrawMode();
    if (m_additive && mode == Sexy::Graphics::DRAWMODE_NORMAL)
        g->SetDrawMode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    else if (!m_additive && mode == Sexy::Graphics::DRAWMODE_ADDITIVE)
        g->SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    const Sexy::Color color = g->GetColor();
    g->SetColorizeImages(true);
    const bool is_3d = Sexy::gSexyAppBase && Sexy::gSexyAppBase->mIs3D;
    const int w = image->GetWidth();
    const Sexy::Rect src(0, 0, w, image->GetHeight());
    for (int i = 0; i < m_count; ++i) {
        const Particle& p = m_particles[std::size_t(i)];
        const float x = p.x + m_offset_x;
        const float y = p.y + m_offset_y;
        g->SetColor(Sexy::Color(color_channel(p.r), color_channel(p.g), color_channel(p.b),
                                color_channel(p.a)));
        if (is_3d) {
            Sexy::Transform t;
            // The spin acts as a turning speed: the angle drawn is spin times age.
            t.RotateRad(p.spin * p.age);
            t.Scale(p.size, p.size);
            g->DrawImageTransformF(image, t, src, x, y);
        } else {
            // Without 3D the size is not applied, and the width stands for both sides. A width of
            // 32 puts the corner 16 up and left with the pivot at (16, 16), so the image turns
            // about the particle's position.
            const int h = w / 2;
            g->DrawImageRotatedF(image, x - float(w) / 2, y - float(w) / 2, p.spin * p.age,
                                 float(h), float(h));
        }
    }
    // The caller gets its colour and draw mode back, while colorizing is left off.
    g->SetColor(color);
    g->SetColorizeImages(false);
    g->SetDrawMode(mode);
}

} // namespace tarvo::popcap
