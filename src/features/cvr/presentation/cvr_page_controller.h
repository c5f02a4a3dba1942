#pragma once

#include "core/async/shared_future.h"
#include "core/json/json.h"
#include "features/cvr/data/cvr_project_payload.h"
#include "features/cvr/domain/cvr_financial_position.h"
#include "features/cvr/domain/cvr_programme_sources.h"
#include "features/cvr/domain/cvr_record.h"
#include "features/labour/domain/labour_model.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {
class ScheduledCall;
}

namespace corvane::commercial {
class CommercialStatementWatch;
}

namespace corvane::cvr {

enum class CvrTransferKind;
enum class CvrHistoryKind;

// The state of the CVR page of one project, without its window: the statement document and its
// CVR records, the record on screen (the open record of the selected statement, a blank one not
// stored yet, or a closed snapshot) and its working life. Every edit of the open record is made in
// place (openRecord()) and followed by changed(), which saves 900 ms after the last edit; at most
// one save runs, and an edit made during it is written by that same save once its write ends.
// Changes made elsewhere arrive through the statement document's live watch: taken over while
// everything is saved, only warned about while edits are unsaved.
//
// Timers run on Clock::instance(); dialogs come through Options. Destroying the controller (or
// close()) ends the timer and the watch and stores unsaved edits after the save in flight; a
// record never edited on the page (a blank first set-up dismissed) is not stored, so it is offered
// again.
class CvrPageController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{900};

    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(CorvaneDatePickerOptions)>;
    // Given the title and the text; true to go ahead.
    using Confirmation = std::function<QCoro::Task<bool>(QString, QString)>;

    struct Options {
        // The page's widget: the dialogs open over it, and the last save on closing shows its
        // failure on its window's snack bar.
        QPointer<QWidget> window;
        // Stand-ins for the shared date picker and the close-period confirmation.
        DatePicker pickDate;
        Confirmation confirmClosePeriod;
    };

    explicit CvrPageController(QString projectId, Options options = {}, QObject* parent = nullptr);
    ~CvrPageController() override;

    const QString& projectId() const { return m_projectId; }
    // None until the first load ends.
    const std::optional<CvrProjectPayload>& payload() const { return m_payload; }
    const std::optional<CvrRecord>& record() const { return m_record; }
    // The record on screen when it may be edited (open); nullptr otherwise. Call changed() after
    // changing it.
    CvrRecord* openRecord();
    bool isRecordClosed() const { return m_record && m_record->closedAt.has_value(); }
    const std::optional<QString>& programmeStateJson() const { return m_programmeStateJson; }
    // The project's labour model document as loaded; empty while none could be read.
    const Json& labourModel() const { return m_labourModel; }
    const QString& selectedStatementId() const { return m_selectedStatementId; }
    bool isLoading() const { return m_loading; }
    // Why the first load failed; it is not tried again on this page.
    const std::optional<QString>& loadError() const { return m_loadError; }
    bool isSaving() const { return m_saving; }
    bool isSaved() const { return m_saved; }
    bool hasPendingSave() const { return m_saveTimer != nullptr; }
    int editGeneration() const { return m_editGeneration; }
    bool risksExpanded() const { return m_risksExpanded; }
    bool costSummaryExpanded() const { return m_costSummaryExpanded; }
    void toggleRisksExpanded();
    void toggleCostSummaryExpanded();

    // The first load, once per page: the statement document and the programme, the first named
    // statement (or "combined-project") and its stored open record or a blank one, brought in
    // line with its sources; then the live watch starts.
    QCoro::Task<void> ensureLoaded(projects::Project project);

    // After every edit of the open record: marks it unsaved and (re)starts the save delay.
    void changed();
    // Stores the open record; while a save runs, waits for that one. Failures are reported
    // through messageRequested, never thrown.
    QCoro::Task<void> save();

    // Shows another statement's live record (or a blank one), saving unsaved edits first.
    QCoro::Task<void> selectStatement(QString statementId);
    // Shows the period of that key (cvrPeriodKey), saving unsaved edits of the live one first.
    QCoro::Task<void> selectPeriod(QString periodKey);
    // The records of the selected statement's period list: one live entry (the record on screen
    // when it is open), then the closed ones, latest period first.
    QList<CvrRecord> periodRecordsForSelectedStatement() const;
    // Asks for the live record's reporting date; a day a closed period of the statement ends on is
    // refused.
    QCoro::Task<void> pickPeriod();
    // Asks, saves, closes the live period and shows the next one.
    QCoro::Task<void> closeCurrentPeriod(QMap<QString, double> approvedClientVariationsByLineId,
                                         CvrFinancialPosition financialPosition,
                                         QMap<QString, double> programmeProgressByLineId,
                                         double approvedVariationTotal);

    // Saves, then builds the workbook of the record on screen (a closed one from the values kept
    // at close) and offers it for saving; the outcome is told through messageRequested, nothing
    // when the save dialog is cancelled. Defined in cvr_excel_download.cpp.
    QCoro::Task<void> downloadExcel(projects::Project project);

    // Shaping the open record; each change ends in changed(), and a dialog's answer is dropped when
    // the page has gone meanwhile. Nothing happens for a closed record.
    // Appends a summary named in the dialog; an empty name adds nothing.
    QCoro::Task<void> addSection();
    // Renames it to the name given, unless that is empty or unchanged.
    QCoro::Task<void> renameSection(CvrSectionDefinition section);
    // step -1 moves it up, +1 down; a move beyond either end does nothing.
    void moveSection(const CvrSectionDefinition& section, int step);
    // After confirmation removes each of its lines as removeCvrLine does, then the summary.
    QCoro::Task<void> removeSection(CvrSectionDefinition section);
    // Appends an empty line to the section.
    void addLine(const CvrSectionDefinition& section);
    // After confirmation removes it as removeCvrLine does.
    QCoro::Task<void> removeLine(CvrCostLine line);
    // Brings the record in line with its sources and says how many programme trades that added.
    void refreshProgrammeTrades();
    // Offers the open CVRs of the other projects of `projects` (the workspace's project list) and
    // copies the chosen one's preliminaries headings, or its whole structure in place of the
    // record on screen. A project whose CVRs cannot be read is left out of the offer.
    QCoro::Task<void> duplicate(projects::Project project, QList<projects::Project> projects, bool prelimsOnly = false);

    // Transfers and contra-charges between the open record's lines (cvr_page_transfers.cpp). The
    // page offers them only for an open record of two lines or more; each ends in changed() when
    // the ledger took the entry, or says why it was refused.
    // The menu, then the dialog chosen there.
    QCoro::Task<void> showTransfersMenu();
    // A new entry, or with `existing` (an entry of the record) its amendment.
    QCoro::Task<void> showBudgetTransfer(std::optional<CvrBudgetTransfer> existing = std::nullopt);
    QCoro::Task<void> showIncomeTransfer(std::optional<CvrIncomeTransfer> existing = std::nullopt);
    QCoro::Task<void> showContraCharge(std::optional<CvrContraCharge> existing = std::nullopt);
    // Lists every entry; amend closes it and opens the entry's dialog, delete asks first.
    QCoro::Task<void> showTransferRegister();

    // The dated histories of one line of the open record (cvr_page_histories.cpp); each completes
    // when its dialog has closed, and every entry added or removed ends in changed().
    QCoro::Task<void> showCostHistory(CvrCostLine line);
    QCoro::Task<void> showApprovedChangeHistory(CvrCostLine line);
    QCoro::Task<void> showClientVariationHistory(CvrCostLine line);
    // The accrual and forecast to complete the programme's progress suggests for the line, each
    // unless the user has set it by hand.
    void refreshSuggestedAccrual(CvrCostLine& line) const;

    // The workspace's report defaults for the workbook; the built-in ones for a blank, unreadable
    // or non-object record.
    static QCoro::Task<programme::ProgrammeTitleDefaults> loadCvrDefaults(std::optional<QString> workspaceId);

    // Cancels the save delay and the watch; unsaved edits of the open record are stored after the
    // save in flight. Idempotent; the destructor calls it.
    void close();

    // What the loaded page calls; defined in cvr_page_operations.cpp.
    const CvrTradeProgress& tradeProgress() const { return m_tradeProgress; }
    // Runs a failed first load again; nothing while one has not failed.
    QCoro::Task<void> retryLoad(projects::Project project);
    // The open record's proposed margin, then changed().
    void setProposedMargin(double percent);
    // The risk and opportunity editor for `entry` of the open record, or for a new item of
    // `initialType`; an accepted result is applied in place (an edit keeps its place), then
    // changed(). Nothing is applied when the page has gone meanwhile.
    QCoro::Task<void> editRiskOpportunity(std::optional<CvrRiskOpportunity> entry,
                                          CvrRiskOpportunityType initialType = CvrRiskOpportunityType::risk);
    // Takes the item out of the open record at once.
    void removeRiskOpportunity(const QString& id);
    void renameLine(const QString& lineId, const QString& description);
    void agreeContraCharge(const QString& chargeId);

signals:
    // The state changed: the page redraws.
    void redrawRequested();
    // A transient message for the page's snack bar (shown 4 s).
    void messageRequested(const QString& text);
    // A save reached the backend: what reads the statement is stale.
    void recordSaved();

private:
    bool isShown() const { return m_open; }
    QWidget* dialogParent() const { return m_options.window; }
    void bringInLine(CvrRecord& record) const;
    void refreshWorkCompleted(CvrRecord& record) const;
    void watchRemoteStatement();
    void onRemoteStatement(const QString& text);
    QCoro::Task<void> takeRemoteStatement();
    QCoro::Task<void> performSave();
    QCoro::Task<void> runSave(quint64 token);

    // Transfers and histories (cvr_page_transfers.cpp, cvr_page_histories.cpp).
    QCoro::Task<void> editTransfer(CvrTransferKind kind, std::optional<QString> existingId);
    QCoro::Task<void> showLineHistory(CvrHistoryKind kind, QString lineId);
    // Labour lines (cvr_page_labour.cpp): the labour model loaded beside the statement and the
    // programme, and the labour step that follows the source sync.
    void takeLabourModel(std::optional<labour::ProjectLabourModel> model, const projects::Project& project);
    void syncLabourLines(CvrRecord& record) const;

    QString m_projectId;
    Options m_options;

    std::optional<CvrProjectPayload> m_payload;
    std::optional<CvrRecord> m_record;
    std::optional<QString> m_programmeStateJson;
    CvrTradeProgress m_tradeProgress;
    Json m_labourModel = Json::object();
    // None while the labour model could not be read: the stored labour lines are then kept as
    // they are rather than rewritten from a stand-in model.
    std::optional<labour::ProjectLabourModel> m_projectLabourModel;
    std::optional<projects::Project> m_labourProject;
    QString m_selectedStatementId;
    bool m_loadStarted = false;
    bool m_loading = false;
    std::optional<QString> m_loadError;
    bool m_saving = false;
    bool m_closingPeriod = false;
    bool m_saved = false;
    // Why the last save failed; cleared when a save starts.
    std::optional<QString> m_lastSaveFailure;
    bool m_risksExpanded = false;
    bool m_costSummaryExpanded = false;
    int m_editGeneration = 0;
    // The edit generation when the record on screen was put there: a record closed unedited
    // since (a blank first set-up dismissed) is not stored.
    int m_generationShown = 0;
    std::unique_ptr<ScheduledCall> m_saveTimer;
    SharedFuture<void> m_saveInFlight;
    quint64 m_saveToken = 0;
    // The revision this page's own last write gave: its echo on the watch is no change elsewhere.
    std::optional<QString> m_ownRevision;
    // The stored version last warned about while unsaved: the stream can tell one change twice.
    std::optional<QString> m_warnedRevision;
    std::unique_ptr<commercial::CommercialStatementWatch> m_watch;
    bool m_open = true;
};

// Names a record within its statement: "live" for an open one, else "closed:" + its period ending
// + ":" + its closed_at, both as ISO-8601 text.
QString cvrPeriodKey(const CvrRecord& record);

// The text a failure is shown with after the page's prefixes: the error's own message.
QString cvrFailureText(std::exception_ptr error);

// Whether the last save of a closed page is still under way (tests wait for it before they end).
bool hasRunningFinalCvrSaves();

} // namespace corvane::cvr
