#include "platform/sexy/graphics/SoftwareDraw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Sexy::soft {

namespace {

// round(a * b / 255) for a, b in 0..255, exact.
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t channel(std::uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

inline std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t texel_at(const Texture& t, int x, int y) {
    return t.bits[static_cast<std::size_t>(y) * t.stride + x];
}

inline int clampi(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// floor(v) as an int, for any value (texture coordinates come from callers unchecked).
inline int floor_int(double v) {
    if (!(v > -1e9))
        return -1000000000; // also NaN
    if (v > 1e9)
        return 1000000000;
    // Truncation moved down for negative fractions: std::floor without the library call.
    const int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

// The nearest texel column (or row) of the coordinate f, kept inside lo..hi.
inline int nearest_tap(double f, int lo, int hi) {
    return clampi(floor_int(f), lo, hi);
}

// Nearest texel of the point (u, v) in texel units, kept inside area.
std::uint32_t sample_nearest(const Texture& t, const Rect& area, double u, double v) {
    return texel_at(t, nearest_tap(u, area.m_x, area.m_x + area.m_width - 1),
                    nearest_tap(v, area.m_y, area.m_y + area.m_height - 1));
}

// The two texel columns (or rows) a linear filter reads at f, kept inside lo..hi, and the
// weight of the second in 1/256 steps.
struct LinearTap {
    int a, b, w;
};

inline LinearTap linear_tap(double f, int lo, int hi) {
    const double ff = f - 0.5;
    int f0 = floor_int(ff);
    // Far outside, any weight reads the same clamped edge texel.
    const double r = ff - f0;
    int w = r >= 0 && r <= 1 ? static_cast<int>(r * 256 + 0.5) : 0;
    if (w == 256) {
        ++f0;
        w = 0;
    }
    return {clampi(f0, lo, hi), clampi(f0 + 1, lo, hi), w};
}

// Weighted sums (weights summing to 65536) of alpha and of alpha times each colour. With SSE2
// they are floats in lanes (blue, green, red, alpha): a texel row pair's sums (below 2^24) are
// exact, the mixed ones round to 24 bits, which moves a colour only where it lies within
// 1e-5 of halfway between two steps (within one step of the exact result below). Without,
// they are doubles: every sum is a whole number below 2^32, so exact.
#if defined(__SSE2__)
struct Mixed {
    __m128 v;
};

// sums += texel's colours times weight times its alpha, and alpha times weight.
inline void add_weighted(Mixed& sums, std::uint32_t p, std::uint32_t weight) {
    const __m128i zero = _mm_setzero_si128();
    __m128i c = _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p & 0x00FFFFFFu)), zero), zero);
    c = _mm_or_si128(c, _mm_set_epi32(1, 0, 0, 0));
    const __m128 wa = _mm_set1_ps(static_cast<float>(weight * channel(p, 24)));
    sums.v = _mm_add_ps(sums.v, _mm_mul_ps(_mm_cvtepi32_ps(c), wa));
}

inline Mixed no_sums() {
    return {_mm_setzero_ps()};
}

// The straight colour of the sums: alpha (sa + 32768) >> 16 (exact: sa below 2^24), each
// colour round(s / sa). No alpha: 0.
inline std::uint32_t unpremultiplied(const Mixed& m) {
    const __m128 sa = _mm_shuffle_ps(m.v, m.v, 0xFF);
    const __m128 colours = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 den =
        _mm_or_ps(_mm_and_ps(_mm_max_ps(sa, _mm_set1_ps(1)), colours), _mm_set_ps(65536, 0, 0, 0));
    const __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_div_ps(m.v, den), _mm_set1_ps(0.5f)));
    const __m128i w = _mm_packs_epi32(q, q);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(w, w)));
}

// l times wl plus r times wr.
inline Mixed mix(const Mixed& l, std::uint32_t wl, const Mixed& r, std::uint32_t wr) {
    return {_mm_add_ps(_mm_mul_ps(l.v, _mm_set1_ps(static_cast<float>(wl))),
                       _mm_mul_ps(r.v, _mm_set1_ps(static_cast<float>(wr))))};
}
#else
struct Mixed {
    double b, g, r, a;
};

inline void add_weighted(Mixed& sums, std::uint32_t p, std::uint32_t weight) {
    const double wa = static_cast<double>(weight * channel(p, 24));
    sums.b += wa * channel(p, 0);
    sums.g += wa * channel(p, 8);
    sums.r += wa * channel(p, 16);
    sums.a += wa;
}

inline Mixed no_sums() {
    return {0, 0, 0, 0};
}

inline std::uint32_t unpremultiplied(const Mixed& m) {
    const auto sa = static_cast<std::uint32_t>(m.a);
    if (sa == 0)
        return 0;
    auto c = [sa](double s) { return (static_cast<std::uint32_t>(s) + sa / 2) / sa; };
    return pack((sa + 32768) >> 16, c(m.r), c(m.g), c(m.b));
}

inline Mixed mix(const Mixed& l, std::uint32_t wl, const Mixed& r, std::uint32_t wr) {
    const double a = wl, b = wr;
    return {l.b * a + r.b * b, l.g * a + r.g * b, l.r * a + r.r * b, l.a * a + r.a * b};
}
#endif

inline Mixed linear_sums(const Texture& t, const LinearTap& x, const LinearTap& y);

// Interpolates premultiplied colours so that transparent neighbours do not darken an edge.
// (Where the four alphas are the same this is the weighted mean of the colours, rounded.)
inline std::uint32_t linear_mix(const Texture& t, const LinearTap& x, const LinearTap& y) {
    const int wx = x.w, wy = y.w;
    if (wx == 0 && wy == 0)
        return texel_at(t, x.a, y.a);
    return unpremultiplied(linear_sums(t, x, y));
}

// A texel row's sums at weight 1 (each colour times alpha, and alpha), columns first..last.
void row_sums(const Texture& t, int y, int first, int last, Mixed* out) {
    const std::uint32_t* row = t.bits + static_cast<std::size_t>(y) * t.stride;
    for (int x = first; x <= last; ++x) {
        Mixed m = no_sums();
        add_weighted(m, row[x], 1);
        *out++ = m;
    }
}

// Two rows' sums mixed by a row tap (weights in 1/256 steps): the same sums as weighting
// each texel.
void mix_rows(const Mixed* top, const Mixed* bottom, const LinearTap& y, int n, Mixed* out) {
    const auto wt = static_cast<std::uint32_t>(256 - y.w), wb = static_cast<std::uint32_t>(y.w);
    for (int x = 0; x < n; ++x)
        out[x] = mix(top[x], wt, bottom[x], wb);
}

// linear_mix from two mixed columns: the sums are the same, so is the colour.
inline std::uint32_t mix_columns(const Mixed* m, const LinearTap& x) {
    return unpremultiplied(mix(m[x.a], static_cast<std::uint32_t>(256 - x.w), m[x.b],
                               static_cast<std::uint32_t>(x.w)));
}

#if defined(__SSE2__)
// unpremultiplied for four pixels' sums, sharing one division and one pack; the alphas come
// from the sums directly.
inline __m128i unpremultiplied4(const __m128* v) {
    const __m128 one = _mm_set1_ps(1), half = _mm_set1_ps(0.5f);
    const __m128 sa = _mm_movehl_ps(_mm_unpackhi_ps(v[2], v[3]), _mm_unpackhi_ps(v[0], v[1]));
    const __m128 inv = _mm_div_ps(one, _mm_max_ps(sa, one));
    auto colour = [&](int i, __m128 r) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v[i], r), half));
    };
    const __m128i q01 = _mm_packs_epi32(colour(0, _mm_shuffle_ps(inv, inv, 0x00)),
                                        colour(1, _mm_shuffle_ps(inv, inv, 0x55)));
    const __m128i q23 = _mm_packs_epi32(colour(2, _mm_shuffle_ps(inv, inv, 0xAA)),
                                        colour(3, _mm_shuffle_ps(inv, inv, 0xFF)));
    const __m128i alpha = _mm_slli_epi32(
        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(sa, _mm_set1_ps(1.0f / 65536)), half)), 24);
    return _mm_or_si128(_mm_and_si128(_mm_packus_epi16(q01, q23), _mm_set1_epi32(0x00FFFFFF)),
                        alpha);
}
#endif

// unpremultiplied for n pixels' sums.
void unpremultiplied_span(const Mixed* sums, int n, std::uint32_t* out) {
    int k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        const __m128 v[4] = {sums[k].v, sums[k + 1].v, sums[k + 2].v, sums[k + 3].v};
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), unpremultiplied4(v));
    }
#endif
    for (; k < n; ++k)
        out[k] = unpremultiplied(sums[k]);
}

// mix_columns for n pixels of column taps c. (A tap of weight 0 on both axes reads its texel
// exactly: its sums are the texel's times 65536.)
void mix_columns_span(const Mixed* m, const LinearTap* c, int n, std::uint32_t* out) {
    int k = 0;
#if defined(__SSE2__)
    for (; k + 4 <= n; k += 4) {
        __m128 v[4];
        for (int i = 0; i < 4; ++i) {
            const LinearTap& x = c[k + i];
            v[i] = mix(m[x.a], static_cast<std::uint32_t>(256 - x.w), m[x.b],
                       static_cast<std::uint32_t>(x.w))
                       .v;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), unpremultiplied4(v));
    }
#endif
    for (; k < n; ++k)
        out[k] = mix_columns(m, c[k]);
}

// linear_mix's sums (before unpremultiplied).
inline Mixed linear_sums(const Texture& t, const LinearTap& x, const LinearTap& y) {
    const auto ix = static_cast<std::uint32_t>(256 - x.w), jx = static_cast<std::uint32_t>(x.w);
    const auto iy = static_cast<std::uint32_t>(256 - y.w), jy = static_cast<std::uint32_t>(y.w);
    Mixed sums = no_sums();
    add_weighted(sums, texel_at(t, x.a, y.a), ix * iy);
    add_weighted(sums, texel_at(t, x.b, y.a), jx * iy);
    add_weighted(sums, texel_at(t, x.a, y.b), ix * jy);
    add_weighted(sums, texel_at(t, x.b, y.b), jx * jy);
    return sums;
}

inline std::uint32_t sample_bilinear(const Texture& t, const Rect& area, double u, double v) {
    return linear_mix(t, linear_tap(u, area.m_x, area.m_x + area.m_width - 1),
                      linear_tap(v, area.m_y, area.m_y + area.m_height - 1));
}

// The pixels of the target whose centres may lie in the box [x0, x1] x [y0, y1].
Rect covered_pixels(const Target& target, double x0, double y0, double x1, double y1) {
    if (!(x0 <= x1 && y0 <= y1)) // also rejects NaN
        return Rect();
    const double lo = -1e9, hi = 1e9;
    const int l = static_cast<int>(std::floor(std::clamp(x0, lo, hi)));
    const int t = static_cast<int>(std::floor(std::clamp(y0, lo, hi)));
    const int r = static_cast<int>(std::ceil(std::clamp(x1, lo, hi)));
    const int b = static_cast<int>(std::ceil(std::clamp(y1, lo, hi)));
    return target.clip.Intersection(Rect(l, t, r - l + 1, b - t + 1));
}

// Drawing an image onto itself reads from a copy of the pixels as they were.
Texture readable(const Target& target, const Texture& texture, std::vector<std::uint32_t>* copy) {
    if (texture.bits != target.bits)
        return texture;
    copy->assign(texture.bits,
                 texture.bits + static_cast<std::size_t>(target.width) * target.height);
    Texture t = texture;
    t.bits = copy->data();
    t.premultiplied = nullptr;
    return t;
}

inline std::uint32_t* row_of(const Target& target, int y) {
    return target.bits + static_cast<std::size_t>(y) * target.width;
}

// n pixels of one colour. On x86 a string store: the processor writes whole cache lines
// without reading them first, which plain vector stores of a large fill do.
inline void fill_pixels(std::uint32_t* p, std::size_t n, std::uint32_t color) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(color) : "memory");
#else
    std::fill_n(p, n, color);
#endif
}

} // namespace

Affine Affine::rotation(double rot) {
    const double c = std::cos(rot), s = std::sin(rot);
    return {c, s, 0, -s, c, 0};
}

Affine Affine::after(const Affine& first) const {
    Affine r;
    r.a = a * first.a + b * first.d;
    r.b = a * first.b + b * first.e;
    r.c = a * first.c + b * first.f + c;
    r.d = d * first.a + e * first.d;
    r.e = d * first.b + e * first.e;
    r.f = d * first.c + e * first.f + f;
    return r;
}

std::uint32_t modulate(std::uint32_t texel, std::uint32_t color) {
    if (color == 0xFFFFFFFFu)
        return texel;
    return pack(mul255(channel(texel, 24), channel(color, 24)),
                mul255(channel(texel, 16), channel(color, 16)),
                mul255(channel(texel, 8), channel(color, 8)),
                mul255(channel(texel, 0), channel(color, 0)));
}

std::uint32_t premultiply(std::uint32_t texel) {
    const std::uint32_t a = channel(texel, 24);
    if (a == 255)
        return texel;
    return pack(a, mul255(channel(texel, 16), a), mul255(channel(texel, 8), a),
                mul255(channel(texel, 0), a));
}

void blend(std::uint32_t& dst, std::uint32_t src, int mode) {
    const std::uint32_t sa = channel(src, 24);
    if (mode == mode_multiply) {
        dst = (dst & 0xFF000000u) | pack(0, mul255(channel(dst, 16), channel(src, 16)),
                                         mul255(channel(dst, 8), channel(src, 8)),
                                         mul255(channel(dst, 0), channel(src, 0)));
        return;
    }
    if (sa == 0)
        return;
    if (mode == mode_additive) {
        auto add = [&](int shift) {
            return std::min<std::uint32_t>(255,
                                           channel(dst, shift) + mul255(channel(src, shift), sa));
        };
        dst = pack(std::min<std::uint32_t>(255, channel(dst, 24) + sa), add(16), add(8), add(0));
        return;
    }
    if (sa == 255) {
        dst = src;
        return;
    }
    const std::uint32_t da = channel(dst, 24);
    const std::uint32_t wd = mul255(da, 255 - sa); // what shows of the destination
    const std::uint32_t oa = sa + wd;
    if (oa == 0)
        return;
    auto mix = [&](int shift) {
        return (channel(src, shift) * sa + channel(dst, shift) * wd + oa / 2) / oa;
    };
    dst = pack(oa, mix(16), mix(8), mix(0));
}

namespace {

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes (blue, green, red, alpha per pixel); every formula
// gives exactly what blend() gives one pixel at a time.

// round(t / 255) for t + 128 below 65536, as mul255 does it.
// (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every 16-bit t: one multiply.
inline __m128i div255(__m128i t_plus_128) {
    return _mm_mulhi_epu16(t_plus_128, _mm_set1_epi16(257));
}

inline __m128i alpha_lanes(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF);
}

// Over an opaque destination: round((s a + d (255 - a)) / 255) per colour.
inline __m128i over_opaque_half(__m128i s, __m128i d) {
    const __m128i a = alpha_lanes(s);
    const __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(0xFF));
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia));
    return div255(_mm_add_epi16(t, _mm_set1_epi16(128)));
}

// What additive drawing adds: each colour times alpha, and alpha itself.
inline __m128i additive_half(__m128i s) {
    const __m128i a = alpha_lanes(s);
    const __m128i m = div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_set1_epi16(128)));
    const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_andnot_si128(alpha, m), _mm_and_si128(alpha, a));
}
#endif

#if defined(__SSE2__)
// "Over" four pixels at a time from the texels form (src itself or its premultiplied form):
// four opaque ones are stored, four clear ones skipped, over four opaque destination pixels
// mix(texels, destination) gives the result, anything else takes blend() from src. Answers
// how far it got.
template <class Mix>
int over_span(std::uint32_t* dst, const std::uint32_t* src, const std::uint32_t* form, int n,
              Mix mix) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto four = [&](int i) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(form + i));
        const __m128i sa = _mm_and_si128(s, alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            return;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF)
            return;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alpha), alpha)) != 0xFFFF) {
            // A destination that shows through needs the full blend.
            for (int k = i; k < i + 4; ++k)
                blend(dst[k], src[k], mode_normal);
            return;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(mix(s, d), alpha));
    };
    int i = 0;
    // Eight at a time while the eight are alike (all opaque, all clear, or over eight opaque
    // destination pixels): one test each for all eight. The shortcuts give what mix gives.
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(form + i));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(form + i + 4));
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi32(_mm_and_si128(_mm_and_si128(s0, s1), alpha), alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), s1);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(s0, s1), alpha), zero)) ==
            0xFFFF)
            continue;
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 4));
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi32(_mm_and_si128(_mm_and_si128(d0, d1), alpha), alpha)) != 0xFFFF) {
            four(i);
            four(i + 4);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(mix(s0, d0), alpha));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_or_si128(mix(s1, d1), alpha));
    }
    for (; i + 4 <= n; i += 4)
        four(i);
    return i;
}
#endif

// blend() over n pixels: dst[i] with src[i] (already modulated).
void blend_span(std::uint32_t* dst, const std::uint32_t* src, int n, int mode) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    if (mode == mode_normal) {
        i = over_span(dst, src, src, n, [zero](__m128i s, __m128i d) {
            return _mm_packus_epi16(
                over_opaque_half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                over_opaque_half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        });
    } else if (mode == mode_additive) {
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xFFFF)
                continue;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            const __m128i add = _mm_packus_epi16(additive_half(_mm_unpacklo_epi8(s, zero)),
                                                 additive_half(_mm_unpackhi_epi8(s, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, add));
        }
    }
#endif
    for (; i < n; ++i)
        blend(dst[i], src[i], mode);
}

#if defined(__SSE2__)
// Four premultiplied texels p over four opaque destination pixels d: p plus the part of d
// that shows through.
inline __m128i over_opaque_premultiplied(__m128i p, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i ia = _mm_xor_si128(_mm_and_si128(p, alpha), alpha); // 255 - alpha
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i lo = div255(_mm_add_epi16(
        _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), alpha_lanes(_mm_unpacklo_epi8(ia, zero))),
        c128));
    const __m128i hi = div255(_mm_add_epi16(
        _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), alpha_lanes(_mm_unpackhi_epi8(ia, zero))),
        c128));
    return _mm_adds_epu8(p, _mm_packus_epi16(lo, hi));
}
#endif

// blend_span of unmodulated texels whose premultiplied form (premultiply) is at hand: additive
// drawing adds it as it stands (the same result); over an opaque destination "over" adds the
// part of the destination that shows through (within one step of blend's rounding).
void blend_span_premultiplied(std::uint32_t* dst, const std::uint32_t* src,
                              const std::uint32_t* pre, int n, int mode) {
    int i = 0;
#if defined(__SSE2__)
    if (mode == mode_additive) {
        // Sixteen at a time, the loads ahead of the stores: four at a time, each store held up
        // the next loads wherever their addresses looked alike to the processor (4 KiB apart).
        for (; i + 16 <= n; i += 16) {
            __m128i p[4], d[4];
            for (int k = 0; k < 4; ++k) {
                p[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pre + i + 4 * k));
                d[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 4 * k));
            }
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4 * k),
                                 _mm_adds_epu8(d[k], p[k]));
        }
        for (; i + 4 <= n; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pre + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, p));
        }
    } else if (mode == mode_normal) {
        i = over_span(dst, src, pre, n,
                      [](__m128i p, __m128i d) { return over_opaque_premultiplied(p, d); });
    }
#else
    (void)pre;
#endif
    for (; i < n; ++i)
        blend(dst[i], src[i], mode);
}

#if defined(__SSE2__)
// Whether all n pixels are opaque.
bool all_opaque(const std::uint32_t* p, int n) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    __m128i all = alpha;
    int i = 0;
    for (; i + 4 <= n; i += 4)
        all = _mm_and_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, alpha), alpha)) != 0xFFFF)
        return false;
    for (; i < n; ++i)
        if (channel(p[i], 24) != 255)
            return false;
    return true;
}

// A nearest stretch's target row: dst[k] gets the texel of column c[k] of the texel row src,
// whose premultiplied form is pre. Eight pixels over an opaque destination take the
// premultiplied texels (as blend_span_premultiplied does), others blend the plain ones. The
// premultiplied texels are gathered into row (n rounded up to eight), or read from there when
// gathered (by the row before, from the same texel row). Asks, as it goes, for the target row
// next and the texels of the premultiplied row ahead (either may be null).
void nearest_over(std::uint32_t* dst, const std::uint32_t* src, const std::uint32_t* pre,
                  const int* c, int n, std::uint32_t* row, bool gathered, const std::uint32_t* next,
                  const std::uint32_t* ahead) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto gather = [pre, c](int k) {
        return _mm_set_epi32(static_cast<int>(pre[c[k + 3]]), static_cast<int>(pre[c[k + 2]]),
                             static_cast<int>(pre[c[k + 1]]), static_cast<int>(pre[c[k]]));
    };
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        if (next && (k & 15) == 0)
            _mm_prefetch(reinterpret_cast<const char*>(next + k), _MM_HINT_T0);
        if (ahead)
            _mm_prefetch(reinterpret_cast<const char*>(ahead + c[k]), _MM_HINT_T0);
        __m128i s0, s1;
        if (gathered) {
            s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
            s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k + 4));
        } else {
            s0 = gather(k);
            s1 = gather(k + 4);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k + 4), s1);
        }
        // Opaque texels replace any destination, clear ones change none.
        const __m128i both = _mm_and_si128(_mm_and_si128(s0, s1), alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(both, alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), s0);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 4), s1);
            continue;
        }
        const __m128i either = _mm_and_si128(_mm_or_si128(s0, s1), alpha);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(either, _mm_setzero_si128())) == 0xFFFF)
            continue;
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k + 4));
        if (_mm_movemask_epi8(
                _mm_cmpeq_epi32(_mm_and_si128(_mm_and_si128(d0, d1), alpha), alpha)) != 0xFFFF) {
            for (int i = k; i < k + 8; ++i)
                blend(dst[i], src[c[i]], mode_normal);
            continue;
        }
        // (Alpha comes out 255: a + 255 - a.)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), over_opaque_premultiplied(s0, d0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 4),
                         over_opaque_premultiplied(s1, d1));
    }
    for (; k < n; ++k)
        blend(dst[k], src[c[k]], mode_normal);
}

// A bilinear stretch's target rows over an opaque destination. There "over" of a filtered
// straight colour c of alpha a is c a / 255 + destination (255 - a) / 255, and c a is what
// filtering premultiplied texels gives, so no pixel is divided back to straight colours.
// Texels become 16-bit lanes (blue, green, red, alpha) of colour times alpha, and alpha, in
// 1/256 steps (exact to half a 1/256 step); texel rows, then columns, are mixed by the taps'
// weights with the high halves of 16-bit products, each taken one up (a product is never
// below the exact one, so results exactly halfway round up as the division's did). The
// lanes err by a few 1/256 steps at most: within one step of the straight-alpha blend.
class StretchOverOpaque {
public:
    // Target columns' taps (n of them), reading texel columns first..last of t.
    StretchOverOpaque(const Texture& t, int first, int last, const LinearTap* columns, int n)
        : t_(t), first_(first), count_(last - first + 1), n_(n),
          lanes_(static_cast<std::size_t>(count_ + 1) * 4),
          columns_(static_cast<std::size_t>(n + 3)), mixed_(lanes_) {
        for (int k = 0; k < n; ++k) {
            // The taps' columns are a and a + 1, or a twice at an edge: the texels at a are
            // read with the next column's, the second weighted by the tap (or nothing).
            const LinearTap& c = columns[k];
            const int w = c.b == c.a ? 0 : c.w;
            // A whole weight (256) as 0xFFFF: one 1/256 step short before the step up.
            columns_[static_cast<std::size_t>(k)] = {
                (c.a - first) * 4, static_cast<std::uint16_t>(w == 0 ? 0xFFFF : (256 - w) << 8),
                static_cast<std::uint16_t>(w << 8)};
        }
        for (auto& r : rows_)
            r.assign(lanes_, 0);
    }

    // Draws the target row dst (the n pixels of the taps) from the texel rows of r.
    void draw_row(std::uint32_t* dst, const LinearTap& r, const std::uint32_t* next) {
        const std::uint16_t* v = mixed(r);
        // Asks, a line at a time as the row goes on, for the next target row and the texel
        // row after this one's.
        const std::uint32_t* ahead =
            r.b + 1 < t_.area.m_y + t_.area.m_height
                ? t_.bits + static_cast<std::size_t>(r.b + 1) * t_.stride + first_
                : nullptr;
        int k = 0;
        for (; k + 4 <= n_; k += 4) {
            if ((k & 15) == 0) {
                if (next)
                    _mm_prefetch(reinterpret_cast<const char*>(next + k), _MM_HINT_T0);
                if (ahead && k < count_)
                    _mm_prefetch(reinterpret_cast<const char*>(ahead + k), _MM_HINT_T0);
            }
            four(v, k, dst + k);
        }
        if (ahead)
            for (int x = k; x < count_; x += 16)
                _mm_prefetch(reinterpret_cast<const char*>(ahead + x), _MM_HINT_T0);
        if (k < n_) {
            std::uint32_t rest[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
            std::copy(dst + k, dst + n_, rest);
            four(v, k, rest);
            std::copy(rest, rest + (n_ - k), dst + k);
        }
    }

private:
    static __m128i load128(const std::uint16_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store128(std::uint16_t* p, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
    }

    // Texel row y's lanes, made once (a row pair's rows differ in parity).
    const std::uint16_t* texel_row(int y) {
        std::vector<std::uint16_t>& out = rows_[y & 1];
        if (row_of_[y & 1] == y)
            return out.data();
        row_of_[y & 1] = y;
        const std::uint32_t* src = t_.bits + static_cast<std::size_t>(y) * t_.stride + first_;
        const __m128i zero = _mm_setzero_si128();
        const __m128i alpha = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        auto two = [&](__m128i p) {
            const __m128i a = alpha_lanes(p);
            const __m128i m = _mm_mullo_epi16(p, a);
            const __m128i c = _mm_add_epi16(m, div255(_mm_add_epi16(m, _mm_set1_epi16(128))));
            return _mm_or_si128(_mm_andnot_si128(alpha, c),
                                _mm_and_si128(alpha, _mm_slli_epi16(a, 8)));
        };
        int x = 0;
        for (; x + 4 <= count_; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
            store128(out.data() + 4 * x, two(_mm_unpacklo_epi8(p, zero)));
            store128(out.data() + 4 * x + 8, two(_mm_unpackhi_epi8(p, zero)));
        }
        for (; x < count_; ++x) {
            const __m128i p = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(src[x])), zero);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out.data() + 4 * x), two(p));
        }
        return out.data();
    }

    // The texel rows of r mixed by its weight, made once per row tap.
    const std::uint16_t* mixed(const LinearTap& r) {
        if (r.w == 0)
            return texel_row(r.a);
        if (r.a == mixed_tap_.a && r.b == mixed_tap_.b && r.w == mixed_tap_.w)
            return mixed_.data();
        const std::uint16_t* top = texel_row(r.a);
        const std::uint16_t* bottom = texel_row(r.b);
        const __m128i wt = _mm_set1_epi16(static_cast<short>((256 - r.w) << 8));
        const __m128i wb = _mm_set1_epi16(static_cast<short>(r.w << 8));
        const __m128i up = _mm_set1_epi16(2);
        for (std::size_t i = 0; i + 8 <= lanes_; i += 8)
            store128(mixed_.data() + i,
                     _mm_add_epi16(_mm_add_epi16(_mm_mulhi_epu16(load128(top + i), wt),
                                                 _mm_mulhi_epu16(load128(bottom + i), wb)),
                                   up));
        mixed_tap_ = r;
        return mixed_.data();
    }

    // Pixels k..k+3 over the opaque destination at dst.
    void four(const std::uint16_t* v, int k, std::uint32_t* dst) const {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i lo = two(v, k, _mm_unpacklo_epi8(d, d));
        const __m128i hi = two(v, k + 2, _mm_unpackhi_epi8(d, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
    }

    // Pixels k and k + 1 from the destination's channels times 257 (d257). (Alpha comes out
    // 255: the products' step up (2) and the destination's, 255 times 257, put it there.)
    __m128i two(const std::uint16_t* v, int k, __m128i d257) const {
        const auto i = static_cast<std::size_t>(k);
        // Both columns' weights, four lanes each: (wa wa wa wa wb wb wb wb) per column.
        const __m128i two_columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&columns_[i]));
        const __m128i w = _mm_shuffle_epi32(two_columns, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128i pairs = _mm_unpacklo_epi16(w, w);
        const __m128i l =
            _mm_mulhi_epu16(load128(v + columns_[i].at), _mm_unpacklo_epi32(pairs, pairs));
        const __m128i r =
            _mm_mulhi_epu16(load128(v + columns_[i + 1].at), _mm_unpackhi_epi32(pairs, pairs));
        // The mixed lanes, before the two products' step up (2).
        const __m128i p = _mm_add_epi16(_mm_unpacklo_epi64(l, r), _mm_unpackhi_epi64(l, r));
        // The destination times (255 - alpha) / 255, in 1/256 steps: d 257 (255 - a) 256 / 65536.
        const __m128i shows = _mm_mulhi_epu16(
            d257, _mm_subs_epu16(_mm_set1_epi16(static_cast<short>(65280 - 2)), alpha_lanes(p)));
        return _mm_srli_epi16(_mm_adds_epu16(_mm_adds_epu16(p, shows), _mm_set1_epi16(128 + 1 + 2)),
                              8);
    }

    const Texture& t_;
    int first_, count_, n_;
    std::size_t lanes_; // four a texel column, one column over
    // Each target column's first texel column, in lanes, and the two columns' weights (four
    // lanes each); both go on beyond the last target column to the end of its group of four.
    struct Column {
        int at;
        std::uint16_t wa, wb;
    };
    std::vector<Column> columns_;
    std::vector<std::uint16_t> rows_[2];
    int row_of_[2] = {-1, -1};
    std::vector<std::uint16_t> mixed_;
    LinearTap mixed_tap_{-1, -1, -1};
};
#endif

} // namespace

namespace {

// Turned bilinear drawing. Maps a target pixel centre back into the source rectangle's frame,
// as blit_transformed works it out.
struct Backward {
    double ia, ib, ic, id, ie, iff;
    double umin, umax, vmin, vmax; // the readable texels
    int ox, oy;                    // the source rectangle's corner
};

// Narrows [lo, hi) to the columns where keep holds, keep being monotone along the row (true on
// a prefix or a suffix of it, or everywhere, or nowhere): a few tests instead of one a pixel.
template <class Keep> void narrow(int& lo, int& hi, Keep keep) {
    if (lo >= hi)
        return;
    const bool first = keep(lo), last = keep(hi - 1);
    if (first == last) {
        if (!first)
            hi = lo;
        return;
    }
    int a = lo, b = hi - 1; // keep(a) == first, keep(b) == last
    while (b - a > 1) {
        const int m = a + (b - a) / 2;
        (keep(m) == first ? a : b) = m;
    }
    (first ? hi : lo) = b;
}

#if defined(__SSE2__)
// linear_tap before it clamps, for four pixels from px on: the floor of f - 0.5 and the weight
// of the texel after it, f = ((k X + c) + c2) + origin at X = px + 0.5 .. px + 3.5, the way the
// general path works out u + src.m_x (so the same taps). f lies inside the readable texels.
struct TapLanes {
    __m128i f0, w;
};

inline TapLanes linear_taps4(int px, double k, double c, double c2, int origin) {
    const __m128d kk = _mm_set1_pd(k), cc = _mm_set1_pd(c), cc2 = _mm_set1_pd(c2);
    const __m128d o = _mm_set1_pd(origin), half = _mm_set1_pd(0.5);
    auto two = [&](int first, __m128i* floor_out, __m128i* w_out) {
        const __m128d X = _mm_add_pd(_mm_set_pd(first + 1, first), half);
        const __m128d ff =
            _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(kk, X), cc), cc2), o), half);
        const __m128i tr = _mm_cvttpd_epi32(ff);
        const __m128d tf = _mm_cvtepi32_pd(tr);
        const __m128d gt = _mm_cmpgt_pd(tf, ff); // truncated up: one less
        const __m128d fl = _mm_sub_pd(tf, _mm_and_pd(gt, _mm_set1_pd(1)));
        *w_out =
            _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_sub_pd(ff, fl), _mm_set1_pd(256)), half));
        *floor_out = _mm_add_epi32(tr, _mm_shuffle_epi32(_mm_castpd_si128(gt), 0x08));
    };
    __m128i f01, w01, f23, w23;
    two(px, &f01, &w01);
    two(px + 2, &f23, &w23);
    const __m128i f0 = _mm_unpacklo_epi64(f01, f23), w = _mm_unpacklo_epi64(w01, w23);
    const __m128i whole = _mm_cmpeq_epi32(w, _mm_set1_epi32(256)); // the next texel alone
    return {_mm_sub_epi32(f0, whole), _mm_andnot_si128(whole, w)};
}

inline __m128i select_lanes(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// a times b in each 32-bit lane (products below 2^31).
inline __m128i mul_lanes(__m128i a, __m128i b) {
    const __m128i even = _mm_mul_epu32(a, b);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
    return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, 0x08), _mm_shuffle_epi32(odd, 0x08));
}

// A hint only: at + bytes may lie outside the texels.
inline void prefetch_texels(const std::uint32_t* at, std::ptrdiff_t bytes) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(at) + bytes),
                 _MM_HINT_T0);
}

// Each colour times alpha, and alpha times 256: both exact in 16 bits.
inline __m128i premultiplied_lanes(__m128i x) {
    const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i a256 = _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0);
    return _mm_mullo_epi16(x, _mm_or_si128(_mm_and_si128(alpha_lanes(x), colours), a256));
}

// One pixel's linear_sums in 32-bit lanes (blue, green, red, alpha), from the pairs of texels
// at top and bottom; wy: the row weight times 256 in every lane; wx: 256 minus the column
// weight in the low four lanes, the weight in the high four. Alpha is exactly linear_sums'
// (multiples of 256 stay exact in the row step), the colours (the premultiplied sums over
// 256, in units of 1/255 of a step) within one unit.
inline __m128i premultiplied_sums(const std::uint32_t* top, const std::uint32_t* bottom, __m128i wy,
                                  __m128i wx) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = premultiplied_lanes(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero));
    const __m128i b = premultiplied_lanes(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero));
    const __m128i v =
        _mm_add_epi16(_mm_sub_epi16(t, _mm_mulhi_epu16(t, wy)), _mm_mulhi_epu16(b, wy));
    const __m128i lo = _mm_mullo_epi16(v, wx), hi = _mm_mulhi_epu16(v, wx);
    return _mm_add_epi32(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
}

// "Over" two opaque destination pixels (d, low 64 bits) of two pixels' premultiplied_sums:
// alpha rounds as unpremultiplied rounds it, and the colour with the part of the destination
// that shows through rounds once, within one step of blending the straight colour.
inline __m128i over_opaque_sums2(__m128i s0, __m128i s1, __m128i d) {
    // Colours (s + 128) >> 8; alpha (s + 32768) >> 8, whose top byte is alpha as
    // unpremultiplied rounds it. All below 65536, biased for the signed pack.
    const __m128i round = _mm_set_epi32(32768, 128, 128, 128);
    auto finish = [round](__m128i s) {
        return _mm_sub_epi32(_mm_srli_epi32(_mm_add_epi32(s, round), 8), _mm_set1_epi32(32768));
    };
    const __m128i f =
        _mm_xor_si128(_mm_packs_epi32(finish(s0), finish(s1)), _mm_set1_epi16(-32768));
    // With what shows of the destination, d (255 - alpha): at most 65535 with 128 (the alpha
    // lanes, whatever they hold, are set at the end).
    const __m128i ia = _mm_xor_si128(_mm_srli_epi16(alpha_lanes(f), 8), _mm_set1_epi16(0xFF));
    const __m128i shows = _mm_mullo_epi16(_mm_unpacklo_epi8(d, _mm_setzero_si128()), ia);
    const __m128i out = div255(_mm_add_epi16(_mm_add_epi16(f, shows), _mm_set1_epi16(128)));
    return _mm_or_si128(_mm_packus_epi16(out, out), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#endif

// The turned bilinear "over", untinted, of a source at least two texels wide whose texel
// offsets fit an int. Each row's run of pixels whose centres map into the readable texels (u
// and v move one way along a row) is found from its ends. Over opaque destination pixels the
// mix and the blend are one integer step from premultiplied texels; elsewhere each pixel gets
// what the general path gives it.
void turned_over(const Target& target, const Texture& t, const Rect& s, const Rect& d,
                 const Backward& m) {
    const int minx = s.m_x, maxx = s.m_x + s.m_width - 1;
    const int miny = s.m_y, maxy = s.m_y + s.m_height - 1;
#if defined(__SSE2__)
    // Per four pixels: the texel offsets of the top and bottom pairs, the row weights, the
    // column weights of the first two pixels and of the last two (premultiplied_sums' form).
    constexpr int group = 20;
    std::vector<std::int32_t> taps(static_cast<std::size_t>(d.m_width + 3) / 4 * group);
    auto store = [&taps](int at, __m128i v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(taps.data() + at), v);
    };
    auto load = [&taps](int at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(taps.data() + at));
    };
    const __m128i minx4 = _mm_set1_epi32(minx), maxx4 = _mm_set1_epi32(maxx);
    const __m128i miny4 = _mm_set1_epi32(miny), maxy4 = _mm_set1_epi32(maxy);
    const __m128i one = _mm_set1_epi32(1), stride = _mm_set1_epi32(t.stride);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
#endif
    for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
        const double Y = py + 0.5;
        auto u_at = [&](int px) { return m.ia * (px + 0.5) + m.ib * Y + m.ic; };
        auto v_at = [&](int px) { return m.id * (px + 0.5) + m.ie * Y + m.iff; };
        int lo = d.m_x, hi = d.m_x + d.m_width;
        narrow(lo, hi, [&](int px) { return u_at(px) >= m.umin; });
        narrow(lo, hi, [&](int px) { return u_at(px) < m.umax; });
        narrow(lo, hi, [&](int px) { return v_at(px) >= m.vmin; });
        narrow(lo, hi, [&](int px) { return v_at(px) < m.vmax; });
        std::uint32_t* drow = row_of(target, py);
#if defined(__SSE2__)
        const double ubase = m.ib * Y, vbase = m.ie * Y;
        // The taps of four pixels from px on; past the run's end (n pixels on) the lanes read
        // what the first one reads.
        auto taps4 = [&](int px, int n, TapLanes& x, TapLanes& y) {
            x = linear_taps4(px, m.ia, ubase, m.ic, m.ox);
            y = linear_taps4(px, m.id, vbase, m.iff, m.oy);
            if (n < 4) {
                const __m128i in = _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_set_epi32(3, 2, 1, 0));
                for (__m128i* v : {&x.f0, &x.w, &y.f0, &y.w})
                    *v = select_lanes(in, *v, _mm_shuffle_epi32(*v, 0x00));
            }
        };
        // Four at a time from the run's start, as the general path groups its divisions. The
        // taps first, for the whole run: their long arithmetic then runs ahead of the texel
        // reads that wait for it, and the texels' lines are asked for meanwhile (along a
        // turned row the hardware does not see them coming).
        for (int px = lo, g = 0; px < hi; px += 4, g += group) {
            TapLanes x, y;
            taps4(px, std::min(4, hi - px), x, y);
            const __m128i ya = select_lanes(_mm_cmpgt_epi32(miny4, y.f0), miny4, y.f0);
            const __m128i y1 = _mm_add_epi32(y.f0, one);
            const __m128i yb = select_lanes(_mm_cmpgt_epi32(y1, maxy4), maxy4, y1);
            // A pixel that reads one edge column alone reads the pair beside it with all the
            // weight on that column.
            const __m128i before = _mm_cmpgt_epi32(minx4, x.f0);
            const __m128i last = _mm_sub_epi32(maxx4, one);
            const __m128i after = _mm_cmpgt_epi32(x.f0, last);
            const __m128i xa = select_lanes(after, last, select_lanes(before, minx4, x.f0));
            const __m128i wx =
                select_lanes(after, _mm_set1_epi32(256), _mm_andnot_si128(before, x.w));
            const __m128i tops = _mm_add_epi32(mul_lanes(ya, stride), xa);
            store(g, tops);
            store(g + 4, _mm_add_epi32(tops, _mm_and_si128(_mm_cmpgt_epi32(yb, ya), stride)));
            // Weights as 16-bit lanes: wy times 256 twice in each 32-bit lane; the column
            // weights' (256 - w, w) pairs side by side.
            const __m128i wy = _mm_slli_epi32(y.w, 8);
            store(g + 8, _mm_or_si128(wy, _mm_slli_epi32(wy, 16)));
            const __m128i iwx = _mm_sub_epi32(_mm_set1_epi32(256), wx);
            const __m128i iwx2 = _mm_or_si128(iwx, _mm_slli_epi32(iwx, 16));
            const __m128i wx2 = _mm_or_si128(wx, _mm_slli_epi32(wx, 16));
            store(g + 12, _mm_unpacklo_epi32(iwx2, wx2));
            store(g + 16, _mm_unpackhi_epi32(iwx2, wx2));
            for (int i : {0, 2, 4, 6})
                prefetch_texels(t.bits, 4 * static_cast<std::ptrdiff_t>(taps[g + i]));
        }
        for (int px = lo, g = 0; px < hi; px += 4, g += group) {
            const int n = std::min(4, hi - px);
            // The run's last few pixels go through a copy (opaque past the end).
            alignas(16) std::uint32_t dst[4] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
            std::uint32_t* out = n == 4 ? drow + px : dst;
            if (n < 4)
                for (int i = 0; i < n; ++i)
                    dst[i] = drow[px + i];
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dv, opaque), opaque)) == 0xFFFF) {
                const std::int32_t* top = taps.data() + g;
                const std::int32_t* bottom = top + 4;
                const __m128i wy2 = load(g + 8), c01 = load(g + 12), c23 = load(g + 16);
                auto sums = [&](int i, __m128i w_row, __m128i w_columns) {
                    return premultiplied_sums(t.bits + top[i], t.bits + bottom[i], w_row,
                                              w_columns);
                };
                const __m128i s0 =
                    sums(0, _mm_shuffle_epi32(wy2, 0x00), _mm_shuffle_epi32(c01, 0x50));
                const __m128i s1 =
                    sums(1, _mm_shuffle_epi32(wy2, 0x55), _mm_shuffle_epi32(c01, 0xFA));
                const __m128i s2 =
                    sums(2, _mm_shuffle_epi32(wy2, 0xAA), _mm_shuffle_epi32(c23, 0x50));
                const __m128i s3 =
                    sums(3, _mm_shuffle_epi32(wy2, 0xFF), _mm_shuffle_epi32(c23, 0xFA));
                _mm_storeu_si128(
                    reinterpret_cast<__m128i*>(out),
                    _mm_unpacklo_epi64(over_opaque_sums2(s0, s1, dv),
                                       over_opaque_sums2(s2, s3, _mm_srli_si128(dv, 8))));
                if (n < 4)
                    for (int i = 0; i < n; ++i)
                        drow[px + i] = dst[i];
                continue;
            }
            // A destination that shows through: the general path's taps and arithmetic.
            TapLanes x, y;
            taps4(px, n, x, y);
            alignas(16) int xa[4], xb[4], xw[4], ya[4], yb[4], yw[4];
            const __m128i x1 = _mm_add_epi32(x.f0, one), y1 = _mm_add_epi32(y.f0, one);
            _mm_store_si128(reinterpret_cast<__m128i*>(xa),
                            select_lanes(_mm_cmpgt_epi32(minx4, x.f0), minx4, x.f0));
            _mm_store_si128(reinterpret_cast<__m128i*>(xb),
                            select_lanes(_mm_cmpgt_epi32(x1, maxx4), maxx4, x1));
            _mm_store_si128(reinterpret_cast<__m128i*>(xw), x.w);
            _mm_store_si128(reinterpret_cast<__m128i*>(ya),
                            select_lanes(_mm_cmpgt_epi32(miny4, y.f0), miny4, y.f0));
            _mm_store_si128(reinterpret_cast<__m128i*>(yb),
                            select_lanes(_mm_cmpgt_epi32(y1, maxy4), maxy4, y1));
            _mm_store_si128(reinterpret_cast<__m128i*>(yw), y.w);
            auto sums = [&](int i) {
                return linear_sums(t, LinearTap{xa[i], xb[i], xw[i]},
                                   LinearTap{ya[i], yb[i], yw[i]});
            };
            if (n == 4) {
                const __m128 v[4] = {sums(0).v, sums(1).v, sums(2).v, sums(3).v};
                _mm_store_si128(reinterpret_cast<__m128i*>(dst), unpremultiplied4(v));
                for (int i = 0; i < 4; ++i)
                    blend(drow[px + i], dst[i], mode_normal);
            } else {
                for (int i = 0; i < n; ++i)
                    blend(drow[px + i], unpremultiplied(sums(i)), mode_normal);
            }
        }
#else
        for (int px = lo; px < hi; ++px) {
            const double X = px + 0.5;
            const double u = m.ia * X + m.ib * Y + m.ic;
            const double v = m.id * X + m.ie * Y + m.iff;
            blend(drow[px],
                  unpremultiplied(linear_sums(t, linear_tap(u + m.ox, minx, maxx),
                                              linear_tap(v + m.oy, miny, maxy))),
                  mode_normal);
        }
#endif
    }
}

} // namespace

void fill_rect(const Target& target, const Rect& rect, std::uint32_t color, int mode) {
    const Rect r = target.clip.Intersection(rect);
    if (r.IsEmpty())
        return;
    if (mode == mode_normal && channel(color, 24) == 255) {
        // What blend() gives every pixel: the colour itself; whole rows are one run.
        if (r.m_x == 0 && r.m_width == target.width) {
            fill_pixels(row_of(target, r.m_y), static_cast<std::size_t>(r.m_width) * r.m_height,
                        color);
            return;
        }
        for (int y = r.m_y; y < r.m_y + r.m_height; ++y)
            fill_pixels(row_of(target, y) + r.m_x, static_cast<std::size_t>(r.m_width), color);
        return;
    }
    // Each row blended with a row of the colour: blend_span gives what blend() gives.
    const std::vector<std::uint32_t> colour(static_cast<std::size_t>(r.m_width), color);
    for (int y = r.m_y; y < r.m_y + r.m_height; ++y)
        blend_span(row_of(target, y) + r.m_x, colour.data(), r.m_width, mode);
}

void clear_rect(const Target& target, const Rect& rect) {
    const Rect r = target.clip.Intersection(rect);
    if (r.IsEmpty())
        return;
    for (int y = r.m_y; y < r.m_y + r.m_height; ++y)
        std::fill_n(row_of(target, y) + r.m_x, r.m_width, 0u);
}

void blit(const Target& target, const Texture& texture, int x, int y, const Rect& src,
          std::uint32_t color, int mode, bool mirror) {
    constexpr int far = 1 << 28; // beyond any image; keeps the sums below in range
    if (x < -far || x > far || y < -far || y > far)
        return;
    const Rect s = src.Intersection(texture.area);
    if (s.IsEmpty())
        return;
    // Where the readable part lands: unmirrored it keeps its place in the rectangle; mirrored
    // its left edge lands at the right.
    const int dx = mirror ? x + (src.m_x + src.m_width) - (s.m_x + s.m_width) : x + s.m_x - src.m_x;
    const int dy = y + s.m_y - src.m_y;
    const Rect d = target.clip.Intersection(Rect(dx, dy, s.m_width, s.m_height));
    if (d.IsEmpty())
        return;
    // Drawing an image onto itself reads from a copy.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* sbits = texture.bits;
    int stride = texture.stride;
    int ox = 0, oy = 0;
    if (texture.bits == target.bits) {
        copy.resize(static_cast<std::size_t>(s.m_width) * s.m_height);
        for (int j = 0; j < s.m_height; ++j)
            std::copy_n(texture.bits + static_cast<std::size_t>(s.m_y + j) * stride + s.m_x,
                        s.m_width, copy.data() + static_cast<std::size_t>(j) * s.m_width);
        sbits = copy.data();
        stride = s.m_width;
        ox = s.m_x;
        oy = s.m_y;
    }
    // Rows that need changing (mirrored, coloured) are made in a row buffer first.
    const bool direct = !mirror && color == 0xFFFFFFFFu;
    if (direct && texture.opaque && mode == mode_normal && sbits == texture.bits &&
        d.m_width == stride && d.m_width == target.width) {
        // Whole rows of both, one after the other in memory (a full-screen picture): one copy.
        const int sy = s.m_y + (d.m_y - dy);
        std::copy_n(sbits + static_cast<std::size_t>(sy) * stride,
                    static_cast<std::size_t>(d.m_width) * d.m_height, row_of(target, d.m_y));
        return;
    }
    std::vector<std::uint32_t> row(direct ? 0 : static_cast<std::size_t>(d.m_width));
    for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
        const int sy = s.m_y + (py - dy) - oy;
        const std::uint32_t* srow = sbits + static_cast<std::size_t>(sy) * stride;
        const std::uint32_t* line = srow + (s.m_x + (d.m_x - dx) - ox);
        std::uint32_t* drow = row_of(target, py) + d.m_x;
        if (direct && texture.opaque && mode == mode_normal && sbits == texture.bits) {
            std::copy_n(line, d.m_width, drow);
            continue;
        }
        if (direct && texture.premultiplied && sbits == texture.bits) {
            blend_span_premultiplied(drow, line, texture.premultiplied + (line - texture.bits),
                                     d.m_width, mode);
            continue;
        }
        if (!direct) {
            for (int px = d.m_x; px < d.m_x + d.m_width; ++px) {
                const int k = px - dx;
                const int sx = (mirror ? s.m_x + s.m_width - 1 - k : s.m_x + k) - ox;
                row[static_cast<std::size_t>(px - d.m_x)] = modulate(srow[sx], color);
            }
            line = row.data();
        }
        blend_span(drow, line, d.m_width, mode);
    }
}

void blit_transformed(const Target& target, const Texture& texture, const Rect& src,
                      const Affine& m, std::uint32_t color, int mode, bool bilinear) {
    const Rect s = src.Intersection(texture.area);
    if (s.IsEmpty())
        return;
    const double det = m.a * m.e - m.b * m.d;
    if (det == 0 || !std::isfinite(det))
        return;
    // Back from the target into the source rectangle.
    const double ia = m.e / det, ib = -m.b / det, id = -m.d / det, ie = m.a / det;
    const double ic = -(ia * m.c + ib * m.f), iff = -(id * m.c + ie * m.f);

    const double w = src.m_width, h = src.m_height;
    const double cx[4] = {0, w, 0, w}, cy[4] = {0, 0, h, h};
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double X = m.a * cx[i] + m.b * cy[i] + m.c;
        const double Y = m.d * cx[i] + m.e * cy[i] + m.f;
        x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
    }
    const Rect d = covered_pixels(target, x0, y0, x1, y1);
    if (d.IsEmpty())
        return;

    std::vector<std::uint32_t> copy;
    const Texture t = readable(target, texture, &copy);
    // Readable texels, in the source rectangle's frame.
    const double umin = s.m_x - src.m_x, umax = umin + s.m_width;
    const double vmin = s.m_y - src.m_y, vmax = vmin + s.m_height;
    // A pixel no texel covers draws a transparent texel, which changes nothing, except in
    // multiply mode, which draws only the covered pixels.
    const bool spans = mode != mode_multiply;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(d.m_width));
    if (spans && ib == 0 && id == 0) {
        // Stretched, not turned: u depends on the column only and v on the row only, so the
        // taps are worked out once per column and once per row (the same sums as below).
        const int minx = s.m_x, maxx = s.m_x + s.m_width - 1;
        const int miny = s.m_y, maxy = s.m_y + s.m_height - 1;
        const double Y0 = d.m_y + 0.5;
        // u runs one way along the row, so the covered columns are one run [k0, k1); the
        // pixels beside it would draw transparent texels, which change nothing.
        std::vector<LinearTap> columns(static_cast<std::size_t>(d.m_width));
        std::vector<int> nearest(bilinear ? 0 : static_cast<std::size_t>(d.m_width));
        int k0 = d.m_width, k1 = 0;
        for (int px = d.m_x; px < d.m_x + d.m_width; ++px) {
            const double u = ia * (px + 0.5) + ib * Y0 + ic;
            const int k = px - d.m_x;
            if (u >= umin && u < umax) {
                k0 = std::min(k0, k);
                k1 = std::max(k1, k + 1);
            }
            const double su = u + src.m_x;
            columns[static_cast<std::size_t>(k)] =
                bilinear ? linear_tap(su, minx, maxx)
                         : LinearTap{nearest_tap(su, minx, maxx), 0, 0};
            if (!bilinear)
                nearest[static_cast<std::size_t>(k)] = columns[static_cast<std::size_t>(k)].a;
        }
        if (k0 >= k1)
            return;
        // Bilinear rows: the two texel rows mixed once per column (the same sums linear_mix
        // makes, in two steps), for the columns the taps read.
        int first_column = maxx, last_column = minx;
        for (int k = k0; k < k1; ++k) {
            first_column = std::min(first_column, columns[static_cast<std::size_t>(k)].a);
            last_column = std::max(last_column, columns[static_cast<std::size_t>(k)].b);
        }
        std::vector<Mixed> mixed(bilinear ? static_cast<std::size_t>(last_column - first_column + 1)
                                          : 0);
        LinearTap mixed_row{-1, -1, -1};
        std::vector<Mixed> sums[2] = {std::vector<Mixed>(mixed.size()),
                                      std::vector<Mixed>(mixed.size())};
        int sums_row[2] = {-1, -1};
        LinearTap made_row{-1, -1, -1};
        const double X0 = d.m_x + 0.5;
        std::uint32_t* out = row.data() + k0;
        const int n = k1 - k0;
        // Plain stretches: over opaque destination rows bilinear ones filter premultiplied
        // texels; nearest ones blend from the source's premultiplied form where it has one.
        const bool plain = color == 0xFFFFFFFFu;
#if defined(__SSE2__)
        std::optional<StretchOverOpaque> over_opaque;
        if (plain && bilinear && mode == mode_normal)
            over_opaque.emplace(t, first_column, last_column, columns.data() + k0, n);
        const std::uint32_t* pre_bits = t.opaque ? t.bits : t.premultiplied;
        const bool from_pre = plain && !bilinear && mode == mode_normal && pre_bits;
        std::vector<std::uint32_t> gathered(from_pre ? static_cast<std::size_t>(n) + 8 : 0);
        int gathered_row = -1;
#endif
        for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
            const double Y = py + 0.5;
            const double v = id * X0 + ie * Y + iff;
            if (!(v >= vmin && v < vmax))
                continue;
            const double sv = v + src.m_y;
            const LinearTap r = bilinear ? linear_tap(sv, miny, maxy)
                                         : LinearTap{nearest_tap(sv, miny, maxy), 0, 0};
            std::uint32_t* dst = row_of(target, py) + d.m_x + k0;
#if defined(__SSE2__)
            const bool more = py + 1 < d.m_y + d.m_height;
            if (over_opaque && all_opaque(dst, n)) {
                over_opaque->draw_row(dst, r, more ? dst + target.width : nullptr);
                continue;
            }
            if (from_pre) {
                const std::size_t at = static_cast<std::size_t>(r.a) * t.stride;
                nearest_over(dst, t.bits + at, pre_bits + at, nearest.data() + k0, n,
                             gathered.data(), gathered_row == r.a,
                             more ? dst + target.width : nullptr,
                             r.a < maxy ? pre_bits + at + t.stride : nullptr);
                gathered_row = r.a;
                continue;
            }
#endif
            // A row that reads what the row before read (enlarged nearest rows) draws its
            // colours again.
            if (r.a == made_row.a && r.b == made_row.b && r.w == made_row.w) {
                blend_span(dst, out, n, mode);
                continue;
            }
            made_row = r;
            if (bilinear) {
                if (!(r.a == mixed_row.a && r.b == mixed_row.b && r.w == mixed_row.w)) {
                    // Each texel row's sums are made once; a row pair's rows differ in parity.
                    for (int y : {r.a, r.b})
                        if (sums_row[y & 1] != y) {
                            row_sums(t, y, first_column, last_column, sums[y & 1].data());
                            sums_row[y & 1] = y;
                        }
                    mix_rows(sums[r.a & 1].data(), sums[r.b & 1].data(), r,
                             static_cast<int>(mixed.size()), mixed.data());
                    mixed_row = r;
                }
                const Mixed* m = mixed.data() - first_column;
                mix_columns_span(m, columns.data() + k0, n, out);
            } else {
                const std::uint32_t* srow = t.bits + static_cast<std::size_t>(r.a) * t.stride;
                const int* c = nearest.data() + k0;
                for (int k = 0; k < n; ++k)
                    out[k] = srow[c[k]];
            }
            if (!plain)
                for (int k = 0; k < n; ++k)
                    out[k] = modulate(out[k], color);
            blend_span(dst, out, n, mode);
        }
        return;
    }
    if (spans && bilinear && mode == mode_normal && color == 0xFFFFFFFFu && s.m_width >= 2 &&
        static_cast<double>(t.stride) * (s.m_y + s.m_height) < 2147483647.0) {
        turned_over(target, t, s, d,
                    Backward{ia, ib, ic, id, ie, iff, umin, umax, vmin, vmax, src.m_x, src.m_y});
        return;
    }
    if (spans && bilinear) {
        // Turned: each pixel's sums first, then a row's colours four at a time.
        std::vector<Mixed> sums(static_cast<std::size_t>(d.m_width));
        const int minx = s.m_x, maxx = s.m_x + s.m_width - 1;
        const int miny = s.m_y, maxy = s.m_y + s.m_height - 1;
        for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
            const double Y = py + 0.5;
            int k0 = d.m_width, k1 = 0;
            for (int px = d.m_x; px < d.m_x + d.m_width; ++px) {
                const double X = px + 0.5;
                const double u = ia * X + ib * Y + ic;
                const double v = id * X + ie * Y + iff;
                const int k = px - d.m_x;
                Mixed& out = sums[static_cast<std::size_t>(k)];
                out = no_sums();
                if (!(u >= umin && u < umax && v >= vmin && v < vmax))
                    continue;
                k0 = std::min(k0, k);
                k1 = k + 1;
                out = linear_sums(t, linear_tap(u + src.m_x, minx, maxx),
                                  linear_tap(v + src.m_y, miny, maxy));
            }
            if (k0 >= k1)
                continue;
            const int n = k1 - k0;
            std::uint32_t* colours = row.data() + k0;
            unpremultiplied_span(sums.data() + k0, n, colours);
            if (color != 0xFFFFFFFFu)
                for (int k = 0; k < n; ++k)
                    colours[k] = modulate(colours[k], color);
            blend_span(row_of(target, py) + d.m_x + k0, colours, n, mode);
        }
        return;
    }
    for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
        std::uint32_t* drow = row_of(target, py);
        const double Y = py + 0.5;
        for (int px = d.m_x; px < d.m_x + d.m_width; ++px) {
            const double X = px + 0.5;
            const double u = ia * X + ib * Y + ic;
            const double v = id * X + ie * Y + iff;
            std::uint32_t& out = row[static_cast<std::size_t>(px - d.m_x)];
            out = 0;
            if (!(u >= umin && u < umax && v >= vmin && v < vmax))
                continue;
            const double su = u + src.m_x, sv = v + src.m_y;
            const std::uint32_t texel =
                bilinear ? sample_bilinear(t, s, su, sv) : sample_nearest(t, s, su, sv);
            out = modulate(texel, color);
            if (!spans)
                blend(drow[px], out, mode);
        }
        if (spans)
            blend_span(drow + d.m_x, row.data(), d.m_width, mode);
    }
}

namespace {

struct RasterVertex {
    double x, y, u, v, mu, mv;
    double c[4]; // a, r, g, b
    double q;    // 1 / w: the weight of perspective-correct interpolation
};

RasterVertex raster_vertex(const TriangleVertex& tv, float tx, float ty, std::uint32_t color) {
    const std::uint32_t c = tv.color ? tv.color : color;
    return {static_cast<double>(tv.x) + tx,
            static_cast<double>(tv.y) + ty,
            tv.u,
            tv.v,
            tv.mask_u,
            tv.mask_v,
            {static_cast<double>(channel(c, 24)), static_cast<double>(channel(c, 16)),
             static_cast<double>(channel(c, 8)), static_cast<double>(channel(c, 0))},
            tv.rhw};
}

// Texture coordinates outside 0..1 repeat the texture, as the display's textures do.
inline double wrapped(double f) {
    return std::isfinite(f) ? f - std::floor(f) : 0.0;
}

// Edge (a -> b) evaluated at p: positive inside a clockwise (on screen) triangle.
inline double edge(const RasterVertex& a, const RasterVertex& b, double px, double py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A pixel centre exactly on an edge belongs to one of the two triangles that share it: the
// top and left edges count, the right and bottom ones do not (the display's rule).
inline bool owns_edge(const RasterVertex& a, const RasterVertex& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dy < 0 || (dy == 0 && dx > 0);
}

inline bool inside(double e, bool owned) {
    return e > 0 || (e == 0 && owned);
}

// The columns of row y that may lie inside the clockwise triangle, from the edges' crossings
// of the row, a pixel wider on each side than rounding could move them: the exact test still
// decides each pixel in between. False when no pixel of the row can be inside.
bool row_span(const RasterVertex* const edges[3][2], const bool owned[3], double y, int* left,
              int* right) {
    double lo = *left, hi = *right;
    for (int k = 0; k < 3; ++k) {
        const RasterVertex& a = *edges[k][0];
        const RasterVertex& b = *edges[k][1];
        const double dy = b.y - a.y;
        if (dy == 0) {
            if (!inside((b.x - a.x) * (y - a.y), owned[k]))
                return false;
            continue;
        }
        // edge(a, b, x, y) = (b.x - a.x) * (y - a.y) - dy * (x - a.x) is zero at x.
        const double x = a.x + (b.x - a.x) * (y - a.y) / dy;
        if (!std::isfinite(x))
            continue;
        if (dy > 0)
            hi = std::min(hi, std::ceil(x) + 1);
        else
            lo = std::max(lo, std::floor(x) - 1);
    }
    if (!(lo <= hi))
        return false;
    *left = static_cast<int>(lo);
    *right = static_cast<int>(hi);
    return true;
}

// A texel's channels in four 16-bit lanes (blue, red, green, alpha).
inline std::uint64_t spread_lanes(std::uint32_t p) {
    return static_cast<std::uint64_t>(p & 0x00FF00FFu) |
           (static_cast<std::uint64_t>(p & 0xFF00FF00u) << 24);
}

// linear_mix of the four texels a linear tap pair reads. Where their alphas are the same (every
// opaque texture) the premultiplied mix is the weighted mean of the colours: whole numbers,
// exact, two channels at a time; elsewhere linear_mix itself.
inline std::uint32_t linear_texel(const Texture& t, const LinearTap& x, const LinearTap& y) {
    const std::uint32_t* top = t.bits + static_cast<std::size_t>(y.a) * t.stride;
    const std::uint32_t* bottom = t.bits + static_cast<std::size_t>(y.b) * t.stride;
    const std::uint32_t p00 = top[x.a], p10 = top[x.b], p01 = bottom[x.a], p11 = bottom[x.b];
    const std::uint32_t a = p00 >> 24;
    if (a == 0 || (p10 >> 24) != a || (p01 >> 24) != a || (p11 >> 24) != a)
        return linear_mix(t, x, y);
    const auto wx = static_cast<std::uint64_t>(x.w), ix = 256 - wx;
    const auto wy = static_cast<std::uint64_t>(y.w), iy = 256 - wy;
    // Each lane of a row's mix is at most 255 * 256; the rows' mix takes 32-bit lanes.
    const std::uint64_t t16 = spread_lanes(p00) * ix + spread_lanes(p10) * wx;
    const std::uint64_t b16 = spread_lanes(p01) * ix + spread_lanes(p11) * wx;
    constexpr std::uint64_t even = 0x0000FFFF0000FFFFull, half = 0x0000800000008000ull;
    const std::uint64_t lo = ((t16 & even) * iy + (b16 & even) * wy + half) >> 16;
    const std::uint64_t hi = (((t16 >> 16) & even) * iy + ((b16 >> 16) & even) * wy + half) >> 16;
    // lo: blue (bits 0..7) and green (32..39); hi: red (0..7).
    return (a << 24) |
           static_cast<std::uint32_t>(((hi & 0xFF) << 16) | ((lo >> 24) & 0xFF00) | (lo & 0xFF));
}

// A texel coordinate in 32.32 fixed point, relative to its area's first texel.
using Fixed = std::int64_t;
constexpr double fixed_one = 4294967296.0;

// linear_tap of the fixed coordinate f (relative), for an area of n texels from origin.
inline LinearTap fixed_linear_tap(Fixed f, int origin, int n) {
    const Fixed ff = f - (Fixed{1} << 31);
    auto f0 = static_cast<int>(ff >> 32);
    int w = static_cast<int>(((ff & 0xFFFFFFFF) + (Fixed{1} << 23)) >> 24);
    if (w == 256) {
        ++f0;
        w = 0;
    }
    return {origin + clampi(f0, 0, n - 1), origin + clampi(f0 + 1, 0, n - 1), w};
}

inline int fixed_nearest_tap(Fixed f, int origin, int n) {
    return origin + clampi(static_cast<int>(f >> 32), 0, n - 1);
}

// One axis of a row's texture coordinate stepped in fixed point: the start and the step per
// pixel, both in texels, wrapped into the area's n texels when the texture repeats. False when
// the values do not fit (far or wild coordinates take the exact path).
struct FixedAxis {
    Fixed at, step, period;
    bool wrap;

    bool start(double first, double last, double per_pixel, int n, bool repeat) {
        constexpr double limit = 1073741824.0; // 2^30 texels
        if (!(std::abs(first) < limit && std::abs(last) < limit && std::abs(per_pixel) < limit))
            return false;
        wrap = repeat;
        period = static_cast<Fixed>(n) << 32;
        at = std::llround(first * fixed_one);
        step = std::llround(per_pixel * fixed_one);
        if (wrap) {
            at %= period;
            if (at < 0)
                at += period;
            step %= period;
            if (step < 0)
                step += period;
        }
        return true;
    }
    void next() {
        at += step;
        if (wrap && at >= period)
            at -= period;
    }
};

void raster_triangle(const Target& target, const Texture& tex, RasterVertex v0, RasterVertex v1,
                     RasterVertex v2, int mode, bool bilinear, const Texture* mask, bool cull_ccw,
                     bool wrap) {
    double area = edge(v0, v1, v2.x, v2.y);
    if (!(area != 0) || !std::isfinite(area))
        return;
    if (area < 0) {
        if (cull_ccw)
            return;
        std::swap(v1, v2);
        area = -area;
    }
    const Rect d =
        covered_pixels(target, std::min({v0.x, v1.x, v2.x}), std::min({v0.y, v1.y, v2.y}),
                       std::max({v0.x, v1.x, v2.x}), std::max({v0.y, v1.y, v2.y}));
    if (d.IsEmpty())
        return;
    const bool own12 = owns_edge(v1, v2), own20 = owns_edge(v2, v0), own01 = owns_edge(v0, v1);
    // Vertices of one depth (every 2D draw) interpolate linearly on the screen; others as the
    // display does, linearly in the triangle's own plane.
    auto usable = [](double q) { return q > 0 && std::isfinite(q); };
    const bool perspective =
        !(v0.q == v1.q && v1.q == v2.q) && usable(v0.q) && usable(v1.q) && usable(v2.q);
    const Rect& ta = tex.area;
    const RasterVertex* const edges[3][2] = {{&v1, &v2}, {&v2, &v0}, {&v0, &v1}};
    const bool owned[3] = {own12, own20, own01};
    // One colour at every vertex (most draws): the same at every pixel, as the weights sum to
    // one within far less than the rounding step.
    const bool one_color = std::equal(v0.c, v0.c + 4, v1.c) && std::equal(v0.c, v0.c + 4, v2.c);
    std::uint32_t color = 0;
    if (one_color) {
        std::uint32_t cc[4];
        for (int k = 0; k < 4; ++k)
            cc[k] = static_cast<std::uint32_t>(clampi(floor_int(v0.c[k] + 0.5), 0, 255));
        color = pack(cc[0], cc[1], cc[2], cc[3]);
    }
    // Without perspective u and v are linear on the screen: a row steps them in fixed point.
    const bool stepped = !perspective && one_color && !mask;
    const double du_dx =
        ((v1.y - v2.y) * v0.u + (v2.y - v0.y) * v1.u + (v0.y - v1.y) * v2.u) / area;
    const double dv_dx =
        ((v1.y - v2.y) * v0.v + (v2.y - v0.y) * v1.v + (v0.y - v1.y) * v2.v) / area;
    // The barycentric weights at pixel (X, Y), perspective-correct where the depths differ.
    auto weights = [&](double X, double Y, double w[3]) {
        w[0] = edge(v1, v2, X, Y) / area, w[1] = edge(v2, v0, X, Y) / area;
        w[2] = edge(v0, v1, X, Y) / area;
        if (perspective) {
            w[0] *= v0.q, w[1] *= v1.q, w[2] *= v2.q;
            const double sum = w[0] + w[1] + w[2];
            w[0] /= sum, w[1] /= sum, w[2] /= sum;
        }
    };
    auto is_inside = [&](double X, double Y) {
        return inside(edge(v1, v2, X, Y), own12) && inside(edge(v2, v0, X, Y), own20) &&
               inside(edge(v0, v1, X, Y), own01);
    };
    // A row's pixels inside the triangle are one run (each edge's test is monotonic along the
    // row, also as rounded): blended together once it is made.
    thread_local std::vector<std::uint32_t> run;
    if (run.size() < static_cast<std::size_t>(d.m_width))
        run.resize(static_cast<std::size_t>(d.m_width));
    for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
        const double Y = py;
        int first = d.m_x, last = d.m_x + d.m_width - 1;
        if (!row_span(edges, owned, Y, &first, &last))
            continue;
        while (first <= last && !is_inside(first, Y))
            ++first;
        while (last >= first && !is_inside(last, Y))
            --last;
        if (first > last)
            continue;
        const int n = last - first + 1;
        std::uint32_t* out = run.data();
        double w[3];
        weights(first, Y, w);
        const double u0 = w[0] * v0.u + w[1] * v1.u + w[2] * v2.u;
        const double vv0 = w[0] * v0.v + w[1] * v1.v + w[2] * v2.v;
        FixedAxis fu, fv;
        if (stepped &&
            fu.start((wrap ? wrapped(u0) : u0) * ta.m_width, (u0 + du_dx * (n - 1)) * ta.m_width,
                     du_dx * ta.m_width, ta.m_width, wrap) &&
            fv.start((wrap ? wrapped(vv0) : vv0) * ta.m_height,
                     (vv0 + dv_dx * (n - 1)) * ta.m_height, dv_dx * ta.m_height, ta.m_height,
                     wrap)) {
            for (int k = 0; k < n; ++k, fu.next(), fv.next()) {
                const std::uint32_t texel =
                    bilinear ? linear_texel(tex, fixed_linear_tap(fu.at, ta.m_x, ta.m_width),
                                            fixed_linear_tap(fv.at, ta.m_y, ta.m_height))
                             : texel_at(tex, fixed_nearest_tap(fu.at, ta.m_x, ta.m_width),
                                        fixed_nearest_tap(fv.at, ta.m_y, ta.m_height));
                out[k] = modulate(texel, color);
            }
            blend_span(row_of(target, py) + first, out, n, mode);
            continue;
        }
        for (int px = first; px <= last; ++px) {
            weights(px, Y, w);
            double u = w[0] * v0.u + w[1] * v1.u + w[2] * v2.u;
            double v = w[0] * v0.v + w[1] * v1.v + w[2] * v2.v;
            if (wrap)
                u = wrapped(u), v = wrapped(v);
            std::uint32_t pixel_color = color;
            if (!one_color) {
                std::uint32_t cc[4];
                for (int k = 0; k < 4; ++k) {
                    const double c = w[0] * v0.c[k] + w[1] * v1.c[k] + w[2] * v2.c[k];
                    cc[k] = static_cast<std::uint32_t>(clampi(floor_int(c + 0.5), 0, 255));
                }
                pixel_color = pack(cc[0], cc[1], cc[2], cc[3]);
            }
            const double su = ta.m_x + u * ta.m_width, sv = ta.m_y + v * ta.m_height;
            const std::uint32_t texel =
                bilinear ? linear_texel(tex, linear_tap(su, ta.m_x, ta.m_x + ta.m_width - 1),
                                        linear_tap(sv, ta.m_y, ta.m_y + ta.m_height - 1))
                         : sample_nearest(tex, ta, su, sv);
            std::uint32_t pixel = modulate(texel, pixel_color);
            if (mask) {
                double mu = w[0] * v0.mu + w[1] * v1.mu + w[2] * v2.mu;
                double mv = w[0] * v0.mv + w[1] * v1.mv + w[2] * v2.mv;
                if (wrap)
                    mu = wrapped(mu), mv = wrapped(mv);
                const Rect& ma = mask->area;
                const std::uint32_t m =
                    sample_nearest(*mask, ma, ma.m_x + mu * ma.m_width, ma.m_y + mv * ma.m_height);
                pixel = (pixel & 0x00FFFFFFu) | (mul255(channel(pixel, 24), channel(m, 24)) << 24);
            }
            *out++ = pixel;
        }
        blend_span(row_of(target, py) + first, run.data(), n, mode);
    }
}

} // namespace

void draw_triangles(const Target& target, const Texture& texture, const TriangleVertex* vertices,
                    int numTriangles, float tx, float ty, std::uint32_t color, int mode,
                    bool bilinear, const Texture* mask, bool cull_ccw) {
    if (!vertices || texture.area.IsEmpty() || (mask && mask->area.IsEmpty()))
        return;
    std::vector<std::uint32_t> copy;
    const Texture t = readable(target, texture, &copy);
    for (int i = 0; i < numTriangles; ++i) {
        const TriangleVertex* v = vertices + 3 * i;
        raster_triangle(target, t, raster_vertex(v[0], tx, ty, color),
                        raster_vertex(v[1], tx, ty, color), raster_vertex(v[2], tx, ty, color),
                        mode, bilinear, mask, cull_ccw, false);
    }
}

namespace {

// A vertex in clip space with the values the rasteriser interpolates.
struct ClipVertex {
    double p[4]; // x, y, z, w
    double u, v, mu, mv;
    double c[4]; // a, r, g, b
};

ClipVertex between(const ClipVertex& a, const ClipVertex& b, double t) {
    auto at = [t](double x, double y) { return x + (y - x) * t; };
    ClipVertex r;
    for (int k = 0; k < 4; ++k) {
        r.p[k] = at(a.p[k], b.p[k]);
        r.c[k] = at(a.c[k], b.c[k]);
    }
    r.u = at(a.u, b.u), r.v = at(a.v, b.v), r.mu = at(a.mu, b.mu), r.mv = at(a.mv, b.mv);
    return r;
}

// How far v lies inside plane k of the clip volume: 0 <= z <= w, and x and y within a guard
// band twice the viewport's size, which keeps the screen coordinates small; the viewport's
// own edges are cut where the display cuts them, at its pixels' outer edges, by the target's
// clip rectangle.
double inside_plane(const ClipVertex& v, int k) {
    const double w = v.p[3], band = 2 * w;
    switch (k) {
    case 0:
        return band + v.p[0];
    case 1:
        return band - v.p[0];
    case 2:
        return band + v.p[1];
    case 3:
        return band - v.p[1];
    case 4:
        return v.p[2];
    default:
        return w - v.p[2];
    }
}

// A triangle cut by six planes has at most nine corners.
constexpr int max_clipped = 12;

// Cuts the convex polygon (n corners) to the clip volume; returns the corners left.
int clip_to_volume(ClipVertex* poly, int n) {
    ClipVertex out[max_clipped];
    for (int k = 0; k < 6 && n > 0; ++k) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& a = poly[i];
            const ClipVertex& b = poly[(i + 1) % n];
            const double da = inside_plane(a, k), db = inside_plane(b, k);
            if (!std::isfinite(da) || !std::isfinite(db))
                return 0;
            if (da >= 0)
                out[m++] = a;
            if ((da >= 0) != (db >= 0) && m < max_clipped)
                out[m++] = between(a, b, da / (da - db));
            if (m >= max_clipped)
                break;
        }
        std::copy(out, out + m, poly);
        n = m;
    }
    return n;
}

} // namespace

void draw_triangles_3d(const Target& target, const Texture& texture, const TriangleVertex* vertices,
                       int numTriangles, const Projection& projection, std::uint32_t color,
                       int mode, bool bilinear, const Texture* mask, bool cull_ccw) {
    const Rect& vp = projection.viewport;
    if (!vertices || texture.area.IsEmpty() || (mask && mask->area.IsEmpty()) || vp.IsEmpty())
        return;
    // Nothing outside the viewport's pixels.
    Target within = target;
    within.clip = target.clip.Intersection(vp);
    std::vector<std::uint32_t> copy;
    const Texture t = readable(target, texture, &copy);
    const auto& m = projection.position;
    // Two coordinates enter their matrix as (u, v, 1, 0).
    auto coordinates = [](const double(&tm)[4][4], double u, double v, double* out) {
        out[0] = u * tm[0][0] + v * tm[1][0] + tm[2][0];
        out[1] = u * tm[0][1] + v * tm[1][1] + tm[2][1];
    };
    auto clip_vertex = [&](const TriangleVertex& tv) {
        ClipVertex r;
        const double x = tv.x, y = tv.y, z = tv.z;
        for (int k = 0; k < 4; ++k)
            r.p[k] = x * m[0][k] + y * m[1][k] + z * m[2][k] + m[3][k];
        double uv[2];
        coordinates(projection.texture[0], tv.u, tv.v, uv);
        r.u = uv[0], r.v = uv[1];
        coordinates(projection.texture[1], tv.mask_u, tv.mask_v, uv);
        r.mu = uv[0], r.mv = uv[1];
        const std::uint32_t c = tv.color ? tv.color : color;
        for (int k = 0; k < 4; ++k)
            r.c[k] = static_cast<double>(channel(c, 24 - 8 * k));
        return r;
    };
    // Onto the viewport as the display maps it: pixel centres on whole coordinates, y down.
    auto on_screen = [&vp](const ClipVertex& c) {
        const double q = 1 / c.p[3];
        return RasterVertex{vp.m_x + (c.p[0] * q + 1) * vp.m_width / 2,
                            vp.m_y + (1 - c.p[1] * q) * vp.m_height / 2,
                            c.u,
                            c.v,
                            c.mu,
                            c.mv,
                            {c.c[0], c.c[1], c.c[2], c.c[3]},
                            q};
    };
    ClipVertex poly[max_clipped];
    for (int i = 0; i < numTriangles; ++i) {
        for (int k = 0; k < 3; ++k)
            poly[k] = clip_vertex(vertices[3 * i + k]);
        const int n = clip_to_volume(poly, 3);
        if (n < 3)
            continue;
        const RasterVertex first = on_screen(poly[0]);
        RasterVertex previous = on_screen(poly[1]);
        for (int k = 2; k < n; ++k) {
            const RasterVertex next = on_screen(poly[k]);
            raster_triangle(within, t, first, previous, next, mode, bilinear, mask, cull_ccw, true);
            previous = next;
        }
    }
}

void fill_polygon(const Target& target, const Point* vertices, int numVertices, int tx, int ty,
                  std::uint32_t color, int mode) {
    if (!vertices || numVertices < 3)
        return;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < numVertices; ++i) {
        const double X = static_cast<double>(vertices[i].m_x) + tx;
        const double Y = static_cast<double>(vertices[i].m_y) + ty;
        x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
    }
    const Rect d = covered_pixels(target, x0, y0, x1, y1);
    std::vector<double> xs;
    for (int py = d.m_y; py < d.m_y + d.m_height; ++py) {
        const double Y = py + 0.5;
        xs.clear();
        for (int i = 0; i < numVertices; ++i) {
            const Point& p = vertices[i];
            const Point& q = vertices[(i + 1) % numVertices];
            const double ay = static_cast<double>(p.m_y) + ty, by = static_cast<double>(q.m_y) + ty;
            if ((ay <= Y && Y < by) || (by <= Y && Y < ay)) {
                const double ax = static_cast<double>(p.m_x) + tx;
                const double bx = static_cast<double>(q.m_x) + tx;
                xs.push_back(ax + (Y - ay) * (bx - ax) / (by - ay));
            }
        }
        std::sort(xs.begin(), xs.end());
        std::uint32_t* drow = row_of(target, py);
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centres lie in [xs[k], xs[k + 1]); crossings may lie beyond the int
            // range, so they are limited to the box before they become pixel columns.
            const double lo = d.m_x, hi = static_cast<double>(d.m_x) + d.m_width;
            const int from = static_cast<int>(std::clamp(std::ceil(xs[k] - 0.5), lo, hi));
            const int to = static_cast<int>(std::clamp(std::ceil(xs[k + 1] - 0.5), lo, hi));
            for (int px = from; px < to; ++px)
                blend(drow[px], color, mode);
        }
    }
}

void draw_line(const Target& target, double startX, double startY, double endX, double endY,
               std::uint32_t color, int mode) {
    const double lim = 1e7; // far beyond any image; keeps the step count bounded
    if (!std::isfinite(startX) || !std::isfinite(startY) || !std::isfinite(endX) ||
        !std::isfinite(endY))
        return;
    long x0 = std::lround(std::floor(std::clamp(startX, -lim, lim) + 0.5));
    long y0 = std::lround(std::floor(std::clamp(startY, -lim, lim) + 0.5));
    const long x1 = std::lround(std::floor(std::clamp(endX, -lim, lim) + 0.5));
    const long y1 = std::lround(std::floor(std::clamp(endY, -lim, lim) + 0.5));
    const long dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0);
    const long sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    const Rect& c = target.clip;
    for (;;) {
        if (x0 >= c.m_x && x0 < c.m_x + c.m_width && y0 >= c.m_y && y0 < c.m_y + c.m_height)
            blend(row_of(target, static_cast<int>(y0))[x0], color, mode);
        if (x0 == x1 && y0 == y1)
            break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

} // namespace Sexy::soft
