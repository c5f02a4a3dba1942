#pragma once

// The rules of the tender team dialog and of the hand-over of a secured tender, without windows:
// tender roles as stored on assignments and the rights they give, the GA drawing references and
// the texts the two flows report.

#include "features/permissions/domain/workspace_member.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::preconstruction {

inline constexpr char kIsvAttendeeRole[] = "ISV attendee";

// The role an assignment's notes record: the first "Pre-construction role: " removed, trimmed;
// empty reads as "ISV attendee".
QString tenderRoleFromNotes(const std::optional<QString>& notes);
QString tenderRoleNotes(const QString& role);

// The drop-down's roles for the member, in order.
QStringList tenderRoleOptions(const permissions::WorkspaceMember& member);
// The role the drop-down shows: the recorded one when offered, else "ISV attendee".
QString shownTenderRole(const permissions::WorkspaceMember& member, const std::optional<QString>& recorded);
// The role saved for a ticked member: "ISV attendee" when none is recorded, and for "Estimator"
// when the member is no estimator; any other recorded text as it is.
QString savedTenderRole(const permissions::WorkspaceMember& member, const std::optional<QString>& recorded);

struct TenderRoleRights {
    bool canUpdateProgramme = false;
    bool canViewCommercial = false;
};
TenderRoleRights tenderRoleRights(const QString& role);

// "GA-" and the number padded to three digits.
QString tenderGaReference(int number);
QString tenderGaDetails(const QString& fileName);
const QStringList& tenderGaTags();

// "n pre-construction team member(s) allocated[ with k GA drawing(s)]."
QString tenderTeamSummary(int members, int drawings);
// The success text shown once the team is saved.
QString tenderTeamSavedMessage(int drawings);

// Base name of a plan file: the name without its last extension, trimmed.
QString tenderPlanBaseName(const QString& fileName);
// The media type of a plan image by its name.
QString tenderPlanImageType(const QString& fileName);

// The hand-over's programme starting points, in order, and the stored value of one.
QStringList handoverProgrammeChoices(bool programmePrepared);
QString programmeChoiceDatabaseValue(const QString& choice);

struct HandoverSummary {
    QString name;
    std::optional<QDate> start;
    QString projectManager;
    QString programmeChoice;
    bool labourModelPrepared = false;
};
// The final dialog's sentence.
QString handoverSummaryText(const HandoverSummary& summary);

} // namespace corvane::preconstruction
