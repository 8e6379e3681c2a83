/*
 * Reads a game's node of the mini-games file into plain fields and judges whether a board can be
 * built from them. load() takes each number within a range, reports doubtful combinations through
 * expect() while keeping the values as read, and collects the element kinds until the first
 * missing one. refusal() is meant to be asked after load(): it looks at the finished fields and
 * the stored node path, and names the first rule that does not hold.
 */
#include "minigames/Ririvir/RirivirSettings.h"

#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <string>

namespace tarvo::ririvir {

namespace {

// The order must follow RirivirElementState, because load() uses one index for both arrays. The
// spelling matters too: each name is also the XML node read under "/states/".
const char* const state_names[ririvir_states_num] = {"normal0", "normal1", "active", "disappear",
                                                     "hint"};

void expect(const std::string& text) {
    game::lib::soft_check(text);
}

// Far beyond any board a player can see; every frame and every shuffle grow with the cells.
constexpr int max_board_side = 64;
constexpr unsigned max_distance = 100000;
constexpr float fastest = 1e6f;
constexpr float longest = 3600.0f;

} // namespace

const char* ririvir_state_name(int state) {
    return state >= 0 && state < ririvir_states_num ? state_names[state] : "";
}

// The id is tested before anything is written, so a failed load leaves the kind as it was. That
// failure is also how RirivirSettings::load() finds the end of the kinds.
bool RirivirElementKind::load(const popcap::XmlValues& values, const std::string& path) {
    const std::string read_id = popcap::config_get_string(values, path + "/@id");
    if (read_id.empty())
        return false;
    id = read_id;
    const game::lib::SettingsReader read(values);
    constexpr unsigned max_animation_rows = 1024;
    for (int i = 0; i < ririvir_states_num; ++i) {
        const std::string node = path + "/states/" + state_names[i];
        RirivirStateParams& state = states[i];
        const std::string shift_key = node + "/@pos_out_shift";
        state.pos_out_shift = read.point(shift_key);
        state.rows_in_animation =
            read.number<unsigned>(node + "/@rows_in_animation", 0, max_animation_rows, 0);
        state.animation_time = read.number<float>(node + "/@animation_time", 0, longest, 0);
        // Only an animated state is checked: a sheet with rows but a shift of exactly (0, 0) is
        // reported, while a state with 0 rows may leave the shift out.
        if (state.rows_in_animation != 0 && state.pos_out_shift.x == 0 &&
            state.pos_out_shift.y == 0)
            expect("\xcf\xee\xf5\xee\xe6\xe5 \xe2 mini_games.xml \xed\xf3\xe6\xed\xee "
                   "\xe7\xe0\xe4\xe0\xf2\xfc \xef\xe0\xf0\xe0\xec\xe5\xf2\xf0: " +
                   shift_key);
    }
    return true;
}

void RirivirSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    // refusal() builds its messages from this path, so it has to be stored even when the rest of
    // the node turns out unusable.
    id = path;
    const game::lib::SettingsReader read(values);
    cells_images_dir = read.text(path + "/@cells_images_dir");
    consume_target = read.number<unsigned>(path + "/@num_consume_for_complete", 0, 100000, 0);
    board_pos = read.point_i(path + "/board/@pos");
    const std::string rows_cols_key = path + "/board/@rows_cols";
    const math::Point2<int> rows_cols = read.point_i(rows_cols_key);
    // Only the upper limit is tested here; zero or negative sides are left to refusal(). In the
    // pair, x holds the rows and y the columns.
    if (rows_cols.x > max_board_side || rows_cols.y > max_board_side)
        read.refuse(rows_cols_key, "\"" + read.text(rows_cols_key) +
                                       "\": the board takes at most " +
                                       std::to_string(max_board_side) + " rows and columns");
    rows = rows_cols.x;
    columns = rows_cols.y;
    group_length = read.number<unsigned>(path + "/consume/@num", 0, max_board_side, 0);
    snap_start_distance = read.number<unsigned>(path + "/consume/@dist_start", 0, max_distance, 0);
    snap_finish_distance =
        read.number<unsigned>(path + "/consume/@dist_finish", 0, max_distance, 0);
    // RirivirLine::start_move() multiplies this and the acceleration by the direction to the
    // target, so a positive value means toward the target whichever way the line goes.
    line_initial_speed = read.number<float>(path + "/line/@initial_speed", -fastest, fastest, 0);
    line_acceleration = read.number<float>(path + "/line/@acceleration", -fastest, fastest, 0);
    line_speed_max = read.number<float>(path + "/line/@speed_max", 0, fastest, 0);
    line_braking_path = read.number<float>(path + "/line/@back_accel_path", 0, fastest, 0);
    element_size = read.point_i(path + "/elements/@element_size");
    const math::Point2<float> interval =
        read.point(path + "/elements/states/normal1/@time_interval");
    normal1_min = interval.x;
    normal1_max = interval.y;

    const char* const snap_message =
        "\xcd\xe0\xe4\xee \xf7\xf2\xee\xe1: consume_dist_start + consume_dist_finish < ";
    const char* const snap_reason =
        ", \xe8\xed\xe0\xf7\xe5 \xe2\xee\xe7\xec\xee\xe6\xe5\xed \xf1\xeb\xf3\xf7\xe0\xe9 "
        "\xea\xee\xe3\xe4\xe0 \xef\xf0\xe5\xe4\xfb\xe4\xf3\xf9\xe8\xe5 \xed\xe5 "
        "\xef\xee\xe3\xe0\xf1\xff\xf2\xfc\xf1\xff, \xe0 \xf3\xe6\xe5 \xe2\xea\xeb\xfe\xf7-"
        "\xf1\xff \xed\xee\xe2\xfb\xe5, \xf5\xee\xf2\xff \xf1\xe3\xee\xf0\xe8\xf2 "
        "\xf2\xee\xeb\xfc\xea\xee \xe2 \xee\xe4\xed\xee\xec \xf1\xeb\xf3\xf7\xe0\xe5";
    // Summed in a signed 64-bit type: in unsigned arithmetic a negative element_size would turn
    // into a huge number and pass the test. Distances of 30 and 20 give 50, which is reported for
    // a cell of 50 pixels but not for one of 51.
    const long long snap_sum = (long long)snap_start_distance + (long long)snap_finish_distance;
    if (snap_sum >= element_size.x)
        expect(std::string(snap_message) + "element_size.x" + snap_reason);
    if (snap_sum >= element_size.y)
        expect(std::string(snap_message) + "element_size.y" + snap_reason);

    element_kinds.clear();
    element_kinds.reserve(8);
    // Kinds must be numbered without gaps from element0. With element0, element1 and element3
    // present, the loop stops at 2 and element3 is never read.
    for (int n = 0;; ++n) {
        RirivirElementKind kind;
        if (!kind.load(values, path + "/element" + std::to_string(n)))
            break;
        element_kinds.push_back(kind);
    }
}

// The tests run in a fixed order and the first failure returns, so settings with several mistakes
// show them one at a time.
std::string RirivirSettings::refusal() const {
    const std::string file = "mini_games.xml: \"" + id;
    if (group_length < 2)
        return file + "/consume/@num\" is " + std::to_string(group_length) +
               "; a group needs at least 2 elements";
    if (rows < 1 || columns < 1)
        return file + "/board/@rows_cols\" gives " + std::to_string(rows) + " rows and " +
               std::to_string(columns) + " columns; the board needs at least one of each";
    if (element_size.x <= 0 || element_size.y <= 0)
        return file + "/elements/@element_size\" gives " + std::to_string(element_size.x) + " by " +
               std::to_string(element_size.y) + "; an element needs a size above 0";
    // The count doubles as the index of the first missing node: with 2 kinds loaded the message
    // names element2.
    if (element_kinds.size() < 3)
        return file + "/element" + std::to_string(element_kinds.size()) +
               "/@id\" is missing: the board needs at least 3 element kinds, " +
               std::to_string(element_kinds.size()) + " are given";
    return {};
}

} // namespace tarvo::ririvir
