/*
 * Saves what was changed on the programme update screen: percentages, date moves and photos. The
 * programme document is written first, then a closed site record is created that describes the
 * changes and carries a snapshot of the programme as just saved. The two writes are separate, so
 * the shared screen state remembers which moves and follow-on shifts the document already holds,
 * and a retry after a failed record does not apply them again. The save reports whether the screen
 * may close.
 */
#include "features/mobile/data/mobile_programme_update.h"

#include "core/state/provider_container.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_site_reports.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/programme/data/programme_state_provider.h"
#include "features/programme/data/programme_state_storage_shared.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/domain/programme_progress_calculation.h"

#include <QDebug>
#include <QWidget>

#include <cmath>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

const QString kSaveFailed =
    QStringLiteral("The programme update could not be saved. Check the connection and try again.");

QString shortDate(const QDate& date) {
    return mobileShortDate(DateTime::fromDate(date));
}

// All eight values go in through one call, which replaces the markers in a single pass, so a "%1"
// typed into a reason or task name stays as typed.
QString adjustmentLine(const MobileProgrammeDateAdjustment& adjustment) {
    return QStringLiteral("%1: %2. Dates adjusted from %3 - %4 to %5 - %6. Responsibility: %7. Reason: %8")
        .arg(adjustment.taskName, programmeDateMovementSummary(adjustment), shortDate(adjustment.oldStart),
             shortDate(adjustment.oldEnd), shortDate(adjustment.newStart), shortDate(adjustment.newEnd),
             adjustment.responsibility, adjustment.reason);
}

// Keeps the moves that no earlier attempt has put through, in their screen order; on a first save
// that is all of them.
QList<MobileProgrammeDateAdjustment> unwritten(const MobileProgrammeUpdateState& state) {
    QList<MobileProgrammeDateAdjustment> pending;
    for (const MobileProgrammeDateAdjustment& adjustment : state.screen.direct) {
        if (!state.written.contains(mobileProgrammeAdjustmentKey(adjustment))) {
            pending.append(adjustment);
        }
    }
    return pending;
}

} // namespace

// The row id alone would not do, as one row can be moved more than once; the microsecond time
// tells the moves apart, as in "t7|1700000000000000".
QString mobileProgrammeAdjustmentKey(const MobileProgrammeDateAdjustment& adjustment) {
    return adjustment.taskId + QStringLiteral("|") +
           QString::number(adjustment.adjustedAt.microsecondsSinceEpoch());
}

// The screen's value is fractional and is rounded half away from zero, so 42.5 shows as 43. A row
// without an entry there shows its stored percentage.
int mobileProgrammeShownActual(const MobileProgrammeUpdateState& state, const MobileProgrammeTask& row) {
    const auto shown = state.progress.constFind(row.id);
    return shown == state.progress.cend() ? row.actual : int(std::lround(*shown));
}

QCoro::Task<QList<MobileProgrammeDateAdjustment>>
updateProgrammeActuals(QHash<QString, int> actuals, QString projectId,
                       QList<MobileProgrammeDateAdjustment> dateAdjustments) {
    // Starts from default shifts and drops the resulting ones, so a caller that must carry shifts
    // from one save to the next has to use the fuller function.
    QCoro::Task<MobileProgrammeWrite> writing =
        updateProgrammeActualsAndMoves(std::move(actuals), std::move(projectId), std::move(dateAdjustments), {});
    const MobileProgrammeWrite written = co_await std::move(writing);
    co_return QList<MobileProgrammeDateAdjustment>(written.reached);
}

QCoro::Task<MobileProgrammeWrite>
updateProgrammeActualsAndMoves(QHash<QString, int> actuals, QString projectId,
                               QList<MobileProgrammeDateAdjustment> dateAdjustments,
                               MobileProgrammeFollowOnShifts shiftsInDocument) {
    MobileProgrammeWrite result;
    // The early returns below hand the caller's shifts back unchanged with no move reached, so the
    // caller can store the answer without checking which path was taken.
    result.shiftsInDocument = shiftsInDocument;
    if (actuals.isEmpty() && dateAdjustments.isEmpty()) {
        co_return result;
    }
    const std::optional<QString> text = co_await programme::loadProgrammeStateJson(projectId);
    if (!text || text->trimmed().isEmpty()) {
        co_return result;
    }
    Json document = json::parse(*text);
    // A document that is not an object with a "tasks" list is left as it is and nothing is saved.
    if (!document.is_object() || !json::member(document, "tasks").is_array()) {
        co_return result;
    }
    // The writer reads the earlier shifts from this copy and leaves the new ones in it. If the
    // save below throws, no result comes back and the caller still holds the shifts it passed in.
    MobileProgrammeFollowOnShifts shifts = shiftsInDocument;
    const QList<MobileProgrammeDateAdjustment> reached =
        writeProgrammeUpdateIntoDocument(document, actuals, dateAdjustments, &shifts);
    const QString encoded = json::dump(document);
    co_await programme::saveProgrammeStateJson(projectId, encoded);
    result.reached = reached;
    result.shiftsInDocument = shifts;
    co_return result;
}

// Builds the record from its arguments alone and saves nothing. The details run in a set order:
// percentage changes, or one sentence when there are none, then direct moves, follow-on moves and
// photo counts.
ProjectActionItem buildMobileProgrammeUpdateRecord(const projects::Project& project,
                                                   const MobileProgrammeUpdateState& state,
                                                   const DateTime& savedAt,
                                                   const std::optional<ProjectActionItem>& visitReport,
                                                   const QList<programme::ProgrammeTask>& snapshotRows) {
    const DateTime local = savedAt.toLocal();
    QStringList details;
    QStringList photos;
    QStringList captions;
    QStringList photoLines;
    bool changed = false;
    for (const MobileProgrammeTask& row : state.screen.rows) {
        const int shown = mobileProgrammeShownActual(state, row);
        // Compared after rounding, so a drag from 40 to 40.3 is no change. A move to 55 with 60
        // planned reads "Brickwork: 40% to 55% actual against 60% planned".
        if (shown != row.actual) {
            changed = true;
            details << QStringLiteral("%1: %2% to %3% actual against %4% planned")
                           .arg(row.name)
                           .arg(row.actual)
                           .arg(shown)
                           .arg(row.planned);
        }
        const QStringList rowPhotos = state.photos.value(row.id);
        // The photo is added before its caption, so the list size is its number, running on across
        // rows: two photos on one row and one on the next give Photo 1, 2 and 3. Caption n
        // therefore belongs to entry n of the photo list.
        for (const QString& photo : rowPhotos) {
            photos << photo;
            captions << QStringLiteral("Photo %1: Programme update - %2").arg(photos.size()).arg(row.name);
        }
        if (!rowPhotos.isEmpty()) {
            photoLines << QStringLiteral("%1: %2 %3")
                              .arg(row.name)
                              .arg(rowPhotos.size())
                              .arg(rowPhotos.size() == 1 ? QStringLiteral("photo attached")
                                                         : QStringLiteral("photos attached"));
        }
    }
    // The save only asks for a record when there is a changed percentage, a photo or a direct
    // move, so with the first and last absent it must be photos that brought it here.
    if (!changed) {
        details << (state.screen.direct.isEmpty()
                        ? QStringLiteral("Programme photo evidence attached without percentage changes.")
                        : QStringLiteral("Programme dates adjusted without percentage changes."));
    }
    for (const MobileProgrammeDateAdjustment& adjustment : state.screen.direct) {
        details << adjustmentLine(adjustment);
    }
    for (const MobileProgrammeDateAdjustment& adjustment : state.screen.followOn) {
        details << adjustmentLine(adjustment);
    }
    details << photoLines;

    ProjectActionItem item;
    // The id has microseconds but the reference only minutes: 5 March 2025 at 14:30 gives
    // "PROG-050325-1430", which two updates within that minute would share. Use the id to tell
    // records apart.
    item.id = QStringLiteral("mobile-programme-%1").arg(local.microsecondsSinceEpoch());
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.reference = QStringLiteral("PROG-") + local.toQDateTime().toString(QStringLiteral("ddMMyy-HHmm"));
    item.title = QStringLiteral("Programme update");
    item.category = QStringLiteral("Site note");
    item.source = QStringLiteral("Mobile programme update");
    item.status = QStringLiteral("Closed");
    item.priority = QStringLiteral("Green");
    item.riskAllocation = QStringLiteral("No programme risk");
    item.ownerType = QStringLiteral("Contractor");
    // The project manager stands in when the site manager's name holds no text; the one name then
    // serves as owner, company and raiser.
    const std::optional<QString> manager =
        mobileText(project.siteManagerName) ? project.siteManagerName : project.projectManagerName;
    item.ownerName = manager;
    item.ownerCompany = manager;
    item.raisedBy = manager;
    item.raisedAt = local;
    item.createdAt = local;
    item.updatedAt = local;
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.details = details.join(QLatin1Char('\n'));
    item.evidenceNote =
        captions.isEmpty() ? std::nullopt : std::optional<QString>(captions.join(QLatin1Char('\n')));
    item.photoUrls = photos;
    item.clientStatus = QStringLiteral("Pending");
    const std::optional<QString> reportId =
        visitReport ? std::optional<QString>(visitReport->id) : std::nullopt;
    const std::optional<DateTime> visitDate =
        visitReport ? std::optional<DateTime>(visitReport->raisedAt) : std::nullopt;
    const std::optional<qint64> week = visitReport ? mobileSiteReportWeekNumber(*visitReport) : std::nullopt;
    // The rows are stored in the record itself, so a later print can use the programme as it stood
    // at this save. Without a visit report its id, date and week stay empty.
    item.clientJournal = {programmeSnapshotJournalEntry(local, reportId, snapshotRows, visitDate, week)};
    item.tags = {QStringLiteral("mobile"), QStringLiteral("programme-update")};
    // This tag ties the update to its visit, as in "site-report:r12"; a blank id would give a tag
    // that points at nothing, so it is left out.
    if (visitReport && !visitReport->id.trimmed().isEmpty()) {
        item.tags << QStringLiteral("site-report:") + visitReport->id;
    }
    return item;
}

// The coroutine shares ownership of the state, so it can go on updating it after the screen has
// gone. Failures derived from std::exception end as a false result, not as a throw.
QCoro::Task<bool> saveMobileProgrammeUpdate(QPointer<QWidget> context, ProviderContainer* container,
                                            projects::Project project,
                                            std::shared_ptr<MobileProgrammeUpdateState> state) {
    QHash<QString, int> touched;
    bool changed = false;
    bool anyPhoto = false;
    for (const MobileProgrammeTask& row : state->screen.rows) {
        const int shown = mobileProgrammeShownActual(*state, row);
        changed = changed || shown != row.actual;
        anyPhoto = anyPhoto || !state->photos.value(row.id).isEmpty();
        // Touched rows are sent even when they show their stored value again, because an earlier
        // attempt may have written another one to the document.
        if (state->touched.contains(row.id)) {
            touched.insert(row.id, shown);
        }
    }
    const QString projectId = project.id;
    bool mayClose = false;
    state->saving = true;
    try {
        if (!changed && !anyPhoto && state->screen.direct.isEmpty()) {
            // Nothing is left to record, but the document may still need putting back. Say 40 was
            // raised to 55, the document was saved and the record failed; setting the row back to
            // 40 makes it unchanged here, yet the document holds 55 until this write. No site
            // record is made for that.
            if (state->dirty) {
                const QList<MobileProgrammeDateAdjustment> none;
                co_await updateProgrammeActuals(touched, projectId, none);
            }
            mayClose = true;
        } else {
            // Only moves not yet in the document are sent, together with the shifts earlier
            // attempts left there, as sending a move twice could shift its dates twice.
            const QList<MobileProgrammeDateAdjustment> moves = unwritten(*state);
            const MobileProgrammeFollowOnShifts shifts = state->shiftsInDocument;
            const MobileProgrammeWrite written =
                co_await updateProgrammeActualsAndMoves(touched, projectId, moves, shifts);
            // Marked as soon as the document is saved and before the record is tried, so a failure
            // further down leaves them out of the next attempt. If the document write itself
            // throws, none is marked and all are sent again.
            for (const MobileProgrammeDateAdjustment& adjustment : moves) {
                // A move whose row is gone is done with too: it is only listed in the record.
                state->written.insert(mobileProgrammeAdjustmentKey(adjustment));
            }
            state->shiftsInDocument = written.shiftsInDocument;
            const DateTime savedAt = Clock::instance().now();

            if (!container) {
                throw std::runtime_error("The site records cannot be read here.");
            }
            const std::shared_ptr<actions::ProjectActionItemsRepository> repository =
                container->read(actions::projectActionItemsRepositoryProvider);
            QList<ProjectActionItem> records;
            // Tells a project without records, which is a valid empty list, from a listing that
            // failed.
            bool listed = false;
            try {
                records = co_await repository->listForProject(projectId);
                listed = true;
            } catch (const std::exception& error) {
                qDebug().noquote() << "Programme update: the site records could not be listed:"
                                   << error.what();
            }
            if (!listed) {
                // Offline: the records last loaded stand in, and the record is queued.
                const auto source = actions::projectActionItemsProvider(projectId);
                // The provider is read only if it already exists; otherwise the empty value fails
                // the check below and the save ends as failed, with the document already written.
                const AsyncValue<QList<ProjectActionItem>> loaded =
                    container->exists(source) ? container->read(source)
                                              : AsyncValue<QList<ProjectActionItem>>();
                if (!loaded.hasData()) {
                    throw std::runtime_error("The site records could not be listed.");
                }
                records = loaded.value();
            }
            const std::optional<ProjectActionItem> report =
                programmeReportForProgrammeUpdate(savedAt, records);
            const std::optional<DateTime> asOf = savedAt;
            const std::optional<ProjectActionItem> noSource;
            // Loaded after the document was saved, so the snapshot holds the new percentages and
            // dates. A failed read gives no rows here, and the record is then created without
            // them.
            const QList<programme::ProgrammeTask> snapshotRows =
                co_await loadMobileProgrammePdfTasks(project, asOf, noSource, true);
            const ProjectActionItem record =
                buildMobileProgrammeUpdateRecord(project, *state, savedAt, report, snapshotRows);
            // The screen may close only once this succeeds; on failure it stays open with its
            // photos and percentages for another try.
            co_await repository->create(record);
            container->invalidate(programme::programmeStateExistsProvider(projectId));
            mayClose = true;
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << "Programme update save failed:" << error.what();
        // Null once the screen has been destroyed; the failure is then only logged.
        if (context) {
            showCorvaneSnackBar(context, kSaveFailed);
        }
    }
    // Reached after success and after a caught failure alike, so the screen does not stay in its
    // saving state.
    state->saving = false;
    co_return mayClose;
}

} // namespace corvane::mobile
