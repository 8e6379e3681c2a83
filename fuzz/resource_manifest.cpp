// Arbitrary resource manifests ("resources.xml") in a data folder that holds one small image
// and one small font: a manifest that parses has every group it names loaded whole and step
// by step, its resources looked up and the groups released; one that does not parse adds
// nothing and names the file in its error. Sounds go through hooks that only count.
#include "fuzz/FuzzFiles.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/resource/ResourceManager.h"

#include <set>

namespace {

const std::string& data_folder() {
    static const std::string folder = [] {
        tarvo::fuzz::make_scratch_folder("Data/Gui");
        const std::string made = tarvo::fuzz::scratch_path("Data");
        ImageLib::Image image(3, 2);
        for (int i = 0; i < 6; ++i)
            image.GetBits()[i] = 0xFF102030u * std::uint32_t(i + 1);
        if (!ImageLib::WritePNGImage(made + "/Gui/a.png", &image) ||
            !ImageLib::WritePNGImage(made + "/Gui/glyphs.png", &image))
            std::abort();
        const char font[] = "Define Chars ('A');\nCreateLayer Main;\nLayerSetImage Main 'glyphs';\n"
                            "LayerSetCharWidths Main Chars (3);\n"
                            "LayerSetImageMap Main Chars ((0, 0, 3, 2));\n";
        tarvo::fuzz::write_file(made + "/Gui/f.txt", font, sizeof font - 1);
        return made;
    }();
    return folder;
}

// The ids the manifest may name: every attribute value in double quotes, a few at most.
std::set<std::string> quoted(const std::string& text) {
    std::set<std::string> out;
    for (std::size_t at = text.find('"'); at != std::string::npos && out.size() < 8;) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string::npos)
            break;
        out.insert(text.substr(at + 1, end - at - 1));
        at = text.find('"', end + 1);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sexy::SexyAppBase* app = new Sexy::SexyAppBase;
    const std::string path = data_folder() + "/resources.xml";
    tarvo::fuzz::write_file(path, data, size);
    int sounds = 0; // outlives the manager, whose end releases what is still loaded
    Sexy::ResourceManager resources(app);
    resources.set_sound_hooks({[&sounds](Sexy::ResourceManager::SoundResource& res, std::string*) {
                                   res.sound_id = sounds++;
                                   return true;
                               },
                               [&sounds](Sexy::ResourceManager::SoundResource&) { --sounds; }});
    if (!resources.parse_manifest(path)) {
        if (resources.error_text().find("resources.xml") == std::string::npos)
            std::abort();
        return 0;
    }
    const std::set<std::string> names =
        quoted(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& name : names) {
        resources.clear_error();
        resources.load_group(name);
        (void)resources.group_counts(name).total();
        (void)resources.image_by_id(name);
        (void)resources.font_by_id(name);
        (void)resources.sound_by_id(name);
        resources.start_group_loading(name);
        while (resources.load_next_resource()) {
        }
        resources.mark_group_loaded(name);
        resources.release_group(name);
        resources.release_group(name);
    }
    // Every sound loaded was released with its last group.
    if (sounds != 0)
        std::abort();
    return 0;
}
