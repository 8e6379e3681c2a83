#pragma once
// The figures of the walk: the hero led by the mouse and the enemies walking their patrols, each
// moving toward a target at a constant speed (corrected by the collisions) and turning the
// shorter way toward a target angle; enemies are driven by small actions. Each person carries
// its vision cone.
#include "minigames/Walk/WalkData.h"
#include "minigames/Walk/WalkGeometry.h"
#include "minigames/Walk/WalkSettings.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
struct TriangleVertex;
} // namespace Sexy

namespace tarvo::walk {

class Walk;
class WalkPerson;

constexpr float walk_pi = 3.1415927f;
constexpr float walk_two_pi = 6.2831855f;
// Into [0, 2 pi).
float wrap_angle(float a);
float angle_of(const Vec2& v);
Vec2 direction_of(float a);
// +1 or -1: the shorter way from a to b.
int turn_direction(float a, float b);

class WalkVision {
public:
    static constexpr std::size_t triangles_num_max = 128;
    using Triangle = std::array<Vec2, 3>;

    explicit WalkVision(const WalkPerson& person) : m_person(person) {}
    // Within the cone and not hidden by an opaque segment (the boundary counts as inside).
    bool contains(const Vec2& x) const;
    float radius() const;
    // +infinity (nothing seen) without an image or for one more than twice as wide as high.
    float half_angle_cos() const;
    std::uint32_t colour() const { return m_colour; }
    void set_colour(std::uint32_t argb) { m_colour = argb; }
    // The cone cut behind every opaque segment; cone_triangles then holds what was drawn.
    void draw(Sexy::Graphics& g) const;
    // The visible part of the cone as triangles, apex first.
    std::vector<Triangle> cone_triangles() const;

private:
    boost::shared_ptr<Sexy::Image> image() const;

    const WalkPerson& m_person;
    std::uint32_t m_colour = 0xFFFFFFFFu;
};

class WalkPerson {
public:
    WalkPerson();
    virtual ~WalkPerson();
    WalkPerson(const WalkPerson&) = delete;
    WalkPerson& operator=(const WalkPerson&) = delete;

    virtual void update(float dt);
    virtual void draw(Sexy::Graphics& g);
    virtual void on_select_press() {}
    virtual void on_select_release() {}
    virtual void on_context_press() {}
    virtual void on_context_release() {}
    virtual boost::shared_ptr<Sexy::Image> image() const = 0;
    // Called when the person is bound to its game.
    virtual void reset() {}

    void set_game(Walk* walk);
    Walk* game() const;

    const Vec2& position() const { return m_position; }
    const Vec2& target() const { return m_target; }
    float angle() const { return m_angle; }
    float target_angle() const { return m_target_angle; }
    float rotation_speed() const { return m_rotation_speed; }
    float scale() const { return m_scale; }
    const SpeedParams& speed_params() const { return m_speed_params; }
    WalkVision& vision() { return m_vision; }
    const WalkVision& vision() const { return m_vision; }

    void set_position(const Vec2& p) { m_position = p; }
    void set_target(const Vec2& p) { m_target = p; }
    void set_angle(float a) { m_angle = wrap_angle(a); }
    void turn_to(float a, float speed);
    void set_scale(float s) { m_scale = s; }
    void set_speed_params(const SpeedParams& params) { m_speed_params = params; }
    // Standing still at p facing a.
    void place(const Vec2& p, float a);

protected:
    Walk* m_game = nullptr;

private:
    WalkVision m_vision;
    SpeedParams m_speed_params;
    Vec2 m_position;
    Vec2 m_target;
    float m_angle = 0;
    float m_target_angle = 0;
    float m_rotation_speed = 0;
    float m_scale = 1.0f;
};

class WalkHero : public WalkPerson {
public:
    void update(float dt) override;
    void on_select_press() override { m_moving_by_mouse = true; }
    void on_select_release() override;
    void on_context_press() override;
    // graphics_dir + "/hero", or the one a caller set.
    boost::shared_ptr<Sexy::Image> image() const override;
    void set_image(const boost::shared_ptr<Sexy::Image>& image) { m_image = image; }
    void reset() override;
    bool moving_by_mouse() const { return m_moving_by_mouse; }

private:
    bool m_moving_by_mouse = false;
    boost::shared_ptr<Sexy::Image> m_image;
};

class PersonAction {
public:
    explicit PersonAction(WalkPerson& person) : m_person(person) {}
    virtual ~PersonAction() = default;
    virtual void start() = 0;
    virtual bool finished() const = 0;

protected:
    WalkPerson& m_person;
};

class PersonActionMove : public PersonAction {
public:
    PersonActionMove(WalkPerson& person, const Vec2& destination)
        : PersonAction(person), m_destination(destination) {}
    void start() override;
    bool finished() const override;
    const Vec2& destination() const { return m_destination; }

private:
    Vec2 m_destination;
};

class PersonActionRotation : public PersonAction {
public:
    PersonActionRotation(WalkPerson& person, const WalkRotation& rotation)
        : PersonAction(person), m_rotation(rotation) {}
    void start() override;
    bool finished() const override;
    const WalkRotation& rotation() const { return m_rotation; }

private:
    WalkRotation m_rotation;
};

class WalkEnemy : public WalkPerson {
public:
    // A path without points leaves the enemy standing where it is, with point index -1.
    explicit WalkEnemy(const WalkEnemyPath& path);
    void update(float dt) override;
    boost::shared_ptr<Sexy::Image> image() const override;
    void reset() override;

    const WalkEnemyPath& path() const { return m_path; }
    int point_index() const { return m_point_index; }
    int rotation_index() const { return m_rotation_index; }
    const boost::shared_ptr<PersonAction>& action() const { return m_action; }
    const boost::shared_ptr<PersonAction>& put_aside_action() const { return m_action_prev; }

private:
    int next_path_point(int i);
    boost::shared_ptr<PersonAction> next_path_action();

    WalkEnemyPath m_path;
    boost::shared_ptr<PersonAction> m_action;
    boost::shared_ptr<PersonAction> m_action_prev;
    bool m_action_from_path = false;
    int m_direction = 1;
    int m_point_index = -1;
    int m_rotation_index = -1;
    boost::shared_ptr<Sexy::Image> m_image;
};

} // namespace tarvo::walk
