// What a scene object does while the level runs: its step, its click, its packets, its state
// changes with the subscribers' veto, and the reactions of its current state.
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/objects/ObjsGlobals.h"
#include "logic/scene/CompoundQueries.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObjImpl.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "popcap/Sounds.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

// update_light_source_cursor() sets 5 while a click would spend an item to light the object, 14
// while it would light it for nothing, and 15 while it would put it out.
enum {
    cursor_dyn_obj_locked_key = 5,
    cursor_light_turn_on = 14,
    cursor_light_turn_off = 15,
};

const char* const tooltip_skin_path = "menu/game/objs/tooltip";

// The action's data as T; empty, with the soft check, when it is missing or of another class.
template <class T> boost::shared_ptr<T> action_data(const ObjReaction& reaction) {
    boost::shared_ptr<T> data = boost::dynamic_pointer_cast<T>(reaction.action.m_data);
    if (!data)
        soft_check("data");
    return data;
}

// Null both for a packet without a payload and for a payload of another class, so subscribers need
// only one test.
template <class T> T* payload_of(const GameAction& action) {
    return dynamic_cast<T*>(action.payload.get());
}

// True when play_sound gave a valid instance id. on_obj_event() counts that as an answer, so an
// object with only a click sound still handles its click.
bool play_event_sound(const std::string& path) {
    return popcap::play_sound(path, false, config_create_empty_wav_for_event_sound.value()) !=
           popcap::incorrect_sound_instance_id();
}

} // namespace

void MaterialObj::update(float dt) {
    on_update(dt);
}

// The placement is settled first, then waiting state changes are retried, and only then is the
// cursor examined, so cursor reactions come from the state in force after the retries.
void MaterialObj::on_update(float dt) {
    ProfileScope scope("MaterialObj::on_update");
    Obj::update(dt);
    if (boost::shared_ptr<MaterialObj> parent = m_parent.lock()) {
        ProfileScope parent_scope("set_position by parent state");
        // The level builds one placement per state of the parent; a shorter list (a damaged
        // level) leaves the placement where it is.
        const auto* dyn = dynamic_cast<const DynamicObj*>(parent.get());
        // A dynamic parent is asked for its own state(), any other for its state index. State 2 of
        // three placements takes the third; a negative index turns huge in the cast and fails the
        // range test below.
        const std::size_t state = dyn ? dyn->state() : std::size_t(parent->state_index());
        if (state < m_state_placements.size())
            m_placement = m_state_placements[state];
        else
            soft_check("state < state_placements.size()");
    }
    // set_state() queues these entries, and they are retried in order. Retry is false in the call
    // below because the entry already stands in the list; a refused one simply stays for the next
    // step.
    for (auto it = m->pending.begin(); it != m->pending.end();) {
        boost::shared_ptr<MaterialObj> obj = it->obj.lock();
        if (!obj) {
            soft_check("!m_obj.expired()");
            it = m->pending.erase(it);
        } else if (obj->set_state(it->state, false)) {
            it = m->pending.erase(it);
        } else {
            ++it;
        }
    }
    // The retries above can run reactions, and one kind of reaction removes this object from the
    // game, so the game is tested only now and again after the pointing event.
    if (!m_game)
        return;
    {
        ProfileScope pointing("obj_event_cursor_pointing");
        // Raised on each step while the cursor rests on the object, not only when it arrives.
        // under_cursor() searches the objects map, so it is asked last.
        const ObjEvent pointing_event(obj_event_cursor_pointing);
        if (m_game->is_obj_clickable_now(*this) && reaction_exists_at_curr_state(pointing_event) &&
            under_cursor())
            on_obj_event(pointing_event);
    }
    if (m_game && m_game->is_obj_clickable_now(*this)) {
        ProfileScope light("cursor if light_source");
        update_light_source_cursor();
    }
}

bool MaterialObj::under_cursor() const {
    return m_game &&
           m_game->objs_map().find_obj(*m_game, m_game->cursor_position()).lock().get() == this;
}

void MaterialObj::update_light_source_cursor() {
    // Every step of every clickable object: no copy of the shared pointer.
    const PresentationData* p = presentation_data_curr().get();
    if (!p || !p->light_source)
        return;
    ProfileScope cursor("cursor for light_source");
    if (!under_cursor())
        return;
    // These branches mirror the light switch in on_click(), so the two must change together. Here
    // the item is only looked for; the click uses it up. Where a click would not switch the light,
    // the cursor is left alone.
    const presentation_data::LightSource& light = *p->light_source;
    if (m_light_on) {
        if (light.turn_off_available)
            m_game->set_cursor_type(cursor_light_turn_off);
    } else if (is_obj_not_compound_or_complete(*this)) {
        if (light.turn_on_obj_key.empty())
            m_game->set_cursor_type(cursor_light_turn_on);
        else if (m_game->inventory().has_item_with_key(light.turn_on_obj_key))
            m_game->set_cursor_type(cursor_dyn_obj_locked_key);
    }
}

// A click passes through three stages: the light switch, the reactions to the click event, and the
// obj_click packet. Each stage runs whatever the earlier ones did, and any of them can make the
// click count as handled.
bool MaterialObj::on_click() {
    bool handled = false;
    const boost::shared_ptr<PresentationData> p = m_game ? presentation_data_curr() : nullptr;
    if (p && p->light_source) {
        const presentation_data::LightSource& light = *p->light_source;
        const bool was_on = m_light_on;
        if (was_on && light.turn_off_available) {
            m_light_on = false;
        } else if (!was_on && is_obj_not_compound_or_complete(*this)) {
            // With a key set and one matching item in the inventory, the first click uses the item
            // and lights the object. If the light can be turned off, the second click does so and
            // gives nothing back; the third finds no item and the light stays off.
            if (light.turn_on_obj_key.empty())
                m_light_on = true;
            else if (m_game->inventory().use_item_with_key(light.turn_on_obj_key))
                m_light_on = true;
        }
        // Comparing with the value before the click keeps the event and the packet away from
        // clicks that switched nothing. The field is already updated, so reactions see the new
        // light.
        if (m_light_on != was_on) {
            on_obj_event(ObjEvent(obj_event_lighting_changed,
                                  boost::make_shared<ObjEventLightingChanged>(m_light_on)));
            send_action(GameAction(GamePacketType::light_source_change,
                                   boost::make_shared<GameActionLightSourceChange>(self())));
            handled = true;
        }
    }
    if (on_obj_event(ObjEvent(obj_event_click)))
        handled = true;
    // Subscribers answer by setting handled in the payload, so the pointer is kept and read after
    // the packet has been sent.
    auto click = boost::make_shared<GameActionData_ObjClick>(this);
    send_action(GameAction(GamePacketType::obj_click, click));
    if (click->handled)
        handled = true;
    return handled;
}

void MaterialObj::connect() {
    Obj::connect();
    if (!m_client.connect_to_game(m_game))
        return;
    m_client.subscribe(GamePacketType::take_obj, [this](const GameAction& game_action) {
        const GameActionTakeObj* take = payload_of<GameActionTakeObj>(game_action);
        if (!take) {
            soft_check("game_action.data<GameActionTakeObj>()");
            return;
        }
        // The packet is sent for whichever object was taken, so each subscriber checks that it is
        // the one meant.
        if (take->obj == this)
            on_obj_event(ObjEvent(obj_event_take));
    });
    // Objects without such a reaction do not subscribe. The test covers all states and not just
    // the current one, because the state can change after the subscription is made.
    if (reaction_exists_at_any_state(ObjEvent(obj_event_animation_has_played)))
        m_client.subscribe(
            GamePacketType::obj_renderer_attached, [this](const GameAction& game_action) {
                using Payload = GameActionData_Value<boost::weak_ptr<MaterialObj>>;
                const Payload* played = payload_of<Payload>(game_action);
                if (!played) {
                    soft_check("game_action.data<GameActionData_Value<boost::weak_ptr<logic::"
                               "MaterialObj> > >()");
                    return;
                }
                if (played->value.lock().get() == this)
                    on_obj_event(ObjEvent(obj_event_animation_has_played));
            });
    if (reaction_exists_at_any_state(ObjEvent(obj_event_task_element_complete)))
        m_client.subscribe(
            GamePacketType::task_element_complete, [this](const GameAction& game_action) {
                using Payload = GameActionData_Value<TaskElementManagerBase&>;
                const Payload* completed = payload_of<Payload>(game_action);
                if (!completed) {
                    soft_check(
                        "game_action.data<GameActionData_Value<TaskElementManagerBase&> >()");
                    return;
                }
                const TaskElementPtr& element_data = completed->value.task_element_data_base();
                if (!element_data) {
                    soft_check("element_data");
                    return;
                }
                // Unlike the packets above, this one is not tied to a single object: each
                // subscriber turns it into an event that carries the element's id.
                on_obj_event(
                    ObjEvent(obj_event_task_element_complete,
                             boost::make_shared<ObjEventTaskElementComplete>(element_data->id)));
            });
}

bool MaterialObj::set_state(std::int32_t state, bool retry) {
    // Being in the requested state already counts as success, with no query, event or packet.
    if (state == m_state_index)
        return true;
    // A state named by content that the object data lacks is refused, never entered.
    if (m_game && (state < 0 || std::size_t(state) >= states_count())) {
        soft_check("state >= 0 && state < states_count()");
        return false;
    }
    using Query = GameActionData_Value<std::pair<const MaterialObj*, bool>>;
    // The bool starts as true and a subscriber that objects sets it to false, so silence means
    // consent. The answer is read as soon as send_action() returns, so a veto has to be given
    // while the packet is being delivered.
    auto query =
        boost::make_shared<Query>(std::make_pair(static_cast<const MaterialObj*>(this), true));
    // An unbound object has nobody to ask: the change waits until it is bound.
    const bool asked = send_action(GameAction(GamePacketType::query_state_change, query));
    if (asked && query->value.second) {
        m->apply_state(state);
        return true;
    }
    // False is returned even when the change is queued: the caller learns only that it has not
    // happened yet. The entry goes into this object's own list, which on_update() works through.
    if (retry) {
        boost::shared_ptr<MaterialObj> obj_shared_ptr_ = self();
        if (obj_shared_ptr_)
            m->pending.push_back(Impl::PendingState{obj_shared_ptr_, state});
        else
            TARVO_EXPECT(obj_shared_ptr_);
    }
    return false;
}

// The index changes before the event, so the reactions that answer are those of the new state.
// They may change it again: going from 0 to 1, with a reaction in 1 that sets 2 at once, the
// packet for 2 goes out before the one for 1, and both refer to an object already in state 2.
void MaterialObj::Impl::apply_state(std::int32_t state) {
    if (state == owner->m_state_index)
        return;
    owner->m_state_index = state;
    owner->on_obj_event(ObjEvent(obj_event_state_is_set));
    owner->send_action(
        GameAction(GamePacketType::obj_state_set,
                   boost::make_shared<GameActionData_Value<const MaterialObj&>>(*owner)));
}

bool MaterialObj::on_obj_event(const ObjEvent& event) {
    ProfileScope scope("MaterialObj::on_obj_event()");
    bool answered = false;
    // A reaction may change the state: walk a copy of the list of the state it started in.
    const std::vector<ObjReaction> reactions = curr_state_reactions();
    // All matching reactions run, not only the first. A match counts as an answer even if its
    // action then does nothing, for example for lack of a required item.
    for (const ObjReaction& reaction : reactions) {
        if (!reaction.matches(event))
            continue;
        run_action(reaction);
        answered = true;
    }
    ProfileScope sounds("\xf0\xe5\xe0\xea\xf6\xe8\xe8 \xef\xee \xed\xe0\xeb\xe8\xf7\xe8\xfe "
                        "\xe4\xe0\xed\xed\xfb\xf5");
    // The presentation name is read after the reactions have run, so a click that changed the
    // state plays the sound of the new presentation.
    switch (event.type) {
    case obj_event_click:
        if (play_event_sound(event_click_sounds_folder + presentation_curr_name().str()))
            answered = true;
        break;
    case obj_event_take:
        if (play_event_sound(event_take_sounds_folder + presentation_curr_name().str()))
            answered = true;
        break;
    case obj_event_invalid:
    case obj_events_num:
        TARVO_EXPECT(false);
        break;
    default:
        break;
    }
    return answered;
}

bool MaterialObj::reaction_exists(std::int32_t state, const ObjEvent& event) const {
    ProfileScope scope("MaterialObj::reaction_exists()");
    for (const ObjReaction& reaction : state_reactions(state))
        if (reaction.matches(event))
            return true;
    return false;
}

bool MaterialObj::reaction_exists_at_curr_state(const ObjEvent& event) const {
    ProfileScope scope("MaterialObj::reaction_exists_at_curr_state()");
    return reaction_exists(m_state_index, event);
}

bool MaterialObj::reaction_exists_at_any_state(const ObjEvent& event) const {
    ProfileScope scope("MaterialObj::reaction_exists_at_any_state()");
    const std::size_t states = states_count();
    for (std::size_t state = 0; state < states; ++state)
        if (reaction_exists(std::int32_t(state), event))
            return true;
    return false;
}

void MaterialObj::run_action(const ObjReaction& reaction) {
    if (!m_game)
        return;
    switch (reaction.action.type) {
    case obj_action_set_state: {
        const auto data = action_data<ObjActionSetState>(reaction);
        if (!data)
            return;
        boost::shared_ptr<MaterialObj> obj_dst =
            data->obj_name.empty() ? self() : find_obj(*m_game, data->obj_name);
        // An empty name means this object, which is used directly and so does not depend on self()
        // finding it in the game's list.
        MaterialObj* target = data->obj_name.empty() ? this : obj_dst.get();
        if (!target) {
            TARVO_EXPECT(obj_dst);
            return;
        }
        // The item is used up only once the target is known, so a missing target costs the player
        // nothing. Without the item the reaction ends here.
        if (!data->item_required_obj_name.empty() &&
            !m_game->inventory().use_item(data->item_required_obj_name.str()))
            return;
        // Retry is on because a required item is already spent by now: a vetoed change waits
        // instead of being lost.
        target->set_state(data->state_index, true);
        return;
    }
    case obj_action_set_cursor_type: {
        const auto data = action_data<ObjActionData_CursorType>(reaction);
        if (!data)
            return;
        m_game->set_cursor_type(lib::cursor_type_from_str(data->cursor_id));
        return;
    }
    case obj_action_tooltip: {
        const auto data = action_data<ObjActionTooltip>(reaction);
        if (data)
            m->show_tooltip(data.get());
        return;
    }
    case obj_action_compound_set_part: {
        const auto data = action_data<ObjActionDataCompoundSetPart>(reaction);
        if (!data)
            return;
        const boost::shared_ptr<MaterialObj> obj_dst = find_obj(*m_game, data->compound_obj_name);
        if (!obj_dst) {
            TARVO_EXPECT(obj_dst);
            return;
        }
        // There are two gates: the compound task query must allow the part, and the part must be
        // unset and, where parts go in order, next in line.
        if (!compound_set_part_allowed(m_game->compound_task_query(), obj_dst.get()) ||
            !obj_dst->compound_part_can_be_set(data->part_index))
            return;
        // The bit is set before the packet so that subscribers find the part in place. Removal
        // comes last because self() goes through the game's list, which must still hold this
        // object when the packet is built.
        obj_dst->set_compound_part(data->part_index);
        send_action(
            GameAction(GamePacketType::set_compound_part,
                       boost::make_shared<GameActionData_SetCompoundPart>(obj_dst, self(), data)));
        m_game->remove_obj(this);
        return;
    }
    case obj_action_play_sound: {
        const auto data = action_data<ObjActionData_PlaySound>(reaction);
        if (!data)
            return;
        popcap::play_sound(data->sound_path(), false, true);
        return;
    }
    case obj_action_run_mini_game: {
        const auto data = action_data<ObjActionData_RunMiniGame>(reaction);
        if (!data)
            return;
        // The mini-game may end after this object is gone. The callback therefore holds only a
        // weak pointer, and its own copy of the id.
        const boost::weak_ptr<Impl*> part = m->alive;
        const BasicStrDup<char> id = data->mini_game_id;
        send_action(GameAction(GamePacketType::run_mini_game,
                               boost::make_shared<GameActionRunMiniGame>(
                                   data->mini_game_type, id.str(), [part, id](bool won) {
                                       if (boost::shared_ptr<Impl*> alive = part.lock())
                                           (*alive)->on_mini_game_finished(id, won);
                                   })));
        return;
    }
    case obj_action_invalid:
    case obj_actions_num:
        soft_check("invalid action id");
        return;
    default:
        return;
    }
}

// A lost game raises no event, so no reaction answers it.
void MaterialObj::Impl::on_mini_game_finished(BasicStrDup<char> mini_game_id, bool won) {
    if (won)
        owner->on_obj_event(ObjEvent(obj_event_mini_game_complete,
                                     boost::make_shared<ObjEventMiniGameComplete>(mini_game_id)));
}

// Limits are kept per action. With times_num 2 and dtime 10, a tooltip closed at time 8 is refused
// at 12, since 4 < 10, and shown again at 18; after that second showing it is refused until
// on_loaded() clears the records. The pause does not apply to the first showing.
void MaterialObj::Impl::show_tooltip(const ObjActionTooltip* action) {
    TooltipRecord& record = tooltips[action];
    if (record.shown)
        return;
    if (record.times_shown >= unsigned(action->times_num))
        return;
    Game* game = owner->game();
    const float now = game ? game->time() : 0;
    if (record.times_shown > 0 && now - record.closed_time < action->dtime)
        return;
    ++record.times_shown;
    record.shown = true;
    math::Point2<int> position = action->position;
    // Without a position of its own the tooltip goes to the middle of the visible box, cut to
    // whole units: a box from (100, 50) to (140, 81) gives (120, 65).
    if (action->no_position) {
        const math::Rect box = owner->m_shape ? owner->m_shape->visible_box() : math::Rect();
        position = math::Point2<int>(int((box.x0 + box.x1) * 0.5f), int((box.y0 + box.y1) * 0.5f));
    }
    const boost::weak_ptr<Impl*> part = alive;
    // The count marks which showing the callback belongs to. on_tooltip_expired() uses the action
    // pointer only as a key and does not follow it.
    const unsigned times_num = record.times_shown;
    tooltip_holder = boost::make_shared<TooltipManagerInterface>([part, action, times_num] {
        if (boost::shared_ptr<Impl*> alive_part = part.lock())
            (*alive_part)->on_tooltip_expired(action, times_num);
    });
    auto action_data = boost::make_shared<GameActionCreateTooltip>(
        tooltip_skin_path, action->lang_xml_path, position, tooltip_holder);
    owner->send_action(GameAction(GamePacketType::create_tooltip, action_data));
    if (action_data->tooltip_interface.expired())
        TARVO_EXPECT(!action_data->tooltip_interface.expired());
    // The interface comes back in the packet's payload; keeping it weakly lets stop() close the
    // tooltip without prolonging its life.
    open_tooltip = action_data->tooltip_interface;
}

void MaterialObj::Impl::on_tooltip_expired(const ObjActionTooltip* action, unsigned times_num) {
    TooltipRecord& data = tooltips[action];
    if (!(data.times_shown == times_num && data.shown))
        soft_check("data.times_num == times_num && data.tooltip_exists");
    data.shown = false;
    data.closed_time = owner->game() ? owner->game()->time() : 0;
}

// Marks the part without asking whether its turn has come; run_action() asks
// compound_part_can_be_set() first. Marking a set part again changes nothing.
void MaterialObj::set_compound_part(std::int32_t part_index) {
    if (m_state_index < 0 || std::size_t(m_state_index) >= m->states_stats.size() ||
        part_index < 0 ||
        std::size_t(part_index) >=
            m->states_stats[std::size_t(m_state_index)].compound_parts_stats.size()) {
        soft_check("part_index < stats.compound_parts_stats.size()");
        return;
    }
    m->states_stats[std::size_t(m_state_index)].compound_parts_stats[std::size_t(part_index)] =
        true;
}

// The bits of the current compound presentation when the part lies inside both the
// presentation's parts and the bits; null (with the soft check) otherwise.
const std::vector<bool>* MaterialObj::compound_bits_for(std::int32_t part_index,
                                                        bool& in_order) const {
    const boost::shared_ptr<PresentationData> p = m_game ? presentation_data_curr() : nullptr;
    const std::vector<bool>& bits = presentation_curr_stats().compound_parts_stats;
    // The presentation may come from the override name while the bits belong to the state index,
    // so their sizes can differ and both are tested.
    if (!p || p->out_type != presentation_data::out_compound || part_index < 0 ||
        std::size_t(part_index) >= p->compound_out_data.parts.size() ||
        std::size_t(part_index) >= bits.size()) {
        soft_check("is_obj_out_compound(*this) && part_index < "
                   "presentation_data->compound_out_data.parts.size() && part_index < "
                   "stats.compound_parts_stats.size()");
        return nullptr;
    }
    in_order = p->compound_out_data.install_parts_in_order;
    return &bits;
}

bool MaterialObj::compound_part_is_set(std::int32_t part_index) const {
    bool in_order = false;
    const std::vector<bool>* bits = compound_bits_for(part_index, in_order);
    return bits && (*bits)[std::size_t(part_index)];
}

// With bits 1 0 0 and a fixed order only part 1 can be set, as the first unset one, and part 2 has
// to wait. Without the order parts 1 and 2 are both open. Part 0 is refused either way because it
// is already set.
bool MaterialObj::compound_part_can_be_set(std::int32_t part_index) const {
    bool in_order = false;
    const std::vector<bool>* bits = compound_bits_for(part_index, in_order);
    if (!bits || (*bits)[std::size_t(part_index)])
        return false;
    if (!in_order)
        return true;
    for (std::size_t i = 0; i < bits->size(); ++i)
        if (!(*bits)[i])
            return i == std::size_t(part_index);
    return false;
}

} // namespace tarvo::game::logic
