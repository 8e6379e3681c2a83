#pragma once
// The screen data of a level action's 3D animation (kind 3): the action's id and its ".a3d"
// loaded ahead into the data's own cache, so that the animation screen opens without waiting.
// The load may run on the preloader's worker: it makes memory images only.
#include "popcap/ScreenDataBasic.h"
#include "support/ImagesCache.h"

#include <string>

namespace tarvo::game::gui {

class AnimationScreenData : public ScreenDataBasic {
public:
    AnimationScreenData(popcap::ScreenSystem* screen_system, std::string id);
    ~AnimationScreenData() override;

    // Also the same id.
    bool equals(const ScreenDataBasic& other) const override;
    // The resource group "menu/AnimationA3D_Screen", then the animation (a missing file is
    // logged, naming it).
    void load() override;
    // "AnimationScreenData(" + id + ")".
    std::string describe() const override;

    const std::string& id() const { return m_id; }
    lib::ImagesCache& cache() { return m_cache; }
    const lib::ImagesCache& cache() const { return m_cache; }

private:
    std::string m_id;
    lib::ImagesCache m_cache;
};

} // namespace tarvo::game::gui
