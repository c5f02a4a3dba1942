#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::master_programme {

// Who manages a project's site from one date to another, both included. Nothing forces the start
// to lie on or before the end; dialogs that build periods keep them ordered.
struct SiteManagerCoverPeriod {
    QString managerName;
    QDate startDate;
    QDate endDate;

    bool covers(const QDate& date) const;
    // Both ends inclusive.
    bool overlaps(const QDate& from, const QDate& to) const;

    // Dates as the text of local midnight ("2025-01-06T00:00:00.000").
    Json toJson() const;
    // None for a blank name or a missing or unreadable date.
    static std::optional<SiteManagerCoverPeriod> fromJson(const Json& value);

    bool operator==(const SiteManagerCoverPeriod&) const = default;
};

// Days nobody covers, both ends included.
struct SiteManagerCoverGap {
    QDate start;
    QDate end;

    bool operator==(const SiteManagerCoverGap&) const = default;
};

// The new period takes its dates over from whoever held them; sorted by start, ties kept in order.
QList<SiteManagerCoverPeriod> replaceSiteManagerCoverPeriod(const QList<SiteManagerCoverPeriod>& periods,
                                                            const SiteManagerCoverPeriod& newPeriod);

// `coverName` stands in for `managerName` (compared trimmed, ignoring case) from start to end.
// Parts left to the manager keep the name as stored. Sorted by start, then by exact name.
QList<SiteManagerCoverPeriod> replaceNamedSiteManagerCoverPeriod(const QString& coverName, const QDate& end,
                                                                 const QString& managerName,
                                                                 const QList<SiteManagerCoverPeriod>& periods,
                                                                 const QDate& start);

// The runs of days from start to end that no period covers.
QList<SiteManagerCoverGap> uncoveredSiteManagerCoverRanges(const QList<SiteManagerCoverPeriod>& periods,
                                                           const QDate& end, const QDate& start);

} // namespace corvane::master_programme
