#pragma once

#include "features/dashboard/presentation/status_change/status_change_dialog_frame.h"
#include "features/projects/domain/defects_workflow_state.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class ProgressRing;
}

namespace corvane::dashboard {

// "Update defects stage", 560 px, for one project: the stage, the booked date of the two dated
// stages, the completion and handover documents (each uploaded the moment it is added, viewable
// as PDFs), the completed stage's notice and "Save stage", open only for a consistent document.
// "Cancel" (and Escape) deletes the files uploaded while it was open, then closes without an
// answer; a press beside the card does nothing. An upload that ends after it closed is deleted at
// once, as no document will ever list it.
class DefectsWorkflowDialog : public StatusChangeDialogFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 560;

    DefectsWorkflowDialog(QString projectId, projects::DefectsWorkflowState workflow, int outstandingSnags,
                          QWidget* parent);

    // Set once "Save stage" closed the dialog.
    std::optional<projects::DefectsWorkflowState> answer() const { return m_answer; }

    projects::DefectsWorkflowStage stage() const { return m_stage; }
    std::optional<QDate> scheduledDate() const { return m_scheduledDate; }
    QList<projects::ProjectCompletionEvidence> documents() const { return m_documents; }
    // The paths of the files this dialog uploaded, in order.
    QStringList uploadedPaths() const { return m_uploadedPaths; }
    bool isUploading() const { return m_uploading; }

    QComboBox* stageField() const { return m_stageField; }
    QPushButton* dateButton() const { return m_dateButton; }
    QPushButton* addDocumentButton() const { return m_addDocument; }
    QLabel* emptyLine() const { return m_empty; }
    // The document cards, in list order.
    QList<QFrame*> documentCards() const { return m_cards; }
    QLabel* completionNotice() const { return m_notice; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

    QCoro::Task<void> addHandoverDocument();
    QCoro::Task<void> viewCompletionEvidence(projects::ProjectCompletionEvidence document);
    QCoro::Task<void> pickDate();
    void save();
    QCoro::Task<void> cancel();

    void done(int result) override;
    void reject() override;

private:
    void chooseStage(projects::DefectsWorkflowStage stage);
    void refresh();
    void rebuildCards();

    QString m_projectId;
    int m_outstandingSnags;
    projects::DefectsWorkflowStage m_stage;
    std::optional<QDate> m_scheduledDate;
    QList<projects::ProjectCompletionEvidence> m_documents;
    QStringList m_uploadedPaths;
    bool m_uploading = false;
    bool m_cancelling = false;
    bool m_closed = false;
    std::optional<projects::DefectsWorkflowState> m_answer;

    QComboBox* m_stageField = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPushButton* m_addDocument = nullptr;
    ProgressRing* m_uploadSpinner = nullptr;
    QLabel* m_empty = nullptr;
    QVBoxLayout* m_cardsLayout = nullptr;
    QList<QFrame*> m_cards;
    QLabel* m_notice = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

// Opens the dialog over `parent`'s window: the new workflow document, or none when cancelled or
// when the window went.
QCoro::Task<std::optional<projects::DefectsWorkflowState>> editDefectsWorkflow(QWidget* parent, QString projectId,
                                                                                projects::DefectsWorkflowState workflow,
                                                                                int outstandingSnags);

} // namespace corvane::dashboard
