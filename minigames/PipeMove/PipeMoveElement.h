#pragma once
// One piece of the pipe assembly: a cut-out of the pipe picture with its shadow and its joints
// on its four sides. While held it follows the cursor; near a place where one of its joints
// meets a matching free joint of a welded piece it glides in, and released there it is welded
// with sparks running along the joints. Pulled far enough from its place it lifts out again.
// Its tint tells what it is connected to.
#include "base/util/Math.h"
#include "minigames/PipeMove/PipeJointFinder.h"
#include "platform/sexy/graphics/Color.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::pipe_move {

class PipeMove;
class PipeMoveElement;

// Sides: 0 top, 1 left, 2 bottom, 3 right; the opposite of side i is (i + 2) % 4.
enum { side_top = 0, side_left = 1, side_bottom = 2, side_right = 3, sides_num = 4 };
math::Vector2<int> side_direction(int side);
// -1 for a direction that is none of the four.
int side_of_direction(const math::Vector2<int>& direction);
inline int opposite_side(int side) {
    return (side + 2) % 4;
}

// Toward zero; NaN gives 0, numbers beyond the int range its ends.
int truncate_to_int(float value);
// (x + 0.5, y + 0.5), each truncated toward zero.
math::Point2<int> grid_point(const math::Point2<float>& point);
// The alpha of the image's pixel; 0 outside it or without pixels.
int image_alpha(Sexy::MemoryImage* image, int x, int y);

struct JointId {
    boost::weak_ptr<PipeMoveElement> element;
    int side = 0;
    int index = 0;

    bool empty() const { return element.expired(); }
};

struct SideJoint {
    // In the piece image's coordinates.
    math::Point2<int> first{0, 0};
    math::Point2<int> second{0, 0};
    Sexy::Color color;
    // The joint it meets on another welded piece; empty while free.
    JointId link;
};

struct Connection {
    // A joint of the piece being placed, and the joint of a standing piece it meets.
    JointId first;
    JointId second;
};

struct AttachVariant {
    math::Point2<int> place{0, 0};
    std::vector<Connection> connections;
};

struct ElementSide {
    math::Point2<int> first_corner{0, 0};
    math::Point2<int> second_corner{0, 0};
    math::Vector2<int> direction{0, 0};
    std::vector<SideJoint> joints;
};

// Moves one point of its piece by a displacement along a 0-to-1 mover.
class PositionMover {
public:
    PositionMover(math::Point2<float>& point) : m_point(point) {}
    void start(const math::Point2<float>& displacement, const game::lib::ValueMoverParams& params);
    void update(float dt);
    // Also when never started.
    bool finished() const;
    float progress() const { return m_last_progress; }

private:
    math::Point2<float>& m_point;
    math::Point2<float> m_displacement{0, 0};
    game::lib::ValueMover m_mover;
    float m_last_progress = 0;
};

// The part of shift that keeps [inner0, inner1] inside [outer0, outer1], 0 to 1.
float shift_fraction(float outer0, float outer1, float inner0, float inner1, float shift);

class PipeMoveElement {
public:
    enum ImageState {
        image_state_not_attached = 0,
        image_state_attached = 1,
        image_state_attaching = 2,
        image_state_detaching = 3,
    };

    PipeMoveElement(PipeMove& game, const boost::shared_ptr<Sexy::MemoryImage>& image,
                    const boost::shared_ptr<Sexy::MemoryImage>& shadow,
                    const math::Point2<float>& position, int order);
    ~PipeMoveElement();
    PipeMoveElement(const PipeMoveElement&) = delete;
    PipeMoveElement& operator=(const PipeMoveElement&) = delete;

    // Each joint goes to the side of its direction; one of no side is reported and dropped.
    void add_joints(const std::vector<JointRecord>& joints);
    // The begin or end piece: welded in its place from the start, never moved.
    void fix_at(const math::Point2<int>& place);

    int image_state() const { return m_image_state; }
    bool is_catched() const { return m_catched; }
    bool is_attached() const { return m_attached; }
    bool is_fixed() const { return m_fixed; }
    bool is_welding() const { return !m_effects.empty(); }
    // Let go beside the standing pipe without a joint that fits: tinted for as long as it lies
    // there, so that the player sees that it sits unwelded and does not take it for placed.
    bool is_misfit() const { return m_misfit; }
    int order() const { return m_order; }
    void set_order(int order);
    const math::Point2<float>& position() const { return m_position; }
    const math::Point2<float>& shadow_position() const { return m_shadow_position; }
    math::Point2<int> grid_position() const { return grid_point(m_position); }
    math::Point2<int> shadow_grid_position() const { return grid_point(m_shadow_position); }
    // The frame's rectangle on screen as draw places it (unscaled).
    math::Rect image_rect() const;
    const Sexy::Color& color() const { return m_color; }
    Sexy::MemoryImage* image() const { return m_image.get(); }
    int width() const;
    int height() const;
    float weld_progress() const { return m_weld_progress; }
    const AttachVariant& pending_variant() const { return m_pending; }

    const ElementSide& side(int side) const { return m_sides[side]; }
    SideJoint& joint(int side, int index) { return m_sides[side].joints[index]; }
    const JointId& joint_link(int side, int index) const;
    const JointId& joint_link(const JointId& id) const;

    // Opaque enough (alpha 10 and more) under the cursor.
    bool hit_test(const math::Point2<int>& cursor) const;
    Sexy::Color target_color() const;
    float image_scale() const;

    void on_catch();
    void on_release();
    void update(float dt);
    void draw(Sexy::Graphics& g);
    void draw_shadow(Sexy::Graphics& g);
    void draw_attaching_effects(Sexy::Graphics& g);

    // What the network starts.
    void start_welding(const AttachVariant& variant);
    void fall_loose(const math::Point2<int>& place);
    void set_weld_on_arrival() { m_weld_on_arrival = true; }

    // A spark running along one joint while its weld proceeds.
    class AttachingEffect;

private:
    void start_attaching(const AttachVariant& variant);
    void on_attached(const AttachVariant& variant);
    void on_welded(const AttachVariant& variant);
    void start_detaching();
    void on_detached(const math::Point2<int>& place);
    void update_cursor_follower();
    int neighbour_order(const AttachVariant& variant) const;
    void play(const char* sound);

    PipeMove& m_game;
    int m_image_state = image_state_not_attached;
    bool m_attached = false;
    bool m_catched = false;
    bool m_fixed = false;
    bool m_weld_on_arrival = false;
    boost::shared_ptr<Sexy::MemoryImage> m_image;
    Sexy::Color m_color{255, 255, 255, 255};
    bool m_misfit = false;
    boost::shared_ptr<Sexy::MemoryImage> m_shadow;
    popcap::AnimationSpot m_image_spot;
    popcap::AnimationSpot m_shadow_spot;
    math::Point2<float> m_position{0, 0};
    math::Point2<float> m_shadow_position{0, 0};
    int m_order = 0;
    ElementSide m_sides[sides_num];
    AttachVariant m_pending;
    math::Point2<int> m_grab_point{0, 0};
    float m_weld_progress = 0;
    std::vector<boost::shared_ptr<AttachingEffect>> m_effects;
    PositionMover m_position_mover{m_position};
    PositionMover m_shadow_mover{m_shadow_position};
    bool m_following = false;
    math::Point2<int> m_last_cursor{0, 0};
};

} // namespace tarvo::pipe_move
