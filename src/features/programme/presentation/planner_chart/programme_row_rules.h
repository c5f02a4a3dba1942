#pragma once

#include "features/programme/domain/planner_calendar_settings.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_chart/programme_status.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The rules of one line of the row grid and of its cell editors, apart from any widget: status,
// colours, the date and duration edits, the drag handle's distance, the progress steps and the
// trade and summary choices.
namespace corvane::programme {

// An activity's status: more than 5 points behind plan is "Behind", up to 5 ahead "On plan",
// more "Ahead".
ProgrammeStatus activityStatus(int actualPercent, int plannedPercent);

// The row's fill: the selected row pale amber (even as the active summary), the active summary
// the accent at 8 % over its band, another summary its band, activities striped by index.
quint32 programmeRowBackground(const PlannerItem& row, int index, bool selected, bool activeSummary);
// A summary's 6 px stripe down the left edge: the accent while active, else its darker accent.
quint32 summaryStripeColour(const PlannerItem& row, bool activeSummary);

// A start date picked: the next working date from it, keeping the row's working duration (a
// milestone's finish follows its start).
PlannerItem withPickedStart(const PlannerItem& row, const QDate& picked, const PlannerCalendarSettings& calendar);
// A finish date picked: none when it lies before the start, else the next working date from it.
std::optional<PlannerItem> withPickedFinish(const PlannerItem& row, const QDate& picked,
                                            const PlannerCalendarSettings& calendar);
// A typed duration, held within 1..999 working days, counted from the unchanged start.
PlannerItem withTypedDuration(const PlannerItem& row, int days, const PlannerCalendarSettings& calendar);
// A type chosen; a milestone finishes on its start.
PlannerItem withChosenType(const PlannerItem& row, ItemType type);

// Whole rows a drag handle moved: the vertical distance over 56 px, halves away from zero.
int rowsMovedByDrag(double verticalDistance);
// The progress after a minus or plus step, held within 0..100.
int steppedProgress(int actualPercent, int step);

// A copy of the trade key sorted by name, ignoring case.
QList<TradeStyle> sortedTradeKey(const QList<TradeStyle>& trades);
// The trade a row's trade cell shows: the entry named exactly as the row's trade, else the first
// of the sorted key; none only for an empty key.
std::optional<TradeStyle> shownTrade(const QList<TradeStyle>& sortedTrades, const QString& rowTrade);
// The trade picker's list for a search: names holding the trimmed search in any case, in order.
QList<TradeStyle> tradePickerMatches(const QList<TradeStyle>& sortedTrades, const QString& search);

// The summary select's value: the row's summary when it is still one of the summaries, else -1
// ("No summary").
int sectionSelectValue(const QList<PlannerItem>& sections, const std::optional<int>& sectionId);
inline constexpr int kNoSummaryValue = -1;

// A pastel swatch is the current colour when the ARGB values are equal.
inline bool isSwatchSelected(quint32 swatch, quint32 current) {
    return swatch == current;
}

// The type select's entries ("Task", "Milestone", "Section") and its closed text, where a
// summary reads "Summary".
QString itemTypeMenuLabel(ItemType type);
QString itemTypeClosedLabel(ItemType type);
// The link type select's texts: "FS", "SS", "FF", "SF".
QString dependencyTypeLabel(DependencyType type);

// The duration field's text ("5d") and its key, which gives a fresh field when either changes.
QString durationFieldText(int days);
QString durationFieldKey(int days, bool enabled);

// The name field's placeholder texts, emptied when the field takes the focus.
bool isPlaceholderName(const QString& text);

// The date picker's range for a date: 1 January five years before to 31 December eight after.
QDate datePickerFirstDate(const QDate& date);
QDate datePickerLastDate(const QDate& date);

// Tooltips of the row tools.
QString dependencyButtonTooltip(bool linkMode, bool hasDependencies);
QString splitButtonTooltip(bool taskRow, bool hasSegments);

} // namespace corvane::programme
