#pragma once
// One gear of the gears mini-game: dragged with the mouse, glided onto an axis or lifted off
// it, and, on an axis, turned by a meshing neighbour once their teeth have engaged.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::gears {

class Gears;
class Gear;

// What a driven gear knows about one gear that may drive it.
struct GearLink {
    // The teeth have engaged: this gear follows that one.
    bool connected = false;
    bool ahead = false;
    boost::weak_ptr<Gear> gear;
    // Where the linked gear stood when the record was made; a move drops the record.
    math::Point2<float> position;
    // pi stands for no previous step: every wanted offset lies in [-pi, pi).
    float previous_before = 3.1415927f;
    float previous_after = 3.1415927f;
};

class GearLinks {
public:
    GearLink& get_or_add(const boost::shared_ptr<Gear>& gear);
    void mark_connected(const boost::shared_ptr<Gear>& gear);
    bool is_connected(const Gear* gear) const;
    // The engagement test of one driver's step; true when the record is connected after it.
    bool update(const boost::shared_ptr<Gear>& gear, float current, float wanted_before,
                float wanted_after);
    // Records of gears that are gone or have moved.
    void prune();
    void clear() { m_links.clear(); }
    std::size_t size() const { return m_links.size(); }

private:
    GearLink* find(const Gear* gear);
    std::vector<GearLink> m_links;
};

class Gear {
public:
    enum State { free_state = 0, attaching = 1, attached_state = 2, detaching = 3 };

    Gear(Gears& game, int kind);
    ~Gear();
    Gear(const Gear&) = delete;
    Gear& operator=(const Gear&) = delete;

    void update(float dt);
    void grab();
    void release();
    void start_attach(const math::Point2<float>& target);
    void start_detach();
    // On an axis at once, without the glide (the two end gears).
    void set_attached_at(const math::Point2<float>& p);
    // Turns this gear and the train behind it.
    void rotate(float delta);
    // A turning neighbour's step: engage, or follow at the ratio of the tooth counts.
    void follow(Gear& driver, float driver_previous_angle);

    bool hit_test(const math::Point2<float>& m) const;
    // Empty (zero size) without a picture.
    bool bounding_box_contains(const math::Point2<float>& m) const;
    math::Point2<float> shadow_position() const;
    void draw_shadow(Sexy::Graphics& g) const;
    void draw(Sexy::Graphics& g);
    // The tooth outline of the kind, white on transparent; built on first debug draw.
    void build_outline_image();

    const math::Point2<float>& position() const { return m_position; }
    void set_position(const math::Point2<float>& p) { m_position = p; }
    float angle() const { return m_angle; }
    void set_angle(float angle) { m_angle = angle; }
    bool held() const { return m_held; }
    int kind() const { return m_kind; }
    Gears& game() const { return m_game; }
    int state() const { return m_state; }
    float progress() const { return m_progress; }
    float speed() const { return m_speed; }
    float alpha() const { return m_alpha; }
    bool is_free() const { return m_state == free_state; }
    bool is_attached() const { return m_state == attached_state; }
    bool on_axis() const { return m_state == attaching || m_state == attached_state; }
    GearLinks& links() { return m_links; }
    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    const boost::shared_ptr<Sexy::Image>& shadow() const { return m_shadow; }
    const boost::shared_ptr<Sexy::Image>& outline() const { return m_outline; }

private:
    void update_motion(float dt);
    void propagate(float old_angle, const Gear* from);
    void update_alpha();
    void draw_picture(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<float>& centre,
                      bool with_alpha) const;

    Gears& m_game;
    int m_kind;
    boost::shared_ptr<Sexy::Image> m_image;
    boost::shared_ptr<Sexy::Image> m_shadow;
    boost::shared_ptr<Sexy::Image> m_outline;
    math::Point2<float> m_position;
    float m_angle = 0;
    bool m_held = false;
    math::Point2<float> m_grab_offset;
    int m_state = free_state;
    float m_progress = 0;
    float m_speed = 0;
    math::Point2<float> m_move_start;
    math::Point2<float> m_move_target;
    GearLinks m_links;
    float m_alpha = 255;
};

// Tooth offsets of gear b against gear a standing at p: the offset b's nearest gap must have
// for a at angle theta, and the present offset of b's nearest gap from p's direction.
float mesh_offset(const Gear& a, const Gear& b, const math::Point2<float>& p, float theta);
float gap_offset(const Gear& a, const Gear& b, const math::Point2<float>& p);

} // namespace tarvo::gears
