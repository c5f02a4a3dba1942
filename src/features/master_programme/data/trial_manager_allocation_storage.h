#pragma once

// Provisional account managers of projects ("TBC", or a person without a membership in the
// workspace), kept only on this device: project id -> name. They grant no access.

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::master_programme {

// Unreadable stored text reads as no allocations (the next save overwrites it).
QMap<QString, QString> loadTrialManagerAllocations(const QString& workspaceId);

// Sets the project's provisional manager. A failed write of the device store reaches the caller.
QCoro::Task<void> saveTrialManagerAllocation(QString managerName, QString projectId, QString workspaceId);

// Removes the project's provisional manager; the key goes when none is left.
QCoro::Task<void> clearTrialManagerAllocation(QString projectId, QString workspaceId);

QString trialManagerAllocationsKey(const QString& workspaceId);

} // namespace corvane::master_programme
