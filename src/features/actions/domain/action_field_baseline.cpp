/*
 * Gives every read of a baseline's hashes one gate: hashes() runs the state's capture under a
 * once-flag, so copies on several threads wait for one computation and then read the same map.
 */
#include "features/actions/domain/action_field_baseline.h"

namespace corvane::actions {

ActionFieldBaseline::ActionFieldBaseline(ActionFieldHashes hashes) : m_state(std::make_shared<State>()) {
    m_state->hashes = std::move(hashes);
}

ActionFieldBaseline::ActionFieldBaseline(const std::optional<ActionFieldHashes>& hashes) {
    if (hashes) {
        *this = ActionFieldBaseline(*hashes);
    }
}

const ActionFieldHashes& ActionFieldBaseline::value() const {
    if (!m_state) {
        throw std::bad_optional_access();
    }
    return hashes();
}

// Dereferences m_state unchecked, so a baseline must exist; value() is the form that throws.
const ActionFieldHashes& ActionFieldBaseline::hashes() const {
    State& state = *m_state;
    std::call_once(state.once, [&state]() { state.capture(); });
    return state.hashes;
}

bool operator==(const ActionFieldBaseline& a, const ActionFieldBaseline& b) {
    if (!a.has_value() || !b.has_value()) {
        return a.has_value() == b.has_value();
    }
    // Copies sharing a state are equal without hashing; separate states make deferred captures
    // run.
    return a.m_state == b.m_state || a.hashes() == b.hashes();
}

bool operator==(const ActionFieldBaseline& a, const ActionFieldHashes& b) {
    return a.has_value() && a.hashes() == b;
}

} // namespace corvane::actions
