/*
 * Drives scene objects through a Game whose screen side is replaced by handlers that Scene's
 * constructor installs. An action raised by the game goes to the subscribers on sender, is then
 * logged in packets, and last reaches the test's entry in answers, which can change the action's
 * data after the subscribers have. A test describes its objects with presentation, state and
 * obj_data, puts them in the game with add, then moves things along with point_at and step. One
 * weak pointer, under_cursor, decides which object's shape reports a hit.
 */
#pragma once
// A level's game for the scene-object tests: a small catalogue built in the test, the real
// packet bus behind the game's action road, a recording screen side that may answer packets
// after the subscribers, the player's inventory, one window and plane with the object map over
// fake shapes (the cursor is over the object pointed at), and a record of the objects the
// level-object builder made.
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/scene/StaticObj.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

using namespace game::logic;

// Keeps a single inventory and foul count whatever index is passed, so a test cannot tell modes
// apart through it.
class FakeCampaign : public CampaignProgressData {
public:
    Items& items(std::int32_t) override { return m_items; }
    void add_item(std::int32_t, const std::string& name) override {
        // Names stay unique: adding "key" twice leaves one entry with count 2, not two entries.
        for (Item& item : m_items)
            if (item.name == name) {
                ++item.count;
                return;
            }
        m_items.push_back(Item{name, 1});
    }
    bool remove_item(std::int32_t, const std::string& name) override {
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->name == name) {
                // With count 2 the entry stays at 1; with count 1 it is erased. The erase
                // invalidates the iterator, so the return must follow at once.
                if (--it->count == 0)
                    m_items.erase(it);
                return true;
            }
        return false;
    }
    std::int32_t fouls(std::int32_t) override { return fouls_left; }
    void add_taken_obj(std::int32_t, const TakenObjRecord& record) override {
        taken_records.push_back(record);
    }

    std::int32_t fouls_left = 3;
    TakenObjRecords taken_records;

private:
    Items m_items;
};

// The action's data comes before the event's data, although the event's type comes before the
// action's.
inline ObjReaction reaction(int event, int action,
                            boost::shared_ptr<ObjActionData> action_data = nullptr,
                            boost::shared_ptr<ObjEventData> event_data = nullptr) {
    ObjReaction r;
    r.event.type = event;
    r.event.m_data = std::move(event_data);
    r.action.type = action;
    r.action.m_data = std::move(action_data);
    return r;
}

// An empty obj or item leaves that field as the constructor made it, so set_state_action(1) sets
// only the state index.
inline boost::shared_ptr<ObjActionSetState> set_state_action(int state, const char* obj = "",
                                                             const char* item = "") {
    auto a = boost::make_shared<ObjActionSetState>();
    a->state_index = state;
    if (*obj)
        a->obj_name = BasicStrDup<char>(obj);
    if (*item)
        a->item_required_obj_name = BasicStrDup<char>(item);
    return a;
}

// A box over the whole test window; the picture covers the cursor only for the object pointed at.
class PointedShape : public Shape {
public:
    // Takes the address of the weak pointer, not its value, so shapes already made follow every
    // later change of the pointed object. That pointer and the object must outlive the shape.
    PointedShape(const boost::weak_ptr<MaterialObj>* pointed, const MaterialObj* obj)
        : m_pointed(pointed), m_obj(obj) {}
    bool is_valid() const override { return true; }
    math::Rect box() const override { return math::Rect(-2000, -2000, 2000, 2000); }
    math::Rect visible_box() const override { return box(); }
    bool contains(const math::Point2<float>&) const override {
        // The point itself is ignored. Once the pointed object is gone, lock gives null and no
        // shape matches.
        return m_pointed->lock().get() == m_obj;
    }
    math::Point2<float> point(unsigned) const override { return math::Point2<float>(); }
    void reset() override {}

private:
    const boost::weak_ptr<MaterialObj>* m_pointed;
    const MaterialObj* m_obj;
};

// The handlers capture this and the shapes hold the address of under_cursor, so a Scene must stay
// where it was constructed.
struct Scene {
    Scene() {
        game = std::make_unique<Game>(ObjsDataManager(data));
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            a.data<GameActionData_GamePacketSender>()->sender = &sender;
        });
        game->set_action_handler([this](const GameAction& a) {
            sender.send_packet(a);
            // Lookups of the sender are left out, so packets holds only the other actions. A
            // packet sent directly on sender bypasses this handler and is not logged either.
            if (a.type != GamePacketType::query_packet_sender)
                packets.push_back(a.type);
            auto answer = answers.find(a.type);
            if (answer != answers.end())
                answer->second(a);
        });
        game->set_campaign_data(&campaign);
        // Spans -500 to 500 on both axes, well inside the 2000 reach of PointedShape's box.
        game->windows().push_back(LevelWindow{-500, -500, 1000, 1000});
        game->planes().push_back(Refs<Plane>(
            new Plane(math::Point2<float>(-500, -500), math::Point2<float>(1000, 1000))));
        game->set_obj_shape_function([this](MaterialObj& obj) {
            return boost::shared_ptr<Shape>(boost::make_shared<PointedShape>(&under_cursor, &obj));
        });
        game->set_obj_created_handler([this](const boost::weak_ptr<Obj>& weak) {
            auto obj = boost::dynamic_pointer_cast<MaterialObj>(weak.lock());
            if (obj && !obj->obj_creation_data().obj_name.empty())
                created.push_back(obj->obj_creation_data());
        });
    }

    // Puts the cursor over the object: shown in window 0 and plane 0, with its presentation in
    // the catalogue, and the object map brought up to date.
    void point_at(const boost::shared_ptr<MaterialObj>& obj) {
        under_cursor = obj;
        // A presentation the test has already set up is kept; only a missing one gets a bare
        // record.
        if (!obj->presentation_data_curr())
            presentation(obj->presentation_curr_name().str().c_str());
        obj->placement().window_index = 0;
        obj->placement().plane_index = 0;
        obj->placement().visible = true;
        // The placement has just changed, and the map must take it in before the next hit is
        // looked up.
        game->objs_map().update(game->objs());
    }

    // Replaces the whole record under that id, so earlier settings are lost. The returned pointer
    // is the catalogue's own record, and the test fills in the rest through it.
    boost::shared_ptr<PresentationData> presentation(const char* id) {
        auto p = boost::make_shared<PresentationData>();
        p->id = BasicStrDup<char>(id);
        // A record replaced under its id is looked up again by the objects that kept it.
        data->revision.bump();
        data->presentations[p->id] = p;
        return p;
    }
    // A compound presentation of that many parts.
    boost::shared_ptr<PresentationData> compound_presentation(const char* id, int parts,
                                                              bool in_order) {
        auto p = presentation(id);
        p->out_type = presentation_data::out_compound;
        p->compound_out_data.parts.resize(std::size_t(parts));
        p->compound_out_data.install_parts_in_order = in_order;
        return p;
    }
    template <class Data = StaticObjData>
    boost::shared_ptr<Data> obj_data(const char* name, std::vector<ObjData::State> states) {
        auto d = boost::make_shared<Data>();
        d->name = BasicStrDup<char>(name);
        d->states = std::move(states);
        data->obj_datas[d->name] = d;
        return d;
    }
    static ObjData::State state(const char* presentation, std::vector<ObjReaction> reactions = {}) {
        ObjData::State s;
        s.presentation_name = BasicStrDup<char>(presentation);
        s.reactions = std::move(reactions);
        return s;
    }
    // Name and placement are set before add_obj, so whatever runs during the add already sees
    // them. Only the level is chosen here; point_at assigns the window and plane.
    template <class T = StaticObj> boost::shared_ptr<T> add(const char* name, int level = 0) {
        auto obj = boost::make_shared<T>();
        obj->set_obj_data_id(BasicStrDup<char>(name));
        ObjPlacement p;
        p.level = level;
        obj->set_placement(p);
        game->add_obj(obj);
        return obj;
    }
    int count(int type) const { return int(std::count(packets.begin(), packets.end(), type)); }
    // Time moves first, so an object updated in this step reads the new time: from 0, two default
    // steps reach 1.0.
    void step(float dt = 0.5f) {
        game->set_time(game->time() + dt);
        // Walks a copy, because an update may add or remove objects and invalidate the game's
        // list. An object added meanwhile gets its first update in the next step.
        for (const Game::ObjPtr& o : std::vector<Game::ObjPtr>(game->objs()))
            o->update(dt);
        // Expired objects leave before the map is refreshed, so the map is rebuilt from the
        // remaining ones.
        game->remove_expired_objs();
        game->objs_map().update(game->objs());
    }

    boost::shared_ptr<ObjsDataManager::Data> data = boost::make_shared<ObjsDataManager::Data>();
    GamePacketSender sender; // outlives the game's objects
    FakeCampaign campaign;
    std::unique_ptr<Game> game;
    std::vector<int> packets;
    // One answer per packet type; assigning again replaces the earlier one.
    std::map<int, std::function<void(const GameAction&)>> answers;
    boost::weak_ptr<MaterialObj> under_cursor;
    std::vector<ObjCreationData> created;
};

} // namespace tarvo::test
