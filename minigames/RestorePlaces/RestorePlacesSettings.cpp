/*
 * Turns one game's XML node into checked settings and loads the heavy resources those settings
 * name. Loading first decides between random and point places, because that choice determines
 * which keys are required. The precompute step then uses the finished settings to fill a cache and
 * build the optional mask, both of which the game takes over when it is created.
 */
#include "minigames/RestorePlaces/RestorePlacesSettings.h"

#include "base/log/Log.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/MaskImage.h"
#include "support/SettingsReaders.h"
#include "support/UniversalDrawer.h"

#include <boost/make_shared.hpp>

namespace tarvo::restore_places {

namespace {

// Far beyond any board a player can mark.
constexpr unsigned max_items = 100;
// Upper end of the accepted range for the fractional settings; the lower end is 0.
constexpr float any_value = 1e6f;

} // namespace

// Assigns each field anew, with a fallback for absent keys, so loading again leaves nothing from
// the previous node.
void RestorePlacesSettings::load(const popcap::XmlValues& values, const std::string& path) {
    using game::lib::get_string;
    MiniGameSettingsBase::load(values, path);
    graphics_dir = get_string(values, path + "/@graphics_dir", std::string(), true);
    background_path = get_string(values, path + "/@background_file_path", std::string(), true);
    texts_node = get_string(values, path + "/@lang_xml_path", std::string(), true);
    const char* const cursor_keys[4] = {
        "/@state_show_items_cursor_id", "/@state_user_input_cursor_id",
        "/@state_iteration_complete_cursor_id", "/@state_game_complete_cursor_id"};
    // The keys stand in the order of the state values, because the game picks a cursor by using
    // its state as the index.
    for (std::size_t i = 0; i < cursor_names.size(); ++i)
        cursor_names[i] = get_string(values, path + cursor_keys[i], std::string(), false);
    positions_from_points =
        get_string(values, path + "/@lang_xml_path", std::string(), false) != random_texts_node;
    // Has to come after positions_from_points is set, as it returns the opposite of that flag.
    const bool random = generate_random();
    const game::lib::SettingsReader read(values);
    // Required keys go through the logging reader, optional ones through the quiet one; range and
    // fallback are the same.
    const auto count = [&read](const std::string& key, unsigned fallback, bool required) {
        return required ? read.logged_number<unsigned>(key, 0, max_items, fallback)
                        : read.number<unsigned>(key, 0, max_items, fallback);
    };
    const auto number = [&read](const std::string& key, float fallback, bool required) {
        return required ? read.logged_number<float>(key, 0, any_value, fallback)
                        : read.number<float>(key, 0, any_value, fallback);
    };
    successes_needed = count(path + "/@iterations_success_need", 2, random);
    // The fallback of 0 is no playable value: create_game refuses it.
    items_per_iteration = count(path + "/@items_num", 0, true);
    items_box = math::Rect();
    if (values.exists(path + "/items_box/@position")) {
        const math::Point2<float> p = read.point(path + "/items_box/@position");
        const math::Point2<float> d = read.point(path + "/items_box/@dimensions");
        if (!values.exists(path + "/items_box/@dimensions"))
            game::lib::soft_check("Not exists value for: " + path + "/items_box/@dimensions");
        // Converts position and size to corners: position (10, 20) with dimensions (300, 200)
        // gives left 10, top 20, right 310, bottom 220.
        items_box = math::Rect(p.x, p.y, p.x + d.x, p.y + d.y);
    }
    items_positions_mask.clear();
    if (values.exists(path + "/@items_positions_mask"))
        items_positions_mask = get_string(values, path + "/@items_positions_mask", "", false);
    // Takes effect only through the mask; places drawn from the box ignore it.
    items_dist_min = number(path + "/@items_dist_min", 20, random);
    // With the fallback of 0 a mark counts only exactly on its item.
    permissible_error = number(path + "/@permissible_error", 0, true);
    marks_showing_time = number(path + "/@user_marks_showing_time", 0, true);
    tries_text.read(values, path + "/tries_text_params");
}

// Uses only the settings passed in and its own cache, so it can run before a game exists.
void RestorePlacesPrecomputeData::compute_with(const RestorePlacesSettings& settings) {
    // Only the caching matters: the game's create finds them in its cache.
    game::gui::preload(cache(), settings.background_path);
    mask.reset();
    if (!settings.items_positions_mask.empty()) {
        popcap::Skin* skin = popcap::skin();
        // Null in three cases: no skin, no such image, or an image that isn't held in memory. Each
        // is reported and leaves the game without a mask, so random places come from the box.
        const boost::shared_ptr<Sexy::MemoryImage> image =
            boost::dynamic_pointer_cast<Sexy::MemoryImage>(
                skin ? skin->shared_image(settings.items_positions_mask)
                     : boost::shared_ptr<Sexy::Image>());
        if (!image) {
            game::lib::soft_check("Could not load items_positions_mask = " +
                                  settings.items_positions_mask);
        } else {
            mask = boost::make_shared<game::lib::MaskImage>();
            mask->set(*image);
            mask->set_dist_min_between_rand_points(settings.items_dist_min);
        }
    }
    cache().load_a3d(settings.complete_a3d_path());
    cache().load_a3d(settings.complete_1_a3d_path());
}

} // namespace tarvo::restore_places
