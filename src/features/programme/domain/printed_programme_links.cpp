/*
 * Turns the links between printed programme rows into compact JSON text and puts them back on
 * tasks that were imported without them. Row ids do not survive printing, so both directions meet
 * on a key made from a row's name and its two dates. Encoding maps ids to keys and decoding maps
 * keys to the new ids, and a link is kept when both of its ends resolve. The two sides share
 * printedRowKey, so a change to the key's form stops text written earlier from matching.
 */
#include "features/programme/domain/printed_programme_links.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace corvane::programme {
namespace {

// As the import names a task: its name without extra spaces, in any case, and its two dates.
std::optional<QString> printedRowKey(const QString& name, const std::optional<DateTime>& start,
                                     const std::optional<DateTime>& end) {
    // A row lacking either date has no key, so it can be neither end of a link.
    if (!start || !end) {
        return std::nullopt;
    }
    // "Strip  Out" from 2 to 6 March 2026 gives "strip out|2026-03-02|2026-03-06".
    return name.simplified().toLower() + QLatin1Char('|') + start->date().toString(Qt::ISODate) + QLatin1Char('|') +
           end->date().toString(Qt::ISODate);
}

QList<ProgrammeTaskDependency> linksOf(const ProgrammeTask& task) {
    // Full dependencies win over plain predecessor ids; ids alone become links with the default
    // type and lag of ProgrammeTaskDependency.
    if (!task.dependencies.isEmpty()) {
        return task.dependencies;
    }
    QList<ProgrammeTaskDependency> links;
    for (const QString& id : task.predecessorIds) {
        ProgrammeTaskDependency link;
        link.predecessorId = id;
        links.append(link);
    }
    return links;
}

} // namespace

QString encodePrintedProgrammeLinks(const QList<ProgrammeTask>& printedRows) {
    QHash<QString, QString> keyById;
    for (const ProgrammeTask& row : printedRows) {
        // Section rows get no key, which drops links to and from them below.
        if (row.taskType != QLatin1String("section")) {
            if (const auto key = printedRowKey(row.taskName, row.startDate, row.endDate)) {
                keyById.insert(row.id, *key);
            }
        }
    }
    QJsonArray links;
    for (const ProgrammeTask& row : printedRows) {
        const QString successor = keyById.value(row.id);
        if (successor.isEmpty()) {
            continue;
        }
        for (const ProgrammeTaskDependency& link : linksOf(row)) {
            const QString predecessor = keyById.value(link.predecessorId);
            // Equal keys also cover two different rows with the same name and dates, which the key
            // cannot tell apart.
            if (predecessor.isEmpty() || predecessor == successor) {
                continue;
            }
            links.append(QJsonObject{{QStringLiteral("to"), successor},
                                     {QStringLiteral("from"), predecessor},
                                     {QStringLiteral("type"), link.type},
                                     {QStringLiteral("lag"), link.lagDays}});
        }
    }
    return links.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(links).toJson(QJsonDocument::Compact));
}

QList<ProgrammeTask> withPrintedProgrammeLinks(const QList<ProgrammeTask>& imported, const QString& encoded) {
    const QJsonDocument document = QJsonDocument::fromJson(encoded.toUtf8());
    const bool linked = std::any_of(imported.begin(), imported.end(),
                                    [](const ProgrammeTask& task) { return !task.dependencies.isEmpty(); });
    // A single task with dependencies is enough to return the whole list unchanged; empty text
    // parses to a null document, which is not an array.
    if (!document.isArray() || linked) {
        return imported;
    }
    QHash<QString, QString> idByKey;
    for (const ProgrammeTask& task : imported) {
        // When several tasks share a key, the first one takes the links.
        if (const auto key = printedRowKey(task.taskName, task.startDate, task.endDate); key && !idByKey.contains(*key)) {
            idByKey.insert(*key, task.id);
        }
    }
    static const QStringList kTypes{QStringLiteral("finish_start"), QStringLiteral("start_start"),
                                    QStringLiteral("finish_finish"), QStringLiteral("start_finish")};
    QHash<QString, QList<ProgrammeTaskDependency>> linksById;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject entry = value.toObject();
        const QString successor = idByKey.value(entry.value(QStringLiteral("to")).toString());
        const QString predecessor = idByKey.value(entry.value(QStringLiteral("from")).toString());
        const QString type = entry.value(QStringLiteral("type")).toString();
        // An entry that is not an object, or lacks an end, looks up an empty key. Real keys
        // contain "|", so it finds no id and is skipped.
        if (successor.isEmpty() || predecessor.isEmpty() || successor == predecessor || !kTypes.contains(type)) {
            continue;
        }
        ProgrammeTaskDependency link;
        link.predecessorId = predecessor;
        link.type = type;
        // A missing or non-numeric lag reads as 0.
        link.lagDays = std::clamp(entry.value(QStringLiteral("lag")).toInt(), -9999, 9999);
        linksById[successor].append(link);
    }
    QList<ProgrammeTask> tasks = imported;
    for (ProgrammeTask& task : tasks) {
        if (const auto links = linksById.constFind(task.id); links != linksById.constEnd()) {
            task.dependencies = *links;
            // The predecessor ids are rebuilt from the links so that the two lists agree; tasks
            // without a link here keep theirs.
            task.predecessorIds.clear();
            for (const ProgrammeTaskDependency& link : *links) {
                task.predecessorIds.append(link.predecessorId);
            }
        }
    }
    return tasks;
}

} // namespace corvane::programme
