/*
 * Runs the board of a pipe puzzle: it builds the pieces, draws them in layers, hands presses to
 * them and answers their questions about the joint network. create_game must come first, as the
 * pieces read the settings while they are built. After that the pieces drive themselves in
 * on_update and call back here to look for fitting places and to set or cut links. The links form
 * a graph, and one depth-first walk over it serves the tints, the support of welded pieces and the
 * pipe test, which either completes the game or starts leaks.
 */
#include "minigames/PipeMove/PipeMove.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/PipeMove/PipeLeaks.h"
#include "minigames/PipeMove/PipeMoveSettings.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <set>

namespace tarvo::pipe_move {

namespace {

using popcap::config_debug_out;

bool debug_out() {
    return static_cast<const bool&>(config_debug_out);
}

// The developer overlay's font in white; false without it.
bool use_debug_font(Sexy::Graphics& g) {
    // Both the skin and the font may be missing; the font and colour of g are then left as they
    // were.
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (!font)
        return false;
    g.SetFont(font);
    g.SetColor(Sexy::Color(255, 255, 255));
    return true;
}

// Alpha must be 255 as well: a mask colour of (255, 0, 0, 254) marks no begin piece.
bool is_opaque(const Sexy::Color& c, int r, int g, int b) {
    return c.GetRed() == r && c.GetGreen() == g && c.GetBlue() == b && c.GetAlpha() == 255;
}

bool same_color(const Sexy::Color& a, const Sexy::Color& b) {
    return a.GetRed() == b.GetRed() && a.GetGreen() == b.GetGreen() && a.GetBlue() == b.GetBlue() &&
           a.GetAlpha() == b.GetAlpha();
}

// Welding effects drawn in this frame, across the process as the overlay counts them.
int welding_effects_counter = 0;

} // namespace

// The board's state. The list in elements owns the pieces; the begin, end and caught pointers are
// weak, so they expire with the pieces instead of keeping them alive.
struct PipeMove::Impl {
    explicit Impl(PipeMove& g) : game(g) {}

    PipeMove& game;
    boost::shared_ptr<PipeMoveSettings> settings;
    // For the pieces before settings are given, so that they never read a null.
    PipeMoveSettings no_settings;
    Elements elements;
    boost::weak_ptr<PipeMoveElement> element_begin;
    boost::weak_ptr<PipeMoveElement> element_end;
    boost::weak_ptr<PipeMoveElement> caught;
    bool complete = false;
    bool pipe_test = false;
    // Filled when a test starts with free joints and emptied when the test is switched off.
    std::vector<boost::shared_ptr<PipeLeak>> leaks;
    // The count of the last draw, copied here because welding_effects_counter is shared by the
    // whole process.
    int welding_effects_drawn = 0;

    void create_elements(const PipeMovePrecomputeData& data);
    // In drawing order: by order, ties in list order.
    Elements sorted() const {
        // Sorts a copy, since the list order in elements decides ties. Ties do occur: fixed pieces
        // have order 0, and an attaching piece takes the order of its neighbour.
        Elements list = elements;
        std::stable_sort(list.begin(), list.end(), [](const ElementPtr& a, const ElementPtr& b) {
            return a->order() < b->order();
        });
        return list;
    }
    // The first loose piece, else the last; end() without pieces.
    static Elements::const_iterator welding_after(const Elements& list) {
        // With orders 0, 0, 3 and 4, the last two loose, this gives the piece with order 3. The
        // iterator points into the list passed in, so the caller must keep that list unchanged
        // while using it.
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->image_state() == PipeMoveElement::image_state_not_attached)
                return it;
        return list.empty() ? list.end() : list.end() - 1;
    }
    // Reports a broken layering: above the first loose piece there should be loose or held pieces
    // only. Nothing is reordered here.
    static void check_after(const Elements& list, Elements::const_iterator after) {
        if (after == list.end())
            return;
        for (auto it = after + 1; it != list.end(); ++it)
            if ((*it)->image_state() != PipeMoveElement::image_state_not_attached &&
                !(*it)->is_catched())
                game::lib::soft_check("elem->image_state() == "
                                      "PipeMoveElement::image_state_not_attached || "
                                      "elem->is_catched()");
    }
    // Depth first over links from start; stop answers true to end the walk early.
    template <class Visit> void walk(const ElementPtr& start, Visit visit) const {
        if (!start)
            return;
        // Pieces are marked when pushed, not when popped, so a ring of pieces cannot keep the walk
        // going and no piece is expanded twice.
        std::set<const PipeMoveElement*> visited{start.get()};
        std::vector<ElementPtr> stack{start};
        while (!stack.empty()) {
            const ElementPtr piece = stack.back();
            stack.pop_back();
            for (int side = 0; side < sides_num; ++side) {
                const std::vector<SideJoint>& joints = piece->side(side).joints;
                for (std::size_t i = 0; i < joints.size(); ++i) {
                    // Null at a free joint. visit is called for each joint of a reached piece,
                    // also for links back to pieces already seen, so a full walk reports a link
                    // once from either end.
                    const ElementPtr other = joints[i].link.element.lock();
                    if (!visit(piece, side, int(i), other))
                        return;
                    if (other && visited.insert(other.get()).second)
                        stack.push_back(other);
                }
            }
        }
    }
};

// Makes one piece per record. Orders count up from 1, so loose pieces start above the fixed ones,
// which fix_at puts at 0.
void PipeMove::Impl::create_elements(const PipeMovePrecomputeData& data) {
    int order = 1;
    for (const ElementRecord& record : data.elements) {
        if (settings->elements_creation_zones.zones().empty())
            game::lib::soft_check("!settings->elements_creation_zones.zones().empty()");
        const int w = record.image ? record.image->GetWidth() : 0;
        const int h = record.image ? record.image->GetHeight() : 0;
        math::Point2<float> position{0, 0};
        // A zone that is not a ZoneBox leaves the position at (0, 0).
        const auto box =
            boost::dynamic_pointer_cast<ZoneBox>(settings->elements_creation_zones.random_zone());
        if (box) {
            const math::Rect& r = box->rect();
            // The piece's size is taken off the far edges so that the whole picture stays in the
            // zone: for x from 100 to 300 and a width of 80, the left edge falls in 100 to 220. A
            // width of 250 would give 50, so max keeps it at 100.
            const ZoneBox narrowed(r.x0, r.y0, std::max(r.x0, r.x1 - float(w)),
                                   std::max(r.y0, r.y1 - float(h)));
            const math::Point2<float> p = narrowed.random_point();
            position = {float(truncate_to_int(p.x)), float(truncate_to_int(p.y))};
        }
        const ElementPtr piece =
            boost::make_shared<PipeMoveElement>(game, record.image, record.shadow, position, order);
        ++order;
        piece->add_joints(record.joints);
        const bool red = is_opaque(record.color, 255, 0, 0);
        const bool black = is_opaque(record.color, 0, 0, 0);
        // Must be in the list before fix_at: once both ends are known the tint is worked out
        // through find_element, which reports a piece it cannot find.
        elements.push_back(piece);
        if (red || black) {
            piece->fix_at(record.position);
            if (red) {
                // A second red piece is reported and takes over as begin, while the first stays
                // fixed; black works the same way for the end.
                if (!element_begin.expired())
                    game::lib::soft_check("element_begin.expired()");
                element_begin = piece;
            } else {
                if (!element_end.expired())
                    game::lib::soft_check("element_end.expired()");
                element_end = piece;
            }
        }
    }
    // With both ends known the fixed pieces take their tint at once.
    for (const ElementPtr& piece : elements)
        if (piece->is_fixed())
            piece->fix_at(piece->grid_position());
}

// Settings of another class leave the board empty, unreported.
PipeMove::PipeMove() : MiniGameWith(""), m(std::make_unique<Impl>(*this)) {}

// Defined here because the unique_ptr needs the full Impl to delete it, and the header only
// declares it.
PipeMove::~PipeMove() = default;

void PipeMove::create_game(const boost::shared_ptr<PipeMoveSettings>& settings,
                           const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) {
    ProfileScope scope("PipeMove::create()");
    // Set before create_elements, because each piece's constructor reads shadow shifts and tints
    // through settings().
    m->settings = settings;
    // The cast also gives null for data of another class, so the pieces are cut here in that case
    // too.
    auto precomputed = boost::dynamic_pointer_cast<PipeMovePrecomputeData>(data);
    if (!precomputed) {
        precomputed = boost::make_shared<PipeMovePrecomputeData>();
        precomputed->compute(m->settings.get());
        cache().add_all(precomputed->cache());
    }
    if (precomputed->background)
        cache().add_image(precomputed->background);
    // A pipe without pieces is reported against its path setting; create_elements then has nothing
    // to loop over and the board stays empty.
    if (precomputed->elements.empty())
        m->settings->refuse_setting("/@pipe_relative_path", "the pipe \"" +
                                                                m->settings->pipe_path() +
                                                                "\" gives no pieces");
    m->create_elements(*precomputed);
}

// From here on settings() answers with no_settings, and the weak begin, end and caught pointers
// expire unless someone else still holds the pieces.
void PipeMove::reset() {
    m->settings.reset();
    m->elements.clear();
}

bool PipeMove::is_complete() const {
    return m->complete;
}

std::string PipeMove::tutor_lesson_path(const std::string& name) const {
    const ElementPtr begin = begin_element();
    // Starts false on an empty board, which would otherwise count as fully welded.
    bool all_welded = !m->elements.empty();
    for (const ElementPtr& piece : m->elements)
        all_welded = all_welded && piece->is_attached();
    if ((begin && free_connections(begin).empty()) || all_welded)
        return "menu/tutor/TutorLesson_PipeTest";
    return MiniGameBase::tutor_lesson_path(name);
}

// Looks at the network once, at the moment of switching on; the leaks keep the positions found
// then. Presses are ignored while the test is on, so no new piece is picked up meanwhile.
void PipeMove::set_pipe_test(bool on) {
    m->pipe_test = on;
    if (!on) {
        m->leaks.clear();
        return;
    }
    // Without a begin piece no water runs: nothing is complete and nothing leaks.
    const ElementPtr begin = begin_element();
    // The test still counts as on in this case, so presses stay blocked until it is switched off.
    if (!begin || !m->settings)
        return;
    const std::vector<JointId> free = free_connections(begin);
    if (free.empty()) {
        m->complete = true;
        return;
    }
    // Switching off clears the leaks, so any left here mean two switch-ons in a row.
    if (!m->leaks.empty())
        game::lib::soft_check("m->leaks.empty()");
    LeakParams params;
    params.spots_per_sec = m->settings->leak_spots_per_sec;
    params.spot_play_time = m->settings->leak_spot_play_time;
    params.speed_interval = m->settings->leak_spot_speed_interval;
    const boost::shared_ptr<Sexy::Image> drop = load_image(m->settings->leak_image_path);
    params.image = drop.get();
    for (const JointId& id : free) {
        const ElementPtr piece = id.element.lock();
        if (!piece) {
            game::lib::soft_check("!id.element.expired()");
            continue;
        }
        const SideJoint& joint = piece->side(id.side).joints[std::size_t(id.index)];
        const math::Point2<int> g = piece->grid_position();
        // Joint ends are relative to the piece: a piece at (200, 120) with a right-side joint from
        // (39, 10) to (39, 25) leaks from (239, 130) to (239, 145) in direction (1, 0).
        LeakData leak;
        leak.start = {g.x + joint.first.x, g.y + joint.first.y};
        leak.end = {g.x + joint.second.x, g.y + joint.second.y};
        leak.direction = side_direction(id.side);
        m->leaks.push_back(boost::make_shared<PipeLeak>(leak, params));
    }
}

bool PipeMove::pipe_test() const {
    return m->pipe_test;
}

// The reference points into the current settings object, so it must not be kept across create_game
// or reset.
const PipeMoveSettings& PipeMove::settings() const {
    return m->settings ? *m->settings : m->no_settings;
}

math::Point2<int> PipeMove::cursor_position() const {
    return settings().cursor_position();
}

PipeMove::ElementPtr PipeMove::begin_element() const {
    return m->element_begin.lock();
}

PipeMove::ElementPtr PipeMove::end_element() const {
    return m->element_end.lock();
}

PipeMove::ElementPtr PipeMove::element_under_cursor() const {
    const math::Point2<int> c = cursor_position();
    ElementPtr best;
    for (const ElementPtr& piece : m->elements)
        if (piece->hit_test(c) && (!best || piece->order() > best->order()))
            best = piece;
    return best;
}

// Gives 0 on an empty board. A caught piece takes this plus one, which puts it above the others
// both in draw and under the cursor.
int PipeMove::max_order() const {
    int result = 0;
    for (const ElementPtr& piece : m->elements)
        result = std::max(result, piece->order());
    return result;
}

// An empty path means no picture and gives null, which the welding sparks check for before
// drawing.
boost::shared_ptr<Sexy::Image> PipeMove::load_image(const std::string& path) {
    if (path.empty())
        return {};
    return cache().load_image(path, false, game::lib::ImagesCache::check_existance);
}

const PipeMove::Elements& PipeMove::elements() const {
    return m->elements;
}

const std::vector<boost::shared_ptr<PipeLeak>>& PipeMove::leaks() const {
    return m->leaks;
}

int PipeMove::welding_effects_drawn() const {
    return m->welding_effects_drawn;
}

// Called by each spark as it is drawn; draw sets the counter to 0 beforehand and stores the sum
// afterwards.
void PipeMove::count_welding_effect() {
    ++welding_effects_counter;
}

void PipeMove::element_sound(const std::string& path) {
    play_sound(path, false);
}

void PipeMove::element_cursor(int cursor_type) {
    set_cursor_type(cursor_type);
}

void PipeMove::on_update(float dt) {
    ProfileScope scope("PipeMove::on_update()");
    // Copies: a piece's step may reorder nothing but may drop leaks' owners never.
    const Elements pieces = m->elements;
    // Pieces step one after another on live state: once an earlier one starts to glide into a
    // place, busy() already holds for those after it in the same step.
    for (const ElementPtr& piece : pieces)
        piece->update(dt);
    const auto leaks = m->leaks;
    for (const auto& leak : leaks)
        leak->update(dt);
}

void PipeMove::on_select_press() {
    if (m->pipe_test)
        return;
    const ElementPtr piece = element_under_cursor();
    if (!piece)
        return;
    // Remembered even when on_catch refuses, as it does for a fixed piece; on_release then returns
    // at once because the piece is not held.
    m->caught = piece;
    piece->on_catch();
}

void PipeMove::on_select_release() {
    if (m->pipe_test)
        return;
    // Null when nothing was caught and also when the caught piece is gone.
    const ElementPtr piece = m->caught.lock();
    if (!piece)
        return;
    piece->on_release();
    m->caught.reset();
}

// Layers from the bottom: background, shadows, pieces by order with the welding effects among
// them, then the leaks.
void PipeMove::draw(Sexy::Graphics& g) {
    ProfileScope scope("PipeMove::draw()");
    {
        ProfileScope background("background");
        if (m->settings)
            if (const boost::shared_ptr<Sexy::Image> back =
                    cache().load_image(m->settings->background_path()))
                g.DrawImage(back.get(), 0, 0);
    }
    {
        ProfileScope elements_scope("elements");
        welding_effects_counter = 0;
        Elements list;
        {
            ProfileScope sort("sort");
            list = m->sorted();
        }
        const auto after = Impl::welding_after(list);
        if (after == list.end())
            game::lib::soft_check("welding_after_elem != elems.end()");
        Impl::check_after(list, after);
        {
            ProfileScope draw_scope("draw");
            // The shadows go first, so no shadow falls across the picture of another piece.
            for (const ElementPtr& piece : list)
                piece->draw_shadow(g);
            for (auto it = list.begin(); it != list.end(); ++it) {
                (*it)->draw(g);
                // Reached once per draw. The sparks cover the standing pipe and the lowest loose
                // piece, while loose pieces higher up cover the sparks. With no loose piece the
                // sparks come after the last picture.
                if (it == after)
                    for (const ElementPtr& piece : m->elements)
                        piece->draw_attaching_effects(g);
            }
        }
        m->welding_effects_drawn = welding_effects_counter;
        if (debug_out()) {
            ProfileScope debug_scope("debug_out");
            if (use_debug_font(g))
                g.DrawString(L"welding_effects_num: " + std::to_wstring(welding_effects_counter),
                             50, 80);
        }
    }
    {
        ProfileScope leaks_scope("leaks");
        for (const auto& leak : m->leaks)
            leak->draw(g);
    }
    if (debug_out() && use_debug_font(g)) {
        ProfileScope debug_scope("debug_out");
        g.DrawString(L"Num elements: " + std::to_wstring(m->elements.size()), 50, 20);
        const ElementPtr begin = begin_element();
        const std::size_t free = begin ? free_connections(begin).size() : 0;
        g.DrawString(L"connections_free from start: " + std::to_wstring(free), 50, 50);
    }
}

// The network.

bool PipeMove::touches_standing(const PipeMoveElement& piece, unsigned int radius) const {
    const math::Point2<int> p = piece.grid_position();
    // Signed and wide: with the unsigned radius, p.x - radius would wrap round for a piece near
    // the left edge.
    const long long r = radius;
    for (const ElementPtr& standing : m->elements) {
        // A piece being welded counts as standing even before on_welded links it.
        if (standing.get() == &piece || !(standing->is_attached() || standing->is_welding()))
            continue;
        const math::Point2<int> s = standing->grid_position();
        // Plain boxes with strict comparisons, so touching edges do not count: beside a standing
        // piece at x 100 and 50 wide, a piece at x 155 is out of reach with radius 5 (150 < 150
        // fails) and within reach with radius 6.
        if (p.x - r < s.x + standing->width() && s.x < p.x + piece.width() + r &&
            p.y - r < s.y + standing->height() && s.y < p.y + piece.height() + r)
            return true;
    }
    return false;
}

AttachVariants PipeMove::attach_variants(const PipeMoveElement& piece, unsigned int radius) const {
    AttachVariants result;
    // Connections need the shared pointer, not just the reference; a piece that is not on the
    // board gets no places.
    const ElementPtr self = find_element(piece);
    if (!self)
        return result;
    const math::Point2<int> g = piece.grid_position();
    // Multiplied in 64 bits, as a radius of 65536 squared would wrap to 0 in a 32-bit unsigned.
    const long long r2 = (long long)(radius) * (long long)(radius);
    for (const ElementPtr& standing : m->elements) {
        if (standing == self || !(standing->is_attached() || standing->is_welding()))
            continue;
        const math::Point2<int> s = standing->grid_position();
        for (int i = 0; i < sides_num; ++i) {
            // Joints meet face to face: the right side of the standing piece with the left side of
            // this one.
            const int o = opposite_side(i);
            const std::vector<SideJoint>& outer = standing->side(i).joints;
            const std::vector<SideJoint>& inner = piece.side(o).joints;
            const math::Vector2<int> d = side_direction(i);
            for (std::size_t j = 0; j < outer.size(); ++j)
                for (std::size_t k = 0; k < inner.size(); ++k) {
                    const SideJoint& J = outer[j];
                    const SideJoint& K = inner[k];
                    // Comparing the differences between the ends makes length and direction agree
                    // wherever the joints sit on their pieces.
                    if (J.second.x - J.first.x != K.second.x - K.first.x ||
                        J.second.y - J.first.y != K.second.y - K.first.y ||
                        !same_color(J.color, K.color))
                        continue;
                    // The place that lays K one pixel outside J. With the standing piece at (200,
                    // 100), J starting at (49, 10) on its right side and K at (0, 5), t is (200 +
                    // 49 + 1 - 0, 100 + 10 + 0 - 5) = (250, 105).
                    const math::Point2<int> t{s.x + J.first.x + d.x - K.first.x,
                                              s.y + J.first.y + d.y - K.first.y};
                    const long long dx = t.x - g.x;
                    const long long dy = t.y - g.y;
                    // The distance is tested first, so the costly pixel comparison in overlaps
                    // runs only for places within reach.
                    if (dx * dx + dy * dy > r2 || overlaps(piece, t))
                        continue;
                    Connection c;
                    // The moving piece's joint goes first and the standing one second; connect
                    // checks this order and neighbour_order depends on it.
                    c.first = {self, o, int(k)};
                    c.second = {standing, i, int(j)};
                    // Joint pairs that agree on the same place gather in one entry, so a single
                    // weld links them together.
                    result[t].push_back(c);
                }
        }
    }
    return result;
}

AttachVariants PipeMove::attach_variants_when_idle(const PipeMoveElement& piece,
                                                   unsigned int radius) const {
    // weld_fitting_piece calls attach_variants directly instead, because it runs just after a weld
    // has begun.
    if (busy())
        return {};
    return attach_variants(piece, radius);
}

// Tests the piece as if it lay at the given place, against pieces that stand or glide into a
// place; loose ones may be covered.
bool PipeMove::overlaps(const PipeMoveElement& piece, const math::Point2<int>& place) const {
    const unsigned int visible = settings().visible_pixel_alpha;
    const int ax0 = place.x;
    const int ay0 = place.y;
    const int ax1 = place.x + piece.width();
    const int ay1 = place.y + piece.height();
    for (const ElementPtr& other : m->elements) {
        if (other.get() == &piece)
            continue;
        const int state = other->image_state();
        if (state != PipeMoveElement::image_state_attached &&
            state != PipeMoveElement::image_state_attaching)
            continue;
        const math::Point2<int> b = other->grid_position();
        const int x0 = std::max(ax0, b.x);
        const int y0 = std::max(ay0, b.y);
        const int x1 = std::min(ax1, b.x + other->width());
        const int y1 = std::min(ay1, b.y + other->height());
        // Walks the shared rectangle only. A piece over x 90 to 119 and another over 110 to 149
        // share columns 110 to 119; boxes that do not meet give an empty range and no pixel reads.
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (unsigned(image_alpha(other->image(), x - b.x, y - b.y)) >= visible &&
                    unsigned(image_alpha(piece.image(), x - place.x, y - place.y)) >= visible)
                    return true;
    }
    return false;
}

std::vector<JointId> PipeMove::free_connections(const ElementPtr& start) const {
    std::vector<JointId> result;
    m->walk(start,
            [&result](const ElementPtr& piece, int side, int index, const ElementPtr& other) {
                // A link whose piece has expired counts as free, just like an empty one.
                if (!other)
                    result.push_back({piece, side, index});
                return true;
            });
    return result;
}

bool PipeMove::connected(const ElementPtr& a, const ElementPtr& b) const {
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    bool found = false;
    m->walk(a, [&](const ElementPtr&, int, int, const ElementPtr& other) {
        // Overwritten at each joint, but the walk stops at the first hit, so the last value is the
        // answer.
        found = other == b;
        return !found;
    });
    return found;
}

// Tells whether a piece has support: it is fixed itself or linked, over any number of pieces, to a
// fixed one.
bool PipeMove::anchored(const ElementPtr& piece) const {
    if (!piece)
        return false;
    if (piece->is_fixed())
        return true;
    bool found = false;
    m->walk(piece, [&](const ElementPtr&, int, int, const ElementPtr& other) {
        found = other && other->is_fixed();
        return !found;
    });
    return found;
}

// A piece gliding out of its place does not count as busy.
bool PipeMove::busy() const {
    for (const ElementPtr& piece : m->elements)
        if (piece->image_state() == PipeMoveElement::image_state_attaching || piece->is_welding())
            return true;
    return false;
}

// Writes each link at both ends, since walk and disconnect must find the way from either side.
void PipeMove::connect(PipeMoveElement& piece, const std::vector<Connection>& connections) {
    for (const Connection& c : connections) {
        const ElementPtr first = c.first.element.lock();
        const ElementPtr second = c.second.element.lock();
        if (!first || !second) {
            game::lib::soft_check("!c.first.element.expired() && !c.second.element.expired()");
            continue;
        }
        if (first.get() != &piece)
            game::lib::soft_check("c.first.element.lock().get() == &element");
        first->joint(c.first.side, c.first.index).link = c.second;
        second->joint(c.second.side, c.second.index).link = c.first;
    }
}

void PipeMove::disconnect(PipeMoveElement& piece) {
    for (int side = 0; side < sides_num; ++side) {
        const std::size_t n = piece.side(side).joints.size();
        for (std::size_t i = 0; i < n; ++i) {
            SideJoint& joint = piece.joint(side, int(i));
            if (joint.link.empty())
                continue;
            // The far end goes first, while joint.link still tells where it is.
            if (const ElementPtr other = joint.link.element.lock())
                other->joint(joint.link.side, joint.link.index).link = JointId();
            joint.link = JointId();
        }
    }
    // A copy, because fall_loose comes back into disconnect. In a chain fixed A, B, C, D, pulling
    // out B leaves C without support; C falls and cuts its link to D, and D falls within that
    // inner call. The outer loop then finds D no longer attached and skips it.
    const Elements pieces = m->elements;
    for (const ElementPtr& other : pieces)
        if (other->is_attached() && !other->is_fixed() && !anchored(other))
            other->fall_loose(other->grid_position());
}

void PipeMove::weld_fitting_piece() {
    const Elements pieces = m->elements;
    for (const ElementPtr& piece : pieces) {
        if (piece->image_state() != PipeMoveElement::image_state_not_attached ||
            piece->is_catched() || piece->is_attached())
            continue;
        // With radius 0 a place must equal the piece's own grid position, so the map holds one
        // entry at most.
        const AttachVariants variants = attach_variants(*piece, 0);
        if (variants.empty())
            continue;
        if (variants.size() > 1)
            game::lib::soft_check("attach_res.size() == 1");
        // start_welding calls this method again, so further fitting pieces start in turn. The
        // chain ends because each started piece leaves the not-attached state.
        piece->start_welding({variants.begin()->first, variants.begin()->second});
        return;
    }
}

// Runs after each set_order and only reports. It goes by is_attached(), whereas check_after in
// draw goes by the image state.
void PipeMove::check_draw_order() const {
    const Elements list = m->sorted();
    const auto after = Impl::welding_after(list);
    if (after == list.end())
        return;
    for (auto it = after + 1; it != list.end(); ++it)
        if ((*it)->is_attached() && !(*it)->is_catched())
            game::lib::soft_check("elem->image_state() == "
                                  "PipeMoveElement::image_state_not_attached || "
                                  "elem->is_catched()");
}

// Turns a plain reference into the shared pointer that links and walks need.
PipeMove::ElementPtr PipeMove::find_element(const PipeMoveElement& piece) const {
    for (const ElementPtr& p : m->elements)
        if (p.get() == &piece)
            return p;
    game::lib::soft_check("it != it_end");
    return {};
}

void install_row() {
    game::gui::MiniGameRowOf<PipeMove> row;
    // The class that create_game casts to; with any other it would cut the pieces itself.
    row.make_precompute_data = [] { return boost::make_shared<PipeMovePrecomputeData>(); };
    row.test_switched = [](PipeMove& pipe_move, bool on) { pipe_move.set_pipe_test(on); };
    game::gui::set_mini_game_row(game::lib::mini_game_pipe_move, row.row());
}

} // namespace tarvo::pipe_move
