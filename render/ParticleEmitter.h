#pragma once
// A small particle system: a settings record (a 128-byte file) says how an emitter spawns,
// moves, colours, sizes and spins particles of one image; the emitter keeps up to 500 live
// particles, steps them and draws them through a Graphics.
#include "render/Box2F.h"

#include <array>
#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {

struct ParticleSettings {
    static constexpr std::size_t file_size = 128;

    Sexy::Image* m_image = nullptr; // never taken from the file
    std::int32_t m_rate = 0;        // particles per second
    float m_emitter_life = 0;       // seconds; -1 endless
    float m_life_min = 0;
    float m_life_max = 0;
    float m_direction = 0; // 0 is up, clockwise
    float m_spread = 0;
    bool m_relative = false; // direction relative to the emitter's movement
    float m_speed_min = 0;   // pixels per step
    float m_speed_max = 0;
    float m_gravity_min = 0;
    float m_gravity_max = 0;
    float m_radial_min = 0;
    float m_radial_max = 0;
    float m_tangential_min = 0;
    float m_tangential_max = 0;
    float m_size_start = 0;
    float m_size_end = 0;
    float m_size_variation = 0;
    float m_spin_start = 0;
    float m_spin_end = 0;
    float m_spin_variation = 0;
    std::array<float, 4> m_color_start{}; // red, green, blue, alpha, 0 to 1
    std::array<float, 4> m_color_end{};
    float m_color_variation = 0;
    float m_alpha_variation = 0;
};

// The file's eight acceleration and speed fields are stored times 100. A file that cannot be
// read gives a record with zero colours and nothing else said.
ParticleSettings load_particle_settings(const std::string& path);
ParticleSettings load_particle_settings(const std::string& path, Sexy::Image* image);
// The record from its 128 file bytes (the eight scaled fields divided by 100).
ParticleSettings parse_particle_settings(const unsigned char (&bytes)[ParticleSettings::file_size]);

struct Particle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float gravity = 0;
    float radial = 0;
    float tangential = 0;
    float spin = 0, spin_rate = 0;
    float size = 0, size_rate = 0;
    float r = 0, g = 0, b = 0, a = 0;
    float dr = 0, dg = 0, db = 0, da = 0;
    float age = 0;
    float life = 0;
};

class ParticleEmitter {
public:
    static constexpr int max_particles = 500;

    // steps_per_second 0: one step per update of whatever length.
    ParticleEmitter(const ParticleSettings& settings, float steps_per_second);
    // The whole emitter, particles included, but not additive: the copy's owner decides.
    ParticleEmitter(const ParticleEmitter& other);
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    void set_settings(const ParticleSettings& settings) { m_settings = settings; }
    const ParticleSettings& settings() const { return m_settings; }
    void start();
    // clear also drops the live particles and empties the bounds.
    void stop(bool clear = false);
    void restart_at(float x, float y);
    // shift moves the live particles along.
    void move_to(float x, float y, bool shift = false);
    // At most one fixed step per update; surplus whole steps are dropped.
    void update(float dt);
    void step(float dt);
    bool is_active() const;
    void draw(Sexy::Graphics* g) const;

    int particle_count() const { return m_count; }
    const Particle& particle(int i) const { return m_particles[std::size_t(i)]; }
    float age() const { return m_age; }

    bool m_additive = false;
    float m_offset_x = 0;
    float m_offset_y = 0;
    bool m_track_bounds = false;
    Box2F m_bounds;

private:
    static constexpr float age_endless = -1;
    static constexpr float age_stopped = -2;

    ParticleSettings m_settings;
    float m_step = 0;
    float m_accumulator = 0;
    float m_age = age_stopped;
    float m_emission = 0;
    float m_prev_x = 0, m_prev_y = 0;
    float m_x = 0, m_y = 0;
    int m_count = 0;
    std::array<Particle, max_particles> m_particles{};
};

} // namespace tarvo::popcap
