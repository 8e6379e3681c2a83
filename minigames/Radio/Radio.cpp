#include "minigames/Radio/Radio.h"

namespace tarvo::radio {

Radio::Radio() = default;
Radio::~Radio() = default;

void Radio::create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                   const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) {}

void Radio::draw(Sexy::Graphics&) {}

bool Radio::is_complete() const {
    return m_state == done;
}

std::int32_t Radio::state() const {
    return m_state;
}

void Radio::set_state(std::int32_t state) {
    m_state = state;
}

} // namespace tarvo::radio
