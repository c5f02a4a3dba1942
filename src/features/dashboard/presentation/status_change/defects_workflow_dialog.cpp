/*
 * Edits the defects stage of one project, with its scheduled date and handover documents, and
 * answers with a new workflow state without saving it. The members hold the working copy: a
 * handler changes them and calls refresh(), which derives the visible parts from them, while
 * rebuildCards() redraws the documents. Uploads reach storage at once, before the stage is saved,
 * so cancel() deletes the recorded ones before it closes. Coroutines can resume after the dialog
 * has closed or been destroyed, which is why they check both a guard and m_closed.
 * editDefectsWorkflow() opens the dialog, waits for its end and returns the answer.
 */
#include "features/dashboard/presentation/status_change/defects_workflow_dialog.h"

#include "core/async/completion.h"
#include "core/async/resume_guard.h"
#include "core/async/tasks.h"
#include "core/pdf/pdf_output.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/dashboard/domain/status_change/defects_workflow_change.h"
#include "features/dashboard/presentation/status_change/completion_evidence_dialog.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace corvane::dashboard {

using projects::DefectsWorkflowStage;

namespace {

const QColor kDefectsAccent(0x6C, 0x63, 0xFF);

QLabel* defectsDialogText(const QString& text, const char* name, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

// The preview is handed the stored bytes as they are.
QCoro::Task<QByteArray> defectsStoredPdfBytes(QByteArray bytes) {
    // The bytes are a parameter by value, so the coroutine holds its own share of them for as long
    // as it runs.
    co_return bytes;
}

} // namespace

DefectsWorkflowDialog::DefectsWorkflowDialog(QString projectId, projects::DefectsWorkflowState workflow, int outstandingSnags,
                                             QWidget* parent)
    : StatusChangeDialogFrame(parent, QStringLiteral("defectsWorkflowDialog"), QStringLiteral("Update defects stage"), kWidth,
                              false)
    , m_projectId(std::move(projectId))
    , m_outstandingSnags(outstandingSnags)
    , m_stage(workflow.stage)
    , m_documents(workflow.handoverDocuments) {
    // Only the day is kept, since the picker and the rules for saving work on a QDate; a stage
    // without a date leaves the member empty.
    if (workflow.scheduledDate) {
        m_scheduledDate = workflow.scheduledDate->date();
    }
    QWidget* host = card();
    QVBoxLayout* body = bodyLayout();

    body->addWidget(defectsDialogText(QStringLiteral("Current stage"), "defectsStageCaption",
                                      QStringLiteral("color: #344054; font-weight: 700;"), host));
    m_stageField = new QComboBox(host);
    m_stageField->setObjectName(QStringLiteral("defectsStage"));
    m_stageField->setAccessibleName(QStringLiteral("Current stage"));
    for (const DefectsWorkflowStage stage : projects::allDefectsWorkflowStages()) {
        m_stageField->addItem(projects::defectsWorkflowStageLabel(stage), int(stage));
    }
    // Looked up by the stored value and not by position, so the order of the stages does not
    // matter. Setting the index from code does not emit activated, so chooseStage() does not run
    // for the initial stage.
    m_stageField->setCurrentIndex(m_stageField->findData(int(m_stage)));
    connect(m_stageField, &QComboBox::activated, this,
            [this](int index) { chooseStage(DefectsWorkflowStage(m_stageField->itemData(index).toInt())); });
    body->addWidget(m_stageField);

    m_dateButton = new QPushButton(host);
    m_dateButton->setObjectName(QStringLiteral("defectsScheduledDate"));
    m_dateButton->setProperty("buttonKind", QStringLiteral("outlined"));
    m_dateButton->setIcon(glyphIcon(QStringLiteral("\u25A6"), kDefectsAccent));
    connect(m_dateButton, &QPushButton::clicked, this, [this] { fireAndForget(pickDate()); });
    body->addWidget(m_dateButton, 0, Qt::AlignLeft);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto* documentsTitle = defectsDialogText(QStringLiteral("Completion & Handover Documents"), "defectsDocumentsHeading",
                                             QStringLiteral("color: #101828; font-weight: 800;"), host);
    documentsTitle->setWordWrap(false);
    heading->addWidget(documentsTitle, 1);
    m_uploadSpinner = new ProgressRing(kDefectsAccent, host);
    m_uploadSpinner->setObjectName(QStringLiteral("defectsUploadSpinner"));
    m_uploadSpinner->setFixedSize(16, 16);
    heading->addWidget(m_uploadSpinner);
    m_addDocument = new QPushButton(QStringLiteral("Add document"), host);
    m_addDocument->setObjectName(QStringLiteral("defectsAddDocument"));
    m_addDocument->setProperty("buttonKind", QStringLiteral("text"));
    connect(m_addDocument, &QPushButton::clicked, this, [this] { fireAndForget(addHandoverDocument()); });
    heading->addWidget(m_addDocument);
    body->addLayout(heading);

    m_empty = defectsDialogText(QStringLiteral("No completion certificates, non-completion certificates or client letters uploaded."),
                                "defectsNoDocuments", QStringLiteral("color: #667085;"), host);
    body->addWidget(m_empty);
    // The cards have a layout of their own, so that cards appended later still land between the
    // empty text and the notice.
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setSpacing(8);
    body->addLayout(m_cardsLayout);

    m_notice = defectsDialogText(QString(), "defectsCompletionNotice", QString(), host);
    body->addWidget(m_notice);
    body->addStretch(1);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), host);
    m_cancel->setObjectName(QStringLiteral("defectsCancel"));
    m_cancel->setProperty("buttonKind", QStringLiteral("text"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { fireAndForget(cancel()); });
    actionsLayout()->addWidget(m_cancel);
    m_save = new QPushButton(QStringLiteral("Save stage"), host);
    m_save->setObjectName(QStringLiteral("defectsSave"));
    m_save->setProperty("buttonKind", QStringLiteral("filled"));
    m_save->setIcon(glyphIcon(QStringLiteral("\u2714"), Qt::white));
    connect(m_save, &QPushButton::clicked, this, &DefectsWorkflowDialog::save);
    actionsLayout()->addWidget(m_save);

    // The cards come first, then refresh() settles the empty text, the notice and the save button.
    // The dialog is not visible yet, so refresh() does not place the card here.
    rebuildCards();
    refresh();
}

void DefectsWorkflowDialog::chooseStage(DefectsWorkflowStage stage) {
    m_stage = stage;
    // A date belongs to a booking: leaving the booked stages drops it, moving between them keeps it.
    if (!defectsStageTakesDate(stage)) {
        m_scheduledDate.reset();
    }
    refresh();
}

// Derives the controls from the stage, date, documents and upload flag. Call it after a change to
// any of these; it can be run as often as needed, as it changes none of them.
void DefectsWorkflowDialog::refresh() {
    m_dateButton->setVisible(defectsStageTakesDate(m_stage));
    m_dateButton->setText(defectsScheduledDateText(m_scheduledDate));
    m_addDocument->setEnabled(!m_uploading);
    m_addDocument->setIcon(m_uploading ? QIcon() : glyphIcon(QStringLiteral("+"), kDefectsAccent));
    m_uploadSpinner->setVisible(m_uploading);
    m_empty->setVisible(m_documents.isEmpty());
    // Depends on the stage, the number of documents and the outstanding snags, so it can change
    // when a document is added as well as when the stage does.
    const std::optional<DefectsCompletionNotice> notice =
        defectsCompletionNotice(m_stage, int(m_documents.size()), m_outstandingSnags);
    m_notice->setVisible(notice.has_value());
    if (notice) {
        m_notice->setText(notice->text);
        m_notice->setProperty("passes", notice->passes);
        m_notice->setStyleSheet(notice->passes
                                    ? QStringLiteral("QLabel { background: #ECFDF3; border: 1px solid #22C55E; border-radius: 10px; "
                                                     "padding: 10px 12px; color: #067647; }")
                                    : QStringLiteral("QLabel { background: #FFF4E5; border: 1px solid #F79009; border-radius: 10px; "
                                                     "padding: 10px 12px; color: #B54708; }"));
    }
    // The same rule that save() applies, with the same arguments; keep the two in step.
    m_save->setEnabled(canSaveDefectsStage(m_stage, m_scheduledDate, m_documents, m_outstandingSnags));
    // The date button, the notice and the cards change the height needed, so a dialog already on
    // screen is placed anew.
    if (isVisible()) {
        placeCard();
    }
}

// Throws the old cards away and builds one for each document. It leaves the empty text and the
// notice alone, so refresh() has to follow.
void DefectsWorkflowDialog::rebuildCards() {
    for (QFrame* card : std::as_const(m_cards)) {
        // Deleted once control is back in the event loop, while the list is cleared right away, so
        // m_cards never points to a card due for deletion after this method.
        card->deleteLater();
    }
    m_cards.clear();
    for (const projects::ProjectCompletionEvidence& document : std::as_const(m_documents)) {
        // The local variable hides the method of the same name, hence the explicit this.
        auto* card = new QFrame(this->card());
        card->setObjectName(QStringLiteral("defectsDocumentCard"));
        card->setStyleSheet(QStringLiteral("QFrame#defectsDocumentCard { background: #F9FAFB; border: 1px solid #E4E7EC; "
                                           "border-radius: 12px; }"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(10);
        auto* tick = new QLabel(card);
        tick->setPixmap(glyphPixmap(QStringLiteral("\u2714"), QColor(0x12, 0xB7, 0x6A), 20));
        row->addWidget(tick, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(defectsDialogText(QStringLiteral("Completion / Handover Document"), "defectsDocumentCaption",
                                           QStringLiteral("color: #667085; font-size: 11px; background: transparent;"), card));
        texts->addWidget(defectsDialogText(projects::completionEvidenceTypeLabel(document.type), "defectsDocumentType",
                                           QStringLiteral("color: #101828; font-weight: 800; background: transparent;"), card));
        auto* name = defectsDialogText(document.fileName, "defectsDocumentFileName",
                                       QStringLiteral("color: #475467; background: transparent;"), card);
        name->setWordWrap(false);
        name->setToolTip(document.fileName);
        name->setMinimumWidth(0);
        // The label's own width is ignored, so a long file name is cut off instead of widening the
        // dialog; the tooltip shows it in full.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(name);
        row->addLayout(texts, 1);
        auto* view = new QPushButton(QStringLiteral("View PDF"), card);
        view->setObjectName(QStringLiteral("defectsViewPdf"));
        view->setProperty("buttonKind", QStringLiteral("text"));
        view->setIcon(glyphIcon(QStringLiteral("\u25A4"), kDefectsAccent));
        // The handler keeps its own copy: the loop's reference points into m_documents, which may
        // move its elements when a document is added.
        const projects::ProjectCompletionEvidence shown = document;
        connect(view, &QPushButton::clicked, this, [this, shown] { fireAndForget(viewCompletionEvidence(shown)); });
        row->addWidget(view, 0, Qt::AlignVCenter);
        m_cardsLayout->addWidget(card);
        m_cards.append(card);
    }
}

// Asks for a document, uploads it and adds it to the working copy. m_uploading lets one upload run
// at a time, and is set only after the question has been answered.
QCoro::Task<void> DefectsWorkflowDialog::addHandoverDocument() {
    if (m_uploading || m_closed) {
        co_return;
    }
    ResumeGuard<DefectsWorkflowDialog> self(this);
    // Having no project selects the plain "Add Completion / Handover Document" form, which has no
    // way on without a file.
    const std::optional<projects::Project> withoutProject;
    const std::optional<CompletionEvidenceSelection> selection = co_await askForCompletionEvidence(this, withoutProject);
    // The state is checked again because it may have changed while the question was open. The
    // selection must hold a document, since its bytes and file name are dereferenced below.
    if (!selection || !selection->hasDocument() || !self || self->m_closed || self->m_uploading) {
        co_return;
    }
    self->m_uploading = true;
    self->refresh();
    const QString projectId = m_projectId;
    const delay_logs::ProjectEventCorrespondenceRepository store;
    // Stays empty when the upload throws; the steps below tell success from failure by it alone.
    std::optional<QString> path;
    try {
        const QString segment = QString::fromLatin1(delay_logs::kCompletionEvidenceSegment);
        path = co_await store.uploadPdf(*selection->bytes, segment, *selection->fileName, projectId);
    } catch (...) {
    }
    // The upload may end after the dialog has closed. Its file is then in no answer and not among
    // the recorded paths, so it is deleted here; a failure to delete it is ignored.
    if (!self || self->m_closed) {
        if (path) {
            try {
                const QStringList orphan{*path};
                co_await store.deleteFiles(orphan);
            } catch (...) {
            }
        }
        co_return;
    }
    if (path) {
        // Recorded apart from m_documents so that cancel() removes just what this dialog added.
        // Opened with two documents and given one more, it holds three documents but one path, and
        // cancelling deletes that one file.
        self->m_uploadedPaths.append(*path);
        self->m_documents.append(completionEvidenceRecord(*selection, *path, Clock::instance().now()));
        self->rebuildCards();
    } else {
        showCorvaneSnackBar(self, QStringLiteral("The document could not be uploaded."), std::chrono::seconds(4));
    }
    // Reached after success and failure alike, so the add button comes back and another try is
    // possible.
    self->m_uploading = false;
    self->refresh();
}

// Takes the record by value, as it is still needed after the waits. Download and preview share one
// handler, so a failure in either gives the same message.
QCoro::Task<void> DefectsWorkflowDialog::viewCompletionEvidence(projects::ProjectCompletionEvidence document) {
    QPointer<DefectsWorkflowDialog> self(this);
    try {
        const delay_logs::ProjectEventCorrespondenceRepository store;
        const QByteArray bytes = co_await store.downloadPdf(document.storagePath);
        // The page format is ignored, as the stored PDF already has its pages. The lambda is no
        // coroutine itself: it passes the bytes as an argument, so the task it returns does not
        // depend on the lambda's captures.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) { return defectsStoredPdfBytes(bytes); };
        const pdf::PageFormat format = pdf::PageFormat::a4();
        const QString name = document.fileName;
        co_await PdfOutput::layoutPdf(layout, format, name);
    } catch (...) {
        // A document may fail to open after the dialog has gone, when there is no place left to
        // say so.
        if (self && !self->m_closed) {
            showCorvaneSnackBar(self, QStringLiteral("The completion document could not be opened. Check the connection and try again."),
                                std::chrono::seconds(4));
        }
    }
}

QCoro::Task<void> DefectsWorkflowDialog::pickDate() {
    ResumeGuard<DefectsWorkflowDialog> self(this);
    CorvaneDatePickerOptions options;
    // Opens on the day already chosen, or on today when there is none.
    options.initialDate = m_scheduledDate.value_or(Clock::instance().today());
    options.firstDate = QDate(2020, 1, 1);
    options.lastDate = QDate(2100, 1, 1);
    const std::optional<QDate> picked = co_await showCorvaneDatePicker(this, options);
    // Dismissing the picker keeps the earlier date; a dialog that has closed meanwhile no longer
    // changes.
    if (!self || !picked || self->m_closed) {
        co_return;
    }
    self->m_scheduledDate = picked;
    self->refresh();
}

void DefectsWorkflowDialog::save() {
    // Checked here as well as on the button, so no answer is built from a state that may not be
    // saved. Once closed, a second call does nothing.
    if (m_closed || !canSaveDefectsStage(m_stage, m_scheduledDate, m_documents, m_outstandingSnags)) {
        return;
    }
    // Set before accept(), since the wait in editDefectsWorkflow() ends with the close and then
    // reads it. The uploaded files stay in storage, as the answer lists them.
    m_answer = defectsWorkflowResult(m_stage, m_scheduledDate, m_documents, Clock::instance().now());
    accept();
}

QCoro::Task<void> DefectsWorkflowDialog::cancel() {
    // The deletion takes time with the dialog still open, so a second press or Escape must not
    // start it again.
    if (m_cancelling || m_closed) {
        co_return;
    }
    m_cancelling = true;
    QPointer<DefectsWorkflowDialog> self(this);
    // Copied first: the dialog may be destroyed during the deletion, and the list has to outlast
    // it.
    const QStringList uploaded = m_uploadedPaths;
    if (!uploaded.isEmpty()) {
        try {
            const delay_logs::ProjectEventCorrespondenceRepository store;
            // If this fails the dialog closes all the same, so a lost connection cannot keep the
            // user in it.
            co_await store.deleteFiles(uploaded);
        } catch (...) {
        }
    }
    if (self && !self->m_closed) {
        // Names the base method on purpose. The override would call cancel() again, which returns
        // at once because m_cancelling is set, and the dialog would never close.
        self->QDialog::reject();
    }
}

// Both accept() and QDialog::reject() end here, so this one place marks the dialog as closed. The
// flag is set before the base runs, so whatever resumes during the close already sees it.
void DefectsWorkflowDialog::done(int result) {
    m_closed = true;
    StatusChangeDialogFrame::done(result);
}

// Returns before the dialog has closed when there are uploads to delete; the close follows from
// cancel() afterwards.
void DefectsWorkflowDialog::reject() {
    // Escape cancels as the button does: this dialog's uploads go first.
    fireAndForget(cancel());
}

// Gives the new workflow after a save. A cancelled dialog never had its answer set, so it gives
// none without a look at the dialog's result.
QCoro::Task<std::optional<projects::DefectsWorkflowState>> editDefectsWorkflow(QWidget* parent, QString projectId,
                                                                                projects::DefectsWorkflowState workflow,
                                                                                int outstandingSnags) {
    QPointer<DefectsWorkflowDialog> dialog =
        new DefectsWorkflowDialog(std::move(projectId), std::move(workflow), outstandingSnags, parent);
    // A widget reports its end before its guards are cleared: the flag, not the guard, says the
    // dialog is being taken apart (its parent went) when this resumes from there, and nothing of
    // it may be read then.
    auto gone = std::make_shared<bool>(false);
    Completion<void> closed;
    QObject::connect(dialog, &QDialog::finished, dialog, [closed](int) { closed.setValue(); });
    // The flag is set before the completion, because completing it may resume the waiting code
    // straight away.
    QObject::connect(dialog, &QObject::destroyed, [closed, gone]() {
        *gone = true;
        closed.setValue();
    });
    dialog->open();
    co_await closed;
    // The flag is tested first, for while the dialog is being destroyed the pointer may still look
    // valid.
    if (*gone || !dialog) {
        co_return std::nullopt;
    }
    const std::optional<projects::DefectsWorkflowState> answer = dialog->answer();
    dialog->deleteLater();
    co_return answer;
}

} // namespace corvane::dashboard
