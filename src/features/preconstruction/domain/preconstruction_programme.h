#pragma once

// The live tenders of the pre-construction master programme: one row per tender, its bar running
// back from the return date, the Monday weeks it is counted in and the estimators' colours.
// Times are local; stored times with a zone are read as UTC and converted.

#include "features/permissions/domain/project_assignment.h"
#include "features/permissions/domain/workspace_member.h"

#include "core/json/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

struct PreconstructionProgrammeRow {
    QString id;
    QString tenderName;
    QString scopeSummary;
    double tenderValue = 0; // pounds
    QString statusLabel;
    std::optional<QString> accountManager;
    std::optional<QString> leadEstimator;
    int durationWeeks = 1; // 1 to 26
    QDateTime receivedAt;
    bool hasManualDuration = false;
    QDateTime tenderReturnAt;
    std::optional<QDate> proposedStartDate;    // SOS
    std::optional<QDate> proposedHandoverDate; // H/O
    QMap<QString, QString> workflow;

    // The first moment of the bar: the received day's start, or with a manual duration the
    // return's calendar date that many weeks earlier at the return's hour and minute.
    QDateTime startDate() const;
    // The period touches the week from the start of `weekStart`'s day to the start of its Sunday.
    bool isActiveDuringWeek(const QDateTime& weekStart) const;

    bool operator==(const PreconstructionProgrammeRow&) const = default;
};

// The rows of a workspace from its tender rows (listTenders), its members (any status) and its
// live project assignments (newest first), in return order. Closed tenders and tenders without a
// readable return are left out.
QList<PreconstructionProgrammeRow> buildPreconstructionProgrammeRows(const Json& tenderRows,
                                                                     const QList<permissions::WorkspaceMember>& members,
                                                                     const QList<permissions::ProjectAssignment>& assignments);

// The Monday on or before the calendar date of `time`, at the start of the day.
QDateTime preconstructionWeekStart(const QDateTime& time);

// Nine ARGB colours; index 0 is the grey of tenders without an estimator.
const QList<quint32>& estimatorPalette();
// The estimator's key: the name trimmed and lower-cased.
QString estimatorKey(const QString& name);
// 1 to count - 1 from a hash of the key; 0 for a missing or blank name or a count below 2.
int estimatorColourIndex(const std::optional<QString>& name, int count);
// Key -> palette index over all names: sorted keys take their hashed index, probing upwards past
// taken ones; once every colour is taken later keys keep their hashed index.
QMap<QString, int> estimatorColourAssignments(const QList<std::optional<QString>>& names, int count);
// The palette index of one estimator under an assignment (count 9 for keys not in it).
int estimatorColourFor(const std::optional<QString>& name, const QMap<QString, int>& assignments);
// Rows with an estimator of `estimator`'s key active in the week.
int estimatorTenderCountForWeek(const QList<PreconstructionProgrammeRow>& rows, const QString& estimator,
                                const QDateTime& weekStart);

// The label of a stored status: exact matches of the known ones, else underscores as spaces.
QString programmeStatusLabel(const QString& status);
// A stored workflow map (an object, or text holding one) as texts; anything else empty.
QMap<QString, QString> programmeWorkflowMap(const Json& value);
// The calendar date of a stored date or time as read (a zoned value in UTC); none when unreadable.
std::optional<QDate> programmeDate(const Json& value);
// "d MMM yyyy" with English month abbreviations, or "not set".
QString programmeEventDate(const std::optional<QDate>& date);
// "yyyy-MM-dd", or none.
std::optional<QString> programmeDatabaseDate(const std::optional<QDate>& date);
// A date with a pattern of d/dd, MMM/MM, yy/yyyy and the English month abbreviations.
QString programmeFormatDate(const QDate& date, const QString& pattern);

} // namespace corvane::preconstruction
