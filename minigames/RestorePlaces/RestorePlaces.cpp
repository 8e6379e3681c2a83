/*
 * Runs a memory game as a four-state machine: items appear, the player marks where they stood, the
 * marks are judged, and either a new iteration or the win sequence follows. create_game loads the
 * mask and the points before it builds the first board, because choosing places needs both. After
 * that on_update makes the timed transitions, while the click that places the last mark does the
 * judging. The board's objects are owned by one list and seen by type through weak lists, so
 * clearing the owner list ends an iteration. Marks that must outlive it get a second owner.
 * Without settings, updating, clicking and drawing do nothing.
 */
#include "minigames/RestorePlaces/RestorePlaces.h"

#include "Gui/minigame/MiniGameTable.h"
#include "animation/Animation.h"
#include "base/log/Log.h"
#include "base/log/RandomIndices.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"
#include "support/BipartiteMatching.h"
#include "support/ImagesCache.h"
#include "support/MaskImage.h"
#include "support/UniversalDrawer.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <limits>

namespace tarvo::restore_places {

namespace {

using game::lib::soft_check;

const char* const add_user_mark_sound = "data/Sound/Game/MiniGames/RestorePlaces/add_user_mark";

// Counts by expiry alone and takes no ownership, so it also works in the middle of a change to the
// board.
template <class T> std::size_t live_count(const std::vector<boost::weak_ptr<T>>& list) {
    return std::size_t(std::count_if(list.begin(), list.end(),
                                     [](const boost::weak_ptr<T>& p) { return !p.expired(); }));
}

// Locks each entry once and skips dead ones, keeping list order. The returned pointers keep their
// objects alive while the caller holds the vector.
template <class T>
std::vector<boost::shared_ptr<T>> live(const std::vector<boost::weak_ptr<T>>& list) {
    std::vector<boost::shared_ptr<T>> out;
    for (const boost::weak_ptr<T>& p : list)
        if (const boost::shared_ptr<T> alive = p.lock())
            out.push_back(alive);
    return out;
}

} // namespace

// Board objects.

RestorePlacesAnimated::RestorePlacesAnimated(RestorePlaces& game, const std::string& name,
                                             const math::Point2<float>& position)
    : RestorePlacesObj(game) {
    // Settings can be null here; the path is then just the bare name, such as "/item.a3d".
    const RestorePlacesSettings* s = game.settings();
    m_drawer.set_animation(game.cache().load_a3d((s ? s->graphics_dir : std::string()) + name));
    if (!m_drawer.animation())
        soft_check("m_drawer.animation()");
    m_drawer.set_position(position);
}

void RestorePlacesAnimated::update(float dt) {
    RestorePlacesObj::update(dt);
    m_drawer.update(dt);
}

void RestorePlacesAnimated::draw(Sexy::Graphics& g) {
    RestorePlacesObj::draw(g);
    m_drawer.draw(g);
}

RestorePlacesItem::RestorePlacesItem(RestorePlaces& game, const math::Point2<float>& position,
                                     int point_index)
    : RestorePlacesAnimated(game, "/item.a3d", position), m_point_index(point_index) {}

// Being finished is what opens user input, so the animation has to end by itself; a looped one
// breaks that rule and is reported.
bool RestorePlacesItem::finished() const {
    if (!m_drawer.animation() || m_drawer.animation()->is_looped())
        soft_check("m_drawer.animation() && !m_drawer.animation()->is_looped()");
    return m_drawer.is_finished();
}

RestorePlacesUserMark::RestorePlacesUserMark(RestorePlaces& game,
                                             const math::Point2<float>& position)
    : RestorePlacesAnimated(game, "/user_mark.a3d", position) {}

// Swaps the animation without restarting it: a mark that had reached 0.4 s goes on at 0.4 s in its
// success or fail version. Marks placed at different moments so keep their own progress.
void RestorePlacesUserMark::show_result(bool success) {
    m_result = judged;
    m_shown = success ? 1 : 0;
    // Duration and time are read before the swap, since afterwards the drawer answers for the new
    // animation. Differing durations are reported, but the swap stands.
    const float play_time_prev = m_drawer.duration();
    const float time_prev = m_drawer.time();
    const RestorePlacesSettings* s = m_game->settings();
    m_drawer.set_animation(
        m_game->cache().load_a3d((s ? s->graphics_dir : std::string()) +
                                 (success ? "/user_mark_success.a3d" : "/user_mark_fail.a3d")));
    if (!m_drawer.animation())
        soft_check("m_drawer.animation()");
    if (m_drawer.duration() != play_time_prev)
        soft_check("m_drawer.play_time() == play_time_prev");
    m_drawer.set_time(time_prev);
}

// The game.

struct RestorePlaces::Impl {
    explicit Impl(RestorePlaces& owner) : game(owner) {}

    RestorePlaces& game;
    boost::shared_ptr<RestorePlacesSettings> settings;
    game::gui::UniversalDrawer background;
    boost::shared_ptr<game::lib::MaskImage> mask;
    popcap::a3d::AnimationRender complete;
    popcap::a3d::AnimationRender complete_1;
    std::vector<math::Point2<float>> points;
    // Owns everything on the current board and gives the update and drawing order. Kept marks are
    // inserted first, then items, then new marks, so later ones are drawn on top.
    std::vector<boost::shared_ptr<RestorePlacesObj>> objects;
    // Weak on purpose: items and marks die when the owner list is cleared, and these lists only
    // give typed access in the order of adding.
    std::vector<boost::weak_ptr<RestorePlacesItem>> items;
    std::vector<boost::weak_ptr<RestorePlacesUserMark>> marks;
    // Strong references to marks of successful iterations, which carry them over the clearing of
    // the board.
    std::vector<boost::shared_ptr<RestorePlacesObj>> kept_marks;
    int state = state_show_items;
    // Infinity means nothing has been judged: no elapsed time reaches it, so showing_time_passed()
    // stays false until complete_iteration() stores a real time.
    float state_time = std::numeric_limits<float>::infinity();
    int iterations = 0;
    int successes = 0;
    popcap::TextSpot tries_text;

    // Needs settings to be set. With judging at 12.0 s and a showing time of 1.5 s it turns true
    // at 13.5 s.
    bool showing_time_passed() const {
        return game.elapsed_time() >= state_time + settings->marks_showing_time;
    }
    // True for an empty list as well, which is why on_update also checks that there are items.
    bool items_shown() const {
        for (const boost::shared_ptr<RestorePlacesItem>& item : live(items))
            if (!item->finished())
                return false;
        return true;
    }
    void add_item(const math::Point2<float>& position, int point_index) {
        const auto item = boost::make_shared<RestorePlacesItem>(game, position, point_index);
        items.push_back(item);
        objects.push_back(item);
    }
    // The mark goes into both lists: one keeps it alive and draws it, the other lets it be counted
    // and judged.
    void add_user_mark(const math::Point2<float>& position) {
        const auto mark = boost::make_shared<RestorePlacesUserMark>(game, position);
        marks.push_back(mark);
        objects.push_back(mark);
        game.play_sound(add_user_mark_sound, false);
    }
    // point_index is -1 for a random place, otherwise an index into points. It holds only until
    // complete_iteration() removes points, which reorders them.
    struct Place {
        math::Point2<float> position;
        int point_index;
    };
    std::vector<Place> generate_places();
    void read_points();
    void set_state_show_items();
    std::vector<bool> matched_user_marks() const;
    void complete_iteration();
};

// Chooses the places of one iteration without using them up; points are removed only after a
// success, so a failed iteration's points can be drawn again. An empty result leaves the board
// without items.
std::vector<RestorePlaces::Impl::Place> RestorePlaces::Impl::generate_places() {
    ProfileScope profile("RestorePlaces::generate marks");
    std::vector<Place> places;
    const RestorePlacesSettings& s = *settings;
    if (s.generate_random()) {
        if (mask)
            mask->restart_rand_points();
        const math::Rect& box = s.items_box;
        for (unsigned i = 0; i < s.items_per_iteration; ++i) {
            if (!mask || mask->empty()) {
                // Uniform within the box: with x0 = 100 and x1 = 300, a random value of 0.25 gives
                // x = 150. y takes its random value before x, so exchanging the lines changes the
                // places a given random sequence yields.
                const float y = box.y0 + os::random_unit() * (box.y1 - box.y0);
                const float x = box.x0 + os::random_unit() * (box.x1 - box.x0);
                places.push_back({{x, y}, -1});
            } else {
                const math::Point2<int> p = mask->rand_point();
                places.push_back({{float(p.x), float(p.y)}, -1});
            }
        }
    } else if (points.empty()) {
        // The one report of a board without places; the skip button is the way out.
        soft_check("!points_from_a3d.empty(): " + s.complete_a3d_path() +
                   " has no object \"point_0\"");
        return places;
    } else {
        // The last iteration may be smaller: 5 points at 3 per iteration give 3 items and then,
        // after a success, 2.
        const unsigned k = std::min<unsigned>(s.items_per_iteration, unsigned(points.size()));
        for (const unsigned index : random_indices(unsigned(points.size()), k)) {
            if (index >= points.size()) {
                soft_check("point_index < points_from_a3d.size()");
                continue;
            }
            places.push_back({points[index], int(index)});
        }
    }
    if (places.empty())
        soft_check("!items_positions.empty()");
    return places;
}

// Reads names upward from "point_0" and stops at the first gap, so with "point_0", "point_1" and
// "point_3" only two points are found. The completion animation must be loaded, as it is
// dereferenced unchecked.
void RestorePlaces::Impl::read_points() {
    points.clear();
    points.reserve(32);
    popcap::a3d::Animation& animation = *complete.animation();
    for (int i = 0;; ++i) {
        const std::string name = "point_" + std::to_string(i);
        if (!animation.has_object(name))
            break;
        // The fourth row of the matrix holds the translation; its first two values are the place
        // on the board.
        const math::Matrix4<float> m = animation.get_object_transformation(name, 0);
        points.push_back({m.m[3][0], m.m[3][1]});
    }
}

// Starts an iteration by dropping the previous items and marks and putting the kept marks back
// before new items are added. The counts of iterations and successes are left alone.
void RestorePlaces::Impl::set_state_show_items() {
    ProfileScope profile("RestorePlaces::Impl::set_state_show_items()");
    state = state_show_items;
    objects.clear();
    marks.clear();
    items.clear();
    // Room for the kept marks plus one item and one mark per place, so clicks need not reallocate
    // the list.
    objects.reserve(kept_marks.size() + 2 * std::size_t(settings->items_per_iteration));
    objects.insert(objects.end(), kept_marks.begin(), kept_marks.end());
    for (const Place& place : generate_places())
        add_item(place.position, place.point_index);
}

// Returns one flag per entry of marks, in placing order; if the live counts differ, every flag is
// false. A maximum matching is used because taking marks one by one could waste an item. Say items
// stand at x = 100 and 130, marks at 115 and 90, and the error is 20. The first mark reaches both
// items, the second only the item at 100, so both succeed only if the first takes 130.
std::vector<bool> RestorePlaces::Impl::matched_user_marks() const {
    std::vector<bool> matched(marks.size(), false);
    if (live_count(items) != live_count(marks)) {
        soft_check("items_num() == user_marks_num()");
        return matched;
    }
    const auto live_items = live(items);
    const auto live_marks = live(marks);
    if (live_items.size() != live_marks.size())
        soft_check("items_pos.size() == marks_pos.size()");
    // Squared once so that distances can be compared without a root: an error of 20 gives 400, and
    // a mark 15 away gives 225 and counts. The border itself counts too.
    const float limit = settings->permissible_error * settings->permissible_error;
    auto graph = boost::make_shared<game::lib::maximum_bipartite_matching::Graph>();
    graph->x_count = std::int32_t(live_items.size());
    graph->y_count = std::int32_t(live_marks.size());
    // Items are the x side and marks the y side; an item with no mark in reach keeps an empty row
    // and stays unpaired.
    graph->adjacency.resize(live_items.size());
    for (std::size_t i = 0; i < live_items.size(); ++i)
        for (std::size_t j = 0; j < live_marks.size(); ++j) {
            const math::Point2<float> a = live_items[i]->position();
            const math::Point2<float> b = live_marks[j]->position();
            const float dx = a.x - b.x, dy = a.y - b.y;
            if (dx * dx + dy * dy <= limit)
                graph->adjacency[i].push_back(std::int32_t(j));
        }
    game::lib::maximum_bipartite_matching::BipartiteMatching matching;
    matching.set_graph(graph);
    matching.compute();
    // Every mark is alive here (the counts agree), so live order is placing order.
    for (std::size_t j = 0; j < live_marks.size() && j < matched.size(); ++j)
        matched[j] = matching.x_of(std::int32_t(j)) >= 0;
    return matched;
}

// Judges the board once the last mark is down. The pairing is computed first, while items and
// marks are alive and points still has the order the items' indices refer to.
void RestorePlaces::Impl::complete_iteration() {
    const std::vector<bool> matched = matched_user_marks();
    const std::size_t matched_num = std::size_t(std::count(matched.begin(), matched.end(), true));
    // All items must be paired: with 2 of 3 matched the iteration fails, though those two marks
    // still show success individually.
    const bool success = matched_num == live_count(items);
    state_time = game.elapsed_time();
    // Only a full success in the normal mode uses up points and keeps marks; in random games the
    // marks vanish with their iteration.
    if (success && !settings->generate_random()) {
        for (const boost::weak_ptr<RestorePlacesUserMark>& mark : marks) {
            if (mark.expired()) {
                soft_check("!it->expired()");
                continue;
            }
            kept_marks.push_back(mark.lock());
        }
        std::vector<int> used;
        for (const boost::weak_ptr<RestorePlacesItem>& weak : items) {
            if (const boost::shared_ptr<RestorePlacesItem> item = weak.lock())
                used.push_back(item->point_index());
            else
                soft_check("item");
        }
        // Removal overwrites a point with the last one and shrinks the list, so it must go from
        // the highest index down. With five points and used indices 1 and 4, removing 4 and then 1
        // leaves the old points 0, 3 and 2. Going upward, point 4 would first move to slot 1 and
        // then be missed, because index 4 would be out of range.
        std::sort(used.begin(), used.end(), std::greater<int>());
        for (const int index : used)
            if (index >= 0 && std::size_t(index) < points.size()) {
                points[std::size_t(index)] = points.back();
                points.pop_back();
            }
    }
    ++iterations;
    if (success)
        ++successes;
    // The flags run parallel to marks, dead entries included, so the same index serves both.
    for (std::size_t j = 0; j < marks.size(); ++j)
        if (const boost::shared_ptr<RestorePlacesUserMark> mark = marks[j].lock())
            mark->show_result(matched[j]);
    // Random games count successes in total, not in a row: with 2 needed, success, failure,
    // success wins on the third iteration. The normal mode tests points after the removal above,
    // so finding the last ones wins at once.
    const bool won =
        settings->generate_random() ? successes >= int(settings->successes_needed) : points.empty();
    state = won ? state_game_complete : state_iteration_complete;
}

RestorePlaces::RestorePlaces()
    : MiniGameWith("dynamic_pointer_cast<RestorePlacesSettings>(settings)"),
      m(std::make_unique<Impl>(*this)) {}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
RestorePlaces::~RestorePlaces() = default;

// Prepares a new game from non-null settings, starting from an empty board and zero counts.
// Refused settings leave the game reset.
void RestorePlaces::create_game(
    const boost::shared_ptr<RestorePlacesSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) {
    ProfileScope profile("RestorePlaces::create()");
    m->settings = settings;
    m->iterations = m->successes = 0;
    m->objects.clear();
    m->items.clear();
    m->marks.clear();
    m->kept_marks.clear();
    const RestorePlacesSettings& s = *m->settings;
    // An iteration without items would wait forever.
    if (s.items_per_iteration == 0) {
        // reset() drops the member pointer, so this copy keeps the settings alive for the report
        // that follows.
        const boost::shared_ptr<RestorePlacesSettings> refused = m->settings;
        reset();
        refused->refuse_setting("/@items_num", "gives no item to find");
    }
    game::lib::apply_text_spot_params(m->tries_text, s.tries_text);

    // The cast gives null both for no data and for data of another type; either way the data is
    // computed on the spot.
    auto precompute = boost::dynamic_pointer_cast<RestorePlacesPrecomputeData>(data);
    if (!precompute) {
        // Computed here: its cache was not among the resources taken above.
        precompute = boost::make_shared<RestorePlacesPrecomputeData>();
        precompute->compute(m->settings.get());
        // Hands the freshly loaded resources to the game's cache, where the animation and
        // background loads below look for them.
        cache().add_all(precompute->cache());
    }
    {
        ProfileScope application("precompute_data application");
        // Shared ownership keeps the mask usable after the precomputed data is gone.
        m->mask = precompute->mask;
    }

    m->complete.set_animation(cache().load_a3d(s.complete_a3d_path()));
    // Places read from the folder's animation: without it there is nothing to find.
    if (!m->complete.animation() && s.positions_from_points) {
        const boost::shared_ptr<RestorePlacesSettings> refused = m->settings;
        reset();
        refused->refuse_setting("/@graphics_dir",
                                "\"" + refused->graphics_dir + "\" has no \"complete.a3d\"");
    }
    // Only a random game gets here without the animation; it can go on because its places don't
    // come from points.
    if (!m->complete.animation())
        soft_check("m->complete_a3d.animation()");
    else
        m->read_points();
    m->complete_1.set_animation(cache().load_a3d(s.complete_1_a3d_path()));
    // Must follow the mask and read_points(), as it chooses the first places at once.
    m->set_state_show_items();
    if (!m->background.load(s.background_path, &cache(), false))
        soft_check("background_success");
}

// Dropping the settings is what stops the game: the methods that run it test that pointer first.
// The infinite time also clears any earlier judging moment.
void RestorePlaces::reset() {
    m->settings.reset();
    m->points.clear();
    m->state_time = std::numeric_limits<float>::infinity();
}

const RestorePlacesSettings* RestorePlaces::settings() const {
    return m->settings.get();
}

int RestorePlaces::state() const {
    return m->state;
}

int RestorePlaces::iterations() const {
    return m->iterations;
}

int RestorePlaces::successes() const {
    return m->successes;
}

std::size_t RestorePlaces::items_num() const {
    return live_count(m->items);
}

std::size_t RestorePlaces::user_marks_num() const {
    return live_count(m->marks);
}

std::vector<boost::shared_ptr<RestorePlacesItem>> RestorePlaces::items() const {
    return live(m->items);
}

std::vector<boost::shared_ptr<RestorePlacesUserMark>> RestorePlaces::user_marks() const {
    return live(m->marks);
}

const std::vector<math::Point2<float>>& RestorePlaces::points() const {
    return m->points;
}

std::size_t RestorePlaces::kept_marks_num() const {
    return m->kept_marks.size();
}

std::size_t RestorePlaces::objects_num() const {
    return m->objects.size();
}

const std::wstring& RestorePlaces::tries_text() const {
    return m->tries_text.text();
}

const popcap::a3d::AnimationRender& RestorePlaces::complete_render() const {
    return m->complete;
}

const popcap::a3d::AnimationRender& RestorePlaces::complete_1_render() const {
    return m->complete_1;
}

// Advances the objects before testing the state, so an item finishing in this tick opens input in
// the same tick.
void RestorePlaces::on_update(float dt) {
    ProfileScope profile("RestorePlaces::on_update()");
    if (!m->settings)
        return;
    const RestorePlacesSettings& s = *m->settings;
    m->background.update(dt);
    for (const boost::shared_ptr<RestorePlacesObj>& obj : m->objects)
        obj->update(dt);
    switch (m->state) {
    case state_show_items:
        // Without the count check a board with no items would pass to user input, since an empty
        // list counts as shown.
        if (items_num() > 0 && m->items_shown())
            m->state = state_user_input;
        break;
    case state_iteration_complete:
        if (m->showing_time_passed())
            m->set_state_show_items();
        break;
    case state_game_complete:
        if (m->showing_time_passed()) {
            // Removes the kept marks from view as well, so the completion animations play over the
            // background and the counts alone. Repeating it on later ticks has no effect.
            m->objects.clear();
            // Updated nowhere else, so the first animation starts only when the judged marks have
            // had their time. The second starts in the tick in which the first finishes.
            m->complete.update(dt);
            if (m->complete.is_finished())
                m->complete_1.update(dt);
        }
        break;
    default:
        break;
    }
    // Without a skin the line keeps its previous text.
    if (popcap::Skin* skin = popcap::skin())
        m->tries_text.set_text(skin->text_with_values(
            s.texts_node + "/tries", {{L"%success%", std::to_wstring(m->successes)},
                                      {L"%success_need%", std::to_wstring(s.successes_needed)},
                                      {L"%total%", std::to_wstring(m->iterations)}}));
    // An empty name asks for the default cursor; only the won board asks for it.
    const std::string& cursor = s.cursor_names[std::size_t(m->state) % s.cursor_names.size()];
    if (!cursor.empty() || m->state == state_game_complete)
        set_cursor(cursor);
}

// Clicks count only in the input state; those made during the appearance or the showing of results
// are dropped.
void RestorePlaces::on_select_press() {
    if (!m->settings || m->state != state_user_input)
        return;
    if (user_marks_num() >= items_num()) {
        soft_check("m->user_marks_num() < m->items_num()");
        return;
    }
    const math::Point2<int> mouse = m->settings->cursor_position();
    m->add_user_mark({float(mouse.x), float(mouse.y)});
    // The click that evens the counts also judges the board, which leaves the input state, so no
    // further mark can be added.
    if (user_marks_num() == items_num())
        m->complete_iteration();
}

// Does not wait for the second completion animation, which may still be playing when this turns
// true.
bool RestorePlaces::is_complete() const {
    return m->settings && m->state == state_game_complete && m->showing_time_passed() &&
           m->complete.is_finished();
}

// Paints from back to front: background, counts line, board objects, then the completion
// animations on top.
void RestorePlaces::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    m->background.draw(g);
    m->tries_text.on_draw(&g);
    for (const boost::shared_ptr<RestorePlacesObj>& obj : m->objects)
        obj->draw(g);
    if (m->state == state_game_complete && m->showing_time_passed()) {
        m->complete.draw(g);
        if (m->complete.is_finished())
            m->complete_1.draw(g);
    }
}

// Registers how to create this game and its data. The factory returns empty data; the resources
// are loaded when it is computed.
void install_row() {
    game::gui::MiniGameRowOf<RestorePlaces> row;
    row.make_precompute_data = [] { return boost::make_shared<RestorePlacesPrecomputeData>(); };
    game::gui::set_mini_game_row(game::lib::mini_game_restore_places, row.row());
}

} // namespace tarvo::restore_places
