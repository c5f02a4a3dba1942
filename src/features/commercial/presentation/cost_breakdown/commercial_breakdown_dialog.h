#pragma once

#include "features/commercial/domain/commercial_breakdown_edits.h"
#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/presentation/line_file_dialog_parts.h"

#include <QDialog>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane::commercial {

// "Cost breakdown": the rows, explanation and supporting documents of one provisional sum or
// variation, against its client review value. Documents are stored as they are picked; what
// the dialog stored but the line will not reference is deleted when it closes.
class CommercialBreakdownDialog : public QDialog {
    Q_OBJECT

public:
    CommercialBreakdownDialog(QString projectId, const CommercialLine& line, QWidget* parent = nullptr);
    ~CommercialBreakdownDialog() override;

    // Set once "Save draft" or "Resubmit to client" closed the dialog.
    const std::optional<CommercialBreakdownResult>& result() const { return m_result; }
    // Storage paths dropped from the documents; they may go once the result is stored.
    const QStringList& removedPaths() const { return m_files.removedPaths(); }

    QLabel* targetFigure() const { return m_targetFigure; }
    QLabel* totalFigure() const { return m_totalFigure; }
    QLabel* differenceFigure() const { return m_differenceFigure; }
    QPushButton* addRowButton() const { return m_addRow; }
    QPlainTextEdit* notesField() const { return m_notes; }
    QPushButton* uploadButton() const { return m_upload; }
    QLabel* errorLabel() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveDraftButton() const { return m_saveDraft; }
    QPushButton* resubmitButton() const { return m_resubmit; }
    QWidget* rowsArea() const { return m_rowsHost; }
    QWidget* documentsArea() const { return m_documentsHost; }

    void finish(bool resubmit);
    QCoro::Task<void> uploadAttachments();
    void removeAttachment(const QString& storagePath);

private:
    friend struct BreakdownUploadTask;
    void rebuildRows();
    void rebuildDocuments();
    void updateFigures();
    void showError(const QString& message);
    void setUploading(bool uploading);
    void addUploaded(std::vector<CommercialBreakdownAttachment> attachments);

    QString m_projectId;
    CommercialLine m_line;
    std::vector<CommercialBreakdownItem> m_items;
    std::vector<CommercialBreakdownAttachment> m_attachments;
    std::optional<CommercialBreakdownResult> m_result;
    LineFileDialogFiles m_files;
    bool m_uploading = false;

    QLabel* m_targetFigure = nullptr;
    QLabel* m_totalFigure = nullptr;
    QLabel* m_differenceFigure = nullptr;
    QWidget* m_rowsHost = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_addRow = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_upload = nullptr;
    QWidget* m_documentsHost = nullptr;
    QVBoxLayout* m_documentsLayout = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_saveDraft = nullptr;
    QPushButton* m_resubmit = nullptr;
};

using CommercialBreakdownOutcome = LineFileDialogOutcome<CommercialBreakdownResult>;

// Shows the dialog over `context`; no result when it was cancelled, closed or its context went.
QCoro::Task<CommercialBreakdownOutcome> showCommercialBreakdownDialog(QWidget* context, QString projectId,
                                                                      CommercialLine line);

} // namespace corvane::commercial
