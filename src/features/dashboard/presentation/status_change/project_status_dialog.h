#pragma once

#include "features/dashboard/presentation/status_change/status_change_dialog_frame.h"
#include "features/projects/domain/project_status.h"

#include <QMap>

#include <qcoro/qcorotask.h>

#include <optional>

class QPushButton;

namespace corvane::dashboard {

// "Change project status", 420 px: one tile per status in status order (a dot in its colour and
// its label; the current one bordered in its colour with a check mark). A tile closes it with
// that status; "Cancel", Escape or a press beside the card without one.
class ProjectStatusDialog : public StatusChangeDialogFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 420;

    ProjectStatusDialog(projects::ProjectStatus current, QWidget* parent);

    std::optional<projects::ProjectStatus> chosen() const { return m_chosen; }
    QPushButton* tile(projects::ProjectStatus status) const { return m_tiles.value(status); }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    std::optional<projects::ProjectStatus> m_chosen;
    QMap<projects::ProjectStatus, QPushButton*> m_tiles;
    QPushButton* m_cancel = nullptr;
};

// Opens the dialog over `parent`'s window and gives the chosen status, or none.
QCoro::Task<std::optional<projects::ProjectStatus>> chooseProjectStatus(QWidget* parent, projects::ProjectStatus current);

} // namespace corvane::dashboard
