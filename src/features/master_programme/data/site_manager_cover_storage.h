#pragma once

// A workspace's site-manager cover: rows of "project_site_manager_cover" on the backend and a
// copy on the device (project id -> that project's periods). The backend's rows win; an empty or
// unreachable table gives the device's copy. A project whose save has not reached the backend
// yet is remembered and written again by the next load or save, and until then its device entry
// is laid over what the backend answers, so an edit made offline is never lost.

#include "features/master_programme/domain/site_manager_cover_period.h"

#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::master_programme {

using SiteManagerCoverByProject = QMap<QString, QList<SiteManagerCoverPeriod>>;

// Never fails: an unreachable backend (5 s) and unreadable device text read as the device copy or
// no cover.
QCoro::Task<SiteManagerCoverByProject> loadSiteManagerCoverPeriods(QString workspaceId);

// Replaces all cover of one project (an empty list removes it). Never fails: the device copy is
// written at once, and the backend is written now or by a later load or save.
QCoro::Task<void> saveSiteManagerCoverPeriods(QList<SiteManagerCoverPeriod> periods, QString projectId,
                                              QString workspaceId);

QString siteManagerCoverLocalKey(const QString& workspaceId);
// The ids of the projects whose cover still waits for the backend, as a JSON list.
QString siteManagerCoverPendingKey(const QString& workspaceId);

} // namespace corvane::master_programme
