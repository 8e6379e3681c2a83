#include "tools/glyphmill/FontDescriptor.h"

#include "base/util/Path.h"
#include "base/util/Text.h"
#include "platform/os/Files.h"
#include "platform/sexy/font/DescParser.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/glyphmill/Ucs2Conversion.h"

#include <climits>
#include <cstring>
#include <filesystem>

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

// A file beside the target whose name starts with "." (the folder walk passes such files
// over, so a file left behind by a broken run is never taken for a descriptor).
std::string temp_path_for(const std::string& target) {
    return path_dir(target) + "." + path_name(target) + ".glyphmill";
}

std::string backup_path_for(const std::string& target) {
    return temp_path_for(target) + "-old";
}

// The descriptor's bytes as written back: UTF-16 little-endian through the pass-through facet,
// anything else as 8-bit text with CR LF line ends, as the descriptor tools on Windows wrote it.
std::string descriptor_bytes(const std::wstring& text, DescEncoding encoding) {
    std::string bytes;
    if (encoding == DescEncoding::utf16le) {
        const std::wstring units = wchar_t(0xFEFF) + text;
        const std::locale locale(std::locale::classic(), new ucs2_conversion);
        const auto& facet = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale);
        bytes.resize(units.size() * 2);
        std::mbstate_t state{};
        const wchar_t* from_next = nullptr;
        char* to_next = nullptr;
        facet.out(state, units.data(), units.data() + units.size(), from_next, bytes.data(),
                  bytes.data() + bytes.size(), to_next);
        bytes.resize(static_cast<std::size_t>(to_next - bytes.data()));
        return bytes;
    }
    for (char c : to_8bit(text, encoding)) {
        if (c == '\n')
            bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

bool read_whole_file(const std::string& path, std::string& bytes) {
    const os::FileHandle h = os::open_file(path, os::open_read);
    if (h == os::invalid_file)
        return false;
    bytes.clear();
    char buffer[65536];
    std::int64_t n;
    while ((n = os::read_file(h, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    return os::close_file(h) && n == 0;
}

// A path made absolute, with "..", "." and links resolved as far as the path exists.
std::filesystem::path real_path(const std::string& content_path) {
    std::string resolved = os::resolve_path(content_path);
    if (resolved.empty())
        resolved = ".";
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(resolved, error);
    return error ? std::filesystem::path() : real;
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
    const std::string base = path_dir(image_path) + "_" + path_name(image_path);
    return {base + ".png", base + ".gif", base + ".jpg", base + ".jpeg"};
}

// Every file the image library may read for an image name, with its alpha images.
std::vector<std::string> image_file_paths(const std::string& image_path) {
    std::vector<std::string> paths = {image_path, image_path + ".png", image_path + ".jpg",
                                      image_path + ".jpeg"};
    const std::string alpha = path_dir(image_path) + "_" + path_name(image_path);
    paths.push_back(alpha);
    for (const std::string& path : alpha_image_paths(image_path))
        paths.push_back(path);
    return paths;
}

const char journal_magic[] = "glyphmill journal 1\n";

// What the journal records: whether the texture existed before (then its old bytes lie in the
// backup beside it), the other descriptors of the image rewritten with this one (each with a
// backup of its old bytes), and the image name, to the end of the file.
std::string journal_text(bool had_texture, const std::vector<std::string>& others,
                         const std::string& image_name) {
    std::string text = journal_magic + std::string(had_texture ? "1\n" : "0\n");
    text += std::to_string(others.size()) + "\n";
    for (const std::string& name : others)
        text += name + "\n";
    return text + image_name;
}

bool parse_journal(const std::string& text, bool& had_texture, std::vector<std::string>& others,
                   std::string& image_name) {
    std::size_t pos = std::strlen(journal_magic);
    if (text.compare(0, pos, journal_magic) != 0)
        return false;
    const auto line = [&](std::string& out) {
        const std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            return false;
        out = text.substr(pos, end - pos);
        pos = end + 1;
        return true;
    };
    std::string flag, count;
    if (!line(flag) || (flag != "0" && flag != "1") || !line(count) || count.empty() ||
        count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
        return false;
    had_texture = flag == "1";
    others.assign(std::stoul(count), std::string());
    for (std::string& name : others)
        if (!line(name) || name.empty() || name.find('/') != std::string::npos)
            return false;
    image_name = text.substr(pos);
    return true;
}

// A descriptor as read and normalised, with the image it names; false when it cannot be read
// or names no image.
struct DescriptorText {
    std::wstring text;
    DescEncoding encoding = DescEncoding::bytes;
    std::string image_name;
};

bool read_descriptor_text(const std::string& path, DescriptorText& d) {
    std::wstring units;
    if (!Sexy::read_descriptor_file(path, units, d.encoding))
        return false;
    d.text = normalize_descriptor_text(units);
    const std::size_t image_at = d.text.find(L"LayerSetImage");
    if (image_at == std::wstring::npos)
        return false;
    const std::size_t quote = d.text.find(L'\'', image_at);
    const std::size_t end_quote =
        quote == std::wstring::npos ? quote : d.text.find(L'\'', quote + 1);
    if (end_quote == std::wstring::npos)
        return false;
    d.image_name = to_8bit(d.text.substr(quote + 1, end_quote - quote - 1), d.encoding);
    return true;
}

// Where the lists stand; false unless they stand in the order the rewrite keeps them (widths,
// rectangles, offsets), each ended by a ";".
struct ListLayout {
    std::size_t widths_at = 0, widths_end = 0, offsets_end = 0;
};

bool find_lists(const std::wstring& text, ListLayout& layout) {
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
    layout = {widths_at, widths_end, offsets_end};
    return true;
}

} // namespace

FontFileSteps os_font_file_steps() {
    FontFileSteps steps;
    steps.write_synced = [](const std::string& path, const std::string& bytes) {
        return os::write_synced_file(path, bytes.data(), bytes.size());
    };
    steps.commit = [](const std::string& from, const std::string& to) {
        return os::commit_file(from, to);
    };
    steps.remove = [](const std::string& path) { return os::delete_file(path); };
    return steps;
}

std::string journal_path_for(const std::string& descriptor) {
    return temp_path_for(descriptor) + "-journal";
}

DescriptorConverter::DescriptorConverter(std::string root, FontFileSteps steps)
    : m_root(std::move(root)), m_steps(std::move(steps)) {}

bool DescriptorConverter::inside_root(const std::string& path,
                                      const std::string& descriptor) const {
    const std::filesystem::path root = real_path(m_root.empty() ? path_dir(descriptor) : m_root);
    const std::filesystem::path real = real_path(path);
    if (root.empty() || real.empty())
        return false;
    auto r = root.begin();
    auto p = real.begin();
    for (; r != root.end(); ++r, ++p) {
        // A trailing "/" of the root leaves an empty last component.
        if (r->empty() && std::next(r) == root.end())
            break;
        if (p == real.end() || *p != *r)
            return false;
    }
    return true;
}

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
    // A font an interrupted run left half done is settled first; one that cannot be is not
    // touched again.
    if (!inside_root(path, path) || !recover_font(path))
        return false;
    DescriptorText d;
    if (!read_descriptor_text(path, d))
        return false;
    const std::wstring& text = d.text;
    const std::string image_key = path_dir(path) + d.image_name;
    const int use_count = ++m_image_use_counts[image_key];

    // The image, its alpha images and the texture that replaces it are read, written and deleted:
    // none may lie outside the root.
    for (const std::string& file : image_file_paths(image_key))
        if (!inside_root(file, path))
            return false;
    const std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage(image_key, true);
    if (!image)
        return false;

    ListLayout lists;
    GlyphList glyphs;
    if (!find_lists(text, lists) || !read_glyph_lists(text, glyphs))
        return false;
    const int default_height = max_glyph_height(glyphs);

    const std::wstring prefix = text.substr(0, lists.widths_at);
    if (use_count > 1) {
        // A later descriptor of an image takes the first one's lists; without them (the first
        // failed) it cannot be rewritten.
        const auto found = m_image_tails.find(image_key);
        if (found == m_image_tails.end())
            return false;
        const bool committed =
            commit_descriptor(path, descriptor_bytes(prefix + found->second, d.encoding));
        os::clear_path_cache();
        return committed;
    }

    // Glyphs reaching outside their image cannot be trimmed or copied.
    if (!glyphs_inside(glyphs, *image))
        return false;
    trim_glyph_rects(glyphs, *image);
    PackedTexture packed;
    if (!pack_glyph_rects(glyphs, *image, packed))
        return false;
    const std::wstring tail = text.substr(lists.widths_at, lists.widths_end + 1 - lists.widths_at) +
                              L"\n" + rect_list_text(glyphs) + text.substr(lists.offsets_end + 1) +
                              L"LayerSetDefaultHeight     Main " + decimal(default_height) + L";";
    const ImageLib::Image texture =
        truncate ? crop_texture_height(packed.texture, packed.used_height) : packed.texture;
    std::vector<unsigned char> png;
    std::string error;
    if (!ImageLib::codec::encode_png(texture.GetBits(), texture.m_width, texture.m_height, &png,
                                     &error))
        return false;
    const bool committed = commit_font(path, descriptor_bytes(prefix + tail, d.encoding),
                                       d.image_name, std::string(png.begin(), png.end()),
                                       later_descriptors(path, d.image_name, tail));
    os::clear_path_cache();
    if (committed)
        m_image_tails[image_key] = tail;
    return committed;
}

std::vector<DescriptorConverter::Rewrite>
DescriptorConverter::later_descriptors(const std::string& path, const std::string& image_name,
                                       const std::wstring& tail) const {
    std::vector<Rewrite> rewrites;
    const std::string folder = path_dir(path);
    const std::string target = os::resolve_path(path);
    std::vector<os::DirEntry> entries;
    if (!os::list_directory(folder, "*.*", &entries))
        return rewrites;
    for (const os::DirEntry& entry : entries) {
        // The descriptors the walk would take, as it would take them.
        const std::string& name = entry.name;
        if (name.empty() || name[0] == '.' || name.find(".txt") == std::string::npos ||
            name.find('\n') != std::string::npos || (entry.attributes & os::attr_directory))
            continue;
        const std::string other = folder + name;
        DescriptorText d;
        ListLayout lists;
        GlyphList glyphs;
        if (os::resolve_path(other) == target || !inside_root(other, path) ||
            !read_descriptor_text(other, d) || d.image_name != image_name ||
            !find_lists(d.text, lists) || !read_glyph_lists(d.text, glyphs))
            continue;
        rewrites.push_back(
            {name, descriptor_bytes(d.text.substr(0, lists.widths_at) + tail, d.encoding)});
    }
    return rewrites;
}

bool DescriptorConverter::commit_descriptor(const std::string& path, const std::string& bytes) {
    const std::string target = os::resolve_path(path);
    const std::string temp = temp_path_for(target);
    if (m_steps.write_synced(temp, bytes) && m_steps.commit(temp, target))
        return true;
    m_steps.remove(temp);
    return false;
}

// The font's files are replaced in an order that a journal beside the descriptor lets the next
// run finish or undo. The new files, and copies of the old texture and of the other
// descriptors, are written and synced under hidden names, then the journal. Then the texture,
// the other descriptors and last this descriptor are renamed into place: from that moment the
// fonts are the new ones. Last the old alpha images, the copies and the journal are deleted. A
// failed rename puts the old files back.
bool DescriptorConverter::commit_font(const std::string& path, const std::string& descriptor,
                                      const std::string& image_name, const std::string& texture,
                                      const std::vector<Rewrite>& others) {
    const std::string target = os::resolve_path(path);
    const std::string folder = path_dir(target);
    const std::string descriptor_temp = temp_path_for(target);
    const std::string image_key = path_dir(path) + image_name;
    const std::string texture_path = os::resolve_path(image_key + ".png");
    const std::string texture_temp = temp_path_for(texture_path);
    const std::string backup = backup_path_for(texture_path);
    const std::string journal = journal_path_for(target);
    const std::string journal_temp = journal + ".tmp";
    const bool had_texture = os::path_exists(texture_path);
    std::string old_texture;
    if (had_texture && !read_whole_file(texture_path, old_texture))
        return false;
    std::vector<std::string> other_names;
    for (const Rewrite& other : others)
        other_names.push_back(other.name);

    const auto discard = [&] {
        m_steps.remove(texture_temp);
        m_steps.remove(descriptor_temp);
        m_steps.remove(backup);
        for (const Rewrite& other : others) {
            m_steps.remove(temp_path_for(folder + other.name));
            m_steps.remove(backup_path_for(folder + other.name));
        }
    };
    // Puts back the texture and the first renamed other descriptors; false when one stays new.
    const auto undo = [&](std::size_t renamed) {
        bool undone =
            had_texture ? m_steps.commit(backup, texture_path) : m_steps.remove(texture_path);
        for (std::size_t i = 0; i < renamed; ++i)
            undone =
                m_steps.commit(backup_path_for(folder + others[i].name), folder + others[i].name) &&
                undone;
        // Without everything back the journal stays, for the next run to finish the undo.
        if (undone) {
            m_steps.remove(journal);
            discard();
        }
        return false;
    };

    bool written = m_steps.write_synced(texture_temp, texture) &&
                   m_steps.write_synced(descriptor_temp, descriptor) &&
                   (!had_texture || m_steps.write_synced(backup, old_texture));
    for (std::size_t i = 0; written && i < others.size(); ++i) {
        std::string old_bytes;
        written = read_whole_file(folder + others[i].name, old_bytes) &&
                  m_steps.write_synced(temp_path_for(folder + others[i].name), others[i].bytes) &&
                  m_steps.write_synced(backup_path_for(folder + others[i].name), old_bytes);
    }
    if (!written) {
        discard();
        return false;
    }
    // The texture's folder may be another than the descriptor's, whose sync the journal's
    // commit brings.
    os::sync_folder(path_dir(texture_path));
    if (!m_steps.write_synced(journal_temp, journal_text(had_texture, other_names, image_name)) ||
        !m_steps.commit(journal_temp, journal)) {
        m_steps.remove(journal_temp);
        discard();
        return false;
    }
    if (!m_steps.commit(texture_temp, texture_path)) {
        m_steps.remove(journal);
        discard();
        return false;
    }
    for (std::size_t i = 0; i < others.size(); ++i)
        if (!m_steps.commit(temp_path_for(folder + others[i].name), folder + others[i].name))
            return undo(i);
    if (!m_steps.commit(descriptor_temp, target))
        return undo(others.size());
    m_steps.remove(backup);
    for (const Rewrite& other : others)
        m_steps.remove(backup_path_for(folder + other.name));
    // An old alpha image left would be applied to the new texture: until all are gone the
    // journal stays, and the next run deletes them.
    if (remove_alpha_images(image_key))
        m_steps.remove(journal);
    return true;
}

bool DescriptorConverter::remove_alpha_images(const std::string& image_key) {
    bool removed = true;
    for (const std::string& alpha : alpha_image_paths(image_key))
        if (!m_steps.remove(alpha) && os::path_exists(alpha))
            removed = false;
    return removed;
}

bool DescriptorConverter::recover_font(const std::string& descriptor) {
    const std::string target = os::resolve_path(descriptor);
    const std::string folder = path_dir(target);
    const std::string journal = journal_path_for(target);
    if (!os::path_exists(journal))
        return true;
    std::string text, image_name;
    std::vector<std::string> others;
    bool had_texture = false;
    if (!read_whole_file(journal, text) || !parse_journal(text, had_texture, others, image_name))
        return false;
    const std::string image_key = path_dir(descriptor) + image_name;
    for (const std::string& file : image_file_paths(image_key))
        if (!inside_root(file, descriptor))
            return false;
    for (const std::string& name : others)
        if (!inside_root(folder + name, descriptor))
            return false;
    const std::string texture_path = os::resolve_path(image_key + ".png");
    const std::string texture_temp = temp_path_for(texture_path);
    const std::string backup = backup_path_for(texture_path);
    const std::string descriptor_temp = temp_path_for(target);

    if (os::path_exists(descriptor_temp)) {
        // The descriptor is still the old one: so must the texture and the other descriptors
        // be. A backup that is gone was put back already; without one, a texture whose new
        // file was renamed is new. An other descriptor whose new file is gone was renamed.
        bool undone = true;
        if (had_texture && os::path_exists(backup))
            undone = m_steps.commit(backup, texture_path);
        else if (!had_texture && !os::path_exists(texture_temp) && os::path_exists(texture_path))
            undone = m_steps.remove(texture_path);
        for (const std::string& name : others) {
            const std::string other_backup = backup_path_for(folder + name);
            if (!os::path_exists(temp_path_for(folder + name)) && os::path_exists(other_backup))
                undone = m_steps.commit(other_backup, folder + name) && undone;
        }
        if (!undone)
            return false;
    } else if (!remove_alpha_images(image_key)) {
        // The descriptor is the new one: finish.
        return false;
    }
    m_steps.remove(journal);
    m_steps.remove(descriptor_temp);
    m_steps.remove(texture_temp);
    m_steps.remove(backup);
    for (const std::string& name : others) {
        m_steps.remove(temp_path_for(folder + name));
        m_steps.remove(backup_path_for(folder + name));
    }
    os::clear_path_cache();
    return true;
}

void DescriptorConverter::recover_folder(const std::string& folder,
                                         const std::vector<std::string>& names) {
    const std::string suffix = ".glyphmill-journal";
    for (const std::string& name : names) {
        if (name.size() <= suffix.size() + 1 || name[0] != '.' ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        recover_font(folder + "/" + name.substr(1, name.size() - suffix.size() - 1));
    }
}

} // namespace tarvo::glyphmill
