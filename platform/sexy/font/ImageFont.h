#pragma once
// A bitmap font read from a font descriptor (DescParser.h): one or more layers, each an image
// with a rectangle, a drawing offset and an advance per character, kerning pairs, spacing,
// metrics, a colour and a draw mode. Layers are drawn in the order they were created.
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Point.h"

#include <boost/container_hash/hash.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Sexy {

class MemoryImage;

class ImageFont : public Font {
public:
    struct CharData {
        Rect image_rect; // in the layer's image; empty: nothing drawn
        Point offset;    // from the pen position and the line's top
        int width = 0;   // advance
        bool has_width = false;
    };

    // Hashed: every string measured or drawn looks up each of its characters and pairs, and
    // a tree's nodes, spread over the heap, cost a cache miss a level.
    struct Layer {
        std::string name;
        std::shared_ptr<MemoryImage> image;
        std::unordered_map<wchar_t, CharData> chars;
        // (previous, next) -> extra advance
        std::unordered_map<std::pair<wchar_t, wchar_t>, int,
                           boost::hash<std::pair<wchar_t, wchar_t>>>
            kerning;
        int spacing = 0;
        Point offset;
        int ascent = -1; // -1: not given, the layer's height
        int ascent_padding = 0;
        int height = -1;         // -1: not given
        int default_height = -1; // -1: not given
        int line_spacing_offset = 0;
        int point_size = 0;
        double color_mult[4] = {1, 1, 1, 1}; // red, green, blue, alpha
        int color_add[4] = {0, 0, 0, 0};
        int draw_mode = -1; // -1: the graphics object's

        int layer_height() const;
        int layer_ascent() const;
    };

    struct FontData {
        int default_point_size = 0;
        std::unordered_map<wchar_t, wchar_t> char_map;
        std::vector<Layer> layers;
    };

    // Reads the descriptor; images named by it are found relative to its folder. A descriptor
    // that cannot be read or interpreted, or that creates no layer, gives an empty font:
    // IsLoaded is false and GetError names the file and the fault.
    explicit ImageFont(const std::string& descriptorPath);
    ImageFont(const ImageFont& other) = default;
    ImageFont& operator=(const ImageFont&) = delete;

    bool IsLoaded() const { return m_data != nullptr; }
    const std::string& GetError() const { return m_error; }
    const FontData* GetFontData() const { return m_data.get(); }

    int CharWidthKern(wchar_t c, wchar_t prev) override;
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clipRect) override;
    Font* Duplicate() override;

private:
    wchar_t mapped(wchar_t c) const;
    bool load(const std::string& descriptorPath);

    std::shared_ptr<const FontData> m_data; // shared by duplicates
    std::string m_error;
};

} // namespace Sexy
