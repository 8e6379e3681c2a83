#pragma once
// A catalogue and marking places built by hand for the content generators' tests.
#include "logic/level/Place.h"
#include "logic/modes/PlaceFilling.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/StaticObj.h"
#include "tests/logic/LogicTestSupport.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace tarvo::test {

using namespace game::logic;
using Id = BasicStrDup<char>;

// A catalogue built by hand: one presentation per object, named after it.
struct Catalogue {
    boost::shared_ptr<ObjsDataManager::Data> data{new ObjsDataManager::Data};
    ObjsDataManager manager{data};

    boost::shared_ptr<ObjData> add(const char* name, std::initializer_list<const char*> keys,
                                   const char* title = "", bool randomable = true,
                                   bool item = false, bool takeable = true) {
        boost::shared_ptr<PresentationData> presentation(new PresentationData);
        presentation->id = Id(name);
        presentation->keys = keys_of(keys);
        presentation->title_key = Id(title);
        presentation->takeable = takeable;
        data->presentations[presentation->id] = presentation;
        boost::shared_ptr<StaticObjData> obj(new StaticObjData);
        obj->init(Id(name), Id(name));
        obj->randomable = randomable;
        obj->item = item;
        data->obj_datas[obj->name] = obj;
        return obj;
    }
};

inline Place place_with(std::initializer_list<const char*> keys, bool everpresent = false,
                        const char* obj = nullptr) {
    Place place(0, ObjPlacement());
    place.keys = keys_of(keys);
    place.obj_everpresent = everpresent;
    if (obj)
        place.m_obj_creation_data.obj_name = Id(obj);
    return place;
}

// A place numbered from next_id, its only placement at x = the id, so that a generator's output
// tells where each object went (placed_names).
inline Place numbered_place(int& next_id, const char* obj,
                            std::initializer_list<const char*> keys = {},
                            bool everpresent = false) {
    Place place = place_with(keys, everpresent, obj);
    place.place_id = next_id++;
    place.all_possible_positions()[0].position.x = float(place.place_id);
    return place;
}

// The generated objects as "name@x".
inline std::multiset<std::string> placed_names(const std::vector<ObjCreationData>& objs) {
    std::multiset<std::string> names;
    for (const ObjCreationData& obj : objs)
        names.insert(obj.obj_name.str() + "@" +
                     std::to_string(int(obj.positions.at(0).position.x)));
    return names;
}

inline std::vector<std::string> names_of(const ObjDataPtrs& objs) {
    std::vector<std::string> names;
    for (const auto& obj : objs)
        names.push_back(obj->name.str());
    return names;
}

} // namespace tarvo::test
