/*
 * Holds the error route of an object stream and the lifetime of its helpers. A stream starts bad
 * and has no buffer until init attaches one. setstate, clear and exceptions store the new state
 * first and go to throw_failure_ when a masked bit is set; that wraps the cause in an outer error
 * and throws it. check_length takes the same route, through fail_with, to refuse lengths the
 * buffer cannot supply. Registry and shared tables are made on demand; init, a change of registry
 * and the destructor release the tables.
 */
#include "base/io/Stream.h"

#include "base/io/FactoryRegistry.h"
#include "base/io/SharedRefs.h"
#include "base/io/StreamBufEx.h"
#include "base/io/StreamLog.h"
#include "base/io/StreamRegistry.h"

#include <cinttypes>
#include <cstdio>
#include <typeinfo>

namespace tarvo::io {

LogChannel& io_error_log() {
    static LogChannel channel("tarvo.io", log_bit_error);
    return channel;
}

LogChannel& io_warning_log() {
    static LogChannel channel("tarvo.io", log_bit_warning);
    return channel;
}

namespace {
// Appends to a bounded buffer; keeps the running length within the buffer.
void advance(int written, std::size_t size, int& length) {
    // snprintf returns the length the full text would have had, or a negative value on failure.
    // With size 10, length 4 and written 20, the sum 24 is cut to 9, where the terminating zero
    // stands.
    if (written > 0)
        length += written;
    if (length >= int(size))
        length = size ? int(size) - 1 : 0;
}
} // namespace

const char* Stream::Error::code_text(int code) {
    switch (code) {
    case 1:
        return "reading nq1 header failed";
    case 2:
        return "j5nq streams packed with qelzar are not supported";
    case 3:
        return "Encrypted j5nq streams are not supported";
    case 4:
        return "Unknown j5nq stream packer type";
    case 5:
        return "z_uncompress() failed while opening j5nq stream";
    default:
        return "";
    }
}

int Stream::Error::format(char* buffer, std::size_t size) const {
    if (!size)
        return 0;
    buffer[0] = 0;
    // Each part is written over the zero that ended the one before, so the parts form one string.
    int length = 0;
    if (m_code != 0)
        advance(std::snprintf(buffer, size, " %s", code_text(m_code)), size, length);
    if (m_stream && m_stream->extended_buffer())
        if (const ErrorInfo* info = m_stream->extended_buffer()->last_error())
            advance(info->format(buffer + length, size - length), size, length);
    advance(ErrorInfo::format(buffer + length, size - length), size, length);
    return length;
}

Stream::Stream() = default;

const char* Stream::text() const {
    return "";
}

Stream::~Stream() {
    free_shared_tables();
}

void Stream::take_buffer(std::streambuf* buffer, bool extended) {
    m_buffer = buffer;
    m_extended = extended ? dynamic_cast<StreamBufEx*>(buffer) : nullptr;
    m_sized = dynamic_cast<SizedStreamBuf*>(buffer);
}

void Stream::init(std::streambuf* buffer, Registry* registry) {
    free_shared_tables();
    take_buffer(buffer, false);
    // Passing the registry already in use keeps it, even one the stream made itself; resetting the
    // owner then would leave m_registry dangling.
    if (registry != m_registry) {
        m_own_registry.reset();
        m_registry = registry;
    }
    m_mask = default_exception_mask;
    // Assigned without the mask check: a null buffer leaves the stream bad, but init does not
    // throw for it.
    m_state = buffer ? 0 : state_bad;
    m_flags = default_flags;
}

void Stream::init_extended(std::streambuf* buffer, Registry* registry) {
    init(buffer, registry);
    take_buffer(buffer, true);
}

void Stream::setstate(int bits) {
    m_state = with_buffer_bit(m_state | bits);
    if (m_state & m_mask)
        throw_failure_(nullptr);
}

void Stream::setstate(int bits, const ErrorInfo& info) {
    m_state = with_buffer_bit(m_state | bits);
    if (m_state & m_mask)
        throw_failure_(&info);
}

// Under the default mask the setstate call throws, so callers get control back only when the mask
// leaves the set bits out.
void Stream::fail_with(const char* text) {
    io_error_log().record() << text << std::endl;
    TextualErrorInfo info(text);
    setstate(state_fail, info);
}

void Stream::clear(int state) {
    // Replaces the bits instead of adding to them. Without a buffer the bad bit comes straight
    // back, so clear() then throws under the default mask.
    m_state = with_buffer_bit(state);
    if (m_state & m_mask)
        throw_failure_(nullptr);
}

void Stream::exceptions(int mask) {
    m_mask = mask;
    // Applies the new mask at once: if a bit it names is already set, this call throws.
    clear(m_state);
}

std::streambuf* Stream::rdbuf(std::streambuf* buffer) {
    std::streambuf* previous = m_buffer;
    // The state is left alone: a stream that was bad for want of a buffer stays bad until clear is
    // called.
    take_buffer(buffer, true);
    return previous;
}

void Stream::set_registry(Registry* registry) {
    if (registry == m_registry)
        return;
    free_shared_tables();
    m_own_registry.reset();
    m_registry = registry;
}

Registry& Stream::make_registry() {
    m_own_registry = std::make_unique<Registry2>();
    m_registry = m_own_registry.get();
    return *m_registry;
}

stream::BoostRegistry& Stream::make_shared_refs() {
    m_shared_refs = std::make_unique<stream::BoostRegistry>();
    return *m_shared_refs;
}

std::set<boost::shared_ptr<void>>& Stream::keep_alive() {
    if (!m_keep_alive)
        m_keep_alive = std::make_unique<std::set<boost::shared_ptr<void>>>();
    return *m_keep_alive;
}

bool Stream::has_shared_owner(const void* object) const {
    return m_shared_refs && m_shared_refs->has_owner(object);
}

void Stream::prefetch_shared_entry(const void* object) const {
    if (m_shared_refs)
        m_shared_refs->prefetch(object);
}

void Stream::free_shared_tables() {
    // Moved out first: releasing objects may run code that reaches the stream again.
    std::unique_ptr<stream::BoostRegistry> refs = std::move(m_shared_refs);
    std::unique_ptr<std::set<boost::shared_ptr<void>>> alive = std::move(m_keep_alive);
    // The reference table goes first, while the keep-alive set still holds its objects.
    refs.reset();
    alive.reset();
}

void Stream::throw_failure_(const ErrorInfo* info) {
    TextualErrorInfo io_error("i/o error");
    const ErrorInfo* cause = info ? info : &io_error;
    const char* subject = nullptr;
    // A cause that names its own subject keeps it, and the outer error gets none.
    if (!cause->m_subject || !*cause->m_subject) {
        if (m_extended) {
            subject = m_extended->name();
        } else if (m_buffer) {
            subject = registered_class_name(typeid(*m_buffer));
            if (!*subject)
                subject = type_name(typeid(*m_buffer));
        } else {
            subject = m_name.c_str();
        }
    }
    ErrorInfo outer(subject, cause);
    Failure failure(outer);
    const SourceLocation where{__FILE__, __LINE__, "tarvo::io::Stream::throw_failure_"};
    if (report_throw(where, failure))
        break_into_debugger();
    throw failure;
}

std::int64_t Stream::remaining() {
    return m_sized ? m_sized->remaining_bytes() : -1;
}

// Five items of 4 bytes make 20. With 12 bytes left the stream fails; with the size unknown they
// pass, being below the cap of 67108864.
bool Stream::check_length(std::int64_t count, std::int64_t unit, const char* what) {
    char text[160];
    if (count < 0) {
        std::snprintf(text, sizeof text, "Invalid %s (%" PRId64 ").", what, count);
        fail_with(text);
        return false;
    }
    const std::int64_t bytes = count * unit;
    // Bytes already in the buffer's get area need no further question.
    if (m_buffer && bytes <= std::int64_t(m_buffer->in_avail()))
        return true;
    const std::int64_t left = remaining();
    if (left >= 0 && bytes > left) {
        std::snprintf(text, sizeof text,
                      "%s %" PRId64 " exceeds the %" PRId64 " bytes left in the stream.", what,
                      count, left);
        fail_with(text);
        return false;
    }
    if (left < 0 && bytes > unchecked_length_cap) {
        std::snprintf(text, sizeof text, "%s %" PRId64 " exceeds the limit of %" PRId64 " bytes.",
                      what, count, unchecked_length_cap);
        fail_with(text);
        return false;
    }
    return true;
}

} // namespace tarvo::io
