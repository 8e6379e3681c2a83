#pragma once
// The random choices the play modes' content generators share: picking k of n entries, putting
// a random candidate on a random place that accepts it, taking away a share of the places that
// are not everpresent, and the catalogue views used for random filling. Every draw is one call
// of the game's generator (os::rand), so one seed and the catalogue's fixed name order give
// one level.
#include "logic/level/Place.h"
#include "logic/objects/ObjsDataManager.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

using ObjDataPtrs = std::vector<boost::shared_ptr<ObjData>>;
// Byte-wise ascending by name.
using ObjsByName = std::map<std::string, boost::shared_ptr<ObjData>>;

// One draw of the game's generator modulo n; n must not be 0.
std::uint32_t draw_below(std::size_t n);

// count × p1 × p2 × ... / 100 / 100 / ..., in double precision, product first, truncated
// toward zero. A negative count or percentage counts as 0, so the share is never negative.
std::uint32_t share_count(std::size_t count, std::initializer_list<double> percentages);

// k distinct entries in draw order (all of them, shuffled, when k is at least the size): draw
// i modulo the entries left, take it, move the last entry into its slot. No draw for k 0.
std::vector<std::uint32_t> sample_indices(const std::vector<std::uint32_t>& source,
                                          std::uint32_t k);
// The same sampler under the name the generators and the task list use.
std::vector<std::uint32_t> sample_objects(const std::vector<std::uint32_t>& source,
                                          std::uint32_t k);

// The last entry moves into the slot, the last one is dropped.
void remove_candidate(ObjDataPtrs& candidates, std::size_t index);
void remove_place(std::vector<Place>& places, std::size_t index);

// Whether some state of the object carries every key of the place.
bool fits_place(const ObjsDataManager& manager, const ObjData& obj, const Place& place);

// Draws a candidate, then one of the places it fits, and writes the candidate's name into that
// place: (place index, candidate index), both all bits set when nothing could be placed.
// A drawn candidate that fits no place costs one draw and leaves the list.
std::pair<std::uint32_t, std::uint32_t> place_random_candidate(const ObjsDataManager& manager,
                                                               ObjDataPtrs& candidates,
                                                               std::vector<Place>& places);

// Takes away all but not_everpresent_objects_percentage % of the places that are not
// everpresent; everpresent places always stay.
void thin_out_not_task_places(std::vector<Place>& places, float not_everpresent_objects_percentage);

// The randomable objects that are not items, carry the keys in some presentation and, with
// takeable_only, have a takeable presentation.
ObjsByName randomable_objs_by_name(const ObjsDataManager& manager, const KeysHolder& keys,
                                   bool takeable_only);
ObjsByName randomable_objs_by_name(const ObjsDataManager& manager, bool takeable_only);
// Erases every object that has a state carrying all the keys.
void erase_objs_with_keys(const ObjsDataManager& manager, ObjsByName& objs, const KeysHolder& keys);
// Erases every object (items and non-randomable ones too) with that presentation.
void erase_presentation_objs(const ObjsDataManager& manager, ObjsByName& objs,
                             BasicStrDup<char> presentation_id);
// The objects in name order.
ObjDataPtrs objs_map_values(const ObjsByName& objs);

std::int32_t free_places_count(const std::vector<Place>& places);

} // namespace tarvo::game::logic
