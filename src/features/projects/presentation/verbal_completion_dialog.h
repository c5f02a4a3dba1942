#pragma once

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane {
class ProviderContainer;
}

namespace corvane::projects {

class ProjectsRepository;

// Records the client's verbal approval of all outstanding snags and completes the project. The
// request id is made once per dialog and sent with every attempt, so a retry after a lost reply
// records nothing twice. While saving every control is disabled and the dialog cannot be closed;
// a refusal keeps the texts and shows the server's message.
class VerbalCompletionDialog : public QDialog {
    Q_OBJECT

public:
    VerbalCompletionDialog(std::shared_ptr<ProjectsRepository> repository, QString projectId,
                           QWidget* parent = nullptr);

    const QString& requestId() const { return m_requestId; }
    bool isSaving() const { return m_saving; }

    QLineEdit* clientNameField() const { return m_clientName; }
    QPlainTextEdit* clientCommentField() const { return m_clientComment; }
    QCheckBox* confirmationBox() const { return m_confirmed; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The refusal or failure line; hidden while there is none.
    QLabel* errorLabel() const { return m_error; }

    // Does nothing unless the box is ticked and both texts pass their checks.
    QCoro::Task<void> save();

public slots:
    void reject() override;

private:
    bool validate();
    void updateControls();

    std::shared_ptr<ProjectsRepository> m_repository;
    QString m_projectId;
    QString m_requestId;
    bool m_saving = false;
    QLineEdit* m_clientName = nullptr;
    QLabel* m_clientNameError = nullptr;
    QPlainTextEdit* m_clientComment = nullptr;
    QLabel* m_clientCommentError = nullptr;
    QCheckBox* m_confirmed = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// Shows the dialog for `projectId` over `context`'s window; true once the sign-off was recorded,
// false when it was cancelled or closed. `container` must outlive the wait.
QCoro::Task<bool> showVerbalCompletionDialog(QWidget* context, ProviderContainer& container,
                                             QString projectId);

} // namespace corvane::projects
