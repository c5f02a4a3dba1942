/*
 * Builds the upload form and turns what the user enters into a ProjectDocumentSelection. The two
 * pickers run as coroutines that write the date, file name and bytes, then call refresh(), which
 * derives the captions and the state of the upload button from those fields. The type and
 * reference stay in their widgets until selection() reads them. askForProjectDocument drives the
 * whole exchange: it opens the dialog, waits for it to finish, reads the selection if accepted and
 * releases the dialog.
 */
#include "features/reports/presentation/project_reports/project_document_upload_dialog.h"

#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace corvane::reports {

ProjectDocumentUploadDialog::ProjectDocumentUploadDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("projectDocumentUploadDialog"));
    setWindowTitle(QStringLiteral("Upload Project Document"));
    setModal(true);
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Upload Project Document"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 3);
    title->setFont(bold);
    column->addWidget(title);
    auto* intro = new QLabel(QStringLiteral("Add an LOI, purchase order, pre-start letter, completion certificate, handover record or other "
                                            "formal project document to the Project Evidence Log."));
    intro->setWordWrap(true);
    column->addWidget(intro);

    column->addWidget(new QLabel(QStringLiteral("Document type")));
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("projectDocumentType"));
    // The enum value travels as item data, so selection() can cast it back whatever the order or
    // wording of the labels.
    for (const projects::CompletionEvidenceType type : projects::allCompletionEvidenceTypes()) {
        m_type->addItem(projects::completionEvidenceTypeLabel(type), int(type));
    }
    // Looked up by value, so the default does not depend on its place in the list. findData gives
    // -1 for a value not listed, which would leave the box with nothing selected.
    m_type->setCurrentIndex(m_type->findData(int(projects::CompletionEvidenceType::PracticalCompletion)));
    column->addWidget(m_type);

    m_reference = new QLineEdit;
    m_reference->setObjectName(QStringLiteral("projectDocumentReference"));
    m_reference->setPlaceholderText(QStringLiteral("Document reference (optional)"));
    column->addWidget(m_reference);

    m_dateButton = new QPushButton;
    m_dateButton->setObjectName(QStringLiteral("projectDocumentDate"));
    m_dateButton->setProperty("buttonKind", QStringLiteral("outlined"));
    // A click handler cannot wait, so the coroutine is started and left to run; it checks for
    // itself that the dialog still exists.
    connect(m_dateButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDate()); });
    column->addWidget(m_dateButton);

    m_fileButton = new QPushButton;
    m_fileButton->setObjectName(QStringLiteral("projectDocumentFile"));
    m_fileButton->setProperty("buttonKind", QStringLiteral("outlined"));
    connect(m_fileButton, &QPushButton::clicked, this, [this] { fireAndForget(pickPdf()); });
    column->addWidget(m_fileButton);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("projectDocumentCancel"));
    cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_upload = new QPushButton(QStringLiteral("Upload document"));
    m_upload->setObjectName(QStringLiteral("projectDocumentUpload"));
    m_upload->setProperty("buttonKind", QStringLiteral("filled"));
    // No validation is needed on click: refresh() keeps this button disabled until both name and
    // bytes are present.
    connect(m_upload, &QPushButton::clicked, this, &QDialog::accept);
    actions->addWidget(cancel);
    actions->addWidget(m_upload);
    column->addLayout(actions);
    // Gives the date and file buttons their first captions and disables the upload button, so it
    // has to follow the creation of all three.
    refresh();
}

// Must be called after any change to m_date, m_fileName or m_bytes, since nothing else updates
// these buttons. A date of 5 May 2026 reads "Document date: 05/05/2026".
void ProjectDocumentUploadDialog::refresh() {
    m_dateButton->setText(m_date ? QStringLiteral("Document date: ") + m_date->toString(QStringLiteral("dd/MM/yyyy"))
                                 : QStringLiteral("Add document date (optional)"));
    m_fileButton->setText(m_fileName ? *m_fileName : QStringLiteral("Choose document PDF"));
    m_upload->setEnabled(m_fileName.has_value() && m_bytes.has_value());
}

QCoro::Task<void> ProjectDocumentUploadDialog::pickPdf() {
    QPointer<ProjectDocumentUploadDialog> self(this);
    FileOpenRequest request{.title = QStringLiteral("Choose document PDF"), .extensions = {QStringLiteral("pdf")}};
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    // `self` is tested before any member is touched, as the dialog may have closed behind the file
    // dialog. An empty result leaves an earlier choice in place.
    if (!self || files.empty()) {
        co_return;
    }
    // Name and bytes come from the same file and are set together, so they cannot describe
    // different documents. Files after the first are ignored.
    m_fileName = files.front().name;
    m_bytes = files.front().bytes;
    refresh();
}

QCoro::Task<void> ProjectDocumentUploadDialog::pickDate() {
    ResumeGuard<ProjectDocumentUploadDialog> self(this);
    CorvaneDatePickerOptions options;
    // Picking again starts from the date chosen before, or from today when there is none.
    options.initialDate = m_date.value_or(QDate::currentDate());
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // Dismissing the picker keeps the date as it was.
    if (!self || !picked) {
        co_return;
    }
    m_date = picked;
    refresh();
}

// Gives nothing until a PDF is chosen, whatever else is filled in. The date and reference are
// optional and do not affect this.
std::optional<ProjectDocumentSelection> ProjectDocumentUploadDialog::selection() const {
    if (!m_fileName || !m_bytes) {
        return std::nullopt;
    }
    ProjectDocumentSelection chosen;
    // Reverses the int cast made when the box was filled.
    chosen.type = projects::CompletionEvidenceType(m_type->currentData().toInt());
    chosen.fileName = *m_fileName;
    chosen.bytes = *m_bytes;
    chosen.certificateDate = m_date;
    // "  PO-17 " becomes "PO-17", while a field holding just spaces leaves the reference unset
    // rather than empty.
    const QString reference = m_reference->text().trimmed();
    if (!reference.isEmpty()) {
        chosen.reference = reference;
    }
    return chosen;
}

QCoro::Task<std::optional<ProjectDocumentSelection>> askForProjectDocument(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    QPointer<ProjectDocumentUploadDialog> dialog = new ProjectDocumentUploadDialog(parent);
    // open() returns at once instead of running a nested event loop, so the outcome has to be
    // awaited through the finished signal.
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog is a child of `parent` and is destroyed with it, so neither pointer may be used
    // before this test.
    if (!owner || !dialog) {
        co_return std::nullopt;
    }
    std::optional<ProjectDocumentSelection> chosen;
    // Read while the dialog still exists, because the selection comes from its widgets. A rejected
    // dialog leaves `chosen` empty.
    if (dialog->result() == QDialog::Accepted) {
        chosen = dialog->selection();
    }
    // Closing a dialog just hides it, so it is released here. Deletion is deferred because this
    // code may be resuming from the dialog's own signal.
    dialog->deleteLater();
    co_return chosen;
}

} // namespace corvane::reports
