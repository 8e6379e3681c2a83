// One seed gives one level: every draw is one call of the game's generator, in a fixed order,
// over the places in marking order and the candidates in name order.
#include "logic/modes/NecessaryObjectsDifferences.h"

#include "base/error/Exception.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/modes/MarkingByMatching.h"
#include "logic/modes/PlaceFilling.h"
#include "logic/tasks/TasksListDifferences.h"
#include "platform/os/Random.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<NecessaryObjectsDifferences>
    g_differences_objs_factory("class tarvo::game::logic::NecessaryObjectsDifferences");

// Gives one random free place a random candidate that fits it; a drawn place that no candidate
// fits stays empty and leaves the free list.
bool assign_random_object(const ObjsDataManager& manager, ObjsByName& candidates,
                          std::vector<Place>& places, std::vector<std::uint32_t>& free) {
    while (!candidates.empty() && !free.empty()) {
        const std::uint32_t k = draw_below(free.size());
        Place& place = places[free[k]];
        free[k] = free.back();
        free.pop_back();
        std::vector<ObjsByName::iterator> fitting;
        for (auto it = candidates.begin(); it != candidates.end(); ++it)
            if (it->second && fits_place(manager, *it->second, place))
                fitting.push_back(it);
        if (fitting.empty())
            continue;
        const ObjsByName::iterator chosen = fitting[draw_below(fitting.size())];
        place.m_obj_creation_data.obj_name = chosen->second->name;
        candidates.erase(chosen);
        return true;
    }
    return false;
}

// single: one window drawn at random; otherwise both, 0 first.
void add_to_windows(GeneratedLevelContent& out, const Place& place, bool single) {
    const ObjCreationData& record = place.m_obj_creation_data;
    if (single) {
        out.objs.push_back(ObjCreationData::from_place(record.obj_name, record, os::rand() % 2));
        return;
    }
    for (std::int32_t w = 0; w < 2; ++w)
        out.objs.push_back(ObjCreationData::from_place(record.obj_name, record, w));
}

// A fixed place's object is no candidate; the free places' indices in place order.
std::vector<std::uint32_t> free_places(const std::vector<Place>& places, ObjsByName& candidates) {
    std::vector<std::uint32_t> free;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const StrDup& name = places[i].m_obj_creation_data.obj_name;
        if (name.empty())
            free.push_back(std::uint32_t(i));
        else
            candidates.erase(name.str());
    }
    return free;
}

} // namespace

void NecessaryObjectsDifferences::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    io::write_pod1(out, std::uint8_t(0));
}

void NecessaryObjectsDifferences::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

void NecessaryObjectsDifferences::save_xml(popcap::xml::Document&, const std::string&) const {
    throw_exception("NOT IMPLEMENTED");
}

bool NecessaryObjectsDifferences::check_marking(Game& game, const std::vector<Place>& places) {
    const std::int32_t need = task_list_elements_need();
    const ObjsDataManager& manager = game.objs_data_manager();
    ObjsByName candidates = randomable_objs_by_name(manager, false);
    const std::vector<std::uint32_t> free = free_places(places, candidates);
    const std::uint32_t exists = std::uint32_t(places.size() - free.size());
    // Unsigned: a negative need never passes here.
    if (exists >= std::uint32_t(need))
        return true;
    std::vector<Place> free_list;
    for (std::uint32_t i : free)
        free_list.push_back(places[i]);
    return check_marking_by_matching(manager, {}, objs_map_values(candidates),
                                     need - std::int32_t(exists), free_list);
}

void NecessaryObjectsDifferences::generate_objs(GeneratedLevelContent& out, Game& game,
                                                const std::vector<Place>& places_,
                                                const std::vector<bool>&,
                                                float random_filling_percentage,
                                                float not_everpresent_objects_percentage) {
    const ObjsDataManager& manager = game.objs_data_manager();
    std::vector<Place> places = places_;
    const std::size_t e = places.size();
    out.objs.clear();
    out.task_list.reset();

    ObjsByName candidates = randomable_objs_by_name(manager, false);
    std::vector<std::uint32_t> free = free_places(places, candidates);
    std::size_t used = e - free.size();
    // With no places 0 / 0 is no number, and never less than the share.
    while (static_cast<long double>(used) / static_cast<long double>(e) <
           double(random_filling_percentage) / 100.0) {
        if (!assign_random_object(manager, candidates, places, free))
            break;
        ++used;
    }

    // a: the difference candidates; b: what always stands in both windows.
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> b;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const StrDup& name = places[i].m_obj_creation_data.obj_name;
        if (name.empty())
            continue;
        const ObjsDataManager::ObjDataPtr data = manager.obj_data(name);
        if (!data)
            continue;
        const std::vector<BasicStrDup<char>> presentations = data->presentation_names();
        const ObjsDataManager::PresentationPtr first =
            presentations.empty() ? nullptr : manager.presentation_data(presentations.front());
        // An object without a known first presentation cannot be shown as a difference.
        if (data->item || !first || !first->takeable)
            b.push_back(std::uint32_t(i));
        else
            a.push_back(std::uint32_t(i));
    }

    const std::int32_t need = task_list_elements_need();
    const auto lo =
        std::int32_t(static_cast<long double>(a.size()) * not_everpresent_objects_percentage / 100);
    const std::uint32_t count =
        std::uint32_t(need) >= std::uint32_t(lo) ? std::uint32_t(need) : std::uint32_t(lo);
    std::uint32_t n = 0;
    for (std::uint32_t chosen : sample_objects(a, count)) {
        const bool difference = n < std::uint32_t(need);
        add_to_windows(out, places[chosen], difference);
        if (difference)
            ++n;
    }
    for (std::uint32_t i : b)
        add_to_windows(out, places[i], false);

    const auto list = boost::make_shared<TasksListDifferences>(n);
    list->set_output_group_0_capacity(output_group);
    out.task_list = list;
    out.output_group_0_capacity = output_group;
}

} // namespace tarvo::game::logic
