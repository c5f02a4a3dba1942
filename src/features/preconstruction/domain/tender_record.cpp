/*
 * Converts tender rows, each with its lead embedded, into tender records, and converts statuses
 * and bid decisions to and from their stored texts. The row reader fixes the status and submission
 * time first, because the deadline depends on them, then corrects progress and the bid decision,
 * and fills gaps from the lead or from defaults. Unknown status texts fall back to a default, but
 * a non-numeric value in a number column throws and no record is made. Other functions copy a
 * record with changes, place it in a section and derive a project id.
 */
#include "features/preconstruction/domain/tender_record.h"

#include "core/time/clock.h"
#include "features/preconstruction/domain/record_text.h"

#include <cmath>
#include <cstdint>

namespace corvane::preconstruction {

namespace {

// A column's text as it stands (not trimmed); none for null or missing.
std::optional<QString> columnText(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    return json::dump(value);
}

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

bool holdsTrue(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    return value.is_boolean() && value.get<bool>();
}

std::optional<int> roundedNumber(const Json& row, std::string_view column) {
    const std::optional<double> number = recordNumber(row, column);
    if (!number) {
        return std::nullopt;
    }
    // lround rounds halves away from zero, so 62.5 becomes 63. A column that holds something other
    // than a number has already thrown in recordNumber.
    return int(std::lround(*number));
}

DateTime addLocalDays(const DateTime& value, int days) {
    return DateTime::fromQDateTime(value.toLocal().toQDateTime().addDays(days));
}

} // namespace

QString tenderWorkStatusLabel(TenderWorkStatus status) {
    // No default case, so a compiler that checks enum switches can report a stage added without a
    // label. The empty text after it is reached only by a value outside the listed stages.
    switch (status) {
    case TenderWorkStatus::decisionRequired: return QStringLiteral("Qualified opportunity");
    case TenderWorkStatus::approvedToContact: return QStringLiteral("Approved to contact");
    case TenderWorkStatus::tenderRequested: return QStringLiteral("Tender requested");
    case TenderWorkStatus::received: return QStringLiteral("Tender received");
    case TenderWorkStatus::estimating: return QStringLiteral("Estimating");
    case TenderWorkStatus::internalReview: return QStringLiteral("Internal review");
    case TenderWorkStatus::submitted: return QStringLiteral("Submitted");
    case TenderWorkStatus::won: return QStringLiteral("Won");
    case TenderWorkStatus::lost: return QStringLiteral("Lost");
    }
    return {};
}

TenderWorkStatus tenderStatusFromDatabase(const std::optional<QString>& stored) {
    const QString text = stored.value_or(QString());
    if (text == u"tender_requested") return TenderWorkStatus::tenderRequested;
    if (text == u"received") return TenderWorkStatus::received;
    if (text == u"estimating") return TenderWorkStatus::estimating;
    if (text == u"internal_review") return TenderWorkStatus::internalReview;
    if (text == u"submitted") return TenderWorkStatus::submitted;
    if (text == u"won") return TenderWorkStatus::won;
    // Both endings become one stage, so "withdrawn" is written back as "lost" by
    // tenderStatusDatabaseValue.
    if (text == u"lost" || text == u"withdrawn") return TenderWorkStatus::lost;
    return TenderWorkStatus::approvedToContact;
}

QString tenderStatusDatabaseValue(TenderWorkStatus status) {
    switch (status) {
    // decisionRequired has no stored text of its own; once written, it reads back as
    // approvedToContact.
    case TenderWorkStatus::decisionRequired:
    case TenderWorkStatus::approvedToContact: return QStringLiteral("approved_to_contact");
    case TenderWorkStatus::tenderRequested: return QStringLiteral("tender_requested");
    case TenderWorkStatus::received: return QStringLiteral("received");
    case TenderWorkStatus::estimating: return QStringLiteral("estimating");
    case TenderWorkStatus::internalReview: return QStringLiteral("internal_review");
    case TenderWorkStatus::submitted: return QStringLiteral("submitted");
    case TenderWorkStatus::won: return QStringLiteral("won");
    case TenderWorkStatus::lost: return QStringLiteral("lost");
    }
    return QStringLiteral("approved_to_contact");
}

BidGateDecision bidDecisionFromDatabase(const std::optional<QString>& stored) {
    const QString text = stored.value_or(QString());
    if (text == u"awaiting_approval") return BidGateDecision::awaitingApproval;
    if (text == u"bid") return BidGateDecision::bid;
    if (text == u"no_bid") return BidGateDecision::noBid;
    return BidGateDecision::notRequested;
}

QString bidDecisionDatabaseValue(BidGateDecision decision) {
    switch (decision) {
    case BidGateDecision::notRequested: return QStringLiteral("not_requested");
    case BidGateDecision::awaitingApproval: return QStringLiteral("awaiting_approval");
    case BidGateDecision::bid: return QStringLiteral("bid");
    case BidGateDecision::noBid: return QStringLiteral("no_bid");
    }
    return QStringLiteral("not_requested");
}

QString awardProgrammeChoiceFromDatabase(const std::optional<QString>& stored) {
    const QString text = stored.value_or(QString());
    if (text == u"blank") return QStringLiteral("Start blank");
    if (text == u"duplicate") return QStringLiteral("Duplicate previous project");
    if (text == u"import") return QStringLiteral("Import programme");
    return QStringLiteral("Use tender programme");
}

bool TenderRecord::moduleNotRequired(const QString& stepKey) const {
    return design::workflowStatus(workflowExceptions, stepKey) == QStringLiteral("na");
}

// Starts from a full copy, so whatever is not applied below, such as the id or the workspace,
// carries over. An empty change means keep, not clear; only the estimator and the two proposed
// dates can be emptied, through their own flags.
TenderRecord TenderRecord::copyWith(const TenderChanges& c) const {
    TenderRecord next = *this;
    auto take = [](auto& field, const auto& change) {
        if (change) {
            field = *change;
        }
    };
    take(next.tenderValue, c.tenderValue);
    take(next.returnDate, c.returnDate);
    if (c.estimator) next.estimator = c.estimator;
    // The clear flag is applied after the new value, so it wins when both are given; the two
    // proposed dates follow the same order.
    if (c.clearEstimator) next.estimator.reset();
    take(next.status, c.status);
    take(next.bidDecision, c.bidDecision);
    take(next.progress, c.progress);
    if (c.approver) next.approver = c.approver;
    take(next.plannedProjectCreated, c.plannedProjectCreated);
    take(next.programmePrepared, c.programmePrepared);
    take(next.labourModelPrepared, c.labourModelPrepared);
    if (c.programmeSource) next.programmeSource = c.programmeSource;
    take(next.projectProgrammeChoice, c.projectProgrammeChoice);
    if (c.siteAddress) next.siteAddress = c.siteAddress;
    if (c.clientContactName) next.clientContactName = c.clientContactName;
    if (c.clientPhone) next.clientPhone = c.clientPhone;
    if (c.clientEmail) next.clientEmail = c.clientEmail;
    if (c.proposedStartDate) next.proposedStartDate = c.proposedStartDate;
    if (c.clearProposedStartDate) next.proposedStartDate.reset();
    if (c.proposedHandoverDate) next.proposedHandoverDate = c.proposedHandoverDate;
    if (c.clearProposedHandoverDate) next.proposedHandoverDate.reset();
    if (c.projectManager) next.projectManager = c.projectManager;
    take(next.isvCompleted, c.isvCompleted);
    if (c.planningProjectId) next.planningProjectId = c.planningProjectId;
    if (c.masterProgrammeProbability) next.masterProgrammeProbability = c.masterProgrammeProbability;
    if (c.workstream) next.workstream = c.workstream;
    if (c.region) next.region = c.region;
    if (c.tenderMargin) next.tenderMargin = c.tenderMargin;
    take(next.teamAllocated, c.teamAllocated);
    take(next.teamMemberCount, c.teamMemberCount);
    // The whole map is replaced, not merged, so the change must carry the entries that are to
    // remain.
    take(next.workflowExceptions, c.workflowExceptions);
    if (c.followUpStatus) next.followUpStatus = c.followUpStatus;
    if (c.lastFollowUpAt) next.lastFollowUpAt = c.lastFollowUpAt;
    if (c.nextFollowUpAt) next.nextFollowUpAt = c.nextFollowUpAt;
    if (c.submittedAt) next.submittedAt = c.submittedAt;
    return next;
}

std::optional<DateTime> databaseDateTime(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    const std::optional<QString> text = value.is_string() ? std::optional<QString>(json::toQString(value.get<std::string>()))
                                                          : json::text(value);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<DateTime> parsed = DateTime::parse(*text);
    if (!parsed) {
        return std::nullopt;
    }
    // Local time matters to the deadline rule below, which compares calendar days and needs both
    // sides in the same zone.
    return parsed->toLocal();
}

QString databaseDate(const DateTime& value) { return recordDateText(value); }

design::TenderWorkflowMap workflowExceptionsFromJson(const Json& value) { return design::workflowMapFromJson(value); }

std::optional<DateTime> effectiveTenderDeadlineFromDatabase(const Json& leadRow, const Json& tenderRow,
                                                            TenderWorkStatus status,
                                                            const std::optional<DateTime>& submittedAt) {
    const std::optional<DateTime> stored = databaseDateTime(json::member(tenderRow, "tender_return_at"));
    const std::optional<DateTime> leadDate = databaseDateTime(json::member(leadRow, "tender_date"));
    const bool submittedOrWon = status == TenderWorkStatus::submitted || status == TenderWorkStatus::won;
    // All of these facts are needed before the lead's date can win. Submitted on 10 March with the
    // return also stored as 10 March and a lead date of 14 March, the deadline is 14 March; with a
    // return of 12 March it stays 12 March. A lead date of 10 March changes nothing, and the
    // stored time is kept.
    if (submittedOrWon && stored && leadDate && submittedAt) {
        const QDate submittedDay = submittedAt->toLocal().date();
        if (stored->date() == submittedDay && leadDate->date() != submittedDay) {
            return leadDate;
        }
    }
    return stored ? stored : leadDate;
}

TenderRecord tenderFromDatabase(const Json& row) { return tenderFromDatabase(row, Clock::instance().now()); }

TenderRecord tenderFromDatabase(const Json& row, const DateTime& now) {
    const Json& embedded = json::member(row, "intelligence_opportunities");
    // An embedded value that is null or a list counts as no lead; the empty object lets the
    // lookups below run and find nothing.
    const Json lead = embedded.is_object() ? embedded : Json::object();

    TenderRecord record;
    record.id = columnText(row, "id").value_or(QString());
    record.status = tenderStatusFromDatabase(columnText(row, "status"));

    record.submittedAt = databaseDateTime(json::member(row, "submitted_at"));
    // status and submittedAt must be set by now, as the deadline rule reads both. With neither a
    // return time nor a lead date, the tender is given 28 days from now.
    record.returnDate = effectiveTenderDeadlineFromDatabase(lead, row, record.status, record.submittedAt)
                            .value_or(addLocalDays(now, 28));

    record.followUpStatus = columnText(row, "follow_up_status");
    record.progress = recordNumber(row, "progress").value_or(0);
    // A tender reopened for revision shows at least 0.9 until it is submitted again: a stored 0.35
    // is raised, 0.95 is kept. The prefix is matched exactly, so whatever writes the follow-up
    // text must keep this wording.
    if (record.status != TenderWorkStatus::submitted && record.followUpStatus &&
        record.followUpStatus->startsWith(u"Reopened for revision") && record.progress < 0.9) {
        record.progress = 0.9;
    }

    const std::optional<QString> approver = columnText(row, "approver_name");
    record.bidDecision = bidDecisionFromDatabase(columnText(row, "bid_gate_status"));
    // For an external tender, a stored "bid" stands only with a named approver; without one it
    // reads as not requested, so the gate is still to be passed.
    if (columnText(row, "origin") == QStringLiteral("external") && record.bidDecision == BidGateDecision::bid &&
        isBlank(approver)) {
        record.bidDecision = BidGateDecision::notRequested;
    }

    record.projectProgrammeChoice = awardProgrammeChoiceFromDatabase(columnText(row, "award_programme_source"));

    const std::optional<QString> opportunityId = columnText(row, "opportunity_id");
    // Needs record.id, set above: a tender "42" without an opportunity id gets "external-42". An
    // empty stored id is kept as it is.
    record.opportunityId = opportunityId ? *opportunityId : QStringLiteral("external-") + record.id;
    const std::optional<QString> tenderName = columnText(row, "tender_name");
    const std::optional<QString> leadName = columnText(lead, "canonical_name");
    record.name = !isBlank(tenderName) ? *tenderName
                  : !isBlank(leadName) ? *leadName
                                       : QStringLiteral("Untitled tender");
    const std::optional<QString> client = columnText(row, "client_name");
    record.client = !isBlank(client) ? *client : QStringLiteral("Client not recorded");
    const std::optional<double> ownValue = recordNumber(row, "tender_value");
    const std::optional<double> leadValue = recordNumber(lead, "estimated_value");
    // A stored value of 0 is a value and wins; the lead's estimate is used only when the column is
    // null or missing.
    record.tenderValue = ownValue ? *ownValue : leadValue.value_or(0);

    record.estimator = columnText(row, "lead_estimator_name");
    record.approver = approver;

    record.plannedProjectCreated = !isBlank(columnText(row, "won_project_id"));
    record.programmePrepared = holdsTrue(row, "programme_prepared");
    record.labourModelPrepared = holdsTrue(row, "labour_model_prepared");
    record.teamAllocated = holdsTrue(row, "team_allocated");
    record.isvCompleted = columnText(row, "initial_site_visit_status") == QStringLiteral("completed");

    record.teamMemberCount = roundedNumber(row, "team_member_count").value_or(0);
    record.masterProgrammeProbability = roundedNumber(row, "master_programme_probability");
    record.tenderMargin = recordNumber(row, "tender_margin");

    record.workflowExceptions = workflowExceptionsFromJson(json::member(row, "workflow_exceptions"));
    record.programmeSource = columnText(row, "tender_programme_source");

    // Only null or missing falls through to the lead here; an own text that is empty is kept,
    // unlike the tender name above.
    auto ownElseLead = [&](std::string_view own, std::string_view fromLead) {
        const std::optional<QString> text = columnText(row, own);
        return text ? text : columnText(lead, fromLead);
    };
    record.siteAddress = ownElseLead("site_address", "address");
    record.workstream = ownElseLead("workstream", "sector");
    record.region = ownElseLead("region", "region");
    const Json& ownStart = json::member(row, "proposed_start_date");
    record.proposedStartDate = databaseDateTime(ownStart.is_null() ? json::member(lead, "expected_start") : ownStart);
    record.proposedHandoverDate = databaseDateTime(json::member(row, "proposed_handover_date"));
    record.lastFollowUpAt = databaseDateTime(json::member(row, "last_follow_up_at"));
    record.nextFollowUpAt = databaseDateTime(json::member(row, "next_follow_up_at"));

    record.masterProgrammeStatus = columnText(row, "master_programme_status").value_or(QStringLiteral("excluded"));
    record.workspaceId = columnText(row, "workspace_id");
    record.planningProjectId = columnText(row, "planning_project_id");
    record.projectManager = columnText(row, "proposed_project_manager");
    record.clientContactName = columnText(row, "client_contact_name");
    record.clientPhone = columnText(row, "client_phone");
    record.clientEmail = columnText(row, "client_email");
    return record;
}

bool isSubmittedRecord(const TenderRecord& record) {
    return !record.plannedProjectCreated &&
           (record.status == TenderWorkStatus::submitted || record.status == TenderWorkStatus::won);
}

bool isTenderingRecord(const TenderRecord& record) {
    // A lost tender, like one with its project created, is neither tendering nor submitted.
    return !record.plannedProjectCreated && record.status != TenderWorkStatus::submitted &&
           record.status != TenderWorkStatus::won && record.status != TenderWorkStatus::lost;
}

TenderSection sectionForTender(const TenderRecord& record) {
    // Everything not submitted lands in tenders, which includes lost tenders and won ones with a
    // project.
    return isSubmittedRecord(record) ? TenderSection::submitted : TenderSection::tenders;
}

// Derives the id from the tender id alone, with no stored state, so the same tender gets the same
// id on every run and machine. The seed prefix, the constants and the loop order are all part of
// the result: changing one gives existing tenders new ids.
QString tenderWorkspaceProjectId(const QString& tenderId) {
    const QString seed = QStringLiteral("corvane-tender-workspace:") + tenderId;
    std::uint32_t h = 0x811C9DC5u;
    std::uint8_t bytes[16];
    // h is not reset between rounds; each of the 16 passes over the seed continues from the last
    // and yields one byte. Adding the round number to each character varies the input from pass to
    // pass. Unsigned arithmetic wraps modulo 2^32, which the mixing relies on.
    for (int round = 0; round < 16; ++round) {
        for (const QChar unit : seed) {
            h = (h ^ (std::uint32_t(unit.unicode()) + std::uint32_t(round))) * 16777619u;
        }
        // The byte is taken from a different quarter of h in turn: rounds 0 to 3 shift by 0, 8, 16
        // and 24, and round 4 starts again at 0.
        bytes[round] = std::uint8_t((h >> (8 * (round % 4))) & 0xFFu);
    }
    // Forces the version and variant bits of a UUID, so the id has the form of version 5: a byte 6
    // of 0xA7 becomes 0x57, and a byte 8 of 0xFF becomes 0xBF.
    bytes[6] = std::uint8_t((bytes[6] & 0x0Fu) | 0x50u);
    bytes[8] = std::uint8_t((bytes[8] & 0x3Fu) | 0x80u);
    QString hex;
    // Room for 32 hex digits and 4 dashes; each byte is padded to two digits, so 0x0A gives "0a"
    // and the length stays fixed.
    hex.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            hex += u'-';
        }
        hex += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0'));
    }
    return hex;
}

} // namespace corvane::preconstruction
