/*
 * Answers which dates a leave period holds and converts the period to and from JSON. Reading
 * checks that the required fields are present and the dates valid, while the date questions work
 * on whatever the struct holds, since its fields are open to direct change.
 */
#include "features/team_sheet/domain/resource_leave_period.h"

#include "core/time/calendar.h"
#include "features/programme/domain/state_json_values.h"

namespace corvane::team_sheet {

bool ResourceLeavePeriod::covers(const QDate& date) const {
    // An invalid QDate sorts before every valid one, so without the checks an unset start would
    // act as a period with no beginning.
    return date.isValid() && startDate.isValid() && endDate.isValid() && date >= startDate && date <= endDate;
}

bool ResourceLeavePeriod::overlaps(const QDate& from, const QDate& to) const {
    return startDate <= to && endDate >= from;
}

Json ResourceLeavePeriod::toJson() const {
    Json out = Json::object();
    out["roleKey"] = roleKey.toStdString();
    out["personName"] = personName.toStdString();
    out["startDate"] = programme::detail::stateDateText(startDate);
    out["endDate"] = programme::detail::stateDateText(endDate);
    out["coverPersonName"] = coverPersonName ? Json(coverPersonName->toStdString()) : Json(nullptr);
    return out;
}

std::optional<ResourceLeavePeriod> ResourceLeavePeriod::fromJson(const Json& value) {
    const auto trimmed = [&value](std::string_view key) {
        return json::text(json::member(value, key)).value_or(QString()).trimmed();
    };
    ResourceLeavePeriod period;
    period.roleKey = trimmed("roleKey");
    period.personName = trimmed("personName");
    period.startDate = calendar::parseIsoDate(trimmed("startDate"));
    period.endDate = calendar::parseIsoDate(trimmed("endDate"));
    const QString cover = trimmed("coverPersonName");
    if (!cover.isEmpty()) {
        period.coverPersonName = cover;
    }
    if (period.roleKey.isEmpty() || period.personName.isEmpty() || !period.startDate.isValid() ||
        !period.endDate.isValid()) {
        return std::nullopt;
    }
    return period;
}

std::set<int> ResourceLeavePeriod::weekdaysCovered(const QDate& weekStart) const {
    std::set<int> days;
    // With a week starting on 2025-01-06 and leave from 2025-01-08 to 2025-01-10, offsets 2 to 4
    // match and the result is {3, 4, 5}.
    for (int day = 1; day <= 7; ++day) {
        if (covers(calendar::addDays(weekStart, day - 1))) {
            days.insert(day);
        }
    }
    return days;
}

} // namespace corvane::team_sheet
