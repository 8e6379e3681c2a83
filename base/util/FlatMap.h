#pragma once
// A hash map from pointers or integers to values, stored in one array with linear probing:
// the object streams look up every object they write or read in maps like this, and a map
// that allocates a node per entry and chases it on every lookup costs more than the rest of
// the work. Erasing shifts the following entries back, so no marks are left behind. Pointers
// into the map stay valid only until the next insertion.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarvo {

template <class K, class V> class FlatMap {
    static_assert(std::is_pointer<K>::value || std::is_integral<K>::value,
                  "keys are pointers or integers");

public:
    FlatMap() = default;
    FlatMap(const FlatMap&) = default;
    FlatMap& operator=(const FlatMap&) = default;
    FlatMap(FlatMap&& other) noexcept
        : m_slots(std::move(other.m_slots)), m_size(std::exchange(other.m_size, 0)),
          m_shift(std::exchange(other.m_shift, 64u)), m_empty_key_used(other.m_empty_key_used),
          m_empty_key_value(std::move(other.m_empty_key_value)) {
        other.m_slots.clear();
        other.m_empty_key_used = false;
        other.m_empty_key_value = V();
    }
    FlatMap& operator=(FlatMap&& other) noexcept {
        m_slots = std::move(other.m_slots);
        other.m_slots.clear();
        m_size = std::exchange(other.m_size, 0);
        m_shift = std::exchange(other.m_shift, 64u);
        m_empty_key_used = std::exchange(other.m_empty_key_used, false);
        m_empty_key_value = std::move(other.m_empty_key_value);
        other.m_empty_key_value = V();
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    V* find(K key) { return const_cast<V*>(static_cast<const FlatMap*>(this)->find(key)); }
    const V* find(K key) const {
        if (key == empty_key())
            return m_empty_key_used ? &m_empty_key_value : nullptr;
        if (m_slots.empty())
            return nullptr;
        for (std::size_t i = slot_of(key);; i = (i + 1) & mask()) {
            const Slot& s = m_slots[i];
            if (s.key == key)
                return &s.value;
            if (s.key == empty_key())
                return nullptr;
        }
    }
    bool contains(K key) const { return find(key) != nullptr; }
    // Asks for the memory a later look-up of key starts at: a caller that knows the keys it
    // will ask for overlaps their cache misses.
    void prefetch(K key) const {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[slot_of(key)]);
    }

    // The value of key, inserted default-made when missing; the flag says whether it was.
    std::pair<V*, bool> try_emplace(K key) {
        if (key == empty_key()) {
            const bool added = !m_empty_key_used;
            if (added) {
                m_empty_key_used = true;
                m_empty_key_value = V();
                ++m_size;
            }
            return {&m_empty_key_value, added};
        }
        if ((slotted() + 1) * 2 > m_slots.size())
            grow();
        for (std::size_t i = slot_of(key);; i = (i + 1) & mask()) {
            Slot& s = m_slots[i];
            // A free slot holds a default value already (erase leaves one behind).
            if (s.key == empty_key()) {
                s.key = key;
                ++m_size;
                return {&s.value, true};
            }
            if (s.key == key)
                return {&s.value, false};
        }
    }
    V& operator[](K key) { return *try_emplace(key).first; }

    bool erase(K key) {
        if (key == empty_key()) {
            if (!m_empty_key_used)
                return false;
            m_empty_key_used = false;
            m_empty_key_value = V();
            --m_size;
            return true;
        }
        if (m_slots.empty())
            return false;
        std::size_t i = slot_of(key);
        for (;; i = (i + 1) & mask()) {
            if (m_slots[i].key == empty_key())
                return false;
            if (m_slots[i].key == key)
                break;
        }
        // Entries after the hole that would no longer be found move back into it.
        for (std::size_t j = (i + 1) & mask(); m_slots[j].key != empty_key();
             j = (j + 1) & mask()) {
            const std::size_t home = slot_of(m_slots[j].key);
            const bool reachable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (reachable) {
                m_slots[i].key = m_slots[j].key;
                m_slots[i].value = std::move(m_slots[j].value);
                i = j;
            }
        }
        m_slots[i].key = empty_key();
        m_slots[i].value = V();
        --m_size;
        return true;
    }

    void clear() {
        m_slots.clear();
        m_size = 0;
        m_shift = 64;
        m_empty_key_used = false;
        m_empty_key_value = V();
    }
    // Room for n entries without growing.
    void reserve(std::size_t n) {
        std::size_t want = 16;
        while (want < n * 2)
            want *= 2;
        if (want > m_slots.size())
            rehash(want);
    }

    // Room for at least half of n entries, in a table no bigger than n entries would grow
    // to: for a bound from above, which must not cost more than the entries themselves.
    void reserve_at_most(std::size_t n) {
        std::size_t want = 16;
        while (want <= n)
            want *= 2;
        if (n >= 8 && want > m_slots.size())
            rehash(want);
    }

    // Calls f(key, value) for every entry, in no particular order.
    template <class F> void for_each(F&& f) {
        if (m_empty_key_used)
            f(empty_key(), m_empty_key_value);
        for (Slot& s : m_slots)
            if (s.key != empty_key())
                f(s.key, s.value);
    }

private:
    // A slot is free while it holds the zero key; an entry of that key lives beside the array.
    // Without a flag per slot, a slot is its key and value only.
    struct Slot {
        K key{};
        V value{};
    };
    static constexpr K empty_key() { return K{}; }
    std::size_t slotted() const { return m_size - (m_empty_key_used ? 1 : 0); }

    std::size_t mask() const { return m_slots.size() - 1; }
    std::size_t slot_of(K key) const {
        std::uint64_t bits;
        if constexpr (std::is_pointer<K>::value)
            bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(key));
        else
            bits = std::uint64_t(key);
        // Fibonacci hashing, the top bits of the product: the multiply spreads aligned
        // addresses and sequential ids alike.
        return std::size_t((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    void grow() { rehash(m_slots.empty() ? 16 : m_slots.size() * 2); }
    void rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_size = m_empty_key_used ? 1 : 0;
        m_shift = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1)
            --m_shift;
        for (Slot& s : old)
            if (s.key != empty_key()) {
                auto placed = try_emplace(s.key);
                *placed.first = std::move(s.value);
            }
    }

    std::vector<Slot> m_slots;
    std::size_t m_size = 0;
    unsigned m_shift = 64;
    bool m_empty_key_used = false;
    V m_empty_key_value{};
};

} // namespace tarvo
