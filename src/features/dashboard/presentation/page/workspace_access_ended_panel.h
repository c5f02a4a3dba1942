#pragma once

#include "features/workspaces/domain/workspace_access_ended.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace corvane::dashboard {

// The dashboard body when the signed-in user's access to their workspace has ended or is
// suspended: what happened, plainly, one "Open <workspace>" for each workspace they still belong
// to, and "Sign out". No retry: none could succeed.
class WorkspaceAccessEndedPanel : public QWidget {
    Q_OBJECT

public:
    WorkspaceAccessEndedPanel(const workspaces::WorkspaceAccessEnded& ended,
                              std::function<void(workspaces::Workspace)> onOpen, std::function<void()> onSignOut,
                              QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void applyColours();

    QLabel* m_title;
    QLabel* m_advice;
};

} // namespace corvane::dashboard
