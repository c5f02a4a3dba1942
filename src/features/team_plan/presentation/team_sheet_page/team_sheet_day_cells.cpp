/*
 * Turns team sheet data into what the page paints: day cells, a status line with its colour, the
 * week heading and the edge-scroll speed. The functions are independent, keep no state and change
 * nothing, so they can be called in any order for each repaint. The cell and status functions are
 * chains of early decisions in which the first match wins, so the order of the tests is the
 * priority between leave, split, night and day. Days are numbers from 1 for Monday to 7 for
 * Sunday.
 */
#include "features/team_plan/presentation/team_sheet_page/team_sheet_day_cells.h"

#include "features/team_plan/presentation/team_sheet_page/team_sheet_style.h"
#include "features/team_sheet/domain/team_sheet_days.h"
#include "core/time/calendar.h"

#include <algorithm>
#include <cmath>

namespace corvane::team_plan {

namespace {

using team_sheet::TeamSheetAssignment;
using team_sheet::TeamSheetDays;
namespace style = team_sheet_style;

} // namespace

// Speed grows linearly towards the edge. With height 90 the zone is 30, so y = 15 gives -7, y = 0
// gives -14 and y = 75 gives 7. A pointer outside the pane, or a pane without height, gives 0.
double teamSheetEdgeScrollStep(double y, double height) {
    if (height <= 0 || y < 0 || y > height) {
        return 0;
    }
    // The lower bound of 1 keeps the divisions below away from zero on very small panes; the upper
    // bound stops the zone growing once the pane is taller than 192.
    const double zone = std::clamp(height / 3.0, 1.0, 64.0);
    if (y < zone) {
        return -14.0 * (1.0 - y / zone);
    }
    if (y > height - zone) {
        return 14.0 * (1.0 - (height - y) / zone);
    }
    return 0;
}

// Only the second date carries a year, so a week across New Year reads "30 Dec – 05 Jan 2025".
QString teamSheetWeekText(const QDate& monday) {
    const QDate sunday = calendar::addDays(monday, 6);
    const QLocale english = QLocale::c(); // "Sep", as every other date; en_GB writes "Sept"
    return english.toString(monday, QStringLiteral("dd MMM")) + QStringLiteral(" – ") +
           english.toString(sunday, QStringLiteral("dd MMM yyyy"));
}

// Each result has tappable set to false, whatever the flags say. Training is reached only without
// leave, and the dash stands for a day on which no flag is set.
TeamSheetDayCell toPlaceDayCell(bool annualLeave, bool sickLeave, bool training, bool toPlace) {
    if (annualLeave) {
        return {QStringLiteral("AL"), QColor(0xFF, 0xE2, 0xA8), style::kAnnualLeave, QStringLiteral("Annual leave"), false};
    }
    if (sickLeave) {
        return {QStringLiteral("SL"), QColor(0xFE, 0xE2, 0xE2), style::kSickLeave, QStringLiteral("Sick leave"), false};
    }
    if (training) {
        return {QStringLiteral("TR"), style::kTraining, QColor(0x6D, 0x28, 0xD9), QStringLiteral("Training"), false};
    }
    if (toPlace) {
        return {QStringLiteral("TP"), QColor(0xFF, 0xE2, 0xA8), style::kToPlace, QStringLiteral("To place"), false};
    }
    return {QStringLiteral("–"), style::kEmptyCell, style::kCellBorder, QStringLiteral("No allocation required"), false};
}

TeamSheetOperativeStatus operativeStatusLine(const TeamSheetDays& available, const TeamSheetDays& annualLeave,
                                             const TeamSheetDays& sickLeave, bool weekendView) {
    // The count is not filtered by weekendView, so the caller has to pass the days that belong to
    // the view it asks for.
    const int n = int(available.size());
    const QString base = weekendView ? QStringLiteral("Available %1 of 2 weekend days").arg(n)
                                     : QStringLiteral("Available %1 of 5 weekdays").arg(n);
    const QString separator = QStringLiteral(" · ");
    QString line;
    // Seven days means the whole week is covered, so the day names and the available count are
    // left out.
    if (sickLeave.size() >= 7) {
        line = QStringLiteral("Sick leave - unavailable");
    } else if (annualLeave.size() >= 7) {
        line = QStringLiteral("Annual leave - unavailable");
    } else if (!annualLeave.empty() && !sickLeave.empty()) {
        line = QStringLiteral("AL: ") + team_sheet::dayNames(annualLeave) + QStringLiteral(" · SL: ") +
               team_sheet::dayNames(sickLeave) + separator + base;
    } else if (!sickLeave.empty()) {
        line = QStringLiteral("Sick leave: ") + team_sheet::dayNames(sickLeave) + separator + base;
    } else if (!annualLeave.empty()) {
        line = QStringLiteral("Annual leave: ") + team_sheet::dayNames(annualLeave) + separator + base;
    } else if (n == 0) {
        line = QStringLiteral("Fully allocated");
    } else {
        line = base;
    }
    // The colour is picked apart from the text: any sick day outranks annual leave, and a person
    // with no days left shares the sick leave colour.
    const QColor colour = !sickLeave.empty()     ? style::kSickLeave
                          : !annualLeave.empty() ? style::kAnnualLeave
                          : n > 0                ? style::kDay
                                                 : style::kSickLeave;
    return {line, colour};
}

// Leave hides the allocation and blocks tapping even when canEdit is true. Sick leave is tested
// first here, the reverse of toPlaceDayCell.
TeamSheetDayCell allocationDayCell(const TeamSheetAssignment& assignment, int day, int count,
                                   const TeamSheetDays& annualLeave, const TeamSheetDays& sickLeave, bool canEdit) {
    const bool allocated = assignment.days().contains(day);
    // A count above 1 matters only on a day this row itself holds; with count 2 the mark becomes
    // "⑂D2", or "⑂N2" at night.
    const bool split = allocated && count > 1;
    const bool night = assignment.nightDays().contains(day);
    if (sickLeave.contains(day)) {
        return {QStringLiteral("SL"), QColor(0xFE, 0xE2, 0xE2), style::kSickLeave, QStringLiteral("Sick leave — unavailable"), false};
    }
    if (annualLeave.contains(day)) {
        return {QStringLiteral("AL"), QColor(0xFF, 0xE2, 0xA8), style::kAnnualLeave, QStringLiteral("Annual leave — unavailable"), false};
    }
    if (split && night) {
        return {QStringLiteral("⑂N%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split night allocation. Click to remove this project allocation; Hours and Comments "
                               "describe the work."),
                canEdit};
    }
    if (split) {
        return {QStringLiteral("⑂D%1").arg(count), style::kSplit, style::kCellBorder,
                QStringLiteral("Split day allocation. Click to change this project row to a night shift."), canEdit};
    }
    // The tooltips describe a cycle of day, night, then removed, so their wording has to follow
    // what a tap does.
    if (allocated && night) {
        return {QStringLiteral("☾"), style::kNight, style::kCellBorder,
                QStringLiteral("Night shift. Click to remove this day and return it to the labour pool."), canEdit};
    }
    if (allocated) {
        return {QStringLiteral("✓"), style::kDay, style::kCellBorder,
                QStringLiteral("Day shift. Click to change it to a night shift."), canEdit};
    }
    return {QString(), style::kEmptyCell, style::kCellBorder, QStringLiteral("Add this day using the current shift pattern"),
            canEdit};
}

} // namespace corvane::team_plan
