#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"
#include "features/programme/domain/programme_task.h"
#include "features/projects/domain/project.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

// What the programme update screen stores: progress, moved dates and their movements written into
// the programme document, and one programme update record per visit to the screen.
namespace corvane::mobile {

// Writes the actuals (clamped to 0..100) of the rows named, then each adjustment whose row is still
// in the document: its dates, its follow-on rows from their stored dates (not those with a direct
// adjustment of their own) and one movement each. The document is saved with no base, so the
// planner's edits meanwhile survive the merge; every other key keeps its value and place. Nothing
// is written for no actuals and no adjustments, or a blank or unusable document. Returns the
// adjustments that reached the document. Throws when the read or the save fails, or a split row
// would move unevenly (nothing is stored then).
QCoro::Task<QList<MobileProgrammeDateAdjustment>>
updateProgrammeActuals(QHash<QString, int> actuals, QString projectId,
                       QList<MobileProgrammeDateAdjustment> dateAdjustments = {});

// What a write of progress and moves stored: the adjustments that reached the document and the
// follow-on shifts the document holds from this screen's moves afterwards.
struct MobileProgrammeWrite {
    QList<MobileProgrammeDateAdjustment> reached;
    MobileProgrammeFollowOnShifts shiftsInDocument;
};
// As updateProgrammeActuals, taking back the follow-on shifts `shiftsInDocument` says earlier
// saves stored for a row moved again (see writeProgrammeUpdateIntoDocument). Nothing written: the
// shifts come back as given.
QCoro::Task<MobileProgrammeWrite>
updateProgrammeActualsAndMoves(QHash<QString, int> actuals, QString projectId,
                               QList<MobileProgrammeDateAdjustment> dateAdjustments,
                               MobileProgrammeFollowOnShifts shiftsInDocument);

// The programme update screen's state as the closing save reads it.
struct MobileProgrammeUpdateState {
    // Rows in screen order, with the adjustments made on screen.
    MobileProgrammeAdjustments screen;
    // Progress now shown per row id (rows not in it show their stored actual).
    QHash<QString, double> progress;
    // Rows whose progress the user moved.
    QSet<QString> touched;
    // Photos per row id as image data URLs, in the order added.
    QHash<QString, QStringList> photos;
    bool dirty = false;
    bool saving = false;
    // Direct adjustments a save already wrote into the document, never written again.
    QSet<QString> written;
    // The follow-on shifts those writes left in the document, taken back when a row moves again.
    MobileProgrammeFollowOnShifts shiftsInDocument;
};

// A written adjustment's mark: its row and the moment it was made.
QString mobileProgrammeAdjustmentKey(const MobileProgrammeDateAdjustment& adjustment);
// The progress a row shows, rounded.
int mobileProgrammeShownActual(const MobileProgrammeUpdateState& state, const MobileProgrammeTask& row);

// The programme update record of a save at `savedAt` (local), as the record store receives it.
actions::ProjectActionItem
buildMobileProgrammeUpdateRecord(const projects::Project& project, const MobileProgrammeUpdateState& state,
                                 const DateTime& savedAt,
                                 const std::optional<actions::ProjectActionItem>& visitReport,
                                 const QList<programme::ProgrammeTask>& snapshotRows);

// The closing save of the screen's state: with nothing to store only the touched actuals (when
// anything was touched); otherwise the document first, then the record linked to the visit report
// of the save's day, and the project's programme marked changed. True when the screen may close;
// on failure the message shows over `context` while it is there and the state is kept for another
// try (what already reached the document is marked and not written twice).
QCoro::Task<bool> saveMobileProgrammeUpdate(QPointer<QWidget> context, ProviderContainer* container,
                                            projects::Project project,
                                            std::shared_ptr<MobileProgrammeUpdateState> state);

} // namespace corvane::mobile
