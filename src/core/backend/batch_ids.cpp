/*
 * Sorts a caller's ids into uuids to ask the backend for and ids that cannot be asked for, and
 * maps each returned row id back to the caller's own spellings. batchIds() and callersOf() must
 * normalise ids in the same way, or rows would find no caller.
 */
#include "core/backend/batch_ids.h"

#include <QRegularExpression>
#include <QSet>

namespace corvane::backend {

bool isUuidText(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return pattern.match(text).hasMatch();
}

BatchIds batchIds(const QStringList& ids) {
    BatchIds batch;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (id.trimmed().isEmpty() || seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        batch.given.append(id);
        const QString trimmed = id.trimmed().toLower();
        if (!isUuidText(trimmed)) {
            batch.unqueried.append(id);
            continue;
        }
        // " AB…" and "ab…" are two given ids but one queried uuid, with both spellings listed
        // under it in callers.
        if (!batch.callers.contains(trimmed)) {
            batch.queried.append(trimmed);
        }
        batch.callers[trimmed].append(id);
    }
    return batch;
}

QList<FilterValue> BatchIds::queriedValues() const {
    QList<FilterValue> values;
    for (const QString& id : queried) {
        values.append(id);
    }
    return values;
}

QStringList BatchIds::callersOf(const QString& rowId) const {
    return callers.value(rowId.trimmed().toLower());
}

} // namespace corvane::backend
