#include "platform/sexy/font/SysFont.h"

#include "platform/os/SdlHandles.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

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

// Text is laid out here, a glyph at a time by the glyphs' own advances and kerning, and drawn
// the same way: so measured text and drawn text agree, and a text drawn in parts (typed out,
// or selected in an edit box) looks as drawn whole. Whole strings rendered by the library
// would be shaped differently from any sum of advances.
struct SysFont::Impl {
    struct Glyph {
        MemoryImage image; // white, the pen's origin at (-left, top)
        int left = 0;      // where the image starts from the pen (negative for an overhang)
        int top = 0;       // the baseline's row in the image
    };

    std::string face;
    int point_size = 0;
    int char_set = 0;
    bool bold = false, italics = false, underline = false;
    std::string file;
    TTF_Font* font = nullptr;
    bool ttf_started = false;
    std::unordered_map<wchar_t, std::unique_ptr<Glyph>> glyphs;

    ~Impl() {
        glyphs.clear();
        if (font)
            TTF_CloseFont(font);
        if (ttf_started)
            TTF_Quit();
    }

    int advance(wchar_t c) const {
        int min_x, max_x, min_y, max_y, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &min_x, &max_x, &min_y, &max_y,
                               &advance) != 0)
            return 0;
        return advance;
    }
    int kerning(wchar_t prev, wchar_t c) const {
        return prev ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(prev),
                                                     static_cast<Uint32>(c))
                    : 0;
    }
    // Rendered once; null when the library renders nothing for it.
    Glyph* glyph(wchar_t c) {
        auto found = glyphs.find(c);
        if (found != glyphs.end())
            return found->second.get();
        std::unique_ptr<Glyph>& made = glyphs[c];
        int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &min_x, &max_x, &min_y, &max_y,
                               &advance) != 0)
            return nullptr;
        const tarvo::os::sdl::SurfacePtr rendered(
            TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255}));
        if (!rendered)
            return nullptr;
        const tarvo::os::sdl::SurfacePtr converted(
            SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_Surface* argb = converted.get();
        if (!argb)
            return nullptr;
        made = std::make_unique<Glyph>();
        // The library moves a glyph that reaches left of its pen, or above the font's ascent,
        // that far into its image.
        made->left = std::min(min_x, 0);
        made->top = std::max(TTF_FontAscent(font), max_y);
        made->image.Create(argb->w, argb->h);
        SDL_LockSurface(argb);
        for (int row = 0; row < argb->h; ++row)
            std::memcpy(made->image.GetBits() + static_cast<std::size_t>(row) * argb->w,
                        static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        SDL_UnlockSurface(argb);
        made->image.BitsChanged();
        return made.get();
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

int SysFont::CharWidthKern(wchar_t c, wchar_t prev) {
    if (!m->font)
        return 0;
    return m->advance(c) + m->kerning(prev, c);
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                         const Rect& clipRect) {
    if (!m->font || !g || text.empty())
        return;
    // White glyphs, tinted by the colour.
    Graphics draw(*g);
    draw.m_clip_rect = g->m_clip_rect.Intersection(clipRect);
    draw.SetColorizeImages(true);
    draw.SetColor(color);
    int pen = x;
    wchar_t prev = 0;
    for (wchar_t c : text) {
        pen += m->kerning(prev, c);
        if (Impl::Glyph* glyph = m->glyph(c))
            draw.DrawImage(&glyph->image, pen + glyph->left, y - glyph->top);
        pen += m->advance(c);
        prev = c;
    }
}

Font* SysFont::Duplicate() {
    return new SysFont(*this);
}

} // namespace Sexy
