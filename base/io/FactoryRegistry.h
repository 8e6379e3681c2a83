#pragma once
// The process-wide tables of stored classes: factories by stored class name, and the stored
// name of each C++ type. Filled by static initialisers, read by the streams and copies.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace tarvo {

namespace io {
class Object;
}
class AbstractFactory;

using FactoryRegistry = std::unordered_map<std::string, AbstractFactory*>;
FactoryRegistry& factory_registry();

// The factory registered under the name; an older long-namespace spelling is shortened.
AbstractFactory* find_factory(const std::string& name);
AbstractFactory* find_factory(const char* name);

// Rewrites the long namespace words of older streams ("graphics::" -> "g::", ...).
bool shorten_factory_name(std::string& name);

// Stored class names are the Windows compiler's RTTI names ("class tarvo::io::MemBuf"),
// registered explicitly for each type; GCC's own type names never reach a stream. A type keeps
// the first name registered for it.
void register_class_name(const std::type_info& type, const char* name);
void unregister_class_name(const std::type_info& type, const char* name);
// The registered name, or "" when the type has none.
const char* registered_class_name(const std::type_info& type);
// The registered name of an object's dynamic class, or "".
const char* class_name_of(const io::Object& object);
// Changes with every registration and unregistration of a class name, so that a cache of
// names knows when to forget them.
std::uint64_t class_names_generation();

} // namespace tarvo
