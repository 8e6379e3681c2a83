/*
 * Reads plain values, strings, objects and memory blocks from a stream buffer, taking ready bytes
 * straight from the get area and falling back to sgetn. An object or block starts with a reference
 * that the registry resolves: a known identifier yields the existing pointer, a fresh one leads to
 * a body that is read and registered. Failure is kept in the stream state, so raw reads deliver
 * nothing after it. read_header comes first, since it picks the registry and the flag that says
 * whether bodies carry lengths.
 */
#include "base/io/IStream.h"

#include "base/io/Allocator.h"
#include "base/io/BufferAreas.h"
#include "base/io/Factory.h"
#include "base/io/StreamLog.h"
#include "base/io/StreamRegistry.h"
#include "base/log/Log.h"

#include <cstring>
#include <platform/os/CodePage.h>

namespace tarvo::io {

namespace {
const char magic[] = "tarvo::io::Stream";
constexpr std::size_t magic_size = sizeof(magic) - 1;
const std::streampos invalid_position = std::streampos(std::streamoff(-1));

// Memory for blocks read without a factory.
void* allocate_block(std::size_t size) {
    return Allocator::allocate(size ? size : 1);
}
void free_block(void* block) {
    Allocator::deallocate(block);
}
} // namespace

IStream::IStream(std::streambuf* buffer, Registry* registry) {
    init(buffer, registry);
}

IStream::IStream(NoInit) {}

IStream::~IStream() {
    // The legacy registry goes with this stream; the stream must not keep pointing at it.
    if (m_legacy)
        set_registry(nullptr);
}

namespace {
using GetArea = BufferAreas;
constexpr std::size_t max_direct_read = max_direct_move;
} // namespace

std::size_t IStream::read_available(void* destination, std::size_t count,
                                    void (*short_read)(void*, std::size_t), void* context) {
    if (rdstate() & ~state_soft) {
        setstate(state_fail);
        return 0;
    }
    std::streambuf* buffer = rdbuf();
    if (!buffer) {
        setstate(state_bad | state_fail);
        return 0;
    }
    if (count <= max_direct_read && GetArea::ready(*buffer) >= count) {
        if (count > 0)
            std::memcpy(destination, GetArea::next(*buffer), count);
        GetArea::skip(*buffer, count);
        return count;
    }
    std::streamsize got = 0;
    try {
        got = buffer->sgetn(static_cast<char*>(destination), std::streamsize(count));
    } catch (...) {
        add_state_bits(state_bad | state_fail);
        throw;
    }
    if (got < std::streamsize(count)) {
        const std::size_t came = got > 0 ? std::size_t(got) : 0;
        // The callback runs before setstate, since a throwing mask would leave no later chance to
        // hand over the partial count.
        if (short_read)
            short_read(context, came);
        setstate(state_eof | state_fail);
        return came;
    }
    return count;
}

// The stored form is a four-byte length and then that many bytes. A length of -1 leaves the target
// empty, as 0 does, without failing the stream.
void IStream::read_string(std::string& target) {
    target.clear();
    std::int32_t length = 0;
    if (!read_pod4(*this, length) || fail() || length == -1)
        return;
    if (!check_length(length, 1, "String length"))
        return;
    std::streambuf* buffer = rdbuf();
    if (buffer && std::size_t(length) <= max_direct_read &&
        GetArea::ready(*buffer) >= std::size_t(length)) {
        target.assign(GetArea::next(*buffer), std::size_t(length));
        GetArea::skip(*buffer, std::size_t(length));
        return;
    }
    target.resize(std::size_t(length));
    if (length != 0)
        read_raw(&target[0], std::size_t(length));
}

void IStream::read_wstring(std::wstring& target) {
    target.clear();
    std::int32_t count = 0;
    if (!read_pod4(*this, count) || fail() || count == -1)
        return;
    if (!check_length(count, 2, "Wide string length"))
        return;
    // The count is in two-byte UTF-16 units, not characters: a count of 3 reads 6 bytes, and a
    // character outside the basic plane takes two units.
    std::string bytes(std::size_t(count) * 2, '\0');
    if (count != 0 && !read_raw(&bytes[0], bytes.size()))
        return;
    target = os::utf16le_bytes_to_wide(bytes);
}

Object* IStream::read_object(const AbstractFactory* factory) {
    return read_object(factory, nullptr, typeid(Object));
}

void IStream::wrong_type(const char* class_name, const std::type_info& expected) {
    const char* want = registered_class_name(expected);
    if (!*want)
        want = type_name(expected);
    const std::string text =
        std::string("Object of class '") + class_name + "' is not a '" + want + "'.";
    fail_with(text.c_str());
}

// A known or null reference ends without a body, a fresh one with a factory builds an object, and
// a fresh one without a factory skips the body. Failed and skipped reads return null too, so only
// the stream state tells them from a stored null.
Object* IStream::read_object(const AbstractFactory* factory, ObjectCheck check,
                             const std::type_info& expected) {
    Registry& reg = registry();
    ReferencePair pair;
    pair.factory = factory;
    std::uint32_t id = 0;
    m_last_new = nullptr;
    m_last_reference_id = 0;
    if (!reg.read_reference(*this, pair, id)) {
        m_last_reference_id = id;
        if (!pair.object)
            return nullptr;
        // The pointer comes as void*, so its kind must be confirmed before the cast; the type
        // check below would otherwise look for a vtable in raw bytes.
        if (pair.kind != object_kind()) {
            fail_with("Object reference names a memory block.");
            return nullptr;
        }
        Object* object = static_cast<Object*>(pair.object);
        prefetch_shared_entry(object);
        if (check && !check(object)) {
            wrong_type(class_name_of(*object), expected);
            return nullptr;
        }
        return object;
    }
    const AbstractFactory* use = factory ? factory : pair.factory;
    if (!use) {
        if (skip_object_body()) {
            // Null is registered so that the identifier is known when a later reference names it.
            // The soft bit marks the loss but lets reading go on.
            reg.register_object(nullptr, id, object_kind());
            io_warning_log().record() << "Object skipped." << std::endl;
            setstate(state_soft);
        }
        return nullptr;
    }
    if (!use->makes_objects()) {
        fail_with("Object reference names a factory of memory blocks.");
        return nullptr;
    }
    // Set after the body, whose own references pass through here.
    Object* object = read_object_body(*use, id, check, &expected);
    m_last_reference_id = id;
    return object;
}

bool IStream::peek_reference_pair(std::uint32_t (&ids)[2]) {
    std::streambuf* buffer = rdbuf();
    if (!good() || !buffer || GetArea::ready(*buffer) < sizeof ids)
        return false;
    std::memcpy(ids, GetArea::next(*buffer), sizeof ids);
    return true;
}

// Valid only right after peek_reference_pair returned true, as neither the buffer nor the ready
// count is checked again. The second identifier counts as the last one read.
void IStream::skip_reference_pair(const std::uint32_t (&ids)[2]) {
    GetArea::skip(*rdbuf(), sizeof ids);
    m_last_new = nullptr;
    m_last_reference_id = ids[1];
}

void IStream::discard_failed_object(Object* object, std::uint32_t id,
                                    const AbstractFactory& factory) {
    // Unregistered before it is destroyed, so no identifier leads to freed memory. Errors here are
    // swallowed because read_object_body calls this while handling another exception, which it
    // must rethrow.
    try {
        registry().unregister_object(id);
    } catch (...) {
    }
    // An object that a shared owner took while it was read belongs to that owner now.
    if (!has_shared_owner(object))
        factory.destroy_obj(object);
}

void IStream::discard_new_object() {
    Object* object = m_last_new;
    m_last_new = nullptr;
    if (object)
        discard_failed_object(object, m_last_new_id, *m_last_new_factory);
}

// When reading the body throws, the object is taken back. When it merely leaves the stream failed,
// the object stays registered and is returned, so callers must look at the stream state too.
Object* IStream::read_object_body(const AbstractFactory& factory, std::uint32_t id,
                                  ObjectCheck check, const std::type_info* expected) {
    std::int32_t length = 0;
    if (flags() & flag_body_lengths) {
        if (!read_pod4(*this, length) || fail())
            return nullptr;
    }
    if (m_depth >= max_object_depth) {
        fail_with("Objects are nested too deeply.");
        return nullptr;
    }
    // Taken after the length field, because the stored length covers the body alone.
    const std::streampos start = tellg();
    Object* object = static_cast<Object*>(factory.create_obj());
    prefetch_shared_entry(object);
    // Checked before registration, so a rejected object can be destroyed without leaving an entry
    // behind.
    if (check && !check(object)) {
        factory.destroy_obj(object);
        wrong_type(factory.name().c_str(), *expected);
        return nullptr;
    }
    // Registered before its body, so references to it from inside resolve to it.
    registry().register_object(object, id, object_kind());
    // A guard rather than a plain decrement, so that the depth also drops back when read throws;
    // otherwise a caught failure would use up part of the limit for good.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    };
    try {
        {
            Nesting nesting(m_depth);
            object->read(*this);
        }
        check_body_length(length, start, factory);
    } catch (...) {
        discard_failed_object(object, id, factory);
        throw;
    }
    // Set only now, as objects read inside the body overwrote these three. The factory is kept by
    // address, so it must outlive a later discard_new_object.
    m_last_new = object;
    m_last_new_id = id;
    m_last_new_factory = &factory;
    return object;
}

void IStream::check_body_length(std::int32_t length, std::streampos start,
                                const AbstractFactory& factory) {
    if (!(flags() & flag_body_lengths))
        return;
    const std::streampos end = tellg();
    // An unknown position counts as -1, which matches a stored length of -1. A body from 100 to
    // 140 consumes 40: a stored 40 passes, 48 is logged as too little loaded and 32 as too much.
    const std::streamoff consumed =
        (start == invalid_position || end == invalid_position) ? -1 : std::streamoff(end - start);
    if (consumed == length)
        return;
    log_error_channel.record() << "Object: " << factory.name() << " - "
                               << (consumed > length ? "loaded more than must"
                                                     : "loaded less than must")
                               << std::endl;
    setstate(state_bad | state_fail);
}

bool IStream::skip_object_body() {
    std::int32_t length = 0;
    if (!read_pod4(*this, length) || fail())
        return false;
    return skip_bytes(length);
}

bool IStream::skip_bytes(std::int32_t count) {
    const char* error = nullptr;
    if (!(flags() & flag_body_lengths)) {
        error = "Failed to skip object.";
    } else if (count == -1) {
        error = "Data length is not available for skipping.";
    } else {
        // A negative remainder sets no limit, and then the seek alone decides. Otherwise a count
        // of 50 with 20 bytes left is refused before seeking.
        const std::int64_t left = remaining();
        std::streambuf* buffer = rdbuf();
        if (count < 0 || (left >= 0 && count > left) || !buffer ||
            buffer->pubseekoff(count, std::ios_base::cur, std::ios_base::in) == invalid_position)
            error = "Seek failed while skipping data.";
    }
    if (!error)
        return true;
    io_error_log().record() << error << std::endl;
    setstate(state_fail);
    return false;
}

void* IStream::read_shared_buffer(const AbstractFactory* factory) {
    Registry& reg = registry();
    ReferencePair pair;
    pair.factory = factory;
    std::uint32_t id = 0;
    m_last_reference_id = 0;
    const bool fresh = reg.read_reference(*this, pair, id);
    m_last_reference_id = id;
    if (!fresh) {
        if (pair.object && pair.kind != block_kind_of(factory)) {
            fail_with("Memory block reference names data of another kind.");
            return nullptr;
        }
        return pair.object;
    }
    const AbstractFactory* use = factory ? factory : pair.factory;
    // A class factory never supplies the memory of a raw block.
    if (use && use->block_size() == 0)
        use = nullptr;
    if (factory && use != factory) {
        fail_with("Memory block factory cannot make blocks.");
        return nullptr;
    }
    return read_buffer_body(use, id);
}

void* IStream::read_buffer_body(const AbstractFactory* factory, std::uint32_t id) {
    std::int32_t size = 0;
    if (!read_pod4(*this, size) || fail())
        return nullptr;
    if (factory && std::size_t(size) != factory->block_size()) {
        fail_with("Memory block size does not fit its class.");
        return nullptr;
    }
    if (!check_length(size, 1, "Memory block size"))
        return nullptr;
    void* memory = factory ? factory->create_obj() : allocate_block(std::size_t(size));
    auto release = [&] {
        if (factory)
            factory->destroy_obj(memory);
        else
            free_block(memory);
    };
    bool ok = false;
    try {
        ok = read_raw(memory, std::size_t(size));
    } catch (...) {
        release();
        throw;
    }
    if (!ok || fail()) {
        release();
        return nullptr;
    }
    if (factory)
        factory->block_loaded(memory);
    // Registered only once loaded, unlike an object, since raw bytes hold no references to resolve
    // to their own block; a failed read thus has nothing to unregister.
    registry().register_object(memory, id, block_kind_of(factory));
    return memory;
}

// Recognises a stream by its 17-byte magic followed by a flag word; anything else is rewound to
// where it began and read with a Registry1. The position is taken before the probe because that
// rewind needs it.
void IStream::read_header() {
    std::streambuf* buffer = rdbuf();
    const std::streampos start = (buffer && !fail())
                                     ? buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in)
                                     : invalid_position;
    if (start == invalid_position)
        flags(flags() & ~flag_body_lengths);
    if (m_legacy) {
        set_registry(nullptr);
        m_legacy.reset();
    }
    set_registry(nullptr);

    // Probe the first 4 bytes with only bad throwing: a short stream is a legacy stream.
    const int kept_state = rdstate();
    const int kept_mask = exceptions();
    exceptions(state_bad);
    char head[magic_size] = {};
    read_raw(head, 4);
    const bool probed = !fail();
    // State first, then the mask: with the caller's mask back in force, fail bits left from the
    // probe could throw.
    clear(kept_state);
    exceptions(kept_mask);

    if (probed && std::memcmp(head, magic, 4) == 0) {
        const std::streamsize got = buffer->sgetn(head + 4, std::streamsize(magic_size - 4));
        if (got < std::streamsize(magic_size - 4))
            setstate(got == 0 ? state_eof | state_fail : state_eof);
        if (got == std::streamsize(magic_size - 4) && std::memcmp(head, magic, magic_size) == 0) {
            std::int32_t word = 0;
            if (read_pod4(*this, word) && !fail()) {
                word &= ~flag_ignored;
                flags((flags() & ~flag_body_lengths) | word);
                const std::streampos here = tellg();
                // 17 bytes of magic and 4 of flags: a header starting at 0 gives 21, which seekg
                // adds to offsets from the beginning.
                m_header_length =
                    (here == invalid_position || start == invalid_position) ? 0 : here - start;
                return;
            }
        }
    }

    clear();
    m_legacy = std::make_unique<Registry1>();
    set_registry(m_legacy.get());
    flags(flags() & ~flag_body_lengths);
    if (!rdbuf() || start == invalid_position ||
        rdbuf()->pubseekpos(start, std::ios_base::in) == invalid_position) {
        TextualErrorInfo info("Failed to open legacy stream.");
        setstate(state_fail, info);
    }
}

std::streampos IStream::tellg() {
    if (!rdbuf() || fail())
        return invalid_position;
    return rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

std::streampos IStream::seekg(std::streampos position) {
    if (!rdbuf() || fail())
        return invalid_position;
    return rdbuf()->pubseekpos(position, std::ios_base::in);
}

std::streampos IStream::seekg(std::streamoff offset, std::ios_base::seekdir direction) {
    if (!rdbuf() || fail())
        return invalid_position;
    if (direction == std::ios_base::beg)
        offset += m_header_length;
    return rdbuf()->pubseekoff(offset, direction, std::ios_base::in);
}

// The last new object is forgotten along with the registry's entries, so a later
// discard_new_object cannot reach it. A legacy registry is emptied but stays attached.
void IStream::reset() {
    m_last_new = nullptr;
    free_shared_tables();
    registry().clear();
    m_header_length = 0;
}

} // namespace tarvo::io
