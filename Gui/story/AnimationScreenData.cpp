/*
 * Identifies an animation request by its id and fills the cache from which AnimationA3D_Screen
 * takes its animation.
 */
#include "Gui/story/AnimationScreenData.h"

#include "Gui/story/AnimationA3D_Screen.h"

#include <utility>

namespace tarvo::game::gui {

AnimationScreenData::AnimationScreenData(popcap::ScreenSystem* screen_system, std::string id)
    : ScreenDataBasic(screen_system, kind_animation, animation_screen_skin_path()),
      m_id(std::move(id)) {}

AnimationScreenData::~AnimationScreenData() = default;

bool AnimationScreenData::equals(const ScreenDataBasic& other) const {
    const auto* animation = dynamic_cast<const AnimationScreenData*>(&other);
    // The type, the base data and the id must all match; the cache's contents play no part, so a
    // loaded and an unloaded request for one id can be equal.
    return animation && ScreenDataBasic::equals(other) && animation->m_id == m_id;
}

void AnimationScreenData::load() {
    ScreenDataBasic::load();
    // A missing file is reported by the cache, naming it.
    m_cache.load_a3d(level_action_animation_path(m_id), false, lib::ImagesCache::check_existance);
}

std::string AnimationScreenData::describe() const {
    return "AnimationScreenData(" + m_id + ")";
}

} // namespace tarvo::game::gui
