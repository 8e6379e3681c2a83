/*
 * Decides whether two objects make a pair, and saves the pairs mode as a single version byte.
 * is_pair starts from live objects: it looks up their current presentations in the game's data
 * manager and passes them with the object data to objs_form_pair, which applies the rule to plain
 * data and needs no game.
 */
#include "logic/ModeSearchPairs.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/PlayParams.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

void ModeSearchPairs::set_game(Game* game) {
    m_game = game;
}

bool ModeSearchPairs::on_click(const math::Point2<float>&) {
    return false;
}

void ModeSearchPairs::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
}

void ModeSearchPairs::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

bool objs_form_pair(const ObjData& obj0, const PresentationData& presentation0, const ObjData& obj1,
                    const PresentationData& presentation1, int task_mode) {
    if (obj0.kind == obj_kind_dynamic || obj1.kind == obj_kind_dynamic)
        return false;
    if (!presentation0.takeable || !presentation1.takeable)
        return false;
    switch (task_mode) {
    case search_pairs_task_mode_titles:
        return presentation0.title_key == presentation1.title_key;
    case search_pairs_task_mode_num:
        // Equal titles are not enough here: two objects titled "cup" with different key sets pair
        // in titles mode but not in this one.
        return presentation0.title_key == presentation1.title_key &&
               presentation0.keys.equals(presentation1.keys);
    default:
        return false;
    }
}

bool is_pair(const MaterialObj* obj0, const MaterialObj* obj1, int task_mode) {
    // An object would match its own title and keys, so the same pointer twice is refused first.
    if (!obj0 || !obj1 || obj0 == obj1)
        return false;
    if (!obj0->game()) {
        lib::soft_check("obj0->game()");
        return false;
    }
    // Both names are looked up through the first object's game, so the two objects must belong to
    // the same one.
    const ObjsDataManager& objs_data_manager = obj0->game()->objs_data_manager();
    const ObjsDataManager::PresentationPtr p0 =
        objs_data_manager.presentation_data(obj0->presentation_curr_name());
    const ObjsDataManager::PresentationPtr p1 =
        objs_data_manager.presentation_data(obj1->presentation_curr_name());
    if (!p0 || !p1) {
        lib::soft_check("objs_data_manager.presentation_exists(presentation_name_0) && "
                        "objs_data_manager.presentation_exists(presentation_name_1)");
        return false;
    }
    const ObjData* d0 = obj0->obj_data();
    const ObjData* d1 = obj1->obj_data();
    // Missing object data means no pair and, unlike a missing presentation, is not reported.
    return d0 && d1 && objs_form_pair(*d0, *p0, *d1, *p1, task_mode);
}

} // namespace tarvo::game::logic
