#pragma once
// What one restore-places game reads from "mini_games.xml", and the heavy part prepared ahead
// of it (possibly on the preloader's worker: memory images only): the background, the mask that
// weights random item places and the completion animations.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "support/ValueParsers.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <string>

namespace tarvo::game::lib {
class MaskImage;
}

namespace tarvo::restore_places {

struct RestorePlacesSettings : public game::lib::MiniGameSettingsBase {
    // The texts node that also selects random item places.
    static constexpr const char* random_texts_node = "generate_random";

    // A missing required key is logged and leaves its default.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    bool generate_random() const { return !positions_from_points; }
    std::string complete_a3d_path() const { return graphics_dir + "/complete.a3d"; }
    std::string complete_1_a3d_path() const { return graphics_dir + "/complete_1.a3d"; }

    // "item.a3d", "user_mark.a3d", "user_mark_success.a3d", "user_mark_fail.a3d",
    // "complete.a3d", "complete_1.a3d".
    std::string graphics_dir;
    // A picture or an animation under everything.
    std::string background_path;
    // Its "/tries" text is the counts line.
    std::string texts_node;
    // By state (show items, user input, iteration complete, game complete); empty: default.
    std::array<std::string, 4> cursor_names;
    // False: random places; true: the named points of "complete.a3d".
    bool positions_from_points = true;
    // Successful iterations that win a game of random places.
    unsigned successes_needed = 2;
    unsigned items_per_iteration = 0;
    // Pixel brightness weights random places; empty for none.
    std::string items_positions_mask;
    // Uniform random places where there is no usable mask: x0 left, y0 top, x1 right, y1
    // bottom.
    math::Rect items_box;
    float items_dist_min = 20;
    // How far a mark may lie from its item and still count, in pixels.
    float permissible_error = 0;
    // Seconds judged marks stay before the next iteration or the completion.
    float marks_showing_time = 0;
    game::lib::TextSpotParams tries_text;
};

struct RestorePlacesPrecomputeData
    : public game::lib::MiniGamePrecomputeDataWith<RestorePlacesSettings> {
    // Caches the background, both completion animations and makes the mask; a mask that
    // cannot be loaded is logged and leaves the mask empty.
    void compute_with(const RestorePlacesSettings& settings) override;

    // Empty until a mask is loaded.
    boost::shared_ptr<game::lib::MaskImage> mask;
};

} // namespace tarvo::restore_places
