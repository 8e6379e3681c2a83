#pragma once
// The screen-change effect's animation for tests: a fixed duration, a time only the effect
// moves, and counts of what the effect asked of it. Header only.
#include "popcap/ChangeScreenEffect.h"

namespace tarvo::test {

class StubChangeAnimation : public popcap::ChangeScreenEffect::Animation {
public:
    explicit StubChangeAnimation(float duration) : m_duration(duration) {}
    void update(float dt) override { m_time += dt; }
    void draw(Sexy::Graphics*) override { ++draws; }
    void set_time(float t) override {
        m_time = t;
        ++time_sets;
    }
    float time() const override { return m_time; }
    float duration() const override { return m_duration; }
    bool is_finished() const override { return m_time >= m_duration; }
    void set_color(const Sexy::Color& c) override { m_color = c; }
    Sexy::Color color() const override { return m_color; }

    int draws = 0;
    int time_sets = 0;

private:
    float m_duration;
    float m_time = 0;
    Sexy::Color m_color = Sexy::Color::White;
};

} // namespace tarvo::test
