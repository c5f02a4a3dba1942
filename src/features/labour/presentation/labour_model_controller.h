#pragma once

#include "core/async/shared_future.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/labour/domain/labour_extensions.h"
#include "features/labour/domain/labour_model.h"
#include "features/labour/domain/labour_programme_calendar.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {
class ProviderContainer;
class ScheduledCall;
} // namespace corvane

namespace corvane::labour {

struct LabourModelControllerOptions {
    // Where the watched labour model lives: invalidated after every save so other screens fetch
    // it again. None in tests that do not watch it.
    ProviderContainer* container = nullptr;
    // The page's widget: the editors open over it.
    QPointer<QWidget> window;
    // Stands in for the budget rates dialog (editCommercialRates) the week editor opens first for
    // an overrun week of a role without rates.
    std::function<QCoro::Task<void>(QString roleId, QString statementId)> editRates;
};

// The state of the labour model page of one project, without its window: the model being edited,
// the project's statements, the programme's calendar and the workspace's team plan, one load of
// all of them, and the autosave. Every edit of the model is made in place (editableModel()) and
// followed by changed(), which saves 700 ms after the last edit; saves never overlap, and a
// change made during one is written by a follow-up that starts as it ends. Each save writes a
// deep copy taken at its start.
//
// A model the backend could not give (a stand-in from the device's copy or the blank model) is
// written only after a user's change or Save: what the load itself adjusts on it stays unsaved.
//
// Timers run on Clock::instance(). Destroying the controller (or close()) ends the timer and
// stores an unsaved model after the save in flight, ignoring failures.
class LabourModelController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSaveDelay{700};

    using Options = LabourModelControllerOptions;

    LabourModelController(QString projectId, bool commercial, Options options = {}, QObject* parent = nullptr);
    ~LabourModelController() override;

    const QString& projectId() const { return m_projectId; }
    bool isCommercial() const { return m_commercial; }
    const std::optional<ProjectLabourModel>& model() const { return m_model; }
    // The model when one is held; call changed() after changing it.
    ProjectLabourModel* editableModel() { return m_model ? &*m_model : nullptr; }
    const std::vector<commercial::ProjectFinancialStatement>& statements() const { return m_statements; }
    const std::optional<QString>& statementId() const { return m_statementId; }
    // The selected statement, "project-statement" when none.
    QString shownStatementId() const;
    void selectStatement(const QString& statementId);
    // The week of the commercial actual-labour log; none for all weeks.
    const std::optional<QString>& actualWeekKey() const { return m_actualWeekKey; }
    void setActualWeekKey(std::optional<QString> weekKey);
    const LabourProgrammeCalendar& calendar() const { return m_calendar; }
    const QList<team_sheet::TeamSheetAssignment>& teamSheetAssignments() const {
        return m_teamSheetAssignments;
    }
    const QList<team_sheet::TeamSheetOperative>& teamSheetOperatives() const { return m_teamSheetOperatives; }

    bool isLoading() const { return m_loading; }
    bool hasLoadError() const { return m_loadError.has_value(); }
    // The views take no input while a load runs or after one failed.
    bool isLocked() const { return m_loading || m_loadError.has_value(); }
    bool isSaving() const { return m_saving; }
    bool isSaved() const { return m_saved; }
    bool hasPendingSave() const { return m_saveTimer != nullptr; }
    int revision() const { return m_revision; }
    bool isExportingPdf() const { return m_exportingPdf; }
    void setExportingPdf(bool exporting);

    // The load of every source, once per page life and again after retry(): the cached picture
    // first, then the model, the statement, the programme and the team plan of the project's
    // workspace (else `activeWorkspaceId`) in parallel; the operational view rebases its planning
    // weeks on a programme, the commercial one prepares the first statement and imports the team
    // plan up to this week. A model the load changed is saved after kSaveDelay.
    QCoro::Task<void> ensureLoaded(projects::Project project, std::optional<QString> activeWorkspaceId);
    // After a failed load: drops the error (and a model shown locked) so the next load runs.
    void retry();

    // After every edit of the model: marks it unsaved and (re)starts the save delay.
    void changed();
    // Saves now, or once more after the running save. `announce` (the Save button) tells the user
    // when no follow-up is due; failures are told through messageRequested, never thrown.
    QCoro::Task<void> save(bool announce = false);

    // The editors both views open (labour_model_editing.cpp); a change ends in changed(), and an
    // answer is dropped when the page has gone meanwhile.
    // One role's operatives and days in one week: its operational weeks, or in the commercial
    // view its commercial plan or, after the statement's baseline, its overrun weeks (rates first).
    QCoro::Task<void> editWeek(QString roleId, QDate weekStart, std::optional<LabourExtensionProposal> proposal = {});
    // A labour type named in the labour type dialog; a blank name or Cancel adds nothing.
    QCoro::Task<void> addRole();
    // The role's budget rates for the statement through the rates dialog.
    QCoro::Task<void> editCommercialRates(QString roleId, QString statementId);

    // Cancels the save delay; an unsaved model is stored after the save in flight. Idempotent;
    // the destructor calls it.
    void close();

    // The workspace's title defaults for the operational PDF; the built-in ones for a missing,
    // blank or unreadable text. A failure of the load itself reaches the caller.
    static QCoro::Task<programme::ProgrammeTitleDefaults> loadLabourDefaults(std::optional<QString> workspaceId);

signals:
    void redrawRequested();
    // A transient message for the page's snack bar (shown 4 s).
    void messageRequested(const QString& text);

private:
    struct Loaded;
    void takeCachedPicture(const projects::Project& project);
    void scheduleSave(std::chrono::milliseconds delay);
    QCoro::Task<void> runSave(bool announce);

    QString m_projectId;
    bool m_commercial = false;
    Options m_options;

    std::optional<ProjectLabourModel> m_model;
    std::vector<commercial::ProjectFinancialStatement> m_statements;
    std::optional<QString> m_statementId;
    std::optional<QString> m_actualWeekKey;
    LabourProgrammeCalendar m_calendar;
    QList<team_sheet::TeamSheetAssignment> m_teamSheetAssignments;
    QList<team_sheet::TeamSheetOperative> m_teamSheetOperatives;
    bool m_loading = false;
    std::optional<QString> m_loadError;
    bool m_saving = false;
    bool m_saved = true;
    bool m_saveAgain = false;
    bool m_exportingPdf = false;
    int m_revision = 0;
    // The model came from a fallback and nobody has changed or saved it since.
    bool m_untouchedFallback = false;
    std::unique_ptr<ScheduledCall> m_saveTimer;
    SharedFuture<void> m_saveInFlight;
    bool m_open = true;
};

// Whether the last save of a closed page is still under way (tests wait for it before they end).
bool hasRunningFinalLabourSaves();

} // namespace corvane::labour
