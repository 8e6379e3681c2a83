/*
 * Maps stored names to factories and C++ types to stored names. Readers go from a name to a
 * factory with find_factory, while copies start from an object, whose dynamic type gives the name
 * to look up. Both maps are function-local statics, so static initialisers in other sources can
 * fill them in any order.
 */
#include "base/io/FactoryRegistry.h"

#include "base/io/Object.h"

#include <atomic>
#include <cstring>
#include <typeindex>

namespace tarvo {

FactoryRegistry& factory_registry() {
    static FactoryRegistry registry;
    return registry;
}

AbstractFactory* find_factory(const std::string& name) {
    FactoryRegistry& registry = factory_registry();
    auto it = registry.find(name);
    if (it != registry.end())
        return it->second;
    // The exact spelling was tried first, so a factory registered under a long name wins over the
    // shortened one.
    std::string shortened = name;
    if (shorten_factory_name(shortened)) {
        it = registry.find(shortened);
        if (it != registry.end())
            return it->second;
    }
    return nullptr;
}

AbstractFactory* find_factory(const char* name) {
    return find_factory(std::string(name ? name : ""));
}

// The steps run in table order over the whole name: "class tarvo::graphics::direct3d::X" becomes
// "class tarvo::g::d3d::X". Each search resumes behind the replacement, and the answer tells
// whether anything was rewritten.
bool shorten_factory_name(std::string& name) {
    static const char* const table[][2] = {
        {"windows::", "win::"},    {"graphics::", "g::"},   {"mathematics::", "math::"},
        {"scene_graph::", "sg::"}, {"direct3d::", "d3d::"},
    };
    bool changed = false;
    for (const auto& step : table) {
        const std::size_t from_size = std::strlen(step[0]);
        const std::size_t to_size = std::strlen(step[1]);
        for (std::size_t at = name.find(step[0]); at != std::string::npos;
             at = name.find(step[0], at + to_size)) {
            name.replace(at, from_size, step[1]);
            changed = true;
        }
    }
    return changed;
}

namespace {
std::unordered_map<std::type_index, const char*>& class_names() {
    static std::unordered_map<std::type_index, const char*> names;
    return names;
}
// Constant-initialised, so it is ready before any static initialiser registers a name.
std::atomic<std::uint64_t> g_class_names_generation{1};
} // namespace

// The table keeps the pointer, not the text, so the name must outlive its entry.
void register_class_name(const std::type_info& type, const char* name) {
    // The first name of a type stays its stored name; later factories are aliases.
    class_names().emplace(std::type_index(type), name);
    ++g_class_names_generation;
}

void unregister_class_name(const std::type_info& type, const char* name) {
    auto& names = class_names();
    auto it = names.find(std::type_index(type));
    // Compared by address: an alias registered with another pointer does not remove the first
    // name.
    if (it != names.end() && it->second == name)
        names.erase(it);
    ++g_class_names_generation;
}

std::uint64_t class_names_generation() {
    return g_class_names_generation.load(std::memory_order_relaxed);
}

const char* registered_class_name(const std::type_info& type) {
    auto& names = class_names();
    auto it = names.find(std::type_index(type));
    return it == names.end() ? "" : it->second;
}

const char* class_name_of(const io::Object& object) {
    return registered_class_name(typeid(object));
}

} // namespace tarvo
