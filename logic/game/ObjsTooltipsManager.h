#pragma once
// The title of the scene object under a resting cursor as a tooltip: asked for when the cursor
// has rested on an object for a while or a click on it took nothing, taken away when the
// cursor leaves the object or moves too far from where the tooltip appeared. Objects that
// script a tooltip of their own are left to it. None of the tooltip state is saved.
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <limits>

namespace tarvo::game::logic {

class MaterialObj;
struct TooltipInterface;
struct TooltipManagerInterface;

class ObjsTooltipsManager : public Obj {
public:
    // The skin node of the manager's settings; its "/tooltip" child is the tooltip's look.
    static const char* const skin_node;
    // The skin's "enabled": the game makes the manager only when it is on.
    static bool enabled_by_skin();

    ObjsTooltipsManager();
    // Shares the references; the copy subscribes anew.
    ObjsTooltipsManager(const ObjsTooltipsManager& other);
    ObjsTooltipsManager& operator=(const ObjsTooltipsManager&) = delete;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float dt) override;
    // Packet 22 (bad click).
    void connect() override;

    // Hides the tooltip shown and asks for obj's; none only hides.
    void show_tooltip_for(const boost::shared_ptr<MaterialObj>& obj);

    const boost::weak_ptr<MaterialObj>& current_obj() const { return m_current_obj; }

private:
    void on_bad_click(const GameAction& packet);
    boost::shared_ptr<MaterialObj> obj_under_cursor() const;

    GamePacketClient m_client;
    // The expiry notifier reaches this manager only while it lives: a notifier shared with a
    // copy, or one the screen side still holds, may outlive it.
    boost::shared_ptr<ObjsTooltipsManager*> m_alive;
    boost::shared_ptr<TooltipManagerInterface> m_expiry_notifier;
    boost::weak_ptr<TooltipInterface> m_shown_tooltip;
    math::Point2<float> m_shown_at;
    boost::weak_ptr<MaterialObj> m_current_obj;
    math::Point2<float> m_last_cursor{-1.0f, -1.0f};
    // Nothing shows before the cursor has moved once.
    float m_last_move_time = std::numeric_limits<float>::infinity();
};

} // namespace tarvo::game::logic
