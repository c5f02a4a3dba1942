#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QString>

#include <optional>
#include <set>

namespace corvane::team_sheet {

// A person away from a role from one date to another, both included.
struct ResourceLeavePeriod {
    QString roleKey; // compared exactly: "siteManager", "siteOperative", "siteOperativeSick" ...
    QString personName;
    QDate startDate;
    QDate endDate;
    std::optional<QString> coverPersonName;

    bool covers(const QDate& date) const;
    // Both ends inclusive.
    bool overlaps(const QDate& from, const QDate& to) const;
    // Day numbers 1 to 7 from the week start whose date lies within the period.
    std::set<int> weekdaysCovered(const QDate& weekStart) const;

    // Dates as the text of local midnight ("2025-01-06T00:00:00.000"), a missing cover as null.
    Json toJson() const;
    // Texts trimmed, a blank cover read as none; no period without a role key, a person name or
    // a readable start and end.
    static std::optional<ResourceLeavePeriod> fromJson(const Json& value);

    bool operator==(const ResourceLeavePeriod&) const = default;
};

} // namespace corvane::team_sheet
