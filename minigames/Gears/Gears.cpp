/*
 * Runs a board of axes and gears where a driven start gear has to be linked to a finish gear
 * through meshing gears. One list owns the gears and the axes refer to them weakly; the axis
 * entries decide which places are taken and which gears mesh. create_game must come first, since
 * without settings the input, update and draw calls return at once. A press grabs a gear, a
 * release drops it, attach and detach change the axis entries, and on_update turns the driving
 * gear. In edit mode presses and releases also remove and add axes.
 */
#include "minigames/Gears/Gears.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/ValueMover.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <sstream>

namespace tarvo::gears {

namespace {

using P = math::Point2<float>;

const char* const rotation_sound = "data/Sound/Game/Gears/gears_rotation";
constexpr int key_e = 69;
constexpr int key_g = 71;
constexpr int key_p = 80;
constexpr int key_s = 83;

// Squared on purpose, so no root is needed; whatever it is compared with must be squared too.
float distance_squared(const P& a, const P& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// The state behind Gears, with the graph searches over it. Axes are known by their index in axes,
// and driving_axis and the two end points in the settings are such indices, so removing or moving
// an axis means updating them as well.
struct Gears::Impl {
    int mode = play_mode;
    bool debug_draw = false;
    boost::shared_ptr<GearsSettings> settings;
    std::vector<boost::shared_ptr<Gear>> gears;
    std::vector<Axis> axes;
    boost::shared_ptr<Sexy::Image> axis_image;
    boost::shared_ptr<Sexy::Image> axis_busy_image;
    // With -1 gear_on finds nothing, so no gear is driven until create_game has set the index.
    int driving_axis = -1;
    float driving_speed = 0;
    std::uint32_t rotation_sound = MiniGameBase::no_sound();
    bool rotation_sound_started = false;
    boost::shared_ptr<Sexy::Image> border_image;
    boost::shared_ptr<Sexy::Image> cover_image;
    game::lib::ValueMover cover_mover;

    // Gives null for an index out of range, an empty axis or a gear that no longer exists. The raw
    // pointer outlives the temporary lock because gears still owns the object, so don't keep it
    // past a change of that list.
    Gear* gear_on(int axis) const {
        if (axis < 0 || std::size_t(axis) >= axes.size())
            return nullptr;
        return axes[std::size_t(axis)].gear.lock().get();
    }
    bool axis_free(int axis) const { return gear_on(axis) == nullptr; }

    // Both axes hold gears whose centre distance lies in the mesh window of their kinds.
    bool adjacent(int i, int j, bool attached_only) const {
        const Gear* a = gear_on(i);
        const Gear* b = gear_on(j);
        if (!a || !b || i == j)
            return false;
        // With attached_only a gear still gliding towards its axis breaks the link; without it the
        // gear counts as soon as its axis entry is set.
        if (attached_only && (!a->is_attached() || !b->is_attached()))
            return false;
        // Measured between the axes and not the gears, so a gliding gear is judged by where it
        // will end up. The null tests above also prove both indices to be in range.
        return settings->meshes(
            a->kind(), b->kind(),
            distance_squared(axes[std::size_t(i)].position, axes[std::size_t(j)].position));
    }

    std::vector<int> neighbours(int i, bool attached_only) const {
        std::vector<int> out;
        for (int j = 0; j < int(axes.size()); ++j)
            if (adjacent(i, j, attached_only))
                out.push_back(j);
        return out;
    }

    // Depth-first search over meshing axes. An axis is connected to itself even when it is empty,
    // because the target test comes before any look at the neighbours.
    bool connected(int from, int to, bool attached_only) const {
        if (from < 0 || to < 0 || std::size_t(from) >= axes.size() ||
            std::size_t(to) >= axes.size())
            return false;
        std::vector<char> visited(axes.size(), 0);
        std::vector<int> stack{from};
        visited[std::size_t(from)] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            if (i == to)
                return true;
            for (int j : neighbours(i, attached_only))
                if (!visited[std::size_t(j)]) {
                    // Marked when pushed, not when popped, so an axis reached from two sides
                    // enters the stack once and the search ends even if the links form a ring.
                    visited[std::size_t(j)] = 1;
                    stack.push_back(j);
                }
        }
        return false;
    }

    // One component number per axis of the graph without the attached-only restriction: two
    // axes are connected when their numbers agree. Free axes are components of their own.
    std::vector<int> components() const {
        // -1 means not numbered yet. If axes 0 and 1 hold meshing gears, 2 is empty and 3 holds a
        // gear that meshes with nothing, the result is 0, 0, 1, 2.
        std::vector<int> component(axes.size(), -1);
        int next = 0;
        for (std::size_t start = 0; start < axes.size(); ++start) {
            if (component[start] >= 0)
                continue;
            std::vector<int> stack{int(start)};
            component[start] = next;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                for (int j : neighbours(i, false))
                    if (component[std::size_t(j)] < 0) {
                        component[std::size_t(j)] = next;
                        stack.push_back(j);
                    }
            }
            ++next;
        }
        return component;
    }

    // Returns the first axis by index that is free, in reach and fits, not the nearest one, or -1.
    // The component table must come from the present axis entries; a stale one would make the loop
    // test below wrong.
    int find_attach_axis(const Gear& g, const std::vector<int>& component) const {
        const GearsSettings& s = *settings;
        const int k = g.kind();
        const P p = g.position();
        const P shadow = g.shadow_position();
        const float reach = s.gear_attach.distance * s.gear_attach.distance;
        const float outer = s.outer_radius(k);
        for (int q = 0; q < int(axes.size()); ++q) {
            if (!axis_free(q))
                continue;
            const P at = axes[std::size_t(q)].position;
            // It is enough for either the gear's centre or its shadow to be in reach; a distance
            // exactly equal to the limit still counts.
            if (distance_squared(at, p) > reach && distance_squared(at, shadow) > reach)
                continue;
            bool fits = true;
            std::vector<int> meshing_components;
            for (int j = 0; j < int(axes.size()) && fits; ++j) {
                if (j == q)
                    continue;
                const float d2 = distance_squared(at, axes[std::size_t(j)].position);
                // The gear would hide axis j's pin.
                if (d2 < outer * outer) {
                    fits = false;
                    break;
                }
                // The pin test above applies to empty axes too; the tests from here on need a gear
                // on axis j.
                const Gear* other = gear_on(j);
                if (!other)
                    continue;
                // The closest allowed distance between centres. With radii 40 and 30 and tooth_h 8
                // it is 78, so axes 70 apart are refused (4900 < 6084).
                const float jam = s.radius(k) + s.radius(other->kind()) + s.tooth_h;
                // The teeth would collide.
                if (d2 < jam * jam) {
                    fits = false;
                    break;
                }
                if (s.meshes(k, other->kind(), d2)) {
                    // Meshing with two gears of one train would close a loop.
                    for (int c : meshing_components)
                        if (c == component[std::size_t(j)])
                            fits = false;
                    // Remembered for the axes still to come. If the gear meshes on two axes of
                    // component 2, the second one finds 2 in the list and the place is refused;
                    // with components 2 and 3 it is accepted and joins the two trains.
                    meshing_components.push_back(component[std::size_t(j)]);
                }
            }
            if (fits)
                return q;
        }
        return -1;
    }

    // Without cover parameters the mover is not started. Its value runs from 0 to 1, and draw uses
    // it as the share of the way between the cover's two positions.
    void start_cover() {
        if (settings->cover_params.inited)
            cover_mover.start(0, 1, settings->cover_params.move_params);
    }
};

// Leaves the settings null, which is the state the other methods test for before they do anything.
Gears::Gears()
    : MiniGameWith("dynamic_pointer_cast<GearsSettings>(settings)"), m(std::make_unique<Impl>()) {}

// Stops the rotation sound only if create_game got as far as starting it and received a real
// handle.
Gears::~Gears() {
    if (m->rotation_sound_started && m->rotation_sound != no_sound())
        stop_sound(m->rotation_sound);
}

// Appends to the axis and gear lists, so they must be empty on entry, as they are in a new game or
// after reset. The settings are stored before any gear is built, because settings() returns null
// until then and each gear gets a reference to this game.
void Gears::create_game(const boost::shared_ptr<GearsSettings>& own,
                        const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    own->check_usable();
    m->settings = own;
    const GearsSettings& s = *own;
    for (const P& point : s.points)
        m->axes.push_back(Axis{point, {}});

    // Indexes axes without a range check, so the axes must already be filled and the end points
    // must be valid indices. The gear goes into the owning list as well, since the axis entry
    // alone would not keep it alive.
    const auto end_gear = [this](int kind, int axis) {
        auto gear = boost::make_shared<Gear>(*this, kind);
        m->gears.push_back(gear);
        m->axes[std::size_t(axis)].gear = gear;
        gear->set_attached_at(m->axes[std::size_t(axis)].position);
    };
    end_gear(s.ends.start_gear, s.ends.start_point);
    end_gear(s.ends.finish_gear, s.ends.finish_point);
    m->driving_axis = s.ends.start_point;
    m->driving_speed = s.ends.start_speed;

    // The loose gears in one column down the middle of the field, largest at the top.
    std::multimap<float, int> by_radius;
    // Counts gears, not kinds. The multimap keeps two kinds of equal outer radius apart, where a
    // plain map would drop one.
    int total = 0;
    for (std::size_t k = 0; k < s.nums.size(); ++k)
        if (s.nums[k] > 0) {
            by_radius.emplace(s.outer_radius(int(k)), int(k));
            total += s.nums[k];
        }
    if (!by_radius.empty()) {
        const float r_max = by_radius.rbegin()->first;
        const float r_min = by_radius.begin()->first;
        const GearField& f = s.game_field;
        P centre((static_cast<float>(f.min.x) + static_cast<float>(f.max.x)) * 0.5f,
                 static_cast<float>(f.min.y) + r_max);
        // A single gear has no gaps; using 1 avoids a division by zero, and the step is then never
        // needed for a second gear.
        const float gaps = total < 2 ? 1.0f : static_cast<float>(total - 1);
        // Spreads the centres so that the first gear touches the top of the field and the last one
        // the bottom. For a field from 0 to 600, radii 60 and 30 and four gears, the step is (600
        // - 60 - 30) / 3 = 170 and the centres are at 60, 230, 400 and 570.
        const float step = (static_cast<float>(f.max.y - f.min.y) - r_max - r_min) / gaps;
        for (auto it = by_radius.rbegin(); it != by_radius.rend(); ++it)
            for (int i = 0; i < s.nums[std::size_t(it->second)]; ++i) {
                auto gear = boost::make_shared<Gear>(*this, it->second);
                gear->set_position(centre);
                centre.y += step;
                m->gears.push_back(gear);
            }
    }

    m->axis_image = cache().load_image(s.gears_images_dir + "/axis");
    m->axis_busy_image = cache().load_image(s.gears_images_dir + "/axis_busy");
    // Both axis pictures are required, and a missing one ends the set-up with an exception that
    // names it. The border and cover pictures may be null, and draw tests for that.
    for (const auto& [image, name] :
         {std::make_pair(m->axis_image, "/axis"), std::make_pair(m->axis_busy_image, "/axis_busy")})
        if (!image)
            throw_runtime_error(TARVO_HERE,
                                ("Could not load image: " + s.gears_images_dir + name).c_str());

    m->rotation_sound = play_sound(rotation_sound, true);
    m->rotation_sound_started = true;
    if (!s.game_field_border.empty())
        m->border_image = skin_image(s.game_field_border);
    m->cover_image = skin_image(s.gears_images_dir + "/cover");
    // The cover picture and its parameters belong together; either one without the other is
    // reported.
    if ((m->cover_image != nullptr) != s.cover_params.inited)
        soft_check("!((m_image.get() != NULL) ^ settings().cover_params.inited)");
    m->start_cover();
}

// Dropping the settings turns update, input and drawing into no-ops. The driving index keeps its
// old number, which gear_on rejects while there are no axes.
void Gears::reset() {
    m->settings.reset();
    m->gears.clear();
    m->axes.clear();
}

const GearsSettings* Gears::settings() const {
    return m->settings.get();
}

P Gears::mouse_position() const {
    if (!m->settings)
        return {};
    const math::Point2<int> p = m->settings->cursor_position();
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Goes from the strictest match to the loosest: free gears by shape, then the others by shape,
// then the same two groups by bounding box. Free gears come first because draw puts them on top.
Gear* Gears::gear_under_mouse() const {
    if (!m->settings)
        return nullptr;
    const P mouse = mouse_position();
    const auto scan = [&](bool free, bool by_box) -> Gear* {
        // Backwards, because later gears in the list are drawn over earlier ones, so the topmost
        // one under the mouse wins.
        for (auto it = m->gears.rbegin(); it != m->gears.rend(); ++it) {
            Gear& g = **it;
            if (g.is_free() != free)
                continue;
            if (by_box ? g.bounding_box_contains(mouse) : g.hit_test(mouse))
                return &g;
        }
        return nullptr;
    };
    if (Gear* g = scan(true, false))
        return g;
    if (Gear* g = scan(false, false))
        return g;
    // The box passes run only after both shape passes have failed, so an exact hit on a lower gear
    // beats a mere box hit on an upper one.
    if (!m->settings->catch_gears_by_out_box)
        return nullptr;
    if (Gear* g = scan(true, true))
        return g;
    return scan(false, true);
}

// Gives -1 for a free or detaching gear before looking at the axes at all, so the gear's state and
// the axis entry must both say it is there.
int Gears::axis_of(const Gear& gear) const {
    if (!gear.on_axis())
        return -1;
    for (std::size_t i = 0; i < m->axes.size(); ++i)
        if (m->axes[i].gear.lock().get() == &gear)
            return int(i);
    return -1;
}

// Looks at distance alone and does not ask whether the gear would fit, unlike find_attach_axis. On
// a tie the lower index stays, and -1 means that every axis is taken.
int Gears::nearest_free_axis(const Gear& gear) const {
    int best = -1;
    float best_d2 = std::numeric_limits<float>::infinity();
    for (int i = 0; i < int(m->axes.size()); ++i) {
        if (!m->axis_free(i))
            continue;
        const float d2 = distance_squared(m->axes[std::size_t(i)].position, gear.position());
        if (d2 < best_d2) {
            best_d2 = d2;
            best = i;
        }
    }
    return best;
}

P Gears::axis_position(int axis) const {
    if (axis < 0 || std::size_t(axis) >= m->axes.size())
        return {};
    return m->axes[std::size_t(axis)].position;
}

const std::vector<Gears::Axis>& Gears::axes() const {
    return m->axes;
}

const std::vector<boost::shared_ptr<Gear>>& Gears::gears() const {
    return m->gears;
}

int Gears::find_attach_axis(const Gear& gear) const {
    if (!m->settings)
        return -1;
    return m->find_attach_axis(gear, m->components());
}

bool Gears::can_attach(const Gear& gear) const {
    return find_attach_axis(gear) >= 0;
}

// Does nothing when no axis fits. The axis entry is set before the glide starts, so the place is
// taken at once and no other gear can choose it meanwhile.
void Gears::attach(Gear& gear) {
    const int q = find_attach_axis(gear);
    if (q < 0)
        return;
    m->axes[std::size_t(q)].gear = shared_gear(gear);
    gear.start_attach(m->axes[std::size_t(q)].position);
    postpone_tutor();
}

// The axis is looked up and emptied while the gear still counts as being on it; axis_of would give
// -1 for a detaching gear and the entry would stay.
void Gears::detach(Gear& gear) {
    const int axis = axis_of(gear);
    if (axis >= 0)
        m->axes[std::size_t(axis)].gear.reset();
    gear.start_detach();
}

std::vector<boost::weak_ptr<Gear>> Gears::neighbour_gears(const Gear& gear,
                                                          bool attached_only) const {
    std::vector<boost::weak_ptr<Gear>> out;
    const int axis = axis_of(gear);
    if (axis < 0)
        return out;
    for (int j : m->neighbours(axis, attached_only))
        out.push_back(m->axes[std::size_t(j)].gear);
    return out;
}

// True for the start gear itself as well. Every gear on the way must be fully attached, so one
// that is still gliding in cuts off those behind it.
bool Gears::is_driven(const Gear& gear) const {
    return m->settings && gear.is_attached() && m->settings->ends.start_speed != 0 &&
           m->connected(axis_of(gear), m->settings->ends.start_point, true);
}

// Finds the owning pointer that the weak axis entries are made from; empty for a gear that is not
// in the list.
boost::shared_ptr<Gear> Gears::shared_gear(const Gear& gear) const {
    for (const auto& g : m->gears)
        if (g.get() == &gear)
            return g;
    return {};
}

// Gears that are still gliding count here, unlike in is_driven, so the chain is complete as soon
// as the last axis is taken.
bool Gears::is_complete() const {
    if (!m->settings)
        return false;
    return m->connected(m->settings->ends.start_point, m->settings->ends.finish_point, false);
}

void Gears::on_update(float dt) {
    if (!m->settings)
        return;
    ProfileScope scope("Gears::on_update()");
    // A gear's update may rotate others; the list itself does not change here.
    for (std::size_t i = 0; i < m->gears.size(); ++i)
        m->gears[i]->update(dt);
    // Comes after the gears' own updates, so the turn is applied to the states and positions they
    // have just reached. An empty driving axis is skipped.
    if (Gear* driving = m->gear_on(m->driving_axis))
        if (m->driving_speed != 0)
            driving->rotate(m->driving_speed * dt);
    m->cover_mover.update(dt);
}

void Gears::on_select_press() {
    if (!m->settings)
        return;
    // Grabbed before the axes are thinned out below, so in edit mode an axis that the grab sets
    // free goes in the same press.
    if (Gear* g = gear_under_mouse())
        g->grab();
    if (m->mode != edit_mode)
        return;
    // Every free axis other than the two ends goes; the last axis fills each freed slot.
    GearEnds& ends = m->settings->ends;
    // The index stays put after a removal, because the slot now holds the former last axis, which
    // has not been examined yet.
    for (int i = 0; i < int(m->axes.size());) {
        if (!m->axis_free(i) || i == ends.start_point || i == ends.finish_point) {
            ++i;
            continue;
        }
        const int last = int(m->axes.size()) - 1;
        // The last axis is about to take slot i, so an end that sits on it must follow. With five
        // axes, finish_point 4 and axis 2 free, finish_point becomes 2 and the list shrinks to
        // four. This changes the settings object itself, which points_text reads later.
        if (last == ends.start_point) {
            ends.start_point = i;
            m->driving_axis = i;
        }
        if (last == ends.finish_point)
            ends.finish_point = i;
        m->axes[std::size_t(i)] = m->axes.back();
        m->axes.pop_back();
    }
}

void Gears::on_select_release() {
    if (!m->settings)
        return;
    for (const auto& g : m->gears) {
        if (!g->held())
            continue;
        // In edit mode, dropping a gear where nothing takes it creates an axis there. It is added
        // before release, so it is already in the list when the gear looks for a place.
        if (m->mode == edit_mode && !can_attach(*g))
            m->axes.push_back(Axis{g->position(), {}});
        g->release();
        // At most one held gear is released per call.
        return;
    }
}

// The order of drawing is the order of layers: axes, gears that are not free, the border, free
// gears and last the cover. gear_under_mouse relies on free gears being above the rest.
void Gears::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    if (popcap::config_debug_cheating.value())
        if (popcap::Skin* skin = popcap::skin())
            if (Sexy::Font* font = skin->find_font("DebugFont")) {
                g.SetFont(font);
                g.SetColor(Sexy::Color(255, 255, 255));
                g.DrawString(m->mode == edit_mode ? L"edit" : L"play", 0, font->GetHeight());
            }
    // One connectivity table for every gear's look-up in this frame.
    const std::vector<int> component = m->components();
    // Marks each axis that some gear would take if it were attached now, so the busy picture also
    // shows where a dragged gear would land.
    std::vector<char> marked(m->axes.size(), 0);
    for (const auto& gear : m->gears) {
        const int q = m->find_attach_axis(*gear, component);
        if (q >= 0)
            marked[std::size_t(q)] = 1;
    }
    for (std::size_t i = 0; i < m->axes.size(); ++i) {
        Sexy::Image* image =
            !m->axis_free(int(i)) || marked[i] ? m->axis_busy_image.get() : m->axis_image.get();
        if (!image)
            continue;
        // Shifts by half the picture's size to centre it on the axis: at x 100, a picture 20 wide
        // starts at 90.
        g.DrawImageF(image, m->axes[i].position.x - static_cast<float>(image->GetWidth()) * 0.5f,
                     m->axes[i].position.y - static_cast<float>(image->GetHeight()) * 0.5f);
    }
    // All these shadows are drawn before the first of these gears, so none falls on a neighbouring
    // gear.
    for (const auto& gear : m->gears)
        if (!gear->is_free())
            gear->draw_shadow(g);
    for (const auto& gear : m->gears)
        if (!gear->is_free())
            gear->draw(g);
    if (m->border_image)
        g.DrawImage(m->border_image.get(), 0, 0);
    for (const auto& gear : m->gears)
        if (gear->is_free()) {
            // Here each shadow is drawn right before its own gear, so a free gear casts it on the
            // gears drawn earlier.
            gear->draw_shadow(g);
            gear->draw(g);
        }
    // The cover shows only while it is moving; once the mover is complete it is gone and the board
    // is uncovered.
    if (m->cover_image && m->cover_mover.m_started && !m->cover_mover.m_complete) {
        const GearCover& c = m->settings->cover_params;
        // Plain linear blending: from x 100 to x 500, a value of 0.25 gives 200.
        const float t = m->cover_mover.m_value;
        g.DrawImageF(
            m->cover_image.get(),
            static_cast<float>(c.pos_src.x) + static_cast<float>(c.pos_dst.x - c.pos_src.x) * t,
            static_cast<float>(c.pos_src.y) + static_cast<float>(c.pos_dst.y - c.pos_src.y) * t);
    }
}

int Gears::mode() const {
    return m->mode;
}

// Changes the mode alone; the axes are left as they are until the next press or release.
void Gears::set_mode(int mode) {
    if (mode != m->mode)
        m->mode = mode;
}

void Gears::toggle_debug_draw() {
    m->debug_draw = !m->debug_draw;
}

bool Gears::debug_draw() const {
    return m->debug_draw;
}

std::string Gears::points_text() const {
    std::ostringstream out;
    // The classic locale keeps the decimal point a point and adds no digit grouping, whatever the
    // global locale is. An axis at 12.5, 40 is written as "12.5; 40".
    out.imbue(std::locale::classic());
    out << "<points\n";
    for (std::size_t i = 0; i < m->axes.size(); ++i)
        out << "  point" << i << " = \"" << m->axes[i].position.x << "; " << m->axes[i].position.y
            << "\"\n";
    out << "/>\n\n<ends>\n";
    if (m->settings) {
        const GearEnds& e = m->settings->ends;
        out << "  <start point=\"" << e.start_point << "\" gear=\"" << e.start_gear
            << "\" speed = \"" << e.start_speed << "\"/>\n";
        out << "  <finish point=\"" << e.finish_point << "\" gear=\"" << e.finish_gear << "\"/>\n";
    }
    out << "</ends>\n";
    return out.str();
}

// Returns false both when the debug setting is off and when writing fails, but only a failed write
// is logged.
bool Gears::save_points(const std::string& path) const {
    if (!popcap::config_debug_cheating.value())
        return false;
    const std::string text = points_text();
    if (os::write_file_safely(path, text.data(), text.size()))
        return true;
    log_error_channel.record() << "Could not write the gears points file " << path << ": "
                               << os::error_text(os::last_error()) << std::endl;
    return false;
}

void Gears::request_cursor(int cursor_type) {
    set_cursor_type(cursor_type);
}

// The handle is dropped, so a sound started here cannot be stopped through this class later.
void Gears::sound(const std::string& path) {
    play_sound(path, false);
}

void Gears::postpone_tutor() const {
    if (m->settings)
        m->settings->report_player_action();
}

boost::shared_ptr<Sexy::Image> Gears::skin_image(const std::string& path) {
    return cache().load_image(path, true);
}

// Other keys are ignored. The save key writes to a relative path, so the file lands in the current
// working directory, and save_points still applies its own debug check.
void developer_key(Gears& game, int key) {
    switch (key) {
    case key_e:
        game.set_mode(Gears::edit_mode);
        break;
    case key_p:
        game.set_mode(Gears::play_mode);
        break;
    case key_g:
        game.toggle_debug_draw();
        break;
    case key_s:
        game.save_points("gears_points.xml");
        break;
    default:
        break;
    }
}

// The key handler is set before row() is called, so that the row given to the table is built from
// the finished object.
void install_row() {
    game::gui::MiniGameRowOf<Gears> row;
    row.on_developer_key = [](Gears& gears, int key) { developer_key(gears, key); };
    game::gui::set_mini_game_row(game::lib::mini_game_gears, row.row());
}

} // namespace tarvo::gears
