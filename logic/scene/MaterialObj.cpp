/*
 * Keeps a scene object's identity, state and saved form, and works out its look from the
 * catalogue. start() makes one stats record per state, or fits the records it finds; lookups then
 * go from object data id to state, to presentation name, to presentation data. The object data and
 * the current presentation are cached by const getters, so those fields are mutable. The catalogue
 * is reached through the bound game, and without one the getters give empty values. write() and
 * read() must stay in step field by field.
 */
#include "logic/scene/MaterialObj.h"

#include "base/io/Containers.h"
#include "base/io/FactoryRegistry.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsGlobals.h"
#include "logic/scene/MaterialObjImpl.h"
#include "logic/scene/Shape.h"
#include "support/ImagesCache.h"

namespace tarvo::game::logic {

namespace {

struct RegisterName {
    RegisterName() {
        register_class_name(typeid(MaterialObj), "class tarvo::game::logic::MaterialObj");
    }
} g_register_name;

const MaterialObj::PresentationStats& empty_stats() {
    static const MaterialObj::PresentationStats stats;
    return stats;
}

const std::vector<ObjReaction>& no_reactions() {
    static const std::vector<ObjReaction> reactions;
    return reactions;
}

// Record version, bit vector version, bit count: the fewest bytes of one stored record.
constexpr std::int64_t min_stats_record_size = 1 + 1 + 4;
// Version, a null reference, the state.
constexpr std::int64_t min_pending_entry_size = 1 + 4 + 4;

} // namespace

MaterialObj::MaterialObj() : m(std::make_unique<Impl>(this)) {}

// Impl gets this as its owner, not other, so the copied parts act on the copy. The packet client
// and both catalogue caches are left at their defaults; the caches fill on the first lookup once
// the copy is bound.
MaterialObj::MaterialObj(const MaterialObj& other)
    : Obj(), m(std::make_unique<Impl>(this)), m_obj_data_id(other.m_obj_data_id),
      m_shadow_id(other.m_shadow_id), m_shadow_shift(other.m_shadow_shift),
      m_placement(other.m_placement), m_light_on(other.m_light_on), m_parent(other.m_parent),
      m_state_placements(other.m_state_placements), m_shape(other.m_shape),
      m_obj_creation_data(other.m_obj_creation_data), m_state_index(other.m_state_index),
      m_presentation_curr(other.m_presentation_curr),
      m_override_name_seen(other.m_override_name_seen), m_state_name_seen(other.m_state_name_seen) {
    m->copy_from(*other.m);
}

MaterialObj::~MaterialObj() = default;

// The order below is the format. read() expects the state index and the three names from version 1
// on, the stats from 2 and the pending changes from 3, so a new field needs a higher number and
// its own test there.
void MaterialObj::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(3));
    write_str_dup(out, m_obj_data_id);
    write_str_dup(out, m_shadow_id);
    io::write_pod4(out, m_shadow_shift.x);
    io::write_pod4(out, m_shadow_shift.y);
    m_placement.save(out);
    io::write_pod1(out, m_light_on);
    io::write_shared(out, m_parent);
    write_placements(out, m_state_placements);
    m_obj_creation_data.write(out);
    io::write_pod4(out, m_state_index);
    // These names are saved because presentation_curr_name() depends on which one changed last,
    // and that cannot be worked out from the names alone.
    write_str_dup(out, m_presentation_curr);
    write_str_dup(out, m_override_name_seen);
    write_str_dup(out, m_state_name_seen);
    io::write_pod4(out, std::int32_t(m->states_stats.size()));
    // Each bit takes a whole byte: a state with 3 parts is stored in 1 + 1 + 4 + 3 = 9 bytes, a
    // state that is not compound in 6.
    for (const PresentationStats& stats : m->states_stats) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod4(out, std::int32_t(stats.compound_parts_stats.size()));
        for (bool bit : stats.compound_parts_stats)
            io::write_pod1(out, bit);
    }
    io::write_pod4(out, std::int32_t(m->pending.size()));
    for (const Impl::PendingState& pending : m->pending) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_shared(out, pending.obj);
        io::write_pod4(out, pending.state);
    }
}

void MaterialObj::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, m_obj_data_id);
    read_str_dup(in, m_shadow_id);
    io::read_pod4(in, m_shadow_shift.x);
    io::read_pod4(in, m_shadow_shift.y);
    m_placement.load(in);
    io::read_pod1(in, m_light_on);
    io::read_shared(in, m_parent);
    read_placements(in, m_state_placements);
    m_obj_creation_data.read(in);
    // Fields that a lower version lacks are reset before the version test, so they keep no value
    // from before the read.
    m_state_index = 0;
    m_presentation_curr = m_override_name_seen = m_state_name_seen = BasicStrDup<char>();
    if (version >= 1) {
        io::read_pod4(in, m_state_index);
        read_str_dup(in, m_presentation_curr);
        read_str_dup(in, m_override_name_seen);
        read_str_dup(in, m_state_name_seen);
    }
    m->states_stats.clear();
    if (version >= 2) {
        std::int32_t count = 0;
        // The count is held against the smallest record size before any record is created: 1000
        // records need at least 6000 bytes.
        if (io::read_count(in, count) &&
            in.check_length(count, min_stats_record_size, "Scene object state count")) {
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                m->states_stats.emplace_back();
                std::uint8_t ignored = 0;
                io::read_pod1(in, ignored);
                io::read_pod1(in, ignored);
                std::int32_t bits = 0;
                if (!io::read_count(in, bits) || !in.check_length(bits, 1, "Compound part count"))
                    break;
                std::vector<bool>& parts = m->states_stats.back().compound_parts_stats;
                for (std::int32_t b = 0; b < bits && !in.fail(); ++b) {
                    bool bit = false;
                    io::read_pod1(in, bit);
                    parts.push_back(bit);
                }
            }
        }
    }
    m->pending.clear();
    if (version >= 3) {
        std::int32_t count = 0;
        if (io::read_count(in, count) &&
            in.check_length(count, min_pending_entry_size, "Pending state change count")) {
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                m->pending.emplace_back();
                std::uint8_t ignored = 0;
                io::read_pod1(in, ignored);
                io::read_shared(in, m->pending.back().obj);
                io::read_pod4(in, m->pending.back().state);
                // Only the lower bound can be tested here. The number of states depends on the
                // target's catalogue data, and set_state() tests it once the target is bound.
                if (!in.fail() && m->pending.back().state < 0)
                    in.fail_with("Scene object: a pending state change to a negative state.");
            }
        }
    }
    // With 3 loaded records the index may be 0, 1 or 2. With none, as after a version 1 record,
    // only a negative index is refused, and the getters answer an index past the end with empty
    // values.
    if (!in.fail() && (m_state_index < 0 || (!m->states_stats.empty() &&
                                             std::size_t(m_state_index) >= m->states_stats.size())))
        in.fail_with("Scene object: the state index is outside its states.");
    // An emptied pointer makes cached_obj_data() look the data up again, whatever id was read.
    m_obj_data.reset();
    m_obj_data_cached_id = BasicStrDup<char>();
}

void MaterialObj::start() {
    Obj::start();
    m_shape = m_game ? m_game->obj_shape(*this) : boost::shared_ptr<Shape>();
    // Records already present carry the parts set so far, so they are fitted; building them anew
    // would clear every bit.
    if (!m->states_stats.empty()) {
        fit_stats_to_catalogue();
        return;
    }
    const ObjData* data = obj_data();
    if (!data || !m_game)
        return;
    // Each state gets a record, compound or not, because the records are indexed by state. Only
    // compound ones receive bits, one per part and all unset.
    m->states_stats.resize(data->states.size());
    for (std::size_t i = 0; i < data->states.size(); ++i) {
        const BasicStrDup<char> presentation_name = data->states[i].presentation_name;
        if (!m_game->objs_data_manager().presentation_exists(presentation_name)) {
            TARVO_EXPECT(game()->objs_data_manager().presentation_exists(presentation_name));
            continue;
        }
        const boost::shared_ptr<PresentationData> p =
            m_game->objs_data_manager().presentation_data(presentation_name);
        if (p->out_type == presentation_data::out_compound)
            m->states_stats[i].compound_parts_stats.assign(p->compound_out_data.parts.size(),
                                                           false);
    }
}

// A catalogue changed since the save must not make the level impossible to complete: the
// loaded stats follow its states and part counts, keeping the parts already set.
void MaterialObj::fit_stats_to_catalogue() {
    const ObjData* data = obj_data();
    if (!data || !m_game)
        return;
    m->states_stats.resize(data->states.size());
    for (std::size_t i = 0; i < data->states.size(); ++i) {
        const boost::shared_ptr<PresentationData> p =
            m_game->objs_data_manager().presentation_data(data->states[i].presentation_name);
        // Resizing keeps the leading bits: 1 0 1 becomes 1 0 1 0 when the catalogue now has four
        // parts, and 1 0 when it has two.
        std::vector<bool>& bits = m->states_stats[i].compound_parts_stats;
        if (p && p->out_type == presentation_data::out_compound)
            bits.resize(p->compound_out_data.parts.size(), false);
        else
            bits.clear();
    }
}

// Locking the weak pointer keeps the interface alive through the handler call; a tooltip that has
// already gone is skipped.
void MaterialObj::stop() {
    Obj::stop();
    if (boost::shared_ptr<TooltipInterface> open = m->open_tooltip.lock())
        if (open->hide_tooltip_handler)
            open->hide_tooltip_handler();
}

void MaterialObj::on_loaded() {
    Obj::on_loaded();
    m->tooltips.clear();
}

// No cache has to be dropped: cached_obj_data() compares the ids and looks again when they differ.
void MaterialObj::set_obj_data_id(BasicStrDup<char> id) {
    TARVO_EXPECT(!game());
    m_obj_data_id = id;
}

void MaterialObj::set_shadow(BasicStrDup<char> id, const math::Point2<float>& shift) {
    m_shadow_id = id;
    m_shadow_shift = shift;
}

// The parent is held weakly, so the child does not keep it alive. on_update() indexes the
// placements by the parent's state.
void MaterialObj::set_parent(const boost::shared_ptr<MaterialObj>& parent,
                             const ObjPlacements& state_placements) {
    m_parent = parent;
    m_state_placements = state_placements;
}

namespace {

// One label for both reads of the object data, which measure as one.
const char obj_data_sp_label[] = "MaterialObj::obj_data_sp()";

// The answer of an unbound object.
const boost::shared_ptr<ObjData>& no_obj_data() {
    static const boost::shared_ptr<ObjData> none;
    return none;
}

} // namespace

// An id that the catalogue lacks leaves m_obj_data empty. cached_obj_data() accepts only a filled
// pointer, so such an id is searched for again on each call.
const boost::shared_ptr<ObjData>& MaterialObj::look_up_obj_data() const {
    if (!m_game) {
        TARVO_EXPECT(game());
        return no_obj_data();
    }
    m_obj_data_cached_id = m_obj_data_id;
    m_obj_data = m_game->objs_data_manager().obj_data(m_obj_data_id);
    return m_obj_data;
}

boost::shared_ptr<ObjData> MaterialObj::obj_data_sp() const {
    ProfileScope scope(obj_data_sp_label);
    return cached_obj_data();
}

// The pointer is borrowed from the cache, and a lookup for another id or a read() may release the
// data behind it. Callers that must keep the data take obj_data_sp().
const ObjData* MaterialObj::obj_data() const {
    ProfileScope scope(obj_data_sp_label);
    return cached_obj_data().get();
}

std::size_t MaterialObj::states_count() const {
    const ObjData* data = obj_data();
    return data ? data->states.size() : 0;
}

BasicStrDup<char> MaterialObj::presentation_name_from_state() const {
    ProfileScope scope("MaterialObj::presentation_name_from_state()");
    const ObjData* data = obj_data();
    if (!data || m_state_index < 0 || std::size_t(m_state_index) >= data->states.size())
        return BasicStrDup<char>();
    return data->states[std::size_t(m_state_index)].presentation_name;
}

// Compares both names with those seen on the last call. If the state gives "a" and the override
// "x", and the state's name then becomes "b", the result is "b" until one of them changes again.
// When both changed, the override wins because it is compared second. A name that changes and
// changes back between two calls goes unnoticed.
BasicStrDup<char> MaterialObj::presentation_curr_name() const {
    ProfileScope scope("MaterialObj::presentation_curr_name()");
    const BasicStrDup<char> state_name = presentation_name_from_state();
    const BasicStrDup<char> override_name = presentation_name_override();
    if (state_name != m_state_name_seen) {
        m_state_name_seen = state_name;
        m_presentation_curr = state_name;
    }
    if (override_name != m_override_name_seen) {
        m_override_name_seen = override_name;
        m_presentation_curr = override_name;
    }
    return m_presentation_curr;
}

const boost::shared_ptr<PresentationData>& MaterialObj::presentation_data_curr() const {
    ProfileScope scope("MaterialObj::presentation_data_curr()");
    const BasicStrDup<char> id = presentation_curr_name();
    if (m_game) {
        // The frame asks several times an object: the catalogue's map is searched by text.
        const ObjsDataManager& manager = m_game->objs_data_manager();
        const std::uint64_t revision = manager.revision();
        // An empty result is not kept as an answer, so a missing presentation is searched for
        // again on each call and appears as soon as the catalogue has it.
        if (!m_presentation_data || id != m_presentation_data_id ||
            revision != m_presentation_data_revision) {
            m_presentation_data = manager.presentation_data(id);
            m_presentation_data_id = id;
            m_presentation_data_revision = revision;
        }
        if (m_presentation_data)
            return m_presentation_data;
    }
    soft_check("presentation_data: obj_data_id = ", m_obj_data_id.str(),
               " state_index = ", m_state_index, " presentation_id = ", id.str());
    static const boost::shared_ptr<PresentationData> none;
    return none;
}

// Before start() there are no records and the empty answer is normal; only an index outside
// existing records is reported.
const MaterialObj::PresentationStats& MaterialObj::presentation_curr_stats() const {
    if (m_state_index >= 0 && std::size_t(m_state_index) < m->states_stats.size())
        return m->states_stats[std::size_t(m_state_index)];
    if (!m->states_stats.empty())
        soft_check("state_index() < m.states_stats.size() || m.states_stats.empty()");
    return empty_stats();
}

const std::vector<MaterialObj::PresentationStats>& MaterialObj::states_stats() const {
    return m->states_stats;
}

// The reference points into the object data, so a caller that runs the reactions should walk a
// copy, as on_obj_event() does.
const std::vector<ObjReaction>& MaterialObj::state_reactions(std::int32_t state) const {
    const ObjData* data = obj_data();
    if (!data || state < 0 || std::size_t(state) >= data->states.size())
        return no_reactions();
    return data->states[std::size_t(state)].reactions;
}

// Only the corner is converted, first to the window and then to the plane; the size is carried
// over. A 40 by 30 box whose corner ends up at (10, 20) gives (10, 20, 50, 50). An unknown window
// or plane skips its step.
math::Rect MaterialObj::plane_box() const {
    if (!m_shape)
        return math::Rect();
    math::Rect box = m_shape->box();
    math::Point2<float> corner(box.x0, box.y0);
    if (m_game) {
        const std::vector<LevelWindow>& windows = m_game->windows();
        if (m_placement.window_index >= 0 && std::size_t(m_placement.window_index) < windows.size())
            corner = windows[std::size_t(m_placement.window_index)].to_window(corner);
        if (const Plane* plane = m_game->plane(m_placement.plane_index))
            corner = plane->subtract_position(corner);
    }
    const math::Point2<float> size = box.size();
    return math::Rect(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
}

// Works from data alone, so it needs no object. The click and take paths are built as
// on_obj_event() builds them, from folder and presentation name, and must keep matching.
void MaterialObj::load_sounds(lib::ImagesCache& cache, const ObjData& data) {
    ProfileScope scope("MaterialObj::load_sounds()");
    for (const ObjData::State& state : data.states) {
        const std::string name = state.presentation_name.str();
        cache.load_sound(event_click_sounds_folder + name);
        cache.load_sound(event_take_sounds_folder + name);
        for (const ObjReaction& reaction : state.reactions) {
            if (reaction.action.type != obj_action_play_sound)
                continue;
            const auto sound =
                boost::dynamic_pointer_cast<ObjActionData_PlaySound>(reaction.action.m_data);
            if (!sound) {
                soft_check("data");
                continue;
            }
            cache.load_sound(sound->sound_path());
        }
    }
}

ObjPlacements MaterialObj::placed_obj_placements() const {
    return m_state_placements.empty() ? ObjPlacements{m_placement} : m_state_placements;
}

// The own placement and the per-state ones are both visited because on_update() overwrites the
// first with one of the others: with a parent, a change to the own placement alone would be lost
// at the next step.
void MaterialObj::for_each_placed_obj_placement(const ObjPlacementFunction& f) {
    if (!f)
        throw boost::bad_function_call();
    f(m_placement);
    for (ObjPlacement& p : m_state_placements)
        f(p);
}

std::size_t MaterialObj::pending_state_changes_num() const {
    return m->pending.size();
}

// True means that the packet was handed to the game, not that anybody acted on it. Answers come
// back in the payload.
bool MaterialObj::send_action(const GameAction& packet) {
    if (!m_game) {
        TARVO_EXPECT(game());
        return false;
    }
    m_game->action(packet);
    return true;
}

boost::shared_ptr<MaterialObj> MaterialObj::self() const {
    return m_game ? boost::dynamic_pointer_cast<MaterialObj>(m_game->obj_sp(this))
                  : boost::shared_ptr<MaterialObj>();
}

// Walks on after a match so that duplicates are reported. Objects of other classes are passed
// over, and no match gives an empty pointer.
boost::shared_ptr<MaterialObj> find_obj(const Game& game, BasicStrDup<char> obj_name) {
    boost::shared_ptr<MaterialObj> found;
    for (const Game::ObjPtr& o : game.objs()) {
        boost::shared_ptr<MaterialObj> material = boost::dynamic_pointer_cast<MaterialObj>(o);
        if (!material || material->obj_data_id() != obj_name)
            continue;
        if (found)
            soft_check("find_obj(obj_name): several objects are named ", obj_name.str());
        found = material;
    }
    return found;
}

} // namespace tarvo::game::logic
