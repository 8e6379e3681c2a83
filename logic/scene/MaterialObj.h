#pragma once
// The scene object of a level: an object of the level list with object data from the
// catalogue, a current state whose presentation gives its look, a placement, a hit-test shape,
// an optional shadow and an optional parent dynamic object whose state moves it. It reacts to
// clicks, steps and packets by running the reactions of its current state. The static,
// animated, compound and dynamic objects derive from it.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"
#include "logic/level/ObjCreationData.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjEvents.h"
#include "logic/objects/PresentationData.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo::game::lib {
class ImagesCache;
}

namespace tarvo::game::logic {

class Shape;
struct ObjActionTooltip;

class MaterialObj : public Obj {
public:
    // One bit per part of a state's compound presentation, set once the part is in place.
    struct PresentationStats {
        std::vector<bool> compound_parts_stats;
    };
    using ObjPlacementFunction = boost::function<void(ObjPlacement&)>;

    MaterialObj();
    // Member by member; the copy is unbound and has no subscriptions.
    MaterialObj(const MaterialObj& other);
    MaterialObj& operator=(const MaterialObj&) = delete;
    ~MaterialObj() override;
    MaterialObj* material() override { return this; }

    void write(io::OStream& out) const override;
    // An index that cannot be right (a state, a pending state) fails the stream.
    void read(io::IStream& in) override;
    void update(float dt) override;
    // Takes the shape; builds the per-state stats, or fits loaded ones to the catalogue.
    void start() override;
    // Closes the tooltip this object opened.
    void stop() override;
    // Tooltip counts start again.
    void on_loaded() override;
    // Packets 9 and, when a state reacts to it, 70.
    void connect() override;
    // True when anything reacted.
    virtual bool on_click();
    virtual ObjPlacements placements() const = 0;
    // An empty function throws boost::bad_function_call.
    virtual void for_each_placement(const ObjPlacementFunction& f) = 0;
    // The subclass's own current presentation name.
    virtual BasicStrDup<char> presentation_name_override() const = 0;

    // Set-up before the object joins the game.
    void set_obj_data_id(BasicStrDup<char> id);
    void set_placement(const ObjPlacement& p) { m_placement = p; }
    void set_shadow(BasicStrDup<char> id, const math::Point2<float>& shift);
    void set_light_on(bool on) { m_light_on = on; }
    void set_obj_creation_data(const ObjCreationData& data) { m_obj_creation_data = data; }
    void set_parent(const boost::shared_ptr<MaterialObj>& parent,
                    const ObjPlacements& state_placements);

    BasicStrDup<char> obj_data_id() const { return m_obj_data_id; }
    BasicStrDup<char> shadow_id() const { return m_shadow_id; }
    const math::Point2<float>& shadow_shift() const { return m_shadow_shift; }
    ObjPlacement& placement() { return m_placement; }
    const ObjPlacement& placement() const { return m_placement; }
    bool light_on() const { return m_light_on; }
    const boost::weak_ptr<MaterialObj>& parent() const { return m_parent; }
    const ObjPlacements& state_placements() const { return m_state_placements; }
    const boost::shared_ptr<Shape>& shape() const { return m_shape; }
    const ObjCreationData& obj_creation_data() const { return m_obj_creation_data; }
    std::int32_t state_index() const { return m_state_index; }

    // Fetched through the bound game and cached; empty (with the soft check) when unbound.
    boost::shared_ptr<ObjData> obj_data_sp() const;
    // The same without a copy of the shared pointer: the frame reads it many times an object.
    const ObjData* obj_data() const;
    std::size_t states_count() const;
    // Empty for a state index out of range.
    BasicStrDup<char> presentation_name_from_state() const;
    // Whichever of the state's and the override's names changed last.
    BasicStrDup<char> presentation_curr_name() const;
    // Looked up again only when the name or the catalogue's contents changed; empty (with the
    // soft check) when the catalogue lacks it.
    const boost::shared_ptr<PresentationData>& presentation_data_curr() const;
    const PresentationStats& presentation_curr_stats() const;
    const std::vector<PresentationStats>& states_stats() const;
    const std::vector<ObjReaction>& state_reactions(std::int32_t state) const;
    const std::vector<ObjReaction>& curr_state_reactions() const {
        return state_reactions(m_state_index);
    }
    // The shape's box in the coordinates of the object's window and plane.
    math::Rect plane_box() const;

    // Preloads every sound the object data may play: click and take sounds and play_sound
    // actions of every state.
    static void load_sounds(lib::ImagesCache& cache, const ObjData& data);

    // False when a subscriber vetoed it; with retry the change is tried again every step.
    bool set_state(std::int32_t state, bool retry);
    // True when a reaction or an event sound answered.
    bool on_obj_event(const ObjEvent& event);
    bool reaction_exists(std::int32_t state, const ObjEvent& event) const;
    bool reaction_exists_at_curr_state(const ObjEvent& event) const;
    bool reaction_exists_at_any_state(const ObjEvent& event) const;
    void set_compound_part(std::int32_t part_index);
    bool compound_part_is_set(std::int32_t part_index) const;
    bool compound_part_can_be_set(std::int32_t part_index) const;
    std::size_t pending_state_changes_num() const;

protected:
    // The placements of the static, animated and compound objects: the per-state ones when
    // there is a parent, else the object's own; walked own first, then per-state.
    ObjPlacements placed_obj_placements() const;
    void for_each_placed_obj_placement(const ObjPlacementFunction& f);
    // Packets of an unbound object are dropped with the soft check: there is no game to take
    // them.
    bool send_action(const GameAction& packet);
    // This object as its game lists it; empty when it is not listed.
    boost::shared_ptr<MaterialObj> self() const;

private:
    struct Impl;

    void on_update(float dt);
    void update_light_source_cursor();
    bool under_cursor() const;
    void run_action(const ObjReaction& reaction);
    void fit_stats_to_catalogue();
    // The object data through the cache, unmeasured; the lookup is out of line.
    const boost::shared_ptr<ObjData>& cached_obj_data() const {
        if (m_obj_data_cached_id == m_obj_data_id && m_obj_data)
            return m_obj_data;
        return look_up_obj_data();
    }
    const boost::shared_ptr<ObjData>& look_up_obj_data() const;
    const std::vector<bool>* compound_bits_for(std::int32_t part_index, bool& in_order) const;

    std::unique_ptr<Impl> m;
    GamePacketClient m_client;
    BasicStrDup<char> m_obj_data_id;
    BasicStrDup<char> m_shadow_id;
    math::Point2<float> m_shadow_shift;
    ObjPlacement m_placement;
    bool m_light_on = false;
    boost::weak_ptr<MaterialObj> m_parent;
    ObjPlacements m_state_placements;
    boost::shared_ptr<Shape> m_shape;
    ObjCreationData m_obj_creation_data;
    std::int32_t m_state_index = 0;
    mutable BasicStrDup<char> m_presentation_curr;
    mutable BasicStrDup<char> m_override_name_seen;
    mutable BasicStrDup<char> m_state_name_seen;
    mutable boost::shared_ptr<ObjData> m_obj_data;
    mutable BasicStrDup<char> m_obj_data_cached_id;
    // The current presentation's data, for that name in the catalogue of that revision.
    mutable boost::shared_ptr<PresentationData> m_presentation_data;
    mutable BasicStrDup<char> m_presentation_data_id;
    mutable std::uint64_t m_presentation_data_revision = 0;
};

// The last listed material object with that object data id (several log a soft check).
boost::shared_ptr<MaterialObj> find_obj(const Game& game, BasicStrDup<char> obj_name);

} // namespace tarvo::game::logic
