#pragma once
// The level's own sounds, by their file names without extension: what the desktop plays on the
// logic's packets, and their preloading into a level's resource cache while its data loads.
namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::game::gui::game_sounds {

inline constexpr const char* compound_obj_changed = "data/Sound/Game/compound_obj_changed";
inline constexpr const char* light_source_changed = "data/Sound/Game/light_source_changed";
inline constexpr const char* foul = "data/Sound/Game/foul";
// Played as one of its recordings: the name itself and the name followed by _0, _1, ...
inline constexpr const char* take_obj_to_inventory = "data/Sound/Game/take_obj_to_inventory";
inline constexpr const char* take_obj = "data/Sound/Game/take_obj";
inline constexpr const char* dyn_obj_unlock = "data/Sound/Game/dyn_obj_unlock";
inline constexpr const char* bad_click = "data/Sound/Game/bad_click";
inline constexpr const char* tip = "data/Sound/Game/tip";
inline constexpr const char* bonus_task_success = "data/Sound/Game/BonusTask/success";
inline constexpr const char* bonus_task_fail = "data/Sound/Game/BonusTask/fail";

} // namespace tarvo::game::gui::game_sounds

namespace tarvo::game::gui {

// Every sound above in this order (the variants of the take and bad-click sounds all), then the
// start sounds of the flights into task groups and task lines, of the task place's outline, of
// the loupe and of the hint stars. Runs on the screen-data loader's thread: it reads the skin
// files only and fills only the given cache.
void preload_game_sounds(lib::ImagesCache& cache);

} // namespace tarvo::game::gui
