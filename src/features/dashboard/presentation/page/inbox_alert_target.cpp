/*
 * Turns an alert's route into the address to open and looks up the project it concerns.
 */
#include "features/dashboard/presentation/page/inbox_alert_target.h"

#include <QUrl>
#include <QUrlQuery>

namespace corvane::dashboard {

InboxAlertTarget inboxAlertTarget(const QString& route, const QList<projects::Project>& projects) {
    QUrl address(route);
    QUrlQuery query(address);
    // An earlier "from" goes first, so there is exactly one: "/projects/p1/tasks?from=home&tab=2"
    // becomes "/projects/p1/tasks?tab=2&from=notifications".
    query.removeAllQueryItems(QStringLiteral("from"));
    query.addQueryItem(QStringLiteral("from"), QStringLiteral("notifications"));
    address.setQuery(query);

    InboxAlertTarget target;
    target.location = address.toString(QUrl::FullyEncoded);
    const QStringList segments = address.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // That path splits into "projects", "p1", "tasks"; "/projects" alone names no project.
    if (segments.size() >= 2 && segments[0] == QLatin1String("projects")) {
        for (const projects::Project& project : projects) {
            if (project.id == segments[1]) {
                target.project = project;
                break;
            }
        }
    }
    return target;
}

} // namespace corvane::dashboard
