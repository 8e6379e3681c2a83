/*
 * Reads the board's description from XML values into plain fields, then answers geometric
 * questions about gears from them. load fills everything in one pass and lets some unusable values
 * through, such as a kind with zero teeth or an end index past its list; check_usable, run after
 * load, turns those down with the key they came from. The radius functions and meshes work from
 * the loaded tooth sizes and kind list, so they mean nothing before load has run.
 */
#include "minigames/Gears/GearsSettings.h"

#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <stdexcept>

namespace tarvo::gears {

namespace {

constexpr float two_pi = 6.2831855f;
// Initial capacities only, not limits: a longer list of kinds or points still grows past them.
constexpr std::size_t reserved_kinds = 16;
constexpr std::size_t reserved_points = 64;
// Far beyond any board a player can read; the set-up and every frame grow with them.
constexpr int max_loose_gears = 200;
constexpr unsigned max_teeth = 1000;
// Bounds the glide values in both directions, its distance included, and the start gear's turning
// speed.
constexpr float max_speed = 1000.0f;
constexpr float max_tooth = 1000.0f;

math::Point2<float> read_point_f(const popcap::XmlValues& values, const std::string& key) {
    return text_to_point_f(game::lib::get_string(values, key, "", true));
}

// Cuts each coordinate on its own, so a corner at 12.9;-3.7 becomes 12, -3.
math::Point2<int> truncated(const math::Point2<float>& p) {
    return {truncate_to_int(p.x), truncate_to_int(p.y)};
}

[[noreturn]] void refuse(const std::string& key, const std::string& why) {
    game::lib::refuse_setting(key, why);
}

} // namespace

int truncate_to_int(float value) {
    // The self-comparison is false only for NaN. The bounds lie a little inside the range of a
    // 32-bit int, so the cast is always defined; a value between 2.0e9 and the largest int also
    // gives 0.
    return value == value && value > -2.0e9f && value < 2.0e9f ? static_cast<int>(value) : 0;
}

math::Point2<float> text_to_point_f(const std::string& text) {
    const math::Vector2<float> v = game::lib::string_to_vector2f(text, false);
    return {v.x, v.y};
}

void GearsSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    // Kept because check_usable has no path of its own and builds the keys in its messages from
    // this one.
    node_path = path;
    gears_images_dir = game::lib::get_string(values, path + "/@gears_images_dir", "", true);
    const std::string attach = path + "/gear_attach/@";
    gear_attach.distance = read.logged_number<float>(attach + "distance", -max_speed, max_speed, 0);
    gear_attach.initial_speed =
        read.logged_number<float>(attach + "initial_speed", -max_speed, max_speed, 0);
    gear_attach.speed_max =
        read.logged_number<float>(attach + "speed_max", -max_speed, max_speed, 0);
    gear_attach.acceleration =
        read.logged_number<float>(attach + "acceleration", -max_speed, max_speed, 0);
    gear_attach.back_acceleration =
        read.logged_number<float>(attach + "back_acceleration", -max_speed, max_speed, 0);
    gear_shadow_shift.free = read_point_f(values, path + "/gear_shadow_shift/@free");
    gear_shadow_shift.attached = read_point_f(values, path + "/gear_shadow_shift/@attached");
    alpha_min = read.logged_number<float>(path + "/gears/@alpha_min", 0, 255, 0);
    catch_gears_by_out_box =
        game::lib::read_bool(values, path + "/@catch_gears_by_out_box", false, true);
    // The field is kept in whole pixels, while the axes below keep their fractions.
    game_field.min = truncated(read_point_f(values, path + "/game_field/@min"));
    game_field.max = truncated(read_point_f(values, path + "/game_field/@max"));
    game_field_border = game::lib::get_string(values, path + "/@game_field_border", "", true);
    tooth_h = read.number<float>(path + "/gears/tooth/@h", 0, max_tooth, 0);
    tooth_l0 = read.number<float>(path + "/gears/tooth/@l0", 0, max_tooth, 0);
    tooth_l1 = read.number<float>(path + "/gears/tooth/@l1", 0, max_tooth, 0);
    tooth_d = read.number<float>(path + "/gears/tooth/@d", 0, max_tooth, 0);

    // A running total over all kinds, so the limit covers the whole board and not each kind alone:
    // 120 of one kind and 90 of the next make 210 and are refused at the second.
    int loose = 0;
    gears.clear();
    nums.clear();
    gears.reserve(reserved_kinds);
    // Kinds are numbered from 0 without gaps. The first node lacking its image, n or num ends the
    // list, so with gear0 and gear2 present but no gear1, only gear0 is read.
    for (int n = 0;; ++n) {
        const std::string key = path + "/gears/gear" + std::to_string(n);
        if (!values.exists(key + "/@image") || !values.exists(key + "/@n") ||
            !values.exists(key + "/@num"))
            break;
        GearKind kind;
        kind.image = popcap::config_get_string(values, key + "/@image");
        // Zero passes here and is refused later by check_usable.
        kind.n = read.number<unsigned>(key + "/@n", 0, max_teeth, 0);
        gears.push_back(kind);
        const int num = read.number<int>(key + "/@num", 0, max_loose_gears, 0);
        loose += num;
        if (loose > max_loose_gears)
            read.refuse(key + "/@num", "makes " + std::to_string(loose) +
                                           " loose gears; the game takes at most " +
                                           std::to_string(max_loose_gears));
        // Pushed once for each kind pushed above, so nums[i] is the number of loose gears of
        // gears[i]. Keep the two lists the same length.
        nums.push_back(num);
    }

    points.clear();
    points.reserve(reserved_points);
    // The same numbering rule as for the kinds. A point's number is its index here, and the ends
    // refer to axes by that index, so renumbering points means changing the ends too.
    for (int n = 0;; ++n) {
        const std::string key = path + "/points/@point" + std::to_string(n);
        if (!values.exists(key))
            break;
        points.push_back(text_to_point_f(popcap::config_get_string(values, key)));
    }

    const std::string start = path + "/ends/start/@";
    const std::string finish = path + "/ends/finish/@";
    // Much wider than either list can sensibly be, so that a wrong index survives loading and
    // check_usable can report it together with the real list size.
    constexpr int any_index = 1 << 20;
    ends.start_point = read.number<int>(start + "point", -any_index, any_index, 0);
    ends.start_gear = read.number<int>(start + "gear", -any_index, any_index, 0);
    ends.start_speed = read.number<float>(start + "speed", -max_speed, max_speed, 0);
    ends.finish_point = read.number<int>(finish + "point", -any_index, any_index, 0);
    ends.finish_gear = read.number<int>(finish + "gear", -any_index, any_index, 0);

    // Starts from a fresh cover, so loading again from a node without one leaves inited false
    // instead of keeping the earlier cover. The presence of pos_src alone decides whether there is
    // a cover.
    cover_params = GearCover();
    const std::string cover = path + "/cover";
    if (values.exists(cover + "/@pos_src")) {
        cover_params.pos_src = game::lib::string_to_point2i(
            game::lib::get_string(values, cover + "/@pos_src", "", true), false);
        cover_params.pos_dst = game::lib::string_to_point2i(
            game::lib::get_string(values, cover + "/@pos_dst", "", true), false);
        cover_params.move_params = read.logged_motion(cover + "/move_params");
        cover_params.inited = true;
    }
}

void GearsSettings::check_usable() const {
    // The list has no gaps, so position k is also the number in the node's name and the message
    // points at the right gear.
    for (std::size_t k = 0; k < gears.size(); ++k)
        if (gears[k].n == 0)
            refuse(node_path + "/gears/gear" + std::to_string(k) + "/@n",
                   "gives a gear kind without teeth");
    // With an empty list every index fails, 0 included, so a board without points or without kinds
    // never passes.
    const auto point = [&](int index, const char* key) {
        if (index < 0 || std::size_t(index) >= points.size())
            refuse(node_path + key, "is " + std::to_string(index) + ", but there are " +
                                        std::to_string(points.size()) + " points");
    };
    const auto kind = [&](int index, const char* key) {
        if (!valid_kind(index))
            refuse(node_path + key, "is " + std::to_string(index) + ", but there are " +
                                        std::to_string(gears.size()) + " gear kinds");
    };
    point(ends.start_point, "/ends/start/@point");
    point(ends.finish_point, "/ends/finish/@point");
    kind(ends.start_gear, "/ends/start/@gear");
    kind(ends.finish_gear, "/ends/finish/@gear");
}

bool GearsSettings::valid_kind(int kind) const {
    return kind >= 0 && std::size_t(kind) < gears.size();
}

float GearsSettings::radius(int kind) const {
    if (!valid_kind(kind))
        return 0;
    // The circumference is one tooth base plus one gap per tooth. With 20 teeth, l0 6 and d 4 it
    // is 200, which gives a radius of about 31.83. tooth_l1 plays no part.
    return static_cast<float>(gears[std::size_t(kind)].n) * (tooth_l0 + tooth_d) / two_pi;
}

float GearsSettings::outer_radius(int kind) const {
    // An unknown kind has radius 0, so this returns just tooth_h for it.
    return radius(kind) + tooth_h;
}

bool GearsSettings::meshes(int kind_a, int kind_b, float distance_squared) const {
    // A hundredth of a pixel of slack, so that a window end laid out in whole pixels holds
    // whatever the rounding of the pitch radius.
    constexpr float slack = 0.01f;
    // The window runs from one tooth height beyond the touching pitch circles to two. For two
    // gears of radius 31.83 with h 8 that is about 71.65 to 79.67 with the slack. Closer, the
    // teeth would jam; farther, they would not reach.
    const float low = radius(kind_a) + radius(kind_b) + tooth_h - slack;
    const float high = outer_radius(kind_a) + outer_radius(kind_b) + slack;
    // Both ends are squared to match the argument, which spares the caller a square root.
    return distance_squared >= low * low && distance_squared <= high * high;
}

} // namespace tarvo::gears
