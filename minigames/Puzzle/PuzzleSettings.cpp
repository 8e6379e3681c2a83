#include "minigames/Puzzle/PuzzleSettings.h"

#include "base/log/Log.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarvo::puzzle {

namespace {

math::Point2<int> read_point(const popcap::XmlValues& values, const std::string& key) {
    const math::Vector2<float> v =
        game::lib::string_to_vector2f(popcap::config_get_string(values, key), false);
    return point_f_to_i({v.x, v.y});
}

// A text that is no number raises an error naming the file and the key.
template <class T> T read_number(const popcap::XmlValues& values, const std::string& key) {
    const popcap::ConfigAttribute* value = values.find(key);
    if (!value)
        return T();
    try {
        return value->as<T>();
    } catch (const std::exception&) {
        throw std::runtime_error("mini_games.xml: " + key + ": \"" + value->text() +
                                 "\" is no number");
    }
}

boost::shared_ptr<Sexy::MemoryImage> memory_image(const boost::shared_ptr<Sexy::Image>& image) {
    return boost::dynamic_pointer_cast<Sexy::MemoryImage>(image);
}

} // namespace

int truncate_to_int(float value) {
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
    image_fname = popcap::config_get_string(values, path + "/@image_fname");
    mask_fname = popcap::config_get_string(values, path + "/@mask_fname");
    back_fname = popcap::config_get_string(values, path + "/@back_fname");
    screen_size = read_point(values, path + "/@screen_size");
    image_pos = read_point(values, path + "/@image_pos");
    shift = read_point(values, path + "/piece/shadow/@shift");
    alpha = read_number<int>(values, path + "/piece/shadow/@alpha");
    distance = read_number<int>(values, path + "/piece/attach/@distance");
    initial_speed = read_number<float>(values, path + "/piece/attach/@initial_speed");
    acceleration = read_number<float>(values, path + "/piece/attach/@acceleration");
    if (!attach_settles())
        log_error_channel.record()
            << "EXPECT: mini_games.xml: " << path
            << "/piece/attach: an attached piece never reaches its place (initial_speed "
            << initial_speed << ", acceleration " << acceleration << ")" << std::endl;
}

bool PuzzleSettings::attach_settles() const {
    const double v = initial_speed;
    const double a = acceleration;
    if (!std::isfinite(v) || !std::isfinite(a))
        return false;
    if (a > 0)
        return true;
    if (a == 0)
        return v > 0;
    // Slowing down: the glide stops after v^2 / 2|a| of progress.
    return v > 0 && v * v / (2 * -a) >= 1;
}

void PuzzlePrecomputeData::compute(game::lib::MiniGameSettingsBase* base_settings) {
    MiniGamePrecomputeDataBase::compute(base_settings);
    auto* settings = dynamic_cast<PuzzleSettings*>(base_settings);
    if (!settings) {
        game::lib::soft_check("settings");
        return;
    }
    back_image.reset();
    regions.clear();
    // Not entered in the skin's cache: the pictures go with the mini-game.
    game::lib::ImagesCache& images = cache();
    const auto load = [&images](const std::string& path) {
        return memory_image(
            images.load_image(path, false, game::lib::ImagesCache::check_existance));
    };
    const boost::shared_ptr<Sexy::MemoryImage> back = load(settings->back_fname);
    const boost::shared_ptr<Sexy::MemoryImage> picture = load(settings->image_fname);
    const boost::shared_ptr<Sexy::MemoryImage> mask = load(settings->mask_fname);
    // Without the back image the picture's rectangle has no size: nothing to play.
    if (!back || !picture || !mask)
        return;
    back_image = back;
    const ImageCutterByMask cutter(picture, mask, settings->alpha);
    regions = cutter.pieces();
}

} // namespace tarvo::puzzle
