#pragma once
// The framework's sound-effect manager over OpenAL Soft: 256 slots of loaded sounds (decoded
// whole into memory) and at most 32 playing instances at once. Without an audio device the
// manager answers Initialized() false, yet sounds load and instances "play" silently, timed by
// the clock, so the game runs the same.
//
// Loading, releasing and the queries of loaded sounds may run on any thread; instances belong
// to the main thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sexy {

class SoundInstance;

class DSoundManager {
public:
    static constexpr int MAX_SOURCE_SOUNDS = 256;
    static constexpr int MAX_CHANNELS = 32;
    // Extensions tried, in order, for a name given without one.
    static const char* const SOUND_EXTENSIONS[2];

    // device_name: an OpenAL device name, or null for the default device.
    explicit DSoundManager(const char* device_name = nullptr);
    ~DSoundManager();
    DSoundManager(const DSoundManager&) = delete;
    DSoundManager& operator=(const DSoundManager&) = delete;

    // Tells managers apart over a run, also one made where a deleted one was.
    unsigned GetSerial() const { return m_serial; }
    // Whether an audio device is open.
    bool Initialized() const { return m_device != nullptr; }

    // Loads a sound named without extension (or with one) into a free slot; a file that is
    // loaded already, however its name is spelled, answers its slot. -1 when no file decodes
    // or every slot is taken.
    int LoadSound(const std::string& filename);
    bool LoadSound(unsigned id, const std::string& filename);
    // Frees a slot; its instances stop and play nothing from then on.
    void ReleaseSound(unsigned id);
    void ReleaseSounds();
    int GetFreeSoundId();
    int GetNumSounds();
    // Seconds; 0 for an empty slot.
    double GetSoundLength(unsigned id);
    // The file a slot was loaded from; empty for an empty slot.
    std::string GetSoundFileName(unsigned id);

    // A new stopped instance of a loaded sound; null for an empty slot or when all channels
    // are taken.
    SoundInstance* GetSoundInstance(unsigned id);
    int GetNumChannelsInUse();
    void StopAllSounds();
    // Deletes every instance.
    void ReleaseChannels();

    // The master volume of sound effects, 0.0 to 1.0.
    void SetVolume(double volume);
    double GetVolume() const { return m_volume; }

    // Steps the instances' fades and gives back finished self-releasing instances and released
    // ones; the application calls it on each of its updates.
    void Update();

private:
    friend class SoundInstance;
    struct Slot {
        bool used = false;
        unsigned buffer = 0;
        std::string file; // the file on disk, the key of "loaded already"
        double length = 0.0;
    };
    // The file a name stands for: the first extension that exists, or the name itself.
    std::string find_file(const std::string& filename) const;
    bool load_into(unsigned id, const std::string& file);
    void collect_released();

    unsigned m_serial;
    void* m_device = nullptr;
    void* m_context = nullptr;
    double m_volume = 1.0;
    std::recursive_mutex m_lock;
    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<SoundInstance>> m_channels;
};

} // namespace Sexy
