/*
 * Draws random entries, places and objects for the level generators and prepares the catalogue
 * lists they draw from. The catalogue views are maps ordered by name; they are narrowed by the
 * erase functions and flattened into a vector of candidates, from which place_random_candidate
 * draws. Removal swaps the last entry into the gap, so indices into a list hold only until the
 * next removal. The number and order of draws decide the result for a given seed, so an added,
 * dropped or moved draw changes every level generated after it.
 */
#include "logic/modes/PlaceFilling.h"

#include "logic/scene/ObjQueries.h"
#include "platform/os/Random.h"

#include <algorithm>

namespace tarvo::game::logic {

namespace {

constexpr std::uint32_t none = 0xFFFFFFFFu;

} // namespace

// The cast to unsigned comes before the modulo, so the remainder can't be negative: a draw of 17
// with n 5 gives 2. Callers test for an empty list first, since n 0 would divide by zero.
std::uint32_t draw_below(std::size_t n) {
    return std::uint32_t(unsigned(os::rand()) % n);
}

// With count 40 and percentages 50 and 25, the product is 50000 and the two divisions give 5. With
// count 7 and 50 the share is 3.5, cut to 3. The upper bound is tested before the cast because
// converting a double that doesn't fit into the integer is undefined.
std::uint32_t share_count(std::size_t count, std::initializer_list<double> percentages) {
    double share = double(count);
    for (double p : percentages)
        share *= std::max(p, 0.0);
    for (std::size_t i = 0; i < percentages.size(); ++i)
        share /= 100.0;
    // Past the largest count every entry is taken anyway.
    return share >= 4294967295.0 ? none : std::uint32_t(share);
}

std::vector<std::uint32_t> sample_indices(const std::vector<std::uint32_t>& source,
                                          std::uint32_t k) {
    std::vector<std::uint32_t> result;
    // The smaller of the two sizes is reserved, as k may be the all-bits value from share_count.
    result.reserve(std::min<std::size_t>(k, source.size()));
    // Works on a copy, so the source keeps its order. From {4, 7, 9} a draw of 0 takes 4 and
    // leaves {9, 7}; a draw of 1 then takes 7.
    std::vector<std::uint32_t> work(source);
    while (result.size() < k && !work.empty()) {
        const std::uint32_t i = draw_below(work.size());
        result.push_back(work[i]);
        work[i] = work.back();
        work.pop_back();
    }
    return result;
}

std::vector<std::uint32_t> sample_objects(const std::vector<std::uint32_t>& source,
                                          std::uint32_t k) {
    return sample_indices(source, k);
}

void remove_candidate(ObjDataPtrs& candidates, std::size_t index) {
    if (index >= candidates.size())
        return;
    candidates[index] = candidates.back();
    candidates.pop_back();
}

void remove_place(std::vector<Place>& places, std::size_t index) {
    if (index >= places.size())
        return;
    places[index] = places.back();
    places.pop_back();
}

bool fits_place(const ObjsDataManager& manager, const ObjData& obj, const Place& place) {
    return has_presentation_with_keys(manager, obj, place.keys);
}

// Neither list loses the chosen pair; the caller removes both through the returned indices, which
// refer to the lists as they stand on return. The names already in the places are not looked at,
// so the caller should pass only places that are to be filled.
std::pair<std::uint32_t, std::uint32_t> place_random_candidate(const ObjsDataManager& manager,
                                                               ObjDataPtrs& candidates,
                                                               std::vector<Place>& places) {
    while (!candidates.empty() && !places.empty()) {
        const std::uint32_t c = draw_below(candidates.size());
        const boost::shared_ptr<ObjData> obj = candidates[c];
        std::vector<std::uint32_t> fitting;
        for (std::size_t p = 0; p < places.size(); ++p)
            if (obj && fits_place(manager, *obj, places[p]))
                fitting.push_back(std::uint32_t(p));
        // A null candidate fits nothing and leaves here too. Each failed round shortens the list
        // by one, so the loop ends.
        if (fitting.empty()) {
            remove_candidate(candidates, c);
            continue;
        }
        const std::uint32_t p = fitting[draw_below(fitting.size())];
        places[p].m_obj_creation_data.obj_name = obj->name;
        return {p, c};
    }
    return {none, none};
}

void thin_out_not_task_places(std::vector<Place>& places,
                              float not_everpresent_objects_percentage) {
    std::vector<std::uint32_t> optional;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (!places[i].obj_everpresent)
            optional.push_back(std::uint32_t(i));
    // Above 100 % nothing goes; the share removed is never negative.
    const double removed_share = 100.0 - double(not_everpresent_objects_percentage);
    // With 10 such places and 30 percent to keep, the removed share is 70 and 7 places go. A
    // negative percentage pushes the share above 100, and the sampler then stops once all of them
    // are picked.
    std::vector<std::uint32_t> picked =
        sample_objects(optional, share_count(optional.size(), {removed_share}));
    // Removal runs from the highest index down. Each one moves the last place into the gap, which
    // would make a higher picked index point to a different place if the lower ones went first.
    // The order of the remaining places can change.
    std::sort(picked.begin(), picked.end());
    for (auto it = picked.rbegin(); it != picked.rend(); ++it)
        remove_place(places, *it);
}

ObjsByName randomable_objs_by_name(const ObjsDataManager& manager, const KeysHolder& keys,
                                   bool takeable_only) {
    ObjsByName result;
    // Going through a map keeps one object per name and fixes the order, so the same draw picks
    // the same object on each run.
    for (const boost::shared_ptr<ObjData>& obj : manager.obj_datas_with_keys(keys, true, true))
        if (!takeable_only || has_takeable_presentation(manager, *obj))
            result[obj->name.str()] = obj;
    return result;
}

ObjsByName randomable_objs_by_name(const ObjsDataManager& manager, bool takeable_only) {
    return randomable_objs_by_name(manager, KeysHolder(), takeable_only);
}

void erase_objs_with_keys(const ObjsDataManager& manager, ObjsByName& objs,
                          const KeysHolder& keys) {
    // The iterator is taken from erase or advanced, never both, because erasing makes the old one
    // invalid. Entries with a null object are kept.
    for (auto it = objs.begin(); it != objs.end();)
        it = it->second && has_presentation_with_keys(manager, *it->second, keys) ? objs.erase(it)
                                                                                  : std::next(it);
}

void erase_presentation_objs(const ObjsDataManager&, ObjsByName& objs,
                             BasicStrDup<char> presentation_id) {
    for (auto it = objs.begin(); it != objs.end();)
        it = it->second && has_presentation(*it->second, presentation_id) ? objs.erase(it)
                                                                          : std::next(it);
}

ObjDataPtrs objs_map_values(const ObjsByName& objs) {
    ObjDataPtrs result;
    result.reserve(objs.size());
    for (const auto& entry : objs)
        result.push_back(entry.second);
    return result;
}

// A place counts as free while its object name is empty, so a name written by
// place_random_candidate takes it out of the count.
std::int32_t free_places_count(const std::vector<Place>& places) {
    std::int32_t count = 0;
    for (const Place& place : places)
        if (place.m_obj_creation_data.obj_name.empty())
            ++count;
    return count;
}

} // namespace tarvo::game::logic
