#pragma once

#include "features/dashboard/domain/status_change/project_status_change.h"
#include "features/dashboard/presentation/status_change/status_change_dialog_frame.h"
#include "features/projects/domain/project.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvane::dashboard {

// The completion or handover evidence of a project, 560 px. Given a project it is "Move to
// Defects Period" (the status change: it offers "Continue without document" and "Upload and
// continue", and a press beside it does nothing); without one it is "Add Completion / Handover
// Document" (the defects dialog's: "Upload document", and a press beside it closes it). Both
// offer the completion and handover kinds, an optional reference and date, and one PDF; the
// upload action waits for the PDF.
class CompletionEvidenceDialog : public StatusChangeDialogFrame {
    Q_OBJECT

public:
    static constexpr int kWidth = 560;

    CompletionEvidenceDialog(std::optional<projects::Project> project, QWidget* parent);

    // Set once the dialog closed with an answer.
    std::optional<CompletionEvidenceSelection> answer() const { return m_answer; }

    QComboBox* typeField() const { return m_type; }
    QLineEdit* referenceField() const { return m_reference; }
    QPushButton* dateButton() const { return m_dateButton; }
    QPushButton* fileButton() const { return m_fileButton; }
    QPushButton* cancelButton() const { return m_cancel; }
    // None without a project.
    QPushButton* continueWithoutDocumentButton() const { return m_withoutDocument; }
    QPushButton* uploadButton() const { return m_upload; }

private:
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickPdf();
    void refresh();
    void closeWith(CompletionEvidenceSelection answer);

    std::optional<projects::Project> m_project;
    QComboBox* m_type = nullptr;
    QLineEdit* m_reference = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPushButton* m_fileButton = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_withoutDocument = nullptr;
    QPushButton* m_upload = nullptr;
    std::optional<QDate> m_date;
    std::optional<QString> m_fileName;
    std::optional<QByteArray> m_bytes;
    std::optional<CompletionEvidenceSelection> m_answer;
};

// Opens the dialog over `parent`'s window: the selection, or none when cancelled or when the
// window went.
QCoro::Task<std::optional<CompletionEvidenceSelection>> askForCompletionEvidence(QWidget* parent,
                                                                                  std::optional<projects::Project> project);

} // namespace corvane::dashboard
