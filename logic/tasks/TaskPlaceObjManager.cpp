/*
 * Lets the player carry one object to the place of another and finishes the exchange when it lands
 * there. Game packets and update drive ObjMovingManager, whose catch, move and release handlers
 * change the object's placements and ask the game to pause and resume its helpers. A release near
 * the target calls back into Impl::on_moving_success, which reports the item and removes the
 * manager; any other release starts the flight home. The saved placements and the three suspension
 * flags tie these steps together: what a catch saves or suspends must later be restored or
 * answered.
 */
#include "logic/tasks/TaskPlaceObjManager.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "popcap/Skin.h"
#include "support/ObjMovingBase.h"
#include "support/ValueMover.h"
#include "support/ValueParsers.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>

#include <cstdint>
#include <limits>
#include <list>

namespace tarvo::game::logic {

namespace {

Factory<TaskPlaceObjManager>
    g_task_place_obj_manager_factory("class tarvo::game::logic::TaskPlaceObjManager");

const char* const return_params_path =
    "menu/game/task/TaskElementPlaceObjects/obj_return/moving_params";

// The mouse and motion of the carried object: caught by a press or a click on it, it follows
// the cursor above everything; dropped on the target it reports success, elsewhere it flies
// back along its way with the skin's motion and lands on exactly what it had before.
class ObjMovingManager : public lib::ObjMovingBase {
public:
    ObjMovingManager() : ObjMovingBase(TaskPlaceObjManager::click_time) {}

    // Nothing moves yet. The target is copied, so if the appearing object shifts later, the drop
    // point stays where it was until this is called again.
    void set_moving(const boost::weak_ptr<MaterialObj>& obj, const math::Point2F& target,
                    const boost::function<void()>& success) {
        m_obj_moving = obj;
        m_target = target;
        m_moving_success_notify = success;
        m_target_radius = TaskPlaceObjManager::target_radius;
    }

    void connect(Game* game) {
        // Stored before the connection is tried, so update has its cursor and clock even if no
        // subscription is made. The handlers below capture this and are valid only as long as this
        // object lives.
        m_game = game;
        if (!m_packet_client.connect_to_game(game))
            return;
        m_packet_client.subscribe(GamePacketType::scene_click,
                                  [this](const GameAction&) { on_scene_click(); });
        m_packet_client.subscribe(GamePacketType::select_release,
                                  [this](const GameAction&) { on_button_release(); });
        m_packet_client.subscribe(GamePacketType::obj_click,
                                  [this](const GameAction& a) { on_obj_click(a); });
    }

    void disconnect() { m_packet_client.disconnect_all(); }

    void update(float dt) {
        const boost::shared_ptr<MaterialObj> obj = m_obj_moving.lock();
        TARVO_EXPECT(!m_obj_moving.expired());
        if (!m_game) {
            TARVO_EXPECT(m_game);
            return;
        }
        // A vanished object is replaced by a default point, so the base still gets its update and
        // the pauses below can still be answered.
        ObjMovingBase::update(obj ? obj->placement().position : math::Point2F(),
                              m_game->cursor_position(), m_game->time());
        if (m_return_state == 1 && obj)
            fly_back(*obj, dt);
        if (!catched()) {
            // Input and tooltips come back at once, the tutor a little after the drop.
            if (m_game_input_suspended)
                answer(GamePacketType::obj_moving_input_flag, m_game_input_suspended);
            if (m_tooltips_suspended)
                answer(GamePacketType::obj_moving_counter_b, m_tooltips_suspended);
            // After a drop at time 10 the answer goes out on the first update at 12 or later. If
            // the object is caught again at 11 the flag is still up, so no second request is sent,
            // and a drop at 13 moves the answer to 15.
            if (m_tutor_suspended &&
                m_game->time() >= m_release_time + TaskPlaceObjManager::tutor_resume_delay)
                answer(GamePacketType::obj_moving_counter_a, m_tutor_suspended);
        }
        if (catched())
            m_game->set_cursor_type(2); // "dragging"
    }

    // Every suspension still raised is lifted now.
    void answer_all() {
        // Without a game no pause can be owed, since on_catch tests the game before it suspends
        // anything.
        if (!m_game)
            return;
        if (m_game_input_suspended)
            answer(GamePacketType::obj_moving_input_flag, m_game_input_suspended);
        if (m_tooltips_suspended)
            answer(GamePacketType::obj_moving_counter_b, m_tooltips_suspended);
        if (m_tutor_suspended)
            answer(GamePacketType::obj_moving_counter_a, m_tutor_suspended);
    }

protected:
    void on_catch() override {
        // Saving must come before the level is raised, or the carrying level would be stored as
        // the one to return to.
        save_positions();
        set_positions_draw_level(TaskPlaceObjManager::moving_draw_level);
        if (!m_game) {
            TARVO_EXPECT(m_game);
            return;
        }
        suspend(GamePacketType::obj_moving_counter_a, m_tutor_suspended);
        suspend(GamePacketType::obj_moving_counter_b, m_tooltips_suspended);
        suspend(GamePacketType::obj_moving_input_flag, m_game_input_suspended);
    }

    void change_obj_position(const math::Point2F& point) override { set_positions_point(point); }

    void on_release() override {
        if (const boost::shared_ptr<MaterialObj> obj = m_obj_moving.lock()) {
            const math::Point2F at = obj->placement().position;
            const float dx = at.x - m_target.x, dy = at.y - m_target.y;
            // Squared values are compared, so no root is needed, and the edge counts as a hit.
            // With the target at (100, 100) and radius 25, a drop at (115, 120) gives 225 + 400 =
            // 625, which equals 25 * 25 and succeeds.
            if (dx * dx + dy * dy <= m_target_radius * m_target_radius) {
                if (m_moving_success_notify)
                    m_moving_success_notify();
                else
                    TARVO_EXPECT(m_moving_success_notify);
            } else {
                // The placements are not restored here. The flight starts at the drop point, and
                // the mover's value from 0 to 1 is the share of the way home already covered.
                m_return_state = 1;
                m_return_start = at;
                m_return_mover.start(0, 1, return_params());
            }
        } else {
            TARVO_EXPECT(!m_obj_moving.expired());
        }
        if (!m_game)
            TARVO_EXPECT(m_game);
        else
            m_release_time = m_game->time();
    }

private:
    void on_scene_click() {
        // A click during the flight is ignored: a catch now would save a point on the way as the
        // home position.
        if (m_return_state == 1)
            return;
        const boost::shared_ptr<MaterialObj> obj = m_obj_moving.lock();
        if (!(m_game && obj)) {
            TARVO_EXPECT(m_game && !m_obj_moving.expired());
            return;
        }
        // The press counts only if the lookup at the cursor yields this very object; finding
        // another one, or none, leaves it alone.
        if (m_game->objs_map().find_obj(*m_game, m_game->cursor_position()).lock() == obj)
            on_press();
    }

    // The press that catches the object reaches the game's click as well: it is this click.
    void on_obj_click(const GameAction& packet) {
        GameActionData_ObjClick* data = packet.data<GameActionData_ObjClick>();
        if (!data) {
            TARVO_EXPECT(data);
            return;
        }
        const boost::shared_ptr<MaterialObj> obj = m_obj_moving.lock();
        // The object is tested first, so an expired one cannot match a null pointer in the packet.
        // Clicks on other objects, or while nothing is held, stay unhandled for others to take.
        if (obj && data->obj == obj.get() && catched())
            data->handled = true;
    }

    // Each step puts the object home, reads that position, saves it again and then draws the
    // object on its way. The second save is needed because restoring uses up the saved list.
    void fly_back(MaterialObj& obj, float dt) {
        m_return_mover.update(dt);
        // On completion the saved values are put back without a new save, so the landing is exact
        // and free of interpolation rounding, and the list ends up empty.
        if (m_return_mover.m_complete) {
            restore_positions();
            m_return_state = 0;
            return;
        }
        // Home is where the positions were saved; the object is drawn on its way there.
        restore_positions();
        const math::Point2F home = obj.placement().position;
        save_positions();
        set_positions_draw_level(TaskPlaceObjManager::moving_draw_level);
        // From (40, 20) to a home at (0, 0), a value of 0.25 gives (30, 15).
        const float v = m_return_mover.m_value;
        set_positions_point(math::Point2F(m_return_start.x + (home.x - m_return_start.x) * v,
                                          m_return_start.y + (home.y - m_return_start.y) * v));
    }

    // Without a common skin fixed parameters stand in, so the flight still starts.
    static lib::ValueMoverParams return_params() {
        popcap::Skin* skin = popcap::common_skin();
        if (!skin) {
            lib::soft_check("common_skin()");
            return lib::ValueMoverParams(100, 100, 100);
        }
        return lib::read_mover_params_skin(*skin, return_params_path);
    }

    // A pause still on (the tutor waits out its delay) is not asked for twice: the screen
    // counts one answer per request.
    void suspend(int type, bool& flag) {
        if (flag)
            return;
        m_game->action(GameAction(type, boost::make_shared<GameActionData_Bool>(false)));
        flag = true;
    }
    void answer(int type, bool& flag) {
        m_game->action(GameAction(type, boost::make_shared<GameActionData_Bool>(true)));
        flag = false;
    }

    // Once the object is gone this does nothing, so saving then leaves an empty list and setting
    // has no effect.
    void for_each_position(const MaterialObj::ObjPlacementFunction& f) {
        if (const boost::shared_ptr<MaterialObj> obj = m_obj_moving.lock())
            obj->for_each_placement(f);
    }
    void save_positions() {
        m_positions_data.clear();
        for_each_position([this](ObjPlacement& p) {
            m_positions_data.push_back({p.level, p.position});
        });
    }
    // Takes entries from the front, relying on for_each_placement visiting the placements in the
    // order in which they were saved. Saved levels 3 and 5 go back to the first and second
    // placement. A placement with no entry left keeps its current values, and the final check
    // reports entries left over.
    void restore_positions() {
        for_each_position([this](ObjPlacement& p) {
            if (m_positions_data.empty()) {
                TARVO_EXPECT(!m_positions_data.empty());
                return;
            }
            p.level = m_positions_data.front().draw_level;
            p.position = m_positions_data.front().point;
            m_positions_data.pop_front();
        });
        TARVO_EXPECT(m_positions_data.empty());
    }
    void set_positions_draw_level(std::int32_t level) {
        for_each_position([level](ObjPlacement& p) { p.level = level; });
    }
    void set_positions_point(const math::Point2F& point) {
        for_each_position([&point](ObjPlacement& p) { p.position = point; });
    }

    struct PositionData {
        std::int32_t draw_level;
        math::Point2F point;
    };

    Game* m_game = nullptr;
    GamePacketClient m_packet_client;
    // 1 while the object flies home, 0 otherwise.
    std::int32_t m_return_state = 0;
    boost::weak_ptr<MaterialObj> m_obj_moving;
    // One entry per placement, in visiting order, kept from the catch until the landing.
    std::list<PositionData> m_positions_data;
    math::Point2F m_target;
    float m_target_radius = TaskPlaceObjManager::target_radius;
    boost::function<void()> m_moving_success_notify;
    math::Point2F m_return_start;
    lib::ValueMover m_return_mover;
    // Minus infinity plus the delay is still minus infinity, so before the first release the
    // tutor's delay counts as over.
    float m_release_time = -std::numeric_limits<float>::infinity();
    // A raised flag means that a pause was requested and its answer is still owed; this holds for
    // the next two as well.
    bool m_tutor_suspended = false;
    bool m_tooltips_suspended = false;
    bool m_game_input_suspended = false;
};

} // namespace

// Holds the two objects and the mover, and carries out the exchange when the mover reports a hit.
struct TaskPlaceObjManager::Impl {
    explicit Impl(TaskPlaceObjManager* self) : owner(self) {}

    // Reads the target from where the appearing object stands now, so both pointers must be set
    // first. If that object is missing, the mover is given nothing to carry.
    void init_moving() {
        const boost::shared_ptr<MaterialObj> appear = obj_appear.lock();
        if (!appear) {
            TARVO_EXPECT(!obj_appear.expired());
            return;
        }
        moving.set_moving(obj_moving, appear->placement().position,
                          [this] { on_moving_success(); });
    }

    // The order matters: the placement is reported while both objects are still in place, then the
    // appearing one is shown, the moving one removed, the pauses answered, and the manager itself
    // removed last. The locked pointers keep both objects alive throughout.
    void on_moving_success() {
        const boost::shared_ptr<MaterialObj> appear = obj_appear.lock();
        const boost::shared_ptr<MaterialObj> moving_obj = obj_moving.lock();
        Game* game = owner->game();
        if (!(appear && moving_obj && game))
            lib::soft_check("!obj_appear.expired() && !obj_moving.expired() && self.game()");
        if (!(appear && moving_obj && game))
            return;
        game->action(
            GameAction(GamePacketType::obj_placed,
                       boost::make_shared<GameActionData_ObjPlaced>(obj_moving, obj_appear)));
        // Only reports the mismatch; the exchange goes on.
        if (appear->placements().size() != 1)
            lib::soft_check("obj_appear_.all_possible_positions().size() == 1");
        appear->placement().visible = true;
        if (Game* moving_game = moving_obj->game())
            moving_game->remove_obj(moving_obj.get());
        else
            lib::soft_check("obj_moving_.game()");
        // The manager goes before the tutor's delay runs out: nothing is left waiting.
        moving.answer_all();
        game->remove_obj(owner);
    }

    TaskPlaceObjManager* owner;
    GamePacketClient packet_client;
    boost::weak_ptr<MaterialObj> obj_moving;
    boost::weak_ptr<MaterialObj> obj_appear;
    ObjMovingManager moving;
};

TaskPlaceObjManager::TaskPlaceObjManager() : m(new Impl(this)) {}

TaskPlaceObjManager::TaskPlaceObjManager(const boost::shared_ptr<MaterialObj>& obj_moving,
                                         const boost::shared_ptr<MaterialObj>& obj_appear)
    : m(new Impl(this)) {
    m->obj_moving = obj_moving;
    m->obj_appear = obj_appear;
    m->init_moving();
}

// The copy refers to the same two objects but gets its own Impl, because the mover's callback and
// the owner pointer belong to one manager. Carried state, saved positions and suspension flags
// therefore start fresh.
TaskPlaceObjManager::TaskPlaceObjManager(const TaskPlaceObjManager& other)
    : Obj(other), m(new Impl(this)) {
    m_game = nullptr;
    m->obj_moving = other.m->obj_moving;
    m->obj_appear = other.m->obj_appear;
    m->init_moving();
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
TaskPlaceObjManager::~TaskPlaceObjManager() = default;

void TaskPlaceObjManager::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_shared(out, m->obj_moving);
    io::write_shared(out, m->obj_appear);
}

void TaskPlaceObjManager::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_shared(in, m->obj_moving);
    io::read_shared(in, m->obj_appear);
    // Must follow both reads, since the target comes from the appearing object. The fields above
    // are read in the order write stores them.
    m->init_moving();
}

void TaskPlaceObjManager::update(float dt) {
    Obj::update(dt);
    m->moving.update(dt);
}

void TaskPlaceObjManager::connect() {
    m->packet_client.connect_to_game(m_game);
    m->moving.connect(m_game);
}

void TaskPlaceObjManager::stop() {
    // The answers go out first, so that no pause outlives the manager's part in the game.
    m->moving.answer_all();
    m->moving.disconnect();
    m->packet_client.disconnect_all();
}

const boost::weak_ptr<MaterialObj>& TaskPlaceObjManager::obj_moving() const {
    return m->obj_moving;
}

const boost::weak_ptr<MaterialObj>& TaskPlaceObjManager::obj_appear() const {
    return m->obj_appear;
}

} // namespace tarvo::game::logic
