/*
 * Turns the dialog and message entries of a level into objects that wait in the game. Data is read
 * from XML, copied into a reaction and added to the game; each update then refreshes the condition
 * statistics and, once all hold, sends a packet and removes the reaction. Until then it answers
 * the completion check with a refusal. Saving follows the class chain, each level writing its base
 * first and then its own part.
 */
#include "logic/game/GameReaction.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "logic/game/Game.h"
#include "logic/game/GameMessage.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/objects/XmlRead.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<GameReactionDialog> g_dialog_factory("class tarvo::game::logic::GameReactionDialog");
Factory<GameReactionMessage> g_message_factory("class tarvo::game::logic::GameReactionMessage");

void write_version(io::OStream& out) {
    io::write_pod1(out, std::uint8_t(0));
}

void skip_version(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

} // namespace

// ---- data

GameReactionWithConditionData::~GameReactionWithConditionData() = default;

void GameReactionWithConditionData::write(io::OStream& out) const {
    // Each class level has its own version byte. A dialog datum is therefore stored as byte,
    // conditions, byte, dialog id, and the readers must take the parts in that same order.
    write_version(out);
    io::write_value(out, conditions);
}

void GameReactionWithConditionData::read(io::IStream& in) {
    skip_version(in);
    io::read_value(in, conditions);
}

bool GameReactionWithConditionData::load_xml(const popcap::xml::Node& node) {
    // Loading again replaces the old conditions instead of adding to them.
    conditions.clear();
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "availability_condition")
            continue;
        // A condition that cannot be created is logged and left out, and the rest still count.
        // With three children of which one fails, two conditions remain, the result is true, and
        // the reaction waits for those two only.
        if (ConditionPtr condition = create_availability_condition(*child))
            conditions.push_back(condition);
        else
            lib::soft_check("condition");
    }
    return !conditions.empty();
}

void GameReactionDialogData::write(io::OStream& out) const {
    GameReactionWithConditionData::write(out);
    write_version(out);
    out.write_string(dialog_id);
}

void GameReactionDialogData::read(io::IStream& in) {
    GameReactionWithConditionData::read(in);
    skip_version(in);
    in.read_string(dialog_id);
}

bool GameReactionDialogData::load_xml(const popcap::xml::Node& node) {
    // The result is held back so that the id is read even when the conditions failed; the list
    // readers keep such an entry.
    const bool loaded = GameReactionWithConditionData::load_xml(node);
    dialog_id = attr_text(node, "dialog_id");
    return loaded && !dialog_id.empty();
}

void GameReactionMessageData::write(io::OStream& out) const {
    GameReactionWithConditionData::write(out);
    write_version(out);
    io::write_shared(out, message);
}

void GameReactionMessageData::read(io::IStream& in) {
    GameReactionWithConditionData::read(in);
    skip_version(in);
    io::read_shared(in, message);
}

bool GameReactionMessageData::load_xml(const popcap::xml::Node& node) {
    const bool loaded = GameReactionWithConditionData::load_xml(node);
    // A fresh object each time, so reactions that share the earlier message do not see it change.
    // Its fields are attributes of the same node whose children are the conditions. The result
    // speaks only for the conditions.
    message = boost::make_shared<GameMessage>();
    message->load_xml(node);
    return loaded;
}

// ---- reactions

void GameReactionBase::write(io::OStream& out) const {
    Obj::write(out);
    write_version(out);
}

void GameReactionBase::read(io::IStream& in) {
    Obj::read(in);
    skip_version(in);
}

void GameReactionBase::connect() {
    GamePacketSender* sender = m_game ? m_game->game_packet_sender() : nullptr;
    if (!sender) {
        lib::soft_check("game_packet_sender_");
        return;
    }
    // The sender has to be in place before the virtual subscribe, since the client refuses
    // subscriptions without one.
    m_packet_client.set_sender(sender);
    subscribe();
}

void GameReactionBase::subscribe() {}

void GameReactionBase::stop() {
    m_packet_client.disconnect_all();
}

void GameReactionWithCondition::write(io::OStream& out) const {
    GameReactionBase::write(out);
    write_version(out);
    io::write_value(out, m_availability_conditions);
    m_conditions_stats.write(out);
}

void GameReactionWithCondition::read(io::IStream& in) {
    GameReactionBase::read(in);
    skip_version(in);
    io::read_value(in, m_availability_conditions);
    m_conditions_stats.read(in);
    // Takes the conditions as well as the statistics, so it has to follow both reads.
    m_conditions_stats.init_from_old_times(m_availability_conditions);
}

void GameReactionWithCondition::set_conditions(const std::vector<ConditionPtr>& conditions) {
    // Meant to be called once on a new reaction. A second call is logged, yet still replaces the
    // list and initialises the statistics anew.
    if (!m_availability_conditions.empty())
        lib::soft_check("m_availability_conditions.empty()");
    if (conditions.empty())
        lib::soft_check("GameReactionWithCondition не заданы conditions");
    m_availability_conditions = conditions;
    m_conditions_stats.init(m_availability_conditions);
}

void GameReactionWithCondition::subscribe() {
    // The answer goes back through the packet's own data. A reaction only ever writes false, so it
    // cannot overturn another's refusal, and one waiting reaction is enough to leave its mark.
    m_packet_client.subscribe(GamePacketType::check_conditions, [](const GameAction& action) {
        if (GameActionData_Bool* data = action.data<GameActionData_Bool>())
            data->value = false;
        else
            lib::soft_check("data");
    });
}

void GameReactionWithCondition::update(float) {
    if (!m_game)
        return;
    const ConditionsCheckingDataByGame checking(m_game);
    // One time value serves both the refresh and the test, so they judge the same moment.
    const float time = m_game->time();
    m_conditions_stats.update(checking, time);
    // Kept last: reacting takes this object out of the game, and nothing here touches it
    // afterwards.
    if (m_conditions_stats.all_satisfied(time))
        react();
}

template <class Data> void GameReactionWithData<Data>::write(io::OStream& out) const {
    GameReactionWithCondition::write(out);
    write_version(out);
    m_data.write(out);
}

template <class Data> void GameReactionWithData<Data>::read(io::IStream& in) {
    GameReactionWithCondition::read(in);
    skip_version(in);
    m_data.read(in);
}

template <class Data> void GameReactionWithData<Data>::set_data(const Data& data) {
    // The whole datum is kept and its condition list is copied once more into the base, with both
    // lists pointing to the same condition objects. A saved reaction therefore writes its
    // conditions twice, once at each level.
    m_data = data;
    set_conditions(data.conditions);
}

// The template bodies are visible in this file only, so another data type needs its own line here.
template class GameReactionWithData<GameReactionDialogData>;
template class GameReactionWithData<GameReactionMessageData>;

void GameReactionDialog::react() {
    // The game is taken into a local first, so the removal below does not depend on the member.
    // The packet goes out before the reaction leaves, and leaving is what keeps it from firing
    // again.
    Game& game = *m_game;
    game.action(
        GameAction(GamePacketType::start_dialog, boost::make_shared<GameActionData_StartDialog>(
                                                     m_data.dialog_id, boost::function<void()>())));
    game.remove_obj(this);
}

void GameReactionMessage::react() {
    Game& game = *m_game;
    // The payload carries the shared pointer, not a copy of the message, so receivers must not
    // alter it as if it were their own.
    game.action(GameAction(
        GamePacketType::game_message,
        boost::make_shared<GameActionData_Value<boost::shared_ptr<GameMessage>>>(m_data.message)));
    game.remove_obj(this);
}

// ---- level data and creation

void read_dialog_reactions(const popcap::xml::Node& node, GameReactionDialogDatas& list) {
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "dialog")
            continue;
        // Appended first and loaded in place; entries already in the list are kept.
        list.emplace_back();
        if (!list.back().load_xml(*child))
            lib::soft_check("Неправильно задан GameReactionDialogData");
    }
}

void read_message_reactions(const popcap::xml::Node& node, GameReactionMessageDatas& list) {
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "message")
            continue;
        list.emplace_back();
        if (!list.back().load_xml(*child))
            lib::soft_check("loaded");
    }
}

void create_reactions(Game& game, const GameReactionDialogDatas& dialogs,
                      const GameReactionMessageDatas& messages) {
    for (const GameReactionDialogData& data : dialogs) {
        auto reaction = boost::make_shared<GameReactionDialog>();
        // The data is set before the object is added, so the game never receives a reaction
        // without its conditions list and statistics prepared.
        reaction->set_data(data);
        game.add_obj(reaction);
    }
    for (const GameReactionMessageData& data : messages) {
        auto reaction = boost::make_shared<GameReactionMessage>();
        reaction->set_data(data);
        game.add_obj(reaction);
    }
}

void create_reactions(Game& game, const NecessaryObjects* necessary_objects) {
    // The cast of a null pointer gives null, so a level without necessary objects simply adds no
    // reactions.
    if (const auto* titles = dynamic_cast<const NecessaryObjectsTitles*>(necessary_objects))
        create_reactions(game, titles->dialog_reactions(), titles->message_reactions());
}

} // namespace tarvo::game::logic
