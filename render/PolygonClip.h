#pragma once
// The display's vertex layouts and the Sutherland-Hodgman clipping of polygons against one
// axis-aligned plane at a time, shared by the clipped blits and the tiled triangle paths.
#include "platform/d3d8/D3D8Types.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace Sexy {

// Pre-transformed (screen) vertex: D3DFVF_XYZRHW | DIFFUSE | SPECULAR | TEX2.
struct ScreenVertex {
    static constexpr DWORD fvf = 708;
    static constexpr bool has_rhw = true;
    float x, y, z, rhw;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float tu0, tv0, tu1, tv1;
};
static_assert(sizeof(ScreenVertex) == 40, "the device reads 40-byte screen vertices");

// World vertex: D3DFVF_XYZ | DIFFUSE | SPECULAR | TEX2.
struct WorldVertex {
    static constexpr DWORD fvf = 706;
    static constexpr bool has_rhw = false;
    float x, y, z;
    D3DCOLOR diffuse;
    D3DCOLOR specular;
    float tu0, tv0, tu1, tv1;
};
static_assert(sizeof(WorldVertex) == 36, "the device reads 36-byte world vertices");

// A growable vertex array that keeps up to 100 vertices without the heap.
template <typename V> class VertexList {
public:
    VertexList() = default;
    VertexList(const VertexList&) = delete;
    VertexList& operator=(const VertexList&) = delete;

    void clear() { m_size = 0; }
    std::size_t size() const { return m_size; }
    V* data() { return m_heap ? m_heap.get() : m_inline; }
    const V* data() const { return m_heap ? m_heap.get() : m_inline; }
    V& operator[](std::size_t i) { return data()[i]; }
    const V& operator[](std::size_t i) const { return data()[i]; }
    void push_back(const V& v) {
        if (m_size == m_capacity)
            grow();
        data()[m_size++] = v;
    }

private:
    void grow() {
        const std::size_t capacity = m_capacity * 2;
        std::unique_ptr<V[]> heap(new V[capacity]);
        std::memcpy(heap.get(), data(), m_size * sizeof(V));
        m_heap = std::move(heap);
        m_capacity = capacity;
    }

    V m_inline[100];
    std::unique_ptr<V[]> m_heap;
    std::size_t m_size = 0;
    std::size_t m_capacity = 100;
};

enum class ClipAxis { X, Y, Z, U, V };
enum class ClipSide {
    Lower, // keeps component >= value
    Upper, // keeps component < value
};

template <typename V>
void ClipPolygonToPlane(ClipAxis axis, ClipSide side, float value, const VertexList<V>& input,
                        VertexList<V>& output);

// Clips against x >= left, y >= top, x < right, y < bottom in that order; the result is in
// polygon (scratch is used in between).
template <typename V>
void ClipPolygonToRect(VertexList<V>& polygon, VertexList<V>& scratch, float left, float top,
                       float right, float bottom);
// Clips against tu0 >= 0, tv0 >= 0, tu0 < 1, tv0 < 1 in that order.
template <typename V> void ClipPolygonToUnitUV(VertexList<V>& polygon, VertexList<V>& scratch);

} // namespace Sexy
