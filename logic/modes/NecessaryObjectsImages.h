#pragma once
// The by-image mode's data and generator: the presentations that may become tasks. The
// generator picks num of them, puts an object showing each on a marked or a free place, tops
// the task list up with random objects when presentations are missing, fills further places at
// random and takes away a share of the objects that are neither tasks nor always present.
#include "base/util/StrDup.h"
#include "logic/modes/NecessaryObjects.h"
#include "logic/modes/PlaceFilling.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class ObjsDataManager;

// How the task list draws its pictures.
enum ImageType { image_type_contour = 0, image_type_icon = 1, image_type_part = 2 };

class NecessaryObjectsImages : public NecessaryObjects {
public:
    // The stream's empty instance: no image type yet.
    NecessaryObjectsImages() = default;
    explicit NecessaryObjectsImages(ImageType type) : image_type(type) {}

    // The base record, version byte 0, the image type, the presentation names.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Whether the marking can host every listed presentation that it does not show yet, and
    // num objects in all.
    bool check_marking(Game& game, const std::vector<Place>& places) override;
    // usage is not used.
    void generate_objs(GeneratedLevelContent& out, Game& game, const std::vector<Place>& places,
                       const std::vector<bool>& usage, float random_filling_percentage,
                       float not_everpresent_objects_percentage) override;
    // Every listed presentation belongs to an object of the catalogue that is no item.
    bool is_data_correct(const ObjsDataManager& objs_data_manager) override;
    // Throws "NOT IMPLEMENTED".
    void save_xml(popcap::xml::Document& document, const std::string& path) const override;
    // The base fields, then "obj0", "obj1", ... and the "obj" children's "presentation_name".
    void load_xml(const popcap::xml::Document& document, const std::string& path) override;
    // The "score_group" of every "obj" child with a "presentation_name" goes to the first place
    // whose object has that presentation.
    void apply_to_marking(const ObjsDataManager& objs_data_manager,
                          const popcap::xml::Document& document, const std::string& path,
                          std::list<Place>& places) override;

    std::int32_t image_type = 4;
    std::vector<BasicStrDup<char>> presentation_names;
};

struct PlaceForPresentation {
    bool found = false;
    std::uint32_t place_index = 0;
    // Empty when nothing was found.
    StrDup obj_name;
};

// A free work place with an object (no item) of that presentation that fits it: the place is
// drawn first, then one of its fitting objects. The place is not changed.
PlaceForPresentation random_place_for_presentation(const ObjsDataManager& manager,
                                                   const std::vector<Place>& work,
                                                   BasicStrDup<char> presentation_id);

struct PlacedCandidate {
    // Null when nothing was placed.
    boost::shared_ptr<ObjData> obj;
    // The place as it was chosen, carrying the object's name.
    Place place;
};

// place_random_candidate, then the object joins objs and both the place and the candidate
// leave their lists.
PlacedCandidate place_random_candidate_obj(const ObjsDataManager& manager,
                                           std::vector<ObjCreationData>& objs,
                                           ObjDataPtrs& candidates, std::vector<Place>& work);
boost::shared_ptr<ObjData> place_random_candidate_obj_ref(const ObjsDataManager& manager,
                                                          std::vector<ObjCreationData>& objs,
                                                          ObjDataPtrs& candidates,
                                                          std::vector<Place>& work);
void remove_candidates_with_presentation(const ObjsDataManager& manager, ObjDataPtrs& candidates,
                                         BasicStrDup<char> presentation_id);
// Takes away, at random, all but not_everpresent_objects_percentage % of the entries that are
// not everpresent (tasks counted, though never taken away). One bit per entry of out.objs in
// both lists; otherwise the soft check and nothing changes.
void remove_not_everpresent_objs(GeneratedLevelContent& out, const std::vector<bool>& everpresents,
                                 const std::vector<bool>& in_task,
                                 float not_everpresent_objects_percentage);

} // namespace tarvo::game::logic
