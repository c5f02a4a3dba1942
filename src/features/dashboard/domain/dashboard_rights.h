#pragma once

// What the dashboard lets the signed-in member do, and the leads it lists beside the tenders.
// The dashboard's panels and flows ask these, never the raw role.

#include "features/permissions/domain/workspace_member.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include "core/time/date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::dashboard {

// Every right is false without a member.
struct DashboardRights {
    bool companyAdmin = false;
    // A manager by company role, or a company admin.
    bool managerOrAdmin = false;
    bool preconstructionAccess = false;
    // Manager or admin, or a member who may manage the programme.
    bool statusChanger = false;

    static DashboardRights of(const std::optional<permissions::WorkspaceMember>& member);
};

// The device scope of the reviewed marks: "<workspace id>-<user id>", with "workspace" and "user"
// standing in for a missing or empty id.
QString dashboardReviewScope(const std::optional<QString>& workspaceId, const std::optional<QString>& userId);

// The name trimmed and lower-cased, each run of characters other than a-z and 0-9 made one space,
// then each run of white space one space. Not trimmed again: a name ending in a mark keeps a
// trailing space and matches only names that end in one too.
QString opportunityNameKey(const QString& name);

// The lead journal's last entry for the lead; else, when the lead's own latest action summary is
// not blank, an entry "persisted-<lead id>" made of it (its time, or `now` when missing); else none.
std::optional<preconstruction::LeadActionJournalEntry> latestLeadAction(
    const std::optional<QList<preconstruction::LeadActionJournalEntry>>& journal,
    const preconstruction::PotentialLeadSummary& lead, const DateTime& now);

// The leads to list, in their order: those that already have a tender (by opportunity id or by
// name key) dropped, each with its assigned owner and its latest action.
QList<preconstruction::PotentialLeadSummary> prepareDashboardLeads(
    const QList<preconstruction::PotentialLeadSummary>& leads,
    const QList<preconstruction::PreconstructionTenderSummary>& tenders, const preconstruction::LeadJournal& journal,
    const preconstruction::LeadOwnerAssignments& owners, const DateTime& now);

} // namespace corvane::dashboard
