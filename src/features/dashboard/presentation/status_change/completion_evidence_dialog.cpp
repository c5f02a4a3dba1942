/*
 * Asks for one completion or handover PDF with its type, reference and date, and hands the choice
 * back through a coroutine. Whether a project was given settles the wording and the extra button.
 * The pickers run as coroutines that write the chosen date or file into the members and then call
 * refresh(), which derives the button texts and the upload button's state from them. The closing
 * buttons that carry an answer store it through closeWith(), and askForCompletionEvidence() waits
 * for the close, reads the answer and disposes of the dialog.
 */
#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "core/time/clock.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

QLabel* completionEvidenceText(const QString& text, const char* name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QPushButton* completionEvidenceButton(const char* name, const char* kind, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("buttonKind", QString::fromLatin1(kind));
    return button;
}

} // namespace

// The base is initialised before m_project, so the title and the flag still read the parameter
// ahead of the move. The body has to test m_project instead: an optional that was moved from still
// reports a value, but its contents are gone.
CompletionEvidenceDialog::CompletionEvidenceDialog(std::optional<projects::Project> project, QWidget* parent)
    : StatusChangeDialogFrame(parent, QStringLiteral("completionEvidenceDialog"),
                              project ? QStringLiteral("Move to Defects Period") : QStringLiteral("Add Completion / Handover Document"),
                              kWidth, !project.has_value())
    , m_project(std::move(project)) {
    QWidget* host = card();
    QVBoxLayout* body = bodyLayout();
    if (m_project) {
        body->addWidget(completionEvidenceText(m_project->projectName + QStringLiteral(" is being moved from Active to Defects Period."),
                                               "completionEvidenceLead", QStringLiteral("font-weight: 800; color: #101828;"), host));
        body->addWidget(completionEvidenceText(
            QStringLiteral("You can attach the formal completion or handover evidence now. This remains optional because the client "
                           "or contract administrator may issue it later."),
            "completionEvidenceExplanation", QStringLiteral("color: #475467;"), host));
    } else {
        body->addWidget(completionEvidenceText(
            QStringLiteral("Upload a completion certificate, non-completion certificate, handover record or other client / contract "
                           "administrator letter."),
            "completionEvidenceExplanation", QStringLiteral("color: #475467;"), host));
    }

    body->addWidget(completionEvidenceText(QStringLiteral("Document type"), "completionEvidenceTypeCaption",
                                           QStringLiteral("color: #344054; font-weight: 700;"), host));
    m_type = new QComboBox(host);
    m_type->setObjectName(QStringLiteral("completionEvidenceType"));
    m_type->setAccessibleName(QStringLiteral("Document type"));
    for (const projects::CompletionEvidenceType type : offeredCompletionEvidenceTypes()) {
        // The enum value travels as the item's data and is cast back on upload, so the order of
        // the offered types can change without touching the upload handler.
        m_type->addItem(projects::completionEvidenceTypeLabel(type), int(type));
    }
    m_type->setCurrentIndex(0);
    body->addWidget(m_type);

    m_reference = new QLineEdit(host);
    m_reference->setObjectName(QStringLiteral("completionEvidenceReference"));
    m_reference->setPlaceholderText(QStringLiteral("Document reference (optional)"));
    m_reference->setAccessibleName(QStringLiteral("Document reference (optional)"));
    body->addWidget(m_reference);

    m_dateButton = completionEvidenceButton("completionEvidenceDate", "outlined", host);
    m_dateButton->setIcon(glyphIcon(QStringLiteral("\u25A6"), QColor(0x6C, 0x63, 0xFF)));
    // A click handler cannot wait for a coroutine, so the task is started and left to run;
    // pickDate() itself checks that the dialog is still there when it resumes.
    connect(m_dateButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDate()); });
    body->addWidget(m_dateButton);

    m_fileButton = completionEvidenceButton("completionEvidenceFile", "outlined", host);
    m_fileButton->setIcon(glyphIcon(QStringLiteral("\u21EA"), QColor(0x6C, 0x63, 0xFF)));
    connect(m_fileButton, &QPushButton::clicked, this, [this] { fireAndForget(pickPdf()); });
    body->addWidget(m_fileButton);
    body->addStretch(1);

    m_cancel = completionEvidenceButton("completionEvidenceCancel", "text", host);
    m_cancel->setText(QStringLiteral("Cancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    actionsLayout()->addWidget(m_cancel);
    if (m_project) {
        m_withoutDocument = completionEvidenceButton("completionEvidenceWithoutDocument", "text", host);
        m_withoutDocument->setText(QStringLiteral("Continue without document"));
        // An empty selection still closes as accepted. The caller can thus tell "go on without a
        // document", a selection holding no file, from Cancel, which gives no selection at all.
        connect(m_withoutDocument, &QPushButton::clicked, this, [this] { closeWith(CompletionEvidenceSelection{}); });
        actionsLayout()->addWidget(m_withoutDocument);
    }
    m_upload = completionEvidenceButton("completionEvidenceUpload", "filled", host);
    m_upload->setText(m_project ? QStringLiteral("Upload and continue") : QStringLiteral("Upload document"));
    m_upload->setIcon(glyphIcon(QStringLiteral("\u21E7"), Qt::white));
    connect(m_upload, &QPushButton::clicked, this, [this] {
        // The same condition that enables the button in refresh(), tested again so that a
        // selection built below has both a name and bytes.
        if (!m_fileName || !m_bytes) {
            return;
        }
        CompletionEvidenceSelection chosen;
        chosen.type = projects::CompletionEvidenceType(m_type->currentData().toInt());
        chosen.fileName = m_fileName;
        chosen.bytes = m_bytes;
        // May be empty: the date is optional and does not hold the upload back.
        chosen.certificateDate = m_date;
        chosen.reference = completionEvidenceReference(m_reference->text());
        closeWith(chosen);
    });
    actionsLayout()->addWidget(m_upload);
    // Comes last because it writes to the date, file and upload buttons, which have to exist by
    // then.
    refresh();
}

// To be called after a change to m_date, m_fileName or m_bytes; nothing else brings the buttons in
// line with them.
void CompletionEvidenceDialog::refresh() {
    m_dateButton->setText(completionEvidenceDateText(m_date));
    m_fileButton->setText(m_fileName ? *m_fileName : QStringLiteral("Choose document PDF"));
    m_upload->setEnabled(m_fileName.has_value() && m_bytes.has_value());
}

// The answer is stored before accept(), because closing emits finished, and whoever waits for that
// signal reads answer() next.
void CompletionEvidenceDialog::closeWith(CompletionEvidenceSelection answer) {
    m_answer = std::move(answer);
    accept();
}

// Dismissing the picker leaves an earlier date as it was. The day it opens on is worked out from
// the date already chosen, the project and today.
QCoro::Task<void> CompletionEvidenceDialog::pickDate() {
    ResumeGuard<CompletionEvidenceDialog> self(this);
    CorvaneDatePickerOptions options;
    options.initialDate = completionEvidenceInitialDate(m_date, m_project, Clock::instance().today());
    options.firstDate = QDate(2000, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // The dialog can be destroyed while the picker is open, so after the wait the members are
    // reached through the guard and only once it has been checked.
    if (!self || !picked) {
        co_return;
    }
    self->m_date = picked;
    self->refresh();
}

// Takes the first file of the answer and ignores others. An empty answer keeps the file chosen
// before.
QCoro::Task<void> CompletionEvidenceDialog::pickPdf() {
    QPointer<CompletionEvidenceDialog> self(this);
    const FileOpenRequest request{.title = QStringLiteral("Choose document PDF"), .extensions = {QStringLiteral("pdf")}};
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    if (!self || files.empty()) {
        co_return;
    }
    // Name and bytes are replaced together, with no wait in between, so they belong to the same
    // file.
    self->m_fileName = files.front().name;
    self->m_bytes = files.front().bytes;
    self->refresh();
}

QCoro::Task<std::optional<CompletionEvidenceSelection>> askForCompletionEvidence(QWidget* parent,
                                                                                  std::optional<projects::Project> project) {
    QPointer<CompletionEvidenceDialog> dialog = new CompletionEvidenceDialog(std::move(project), parent);
    Completion<void> closed;
    // Connected before the dialog opens, so its close cannot be missed. The handlers hold copies
    // of the completion that end the same wait.
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // Covers a dialog deleted with its parent without finishing, which would otherwise leave the
    // caller waiting for good. After a normal close it fires again on deletion, when the wait is
    // already over.
    QObject::connect(dialog, &QObject::destroyed, [closed]() { closed.setValue(); });
    dialog->open();
    co_await closed;
    if (!dialog) {
        co_return std::nullopt;
    }
    // Copied out before the dialog is handed over for deletion. A rejected dialog gives none.
    const std::optional<CompletionEvidenceSelection> answer = dialog->result() == QDialog::Accepted ? dialog->answer() : std::nullopt;
    dialog->deleteLater();
    co_return answer;
}

} // namespace corvane::dashboard
