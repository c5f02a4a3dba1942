/*
 * Builds dates, week plans and log entries from short literals and fixes the time the tests run
 * at.
 */
#pragma once

#include "features/labour/domain/labour_model.h"
#include "support/fake_clock.h"

#include <QDate>
#include <QString>

#include <set>

// Small builders shared by the labour domain tests; "today" is Wednesday 6 May 2026, so this
// week is 2026-05-04.
namespace labour_test {

using namespace corvane::labour;

// Text that is no ISO date gives an invalid QDate, not an error.
inline QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

inline corvane::DateTime labourTestNow() {
    return corvane::DateTime::parse(QStringLiteral("2026-05-06T10:00:00")).value();
}

inline LabourWeekPlan plan(const char* monday, int quantity, std::set<int> days = {1, 2, 3, 4, 5}) {
    return {day(monday), quantity, std::move(days)};
}

// The key is the Monday of weekStart, so a second plan for the same week replaces the first. The
// plan's own date is stored as given, which is why callers pass a Monday.
inline void put(LabourWeekMap& weeks, const LabourWeekPlan& week) {
    weeks[labourWeekKey(week.weekStart)] = week;
}

// The id and the operative's name are the same for each entry built here.
inline LabourActualEntry entry(const char* statement, const char* monday, const char* trade, double hours,
                               double rate, std::optional<QString> roleId = std::nullopt) {
    LabourActualEntry out;
    out.id = QStringLiteral("e");
    out.statementId = QString::fromLatin1(statement);
    out.weekStart = day(monday);
    out.tradeName = QString::fromLatin1(trade);
    out.operativeName = QStringLiteral("A");
    out.hours = hours;
    out.hourlyRate = rate;
    out.sourceRoleId = std::move(roleId);
    return out;
}

} // namespace labour_test
