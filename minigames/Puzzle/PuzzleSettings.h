#pragma once
// What the jigsaw knows before it starts: its node of "mini_games.xml", and the pieces cut from
// the picture along the regions of its mask, prepared while the screen loads (possibly on the
// preloader's worker: memory images only).
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "support/ImageCutterByMask.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::puzzle {

// Toward zero; NaN gives 0 and numbers beyond the int range its ends.
int truncate_to_int(float value);
math::Point2<int> point_f_to_i(const math::Point2<float>& point);

class PuzzleSettings : public game::lib::MiniGameSettingsBase {
public:
    // The keys under the node path; a missing key gives 0 or an empty text without a message,
    // a bad or out-of-range value is refused naming the file and the key.
    void load(const popcap::XmlValues& values, const std::string& path) override;
    // Whether a piece attached with this motion ever reaches its place.
    bool attach_settles() const;

    std::string image_fname;
    std::string mask_fname;
    // Drawn at image_pos under the pieces; its size is the picture's rectangle.
    std::string back_fname;
    // The area the pieces scatter over.
    math::Point2<int> screen_size;
    math::Point2<int> image_pos;
    // A loose piece's shadow from the piece.
    math::Point2<int> shift;
    // Shadow alpha = alpha x pixel alpha / 256; 0 or less: no shadow.
    int alpha = 0;
    // Pixels between a dropped piece and its place within which it attaches.
    int distance = 0;
    // The glide into the place, in progress (0 to 1) per second and per second squared.
    float initial_speed = 0;
    float acceleration = 0;
};

class PuzzlePrecomputeData : public game::lib::MiniGamePrecomputeDataWith<PuzzleSettings> {
public:
    using Region = ImageCutterByMask::Piece;

    // Loads the back image, the picture and the mask into the data's cache and cuts the
    // picture. A missing file is reported by name and leaves the data without regions.
    void compute_with(const PuzzleSettings& settings) override;

    boost::shared_ptr<Sexy::Image> back_image;
    // In the order the cutter found them: leftmost column first, then topmost pixel.
    std::vector<Region> regions;
};

} // namespace tarvo::puzzle
