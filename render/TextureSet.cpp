/*
 * Spreads an image over a grid of textures that fit the device's limits and keeps them in step
 * with its pixels. refresh compares size, flags and change count and calls create_textures on a
 * difference; that picks a format, has layout_pieces size the grid when it must be remade, and
 * writes the pixels. recover_bits runs the other way, from the textures to the image's bits, and
 * piece_for_rect turns image coordinates into a texture and its u and v. Pieces are spaced by
 * m_piece_width and m_piece_height, while those in the last column and row may have sizes of their
 * own. image_part gives writing and reading the same mapping.
 */
#include "render/TextureSet.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "render/D3DInterface.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace Sexy {

namespace {

// Rounds up: 65 gives 128, 64 stays 64, and 0 gives 1.
int next_power_of_two(int side) {
    int p = 1;
    while (p < side)
        p <<= 1;
    return p;
}

bool is_power_of_two(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

// Texture side for an image side, built once on first use. Rounding up is accepted when it wastes
// at most 64 texels: 200 gives 256. Otherwise a smaller tile is sought whose remainder is below 64
// or a power of two: 300 would waste 212 in 512, so it gets 256 with 44 left over, and 384 gets
// 256 with 128 left over.
const std::array<int, 2048>& good_sizes() {
    static const std::array<int, 2048> table = [] {
        std::array<int, 2048> t{};
        for (int i = 0; i < 2048; ++i) {
            const int p = next_power_of_two(i);
            int good = p;
            if (p - i > 64) {
                good = p / 2;
                // 350 leaves 94 over at both 256 and 128, so it ends at 64 with 30 over. The
                // search stops at 64 at the latest, since a remainder by 64 cannot exceed 63.
                while (good > 1 && i % good > 63 && !is_power_of_two(i % good))
                    good /= 2;
            }
            t[static_cast<std::size_t>(i)] = good;
        }
        return t;
    }();
    return table;
}

D3DFORMAT d3d_format(int format) {
    switch (format) {
    case TextureSet::FORMAT_A4R4G4B4:
        return D3DFMT_A4R4G4B4;
    case TextureSet::FORMAT_R5G6B5:
        return D3DFMT_R5G6B5;
    case TextureSet::FORMAT_PALETTE8:
        return D3DFMT_P8;
    default:
        return D3DFMT_A8R8G8B8;
    }
}

// Covers the formats create_textures chooses from: one of 32 bits and two of 16.
int bytes_per_texel(int format) {
    return format == TextureSet::FORMAT_A8R8G8B8 ? 4 : 2;
}

// The 16-bit formats keep the top bits of a channel and drop the rest: 0xFF804020 becomes 0xF842
// in A4R4G4B4. R5G6B5 drops alpha altogether, which is why create_textures picks it only for
// opaque images.
void write_texel(std::uint8_t* at, int format, std::uint32_t argb) {
    if (format == TextureSet::FORMAT_A8R8G8B8) {
        std::memcpy(at, &argb, 4);
        return;
    }
    std::uint16_t t;
    if (format == TextureSet::FORMAT_A4R4G4B4)
        t = static_cast<std::uint16_t>(((argb >> 28) & 0xF) << 12 | ((argb >> 20) & 0xF) << 8 |
                                       ((argb >> 12) & 0xF) << 4 | ((argb >> 4) & 0xF));
    else
        t = static_cast<std::uint16_t>(((argb >> 19) & 0x1F) << 11 | ((argb >> 10) & 0x3F) << 5 |
                                       ((argb >> 3) & 0x1F));
    std::memcpy(at, &t, 2);
}

// Puts the stored bits back at the top of their channels with zeros below, so 0xF842 returns as
// 0xF0804020 and the low bits lost in write_texel stay lost. R5G6B5 comes back fully opaque.
std::uint32_t read_texel(const std::uint8_t* at, int format) {
    if (format == TextureSet::FORMAT_A8R8G8B8) {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
    std::uint16_t t;
    std::memcpy(&t, at, 2);
    if (format == TextureSet::FORMAT_A4R4G4B4)
        return static_cast<std::uint32_t>(((t >> 12) & 0xF) * 16) << 24 |
               static_cast<std::uint32_t>(((t >> 8) & 0xF) * 16) << 16 |
               static_cast<std::uint32_t>(((t >> 4) & 0xF) * 16) << 8 |
               static_cast<std::uint32_t>((t & 0xF) * 16);
    return 0xFF000000u | static_cast<std::uint32_t>(((t >> 11) & 0x1F) * 8) << 16 |
           static_cast<std::uint32_t>(((t >> 5) & 0x3F) * 4) << 8 |
           static_cast<std::uint32_t>((t & 0x1F) * 8);
}

} // namespace

// One shared, writable record. A change affects later layouts; textures already made keep theirs
// until they are next laid out.
TextureLimits& texture_limits() {
    static TextureLimits limits;
    return limits;
}

// Wraps a texture that already exists as a grid of one piece covering the whole image, so its
// coordinates run to 1.
TextureSet::TextureSet(IDirect3DTexture8* texture, int width, int height)
    : m_image_width(width), m_image_height(height), m_columns(1), m_rows(1), m_piece_width(width),
      m_piece_height(height), m_max_total_u(1.0f), m_max_total_v(1.0f), m_format(FORMAT_A8R8G8B8),
      m_owning(false) {
    TexturePiece piece;
    piece.m_borrowed = texture;
    piece.m_width = width;
    piece.m_height = height;
    m_pieces.push_back(std::move(piece));
}

TextureSet::~TextureSet() {
    release_textures();
}

void TextureSet::release_textures() {
    m_pieces.clear();
}

int TextureSet::good_size(int side) {
    if (side < 0)
        return 1;
    // The table holds sides 0 to 2047, so both ends are answered before it is indexed.
    if (side >= 2048)
        return 2048;
    return good_sizes()[static_cast<std::size_t>(side)];
}

// Takes the wanted sides in width and height and replaces them with the texture's. The result may
// be smaller than the request, in which case the caller needs several pieces.
void TextureSet::best_texture_size(int* width, int* height, bool edge, int flags) {
    if (flags & MemoryImage::D3DFLAG_USE_64_BY_64_SUBDIVISIONS) {
        *width = 64;
        *height = 64;
        return;
    }
    const TextureLimits& limits = texture_limits();
    // An edge piece has to hold the whole remainder, as no further piece follows it. good_size may
    // round down, 300 to 256, so edges round up to a power of two instead.
    const bool fewest = edge || (flags & MemoryImage::D3DFLAG_MINIMIZE_NUM_SUBDIVISIONS);
    auto side = [fewest](int s, int max) {
        if (s >= max)
            return max;
        return fewest ? next_power_of_two(s) : good_size(s);
    };
    int w = side(*width, limits.max_width);
    int h = side(*height, limits.max_height);
    w = std::max(w, limits.min_width);
    h = std::max(h, limits.min_height);
    // A ratio below 1 is raised to 1, since with 0 the loops below would have no end. The wide
    // type keeps the products from overflowing.
    const long long aspect = std::max(limits.max_aspect_ratio, 1);
    if (w > h) {
        // The short side grows rather than the long one shrinking, so the covered area is kept:
        // 1024 by 16 at a ratio of 8 becomes 1024 by 128.
        while (w > h * aspect)
            h *= 2;
    } else if (h > w) {
        while (h > w * aspect)
            w *= 2;
    }
    *width = w;
    *height = h;
}

// Sizes the grid and leaves its pieces without textures. With roomy limits and no flags, a 300 by
// 200 image gets 256 by 256 pieces in two columns and one row; the remainder of 44 makes the last
// piece 64 by 256.
void TextureSet::layout_pieces(int imageWidth, int imageHeight, int flags) {
    int pw = imageWidth, ph = imageHeight;
    best_texture_size(&pw, &ph, false, flags);
    m_piece_width = pw;
    m_piece_height = ph;

    const int right_rest = imageWidth % pw;
    const int bottom_rest = imageHeight % ph;
    int rw = pw, rh = ph;
    if (right_rest) {
        rw = right_rest;
        best_texture_size(&rw, &rh, true, flags);
    }
    int bw = pw, bh = ph;
    if (bottom_rest) {
        bh = bottom_rest;
        best_texture_size(&bw, &bh, true, flags);
    }
    // The corner piece combines both remainders and is sized separately, because the minimum sides
    // and the aspect ratio apply to the pair and not to a single side.
    int cw = right_rest ? right_rest : pw, ch = bottom_rest ? bottom_rest : ph;
    if (right_rest || bottom_rest)
        best_texture_size(&cw, &ch, true, flags);
    else
        cw = pw, ch = ph;

    // Rounds up, so a partial column or row counts as one.
    m_columns = (imageWidth + pw - 1) / pw;
    m_rows = (imageHeight + ph - 1) / ph;
    release_textures();
    m_pieces.resize(static_cast<std::size_t>(m_columns) * m_rows);
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            TexturePiece& p = m_pieces[static_cast<std::size_t>(row * m_columns + col)];
            p.m_width = pw, p.m_height = ph;
            const bool last_col = col == m_columns - 1, last_row = row == m_rows - 1;
            // Tested first, because the corner also satisfies both conditions below.
            if (last_col && last_row)
                p.m_width = cw, p.m_height = ch;
            else if (last_col)
                p.m_width = rw, p.m_height = rh;
            else if (last_row)
                p.m_width = bw, p.m_height = bh;
        }
    }
    // Measured in regular pieces, so it can pass 1: 300 over 256 gives about 1.17.
    m_max_total_u = static_cast<float>(imageWidth) / static_cast<float>(pw);
    m_max_total_v = static_cast<float>(imageHeight) / static_cast<float>(ph);
}

void TextureSet::create_textures(IDirect3DDevice8* device, MemoryImage& image) {
    // Render targets read their pixels back from the device.
    image.GetBits();
    image.CommitBits();
    if (image.m_width <= 0 || image.m_height <= 0) {
        release_textures();
        m_format = FORMAT_NONE;
        return;
    }

    const unsigned supported = texture_limits().supported_formats;
    int format = FORMAT_A8R8G8B8;
    const int flags = image.m_d3d_flags;
    // The 16-bit format without alpha is taken only for an image with neither transparency nor
    // alpha, and only if no flag demands 32 bits.
    if (!image.HasTrans() && !image.HasAlpha() && (supported & FORMAT_R5G6B5) &&
        !(flags & MemoryImage::D3DFLAG_USE_A8R8G8B8))
        format = FORMAT_R5G6B5;
    if (format == FORMAT_A8R8G8B8 && (flags & MemoryImage::D3DFLAG_USE_A4R4G4B4) &&
        (supported & FORMAT_A4R4G4B4))
        format = FORMAT_A4R4G4B4;
    // Without the 32-bit format, A4R4G4B4 is the fallback that still carries alpha.
    if (!(supported & FORMAT_A8R8G8B8) && format == FORMAT_A8R8G8B8)
        format = FORMAT_A4R4G4B4;

    // The grid depends on size, format and flags, so when only pixels changed the textures are
    // kept and just rewritten below.
    if (image.m_width != m_image_width || image.m_height != m_image_height || format != m_format ||
        flags != m_image_flags || m_pieces.empty()) {
        release_textures();
        m_total_bytes = 0;
        m_format = format;
        m_image_flags = flags;
        layout_pieces(image.m_width, image.m_height, flags);
        for (TexturePiece& piece : m_pieces) {
            D3DInterface::check_dx_error(device->SetTexture(0, nullptr), "SetTexture NULL");
            if (FAILED(device->CreateTexture(
                    static_cast<UINT>(piece.m_width), static_cast<UINT>(piece.m_height), 1, 0,
                    d3d_format(format), D3DPOOL_MANAGED, piece.m_texture.put()))) {
                piece.m_texture.reset();
                // FORMAT_NONE and size 0 cannot match a real image, so the next call fails the
                // comparison above and lays everything out again.
                m_format = FORMAT_NONE;
                m_image_width = m_image_height = 0;
                return;
            }
            m_total_bytes += piece.m_width * piece.m_height * bytes_per_texel(format);
        }
    }

    const std::vector<std::uint32_t>& held = image.bits_held();
    const std::uint32_t* bits = held.data();
    const int bpp = bytes_per_texel(format);
    // With no bits held there is nothing to write, and the textures keep their contents.
    if (bits && !held.empty()) {
        for (int row = 0; row < m_rows; ++row) {
            for (int col = 0; col < m_columns; ++col) {
                const TexturePiece& piece = this->piece(col, row);
                int px, py, cw, ch;
                image_part(col, row, image, &px, &py, &cw, &ch);
                D3DLOCKED_RECT locked;
                IDirect3DTexture8* texture = piece.texture();
                if (D3DInterface::check_dx_error(texture->LockRect(0, &locked, nullptr, 0),
                                                 "Lock Texture"))
                    continue;
                auto* out = static_cast<std::uint8_t*>(locked.pBits);
                // Where the image part is narrower than its texture, its last column is repeated
                // once: a part 44 wide in a 64 wide texture fills column 44 from column 43.
                // Filtering at the image's edge blends in the neighbouring texel, which would
                // otherwise be undefined.
                const bool extra_col = piece.m_width > cw;
                for (int y = 0; y < ch; ++y) {
                    const std::uint32_t* src =
                        bits + static_cast<std::size_t>(py + y) * image.m_width + px;
                    std::uint8_t* dst = out + static_cast<std::size_t>(y) * locked.Pitch;
                    for (int x = 0; x < cw; ++x)
                        write_texel(dst + x * bpp, format, src[x]);
                    if (extra_col)
                        write_texel(dst + cw * bpp, format, src[cw - 1]);
                }
                // The same for the bottom edge. The copy includes the extra column's texel, so the
                // corner is filled too, and it must follow the loop that writes the last row.
                if (piece.m_height > ch)
                    std::memcpy(out + static_cast<std::size_t>(ch) * locked.Pitch,
                                out + static_cast<std::size_t>(ch - 1) * locked.Pitch,
                                static_cast<std::size_t>(cw + (extra_col ? 1 : 0)) * bpp);
                D3DInterface::check_dx_error(texture->UnlockRect(0), "Texture Unlock");
            }
        }
    }
    m_image_width = image.m_width;
    m_image_height = image.m_height;
    m_bits_changed_count = image.m_bits_changed_count;
}

void TextureSet::refresh(IDirect3DDevice8* device, MemoryImage& image) {
    if (!valid() || image.m_width != m_image_width || image.m_height != m_image_height ||
        image.m_bits_changed_count != m_bits_changed_count || image.m_d3d_flags != m_image_flags)
        create_textures(device, image);
}

// Inner pieces are filled completely; the last ones get what is left of the image. In the 300 wide
// example column 1 starts at x 256 and is min(44, 64) = 44 wide, without the padding.
void TextureSet::image_part(int column, int row, const MemoryImage& image, int* x, int* y,
                            int* width, int* height) const {
    const TexturePiece& p = piece(column, row);
    *x = column * m_piece_width;
    *y = row * m_piece_height;
    *width = std::min(image.m_width - *x, p.m_width);
    *height = std::min(image.m_height - *y, p.m_height);
}

// Works only while the textures still match the image's change count, since older ones would
// overwrite newer pixels. The held bits must already have full size, as they are filled in place.
// On a failed lock it returns false with the earlier pieces already written.
bool TextureSet::recover_bits(MemoryImage& image) {
    std::vector<std::uint32_t>& held = image.bits_held();
    if (m_bits_changed_count != image.m_bits_changed_count || !valid() ||
        held.size() != static_cast<std::size_t>(image.m_width) * image.m_height)
        return false;
    const int bpp = bytes_per_texel(m_format);
    for (int row = 0; row < m_rows; ++row) {
        for (int col = 0; col < m_columns; ++col) {
            const TexturePiece& piece = this->piece(col, row);
            int px, py, cw, ch;
            image_part(col, row, image, &px, &py, &cw, &ch);
            IDirect3DTexture8* texture = piece.texture();
            D3DLOCKED_RECT locked;
            if (!texture ||
                D3DInterface::check_dx_error(
                    texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), "Lock Texture"))
                return false;
            const auto* in = static_cast<const std::uint8_t*>(locked.pBits);
            for (int y = 0; y < ch; ++y) {
                std::uint32_t* dst =
                    held.data() + static_cast<std::size_t>(py + y) * image.m_width + px;
                const std::uint8_t* src = in + static_cast<std::size_t>(y) * locked.Pitch;
                for (int x = 0; x < cw; ++x)
                    dst[x] = read_texel(src + x * bpp, m_format);
            }
            texture->UnlockRect(0);
        }
    }
    return true;
}

// Serves only the part of the rectangle that lies in the piece holding x, y, and shrinks width and
// height to it, so a larger area takes further calls. In the 300 wide example, x 250 with width 20
// returns width 6 and u from 250/256 to 1; a call at 256 for the other 14 gives u from 0 to 14/64.
// Null leaves the outputs untouched.
IDirect3DTexture8* TextureSet::piece_for_rect(int x, int y, int* width, int* height, float* u1,
                                              float* v1, float* u2, float* v2) const {
    // The piece sizes are checked because they divide below.
    if (x < 0 || y < 0 || m_piece_width <= 0 || m_piece_height <= 0)
        return nullptr;
    const int col = x / m_piece_width, row = y / m_piece_height;
    if (col >= m_columns || row >= m_rows)
        return nullptr;
    const TexturePiece& p = piece(col, row);
    x %= m_piece_width;
    y %= m_piece_height;
    const int right = std::min(x + *width, p.m_width);
    const int bottom = std::min(y + *height, p.m_height);
    *width = right - x;
    *height = bottom - y;
    // Coordinates are relative to this piece's own size, which in the last column or row can
    // differ from the regular one.
    const float fw = static_cast<float>(p.m_width), fh = static_cast<float>(p.m_height);
    *u1 = static_cast<float>(x) / fw;
    *v1 = static_cast<float>(y) / fh;
    *u2 = static_cast<float>(right) / fw;
    *v2 = static_cast<float>(bottom) / fh;
    return p.texture();
}

} // namespace Sexy
