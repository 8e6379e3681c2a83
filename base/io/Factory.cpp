/*
 * Keeps factories listed by name and raises factory errors. A factory enters the registry through
 * register_name and leaves it in its destructor; a second one under the same name hides the first
 * and links to it through m_hidden. The public throw functions go through throw_factory, which
 * reports the error before throwing it.
 */
#include "base/io/Factory.h"

#include <cstdio>

namespace tarvo {

const void* refs_block_kind() {
    // Only the address serves as the identity; it is the same on each call.
    static const char kind = 0;
    return &kind;
}

// If A and then B register one name, destroying B makes A visible again. A factory that is not the
// visible entry leaves the table alone.
AbstractFactory::~AbstractFactory() {
    if (m_name.empty())
        return;
    FactoryRegistry& registry = factory_registry();
    auto it = registry.find(m_name);
    if (it == registry.end() || it->second != this)
        return;
    if (m_hidden)
        it->second = m_hidden;
    else
        registry.erase(it);
}

void AbstractFactory::register_name(const std::string& name) {
    m_name = name;
    FactoryRegistry& registry = factory_registry();
    auto it = registry.find(name);
    if (it == registry.end()) {
        m_hidden = nullptr;
        registry.emplace(name, this);
    } else {
        m_hidden = it->second;
        it->second = this;
    }
}

namespace {
std::string factory_message(const std::string& text) {
    return "Factory<" + text + "> not found";
}
} // namespace

FactoryExc::FactoryExc(const std::string& text)
    : Exception(factory_message(text).c_str()), m_text(text) {}

void FactoryExc::default_message(char* buffer) const noexcept {
    std::snprintf(buffer, message_size, "Factory<%s> not found", m_text.c_str());
}

namespace {
[[noreturn]] void throw_factory(const FactoryExc& e) {
    SourceLocation where{__FILE__, __LINE__, "tarvo::throw_factory_exception"};
    if (report_throw(where, e))
        break_into_debugger();
    // The thrown copy has the static type FactoryExc, so a Message arrives as a FactoryExc too,
    // with an empty m_text.
    throw e;
}
} // namespace

void throw_factory_exception(const std::string& text) {
    throw_factory(FactoryExc(text));
}

void throw_factory_exception(const char* text) {
    throw_factory(FactoryExc(text ? text : ""));
}

void throw_factory_message(const char* message) {
    // The copy operation of a block factory has a message of its own.
    struct Message : FactoryExc {
        explicit Message(const char* text) : FactoryExc("") {
            std::snprintf(m_message, message_size, "%s", text);
        }
    };
    throw_factory(Message(message));
}

} // namespace tarvo
