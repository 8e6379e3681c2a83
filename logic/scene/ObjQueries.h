#pragma once
// Questions about an object's presentations through the game's catalogue: its first one, the
// first takeable one, the one with a title key or with keys. The name forms answer empty for a
// name the catalogue does not hold. Presentation ids the catalogue does not know are skipped.
#include "logic/objects/ObjsDataManager.h"

#include <string>

namespace tarvo::game::logic {

using ObjName = BasicStrDup<char>;

// The first of presentation_names; the soft check and an empty name when there is none.
ObjName first_presentation_name(const ObjData& obj_data);
ObjName obj_first_presentation_name(const ObjsDataManager& manager, ObjName obj_name);
ObjsDataManager::PresentationPtr first_presentation_data(const ObjsDataManager& manager,
                                                         const ObjData& obj_data);
ObjsDataManager::PresentationPtr obj_first_presentation_data(const ObjsDataManager& manager,
                                                             ObjName obj_name);
std::string first_presentation_title_key(const ObjsDataManager& manager, const ObjData& obj_data);
std::string obj_first_presentation_title_key(const ObjsDataManager& manager, ObjName obj_name);
bool has_presentation(const ObjData& obj_data, ObjName presentation_id);
bool obj_has_presentation(const ObjsDataManager& manager, ObjName obj_name,
                          ObjName presentation_id);
ObjsDataManager::PresentationPtr first_takeable_presentation(const ObjsDataManager& manager,
                                                             const ObjData& obj_data);
bool has_takeable_presentation(const ObjsDataManager& manager, const ObjData& obj_data);
bool obj_has_takeable_presentation(const ObjsDataManager& manager, ObjName obj_name);
ObjName presentation_by_title_key(const ObjsDataManager& manager, const ObjData& obj_data,
                                  const std::string& title_key);
bool has_presentation_with_title_key(const ObjsDataManager& manager, const ObjData& obj_data,
                                     const std::string& title_key);
bool obj_has_presentation_with_title_key(const ObjsDataManager& manager, ObjName obj_name,
                                         const std::string& title_key);
ObjName presentation_by_keys(const ObjsDataManager& manager, const ObjData& obj_data,
                             const KeysHolder& keys);
bool has_presentation_with_keys(const ObjsDataManager& manager, const ObjData& obj_data,
                                const KeysHolder& keys);
bool obj_has_presentation_with_keys(const ObjsDataManager& manager, ObjName obj_name,
                                    const KeysHolder& keys);
// The presentation's keys; the soft check and an empty set for an unknown id.
const KeysHolder& presentation_keys(const ObjsDataManager& manager, ObjName presentation_id);

} // namespace tarvo::game::logic

namespace tarvo::game::logic {

class Game;
class MaterialObj;

// The last material object of the game's list whose object data id is that name; a further
// match is logged.
boost::shared_ptr<MaterialObj> find_obj_by_name(const Game& game, ObjName obj_name);

} // namespace tarvo::game::logic
