#pragma once

#include "core/json/json.h"
#include "core/state/subscription.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace corvane {
class ProviderContainer;
}

namespace corvane::projects {

// The newest verbal completion sign-offs of one project, newest first: nothing while loading or
// when there are none, a retry hint when they cannot be read. Watches the project's sign-offs
// for as long as it lives.
class ProjectCompletionSignoffHistory : public QWidget {
    Q_OBJECT

public:
    ProjectCompletionSignoffHistory(ProviderContainer& container, QString projectId,
                                    QWidget* parent = nullptr);

    // The texts shown, one per sign-off.
    QStringList entryTexts() const;

signals:
    // What the panel shows changed (and with it the room it needs).
    void contentChanged();

private:
    void showRows(const QList<Json>& rows);
    void showFailure();
    void clearEntries();

    QVBoxLayout* m_layout;
    QList<QLabel*> m_entries;
    Subscription m_watch;
};

// One sign-off as the history shows it: client, " · ", the local time as "d MMM yyyy · HH:mm"
// ("Time not available" without a readable time), then the comment and "Recorded by " + name.
QString completionSignoffText(const Json& row);

} // namespace corvane::projects
