#pragma once
// Which places of the level marking can serve one task element of a by-title level (its
// variants), the random choice of one variant and its reservation, and where a compound object
// and its parts stand.
#include "logic/modes/PlaceFilling.h"
#include "logic/modes/TaskElementsChooser.h"
#include "logic/tasks/TaskElementBase.h"

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

// The places of one run, with the reservations made so far.
class PlacesManager {
public:
    // Flag filters of place_indices and places.
    enum Filter { flag_set = 1, flag_clear = 2, flag_any = 3 };

    explicit PlacesManager(const std::vector<Place>& places);

    std::size_t size() const { return m_places.size(); }
    Place& operator[](std::size_t index);
    const Place& operator[](std::size_t index) const;
    // Ascending.
    std::vector<std::uint32_t> place_indices(int taken_filter, int available_filter) const;
    std::vector<Place> places(int taken_filter, int available_filter) const;

    IndexedBitset taken;
    IndexedBitset available;

private:
    std::vector<Place> m_places;
};

struct PlacesSelection {
    bool success() const {
        return !taken_places.empty() || !used_places.empty() || !hidden_places.empty();
    }

    // Reserved: marked taken and placed in the level.
    std::vector<std::uint32_t> taken_places;
    // Occupied while the element is available.
    std::vector<std::uint32_t> used_places;
    // Start hidden and appear with the element.
    std::vector<std::uint32_t> hidden_places;
};

struct CompoundCompleteObjsPlaces {
    bool found = false;
    BasicStrDup<char> presentation_data_id;
    std::uint32_t compound_place = 0;
    std::vector<std::uint32_t> part_places;
};

// fill_candidates, when given, lose the objects the element takes.
std::vector<PlacesSelection> places_selection_variants(const ObjsDataManager& manager,
                                                       const PlacesManager& places_manager,
                                                       const TaskElementBase& element,
                                                       ObjDataPtrs* fill_candidates);
// One variant drawn and reserved; false when there is none.
bool choose_places_selection(const ObjsDataManager& manager, PlacesManager& places_manager,
                             TaskElementBase& element, ObjDataPtrs& fill_candidates);

// Indices into places.
CompoundCompleteObjsPlaces get_compound_complete_objs_places(const ObjsDataManager& manager,
                                                             const TaskElementCompoundComplete& e,
                                                             const std::vector<Place>& places);
// Over the available places; indices of the manager.
CompoundCompleteObjsPlaces get_compound_complete_objs_places(const ObjsDataManager& manager,
                                                             const TaskElementCompoundComplete& e,
                                                             const PlacesManager& places_manager);

} // namespace tarvo::game::logic
