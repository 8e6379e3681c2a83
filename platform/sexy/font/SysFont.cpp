#include "platform/sexy/font/SysFont.h"

#include "platform/os/CodePage.h"
#include "platform/os/SdlHandles.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace Sexy {

namespace {

struct FaceMatch {
    std::string file;
    bool bold = false;   // the file's own weight is bold
    bool italic = false; // the file's own slant is italic or oblique
    bool family_found = false;
};

// fontconfig keeps one configuration for the process; guard its use from loading threads.
std::mutex& fontconfig_lock() {
    static std::mutex lock;
    return lock;
}

FaceMatch match_face(const std::string& family, bool bold, bool italic) {
    FaceMatch match;
    std::lock_guard<std::mutex> guard(fontconfig_lock());
    static const bool started = [] {
        if (!FcInit())
            return false;
        // fontconfig's configuration would otherwise outlive the program's last word.
        std::atexit(FcFini);
        return true;
    }();
    if (!started)
        return match;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* found_family = nullptr;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            match.file = reinterpret_cast<const char*>(file);
        for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &found_family) == FcResultMatch;
             ++i)
            if (strcasecmp(reinterpret_cast<const char*>(found_family), family.c_str()) == 0)
                match.family_found = true;
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &slant);
        match.bold = weight >= FC_WEIGHT_BOLD;
        match.italic = slant != FC_SLANT_ROMAN;
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pattern);
    return match;
}

} // namespace

struct SysFont::Impl {
    std::string face;
    int point_size = 0;
    int char_set = 0;
    bool bold = false, italics = false, underline = false;
    std::string file;
    TTF_Font* font = nullptr;
    bool ttf_started = false;

    ~Impl() {
        if (font)
            TTF_CloseFont(font);
        if (ttf_started)
            TTF_Quit();
    }
};

SysFont::SysFont(const std::string& face, int pointSize, int charSet, bool bold, bool italics,
                 bool underline)
    : m(std::make_unique<Impl>()) {
    m->face = face;
    m->point_size = pointSize;
    m->char_set = charSet;
    m->bold = bold;
    m->italics = italics;
    m->underline = underline;
    if (TTF_Init() != 0)
        return;
    m->ttf_started = true;

    FaceMatch match = match_face(face, bold, italics);
    if (!match.family_found)
        match = match_face("sans-serif", bold, italics);
    if (match.file.empty() || pointSize <= 0)
        return;
    m->font = TTF_OpenFontDPI(match.file.c_str(), pointSize, 96, 96);
    if (!m->font)
        return;
    m->file = match.file;
    // Styles the chosen file lacks are drawn by the renderer.
    int style = TTF_STYLE_NORMAL;
    if (bold && !match.bold)
        style |= TTF_STYLE_BOLD;
    if (italics && !match.italic)
        style |= TTF_STYLE_ITALIC;
    if (underline)
        style |= TTF_STYLE_UNDERLINE;
    TTF_SetFontStyle(m->font, style);
    TTF_SetFontKerning(m->font, 1);
    m_ascent = TTF_FontAscent(m->font);
    m_height = TTF_FontHeight(m->font);
    m_line_spacing_offset = TTF_FontLineSkip(m->font) - m_height;
}

SysFont::SysFont(const SysFont& other)
    : SysFont(other.m->face, other.m->point_size, other.m->char_set, other.m->bold,
              other.m->italics, other.m->underline) {}

SysFont::~SysFont() = default;

bool SysFont::IsLoaded() const {
    return m->font != nullptr;
}

const std::string& SysFont::GetFontFile() const {
    return m->file;
}

int SysFont::StringWidth(const std::wstring& text) {
    int width = 0, height = 0;
    if (!m->font || text.empty() ||
        TTF_SizeUTF8(m->font, tarvo::os::wide_to_utf8(text).c_str(), &width, &height) != 0)
        return 0;
    return width;
}

int SysFont::CharWidthKern(wchar_t c, wchar_t prev) {
    int min_x, max_x, min_y, max_y, advance = 0;
    if (!m->font || TTF_GlyphMetrics32(m->font, static_cast<Uint32>(c), &min_x, &max_x, &min_y,
                                       &max_y, &advance) != 0)
        return 0;
    if (prev)
        advance += TTF_GetFontKerningSizeGlyphs32(m->font, static_cast<Uint32>(prev),
                                                  static_cast<Uint32>(c));
    return advance;
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                         const Rect& clipRect) {
    if (!m->font || !g || text.empty())
        return;
    const tarvo::os::sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(
        m->font, tarvo::os::wide_to_utf8(text).c_str(), SDL_Color{255, 255, 255, 255}));
    if (!rendered)
        return;
    const tarvo::os::sdl::SurfacePtr converted(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* argb = converted.get();
    if (!argb)
        return;
    std::vector<std::uint32_t> bits(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int row = 0; row < argb->h; ++row) {
        const auto* source = static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch;
        std::memcpy(&bits[static_cast<std::size_t>(row) * argb->w], source,
                    static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    MemoryImage image;
    image.SetBits(bits.data(), argb->w, argb->h);

    // White text, tinted by the colour.
    Graphics draw(*g);
    draw.m_clip_rect = g->m_clip_rect.Intersection(clipRect);
    draw.SetColorizeImages(true);
    draw.SetColor(color);
    draw.DrawImage(&image, x, y - m_ascent);
}

Font* SysFont::Duplicate() {
    return new SysFont(*this);
}

} // namespace Sexy
