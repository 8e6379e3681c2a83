#pragma once
// One reaction of an object state: when an event of its kind (and data) happens to the
// object, its action runs. Copies share the data objects.
#include "base/log/Log.h"
#include "logic/objects/ObjEvents.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

template <class Base> struct ReactionPart {
    // The data as T; empty, with the soft check, when it is of another class.
    template <class T> boost::shared_ptr<T> data() const {
        boost::shared_ptr<T> typed = boost::dynamic_pointer_cast<T>(m_data);
        if (!typed)
            soft_check("dynamic_cast<T*>(m_data.get())");
        return typed;
    }

    boost::shared_ptr<Base> m_data;
    std::int32_t type = -1;
};

// A new default payload of the kind; empty for a kind without one (or no kind).
boost::shared_ptr<ObjEventData> make_event_data(int type);
boost::shared_ptr<ObjActionData> make_action_data(int type);

struct ObjReaction {
    // False when the element holds no reaction (no event or action type): the list ends there.
    bool load_xml(const popcap::XmlAttributesReader& reader, const std::string& path);
    void save_xml(popcap::xml::Node& element) const;

    // True when the event that happened is the one this reaction waits for.
    bool matches(const ObjEvent& happened) const;

    ReactionPart<ObjEventData> event;
    ReactionPart<ObjActionData> action;
};

} // namespace tarvo::game::logic
