#pragma once
// What the pipe assembly knows before it starts: its node of "mini_games.xml" and the pieces
// cut from the pipe picture along the regions of its cutting mask, each with the joints its
// marking mask gives it, prepared while the screen loads (possibly on the preloader's worker:
// memory images only).
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "minigames/PipeMove/PipeJointFinder.h"
#include "minigames/Zones/Zones.h"
#include "platform/sexy/graphics/Color.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::pipe_move {

class PipeMoveSettings : public game::lib::MiniGameSettingsBase {
public:
    // The keys under the node path, missing ones at their defaults. A number that does not
    // read raises std::runtime_error naming "mini_games.xml" and the key. Pairs are two
    // values with a ";" between them, the second 0 when missing.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    std::string background_path() const { return graphics_dir + "/background"; }
    std::string pipe_path() const { return graphics_dir + "/" + pipe_relative_path; }
    std::string cutting_mask_path() const {
        return graphics_dir + "/" + cutting_mask_relative_path;
    }
    std::string marking_mask_path() const {
        return graphics_dir + "/" + marking_mask_relative_path;
    }

    std::string graphics_dir;
    // Pixels between a held piece and a place within which it glides in.
    unsigned int attach_radius = 0;
    // Seconds of a weld.
    float attaching_time = 0;
    float attaching_animation_play_time = 0;
    // The welding spark's frame strip, with its own folder.
    std::string attaching_animation_image_path;
    // The shadow of a fixed piece and the end of a shadow's glide into a place.
    math::Point2<int> down_shadow_shift{0, 0};
    // The shadow of a loose piece and of a piece standing in its place.
    math::Point2<int> up_shadow_shift{0, 0};
    std::string pipe_relative_path;
    std::string cutting_mask_relative_path;
    std::string marking_mask_relative_path;
    // From this alpha on a pixel blocks a place.
    unsigned int visible_pixel_alpha = 0;
    // 0..255; 0 or less: no shadow images.
    int element_shadow_alpha = 0;
    ZoneCompound elements_creation_zones;
    float leak_spots_per_sec = 0;
    float leak_spot_play_time = 0;
    // (minimum, maximum) pixels per second.
    math::Vector2<float> leak_spot_speed_interval{0, 0};
    // A water drop's frame strip, with its own folder.
    std::string leak_image_path;
    game::lib::ValueMoverParams shift_mover_params;
    int detach_radius = 0;
    float up_scale = 0;
    // Seconds of a full 255 fade of one colour channel.
    float color_change_time = 0;
    Sexy::Color not_attached_color{0, 0, 0, 255};
    Sexy::Color connected_with_begin_color{0, 0, 0, 255};
    Sexy::Color connected_with_end_color{0, 0, 0, 255};
    Sexy::Color connected_with_begin_and_end_color{0, 0, 0, 255};
};

// One piece of the pipe picture.
struct ElementRecord {
    // The piece's bounding box, pixels outside the piece transparent.
    boost::shared_ptr<Sexy::MemoryImage> image;
    // Empty when the settings give no shadow alpha.
    boost::shared_ptr<Sexy::MemoryImage> shadow;
    // The box's top-left in the pipe picture: the piece's place.
    math::Point2<int> position{0, 0};
    // The piece's colour in the cutting mask.
    Sexy::Color color;
    std::vector<JointRecord> joints;
};

class PipeMovePrecomputeData : public game::lib::MiniGamePrecomputeDataWith<PipeMoveSettings> {
public:
    // Loads the background, the pipe picture and both masks and cuts the pieces. Missing
    // pictures or masks of different sizes are reported by file name and leave no records.
    void compute_with(const PipeMoveSettings& settings) override;

    boost::shared_ptr<Sexy::Image> background;
    // In the order the cutting met the pieces: leftmost column first, then topmost pixel.
    std::vector<ElementRecord> elements;
};

// The pieces of a pipe picture, its cutting mask and its marking mask, white regions left
// out; compute's work without files. Masks of different sizes give none, with one error.
std::vector<ElementRecord> cut_pipe_elements(const boost::shared_ptr<Sexy::MemoryImage>& pipe,
                                             const boost::shared_ptr<Sexy::MemoryImage>& cutting,
                                             const boost::shared_ptr<Sexy::MemoryImage>& marking,
                                             int shadow_alpha, const std::string& files);

} // namespace tarvo::pipe_move
