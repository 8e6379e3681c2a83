#pragma once
// The morph of a mesh: frames of vertices (vertex i of one frame is vertex i of every other),
// the track from morph time to frame index, the triangle indices into a frame, one centre per
// frame, and the morph time that its morph-time controller sets.
#include "animation/ControlledObj.h"
#include "animation/LinearInterpolator.h"
#include "base/util/Math.h"

#include <cstdint>
#include <vector>

namespace tarvo::popcap::a3d {

// A vertex of a mesh or a morph frame; the colour is packed and carried through unchanged.
struct Vertex {
    math::Vector3<float> position;
    float u = 0;
    float v = 0;
    std::uint32_t color = 0;
};

class MeshMorph : public g::ControlledObj {
public:
    using FrameTrack = g::LinearInterpolator<g::LinearKey<std::int32_t>>;

    MeshMorph();
    MeshMorph(const MeshMorph& other);
    MeshMorph& operator=(const MeshMorph& other) = default;
    ~MeshMorph() override;

    void set_morph_time(float time) { m_morph_time = time; }
    float morph_time() const { return m_morph_time; }

    std::vector<std::vector<Vertex>> m_frames;
    FrameTrack m_frame_track;
    std::vector<std::int32_t> m_indices;
    std::vector<math::Vector3<float>> m_frame_centres;

private:
    float m_morph_time = 0;
};

} // namespace tarvo::popcap::a3d
