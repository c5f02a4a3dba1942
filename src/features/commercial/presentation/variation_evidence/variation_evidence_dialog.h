#pragma once

#include "features/commercial/domain/commercial_line.h"
#include "features/commercial/presentation/line_file_dialog_parts.h"

#include <QDialog>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace corvane::commercial {

// Which of a variation's two evidence lists an upload or removal concerns.
enum class VariationEvidenceType { Breakdown, Approval };

struct VariationEvidenceResult {
    std::vector<CommercialBreakdownAttachment> breakdowns;
    std::vector<CommercialBreakdownAttachment> approvals;
};

// "Variation evidence": the breakdown actually sent to the client and the client's approval,
// kept on a variation agreed by e-mail. Files are stored as they are picked; what the dialog
// stored but the line will not reference is deleted when it closes, and files removed from
// the lists are left for the page to delete once the saved statement no longer lists them.
class VariationEvidenceDialog : public QDialog {
    Q_OBJECT

public:
    VariationEvidenceDialog(QString projectId, const CommercialLine& line, QWidget* parent = nullptr);
    ~VariationEvidenceDialog() override;

    // Set once "Save evidence" closed the dialog.
    const std::optional<VariationEvidenceResult>& result() const { return m_result; }
    // Storage paths dropped from the lists; they may go once the result is stored.
    const QStringList& removedPaths() const { return m_files.removedPaths(); }
    bool isUploading() const { return m_uploading; }

    QPushButton* uploadButton(VariationEvidenceType type) const;
    // The section's file rows ("variationEvidenceFile"), or its "No evidence uploaded yet." text.
    QWidget* filesArea(VariationEvidenceType type) const;
    QLabel* errorLabel() const { return m_error; }
    QToolButton* closeButton() const { return m_close; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

    QCoro::Task<void> upload(VariationEvidenceType type);
    void remove(VariationEvidenceType type, const QString& storagePath);
    QCoro::Task<void> openFile(QString storagePath);

private:
    struct Section {
        std::vector<CommercialBreakdownAttachment> files;
        QPushButton* upload = nullptr;
        QWidget* filesHost = nullptr;
        QVBoxLayout* filesLayout = nullptr;
    };

    QWidget* buildSection(VariationEvidenceType type, const QString& glyph, const QString& title,
                          const QString& explanation, const QString& buttonText);
    Section& section(VariationEvidenceType type);
    const Section& section(VariationEvidenceType type) const;
    void rebuildFiles(VariationEvidenceType type);
    void showError(const QString& message);
    void setUploading(bool uploading);
    void addUploaded(VariationEvidenceType type, std::vector<CommercialBreakdownAttachment> attachments);

    QString m_projectId;
    qint64 m_lineId = 0;
    Section m_breakdowns;
    Section m_approvals;
    std::optional<VariationEvidenceResult> m_result;
    LineFileDialogFiles m_files;
    bool m_uploading = false;

    QLabel* m_error = nullptr;
    QToolButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};

using VariationEvidenceOutcome = LineFileDialogOutcome<VariationEvidenceResult>;

// Shows the dialog over `context`; no result when it was cancelled, closed or its context went.
QCoro::Task<VariationEvidenceOutcome> showVariationEvidenceDialog(QWidget* context, QString projectId,
                                                                  CommercialLine line);

} // namespace corvane::commercial
