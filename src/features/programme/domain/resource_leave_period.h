#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <set>

namespace corvane::programme {

// A person away from a role from one date to another, both included.
struct ResourceLeavePeriod {
    QString roleKey; // compared exactly: "siteManager", "siteOperative", "siteOperativeSick" ...
    QString personName;
    QDate startDate;
    QDate endDate;
    std::optional<QString> coverPersonName;

    bool covers(const QDate& date) const;
    // Day numbers 1 to 7 from the week start whose date lies within the period.
    std::set<int> weekdaysCovered(const QDate& weekStart) const;

    bool operator==(const ResourceLeavePeriod&) const = default;
};

} // namespace corvane::programme
