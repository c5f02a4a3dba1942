#pragma once

#include "core/json/json.h"
#include "features/programme/domain/insertion_ordered_set.h"
#include "features/programme/domain/planner_enums.h"
#include "features/programme/domain/planner_item.h"
#include "features/programme/domain/programme_movement.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/domain/trade_style.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The programme state document: one compact JSON text per project holding the whole programme.
// Its text is what the planner compares, saves and undoes, so equal content must always give the
// same bytes.
namespace corvane::programme {

// Widths in logical pixels by column, in the order they were first set.
class ColumnWidths {
public:
    // Replaces the width of a column already present, keeping its place.
    void set(PlannerColumn column, double width);
    std::optional<double> value(PlannerColumn column) const;
    const QList<std::pair<PlannerColumn, double>>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    friend bool operator==(const ColumnWidths&, const ColumnWidths&) = default;

private:
    QList<std::pair<PlannerColumn, double>> m_entries;
};

// Everything the document holds, as the planner gathers it for writing.
struct ProgrammeStateDocument {
    QString projectName;
    QString projectAddress;
    QString revision = QStringLiteral("Draft 1");
    QString selectedTrade = QStringLiteral("All trades");
    int workingWeekDays = 5;
    bool workBankHolidays = false;
    bool showCritical = true;
    bool showBaseline = false;
    PlannerMode plannerMode = PlannerMode::build;
    bool compactTimeline = true;
    std::optional<int> selectedSummaryId;
    std::optional<int> selectedSummaryFilterId;
    std::optional<int> startOnSiteAnchorItemId;
    InsertionOrderedSet<PlannerColumn> visibleColumns;
    QList<PlannerColumn> columnOrder;
    ColumnWidths columnWidths;
    InsertionOrderedSet<int> collapsedSummaryIds;
    InsertionOrderedSet<QDate> extraWorkingDates;
    QList<NonWorkingPeriod> nonWorkingPeriods;
    QList<TradeStyle> trades;
    QList<PlannerItem> tasks;
    QList<ProgrammeMovement> programmeMovements;
    int nextId = 1;

    // Every field is saved, so equal documents give the same text.
    friend bool operator==(const ProgrammeStateDocument&, const ProgrammeStateDocument&) = default;
};

// A decoded document; none where the document gave no usable value.
struct SavedProgrammeState {
    QList<PlannerItem> tasks; // at least one
    QList<TradeStyle> trades;
    std::optional<QString> projectName;
    std::optional<QString> projectAddress;
    std::optional<QString> revision;
    std::optional<QString> selectedTrade;
    std::optional<int> workingWeekDays; // as stored; the planner brings it into 5..7
    std::optional<bool> workBankHolidays;
    std::optional<bool> showCritical;
    std::optional<bool> showBaseline;
    std::optional<PlannerMode> plannerMode;
    std::optional<bool> compactTimeline;
    std::optional<int> selectedSummaryId;
    std::optional<int> selectedSummaryFilterId;
    std::optional<int> startOnSiteAnchorItemId;
    std::optional<InsertionOrderedSet<PlannerColumn>> visibleColumns;
    std::optional<QList<PlannerColumn>> columnOrder;
    ColumnWidths columnWidths;
    InsertionOrderedSet<int> collapsedSummaryIds;
    InsertionOrderedSet<QDate> extraWorkingDates;
    QList<NonWorkingPeriod> nonWorkingPeriods;
    QList<ProgrammeMovement> programmeMovements;
    std::optional<int> nextId;
};

// The document object: 24 keys in their fixed order, dates as "yyyy-MM-ddT00:00:00.000",
// colours as unsigned ARGB integers, widths as decimals, unset ids as null.
Json programmeStateToJson(const ProgrammeStateDocument& document);
// The compact text of programmeStateToJson().
QString programmeStateText(const ProgrammeStateDocument& document);
Json plannerItemToJson(const PlannerItem& row);
Json tradeStyleToJson(const TradeStyle& style);
Json nonWorkingPeriodToJson(const NonWorkingPeriod& period);

// Reads a stored programme. None for null, blank or invalid text, a top level without a "tasks"
// list, a document without one readable row, or a boolean key (a row's "critical" too) holding
// another kind of value; nothing of such a document is kept. Bad entries below the top level
// are dropped one by one. Never throws.
std::optional<SavedProgrammeState> decodeProgrammeState(const QString& text);

// Value readers of the document; none of them throws.
// An integer as it is, another number rounded half away from zero, else the text's whole number.
std::optional<int> intFromState(const Json& value);
// The calendar date of an ISO-8601 text (the UTC date of a text with a zone).
std::optional<QDate> dateFromState(const Json& value);
// An ARGB integer as it is (low 32 bits); a text as hexadecimal with or without "#" (or any
// whole-number text, "0x" included); values up to 0xFFFFFF are made opaque.
std::optional<quint32> colorFromState(const Json& value);
// "section" or "summary" is a section, "milestone" a milestone, anything else a task.
ItemType itemTypeFromName(const std::optional<QString>& name);
std::optional<PlannerMode> plannerModeFromName(const std::optional<QString>& name);
std::optional<PlannerColumn> plannerColumnFromName(const QString& name);
// "ss"/"start_start", "ff"/"finish_finish", "sf"/"start_finish"; anything else finish-to-start.
DependencyType dependencyTypeFromName(const QString& name);

} // namespace corvane::programme
