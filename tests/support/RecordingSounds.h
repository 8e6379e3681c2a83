#pragma once
// The sound layer's plays and releases as the code under test made them, while the framework's
// manager plays them on OpenAL's null device: each play with the file it came from, its loop
// flag, its instance and the time the test's clock showed. Installed for the object's life.
#include "popcap/Sounds.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::test {

class RecordingSounds : public popcap::SoundRecorder {
public:
    struct Event {
        bool play = true;
        std::string file;
        bool looping = false;
        std::uint32_t instance = 0;
        float time = 0.0f;
    };

    explicit RecordingSounds(std::function<float()> clock = {}) : m_clock(std::move(clock)) {
        popcap::set_sound_recorder(this);
    }
    ~RecordingSounds() override { popcap::set_sound_recorder(nullptr); }
    RecordingSounds(const RecordingSounds&) = delete;
    RecordingSounds& operator=(const RecordingSounds&) = delete;

    void on_play(const std::string& file, bool looping, std::uint32_t instance) override {
        events.push_back({true, file, looping, instance, now()});
    }
    void on_release(std::uint32_t instance) override {
        events.push_back({false, std::string(), false, instance, now()});
    }

    // The times at which a file whose name contains part started.
    std::vector<float> play_times(const std::string& part) const {
        std::vector<float> out;
        for (const Event& e : events)
            if (e.play && e.file.find(part) != std::string::npos)
                out.push_back(e.time);
        return out;
    }
    std::size_t releases() const {
        std::size_t n = 0;
        for (const Event& e : events)
            n += e.play ? 0 : 1;
        return n;
    }

    std::vector<Event> events;

private:
    float now() const { return m_clock ? m_clock() : 0.0f; }
    std::function<float()> m_clock;
};

} // namespace tarvo::test
