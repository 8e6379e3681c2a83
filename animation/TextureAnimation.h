#pragma once
// Sources of a texture map's frame index over time: frames at a fixed rate (TextureSequence)
// or frame indices keyed in time (TextureSwitcher).
#include "animation/DiscreteInterpolator.h"
#include "base/io/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::popcap::a3d {

class TextureAnimation : public io::Object {
public:
    ~TextureAnimation() override;
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    virtual std::int32_t frame_at(float time) const = 0;
    virtual float begin_time() const = 0;
    virtual float end_time() const = 0;
};

class TextureSequence : public TextureAnimation {
public:
    TextureSequence();
    ~TextureSequence() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // A time before the start mirrors; from the last frame on the last frame holds.
    std::int32_t frame_at(float time) const override;
    float begin_time() const override { return m_start_time; }
    float end_time() const override { return float(m_frame_count) * m_frame_time + m_start_time; }

    void set_fps(float fps) { m_frame_time = 1.0f / fps; }
    float fps() const { return 1.0f / m_frame_time; }
    void set_start_time(float time) { m_start_time = time; }

    std::int32_t m_frame_count = 0;
    // Seconds per frame.
    float m_frame_time = 0.033f;
    float m_start_time = 0;
};

class TextureSwitcher : public TextureAnimation {
public:
    using FrameTrack = g::DiscreteInterpolator<g::DiscreteKey<std::int32_t>>;

    TextureSwitcher();
    ~TextureSwitcher() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // The track's index kept within 0 and the frame count less one.
    std::int32_t frame_at(float time) const override;
    float begin_time() const override { return m_start_time; }
    float end_time() const override { return m_end_time; }

    void add_key(float time, std::int32_t frame);
    void clear();

    // Kept and stored with the switcher; the map's own texture list is what the index picks.
    std::vector<std::string> m_texture_names;
    std::int32_t m_frame_count = 0;
    FrameTrack m_frame_track;
    float m_end_time = 1e12f;
    float m_start_time = 0;
};

} // namespace tarvo::popcap::a3d
