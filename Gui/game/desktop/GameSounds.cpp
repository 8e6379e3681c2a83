/*
 * Fills a level's cache with its sounds before they are needed. Single recordings go through
 * load_sound, sounds with several recordings through load_variants, and the flight sounds take
 * their paths from the common skin.
 */
#include "Gui/game/desktop/GameSounds.h"

#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <string>

namespace tarvo::game::gui {

namespace {

// The skin nodes of the two flights of a taken object; each names its start sound.
const char* const flight_nodes[] = {"menu/TaskElementGroup_TakeObjRenderer",
                                    "menu/TaskElementInterface_TakeObjRenderer"};
// Played as one of their recordings (TaskPlaceObjectRenderer.cpp, TipRenderers.cpp).
const char* const renderer_start_sounds[] = {
    "data/Sound/Game/TaskElementPlaceObjects/disappearance_start",
    "data/Sound/Game/Tip/loupe/start", "data/Sound/Game/Tip/stars_by_contour/start"};

void load_variants(lib::ImagesCache& cache, const char* name) {
    // Called for its effect on the cache; any result is dropped.
    cache.sound_sources(name, false, lib::ImagesCache::check_none);
}

} // namespace

void preload_game_sounds(lib::ImagesCache& cache) {
    using namespace game_sounds;
    for (const char* single : {compound_obj_changed, light_source_changed, foul})
        cache.load_sound(single);
    load_variants(cache, take_obj_to_inventory);
    load_variants(cache, take_obj);
    cache.load_sound(dyn_obj_unlock);
    load_variants(cache, bad_click);
    cache.load_sound(tip);
    // Without the common skin the flight sounds are skipped and the rest still load.
    if (const popcap::Skin* common = popcap::common_skin())
        for (const char* node : flight_nodes) {
            const std::string sound = common->attribute(node, "sound_moving_start_file_path");
            // A node that names no start sound gives an empty path, which must not reach the
            // cache.
            if (!sound.empty())
                cache.load_sound(sound);
        }
    for (const char* sound : renderer_start_sounds)
        load_variants(cache, sound);
}

} // namespace tarvo::game::gui
