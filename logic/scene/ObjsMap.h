#pragma once
// Which scene objects lie under a draw position, best candidate first. Per window and plane the
// material objects are indexed by their boxes in plane coordinates, in layers of size classes
// (powers of two of the box height) whose records are ordered by row and left edge; answers
// are cached per exact position until the next update.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class Game;
class MaterialObj;
class Obj;

class ObjsMap {
public:
    using SearchResult = std::vector<boost::weak_ptr<MaterialObj>>;

    struct IndexedObj {
        boost::weak_ptr<MaterialObj> obj;
        math::Rect box;
    };
    // (row, left): rows are the box tops over the row height, truncated toward zero.
    using RecordKey = std::pair<std::int32_t, float>;
    using Records = std::multimap<RecordKey, IndexedObj>;

    struct SizeLayer {
        Records records;
        float row_height = 1.0f;
        // Never shrink: every record of the layer is at most this wide and high.
        float max_width = 0;
        float max_height = 0;
    };

    struct PlaneIndex {
        float base_size = 1.0f;
        std::map<float, SizeLayer> layers;

        float size_class(float height) const;
        Records::iterator insert(const boost::weak_ptr<MaterialObj>& obj, const math::Rect& box);
        void erase(const math::Rect& box, Records::iterator record);
        // Calls test with every record whose box may overlap the query box.
        void query(const math::Rect& box, const std::function<void(const IndexedObj&)>& test);
    };

    struct IndexEntry {
        Records::iterator record;
        std::int32_t window_index = -1;
        std::int32_t plane_index = -1;
    };

    ObjsMap();
    ~ObjsMap();
    ObjsMap(const ObjsMap&) = delete;
    ObjsMap& operator=(const ObjsMap&) = delete;

    // The candidates for a click or hover, cached per position until the next update.
    SearchResult find(Game& game, const math::Point2<float>& pos_draw);
    // Uncached. exact_obj: only the object whose picture covers the point.
    SearchResult find(Game& game, const math::Point2<float>& pos_draw, bool exact_obj);
    // The object whose picture covers the point; cached per position.
    boost::weak_ptr<MaterialObj> find_obj(Game& game, const math::Point2<float>& pos_draw);
    // The side of the square searched around a point ("game/@objs_box_search_size").
    static float search_size();

    // Empties the caches and re-indexes the objects whose window, plane or box changed.
    void update(const std::vector<boost::shared_ptr<Obj>>& objs);
    void reset();
    // The box (plane coordinates) the object is indexed under; zeros when it is not.
    math::Rect indexed_box(const MaterialObj& obj) const;

    // Nothing but the version: the next update rebuilds the map.
    void save(io::OStream& out) const;
    void load(io::IStream& in);

private:
    struct Caches;
    struct SearchContext;

    bool is_point_usable(Game& game, const math::Point2<float>& pos_draw);
    static void test_obj(SearchContext& context, const boost::weak_ptr<MaterialObj>& weak);
    static SearchResult collect_result(const SearchContext& context);

    std::unique_ptr<Caches> m_caches;
    std::vector<std::vector<boost::shared_ptr<PlaneIndex>>> m_windows;
    // Looked up for every object every step, never walked: hashed rather than ordered.
    std::unordered_map<const MaterialObj*, IndexEntry> m_entries;
};

} // namespace tarvo::game::logic
