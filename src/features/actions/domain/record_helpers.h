#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// Small pure helpers over site records shared by the records workspace, the site app and the
// record documents. None touches storage: callers save the results through the repository.
namespace corvane::actions {

// Per-photo notes inside a record's evidence note: a free leading text, then one
// "Photo <n>: <note>" line per photo. Labels are recognised in any letter case with optional
// blanks ("photo 3 :"); rewritten notes always use "Photo <n>: ". Photo numbers are the caller's.

// The note of photo `photoNumber`, or "". With `fallbackToWholeText`, notes without any label
// (older records kept one note for every photo) give the whole trimmed text.
QString photoNoteForIndex(const std::optional<QString>& notes, int photoNumber, bool fallbackToWholeText = false);
// Sets (or, for a blank note, removes) the photo's note; a new photo's line goes last.
QString setPhotoNoteForIndex(const std::optional<QString>& notes, int photoNumber, const QString& note);
// Removes the photo's note; the other photos keep their numbers.
QString removePhotoNoteForIndex(const std::optional<QString>& notes, int photoNumber);

// A new record's id: `prefix` followed by a random UUID. The create's retry takes a row already
// holding the id for its own, so two records must never share one, as ids made from the clock
// did whenever two were made in the same tick.
QString newRecordId(const QString& prefix);

// Whether a status chosen on site closes the record: the closed statuses of the record model
// (isClosedActionStatus) plus "approved" and "rejected", the outcomes of a variation decided on
// site; compared trimmed and lower-cased.
bool siteStatusClosesRecord(const QString& status);

// The record after a status change made on site: status as given, a "contractor" journal entry
// (comment trimmed, or "Status updated on site to <status>." when blank; created_at in UTC),
// closedAt kept or set to `time` for a closing status and cleared otherwise, updatedAt = `time`
// in UTC. closedAt keeps `time` as given, since only its calendar date is stored.
ProjectActionItem recordSiteActionResponse(const ProjectActionItem& item, const QString& status,
                                           const std::optional<QString>& comment, const QString& responder,
                                           const DateTime& time);

// Records the site app's programme updates write as history ("programme-update" tag, source
// "Mobile programme update" or category "Programme update", any case and blanks).
bool isAutomaticProgrammeHistory(const ProjectActionItem& item);
// The records that are not automatic programme history, in the given order.
QList<ProjectActionItem> recordsForSiteNotes(const QList<ProjectActionItem>& items);

// A closed snag not yet signed off may be offered for sign-off when the caller's readiness
// (from its completion evidence) holds.
bool snagReadyForSignOff(const ProjectActionItem& item, bool ready);

// The record ids the report's newest "site-report-photo-snapshot" entry names, trimmed, blank
// ones dropped; none when it has no snapshot, empty when the snapshot's list is missing or not a
// list. The desktop's visits and the site app read a visit's fixed photo set through it.
std::optional<QSet<QString>> siteReportPhotoSnapshotIds(const ProjectActionItem& report);

} // namespace corvane::actions
