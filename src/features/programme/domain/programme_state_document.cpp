/*
 * Writes the planner's programme as a JSON document and reads such text back into a
 * SavedProgrammeState. Writing goes through programmeStateToJson, which builds the nested lists
 * with one helper per kind of entry. Reading goes through decodeProgrammeState, where small
 * readers return nothing for an entry they cannot use and objectList drops that entry. A flag of
 * the wrong type is treated more strictly: it throws, and the decoder turns this into no result
 * for the whole document. Settings that are missing stay unset here, and applyProgrammeState
 * chooses their fallbacks. The writers and readers share key names, so a key must change on both
 * sides together.
 */
#include "features/programme/domain/programme_state_document.h"

#include "core/text/number_text.h"
#include "features/programme/domain/state_json_values.h"

#include <stdexcept>

namespace corvane::programme {

namespace {

// Thrown inside the decoder when a value makes the whole document unreadable.
struct UnreadableDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing value is written as an explicit null, so the key is still present in the document.
Json optionalInt(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// A null gives no value, which lets callers tell a missing text from an empty one. Other values
// pass through textForm and need not be JSON strings.
std::optional<QString> textOf(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return detail::textForm(value);
}

// Strict on purpose of the flag's type: null means unset, but 1 or "true" throws. The exception
// passes through objectList, so a single bad flag inside one row rejects the whole document and
// not just that row.
std::optional<bool> booleanOrNull(const Json& value, const char* key) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_boolean()) {
        throw UnreadableDocument(std::string("\"") + key + "\" is not a boolean");
    }
    return value.get<bool>();
}

// The reader must return an optional; the element type of the list is taken from it. A value that
// is not a list gives an empty list, and entries that are not objects or that the reader turns
// down are left out. The order of the remaining entries is kept.
template <typename Reader> auto objectList(const Json& value, Reader read) {
    QList<typename decltype(read(value))::value_type> out;
    if (!value.is_array()) {
        return out;
    }
    for (const Json& entry : value) {
        if (entry.is_object()) {
            if (auto item = read(entry)) {
                out.append(*item);
            }
        }
    }
    return out;
}

// Both dates are required, or the bar is dropped from its row; a missing label becomes empty text.
std::optional<TaskSegment> segmentFromState(const Json& map) {
    const auto start = dateFromState(json::member(map, "startDate"));
    const auto end = dateFromState(json::member(map, "endDate"));
    if (!start || !end) {
        return std::nullopt;
    }
    return TaskSegment{*start, *end, textOf(json::member(map, "label")).value_or(QString())};
}

// Only the predecessor's id is required. An entry with just "predecessorId": 4 becomes a
// finish-to-start link to row 4 with no lag and no bar indexes. Whether row 4 exists is not
// checked here.
std::optional<TaskDependency> dependencyFromState(const Json& map) {
    const auto predecessor = intFromState(json::member(map, "predecessorId"));
    if (!predecessor) {
        return std::nullopt;
    }
    return TaskDependency{*predecessor,
                          dependencyTypeFromName(textOf(json::member(map, "type")).value_or(QString())),
                          intFromState(json::member(map, "lagDays")).value_or(0),
                          intFromState(json::member(map, "predecessorSegmentIndex")),
                          intFromState(json::member(map, "successorSegmentIndex"))};
}

std::optional<NonWorkingPeriod> periodFromState(const Json& map) {
    const auto start = dateFromState(json::member(map, "startDate"));
    const auto end = dateFromState(json::member(map, "endDate"));
    const QString reason = textOf(json::member(map, "reason")).value_or(QString()).trimmed();
    // A period of one day is valid, since the end may equal the start. A reason made only of
    // spaces is trimmed to nothing and drops the period.
    if (!start || !end || *end < *start || reason.isEmpty()) {
        return std::nullopt;
    }
    return NonWorkingPeriod{*start, *end, reason};
}

// Name and colour are required, and the name is stored trimmed. A missing pattern is passed to
// patternFromName as empty text.
std::optional<TradeStyle> tradeStyleFromState(const Json& map) {
    const QString name = textOf(json::member(map, "name")).value_or(QString()).trimmed();
    const auto color = colorFromState(json::member(map, "color"));
    if (name.isEmpty() || !color) {
        return std::nullopt;
    }
    return TradeStyle{name, *color,
                      patternFromName(textOf(json::member(map, "pattern")).value_or(QString()))};
}

std::optional<PlannerItem> plannerItemFromState(const Json& map) {
    const auto id = intFromState(json::member(map, "id"));
    const auto start = dateFromState(json::member(map, "startDate"));
    const auto end = dateFromState(json::member(map, "endDate"));
    const auto color = colorFromState(json::member(map, "color"));
    // These four fields have no fallback, so a row lacking one of them is dropped while the rest
    // of the document is still read.
    if (!id || !start || !end || !color) {
        return std::nullopt;
    }
    // Read after the required fields, so a row already dropped cannot reject the document through
    // a bad flag.
    const auto critical = booleanOrNull(json::member(map, "critical"), "critical");
    PlannerItem::Fields fields;
    fields.id = *id;
    fields.name = textOf(json::member(map, "name")).value_or(QString());
    fields.trade = textOf(json::member(map, "trade")).value_or(QStringLiteral("Preliminaries"));
    fields.type = itemTypeFromName(textOf(json::member(map, "type")));
    fields.startDate = *start;
    fields.endDate = *end;
    // A row without a baseline takes its own dates as one, so it starts with no difference between
    // plan and baseline. The two ends fall back separately.
    fields.baselineStartDate = dateFromState(json::member(map, "baselineStartDate")).value_or(*start);
    fields.baselineEndDate = dateFromState(json::member(map, "baselineEndDate")).value_or(*end);
    fields.actual = intFromState(json::member(map, "actual")).value_or(0);
    // Rows without a stored order use their id as the order.
    fields.order = intFromState(json::member(map, "order")).value_or(*id);
    fields.color = *color;
    fields.pattern = patternFromName(textOf(json::member(map, "pattern")).value_or(QString()));
    fields.sectionId = intFromState(json::member(map, "sectionId"));
    fields.critical = critical.value_or(false);
    fields.plannedOverride = intFromState(json::member(map, "plannedOverride"));
    fields.segments = objectList(json::member(map, "segments"), segmentFromState);
    fields.dependencies = objectList(json::member(map, "dependencies"), dependencyFromState);
    // The segments must be in the fields by now, because this step works on the finished item with
    // its bars.
    return normalisePlannerItemSegmentBounds(PlannerItem(fields));
}

std::optional<InsertionOrderedSet<PlannerColumn>> columnsFromState(const Json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    InsertionOrderedSet<PlannerColumn> columns;
    for (const Json& entry : value) {
        if (const auto column = plannerColumnFromName(detail::textForm(entry))) {
            columns.insert(*column);
        }
    }
    // A list naming no known column is treated like a missing one, so applyProgrammeState uses the
    // default columns instead of leaving just the task column.
    if (columns.isEmpty()) {
        return std::nullopt;
    }
    return columns;
}

// Unlike the visible columns this is a plain list, so order matters and a repeated name is still
// in it. applyProgrammeState passes the list to normaliseColumnOrder afterwards.
std::optional<QList<PlannerColumn>> columnOrderFromState(const Json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    QList<PlannerColumn> columns;
    for (const Json& entry : value) {
        if (const auto column = plannerColumnFromName(detail::textForm(entry))) {
            columns.append(*column);
        }
    }
    if (columns.isEmpty()) {
        return std::nullopt;
    }
    return columns;
}

ColumnWidths columnWidthsFromState(const Json& value) {
    ColumnWidths widths;
    if (!value.is_object()) {
        return widths;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto column = plannerColumnFromName(QString::fromStdString(it.key()));
        std::optional<double> width;
        // A number is taken directly and anything else is parsed from its text form, so a width
        // stored as text can still be read.
        if (it.value().is_number()) {
            width = it.value().get<double>();
        } else {
            width = text::parseDecimal(detail::textForm(it.value()));
        }
        // Unknown column names and unreadable widths are skipped. If two keys name the same
        // column, for example in different case, the one visited later wins.
        if (column && width) {
            widths.set(*column, *width);
        }
    }
    return widths;
}

// A value that is not a list gives an empty set, and unreadable entries are passed over. The
// result cannot show whether the key was missing or its list was empty.
InsertionOrderedSet<int> intSetFromState(const Json& value) {
    InsertionOrderedSet<int> out;
    if (value.is_array()) {
        for (const Json& entry : value) {
            if (const auto number = intFromState(entry)) {
                out.insert(*number);
            }
        }
    }
    return out;
}

InsertionOrderedSet<QDate> dateSetFromState(const Json& value) {
    InsertionOrderedSet<QDate> out;
    if (value.is_array()) {
        for (const Json& entry : value) {
            if (const auto date = dateFromState(entry)) {
                out.insert(*date);
            }
        }
    }
    return out;
}

// Text that is not hexadecimal or does not fit a signed 64-bit number gives no value.
std::optional<qint64> hexadecimal(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 16);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// A whole-number text, decimal or with a "0x" prefix, signed.
std::optional<qint64> integerText(const QString& text) {
    QString body = text;
    bool negative = false;
    // The sign is removed first so that the prefix test below sees the digits. For "-0x10" the
    // body becomes "0x10", which reads as 16 and is returned as -16.
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        negative = body.startsWith(QLatin1Char('-'));
        body.remove(0, 1);
    }
    bool ok = false;
    qint64 value = 0;
    if (body.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        value = body.mid(2).toLongLong(&ok, 16);
    } else {
        value = body.toLongLong(&ok, 10);
    }
    if (!ok) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

// Keeps at most one width per column: a known column is overwritten in place and holds its
// position, a new one goes to the end.
void ColumnWidths::set(PlannerColumn column, double width) {
    for (auto& entry : m_entries) {
        if (entry.first == column) {
            entry.second = width;
            return;
        }
    }
    m_entries.append({column, width});
}

std::optional<double> ColumnWidths::value(PlannerColumn column) const {
    for (const auto& entry : m_entries) {
        if (entry.first == column) {
            return entry.second;
        }
    }
    return std::nullopt;
}

std::optional<int> intFromState(const Json& value) {
    return detail::stateInteger(value);
}

// Uses the same date reader as the progress calculation, so both take the same dates from a stored
// row.
std::optional<QDate> dateFromState(const Json& value) {
    return detail::stateDate(value);
}

std::optional<quint32> colorFromState(const Json& value) {
    // This test holds for signed and unsigned JSON integers alike, so the getter is chosen to
    // match. A signed -1 becomes 0xFFFFFFFF. No opacity is added on this path, so a stored integer
    // keeps its alpha as it is.
    if (value.is_number_integer()) {
        // The low 32 bits, as a colour built from the integer keeps them.
        return quint32(value.is_number_unsigned() ? value.get<std::uint64_t>()
                                                  : std::uint64_t(value.get<std::int64_t>()));
    }
    const QString text = detail::textForm(value).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    // Hexadecimal is tried first, with or without the "#". The text "123456" is therefore the
    // colour 0x123456 and not the decimal number.
    std::optional<qint64> parsed = digits.isEmpty() ? std::nullopt : hexadecimal(digits);
    if (!parsed) {
        parsed = integerText(text);
    }
    if (!parsed) {
        return std::nullopt;
    }
    qint64 argb = *parsed;
    // A value of at most six hex digits has no alpha, so it is made opaque: "#3366CC" becomes
    // 0xFF3366CC. The eight-digit "803366CC" is above the limit and keeps its own alpha of 80.
    if (argb <= 0xFFFFFF) {
        argb |= qint64(0xFF000000);
    }
    return quint32(quint64(argb) & 0xFFFFFFFFu);
}

// Both "section" and "summary" give a section. Missing or unknown names become an ordinary task,
// so an odd type does not cost the row.
ItemType itemTypeFromName(const std::optional<QString>& name) {
    const QString key = name.value_or(QString()).trimmed().toLower();
    if (key == QStringLiteral("section") || key == QStringLiteral("summary")) {
        return ItemType::section;
    }
    if (key == QStringLiteral("milestone")) {
        return ItemType::milestone;
    }
    return ItemType::task;
}

// An unknown name gives no value instead of a default, so applyProgrammeState keeps the mode the
// planner is in.
std::optional<PlannerMode> plannerModeFromName(const std::optional<QString>& name) {
    const QString key = name.value_or(QString()).trimmed().toLower();
    if (key == QStringLiteral("build")) {
        return PlannerMode::build;
    }
    if (key == QStringLiteral("progress")) {
        return PlannerMode::progress;
    }
    return std::nullopt;
}

std::optional<PlannerColumn> plannerColumnFromName(const QString& name) {
    const QString key = name.trimmed().toLower();
    // Walks the enum by number, which relies on its values running from 0 without gaps and on
    // actions being the last. A column added after actions would not be found. Since the key is
    // lowercased, a stored name must be lowercase to match.
    for (int i = 0; i <= int(PlannerColumn::actions); ++i) {
        if (storedName(PlannerColumn(i)) == key) {
            return PlannerColumn(i);
        }
    }
    return std::nullopt;
}

// Accepts two-letter codes and long names. Finish-to-start has no test of its own: "fs", its long
// name, empty text and unknown names all reach the last line.
DependencyType dependencyTypeFromName(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key == QStringLiteral("ss") || key == QStringLiteral("start_start")) {
        return DependencyType::startStart;
    }
    if (key == QStringLiteral("ff") || key == QStringLiteral("finish_finish")) {
        return DependencyType::finishFinish;
    }
    if (key == QStringLiteral("sf") || key == QStringLiteral("start_finish")) {
        return DependencyType::startFinish;
    }
    return DependencyType::finishStart;
}

// The keys here are the ones plannerItemFromState reads back, so a new field needs a line in both.
// The two nested lists are built first and are written even when empty.
Json plannerItemToJson(const PlannerItem& row) {
    Json segments = Json::array();
    for (const TaskSegment& segment : row.segments()) {
        segments.push_back(Json{{"startDate", detail::stateDateText(segment.startDate)},
                                {"endDate", detail::stateDateText(segment.endDate)},
                                {"label", utf8(segment.label)}});
    }
    Json dependencies = Json::array();
    for (const TaskDependency& dependency : row.dependencies()) {
        dependencies.push_back(
            Json{{"predecessorId", dependency.predecessorId},
                 {"type", utf8(storedName(dependency.type))},
                 {"lagDays", dependency.lagDays},
                 {"predecessorSegmentIndex", optionalInt(dependency.predecessorSegmentIndex)},
                 {"successorSegmentIndex", optionalInt(dependency.successorSegmentIndex)}});
    }
    return Json{{"id", row.id()},
                {"name", utf8(row.name())},
                {"trade", utf8(row.trade())},
                {"type", utf8(storedName(row.type()))},
                {"startDate", detail::stateDateText(row.startDate())},
                {"endDate", detail::stateDateText(row.endDate())},
                {"baselineStartDate", detail::stateDateText(row.baselineStartDate())},
                {"baselineEndDate", detail::stateDateText(row.baselineEndDate())},
                {"actual", row.actual()},
                {"order", row.order()},
                {"color", row.color()},
                {"pattern", utf8(storedName(row.pattern()))},
                {"sectionId", optionalInt(row.sectionId())},
                {"critical", row.critical()},
                {"plannedOverride", optionalInt(row.plannedOverride())},
                {"segments", segments},
                {"dependencies", dependencies}};
}

// The colour is written as a number, which colorFromState takes through its integer path, so the
// alpha survives a save and a load unchanged.
Json tradeStyleToJson(const TradeStyle& style) {
    return Json{
        {"name", utf8(style.name)}, {"color", style.color}, {"pattern", utf8(storedName(style.pattern))}};
}

Json nonWorkingPeriodToJson(const NonWorkingPeriod& period) {
    return Json{{"startDate", detail::stateDateText(period.startDate)},
                {"endDate", detail::stateDateText(period.endDate)},
                {"reason", utf8(period.reason)}};
}

Json programmeStateToJson(const ProgrammeStateDocument& document) {
    // A generic lambda, because the visible columns are a set and the column order is a list; both
    // are written as arrays of stored names.
    const auto columnNames = [](const auto& columns) {
        Json names = Json::array();
        for (const PlannerColumn column : columns) {
            names.push_back(utf8(storedName(column)));
        }
        return names;
    };
    Json widths = Json::object();
    // Widths are stored as an object keyed by column name, the shape columnWidthsFromState
    // expects. Columns without a set width do not appear.
    for (const auto& [column, width] : document.columnWidths.entries()) {
        widths[utf8(storedName(column))] = double(width);
    }
    Json collapsed = Json::array();
    for (const int id : document.collapsedSummaryIds) {
        collapsed.push_back(id);
    }
    Json extraDates = Json::array();
    for (const QDate& date : document.extraWorkingDates) {
        extraDates.push_back(detail::stateDateText(date));
    }
    Json periods = Json::array();
    for (const NonWorkingPeriod& period : document.nonWorkingPeriods) {
        periods.push_back(nonWorkingPeriodToJson(period));
    }
    Json trades = Json::array();
    for (const TradeStyle& style : document.trades) {
        trades.push_back(tradeStyleToJson(style));
    }
    Json tasks = Json::array();
    for (const PlannerItem& row : document.tasks) {
        tasks.push_back(plannerItemToJson(row));
    }
    Json movements = Json::array();
    for (const ProgrammeMovement& movement : document.programmeMovements) {
        movements.push_back(movement.toJson());
    }
    // decodeProgrammeState does not look at "version", so changing the number alone has no effect
    // on how a document is read.
    return Json{{"version", 1},
                {"projectName", utf8(document.projectName)},
                {"projectAddress", utf8(document.projectAddress)},
                {"revision", utf8(document.revision)},
                {"selectedTrade", utf8(document.selectedTrade)},
                {"workingWeekDays", document.workingWeekDays},
                {"workBankHolidays", document.workBankHolidays},
                {"showCritical", document.showCritical},
                {"showBaseline", document.showBaseline},
                {"plannerMode", utf8(storedName(document.plannerMode))},
                {"compactTimeline", document.compactTimeline},
                {"selectedSummaryId", optionalInt(document.selectedSummaryId)},
                {"selectedSummaryFilterId", optionalInt(document.selectedSummaryFilterId)},
                {"startOnSiteAnchorItemId", optionalInt(document.startOnSiteAnchorItemId)},
                {"visibleColumns", columnNames(document.visibleColumns)},
                {"columnOrder", columnNames(document.columnOrder)},
                {"columnWidths", widths},
                {"collapsedSummaryIds", collapsed},
                {"extraWorkingDates", extraDates},
                {"nonWorkingPeriods", periods},
                {"trades", trades},
                {"tasks", tasks},
                {"programmeMovements", movements},
                {"nextId", document.nextId}};
}

QString programmeStateText(const ProgrammeStateDocument& document) {
    return json::dump(programmeStateToJson(document));
}

std::optional<SavedProgrammeState> decodeProgrammeState(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        const Json document = json::tryParse(text.toUtf8());
        // Text that is not JSON comes back as a discarded value instead of an exception, so it is
        // tested here together with the two shapes the rest relies on: an object with a "tasks"
        // list.
        if (document.is_discarded() || !document.is_object() || !json::member(document, "tasks").is_array()) {
            return std::nullopt;
        }
        SavedProgrammeState state;
        state.tasks = objectList(json::member(document, "tasks"), plannerItemFromState);
        // If no row can be read, the document counts as unreadable and not as an empty programme.
        // If some can, the others are lost without notice to the caller.
        if (state.tasks.isEmpty()) {
            return std::nullopt;
        }
        state.trades = objectList(json::member(document, "trades"), tradeStyleFromState);
        // From here on a missing setting stays without a value, which keeps "not stored" distinct
        // from a stored false, 0 or empty text.
        state.projectName = textOf(json::member(document, "projectName"));
        state.projectAddress = textOf(json::member(document, "projectAddress"));
        state.revision = textOf(json::member(document, "revision"));
        state.selectedTrade = textOf(json::member(document, "selectedTrade"));
        state.workingWeekDays = intFromState(json::member(document, "workingWeekDays"));
        state.workBankHolidays =
            booleanOrNull(json::member(document, "workBankHolidays"), "workBankHolidays");
        state.showCritical = booleanOrNull(json::member(document, "showCritical"), "showCritical");
        state.showBaseline = booleanOrNull(json::member(document, "showBaseline"), "showBaseline");
        state.plannerMode = plannerModeFromName(textOf(json::member(document, "plannerMode")));
        state.compactTimeline = booleanOrNull(json::member(document, "compactTimeline"), "compactTimeline");
        state.selectedSummaryId = intFromState(json::member(document, "selectedSummaryId"));
        state.selectedSummaryFilterId = intFromState(json::member(document, "selectedSummaryFilterId"));
        state.startOnSiteAnchorItemId = intFromState(json::member(document, "startOnSiteAnchorItemId"));
        state.visibleColumns = columnsFromState(json::member(document, "visibleColumns"));
        state.columnOrder = columnOrderFromState(json::member(document, "columnOrder"));
        // The widths and the collections after them have no unset state. Missing ones are read as
        // empty, and applyProgrammeState then replaces the planner's present ones with them.
        state.columnWidths = columnWidthsFromState(json::member(document, "columnWidths"));
        state.collapsedSummaryIds = intSetFromState(json::member(document, "collapsedSummaryIds"));
        state.extraWorkingDates = dateSetFromState(json::member(document, "extraWorkingDates"));
        state.nonWorkingPeriods = objectList(json::member(document, "nonWorkingPeriods"), periodFromState);
        state.programmeMovements = programmeMovementsFromState(json::member(document, "programmeMovements"));
        state.nextId = intFromState(json::member(document, "nextId"));
        return state;
    } catch (const std::exception&) {
        // Catches UnreadableDocument from the flags as well as other standard exceptions raised
        // while reading. The partly filled state is discarded, so the caller gets a complete
        // result or none.
        return std::nullopt;
    }
}

} // namespace corvane::programme
