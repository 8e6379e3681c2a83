// The dynamic objects of the level: lookups by id and index, their children, and the separate
// window in which one of them may be open.
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/game/GameImpl.h"
#include "logic/modes/PlayParams.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"

#include <string>
#include <vector>

namespace tarvo::game::logic {

namespace {

// Looks one level up: a child of the open object counts, a grandchild does not. The open pointer
// must not be null, or an object without a parent would match it.
bool is_in_or_is(const MaterialObj& obj, const boost::shared_ptr<DynamicObj>& open) {
    return &obj == open.get() || obj.parent().lock() == open;
}

} // namespace

// A linear walk in list order; if two objects share an id, the earlier one is returned.
boost::shared_ptr<DynamicObj> Game::dyn_obj(const std::string& id) const {
    ProfileScope scope("Game::dyn_obj(const std::string& id)");
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<DynamicObj> dyn = boost::dynamic_pointer_cast<DynamicObj>(o))
            if (dyn->id() == id)
                return dyn;
    return boost::shared_ptr<DynamicObj>();
}

// The index counts dynamic objects alone: in a list of material, dynamic A, dynamic B, index 1
// gives B, because n rises only when the cast succeeds.
boost::shared_ptr<DynamicObj> Game::dyn_obj(std::uint32_t index) const {
    ProfileScope scope("Game::dyn_obj(UInt index)");
    std::uint32_t n = 0;
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<DynamicObj> dyn = boost::dynamic_pointer_cast<DynamicObj>(o))
            if (n++ == index)
                return dyn;
    return boost::shared_ptr<DynamicObj>();
}

std::vector<boost::weak_ptr<MaterialObj>> Game::objs_of_dyn_obj(const std::string& id) const {
    std::vector<boost::weak_ptr<MaterialObj>> children;
    const boost::shared_ptr<DynamicObj> parent = dyn_obj(id);
    // Without this return an unknown id would compare null with null below and collect the objects
    // that have no parent.
    if (!parent)
        return children;
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<MaterialObj> material = boost::dynamic_pointer_cast<MaterialObj>(o))
            if (material->parent().lock() == parent)
                children.push_back(material);
    return children;
}

// With no window open, or after its object has died, nothing is restricted.
bool Game::is_obj_clickable_now(const MaterialObj& obj) const {
    const boost::shared_ptr<DynamicObj> open = m_dyn_obj_in_separate_window.lock();
    return !open || is_in_or_is(obj, open);
}

bool Game::Impl::out_of_dyn_obj_in_separate_window(const Game& game,
                                                   const ObjsMap::SearchResult& found) {
    ProfileScope scope(
        "Game::Impl::out_of_dyn_obj_in_separate_window(const ObjsMap::SearchResult&)");
    const boost::shared_ptr<DynamicObj> open = game.m_dyn_obj_in_separate_window.lock();
    if (!open)
        return false;
    // One live hit inside the window is enough for false. Expired entries are skipped, so an empty
    // result counts as outside.
    for (const boost::weak_ptr<MaterialObj>& weak : found)
        if (const boost::shared_ptr<MaterialObj> obj = weak.lock())
            if (is_in_or_is(*obj, open))
                return false;
    return true;
}

bool Game::Impl::out_of_dyn_obj_in_separate_window(Game& game, const math::Point2<float>& pos) {
    ProfileScope scope("Game::Impl::out_of_dyn_obj_in_separate_window(const Point2F&)");
    // Game::update asks this in each running frame, so the map search is skipped while no window
    // is open.
    if (game.m_dyn_obj_in_separate_window.expired())
        return false;
    return out_of_dyn_obj_in_separate_window(game, game.m_impl->objs_map.find(game, pos));
}

void Game::set_dyn_obj_in_separate_window(const boost::shared_ptr<DynamicObj>& obj) {
    if (m_play_mode == play_mode_search_differences)
        soft_check("play_mode() != search_differences");
    if (boost::shared_ptr<DynamicObj> other = m_dyn_obj_in_separate_window.lock())
        if (other != obj) {
            // The other object's state change is expected to empty the slot, which the check
            // confirms. The new object is stored afterwards because a reset on behalf of the old
            // one succeeds only while the old one is still here.
            other->change_state();
            TARVO_EXPECT(m_dyn_obj_in_separate_window.expired());
        }
    m_dyn_obj_in_separate_window = obj;
}

void Game::reset_dyn_obj_in_separate_window(const DynamicObj* obj) {
    // A reset from an object that does not hold the slot is reported and ignored, so it cannot
    // close another object's window.
    if (m_dyn_obj_in_separate_window.lock().get() != obj) {
        TARVO_EXPECT(m_dyn_obj_in_separate_window.lock().get() == obj);
        return;
    }
    m_dyn_obj_in_separate_window.reset();
}

} // namespace tarvo::game::logic
