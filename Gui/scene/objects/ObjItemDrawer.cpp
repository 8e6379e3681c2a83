/*
 * Shows a group of pictures, moving each through active, inactive and complete states by playing
 * one animation per state with the picture set into it. The group computes a layout matrix when an
 * item is added, and the item turns the place given by its animation with it. After that, update
 * advances time and takes transitions from the pointer and from finished animations, while appear,
 * disappear, activate and complete force them from outside. Animations may be shared between
 * items, so the picture is checked again before a hit test or a draw. The layout must be chosen
 * before items are added, since it is not recomputed.
 */
#include "Gui/scene/objects/ObjItemDrawer.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::game::gui {

namespace {

using popcap::a3d::AnimationRender;
using Matrix = math::Matrix4<float>;
using RenderPtr = boost::shared_ptr<AnimationRender>;

[[maybe_unused]] LogChannel item_log("Game.ObjItemDrawer", log_bit_info);
[[maybe_unused]] LogChannel items_log("Game.ObjItemsDrawer", log_bit_info);
// Read by both draw methods, so it turns on the debug pictures of the items and of the group
// together.
popcap::ConfigValueReadOnly<bool> config_debug_out("debug/@ObjItemsDrawer_debug_out", false);

// Indexed by State, so the order must follow the enum. load builds file names from it: entry 4
// gives dir + "/active_selection.a3d".
const char* const state_names[ObjItemDrawer::states_count] = {"active",
                                                              "active_appearing",
                                                              "active_disappearing",
                                                              "active_selected",
                                                              "active_selection",
                                                              "active_deselection",
                                                              "inactive",
                                                              "inactive_appearing",
                                                              "inactive_disappearing",
                                                              "completion",
                                                              "complete",
                                                              "complete_appearing",
                                                              "complete_disappearing"};
// Index 0 is appearing and 1 disappearing, the same meaning m_visibility has.
const char* const visibility_names[2] = {"appearing", "disappearing"};

// Selection, deselection and completion count as steady, which decides both the rounding to whole
// pixels in refresh and the time kept by carried_time.
enum Phase { steady, appearing, disappearing };

Phase phase_of(int state) {
    switch (state) {
    case ObjItemDrawer::state_active_appearing:
    case ObjItemDrawer::state_inactive_appearing:
    case ObjItemDrawer::state_complete_appearing:
        return appearing;
    case ObjItemDrawer::state_active_disappearing:
    case ObjItemDrawer::state_inactive_disappearing:
    case ObjItemDrawer::state_complete_disappearing:
        return disappearing;
    default:
        return steady;
    }
}

// Compares enum values as ranges, so the active states must stay first, the inactive ones in the
// middle and completion with the complete ones last. state_completion already belongs to the
// complete group here, although is_complete still answers false for it.
int group_of(int state) {
    if (state <= ObjItemDrawer::state_active_deselection)
        return ObjItemDrawer::group_active;
    if (state >= ObjItemDrawer::state_completion)
        return ObjItemDrawer::group_complete;
    return ObjItemDrawer::group_inactive;
}

// The state of a group in a visibility phase.
int state_for(int group, Phase phase) {
    // Rows are indexed by Group, hence inactive (0) before active (1). There is no column for
    // steady, so callers pass only appearing or disappearing.
    static const int table[3][2] = {
        {ObjItemDrawer::state_inactive_appearing, ObjItemDrawer::state_inactive_disappearing},
        {ObjItemDrawer::state_active_appearing, ObjItemDrawer::state_active_disappearing},
        {ObjItemDrawer::state_complete_appearing, ObjItemDrawer::state_complete_disappearing}};
    return table[group][phase == appearing ? 0 : 1];
}

// The x-y turn about z, for points multiplied from the left: (1, 0) goes to (cos a, sin a).
Matrix z_rotation(float angle) {
    Matrix r = Matrix::identity();
    const float c = std::cos(angle), s = std::sin(angle);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// With points multiplied from the left, a row of the 3x3 part is the image of one axis, and its
// length is the scale along that axis.
float axis_length(const Matrix& m, int row) {
    return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] +
                     m.m[row][2] * m.m[row][2]);
}

// Negative when the 3x3 part mirrors.
float determinant3(const Matrix& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

// A uniform scale of the object's transform, else 1.
float uniform_scale(const Matrix& m) {
    // Axis lengths 2, 2, 2 give 2, while 2, 2, 1 are not uniform and give 1. A length of 1.0005 is
    // within 0.001 of 1 and is snapped to exactly 1, so float noise in the animation does not
    // cause a needless resize.
    const float a = axis_length(m, 0);
    const float b = determinant3(m) < 0 ? -axis_length(m, 1) : axis_length(m, 1);
    const float c = axis_length(m, 2);
    if (std::fabs(std::fabs(a) - std::fabs(b)) > 0.00001f ||
        std::fabs(std::fabs(a) - std::fabs(c)) > 0.00001f)
        return 1;
    const float s = std::fabs(a);
    return std::fabs(s - 1) <= 0.001f ? 1.0f : s;
}

// The offset sits in the last row, again because points are multiplied from the left.
math::Vector3<float> translation(const Matrix& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// The pointer returned is never null, even when the file does not load. After load, a missing file
// therefore shows as a null animation() inside a render, which is why the callers test both.
RenderPtr render_of(lib::ImagesCache& cache, const std::string& path) {
    RenderPtr render(new AnimationRender);
    render->set_animation(cache.load_a3d(path));
    return render;
}

// A change counter for pictures that are redrawn in place under the same pointer. Null and images
// of other kinds answer 0, so for those only a different pointer counts as a change.
int bits_version(const boost::shared_ptr<Sexy::Image>& image) {
    const auto* memory = dynamic_cast<const Sexy::MemoryImage*>(image.get());
    return memory ? memory->GetBitsChangedCount() : 0;
}

} // namespace

const char* ObjItemDrawer::state_name(int state) {
    return state >= 0 && state < states_count ? state_names[state] : "";
}

const char* ObjItemDrawer::visibility_name(int index) {
    return index == 0 || index == 1 ? visibility_names[index] : "";
}

struct ObjItemDrawer::Impl {
    RenderPtr m_visibility_anims[2];
    RenderPtr m_state_anims[states_count];
    // Index into m_visibility_anims: the direction last asked for, kept after that animation has
    // finished.
    int m_visibility = 0;
    int m_state = state_active;
    math::Point2<float> m_position;
    // Applied to the item's place only. The scale given to the render comes from the animation's
    // "position" object, so a layout that stretches distances does not enlarge the picture.
    Matrix m_layout = Matrix::identity();
    ContentSource m_content_source;
    // The picture last taken from the source. It is no longer renewed once the item is in the
    // complete group, so completion goes on showing what the item looked like just before.
    boost::shared_ptr<Sexy::Image> m_content;
    // The picture last handed to the animations and its bits then: handed again only when
    // either changed, since the animations may be shared by the items of one folder.
    boost::shared_ptr<Sexy::Image> m_uploaded;
    int m_uploaded_version = 0;

    AnimationRender* current() const { return m_state_anims[m_state].get(); }

    // Identity without an animation, which leaves the item at the layout's image of the origin
    // plus m_position.
    math::Matrix4<float> position_transform() {
        AnimationRender* r = current();
        if (!r || !r->animation())
            return Matrix::identity();
        return r->animation()->get_object_transformation("position", r->time());
    }

    // The "position" object's offset goes through the layout first and is then moved to the
    // group's centre. With an offset of (100, 0), a quarter turn and a centre of (400, 300), the
    // item stands at (400, 400).
    math::Point2<float> item_position() {
        const math::Vector3<float> p =
            math::transform_point(translation(position_transform()), m_layout);
        return {p.x + m_position.x, p.y + m_position.y};
    }

    // Renews picture, place and scale, then advances the state's animation. A step of 0 is used
    // after a switch to place the new animation at once without moving it on.
    void refresh(float dt) {
        AnimationRender* r = current();
        if (!r || !r->animation())
            return;
        if (group_of(m_state) != group_complete && m_content_source)
            m_content = m_content_source();
        math::Point2<float> p = item_position();
        // Resting items are rounded to whole pixels, 10.5 becoming 11, to keep the picture sharp.
        // Appearing and disappearing ones keep fractions, as rounding would make the movement
        // jerky.
        if (phase_of(m_state) == steady)
            p = {std::floor(p.x + 0.5f), std::floor(p.y + 0.5f)};
        r->set_position(p);
        r->set_scale(uniform_scale(position_transform()));
        r->update(dt);
    }

    // The time a switch carries over: that of the running visibility animation while the
    // current state is an appearing or disappearing one.
    float carried_time() const {
        // Appearing and disappearing animations of different groups are treated as running in
        // step. An item activated 0.4 into inactive_appearing goes on at 0.4 in active_appearing
        // instead of starting its entrance again.
        if ((m_visibility == 0 || m_visibility == 1) && m_visibility_anims[m_visibility] &&
            phase_of(m_state) != steady)
            return m_visibility_anims[m_visibility]->time();
        return 0;
    }

    // Does nothing while the state has no render, which is the case before load. The state is set
    // before refresh, because refresh works on the current state and decides by its group whether
    // to ask for a new picture.
    void switch_to(int state, float t) {
        if (!m_state_anims[state])
            return;
        m_state = state;
        m_state_anims[state]->set_time(t);
        refresh(0);
    }

    // Restarts the direction even if it is already the current one, unlike appear and disappear.
    // load depends on this: m_visibility starts at 0, so appear would return without doing
    // anything.
    void start_visibility(int index) {
        if ((index != 0 && index != 1) || !m_visibility_anims[index])
            return;
        m_visibility = index;
        m_visibility_anims[index]->set_time(0);
        switch_to(state_for(group_of(m_state), index == 0 ? appearing : disappearing), 0);
    }

    // A state without a render counts as finished, so a transition waiting for its end cannot get
    // stuck.
    bool finished() const { return !current() || current()->is_finished(); }

    // Drawn with the item's own picture, whose alpha shapes the item.
    int hit(const math::Point2<float>& p) {
        // The picture must be in the animation before its pixels are tested, as another item
        // sharing the animation may have set its own. Without an animation the item cannot be hit.
        AnimationRender* r = current();
        if (!r || !r->animation())
            return 0;
        upload_content();
        return lib::pixel_visibility(*r, p);
    }

    // The content object's scale on top of the position's, for the debug picture.
    float content_scale() {
        AnimationRender* r = current();
        float scale = 1;
        // An animation without a "content" object contributes 1. Both scales multiply, so 0.5 for
        // the content and 2 for the position give 1.
        if (r && r->animation() && r->animation()->has_object("content"))
            scale = uniform_scale(r->animation()->get_object_transformation("content", r->time()));
        scale *= uniform_scale(position_transform());
        return std::fabs(scale - 1) <= 0.001f ? 1.0f : scale;
    }

    // The picture the source gives now at the item's place, and a cross on that place.
    void draw_debug(Sexy::Graphics& g) {
        const math::Point2<float> p = item_position();
        if (group_of(m_state) != group_complete && m_content_source)
            if (boost::shared_ptr<Sexy::Image> picture = m_content_source()) {
                const float scale = content_scale();
                g.DrawImage(picture.get(), int(p.x), int(p.y),
                            int(float(picture->GetWidth()) * scale),
                            int(float(picture->GetHeight()) * scale));
            }
        g.SetColor(Sexy::Color(0, 0, 0));
        g.DrawLine(int(p.x) - 5, int(p.y), int(p.x) + 5, int(p.y));
        g.DrawLine(int(p.x), int(p.y) - 5, int(p.x), int(p.y) + 5);
    }

    // Callers must have checked that the current render has an animation.
    void upload_content() {
        AnimationRender* r = current();
        const int version = bits_version(m_content);
        // Pointer and version alone are not enough. If items A and B share an animation and B sets
        // its picture after A, A's own record still matches, and only the look at the animation's
        // actual texture shows that A must set its picture again. The same check covers a switch
        // to a state whose animation has not had this picture yet.
        if (m_content == m_uploaded && version == m_uploaded_version &&
            r->animation()->texture("CONTENT") == m_content)
            return;
        r->animation()->set_texture("CONTENT", m_content);
        m_uploaded = m_content;
        m_uploaded_version = version;
    }
};

ObjItemDrawer::ObjItemDrawer() : m(new Impl) {}
ObjItemDrawer::~ObjItemDrawer() = default;

void ObjItemDrawer::load(const std::string& dir, const math::Matrix4<float>& layout, bool shown,
                         bool is_active, lib::ImagesCache& cache) {
    m->m_layout = layout;
    for (int i = 0; i < 2; ++i)
        m->m_visibility_anims[i] = render_of(cache, dir + "/" + visibility_names[i] + ".a3d");
    for (int i = 0; i < states_count; ++i)
        m->m_state_anims[i] = render_of(cache, dir + "/" + state_names[i] + ".a3d");
    // Mainly fixes the group: start_visibility below replaces this state by the appearing or
    // disappearing one of the same group.
    m->m_state = is_active ? state_active : state_inactive;
    m->m_state_anims[m->m_state]->set_time(0);
    m->refresh(0);
    m->start_visibility(shown ? 0 : 1);
    // A step longer than any animation takes the item to the end of its disappearance, so that it
    // starts hidden instead of visibly fading out. The pointer given does not matter, since
    // disappearing states make no hit test.
    if (!shown)
        update({0, 0}, std::numeric_limits<float>::infinity(), false);
}

void ObjItemDrawer::set_content_source(const ContentSource& source) {
    m->m_content_source = source;
}
void ObjItemDrawer::set_position(const math::Point2<float>& p) {
    m->m_position = p;
}

int ObjItemDrawer::state() const {
    return m->m_state;
}
int ObjItemDrawer::group() const {
    return group_of(m->m_state);
}
// Deselection does not count, so another item can be selected while this one is still playing its
// way back.
bool ObjItemDrawer::is_selected() const {
    return m->m_state == state_active_selected || m->m_state == state_active_selection;
}
// Leaves out state_completion: the item counts as complete only after that animation has ended, or
// if it was completed while appearing or disappearing.
bool ObjItemDrawer::is_complete() const {
    return m->m_state == state_complete || m->m_state == state_complete_appearing ||
           m->m_state == state_complete_disappearing;
}

// An item still on its way out counts as shown until the disappearing animation has finished.
// Before load the answer is false.
bool ObjItemDrawer::is_shown() const {
    if (m->m_visibility != 0 && m->m_visibility != 1)
        return false;
    const RenderPtr& r = m->m_visibility_anims[m->m_visibility];
    if (!r)
        return false;
    return !(m->m_visibility == 1 && r->is_finished());
}

int ObjItemDrawer::hit_test(const math::Point2<float>& p) {
    return m->hit(p);
}
math::Point2<float> ObjItemDrawer::position() {
    return m->item_position();
}

math::Rect ObjItemDrawer::bounding_box() {
    AnimationRender* r = m->current();
    return r ? r->out_box() : math::Rect{0, 0, 0, 0};
}

// Advances the visibility animation and the state's animation by the same dt, which keeps
// carried_time valid for a later switch. At most one transition is taken per call: a pointer that
// leaves during selection first lets it finish, then the selected state notices and deselection
// starts in a later update.
void ObjItemDrawer::update(const math::Point2<float>& pointer, float dt, bool may_select) {
    if (m->m_visibility == 0 || m->m_visibility == 1)
        if (const RenderPtr& v = m->m_visibility_anims[m->m_visibility])
            v->update(dt);
    m->refresh(dt);
    switch (m->m_state) {
    case state_active:
        if (may_select && m->hit(pointer) != 0)
            m->switch_to(state_active_selection, 0);
        break;
    case state_active_appearing:
    case state_active_deselection:
        if (m->finished())
            m->switch_to(state_active, 0);
        break;
    case state_active_selected:
        if (m->hit(pointer) == 0)
            m->switch_to(state_active_deselection, 0);
        break;
    case state_active_selection:
        if (m->finished())
            m->switch_to(state_active_selected, 0);
        break;
    case state_inactive_appearing:
        if (m->finished())
            m->switch_to(state_inactive, 0);
        break;
    case state_completion:
    case state_complete_appearing:
        if (m->finished())
            m->switch_to(state_complete, 0);
        break;
    // Inactive, complete and disappearing states have no way out here; they wait for activate,
    // complete, appear or disappear.
    default:
        break;
    }
}

void ObjItemDrawer::draw(Sexy::Graphics& g) {
    AnimationRender* r = m->current();
    if (!r || !r->animation())
        return;
    // Needed even right after update, as a hit test or draw of another item may have put a
    // different picture into a shared animation.
    m->upload_content();
    r->draw(g);
    if (config_debug_out.value())
        m->draw_debug(g);
}

// Ignored when appearing was the last direction asked for, so repeated calls do not restart it.
// Called during a disappearance, it starts the entrance from time 0.
void ObjItemDrawer::appear() {
    if (m->m_visibility == 0)
        return;
    m->m_visibility = 0;
    if (m->m_visibility_anims[0])
        m->m_visibility_anims[0]->set_time(0);
    m->switch_to(state_for(group(), appearing), 0);
}

// Keeps the group but drops a selection: an item in active_selected goes to active_disappearing
// and comes back through active_appearing.
void ObjItemDrawer::disappear() {
    if (m->m_visibility == 1)
        return;
    m->m_visibility = 1;
    if (m->m_visibility_anims[1])
        m->m_visibility_anims[1]->set_time(0);
    m->switch_to(state_for(group(), disappearing), 0);
}

// Acts on the inactive group only and keeps the visibility phase. For a resting item the carried
// time is 0.
void ObjItemDrawer::activate() {
    const float t = m->carried_time();
    switch (m->m_state) {
    case state_inactive:
        m->switch_to(state_active, t);
        break;
    case state_inactive_appearing:
        m->switch_to(state_active_appearing, t);
        break;
    case state_inactive_disappearing:
        m->switch_to(state_active_disappearing, t);
        break;
    default:
        break;
    }
}

// Works from inactive as well as active. Only a resting item plays the completion animation; one
// that is appearing or disappearing moves to the complete variant of that movement at the same
// time and skips it.
void ObjItemDrawer::complete() {
    if (group() == group_complete)
        return;
    const float t = m->carried_time();
    const Phase phase = phase_of(m->m_state);
    m->switch_to(phase == appearing      ? state_complete_appearing
                 : phase == disappearing ? state_complete_disappearing
                                         : state_completion,
                 t);
}

struct ObjItemsDrawer::Impl {
    // Not owned.
    lib::ImagesCache* m_cache;
    math::Point2<float> m_position;
    std::vector<boost::shared_ptr<ObjItemDrawer>> m_items;
    // 0 is the rotation layout, 1 the arc.
    int m_layout_kind = 0;
    float m_rotation_start = 0, m_rotation_step = 0;
    float m_arc_start = 0, m_arc_step = 0;
    math::Point2<float> m_arc_scale;
    RenderPtr m_hidden_effect;
    // The first item's reach, the radius of the debug ellipse.
    float m_first_reach = 0;

    bool valid(int index) const { return index >= 0 && index < int(m_items.size()); }

    // The length of the item's reach: where "position" ends in its appearing animation.
    float reach(const std::string& dir) {
        // Read from the file directly, since the layout is needed before the item itself is
        // loaded. 0 when the file is missing.
        auto animation = m_cache->load_a3d(dir + "/appearing.a3d");
        if (!animation)
            return 0;
        const auto p =
            translation(animation->get_object_transformation("position", animation->duration()));
        return std::hypot(p.x, p.y);
    }

    // Each item's index at its place, and the right half of the layout's ellipse.
    void draw_debug(Sexy::Graphics& g) {
        popcap::Skin* skin = popcap::skin();
        if (Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr) {
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255));
            for (std::size_t i = 0; i < m_items.size(); ++i) {
                const math::Point2<float> p = m_items[i]->position();
                g.DrawString(std::to_wstring(i), int(p.x), int(p.y));
            }
        }
        if (m_items.empty())
            return;
        // The rotation layout is drawn as a circle of the first item's reach, the arc with its two
        // half-axis factors.
        const float sx = m_layout_kind == 1 ? m_arc_scale.x : 1;
        const float sy = m_layout_kind == 1 ? m_arc_scale.y : 1;
        const float r = m_first_reach;
        if (!(r > 0) || !(sy > 0))
            return;
        g.SetColor(Sexy::Color(255, 255, 255));
        const int steps = 63;
        math::Point2<float> last;
        for (int k = 0; k <= steps; ++k) {
            const float y = -r * sy + 2 * r * sy * float(k) / float(steps);
            const float q = y / sy;
            const math::Point2<float> p(
                std::sqrt(std::max(0.0f, r * r - q * q)) * sx + m_position.x, y + m_position.y);
            // The first point only starts the line; 64 points give 63 segments.
            if (k > 0)
                g.DrawLine(int(last.x), int(last.y), int(p.x), int(p.y));
            last = p;
        }
    }

    // Gives a turn, and for the arc also a stretch, that brings the end of the item's "position"
    // movement to its slot.
    Matrix layout(int i, const std::string& dir) {
        if (m_layout_kind == 0)
            return z_rotation(m_rotation_start + m_rotation_step * float(i));
        const float sx = m_arc_scale.x, sy = m_arc_scale.y;
        if (!(sx > 0 && sy > 0))
            return Matrix::identity();
        // A zero reach has no arc to follow (and would divide by zero below).
        const float f = reach(dir);
        if (!(f > 0))
            return Matrix::identity();
        // Height of the slot above the centre, counted down from the arc's top at sy * f. Take f =
        // 100, scale (2, 1), start 0, step 100 and a movement ending at (0, -100). Item 0 has c =
        // 100 and stays at (0, -100). Item 1 has c = 0, h = 200, a quarter turn and l = 2, which
        // puts it at (200, 0). Item 3 has c = -200, beyond the bottom, and gets the identity.
        const float c = sy * f - m_arc_start - m_arc_step * float(i);
        if (c < -sy * f || c > sy * f)
            return Matrix::identity();
        // Undoing the vertical factor gives the height on a circle of radius f, where the root
        // yields the half width. The max guards against a tiny negative value from rounding at the
        // ends.
        const float g = c / sy;
        const float h = std::sqrt(std::max(0.0f, f * f - g * g)) * sx;
        const float l = std::sqrt(h * h + c * c) / f;
        return z_rotation(std::atan2(h, c)) * math::scaling_matrix(l, l, 1);
    }
};

ObjItemsDrawer::ObjItemsDrawer(lib::ImagesCache* cache) : m(new Impl) {
    m->m_cache = cache;
}
ObjItemsDrawer::~ObjItemsDrawer() = default;

// Used for items added later; those already there keep the matrix they were loaded with.
void ObjItemsDrawer::set_rotation_layout(float start, float step) {
    m->m_layout_kind = 0;
    m->m_rotation_start = start;
    m->m_rotation_step = step;
}

// The half axes are the scale times the item's own reach, so items from folders with different
// reaches lie on different ellipses. Applies to later items only, as above.
void ObjItemsDrawer::set_arc_layout(float start, float step, const math::Point2<float>& scale) {
    m->m_layout_kind = 1;
    m->m_arc_start = start;
    m->m_arc_step = step;
    m->m_arc_scale = scale;
}

void ObjItemsDrawer::set_hidden_effect(const std::string& path) {
    if (path.empty()) {
        m->m_hidden_effect.reset();
        return;
    }
    if (auto animation = m->m_cache->load_a3d(path)) {
        // A new render is made only after the file has loaded, so a failed load leaves the old
        // effect running.
        m->m_hidden_effect.reset(new AnimationRender);
        m->m_hidden_effect->set_animation(animation);
    }
}

const RenderPtr& ObjItemsDrawer::hidden_effect() const {
    return m->m_hidden_effect;
}

void ObjItemsDrawer::add_item(const ObjItemDesc& desc, bool is_active) {
    const int i = count();
    // A new item joins hidden if any earlier one is hidden, so it does not show up alone in a
    // group that has been sent away.
    const bool shown = m->m_items.empty() || all_shown();
    if (m->m_items.empty())
        m->m_first_reach = m->reach(desc.m_graphics_dir);
    auto item = boost::shared_ptr<ObjItemDrawer>(new ObjItemDrawer);
    // Source and position go in before load, because load already refreshes the item and uses
    // both.
    item->set_content_source(desc.m_content_source);
    item->set_position(m->m_position);
    item->load(desc.m_graphics_dir, m->layout(i, desc.m_graphics_dir), shown, is_active,
               *m->m_cache);
    m->m_items.push_back(item);
}

void ObjItemsDrawer::set_position(const math::Point2<float>& p) {
    m->m_position = p;
    for (const auto& item : m->m_items)
        item->set_position(p);
}

int ObjItemsDrawer::count() const {
    return int(m->m_items.size());
}
// The 0 for a bad index equals group_inactive, so a caller that must tell them apart has to check
// the index first.
int ObjItemsDrawer::item_group(int index) const {
    return m->valid(index) ? m->m_items[index]->group() : 0;
}
bool ObjItemsDrawer::item_is_complete(int index) const {
    return m->valid(index) && m->m_items[index]->is_complete();
}
void ObjItemsDrawer::activate_item(int index) {
    if (m->valid(index))
        m->m_items[index]->activate();
}
void ObjItemsDrawer::complete_item(int index) {
    if (m->valid(index))
        m->m_items[index]->complete();
}
math::Point2<float> ObjItemsDrawer::item_position(int index) {
    return m->valid(index) ? m->m_items[index]->position() : math::Point2<float>(0, 0);
}
math::Rect ObjItemsDrawer::item_box(int index) {
    return m->valid(index) ? m->m_items[index]->bounding_box() : math::Rect{0, 0, 0, 0};
}
// The reference points into the item vector, so it may dangle after add_item; copy the pointer to
// keep it. The static empty pointer gives bad indexes something lasting to refer to.
const boost::shared_ptr<ObjItemDrawer>& ObjItemsDrawer::item(int index) const {
    static const boost::shared_ptr<ObjItemDrawer> none;
    return m->valid(index) ? m->m_items[index] : none;
}

// The strongest hit among the items, 0 without items.
int ObjItemsDrawer::hit_test(const math::Point2<float>& p) {
    int best = 0;
    for (const auto& item : m->m_items)
        best = std::max(best, item->hit_test(p));
    return best;
}

int ObjItemsDrawer::item_at(const math::Point2<float>& p) {
    // Where items overlap, the one added first wins.
    for (int i = 0; i < count(); ++i)
        if (m->m_items[i]->hit_test(p) >= ObjDrawer::visible_pixel_alpha())
            return i;
    return -1;
}

bool ObjItemsDrawer::all_shown() const {
    // The test for empty is needed because all_of is true for an empty range. Without items this
    // and all_complete are both false, so a hidden effect runs.
    return !m->m_items.empty() && std::all_of(m->m_items.begin(), m->m_items.end(),
                                              [](const auto& item) { return item->is_shown(); });
}

bool ObjItemsDrawer::all_complete() const {
    return !m->m_items.empty() && std::all_of(m->m_items.begin(), m->m_items.end(),
                                              [](const auto& item) { return item->is_complete(); });
}

void ObjItemsDrawer::appear_all() {
    for (const auto& item : m->m_items)
        item->appear();
}

void ObjItemsDrawer::disappear_all() {
    for (const auto& item : m->m_items)
        item->disappear();
}

void ObjItemsDrawer::update(const math::Point2<float>& pointer, float dt) {
    // One selection at a time: once an item is selected, before or during this update, the
    // items after it may not start one.
    bool selected = std::any_of(m->m_items.begin(), m->m_items.end(),
                                [](const auto& item) { return item->is_selected(); });
    for (const auto& item : m->m_items) {
        // An item that starts deselection in this call still blocks the others, since the flag is
        // never cleared in the loop; the next one can be selected in the following update.
        item->update(pointer, dt, !selected);
        selected = selected || item->is_selected();
    }
    if (!m->m_hidden_effect)
        return;
    if (all_shown() || all_complete()) {
        // Rewound while not needed, so that it starts from its beginning the next time an item is
        // hidden.
        m->m_hidden_effect->set_time(0);
        return;
    }
    m->m_hidden_effect->set_position(m->m_position);
    m->m_hidden_effect->update(dt);
}

void ObjItemsDrawer::draw(Sexy::Graphics& g) {
    ObjItemDrawer* selected = nullptr;
    for (const auto& item : m->m_items)
        if (!selected && item->is_selected())
            selected = item.get();
    // The selected item is left out here and drawn after the rest, so that its neighbours cannot
    // cover it.
    for (const auto& item : m->m_items)
        if (item.get() != selected)
            item->draw(g);
    if (selected)
        selected->draw(g);
    // The same condition as in update, so the effect is drawn only while it is also being
    // advanced, and on top of the items.
    if (m->m_hidden_effect && !all_shown() && !all_complete())
        m->m_hidden_effect->draw(g);
    if (config_debug_out.value())
        m->draw_debug(g);
}

} // namespace tarvo::game::gui
