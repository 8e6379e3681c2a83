/*
 * Finds an object's renderer through the desktop behind a control and passes on its light values.
 * Both light queries use the same lookup, so they fall back to no light in the same cases.
 */
#include "Gui/scene/objects/ObjRendererAccess.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"

namespace tarvo::game::gui {

ObjRenderer* find_obj_renderer(popcap::Control* control, const logic::MaterialObj* obj) {
    SceneDesktop* desktop = scene_desktop(control);
    if (!desktop || !obj)
        return nullptr;
    // The cast also gives null for a renderer of another kind.
    return dynamic_cast<ObjRenderer*>(desktop->renderer_of(obj).get());
}

float light_intensity(popcap::Control* control, const logic::MaterialObj* obj) {
    const ObjRenderer* renderer = find_obj_renderer(control, obj);
    return renderer ? renderer->light_intensity() : 0.0f;
}

std::uint32_t light_animation_index(popcap::Control* control, const logic::MaterialObj* obj) {
    const ObjRenderer* renderer = find_obj_renderer(control, obj);
    return renderer ? renderer->light_animation_index() : ObjDrawer::no_animation;
}

} // namespace tarvo::game::gui
