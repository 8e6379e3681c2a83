/*
 * Finds the material objects under a draw position and keeps the spatial index that makes this
 * quick. update files each object's box under its window, plane and size class; find turns the
 * position into plane coordinates, queries the index of one plane after another, lets test_obj
 * judge the candidates against their shapes in draw coordinates, and has collect_result order
 * them. The index only narrows the choice, while visibility, level and shape are read from the
 * object at search time. Cached answers depend on that state too, so update drops them on each
 * call, even if no box moved.
 */
#include "logic/scene/ObjsMap.h"

#include "base/config/ConfigValues.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::game::logic {

namespace {

popcap::ConfigValueReadOnly<float> config_objs_box_search_size("game/@objs_box_search_size", 5.0f);

using P = math::Point2<float>;

// A strict order by x, then y, with exact comparison: positions that differ in the last bit of a
// coordinate are separate cache entries.
struct PointLess {
    bool operator()(const P& a, const P& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};

// Truncated toward zero; a value beyond the int32 range (or NaN) is clamped rather than
// converted with undefined behaviour.
std::int32_t row_of(float value) {
    if (!(value == value))
        return 0;
    // As a float the literal rounds up to 2147483648, which no int32 holds, hence >= here. The
    // largest float below it, 2147483520, converts normally.
    if (value >= 2147483647.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

// A point at (10, 10) with side 5 gives a square from 7.5 to 12.5 on both axes.
math::Rect square_around(const P& p, float side) {
    const float left = p.x - side * 0.5f, top = p.y - side * 0.5f;
    return math::Rect(left, top, left + side, top + side);
}

// Strict on all four sides: boxes that merely share an edge, such as 0 to 10 and 10 to 20, do not
// intersect.
bool intersecting(const math::Rect& a, const math::Rect& b) {
    return b.x0 < a.x1 && b.x1 > a.x0 && b.y0 < a.y1 && b.y1 > a.y0;
}

std::int32_t level_of(const MaterialObj& obj) {
    return obj.placement().level;
}

// The box the object is indexed by: its plane box, or for take_by_box its taking box around the
// plane box's centre; zeros without presentation data.
math::Rect index_box(const MaterialObj& obj, const PresentationData* presentation) {
    if (!presentation)
        return math::Rect();
    switch (presentation->taking_region_type) {
    case presentation_data::take_by_image:
    case presentation_data::take_by_image_box:
        return obj.plane_box();
    case presentation_data::take_by_box: {
        const math::Rect plane = obj.plane_box();
        const math::RectI& taking = presentation->taking_box;
        // The width and height in 64 bits: the edges come from content.
        const float w = float(std::int64_t(taking.right) - taking.left);
        const float h = float(std::int64_t(taking.bottom) - taking.top);
        // The taking box's left and top shift the centre, and its size is spread evenly around
        // that. With a plane box from x = 100 to 140 and a taking box from 10 to 30, w is 20, cx
        // is 130 and the result runs from 120 to 140.
        const float cx = (plane.x0 + plane.x1) * 0.5f + float(taking.left);
        const float cy = (plane.y0 + plane.y1) * 0.5f + float(taking.top);
        const float left = cx - w * 0.5f, top = cy - h * 0.5f;
        return math::Rect(left, top, left + w, top + h);
    }
    default:
        // Zeros have no area, so update leaves an object with an unlisted region type out of the
        // index.
        return math::Rect();
    }
}

} // namespace

// Three separate answers per draw position: the candidate list, the exactly covered object, and
// whether the point may be used at all. Objects are held weakly, so a cached answer does not keep
// one alive.
struct ObjsMap::Caches {
    std::map<P, SearchResult, PointLess> find;
    std::map<P, boost::weak_ptr<MaterialObj>, PointLess> find_obj;
    std::map<P, bool, PointLess> point_usable;

    void clear() {
        find.clear();
        find_obj.clear();
        point_usable.clear();
    }
};

// The state of one search in one plane, filled by test_obj and read by collect_result. The point
// and the box are in draw coordinates, unlike the query box given to the index.
struct ObjsMap::SearchContext {
    P point;
    math::Rect m_box_for_intersection;
    bool exact = false;
    boost::weak_ptr<MaterialObj> best;
    // With the draw level each had when it was accepted.
    std::vector<std::pair<boost::weak_ptr<MaterialObj>, std::int32_t>> near;
};

// Doubles the base until the height fits: with a base of 1, a height of 5 goes 1, 2, 4, 8 and
// lands in class 8, while a height of exactly 4 stays in class 4. insert and erase must both get
// the same class for a box.
float ObjsMap::PlaneIndex::size_class(float height) const {
    float size = base_size;
    while (height > size)
        size *= 2.0f;
    return size;
}

ObjsMap::Records::iterator ObjsMap::PlaneIndex::insert(const boost::weak_ptr<MaterialObj>& obj,
                                                       const math::Rect& box) {
    SizeLayer& layer = layers[size_class(box.y1 - box.y0)];
    // The maxima have to cover the new record before a query runs, as query uses them to decide
    // how far left and up a box reaching the query area may start.
    layer.max_width = std::max(layer.max_width, box.x1 - box.x0);
    layer.max_height = std::max(layer.max_height, box.y1 - box.y0);
    return layer.records.insert(
        {RecordKey(row_of(box.y0 / layer.row_height), box.x0), IndexedObj{obj, box}});
}

// The box must be the one the record was inserted with, since its height picks the layer that owns
// the iterator. It may refer into the record itself: the layer is chosen before the record is
// destroyed.
void ObjsMap::PlaneIndex::erase(const math::Rect& box, Records::iterator record) {
    layers[size_class(box.y1 - box.y0)].records.erase(record);
}

void ObjsMap::PlaneIndex::query(const math::Rect& q,
                                const std::function<void(const IndexedObj&)>& test) {
    for (auto& [size, layer] : layers) {
        (void)size;
        Records& records = layer.records;
        // A box starting left of or above the query can still reach into it, by at most the
        // layer's largest size. For a query from x = 10 to 15 and y = 20 to 25, with maxima 4 wide
        // and 3 high, lefts from 6 and rows from 17 to 25 have to be looked at.
        const float sx = q.x0 - layer.max_width;
        const float sy = q.y0 - layer.max_height;
        const std::int32_t last_row = row_of(q.y1 / layer.row_height);
        auto it = records.lower_bound(RecordKey(row_of(sy / layer.row_height), sx));
        while (it != records.end()) {
            const std::int32_t row = it->first.first;
            const float left = it->first.second;
            if (row > last_row)
                break;
            // Records are sorted by row, then left edge, so each row has one useful run of lefts.
            // A record before the run jumps to its start, and one past it jumps to the next row,
            // which saves stepping through the rest.
            if (sx > left) {
                it = records.lower_bound(RecordKey(row, sx));
            } else if (left >= q.x1) {
                // The last possible row has no successor, and adding 1 would overflow.
                if (row == std::numeric_limits<std::int32_t>::max())
                    break;
                it = records.lower_bound(RecordKey(row + 1, sx));
            } else {
                const IndexedObj& candidate = it->second;
                ++it;
                // The maxima are only upper bounds, so each record's own box is tested too. The
                // comparisons are strict, so an exact search with a zero-size query still matches
                // a box that has the point inside it, but not one with the point on its edge.
                if (q.x0 < candidate.box.x1 && q.y0 < candidate.box.y1 && q.y1 > candidate.box.y0)
                    test(candidate);
            }
        }
    }
}

ObjsMap::ObjsMap() : m_caches(new Caches) {
    m_windows.reserve(3);
}

// Defined here because unique_ptr needs the complete Caches type to delete it, and the header only
// declares that type.
ObjsMap::~ObjsMap() = default;

bool ObjsMap::is_point_usable(Game& game, const P& pos_draw) {
    auto cached = m_caches->point_usable.find(pos_draw);
    if (cached != m_caches->point_usable.end())
        return cached->second;
    // The answer starts as true, so the point counts as usable unless handling the action changes
    // the value. It is read back from the same shared object after the action returns.
    auto query = boost::make_shared<GameActionData_Value<std::pair<P, bool>>>(
        std::pair<P, bool>(pos_draw, true));
    game.action(GameAction(GamePacketType::query_point_usable, query));
    m_caches->point_usable[pos_draw] = query->value.second;
    return query->value.second;
}

// A covering object competes for best and is never listed as near, even if it loses. Others are
// judged by region type against the search square. A missing shape or presentation is reported,
// yet the function goes on: a covering shape is enough without presentation data.
void ObjsMap::test_obj(SearchContext& context, const boost::weak_ptr<MaterialObj>& weak) {
    const boost::shared_ptr<MaterialObj> obj = weak.lock();
    if (!obj)
        return;
    const boost::shared_ptr<Shape>& shape = obj->shape();
    if (!shape)
        soft_check("obj_shape");
    const boost::shared_ptr<PresentationData> presentation = obj->presentation_data_curr();
    if (!presentation)
        soft_check("presentation_data");
    if (!obj->placement().visible)
        return;
    if (shape && shape->contains(context.point)) {
        const boost::shared_ptr<MaterialObj> best = context.best.lock();
        // Strictly greater, so of two covering objects at one level the one tested first remains
        // the best.
        if (!best || level_of(*obj) > level_of(*best))
            context.best = obj;
        return;
    }
    if (!presentation || !shape)
        return;
    const math::Rect& box = context.m_box_for_intersection;
    switch (presentation->taking_region_type) {
    case presentation_data::take_by_image:
        if (context.exact)
            return;
        // For picture-shaped objects the four corners of the square stand in for its area; one hit
        // is enough, and returning at once keeps the object from being listed twice.
        for (const P& corner :
             {P(box.x0, box.y0), P(box.x1, box.y1), P(box.x0, box.y1), P(box.x1, box.y0)})
            if (shape->contains(corner)) {
                context.near.emplace_back(obj, level_of(*obj));
                return;
            }
        return;
    case presentation_data::take_by_image_box:
        if (intersecting(shape->visible_box(), box))
            context.near.emplace_back(obj, level_of(*obj));
        return;
    case presentation_data::take_by_box:
        // The index already matched the taking box, so a visible box outside the square is
        // reported but does not reject the object.
        if (!intersecting(shape->visible_box(), box))
            soft_check("intersecting(obj->shape()->visible_box(), m_box_for_intersection)");
        context.near.emplace_back(obj, level_of(*obj));
        return;
    default:
        return;
    }
}

ObjsMap::SearchResult ObjsMap::collect_result(const SearchContext& context) {
    const boost::shared_ptr<MaterialObj> best = context.best.lock();
    SearchResult result;
    if (context.exact) {
        if (best)
            result.push_back(best);
        return result;
    }
    // Stable ascending by level, best first, then read backwards: higher levels first, and at
    // one level the last accepted first, the best after the near objects of its level.
    std::vector<std::pair<boost::weak_ptr<MaterialObj>, std::int32_t>> ordered;
    if (best)
        ordered.emplace_back(best, level_of(*best));
    // With a best at level 5 and near objects A at 7, B at 5, C at 5 and D at 3, D is dropped and
    // the result is A, C, B, best. Without a best, all near objects stay.
    for (const auto& near : context.near)
        if (!best || near.second >= level_of(*best))
            ordered.push_back(near);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
        result.push_back(it->first);
    return result;
}

ObjsMap::SearchResult ObjsMap::find(Game& game, const P& pos_draw, bool exact_obj) {
    ProfileScope scope("ObjsMap::find(Game&, pos_draw, exact_obj)");
    SearchResult result;
    if (!is_point_usable(game, pos_draw))
        return result;
    const int window = game.window_index_at(pos_draw);
    // A window can exist in the game before anything in it has been indexed, so the index's own
    // size is checked too.
    if (window < 0 || std::size_t(window) >= m_windows.size())
        return result;
    const P in_window = game.windows()[std::size_t(window)].to_window(pos_draw);
    const float side = search_size();
    const std::vector<boost::shared_ptr<PlaneIndex>>& slots = m_windows[std::size_t(window)];
    // The slot number is the plane index. Planes are searched from 0 upward and their results
    // appended in that order.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Plane* plane = game.plane(int(i));
        // An indexed object always has its plane; a slot without one has nothing to find.
        if (!plane || !slots[i])
            continue;
        const P q = plane->subtract_position(in_window);
        const math::Rect query =
            exact_obj ? math::Rect(q.x, q.y, q.x, q.y) : square_around(q, side);
        SearchContext context;
        context.point = pos_draw;
        context.m_box_for_intersection = square_around(pos_draw, side);
        context.exact = exact_obj;
        slots[i]->query(query,
                        [&context](const IndexedObj& record) { test_obj(context, record.obj); });
        const SearchResult part = collect_result(context);
        result.insert(result.end(), part.begin(), part.end());
        // A covering object hides the planes after this one. Near objects alone do not stop the
        // search, so the result can hold candidates from several planes.
        if (!context.best.expired())
            break;
    }
    return result;
}

float ObjsMap::search_size() {
    config_objs_box_search_size.sync();
    return config_objs_box_search_size.value();
}

ObjsMap::SearchResult ObjsMap::find(Game& game, const P& pos_draw) {
    ProfileScope scope("ObjsMap::find(game, pos_draw)");
    auto cached = m_caches->find.find(pos_draw);
    if (cached != m_caches->find.end())
        return cached->second;
    SearchResult result = find(game, pos_draw, false);
    m_caches->find[pos_draw] = result;
    return result;
}

boost::weak_ptr<MaterialObj> ObjsMap::find_obj(Game& game, const P& pos_draw) {
    ProfileScope scope("ObjsMap::find_obj(game, pos_draw)");
    auto cached = m_caches->find_obj.find(pos_draw);
    if (cached != m_caches->find_obj.end())
        return cached->second;
    // An exact search gives at most one object, so the front is the whole answer. An empty result
    // is cached as well, which spares repeated searches over bare background.
    const SearchResult result = find(game, pos_draw, true);
    boost::weak_ptr<MaterialObj> obj;
    if (!result.empty())
        obj = result.front();
    m_caches->find_obj[pos_draw] = obj;
    return obj;
}

void ObjsMap::update(const std::vector<boost::shared_ptr<Obj>>& objs) {
    ProfileScope scope("ObjsMap::update()");
    {
        ProfileScope clear_scope("clear cache");
        m_caches->clear();
    }
    for (const boost::shared_ptr<Obj>& o : objs) {
        MaterialObj* const obj = o ? o->material() : nullptr;
        if (!obj)
            continue;
        const PresentationData* presentation = obj->presentation_data_curr().get();
        if (!presentation)
            soft_check("presentation_data");
        const std::int32_t window = obj->placement().window_index;
        const std::int32_t plane = obj->placement().plane_index;
        const math::Rect box = index_box(*obj, presentation);
        auto entry = m_entries.find(obj);
        if (entry != m_entries.end()) {
            const IndexEntry& e = entry->second;
            // An entry is kept only if window, plane and all four edges are unchanged. The expired
            // test covers a new object allocated at the address of a dead one: the map is keyed by
            // raw pointer, and the old record would still point to the dead object.
            const math::Rect& old = e.record->second.box;
            if (!e.record->second.obj.expired() && e.window_index == window &&
                e.plane_index == plane && old.x0 == box.x0 && old.y0 == box.y0 &&
                old.x1 == box.x1 && old.y1 == box.y1)
                continue;
            // The record goes before the entry, because the entry holds the iterator needed to
            // erase it. Doing both before the checks below lets an object whose box became empty
            // leave the index.
            m_windows[std::size_t(e.window_index)][std::size_t(e.plane_index)]->erase(old,
                                                                                      e.record);
            m_entries.erase(entry);
        }
        // Written as a negated comparison so that a NaN width or height is refused along with zero
        // and negative ones.
        if (window < 0 || plane < 0 || !(box.x1 - box.x0 > 0) || !(box.y1 - box.y0 > 0))
            continue;
        // Indices come from content: only a window and a plane the level has are indexed (a
        // search could not reach any other), so no index grows the map beyond the level.
        const Game* game = obj->game();
        if (!game || std::size_t(window) >= game->windows().size() ||
            std::size_t(plane) >= game->planes().size())
            continue;
        if (m_windows.size() <= std::size_t(window))
            m_windows.resize(std::size_t(window) + 1);
        std::vector<boost::shared_ptr<PlaneIndex>>& slots = m_windows[std::size_t(window)];
        // Gaps are filled with empty indexes to keep slot number and plane index equal. Growing
        // these vectors moves only the pointers, so record iterators kept in m_entries remain
        // valid.
        while (slots.size() <= std::size_t(plane))
            slots.push_back(boost::make_shared<PlaneIndex>());
        IndexEntry added;
        added.record =
            slots[std::size_t(plane)]->insert(boost::static_pointer_cast<MaterialObj>(o), box);
        added.window_index = window;
        added.plane_index = plane;
        m_entries[obj] = added;
    }
}

// Windows and entries must be cleared together, as the entries hold iterators into the records
// that the windows own.
void ObjsMap::reset() {
    m_windows.clear();
    m_entries.clear();
    m_caches->clear();
}

// The object's address serves only as the lookup key. The box is the one from the last update and
// may lag behind an object that has moved since.
math::Rect ObjsMap::indexed_box(const MaterialObj& obj) const {
    auto entry = m_entries.find(&obj);
    return entry == m_entries.end() ? math::Rect() : entry->second.record->second.box;
}

void ObjsMap::save(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
}

void ObjsMap::load(io::IStream& in) {
    std::uint8_t version = 0;
    // The byte is consumed to keep the stream in step with save; its value does not affect what
    // follows.
    io::read_pod1(in, version);
    reset();
}

} // namespace tarvo::game::logic
