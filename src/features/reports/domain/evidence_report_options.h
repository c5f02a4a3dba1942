#pragma once

// The sections a project evidence pack may hold, as the review sheet offers them and the pack
// builder tests them.

#include <QSet>
#include <QString>
#include <QStringList>

namespace corvane::reports {

// The thirteen section keys in the review sheet's order.
const QStringList& evidenceReportSectionKeys();

// The sections chosen on the review sheet: a copy taken when the user confirms.
class AdjudicationReportOptions {
public:
    AdjudicationReportOptions() = default;
    explicit AdjudicationReportOptions(QSet<QString> keys) : m_keys(std::move(keys)) {}
    // Every section on.
    static AdjudicationReportOptions all();
    bool includes(const QString& key) const { return m_keys.contains(key); }
    const QSet<QString>& keys() const { return m_keys; }

private:
    QSet<QString> m_keys;
};

} // namespace corvane::reports
