/*
 * Runs the selection and taking of object pairs and holds the rule for what makes a pair. A click
 * either takes an item, completes a pair with the selected object, or moves the selection. A
 * completed pair is first stored as pending and then both objects are taken; each take comes back
 * as a packet that marks its half, and the second mark hands the pair to the task list and drops
 * it. Pending pairs and the selection are saved and restored, while the game binding and its
 * subscription must be set up again through set_game.
 */
#include "logic/modes/ModeSearchPairs.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TasksListPairs.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

Factory<ModeSearchPairs> g_mode_factory("class tarvo::game::logic::ModeSearchPairs");

// Not dynamic, with a current presentation the catalogue knows and that may be taken.
bool can_be_selected(const Game& game, const MaterialObj& obj) {
    // Without catalogue data the kind is unknown, so such an object cannot be selected.
    const ObjData* data = obj.obj_data();
    if (!data || data->kind == obj_kind_dynamic)
        return false;
    const ObjsDataManager::PresentationPtr presentation =
        game.objs_data_manager().presentation_data(obj.presentation_curr_name());
    return presentation && presentation->takeable;
}

bool take(Game& game, const boost::shared_ptr<MaterialObj>& obj) {
    return game.take(obj.get(), nullptr);
}

} // namespace

// The fields are listed by hand to leave out the client, so a new field must be added here too or
// copies will start with its default value.
ModeSearchPairs::ModeSearchPairs(const ModeSearchPairs& other)
    : io::Object(other), m_game(other.m_game), m_selected(other.m_selected),
      m_pairs(other.m_pairs) {}

void ModeSearchPairs::set_game(Game* game) {
    if (m_game)
        lib::soft_check("!m_game");
    m_game = game;
    // A second binding must not hear each take twice.
    m_client.disconnect_all();
    // The game pointer is already set at this point, so after a failed connection clicks still
    // work but no take is reported and pending pairs stay unfinished.
    if (!m_client.connect_to_game(game))
        return;
    m_client.subscribe(GamePacketType::take_obj,
                       [this](const GameAction& packet) { on_take_obj(packet); });
}

TasksListPairs* ModeSearchPairs::task_list() const {
    if (!m_game) {
        lib::soft_check("m_game");
        return nullptr;
    }
    auto* list = dynamic_cast<TasksListPairs*>(m_game->task_list().get());
    if (!list)
        lib::soft_check("tasks_list");
    return list;
}

bool ModeSearchPairs::on_click(const math::Point2<float>& pos) {
    if (!m_game) {
        lib::soft_check("m_game");
        return false;
    }
    // All objects under the click are searched for an item or a partner before the selection may
    // change. If A is selected and the click hits B in front of a partner of A, the pair is taken
    // and B is not selected.
    const ObjsMap::SearchResult candidates = m_game->objs_map().find(*m_game, pos);
    for (const boost::weak_ptr<MaterialObj>& weak : candidates) {
        const boost::shared_ptr<MaterialObj> obj = weak.lock();
        if (!obj || !m_game->is_obj_clickable_now(*obj))
            continue;
        const ObjData* data = obj->obj_data();
        // An item needs no partner and is taken at once. The click counts as handled even if the
        // game refuses the take.
        if (data && data->item) {
            take(*m_game, obj);
            return true;
        }
        // With nothing selected, or a selected object that no longer exists, the lock gives null
        // and no pair is found.
        if (is_wanted_pair(m_selected.lock(), obj)) {
            take_pair_objs(m_selected, obj);
            return true;
        }
    }
    if (candidates.empty())
        return false;
    // From here on only the front candidate matters; if it is not clickable, those behind it are
    // not tried.
    const boost::shared_ptr<MaterialObj> first = candidates.front().lock();
    if (!first || !m_game->is_obj_clickable_now(*first))
        return false;
    bool selection_changed = false;
    // Clicking the selected object again changes nothing, so that click counts only if the object
    // itself reacts.
    if (can_be_selected(*m_game, *first) && m_selected.lock() != first) {
        m_selected = first;
        selection_changed = true;
    }
    const bool clicked = first->on_click();
    return clicked || selection_changed;
}

bool ModeSearchPairs::is_wanted_pair(const boost::shared_ptr<MaterialObj>& obj0,
                                     const boost::shared_ptr<MaterialObj>& obj1) const {
    const TasksListPairs* list = task_list();
    if (!list)
        lib::soft_check("task_list()");
    // The null tests must come first, as the later terms dereference both objects and the list.
    return obj0 && obj1 && obj0 != obj1 && is_obj_in_takeable_state(*obj0) &&
           is_obj_in_takeable_state(*obj1) && list && list->want_take_pair(*obj0, *obj1);
}

std::pair<int, int> ModeSearchPairs::find_pair(const MaterialObj* obj) const {
    // An expired entry also locks to null, so a null argument would otherwise match a dead half of
    // some pair.
    if (!obj)
        return {-1, -1};
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const PairData& pair_data = m_pairs[i];
        if (pair_data.objs[0].obj.expired() && pair_data.objs[1].obj.expired())
            lib::soft_check("!pair_data.objs[0].obj.expired() || !pair_data.objs[1].obj.expired()");
        for (int e = 0; e < 2; ++e)
            if (pair_data.objs[e].obj.lock().get() == obj)
                return {int(i), e};
    }
    return {-1, -1};
}

void ModeSearchPairs::take_pair_objs(const boost::weak_ptr<MaterialObj>& obj0,
                                     const boost::weak_ptr<MaterialObj>& obj1) {
    // These locks keep both objects alive until the function ends, even if the first take makes
    // the game drop one of them or the selection passed in changes.
    const boost::shared_ptr<MaterialObj> o0 = obj0.lock();
    const boost::shared_ptr<MaterialObj> o1 = obj1.lock();
    if (!m_game || !o0 || !o1) {
        lib::soft_check("m_game && !obj0.expired() && !obj1.expired()");
        return;
    }
    const std::pair<int, int> r0 = find_pair(o0.get());
    const std::pair<int, int> r1 = find_pair(o1.get());
    if (r0 != r1)
        lib::soft_check("obj0_pair_index == obj1_pair_index");
    // The pair is stored before the takes so that their reports find it. If either object is
    // already pending, nothing is added, which keeps an object out of two pairs.
    if (r0.first < 0 && r1.first < 0) {
        PairData pair_data;
        pair_data.objs[0].obj = o0;
        pair_data.objs[1].obj = o1;
        m_pairs.push_back(pair_data);
    }
    // A refused take leaves its entry waiting; a later take of the object reports into it.
    take(*m_game, o0);
    take(*m_game, o1);
}

void ModeSearchPairs::on_take_obj(const GameAction& packet) {
    const GameActionTakeObj* data = packet.data<GameActionTakeObj>();
    if (!data) {
        lib::soft_check("game_action.data<GameActionTakeObj>()");
        return;
    }
    // Takes of items and other objects outside a pending pair give -1 and are ignored here.
    const std::pair<int, int> found = find_pair(data->obj);
    if (found.first < 0 || std::size_t(found.first) >= m_pairs.size())
        return;
    PairData& pair_data = m_pairs[std::size_t(found.first)];
    pair_data.objs[found.second].taken = true;
    // The index 1 - second is the other half: 0 gives 1 and 1 gives 0. The first report of a pair
    // stops here, and the second goes on.
    if (!pair_data.objs[1 - found.second].taken)
        return;
    TasksListPairs* list = task_list();
    const boost::shared_ptr<MaterialObj> obj0 = pair_data.objs[0].obj.lock();
    const boost::shared_ptr<MaterialObj> obj1 = pair_data.objs[1].obj.lock();
    if (!list || !obj0 || !obj1)
        lib::soft_check("task_list() && !pair_data.objs[0].obj.expired() && "
                        "!pair_data.objs[1].obj.expired()");
    else
        list->take_pair(*obj0, *obj1);
    // The pending pairs keep no order.
    m_pairs[std::size_t(found.first)] = m_pairs.back();
    // The last pair now also fills the finished slot, so the end is cut off: A, B, C with A
    // finished becomes C, B. If the finished pair was the last one, it is copied onto itself and
    // simply removed.
    m_pairs.pop_back();
}

// The field order must match read exactly. Each pair carries its own version byte, 0, besides that
// of the record.
void ModeSearchPairs::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    io::write_shared(out, m_selected);
    io::write_pod4(out, std::int32_t(m_pairs.size()));
    for (const PairData& pair_data : m_pairs) {
        if (!out.good())
            return;
        io::write_pod1(out, std::uint8_t(0));
        io::write_shared(out, pair_data.objs[0].obj);
        io::write_shared(out, pair_data.objs[1].obj);
        io::write_pod1(out, pair_data.objs[0].taken);
        io::write_pod1(out, pair_data.objs[1].taken);
    }
}

void ModeSearchPairs::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // The selection is read before the version is tested, because version 0 records contain it
    // too.
    io::read_shared(in, m_selected);
    m_pairs.clear();
    if (in.fail() || version < 1)
        return;
    // The 11 used below is 1 + 2 * 4 + 2 bytes, so a count of 3 claims at least 33.
    std::int32_t count = 0;
    // A pair takes at least its version byte, two references and two flags.
    if (!io::read_count(in, count) || !in.check_length(count, 11, "Pending pair count"))
        return;
    // Pairs are gathered in a local list, so a record that breaks off midway leaves no pending
    // pairs instead of a partial set.
    std::vector<PairData> pairs;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        PairData pair_data;
        std::uint8_t pair_version = 0;
        io::read_pod1(in, pair_version);
        io::read_shared(in, pair_data.objs[0].obj);
        io::read_shared(in, pair_data.objs[1].obj);
        io::read_pod1(in, pair_data.objs[0].taken);
        io::read_pod1(in, pair_data.objs[1].taken);
        pairs.push_back(pair_data);
    }
    if (!in.fail())
        m_pairs = pairs;
}

bool objs_form_pair(const ObjData& obj0, const PresentationData& presentation0, const ObjData& obj1,
                    const PresentationData& presentation1, int task_mode) {
    if (obj0.kind == obj_kind_dynamic || obj1.kind == obj_kind_dynamic)
        return false;
    if (!presentation0.takeable || !presentation1.takeable)
        return false;
    // Two objects with equal title keys but different key sets are a pair in titles mode and not
    // in num mode.
    switch (task_mode) {
    case search_pairs_task_mode_titles:
        return presentation0.title_key == presentation1.title_key;
    case search_pairs_task_mode_num:
        return presentation0.title_key == presentation1.title_key &&
               presentation0.keys.equals(presentation1.keys);
    default:
        return false;
    }
}

bool is_pair(const MaterialObj* obj0, const MaterialObj* obj1, int task_mode) {
    if (!obj0 || !obj1 || obj0 == obj1)
        return false;
    if (!obj0->game()) {
        lib::soft_check("obj0->game()");
        return false;
    }
    // Both presentations are looked up in the catalogue of obj0's game. The current names are
    // used, so the answer can change when an object switches its presentation.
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
    // Missing object data gives false without a report, unlike an unknown presentation.
    const ObjData* d1 = obj1->obj_data();
    return d0 && d1 && objs_form_pair(*d0, *p0, *d1, *p1, task_mode);
}

} // namespace tarvo::game::logic
