#pragma once
// The private part of MaterialObj, shared by its two source files only.
#include "logic/scene/MaterialObj.h"
#include "logic/scene/TooltipInterface.h"

#include <boost/make_shared.hpp>

#include <list>
#include <map>

namespace tarvo::game::logic {

struct MaterialObj::Impl {
    struct TooltipRecord {
        unsigned times_shown = 0;
        bool shown = false;
        float closed_time = 0;
    };
    struct PendingState {
        boost::weak_ptr<MaterialObj> obj;
        std::int32_t state = 0;
    };

    explicit Impl(MaterialObj* o) : owner(o), alive(boost::make_shared<Impl*>(this)) {}
    void copy_from(const Impl& other) {
        states_stats = other.states_stats;
        pending = other.pending;
    }

    void apply_state(std::int32_t state);
    void show_tooltip(const ObjActionTooltip* action);
    void on_tooltip_expired(const ObjActionTooltip* action, unsigned times_num);
    void on_mini_game_finished(BasicStrDup<char> mini_game_id, bool won);

    MaterialObj* owner;
    std::map<const ObjActionTooltip*, TooltipRecord> tooltips;
    boost::shared_ptr<TooltipManagerInterface> tooltip_holder;
    boost::weak_ptr<TooltipInterface> open_tooltip;
    std::vector<PresentationStats> states_stats;
    std::list<PendingState> pending;
    // Callbacks handed to the screen side hold a weak copy: a part that is gone is not called.
    boost::shared_ptr<Impl*> alive;
};

} // namespace tarvo::game::logic
