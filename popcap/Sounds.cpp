/*
 * Maps sound names to the framework's sound ids and maps playing sounds to instance ids that
 * callers can hold on to. A name goes through load_sound to a framework id with a reference count;
 * play_sound turns that id into a running instance, and the control functions find the instance
 * again by its own id. All tables sit in one shared state, which is emptied when the sound
 * manager's serial changes. Loading, unloading and the dump hold the state's lock, while the
 * instance functions take none and so rely on running on one thread.
 */
#include "popcap/Sounds.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Files.h"
#include "platform/os/Random.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/pak/PakInterface.h"
#include "platform/sexy/sound/SoundInstance.h"
#include "popcap/PathManager.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace tarvo::popcap {

namespace {

ConfigValueReadOnly<bool> config_create_empty_sounds("debug/@create_empty_sounds", false);

struct SoundState {
    std::mutex lock;
    // The manager the ids below belong to: a new one (a new application) starts afresh.
    unsigned manager = 0;
    // Framework sound id to the number of load_sound calls not yet matched by unload_sound.
    std::map<int, int> loaded;
    // Names as asked for, extension included, with every '/' turned into '\'; the lookup name
    // without extension is not what is stored here.
    std::set<std::string> failed;
    // The pointers stay usable because instances are started with auto-release off: Release is
    // called here just before an entry is erased.
    std::map<std::uint32_t, Sexy::SoundInstance*> instances;
    // Not reset with the tables, so an id kept from an earlier manager does not soon match a new
    // instance.
    std::uint32_t next_instance = 1;
};

SoundState& state() {
    static SoundState s;
    return s;
}

SoundRecorder* g_recorder = nullptr;

Sexy::DSoundManager* sound_manager() {
    return Sexy::gSexyAppBase ? Sexy::gSexyAppBase->mSoundManager : nullptr;
}

// The state for the current manager; called with the lock held or on the main thread.
SoundState& state_for(Sexy::DSoundManager* manager) {
    // No manager counts as serial 0, the same as the initial value. On a change the instance
    // pointers are dropped without Release, since they belonged to the previous manager.
    SoundState& s = state();
    const unsigned serial = manager ? manager->GetSerial() : 0;
    if (s.manager != serial) {
        s.manager = serial;
        s.loaded.clear();
        s.failed.clear();
        s.instances.clear();
    }
    return s;
}

// Going through state_for first means an id from a replaced manager gives null instead of a stale
// pointer.
Sexy::SoundInstance* find_instance(std::uint32_t id) {
    SoundState& s = state_for(sound_manager());
    auto it = s.instances.find(id);
    return it == s.instances.end() ? nullptr : it->second;
}

// "dir\file" without the file part's extension.
std::string lookup_name(const std::string& name) {
    // Only the file part loses its extension, so a dot in a folder survives: "a.b\hit.wav" becomes
    // "a.b\hit", and "hit.1.wav" becomes "hit.1".
    const std::size_t slash = name.find_last_of("\\/");
    const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash);
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos)
        file.erase(dot);
    return slash == std::string::npos ? file : dir + "\\" + file;
}

// Inside the data folder, never above it: a content name must not place files elsewhere.
bool inside_data_folder(const std::string& path) {
    std::string data = game_data_path().empty() ? data_path() : game_data_path();
    data = os::resolve_path(data);
    // Trailing slashes go so that exactly one can be added in the comparison below. That slash
    // keeps a sibling folder out: with data "/d", the path "/d2/x" does not match "/d/".
    while (!data.empty() && data.back() == '/')
        data.pop_back();
    const std::string p = os::resolve_path(path);
    if (data.empty() || p.compare(0, data.size() + 1, data + "/") != 0)
        return false;
    // The prefix test alone would accept "/d/../x". A ".." is refused only as a whole path
    // component, so a file called "a..b" still passes.
    for (std::size_t at = 0; (at = p.find("..", at)) != std::string::npos; at += 2)
        if ((at == 0 || p[at - 1] == '/') && (at + 2 == p.size() || p[at + 2] == '/'))
            return false;
    return true;
}

// Lowest byte first, whatever the machine's byte order: 22050 is 0x5622 and is stored as 22 56 00
// 00.
void write_le(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

int incorrect_loaded_sound_id() {
    return -1;
}

std::uint32_t incorrect_sound_instance_id() {
    return 0;
}

int load_sound(const std::string& fname, bool create_empty) {
    ProfileScope scope("load_sound()");
    Sexy::DSoundManager* manager = sound_manager();
    SoundState& st = state();
    // Held across the framework's load as well, so loads from several threads run one after
    // another and the tables agree with the result.
    std::lock_guard<std::mutex> lock(st.lock);
    SoundState& s = state_for(manager);
    std::string name = fname;
    // One spelling of the separator, so "a/b" and "a\b" share an entry in the failed set.
    for (char& c : name)
        if (c == '/')
            c = '\\';
    if (!create_empty && s.failed.count(name))
        return -1;
    const std::string lookup = lookup_name(name);
    auto framework_load = [&] {
        ProfileScope load_scope("LoadSound");
        return manager ? manager->LoadSound(lookup) : -1;
    };
    int id = framework_load();
    // All three conditions must hold before a file is written. The folder test sees the same path
    // that is then created, and the load is tried once more afterwards.
    if (id == -1 && create_empty && config_create_empty_sounds.value() &&
        inside_data_folder(lookup + ".wav")) {
        create_empty_wav(lookup + ".wav");
        id = framework_load();
    }
    if (id == -1)
        s.failed.insert(name);
    else
        ++s.loaded[id];
    if (id == -1 && create_empty)
        log_error_channel.record()
            << "can't load sound: " << name
            << " num loaded sources: " << (manager ? manager->GetNumSounds() : 0) << std::endl;
    return id;
}

void unload_sound(int id) {
    if (id == -1)
        return;
    Sexy::DSoundManager* manager = sound_manager();
    SoundState& st = state();
    std::lock_guard<std::mutex> lock(st.lock);
    SoundState& s = state_for(manager);
    auto it = s.loaded.find(id);
    // With two references the count becomes 1 and the sound stays. With one it becomes 0 and the
    // sound is released. An id not in the table gives -1 and takes the release path too.
    const int count = (it == s.loaded.end() ? 0 : it->second) - 1;
    if (count > 0) {
        it->second = count;
        return;
    }
    if (manager)
        manager->ReleaseSound(static_cast<unsigned>(id));
    if (it != s.loaded.end())
        s.loaded.erase(it);
}

std::uint32_t play_sound(int loaded_sound_id, bool looping) {
    ProfileScope scope("play_sound(Int loaded_sound_id)");
    release_non_playing();
    Sexy::DSoundManager* manager = sound_manager();
    if (loaded_sound_id == -1 || !manager)
        return 0;
    Sexy::SoundInstance* instance = nullptr;
    {
        ProfileScope get_scope("GetSoundInstance");
        instance = manager->GetSoundInstance(static_cast<unsigned>(loaded_sound_id));
    }
    if (!instance)
        return 0;
    SoundState& s = state_for(manager);
    // The counter wraps to 0 after 4294967295; 0 is skipped because it means "no instance" to
    // callers.
    if (s.next_instance == 0)
        s.next_instance = 1;
    const std::uint32_t id = s.next_instance++;
    instance->Play(looping, false);
    s.instances[id] = instance;
    // Called after the instance is in the table, so a recorder can already query the id it is
    // given.
    if (g_recorder)
        g_recorder->on_play(manager->GetSoundFileName(static_cast<unsigned>(loaded_sound_id)),
                            looping, id);
    return id;
}

std::uint32_t play_sound(const std::string& fname, bool looping, bool create_empty) {
    ProfileScope scope("play_sound(const std::string& fname)");
    // The two failure values differ: -1 for a sound that did not load, 0 for an instance that did
    // not start.
    const int id = load_sound(fname, create_empty);
    return id == -1 ? 0 : play_sound(id, looping);
}

std::uint32_t play_random_sound_variant(const std::string& fname, bool looping) {
    const std::size_t slash = fname.find_last_of("\\/");
    const std::string dir = slash == std::string::npos ? std::string() : fname.substr(0, slash);
    std::string file = slash == std::string::npos ? fname : fname.substr(slash + 1);
    std::string ext;
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) {
        // The extension keeps its dot, so "a\hit.wav" gives the candidates "a\hit_0.wav",
        // "a\hit_1.wav" and so on.
        ext = file.substr(dot);
        file.erase(dot);
    }
    std::vector<std::string> found;
    for (int n = 0;; ++n) {
        const std::string candidate =
            (dir.empty() ? std::string() : dir + "\\") + file + "_" + std::to_string(n) + ext;
        // Without an extension in the name, a number counts as present when any of the four file
        // types exists; the candidate is still kept without one, since loading drops it anyway.
        bool exists = false;
        if (!ext.empty())
            exists = Sexy::p_exists(candidate.c_str());
        else
            for (const char* e : {".wav", ".ogg", ".mp3", ".au"})
                exists = exists || Sexy::p_exists((candidate + e).c_str());
        if (!exists)
            break;
        found.push_back(candidate);
    }
    if (found.empty())
        return play_sound(fname, looping, true);
    // The random factor lies in 0..1. With three files the sum runs from 0.5 to 2.5 and truncates
    // to 0, 1 or 2, so the index cannot pass the end.
    const std::size_t index = static_cast<std::size_t>(
        (found.size() - 1) * (os::rand() / static_cast<double>(os::rand_max)) + 0.5);
    return play_sound(found[index], looping, true);
}

void release_non_playing() {
    ProfileScope scope("release_non_playing()");
    SoundState& s = state_for(sound_manager());
    // No step in the loop header: erase already returns the next entry, and stepping again would
    // skip one.
    for (auto it = s.instances.begin(); it != s.instances.end();) {
        if (!it->second->IsPlaying()) {
            it->second->Release();
            it = s.instances.erase(it);
        } else {
            ++it;
        }
    }
}

void release_sound_instance(std::uint32_t id) {
    SoundState& s = state_for(sound_manager());
    auto it = s.instances.find(id);
    if (it == s.instances.end())
        return;
    // Stopped before it is handed back, and erased last because the iterator is needed for both
    // calls.
    it->second->Stop();
    it->second->Release();
    s.instances.erase(it);
    if (g_recorder)
        g_recorder->on_release(id);
}

void set_sound_recorder(SoundRecorder* recorder) {
    g_recorder = recorder;
}

bool is_sound_instance_playing(std::uint32_t id) {
    Sexy::SoundInstance* i = find_instance(id);
    return i && i->IsPlaying();
}

double sound_instance_volume(std::uint32_t id) {
    Sexy::SoundInstance* i = find_instance(id);
    return i ? i->GetVolume() : 0.0;
}

int sound_instance_volume_percent(std::uint32_t id) {
    // Half is added before truncation: a volume of 0.296 gives 30.
    return static_cast<int>(sound_instance_volume(id) * 100 + 0.5);
}

void set_sound_instance_volume(std::uint32_t id, double volume) {
    if (Sexy::SoundInstance* i = find_instance(id))
        i->SetVolume(volume);
}

void set_sound_instance_volume_percent(std::uint32_t id, int percent) {
    // Dividing by 100.0 keeps the fraction; integer division would turn 50 percent into 0.
    set_sound_instance_volume(id, percent / 100.0);
}

void fade_in_sound_instance(std::uint32_t id, double speed) {
    if (Sexy::SoundInstance* i = find_instance(id))
        i->FadeIn(speed);
}

void fade_out_sound_instance(std::uint32_t id, bool stop_at_silence, double speed) {
    if (Sexy::SoundInstance* i = find_instance(id)) {
        i->FadeOut(speed, stop_at_silence);
        // The table still points at the instance after the fade, so it must wait for
        // release_non_playing or release_sound_instance.
        i->SetAutoRelease(false);
    }
}

void set_sound_instance_auto_release(std::uint32_t id, bool auto_release) {
    if (Sexy::SoundInstance* i = find_instance(id))
        i->SetAutoRelease(auto_release);
}

void set_sound_instance_position(std::uint32_t id, float seconds) {
    if (Sexy::SoundInstance* i = find_instance(id))
        i->SetPosition(seconds);
}

double sound_instance_length(std::uint32_t id) {
    Sexy::SoundInstance* i = find_instance(id);
    return i ? i->GetSoundLength() : 0.0;
}

float loaded_sound_length(int loaded_sound_id) {
    Sexy::DSoundManager* manager = sound_manager();
    // Negative ids are refused before the cast, which would turn -1 into a huge unsigned index.
    if (!manager || loaded_sound_id < 0)
        return 0.0f;
    return static_cast<float>(manager->GetSoundLength(static_cast<unsigned>(loaded_sound_id)));
}

void set_sounds_volume_percent(int percent) {
    if (Sexy::gSexyAppBase)
        Sexy::gSexyAppBase->SetSfxVolume(percent / 100.0);
}

int sounds_volume_percent() {
    return Sexy::gSexyAppBase ? static_cast<int>(Sexy::gSexyAppBase->GetSfxVolume() * 100) : 0;
}

void set_music_volume_percent(int percent) {
    if (Sexy::gSexyAppBase)
        Sexy::gSexyAppBase->SetMusicVolume(percent / 100.0);
}

int music_volume_percent() {
    return Sexy::gSexyAppBase ? static_cast<int>(Sexy::gSexyAppBase->GetMusicVolume() * 100) : 0;
}

void create_empty_wav(const std::string& path) {
    ProfileScope scope("create_empty_wav()");
    // An existing file is left untouched, whatever it holds.
    if (os::path_exists(path))
        return;
    const std::string disk = os::resolve_path(path);
    const std::size_t slash = disk.rfind('/');
    if (slash != std::string::npos)
        os::create_folders(disk.substr(0, slash));
    // Starting from zeros leaves the extension size at offset 36 and the four sample bytes at 46
    // to 49 already correct, which is what makes the sound silent.
    unsigned char wav[50] = {};
    std::memcpy(wav, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 50 - 8 = 42.
    write_le(wav + 4, 42, 4);
    std::memcpy(wav + 8, "WAVEfmt ", 8);
    write_le(wav + 16, 18, 4);
    // PCM, one channel, 22050 samples a second of 16 bits: 2 bytes a sample frame and 22050 * 2 =
    // 44100 bytes a second.
    write_le(wav + 20, 1, 2);
    write_le(wav + 22, 1, 2);
    write_le(wav + 24, 22050, 4);
    write_le(wav + 28, 44100, 4);
    write_le(wav + 32, 2, 2);
    write_le(wav + 34, 16, 2);
    std::memcpy(wav + 38, "data", 4);
    // Four data bytes, that is two 16-bit samples.
    write_le(wav + 42, 4, 4);
    os::write_file_safely(disk, wav, sizeof wav);
}

void dump_loaded_sounds(const std::string& fname) {
    Sexy::DSoundManager* manager = sound_manager();
    std::string text;
    {
        SoundState& st = state();
        std::lock_guard<std::mutex> lock(st.lock);
        for (const auto& entry : state_for(manager).loaded)
            text += (manager ? manager->GetSoundFileName(static_cast<unsigned>(entry.first))
                             : std::string()) +
                    "\n";
    }
    // Written after the lock is released, so loader threads do not wait for the disk.
    os::write_file_safely(fname, text.data(), text.size());
}

} // namespace tarvo::popcap
