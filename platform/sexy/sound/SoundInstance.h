#pragma once
// One playing voice of a loaded sound, made by the sound manager (DSoundManager.h). The owner
// plays, stops and fades it and gives it back with Release; an instance set to release itself
// is given back by the manager once it has finished, and must not be touched after that.
#include <chrono>

namespace Sexy {

class DSoundManager;

class SoundInstance {
public:
    ~SoundInstance();
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    // Starts from the current position (the start unless moved); false without a sound.
    bool Play(bool looping, bool autoRelease);
    void Stop();
    // Gives the instance back to the manager, which deletes it at its next update.
    void Release();
    bool IsReleased() const { return m_released; }
    bool IsPlaying();
    // 0.0 (silence) to 1.0; the manager's volume scales it on output.
    double GetVolume() const { return m_volume; }
    void SetVolume(double volume);
    // Fades run on the manager's updates: the volume changes by speed on each.
    void FadeIn(double speed);
    void FadeOut(double speed, bool stopAtSilence);
    void SetAutoRelease(bool autoRelease) { m_auto_release = autoRelease; }
    bool GetAutoRelease() const { return m_auto_release; }
    void SetPosition(float seconds);
    double GetSoundLength() const { return m_length; }

private:
    friend class DSoundManager;
    using Clock = std::chrono::steady_clock;

    SoundInstance(DSoundManager* manager, unsigned source, unsigned buffer, double length);
    void update_fade();
    void apply_gain();
    // The manager releases the sound under a stopped instance: it plays nothing from then on.
    void detach_sound();
    double silent_elapsed() const;

    DSoundManager* m_manager;
    unsigned m_source; // 0 without a device: playing is then kept by the clock
    unsigned m_buffer;
    unsigned m_slot = 0;
    bool m_has_sound = true;
    double m_length;
    double m_volume = 1.0;
    int m_fade = 0; // +1 rising, -1 falling
    double m_fade_speed = 0.0;
    bool m_stop_at_silence = false;
    bool m_auto_release = false;
    bool m_released = false;
    // The clock's account of a silent voice.
    bool m_silent_playing = false;
    bool m_looping = false;
    double m_silent_offset = 0.0;
    Clock::time_point m_silent_start;
};

} // namespace Sexy
