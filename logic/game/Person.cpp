/*
 * Runs one person from its arrival to its removal, on one of two paths chosen by whether an
 * introducing dialog is named. On the dialog path update() polls until the task is done, then asks
 * for a closing dialog, whose callback puts the level's list back and removes the person. On the
 * picture path a small state machine slides the picture in and out, and clicks on the bubble first
 * begin the task and later end it. begin_task() and end_task() are a pair around the swapped task
 * list, and the saved flags tell a loaded person how far it had come.
 */
#include "logic/game/Person.h"

#include "base/config/ConfigValues.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/BonusTaskManager.h"
#include "logic/game/Game.h"
#include "logic/level/Plane.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<Person> g_person_factory("class tarvo::game::logic::Person");

void write_point(io::OStream& out, const math::Point2<int>& p) {
    io::write_pod4(out, std::int32_t(p.x));
    io::write_pod4(out, std::int32_t(p.y));
}

void read_point(io::IStream& in, math::Point2<int>& p) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    io::read_pod4(in, x);
    io::read_pod4(in, y);
    p = math::Point2<int>(x, y);
}

// Gives from at t 0 and to at t 1, without clamping t: from x -200 to x 0, t 0.25 gives -150.
math::Point2<float> lerp(const math::Point2<int>& from, const math::Point2<int>& to, float t) {
    return math::Point2<float>(float(from.x) + float(to.x - from.x) * t,
                               float(from.y) + float(to.y - from.y) * t);
}

} // namespace

// The order of the fields is the stream format and must stay the same as in read().
void Person::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(m_state));
    m_params.write(out);
    io::write_pod4(out, m_position.x);
    io::write_pod4(out, m_position.y);
    write_point(out, m_hidden_position);
    write_point(out, m_shown_position);
    lib::write(out, m_mover);
    // While the person's list stands in, the game holds that one, so the level's own list has to
    // be saved from here.
    io::write_shared(out, m_task_list_orig);
    out.write_string(m_saved_title_key);
    for (bool flag : {m_task_started, m_finished, m_bonus_task_fail, m_bonus_task_complete,
                      m_dialog_before_sent, m_dialog_after_sent})
        io::write_pod1(out, flag);
}

void Person::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    std::int32_t state = 0;
    io::read_pod4(in, state);
    // Anything else would leave the person stuck in no state at all.
    m_state = state >= state_appearing && state <= state_hidden ? State(state) : state_hidden;
    m_params.read(in);
    io::read_pod4(in, m_position.x);
    io::read_pod4(in, m_position.y);
    read_point(in, m_hidden_position);
    read_point(in, m_shown_position);
    lib::read(in, m_mover);
    io::read_shared(in, m_task_list_orig);
    in.read_string(m_saved_title_key);
    for (bool* flag : {&m_task_started, &m_finished, &m_bonus_task_fail, &m_bonus_task_complete,
                       &m_dialog_before_sent, &m_dialog_after_sent})
        io::read_pod1(in, *flag);
}

// Chooses the path in start() and update(). A person that names both a dialog and a picture takes
// the dialog path.
bool Person::has_dialog_before() const {
    TARVO_EXPECT(!params().dialog_before_task_id.empty() || !params().image_path.empty());
    return !m_params.dialog_before_task_id.empty();
}

// Without a sender neither bonus flag can be set by a packet, and a person with a bonus task would
// then not count as complete.
void Person::connect() {
    GamePacketSender* sender = m_game ? m_game->game_packet_sender() : nullptr;
    if (!sender) {
        soft_check("game_packet_sender_");
        return;
    }
    m_client.set_sender(sender);
    m_client.subscribe(GamePacketType::bonus_task_failed,
                       [this](const GameAction&) { m_bonus_task_fail = true; });
    m_client.subscribe(GamePacketType::bonus_task_complete,
                       [this](const GameAction&) { m_bonus_task_complete = true; });
}

void Person::start() {
    if (has_dialog_before()) {
        if (!m_dialog_before_sent) {
            send_dialog(m_params.dialog_before_task_id, &Person::on_dialog_before_finished);
            m_dialog_before_sent = true;
        }
        return;
    }
    // Done for a loaded person too, so both ends of the slide follow the present picture and
    // screen height and not the saved numbers.
    compute_positions();
    if (!m_mover.m_started)
        start_moving(state_appearing);
}

// A dialog sent without its follow-up flag means the save was made while it was open. Its callback
// went with the old session, so the same steps are taken here; otherwise the person would wait
// forever. Normally just one of the two cases applies, as the closing dialog is sent after the
// task has started.
void Person::on_loaded() {
    if (m_dialog_before_sent && !m_task_started) {
        m_task_started = true;
        begin_task();
    }
    if (m_dialog_after_sent && !m_finished) {
        m_finished = true;
        if (m_task_list_orig)
            end_task();
        remove_self();
    }
}

void Person::send_dialog(const std::string& id, void (Person::*done)()) {
    if (!m_game)
        return;
    // The dialog may end after the person is gone: the callback holds it only weakly.
    const boost::weak_ptr<Obj> self = m_game->obj_sp(this);
    m_game->action(GameAction(GamePacketType::start_dialog,
                              boost::make_shared<GameActionData_StartDialog>(id, [self, done] {
                                  if (auto obj = self.lock())
                                      (static_cast<Person*>(obj.get())->*done)();
                              })));
}

void Person::on_dialog_before_finished() {
    m_task_started = true;
    begin_task();
}

void Person::on_dialog_after_finished() {
    m_finished = true;
    if (m_task_list_orig)
        end_task();
    remove_self();
}

// Starts the list and the bonus task independently; a person may bring either or both.
void Person::begin_task() {
    if (!m_game)
        return;
    if (m_params.task_list) {
        // A second swap would store the person's own list as the original and lose the level's.
        TARVO_EXPECT(!m_task_list_orig);
        if (m_game->mission())
            m_game->mission()->hold_completion();
        m_task_list_orig = m_game->task_list();
        m_game->set_task_list(m_params.task_list, true);
        // The title belongs to the list, so it is swapped with it and kept for end_task().
        PlayParams& play = m_game->play_params();
        m_saved_title_key = play.tasks_list_title_key;
        play.tasks_list_title_key = m_params.task_list_title_key;
    }
    // A person with just a bonus task leaves m_task_list_orig null, which is why the callers test
    // it before end_task().
    if (m_params.bonus_task_size != 0) {
        const boost::shared_ptr<BonusTaskManager> manager = m_game->bonus_task_manager();
        TARVO_EXPECT(manager);
        if (manager)
            manager->start_bonus_task(std::uint32_t(m_params.bonus_task_size));
    }
}

// Undoes the swap of begin_task(). Resetting the pointer marks the swap as over, so a further call
// ends in the soft check.
void Person::end_task() {
    if (!m_task_list_orig) {
        soft_check("m_task_list_orig");
        return;
    }
    m_game->set_task_list(m_task_list_orig, false);
    // Released after the level's list is back, so the hold covers the whole time the person's list
    // stands in.
    if (m_game->mission())
        m_game->mission()->release_completion();
    m_game->play_params().tasks_list_title_key = m_saved_title_key;
    m_task_list_orig.reset();
    m_saved_title_key.clear();
}

// Both parts must be done, and a part the person doesn't bring counts as done. A failed bonus task
// is done as well; update() looks at the outcome later.
bool Person::is_task_complete() const {
    if (!m_task_started || !m_game)
        return false;
    const boost::shared_ptr<TaskList>& list = m_game->task_list();
    const bool bonus_flags = m_bonus_task_complete || m_bonus_task_fail;
    if (m_params.bonus_task_size != 0 && !bonus_flags &&
        (!list || list->output_group_1_assigned().size() != std::size_t(m_params.bonus_task_size)))
        soft_check(
            "params().bonus_task_size == 0 || "
            "game()->task_list()->output_group_1_src().size() == params().bonus_task_size || "
            "m_bonus_task_complete || m_bonus_task_fail");
    const bool bonus_done = m_params.bonus_task_size == 0 || bonus_flags;
    // The list is done when no unexpired element is left, and also once end_task() has cleared
    // m_task_list_orig, since the game's list is then the level's again.
    const bool list_done =
        !m_params.task_list || !m_task_list_orig || !list || list->num_not_expired_elements() == 0;
    return bonus_done && list_done;
}

// The answer starts as true and is shared with the packet, so a handler can change it. It is read
// as soon as action() returns, which means a handler must answer within the call.
bool Person::query_effects_done() {
    auto answer = boost::make_shared<GameActionData_Bool>(true);
    if (m_game)
        m_game->action(GameAction(GamePacketType::query_effects_done, answer));
    return answer->value;
}

void Person::compute_positions() {
    popcap::Skin* skin = popcap::skin();
    const popcap::Skin::ImagePtr image =
        skin ? skin->shared_image(m_params.image_path) : popcap::Skin::ImagePtr();
    if (!image) {
        soft_check("image");
        return;
    }
    config_screen_ly.sync();
    // Puts the picture's lower edge on the bottom of the screen. With a screen height of 768 and a
    // picture of 200 by 300, top is 468, the hidden place is (-200, 468) and the shown one (0,
    // 468).
    const int top = config_screen_ly.value() - image->GetHeight();
    m_hidden_position = math::Point2<int>(-image->GetWidth(), top);
    m_shown_position = math::Point2<int>(0, top);
}

void Person::start_moving(State state) {
    m_state = state;
    const bool in = state == state_appearing;
    const math::Point2<int>& from = in ? m_hidden_position : m_shown_position;
    // Set at once, so the person stands at the right end of the slide even before the next
    // update().
    m_position = math::Point2<float>(float(from.x), float(from.y));
    // The mover runs from 0 to 1 in both directions; update() uses the value as the share of the
    // way covered.
    m_mover.start(0, 1, m_params.move_params);
}

void Person::remove_self() {
    if (m_game)
        m_game->remove_obj(this);
}

void Person::update(float dt) {
    if (has_dialog_before()) {
        if (!is_task_complete())
            return;
        // Once the closing dialog is sent there is nothing to do but wait for its callback;
        // without this test it would be sent again on the next update.
        if (!query_effects_done() || m_dialog_after_sent)
            return;
        // A person without a bonus task normally has no failure flag and takes the success branch.
        // When the dialog for the outcome has no id, the person ends at once.
        const bool failed = m_bonus_task_fail;
        if (!failed && !m_params.dialog_after_task_success_id.empty()) {
            send_dialog(m_params.dialog_after_task_success_id, &Person::on_dialog_after_finished);
            m_dialog_after_sent = true;
        } else if (failed && !m_params.dialog_after_task_fail_id.empty()) {
            send_dialog(m_params.dialog_after_task_fail_id, &Person::on_dialog_after_finished);
            m_dialog_after_sent = true;
        } else {
            if (m_task_list_orig)
                end_task();
            remove_self();
        }
        return;
    }
    switch (m_state) {
    case state_appearing:
    case state_leaving: {
        m_mover.update(dt);
        // Read before m_state changes below, because the final state depends on the direction just
        // travelled.
        const bool in = m_state == state_appearing;
        m_position = in ? lerp(m_hidden_position, m_shown_position, m_mover.m_value)
                        : lerp(m_shown_position, m_hidden_position, m_mover.m_value);
        if (m_mover.m_complete)
            m_state = in ? state_shown : state_hidden;
        break;
    }
    // Nothing moves on from here until on_bubble_clicked().
    case state_shown:
        break;
    // Reached twice by a person with a closing text: first while the task runs, then after the
    // last click, when m_finished is set and the person goes.
    case state_hidden: {
        if (m_finished) {
            remove_self();
            break;
        }
        if (!is_task_complete() || !query_effects_done())
            break;
        popcap::Skin* skin = popcap::skin();
        if (skin && skin->text_exists(complete_task_text_path()))
            start_moving(state_appearing);
        else {
            if (m_task_list_orig)
                end_task();
            remove_self();
        }
        break;
    }
    }
}

void Person::on_bubble_clicked() {
    // Taken before begin_task() and the flags below. The first click finds false, begins the task
    // and sets m_task_started; the click on the closing text finds true, ends the task and sets
    // m_finished. The picture slides out both times.
    const bool was_started = m_task_started;
    if (!was_started)
        begin_task();
    else if (m_task_list_orig)
        end_task();
    start_moving(state_leaving);
    if (was_started)
        m_finished = true;
    else
        m_task_started = true;
}

} // namespace tarvo::game::logic
