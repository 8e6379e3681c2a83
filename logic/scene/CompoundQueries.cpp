/*
 * Answers each question from the presentation data that the object's game holds under the object's
 * current presentation name. A missing game or an unknown name both become null data, which the
 * queries turn into an empty string or false. Completeness needs two sources together: the part
 * list in the data and the set bits kept by the object.
 */
#include "logic/scene/CompoundQueries.h"

#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "popcap/Skin.h"

namespace tarvo::game::logic {

namespace {

boost::shared_ptr<PresentationData> current_presentation(const MaterialObj& obj) {
    if (!obj.game())
        return boost::shared_ptr<PresentationData>();
    return obj.game()->objs_data_manager().presentation_data(obj.presentation_curr_name());
}

} // namespace

// An unknown presentation gives an empty key without any report, while a missing game is reported.
std::string obj_title_key(const MaterialObj& obj) {
    if (!obj.game()) {
        TARVO_EXPECT(obj.game());
        return std::string();
    }
    const boost::shared_ptr<PresentationData> p = current_presentation(obj);
    return p ? p->title_key.str() : std::string();
}

bool is_obj_out_compound(const MaterialObj& obj) {
    const boost::shared_ptr<PresentationData> p = current_presentation(obj);
    if (!p) {
        soft_check("obj.game() && "
                   "obj.game()->objs_data_manager().presentation_exists(obj."
                   "presentation_curr_name())");
        return false;
    }
    return p->out_type == presentation_data::out_compound;
}

bool is_obj_compound_complete(const MaterialObj& obj_out_compound) {
    const boost::shared_ptr<PresentationData> presentation_data =
        current_presentation(obj_out_compound);
    if (!presentation_data) {
        soft_check("obj_out_compound.game() && "
                   "obj_out_compound.game()->objs_data_manager().presentation_exists(obj_out_"
                   "compound.presentation_curr_name())");
        return false;
    }
    if (presentation_data->out_type != presentation_data::out_compound) {
        TARVO_EXPECT(presentation_data->out_type == presentation_data::out_compound);
        return false;
    }
    // The bits belong to the object and the parts to the data, so their counts must agree before
    // the bits mean anything. With three parts, bits 1, 1, 0 give false and 1, 1, 1 give true.
    const std::vector<bool>& bits = obj_out_compound.presentation_curr_stats().compound_parts_stats;
    if (bits.size() != presentation_data->compound_out_data.parts.size()) {
        soft_check("obj_out_compound.presentation_curr_stats().compound_parts_stats.size() == "
                   "presentation_data->compound_out_data.parts.size()");
        return false;
    }
    for (bool set : bits)
        if (!set)
            return false;
    return true;
}

// The order matters: a plain object stops at the first test and never reaches the type check that
// would report it. An object without presentation data also counts as not compound, so the answer
// is true for it.
bool is_obj_not_compound_or_complete(const MaterialObj& obj) {
    return !is_obj_out_compound(obj) || is_obj_compound_complete(obj);
}

bool compound_set_part_allowed(const GameCompoundTaskQuery& task_list, const MaterialObj* obj) {
    popcap::Skin* skin = popcap::common_skin();
    const bool only_for_task_elements =
        skin &&
        skin->bool_value("menu/game", "allow_compound_set_part_only_for_task_elements", false);
    // A null object is refused whatever the skin says. Without a skin the restriction is off; with
    // the restriction on, an empty task query refuses every object.
    if (!obj)
        return false;
    if (!only_for_task_elements)
        return true;
    return task_list && task_list(*obj);
}

} // namespace tarvo::game::logic
