/*
 * Reads and writes health check rows through table queries, each with the same time limit. Updates
 * and deletes filter on the update time as well as the ids and ask for the touched ids back, so an
 * empty answer means nothing was written and becomes an exception. applyHealthEntries builds on
 * the rest: it reads the removed checks, then restores or inserts entry by entry. Its writes are
 * separate requests, so a failure partway leaves the earlier ones in place.
 */
#include "features/milestones/data/health_check_writes.h"

#include "features/milestones/domain/health_check_records.h"
#include "features/milestones/domain/health_check_view.h"

#include "core/backend/table_query.h"

#include <QHash>
#include <QSet>

namespace corvane::milestones {

namespace {

const QString kHealthRecordsTable = QStringLiteral("project_action_items");

Json healthTagList(const QStringList& tags) {
    Json list = Json::array();
    for (const QString& tag : tags) {
        list.push_back(tag.toStdString());
    }
    return list;
}

bool answeredRows(const Json& rows) {
    return rows.is_array() && !rows.empty();
}

// Title and stage of a check, for telling a hand-added twin from a new check.
QString titleAndStage(const QString& title, int stage) {
    // Stage 3 and " Site survey " give "3\nSite survey". The number holds no line break, so
    // different pairs never share a key; letter case still counts.
    return QString::number(stage) + QLatin1Char('\n') + title.trimmed();
}

} // namespace

QCoro::Task<QList<actions::ProjectActionItem>>
readRemovedHealthChecks(std::shared_ptr<backend::ClientCore> core, QString projectId) {
    backend::TableQuery read(core, kHealthRecordsTable);
    read.select()
        .eq(QStringLiteral("project_id"), projectId)
        .contains(QStringLiteral("tags"), healthTagList({kHealthRemovedTag}))
        .timeout(kHealthCheckWriteLimit);
    const Json rows = co_await read.execute();
    QList<actions::ProjectActionItem> removed;
    // An answer that is not a list counts as no removed checks.
    if (rows.is_array()) {
        for (const Json& row : rows) {
            removed.append(actions::ProjectActionItem::fromJson(row));
        }
    }
    co_return removed;
}

QCoro::Task<void> patchHealthCheck(std::shared_ptr<backend::ClientCore> core,
                                   actions::ProjectActionItem check, Json fields) {
    if (fields.is_object() && fields.contains("tags")) {
        fields["tags"] = healthTagList(writtenHealthTags(json::textList(fields["tags"])));
    }
    backend::TableQuery update(core, kHealthRecordsTable);
    update.update(std::move(fields))
        .eq(QStringLiteral("id"), check.id)
        .eq(QStringLiteral("project_id"), check.projectId)
        .eq(QStringLiteral("updated_at"), healthCompareTime(check))
        .select(QStringLiteral("id"))
        .timeout(kHealthCheckWriteLimit);
    const Json updated = co_await update.execute();
    if (!answeredRows(updated)) {
        throw HealthCheckWriteError(kHealthRecordChanged.toStdString());
    }
}

QCoro::Task<void> deleteHealthCheck(std::shared_ptr<backend::ClientCore> core,
                                    actions::ProjectActionItem check) {
    backend::TableQuery remove(core, kHealthRecordsTable);
    remove.remove()
        .eq(QStringLiteral("project_id"), check.projectId)
        .eq(QStringLiteral("id"), check.id)
        .eq(QStringLiteral("updated_at"), check.updatedAt.toUtcIsoString())
        .select(QStringLiteral("id"))
        .timeout(kHealthCheckWriteLimit);
    const Json removed = co_await remove.execute();
    if (!answeredRows(removed)) {
        throw HealthCheckWriteError(kHealthCheckChanged.toStdString());
    }
}

QCoro::Task<void> applyHealthEntries(std::shared_ptr<backend::ClientCore> core, projects::Project project,
                                     QList<HealthEntry> entries, QList<actions::ProjectActionItem> log,
                                     DateTime now) {
    QList<HealthEntry> normalised;
    normalised.reserve(entries.size());
    for (const HealthEntry& entry : entries) {
        normalised.append(normalizeHealthEntry(entry));
    }
    const QList<actions::ProjectActionItem> removed = co_await readRemovedHealthChecks(core, project.id);
    QHash<QString, actions::ProjectActionItem> removedById;
    for (const actions::ProjectActionItem& record : removed) {
        removedById.insert(record.id, record);
    }
    // What the project holds, and what this run added: an entry given twice is added once.
    QSet<QString> heldIds;
    QSet<QString> heldChecks;
    // Only active checks count as twins by title and stage, while every record of the log blocks
    // its id.
    for (const actions::ProjectActionItem& record : log) {
        heldIds.insert(record.id);
        if (isHealthCheck(record)) {
            heldChecks.insert(titleAndStage(record.title, healthMilestone(record)));
        }
    }
    for (int n = 0; n < normalised.size(); ++n) {
        const HealthEntry& entry = normalised[n];
        const int stage = json::member(entry, "milestone").get<int>();
        const QString title = json::text(json::member(entry, "title")).value_or(QString());
        if (stage < 1 || stage > 7 || title.trimmed().isEmpty()) {
            throw HealthCheckWriteError(kInvalidHealthCheck.toStdString());
        }
        // Each entry gets its own microsecond, the third one now plus 2, so checks that tie on
        // stage, due date and sequence still sort in the order given.
        const actions::ProjectActionItem record = healthAction(project, entry, now.addMicroseconds(n));
        const QString check = titleAndStage(record.title, stage);
        // Tested before the restore below: a removed check stays removed when the log already
        // holds an active one of the same title and stage.
        if (heldIds.contains(record.id) || heldChecks.contains(check)) {
            continue;
        }
        heldIds.insert(record.id);
        heldChecks.insert(check);
        if (removedById.contains(record.id)) {
            const actions::ProjectActionItem gone = removedById.value(record.id);
            // Restoring takes away only the removed tag; title, status and the other stored fields
            // stay as they were. If the row changed since it was read above, the patch throws and
            // ends the run.
            QStringList tags = gone.tags;
            tags.removeAll(kHealthRemovedTag);
            Json fields = Json::object();
            fields["tags"] = healthTagList(tags);
            co_await patchHealthCheck(core, gone, std::move(fields));
            continue;
        }
        Json row = record.toDatabaseJson();
        // The row must carry the derived id, since a later run recognises the check by it.
        row["id"] = json::fromText(record.id);
        backend::TableQuery insert(core, kHealthRecordsTable);
        insert.insert(std::move(row)).timeout(kHealthCheckWriteLimit);
        co_await insert.execute();
    }
}

} // namespace corvane::milestones
