#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/design/domain/tender_workflow.h"

#include <QString>

#include <optional>

namespace corvane::preconstruction {

enum class TenderWorkStatus {
    decisionRequired,
    approvedToContact,
    tenderRequested,
    received,
    estimating,
    internalReview,
    submitted,
    won,
    lost,
};

QString tenderWorkStatusLabel(TenderWorkStatus status);
// "approved_to_contact" for every text outside the table, none included; "withdrawn" is lost.
TenderWorkStatus tenderStatusFromDatabase(const std::optional<QString>& stored);
// Awaiting a bid decision is kept only in memory: it is stored as approved to contact.
QString tenderStatusDatabaseValue(TenderWorkStatus status);

enum class BidGateDecision { notRequested, awaitingApproval, bid, noBid };

BidGateDecision bidDecisionFromDatabase(const std::optional<QString>& stored);
QString bidDecisionDatabaseValue(BidGateDecision decision);

// The display text of `award_programme_source`.
QString awardProgrammeChoiceFromDatabase(const std::optional<QString>& stored);

enum class TenderSection { tenders, submitted };

struct TenderChanges;

// One tender as the pre-construction page holds it; changed only through copyWith.
struct TenderRecord {
    QString id;
    QString opportunityId;
    QString name;
    QString client;
    double tenderValue = 0;
    DateTime returnDate;
    std::optional<QString> estimator;
    TenderWorkStatus status = TenderWorkStatus::approvedToContact;
    BidGateDecision bidDecision = BidGateDecision::notRequested;
    double progress = 0;
    std::optional<QString> approver;
    bool plannedProjectCreated = false;
    bool programmePrepared = false;
    bool labourModelPrepared = false;
    std::optional<QString> programmeSource;
    QString projectProgrammeChoice = QStringLiteral("Use tender programme");
    std::optional<QString> siteAddress;
    std::optional<QString> clientContactName;
    std::optional<QString> clientPhone;
    std::optional<QString> clientEmail;
    std::optional<DateTime> proposedStartDate;
    std::optional<DateTime> proposedHandoverDate;
    std::optional<QString> projectManager;
    bool isvCompleted = false;
    std::optional<QString> workspaceId;
    std::optional<QString> planningProjectId;
    QString masterProgrammeStatus = QStringLiteral("excluded");
    std::optional<int> masterProgrammeProbability;
    std::optional<QString> workstream;
    std::optional<QString> region;
    std::optional<double> tenderMargin;
    bool teamAllocated = false;
    int teamMemberCount = 0;
    design::TenderWorkflowMap workflowExceptions;
    std::optional<QString> followUpStatus;
    std::optional<DateTime> lastFollowUpAt;
    std::optional<DateTime> nextFollowUpAt;
    std::optional<DateTime> submittedAt;

    // The step's workflow status is "na".
    bool moduleNotRequired(const QString& stepKey) const;
    // Identity, lead, name, client, workspace and master programme status never change here.
    TenderRecord copyWith(const TenderChanges& changes) const;

    friend bool operator==(const TenderRecord&, const TenderRecord&) = default;
};

// What copyWith replaces: a field left none keeps its value; a clear flag empties its field and
// wins over a value given for it.
struct TenderChanges {
    std::optional<double> tenderValue;
    std::optional<DateTime> returnDate;
    std::optional<QString> estimator;
    bool clearEstimator = false;
    std::optional<TenderWorkStatus> status;
    std::optional<BidGateDecision> bidDecision;
    std::optional<double> progress;
    std::optional<QString> approver;
    std::optional<bool> plannedProjectCreated;
    std::optional<bool> programmePrepared;
    std::optional<bool> labourModelPrepared;
    std::optional<QString> programmeSource;
    std::optional<QString> projectProgrammeChoice;
    std::optional<QString> siteAddress;
    std::optional<QString> clientContactName;
    std::optional<QString> clientPhone;
    std::optional<QString> clientEmail;
    std::optional<DateTime> proposedStartDate;
    bool clearProposedStartDate = false;
    std::optional<DateTime> proposedHandoverDate;
    bool clearProposedHandoverDate = false;
    std::optional<QString> projectManager;
    std::optional<bool> isvCompleted;
    std::optional<QString> planningProjectId;
    std::optional<int> masterProgrammeProbability;
    std::optional<QString> workstream;
    std::optional<QString> region;
    std::optional<double> tenderMargin;
    std::optional<bool> teamAllocated;
    std::optional<int> teamMemberCount;
    std::optional<design::TenderWorkflowMap> workflowExceptions;
    std::optional<QString> followUpStatus;
    std::optional<DateTime> lastFollowUpAt;
    std::optional<DateTime> nextFollowUpAt;
    std::optional<DateTime> submittedAt;
};

// A value as local time: none for null or text that is no ISO-8601 date; a date alone is local
// midnight.
std::optional<DateTime> databaseDateTime(const Json& value);
// "yyyy-MM-dd" of the value's own calendar fields, without conversion.
QString databaseDate(const DateTime& value);

// Any value to a workflow map: not an object gives an empty map; blank keys are dropped and null
// values read as empty text.
design::TenderWorkflowMap workflowExceptionsFromJson(const Json& value);

// The stored return date, except that a submitted or won tender whose return date was overwritten
// by its submission day takes the lead's tender date instead.
std::optional<DateTime> effectiveTenderDeadlineFromDatabase(const Json& leadRow, const Json& tenderRow,
                                                            TenderWorkStatus status,
                                                            const std::optional<DateTime>& submittedAt);

// One intelligence_tenders row with its lead under "intelligence_opportunities". A numeric column
// holding anything but a number or null throws std::runtime_error naming it. `now` (local) dates a
// tender without any deadline 28 days ahead.
TenderRecord tenderFromDatabase(const Json& row, const DateTime& now);
TenderRecord tenderFromDatabase(const Json& row);

bool isSubmittedRecord(const TenderRecord& record);
bool isTenderingRecord(const TenderRecord& record);
TenderSection sectionForTender(const TenderRecord& record);

// The planning project id of a tender that has none yet: the same on every device.
QString tenderWorkspaceProjectId(const QString& tenderId);

} // namespace corvane::preconstruction
