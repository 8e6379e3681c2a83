#pragma once
// Converting one bitmap-font descriptor: its glyphs are trimmed and packed into a new texture
// and its rectangle, offset and default-height definitions are rewritten in place.
#include "tools/glyphmill/GlyphPacker.h"

#include <map>
#include <string>

namespace tarvo::glyphmill {

// The descriptor text as glyphmill rewrites it: CRs dropped, leading white space, empty lines
// and "#" comment lines removed.
std::wstring normalize_descriptor_text(const std::wstring& units);

// The glyphs of "Define RectList" with the offsets of "Define OffsetList"; false when a list
// is missing or unterminated, or there are more offsets than rectangles.
bool read_glyph_lists(const std::wstring& text, GlyphList& glyphs);

class DescriptorConverter {
public:
    // True when the descriptor was converted; false when it was left unchanged. Prints nothing.
    bool convert_font_descriptor(const std::string& path, bool truncate);

private:
    // Per image key (the descriptor's folder and the image name), for the whole run: how many
    // descriptors named it, and the rewritten lists of the first one that was converted.
    std::map<std::string, int> m_image_use_counts;
    std::map<std::string, std::wstring> m_image_tails;
};

} // namespace tarvo::glyphmill
