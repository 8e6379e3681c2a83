/*
 * Turns the minigame's XML attributes into typed settings, then uses them to load the pictures and
 * cut the pipe into pieces. compute_with needs settings that load has already filled, since the
 * picture paths and the shadow alpha come from them. It hands the pipe picture and two masks to
 * cut_pipe_elements, which splits the pipe by the cutting mask and then searches for joints piece
 * by piece. Missing pictures, or pictures of different sizes, give an empty list of pieces.
 */
#include "minigames/PipeMove/PipeMoveSettings.h"

#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImageCutterByMask.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::pipe_move {

namespace {

std::string text(const popcap::XmlValues& values, const std::string& key) {
    return popcap::config_get_string(values, key);
}

// Only an absent attribute gives opaque black; one that is present goes to the parser whatever its
// text is.
Sexy::Color read_color(const popcap::XmlValues& values, const std::string& key) {
    if (!values.find(key))
        return Sexy::Color(0, 0, 0, 255);
    return game::lib::string_to_color(text(values, key));
}

// Null comes out both for a null image and for one of another image type, so the null test in
// compute_with covers both cases.
boost::shared_ptr<Sexy::MemoryImage> memory_image(const boost::shared_ptr<Sexy::Image>& image) {
    return boost::dynamic_pointer_cast<Sexy::MemoryImage>(image);
}

// Alpha must be exactly 255 as well: white with alpha 254 does not match.
bool opaque(const Sexy::Color& c, int r, int g, int b) {
    return c.GetRed() == r && c.GetGreen() == g && c.GetBlue() == b && c.GetAlpha() == 255;
}

// Packs the color as 0xAARRGGBB, so opaque red (255, 0, 0, 255) becomes 0xFFFF0000. The casts come
// before the shifts because 255 << 24 does not fit a signed 32-bit int. Components must lie in 0
// to 255, or their bits spill into the neighbouring ones.
std::uint32_t argb(const Sexy::Color& c) {
    return (std::uint32_t(c.GetAlpha()) << 24) | (std::uint32_t(c.GetRed()) << 16) |
           (std::uint32_t(c.GetGreen()) << 8) | std::uint32_t(c.GetBlue());
}

} // namespace

void PipeMoveSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    // Beyond any screen and any animation a player would wait for.
    constexpr unsigned max_radius = 10000;
    constexpr float max_time = 60;
    graphics_dir = text(values, path + "/@graphics_dir");
    visible_pixel_alpha = read.number<unsigned>(path + "/@visible_pixel_alpha", 0, 255, 0);
    attach_radius = read.number<unsigned>(path + "/@attach_radius", 0, max_radius, 0);
    attaching_time = read.number<float>(path + "/@attaching_time", 0, max_time, 0);
    attaching_animation_play_time =
        read.number<float>(path + "/@attaching_animation_play_time", 0, max_time, 0);
    attaching_animation_image_path = text(values, path + "/@attaching_animation_image_path");
    down_shadow_shift =
        game::lib::string_to_point2i(text(values, path + "/element/@down_shadow_shift"), false);
    up_shadow_shift =
        game::lib::string_to_point2i(text(values, path + "/element/@up_shadow_shift"), false);
    pipe_relative_path = text(values, path + "/@pipe_relative_path");
    cutting_mask_relative_path = text(values, path + "/@cutting_mask_relative_path");
    marking_mask_relative_path = text(values, path + "/@marking_mask_relative_path");
    // Signed, unlike visible_pixel_alpha; compute_with passes it on to the image cutter as it is.
    element_shadow_alpha = read.number<int>(path + "/@element_shadow_alpha", -256, 256, 0);
    leak_spots_per_sec = read.number<float>(path + "/@leak_spots_per_sec", 0, 1000, 0);
    leak_spot_play_time = read.number<float>(path + "/@leak_spot_play_time", 0, max_time, 0);
    leak_spot_speed_interval =
        game::lib::string_to_vector2f(text(values, path + "/@leak_spot_speed_interval"), false);
    leak_image_path = text(values, path + "/@leak_image_path");
    shift_mover_params = read.logged_motion(path + "/element/shift_mover_params");
    detach_radius = read.number<int>(path + "/element/@detach_radius", 0, max_radius, 0);
    up_scale = read.number<float>(path + "/element/@up_scale", 0, 100, 0);
    color_change_time = read.number<float>(path + "/element/@color_change_time", 0, max_time, 0);
    not_attached_color = read_color(values, path + "/element/@not_attached_color");
    connected_with_begin_color = read_color(values, path + "/element/@connected_with_begin_color");
    connected_with_end_color = read_color(values, path + "/element/@connected_with_end_color");
    connected_with_begin_and_end_color =
        read_color(values, path + "/element/@connected_with_begin_and_end_color");

    // Starts from an empty compound, so that loading again replaces the zones instead of adding to
    // them.
    elements_creation_zones = ZoneCompound();
    // Zones are numbered from 0 without gaps: the first number lacking a position or dimensions
    // ends the list. With zones 0, 1 and 3 in the file, zone 3 is not read.
    for (int n = 0;; ++n) {
        const std::string prefix = path + "/elements_creation_zone_" + std::to_string(n);
        if (!values.find(prefix + "/@position") || !values.find(prefix + "/@dimensions"))
            break;
        const math::Vector2<float> p =
            game::lib::string_to_vector2f(text(values, prefix + "/@position"), false);
        const math::Vector2<float> d =
            game::lib::string_to_vector2f(text(values, prefix + "/@dimensions"), false);
        // The box takes two corners, not a size: position (10, 20) with dimensions (100, 50) gives
        // (10, 20) and (110, 70).
        elements_creation_zones.add(boost::make_shared<ZoneBox>(p.x, p.y, p.x + d.x, p.y + d.y));
    }
    if (elements_creation_zones.zones().empty())
        game::lib::soft_check("!elements_creation_zones.zones().empty()");
}

// The result follows the cutter's order of pieces. A null picture gives an empty list without a
// report, as compute_with reports it beforehand; files serves only as text for the size message.
std::vector<ElementRecord> cut_pipe_elements(const boost::shared_ptr<Sexy::MemoryImage>& pipe,
                                             const boost::shared_ptr<Sexy::MemoryImage>& cutting,
                                             const boost::shared_ptr<Sexy::MemoryImage>& marking,
                                             int shadow_alpha, const std::string& files) {
    std::vector<ElementRecord> records;
    if (!pipe || !cutting || !marking)
        return records;
    // Joints found on masks of different sizes would name the wrong pixels.
    if (pipe->GetWidth() != cutting->GetWidth() || pipe->GetHeight() != cutting->GetHeight() ||
        marking->GetWidth() != cutting->GetWidth() ||
        marking->GetHeight() != cutting->GetHeight()) {
        soft_check(files, ": the pipe picture and its masks differ in size (",
                   to_string_vector2(pipe->GetWidth(), pipe->GetHeight()), ", ",
                   to_string_vector2(cutting->GetWidth(), cutting->GetHeight()), ", ",
                   to_string_vector2(marking->GetWidth(), marking->GetHeight()), ")");
        return records;
    }
    const ImageCutterByMask cutter(pipe, cutting, shadow_alpha);
    records.reserve(cutter.pieces().size());
    for (const ImageCutterByMask::Piece& piece : cutter.pieces()) {
        // An opaque white piece yields no record. Skipping it before the joint search also keeps
        // it from being reported as a piece without joints.
        if (opaque(piece.color, 255, 255, 255))
            continue;
        // The finder receives the whole masks together with the piece's position and packed color,
        // which is why the masks must match in size.
        const FinderElementConnections finder(piece.image, piece.position, cutting,
                                              argb(piece.color), marking);
        // Only a report: a piece without joints still gets its record, with an empty joint list.
        if (finder.joints().empty())
            game::lib::soft_check(
                "Для детали (позиция: (" + to_string_vector2(piece.position.x, piece.position.y) +
                "), размер: (" +
                to_string_vector2(piece.image->GetWidth(), piece.image->GetHeight()) +
                ")) не найдены стыки");
        ElementRecord record;
        record.image = piece.image;
        record.shadow = piece.shadow;
        record.position = piece.position;
        record.color = piece.color;
        record.joints = finder.joints();
        records.push_back(std::move(record));
    }
    return records;
}

// Old results are dropped first, so an early return cannot leave pieces from a previous call.
void PipeMovePrecomputeData::compute_with(const PipeMoveSettings& settings) {
    background.reset();
    elements.clear();
    // Kept with the game, not in the skin's cache.
    game::lib::ImagesCache& images = cache();
    const auto load = [&images](const std::string& path) {
        return images.load_image(path, false, game::lib::ImagesCache::check_existance);
    };
    // Loaded ahead of the picture check, so the background stays set even when no pieces can be
    // cut. It takes no part in that check.
    background = load(settings.background_path());
    const boost::shared_ptr<Sexy::MemoryImage> pipe = memory_image(load(settings.pipe_path()));
    const boost::shared_ptr<Sexy::MemoryImage> cutting =
        memory_image(load(settings.cutting_mask_path()));
    const boost::shared_ptr<Sexy::MemoryImage> marking =
        memory_image(load(settings.marking_mask_path()));
    const std::string files = "mini_games.xml: " + settings.pipe_path() + ", " +
                              settings.cutting_mask_path() + ", " + settings.marking_mask_path();
    if (!pipe || !cutting || !marking) {
        soft_check("pipe && cutting_mask && marking_mask: ", files,
                   ": a picture is missing, no pieces");
        return;
    }
    elements = cut_pipe_elements(pipe, cutting, marking, settings.element_shadow_alpha, files);
}

} // namespace tarvo::pipe_move
