/*
 * Answers questions about an object's presentations and finds a scene object by its data name. The
 * functions starting with obj_ look the name up in the manager, then hand the object data to the
 * form without the prefix; a failed lookup ends there with an empty, false or null answer.
 * Searches by a property share find_presentation and differ only in the test they pass. The rest
 * look at the first name alone or compare plain ids. No function here changes the manager or the
 * game.
 */
#include "logic/scene/ObjQueries.h"

#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::logic {

namespace {

// A function-local static, built on first use and shared by the callers that need an empty name as
// a fallback.
const ObjName& empty_name() {
    static const ObjName name("");
    return name;
}

// Static because presentation_keys returns a reference: the fallback set must outlive the call.
const KeysHolder& empty_keys() {
    static const KeysHolder keys;
    return keys;
}

// The first presentation, in presentation_names order among those the manager knows, that
// passes the test.
template <class Test>
ObjsDataManager::PresentationPtr find_presentation(const ObjsDataManager& manager,
                                                   const ObjData& obj_data, Test test) {
    // A null answer from the manager moves on to the next name, so the test can dereference its
    // argument freely. The first match ends the walk.
    for (const ObjName& id : obj_data.presentation_names())
        if (ObjsDataManager::PresentationPtr p = manager.presentation_data(id))
            if (test(*p))
                return p;
    // Null covers both an empty list of names and a list in which nothing passed.
    return ObjsDataManager::PresentationPtr();
}

ObjName id_or_empty(const ObjsDataManager::PresentationPtr& p) {
    return p ? p->id : empty_name();
}

} // namespace

// The check sits inside the branch, so it fires just when the list is empty, and the function then
// carries on with an empty name.
ObjName first_presentation_name(const ObjData& obj_data) {
    const std::vector<ObjName> presentations_names = obj_data.presentation_names();
    if (presentations_names.empty()) {
        TARVO_EXPECT(!presentations_names.empty());
        return empty_name();
    }
    return presentations_names.front();
}

// An unknown object name gives the empty name silently; the soft check is reached only for a known
// object without presentations.
ObjName obj_first_presentation_name(const ObjsDataManager& manager, ObjName obj_name) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj ? first_presentation_name(*obj) : empty_name();
}

// Tries the first name and no other: if the manager has no data for it, later names are not
// consulted, unlike in find_presentation.
ObjsDataManager::PresentationPtr first_presentation_data(const ObjsDataManager& manager,
                                                         const ObjData& obj_data) {
    return manager.presentation_data(first_presentation_name(obj_data));
}

ObjsDataManager::PresentationPtr obj_first_presentation_data(const ObjsDataManager& manager,
                                                             ObjName obj_name) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj ? first_presentation_data(manager, *obj) : ObjsDataManager::PresentationPtr();
}

// An empty string can mean that there is no presentation data or that the title key itself is
// empty; callers cannot tell the two apart.
std::string first_presentation_title_key(const ObjsDataManager& manager, const ObjData& obj_data) {
    const ObjsDataManager::PresentationPtr p = first_presentation_data(manager, obj_data);
    return p ? p->title_key.str() : std::string();
}

std::string obj_first_presentation_title_key(const ObjsDataManager& manager, ObjName obj_name) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj ? first_presentation_title_key(manager, *obj) : std::string();
}

// Compares ids without asking the manager, so true does not promise that presentation data exists
// for that id.
bool has_presentation(const ObjData& obj_data, ObjName presentation_id) {
    for (const ObjName& id : obj_data.presentation_names())
        if (id == presentation_id)
            return true;
    return false;
}

bool obj_has_presentation(const ObjsDataManager& manager, ObjName obj_name,
                          ObjName presentation_id) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    // The pointer is tested first; the right side dereferences it and must not run for an unknown
    // object.
    return obj && has_presentation(*obj, presentation_id);
}

ObjsDataManager::PresentationPtr first_takeable_presentation(const ObjsDataManager& manager,
                                                             const ObjData& obj_data) {
    return find_presentation(manager, obj_data,
                             [](const PresentationData& p) { return p.takeable; });
}

bool has_takeable_presentation(const ObjsDataManager& manager, const ObjData& obj_data) {
    return bool(first_takeable_presentation(manager, obj_data));
}

bool obj_has_takeable_presentation(const ObjsDataManager& manager, ObjName obj_name) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj && has_takeable_presentation(manager, *obj);
}

// The whole key has to match. If presentations a and b have the keys "x" and "y", asking for "y"
// gives the id of b; if both had "y", a would win as the earlier one.
ObjName presentation_by_title_key(const ObjsDataManager& manager, const ObjData& obj_data,
                                  const std::string& title_key) {
    return id_or_empty(find_presentation(manager, obj_data, [&](const PresentationData& p) {
        return p.title_key.str() == title_key;
    }));
}

// Success is read from the returned id not being empty, so a presentation with an empty id would
// count as not found. The keys form below relies on the same rule.
bool has_presentation_with_title_key(const ObjsDataManager& manager, const ObjData& obj_data,
                                     const std::string& title_key) {
    return !presentation_by_title_key(manager, obj_data, title_key).empty();
}

bool obj_has_presentation_with_title_key(const ObjsDataManager& manager, ObjName obj_name,
                                         const std::string& title_key) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj && has_presentation_with_title_key(manager, *obj, title_key);
}

// The presentation's keys are asked about the given ones, not the reverse, and the earliest
// presentation that passes wins.
ObjName presentation_by_keys(const ObjsDataManager& manager, const ObjData& obj_data,
                             const KeysHolder& keys) {
    return id_or_empty(find_presentation(
        manager, obj_data, [&](const PresentationData& p) { return p.keys.contains_all(keys); }));
}

bool has_presentation_with_keys(const ObjsDataManager& manager, const ObjData& obj_data,
                                const KeysHolder& keys) {
    return !presentation_by_keys(manager, obj_data, keys).empty();
}

bool obj_has_presentation_with_keys(const ObjsDataManager& manager, ObjName obj_name,
                                    const KeysHolder& keys) {
    const ObjsDataManager::ObjDataPtr obj = manager.obj_data(obj_name);
    return obj && has_presentation_with_keys(manager, *obj, keys);
}

const KeysHolder& presentation_keys(const ObjsDataManager& manager, ObjName presentation_id) {
    const ObjsDataManager::PresentationPtr presentation_data =
        manager.presentation_data(presentation_id);
    if (!presentation_data) {
        TARVO_EXPECT(presentation_data);
        return empty_keys();
    }
    return presentation_data->keys;
}

} // namespace tarvo::game::logic

namespace tarvo::game::logic {

// Walks the whole list instead of stopping at the first match, which is how duplicates are
// noticed. With matches A, B and C the message is logged twice, at B and at C, and C is returned.
// Null means no match.
boost::shared_ptr<MaterialObj> find_obj_by_name(const Game& game, ObjName obj_name) {
    boost::shared_ptr<MaterialObj> res;
    for (const Game::ObjPtr& o : game.objs()) {
        boost::shared_ptr<MaterialObj> obj = boost::dynamic_pointer_cast<MaterialObj>(o);
        // The cast gives null for objects of other kinds, so the null test has to come before the
        // id is read.
        if (!obj || obj->obj_data_id() != obj_name)
            continue;
        if (res)
            soft_check("find_obj(obj_name): найдено неск-ко объектов с obj_name = ",
                       obj_name.str());
        res = obj;
    }
    return res;
}

} // namespace tarvo::game::logic
