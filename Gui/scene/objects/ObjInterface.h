#pragma once
// What an object drawer asks of the thing it draws: a scene object, or a place of the level
// marking in the editor. Expired things answer empty names, empty data and false flags.
#include "base/util/StrDup.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace tarvo::game::logic {
class Game;
class Place;
class MaterialObj;
class ObjsDataManager;
class Shape;
struct ObjData;
struct PresentationData;
struct ShadowData;
struct LightSourcePresentationData;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class ObjDrawer;

class ObjInterface {
public:
    virtual ~ObjInterface();

    virtual bool is_expired() = 0;
    virtual const BasicStrDup<char>& obj_data_name() = 0;
    virtual const BasicStrDup<char>& presentation_name() = 0;
    virtual const BasicStrDup<char>& shadow_id() = 0;
    virtual const logic::ObjPlacement& placement() = 0;
    virtual const boost::shared_ptr<logic::Shape>& shape() = 0;
    virtual bool is_light_on() = 0;
    // Cycle length and time of the current presentation drawer; 0 without one.
    virtual float presentation_duration() = 0;
    virtual float presentation_time() = 0;
    // Looked up in the catalogue by the names above; empty for an empty name.
    virtual boost::shared_ptr<logic::ObjData> obj_data();
    virtual boost::shared_ptr<logic::PresentationData> presentation_data();
    virtual boost::shared_ptr<logic::ShadowData> shadow_data();
    // The catalogue's light source named by the presentation's light-source record.
    virtual boost::shared_ptr<logic::LightSourcePresentationData> light_source_data();
    virtual logic::ObjsDataManager* objs_data_manager() = 0;
};

// A scene object, through its renderer's drawer for the presentation's timing.
class ObjInterfaceByObj : public ObjInterface {
public:
    ObjInterfaceByObj(const boost::weak_ptr<logic::MaterialObj>& obj, const ObjDrawer* drawer);

    bool is_expired() override;
    const BasicStrDup<char>& obj_data_name() override;
    const BasicStrDup<char>& presentation_name() override;
    const BasicStrDup<char>& shadow_id() override;
    const logic::ObjPlacement& placement() override;
    const boost::shared_ptr<logic::Shape>& shape() override;
    bool is_light_on() override;
    float presentation_duration() override;
    float presentation_time() override;
    boost::shared_ptr<logic::ObjData> obj_data() override;
    boost::shared_ptr<logic::PresentationData> presentation_data() override;
    logic::ObjsDataManager* objs_data_manager() override;

private:
    boost::weak_ptr<logic::MaterialObj> m_obj;
    const ObjDrawer* m_drawer;
    // Copies of what the object answered last, so that the references handed out stay valid
    // even when the object goes away meanwhile.
    BasicStrDup<char> m_obj_data_name;
    BasicStrDup<char> m_presentation_name;
    BasicStrDup<char> m_shadow_id;
    logic::ObjPlacement m_placement;
    boost::shared_ptr<logic::Shape> m_shape;
};

// A place of the level marking shown by the editor; it steps through its object's
// presentations.
class ObjInterfaceByPlace : public ObjInterface {
public:
    ObjInterfaceByPlace(logic::Place* place, logic::Game* game, ObjDrawer* drawer);

    bool is_expired() override;
    const BasicStrDup<char>& obj_data_name() override;
    const BasicStrDup<char>& presentation_name() override;
    const BasicStrDup<char>& shadow_id() override;
    const logic::ObjPlacement& placement() override;
    const boost::shared_ptr<logic::Shape>& shape() override;
    bool is_light_on() override;
    float presentation_duration() override;
    float presentation_time() override;
    logic::ObjsDataManager* objs_data_manager() override;

    void set_shape(const boost::shared_ptr<logic::Shape>& shape) { m_shape = shape; }
    // The next presentation of the place's object, back to the first after the last.
    void next_presentation();
    std::uint32_t presentation_index() const { return m_presentation_index; }
    // The place is gone: expired from now on.
    void detach() { m_place = nullptr; }

private:
    logic::Game* m_game;
    logic::Place* m_place;
    boost::shared_ptr<logic::Shape> m_shape;
    ObjDrawer* m_drawer;
    std::uint32_t m_presentation_index = 0;
    BasicStrDup<char> m_presentation_name;
    logic::ObjPlacement m_placement;
};

} // namespace tarvo::game::gui
