#pragma once
// The rotation puzzle (mini-game type 13, "puzzle_rotation"): a grid of tiles, each turned by a
// random number of quarter turns. A select press turns the tile under the mouse a quarter turn
// one way, a context press the other way; the tile lifts, turns and settles, and the puzzle is
// solved when every tile rests upright.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::puzzle_rotation {

class PuzzleRotationSettings : public game::lib::MiniGameSettingsBase {
public:
    // A cell size that is not positive in both directions is refused: no tile could be found
    // under the mouse.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    std::string graphics_dir;
    // The top-left corner of the grid, in the mini-game screen's pixels.
    math::Point2<int> board_pos;
    // x: rows, y: columns.
    math::Point2<int> board_rows_cols;
    // x: width, y: height.
    math::Point2<int> cell_size;
    float time_up = 0;
    float time_down = 0;
    game::lib::ValueMoverParams rotation;
};

class PuzzleRotation;

class PuzzleRotationElement {
public:
    enum State { resting = 0, lifting = 1, turning = 2, settling = 3 };

    PuzzleRotationElement(PuzzleRotation& game, int column, int row);
    ~PuzzleRotationElement();
    PuzzleRotationElement(const PuzzleRotationElement&) = delete;
    PuzzleRotationElement& operator=(const PuzzleRotationElement&) = delete;

    // The images from the game's cache, the spot over the up image at the tile's centre.
    void load_images();
    // Direction 0 (select) turns by +1 quarter, 1 (context) by -1; only a resting tile starts.
    void press(int direction);
    void update(float dt);
    // Resting tiles, then the others (draw_moving), so that moving ones lie above.
    void draw_resting(Sexy::Graphics& g, bool under_mouse) const;
    void draw_moving(Sexy::Graphics& g) const;

    math::Point2<float> centre() const;
    // The scale at which the up image covers the area of the down image.
    float rest_scale() const;
    bool is_solved() const { return state == resting && rotation == 0; }

    PuzzleRotation& game;
    math::Point2<int> grid_pos;
    bool rotatable = true;
    boost::shared_ptr<Sexy::Image> image_down;
    boost::shared_ptr<Sexy::Image> image_down_active;
    boost::shared_ptr<Sexy::Image> image_up;
    std::unique_ptr<popcap::AnimationSpot> spot;
    // Quarter turns away from upright, 0..3.
    int rotation = 0;
    int state = resting;
    float scale = 1;
    int direction = 0;
    game::lib::ValueMover mover;
};

class PuzzleRotation : public game::lib::MiniGameWith<PuzzleRotationSettings> {
public:
    // Draws 0..32767, os::rand unless a test sets its own before create.
    using Random = std::function<int()>;

    PuzzleRotation();
    ~PuzzleRotation() override;

    void set_random(const Random& random);

    void create_game(const boost::shared_ptr<PuzzleRotationSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void reset() override;
    void draw(Sexy::Graphics& g) override;
    // Every tile resting upright.
    bool is_complete() const override;

    // Null before create (or with settings of another type).
    const PuzzleRotationSettings* settings() const;
    const std::vector<boost::shared_ptr<PuzzleRotationElement>>& elements() const;
    // The tile under the mouse; null in the gaps and outside the grid.
    PuzzleRotationElement* element_under_mouse() const;
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);
    // The tile asks for the hand while it rests under the mouse.
    void want_hand_cursor();
    // For the tiles' presses.
    void press_sound();
    void postpone_tutor() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override {}
    void on_context_press() override;
    void on_context_release() override {}

private:
    void build_board();
    void press(int direction);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// The angle of n quarter turns: -n * pi / 2.
float rotation_angle(int quarter_turns);

// Fills the mini-game table's row of type 13 with the game and its settings.
void install_row();

} // namespace tarvo::puzzle_rotation
