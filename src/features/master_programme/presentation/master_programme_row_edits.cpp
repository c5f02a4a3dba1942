// The row edits of the master programme page: start and completion dates, status, deletion and
// the authority to proceed. A dialog returns a choice, then the writes run in order; a failure
// names what failed and rolls nothing back.
#include "features/master_programme/presentation/master_programme_page_controller.h"

#include "core/state/provider_container.h"
#include "core/time/calendar.h"
#include "features/master_programme/data/master_programme_providers.h"
#include "features/master_programme/data/master_programme_statements.h"
#include "features/programme/data/programme_repository.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/data/programme_tasks_provider.h"
#include "features/master_programme/data/site_manager_cover_storage.h"
#include "features/master_programme/domain/master_programme_authority.h"
#include "features/programme/domain/programme_state_shift.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/data/projects_repository.h"

namespace corvane::master_programme {

namespace {

// The start date picker uses both bounds. The completion picker shares the upper one but takes the
// row's own start date as its lower bound.
const QDate kRowDatePickerFirst(2000, 1, 1);
const QDate kRowDatePickerLast(2100, 1, 1);

// An empty value, zero and a negative number all give false, so callers can treat "no value" and
// "nothing authorised" alike. The generic lambda works for whichever number type the variant
// holds.
bool isAboveZero(const std::optional<projects::ProjectNumber>& value) {
    return value && std::visit([](auto number) { return number > 0; }, *value);
}

// Reads a missing value as 0, for the branch of sumOf where at least one side is not a whole
// number.
double numberValue(const std::optional<projects::ProjectNumber>& value) {
    return value ? std::visit([](auto number) { return static_cast<double>(number); }, *value) : 0.0;
}

// Whole values add as whole numbers, so a sum of whole pounds is stored without a fraction.
projects::ProjectNumber sumOf(const std::optional<projects::ProjectNumber>& a,
                              const std::optional<projects::ProjectNumber>& b) {
    // A missing value counts as whole, so 12000 plus nothing remains the qint64 12000 and does not
    // turn into a fraction type.
    const auto whole = [](const std::optional<projects::ProjectNumber>& value) {
        return !value || std::holds_alternative<qint64>(*value);
    };
    // For example, 12000 and 500 give the qint64 12500, while 12000 and 500.5 fall through to the
    // double 12500.5. With both sides missing the result is a whole 0.
    if (whole(a) && whole(b)) {
        return (a ? std::get<qint64>(*a) : 0) + (b ? std::get<qint64>(*b) : 0);
    }
    return numberValue(a) + numberValue(b);
}

// The order of the list is the order of preference. The test is for presence and not for size, so
// a stored 0 wins over a later, larger value; with nothing present the result is empty.
template <typename T> std::optional<T> firstOf(std::initializer_list<std::optional<T>> values) {
    for (const std::optional<T>& value : values) {
        if (value) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

// Run after a write, so that the views fed by these providers stop showing the old project. Pass
// true for programmeTasks when the write also changed task dates. It uses the controller's
// members, so a coroutine must check self before calling it.
void MasterProgrammePageController::markProjectChanged(const QString& projectId, bool programmeTasks) {
    if (programmeTasks) {
        m_container.invalidate(programme::programmeTasksProvider(projectId));
    }
    m_container.invalidate(projects::projectProvider(projectId));
    m_container.invalidate(projects::projectsProvider);
    m_container.invalidate(companyMasterProgrammeProvider);
}

// Turns the chosen date into a number of days and applies that one shift to the stored programme
// state, the tasks, the project's dates and the site manager cover. With a start of 1 March and a
// completion of 30 June, choosing 15 March gives a shift of 14 and a completion of 14 July. The
// row is taken by value because the coroutine goes on using it after the caller's copy may have
// gone.
QCoro::Task<void> MasterProgrammePageController::editStartDate(MasterProgrammeProjectRow row) {
    QPointer<MasterProgrammePageController> self(this);
    // A copy, so that the callables outlive the controller if it is destroyed while a dialog is
    // open.
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    const QDate start = row.startDate();
    const std::optional<QDate> chosen =
        co_await dialogs.pickDate(m_page, start, kRowDatePickerFirst, kRowDatePickerLast,
                                  QStringLiteral("Choose the revised project start date"));
    // The order matters: m_page is a member, so it may be read only once self is known to be
    // alive. An empty choice means that no date was picked.
    if (!self || !m_page || !chosen) {
        co_return;
    }
    // Positive when the new date is later and negative when it is earlier, so one day earlier
    // gives -1.
    const int shift = static_cast<int>(start.daysTo(*chosen));
    if (shift == 0) {
        co_return;
    }
    const projects::Project project = row.project();
    const QDate newStart = *chosen;
    // Completion moves by the same number of days as the start, which keeps the project's length
    // unchanged.
    const QDate newCompletion = calendar::addDays(row.endDate(), shift);
    const ProgrammeMoveQuestion question{project.projectName, shift, newStart, newCompletion};
    const bool yes = co_await dialogs.confirmMove(m_page, question);
    if (!self || !m_page || !yes) {
        co_return;
    }
    // Owned here, so the writes finish even if the page goes while they run.
    const std::shared_ptr<programme::ProgrammeRepository> tasks = m_container.read(programme::programmeRepositoryProvider);
    const std::shared_ptr<projects::ProjectsRepository> projectsRepository =
        m_container.read(projects::projectsRepositoryProvider);
    // Holds the exception until after the self check below, because both the refresh and the
    // report need a live controller.
    std::exception_ptr failure;
    try {
        // The writes run one after another, and the first to throw skips those after it. The
        // project's own dates are written only once the state and the tasks have been shifted.
        const std::optional<QString> state = co_await programme::loadProgrammeStateJson(project.id);
        // A project without stored state skips this step, but its tasks and project dates are
        // still shifted.
        if (state && !state->trimmed().isEmpty()) {
            const QString moved = programme::shiftProgrammeStateJson(*state, shift);
            co_await programme::saveProgrammeStateJson(project.id, moved);
        }
        co_await tasks->shiftProjectDates(project.id, shift);
        projects::ProjectChanges changes;
        changes.projectStartDate = DateTime::fromDate(newStart);
        changes.proposedHandoverDate = DateTime::fromDate(newCompletion);
        changes.forecastHandoverDate = DateTime::fromDate(newCompletion);
        // The status is worked out against the new start date and written in the same update as
        // that date, so the two are stored together.
        changes.status = projects::alignedToStartDate(project.status, DateTime::fromDate(newStart));
        co_await projectsRepository->updateProject(project, changes);
        const QString workspaceId = project.workspaceId.value_or(QString());
        // Cover is saved under a workspace id, so a project without one skips this write, as does
        // a row with no cover periods.
        if (!workspaceId.isEmpty() && !row.siteManagerCoverPeriods().isEmpty()) {
            QList<SiteManagerCoverPeriod> cover;
            for (const SiteManagerCoverPeriod& period : row.siteManagerCoverPeriods()) {
                // Both ends shift together, so a period keeps its manager and its length.
                cover.append({period.managerName, calendar::addDays(period.startDate, shift),
                              calendar::addDays(period.endDate, shift)});
            }
            co_await saveSiteManagerCoverPeriods(cover, project.id, workspaceId);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Only self is checked here: the writes are over, and the rest needs the controller but not
    // the page.
    if (!self) {
        co_return;
    }
    // Also after a failure: part of the programme may have moved, and the page must show what
    // is stored now rather than the dates a second move would start from.
    markProjectChanged(project.id, true);
    if (failure) {
        report(QStringLiteral("Programme dates could not be moved. ") + failureText(failure));
        co_return;
    }
    report(programmeMovedReport(project.projectName, shift));
}

// Sets the completion date by hand, for rows without a detailed programme. Where there is one, its
// latest activity decides the date, so the method reports that and ends before opening the picker.
QCoro::Task<void> MasterProgrammePageController::editCompletionDate(MasterProgrammeProjectRow row) {
    if (row.hasProgramme()) {
        report(QStringLiteral("Completion is controlled by the latest activity end date in the detailed "
                              "project programme."),
               std::chrono::seconds(4));
        co_return;
    }
    QPointer<MasterProgrammePageController> self(this);
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    // The row's start date is the first date offered, which keeps the completion from being set
    // before the start.
    const std::optional<QDate> chosen =
        co_await dialogs.pickDate(m_page, row.endDate(), row.startDate(), kRowDatePickerLast,
                                  QStringLiteral("Choose the expected completion date"));
    if (!self || !m_page || !chosen) {
        co_return;
    }
    const projects::Project project = row.project();
    const std::shared_ptr<projects::ProjectsRepository> repository =
        m_container.read(projects::projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        // Both handover dates take the chosen day. The start date, status and tasks are left out
        // of the change, which is why the refresh below passes false.
        projects::ProjectChanges changes;
        changes.proposedHandoverDate = DateTime::fromDate(*chosen);
        changes.forecastHandoverDate = DateTime::fromDate(*chosen);
        co_await repository->updateProject(project, changes);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("Completion date could not be updated. ") + failureText(failure));
        co_return;
    }
    markProjectChanged(project.id, false);
    report(project.projectName + QStringLiteral(" expected completion set to ") +
           chosen->toString(QStringLiteral("dd MMM yyyy")) + QLatin1Char('.'));
}

// Asks for a status and writes it through updateStatus, which takes just the id and the new value
// and not a set of project changes.
QCoro::Task<void> MasterProgrammePageController::changeProjectStatus(MasterProgrammeProjectRow row) {
    QPointer<MasterProgrammePageController> self(this);
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    const projects::Project project = row.project();
    const std::optional<projects::ProjectStatus> chosen =
        co_await dialogs.projectStatus(m_page, project.status);
    // Choosing the status the project already has ends here, with no write and no report.
    if (!self || !m_page || !chosen || *chosen == project.status) {
        co_return;
    }
    const std::shared_ptr<projects::ProjectsRepository> repository =
        m_container.read(projects::projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        co_await repository->updateStatus(project.id, *chosen);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("Project status could not be updated. ") + failureText(failure));
        co_return;
    }
    markProjectChanged(project.id, false);
    report(project.projectName + QStringLiteral(" moved to ") + projects::projectStatusLabel(*chosen) +
           QLatin1Char('.'));
}

// Deletes the project after a confirmation. The name is copied out of the row beforehand, so the
// final report can still use it once the project is gone.
QCoro::Task<void> MasterProgrammePageController::deleteProject(MasterProgrammeProjectRow row) {
    QPointer<MasterProgrammePageController> self(this);
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    const projects::Project project = row.project();
    const bool yes = co_await dialogs.confirmDelete(m_page, project.projectName);
    if (!self || !m_page || !yes) {
        co_return;
    }
    const std::shared_ptr<projects::ProjectsRepository> repository =
        m_container.read(projects::projectsRepositoryProvider);
    // There are two ways to have no member: no value in m_member yet, which gives a null pointer,
    // or a value that is itself empty. Both reach the repository as an empty optional. It is read
    // after the confirmation, so it reflects the member at the moment of deletion.
    const auto* member = m_member.valueIfAny();
    const std::optional<permissions::WorkspaceMember> current = member ? *member : std::nullopt;
    std::exception_ptr failure;
    try {
        co_await repository->deleteProject(project.id, current);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("The project could not be deleted. ") + failureText(failure));
        co_return;
    }
    // Only the two lists are invalidated, without markProjectChanged, since the single project's
    // provider has nothing left to load.
    m_container.invalidate(projects::projectsProvider);
    m_container.invalidate(companyMasterProgrammeProvider);
    report(project.projectName + QStringLiteral(" was deleted."));
}

// Handles both outcomes of the PO status dialog. A removal is handed to
// removeMasterProgrammeAuthorisation; a new status may first ask for a job number and value, then
// updates the project and its financial statement.
QCoro::Task<void> MasterProgrammePageController::editPoStatus(MasterProgrammeProjectRow row) {
    QPointer<MasterProgrammePageController> self(this);
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    const projects::Project project = row.project();
    const programme::PurchaseOrderStatus current = programme::purchaseOrderStatusFromStored(project.purchaseOrderReference);
    // A removal entry is offered only for a value above 0, so a stored 0 counts as not held.
    const PurchaseOrderStatusChoices choices{current, isAboveZero(project.letterOfIntentValue),
                                             isAboveZero(project.purchaseOrderValue)};
    const std::optional<PurchaseOrderStatusAction> action =
        co_await dialogs.purchaseOrderStatus(m_page, choices);
    if (!self || !m_page || !action) {
        co_return;
    }
    // The variant tells the two kinds of choice apart: a string is a statement id to remove,
    // anything else is a status.
    if (const QString* statementId = std::get_if<QString>(&*action)) {
        co_await removeMasterProgrammeAuthorisation(project, *statementId);
        co_return;
    }
    const programme::PurchaseOrderStatus status = std::get<programme::PurchaseOrderStatus>(*action);
    if (status == current) {
        co_return;
    }
    // These start from the stored values, so whatever the dialog does not replace is written back
    // as it was. Going back to AwaitingPo therefore keeps both values.
    std::optional<QString> jobNumber = project.jobNumber;
    std::optional<projects::ProjectNumber> loi = project.letterOfIntentValue;
    std::optional<projects::ProjectNumber> po = project.purchaseOrderValue;
    // AwaitingPo needs no figure, so the value dialog is skipped. Cancelling that dialog abandons
    // the status change as well, as nothing has been written yet.
    if (status != programme::PurchaseOrderStatus::AwaitingPo) {
        const AuthorisationKind kind = status == programme::PurchaseOrderStatus::LoiReceived
                                           ? AuthorisationKind::LetterOfIntent
                                           : AuthorisationKind::PurchaseOrder;
        const std::optional<AuthorisedValueEntry> entry =
            co_await dialogs.authorisedValue(m_page, project, kind);
        if (!self || !m_page || !entry) {
            co_return;
        }
        // The entry replaces the job number and one of the two values, picked by kind; the other
        // value keeps its stored figure and still counts in the sum below.
        jobNumber = entry->jobNumber;
        (kind == AuthorisationKind::LetterOfIntent ? loi : po) = entry->value;
    }
    // The contract value is the LOI and PO together: a stored LOI of 20000 and an entered PO of
    // 80000 give 100000. If the sum is not above 0, the contract value stays as stored.
    const projects::ProjectNumber sum = sumOf(loi, po);
    const std::optional<projects::ProjectNumber> contract =
        isAboveZero(sum) ? std::optional(sum) : project.contractValue;
    // Keeps the figure from before this change. It reads the stored project and not the new po or
    // contract: with no tender sum, a contract value of 90000 and a new total of 95000, the tender
    // becomes 90000. Later edits then find it set and leave it alone.
    const std::optional<projects::ProjectNumber> tender =
        firstOf({project.originalTenderSum, project.contractValue, project.purchaseOrderValue});

    const std::shared_ptr<projects::ProjectsRepository> repository =
        m_container.read(projects::projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        projects::ProjectChanges changes;
        changes.purchaseOrderReference = purchaseOrderStatusStoredText(status);
        changes.jobNumber = jobNumber;
        changes.letterOfIntentValue = loi;
        changes.purchaseOrderValue = po;
        changes.contractValue = contract;
        changes.originalTenderSum = tender;
        co_await repository->updateProject(project, changes);
        // The statement is written after the project, so it is not touched if the project update
        // throws. The test on loi guards the dereference below. AwaitingPo matches neither branch
        // and leaves the statements as they are.
        if (status == programme::PurchaseOrderStatus::LoiReceived && loi) {
            const Json statement =
                authorisationStatementJson(QString::fromLatin1(kLoiStatementId), QStringLiteral("LOI works"),
                                           *loi, QStringLiteral("loi"));
            co_await upsertMasterProgrammeFinancialStatement(project.id, statement);
        } else if (status == programme::PurchaseOrderStatus::PoReceived && po) {
            // Uses the entered PO value alone and not the combined contract value.
            const Json statement = authorisationStatementJson(
                QString::fromLatin1(kPoStatementId), QStringLiteral("Main works"), *po, QStringLiteral("po"));
            co_await upsertMasterProgrammeFinancialStatement(project.id, statement);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("PO status could not be updated. ") + failureText(failure));
        co_return;
    }
    markProjectChanged(project.id, false);
    report(project.projectName + QStringLiteral(" is now ") + purchaseOrderStatusLabel(status) +
           QStringLiteral(". Project status will move to Active on its start-on-site date."));
}

// Removes one of the two authorisations and works out status and contract value from the one that
// remains. It asks for its own confirmation, and takes project and id by value so that they last
// across the awaits.
QCoro::Task<void> MasterProgrammePageController::removeMasterProgrammeAuthorisation(projects::Project project,
                                                                                    QString statementId) {
    QPointer<MasterProgrammePageController> self(this);
    const MasterProgrammeRowDialogs dialogs = m_dialogs.rowEdits;
    // Any id other than the LOI one is treated as the PO, in the wording, the cleared value and
    // the new status.
    const bool removingLoi = statementId == QLatin1String(kLoiStatementId);
    const QString kind = removingLoi ? QStringLiteral("LOI") : QStringLiteral("PO");
    const bool yes = co_await dialogs.confirmAuthorisationRemoval(m_page, kind);
    if (!self || !m_page || !yes) {
        co_return;
    }
    // The value that stays: removing the LOI leaves the PO, and the other way round.
    const std::optional<projects::ProjectNumber> remaining =
        removingLoi ? project.purchaseOrderValue : project.letterOfIntentValue;
    // With an LOI of 20000 and a PO of 80000, removing the LOI gives PoReceived and a contract
    // value of 80000, while removing the PO gives LoiReceived and 20000. If the other value is
    // missing or 0, the status goes back to AwaitingPo.
    programme::PurchaseOrderStatus status = programme::PurchaseOrderStatus::AwaitingPo;
    if (isAboveZero(remaining)) {
        status = removingLoi ? programme::PurchaseOrderStatus::PoReceived : programme::PurchaseOrderStatus::LoiReceived;
    }
    // With nothing left, the contract value returns to the original tender sum, which editPoStatus
    // preserved, or stays as stored if there is none.
    const std::optional<projects::ProjectNumber> contract =
        isAboveZero(remaining) ? remaining : firstOf({project.originalTenderSum, project.contractValue});

    const std::shared_ptr<projects::ProjectsRepository> repository =
        m_container.read(projects::projectsRepositoryProvider);
    std::exception_ptr failure;
    try {
        projects::ProjectChanges changes;
        // Exactly one of the two flags is true, so the other authorisation's value is not cleared.
        changes.clearLetterOfIntentValue = removingLoi;
        changes.clearPurchaseOrderValue = !removingLoi;
        changes.contractValue = contract;
        changes.purchaseOrderReference = purchaseOrderStatusStoredText(status);
        co_await repository->updateProject(project, changes);
        // Runs after the project update and only if that succeeded, so a failed update leaves the
        // statement in place.
        co_await removeFinancialStatementFromProjectJson(project.id, statementId);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        report(QStringLiteral("PO status could not be updated. ") + failureText(failure));
        co_return;
    }
    markProjectChanged(project.id, false);
    report(kind + QStringLiteral(" and its dashboard row were removed."));
}

} // namespace corvane::master_programme
