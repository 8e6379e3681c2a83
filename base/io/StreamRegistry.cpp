/*
 * Numbers objects and classes while a stream is written, and turns the numbers back into objects
 * and factories while it is read. write_reference and read_reference handle the object identifier,
 * then leave the class to write_factory and read_factory, whose layout differs between Registry1
 * and Registry2. A result of true tells the caller that the object's data comes next. Both sides
 * number classes from 1 in order of first appearance, so the reader must take them in the order
 * written. read_reference does not enter new objects itself; register_object does that.
 */
#include "base/io/StreamRegistry.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/StreamLog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace tarvo::io {

namespace {
// The addresses of these two variables are the tags, so their equal values do not matter, but they
// must stay separate objects.
const char g_object_kind = 0;
const char g_allocator_kind = 0;
constexpr std::int32_t max_factory_name_length = 4096;

int format_with_base(const ErrorInfo& info, int written, char* buffer, std::size_t size) {
    if (written < 0)
        written = 0;
    // A text that was cut off already fills the buffer: 40 characters wanted with size 16 leave 15
    // and the zero.
    if (std::size_t(written) >= size)
        return size ? int(size) - 1 : 0;
    // The qualified call skips virtual dispatch; a plain info.format would come back to the
    // derived format and recurse without end.
    return written + info.ErrorInfo::format(buffer + written, size - written);
}
} // namespace

const void* object_kind() {
    return &g_object_kind;
}
const void* allocator_block_kind() {
    return &g_allocator_kind;
}
const void* block_kind_of(const AbstractFactory* factory) {
    return factory ? factory->block_kind() : allocator_block_kind();
}

int InvalidFactoryNameLengthError::format(char* buffer, std::size_t size) const {
    if (!size)
        return 0;
    const int n = std::snprintf(buffer, size, "Invalid factory name length (%d).", int(m_length));
    return format_with_base(*this, n, buffer, size);
}

int InvalidFactoryIdError::format(char* buffer, std::size_t size) const {
    if (!size)
        return 0;
    const int n = std::snprintf(buffer, size,
                                "Invalid factory id (%d) while loading object. There are %d "
                                "factories loaded at this time.",
                                int(m_index), int(m_count));
    return format_with_base(*this, n, buffer, size);
}

Registry::Registry() {
    new_generation();
}

void Registry::new_generation() {
    // One counter serves all registries, so a number kept from one does not match another's.
    static std::atomic<std::uint64_t> counter{0};
    m_generation = ++counter;
}

void BasicRegistry::clear_objects() {
    new_generation();
    m_objects_read.clear();
    m_objects_read_dense.clear();
    m_objects_read_count = 0;
    m_objects_written.clear();
    // Identifier 0 stands for null and 1 for an unshared object, so numbering starts at 2.
    m_next_id = 2;
}

void BasicRegistry::clear_factories() {
    m_factories.clear();
    m_classes_written.clear();
    // Holds pointers to entries of m_classes_written, so it must be emptied together with it.
    m_class_by_address.clear();
}

// Null writes 0 and a known object its old identifier, both without a class and with result false.
// An unshared object writes 1 and a new one the next identifier, each followed by the class. The
// first new object gets 2; written again, it is just 2. A failed write gives false as well, so
// false alone does not prove success.
bool BasicRegistry::write_reference(OStream& out, const void* object, const char* class_name,
                                    bool unshared) {
    std::uint32_t id = 0;
    bool known = false;
    m_last_written_id = 0;
    if (unshared) {
        id = 1;
    } else if (object) {
        const std::uint32_t* written = m_objects_written.find(object);
        known = written != nullptr;
        id = known ? *written : m_next_id;
    }
    if (!write_pod4(out, id) || out.fail())
        return false;
    m_last_written_id = id;
    if (!unshared && (!object || known))
        return false;
    if (!write_factory(out, class_name))
        return false;
    // Recorded only after the class went out: if that fails, the object stays unknown and its
    // identifier is not used up.
    if (!unshared) {
        m_objects_written[object] = id;
        advance_id();
    }
    return true;
}

// Neither looks an object up nor enters one in m_objects_written, so this call does not let
// write_reference recognise the object later. m_last_written_id stays 0 until the class is written
// too.
bool BasicRegistry::write_new_reference(OStream& out, const char* class_name) {
    m_last_written_id = 0;
    const std::uint32_t id = m_next_id;
    if (!write_pod4(out, id) || out.fail() || !write_factory(out, class_name))
        return false;
    m_last_written_id = id;
    advance_id();
    return true;
}

// False covers null, an object read before and a failed read; id is 0 for null and when the
// identifier cannot be read. True does not promise a factory: pair.factory may still be null.
bool BasicRegistry::read_reference(IStream& in, ReferencePair& pair, std::uint32_t& id) {
    id = 0;
    std::uint32_t value = 0;
    if (!read_pod4(in, value) || in.fail() || value == 0)
        return false;
    id = value;
    if (value != 1) {
        if (const ReadEntry* entry = read_entry(value)) {
            pair.object = entry->object;
            pair.kind = entry->kind;
            return false;
        }
    }
    // A factory preset by the caller wins, but the class in the stream is still read, which keeps
    // the position and the class numbering right.
    const bool required = pair.factory == nullptr;
    const AbstractFactory* factory = read_factory(in, required);
    if (required)
        pair.factory = factory;
    return true;
}

bool BasicRegistry::find_read(std::uint32_t id, ReferencePair& pair) const {
    const ReadEntry* entry = id > 1 ? read_entry(id) : nullptr;
    if (!entry)
        return false;
    pair.object = entry->object;
    pair.kind = entry->kind;
    return true;
}

// The result points into the tables. Registering an object can move the entries, so use it before
// that.
const BasicRegistry::ReadEntry* BasicRegistry::read_entry(std::uint32_t id) const {
    if (id < m_objects_read_dense.size() && m_objects_read_dense[id].used)
        return &m_objects_read_dense[id];
    return m_objects_read.find(id);
}

void BasicRegistry::register_object(void* object, std::uint32_t id, const void* kind) {
    if (id == 1)
        return;
    const ReadEntry entry{object, kind, true};
    // An identifier entered in the map stays there. One that named other data no longer
    // names it: readers that kept it must not take it for that data.
    if (ReadEntry* listed = m_objects_read.find(id)) {
        new_generation();
        *listed = entry;
        return;
    }
    // Ties the vector's size to the number of objects read, so one large identifier cannot blow it
    // up. With none read, 1023 goes into the vector and 5000 into the map; with 100 read the limit
    // is 1224.
    const std::size_t dense_limit = 2 * m_objects_read_count + 1024;
    if (id < m_objects_read_dense.size() || id < dense_limit) {
        // Grown to the room already there (within the limit), so that a run of new
        // identifiers resizes once per reallocation rather than once per identifier.
        if (id >= m_objects_read_dense.size())
            m_objects_read_dense.resize(std::max<std::size_t>(
                std::size_t(id) + 1, std::min(m_objects_read_dense.capacity(), dense_limit)));
        ReadEntry& slot = m_objects_read_dense[id];
        // An empty slot named nothing before, so only overwriting a used one calls for a new
        // generation.
        if (!slot.used)
            ++m_objects_read_count;
        else
            new_generation();
        slot = entry;
        return;
    }
    m_objects_read[id] = entry;
    ++m_objects_read_count;
}

void BasicRegistry::expect_read_ids(std::size_t count) {
    // Writers hand identifiers out in sequence: the next ones follow the highest read.
    const std::size_t want = m_objects_read_dense.size() + count;
    if (want > m_objects_read_dense.capacity())
        m_objects_read_dense.reserve(want);
}

void BasicRegistry::unregister_object(std::uint32_t id) {
    if (id == 1)
        return;
    // Readers that kept identifiers read must not take this one for its old data.
    new_generation();
    if (m_objects_read.erase(id)) {
        --m_objects_read_count;
    } else if (id < m_objects_read_dense.size() && m_objects_read_dense[id].used) {
        // The slot is emptied, not removed, because its position is the identifier.
        m_objects_read_dense[id] = ReadEntry{};
        --m_objects_read_count;
    }
}

bool BasicRegistry::skip_reference(IStream&) {
    return false;
}

std::int32_t BasicRegistry::written_class_index(const char* class_name) const {
    if (!class_name)
        class_name = "";
    // The address is only a shortcut: the same memory may hold another name by now, so the text is
    // compared as well.
    if (const auto* const* entry = m_class_by_address.find(class_name))
        if (std::strcmp((*entry)->first.c_str(), class_name) == 0)
            return (*entry)->second;
    auto it = m_classes_written.find(class_name);
    if (it == m_classes_written.end())
        return 0;
    m_class_by_address[class_name] = &*it;
    return it->second;
}

std::int32_t BasicRegistry::add_written_class(const char* class_name) {
    // Counts from 1, since written_class_index uses 0 for a class not yet written.
    const std::int32_t index = std::int32_t(m_classes_written.size()) + 1;
    m_class_by_address[class_name] = &*m_classes_written.emplace(class_name, index).first;
    return index;
}

const AbstractFactory* BasicRegistry::invalid_index(IStream& in, std::int32_t index) {
    io_error_log().record() << "Invalid factory id (" << index
                            << ") while loading object. There are " << factory_count()
                            << " factories loaded at the time." << std::endl;
    InvalidFactoryIdError info(index, factory_count());
    in.setstate(state_fail, info);
    return nullptr;
}

const AbstractFactory* BasicRegistry::read_factory_name(IStream& in, std::int32_t length,
                                                        bool required) {
    if (length < 1 || length > max_factory_name_length) {
        io_error_log().record() << "Invalid factory name length (" << length << ")." << std::endl;
        InvalidFactoryNameLengthError info(length);
        in.setstate(state_fail, info);
        return nullptr;
    }
    // One byte longer than the longest name and filled with zeros, so the name is terminated at
    // any accepted length.
    char name[max_factory_name_length + 1] = {};
    if (!in.read_raw(name, std::size_t(length)) || in.fail()) {
        io_error_log().record() << "Reading factory name failed." << std::endl;
        return nullptr;
    }
    const AbstractFactory* factory = find_factory(name);
    // Unknown classes are entered too, as null. If the first of two names has no factory, the
    // second must still be number 2, as the writer counted it.
    m_factories.push_back(factory);
    if (!factory && required)
        io_warning_log().record() << "`" << name << "' factory not found." << std::endl;
    return factory;
}

namespace {
[[noreturn]] void throw_empty_name(const char* function, bool failure) {
    const SourceLocation where{__FILE__, __LINE__, function};
    const char* message = "Invalid attempt to store empty factory name.";
    if (failure) {
        Failure e(message);
        if (report_throw(where, e))
            break_into_debugger();
        throw e;
    }
    Exception e(message);
    if (report_throw(where, e))
        break_into_debugger();
    throw e;
}

// Writes the length and the characters without a terminating zero; the reader adds its own.
bool write_class_name(OStream& out, const char* class_name) {
    const std::int32_t length = std::int32_t(std::strlen(class_name));
    return write_pod4(out, length) && !out.fail() && out.write_raw(class_name, length) &&
           !out.fail();
}
} // namespace

// A new class is written as 0, length and name, a known one as its index: "Node" gives 0, 4,
// "Node" the first time and 1 after that.
bool Registry2::write_factory(OStream& out, const char* class_name) {
    const std::int32_t index = written_class_index(class_name);
    if (index == 0) {
        if (!class_name || !*class_name)
            throw_empty_name("tarvo::io::Registry2::write_factory", false);
        if (write_pod4(out, std::int32_t(0)) && !out.fail() && write_class_name(out, class_name)) {
            add_written_class(class_name);
            return true;
        }
        io_error_log().record() << "Failed to write factory name." << std::endl;
        return false;
    }
    if (write_pod4(out, index) && !out.fail())
        return true;
    io_error_log().record() << "Failed to write factory id." << std::endl;
    return false;
}

const AbstractFactory* Registry2::read_factory(IStream& in, bool required) {
    std::int32_t value = 0;
    if (!read_pod4(in, value) || in.fail())
        return nullptr;
    if (value != 0) {
        // Compared unsigned, so one test refuses negative values as well: -1 becomes 4294967295,
        // far above the count.
        if (std::uint32_t(value) <= std::uint32_t(factory_count()))
            return factory_at(std::uint32_t(value));
        return invalid_index(in, value);
    }
    std::int32_t length = 0;
    if (!read_pod4(in, length) || in.fail()) {
        io_error_log().record() << "Failed to read factory name length." << std::endl;
        return nullptr;
    }
    return read_factory_name(in, length, required);
}

// A new class is written as length and name, a known one as 0 and its index: "Node" gives 4,
// "Node", then 0, 1. The 0 is free as a mark because empty names are refused.
bool Registry1::write_factory(OStream& out, const char* class_name) {
    const std::int32_t index = written_class_index(class_name);
    if (index == 0) {
        if (!class_name || !*class_name)
            throw_empty_name("tarvo::io::Registry1::write_factory", true);
        if (write_class_name(out, class_name)) {
            add_written_class(class_name);
            return true;
        }
        io_error_log().record() << "Failed to write factory name." << std::endl;
        return false;
    }
    if (write_pod4(out, std::int32_t(0)) && !out.fail() && write_pod4(out, index) && !out.fail())
        return true;
    io_error_log().record() << "Failed to write factory id." << std::endl;
    return false;
}

const AbstractFactory* Registry1::read_factory(IStream& in, bool required) {
    std::int32_t value = 0;
    if (!read_pod4(in, value) || in.fail())
        return nullptr;
    // Negative values go this way too; read_factory_name refuses them as lengths.
    if (value != 0)
        return read_factory_name(in, value, required);
    std::int32_t index = 0;
    if (!read_pod4(in, index) || in.fail()) {
        io_error_log().record() << "Failed to read factory id." << std::endl;
        return nullptr;
    }
    if (index >= 1 && index <= factory_count())
        return factory_at(std::uint32_t(index));
    return invalid_index(in, index);
}

} // namespace tarvo::io
