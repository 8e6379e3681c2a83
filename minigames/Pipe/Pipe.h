#pragma once
// The pipe (mini-game type 3, "pipe"): a board of cells, each holding an element of a kind
// from a catalogue shared by all pipe games. A kind has open ends, where the flow starts and
// finishes, and passages between two sides. Turnable cells turn a quarter turn per click
// (select clockwise, context counter-clockwise): the element lifts, its strip plays, it lowers.
// The game is complete when, for each required pair of cells, the flow leaving the first
// through an open end reaches an open end of the second through resting elements. Elements
// the flow reaches show their activation overlay.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::pipe {

// Clockwise order; the settings write them "U", "R", "D", "L".
enum PipeDirection : int { up = 0, right = 1, down = 2, left = 3 };

// Any integer into 0..3.
int wrap(int n);
int opposite(int direction);
// (column, row) step to the neighbour on that side.
math::Point2<int> step(int direction);

// One element kind, in its own (drawn) orientation.
struct PipeElementSettings {
    std::string id;
    // Frames of each quarter-turn strip.
    int rows_in_animations = 0;
    // Seconds of one strip.
    float animation_time = 0;
    std::vector<std::pair<int, int>> passages;
    std::vector<int> open_ends;
};

struct PipeCell {
    int kind = 0;
    // -1: not given, the cell turns.
    int situation = -1;
};

class PipeSettings : public game::lib::MiniGameSettingsBase {
public:
    // Refuses, naming "mini_games.xml" and the key, what the game cannot run on: a connection
    // letter other than U, R, D, L, an element size of 0, "/@rows_in_animations" below 1, no
    // element kind, a required connection with a cell off the board, a board of negative size or
    // more than 256 rows or columns.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    // The top-left of cell (0, 0) in the mini-game's coordinates.
    math::Point2<int> board_position;
    int rows = 0;
    int columns = 0;
    std::string cells_images_dir;
    // Width and height of a cell.
    math::Point2<int> element_size;
    // (source, target), each (column, row).
    std::vector<std::pair<math::Point2<int>, math::Point2<int>>> required_connections;
    std::vector<PipeElementSettings> element_kinds;
    // Row-major: row * columns + column.
    std::vector<PipeCell> cells;
    float time_up = 0;
    float time_down = 0;
    float time_activation = 0;
};

enum PipeElementState : int { idle = 0, lifting = 1, turning = 2, lowering = 3 };

class PipeConnection;

class PipeElement {
public:
    PipeElement(PipeConnection& game, const math::Point2<int>& cell,
                const PipeElementSettings& kind, int situation, bool turnable);
    ~PipeElement();
    PipeElement(const PipeElement&) = delete;
    PipeElement& operator=(const PipeElement&) = delete;

    // 0 clockwise, 1 counter-clockwise; whether the click was taken.
    bool request_turn(int direction);
    void update(float dt);
    void draw(Sexy::Graphics& g);

    // The cell's centre in the mini-game's coordinates.
    math::Point2<float> centre() const;
    // The scale at which the up image covers the down image's area.
    float lowered_scale() const;

    PipeConnection& game;
    math::Point2<int> cell;
    PipeElementSettings kind;
    bool turnable = false;
    std::array<boost::shared_ptr<Sexy::Image>, 4> strips;
    boost::shared_ptr<Sexy::Image> down_image;
    boost::shared_ptr<Sexy::Image> up_image;
    boost::shared_ptr<Sexy::Image> activation_image;
    // Strip n turns the element from situation n to n + 1.
    std::array<std::unique_ptr<popcap::AnimationSpot>, 4> strip_spots;
    std::unique_ptr<popcap::AnimationSpot> up_spot;
    // Clockwise quarter turns from the kind's drawing.
    int situation = 0;
    int state = idle;
    // The up image's scale while lifting or lowering.
    float progress = 0;
    int queued_turns = 0;
    int turn_direction = 0;
    // 0..255; the overlay's alpha.
    float activation_level = 0;

private:
    void play_strip(bool backwards);
};

class PipeConnection : public game::lib::MiniGameWith<PipeSettings> {
public:
    PipeConnection();
    ~PipeConnection() override;

    void create_game(const boost::shared_ptr<PipeSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Every required pair joined; a board without pairs is complete.
    bool is_complete() const override;

    // Null before create (or with settings of another type).
    const PipeSettings* settings() const;
    const std::vector<boost::shared_ptr<PipeElement>>& elements() const;
    // Null outside the board or off any cell.
    PipeElement* element_at_cursor() const;
    PipeElement* element_at(const math::Point2<int>& cell) const;
    // Reached by the flow of some required pair: entered through one of its open ends or
    // passage ends. A source cell counts only when the flow comes back into it.
    bool is_cell_connected(const math::Point2<int>& cell) const;
    // What is_cell_connected says of every cell at once, row-major.
    std::vector<bool> connected_cells() const;
    // This frame's connected set, as the elements read it while they update.
    bool is_cell_connected_this_frame(const math::Point2<int>& cell) const;
    // Loaded once per path for the game's life; null when missing.
    boost::shared_ptr<Sexy::Image> image(const std::string& path);

    // For the elements.
    void turn_sound();
    void report_player_action() const;
    void want_hand_cursor();

protected:
    void reset() override;
    void on_update(float dt) override;
    void on_select_press() override;
    void on_context_press() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 3 with the game and its settings.
void install_row();

} // namespace tarvo::pipe
