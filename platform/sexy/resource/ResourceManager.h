#pragma once
// The framework's resource manager: resource manifests ("resources.xml", docs/resources-format.md)
// name images, sounds and fonts by id in groups; a group is loaded whole or one resource per
// step, counts its uses and frees its resources when the last use is released.
//
// The loading screen's worker steps through a group while the main thread looks resources up,
// so every operation takes the manager's lock.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Sexy {

class SexyAppBase;
class DDImage;
class Image;
class Font;

class ResourceManager {
public:
    enum class Type { image, sound, font };

    struct Resource {
        virtual ~Resource() = default;
        Type type = Type::image;
        std::string id;
        // The file: the manifest's folder joined with the manifest's path, normalised.
        std::string path;
        std::string group;
        bool loaded = false;
    };
    struct ImageResource : Resource {
        ImageResource();
        ~ImageResource() override;
        int d3d_flags = 0; // MemoryImage::D3DFlags from the manifest's attributes
        std::unique_ptr<DDImage> image;
    };
    struct SoundResource : Resource {
        SoundResource() { type = Type::sound; }
        int sound_id = -1; // the sound manager's slot, -1 while it has none
    };
    struct FontResource : Resource {
        FontResource();
        ~FontResource() override;
        std::unique_ptr<Font> font;
    };

    struct GroupCounts {
        unsigned images = 0;
        unsigned sounds = 0;
        unsigned fonts = 0;
        unsigned total() const { return images + sounds + fonts; }
    };

    // How sounds reach the sound manager. Without hooks a sound entry counts as loaded and
    // keeps no sound.
    struct SoundHooks {
        std::function<bool(SoundResource& res, std::string* error)> load;
        std::function<void(SoundResource& res)> release;
    };

    explicit ResourceManager(SexyAppBase* app);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    SexyAppBase* app() const { return m_app; }
    void set_sound_hooks(SoundHooks hooks);

    // Adds the manifest's resources. A missing or malformed manifest, or a bad entry, adds
    // nothing and records an error naming the file.
    bool parse_manifest(const std::string& path);

    // Loads every resource of the group not loaded yet and counts one use. A group no manifest
    // names is empty. False with the error text when a resource fails.
    bool load_group(const std::string& group);
    // Drops one use; the last one frees the group's images, sounds and fonts.
    void release_group(const std::string& group);
    bool is_group_loaded(const std::string& group) const;
    int group_uses(const std::string& group) const;
    GroupCounts group_counts(const std::string& group) const;

    // Step-wise loading: counts one use and goes back to the group's first resource ...
    void start_group_loading(const std::string& group);
    // ... then takes one resource per call (one already loaded only counts): true when a
    // resource was taken, false at the end of the group or when it failed (had_error).
    bool load_next_resource();
    // Records the group as loaded once its last step is done.
    void mark_group_loaded(const std::string& group);
    std::string loading_group() const;

    // Null (or -1) while the resource is not loaded or unknown. Owned by the manager.
    Image* image_by_id(const std::string& id) const;
    Font* font_by_id(const std::string& id) const;
    int sound_by_id(const std::string& id) const;

    bool had_error() const;
    std::string error_text() const;
    void clear_error();

protected:
    // One resource from its file; false with fail() on failure.
    virtual bool load_image(ImageResource& res);
    virtual bool load_font(FontResource& res);
    virtual bool load_sound(SoundResource& res);
    // Records the error text; answers false.
    bool fail(const std::string& text);
    std::recursive_mutex& lock() const { return m_lock; }

private:
    struct Impl;
    bool load_resource(Resource& res);
    void free_resource(Resource& res);

    SexyAppBase* m_app;
    mutable std::recursive_mutex m_lock;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Sexy
