/*
 * Cuts polygons held as vertex lists down to a screen rectangle or to the unit square of texture
 * coordinates, one plane at a time. ClipPolygonToPlane walks the closed outline and hands its
 * edges to ClipEdge, which appends what survives and has intersect build a vertex where an edge
 * crosses the plane. The rectangle and UV clips chain four such passes that swap the two lists, so
 * the even count leaves the result in polygon. Input and output must be different lists, because a
 * pass empties its output before it reads.
 */
#include "render/PolygonClip.h"

namespace Sexy {

namespace {

template <typename V> float component(const V& v, ClipAxis axis) {
    switch (axis) {
    case ClipAxis::X:
        return v.x;
    case ClipAxis::Y:
        return v.y;
    case ClipAxis::Z:
        return v.z;
    case ClipAxis::U:
        return v.tu0;
    default:
        return v.tv0;
    }
}

// The upper bound is exclusive, yet a polygon reaching exactly to it keeps its shape: for an edge
// from u 0.5 to 1.0 against Upper 1.0 the end counts as outside, and intersect gives t = 1, which
// puts the vertex back at 1.0.
bool inside(float c, ClipSide side, float value) {
    return side == ClipSide::Lower ? c >= value : c < value;
}

int lerp_channel(D3DCOLOR a, D3DCOLOR b, int shift, float t) {
    const int ca = static_cast<int>((a >> shift) & 0xFF),
              cb = static_cast<int>((b >> shift) & 0xFF);
    // The cast drops the fraction: from 255 to 0 at t 0.5 gives 127.
    return static_cast<int>(static_cast<float>(ca) + t * static_cast<float>(cb - ca));
}

template <typename V> V intersect(const V& s, const V& e, ClipAxis axis, float value) {
    const float cs = component(s, axis), ce = component(e, axis);
    // ClipEdge calls this only when one end is inside and the other is not, so the components
    // differ and the divisor is not zero. With value 10 between 4 and 16, t is 0.5.
    const float t = (value - cs) / (ce - cs);
    V r = s; // specular and the second coordinate pair come from the start vertex
    r.x = s.x + t * (e.x - s.x);
    r.y = s.y + t * (e.y - s.y);
    r.z = s.z + t * (e.z - s.z);
    // Must be decided at compile time, since WorldVertex has no rhw member to name.
    if constexpr (V::has_rhw)
        r.rhw = s.rhw + t * (e.rhw - s.rhw);
    r.tu0 = s.tu0 + t * (e.tu0 - s.tu0);
    r.tv0 = s.tv0 + t * (e.tv0 - s.tv0);
    if (s.diffuse != e.diffuse) {
        D3DCOLOR c = 0;
        for (int shift : {24, 16, 8, 0})
            c |= static_cast<D3DCOLOR>(lerp_channel(s.diffuse, e.diffuse, shift, t) & 0xFF)
                 << shift;
        r.diffuse = c;
    }
    return r;
}

// One edge of the polygon: what of it stays on the kept side of the plane.
template <typename V>
void ClipEdge(ClipAxis axis, ClipSide side, float value, const V& start, const V& end,
              VertexList<V>& output) {
    const bool start_in = inside(component(start, axis), side, value);
    const bool end_in = inside(component(end, axis), side, value);
    // An edge appends its end vertex but not its start, which the previous edge has already added
    // as its own end; so no kept vertex is written twice. With both ends outside nothing is added.
    if (!start_in && end_in) {
        output.push_back(intersect(start, end, axis, value));
        output.push_back(end);
    } else if (start_in && end_in) {
        output.push_back(end);
    } else if (start_in) {
        output.push_back(intersect(start, end, axis, value));
    }
}

} // namespace

template <typename V>
void ClipPolygonToPlane(ClipAxis axis, ClipSide side, float value, const VertexList<V>& input,
                        VertexList<V>& output) {
    output.clear();
    const std::size_t n = input.size();
    if (n < 2)
        return;
    // The first edge runs from the last vertex to vertex 0, which closes the outline.
    for (std::size_t i = 0; i < n; ++i)
        ClipEdge(axis, side, value, input[i == 0 ? n - 1 : i - 1], input[i], output);
}

template <typename V>
void ClipPolygonToRect(VertexList<V>& polygon, VertexList<V>& scratch, float left, float top,
                       float right, float bottom) {
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Lower, left, polygon, scratch);
    ClipPolygonToPlane(ClipAxis::Y, ClipSide::Lower, top, scratch, polygon);
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Upper, right, polygon, scratch);
    ClipPolygonToPlane(ClipAxis::Y, ClipSide::Upper, bottom, scratch, polygon);
}

template <typename V> void ClipPolygonToUnitUV(VertexList<V>& polygon, VertexList<V>& scratch) {
    ClipPolygonToPlane(ClipAxis::U, ClipSide::Lower, 0.0f, polygon, scratch);
    ClipPolygonToPlane(ClipAxis::V, ClipSide::Lower, 0.0f, scratch, polygon);
    ClipPolygonToPlane(ClipAxis::U, ClipSide::Upper, 1.0f, polygon, scratch);
    ClipPolygonToPlane(ClipAxis::V, ClipSide::Upper, 1.0f, scratch, polygon);
}

// The template bodies are visible only here, so other sources can link just to the instantiations
// listed; a new vertex type or combination needs its own line.
template void ClipPolygonToPlane(ClipAxis, ClipSide, float, const VertexList<ScreenVertex>&,
                                 VertexList<ScreenVertex>&);
template void ClipPolygonToPlane(ClipAxis, ClipSide, float, const VertexList<WorldVertex>&,
                                 VertexList<WorldVertex>&);
template void ClipPolygonToRect(VertexList<ScreenVertex>&, VertexList<ScreenVertex>&, float, float,
                                float, float);
template void ClipPolygonToUnitUV(VertexList<ScreenVertex>&, VertexList<ScreenVertex>&);
template void ClipPolygonToUnitUV(VertexList<WorldVertex>&, VertexList<WorldVertex>&);

} // namespace Sexy
