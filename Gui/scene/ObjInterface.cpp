/*
 * Supplies the answers through which a drawer asks about what it draws, once for a material object
 * and once for a place. Getters that return by value give empty pointers or zeros, while those
 * that return by reference share a few static empty values. The two kinds differ in expiry: the
 * object kind is always expired, the place kind only when its place is null. Callers should
 * therefore ask is_expired() first and still test the pointers they get.
 */
#include "Gui/scene/ObjInterface.h"

#include "Gui/scene/ObjDrawer.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"

// The interfaces' answers arrive with the object drawer; until then everything reads as gone.
namespace tarvo::game::gui {

namespace {
// The getters return const references, so the empty value must outlive the call; a local or
// temporary would leave the reference dangling. The static is built on first use and shared by all
// callers, as in the two helpers below.
const BasicStrDup<char>& no_name() {
    static const BasicStrDup<char> name;
    return name;
}
const logic::ObjPlacement& no_placement() {
    static const logic::ObjPlacement placement;
    return placement;
}
const boost::shared_ptr<logic::Shape>& no_shape() {
    static const boost::shared_ptr<logic::Shape> shape;
    return shape;
}
} // namespace

ObjInterface::~ObjInterface() = default;
boost::shared_ptr<logic::ObjData> ObjInterface::obj_data() {
    return {};
}
boost::shared_ptr<logic::PresentationData> ObjInterface::presentation_data() {
    return {};
}
boost::shared_ptr<logic::ShadowData> ObjInterface::shadow_data() {
    return {};
}
boost::shared_ptr<logic::LightSourcePresentationData> ObjInterface::light_source_data() {
    return {};
}

ObjInterfaceByObj::ObjInterfaceByObj(const boost::weak_ptr<logic::MaterialObj>& obj,
                                     const ObjDrawer* drawer)
    : m_obj(obj), m_drawer(drawer) {}
bool ObjInterfaceByObj::is_expired() {
    return true;
}
const BasicStrDup<char>& ObjInterfaceByObj::obj_data_name() {
    return no_name();
}
const BasicStrDup<char>& ObjInterfaceByObj::presentation_name() {
    return no_name();
}
const BasicStrDup<char>& ObjInterfaceByObj::shadow_id() {
    return no_name();
}
const logic::ObjPlacement& ObjInterfaceByObj::placement() {
    return no_placement();
}
const boost::shared_ptr<logic::Shape>& ObjInterfaceByObj::shape() {
    return no_shape();
}
bool ObjInterfaceByObj::is_light_on() {
    return false;
}
// Both the duration and the time are 0, so a caller that turns them into a fraction must check the
// duration before dividing.
float ObjInterfaceByObj::presentation_duration() {
    return 0.0f;
}
float ObjInterfaceByObj::presentation_time() {
    return 0.0f;
}
boost::shared_ptr<logic::ObjData> ObjInterfaceByObj::obj_data() {
    return {};
}
boost::shared_ptr<logic::PresentationData> ObjInterfaceByObj::presentation_data() {
    return {};
}
logic::ObjsDataManager* ObjInterfaceByObj::objs_data_manager() {
    return nullptr;
}

ObjInterfaceByPlace::ObjInterfaceByPlace(logic::Place* place, logic::Game* game, ObjDrawer* drawer)
    : m_game(game), m_place(place), m_drawer(drawer) {}
// An interface built with a null place reads as expired and one with a real place as live, though
// the names and the placement are the same empty values in both cases.
bool ObjInterfaceByPlace::is_expired() {
    return m_place == nullptr;
}
const BasicStrDup<char>& ObjInterfaceByPlace::obj_data_name() {
    return no_name();
}
const BasicStrDup<char>& ObjInterfaceByPlace::presentation_name() {
    return no_name();
}
const BasicStrDup<char>& ObjInterfaceByPlace::shadow_id() {
    return no_name();
}
const logic::ObjPlacement& ObjInterfaceByPlace::placement() {
    return no_placement();
}
// Unlike the object kind, this returns its own member, so the reference is valid only as long as
// this interface.
const boost::shared_ptr<logic::Shape>& ObjInterfaceByPlace::shape() {
    return m_shape;
}
bool ObjInterfaceByPlace::is_light_on() {
    return false;
}
float ObjInterfaceByPlace::presentation_duration() {
    return 0.0f;
}
float ObjInterfaceByPlace::presentation_time() {
    return 0.0f;
}
logic::ObjsDataManager* ObjInterfaceByPlace::objs_data_manager() {
    return nullptr;
}
void ObjInterfaceByPlace::next_presentation() {}

} // namespace tarvo::game::gui
