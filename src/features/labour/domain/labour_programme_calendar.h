#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace corvane::labour {

// The weeks of a project's programme and the weekdays (1 Monday .. 7 Sunday) it works in each,
// so the operational labour plan can follow the programme. A week with no working day is absent.
struct LabourProgrammeCalendar {
    std::optional<QDate> programmeStart;
    std::optional<QDate> programmeEnd;
    std::map<QDate, std::set<int>> workingDaysByWeek;

    // From the programme state document: the span of its tasks (sections and milestones too),
    // each day of it worked unless the programme's working calendar says otherwise. Never fails:
    // no text, undecodable text or no task with readable dates gives the empty calendar.
    static LabourProgrammeCalendar fromStateJson(const std::optional<QString>& stateJson);

    bool hasProgramme() const { return programmeStart && programmeEnd && !workingDaysByWeek.empty(); }
    // The Mondays of the worked weeks, ascending.
    std::vector<QDate> weeks() const;
    // The worked weekdays of the date's week; empty when the programme does not work it.
    std::set<int> workingDaysForWeek(const QDate& date) const;
};

} // namespace corvane::labour
