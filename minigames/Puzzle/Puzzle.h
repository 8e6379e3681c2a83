#pragma once
// The jigsaw (mini-game type 2): pieces cut from a picture lie scattered around it; the player
// drags each home, where it glides into its place. Complete once every piece has settled.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "minigames/Puzzle/PuzzleSettings.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::puzzle {

class Piece;

class Puzzle : public game::lib::MiniGameWith<PuzzleSettings> {
public:
    Puzzle();
    ~Puzzle() override;

    // Without precomputed data the pieces are cut here, on the main thread.
    void create_game(const boost::shared_ptr<PuzzleSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Every piece placed; false without pieces.
    bool is_complete() const override;

    // What the pieces ask of their game.
    math::Point2<int> mouse_position() const;
    // The topmost loose piece opaque under the mouse; null for none.
    Piece* piece_under_mouse() const;
    math::Point2<int> image_pos() const;
    const PuzzleSettings& settings() const;
    // In drawing order within each pass.
    const std::vector<boost::shared_ptr<Piece>>& pieces() const;

protected:
    void reset() override;
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;

private:
    friend class Piece;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class Piece {
public:
    Piece(Puzzle* owner, const math::Point2<int>& offset,
          const boost::shared_ptr<Sexy::MemoryImage>& image,
          const boost::shared_ptr<Sexy::MemoryImage>& shadow);

    void update(float dt);
    void draw(Sexy::Graphics& g) const;
    // Catches a loose piece under the mouse.
    void take();
    // Drops a caught piece: near its place it attaches and glides in, else it stays.
    void release();
    // Whether the piece's pixel under the point is opaque enough (alpha 10 and more).
    bool hit_test(const math::Point2<int>& point) const;
    // Within the attach distance of its place.
    bool near_place() const;
    void set_position(const math::Point2<int>& position);
    // Finished: in its place for good.
    void set_placed();

    bool caught() const { return m_caught; }
    bool attached() const { return m_attached; }
    bool placed() const { return m_placed; }
    float progress() const { return m_progress; }
    const math::Point2<int>& position() const { return m_position; }
    const math::Point2<int>& offset() const { return m_offset; }
    // image_pos + offset.
    math::Point2<int> place() const;
    Sexy::MemoryImage* image() const { return m_image.get(); }

private:
    Puzzle* m_owner;
    math::Point2<int> m_offset;
    math::Point2<int> m_position;
    boost::shared_ptr<Sexy::MemoryImage> m_image;
    boost::shared_ptr<Sexy::MemoryImage> m_shadow;
    bool m_caught = false;
    math::Point2<int> m_grab_offset;
    bool m_attached = false;
    bool m_placed = false;
    float m_progress = 0;
    float m_speed = 0;
};

// Fills the jigsaw's row of the mini-game table.
void install_row();

} // namespace tarvo::puzzle
