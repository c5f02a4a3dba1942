/*
 * Lets the user upload, open and remove the files in a variation's two evidence lists, and hands
 * both lists back when saved. The lists are edited as copies, and each change redraws the rows of
 * its own section. Uploads reach storage before anything is saved, so every listed upload is also
 * recorded in m_files, and the destructor has those deleted that the result does not keep.
 * Uploading and opening are coroutines that may outlast the dialog; after each wait they go
 * through a guarded pointer instead of `this`.
 */
#include "features/commercial/presentation/variation_evidence/variation_evidence_dialog.h"

#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/commercial/presentation/evidence_file_cleanup.h"
#include "features/commercial/presentation/line_file_dialog_parts.h"
#include "features/commercial/presentation/line_file_uploads.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::commercial {

namespace {

const QString kEvidenceAccent = QStringLiteral("#6D28D9");

// The chained arg() calls fill %1 and then %2: size 22 gives "color: #6D28D9; font-size: 22px;".
// The label has no parent until a layout places it.
QLabel* evidenceGlyph(const QString& glyph, int size) {
    auto* icon = new QLabel(glyph);
    icon->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(kEvidenceAccent).arg(size));
    return icon;
}

} // namespace

// `line` is read only during construction: its id and both file lists are copied, so the caller's
// line may go afterwards and is not changed by edits made here.
VariationEvidenceDialog::VariationEvidenceDialog(QString projectId, const CommercialLine& line, QWidget* parent)
    : QDialog(parent), m_projectId(std::move(projectId)), m_lineId(line.id) {
    m_breakdowns.files = line.externalBreakdownAttachments;
    m_approvals.files = line.approvalEvidenceAttachments;
    setObjectName(QStringLiteral("variationEvidenceDialog"));
    setWindowTitle(QStringLiteral("Variation evidence"));
    setModal(true);
    // The maximum equals the opening size, so the window can be made smaller but not larger.
    setMaximumSize(980, 760);
    resize(980, 760);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Both section frames carry the same object name, so the one QFrame rule styles both. Labels
    // with a style sheet of their own, such as the subtitle, override the general label colour.
    setStyleSheet(QStringLiteral("QDialog#variationEvidenceDialog, QWidget#variationEvidenceBody { background: white; }"
                                 " QLabel { color: #263238; }"
                                 " QFrame#variationEvidenceSection { background: #F5F7FA; border: 1px solid #E0E6ED;"
                                 " border-radius: 10px; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    auto* header = new QHBoxLayout;
    header->addWidget(evidenceGlyph(QString::fromUtf8("\u25A4"), 22), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Variation evidence"));
    title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px;"));
    titles->addWidget(title);
    // A reference of only spaces counts as missing: " V7 " shows as "V7 — description", a blank
    // one as "Variation — description".
    const QString reference = line.bqRef.trimmed().isEmpty() ? QStringLiteral("Variation") : line.bqRef.trimmed();
    auto* subtitle = new QLabel(reference + QString::fromUtf8(" \u2014 ") + line.description);
    subtitle->setObjectName(QStringLiteral("variationEvidenceSubtitle"));
    subtitle->setStyleSheet(QStringLiteral("color: #546E7A;"));
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_close = new QToolButton;
    m_close->setObjectName(QStringLiteral("closeVariationEvidenceButton"));
    m_close->setText(QString::fromUtf8("\u2715"));
    m_close->setToolTip(QStringLiteral("Close"));
    // Unlike Cancel, this button stays enabled during an upload, so the dialog can be left while
    // files are still being sent; upload() handles a dialog that has gone by the time they arrive.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(m_close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("variationEvidenceBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(16);
    auto* intro = new QLabel(QStringLiteral(
        "Use this area when correspondence is exchanged by email rather than through the Corvane client link. "
        "The files remain attached to this variation for the project evidence trail."));
    intro->setWordWrap(true);
    bodyLayout->addWidget(intro);
    bodyLayout->addWidget(buildSection(VariationEvidenceType::Breakdown, QString::fromUtf8("\u00A3"),
                                       QStringLiteral("Breakdown supplied to client"),
                                       QStringLiteral("Upload the cost breakdown, quotation or substantiation that was actually issued."),
                                       QStringLiteral("Upload breakdown")));
    bodyLayout->addWidget(buildSection(VariationEvidenceType::Approval, QString::fromUtf8("\u2714"),
                                       QStringLiteral("Client approval evidence"),
                                       QStringLiteral("Upload the client approval email, saved email file, letter or signed PDF."),
                                       QStringLiteral("Upload approval")));
    // One error line serves both sections; showError() shows and hides it.
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("variationEvidenceError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #B71C1C;"));
    m_error->hide();
    bodyLayout->addWidget(m_error);
    bodyLayout->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveVariationEvidenceButton"));
    m_save->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // The result has to be set before accept(), because whoever waits for the dialog to finish
        // may read result() straight away, and the destructor uses it to decide which files stay.
        // Two empty lists still make a result, which differs from cancelling.
        m_result = VariationEvidenceResult{m_breakdowns.files, m_approvals.files};
        accept();
    });
    footer->addWidget(m_cancel);
    footer->addWidget(m_save);
    outer->addLayout(footer);

    // Has to follow both buildSection() calls and the footer, since it and rebuildFiles() use the
    // widgets made there without testing for null. It also gives the Save button its first text.
    setUploading(false);
    rebuildFiles(VariationEvidenceType::Breakdown);
    rebuildFiles(VariationEvidenceType::Approval);
}

// The callback answers whether a stored path is kept. If a.pdf and b.pdf were uploaded and the
// saved lists hold only b.pdf, it is true for b.pdf and false for a.pdf; after Cancel it is false
// for both. Files the line arrived with are not reported to m_files as stored, because only
// addUploaded() does that.
VariationEvidenceDialog::~VariationEvidenceDialog() {
    // Without a result nothing this dialog stored is referenced; with one, only what it keeps.
    m_files.deleteUnkept([this](const QString& path) {
        const auto listed = [&path](const std::vector<CommercialBreakdownAttachment>& files) {
            return std::any_of(files.begin(), files.end(),
                               [&path](const CommercialBreakdownAttachment& file) { return file.storagePath == path; });
        };
        return m_result && (listed(m_result->breakdowns) || listed(m_result->approvals));
    });
}

// Fills in the section's widget pointers as well as returning the panel. File rows get a host and
// layout of their own, so rebuildFiles() can empty that layout without touching the heading or the
// upload button.
QWidget* VariationEvidenceDialog::buildSection(VariationEvidenceType type, const QString& glyph, const QString& title,
                                               const QString& explanation, const QString& buttonText) {
    Section& target = section(type);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("variationEvidenceSection"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 14, 16, 14);
    auto* top = new QHBoxLayout;
    top->addWidget(evidenceGlyph(glyph, 20), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel(title);
    heading->setStyleSheet(QStringLiteral("font-weight: 600;"));
    texts->addWidget(heading);
    auto* about = new QLabel(explanation);
    about->setWordWrap(true);
    about->setStyleSheet(QStringLiteral("color: #546E7A;"));
    texts->addWidget(about);
    top->addLayout(texts, 1);
    target.upload = new QPushButton(QString::fromUtf8("\u2B06 ") + buttonText);
    target.upload->setObjectName(type == VariationEvidenceType::Breakdown ? QStringLiteral("uploadBreakdownEvidence")
                                                                          : QStringLiteral("uploadApprovalEvidence"));
    connect(target.upload, &QPushButton::clicked, this, [this, type] { fireAndForget(upload(type)); });
    top->addWidget(target.upload, 0, Qt::AlignTop);
    layout->addLayout(top);
    target.filesHost = new QWidget;
    target.filesLayout = new QVBoxLayout(target.filesHost);
    target.filesLayout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(target.filesHost);
    return panel;
}

// Returns the section itself, not a copy, so callers change the dialog's own lists and pointers.
VariationEvidenceDialog::Section& VariationEvidenceDialog::section(VariationEvidenceType type) {
    return type == VariationEvidenceType::Breakdown ? m_breakdowns : m_approvals;
}

const VariationEvidenceDialog::Section& VariationEvidenceDialog::section(VariationEvidenceType type) const {
    return type == VariationEvidenceType::Breakdown ? m_breakdowns : m_approvals;
}

QPushButton* VariationEvidenceDialog::uploadButton(VariationEvidenceType type) const {
    return section(type).upload;
}

QWidget* VariationEvidenceDialog::filesArea(VariationEvidenceType type) const {
    return section(type).filesHost;
}

// Redraws a section from its list; has to be called after every change to `files`, as nothing else
// keeps the rows in step.
void VariationEvidenceDialog::rebuildFiles(VariationEvidenceType type) {
    Section& target = section(type);
    while (QLayoutItem* item = target.filesLayout->takeAt(0)) {
        // A layout item does not own its widget. Deleting the item alone would leave the old row
        // showing in the host, so both are deleted; takeAt() returns null once the layout is
        // empty, which ends the loop.
        delete item->widget();
        delete item;
    }
    if (target.files.empty()) {
        auto* none = new QLabel(QStringLiteral("No evidence uploaded yet."));
        none->setStyleSheet(QStringLiteral("color: #546E7A;"));
        target.filesLayout->addWidget(none);
        return;
    }
    for (const CommercialBreakdownAttachment& file : target.files) {
        const LineFileRow row = lineFileRow(
            file, {QStringLiteral("variationEvidenceFile"), QString::fromUtf8("\u25AF"), QStringLiteral("color: #546E7A;")});
        // Needs an exact match on the content type; anything else, an empty type included, gets
        // the other glyph and pdf = false.
        const bool pdf = file.contentType == u"application/pdf";
        auto* open = new QPushButton((pdf ? QString::fromUtf8("\u25A4 ") : QString::fromUtf8("\u25A7 ")) + file.fileName);
        open->setObjectName(QStringLiteral("openEvidenceButton"));
        open->setProperty("pdf", pdf);
        // The handlers hold their own copy of the path, because the list element may be moved or
        // erased before a click comes.
        const QString path = file.storagePath;
        connect(open, &QPushButton::clicked, this, [this, path] { fireAndForget(openFile(path)); });
        row.layout->addWidget(open);
        QToolButton* removeButton = lineFileRemoveButton(this, QString::fromUtf8("\u2715"), QStringLiteral("Remove evidence"),
                                                         [this, type, path] { remove(type, path); });
        removeButton->setObjectName(QStringLiteral("removeEvidenceButton"));
        row.layout->addWidget(removeButton);
        target.filesLayout->addWidget(row.row);
    }
}

void VariationEvidenceDialog::showError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// Switches the flag and the buttons together, so neither section can start an upload, and the
// dialog can be neither saved nor cancelled by button, while a batch is running.
void VariationEvidenceDialog::setUploading(bool uploading) {
    m_uploading = uploading;
    m_breakdowns.upload->setEnabled(!uploading);
    m_approvals.upload->setEnabled(!uploading);
    m_cancel->setEnabled(!uploading);
    m_save->setEnabled(!uploading);
    m_save->setText(uploading ? QString::fromUtf8("\u25CC Uploading") : QString::fromUtf8("\u2713 Save evidence"));
}

// Drops every entry with this path from the one section; the other section's list is left alone.
// `storagePath` must not refer into that list, since erasing moves its elements while they are
// compared. The redraw comes last because it deletes the rows, and the path may belong to a row's
// own handler.
void VariationEvidenceDialog::remove(VariationEvidenceType type, const QString& storagePath) {
    std::erase_if(section(type).files,
                  [&storagePath](const CommercialBreakdownAttachment& file) { return file.storagePath == storagePath; });
    m_files.dropped(storagePath);
    rebuildFiles(type);
}

void VariationEvidenceDialog::addUploaded(VariationEvidenceType type, std::vector<CommercialBreakdownAttachment> attachments) {
    for (CommercialBreakdownAttachment& attachment : attachments) {
        // The path is recorded before the attachment is moved into the list, as the move may leave
        // it empty. Without this record the destructor would not know the file was stored here.
        m_files.stored(attachment.storagePath);
        section(type).files.push_back(std::move(attachment));
    }
    rebuildFiles(type);
}

// Runs one batch from file chooser to listed rows. `type` is passed by value and so lives in the
// coroutine, which may outlast the click that started it.
QCoro::Task<void> VariationEvidenceDialog::upload(VariationEvidenceType type) {
    if (m_uploading) {
        co_return;
    }
    // Taken before the first wait: the dialog may be destroyed during any co_await, after which
    // `this` is dangling while the QPointer reads as null.
    QPointer<VariationEvidenceDialog> dialog(this);
    const QString projectId = m_projectId;
    const qint64 lineId = m_lineId;
    FileOpenRequest request;
    request.title = type == VariationEvidenceType::Breakdown ? QStringLiteral("Breakdown supplied to client")
                                                             : QStringLiteral("Client approval evidence");
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("eml"),  QStringLiteral("msg"), QStringLiteral("doc"),
                          QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("jpg"),
                          QStringLiteral("jpeg"), QStringLiteral("png")};
    request.allowMultiple = true;
    std::vector<OpenedFile> picked = co_await FileOpenDialog::current().chooseFiles(request);
    // An empty pick means there is nothing to do. The flag is tested again because it is not set
    // while the chooser is open: if both sections had one open, the first to return with files
    // uploads and the other's pick is dropped.
    if (!dialog || picked.empty() || dialog->m_uploading) {
        co_return;
    }
    dialog->setUploading(true);
    // Clears the message left by an earlier attempt.
    dialog->showError({});

    QCoro::Task<LineFileUpload> uploading = uploadLineFiles(std::move(picked), &commercialEvidenceContentType, lineId, projectId);
    LineFileUpload upload = co_await std::move(uploading);
    // The destructor has already run and could not know these paths, since only addUploaded()
    // records them, so this batch has to be cleaned up here.
    if (!dialog) {
        // Gone meanwhile: nothing of the batch is listed, so nothing keeps it.
        deleteUnreferencedEvidence(storagePathsOf(upload.stored));
        co_return;
    }
    if (upload.failure.isEmpty()) {
        dialog->addUploaded(type, std::move(upload.stored));
    } else {
        dialog->showError(QStringLiteral("The evidence could not be uploaded. ") + upload.failure);
    }
    dialog->setUploading(false);
}

// Takes the path by value so that it survives the waits. A false return and an exception both end
// up in `failure`, which is shown in one place afterwards, and only if the dialog still exists.
QCoro::Task<void> VariationEvidenceDialog::openFile(QString storagePath) {
    QPointer<VariationEvidenceDialog> dialog(this);
    QString failure;
    try {
        const CommercialBreakdownAttachmentRepository repository;
        const QString address = co_await repository.createReviewUrl(storagePath);
        const bool opened = co_await openExternalUrl(address);
        if (!opened) {
            failure = QStringLiteral("No application on this computer opened it.");
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (dialog && !failure.isEmpty()) {
        showCorvaneSnackBar(dialog, QStringLiteral("The attachment could not open. ") + failure);
    }
}

// The dialog is created during this call with `context` as its parent, so it is destroyed along
// with it. The constructor copies what it needs, so `line` may end when this function returns.
QCoro::Task<VariationEvidenceOutcome> showVariationEvidenceDialog(QWidget* context, QString projectId, CommercialLine line) {
    return awaitLineFileDialog<VariationEvidenceResult>(new VariationEvidenceDialog(std::move(projectId), line, context));
}

} // namespace corvane::commercial
