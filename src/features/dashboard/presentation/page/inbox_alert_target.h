#pragma once

#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// Where an opened inbox alert leads: its route with its query kept and "from" set to
// "notifications", and the project its path names ("projects/<id>/...") when that project is in
// the list.
struct InboxAlertTarget {
    QString location;
    std::optional<projects::Project> project;
};

InboxAlertTarget inboxAlertTarget(const QString& route, const QList<projects::Project>& projects);

} // namespace corvane::dashboard
