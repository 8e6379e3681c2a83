#pragma once
// The input object stream: plain values, strings, objects by reference and shared blocks.
#include "base/io/BufferAreas.h"
#include "base/io/Object.h"
#include "base/io/Stream.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace tarvo {
class AbstractFactory;
}

namespace tarvo::io {

class Object;
class Registry1;

class IStream : public virtual Stream {
public:
    // Accepts an object created or found by class name as the type the caller expects.
    using ObjectCheck = bool (*)(const Object*);

    // Objects read inside the bodies of other objects: deeper nesting fails the stream rather
    // than the thread's stack.
    static constexpr int max_object_depth = 1024;

    explicit IStream(std::streambuf* buffer = nullptr, Registry* registry = nullptr);
    ~IStream() override;

    // The read rule: nothing once failed; a short read sets eof and fail.
    bool read_raw(void* destination, std::size_t count) {
        // Bytes the buffer holds ready come straight from there: a plain value is one copy.
        std::streambuf* buffer = rdbuf();
        if (!(rdstate() & ~state_soft) && buffer && count <= max_direct_move &&
            BufferAreas::ready(*buffer) >= count) {
            if (count > 0)
                std::memcpy(destination, BufferAreas::next(*buffer), count);
            BufferAreas::skip(*buffer, count);
            return true;
        }
        return read_available(destination, count) == count;
    }
    // read_raw that tells how many bytes came. On a short read, short_read(context, got) runs
    // before the stream fails (which may throw).
    std::size_t read_available(void* destination, std::size_t count,
                               void (*short_read)(void* context, std::size_t got) = nullptr,
                               void* context = nullptr);
    void read_string(std::string& target);
    void read_wstring(std::wstring& target);

    // A given factory builds a new object whatever class the stream names.
    Object* read_object(const AbstractFactory* factory = nullptr);
    // check/expected: the type the object must have; a mismatch fails the stream.
    Object* read_object(const AbstractFactory* factory, ObjectCheck check,
                        const std::type_info& expected);
    void* read_shared_buffer(const AbstractFactory* factory = nullptr);

    // The identifier the last read_object or read_shared_buffer read (0: none).
    std::uint32_t last_reference_id() const { return m_last_reference_id; }
    // The two identifiers ready in the buffer, with nothing consumed; false when fewer bytes
    // are ready or the stream failed.
    bool peek_reference_pair(std::uint32_t (&ids)[2]);
    // Consumes the pair peeked, as reading the object and then its block would.
    void skip_reference_pair(const std::uint32_t (&ids)[2]);

    // True when object is the one the last read_object created (not a back-reference).
    bool newly_read(const Object* object) const { return object && object == m_last_new; }
    // Takes back the object the last read_object created, when a reference to it could not be
    // completed: it leaves the registry and is freed unless a shared owner took it.
    void discard_new_object();

    void read_header();
    std::int64_t header_length() const { return m_header_length; }

    std::streampos tellg();
    std::streampos seekg(std::streampos position);
    // From the beginning, offset 0 is the first byte after the header.
    std::streampos seekg(std::streamoff offset, std::ios_base::seekdir direction);
    void reset();

protected:
    // For streams that set their buffer up themselves (init_extended).
    struct NoInit {};
    explicit IStream(NoInit);

private:
    Object* read_object_body(const AbstractFactory& factory, std::uint32_t id, ObjectCheck check,
                             const std::type_info* expected);
    void* read_buffer_body(const AbstractFactory* factory, std::uint32_t id);
    bool skip_object_body();
    bool skip_bytes(std::int32_t count);
    void check_body_length(std::int32_t length, std::streampos start,
                           const AbstractFactory& factory);
    void discard_failed_object(Object* object, std::uint32_t id, const AbstractFactory& factory);
    void wrong_type(const char* class_name, const std::type_info& expected);

    std::unique_ptr<Registry1> m_legacy;
    int m_depth = 0;
    Object* m_last_new = nullptr;
    std::uint32_t m_last_new_id = 0;
    std::uint32_t m_last_reference_id = 0;
    const AbstractFactory* m_last_new_factory = nullptr;
    std::int64_t m_header_length = 0;
};

// Values as they lie in memory (little-endian), under the read rule.
template <class T> bool read_pod1(IStream& in, T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 1, "one byte");
    return in.read_raw(&value, 1);
}
template <class T> bool read_pod4(IStream& in, T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 4, "four bytes");
    return in.read_raw(&value, 4);
}
template <class T> bool read_pod8(IStream& in, T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 8, "eight bytes");
    return in.read_raw(&value, 8);
}
// A bool is stored in one byte; any non-zero byte is true.
inline bool read_pod1(IStream& in, bool& value) {
    unsigned char byte = 0;
    if (!in.read_raw(&byte, 1))
        return false;
    value = byte != 0;
    return true;
}

// Whether an Object* converts to a T* without a search (Object is a plain, unambiguous base).
template <class T, class = void> struct casts_statically : std::false_type {};
template <class T>
struct casts_statically<T, std::void_t<decltype(static_cast<T*>(std::declval<Object*>()))>>
    : std::true_type {};

// Reads an object of type T (or derived): null when the stream holds null or another type
// (the stream then fails).
template <class T> T* read_object(IStream& in, const AbstractFactory* factory = nullptr) {
    // An object of exactly T needs no search of its class's bases.
    Object* object = in.read_object(
        factory,
        [](const Object* o) { return typeid(*o) == typeid(T) || dynamic_cast<const T*>(o); },
        typeid(T));
    // An object returned passed the check, so it is a T: with Object a plain base, the
    // conversion needs neither a search nor a look at the object (a cache miss on a
    // back-reference).
    if constexpr (casts_statically<T>::value)
        return static_cast<T*>(object);
    else
        return dynamic_cast<T*>(object);
}

} // namespace tarvo::io

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "stream values are stored as they lie in memory: little-endian hosts only");
