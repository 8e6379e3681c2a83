#pragma once
// The check that a level's marking can host what a mode requires: every required object on a
// place of its own, then the wanted number of further candidates, by maximum bipartite
// matching of objects to the places they fit.
#include "logic/modes/PlaceFilling.h"

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

// required: per required object its alternatives, any one of which will do.
bool check_marking_by_matching(const ObjsDataManager& manager,
                               const std::vector<ObjDataPtrs>& required,
                               const ObjDataPtrs& candidates, std::int32_t extra_needed,
                               const std::vector<Place>& places);

} // namespace tarvo::game::logic
