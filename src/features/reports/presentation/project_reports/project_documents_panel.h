#pragma once

#include "core/async/shared_future.h"
#include "features/projects/domain/defects_workflow_state.h"
#include "features/projects/domain/project_completion_evidence.h"

#include <QFrame>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::reports {

struct ProjectDocumentSelection;

// "Project Documents & Evidence": the project's formal documents (the handover documents of its
// defects and completion workflow, their PDFs in the project event correspondence store), each
// opened in the PDF preview, and new ones uploaded through the "Upload Project Document" dialog.
// A stored PDF never stays without its entry: a failed save deletes it again.
class ProjectDocumentsPanel : public QFrame {
public:
    using AskForDocument = std::function<QCoro::Task<std::optional<ProjectDocumentSelection>>(QWidget* parent)>;

    explicit ProjectDocumentsPanel(QString projectId, QWidget* parent = nullptr);

    // Replaces the dialog (tests answer it themselves).
    void setAskForDocument(AskForDocument ask) { m_ask = std::move(ask); }
    bool uploading() const { return m_uploading; }
    bool loading() const;

    QCoro::Task<void> upload();
    QCoro::Task<void> open(projects::ProjectCompletionEvidence document);

    // "Reference  •  05/05/2026  •  file.pdf" of the parts present.
    static QString detailLine(const projects::ProjectCompletionEvidence& document);

private:
    void load();
    QCoro::Task<void> showWhenLoaded(SharedFuture<projects::DefectsWorkflowState> load);
    void render();

    QString m_projectId;
    AskForDocument m_ask;
    SharedFuture<projects::DefectsWorkflowState> m_load;
    std::optional<projects::DefectsWorkflowState> m_state;
    bool m_loadFailed = false;
    bool m_uploading = false;
    QLabel* m_count = nullptr;
    QPushButton* m_uploadButton = nullptr;
    QWidget* m_uploadProgress = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
};

} // namespace corvane::reports
