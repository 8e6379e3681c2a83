#pragma once
// The radio mini-game (type 9), so far its phase as the tutor sees it: 0 or 1 while the wave
// is being matched, 2 once the message is being keyed, 3 when done.
#include "Gui/minigame/MiniGameBase.h"

#include <cstdint>

namespace tarvo::radio {

class Radio : public game::lib::MiniGameBase {
public:
    enum State : std::int32_t { tuning = 0, locking = 1, transmitting = 2, done = 3 };

    Radio();
    ~Radio() override;

    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>& settings,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    bool is_complete() const override;

    std::int32_t state() const;
    void set_state(std::int32_t state);

private:
    std::int32_t m_state = tuning;
};

} // namespace tarvo::radio
