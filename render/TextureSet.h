#pragma once
// The Direct3D textures of one image: power-of-two pieces in rows and columns, their format,
// and the image state they were filled from, so they are remade only when the image changes.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <vector>

namespace Sexy {

// Texture limits of the current device (64 x 64 and aspect 1 before one exists).
struct TextureLimits {
    int max_width = 64;
    int max_height = 64;
    int min_width = 64;
    int min_height = 64;
    int max_aspect_ratio = 1;
    // 1 = A8R8G8B8, 2 = A4R4G4B4, 4 = R5G6B5, 8 = 8-bit palette.
    unsigned supported_formats = 0;
};
TextureLimits& texture_limits();

struct TexturePiece {
    // The texture drawn: the piece's own, or the image's (not owned).
    IDirect3DTexture8* texture() const { return m_texture ? m_texture.get() : m_borrowed; }

    tarvo::d3d8::ComPtr<IDirect3DTexture8> m_texture; // in an owning set
    IDirect3DTexture8* m_borrowed = nullptr;          // in a set around the image's own texture
    int m_width = 0;
    int m_height = 0;
};

// Kept by an image as its texture data; this display is the only maker of that data.
class TextureSet : public TextureData {
public:
    enum Format {
        FORMAT_NONE = 0,
        FORMAT_A8R8G8B8 = 1,
        FORMAT_A4R4G4B4 = 2,
        FORMAT_R5G6B5 = 4,
        FORMAT_PALETTE8 = 8,
    };

    TextureSet() = default;
    // A set around a texture the image owns (render targets): one piece, nothing released.
    TextureSet(IDirect3DTexture8* texture, int width, int height);
    ~TextureSet() override;

    // The side lengths of a piece (flags: the image's texture flags).
    static void best_texture_size(int* width, int* height, bool edge, int flags);
    static int good_size(int side);

    void layout_pieces(int imageWidth, int imageHeight, int flags);
    // Makes (when needed) and fills the textures from the image's pixels.
    void create_textures(IDirect3DDevice8* device, MemoryImage& image);
    // create_textures when the image changed since the set was filled.
    void refresh(IDirect3DDevice8* device, MemoryImage& image);
    bool recover_bits(MemoryImage& image);
    void release_textures();

    // The piece under (x, y); width and height are cut to that piece, the texture coordinates
    // are over that piece's own size. Null outside the image.
    IDirect3DTexture8* piece_for_rect(int x, int y, int* width, int* height, float* u1, float* v1,
                                      float* u2, float* v2) const;
    const TexturePiece& piece(int column, int row) const {
        return m_pieces[static_cast<std::size_t>(row * m_columns + column)];
    }

    bool valid() const { return m_format != FORMAT_NONE; }
    // The part of the image that a piece holds: its corner and the size inside the image.
    void image_part(int column, int row, const MemoryImage& image, int* x, int* y, int* width,
                    int* height) const;

    std::vector<TexturePiece> m_pieces;
    int m_image_width = 0;
    int m_image_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_piece_width = 64;
    int m_piece_height = 64;
    int m_bits_changed_count = 0;
    int m_total_bytes = 0;
    float m_max_total_u = 0;
    float m_max_total_v = 0;
    int m_format = FORMAT_NONE;
    int m_image_flags = 0;
    bool m_owning = true;
};

// The image's texture set; null when it has none.
inline TextureSet* texture_set(const MemoryImage& image) {
    return static_cast<TextureSet*>(image.m_texture_data.get());
}

} // namespace Sexy
