/*
 * Keeps one list and a position in it; step moves the position and leaves a mark that the next
 * record call uses up.
 */
#include "app_shell/desktop/desktop_route_history.h"

namespace corvane {

void DesktopRouteHistory::record(const QString& route) {
    if (m_pending && *m_pending == route) {
        m_pending.reset();
        return;
    }
    m_pending.reset();
    if (m_index >= 0 && m_entries.at(m_index) == route) {
        return;
    }
    // With A, B, C and the position at B, recording D leaves A, B, D.
    m_entries.erase(m_entries.begin() + (m_index + 1), m_entries.end());
    m_entries.append(route);
    m_index = int(m_entries.size()) - 1;
}

std::optional<QString> DesktopRouteHistory::step(int direction) {
    if ((direction < 0 && m_index < 1) || (direction > 0 && !canGoForward()) || direction == 0) {
        return std::nullopt;
    }
    m_index += direction < 0 ? -1 : 1;
    m_pending = m_entries.at(m_index);
    return m_pending;
}

} // namespace corvane
