/*
 * Works out a member's dashboard rights, the scope text for reviewed marks, and the list of leads
 * that have no tender yet. prepareDashboardLeads ties the lead helpers together: it collects
 * tender ids and name keys, drops the leads that match either, then adds the owner and the latest
 * action to the rest. The current time is passed in by the caller.
 */
#include "features/dashboard/domain/dashboard_rights.h"

#include <QRegularExpression>
#include <QSet>

namespace corvane::dashboard {

DashboardRights DashboardRights::of(const std::optional<permissions::WorkspaceMember>& member) {
    DashboardRights rights;
    if (!member) {
        return rights;
    }
    rights.companyAdmin = member->isCompanyAdmin();
    // The order matters: this reads companyAdmin set just above, and statusChanger below reads
    // managerOrAdmin.
    rights.managerOrAdmin = member->companyRole == permissions::CompanyRole::Manager || rights.companyAdmin;
    rights.preconstructionAccess = member->canManagePreconstruction();
    rights.statusChanger = rights.managerOrAdmin || member->canManageProgramme;
    return rights;
}

QString dashboardReviewScope(const std::optional<QString>& workspaceId, const std::optional<QString>& userId) {
    const QString workspace = workspaceId && !workspaceId->isEmpty() ? *workspaceId : QStringLiteral("workspace");
    const QString user = userId && !userId->isEmpty() ? *userId : QStringLiteral("user");
    return workspace + QLatin1Char('-') + user;
}

QString opportunityNameKey(const QString& name) {
    // Static, so the patterns are built once and not on each call; the key is computed for each
    // tender and for leads in a loop.
    static const QRegularExpression notLetterOrDigit(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString key = name.trimmed().toLower();
    // "Smith & Co. (Phase 2)" is first lower-cased, then " & ", ". (" and ")" each become one
    // space, giving "smith co phase 2 " with the trailing space kept.
    key.replace(notLetterOrDigit, QStringLiteral(" "));
    key.replace(whiteSpace, QStringLiteral(" "));
    return key;
}

std::optional<preconstruction::LeadActionJournalEntry> latestLeadAction(
    const std::optional<QList<preconstruction::LeadActionJournalEntry>>& journal,
    const preconstruction::PotentialLeadSummary& lead, const DateTime& now) {
    // An empty journal counts as no journal, so the lead's own summary still gets its chance.
    if (journal && !journal->isEmpty()) {
        return journal->last();
    }
    const QString summary = lead.latestActionSummary.value_or(QString()).trimmed();
    if (summary.isEmpty()) {
        return std::nullopt;
    }
    preconstruction::LeadActionJournalEntry entry;
    entry.id = QStringLiteral("persisted-") + lead.id;
    entry.summary = summary;
    entry.recordedAt = lead.latestActionAt.value_or(now);
    entry.nextFollowUpAt = lead.nextFollowUpAt;
    entry.contacted = false;
    entry.contactName = lead.latestActionContactName;
    return entry;
}

QList<preconstruction::PotentialLeadSummary> prepareDashboardLeads(
    const QList<preconstruction::PotentialLeadSummary>& leads,
    const QList<preconstruction::PreconstructionTenderSummary>& tenders, const preconstruction::LeadJournal& journal,
    const preconstruction::LeadOwnerAssignments& owners, const DateTime& now) {
    QSet<QString> tenderedIds;
    QSet<QString> tenderedNames;
    for (const auto& tender : tenders) {
        // An empty id is left out, or it would match a lead whose id is empty.
        if (tender.opportunityId && !tender.opportunityId->isEmpty()) {
            tenderedIds.insert(*tender.opportunityId);
        }
        const QString key = opportunityNameKey(tender.name);
        // A blank tender name gives an empty key; storing it would drop every lead with a blank
        // name.
        if (!key.isEmpty()) {
            tenderedNames.insert(key);
        }
    }
    QList<preconstruction::PotentialLeadSummary> listed;
    for (const auto& lead : leads) {
        if (tenderedIds.contains(lead.id) || tenderedNames.contains(opportunityNameKey(lead.name))) {
            continue;
        }
        // The owner is set first and the latest action is worked out from that copy, so the lead
        // passed in stays unchanged.
        preconstruction::PotentialLeadSummary prepared = lead.withOwnerName(owners.value(lead.id));
        const auto found = journal.constFind(lead.id);
        const std::optional<QList<preconstruction::LeadActionJournalEntry>> entries =
            found == journal.constEnd() ? std::nullopt : std::optional(*found);
        // Without a journal entry or a summary the lead is still listed, just with its action
        // fields as they were.
        if (const auto latest = latestLeadAction(entries, prepared, now)) {
            prepared = prepared.withLatestAction(latest);
        }
        listed.push_back(std::move(prepared));
    }
    return listed;
}

} // namespace corvane::dashboard
