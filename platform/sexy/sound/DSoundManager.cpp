/*
 * Keeps a fixed table of decoded sounds and a list of instances playing them, over one OpenAL
 * context or, without a device, over the table alone. Loading resolves a name to a file, decodes
 * it and fills a slot; an instance then ties an OpenAL source to that slot's buffer. Callers get
 * plain pointers to instances, but the manager owns them and deletes the released ones in Update
 * or when another instance is asked for. The public operations on slots and instances share one
 * lock, which is recursive because they call each other while holding it.
 */
#include "platform/sexy/sound/DSoundManager.h"

#include "platform/os/Files.h"
#include "platform/os/Thread.h"
#include "platform/sexy/pak/PakInterface.h"
#include "platform/sexy/sound/AudioFile.h"
#include "platform/sexy/sound/SoundInstance.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Sexy {

const char* const DSoundManager::SOUND_EXTENSIONS[2] = {".wav", ".ogg"};

namespace {
// Raised before use, so the first manager gets serial 1. Being atomic, it gives managers made on
// different threads different numbers.
std::atomic<unsigned> manager_serial{0};
}

DSoundManager::DSoundManager(const char* device_name)
    : m_serial(++manager_serial), m_slots(MAX_SOURCE_SOUNDS) {
    // OpenAL's mixer thread inherits the processor pinning of the thread that starts it: it is
    // started from a thread that has left the main thread's processor.
    std::thread opener([this, device_name] {
        tarvo::os::unpin_current_thread();
        ALCdevice* device = alcOpenDevice(device_name);
        if (!device)
            return;
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            if (context)
                alcDestroyContext(context);
            alcCloseDevice(device);
            return;
        }
        // Set only once every step has succeeded, so device and context are either both set or
        // both null. That is why Initialized() can look at the device alone.
        m_device = device;
        m_context = context;
    });
    // Waiting here means the members are settled before the constructor returns. The current
    // context belongs to the whole process, not to the opener thread, so it stays in force after
    // that thread ends.
    opener.join();
}

// The order matters: instances go before the buffers they play, and both before the context they
// live in, which must not be current when it is destroyed.
DSoundManager::~DSoundManager() {
    ReleaseChannels();
    ReleaseSounds();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
        alcCloseDevice(static_cast<ALCdevice*>(m_device));
    }
}

std::string DSoundManager::find_file(const std::string& filename) const {
    // The extensions are tried even on a name that has one: "hit.ogg" is looked up as
    // "hit.ogg.wav" and "hit.ogg.ogg" before "hit.ogg" itself. The resolved path is what LoadSound
    // compares to find a sound already loaded.
    for (const char* ext : SOUND_EXTENSIONS)
        if (p_exists((filename + ext).c_str()))
            return tarvo::os::resolve_path(filename + ext);
    if (p_exists(filename.c_str()) && !tarvo::os::is_directory(filename))
        return tarvo::os::resolve_path(filename);
    return std::string();
}

// Expects the lock held, a valid id and an empty slot. The slot is written only after decoding and
// upload have succeeded, so a failure leaves it unused.
bool DSoundManager::load_into(unsigned id, const std::string& file) {
    std::vector<std::int16_t> samples;
    int channels = 0, rate = 0;
    if (!decode_audio_file(file, &samples, &channels, &rate) || samples.empty())
        return false;
    Slot& slot = m_slots[id];
    if (Initialized()) {
        ALuint buffer = 0;
        // Clears any older error, so the check below speaks only for this buffer. alBufferData
        // copies the samples, so the vector may go afterwards.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return false;
        }
        slot.buffer = buffer;
    }
    slot.used = true;
    slot.file = file;
    // Frames over rate: 88200 stereo samples at 44100 Hz are 44100 frames, or 1.0 second. It is
    // set without a device too, where instances have no buffer to time them.
    slot.length = static_cast<double>(samples.size() / channels) / rate;
    return true;
}

int DSoundManager::LoadSound(const std::string& filename) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const std::string file = find_file(filename);
    if (file.empty())
        return -1;
    for (int id = 0; id < MAX_SOURCE_SOUNDS; ++id)
        if (m_slots[id].used && m_slots[id].file == file)
            return id;
    const int id = GetFreeSoundId();
    if (id < 0 || !load_into(static_cast<unsigned>(id), file))
        return -1;
    return id;
}

bool DSoundManager::LoadSound(unsigned id, const std::string& filename) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (id >= static_cast<unsigned>(MAX_SOURCE_SOUNDS))
        return false;
    const std::string file = find_file(filename);
    if (file.empty())
        return false;
    // The old sound goes only once the new file is found, but before it is decoded. A name without
    // a file keeps the old sound; a file that fails to decode leaves the slot empty.
    ReleaseSound(id);
    return load_into(id, file);
}

void DSoundManager::ReleaseSound(unsigned id) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (id >= static_cast<unsigned>(MAX_SOURCE_SOUNDS) || !m_slots[id].used)
        return;
    Slot& slot = m_slots[id];
    // A buffer still attached to a source cannot be deleted: its instances let go first.
    for (auto& instance : m_channels)
        if (instance && instance->m_has_sound && instance->m_slot == id)
            instance->detach_sound();
    if (slot.buffer) {
        ALuint buffer = slot.buffer;
        alDeleteBuffers(1, &buffer);
    }
    // Clears the file name and length as well, so LoadSound no longer matches this slot and
    // GetSoundLength answers 0.
    slot = Slot();
}

void DSoundManager::ReleaseSounds() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (unsigned id = 0; id < static_cast<unsigned>(MAX_SOURCE_SOUNDS); ++id)
        ReleaseSound(id);
}

int DSoundManager::GetFreeSoundId() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (int id = 0; id < MAX_SOURCE_SOUNDS; ++id)
        if (!m_slots[id].used)
            return id;
    return -1;
}

int DSoundManager::GetNumSounds() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.used; }));
}

double DSoundManager::GetSoundLength(unsigned id) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return id < static_cast<unsigned>(MAX_SOURCE_SOUNDS) ? m_slots[id].length : 0.0;
}

std::string DSoundManager::GetSoundFileName(unsigned id) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return id < static_cast<unsigned>(MAX_SOURCE_SOUNDS) ? m_slots[id].file : std::string();
}

// Expects the lock held. Deleting leaves nulls that the erase removes, so the other methods can
// walk m_channels without checking for null. Pointers to the remaining instances stay valid, as
// only their owners move within the vector.
void DSoundManager::collect_released() {
    for (auto& instance : m_channels)
        if (instance && instance->m_released)
            instance.reset();
    m_channels.erase(std::remove(m_channels.begin(), m_channels.end(), nullptr), m_channels.end());
}

SoundInstance* DSoundManager::GetSoundInstance(unsigned id) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (id >= static_cast<unsigned>(MAX_SOURCE_SOUNDS) || !m_slots[id].used)
        return nullptr;
    collect_released();
    // With all 32 channels taken, finished self-releasing instances are given back at once instead
    // of at the next Update. Others are left alone, even when stopped, so the answer can still be
    // null.
    if (m_channels.size() >= static_cast<std::size_t>(MAX_CHANNELS)) {
        for (auto& instance : m_channels)
            if (instance->m_auto_release && !instance->IsPlaying())
                instance->Release();
        collect_released();
        if (m_channels.size() >= static_cast<std::size_t>(MAX_CHANNELS))
            return nullptr;
    }
    const Slot& slot = m_slots[id];
    ALuint source = 0;
    if (Initialized()) {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return nullptr;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(slot.buffer));
        // The position is taken relative to the listener, so moving the listener does not change
        // how the effect sounds.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    m_channels.push_back(
        std::unique_ptr<SoundInstance>(new SoundInstance(this, source, slot.buffer, slot.length)));
    m_channels.back()->m_slot = id;
    // SetVolume reaches only the instances that exist when it is called, so a new one takes its
    // gain here.
    m_channels.back()->apply_gain();
    return m_channels.back().get();
}

int DSoundManager::GetNumChannelsInUse() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Released instances may still wait in the list for collection; they are not counted.
    return static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(),
                                          [](const auto& i) { return !i->m_released; }));
}

void DSoundManager::StopAllSounds() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& instance : m_channels)
        instance->Stop();
}

void DSoundManager::ReleaseChannels() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Pointers handed out by GetSoundInstance are invalid from here on.
    m_channels.clear();
}

void DSoundManager::SetVolume(double volume) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_volume = std::clamp(volume, 0.0, 1.0);
    for (auto& instance : m_channels)
        instance->apply_gain();
}

void DSoundManager::Update() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (auto& instance : m_channels) {
        if (instance->m_released)
            continue;
        // The fade steps before the playing check, so an instance that stops in this step can be
        // given back in the same update.
        instance->update_fade();
        if (instance->m_auto_release && !instance->IsPlaying())
            instance->Release();
    }
    // Runs after the loop because it erases from the vector the loop walks.
    collect_released();
}

} // namespace Sexy
