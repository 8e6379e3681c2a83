#pragma once
// The images, .a3d animations and sound ids one owner (a screen, a drawer, a mini-game, a
// level's objects) has asked for, each under the path it was asked for: looked up once,
// released together with the owner. Failed images and animations are remembered as empty
// entries. One thread at a time; copied only through add_all.
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::popcap::a3d {
class Animation;
}

namespace tarvo::game::lib {

class ImagesCache {
public:
    // check_existance: the caller relies on the resource, so a failure is reported.
    enum CheckType { check_none = 0, check_existance = 1 };

    using ImagePtr = boost::shared_ptr<Sexy::Image>;
    using AnimationPtr = boost::shared_ptr<popcap::a3d::Animation>;

    ImagesCache() = default;
    ImagesCache(const ImagesCache&) = delete;
    ImagesCache& operator=(const ImagesCache&) = delete;
    ~ImagesCache();

    // Drops the images and animations, then gives the sound references back.
    void clear();
    void release_sounds();

    bool has_image(const std::string& path) const { return m_images.count(path) != 0; }
    std::size_t remove_image(const std::string& path);
    // Stored under the image's own file path.
    void add_image(const ImagePtr& image);
    // Entries already here win; sounds new here are loaded once more (a reference of our own).
    void add_all(const ImagesCache& other);

    ImagePtr load_image(const std::string& path, bool no_cache = false,
                        int check_type = check_none);
    // A path without ".a3d"/".A3D" is tried again with ".a3d"; stored under the path given.
    AnimationPtr load_a3d(const std::string& path, bool no_cache = false,
                          int check_type = check_none);
    // -1 when it failed; a failure without create_empty_wav is not remembered.
    int load_sound(const std::string& path, bool create_empty_wav = false,
                   int check_type = check_none);
    // The ids of the existing recordings of one sound name (the name, then its "_0", "_1", ...
    // variants, as the random-sound listing gives them), in order, failures left out.
    std::vector<int> sound_sources(const std::string& name, bool create_empty_wav, int check_type);

    const std::map<std::string, int>& sounds() const { return m_sounds; }
    std::size_t images_num() const { return m_images.size(); }
    std::size_t animations_num() const { return m_animations.size(); }

private:
    std::map<std::string, AnimationPtr> m_animations;
    std::map<std::string, ImagePtr> m_images;
    std::map<std::string, int> m_sounds;
};

} // namespace tarvo::game::lib
