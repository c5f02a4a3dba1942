/*
 * Shows a project's stored documents and runs three asynchronous flows on them: loading, uploading
 * and opening. load() puts a shared future in m_load, showWhenLoaded() turns its outcome into
 * m_state or m_loadFailed, and render() rebuilds the view from those fields. An upload waits for
 * that same future, stores the PDF, saves the workflow with one more entry and then loads again,
 * so the list shows what was saved. Members are touched after a wait only once a QPointer shows
 * that the panel still exists.
 */
#include "features/reports/presentation/project_reports/project_documents_panel.h"

#include "core/async/tasks.h"
#include "core/json/json.h"
#include "core/pdf/pdf_output.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/delay_logs/data/project_event_correspondence_repository.h"
#include "features/projects/data/defects_workflow_storage.h"
#include "features/projects/domain/completion_evidence_type.h"
#include "features/reports/presentation/project_reports/project_document_upload_dialog.h"
#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace corvane::reports {

namespace {

const QColor kDocumentsAccent(0x43, 0x38, 0xCA);

// The id is taken by value because the coroutine can outlive the call that started it. With
// nothing saved, the parser receives an empty optional.
QCoro::Task<projects::DefectsWorkflowState> loadWorkflow(QString projectId) {
    const std::optional<QString> text = co_await projects::loadDefectsWorkflowJson(projectId);
    co_return projects::defectsWorkflowStateFromJson(text);
}

// Wraps bytes that are already at hand in a task, the form in which the layout callback hands back
// its result.
QCoro::Task<QByteArray> documentLayout(QByteArray bytes) {
    co_return bytes;
}

QLabel* documentsText(const QString& objectName, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The heading is built once here; later changes go through render(), which updates the count and
// the upload controls and replaces what is inside m_body. m_ask starts as the real dialog and can
// be swapped before an upload.
ProjectDocumentsPanel::ProjectDocumentsPanel(QString projectId, QWidget* parent)
    : QFrame(parent), m_projectId(std::move(projectId)), m_ask(askForProjectDocument) {
    setObjectName(QStringLiteral("projectDocumentsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* heading = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(glyphPixmap(QStringLiteral("\u25A4"), kDocumentsAccent, 22));
    heading->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* title = documentsText(QStringLiteral("projectDocumentsTitle"), QStringLiteral("Project Documents & Evidence"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 3);
    title->setFont(bold);
    texts->addWidget(title);
    texts->addWidget(documentsText(QStringLiteral("projectDocumentsIntro"),
                                   QStringLiteral("LOIs, purchase orders, pre-start letters, certificates and contract-administrator "
                                                  "correspondence retained in the Project Evidence Log.")));
    heading->addLayout(texts, 1);
    m_count = documentsText(QStringLiteral("projectDocumentsCount"), QString());
    // documentsText() turns wrapping on, which would let the short count break over two lines
    // beside the title.
    m_count->setWordWrap(false);
    heading->addWidget(m_count, 0, Qt::AlignTop);
    m_uploadButton = new QPushButton;
    m_uploadButton->setObjectName(QStringLiteral("projectDocumentsUpload"));
    m_uploadButton->setProperty("buttonKind", QStringLiteral("filled"));
    connect(m_uploadButton, &QPushButton::clicked, this, [this] { fireAndForget(upload()); });
    m_uploadProgress = new ProgressRing;
    m_uploadProgress->setObjectName(QStringLiteral("projectDocumentsUploading"));
    m_uploadProgress->setFixedSize(18, 18);
    m_uploadProgress->hide();
    heading->addWidget(m_uploadProgress, 0, Qt::AlignTop);
    heading->addWidget(m_uploadButton, 0, Qt::AlignTop);
    column->addLayout(heading);
    m_body = new QWidget;
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(8);
    column->addWidget(m_body);
    // Comes last because load() renders at once, and render() uses the count, button, ring and
    // body layout made above.
    load();
}

// A future that was never started is not valid and does not count as loading.
bool ProjectDocumentsPanel::loading() const { return m_load.isValid() && !m_load.isReady(); }

// m_load is replaced before render(), so the ring appears while the new load is pending. m_state
// keeps the earlier result until showWhenLoaded() overwrites it.
void ProjectDocumentsPanel::load() {
    m_load = SharedFuture<projects::DefectsWorkflowState>(loadWorkflow(m_projectId));
    render();
    fireAndForget(showWhenLoaded(m_load));
}

// Takes its own handle on the future, so the wait does not depend on m_load staying the same.
QCoro::Task<void> ProjectDocumentsPanel::showWhenLoaded(SharedFuture<projects::DefectsWorkflowState> load) {
    QPointer<ProjectDocumentsPanel> self(this);
    std::optional<projects::DefectsWorkflowState> state;
    bool failed = false;
    // The coroutine is started without anyone awaiting it, so a failure is kept as a flag for
    // render() instead of being thrown on.
    try {
        state = co_await load;
    } catch (...) {
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // After a failure `state` is empty, so the result of an earlier load is cleared as well.
    m_state = state;
    m_loadFailed = failed;
    render();
}

// Absent or blank parts are skipped along with their separator: reference " PO-17 ", no date and
// file "order.pdf" give "PO-17  •  order.pdf". With no parts the line is empty.
QString ProjectDocumentsPanel::detailLine(const projects::ProjectCompletionEvidence& document) {
    QStringList parts;
    if (document.reference && !document.reference->trimmed().isEmpty()) {
        parts << document.reference->trimmed();
    }
    if (document.certificateDate) {
        // Converted to local time before the day is taken: 23:30 UTC on 4 May shows as 05/05 in a
        // zone one hour ahead.
        parts << document.certificateDate->toLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (!document.fileName.trimmed().isEmpty()) {
        parts << document.fileName.trimmed();
    }
    return parts.join(QStringLiteral("  \u2022  "));
}

// Can be called at any time after construction, as it depends on the fields alone. The body shows
// the first case that applies: loading, failed, empty, then the rows.
void ProjectDocumentsPanel::render() {
    m_uploadButton->setText(m_uploading ? QStringLiteral("Uploading...") : QStringLiteral("Upload document"));
    m_uploadButton->setEnabled(!m_uploading);
    m_uploadProgress->setVisible(m_uploading);
    // A copy, so the sort below leaves the saved order in m_state as it is.
    QList<projects::ProjectCompletionEvidence> documents = m_state ? m_state->handoverDocuments : QList<projects::ProjectCompletionEvidence>{};
    // During a reload m_state still holds the earlier list, so the count is forced to 0 to match
    // the ring. One gives "1 document"; 0 and 2 give "documents".
    const qsizetype count = loading() ? 0 : documents.size();
    m_count->setText(QString::number(count) + (count == 1 ? QStringLiteral(" document") : QStringLiteral(" documents")));

    // takeAt() hands over the layout item but not the widget it refers to, so the two are released
    // separately. The loop ends when the layout is empty and takeAt() returns null.
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->deleteLater();
        }
        delete item;
    }
    if (loading()) {
        m_bodyLayout->addWidget(new ProgressRing, 0, Qt::AlignLeft);
        return;
    }
    // Tested before the empty case: a failed load leaves no documents either and would otherwise
    // read as if none had been uploaded.
    if (m_loadFailed) {
        m_bodyLayout->addWidget(documentsText(QStringLiteral("projectDocumentsFailed"), QStringLiteral("The document log could not be loaded.")));
        return;
    }
    if (documents.isEmpty()) {
        m_bodyLayout->addWidget(
            documentsText(QStringLiteral("projectDocumentsEmpty"), QStringLiteral("No project documents have been uploaded yet.")));
        return;
    }
    // The stable sort keeps documents that compare as equal in their saved order.
    std::stable_sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) {
        return projects::compareProjectDocumentsChronologically(a, b) < 0;
    });
    for (const projects::ProjectCompletionEvidence& document : documents) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("projectDocumentRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* icon = new QLabel;
        icon->setPixmap(glyphPixmap(QStringLiteral("\u2630"), kDocumentsAccent, 18));
        line->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->addWidget(documentsText(QStringLiteral("projectDocumentType"), projects::completionEvidenceTypeLabel(document.type)));
        auto* detail = documentsText(QStringLiteral("projectDocumentDetail"), detailLine(document));
        // Limits the wrapped text to two lines plus 2 pixels: a line spacing of 16 gives 34.
        detail->setMaximumHeight(detail->fontMetrics().lineSpacing() * 2 + 2);
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        auto* openButton = new QPushButton(QStringLiteral("Open PDF"));
        openButton->setObjectName(QStringLiteral("projectDocumentOpen"));
        openButton->setProperty("buttonKind", QStringLiteral("outlined"));
        // Captures the document by value, because `documents` is gone by the time the button is
        // clicked.
        connect(openButton, &QPushButton::clicked, this, [this, document] { fireAndForget(open(document)); });
        line->addWidget(openButton, 0, Qt::AlignVCenter);
        m_bodyLayout->addWidget(row);
    }
}

// The order is load, store the PDF, then save the entry. A failure at any step leaves `uploaded`
// false, and `storedPath` tells whether there is a file to take back.
QCoro::Task<void> ProjectDocumentsPanel::upload() {
    QPointer<ProjectDocumentsPanel> self(this);
    QCoro::Task<std::optional<ProjectDocumentSelection>> asking = m_ask(this);
    const std::optional<ProjectDocumentSelection> chosen = co_await std::move(asking);
    if (!self || !chosen) {
        co_return;
    }
    // render() disables the button while this is set, so a further click cannot start a second
    // upload from the same loaded list.
    m_uploading = true;
    render();
    // The id and the future are copied into the frame so that storing, saving and clean-up can
    // finish without the panel.
    const QString projectId = m_projectId;
    const SharedFuture<projects::DefectsWorkflowState> pending = m_load;
    const delay_logs::ProjectEventCorrespondenceRepository store;
    std::optional<QString> storedPath;
    bool uploaded = false;
    try {
        // Awaited before anything is stored. If the load failed, this throws and the upload stops;
        // saving without the loaded state would replace the existing documents with this one.
        const projects::DefectsWorkflowState loaded = co_await pending;
        const QString segment = QString::fromLatin1(delay_logs::kCompletionEvidenceSegment);
        // Set as soon as the file is stored, so that a failure in a later step can find it.
        storedPath = co_await store.uploadPdf(chosen->bytes, segment, chosen->fileName, projectId);
        const DateTime now = DateTime::fromQDateTime(QDateTime::currentDateTimeUtc());
        projects::ProjectCompletionEvidence entry;
        entry.type = chosen->type;
        entry.fileName = chosen->fileName;
        entry.storagePath = *storedPath;
        entry.uploadedAt = now;
        if (chosen->certificateDate) {
            entry.certificateDate = DateTime::fromDate(*chosen->certificateDate);
        }
        entry.reference = chosen->reference;
        // The new entry is appended to a copy, and copyWith() carries it into the next state,
        // which is then saved whole.
        QList<projects::ProjectCompletionEvidence> documents = loaded.handoverDocuments;
        documents << entry;
        const projects::DefectsWorkflowState next = loaded.copyWith(documents, now);
        const QString document = json::dump(next.toJson());
        co_await projects::saveDefectsWorkflowJson(projectId, document);
        // Reached only when the save has returned without throwing.
        uploaded = true;
    } catch (...) {
    }
    // Stands outside the handler because C++ does not allow co_await inside a catch block. If the
    // load or the upload itself failed there is no path, and nothing to delete.
    if (!uploaded && storedPath) {
        try {
            const QStringList stored{*storedPath};
            co_await store.deleteFiles(stored);
        } catch (...) {
            // The entry was never saved; a file left behind is only unused storage.
        }
    }
    // Tested after the clean-up, so a stored file is taken back even when the panel has closed.
    if (!self) {
        co_return;
    }
    m_uploading = false;
    // load() renders too, and m_uploading is already false by then, so the button comes back in
    // both branches. After a failure the current list is simply drawn again.
    if (uploaded) {
        load();
        showCorvaneSnackBar(this, chosen->fileName + QStringLiteral(" uploaded."));
    } else {
        render();
        showCorvaneSnackBar(this, QStringLiteral("The document could not be uploaded."));
    }
}

// `document` is taken by value, as the row that started this may be rebuilt during the download.
QCoro::Task<void> ProjectDocumentsPanel::open(projects::ProjectCompletionEvidence document) {
    QPointer<ProjectDocumentsPanel> self(this);
    const delay_logs::ProjectEventCorrespondenceRepository store;
    try {
        const QByteArray bytes = co_await store.downloadPdf(document.storagePath);
        // The callback holds its own copy of the bytes and ignores the page format, since the PDF
        // is already laid out.
        const PdfOutput::LayoutCallback layout = [bytes](pdf::PageFormat) { return documentLayout(bytes); };
        co_await PdfOutput::layoutPdf(layout);
    } catch (...) {
        // Download and preview errors share one message, shown only if the panel is still there to
        // carry it.
        if (self) {
            showCorvaneSnackBar(this, QStringLiteral("The document could not be opened. Check the connection and try again."));
        }
    }
}

} // namespace corvane::reports
