#pragma once
// The process-wide cache of animation textures: one image per key (the folder and the texture
// name without its extension) with the number of maps that use it, so that animations sharing
// textures load them once and the last one to go releases them. One lock guards it: loading
// threads bind animations while the main thread destroys others.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap::a3d {

using ImagePtr = boost::shared_ptr<Sexy::Image>;
// Loads the image of a path (the skin's lookup, not entered into the skin's own cache). An
// empty loader loads through the running application, or from the file alone without one.
using ImageLoader = boost::function<ImagePtr(const std::string& path)>;

// What a missing texture does: log it, show a message box, or nothing but remember it.
enum TextureMissingMode : std::int32_t {
    texture_missing_log = 0,
    texture_missing_box = 1,
    texture_missing_quiet = 2,
};

class TextureCache {
public:
    static TextureCache& instance();

    // Takes one reference. A missing texture is reported by mode after the lock is released;
    // a message box is shown only on the main thread (elsewhere the report is logged).
    ImagePtr load(const std::string& name, const std::string& folder, const ImageLoader& loader,
                  std::int32_t mode);
    // No reference taken.
    ImagePtr find(const std::string& name, const std::string& folder);
    void release(const std::string& name, const std::string& folder);
    // One more reference on an entry that exists (a copied map); false when there is none.
    bool add_reference(const std::string& name, const std::string& folder);

    // The entry's count, 0 when absent; the number of entries.
    std::int32_t count(const std::string& name, const std::string& folder);
    std::size_t size();

    // The folder, then the name without everything from its last ".".
    static std::string key(const std::string& name, const std::string& folder);

private:
    struct Entry {
        ImagePtr image;
        std::int32_t count = 0;
    };
    std::mutex m_lock;
    std::map<std::string, Entry> m_entries;
};

// The loader an empty ImageLoader stands for.
ImagePtr load_texture_image(const std::string& path);

} // namespace tarvo::popcap::a3d
