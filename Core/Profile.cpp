/*
 * Writes a profile as a version, its name, a property count and then pairs of class name and
 * object, and reads it back in that order. Each key is checked against its object's class, because
 * the typed lookups in the class go by that name.
 */
#include "Core/Profile.h"

#include "base/io/Containers.h"
#include "base/io/FactoryRegistry.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"

#include <cstring>

namespace tarvo::game::core {

namespace {

constexpr std::int32_t profile_version = 0;

} // namespace

void Profile::write(io::OStream& out) const {
    io::write_pod4(out, profile_version);
    out.write_string(m_name);
    io::write_pod4(out, std::int32_t(m_properties.size()));
    for (const auto& [key, property] : m_properties) {
        if (!out.good())
            return;
        out.write_string(key);
        io::write_shared(out, property);
    }
}

void Profile::read(io::IStream& in) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    in.read_string(m_name);
    // Reading replaces the old properties. If the count is refused, the profile is left with the
    // new name and no properties.
    m_properties.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        std::string key;
        in.read_string(key);
        PropertyPtr property;
        io::read_shared(in, property);
        // Tested before the class check, since after a failed read the key and the object mean
        // nothing.
        if (in.fail())
            return;
        // The key is what the session asks for: it must name the object's class.
        if (!property || std::strcmp(class_name_of(*property), key.c_str()) != 0) {
            in.fail_with("A profile property of another class than its key names.");
            return;
        }
        // If a key occurs twice, the later object replaces the earlier one.
        m_properties[key] = property;
    }
}

} // namespace tarvo::game::core
