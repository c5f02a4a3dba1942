#pragma once

#include "features/commercial/domain/commercial_breakdown_edits.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/actions/domain/project_action_item.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/projects/domain/project.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class ProviderContainer;
class ScheduledCall;
} // namespace corvane

namespace corvane::commercial {

class CommercialStatementWatch;

// The state of the Financial Statement page of one project, without its window: the statement
// it holds, where that came from and whether the backend has it. Every edit is written at once
// as the device's draft and saved to the backend 650 ms after the last one, under the revision
// it was read at; while the page holds exactly what the backend holds, changes made elsewhere
// (the live watch, the background sync's refresher) replace its copy.
//
// Registers itself with BackgroundSync (a draft guard and a refresher) once a statement is
// loaded; close() (or destruction) drops that, the save timer and the watch. Saves that are
// under way when it closes still finish; their coroutines hold nothing of the controller.
class CommercialPageController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{650};

    struct Options {
        // Whether the page is the window's top page with nothing over it; none: only no modal
        // dialog may be open.
        std::function<bool()> isOnTop;
    };

    // `container` must outlive the controller (it is the application's).
    CommercialPageController(ProviderContainer& container, QString projectId, Options options = {},
                             QObject* parent = nullptr);
    ~CommercialPageController() override;

    const QString& projectId() const { return m_projectId; }
    const CommercialStatement& statement() const { return m_statement; }
    const std::optional<QString>& loadedProjectId() const { return m_loadedProjectId; }
    bool isLoading() const { return m_loading; }
    bool isRefreshing() const { return m_refreshing; }
    bool isSaving() const { return m_saving; }
    bool isInSync() const { return m_inSync; }
    bool isOpen() const { return m_open; }
    bool hasPendingSave() const { return m_saveTimer != nullptr; }
    const std::optional<QString>& lastAppliedText() const { return m_lastAppliedText; }
    const std::optional<QString>& selectedFinancialStatementId() const { return m_selectedStatementId; }
    // Why the document last chosen to show could not be read; while set nothing is shown,
    // edited, drafted or saved, and the draft guard stays clear.
    const std::optional<QString>& readError() const { return m_readError; }
    // The refusal of the last save when the stored statement had moved on; cleared by a save
    // that succeeds and by reloadLatest().
    const std::optional<QString>& conflictText() const { return m_conflictText; }
    // A save that found no backend, kept on the device and waiting for the background pass to
    // send it (also when the page opened from that draft); ends with the next edit or save and
    // once it is sent.
    bool isKeptOnComputer() const;
    // What the page shows is the device's: opened from it, or the last read, the live stream or a
    // save found no backend. Ends when the backend answers the page again.
    bool showsDeviceCopy() const { return m_showsDeviceCopy; }
    // What the draft guard reports: a save running, or edits the backend does not hold and that
    // are not kept on the device to be sent.
    bool hasUnsavedWork() const;

    // A foreground load (the page's, on every build with its project) opens the project's
    // statement once: the draft, else the device's copy at once, else the backend's (waited
    // for); a load opened from the device's copy then asks the backend at once. A background
    // load (the refresher, the watch) replaces the statement only while canRefreshStatement()
    // holds, before and after its wait. Loads never overlap.
    QCoro::Task<void> ensureLoaded(projects::Project project, bool background = false,
                                   std::optional<QString> remoteSource = std::nullopt);
    // Open, not saving, in sync (or showing an unreadable document), no editable text focused
    // and the page on top. Never while a save kept on the device waits: a refresh would drop it.
    bool canRefreshStatement() const;

    // Marks the statement unsaved, writes the draft at once and (re)starts the save timer.
    void scheduleSave(QString projectId, std::optional<QString> workspaceId);
    // One save at a time: a call while one runs does nothing, and the running one saves again
    // when the statement changed meanwhile. The draft goes only after a save with no edit during
    // it. A failure keeps the draft and the edits and reports "Financial Statement could not be
    // saved: " and the error through messageRequested.
    QCoro::Task<void> saveNow(QString projectId, std::optional<QString> workspaceId);
    // The save button: saveNow for the loaded project.
    void save();
    // Drops the draft and the edits and opens the backend's statement afresh; nothing while a
    // save runs.
    QCoro::Task<void> reloadLatest();

    // The page's edits. Each changes the statement, marks it unsaved, redraws and schedules the
    // save; none does anything before a statement is shown or while it could not be read.
    void selectFinancialStatement(std::optional<QString> statementId);
    void addLine(CommercialSectionType section);
    void deleteLine(CommercialSectionType section, qint64 lineId);
    void updateLine(CommercialSectionType section, qint64 lineId, std::function<void(CommercialLine&)> change);
    void submitContractorReply(CommercialSectionType section, qint64 lineId, QString reply);
    // The cost breakdown dialog's result on the line; false when the line is gone or nothing
    // may be edited.
    bool applyCommercialBreakdown(CommercialSectionType section, qint64 lineId, const CommercialBreakdownResult& result);
    // The variation evidence dialog's two lists on the variation; false when the line is gone or
    // nothing may be edited.
    bool applyVariationEvidence(qint64 lineId, std::vector<CommercialBreakdownAttachment> breakdowns,
                                std::vector<CommercialBreakdownAttachment> approvals);
    // The allocation dialog's list as the variation's whole CVR allocations; false when the line
    // is gone or nothing may be edited.
    bool applyCvrAllocations(qint64 lineId, std::vector<CommercialCvrAllocation> allocations);
    // A site variation taken in as a new variation line, in the statement its tag names (else
    // the selected or first); returns the line's id and its label ("Variation item n"), none when
    // nothing may be edited.
    struct HandedOverLine {
        qint64 lineId = 0;
        QString label;
    };
    std::optional<HandedOverLine> addVariationFromAction(const actions::ProjectActionItem& record);
    // Takes a handed-over line out again (its save failed); the draft is rewritten without it.
    void withdrawVariation(qint64 lineId);
    // Whether the statement the backend last accepted from this page holds that variation line.
    bool storedStatementHoldsVariation(qint64 lineId) const;
    // A sent review link's entry added to the statement's issue log; false when nothing may be
    // edited.
    bool appendIssueLogEntry(CommercialIssueLogEntry entry);
    void setVatRate(QString text);
    void addValuationEntry();
    void updateValuationEntry(qint64 entryId, std::function<void(CommercialValuationEntry&)> change);
    void removeValuationEntry(qint64 entryId);
    // The financial statement dialog's results: an added statement becomes the selected one; an
    // edited one replaces the statement of its id; a deleted one goes with its lines and
    // entries, the selection moving to the first remaining statement when it was selected.
    void addFinancialStatement(ProjectFinancialStatement statement);
    void replaceFinancialStatement(ProjectFinancialStatement statement);
    void deleteFinancialStatement(QString statementId);

    // A returned workbook's answers, written into the statement's own lines by `apply`, then
    // `statementId` selected; false when nothing may be edited.
    bool applyClientWorkbookAnswers(const std::function<void()>& apply, QString statementId);

    // The statement narrowed to the selected named statement; its records are the statement's own.
    CommercialStatement statementForSelectedFinancialStatement() const;

    // Leaves the background sync, cancels the save timer (a save still waiting on it is not
    // sent; the draft keeps its edits) and ends the watch. Idempotent.
    void close();

signals:
    // The state changed: the page redraws.
    void changed();
    // A transient message for the page to show.
    void messageRequested(const QString& text);

private:
    bool canEdit() const;
    void edited();
    void applySource(const std::optional<QString>& source, bool fromDraft);
    void registerWithBackgroundSync();
    void watchRemoteStatement();
    static QCoro::Task<void> checkBackend(QPointer<CommercialPageController> controller);
    void noteBackendReached(bool reached);
    void onRemoteStatement(const QString& text);
    static QCoro::Task<void> refreshInBackground(QPointer<CommercialPageController> controller);
    QCoro::Task<void> load(projects::Project project, bool background, std::optional<QString> remoteSource,
                           bool skipDeviceCopies);

    ProviderContainer& m_container;
    QString m_projectId;
    Options m_options;
    std::optional<projects::Project> m_project;

    CommercialStatement m_statement = CommercialStatement::blank();
    std::optional<QString> m_loadedProjectId;
    bool m_loading = false;
    bool m_refreshing = false;
    std::optional<QString> m_lastAppliedText;
    bool m_saving = false;
    bool m_inSync = false;
    // The blank statement of a project that has none stored, not edited here: nothing to save.
    bool m_untouchedBlank = false;
    bool m_keptOnComputer = false;
    bool m_showsDeviceCopy = false;
    bool m_checkingBackend = false;
    std::unique_ptr<ScheduledCall> m_saveTimer;
    std::unique_ptr<CommercialStatementWatch> m_watch;
    std::optional<QString> m_selectedStatementId;

    std::optional<QString> m_readError;
    std::optional<QString> m_conflictText;
    bool m_open = true;
    bool m_registered = false;
};

} // namespace corvane::commercial
