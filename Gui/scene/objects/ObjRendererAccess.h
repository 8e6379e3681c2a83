#pragma once
// The light of a burning object as its renderer's drawer shows it, for the scene's lighting.
#include <cstdint>

namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::logic {
class MaterialObj;
}

namespace tarvo::game::gui {

class ObjRenderer;

// The object renderer of the desktop behind the control for that object; null without one.
ObjRenderer* find_obj_renderer(popcap::Control* control, const logic::MaterialObj* obj);
// 0 when the object has no renderer.
float light_intensity(popcap::Control* control, const logic::MaterialObj* obj);
// The largest uint32 (none) when the object has no renderer.
std::uint32_t light_animation_index(popcap::Control* control, const logic::MaterialObj* obj);

} // namespace tarvo::game::gui
