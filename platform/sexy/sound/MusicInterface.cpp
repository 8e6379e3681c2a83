/*
 * Streams songs through OpenAL by decoding them in short chunks into a small set of buffers that
 * circulate between the decoder and the source. Loading a track opens its decoder, starting it
 * rewinds the decoder and fills the queue, and each Update then steps fades, refills played
 * buffers and notices the end. Without a device the source stays 0, and a steady clock stands in
 * for the playing position. Update has to run regularly, since nothing else refills a queue once
 * it plays.
 */
#include "platform/sexy/sound/MusicInterface.h"

#include "platform/sexy/sound/AudioFile.h"
#include "platform/sexy/sound/DSoundManager.h"

#include <AL/al.h>

#include <algorithm>
#include <vector>

namespace Sexy {

namespace {

// Eight quarter-seconds queued: the main thread may stall for two seconds without a gap.
constexpr int stream_buffers = 8;
constexpr int chunks_per_second = 4;

} // namespace

// One song's decoder, OpenAL objects and playing state. A source of 0 means no device, and the
// methods here test it to choose between OpenAL and the clock.
struct MusicInterface::Track {
    std::string file;
    std::unique_ptr<AudioFile> audio;
    ALuint source = 0;
    ALuint buffers[stream_buffers] = {};
    double length = 0.0;
    // The current level, which fades move; max_volume is the ceiling a rising fade stops at.
    double volume = 1.0;
    double max_volume = 1.0;
    int fade = 0; // +1 rising, -1 falling
    double fade_speed = 0.0;
    bool stop_at_silence = false;
    bool playing = false;
    bool paused = false;
    bool loop = false;
    bool exhausted = false; // the stream has handed out its last chunk
    // The clock's account without a device.
    double silent_offset = 0.0;
    // When the present unpaused stretch began. The silent position is silent_offset plus the time
    // since then.
    std::chrono::steady_clock::time_point silent_start;
};

MusicInterface::MusicInterface(DSoundManager* soundManager)
    : m_has_device(soundManager && soundManager->Initialized()) {}

MusicInterface::~MusicInterface() {
    UnloadAllMusic();
}

MusicInterface::Track* MusicInterface::find(int id) {
    auto it = m_tracks.find(id);
    return it == m_tracks.end() ? nullptr : it->second.get();
}

// The new track is built completely before the old one is touched, so a failed load leaves the
// id's earlier song loaded and playing.
bool MusicInterface::LoadMusic(int id, const std::string& fileName) {
    auto track = std::make_unique<Track>();
    track->audio = open_audio_file(fileName);
    if (!track->audio)
        return false;
    track->file = fileName;
    track->length = track->audio->length_seconds();
    if (m_has_device) {
        // Reading the error also clears it, so the check below sees only failures of these two
        // calls.
        alGetError();
        alGenSources(1, &track->source);
        alGenBuffers(stream_buffers, track->buffers);
        if (alGetError() != AL_NO_ERROR) {
            if (track->source)
                alDeleteSources(1, &track->source);
            return false;
        }
        // Relative placement ties the source to the listener, so moving the listener does not move
        // the music.
        alSourcei(track->source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    UnloadMusic(id);
    m_tracks[id] = std::move(track);
    apply_gain(*m_tracks[id]);
    return true;
}

void MusicInterface::UnloadMusic(int id) {
    Track* track = find(id);
    if (!track)
        return;
    // OpenAL refuses to delete a buffer still attached to a source, so the queue is emptied before
    // the deletions.
    stop(*track);
    if (track->source) {
        alDeleteSources(1, &track->source);
        alDeleteBuffers(stream_buffers, track->buffers);
    }
    // Destroys the Track and its decoder; the track pointer dangles from here on.
    m_tracks.erase(id);
}

void MusicInterface::UnloadAllMusic() {
    // Each call erases the first entry, so the loop takes begin() afresh instead of holding an
    // iterator.
    while (!m_tracks.empty())
        UnloadMusic(m_tracks.begin()->first);
}

// Leaves the decoder's position and the volume alone; start seeks again and PlayMusic or FadeIn
// sets the level.
void MusicInterface::stop(Track& track) {
    if (track.source) {
        alSourceStop(track.source);
        alSourcei(track.source, AL_BUFFER, 0); // unqueues everything
    }
    track.playing = false;
    track.paused = false;
    track.fade = 0;
    track.silent_offset = 0.0;
}

// Stopping first empties the queue, which is how feed recognises a fresh start and fills all the
// buffers. A negative offset counts as 0, and a failed seek falls back to the beginning.
void MusicInterface::start(Track& track, int offset, bool noLoop) {
    stop(track);
    track.loop = !noLoop;
    track.exhausted = false;
    const std::int64_t ms = std::max(0, offset);
    if (!track.audio->seek_ms(ms))
        track.audio->seek_ms(0);
    track.playing = true;
    if (track.source) {
        feed(track);
        alSourcePlay(track.source);
    } else {
        track.silent_offset = static_cast<double>(ms) / 1000.0;
        track.silent_start = std::chrono::steady_clock::now();
    }
}

// Takes back the buffers the source has played, refills them from the decoder and queues them
// again in order. It needs a real source. Once the stream is exhausted, buffers are still taken
// back but not requeued, so the queue drains.
void MusicInterface::feed(Track& track) {
    ALint processed = 0, queued = 0;
    alGetSourcei(track.source, AL_BUFFERS_PROCESSED, &processed);
    alGetSourcei(track.source, AL_BUFFERS_QUEUED, &queued);
    std::vector<ALuint> free_buffers;
    for (; processed > 0; --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(track.source, 1, &b);
        free_buffers.push_back(b);
    }
    // A track just started has nothing queued: all its buffers are free.
    if (queued == 0 && free_buffers.empty())
        free_buffers.assign(track.buffers, track.buffers + stream_buffers);
    AudioFile& audio = *track.audio;
    // At 44100 Hz a chunk is 44100 / 4 = 11025 frames; in stereo that makes 22050 samples, or
    // 44100 bytes.
    const std::size_t frames = static_cast<std::size_t>(audio.rate() / chunks_per_second);
    std::vector<std::int16_t> chunk(frames * audio.channels());
    for (ALuint b : free_buffers) {
        if (track.exhausted)
            break;
        std::size_t got = 0;
        // Short reads are gathered until the chunk is full. A looping track rewinds inside the
        // chunk, so the seam has no gap: with 4000 frames left of 11025, the other 7025 come from
        // the beginning.
        while (got < frames) {
            const std::size_t n = audio.read(chunk.data() + got * audio.channels(), frames - got);
            if (n > 0) {
                got += n;
                continue;
            }
            if (!track.loop || !audio.seek_ms(0)) {
                track.exhausted = true;
                break;
            }
        }
        if (got == 0)
            break;
        // Only the frames obtained are uploaded, so a short last chunk carries no stale samples.
        // OpenAL copies the data, which lets one chunk vector serve every buffer.
        alBufferData(b, audio.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk.data(),
                     static_cast<ALsizei>(got * audio.channels() * 2), audio.rate());
        alSourceQueueBuffers(track.source, 1, &b);
    }
}

// Reports a natural end without recording it; IsPlaying and Update clear the playing flag. A
// paused track is not finished.
bool MusicInterface::finished(Track& track) {
    if (!track.playing || track.paused)
        return false;
    if (!track.source) {
        // An offset of 1.5 s plus 3 s on the clock gives 4.5 s, which ends a 4 s track unless it
        // loops.
        const double t =
            track.silent_offset +
            std::chrono::duration<double>(std::chrono::steady_clock::now() - track.silent_start)
                .count();
        return !track.loop && t >= track.length;
    }
    ALint state = AL_STOPPED, queued = 0, processed = 0;
    alGetSourcei(track.source, AL_SOURCE_STATE, &state);
    alGetSourcei(track.source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(track.source, AL_BUFFERS_PROCESSED, &processed);
    // A stopped source alone may only have run dry, so the decoder must also be at its end and
    // every queued buffer played.
    return track.exhausted && state != AL_PLAYING && processed >= queued;
}

void MusicInterface::PlayMusic(int id, int offset, bool noLoop) {
    if (Track* track = find(id)) {
        // Undoes the level an earlier fade left behind; start then cancels the fade itself.
        track->volume = track->max_volume;
        apply_gain(*track);
        start(*track, offset, noLoop);
    }
}

void MusicInterface::StopMusic(int id) {
    if (Track* track = find(id))
        stop(*track);
}

void MusicInterface::StopAllMusic() {
    for (auto& t : m_tracks)
        stop(*t.second);
}

void MusicInterface::PauseMusic(int id) {
    Track* track = find(id);
    if (!track || !track->playing || track->paused)
        return;
    // Without a device the time played so far is banked in silent_offset. After 2 s of play and a
    // 10 s pause, the track goes on from 2 s.
    track->paused = true;
    if (track->source)
        alSourcePause(track->source);
    else
        track->silent_offset +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - track->silent_start)
                .count();
}

void MusicInterface::ResumeMusic(int id) {
    Track* track = find(id);
    if (!track || !track->paused)
        return;
    track->paused = false;
    if (track->source)
        alSourcePlay(track->source);
    else
        track->silent_start = std::chrono::steady_clock::now();
}

void MusicInterface::PauseAllMusic() {
    for (auto& t : m_tracks)
        PauseMusic(t.first);
}

void MusicInterface::ResumeAllMusic() {
    for (auto& t : m_tracks)
        ResumeMusic(t.first);
}

void MusicInterface::FadeIn(int id, int offset, double speed, bool noLoop) {
    Track* track = find(id);
    if (!track)
        return;
    // Must come before the fade is set, because start goes through stop, which resets fade to 0.
    start(*track, offset, noLoop);
    track->volume = 0.0;
    track->fade = 1;
    track->fade_speed = speed;
    track->stop_at_silence = false;
    apply_gain(*track);
}

void MusicInterface::FadeOut(int id, bool stopSong, double speed) {
    Track* track = find(id);
    if (!track || !track->playing)
        return;
    // A paused track still counts as playing and accepts the fade, but Update skips it until it is
    // resumed.
    track->fade = -1;
    track->fade_speed = speed;
    track->stop_at_silence = stopSong;
}

void MusicInterface::FadeOutAll(bool stopSong, double speed) {
    for (auto& t : m_tracks)
        FadeOut(t.first, stopSong, speed);
}

void MusicInterface::SetSongVolume(int id, double volume) {
    if (Track* track = find(id)) {
        // Setting a level by hand ends a running fade. A value above max_volume is stored, and
        // apply_gain caps what is heard.
        track->volume = std::max(0.0, volume);
        track->fade = 0;
        apply_gain(*track);
    }
}

void MusicInterface::SetSongMaxVolume(int id, double maxVolume) {
    if (Track* track = find(id)) {
        track->max_volume = std::max(0.0, maxVolume);
        // Lowering the ceiling pulls the level down with it; raising it does not lift the level.
        track->volume = std::min(track->volume, track->max_volume);
        apply_gain(*track);
    }
}

double MusicInterface::GetSongVolume(int id) const {
    auto it = m_tracks.find(id);
    return it == m_tracks.end() ? 0.0 : it->second->volume;
}

bool MusicInterface::IsPlaying(int id) {
    Track* track = find(id);
    if (!track)
        return false;
    if (finished(*track))
        track->playing = false;
    return track->playing;
}

void MusicInterface::SetVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 1.0);
    for (auto& t : m_tracks)
        apply_gain(*t.second);
}

// A volume of 0.8 under a maximum of 0.5, with the master at 0.5, gives a gain of 0.25.
void MusicInterface::apply_gain(Track& track) {
    if (track.source)
        alSourcef(track.source, AL_GAIN,
                  static_cast<ALfloat>(std::min(track.volume, track.max_volume) * m_volume));
}

// The order matters: feeding comes before the restart check so that a dry source has something to
// play, and the end is tested last.
void MusicInterface::Update() {
    for (auto& t : m_tracks) {
        Track& track = *t.second;
        if (!track.playing || track.paused)
            continue;
        if (track.fade > 0) {
            track.volume = std::min(track.max_volume, track.volume + track.fade_speed);
            if (track.volume >= track.max_volume)
                track.fade = 0;
        } else if (track.fade < 0) {
            track.volume = std::max(0.0, track.volume - track.fade_speed);
            if (track.volume <= 0.0) {
                track.fade = 0;
                if (track.stop_at_silence) {
                    // Skipping the rest keeps feed from refilling the queue that stop has just
                    // emptied.
                    stop(track);
                    continue;
                }
            }
        }
        apply_gain(track);
        if (!track.source)
            continue;
        feed(track);
        // Ran dry while the main thread stalled: go on from what is queued now.
        ALint state = AL_STOPPED, queued = 0;
        alGetSourcei(track.source, AL_SOURCE_STATE, &state);
        alGetSourcei(track.source, AL_BUFFERS_QUEUED, &queued);
        if (state != AL_PLAYING && queued > 0)
            alSourcePlay(track.source);
        if (finished(track))
            track.playing = false;
    }
}

} // namespace Sexy
