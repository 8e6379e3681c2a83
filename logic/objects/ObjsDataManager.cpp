/*
 * Answers lookups by name and filtered searches over a catalogue that others fill. Single lookups
 * go through find_in, and searches for objects go through select, which applies the common filters
 * and then the caller's test. Presentations are kept apart from objects, so searches by key or
 * title first take an object's presentation names and look each one up. The maps are read through
 * a shared Data, so a change made by whoever fills it shows at the next call.
 */
#include "logic/objects/ObjsDataManager.h"

#include "base/util/ProfileScope.h"

#include <algorithm>
#include <atomic>

namespace tarvo::game::logic {

const char* const representation_type_names[representation_types_num] = {"contour", "icon", "part",
                                                                         "original"};

namespace {

// An unknown key and a key stored with a null record both give an empty pointer, so the exists
// methods answer false for both. Using find keeps a lookup from adding entries.
template <class Map>
typename Map::mapped_type find_in(const Map& map, const BasicStrDup<char>& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type() : it->second;
}

} // namespace

std::uint64_t ObjsDataManager::Revision::next() {
    // The loader's thread makes catalogues too; 0 is never handed out.
    static std::atomic<std::uint64_t> last{0};
    // The increment is atomic and its result is used, so the first stamp is 1 and two threads
    // cannot receive the same one.
    return ++last;
}

ObjsDataManager::ObjsDataManager(boost::shared_ptr<Data> data) : m_data(std::move(data)) {
    // A null argument becomes an empty catalogue, since the other methods use m_data without
    // testing it.
    if (!m_data)
        m_data.reset(new Data);
}

ObjsDataManager::ObjDataPtr ObjsDataManager::obj_data(Id name) const {
    return find_in(m_data->obj_datas, name);
}

bool ObjsDataManager::presentation_exists(Id id) const {
    ProfileScope scope("ObjsDataManager::presentation_exists");
    return bool(find_in(m_data->presentations, id));
}

ObjsDataManager::PresentationPtr ObjsDataManager::presentation_data(Id id) const {
    ProfileScope scope("ObjsDataManager::presentation_data()");
    return find_in(m_data->presentations, id);
}

boost::shared_ptr<ShadowData> ObjsDataManager::shadow_data(Id name) const {
    return find_in(m_data->shadows, name);
}

boost::shared_ptr<LightSourcePresentationData> ObjsDataManager::light_source_data(Id name) const {
    return find_in(m_data->light_sources, name);
}

// The result follows the order of the map's keys. The test runs last and is given existing records
// only, so it needs no null check.
template <class Test>
ObjsDataManager::ObjDatas ObjsDataManager::select(bool only_randomable, bool no_items,
                                                  Test test) const {
    ObjDatas result;
    for (const auto& entry : m_data->obj_datas) {
        const ObjDataPtr& data = entry.second;
        if (!data || (only_randomable && !data->randomable) || (no_items && data->item))
            continue;
        if (test(*data))
            result.push_back(data);
    }
    return result;
}

ObjsDataManager::ObjDatas ObjsDataManager::objs_with_presentation(Id presentation_name,
                                                                  bool only_randomable,
                                                                  bool no_items) const {
    return select(only_randomable, no_items, [&](const ObjData& data) {
        const std::vector<Id> names = data.presentation_names();
        return std::find(names.begin(), names.end(), presentation_name) != names.end();
    });
}

ObjsDataManager::ObjDatas
ObjsDataManager::objs_with_key(const std::string& key, bool only_randomable, bool no_items) const {
    // The first matching presentation ends the test, so an object with two matching ones is still
    // listed once. Names without a presentation in the catalogue are passed over.
    return select(only_randomable, no_items, [&](const ObjData& data) {
        for (const Id& id : data.presentation_names()) {
            PresentationPtr p = presentation_data(id);
            if (p && p->keys.keys().count(key))
                return true;
        }
        return false;
    });
}

ObjsDataManager::ObjDatas ObjsDataManager::objs_with_title_key(Id title_key, bool only_randomable,
                                                               bool no_items) const {
    return select(only_randomable, no_items, [&](const ObjData& data) {
        for (const Id& id : data.presentation_names()) {
            PresentationPtr p = presentation_data(id);
            if (p && p->title_key == title_key)
                return true;
        }
        return false;
    });
}

ObjsDataManager::ObjDatas ObjsDataManager::all_objs(bool only_randomable, bool no_items) const {
    ObjDatas result;
    // The filters can only drop entries, so the size of the map is the upper bound.
    result.reserve(m_data->obj_datas.size());
    ObjDatas chosen = select(only_randomable, no_items, [](const ObjData&) { return true; });
    result.insert(result.end(), chosen.begin(), chosen.end());
    return result;
}

ObjsDataManager::ObjDatas ObjsDataManager::obj_datas_with_keys(const KeysHolder& keys,
                                                               bool only_randomable,
                                                               bool skip_items) const {
    // One presentation must carry the whole set: for keys a and b, an object with a on one
    // presentation and b on another does not match.
    return select(only_randomable, skip_items, [&](const ObjData& data) {
        for (const Id& id : data.presentation_names()) {
            PresentationPtr p = presentation_data(id);
            if (p && p->keys.contains_all(keys))
                return true;
        }
        return false;
    });
}

ObjsDataManager::ObjDatas ObjsDataManager::objs_of_kind(int kind) const {
    // Neither filter is on, so items and objects that are not randomable are included.
    return select(false, false, [kind](const ObjData& data) { return data.kind == kind; });
}

// These are plain pointers without ownership: each stays valid while something, such as the
// catalogue, still holds the record.
std::vector<ShadowData*> ObjsDataManager::all_shadow_data() const {
    std::vector<ShadowData*> result;
    for (const auto& entry : m_data->shadows)
        if (entry.second)
            result.push_back(entry.second.get());
    return result;
}

BasicStrDup<char> presentation_title_key(const ObjsDataManager& manager, BasicStrDup<char> id) {
    ObjsDataManager::PresentationPtr p = manager.presentation_data(id);
    return p ? p->title_key : BasicStrDup<char>();
}

} // namespace tarvo::game::logic
