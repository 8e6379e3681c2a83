#pragma once
// One owned reference to a reference-counted object of the Direct3D 8 subset: released when the
// holder is destroyed, reset or given another. Copies take a reference of their own; moves hand
// the reference over. Where a reference comes from says how it is taken: adopt for what a
// Create or Get call handed out (or new made), share for a pointer someone else owns.
#include <cstddef>
#include <utility>

namespace tarvo::d3d8 {

template <typename T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(const ComPtr& other) : m_object(other.m_object) {
        if (m_object)
            m_object->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_object(other.detach()) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept {
        swap(other);
        return *this;
    }

    // Takes over a reference the caller holds.
    static ComPtr adopt(T* object) {
        ComPtr p;
        p.m_object = object;
        return p;
    }
    // Takes a reference of its own.
    static ComPtr share(T* object) {
        ComPtr p;
        p.m_object = object;
        if (object)
            object->AddRef();
        return p;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Releases the reference held and adopts object. The member is cleared before the release,
    // so whatever the release destroys finds this holder already empty.
    void reset(T* object = nullptr) {
        T* old = m_object;
        m_object = object;
        if (old)
            old->Release();
    }
    // Gives the reference to the caller without releasing it.
    T* detach() {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    // For a call that hands out a reference through a T** parameter: releases the reference
    // held, then gives the slot to fill.
    T** put() {
        reset();
        return &m_object;
    }
    void swap(ComPtr& other) noexcept { std::swap(m_object, other.m_object); }

private:
    T* m_object = nullptr;
};

} // namespace tarvo::d3d8
