#pragma once
// The bad-click meter of one level: every counted click on nothing raises it, it sinks back
// with game time, and a click that leaves it at the foul level raises a foul.
namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class BadClicks {
public:
    void reset() { m_level = 0; }
    // True means a foul; with reset_on_foul the meter then starts again from 0.
    bool add(bool reset_on_foul);
    // dt: seconds of game time.
    void update(float dt);
    float level() const { return m_level; }

    void save(io::OStream& out) const;
    void load(io::IStream& in);

private:
    float m_level = 0;
};

} // namespace tarvo::game::logic
