#pragma once
// The framework's music interface over OpenAL Soft: tracks loaded under ids chosen by the
// caller, several playing at once (a cross-fade is one track fading out while another fades
// in), streamed from their decoded files in chunks on the application's updates. Without an
// audio device tracks load and "play" silently, timed by the clock.
//
// Main thread only.
#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace Sexy {

class AudioFile;
class DSoundManager;

class MusicInterface {
public:
    // Plays on the sound manager's device (none when it has none).
    explicit MusicInterface(DSoundManager* soundManager);
    ~MusicInterface();
    MusicInterface(const MusicInterface&) = delete;
    MusicInterface& operator=(const MusicInterface&) = delete;

    // Replaces what the id held; false when the file does not decode.
    bool LoadMusic(int id, const std::string& fileName);
    void UnloadMusic(int id);
    void UnloadAllMusic();
    // offset: milliseconds from the start; noLoop: play once.
    void PlayMusic(int id, int offset = 0, bool noLoop = false);
    void StopMusic(int id);
    void StopAllMusic();
    void PauseMusic(int id);
    void ResumeMusic(int id);
    void PauseAllMusic();
    void ResumeAllMusic();
    // From silence up to the track's maximum volume, by speed on each update.
    void FadeIn(int id, int offset = 0, double speed = 0.002, bool noLoop = false);
    // Down to silence by speed on each update; stopSong stops the track there.
    void FadeOut(int id, bool stopSong = true, double speed = 0.004);
    void FadeOutAll(bool stopSong = true, double speed = 0.004);
    void SetSongVolume(int id, double volume);
    void SetSongMaxVolume(int id, double maxVolume);
    double GetSongVolume(int id) const;
    bool IsPlaying(int id);
    bool IsLoaded(int id) const { return m_tracks.count(id) != 0; }
    // The master music volume, 0.0 to 1.0.
    void SetVolume(double volume);
    double GetVolume() const { return m_volume; }

    // Steps the fades and feeds the streams; the application calls it on each of its updates.
    void Update();

private:
    struct Track;
    void start(Track& track, int offset, bool noLoop);
    void stop(Track& track);
    void feed(Track& track);
    bool finished(Track& track);
    void apply_gain(Track& track);
    Track* find(int id);

    bool m_has_device;
    double m_volume = 1.0;
    std::map<int, std::unique_ptr<Track>> m_tracks;
};

} // namespace Sexy
