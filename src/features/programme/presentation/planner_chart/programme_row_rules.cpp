/*
 * Works out what a programme row shows and what an edit makes of it, from the arguments alone and
 * with no state kept between calls. The edits fill a PlannerItemChanges with just the fields that
 * change and return a copy of the row, leaving the original untouched. Dates go through the shared
 * working-day functions with the caller's calendar, while the trade and summary lookups fall back
 * to a value the cell can show.
 */
#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/planner_working_days.h"
#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

constexpr quint32 kAccent = 0xFF6C63FF;
constexpr int kMaxTypedDuration = 999;

} // namespace

// Passing false for the summary flag means an activity is never "Live". At 40 against a planned 50
// it is 10 behind and reads "Behind".
ProgrammeStatus activityStatus(int actualPercent, int plannedPercent) {
    return programmeStatus(actualPercent, plannedPercent, false);
}

// The tests run in order of precedence. Summaries take no stripe but still count in the index, so
// an activity just below a summary at index 0 has index 1 and gets the tinted fill.
quint32 programmeRowBackground(const PlannerItem& row, int index, bool selected, bool activeSummary) {
    if (selected) {
        return 0xFFFFFBEB;
    }
    if (row.type() == ItemType::section) {
        const quint32 band = sectionBandColor(row.color());
        return activeSummary ? colourOver(kAccent, 0.08, band) : band;
    }
    return index % 2 == 1 ? 0xFFFCFDFF : 0xFFFFFFFF;
}

quint32 summaryStripeColour(const PlannerItem& row, bool activeSummary) {
    return activeSummary ? kAccent : sectionAccentColor(row.color());
}

PlannerItem withPickedStart(const PlannerItem& row, const QDate& picked, const PlannerCalendarSettings& calendar) {
    // Measured from the old dates before either moves; a milestone does not use it.
    const int duration =
        workingDurationBetween(row.startDate(), row.endDate(), calendar.workingWeekDays, calendar.extraWorkingDates,
                               calendar.nonWorkingDates, calendar.workBankHolidays);
    // The calendar functions take bank holidays and non-working dates in different orders: here
    // bank holidays come first, in finishFromDuration last.
    const QDate start = nextWorkingDate(picked, calendar.workingWeekDays, calendar.extraWorkingDates,
                                        calendar.workBankHolidays, calendar.nonWorkingDates);
    // Counted from the adjusted start, not from the date picked. In a Monday to Friday week with
    // no exceptions, a Saturday pick starts on Monday and the duration runs from there.
    const QDate finish = row.type() == ItemType::milestone
                             ? start
                             : finishFromDuration(start, duration, calendar.workingWeekDays,
                                                  calendar.extraWorkingDates, calendar.nonWorkingDates,
                                                  calendar.workBankHolidays);
    PlannerItemChanges changes;
    changes.startDate = start;
    changes.endDate = finish;
    return row.copyWith(changes);
}

std::optional<PlannerItem> withPickedFinish(const PlannerItem& row, const QDate& picked,
                                            const PlannerCalendarSettings& calendar) {
    // Tests the date as picked, before it moves to a working date; picking the start date itself
    // is accepted.
    if (picked < row.startDate()) {
        return std::nullopt;
    }
    PlannerItemChanges changes;
    changes.endDate = nextWorkingDate(picked, calendar.workingWeekDays, calendar.extraWorkingDates,
                                      calendar.workBankHolidays, calendar.nonWorkingDates);
    return row.copyWith(changes);
}

PlannerItem withTypedDuration(const PlannerItem& row, int days, const PlannerCalendarSettings& calendar) {
    // A typed 0 becomes 1 and 1500 becomes 999, so the finish is always counted from a positive
    // duration.
    const int held = std::clamp(days, 1, kMaxTypedDuration);
    PlannerItemChanges changes;
    changes.endDate = finishFromDuration(row.startDate(), held, calendar.workingWeekDays, calendar.extraWorkingDates,
                                         calendar.nonWorkingDates, calendar.workBankHolidays);
    return row.copyWith(changes);
}

PlannerItem withChosenType(const PlannerItem& row, ItemType type) {
    PlannerItemChanges changes;
    changes.type = type;
    // Other types set no dates, so a milestone turned into a task keeps its start and finish.
    if (type == ItemType::milestone) {
        changes.endDate = row.startDate();
    }
    return row.copyWith(changes);
}

// With 56 px rows, 27 px gives 0, 28 px gives 1 and -84 px gives -2.
int rowsMovedByDrag(double verticalDistance) {
    // std::round takes halves away from zero: 1.5 rows is 2, -1.5 is -2.
    return int(std::round(verticalDistance / chart_theme::kRowHeight));
}

int steppedProgress(int actualPercent, int step) {
    // From 98 a step of 5 gives 100, and from 3 a step of -5 gives 0.
    return std::clamp(actualPercent + step, 0, 100);
}

QList<TradeStyle> sortedTradeKey(const QList<TradeStyle>& trades) {
    QList<TradeStyle> sorted = trades;
    // Stable, so names that differ only in case keep their order from the key.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TradeStyle& a, const TradeStyle& b) {
        return a.name.toLower() < b.name.toLower();
    });
    return sorted;
}

std::optional<TradeStyle> shownTrade(const QList<TradeStyle>& sortedTrades, const QString& rowTrade) {
    for (const TradeStyle& trade : sortedTrades) {
        if (trade.name == rowTrade) {
            return trade;
        }
    }
    if (sortedTrades.isEmpty()) {
        return std::nullopt;
    }
    // The result does not tell a match from this fallback; a caller that needs to know must
    // compare the name with the row's trade.
    return sortedTrades.first();
}

QList<TradeStyle> tradePickerMatches(const QList<TradeStyle>& sortedTrades, const QString& search) {
    // A blank search trims to empty text, which every name contains, so the whole key is returned.
    const QString wanted = search.trimmed().toLower();
    QList<TradeStyle> matches;
    for (const TradeStyle& trade : sortedTrades) {
        if (trade.name.toLower().contains(wanted)) {
            matches.append(trade);
        }
    }
    return matches;
}

int sectionSelectValue(const QList<PlannerItem>& sections, const std::optional<int>& sectionId) {
    if (!sectionId) {
        return kNoSummaryValue;
    }
    // A row can still hold the id of a summary that is no longer in the list; it then reads as
    // having none.
    const bool exists = std::any_of(sections.begin(), sections.end(),
                                    [&](const PlannerItem& section) { return section.id() == *sectionId; });
    return exists ? *sectionId : kNoSummaryValue;
}

QString itemTypeMenuLabel(ItemType type) {
    // There is no default case; a value outside the three falls through to the empty text below.
    switch (type) {
    case ItemType::task:
        return QStringLiteral("Task");
    case ItemType::milestone:
        return QStringLiteral("Milestone");
    case ItemType::section:
        return QStringLiteral("Section");
    }
    return {};
}

QString itemTypeClosedLabel(ItemType type) {
    return type == ItemType::section ? QStringLiteral("Summary") : itemTypeMenuLabel(type);
}

QString dependencyTypeLabel(DependencyType type) {
    return shortName(type);
}

QString durationFieldText(int days) {
    return QString::number(days) + QLatin1Char('d');
}

QString durationFieldKey(int days, bool enabled) {
    // Five days in an enabled field give "duration-5-true".
    return QStringLiteral("duration-%1-%2").arg(days).arg(enabled ? QStringLiteral("true") : QStringLiteral("false"));
}

bool isPlaceholderName(const QString& text) {
    const QString trimmed = text.trimmed();
    // Outer spaces are ignored, but case and inner spacing must match exactly.
    return trimmed == QStringLiteral("New summary section") || trimmed == QStringLiteral("New task - type here");
}

QDate datePickerFirstDate(const QDate& date) {
    // Built from the year alone, so 29 February needs no special handling: any date in 2024 gives
    // 1 January 2019 here and 31 December 2032 below.
    return QDate(date.year() - 5, 1, 1);
}

QDate datePickerLastDate(const QDate& date) {
    return QDate(date.year() + 8, 12, 31);
}

QString dependencyButtonTooltip(bool linkMode, bool hasDependencies) {
    // Link mode is tested first, so its text wins even when the row already has links.
    if (linkMode) {
        return QStringLiteral("Cancel dependency link mode");
    }
    return hasDependencies ? QStringLiteral("Edit or delete dependency links")
                           : QStringLiteral("Create a dependency by selecting two Gantt bar handles");
}

QString splitButtonTooltip(bool taskRow, bool hasSegments) {
    if (!taskRow) {
        return QStringLiteral("Split bars are only available on task rows");
    }
    return hasSegments ? QStringLiteral("Edit split bar") : QStringLiteral("Split Gantt bar");
}

} // namespace corvane::programme
