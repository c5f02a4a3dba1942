#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The back/forward history of the desktop frame: every location visited (path and query as one
// text), with the position of the current one. Back and forward choose an entry and mark it
// pending, so that the arrival they cause is not recorded again. No length limit; never stored.
class DesktopRouteHistory {
public:
    // Records an arrival at `route`: the pending arrival only clears the mark; the same route as
    // the current entry adds nothing; otherwise the entries after the current one go and `route`
    // becomes the last and current entry.
    void record(const QString& route);
    // Moves one entry back (-1) or forward (+1) and returns the entry now current, marked pending;
    // none, without moving, when there is nothing that way.
    std::optional<QString> step(int direction);

    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index >= 0 && m_index < int(m_entries.size()) - 1; }

    const QStringList& entries() const { return m_entries; }
    // -1 while empty.
    int index() const { return m_index; }
    const std::optional<QString>& pending() const { return m_pending; }

private:
    QStringList m_entries;
    int m_index = -1;
    std::optional<QString> m_pending;
};

} // namespace corvane
