/*
 * Plays one sound on an OpenAL source that the instance owns and deletes, or follows a steady
 * clock when the source is 0. Play, Stop and SetPosition act on whichever applies, and IsPlaying
 * reads the result back. Release stops the voice and marks it, after which Play fails. A fade only
 * sets a direction and a step; update_fade then moves the volume on each call.
 */
#include "platform/sexy/sound/SoundInstance.h"

#include "platform/sexy/sound/DSoundManager.h"

#include <AL/al.h>

#include <algorithm>

namespace Sexy {

SoundInstance::SoundInstance(DSoundManager* manager, unsigned source, unsigned buffer,
                             double length)
    : m_manager(manager), m_source(source), m_buffer(buffer), m_length(length) {}

SoundInstance::~SoundInstance() {
    if (m_source) {
        ALuint source = m_source;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
}

double SoundInstance::silent_elapsed() const {
    double t = m_silent_offset;
    if (m_silent_playing)
        t += std::chrono::duration<double>(Clock::now() - m_silent_start).count();
    return t;
}

// Both flags are stored even when the call fails because the instance was released or its sound
// detached.
bool SoundInstance::Play(bool looping, bool autoRelease) {
    m_auto_release = autoRelease;
    m_looping = looping;
    if (m_released || !m_has_sound)
        return false;
    if (m_source) {
        alSourcei(m_source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(m_source);
    } else {
        // A finished voice starts again from the beginning, as a source does.
        if (m_silent_offset >= m_length)
            m_silent_offset = 0.0;
        m_silent_playing = true;
        m_silent_start = Clock::now();
    }
    return true;
}

void SoundInstance::Stop() {
    if (m_source)
        alSourceStop(m_source);
    m_silent_playing = false;
    m_silent_offset = 0.0;
    m_fade = 0;
}

void SoundInstance::Release() {
    Stop();
    m_released = true;
}

bool SoundInstance::IsPlaying() {
    if (m_released || !m_has_sound)
        return false;
    if (m_source) {
        ALint state = AL_STOPPED;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    // A silent looping voice has no end of its own and plays until stopped.
    return m_silent_playing && (m_looping || silent_elapsed() < m_length);
}

void SoundInstance::SetVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 1.0);
    apply_gain();
}

// Sets the level to 0 and arms the fade, but does not start the voice; that takes Play.
void SoundInstance::FadeIn(double speed) {
    SetVolume(0.0);
    m_fade = 1;
    m_fade_speed = speed;
    m_stop_at_silence = false;
}

void SoundInstance::FadeOut(double speed, bool stopAtSilence) {
    m_fade = -1;
    m_fade_speed = speed;
    m_stop_at_silence = stopAtSilence;
}

void SoundInstance::SetPosition(float seconds) {
    // A position outside the sound is brought to its nearest end, so -1 becomes 0.
    const double at = std::clamp(static_cast<double>(seconds), 0.0, m_length);
    if (m_source) {
        alSourcef(m_source, AL_SEC_OFFSET, static_cast<ALfloat>(at));
    } else {
        m_silent_offset = at;
        m_silent_start = Clock::now();
    }
}

void SoundInstance::update_fade() {
    if (m_fade > 0) {
        // SetVolume clamps, so the limit is met exactly: 0.75 plus a step of 0.5 gives 1.0 and
        // ends the fade.
        SetVolume(m_volume + m_fade_speed);
        if (m_volume >= 1.0)
            m_fade = 0;
    } else if (m_fade < 0) {
        SetVolume(m_volume - m_fade_speed);
        if (m_volume <= 0.0) {
            m_fade = 0;
            if (m_stop_at_silence)
                Stop();
        }
    }
}

void SoundInstance::apply_gain() {
    if (m_source)
        alSourcef(m_source, AL_GAIN, static_cast<ALfloat>(m_volume * m_manager->GetVolume()));
}

void SoundInstance::detach_sound() {
    Stop();
    // A buffer can be detached only from a source that is not playing, hence Stop first.
    if (m_source)
        alSourcei(m_source, AL_BUFFER, 0);
    m_has_sound = false;
}

} // namespace Sexy
