#pragma once
// Reactions: level objects that wait until all their availability conditions hold, then start
// a dialog or show a message once and leave the game. While one waits it holds the mission's
// completion back, so a level cannot end before its scripted dialogs and messages have run.
#include "base/xml/XmlDocument.h"
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"
#include "logic/tasks/ConditionsStats.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::logic {

class GameMessage;
class NecessaryObjects;

// The level data of a reaction: its conditions, shared with the reaction made of it.
class GameReactionWithConditionData {
public:
    virtual ~GameReactionWithConditionData();
    virtual void write(io::OStream& out) const;
    // The "availability_condition" children; false when there is none.
    virtual bool load_xml(const popcap::xml::Node& node);
    virtual void read(io::IStream& in);

    std::vector<ConditionPtr> conditions;
};

class GameReactionDialogData : public GameReactionWithConditionData {
public:
    void write(io::OStream& out) const override;
    // False also without "dialog_id".
    bool load_xml(const popcap::xml::Node& node) override;
    void read(io::IStream& in) override;

    std::string dialog_id;
};

class GameReactionMessageData : public GameReactionWithConditionData {
public:
    void write(io::OStream& out) const override;
    bool load_xml(const popcap::xml::Node& node) override;
    void read(io::IStream& in) override;

    boost::shared_ptr<GameMessage> message;
};

class GameReactionBase : public Obj {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Attaches to the game's sender, then subscribes.
    void connect() override;
    // Out of the game, out of its packets: a removed reaction no longer holds the mission.
    void stop() override;

protected:
    virtual void subscribe();

    GamePacketClient m_packet_client;
};

class GameReactionWithCondition : public GameReactionBase {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Reacts in the first frame whose time has every condition satisfied.
    void update(float dt) override;
    void set_conditions(const std::vector<ConditionPtr>& conditions);
    const ConditionsStats& conditions_stats() const { return m_conditions_stats; }

protected:
    // Packet 33: the mission waits while this reaction does.
    void subscribe() override;
    virtual void react() = 0;

    std::vector<ConditionPtr> m_availability_conditions;
    ConditionsStats m_conditions_stats;
};

// A reaction with its datum: both kinds save and load it the same way.
template <class Data> class GameReactionWithData : public GameReactionWithCondition {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Copies the datum and takes its conditions.
    void set_data(const Data& data);
    const Data& data() const { return m_data; }

protected:
    Data m_data;
};

// Starts the dialog (packet 79).
class GameReactionDialog : public GameReactionWithData<GameReactionDialogData> {
protected:
    void react() override;
};

// Shows the message (packet 81).
class GameReactionMessage : public GameReactionWithData<GameReactionMessageData> {
protected:
    void react() override;
};

using GameReactionDialogDatas = std::vector<GameReactionDialogData>;
using GameReactionMessageDatas = std::vector<GameReactionMessageData>;

// The "dialog" and the "message" children of the by-title content's node, in document order;
// an entry that fails to load is logged and kept, so its reaction is still built.
void read_dialog_reactions(const popcap::xml::Node& node, GameReactionDialogDatas& list);
void read_message_reactions(const popcap::xml::Node& node, GameReactionMessageDatas& list);
// One reaction per datum added to the game: all dialogs first, then all messages.
void create_reactions(Game& game, const GameReactionDialogDatas& dialogs,
                      const GameReactionMessageDatas& messages);
// The reactions of the level's necessary objects; only the by-title kind has any.
void create_reactions(Game& game, const NecessaryObjects* necessary_objects);

} // namespace tarvo::game::logic
