/*
 * Writes object streams: a header, then plain values, counted strings, and references that bring a
 * body or a block's bytes only when the registry asks for them. Plain data goes through write_raw,
 * which falls back to write_raw_through here. The registry keeps the last identifier written, and
 * a nested write may change it, so the writers copy it before they write any content.
 */
#include "base/io/OStream.h"

#include "base/io/BufferAreas.h"
#include "base/io/Object.h"
#include "base/io/StreamRegistry.h"

#include <cstring>
#include <platform/os/CodePage.h>

namespace tarvo::io {

namespace {
const char magic[] = "tarvo::io::Stream";
// One less than the array, so the terminating zero is not written.
constexpr std::size_t magic_size = sizeof(magic) - 1;
const std::streampos invalid_position = std::streampos(std::streamoff(-1));
} // namespace

OStream::OStream(std::streambuf* buffer, Registry* registry) {
    init(buffer, registry);
}

OStream::~OStream() = default;

// Reached whenever write_raw's quick copy did not apply, for whichever reason, so each condition
// is tested again and a missing buffer becomes a stream state.
bool OStream::write_raw_through(const void* source, std::size_t count) {
    if (!good())
        return false;
    std::streambuf* buffer = rdbuf();
    if (!buffer) {
        setstate(state_bad | state_fail);
        return false;
    }
    if (count <= max_direct_move && BufferAreas::room(*buffer) >= count) {
        if (count > 0)
            std::memcpy(BufferAreas::put_next(*buffer), source, count);
        BufferAreas::put_skip(*buffer, count);
        return true;
    }
    std::streamsize put = 0;
    try {
        put = buffer->sputn(static_cast<const char*>(source), std::streamsize(count));
    } catch (...) {
        // Marks the stream, then lets the buffer's own exception go on to the caller.
        add_state_bits(state_bad | state_fail);
        throw;
    }
    if (put < std::streamsize(count)) {
        setstate(state_eof | state_fail);
        return false;
    }
    return true;
}

void OStream::write_string(const char* characters, std::int32_t length) {
    if (write_pod4(*this, length) && length > 0)
        write_raw(characters, std::size_t(length));
}

void OStream::write_wstring(const char16_t* units, std::int32_t count) {
    if (write_pod4(*this, count) && count > 0)
        write_raw(units, std::size_t(count) * 2);
}

void OStream::write_wstring(const std::wstring& text) {
    const std::string bytes = os::wide_to_utf16le_bytes(text);
    // Counts code units, not characters: "abc" gives 6 bytes and a count of 3, while a surrogate
    // pair adds 2.
    const std::int32_t count = std::int32_t(bytes.size() / 2);
    if (write_pod4(*this, count) && count > 0)
        write_raw(bytes.data(), bytes.size());
}

std::uint32_t OStream::write_object(const Object* object, const char* class_name, bool unshared) {
    if (unshared && !object)
        throw_logic_error(TARVO_HERE, "An unshared object reference needs an object.");
    Registry& reg = registry();
    // False means that no body follows here, as for an object already written.
    if (!reg.write_reference(*this, object, class_name, unshared))
        return reg.last_written_id();
    // Taken before the body, whose own objects move the registry's last identifier on.
    const std::uint32_t id = reg.last_written_id();
    auto write_body = [&] {
        try {
            object->write(*this);
        } catch (...) {
            add_state_bits(state_bad | state_fail);
            throw;
        }
    };
    if (!(flags() & flag_body_lengths)) {
        write_body();
        return id;
    }
    // The body is framed in place: a placeholder, the body, then the length filled in.
    const std::streampos start = tellp();
    // With start at 100 the placeholder fills 100 to 103. A body of 20 bytes ends at 124, and 124
    // - 100 - 4 = 20 is then stored at 100.
    if (!write_pod4(*this, std::int32_t(-1)) || fail())
        return id;
    write_body();
    const std::streampos end = tellp();
    // After a failed body tellp answers -1, so this branch is taken too and the stored length
    // stays -1.
    if (start == invalid_position || end == invalid_position || seekp(start) == invalid_position) {
        setstate(state_soft);
        return id;
    }
    // Going back to end matters: the next write would otherwise land on the body.
    if (write_pod4(*this, std::int32_t(end - start - 4)) && !fail() &&
        seekp(end) == invalid_position)
        setstate(state_fail);
    return id;
}

std::uint32_t OStream::write_shared_buffer(const void* pointer, std::int32_t size,
                                           const char* class_name, bool unshared) {
    if (unshared && !pointer)
        throw_logic_error(TARVO_HERE, "An unshared block reference needs a block.");
    Registry& reg = registry();
    if (!reg.write_reference(*this, pointer, class_name, unshared))
        return reg.last_written_id();
    const std::uint32_t id = reg.last_written_id();
    if (write_pod4(*this, size) && size > 0)
        write_raw(pointer, std::size_t(size));
    return id;
}

// The registry gets no address, so writing the same data twice makes two blocks.
std::uint32_t OStream::write_private_buffer(const void* data, std::int32_t size,
                                            const char* class_name) {
    Registry& reg = registry();
    if (!reg.write_new_reference(*this, class_name))
        return 0;
    const std::uint32_t id = reg.last_written_id();
    if (write_pod4(*this, size) && size > 0)
        write_raw(data, std::size_t(size));
    return id;
}

void OStream::write_header() {
    std::streambuf* buffer = rdbuf();
    const std::streampos here =
        buffer ? buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::out) : invalid_position;
    // Lengths are filled in by seeking back. A buffer that cannot tell its position loses the flag
    // before the flags are stored, so the header agrees with what write_object does later.
    if (here == invalid_position)
        flags(flags() & ~flag_body_lengths);
    write_raw(magic, magic_size);
    write_pod4(*this, std::int32_t(flags()));
}

std::streampos OStream::tellp() {
    if (!rdbuf() || fail())
        return invalid_position;
    return rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::out);
}

std::streampos OStream::seekp(std::streampos position) {
    if (!rdbuf() || fail())
        return invalid_position;
    return rdbuf()->pubseekpos(position, std::ios_base::out);
}

void OStream::reset() {
    // Both go together, because the shared entries keep identifiers that hold only under the
    // registry's current generation.
    free_shared_tables();
    registry().clear();
}

} // namespace tarvo::io
