#pragma once
// The application's resource manager: every image, font and sound loads from its language
// form (resource_local_path) when a file is there, and a group loaded step by step counts its
// loaded and total resources for the loading screen's progress.
#include "platform/sexy/resource/ResourceManager.h"

#include <atomic>
#include <string>

namespace Sexy {
class DDImage;
class SexyAppBase;
} // namespace Sexy

namespace tarvo::popcap {

// Whether a file matches the path on disk: a path without an extension matches any.
bool resource_file_exists(const std::string& path);
// Whether the packed-file functions open the path for reading.
bool resource_file_opens(const std::string& path);

// An image through the application's loader (null app: null): its language form when the
// language folder has that picture, else the path itself. The caller owns it.
Sexy::DDImage* load_image_language_first(Sexy::SexyAppBase* app, const std::string& path);
// Whether such a picture is there to load, in the language folder or at the path: a lookup that
// may find nothing asks first and so logs no failure.
bool image_file_exists_language_first(const std::string& path);

class ResourceManager : public Sexy::ResourceManager {
public:
    explicit ResourceManager(Sexy::SexyAppBase* app);
    ~ResourceManager() override;

    // Clears the error, starts the group's step-wise loading, answers its resource count.
    unsigned start_loading(const std::string& group);
    // One resource; false once the group is done. A failed resource raises "Can't load
    // resources" with the error text.
    bool load_next();
    // Written by the loading thread only; the main thread reads them while it draws.
    unsigned loaded() const { return m_loaded.load(std::memory_order_relaxed); }
    unsigned total() const { return m_total.load(std::memory_order_relaxed); }

    // The loaders: the record's path becomes its language form when a file is there.
    bool load_localized_image(ImageResource& res);
    bool load_localized_font(FontResource& res);
    bool load_localized_sound(SoundResource& res);

    // An image file through the application's loader, its language form first; the caller
    // owns it; null when neither loads.
    Sexy::DDImage* get_localized_image(const std::string& path);

protected:
    bool load_image(ImageResource& res) override { return load_localized_image(res); }
    bool load_font(FontResource& res) override { return load_localized_font(res); }
    bool load_sound(SoundResource& res) override { return load_localized_sound(res); }

private:
    void localize(Resource& res);

    std::atomic<unsigned> m_total{0};
    std::atomic<unsigned> m_loaded{0};
};

} // namespace tarvo::popcap
