/*
 * Builds a complete animation from a scene file: it opens and reads the scene, binds the textures,
 * then reads an optional sound list and loads the sounds it names. Files that do not open give a
 * null stream, while errors during reading arrive as exceptions, which are logged and thrown again
 * with the path added. Textures and sounds are looked up relative to the animation's folder. A
 * second entry point turns those exceptions into an empty pointer for callers that can do without
 * the animation.
 */
#include "animation/LoadAnimation.h"

#include "animation/AnimationSounds.h"
#include "base/io/IFStream.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "platform/os/Files.h"
#include "platform/sexy/pak/PakInterface.h"

#include <stdexcept>

namespace tarvo::popcap::a3d {

namespace {

// A function-local static is built on first use, so the channel does not depend on the
// initialisation order of other files' globals.
LogChannel& a3d_log() {
    static LogChannel channel("animationA3d", log_bit_error);
    return channel;
}

// Changes only A to Z, independent of the locale; other bytes pass through.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// A file beside the animation; without a folder that is the current folder, not the root.
std::string beside(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Opens an object stream without throwing; null when the file does not open.
std::unique_ptr<io::IFStream> open_stream(const std::string& path) {
    auto stream = std::make_unique<io::IFStream>();
    stream->open(path.c_str(), mode_in, 0);
    if (!stream->is_open() || stream->fail())
        return nullptr;
    // The mask is set only after the open has been checked, so a file that does not open yields
    // null instead of an exception. From here on a failed read throws, which the try blocks in
    // load_animation turn into errors naming the file.
    stream->exceptions(io::default_exception_mask);
    return stream;
}

void load_sounds(Animation& animation, const std::string& folder) {
    SoundService& sounds = sound_service();
    auto& list = animation.m_sounds;
    // The index moves on only when the entry is kept, because an erase shifts the next entry into
    // the same position.
    for (std::size_t i = 0; i < list.size();) {
        Animation::SoundInfo& entry = *list[i];
        // The name alone decides this: "Wind_Loop" is looped and faded in.
        if (lower(entry.name).find("loop") != std::string::npos)
            entry.looped = entry.fade_in = true;
        if (os::path_stays_inside(entry.name)) {
            // Collects numbered variants until a number has no file in any of the four formats.
            // With step_0, step_1 and step_3 present, "step" gets the first two. A variant that
            // exists but fails to load is left out without ending the search.
            for (int n = 0;; ++n) {
                const std::string base = beside(folder, entry.name + "_" + std::to_string(n));
                if (!file_exists(base + ".wav") && !file_exists(base + ".ogg") &&
                    !file_exists(base + ".mp3") && !file_exists(base + ".au"))
                    break;
                const std::int32_t id = sounds.load_sound(base, true);
                if (id != SoundService::invalid_sound_id)
                    entry.loaded_sound_ids.push_back(id);
            }
            // The plain name is tried only if no numbered variant was loaded.
            if (entry.loaded_sound_ids.empty()) {
                const std::int32_t id = sounds.load_sound(beside(folder, entry.name), true);
                if (id != SoundService::invalid_sound_id)
                    entry.loaded_sound_ids.push_back(id);
            }
        } else {
            a3d_log().record() << "Sound name leaves the animation's folder: " << entry.name
                               << std::endl;
        }
        // An entry without a usable sound is dropped, so those left in the list have at least one
        // id.
        if (entry.loaded_sound_ids.empty())
            list.erase(list.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

} // namespace

bool file_exists(const std::string& path) {
    return Sexy::p_exists(path.c_str());
}

AnimationPtr load_animation(const std::string& path, std::int32_t mode, const ImageLoader& loader) {
    if (!file_exists(path))
        return AnimationPtr();
    std::unique_ptr<io::IFStream> in = open_stream(path);
    if (!in)
        return AnimationPtr();
    const PathParts<char> parts = split_path(path);
    const std::string folder(parts.folder);
    const std::string name(parts.name);

    AnimationPtr animation(new Animation());
    try {
        read_animation(*in, *animation, path);
    } catch (const std::exception& e) {
        a3d_log().record() << "Cannot read the animation " << path << ": " << e.what() << std::endl;
        throw std::runtime_error("Cannot read the animation " + path + ": " + e.what());
    }
    // The slash is added only to a real folder, since a lone "/" would point at the root. Binding
    // has to follow reading, which supplies the scene whose textures are bound.
    animation->bind_textures(loader, folder.empty() ? folder : folder + "/", mode);
    in.reset();

    std::unique_ptr<io::IFStream> sounds = open_stream(beside(folder, name + ".snd"));
    // The sound list is optional: without one the animation is returned with its textures bound.
    if (!sounds)
        return animation;
    try {
        animation->read_sounds(*sounds);
    } catch (const std::exception& e) {
        a3d_log().record() << "Cannot read the sound list of " << path << ": " << e.what()
                           << std::endl;
        throw std::runtime_error("Cannot read the sound list of " + path + ": " + e.what());
    }
    sounds.reset();
    load_sounds(*animation, folder);
    return animation;
}

// A missing file returns empty without a record here, as load_animation does not throw for it. A
// damaged one is logged there on the animation channel and here on the general error channel.
AnimationPtr load_animation_or_log(const std::string& path, std::int32_t mode) {
    try {
        return load_animation(path, mode);
    } catch (const std::exception& e) {
        log_error_channel.record() << e.what() << std::endl;
        return AnimationPtr();
    }
}

} // namespace tarvo::popcap::a3d
