#pragma once
// Converting one bitmap-font descriptor: its glyphs are trimmed and packed into a new texture
// and its rectangle, offset and default-height definitions are rewritten in place.
#include "tools/glyphmill/GlyphPacker.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo::glyphmill {

// The descriptor text as glyphmill rewrites it: CRs dropped, leading white space, empty lines
// and "#" comment lines removed.
std::wstring normalize_descriptor_text(const std::wstring& units);

// The glyphs of "Define RectList" with the offsets of "Define OffsetList"; false when a list
// is missing or unterminated, or there are more offsets than rectangles.
bool read_glyph_lists(const std::wstring& text, GlyphList& glyphs);

// The file steps a conversion takes, in the OS layer's safe-write helpers by default. Tests
// replace them to make one step fail or to stop the conversion there, as a killed run would.
struct FontFileSteps {
    // Writes and syncs a whole file (os::write_synced_file).
    std::function<bool(const std::string& path, const std::string& bytes)> write_synced;
    // Renames a file over its target and syncs the target's folder (os::commit_file).
    std::function<bool(const std::string& from, const std::string& to)> commit;
    // Deletes a file; false when it is missing (os::delete_file).
    std::function<bool(const std::string& path)> remove;
};
FontFileSteps os_font_file_steps();

// The hidden journal a conversion keeps beside a descriptor while it replaces the font's files;
// a run that finds one finishes or undoes that conversion first.
std::string journal_path_for(const std::string& descriptor);

class DescriptorConverter {
public:
    // Every file a conversion reads, writes or deletes must lie inside root (after resolving
    // "..", case and links); an empty root stands for each descriptor's own folder.
    explicit DescriptorConverter(std::string root = {}, FontFileSteps steps = os_font_file_steps());

    // True when the descriptor was converted; false when it was left unchanged. Prints nothing.
    bool convert_font_descriptor(const std::string& path, bool truncate);

    // Finishes or undoes the conversion an interrupted run left for the descriptor (its journal
    // lies beside it): afterwards the font is wholly the old one or wholly the new one. True
    // when nothing is left to do.
    bool recover_font(const std::string& descriptor);
    // recover_font for every journal among a folder's entry names.
    void recover_folder(const std::string& folder, const std::vector<std::string>& names);

private:
    // Another descriptor of the same image, rewritten with the first one: its name in the
    // first one's folder and its new bytes.
    struct Rewrite {
        std::string name;
        std::string bytes;
    };
    // The other descriptors in the descriptor's folder that name the same image and that a
    // later conversion would rewrite with the lists given.
    std::vector<Rewrite> later_descriptors(const std::string& path, const std::string& image_name,
                                           const std::wstring& tail) const;
    bool commit_descriptor(const std::string& path, const std::string& bytes);
    bool commit_font(const std::string& path, const std::string& descriptor,
                     const std::string& image_name, const std::string& texture,
                     const std::vector<Rewrite>& others);
    bool remove_alpha_images(const std::string& image_key);
    bool inside_root(const std::string& path, const std::string& descriptor) const;

    std::string m_root;
    FontFileSteps m_steps;
    // Per image key (the descriptor's folder and the image name), for the whole run: how many
    // descriptors named it, and the rewritten lists of the first one that was converted.
    std::map<std::string, int> m_image_use_counts;
    std::map<std::string, std::wstring> m_image_tails;
};

} // namespace tarvo::glyphmill
