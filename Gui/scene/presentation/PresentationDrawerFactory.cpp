/*
 * Chooses the drawer class for a presentation by its out type and prepares the new drawer for use.
 * It also makes the matching data that can be computed ahead of time, for the types that have
 * some. Both functions return an empty pointer for types they do not handle, so callers must check
 * the result.
 */
#include "Gui/render/GameInterface.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/scene/presentation/PresentationDrawerA3d.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "Gui/scene/presentation/PresentationDrawerCyclic.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "logic/objects/PresentationData.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

boost::shared_ptr<PresentationDrawer> new_drawer(const logic::PresentationData& data) {
    namespace pd = logic::presentation_data;
    switch (data.out_type) {
    case pd::out_usual:
        // A usual picture is drawn plainly or through the torch light; another mask type gets no
        // drawer.
        if (data.out_mask_type == pd::out_mask_default)
            return boost::make_shared<PresentationDrawerImage>();
        if (data.out_mask_type == pd::out_mask_by_torch)
            return boost::make_shared<PresentationDrawerImageByMask>();
        return {};
    case pd::out_cyclic:
        return boost::make_shared<PresentationDrawerCyclic>();
    case pd::out_rain:
        return boost::make_shared<PresentationDrawerRain>();
    case pd::out_animation_3d:
        return boost::make_shared<PresentationDrawerA3D>();
    case pd::out_compound:
        return boost::make_shared<PresentationDrawerCompound>();
    default:
        // "mask" and unknown out types are not drawn.
        return {};
    }
}

} // namespace

boost::shared_ptr<PresentationDrawer>
create_presentation_drawer(GameInterface& gi,
                           const boost::shared_ptr<const logic::PresentationData>& data,
                           const ImageTransform& transform, const std::vector<bool>& parts_present,
                           lib::ImagesCache* cache, bool update_now) {
    if (!data)
        return {};
    boost::shared_ptr<PresentationDrawer> drawer = new_drawer(*data);
    if (!drawer)
        return {};
    // The data must be in place before the update below, because the drawers' update methods build
    // their pictures from it.
    drawer->m_presentation_id = data->id;
    drawer->m_presentation_data = data;
    drawer->m_lighting_callback = gi.darkening_registrar();
    // A time step of 0 builds the pictures without moving any animation on. Without update_now the
    // drawer is returned with no picture built.
    if (update_now)
        drawer->set_transform_and_update(gi, 0.0f, transform, parts_present, cache);
    return drawer;
}

boost::shared_ptr<presentation_drawer::PrecomputeData>
create_precompute_data(const logic::PresentationData& data, const ImageTransform& transform) {
    boost::shared_ptr<presentation_drawer::PrecomputeData> result;
    // The mask type does not matter here: the by-mask drawer shows the same prepared picture as
    // the plain one. The other types build everything in their own update.
    if (data.out_type == logic::presentation_data::out_usual)
        result = boost::make_shared<presentation_drawer::ImagePrecomputeData>();
    else if (data.out_type == logic::presentation_data::out_animation_3d)
        result = boost::make_shared<presentation_drawer::A3dPrecomputeData>();
    if (result)
        result->compute(data, transform);
    return result;
}

} // namespace tarvo::game::gui
