/*
 * Fills the hint meter with game time, empties it when a hint is used and prices the next hint by
 * the count of those used. The refill time and the prices are shared by all meters and read from
 * the common skin on first use, while progress and count belong to each meter.
 */
#include "logic/game/TipMeter.h"

#include "base/config/ConfigValues.h"
#include "base/util/ProfileScope.h"
#include "popcap/Skin.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::game::logic {

namespace {

popcap::ConfigValueReadOnly<bool> config_tips_infinity("debug/@tips_infinity", false);

// Read once per process, as the skin stood at the first question.
std::optional<float> g_tip_restore_time;
std::optional<std::vector<std::int32_t>> g_tip_costs;

const std::vector<std::int32_t>& tip_costs() {
    if (!g_tip_costs) {
        // The empty table is set before the skin is looked at, so a missing skin or price list
        // also counts as read and is not looked up again until forget_skin_values.
        g_tip_costs.emplace();
        if (popcap::Skin* skin = popcap::common_skin()) {
            const std::string node = "menu/game/tips/buy";
            for (unsigned n = 0;; ++n) {
                const std::string attr = "cost" + std::to_string(n);
                // The first gap ends the table: with cost0, cost1 and cost3 present, only the
                // first two are read.
                if (!skin->value_exists(node, attr))
                    break;
                g_tip_costs->push_back(skin->int_value(node, attr));
            }
        }
    }
    return *g_tip_costs;
}

} // namespace

float TipMeter::restore_time() {
    ProfileScope scope("TipMeter::restore_time()");
    if (!g_tip_restore_time) {
        popcap::Skin* skin = popcap::common_skin();
        g_tip_restore_time = skin && skin->value_exists("menu/game", "tip_restore_time")
                                 ? skin->float_value("menu/game", "tip_restore_time")
                                 : std::numeric_limits<float>::infinity();
    }
    return *g_tip_restore_time;
}

void TipMeter::forget_skin_values() {
    g_tip_restore_time.reset();
    g_tip_costs.reset();
}

void TipMeter::add_progress(float amount) {
    // The cap gives exactly 1.0f, which the equality test in is_ready relies on.
    m_progress = std::min(m_progress + amount, 1.0f);
}

void TipMeter::advance(float dt) {
    const float t = restore_time();
    // With a refill time of 60, a dt of 0.5 adds 1/120.
    if (t != std::numeric_limits<float>::infinity())
        add_progress(dt * (1.0f / t));
}

void TipMeter::reset() {
    m_progress = 1.0f;
    m_used = 0;
}

void TipMeter::restore(float progress, std::int32_t used) {
    m_progress = progress;
    m_used = used;
}

void TipMeter::use() {
    ++m_used;
    config_tips_infinity.sync();
    // With infinite hints the meter keeps its progress, but the count has still risen, so the
    // price moves on.
    if (!config_tips_infinity.value())
        m_progress = 0;
}

std::int32_t TipMeter::cost() const {
    const std::vector<std::int32_t>& costs = tip_costs();
    if (costs.empty())
        return 0;
    const std::size_t used = std::size_t(std::max(m_used, 0));
    // With prices 10, 20, 30, no hints used gives 10 and five used give 30.
    return costs[std::min(used, costs.size() - 1)];
}

} // namespace tarvo::game::logic
