#pragma once

#include "features/projects/domain/completion_evidence_type.h"

#include <QByteArray>
#include <QDate>
#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace corvane::reports {

// What the user chose to upload: the type, the PDF, its date and reference (trimmed, none when
// blank).
struct ProjectDocumentSelection {
    projects::CompletionEvidenceType type = projects::CompletionEvidenceType::PracticalCompletion;
    QString fileName;
    QByteArray bytes;
    std::optional<QDate> certificateDate;
    std::optional<QString> reference;
};

// The modal dialog "Upload Project Document": a document type, an optional reference and date,
// and one PDF chosen through the platform's file dialog. "Upload document" is enabled once a PDF
// is chosen.
class ProjectDocumentUploadDialog : public QDialog {
public:
    explicit ProjectDocumentUploadDialog(QWidget* parent = nullptr);

    std::optional<ProjectDocumentSelection> selection() const;

    static constexpr int kWidth = 560;

private:
    QCoro::Task<void> pickPdf();
    QCoro::Task<void> pickDate();
    void refresh();

    QComboBox* m_type = nullptr;
    QLineEdit* m_reference = nullptr;
    QPushButton* m_dateButton = nullptr;
    QPushButton* m_fileButton = nullptr;
    QPushButton* m_upload = nullptr;
    std::optional<QDate> m_date;
    std::optional<QString> m_fileName;
    std::optional<QByteArray> m_bytes;
};

// Shows the dialog over `parent`; the selection, or none when cancelled or when `parent` goes.
QCoro::Task<std::optional<ProjectDocumentSelection>> askForProjectDocument(QWidget* parent);

} // namespace corvane::reports
