/*
 * Builds a play whose task list is made of pictures, and loads, checks and stores the
 * presentations behind them. Generation works on a copy of the places: a place whose object is
 * settled leaves the copy, while a pool of candidates by name shrinks alongside to hold back
 * objects already in play. Tasks from the listed presentations come first, then the remaining
 * fixed objects, then top-up tasks, then random filling; thinning comes last. Each object handed
 * out adds one bit to a parallel list telling whether it is a task, and the thinning relies on
 * both staying in step.
 */
#include "logic/modes/NecessaryObjectsImages.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "logic/game/Game.h"
#include "logic/modes/MarkingByMatching.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsGlobals.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TasksListImages.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>

namespace tarvo::game::logic {

namespace {

Factory<NecessaryObjectsImages>
    g_images_objs_factory("class tarvo::game::logic::NecessaryObjectsImages");

// The picture of a task shows the object as it lies: the first placement's angle and flips.
TasksListImages::Item image_item(BasicStrDup<char> presentation, const Place& place) {
    TasksListImages::Item item;
    item.presentation_name = presentation;
    // Without any placement the item keeps its default angle and flips; front() must not be called
    // on an empty list.
    const ObjPlacements& positions = place.all_possible_positions();
    if (!positions.empty()) {
        item.angle = positions.front().drawing_params.angle;
        item.reflected_hor = positions.front().drawing_params.carried_flag_2;
        item.reflected_ver = positions.front().drawing_params.carried_flag_3;
    }
    return item;
}

ObjCreationData with_obj(const Place& place, const StrDup& name) {
    // Only the returned copy gets the name. The place may still be unnamed here, because the
    // search for a free place reports its object without writing it into the place.
    ObjCreationData data = place.m_obj_creation_data;
    data.obj_name = name;
    return data;
}

} // namespace

void NecessaryObjectsImages::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    io::write_pod1(out, std::uint8_t(0));
    // Stored as a plain 32-bit number, so the 4 a default instance starts with goes through a
    // write and a read unchanged.
    io::write_pod4(out, image_type);
    io::write_pod4(out, std::int32_t(presentation_names.size()));
    for (const BasicStrDup<char>& name : presentation_names) {
        if (!out.good())
            return;
        out.write_string(name.str());
    }
}

void NecessaryObjectsImages::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t type = 0;
    io::read_pod4(in, type);
    std::int32_t count = 0;
    if (!io::read_count(in, count) || !in.check_length(count, 4, "Presentation name count"))
        return;
    // Names gather in a local list and both members are set together at the end, so a stream that
    // fails midway leaves the old image type and names. The base fields have been read by then and
    // are not rolled back.
    std::vector<BasicStrDup<char>> names;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        std::string name;
        in.read_string(name);
        names.push_back(BasicStrDup<char>(name));
    }
    if (in.fail())
        return;
    image_type = type;
    presentation_names = names;
}

bool NecessaryObjectsImages::is_data_correct(const ObjsDataManager& objs_data_manager) {
    ProfileScope scope("NecessaryObjectsImages::is_data_correct");
    // The query has the same flags as the generator's search for a free place, so passing means
    // that search has at least one object to try for each presentation. An empty list passes.
    for (const BasicStrDup<char>& name : presentation_names)
        if (objs_data_manager.objs_with_presentation(name, false, true).empty()) {
            lib::soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item = "
                            "false \xe8 presentation_name = " +
                            name.str());
            return false;
        }
    return true;
}

void NecessaryObjectsImages::save_xml(popcap::xml::Document&, const std::string&) const {
    throw_exception("NOT IMPLEMENTED");
}

void NecessaryObjectsImages::load_xml(const popcap::xml::Document& document,
                                      const std::string& path) {
    NecessaryObjects::load_xml(document, path);
    // Cleared before the node is looked up, so a missing node leaves an empty list and not the
    // names of an earlier load.
    presentation_names.clear();
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    for (const std::string& name : load_obj_names_xml(*node, "presentation_name"))
        presentation_names.push_back(BasicStrDup<char>(name));
}

void NecessaryObjectsImages::apply_to_marking(const ObjsDataManager& objs_data_manager,
                                              const popcap::xml::Document& document,
                                              const std::string& path, std::list<Place>& places) {
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "obj")
            continue;
        const popcap::xml::Attribute* name = child->find_attribute("presentation_name");
        const popcap::xml::Attribute* group = child->find_attribute("score_group");
        if (!name || !group)
            continue;
        const BasicStrDup<char> id(to_narrow(name->value));
        // atoi yields 0 for text that does not start with a number, so such an entry sets the
        // place's group to 0.
        const std::int32_t score = std::atoi(to_narrow(group->value).c_str());
        Place* found = nullptr;
        for (Place& place : places) {
            const StrDup& obj_name = place.m_obj_creation_data.obj_name;
            if (!objs_data_manager.obj_data_exists(obj_name)) {
                lib::soft_check("objs_data_manager.exist(" + obj_name.str() + ")");
                continue;
            }
            if (obj_has_presentation(objs_data_manager, obj_name, id)) {
                // The first match ends the search. Two entries naming the same presentation
                // therefore write to the same place, and the later one's score stays.
                found = &place;
                break;
            }
        }
        if (found)
            found->m_obj_creation_data.score_group = score;
        else
            lib::soft_check("Could not find place with presentation_name = " + id.str());
    }
}

bool NecessaryObjectsImages::check_marking(Game& game, const std::vector<Place>& places) {
    ProfileScope scope("NecessaryObjectsImages::check_marking");
    const ObjsDataManager& manager = game.objs_data_manager();
    // The presentations still to be hosted. A fixed object strikes off at most one of them, the
    // first it shows, so a name listed twice needs two objects.
    std::vector<BasicStrDup<char>> names = presentation_names;
    std::vector<Place> free;
    ObjsByName pool = randomable_objs_by_name(manager, true);
    for (const Place& place : places) {
        const StrDup& obj_name = place.m_obj_creation_data.obj_name;
        if (obj_name.empty()) {
            free.push_back(place);
            continue;
        }
        const auto shown =
            std::find_if(names.begin(), names.end(), [&](const BasicStrDup<char>& name) {
                return obj_has_presentation(manager, obj_name, name);
            });
        if (shown != names.end()) {
            // Once a presentation is settled, no other object showing it may count as an extra;
            // the generator narrows its pool in the same way.
            erase_presentation_objs(manager, pool, *shown);
            names.erase(shown);
        } else {
            pool.erase(obj_name.str());
        }
    }
    std::vector<ObjDataPtrs> required;
    for (const BasicStrDup<char>& name : names)
        required.push_back(manager.objs_with_presentation(name, true, true));
    // Measured against the whole list, not the names left over: 10 needed with 7 listed asks for 3
    // extras, 5 needed with 7 listed gives -2 and is raised to 0. Fixed objects showing nothing
    // listed do not lower the number, since the generator makes no tasks of them. The 64-bit
    // subtraction cannot overflow, even for a very negative need.
    const std::int64_t extra =
        std::int64_t(task_list_elements_need()) - std::int64_t(presentation_names.size());
    return check_marking_by_matching(manager, required, objs_map_values(pool),
                                     std::int32_t(std::max<std::int64_t>(extra, 0)), free);
}

PlaceForPresentation random_place_for_presentation(const ObjsDataManager& manager,
                                                   const std::vector<Place>& work,
                                                   BasicStrDup<char> presentation_id) {
    const ObjDataPtrs objs = manager.objs_with_presentation(presentation_id, false, true);
    std::vector<std::pair<std::uint32_t, ObjDataPtrs>> kept;
    for (std::size_t i = 0; i < work.size(); ++i) {
        if (!work[i].m_obj_creation_data.obj_name.empty())
            continue;
        ObjDataPtrs fitting;
        for (const boost::shared_ptr<ObjData>& obj : objs)
            if (obj && fits_place(manager, *obj, work[i]))
                fitting.push_back(obj);
        // A place is entered once however many objects fit it, so having more fitting objects does
        // not give it more entries in the draw. When no place is kept, the function returns
        // without drawing.
        if (!fitting.empty())
            kept.emplace_back(std::uint32_t(i), fitting);
    }
    PlaceForPresentation result;
    if (kept.empty())
        return result;
    const auto& chosen = kept[draw_below(kept.size())];
    result.found = true;
    result.place_index = chosen.first;
    result.obj_name = chosen.second[draw_below(chosen.second.size())]->name;
    return result;
}

PlacedCandidate place_random_candidate_obj(const ObjsDataManager& manager,
                                           std::vector<ObjCreationData>& objs,
                                           ObjDataPtrs& candidates, std::vector<Place>& work) {
    PlacedCandidate result;
    const std::pair<std::uint32_t, std::uint32_t> placed =
        place_random_candidate(manager, candidates, work);
    // An index past the end means that nothing was placed; result.obj stays null and the callers
    // test for that.
    if (placed.first >= work.size())
        return result;
    const Place& place = work[placed.first];
    if (!manager.obj_data_exists(place.m_obj_creation_data.obj_name))
        lib::soft_check("objs_data_manager.exist(place.obj_name())");
    objs.push_back(place.m_obj_creation_data);
    result.obj = candidates[placed.second];
    // Copied before the removals below: place refers into work, and placed.first no longer stands
    // for it afterwards.
    result.place = place;
    remove_place(work, placed.first);
    remove_candidate(candidates, placed.second);
    return result;
}

boost::shared_ptr<ObjData> place_random_candidate_obj_ref(const ObjsDataManager& manager,
                                                          std::vector<ObjCreationData>& objs,
                                                          ObjDataPtrs& candidates,
                                                          std::vector<Place>& work) {
    return place_random_candidate_obj(manager, objs, candidates, work).obj;
}

void remove_candidates_with_presentation(const ObjsDataManager&, ObjDataPtrs& candidates,
                                         BasicStrDup<char> presentation_id) {
    // Runs from the back so that a removal only disturbs indices already checked. The decrement
    // inside the condition lets the unsigned index reach 0 without wrapping.
    for (std::size_t i = candidates.size(); i-- > 0;)
        if (candidates[i] && has_presentation(*candidates[i], presentation_id))
            remove_candidate(candidates, i);
}

void remove_not_everpresent_objs(GeneratedLevelContent& out, const std::vector<bool>& everpresents,
                                 const std::vector<bool>& in_task,
                                 float not_everpresent_objects_percentage) {
    const std::size_t objs_num = out.objs.size();
    if (objs_num != everpresents.size() || objs_num != in_task.size()) {
        lib::soft_check("objs_num == everpresents.size() && objs_num == in_task.size()");
        return;
    }
    // n counts tasks too, but only the others can be drawn. With 10 entries not everpresent, 4 of
    // them tasks, and 70 % to keep, the 30 % to remove is 3 entries, taken from the 6 that are no
    // tasks.
    std::size_t n = 0;
    std::vector<std::uint32_t> eligible;
    for (std::size_t i = 0; i < objs_num; ++i) {
        if (everpresents[i])
            continue;
        ++n;
        if (!in_task[i])
            eligible.push_back(std::uint32_t(i));
    }
    std::vector<std::uint32_t> chosen =
        sample_objects(eligible, share_count(n, {100.0 - not_everpresent_objects_percentage}));
    // Each gap is filled with the last entry, so the highest index must go first. From entries 0
    // to 5 with 1 and 5 chosen, 5 is dropped, then 4 moves to 1, leaving 0, 4, 2, 3. In ascending
    // order, index 5 would already lie past the end at its turn. The two flag lists are not
    // adjusted and no longer match out.objs afterwards.
    std::sort(chosen.begin(), chosen.end());
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        out.objs[*it] = out.objs.back();
        out.objs.pop_back();
    }
}

void NecessaryObjectsImages::generate_objs(GeneratedLevelContent& out, Game& game,
                                           const std::vector<Place>& places,
                                           const std::vector<bool>&,
                                           float random_filling_percentage,
                                           float not_everpresent_objects_percentage) {
    const ObjsDataManager& manager = game.objs_data_manager();
    std::vector<Place> work(places);
    const std::size_t n_all = places.size();
    const std::int32_t need = task_list_elements_need();
    // Compared unsigned, like the sampler's count: a negative need asks for everything.
    const std::uint32_t wanted = config_check_level_complete_ability
                                     ? std::uint32_t(presentation_names.size())
                                     : std::uint32_t(need);
    std::vector<std::uint32_t> indices(presentation_names.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint32_t(i);
    // With 8 presentations, a need of 5 picks 5 of them; a need of 10 can pick only 8, and the
    // top-up loop tries to supply the other 2.
    const std::vector<std::uint32_t> chosen = sample_indices(indices, wanted);

    out.objs.clear();
    const auto list = boost::make_shared<TasksListImages>();
    list->set_output_group_0_capacity(output_group);
    out.task_list = list;
    std::vector<bool> in_task;
    ObjsByName pool = randomable_objs_by_name(manager, true);

    for (std::uint32_t index : chosen) {
        if (work.empty())
            break;
        const BasicStrDup<char> presentation = presentation_names[index];
        // Indices are collected anew for each presentation because each task placed removes an
        // entry from work. A place already holding a matching object is preferred to a free one.
        std::vector<std::uint32_t> marked;
        for (std::size_t i = 0; i < work.size(); ++i) {
            const StrDup& name = work[i].m_obj_creation_data.obj_name;
            if (!name.empty() && obj_has_presentation(manager, name, presentation))
                marked.push_back(std::uint32_t(i));
        }
        std::uint32_t at = 0;
        StrDup name;
        if (!marked.empty()) {
            at = marked[draw_below(marked.size())];
            name = work[at].m_obj_creation_data.obj_name;
        } else {
            const PlaceForPresentation found =
                random_place_for_presentation(manager, work, presentation);
            at = found.place_index;
            name = found.obj_name;
        }
        // Neither a marked nor a free place can show this presentation. It is dropped, and the
        // top-up below may supply another task in its stead.
        if (name.empty())
            continue;
        list->add_item(image_item(presentation, work[at]));
        out.objs.push_back(with_obj(work[at], name));
        in_task.push_back(true);
        erase_presentation_objs(manager, pool, presentation);
        // Comes last in the step, since the item and the object record above are both read from
        // work[at].
        remove_place(work, at);
    }

    // Fixed objects that became no task are still part of the play. Afterwards work holds free
    // places only, and the pool has none of these objects. The index stays put after a removal
    // because another place may now stand there.
    for (std::size_t i = 0; i < work.size();) {
        const StrDup name = work[i].m_obj_creation_data.obj_name;
        if (name.empty()) {
            ++i;
            continue;
        }
        out.objs.push_back(work[i].m_obj_creation_data);
        in_task.push_back(false);
        pool.erase(name.str());
        remove_place(work, i);
    }

    ObjDataPtrs candidates = objs_map_values(pool);
    // A negative need is a huge number here, -1 being 4294967295, so topping up then goes on until
    // places or candidates run out.
    while (!candidates.empty() && !work.empty() && list->size() < wanted) {
        const PlacedCandidate placed =
            place_random_candidate_obj(manager, out.objs, candidates, work);
        if (!placed.obj)
            break;
        in_task.push_back(true);
        const BasicStrDup<char> presentation = first_presentation_name(*placed.obj);
        list->add_item(image_item(presentation, placed.place));
        // Keeps a later top-up task from asking for the same picture.
        remove_candidates_with_presentation(manager, candidates, presentation);
    }

    while (!candidates.empty() && !work.empty()) {
        // Tasks and fixed objects count towards the share. With 20 places and 50 %, filling goes
        // on at 9 used places and stops at 10. work is not empty here, so n_all is not 0.
        if (!(static_cast<long double>(random_filling_percentage) / 100 >
              static_cast<long double>(n_all - work.size()) / n_all))
            break;
        if (place_random_candidate_obj_ref(manager, out.objs, candidates, work))
            in_task.push_back(false);
    }

    // An object without a takeable presentation counts as everpresent. The list is built from the
    // finished out.objs, giving it the same length as in_task.
    std::vector<bool> everpresents;
    for (const ObjCreationData& obj : out.objs)
        everpresents.push_back(!obj_has_takeable_presentation(manager, obj.obj_name));
    remove_not_everpresent_objs(out, everpresents, in_task, not_everpresent_objects_percentage);
}

} // namespace tarvo::game::logic
