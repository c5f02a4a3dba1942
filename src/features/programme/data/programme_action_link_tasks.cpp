/*
 * Turns the JSON text of a programme document into a flat list of linkable tasks, and separately
 * filters ids by their UUID shape. The document passes one gate: blank text, text that does not
 * parse, or a missing "tasks" array gives none. After that gate unusable rows are skipped one at a
 * time. The row helpers fall back to empty text or 0, so a poor value costs a row or its progress,
 * not the whole list.
 */
#include "features/programme/data/programme_action_link_tasks.h"

#include "core/json/json.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace corvane::programme {

namespace {

QString linkTaskText(const Json& row, const char* key) {
    return json::text(json::member(row, key)).value_or(QString());
}

// The first of the keys the row has (null counts as absent), as text.
std::optional<QString> firstLinkTaskText(const Json& row, std::initializer_list<const char*> keys) {
    // The first key that is not null decides, even when its text is empty: a row with "name" set
    // to "" and "task_name" set to "Roof" gives "", and the caller then drops the row.
    for (const char* key : keys) {
        const Json& value = json::member(row, key);
        if (!value.is_null()) {
            return json::text(value).value_or(QString());
        }
    }
    return std::nullopt;
}

int linkTaskProgress(const Json& row) {
    const Json& actual = json::member(row, "actual");
    const QString text = actual.is_null() ? QStringLiteral("0") : json::text(actual).value_or(QString()).trimmed();
    bool whole = false;
    // Whole numbers are clamped as 64-bit values before they are narrowed to int, so "5000000000"
    // becomes 100 and does not wrap.
    const qlonglong integer = text.toLongLong(&whole);
    if (whole) {
        return static_cast<int>(std::clamp<qlonglong>(integer, 0, 100));
    }
    // Other text is tried as a decimal, clamped first and then cut, not rounded: "66.9" gives 66
    // and "-3.5" gives 0. Infinite, NaN or unreadable text counts as 0.
    bool decimal = false;
    const double number = text.toDouble(&decimal);
    if (!decimal || !std::isfinite(number)) {
        return 0;
    }
    return static_cast<int>(std::trunc(std::clamp(number, 0.0, 100.0)));
}

} // namespace

std::optional<QList<ProgrammeTask>> programmeActionLinkTasks(const std::optional<QString>& documentText,
                                                             const QString& projectId) {
    if (!documentText || documentText->trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Json document = json::tryParse(documentText->toUtf8());
    if (document.is_discarded() || !document.is_object() || !json::member(document, "tasks").is_array()) {
        return std::nullopt;
    }
    QList<ProgrammeTask> tasks;
    QSet<QString> seen;
    for (const Json& row : json::member(document, "tasks")) {
        if (!row.is_object()) {
            continue;
        }
        const QString id = linkTaskText(row, "id").trimmed();
        const QString name = firstLinkTaskText(row, {"name", "task_name", "taskName"}).value_or(QString()).trimmed();
        const QString type = firstLinkTaskText(row, {"type", "task_type"}).value_or(QStringLiteral("task"));
        if (id.isEmpty() || name.isEmpty() || type.toLower() == QLatin1String("section") || seen.contains(id)) {
            continue;
        }
        // An id is marked as seen only once its row is accepted, so a nameless row or a section
        // with id 7 does not block a later proper task with id 7.
        seen.insert(id);
        ProgrammeTask task;
        task.id = id;
        task.projectId = projectId;
        task.taskName = name;
        task.taskType = type;
        task.progressPercentage = linkTaskProgress(row);
        tasks.append(std::move(task));
    }
    return tasks;
}

std::optional<QString> programmeDatabaseTaskId(const std::optional<QString>& id) {
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (id && uuid.match(*id).hasMatch()) {
        return id;
    }
    return std::nullopt;
}

} // namespace corvane::programme
