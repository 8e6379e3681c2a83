#pragma once
// The system's own counted reference: a block with a use count and a holder count, and the
// two-word handle Refs<T> over it. Not thread-safe: a block is touched by one thread at a time.
#include <cstdint>
#include <utility>

namespace tarvo {

struct PtrRefsData {
    std::int32_t m_uses;
    std::int32_t m_holders;
};

class PtrRefs : public PtrRefsData {
public:
    PtrRefs(std::int32_t uses, std::int32_t holders) : PtrRefsData{uses, holders} {}
    virtual void dispose() = 0;
    virtual void destroy() { delete this; }
    virtual ~PtrRefs() = default;

    void add_ref() {
        ++m_uses;
        ++m_holders;
    }
    // Returns the uses left.
    std::int32_t release() {
        std::int32_t uses = --m_uses;
        if (uses <= 0)
            dispose();
        if (--m_holders <= 0)
            destroy();
        return uses;
    }
};

template <class T> struct CheckedDeleter {
    void operator()(T* p) const {
        static_assert(sizeof(T) > 0, "deleting an incomplete type");
        delete p;
    }
};

template <class P, class D> class PtrRefsImpl;

template <class T, class D> class PtrRefsImpl<T*, D> : public PtrRefs {
public:
    PtrRefsImpl(std::int32_t uses, std::int32_t holders, T* object)
        : PtrRefs(uses, holders), m_object(object) {}
    void dispose() override {
        T* p = m_object;
        m_object = nullptr;
        if (p)
            D()(p);
    }
    T* m_object;
};

template <class T> class Refs {
public:
    Refs() = default;
    explicit Refs(T* object) { reset(object); }
    Refs(const Refs& other) : m_object(other.m_object), m_refs(other.m_refs) {
        if (m_refs)
            m_refs->add_ref();
    }
    Refs(Refs&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)),
          m_refs(std::exchange(other.m_refs, nullptr)) {}
    Refs& operator=(Refs other) noexcept {
        swap(other);
        return *this;
    }
    ~Refs() { release(); }

    void reset() { release(); }
    void reset(T* object) {
        if (object == m_object && (object || !m_refs))
            return;
        release();
        if (object) {
            // The handle owns the object from here: it is deleted when no block can be made.
            try {
                m_refs = new PtrRefsImpl<T*, CheckedDeleter<T>>(1, 1, object);
            } catch (...) {
                CheckedDeleter<T>()(object);
                throw;
            }
            m_object = object;
        }
    }
    // Holds object with a given block, which gains one use and one holder.
    void reset(T* object, PtrRefs* refs) {
        if (object == m_object && refs == m_refs)
            return;
        if (refs)
            refs->add_ref();
        release();
        m_object = object;
        m_refs = refs;
    }

    void swap(Refs& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_refs, other.m_refs);
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    PtrRefs* refs() const { return m_refs; }
    std::int32_t use_count() const { return m_refs ? m_refs->m_uses : 0; }

private:
    void release() {
        PtrRefs* r = std::exchange(m_refs, nullptr);
        m_object = nullptr;
        if (r)
            r->release();
    }

    T* m_object = nullptr;
    PtrRefs* m_refs = nullptr;
};

} // namespace tarvo
