#pragma once

#include "features/issued_documents/domain/report_export_log_entry.h"

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::reports {

// The "PDF issue log" panel: every PDF issued for a project grouped by local day, with revision
// and type filters, and a button per entry that reopens it. Its owner gives it the register load,
// its reprint and issue-register flags and the two actions.
//
//     log->setReprintAction([this](const ReportExportLogEntry& entry) { reprint(entry); });
//     log->showLoad(loadReportExportLog(projectId));
class PdfIssueLog : public QWidget {
public:
    using ReprintAction = std::function<void(const issued_documents::ReportExportLogEntry&)>;

    explicit PdfIssueLog(QWidget* parent = nullptr);

    void setReprintAction(ReprintAction action) { m_reprint = std::move(action); }
    void setIssueRegisterAction(std::function<void()> action) { m_issueRegister = std::move(action); }
    // Shows what `load` gives once it ends; until then the previous list stays (or "Loading" shows
    // when there is none). A newer load replaces an older one still running.
    void showLoad(QCoro::Task<QList<issued_documents::ReportExportLogEntry>> load);
    void setReprintRunning(bool running);
    void setIssueRegisterPreparing(bool preparing);

    // The filters, kept while the panel lives.
    const std::optional<QString>& selectedReportType() const { return m_selectedType; }
    bool currentIssuesOnly() const { return m_currentOnly; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutHeader();
    QCoro::Task<void> awaitLoad(QCoro::Task<QList<issued_documents::ReportExportLogEntry>> load,
                                quint64 generation);
    void rebuild();
    void rebuildHeader();
    QWidget* buildFilters(const QStringList& reportTypes, const std::optional<QString>& appliedType,
                          bool showRevisionChips);
    QWidget* buildBody();

    std::optional<QList<issued_documents::ReportExportLogEntry>> m_entries;
    bool m_loading = false;
    bool m_loadFailed = false;
    quint64 m_loadGeneration = 0;
    bool m_reprintRunning = false;
    bool m_preparingRegister = false;
    std::optional<QString> m_selectedType;
    bool m_currentOnly = false;
    ReprintAction m_reprint;
    std::function<void()> m_issueRegister;

    QBoxLayout* m_headerLayout = nullptr;
    QLabel* m_heading = nullptr;
    QPushButton* m_registerButton = nullptr;
    QLabel* m_countPill = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

} // namespace corvane::reports
