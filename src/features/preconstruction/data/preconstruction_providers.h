#pragma once

// The watched sources of the pre-construction records. None follows the background sync pulse:
// writers invalidate them after their own changes.

#include "features/preconstruction/domain/bid_approval_notification.h"
#include "features/preconstruction/domain/lead_action_journal_entry.h"
#include "features/preconstruction/domain/potential_lead_summary.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"
#include "features/preconstruction/domain/retained_preconstruction_record.h"

#include "core/json/json.h"
#include "core/state/family.h"
#include "core/state/provider.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::preconstruction {

// The active workspace's tenders in priority order; empty without a workspace.
extern const AsyncProvider<QList<PreconstructionTenderSummary>> workspacePreconstructionTendersProvider;
// The active workspace's open manual leads; empty without a workspace.
extern const AsyncProvider<QList<PotentialLeadSummary>> workspacePotentialLeadsProvider;
// A workspace's open tender rows (listTenders).
extern const Family<AsyncProvider<Json>, QString> preconstructionRegisterTendersProvider;
// The signed-in user's unread or undecided bid approval notifications of a workspace, newest sent
// first; dropped once nothing watches it.
extern const Family<AsyncProvider<QList<BidApprovalNotification>>, QString> myBidApprovalNotificationsProvider;
// Raised by one each time a director's bid decision is stored, so a page showing that tender reads
// it again at once instead of on the next background sync.
extern const StateProvider<int> bidDecisionRecordedPulseProvider;
// A workspace's open manual lead rows (listManualLeads).
extern const Family<AsyncProvider<Json>, QString> preconstructionRegisterLeadsProvider;

// The retained tender record of a project (loadRetainedRecordForProject), by project id; none when
// no tender points to the project. Dropped once nothing watches it.
extern const Family<AsyncProvider<std::optional<RetainedPreconstructionRecord>>, QString>
    retainedPreconstructionRecordProvider;

// The device's lead journal and lead owner names, read from their keys on first use and kept for
// the run. Writers set a new map and persist it whole.
extern const StateProvider<LeadJournal> leadActionJournalProvider;
extern const StateProvider<LeadOwnerAssignments> leadOwnerAssignmentsProvider;
QCoro::Task<void> persistLeadActionJournal(LeadJournal journal);
QCoro::Task<void> persistLeadOwnerAssignments(LeadOwnerAssignments owners);

// A follow-up activity with a consultant. Nothing records these yet, so the journal stays empty.
struct ConsultantRelationshipActivity {
    QString id;
    bool operator==(const ConsultantRelationshipActivity&) const = default;
};
extern const StateProvider<QList<ConsultantRelationshipActivity>> consultantRelationshipJournalProvider;
QList<ConsultantRelationshipActivity> dueConsultantFollowUps(const QList<ConsultantRelationshipActivity>& activities,
                                                             const DateTime& now);

} // namespace corvane::preconstruction
