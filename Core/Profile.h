#pragma once
// A profile: one player of the game, a name and one property object per property class, keyed
// by the class's stored name. Saved in the profiles file as a stream object.
#include "base/io/Object.h"

#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace tarvo::game::core {

// The base of the objects a profile keeps; each class names its key as T::type_name.
class ProfileProperty : public io::Object {};

class Profile : public io::Object {
public:
    using PropertyPtr = boost::shared_ptr<ProfileProperty>;
    using Properties = std::map<std::string, PropertyPtr>;

    Profile() = default;
    explicit Profile(const std::string& name) : m_name(name) {}
    // The copy shares the property objects.
    Profile(const Profile&) = default;
    Profile& operator=(const Profile&) = default;

    void write(io::OStream& out) const override;
    // A property whose object is of another class than its key names fails the stream.
    void read(io::IStream& in) override;

    const std::string& name() const { return m_name; }
    const Properties& properties() const { return m_properties; }

    template <class T> boost::shared_ptr<T> property() const {
        const auto found = m_properties.find(T::type_name);
        return found == m_properties.end() ? boost::shared_ptr<T>()
                                           : boost::dynamic_pointer_cast<T>(found->second);
    }
    template <class T> bool has_property() const { return m_properties.count(T::type_name) != 0; }
    template <class T> void set_property(const boost::shared_ptr<T>& value) {
        m_properties[T::type_name] = value;
    }

private:
    Properties m_properties;
    std::string m_name;
};

} // namespace tarvo::game::core
