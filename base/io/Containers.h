#pragma once
// Stream forms of values and containers: a container is an int32 count and its elements; on
// reading, a count of -2 is a marker after which the real count follows.
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"

#include <algorithm>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvo::io {

// Plain values as they lie in memory.
template <class T>
std::enable_if_t<std::is_arithmetic<T>::value || std::is_enum<T>::value>
write_value(OStream& out, const T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    if constexpr (std::is_same<T, bool>::value)
        write_pod1(out, value);
    else
        out.write_raw(&value, sizeof(T));
}
template <class T>
std::enable_if_t<std::is_arithmetic<T>::value || std::is_enum<T>::value> read_value(IStream& in,
                                                                                    T& value) {
    static_assert(is_plain_stream_value<T>,
                  "wchar_t is not a plain stream value: store wide text as a UTF-16 string");
    if constexpr (std::is_same<T, bool>::value)
        read_pod1(in, value);
    else
        in.read_raw(&value, sizeof(T));
}

inline void write_value(OStream& out, const std::string& value) {
    out.write_string(value);
}
inline void read_value(IStream& in, std::string& value) {
    in.read_string(value);
}
inline void write_value(OStream& out, const std::wstring& value) {
    out.write_wstring(value);
}
inline void read_value(IStream& in, std::wstring& value) {
    in.read_wstring(value);
}

template <class T> void write_value(OStream& out, const boost::shared_ptr<T>& value) {
    write_shared(out, value);
}
template <class T> void read_value(IStream& in, boost::shared_ptr<T>& value) {
    read_shared(in, value);
}
template <class T> void write_value(OStream& out, const boost::weak_ptr<T>& value) {
    write_shared(out, value);
}
template <class T> void read_value(IStream& in, boost::weak_ptr<T>& value) {
    read_shared(in, value);
}
template <class T> void write_value(OStream& out, const Refs<T>& value) {
    write_refs(out, value);
}
template <class T> void read_value(IStream& in, Refs<T>& value) {
    read_refs(in, value);
}

template <class A, class B> void write_value(OStream& out, const std::pair<A, B>& value) {
    write_value(out, value.first);
    write_value(out, value.second);
}
template <class A, class B> void read_value(IStream& in, std::pair<A, B>& value) {
    read_value(in, value.first);
    read_value(in, value.second);
}

template <class T> void write_value(OStream& out, const std::vector<T>& value);
template <class T> void read_value(IStream& in, std::vector<T>& value);
template <class K, class V, class C> void write_value(OStream& out, const std::map<K, V, C>& value);
template <class K, class V, class C> void read_value(IStream& in, std::map<K, V, C>& value);

// Reads a container count, taking the marker -2 before the real count; false (the stream
// failed) when the count cannot be right for the bytes left.
bool read_count(IStream& in, std::int32_t& count);

// Elements whose stream form is their bytes in memory (little-endian plain numbers): a vector of
// them moves as one block, byte for byte what element after element would move.
template <class T>
constexpr bool is_block_stream_value =
    (std::is_arithmetic<T>::value || std::is_enum<T>::value) && !std::is_same<T, bool>::value
    && is_plain_stream_value<T> && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

// Reads count block elements onto the end of value in bounded steps, so that a count the
// stream cannot hold never allocates more than it delivers. A short read keeps the elements
// read whole and, as element-wise reading does, the one it stopped in (its missing bytes 0).
template <class T>
void read_block_elements(IStream& in, std::vector<T>& value, std::int32_t count) {
    std::size_t step = (std::size_t(1) << 20) / sizeof(T);
    std::size_t left = std::size_t(count);
    // Bytes the stream is known to hold are read in one step: growing the vector step by
    // step would copy it again with every step.
    const std::int64_t known = in.remaining();
    if (known >= 0 && std::uint64_t(known) / sizeof(T) >= left)
        step = left;
    while (left > 0 && !in.fail()) {
        const std::size_t n = left < step ? left : step;
        struct Shrink {
            std::vector<T>* value;
            std::size_t at;
            static void to(void* self, std::size_t got) {
                auto* s = static_cast<Shrink*>(self);
                s->value->resize(s->at + got / sizeof(T) + 1);
            }
        } shrink{&value, value.size()};
        value.resize(shrink.at + n);
        if (in.read_available(value.data() + shrink.at, n * sizeof(T), &Shrink::to, &shrink) <
            n * sizeof(T))
            return;
        left -= n;
    }
}

template <class T> struct is_boost_shared : std::false_type {};
template <class T> struct is_boost_shared<boost::shared_ptr<T>> : std::true_type {};

template <class T> void write_vector(OStream& out, const std::vector<T>& value) {
    if (!write_pod4(out, std::int32_t(value.size())))
        return;
    if constexpr (is_block_stream_value<T>) {
        if (!value.empty())
            out.write_raw(value.data(), value.size() * sizeof(T));
        return;
    }
    if constexpr (is_boost_shared<T>::value) {
        // Each pointer is looked up by its object's address: the look-ups of the pointers a
        // few steps ahead are asked for early, so their cache misses overlap, first the
        // table's index, then the entry it names. The entries then tell which pointers a few
        // steps ahead are new, whose objects and registry entries are asked for in turn.
        constexpr std::size_t ahead = 16, entry_ahead = 12, near = 8;
        const stream::BoostRegistry& table = out.shared_refs();
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!out.good())
                return;
            if (i + ahead < value.size())
                table.prefetch(static_cast<const Object*>(value[i + ahead].get()));
            if (i + entry_ahead < value.size())
                table.prefetch_entry(static_cast<const Object*>(value[i + entry_ahead].get()));
            if (i + near < value.size())
                stream::prefetch_write(out, value[i + near].get());
            write_value(out, value[i]);
        }
        return;
    }
    for (const T& element : value) {
        if (!out.good())
            return;
        write_value(out, element);
    }
}

// Each element is appended default-constructed and read in place.
template <class T> void read_vector(IStream& in, std::vector<T>& value) {
    value.clear();
    std::int32_t count = 0;
    if (!read_count(in, count))
        return;
    if constexpr (is_block_stream_value<T>) {
        read_block_elements(in, value, count);
        return;
    }
    // Room for the elements up front, within a bound: the count has been checked against the
    // bytes left, not against the elements' size in memory.
    std::size_t room = (std::size_t(1) << 20) / sizeof(T);
    if constexpr (is_boost_shared<T>::value)
        room = std::max(room, stream::expect_shared_reads(in, std::size_t(count)));
    value.reserve(std::min<std::size_t>(std::size_t(count), room));
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        if constexpr (is_boost_shared<T>::value)
            stream::prefetch_pairs_ahead(in);
        value.emplace_back();
        read_value(in, value.back());
    }
}

// Pairs in key order.
template <class K, class V, class C> void write_map(OStream& out, const std::map<K, V, C>& value) {
    if (!write_pod4(out, std::int32_t(value.size())))
        return;
    for (const auto& item : value) {
        if (!out.good())
            return;
        write_value(out, item.first);
        write_value(out, item.second);
    }
}

// Stops at the first pair that fails; an existing key keeps its first value.
template <class K, class V, class C> void read_map(IStream& in, std::map<K, V, C>& value) {
    value.clear();
    std::int32_t count = 0;
    if (!read_count(in, count))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        std::pair<K, V> item;
        read_value(in, item.first);
        read_value(in, item.second);
        if (in.fail())
            return;
        value.insert(std::move(item));
    }
}

template <class T> void write_value(OStream& out, const std::vector<T>& value) {
    write_vector(out, value);
}
template <class T> void read_value(IStream& in, std::vector<T>& value) {
    read_vector(in, value);
}
template <class K, class V, class C>
void write_value(OStream& out, const std::map<K, V, C>& value) {
    write_map(out, value);
}
template <class K, class V, class C> void read_value(IStream& in, std::map<K, V, C>& value) {
    read_map(in, value);
}

inline void write_string_vector(OStream& out, const std::vector<std::string>& value) {
    write_vector(out, value);
}
inline void read_string_vector(IStream& in, std::vector<std::string>& value) {
    read_vector(in, value);
}

} // namespace tarvo::io
