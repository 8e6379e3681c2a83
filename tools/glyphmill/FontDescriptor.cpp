#include "tools/glyphmill/FontDescriptor.h"

#include "base/FileSystem.h"
#include "base/Text.h"
#include "platform/os/Files.h"
#include "platform/sexy/DescParser.h"
#include "tools/glyphmill/Ucs2Conversion.h"

#include <climits>
#include <cstdio>
#include <fstream>

namespace tarvo::glyphmill {

namespace {

using Sexy::DescEncoding;

const std::wstring width_list_name = L"Define WidthList";
const std::wstring rect_list_name = L"Define RectList";
const std::wstring offset_list_name = L"Define OffsetList";

// A list's entries: after the first "(" that follows the name, up to (not including) the
// character before the next ";", without line feeds and spaces.
bool list_body(const std::wstring& text, const std::wstring& name, std::wstring& body) {
    const std::size_t at = text.find(name);
    if (at == std::wstring::npos)
        return false;
    const std::size_t open = text.find(L'(', at + name.size());
    // A "(" only after the definition's ";" belongs to some later command: the list is missing.
    if (open == std::wstring::npos || open > text.find(L';', at))
        return false;
    const std::size_t end = text.find(L';', open + 1);
    if (end == std::wstring::npos || end == open + 1)
        return false;
    body.clear();
    for (std::size_t i = open + 1; i + 1 < end; ++i)
        if (text[i] != L'\n' && text[i] != L' ')
            body.push_back(text[i]);
    return true;
}

// The entries "(...)" of a list body, each without its first character and its ")".
std::vector<std::wstring> list_entries(std::wstring body) {
    std::vector<std::wstring> entries;
    for (std::size_t close; (close = body.find(L')')) != std::wstring::npos;) {
        entries.push_back(close > 1 ? body.substr(1, close - 1) : std::wstring());
        body.erase(0, close + 1);
        const std::size_t comma = body.find(L',');
        if (comma != std::wstring::npos)
            body.erase(0, comma + 1);
    }
    return entries;
}

std::int32_t read_decimal(const std::wstring& text, std::size_t pos) {
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t' || text[pos] == L'\n' ||
                                 text[pos] == L'\r' || text[pos] == L'\v' || text[pos] == L'\f'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+'))
        negative = text[pos++] == L'-';
    std::int64_t value = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos)
        value = std::min<std::int64_t>(value * 10 + (text[pos] - L'0'), INT_MAX);
    return static_cast<std::int32_t>(negative ? -value : value);
}

// count values of an entry, value k after the entry's k-th comma; the last value read repeats
// when the entry has fewer commas.
std::vector<std::int32_t> entry_values(const std::wstring& entry, int count) {
    std::vector<std::int32_t> values;
    std::size_t pos = 0;
    bool more = true;
    for (int k = 0; k < count; ++k) {
        if (more) {
            values.push_back(read_decimal(entry, pos));
            const std::size_t comma = entry.find(L',', pos);
            more = comma != std::wstring::npos;
            pos = more ? comma + 1 : pos;
        } else {
            values.push_back(values.back());
        }
    }
    return values;
}

std::wstring decimal(std::int32_t n) {
    return std::to_wstring(n);
}

// 8-bit text as written back: characters read as byte values are those bytes again; anything
// else (text from a UTF-16 descriptor) goes through the code page.
std::string to_8bit(const std::wstring& text, DescEncoding encoding) {
    if (encoding != DescEncoding::bytes)
        return to_narrow(text);
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (static_cast<std::uint32_t>(c) <= 0xFF)
            out.push_back(static_cast<char>(c));
        else
            out += to_narrow(std::wstring(1, c));
    }
    return out;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file beside the target whose name starts with "." (the folder walk passes such files
// over, so a file left behind by a broken run is never taken for a descriptor).
std::string temp_path_for(const std::string& target) {
    return folder_of(target) + "." + name_of(target) + ".glyphmill";
}

bool write_descriptor(const std::string& path, const std::wstring& text, DescEncoding encoding) {
    if (encoding == DescEncoding::utf16le) {
        std::wofstream out;
        out.imbue(std::locale(std::locale::classic(), new ucs2_conversion));
        out.open(path, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << wchar_t(0xFEFF) << text;
        out.close();
        return !out.fail();
    }
    // Line feeds become CR LF, as the descriptor tools on Windows wrote them.
    std::string bytes;
    for (char c : to_8bit(text, encoding)) {
        if (c == '\n')
            bytes.push_back('\r');
        bytes.push_back(c);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

std::wstring rect_list_text(const GlyphList& glyphs) {
    std::wstring text = L"Define RectList\n(";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRect& g = glyphs[i];
        text += (i ? L", (" : L"(") + decimal(g.x) + L", " + decimal(g.y) + L", " +
                decimal(g.width) + L", " + decimal(g.height) + L")";
    }
    text += L");\n\n";
    text += L"Define OffsetList\n(";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRect& g = glyphs[i];
        text += (i ? L", (" : L"(") + decimal(g.offset_x) + L", " + decimal(g.offset_y) + L")";
    }
    text += L");\n\n";
    return text;
}

// The separate alpha images of an image: "_" before its file name, beside it. ".jpeg" too, as
// the image library would apply one left behind to the new texture.
std::vector<std::string> alpha_image_paths(const std::string& image_path) {
    const std::string base = folder_of(image_path) + "_" + name_of(image_path);
    return {base + ".png", base + ".gif", base + ".jpg", base + ".jpeg"};
}

} // namespace

std::wstring normalize_descriptor_text(const std::wstring& units) {
    std::wstring text;
    text.reserve(units.size());
    bool line_start = true;
    bool comment = false;
    for (wchar_t c : units) {
        if (c == L'\r')
            continue;
        if (comment) {
            if (c == L'\n') {
                comment = false;
                line_start = true;
            }
            continue;
        }
        if (line_start) {
            if (c == L' ' || c == L'\t' || c == L'\n')
                continue;
            if (c == L'#') {
                comment = true;
                continue;
            }
        }
        text.push_back(c);
        line_start = c == L'\n';
    }
    return text;
}

bool read_glyph_lists(const std::wstring& text, GlyphList& glyphs) {
    glyphs.clear();
    std::wstring body;
    if (!list_body(text, rect_list_name, body))
        return false;
    for (const std::wstring& entry : list_entries(body)) {
        const std::vector<std::int32_t> v = entry_values(entry, 4);
        GlyphRect g;
        g.x = v[0];
        g.y = v[1];
        g.width = v[2];
        g.height = v[3];
        g.index = static_cast<std::int32_t>(glyphs.size());
        glyphs.push_back(g);
    }
    if (!list_body(text, offset_list_name, body))
        return false;
    const std::vector<std::wstring> offsets = list_entries(body);
    if (offsets.size() > glyphs.size())
        return false;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::vector<std::int32_t> v = entry_values(offsets[i], 2);
        glyphs[i].offset_x = v[0];
        glyphs[i].offset_y = v[1];
    }
    return true;
}

bool DescriptorConverter::convert_font_descriptor(const std::string& path, bool truncate) {
    std::wstring units;
    DescEncoding encoding;
    if (!Sexy::read_descriptor_file(path, units, encoding))
        return false;
    const std::wstring text = normalize_descriptor_text(units);

    const std::size_t image_at = text.find(L"LayerSetImage");
    if (image_at == std::wstring::npos)
        return false;
    const std::size_t quote = text.find(L'\'', image_at);
    const std::size_t end_quote = quote == std::wstring::npos ? quote : text.find(L'\'', quote + 1);
    if (end_quote == std::wstring::npos)
        return false;
    const std::string folder = folder_of(path);
    const std::string image_name = to_8bit(text.substr(quote + 1, end_quote - quote - 1), encoding);
    const std::string image_key = folder + image_name;
    const int use_count = ++m_image_use_counts[image_key];

    const std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage(image_key, true);
    if (!image)
        return false;

    // The lists must stand in the order the rewrite keeps them: widths, rectangles, offsets.
    const std::size_t widths_at = text.find(width_list_name);
    const std::size_t rects_at = text.find(rect_list_name);
    const std::size_t offsets_at = text.find(offset_list_name);
    if (widths_at == std::wstring::npos || rects_at == std::wstring::npos ||
        offsets_at == std::wstring::npos)
        return false;
    const std::size_t widths_end = text.find(L';', widths_at);
    const std::size_t rects_end = text.find(L';', rects_at);
    const std::size_t offsets_end = text.find(L';', offsets_at);
    if (offsets_end == std::wstring::npos || !(widths_end < rects_at) || !(rects_end < offsets_at))
        return false;

    GlyphList glyphs;
    if (!read_glyph_lists(text, glyphs))
        return false;
    const int default_height = max_glyph_height(glyphs);

    const std::wstring prefix = text.substr(0, widths_at);
    std::wstring tail;
    PackedTexture packed;
    if (use_count == 1) {
        // Glyphs reaching outside their image cannot be trimmed or copied.
        if (!glyphs_inside(glyphs, *image))
            return false;
        trim_glyph_rects(glyphs, *image);
        if (!pack_glyph_rects(glyphs, *image, packed))
            return false;
        tail = text.substr(widths_at, widths_end + 1 - widths_at) + L"\n" + rect_list_text(glyphs) +
               text.substr(offsets_end + 1) + L"LayerSetDefaultHeight     Main " +
               decimal(default_height) + L";";
    } else {
        // A later descriptor of an image takes the first one's lists; without them (the first
        // failed) it cannot be rewritten.
        const auto found = m_image_tails.find(image_key);
        if (found == m_image_tails.end())
            return false;
        tail = found->second;
    }

    // Everything is written beside its target first and renamed into place; the old alpha
    // images go only once the new texture and descriptor are both there.
    const std::string descriptor_temp = temp_path_for(os::resolve_path(path));
    std::string texture_path, texture_temp;
    if (use_count == 1) {
        texture_path = os::resolve_path(image_key + ".png");
        texture_temp = temp_path_for(texture_path);
        const ImageLib::Image texture =
            truncate ? crop_texture_height(packed.texture, packed.used_height) : packed.texture;
        if (!ImageLib::WritePNGImage(texture_temp, &texture)) {
            delete_file(texture_temp);
            return false;
        }
    }
    if (!write_descriptor(descriptor_temp, prefix + tail, encoding)) {
        delete_file(descriptor_temp);
        if (!texture_temp.empty())
            delete_file(texture_temp);
        return false;
    }
    if (!texture_temp.empty() && !os::replace_file(texture_temp, texture_path)) {
        delete_file(texture_temp);
        delete_file(descriptor_temp);
        return false;
    }
    if (!os::replace_file(descriptor_temp, path)) {
        delete_file(descriptor_temp);
        return false;
    }
    if (use_count == 1) {
        for (const std::string& alpha : alpha_image_paths(image_key))
            delete_file(alpha);
        m_image_tails[image_key] = tail;
    }
    os::clear_path_cache();
    return true;
}

} // namespace tarvo::glyphmill
