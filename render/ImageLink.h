#pragma once
// Image links: a ".ilnk" file beside an image's place says that the image is a rectangle of a
// shared texture. The registry reads each link file once, loads each texture once and keeps
// it while sub-images of it exist (a use count per texture; every image with a parent gives
// one use back when it dies, and a copied sub-image takes its own).
//
// Link files are content: a texture path is resolved against the image's folder with "."
// and ".." taken as path steps, and refused when it leaves the data folder.
//
// Images load on loading threads while the main thread draws, so the registry takes a lock.
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Sexy {

class DDImage;
class Image;

struct ImageLink {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string texture;
};

// Applies the lines of a link file (at most its first 1024 bytes count) to link. Lines end
// with LF or CR LF; "rect=" takes exactly four integers each followed by one separator
// character, "texture=" the rest of the line; later lines override earlier ones.
void parse_image_link(std::string_view bytes, ImageLink& link);

// The link file of an image: its path with the extension replaced by ".ilnk".
std::string image_link_path(const std::string& image_path);

// The texture's path from the image's folder; false when it is absolute or leaves data_root
// (a folder; empty: the current folder).
bool resolve_link_texture(const std::string& image_folder, const std::string& texture,
                          const std::string& data_root, std::string* out);

class ImageLinkRegistry {
public:
    // Loads an image file as a new display image (the caller owns it); null on failure.
    using TextureLoader = std::function<DDImage*(const std::string& path, bool commit)>;

    static ImageLinkRegistry& instance();

    // The folder link textures must stay inside.
    void set_data_root(const std::string& folder);
    // A new sub-image of the linked texture, or null when the image has no usable link.
    DDImage* load(const std::string& image_path, bool commit, const TextureLoader& loader);
    // One more or one less use of a linked texture (images that are no linked texture are
    // ignored); the last release unloads it.
    void acquire(Image* texture);
    void release(Image* texture);

    int use_count(const Image* texture) const;
    bool texture_loaded(const std::string& full_path) const;
    // How many link files were read so far.
    std::size_t link_files_read() const;
    // Forgets the cached links (tests; loaded textures stay while used).
    void clear_link_cache();

private:
    struct Use {
        std::string path;
        int count = 0;
    };
    mutable std::recursive_mutex m_lock;
    std::map<std::string, ImageLink> m_links;
    std::map<std::string, boost::shared_ptr<DDImage>> m_textures;
    std::map<const Image*, Use> m_uses;
    std::string m_data_root;
    std::size_t m_files_read = 0;
};

// The link step of image loading; installs the registry as the images' parent reference
// keeper on first use.
DDImage* LoadImageLink(ImageLinkRegistry& registry, const std::string& image_path, bool commit,
                       const ImageLinkRegistry::TextureLoader& loader);
// Makes images with a parent hold their uses in the registry.
void install_image_link_hooks();

} // namespace Sexy
