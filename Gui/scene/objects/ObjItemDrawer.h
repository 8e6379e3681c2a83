#pragma once
// The items of a compound object or a task group: each a set of .a3d animations, one per item
// state, that show the item's own picture in the material "CONTENT", placed by the animation's
// "position" object and turned by the group's layout. The group lays its items out around a
// centre or along an arc, runs their transitions, draws the selected one on top and plays an
// effect while some item is hidden.
#include "animation/Matrix4.h"
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class ObjItemDrawer {
public:
    enum State {
        state_active = 0,
        state_active_appearing,
        state_active_disappearing,
        state_active_selected,
        state_active_selection,
        state_active_deselection,
        state_inactive,
        state_inactive_appearing,
        state_inactive_disappearing,
        state_completion,
        state_complete,
        state_complete_appearing,
        state_complete_disappearing,
        states_count
    };
    enum Group { group_inactive = 0, group_active = 1, group_complete = 2 };
    using ContentSource = boost::function<boost::shared_ptr<Sexy::Image>()>;

    // The animation file's base name of a state (and of the visibility animations 0 and 1).
    static const char* state_name(int state);
    static const char* visibility_name(int index);

    ObjItemDrawer();
    ~ObjItemDrawer();
    ObjItemDrawer(const ObjItemDrawer&) = delete;
    ObjItemDrawer& operator=(const ObjItemDrawer&) = delete;

    // Missing files give renders that draw nothing and count as finished.
    void load(const std::string& dir, const math::Matrix4<float>& layout, bool shown, bool active,
              lib::ImagesCache& cache);
    void set_content_source(const ContentSource& source);
    void set_position(const math::Point2<float>& p);

    int state() const;
    int group() const;
    bool is_selected() const;
    bool is_complete() const;
    bool is_shown() const;
    int hit_test(const math::Point2<float>& p);
    math::Point2<float> position();
    math::Rect bounding_box();
    void update(const math::Point2<float>& pointer, float dt, bool may_select);
    void draw(Sexy::Graphics& g);

    void appear();
    void disappear();
    void activate();
    void complete();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

struct ObjItemDesc {
    ObjItemDrawer::ContentSource m_content_source;
    std::string m_graphics_dir;
};

class ObjItemsDrawer {
public:
    // cache outlives the drawer and is never null.
    explicit ObjItemsDrawer(lib::ImagesCache* cache);
    ~ObjItemsDrawer();
    ObjItemsDrawer(const ObjItemsDrawer&) = delete;
    ObjItemsDrawer& operator=(const ObjItemsDrawer&) = delete;

    // Item i turned about the centre by start + step x i radians.
    void set_rotation_layout(float start, float step);
    // Items along the elliptic arc of scale's half axes, start + step x i pixels from its top.
    void set_arc_layout(float start, float step, const math::Point2<float>& scale);
    // An empty path drops the effect; one that does not load keeps it as it was.
    void set_hidden_effect(const std::string& path);
    const boost::shared_ptr<popcap::a3d::AnimationRender>& hidden_effect() const;
    void add_item(const ObjItemDesc& desc, bool active);
    void set_position(const math::Point2<float>& p);

    int count() const;
    // Out of range: neutral answers, transitions ignored.
    int item_group(int index) const;
    bool item_is_complete(int index) const;
    void activate_item(int index);
    void complete_item(int index);
    math::Point2<float> item_position(int index);
    math::Rect item_box(int index);
    const boost::shared_ptr<ObjItemDrawer>& item(int index) const;

    int hit_test(const math::Point2<float>& p);
    // The first item whose hit value reaches the scene's visible-pixel alpha; -1 when none.
    int item_at(const math::Point2<float>& p);
    bool all_shown() const;
    bool all_complete() const;
    void appear_all();
    void disappear_all();
    void update(const math::Point2<float>& pointer, float dt);
    void draw(Sexy::Graphics& g);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
