/*
 * Turns template entries into action log records and back, and sorts and resolves those records.
 * What a plain action item has no field for, such as key, stage, role, area and sequence, travels
 * in "health-<name>:<value>" tags, which healthAction writes and healthTag reads for the other
 * functions. A check may also point to a design record or another action as its source;
 * resolveHealthSources then derives its displayed status from that source, without writing
 * anything.
 */
#include "features/milestones/domain/health_check_records.h"

#include <QHash>
#include <QUuid>

#include <optional>

namespace corvane::milestones {

namespace {

const QString kHealthCheckTag = QStringLiteral("project-health-check");
const QString kRemovedTag = QStringLiteral("health-removed");
const QString kSourceUnavailableTag = QStringLiteral("health-source-unavailable");
const QString kHealthCheckCategory = QStringLiteral("Project Health Check");
// Sorts checks without a readable sequence behind those numbered below this value.
constexpr int kMissingSequence = 100000;

QString entryText(const HealthEntry& entry, const char* key) {
    return json::text(json::member(entry, key)).value_or(QString());
}

// An absent tag and a value that is not a whole number, such as "12a", both give no value.
std::optional<int> tagInteger(const actions::ProjectActionItem& record, const QString& name) {
    bool ok = false;
    const int value = healthTag(record, name).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int sequenceOf(const actions::ProjectActionItem& record) {
    return tagInteger(record, QStringLiteral("sequence")).value_or(kMissingSequence);
}

template <typename T> int compareValues(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

actions::ProjectActionItem healthAction(const projects::Project& project, const HealthEntry& entry,
                                        const DateTime& time) {
    const HealthEntry normalised = normalizeHealthEntry(entry);
    const QString key = entryText(normalised, "key");
    const QString role = entryText(normalised, "role");
    const QString area = entryText(normalised, "area");
    const QString stage = QString::number(json::member(normalised, "phase").get<int>());

    actions::ProjectActionItem item;
    // The id is a name-based UUID of project id and key, so the same entry in the same project
    // gets the same id every time. applyHealthEntries relies on this to skip held checks and find
    // removed ones; changing the name's format would make existing checks look new.
    const QByteArray name =
        (QStringLiteral("corvane:") + project.id + QStringLiteral(":health:") + key).toUtf8();
    item.id =
        QUuid::createUuidV5(QUuid::fromString(QStringLiteral("6ba7b811-9dad-11d1-80b4-00c04fd430c8")), name)
            .toString(QUuid::WithoutBraces);
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.title = entryText(normalised, "title");
    item.category = kHealthCheckCategory;
    item.source = kHealthCheckCategory;
    item.status = QStringLiteral("Open");
    item.priority = QStringLiteral("Amber");
    item.riskAllocation = QStringLiteral("Under review");
    item.ownerType = QStringLiteral("Contractor");
    // Any other role leaves the owner's name unset.
    if (role == QLatin1StringView("Project Manager")) {
        item.ownerName = project.projectManagerName;
    } else if (role == QLatin1StringView("Quantity Surveyor")) {
        item.ownerName = project.quantitySurveyorName;
    }
    item.raisedAt = time;
    item.createdAt = time;
    item.updatedAt = time;
    item.clientStatus = QStringLiteral("Pending");

    QStringList tags{kHealthCheckTag, QStringLiteral("health-created"), QStringLiteral("health-key:") + key,
                     QStringLiteral("health-milestone:") + stage, QStringLiteral("health-phase:") + stage};
    const Json& sequence = json::member(normalised, "sequence");
    if (!sequence.is_null()) {
        tags.append(QStringLiteral("health-sequence:") + json::text(sequence).value_or(QString()));
    }
    tags.append(QStringLiteral("health-role:") + role);
    tags.append(QStringLiteral("health-area:") + (area.isEmpty() ? QStringLiteral("actions") : area));
    tags.append(QStringLiteral("health-route:") + design::procurementRouteName(project.procurementRoute));
    if (role == QLatin1StringView("Quantity Surveyor")) {
        tags.append(QStringLiteral("commercial-action"));
    }
    item.tags = tags;
    return item;
}

// Returns what follows the prefix in the first matching tag: "key" on "health-key:a:b" gives
// "a:b". An absent tag and one with an empty value both come back empty.
QString healthTag(const actions::ProjectActionItem& record, const QString& name) {
    const QString prefix = QStringLiteral("health-") + name + QLatin1Char(':');
    for (const QString& tag : record.tags) {
        if (tag.startsWith(prefix)) {
            return tag.mid(prefix.size());
        }
    }
    return {};
}

bool isHealthCheck(const actions::ProjectActionItem& record) {
    return record.tags.contains(kHealthCheckTag) && !record.tags.contains(kRemovedTag);
}

bool hasHealthSource(const actions::ProjectActionItem& record) {
    return !healthTag(record, QStringLiteral("source-design")).isEmpty() ||
           !healthTag(record, QStringLiteral("source-action")).isEmpty();
}

// The phase tag wins and is used as it stands. Only records without a readable one go through
// legacyHealthPhase, with milestone 1 assumed if that tag is unreadable too.
int healthMilestone(const actions::ProjectActionItem& record) {
    if (const std::optional<int> phase = tagInteger(record, QStringLiteral("phase"))) {
        return *phase;
    }
    return legacyHealthPhase(tagInteger(record, QStringLiteral("milestone")).value_or(1));
}

// Goes the other way from healthAction. A check without a key tag uses its record id as key, and
// the sequence is left out when there is none to read.
HealthEntry healthTemplateEntry(const actions::ProjectActionItem& record) {
    const QString key = healthTag(record, QStringLiteral("key"));
    const int stage = healthMilestone(record);
    HealthEntry entry = Json::object();
    entry["key"] = json::fromText(key.isEmpty() ? record.id : key);
    entry["title"] = json::fromText(record.title);
    entry["milestone"] = stage;
    entry["phase"] = stage;
    entry["role"] = json::fromText(healthTag(record, QStringLiteral("role")));
    entry["area"] = json::fromText(healthTag(record, QStringLiteral("area")));
    if (const std::optional<int> sequence = tagInteger(record, QStringLiteral("sequence"))) {
        entry["sequence"] = *sequence;
    }
    return entry;
}

// Each comparison decides only if the ones before it tie, and the id settles what is left, so the
// order does not depend on the input's. Within a stage, a check with a due date comes before one
// without, whatever their sequences.
int compareHealthActions(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b) {
    if (const int byStage = compareValues(healthMilestone(a), healthMilestone(b))) {
        return byStage;
    }
    if (a.dueAt.has_value() != b.dueAt.has_value()) {
        return a.dueAt ? -1 : 1;
    }
    if (a.dueAt) {
        if (const int byDue = compareValues(*a.dueAt, *b.dueAt)) {
            return byDue;
        }
    }
    if (const int bySequence = compareValues(sequenceOf(a), sequenceOf(b))) {
        return bySequence;
    }
    if (const int byCreation = compareValues(a.createdAt, b.createdAt)) {
        return byCreation;
    }
    return compareValues(a.id, b.id);
}

QList<actions::ProjectActionItem> resolveHealthSources(const QList<actions::ProjectActionItem>& records,
                                                       const QList<design::DesignRecord>& designRecords) {
    // Both maps hold pointers into the caller's lists, which stay unchanged for the whole call. If
    // an id occurs twice, the later record is the one found.
    QHash<QString, const actions::ProjectActionItem*> recordsById;
    for (const actions::ProjectActionItem& record : records) {
        recordsById.insert(record.id, &record);
    }
    QHash<QString, const design::DesignRecord*> designById;
    for (const design::DesignRecord& record : designRecords) {
        designById.insert(record.id, &record);
    }

    QList<actions::ProjectActionItem> resolved;
    resolved.reserve(records.size());
    for (const actions::ProjectActionItem& record : records) {
        // Records that are not active checks, or name no source, pass through untouched, so the
        // result keeps the input's length and order.
        if (!isHealthCheck(record) || !hasHealthSource(record)) {
            resolved.append(record);
            continue;
        }
        const design::DesignRecord* designSource =
            designById.value(healthTag(record, QStringLiteral("source-design")));
        const actions::ProjectActionItem* actionSource =
            recordsById.value(healthTag(record, QStringLiteral("source-action")));
        // Another health check does not count as a source, so a check never takes its state from a
        // check.
        const bool available = designSource || (actionSource && !isHealthCheck(*actionSource));
        const bool designDone =
            designSource && (designSource->status == design::DesignRecordStatus::Complete ||
                             designSource->status == design::DesignRecordStatus::NotApplicable);
        // A design source decides alone, even when an action source is named too. Without one,
        // available is true only if actionSource is set, which makes the dereference valid.
        const bool done = designSource ? designDone : (available && actionSource->isClosed());
        const bool notApplicable =
            (designSource && designSource->status == design::DesignRecordStatus::NotApplicable) ||
            (actionSource && actionSource->status == QLatin1StringView("No action required"));

        // A display copy read back from the stored row, as a reload would give it.
        Json row = record.toDatabaseJson();
        row["id"] = json::fromText(record.id);
        row["created_at"] = json::fromText(record.createdAt.toIsoString());
        row["updated_at"] = json::fromText(record.updatedAt.toIsoString());
        actions::ProjectActionItem copy = actions::ProjectActionItem::fromJson(row);
        // A check whose source is not available shows as open, as done is then false.
        copy.status = done && notApplicable ? QStringLiteral("No action required")
                      : done                ? QStringLiteral("Closed")
                                            : QStringLiteral("Open");
        copy.clientStatus = QStringLiteral("Pending");
        // The closing time comes from the action source, so a check closed through a design record
        // alone has none.
        copy.closedAt = done && actionSource ? actionSource->closedAt : std::nullopt;
        QStringList tags = record.tags;
        // Removed before it may be added again, so the tag never doubles and disappears once the
        // source is found.
        tags.removeAll(kSourceUnavailableTag);
        if (!available) {
            tags.append(kSourceUnavailableTag);
        }
        copy.tags = tags;
        resolved.append(copy);
    }
    return resolved;
}

} // namespace corvane::milestones
