#pragma once
// The morph of a mesh as its controllers see it: the morph time that its morph-time controller
// sets. The frames and their track come with the animation loader.
#include "animation/ControlledObj.h"

namespace tarvo::popcap::a3d {

class MeshMorph : public g::ControlledObj {
public:
    MeshMorph();
    MeshMorph(const MeshMorph& other);
    MeshMorph& operator=(const MeshMorph& other) = default;
    ~MeshMorph() override;

    void set_morph_time(float time) { m_morph_time = time; }
    float morph_time() const { return m_morph_time; }

private:
    float m_morph_time = 0;
};

} // namespace tarvo::popcap::a3d
