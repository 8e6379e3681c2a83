/*
 * Defines how a mesh morph is copied and creates the factories for it and for the controller that
 * drives set_morph_time through a member pointer.
 */
#include "animation/MeshMorph.h"

#include "animation/LinearController.h"
#include "base/io/Factory.h"

namespace tarvo::popcap::a3d {

MeshMorph::MeshMorph() = default;
// The vectors copy their elements, so changing the copy's frames leaves the original alone. A
// member added to the class must be added to this list too.
MeshMorph::MeshMorph(const MeshMorph& other)
    : g::ControlledObj(other), m_frames(other.m_frames), m_frame_track(other.m_frame_track),
      m_indices(other.m_indices), m_frame_centres(other.m_frame_centres),
      m_morph_time(other.m_morph_time) {}
MeshMorph::~MeshMorph() = default;

using MorphTimeController = g::MethodLinearController<MeshMorph, float, &MeshMorph::set_morph_time>;

namespace {
Factory<MeshMorph> g_factory("class tarvo::popcap::a3d::MeshMorph");
Factory<MorphTimeController> g_morph_time_factory(
    "class tarvo::g::MethodLinearController<class tarvo::popcap::a3d::MeshMorph,float,{public: "
    "void __thiscall tarvo::popcap::a3d::MeshMorph::set_morph_time(float),0}>");
} // namespace

} // namespace tarvo::popcap::a3d
