#include "features/reports/domain/programme_tasks_for_report.h"

#include "core/text/number_text.h"
#include "core/time/date_time.h"

#include <cmath>
#include <stdexcept>

namespace corvane::reports {

namespace {

const QString kDefaultBarColour = QStringLiteral("#6C63FF");

// A member of an object; null for anything else or a missing key.
const Json& member(const Json& object, const char* key) {
    static const Json none;
    if (!object.is_object()) {
        return none;
    }
    const auto found = object.find(key);
    return found == object.end() ? none : *found;
}

QString textForm(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    return QString::fromStdString(value.dump());
}

std::optional<DateTime> dateOf(const Json& value) {
    const std::optional<QDate> date = programmeStateDate(value);
    return date ? std::optional<DateTime>(DateTime::fromDate(*date)) : std::nullopt;
}

bool isSectionType(const QString& type) { return type == u"section" || type == u"summary"; }

QString rowType(const Json& row) { return programmeStateText(member(row, "type")).toLower(); }

} // namespace

QString programmeStateText(const Json& value, const QString& fallback) {
    const QString text = textForm(value).trimmed();
    return text.isEmpty() ? fallback : text;
}

std::optional<qint64> programmeStateInt(const Json& value) {
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::uint64_t(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(number)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || std::abs(number) > 9.0e18) {
            return std::nullopt;
        }
        return qint64(std::round(number));
    }
    if (value.is_null()) {
        return std::nullopt;
    }
    const QString text = textForm(value).trimmed();
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qint64 number = text.mid(2).toLongLong(&ok, 16);
        return ok ? std::optional<qint64>(number) : std::nullopt;
    }
    return text::parseWholeNumber(text);
}

std::optional<QDate> programmeStateDate(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // A text with a zone reads as UTC, one without as local time: either way its own date.
    const std::optional<DateTime> parsed = DateTime::parse(textForm(value).trimmed());
    return parsed ? std::optional<QDate>(parsed->date()) : std::nullopt;
}

QString programmeStateHexColour(const Json& value) {
    const std::optional<qint64> number = programmeStateInt(value);
    if (!number) {
        return kDefaultBarColour;
    }
    return u'#' + QStringLiteral("%1").arg(quint64(*number) & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

QList<programme::ProgrammeTaskSegment> programmeStateSegments(const Json& value) {
    QList<programme::ProgrammeTaskSegment> segments;
    if (!value.is_array()) {
        return segments;
    }
    for (const Json& element : value) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<DateTime> start = dateOf(member(element, "startDate"));
        const std::optional<DateTime> end = dateOf(member(element, "endDate"));
        if (start && end) {
            segments << programme::ProgrammeTaskSegment{*start, *end, programmeStateText(member(element, "label"))};
        }
    }
    return segments;
}

QList<programme::ProgrammeTaskDependency> programmeStateDependencies(const Json& value) {
    QList<programme::ProgrammeTaskDependency> dependencies;
    if (!value.is_array()) {
        return dependencies;
    }
    for (const Json& element : value) {
        if (!element.is_object()) {
            continue;
        }
        const std::optional<qint64> predecessor = programmeStateInt(member(element, "predecessorId"));
        if (!predecessor) {
            continue;
        }
        programme::ProgrammeTaskDependency dependency;
        dependency.predecessorId = QString::number(*predecessor);
        dependency.type = programmeStateText(member(element, "type"), QStringLiteral("finish_start"));
        dependency.lagDays = int(programmeStateInt(member(element, "lagDays")).value_or(0));
        dependencies << dependency;
    }
    return dependencies;
}

std::optional<programme::ProgrammeTask> programmeTaskFromStateRow(const projects::Project& project, const Json& row,
                                                                  const QHash<qint64, QString>& sectionNames,
                                                                  const programme::ProgrammeWorkingCalendar& calendar) {
    const std::optional<qint64> id = programmeStateInt(member(row, "id"));
    const std::optional<DateTime> start = dateOf(member(row, "startDate"));
    const std::optional<DateTime> end = dateOf(member(row, "endDate"));
    if (!id || !start || !end) {
        return std::nullopt;
    }
    const QString type = programmeStateText(member(row, "type"), QStringLiteral("task")).toLower();
    const int progress = int(programmeStateInt(member(row, "actual")).value_or(0));

    programme::ProgrammeTask task;
    task.id = QString::number(*id);
    task.projectId = project.id;
    task.workspaceId = project.workspaceId;
    task.taskName = programmeStateText(member(row, "name"), QStringLiteral("Programme item"));
    task.taskType = type == u"summary" ? QStringLiteral("section") : type;
    if (const std::optional<qint64> planned = programmeStateInt(member(row, "plannedOverride"))) {
        task.plannedProgressPercentage = int(*planned);
    }
    task.calendar = calendar;
    if (isSectionType(type)) {
        task.summarySection = programmeStateText(member(row, "name"));
    } else if (const std::optional<qint64> sectionId = programmeStateInt(member(row, "sectionId")); sectionId && sectionNames.contains(*sectionId)) {
        task.summarySection = sectionNames.value(*sectionId);
    }
    task.sectionOrder = int(programmeStateInt(member(row, "order")).value_or(*id));
    task.trade = programmeStateText(member(row, "trade"), QStringLiteral("Not set"));
    task.barColor = programmeStateHexColour(member(row, "color"));
    task.barPattern = programmeStateText(member(row, "pattern"), QStringLiteral("solid"));
    task.startDate = start;
    task.endDate = end;
    task.baselineStartDate = dateOf(member(row, "baselineStartDate")).value_or(*start);
    task.baselineEndDate = dateOf(member(row, "baselineEndDate")).value_or(*end);
    task.segments = programmeStateSegments(member(row, "segments"));
    task.dependencies = programmeStateDependencies(member(row, "dependencies"));
    for (const programme::ProgrammeTaskDependency& dependency : task.dependencies) {
        task.predecessorIds << dependency.predecessorId;
    }
    const Json& critical = member(row, "critical");
    if (critical.is_boolean()) {
        task.isCritical = critical.get<bool>();
    } else if (!critical.is_null()) {
        throw std::invalid_argument("critical is no truth value");
    }
    task.progressPercentage = progress;
    task.status = progress >= 100 ? QStringLiteral("complete") : progress < 1 ? QStringLiteral("not_started") : QStringLiteral("in_progress");
    return task;
}

QList<programme::ProgrammeTask> programmeTasksFromStateJson(const projects::Project& project, const std::optional<QString>& stateJson) {
    if (!stateJson || stateJson->trimmed().isEmpty()) {
        return {};
    }
    try {
        const Json document = json::tryParse(stateJson->toUtf8());
        if (document.is_discarded() || !document.is_object()) {
            return {};
        }
        const Json& rows = member(document, "tasks");
        if (!rows.is_array()) {
            return {};
        }
        const programme::ProgrammeWorkingCalendar calendar = programme::ProgrammeWorkingCalendar::fromStateJson(*stateJson);
        QHash<qint64, QString> sectionNames;
        for (const Json& row : rows) {
            const std::optional<qint64> id = programmeStateInt(member(row, "id"));
            if (row.is_object() && id && isSectionType(rowType(row))) {
                sectionNames.insert(*id, programmeStateText(member(row, "name")));
            }
        }
        QList<programme::ProgrammeTask> tasks;
        for (const Json& row : rows) {
            if (!row.is_object()) {
                continue;
            }
            if (std::optional<programme::ProgrammeTask> task = programmeTaskFromStateRow(project, row, sectionNames, calendar)) {
                tasks << *task;
            }
        }
        return tasks;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace corvane::reports
