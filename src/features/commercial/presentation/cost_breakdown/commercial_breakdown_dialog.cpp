/*
 * Edits a working copy of one line's cost breakdown and hands back a result only when the user
 * saves a draft or resubmits. The row editors write straight into m_items and call updateFigures,
 * which sets the rows' total against the line's target. Documents are stored as soon as they are
 * uploaded, so m_files tracks them until the destructor settles which ones stay. Adding or
 * removing a row must be followed at once by rebuildRows, because the editors refer to elements of
 * m_items. finish sets m_result before it closes the dialog, and the destructor depends on that.
 */
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_dialog.h"

#include "core/async/tasks.h"
#include "core/platform/file_open_dialog.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/actions/data/commercial_breakdown_attachment_repository.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/cost_breakdown/commercial_breakdown_item_editor.h"
#include "features/commercial/presentation/evidence_file_cleanup.h"
#include "features/commercial/presentation/line_file_dialog_parts.h"
#include "features/commercial/presentation/line_file_uploads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::commercial {

namespace {

// The largest difference, in either direction, that still shows in the ordinary colour. The
// comparison is strict: 10'000 units pass and 10'001 are flagged.
const Money kDifferenceTolerance = Money::fromUnits(10'000).value();

// Adds a captioned figure to the strip and returns its value label, still empty; updateFigures
// fills it. The box has no parent yet and gets one when the strip joins the dialog's layout.
QLabel* breakdownMetric(QHBoxLayout* strip, const QString& label, const QString& name) {
    auto* box = new QWidget;
    box->setFixedWidth(230);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color: #546E7A;"));
    auto* value = new QLabel;
    value->setObjectName(name);
    layout->addWidget(caption);
    layout->addWidget(value);
    strip->addWidget(box);
    return value;
}

QLabel* sectionTitle(const QString& text) {
    auto* title = new QLabel(text);
    title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 14px;"));
    return title;
}

} // namespace

// Everything the user can change is copied from the line first, so closing without a result leaves
// the caller's line untouched. m_line itself is kept for its target value and its id.
CommercialBreakdownDialog::CommercialBreakdownDialog(QString projectId, const CommercialLine& line, QWidget* parent)
    : QDialog(parent), m_projectId(std::move(projectId)), m_line(line), m_attachments(line.breakdownAttachments) {
    setObjectName(QStringLiteral("commercialBreakdownDialog"));
    setWindowTitle(QStringLiteral("Cost breakdown"));
    setModal(true);
    // The maximum equals the opening size, so the dialog can be made smaller but not larger.
    setMaximumSize(1120, 820);
    resize(1120, 820);
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // The selectors rely on the object names given to the dialog and to the scrolled body.
    // Renaming either one loses its white background.
    setStyleSheet(QStringLiteral("QDialog#commercialBreakdownDialog, QWidget#breakdownBody { background: white; }"
                                 " QLabel { color: #263238; }"));
    // Working copies through JSON, so the line's own rows stay as they are.
    for (const CommercialBreakdownItem& item : line.breakdownItems) {
        m_items.push_back(CommercialBreakdownItem::fromJson(item.toJson()));
    }
    // A line without rows opens with a blank one to type into. This happens only here: removing
    // the last row later leaves the list empty.
    if (m_items.empty()) {
        m_items.push_back(blankBreakdownItem());
    }

    auto* outer = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(QString::fromUtf8("\U0001F9FE"));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->addWidget(sectionTitle(QStringLiteral("Cost breakdown")));
    const QString description = line.description.trimmed();
    // The description was trimmed, so one made only of spaces also falls back to the general
    // wording.
    titles->addWidget(new QLabel(description.isEmpty() ? QStringLiteral("Commercial statement item") : description));
    header->addLayout(titles, 1);
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closeBreakdownButton"));
    close->setText(QString::fromUtf8("\u2715"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* strip = new QHBoxLayout;
    m_targetFigure = breakdownMetric(strip, QStringLiteral("Client review value"), QStringLiteral("clientReviewValue"));
    m_totalFigure = breakdownMetric(strip, QStringLiteral("Breakdown total"), QStringLiteral("breakdownTotal"));
    m_differenceFigure = breakdownMetric(strip, QStringLiteral("Difference"), QStringLiteral("breakdownDifference"));
    strip->addStretch(1);
    outer->addLayout(strip);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("breakdownBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(sectionTitle(QStringLiteral("Breakdown rows")));
    m_rowsHost = new QWidget;
    m_rowsLayout = new QVBoxLayout(m_rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_rowsHost);
    m_addRow = new QPushButton(QStringLiteral("Add breakdown row"));
    connect(m_addRow, &QPushButton::clicked, this, [this] {
        // Growing the vector may move its elements and leave the present editors referring to old
        // memory. The rebuild therefore follows directly, before any editor can be used again.
        m_items.push_back(blankBreakdownItem());
        rebuildRows();
    });
    bodyLayout->addWidget(m_addRow, 0, Qt::AlignLeft);

    bodyLayout->addWidget(sectionTitle(QStringLiteral("Supporting explanation")));
    m_notes = new QPlainTextEdit(line.breakdownNotes);
    m_notes->setPlaceholderText(QStringLiteral("Explain the basis of the rates, quotations or assumptions used."));
    const int lineHeight = m_notes->fontMetrics().lineSpacing();
    // The field is between three and six text lines high, plus 12 pixels. With a line spacing of
    // 16 that gives 60 to 108 pixels; longer notes scroll inside it.
    m_notes->setMinimumHeight(lineHeight * 3 + 12);
    m_notes->setMaximumHeight(lineHeight * 6 + 12);
    bodyLayout->addWidget(m_notes);

    auto* documentsHeader = new QHBoxLayout;
    documentsHeader->addWidget(sectionTitle(QStringLiteral("Supporting documents")), 1);
    m_upload = new QPushButton(QStringLiteral("Upload files"));
    // The click handler cannot wait for the upload, so the task runs on by itself.
    // uploadAttachments has to cope with the dialog closing in the meantime.
    connect(m_upload, &QPushButton::clicked, this, [this] { fireAndForget(uploadAttachments()); });
    documentsHeader->addWidget(m_upload);
    bodyLayout->addLayout(documentsHeader);
    m_documentsHost = new QWidget;
    m_documentsLayout = new QVBoxLayout(m_documentsHost);
    m_documentsLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(m_documentsHost);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("breakdownError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #B71C1C; background: #FFEBEE; border: 1px solid #EF9A9A;"
                                          " border-radius: 6px; padding: 8px;"));
    m_error->hide();
    bodyLayout->addWidget(m_error);
    bodyLayout->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_saveDraft = new QPushButton(QStringLiteral("Save draft"));
    m_resubmit = new QPushButton(QStringLiteral("Resubmit to client"));
    // Enter in a single-line field presses this button, so it resubmits rather than saving a
    // draft.
    m_resubmit->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveDraft, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_resubmit, &QPushButton::clicked, this, [this] { finish(true); });
    footer->addWidget(m_cancel);
    footer->addWidget(m_saveDraft);
    footer->addWidget(m_resubmit);
    outer->addLayout(footer);

    // This comes after all the widgets are made, because rebuildRows ends by writing the three
    // figures and both rebuilds fill the host layouts.
    rebuildRows();
    rebuildDocuments();
}

CommercialBreakdownDialog::~CommercialBreakdownDialog() {
    // Without a result nothing this dialog stored is referenced; with one, its kept documents
    // are, and the ones removed meanwhile were deleted when removed.
    m_files.deleteUnkept([this](const QString& path) {
        // A missing result ends the test before the list is read, so after a cancel no path counts
        // as kept.
        return m_result && std::any_of(m_result->attachments.begin(), m_result->attachments.end(),
                                       [&path](const CommercialBreakdownAttachment& file) { return file.storagePath == path; });
    });
}

// Replaces all the editors with new ones bound to the present elements of m_items. The old ones
// are deleted on the spot, so this must not run from inside a signal of one of them; the add
// button lies outside the rows and may call it directly.
void CommercialBreakdownDialog::rebuildRows() {
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (CommercialBreakdownItem& item : m_items) {
        // The id is copied because the removal runs later, when the element it came from may have
        // moved or gone.
        const QString id = item.id;
        // The editor keeps a reference to this element and edits it in place. That is why the loop
        // takes the items by reference and why they must not move while the editor is in use.
        auto* editor = new CommercialBreakdownItemEditor(
            item, [this] { updateFigures(); },
            [this, id] {
                // Deferred: the editor whose button was pressed goes with the rebuild.
                QMetaObject::invokeMethod(this, [this, id] {
                    // Rows are found by id, not by position, so changes made before the queued
                    // call runs do no harm. A second removal queued for the same row matches
                    // nothing.
                    std::erase_if(m_items, [&id](const CommercialBreakdownItem& row) { return row.id == id; });
                    rebuildRows();
                }, Qt::QueuedConnection);
            });
        m_rowsLayout->addWidget(editor);
    }
    updateFigures();
}

// Rebuilds the list from m_attachments, which must already hold the change. An empty list shows a
// line of text instead.
void CommercialBreakdownDialog::rebuildDocuments() {
    while (QLayoutItem* item = m_documentsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_attachments.empty()) {
        m_documentsLayout->addWidget(new QLabel(QStringLiteral("No supporting documents uploaded.")));
        return;
    }
    for (const CommercialBreakdownAttachment& attachment : m_attachments) {
        const LineFileRow row = lineFileRow(attachment, {QStringLiteral("breakdownDocument"), {}, {}});
        // The button's callback outlives this loop and the list entry, so it holds its own copy of
        // the path.
        const QString path = attachment.storagePath;
        row.layout->addWidget(lineFileRemoveButton(this, QString::fromUtf8("\U0001F5D1"), QStringLiteral("Remove attachment"),
                                                   [this, path] { removeAttachment(path); }));
        m_documentsLayout->addWidget(row.row);
    }
}

// Runs after every row edit and every rebuild, always summing all the rows again, so no running
// total can drift.
void CommercialBreakdownDialog::updateFigures() {
    const Money target = breakdownTarget(m_line);
    const Money total = breakdownRowsTotal(m_items);
    // Positive while the rows fall short and negative once they exceed the target: a target of
    // 1,000 against rows totalling 850 leaves 150, against 1,100 it leaves -100. The flag ignores
    // the sign.
    const Money difference = target - total;
    m_targetFigure->setText(moneyText(target));
    m_totalFigure->setText(moneyText(total));
    m_differenceFigure->setText(moneyText(difference));
    const bool flagged = difference.abs() > kDifferenceTolerance;
    m_differenceFigure->setProperty("flagged", flagged);
    m_differenceFigure->setStyleSheet(flagged ? QStringLiteral("color: #C62828; font-weight: 600;")
                                              : QStringLiteral("font-weight: 600;"));
}

// An empty message hides the box, so it leaves no empty red frame.
void CommercialBreakdownDialog::showError(const QString& message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// Keeps the flag and the button in step. The flag is what uploadAttachments checks, since that
// method can also be called without the button.
void CommercialBreakdownDialog::setUploading(bool uploading) {
    m_uploading = uploading;
    m_upload->setEnabled(!uploading);
    m_upload->setText(uploading ? QStringLiteral("Uploading") : QStringLiteral("Upload files"));
}

void CommercialBreakdownDialog::finish(bool resubmit) {
    if (resubmit) {
        // Only resubmitting is checked; a draft may be saved with rows that do not yet add up. A
        // refusal leaves the dialog open without a result, so the user can correct the rows and
        // try again.
        if (const std::optional<QString> refusal = breakdownResubmitRefusal(m_items, breakdownTarget(m_line))) {
            showError(*refusal);
            return;
        }
    }
    // Must be set before accept, because closing lets the waiting caller continue and the
    // destructor treats a missing result as a cancel.
    m_result = CommercialBreakdownResult{keptBreakdownItems(m_items), m_notes->toPlainText().trimmed(), m_attachments, resubmit};
    accept();
}

// The path must not refer to an entry of m_attachments: it is read again after that entry has been
// erased.
void CommercialBreakdownDialog::removeAttachment(const QString& storagePath) {
    std::erase_if(m_attachments, [&storagePath](const CommercialBreakdownAttachment& file) { return file.storagePath == storagePath; });
    m_files.dropped(storagePath);
    rebuildDocuments();
}

void CommercialBreakdownDialog::addUploaded(std::vector<CommercialBreakdownAttachment> attachments) {
    for (CommercialBreakdownAttachment& attachment : attachments) {
        // The path is recorded before the attachment is moved from, since the move may leave it
        // empty. Recording it lets the destructor delete the file if the dialog is cancelled.
        m_files.stored(attachment.storagePath);
        m_attachments.push_back(std::move(attachment));
    }
    rebuildDocuments();
}

QCoro::Task<void> CommercialBreakdownDialog::uploadAttachments() {
    if (m_uploading) {
        co_return;
    }
    // The dialog can be destroyed during either wait. What the upload needs is therefore copied to
    // locals now, and after each wait the dialog is reached only through this guarded pointer.
    QPointer<CommercialBreakdownDialog> dialog(this);
    const QString projectId = m_projectId;
    const qint64 lineId = m_line.id;
    FileOpenRequest request;
    request.title = QStringLiteral("Supporting documents");
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                          QStringLiteral("webp")};
    request.allowMultiple = true;
    std::vector<OpenedFile> picked = co_await FileOpenDialog::current().chooseFiles(request);
    // The flag is checked again because it is set only after files are chosen. Two calls can both
    // pass the first check; the first to return with files starts uploading and the other gives up
    // its choice.
    if (!dialog || picked.empty() || dialog->m_uploading) {
        co_return;
    }
    dialog->setUploading(true);

    QCoro::Task<LineFileUpload> uploading = uploadLineFiles(std::move(picked), &breakdownDocumentContentType, lineId, projectId);
    LineFileUpload upload = co_await std::move(uploading);
    if (!dialog) {
        // Gone meanwhile: nothing of the batch is listed, so nothing keeps it.
        deleteUnreferencedEvidence(storagePathsOf(upload.stored));
        co_return;
    }
    // The batch is listed only if no failure came back with it. A failure shows its text and
    // leaves the list as it was.
    if (upload.failure.isEmpty()) {
        dialog->addUploaded(std::move(upload.stored));
    } else {
        dialog->showError(QStringLiteral("Upload failed: ") + upload.failure);
    }
    dialog->setUploading(false);
}

// Not a coroutine itself: the dialog is built during the call, and it copies the line, so nothing
// refers to these parameters afterwards.
QCoro::Task<CommercialBreakdownOutcome> showCommercialBreakdownDialog(QWidget* context, QString projectId, CommercialLine line) {
    return awaitLineFileDialog<CommercialBreakdownResult>(new CommercialBreakdownDialog(std::move(projectId), line, context));
}

} // namespace corvane::commercial
