#pragma once
// The handles the left button drags in edit mode: a place's marker, and the corners and edge
// middles of its picture's quad.
#include "base/util/Math.h"

namespace tarvo::game::logic {
class Game;
class Place;
struct ObjPlacement;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

// The placement the place shows now, as stored in the place: the parent dynamic object's
// state's one, else the first; null for a place without placements.
logic::ObjPlacement* current_placement(logic::Place& place, const logic::Game& game);
// A screen point in the coordinates of a plane of a level window (scene_to_screen undone).
math::Point2<float> screen_to_plane(const logic::Game& game, int window_index, int plane_index,
                                    const math::Point2<float>& screen);

class MoveablePoint {
public:
    MoveablePoint(logic::Game& game, logic::Place& place) : m_game(game), m_place(place) {}
    virtual ~MoveablePoint() = default;
    MoveablePoint(const MoveablePoint&) = delete;
    MoveablePoint& operator=(const MoveablePoint&) = delete;

    // target: the point less the grab offset; delta: the move since the previous point.
    virtual void move(const math::Point2<float>& target, const math::Vector2<float>& delta) = 0;
    void drag_to(const math::Point2<float>& point);

    const math::Point2<float>& grab_offset() const { return m_grab_offset; }
    logic::Place& place() const { return m_place; }

protected:
    math::Point2<float> m_grab_offset;
    math::Point2<float> m_last_point;
    logic::Game& m_game;
    logic::Place& m_place;
};

// The marker: moves the current placement on its plane.
class MoveablePoint_Place : public MoveablePoint {
public:
    MoveablePoint_Place(logic::Game& game, logic::Place& place, const math::Point2<float>& mouse);
    void move(const math::Point2<float>& target, const math::Vector2<float>& delta) override;
};

// A quad corner (0 to 3) or the middle of edge index - 4 (4 to 7) of the current placement's
// picture; quad_offset is the picture box's offset the handle point is drawn at.
class MoveablePoint_TextureCorner : public MoveablePoint {
public:
    MoveablePoint_TextureCorner(logic::Game& game, logic::Place& place, unsigned index,
                                const math::Point2<float>& mouse,
                                const math::Point2<float>& quad_offset = {});
    void move(const math::Point2<float>& target, const math::Vector2<float>& delta) override;

    unsigned index() const { return m_index; }
    int locked_edge() const { return m_locked_edge; }

private:
    unsigned m_index;
    int m_locked_edge = -1;
};

} // namespace tarvo::game::gui
