#pragma once

#include <QString>
#include <QUuid>

namespace corvane::testing {

// Whether `id` is `prefix` followed by a UUID: an id of the record's own, not one made from the
// clock that a second record of the same moment would share.
inline bool isPrefixedUuid(const QString& id, const QString& prefix) {
    return id.startsWith(prefix) && !QUuid::fromString(QStringView(id).mid(prefix.size())).isNull();
}

} // namespace corvane::testing
