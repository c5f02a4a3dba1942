#pragma once

// The ids of a read of many rows by one `in` filter. One id the backend cannot read as a uuid
// (padded, blank, any other text) fails the whole query, and every row would then fall back to
// what the device holds; so ids are trimmed, compared in lower case, and only uuids are asked for.
//
//     const BatchIds batch = batchIds(projectIds);
//     query.in("project_id", batch.queriedValues());
//     for (const QString& given : batch.callersOf(rowId)) result.insert(given, ...);
//     // batch.unqueried: no backend answer for these; each takes its own fallback.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/backend/table_query.h"

namespace corvane::backend {

struct BatchIds {
    QStringList given;     // each id that is not blank, once, as the caller gave it, in order
    QStringList queried;   // the uuids among them, trimmed and lower-cased, each once
    QStringList unqueried; // the given ids that are no uuid
    QHash<QString, QStringList> callers; // queried id -> the given ids it stands for

    QList<FilterValue> queriedValues() const;
    // The given ids a row's id stands for (none for an id not asked for).
    QStringList callersOf(const QString& rowId) const;
};

BatchIds batchIds(const QStringList& ids);

// Whether `text` is a uuid in its usual 8-4-4-4-12 hexadecimal form (any case), nothing around it.
bool isUuidText(const QString& text);

} // namespace corvane::backend
