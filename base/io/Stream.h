#pragma once
// The shared state of every object stream: buffer, registry, state bits and exception mask,
// format flags, and the tables that rejoin shared references.
#include "base/error/Exception.h"

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <ios>
#include <memory>
#include <set>
#include <streambuf>
#include <string>
#include <type_traits>

namespace tarvo::io {

class Registry;
class StreamBufEx;
class SizedStreamBuf;
namespace stream {
class BoostRegistry;
}

// State bits (not the standard library's values).
enum StreamState : int { state_bad = 1, state_eof = 2, state_fail = 4, state_soft = 8 };
// Format flags: 2 every object body is preceded by its length; 4 raw (no header on open).
enum StreamFlags : int { flag_ignored = 1, flag_body_lengths = 2, flag_raw = 4 };
// Bad, fail and soft throw at once; eof alone never does.
constexpr int default_exception_mask = state_bad | state_fail | state_soft;
constexpr int default_flags = flag_body_lengths;

// Plain values are stored as they lie in memory, so their size is the format. A wchar_t has 4
// bytes here where the format has 2: wide text goes through the UTF-16 string forms.
template <class T>
constexpr bool is_plain_stream_value = !std::is_same<std::remove_cv_t<T>, wchar_t>::value;

// What streams throw; its message is the formatted error chain.
class Failure : public Exception {
public:
    using Exception::Exception;
};

class Stream {
public:
    class Error : public ErrorInfo {
    public:
        Error(const char* subject, const ErrorInfo* cause, int code, const Stream* stream)
            : ErrorInfo(subject, cause), m_code(code), m_stream(stream) {}
        int format(char* buffer, std::size_t size) const override;
        static const char* code_text(int code);

        int m_code;
        const Stream* m_stream;
    };

    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    // Empty in every stream of the system.
    virtual const char* text() const;
    virtual ~Stream();

    void init(std::streambuf* buffer, Registry* registry);
    // The same, with the buffer also seen through its extended interface (file streams).
    void init_extended(std::streambuf* buffer, Registry* registry);

    void setstate(int bits);
    // Throws with info as the cause when the new state is masked.
    void setstate(int bits, const ErrorInfo& info);
    // Sets fail with a text of its own (checks of hostile input).
    void fail_with(const char* text);
    // Records bits without the mask check (an exception is already on its way).
    void add_state_bits(int bits) { m_state = with_buffer_bit(m_state | bits); }
    void clear(int state = 0);

    int rdstate() const { return m_state; }
    // Good: nothing but the soft bit set.
    bool good() const { return (m_state & ~state_soft) == 0; }
    bool bad() const { return (m_state & state_bad) != 0; }
    bool fail() const { return (m_state & state_fail) != 0; }
    bool eof() const { return (m_state & state_eof) != 0; }
    int exceptions() const { return m_mask; }
    void exceptions(int mask);
    int flags() const { return m_flags; }
    void flags(int flags) { m_flags = flags; }

    std::streambuf* rdbuf() const { return m_buffer; }
    // Makes the buffer both the buffer and the extended buffer; returns the previous one.
    std::streambuf* rdbuf(std::streambuf* buffer);
    StreamBufEx* extended_buffer() const { return m_extended; }
    const std::string& name() const { return m_name; }

    void set_registry(Registry* registry);
    // Made on first use (the current format), owned by the stream.
    // Both are asked for several times per object: the check that they exist is inline.
    Registry& registry() { return m_registry ? *m_registry : make_registry(); }
    stream::BoostRegistry& shared_refs() {
        return m_shared_refs ? *m_shared_refs : make_shared_refs();
    }
    std::set<boost::shared_ptr<void>>& keep_alive();
    // True when a shared owner of the stream's tables holds the object.
    bool has_shared_owner(const void* object) const;
    // Asks for the memory a look-up of the object in the shared tables will read, when there
    // are tables: a reader that meets an object overlaps that cache miss with its next work.
    void prefetch_shared_entry(const void* object) const;

    [[noreturn]] void throw_failure_(const ErrorInfo* info);

    // Bytes left to read in the buffer; -1 when the buffer cannot tell.
    std::int64_t remaining();
    // Checks that count items of unit bytes can still come; otherwise fails the stream with a
    // text naming what was read. Without a known size, unchecked_length_cap bounds the bytes.
    bool check_length(std::int64_t count, std::int64_t unit, const char* what);
    // Upper bound of one length when the buffer cannot tell what remains.
    static constexpr std::int64_t unchecked_length_cap = std::int64_t(64) << 20;

protected:
    Stream();
    void free_shared_tables();

private:
    Registry& make_registry();
    stream::BoostRegistry& make_shared_refs();
    void take_buffer(std::streambuf* buffer, bool extended);
    int with_buffer_bit(int state) const { return m_buffer ? state : state | state_bad; }

    std::string m_name;
    std::streambuf* m_buffer = nullptr;
    StreamBufEx* m_extended = nullptr;
    SizedStreamBuf* m_sized = nullptr;
    Registry* m_registry = nullptr;
    // The registry made by registry(); m_registry points at it while it is in use.
    std::unique_ptr<Registry> m_own_registry;
    int m_state = state_bad;
    int m_mask = default_exception_mask;
    int m_flags = default_flags;
    std::unique_ptr<stream::BoostRegistry> m_shared_refs;
    std::unique_ptr<std::set<boost::shared_ptr<void>>> m_keep_alive;
};

} // namespace tarvo::io
