#pragma once

#include "features/projects/domain/project_status.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::projects {

class ProjectCompletionSignoffHistory;

// "Update Status": the five statuses as buttons in their colours (the current one outlined), the
// verbal sign-off while the project is not completed and the sign-off history. A choice writes
// the status (the current one too), marks the project sources stale and closes the sheet; a
// failure keeps it open with its message. Every control is disabled while a status is saved.
class StatusSelectorSheet : public QDialog {
    Q_OBJECT

public:
    StatusSelectorSheet(ProviderContainer& container, ProjectStatus currentStatus, QString projectId,
                        QWidget* parent = nullptr);

    QPushButton* statusButton(ProjectStatus status) const { return m_statusButtons.value(status); }
    // None for a completed project.
    QPushButton* signoffButton() const { return m_signoff; }
    QLabel* errorLabel() const { return m_error; }
    ProjectCompletionSignoffHistory* history() const { return m_history; }
    bool isSaving() const { return m_saving; }

    QCoro::Task<void> choose(ProjectStatus status);
    QCoro::Task<void> recordVerbalSignoff();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateControls();
    void placeAtFootOfWindow();

    ProviderContainer& m_container;
    ProjectStatus m_currentStatus;
    QString m_projectId;
    bool m_saving = false;
    QWidget* m_content = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_signoff = nullptr;
    ProjectCompletionSignoffHistory* m_history = nullptr;
    QMap<ProjectStatus, QPushButton*> m_statusButtons;
};

// Opens the sheet over `context`'s window and finishes when it closes. `container` must outlive
// the wait; a write still under way when the sheet closes completes and marks the sources stale.
QCoro::Task<void> showStatusSelectorSheet(QWidget* context, ProviderContainer& container,
                                          ProjectStatus currentStatus, QString projectId);

// What the sheet says when a status could not be saved: the server's words for a refused
// completion, else the failure's own description.
QString statusUpdateFailureText(std::exception_ptr failure);

} // namespace corvane::projects
