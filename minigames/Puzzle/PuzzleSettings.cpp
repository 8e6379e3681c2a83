/*
 * Reads the jigsaw's node into the settings and turns them into a back image and cut regions for
 * the board. load() also works out whether the configured glide can ever finish, because a piece
 * that never arrives would keep the puzzle from completing. compute_with() delivers either all of
 * its results or none.
 */
#include "minigames/Puzzle/PuzzleSettings.h"

#include "base/log/Log.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarvo::puzzle {

namespace {

// Null for a failed load as well as for an image that is not held in memory, so compute_with()
// treats both as missing.
boost::shared_ptr<Sexy::MemoryImage> memory_image(const boost::shared_ptr<Sexy::Image>& image) {
    return boost::dynamic_pointer_cast<Sexy::MemoryImage>(image);
}

} // namespace

int truncate_to_int(float value) {
    // Converting NaN or an out-of-range float to int is undefined, so these cases are answered
    // first. The int maximum rounds up to 2147483648 as a float, which is why the test is >= and
    // not >. In between, -2.7 gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= float(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= float(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

math::Point2<int> point_f_to_i(const math::Point2<float>& point) {
    return {truncate_to_int(point.x), truncate_to_int(point.y)};
}

void PuzzleSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    constexpr float fastest = 1e6f;
    image_fname = read.text(path + "/@image_fname");
    mask_fname = read.text(path + "/@mask_fname");
    back_fname = read.text(path + "/@back_fname");
    screen_size = read.point_i(path + "/@screen_size");
    image_pos = read.point_i(path + "/@image_pos");
    shift = read.point_i(path + "/piece/shadow/@shift");
    alpha = read.number<int>(path + "/piece/shadow/@alpha", -256, 256, 0);
    distance = read.number<int>(path + "/piece/attach/@distance", 0, 100000, 0);
    initial_speed = read.number<float>(path + "/piece/attach/@initial_speed", -fastest, fastest, 0);
    acceleration = read.number<float>(path + "/piece/attach/@acceleration", -fastest, fastest, 0);
    if (!attach_settles())
        soft_check("mini_games.xml: ", path,
                   "/piece/attach: an attached piece never reaches its place (initial_speed ",
                   initial_speed, ", acceleration ", acceleration, ")");
}

bool PuzzleSettings::attach_settles() const {
    const double v = initial_speed;
    const double a = acceleration;
    if (!std::isfinite(v) || !std::isfinite(a))
        return false;
    // Any positive acceleration wins in the end, even over a negative initial speed.
    if (a > 0)
        return true;
    // Without acceleration the speed never changes, so it has to be positive from the start.
    if (a == 0)
        return v > 0;
    // Slowing down: the glide stops after v^2 / 2|a| of progress.
    return v > 0 && v * v / (2 * -a) >= 1;
}

void PuzzlePrecomputeData::compute_with(const PuzzleSettings& settings) {
    // Cleared up front so that the early return below cannot leave results of an earlier run.
    back_image.reset();
    regions.clear();
    // Not entered in the skin's cache: the pictures go with the mini-game.
    game::lib::ImagesCache& images = cache();
    const auto load = [&images](const std::string& path) {
        return memory_image(
            images.load_image(path, false, game::lib::ImagesCache::check_existance));
    };
    const boost::shared_ptr<Sexy::MemoryImage> back = load(settings.back_fname);
    const boost::shared_ptr<Sexy::MemoryImage> picture = load(settings.image_fname);
    const boost::shared_ptr<Sexy::MemoryImage> mask = load(settings.mask_fname);
    // Without the back image the picture's rectangle has no size: nothing to play.
    if (!back || !picture || !mask)
        return;
    // Set only once all three pictures are there; a back image therefore means that the cutting
    // was carried out.
    back_image = back;
    const ImageCutterByMask cutter(picture, mask, settings.alpha);
    regions = cutter.pieces();
}

} // namespace tarvo::puzzle
