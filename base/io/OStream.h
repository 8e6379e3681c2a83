#pragma once
// The output object stream: plain values, strings, objects by reference and shared blocks.
#include "base/io/BufferAreas.h"
#include "base/io/FactoryRegistry.h"
#include "base/io/Stream.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace tarvo::io {

class Object;

class OStream : public virtual Stream {
public:
    explicit OStream(std::streambuf* buffer = nullptr, Registry* registry = nullptr);
    ~OStream() override;

    // The write rule: only while the stream is good; a short write sets eof and fail and
    // answers false.
    bool write_raw(const void* source, std::size_t count) {
        // Bytes that fit the buffer's room go straight there: a plain value is one copy.
        std::streambuf* buffer = rdbuf();
        if (good() && buffer && count <= max_direct_move && BufferAreas::room(*buffer) >= count) {
            if (count > 0)
                std::memcpy(BufferAreas::put_next(*buffer), source, count);
            BufferAreas::put_skip(*buffer, count);
            return true;
        }
        return write_raw_through(source, count);
    }
    void write_string(const char* characters, std::int32_t length);
    void write_string(const std::string& text) {
        write_string(text.data(), std::int32_t(text.size()));
    }
    // count UTF-16 code units of 2 bytes.
    void write_wstring(const char16_t* units, std::int32_t count);
    // Stored as UTF-16 LE.
    void write_wstring(const std::wstring& text);

    // class_name: the registered name of the object's dynamic class. Unshared writes a new,
    // never-referenced object every time. Both answer the identifier written (0: none).
    std::uint32_t write_object(const Object* object, const char* class_name, bool unshared = false);
    std::uint32_t write_shared_buffer(const void* pointer, std::int32_t size,
                                      const char* class_name, bool unshared = false);
    // A block that only its writer can meet again: a new identifier no address looks up, so
    // the writer keeps the identifier to refer to it again.
    std::uint32_t write_private_buffer(const void* data, std::int32_t size, const char* class_name);

    void write_header();
    std::streampos tellp();
    std::streampos seekp(std::streampos position);
    void reset();

protected:
    struct NoInit {};
    explicit OStream(NoInit) {}

private:
    bool write_raw_through(const void* source, std::size_t count);
};

template <class T> bool write_pod1(OStream& out, const T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 1, "one byte");
    return out.write_raw(&value, 1);
}
inline bool write_pod1(OStream& out, bool value) {
    const unsigned char byte = value ? 1 : 0;
    return out.write_raw(&byte, 1);
}
template <class T> bool write_pod4(OStream& out, const T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 4, "four bytes");
    return out.write_raw(&value, 4);
}
template <class T> bool write_pod8(OStream& out, const T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    static_assert(sizeof(T) == 8, "eight bytes");
    return out.write_raw(&value, 8);
}

// Writes an object under the registered name of its dynamic class.
inline void write_object(OStream& out, const Object* object) {
    out.write_object(object, object ? class_name_of(*object) : "");
}

} // namespace tarvo::io
