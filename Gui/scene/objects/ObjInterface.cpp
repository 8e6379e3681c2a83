/*
 * Gives drawing code one view of an object, whether it is a live object in the scene or a place
 * that only describes one. The base class turns names into catalogue data, using the names and the
 * manager that the two implementations supply. The live variant follows its object through a weak
 * pointer and takes object and presentation data from it directly; the place variant uses the
 * lookups by name. Durations and times come from the attached drawer in both. A missing object,
 * place, game or drawer gives empty or zero answers.
 */
#include "Gui/scene/objects/ObjInterface.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel interface_log("Game::ObjInterface", log_bit_info);
[[maybe_unused]] LogChannel by_obj_log("Game::ObjInterfaceByObj", log_bit_info);
[[maybe_unused]] LogChannel by_place_log("Game::ObjInterfaceByPlace", log_bit_info);

// The getters return references, so the empty answers need an object that outlives the call. These
// statics are shared by all interfaces.
const BasicStrDup<char>& no_name() {
    static const BasicStrDup<char> name;
    return name;
}
const logic::ObjPlacement& no_placement() {
    static const logic::ObjPlacement placement;
    return placement;
}

// The catalogue is read-only; the game hands it out as const.
logic::ObjsDataManager* manager_of(const logic::Game* game) {
    return game ? const_cast<logic::ObjsDataManager*>(&game->objs_data_manager()) : nullptr;
}

// 0 without a drawer and also while the drawer shows no presentation.
float drawer_duration(const ObjDrawer* drawer) {
    const auto current =
        drawer ? drawer->current_drawer() : boost::shared_ptr<PresentationDrawer>();
    return current ? presentation_duration(*current) : 0.0f;
}
float drawer_time(const ObjDrawer* drawer) {
    const auto current =
        drawer ? drawer->current_drawer() : boost::shared_ptr<PresentationDrawer>();
    return current ? presentation_time(*current) : 0.0f;
}

} // namespace

ObjInterface::~ObjInterface() = default;

boost::shared_ptr<logic::ObjData> ObjInterface::obj_data() {
    logic::ObjsDataManager* manager = objs_data_manager();
    const BasicStrDup<char>& name = obj_data_name();
    // An empty name counts as no data and is not looked up.
    return manager && !name.empty() ? manager->obj_data(name) : boost::shared_ptr<logic::ObjData>();
}

boost::shared_ptr<logic::PresentationData> ObjInterface::presentation_data() {
    logic::ObjsDataManager* manager = objs_data_manager();
    const BasicStrDup<char>& name = presentation_name();
    return manager && !name.empty() ? manager->presentation_data(name)
                                    : boost::shared_ptr<logic::PresentationData>();
}

boost::shared_ptr<logic::ShadowData> ObjInterface::shadow_data() {
    logic::ObjsDataManager* manager = objs_data_manager();
    const BasicStrDup<char>& name = shadow_id();
    return manager && !name.empty() ? manager->shadow_data(name)
                                    : boost::shared_ptr<logic::ShadowData>();
}

// Goes from the current presentation to its light source entry and from there to the catalogue by
// that entry's id. A gap at any step gives an empty result. The presentation comes from the
// virtual presentation_data(), so a live object answers with its own.
boost::shared_ptr<logic::LightSourcePresentationData> ObjInterface::light_source_data() {
    logic::ObjsDataManager* manager = objs_data_manager();
    if (!manager)
        return {};
    const boost::shared_ptr<logic::PresentationData> presentation = presentation_data();
    if (!presentation || !presentation->light_source)
        return {};
    return manager->light_source_data(presentation->light_source->presentation_id);
}

// Neither pointer keeps its target alive. The object's end is noticed through the weak pointer;
// the drawer is a plain pointer and must outlive this interface.
ObjInterfaceByObj::ObjInterfaceByObj(const boost::weak_ptr<logic::MaterialObj>& obj,
                                     const ObjDrawer* drawer)
    : m_obj(obj), m_drawer(drawer) {}

bool ObjInterfaceByObj::is_expired() {
    return m_obj.expired();
}

// Copies the object's current value into a member, so the returned reference outlives the
// temporary lock. The next call overwrites that member: copy the value if it has to be kept. The
// other getters that return references to members work the same way.
const BasicStrDup<char>& ObjInterfaceByObj::obj_data_name() {
    const auto obj = m_obj.lock();
    m_obj_data_name = obj ? obj->obj_data_id() : BasicStrDup<char>();
    return m_obj_data_name;
}

const BasicStrDup<char>& ObjInterfaceByObj::presentation_name() {
    const auto obj = m_obj.lock();
    m_presentation_name = obj ? obj->presentation_curr_name() : BasicStrDup<char>();
    return m_presentation_name;
}

const BasicStrDup<char>& ObjInterfaceByObj::shadow_id() {
    const auto obj = m_obj.lock();
    m_shadow_id = obj ? obj->shadow_id() : BasicStrDup<char>();
    return m_shadow_id;
}

const logic::ObjPlacement& ObjInterfaceByObj::placement() {
    const auto obj = m_obj.lock();
    // A vanished object gives the shared default placement, not the last one copied.
    if (!obj)
        return no_placement();
    m_placement = obj->placement();
    return m_placement;
}

const boost::shared_ptr<logic::Shape>& ObjInterfaceByObj::shape() {
    const auto obj = m_obj.lock();
    m_shape = obj ? obj->shape() : boost::shared_ptr<logic::Shape>();
    return m_shape;
}

bool ObjInterfaceByObj::is_light_on() {
    const auto obj = m_obj.lock();
    return obj && obj->light_on();
}

float ObjInterfaceByObj::presentation_duration() {
    return drawer_duration(m_drawer);
}

float ObjInterfaceByObj::presentation_time() {
    return drawer_time(m_drawer);
}

// Asks the object instead of looking its name up in the catalogue as the base class does.
boost::shared_ptr<logic::ObjData> ObjInterfaceByObj::obj_data() {
    const auto obj = m_obj.lock();
    return obj ? obj->obj_data_sp() : boost::shared_ptr<logic::ObjData>();
}

boost::shared_ptr<logic::PresentationData> ObjInterfaceByObj::presentation_data() {
    const auto obj = m_obj.lock();
    return obj ? obj->presentation_data_curr() : boost::shared_ptr<logic::PresentationData>();
}

// The catalogue is reached through the object's game, so it is gone along with the object.
logic::ObjsDataManager* ObjInterfaceByObj::objs_data_manager() {
    const auto obj = m_obj.lock();
    return obj ? manager_of(obj->game()) : nullptr;
}

// All three are plain pointers that are not owned; place, game and drawer must outlive this
// interface while they are used.
ObjInterfaceByPlace::ObjInterfaceByPlace(logic::Place* place, logic::Game* game, ObjDrawer* drawer)
    : m_game(game), m_place(place), m_drawer(drawer) {}

bool ObjInterfaceByPlace::is_expired() {
    // Tells only whether a place was given at construction.
    return m_place == nullptr;
}

const BasicStrDup<char>& ObjInterfaceByPlace::obj_data_name() {
    return m_place ? m_place->m_obj_creation_data.obj_name : no_name();
}

// Picks the name at the chosen index from the object's list. The list can be shorter than when the
// index was chosen, so an index outside it falls back to the first name: index 3 with two names
// shows names[0]. An empty list gives an empty name.
const BasicStrDup<char>& ObjInterfaceByPlace::presentation_name() {
    const boost::shared_ptr<logic::ObjData> data = obj_data();
    const std::vector<BasicStrDup<char>> names =
        data ? data->presentation_names() : std::vector<BasicStrDup<char>>();
    if (names.empty())
        m_presentation_name = BasicStrDup<char>();
    else
        m_presentation_name =
            m_presentation_index < names.size() ? names[m_presentation_index] : names.front();
    return m_presentation_name;
}

// The place's own picture is its shadow.
const BasicStrDup<char>& ObjInterfaceByPlace::shadow_id() {
    return m_place ? m_place->m_obj_creation_data.place_presentation_name : no_name();
}

const logic::ObjPlacement& ObjInterfaceByPlace::placement() {
    if (!m_place)
        return no_placement();
    // With a game the place reports its current position; without one the first position from its
    // creation data stands in.
    m_placement =
        m_game ? m_place->current_position(*m_game) : m_place->m_obj_creation_data.first_position();
    return m_placement;
}

const boost::shared_ptr<logic::Shape>& ObjInterfaceByPlace::shape() {
    return m_shape;
}

bool ObjInterfaceByPlace::is_light_on() {
    // A place has no light state of its own to ask, so it counts as lit whenever its chosen
    // presentation leads to light source data.
    return bool(light_source_data());
}

float ObjInterfaceByPlace::presentation_duration() {
    return drawer_duration(m_drawer);
}

float ObjInterfaceByPlace::presentation_time() {
    return drawer_time(m_drawer);
}

logic::ObjsDataManager* ObjInterfaceByPlace::objs_data_manager() {
    return manager_of(m_game);
}

void ObjInterfaceByPlace::next_presentation() {
    const boost::shared_ptr<logic::ObjData> data = obj_data();
    if (!data)
        return;
    // Steps through the names in a circle: with three names the index goes 0, 1, 2, 0. An empty
    // list brings it back to 0, as does an index left beyond the end of a shorter list.
    if (++m_presentation_index >= data->presentation_names().size())
        m_presentation_index = 0;
}

} // namespace tarvo::game::gui
