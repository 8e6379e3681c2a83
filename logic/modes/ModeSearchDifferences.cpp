/*
 * Turns clicks on two mirrored windows into found differences. A click is probed at several
 * points, each compared with the same spot of the other window, and an object without a
 * counterpart is remembered and then taken through the game. The game reports the take back as a
 * packet, and only that report counts the difference and removes the remembered entry. The mode
 * therefore has to be bound to a game before clicks arrive, and the list of requested differences
 * is what links the click to the report.
 */
#include "logic/modes/ModeSearchDifferences.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/TasksListDifferences.h"
#include "support/ValueParsers.h"

#include <cstring>

namespace tarvo::game::logic {

namespace {

Factory<ModeSearchDifferences>
    g_mode_search_differences_factory("class tarvo::game::logic::ModeSearchDifferences");

bool same_name(BasicStrDup<char> a, BasicStrDup<char> b) {
    // A null string is compared as an empty one, since strcmp must not receive null.
    const char* x = a.c_str() ? a.c_str() : "";
    const char* y = b.c_str() ? b.c_str() : "";
    return std::strcmp(x, y) == 0;
}

// The same object of the two pictures: name, plane and position; the window is not compared.
bool same_in_both_pictures(const MaterialObj& a, const MaterialObj& b) {
    return same_name(a.obj_data_id(), b.obj_data_id()) &&
           a.placement().plane_index == b.placement().plane_index &&
           a.placement().position.x == b.placement().position.x &&
           a.placement().position.y == b.placement().position.y;
}

// Only reports an item found among the probed objects; the click goes on being handled as usual.
void check_not_item(const boost::shared_ptr<MaterialObj>& obj, const char* text) {
    if (obj && obj->obj_data() && obj->obj_data()->item)
        lib::soft_check(text);
}

} // namespace

bool has_twin_in_window(const Game& game, std::int32_t window_index, const ObjPlacement& placement,
                        BasicStrDup<char> name) {
    for (const Game::ObjPtr& o : game.objs()) {
        // Game objects of other types fail the cast and are skipped. The window comes from the
        // parameter, not from the placement, so a caller can look for the counterpart of an object
        // in the opposite window.
        const auto* obj = dynamic_cast<const MaterialObj*>(o.get());
        if (obj && same_name(obj->obj_data_id(), name) &&
            obj->placement().window_index == window_index &&
            obj->placement().plane_index == placement.plane_index &&
            obj->placement().position.x == placement.position.x &&
            obj->placement().position.y == placement.position.y)
            return true;
    }
    return false;
}

void ModeSearchDifferences::set_game(Game* game) {
    if (m_game)
        lib::soft_check("!m_game");
    m_game = game;
    // Bound again: one subscription, so that a take is never counted twice.
    m_client.disconnect_all();
    // When the connection fails the mode still keeps the game pointer, but it hears no takes, so
    // no difference would be counted.
    if (!m_client.connect_to_game(game))
        return;
    m_client.subscribe(GamePacketType::take_obj,
                       [this](const GameAction& packet) { on_take_obj(packet); });
}

bool ModeSearchDifferences::on_click(const math::Point2<float>& pos) {
    if (!m_game) {
        // The game binds the mode before any click reaches it.
        lib::soft_check("m_game");
        return false;
    }
    if (m_game->dyn_obj_in_separate_window())
        lib::soft_check("m_game->dyn_obj_in_separate_window().expired()");
    const float s = ObjsMap::search_size();
    // The nine probes cover a square of side s centred on the click. With s = 20 and a click at
    // (100, 50), x runs over 90, 100, 110 and y over 40, 50, 60, starting at (90, 40). The first
    // probe that has an effect ends the search, so one click takes at most one difference.
    static const float offsets[] = {-0.5f, 0.0f, 0.5f};
    const std::vector<LevelWindow>& windows = m_game->windows();
    bool landed = false;
    for (float dx : offsets)
        for (float dy : offsets) {
            const math::Point2<float> p(pos.x + dx * s, pos.y + dy * s);
            const int e = m_game->window_index_at(p);
            if (e < 0)
                continue;
            // Set as soon as one probe hits a window, so a click just outside the edge can still
            // end as a bad click.
            landed = true;
            boost::shared_ptr<MaterialObj> obj0 = m_game->objs_map().find_obj(*m_game, p).lock();
            boost::shared_ptr<MaterialObj> obj1;
            // Only two windows mirror each other; elsewhere the objects just hear the click.
            const bool mirrored = windows.size() == 2;
            if (mirrored) {
                const LevelWindow& here = windows[std::size_t(e)];
                const LevelWindow& there = windows[std::size_t(1 - e)];
                // The offset inside one window is carried over to the other. If the windows start
                // at x = 0 and x = 400, a probe at x = 90 looks at x = 490 on the other side.
                const math::Point2<float> q(p.x - here.x + there.x, p.y - here.y + there.y);
                obj1 = m_game->objs_map().find_obj(*m_game, q).lock();
            } else {
                lib::soft_check("m_game->windows().size() == 2");
            }
            check_not_item(obj0, "!obj0 || !obj0->obj_data().item");
            check_not_item(obj1, "!obj1 || !obj1->obj_data().item");
            bool taken0 = false;
            bool taken1 = false;
            if (mirrored && obj1 && !obj0) {
                take_difference(obj1);
                taken1 = true;
            } else if (mirrored && obj0 && !obj1) {
                take_difference(obj0);
                taken0 = true;
            } else if (mirrored && obj0 && obj1 && !same_in_both_pictures(*obj0, *obj1)) {
                // Both spots hold an object, but not the same one, so one may be covering the
                // other's counterpart. Say a vase stands only in window e, in front of a chair
                // present in both: obj0 is the vase, obj1 the chair, and the vase has no twin in
                // window 1 - e, so it is taken. With the vase in the other window, obj0 is the
                // chair, which has a twin, and the second test picks obj1.
                if (!has_twin_in_window(*m_game, 1 - e, obj0->placement(), obj0->obj_data_id())) {
                    take_difference(obj0);
                    taken0 = true;
                } else if (!has_twin_in_window(*m_game, e, obj1->placement(),
                                               obj1->obj_data_id())) {
                    take_difference(obj1);
                    taken1 = true;
                } else {
                    lib::soft_check("difference_found");
                }
            }
            // Both calls are made before the results are combined, so each object not taken hears
            // the click even if the other one already reacted.
            const bool h = obj0 && !taken0 && obj0->on_click();
            const bool l = obj1 && !taken1 && obj1->on_click();
            if (taken0 || taken1 || h || l)
                return true;
        }
    // A click outside both pictures is no bad click.
    return !landed;
}

TasksListDifferences* ModeSearchDifferences::task_list() const {
    auto* list = m_game ? dynamic_cast<TasksListDifferences*>(m_game->task_list().get()) : nullptr;
    if (!list)
        lib::soft_check("tasks_list");
    return list;
}

int ModeSearchDifferences::difference_index(const MaterialObj* obj) const {
    for (std::size_t i = 0; i < m_differences_objs.size(); ++i) {
        const boost::shared_ptr<MaterialObj> entry = m_differences_objs[i].lock();
        // An expired entry is reported but stays in the list, so the indexes of the others do not
        // shift.
        if (!entry) {
            lib::soft_check("!m_differences_objs[i].expired()");
            continue;
        }
        if (entry.get() == obj)
            return int(i);
    }
    return -1;
}

void ModeSearchDifferences::take_difference(const boost::weak_ptr<MaterialObj>& obj) {
    const boost::shared_ptr<MaterialObj> target = obj.lock();
    if (!m_game || !target) {
        lib::soft_check("m_game && !obj.expired()");
        return;
    }
    // The entry must exist before the take, because the report looks it up. Clicking again after a
    // refused take reuses the old entry; a second one would stay behind, as a report erases just
    // one.
    if (difference_index(target.get()) < 0)
        m_differences_objs.push_back(obj);
    // Its take packet reaches on_take_obj before this returns; a refused take keeps the entry.
    m_game->take(target.get(), nullptr);
}

void ModeSearchDifferences::on_take_obj(const GameAction& packet) {
    const GameActionTakeObj* data = packet.data<GameActionTakeObj>();
    if (!data) {
        lib::soft_check("game_action.data<GameActionTakeObj>()");
        return;
    }
    const int i = difference_index(data->obj);
    // An absent object gives -1, which becomes a huge unsigned value here, so this one comparison
    // also drops takes that were never requested as differences.
    if (std::size_t(i) >= m_differences_objs.size())
        return;
    if (TasksListDifferences* list = task_list())
        list->difference_found();
    else
        lib::soft_check("task_list()");
    // The entry goes even when no differences list was there to count it.
    m_differences_objs.erase(m_differences_objs.begin() + i);
}

void ModeSearchDifferences::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    io::write_vector(out, m_differences_objs);
}

void ModeSearchDifferences::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // A version 0 record carries nothing after its version byte, so no more may be read from the
    // stream.
    if (version == 0) {
        m_differences_objs.clear();
        return;
    }
    io::read_vector(in, m_differences_objs);
}

} // namespace tarvo::game::logic
