// The log's context from the rows its reads return: closings of design records, lead follow-ups,
// tender phases, member names and who may open the log.
#include "features/design_review/domain/action_log_rows.h"

#include "features/permissions/domain/workspace_member.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// Feeds hand-made rows to the functions that turn query results into the log's context, and needs
// no backend for it. The small builders change, state, activity and lead produce the JSON rows,
// with defaults so that a case spells out just what matters to it, and kNames resolves the ids in
// them. Row order is part of the input: changes and activities come newest first, while for
// tenders and members a later row replaces an earlier one. The other tests cover the start of the
// closing window, the team line made from a follow-up and the rule on who may open the log.
Json change(const char* record, const char* at, Json previous, Json current, const char* by = "u-ana") {
    Json row{{"id", 1}, {"record_id", record}, {"changed_at", at}, {"changed_by", by}, {"previous", std::move(previous)},
             {"current", std::move(current)}};
    return row;
}

// Leaves current_update out altogether when no text is given, which is how a closing without a
// note comes about.
Json state(const char* status, const char* update = nullptr) {
    Json object{{"status", status}};
    if (update) {
        object["current_update"] = update;
    }
    return object;
}

// Ben is listed under a member id and a user id because the rows use both: leads name their owner
// by member id, while changes and activities name their author by user id. "u-unknown" and
// "m-nobody" are left out on purpose, to test ids without a name.
const ActionMemberNames kNames{{QStringLiteral("u-ana"), QStringLiteral("Ana Fernandes")},
                               {QStringLiteral("m-ben"), QStringLiteral("Ben Okafor")},
                               {QStringLiteral("u-ben"), QStringLiteral("Ben Okafor")}};

// A row counts as a closing when its current status is a closed one and differs from the previous
// status. Going from the newest row down, the first such row of a record wins. For r1 that is the
// move of 9 May: the reopening on 10 May is passed over and the older one of 8 May is never used.
TEST(DesignClosures, eachRecordKeepsItsNewestChangeIntoAClosedStatus) {
    const QList<Json> rows = {
        // Newest first. r1 was completed and then reopened: the completion still counts.
        change("r1", "2026-05-10T09:00:00Z", state("complete"), state("open")),
        change("r1", "2026-05-09T09:00:00Z", state("inReview"), state("complete", "Signed off by the engineer")),
        change("r1", "2026-05-08T09:00:00Z", state("open"), state("notApplicable")),
        // Approved to issued moves between two closed statuses.
        change("r2", "2026-05-09T10:00:00Z", state("approved"), state("issued"), "u-unknown"),
        // An edit that leaves a record complete closes nothing; the earlier move does.
        change("r3", "2026-05-09T11:00:00Z", state("complete"), state("complete", "typo fixed")),
        change("r3", "2026-05-07T11:00:00Z", Json(), state("complete")),
        // Deleted, never a closing; and changes of the project's settings carry no record.
        change("r4", "2026-05-09T12:00:00Z", state("open"), Json{{"status", "complete"}, {"deleted", true}}),
        Json{{"record_id", nullptr}, {"changed_at", "2026-05-09T12:00:00Z"}, {"current", Json{{"status", "complete"}}}},
        // Not closed: review and an unknown name.
        change("r5", "2026-05-09T13:00:00Z", state("open"), state("inReview")),
        change("r6", "2026-05-09T13:00:00Z", state("open"), state("Complete")),
        // An unknown previous name is shown unchanged, a blank one as not recorded.
        change("r7", "2026-05-09T14:00:00Z", state("draft"), state("withdrawn")),
        change("r8", "2026-05-09T14:00:00Z", state("  "), state("withdrawn")),
    };
    const QMap<QString, ActionClosure> closings = designClosuresFrom(rows, kNames);
    // The keys of a QMap come sorted, so this doesn't depend on the order of the rows. r4, r5, r6
    // and the row without a record must not appear at all.
    EXPECT_EQ(closings.keys(), (QStringList{"r1", "r2", "r3", "r7", "r8"}));

    const ActionClosure& r1 = closings.value(QStringLiteral("r1"));
    EXPECT_EQ(r1.closedAt, DateTime::parse(QStringLiteral("2026-05-09T09:00:00Z"))->toLocal());
    // The rows carry UTC times, but a closing is kept in local time, which decides the day it
    // falls on for the reader.
    EXPECT_FALSE(r1.closedAt.isUtc());
    EXPECT_TRUE(r1.recorded);
    EXPECT_EQ(r1.closedBy, QStringLiteral("Ana Fernandes"));
    // Known statuses are turned into their labels: the stored "inReview" is shown as "In review".
    EXPECT_EQ(r1.previousStatus, QStringLiteral("In review"));
    EXPECT_EQ(r1.status, QStringLiteral("Complete"));
    EXPECT_EQ(r1.note, QStringLiteral("Signed off by the engineer"));

    const ActionClosure& r2 = closings.value(QStringLiteral("r2"));
    // The author's id has no name in the map, so a fixed text is shown and not the raw id.
    EXPECT_EQ(r2.closedBy, QStringLiteral("Not recorded"));
    EXPECT_EQ(r2.previousStatus, QStringLiteral("Approved"));
    EXPECT_EQ(r2.status, QStringLiteral("Issued for construction"));
    EXPECT_EQ(r2.note, QString());

    const ActionClosure& r3 = closings.value(QStringLiteral("r3"));
    // The newer row of r3 goes from complete to complete and is skipped, so the time is that of 7
    // May and not of the later edit. That row has no previous state, hence "Not recorded" below.
    EXPECT_EQ(r3.closedAt, DateTime::parse(QStringLiteral("2026-05-07T11:00:00Z"))->toLocal());
    EXPECT_EQ(r3.previousStatus, QStringLiteral("Not recorded"));
    EXPECT_EQ(closings.value(QStringLiteral("r7")).previousStatus, QStringLiteral("draft"));
    EXPECT_EQ(closings.value(QStringLiteral("r8")).previousStatus, QStringLiteral("Not recorded"));
}

// One bad row has to fail the whole read, because leaving it out would hide a closing without any
// sign of it. The good row comes first to show that no partial result is returned.
TEST(DesignClosures, aRowWithoutATimeOrAStateFailsTheWholeSource) {
    const Json good = change("r1", "2026-05-09T09:00:00Z", state("open"), state("complete"));
    // Each row breaks one thing in an otherwise valid closing: a time that can't be parsed, a
    // state that is plain text, a state that is null, and no time at all.
    const Json broken[] = {
        change("r2", "yesterday", state("open"), state("complete")),
        change("r2", "2026-05-09T09:00:00Z", state("open"), Json("complete")),
        change("r2", "2026-05-09T09:00:00Z", state("open"), Json()),
        Json{{"record_id", "r2"}, {"current", state("complete")}},
    };
    for (const Json& row : broken) {
        EXPECT_THROW(designClosuresFrom({good, row}, kNames), ActionLogFormatError) << row.dump();
    }
}

TEST(DesignClosures, theWindowStartsAtLocalMidnightFourteenDaysBack) {
    // Sets the zone for the rest of the test. The expected result depends on it, so it has to be
    // in place before the window is computed.
    const testing::ZoneScope tokyo("Asia/Tokyo");
    // 00:30 on 15 May in Tokyo is still 14 May in UTC.
    const DateTime now = DateTime::parse(QStringLiteral("2026-05-14T15:30:00Z")).value();
    const DateTime start = designClosureWindowStart(now);
    EXPECT_TRUE(start.isUtc());
    // Tokyo is nine hours ahead of UTC. The local day is 15 May, fourteen days back is 1 May, and
    // midnight there is 15:00 UTC on 30 April. Starting from the UTC date, 14 May, would give a
    // window one day too long.
    EXPECT_EQ(start.toUtcIsoString(), QStringLiteral("2026-04-30T15:00:00.000Z"));
}

// With the defaults the activity is open: no completion time and no due date.
Json activity(const char* id, const char* lead, const char* type, Json summary = Json(), Json completedAt = Json(),
              Json dueAt = Json(), const char* by = "u-ana") {
    Json row{{"id", id}, {"opportunity_id", lead}, {"activity_type", type}, {"summary", std::move(summary)},
             {"completed_at", std::move(completedAt)}, {"due_at", std::move(dueAt)}, {"created_by", by}};
    return row;
}

// By default the lead has a name, a next action, a tender date and a known owner. A case that
// expects one of these to be absent or ignored must therefore say so or supply an activity.
Json lead(const char* id, Json name = "Riverside Clinic", Json nextAction = "Call the client",
          Json expectedTender = "2026-06-01T09:00:00Z", Json owner = "m-ben") {
    Json row{{"id", id}, {"canonical_name", std::move(name)}, {"next_action", std::move(nextAction)},
             {"expected_tender_at", std::move(expectedTender)}, {"owner_member_id", std::move(owner)}};
    return row;
}

// Returns a pointer into the given list, valid as long as that list lives unchanged, or null when
// the lead has no entry. Callers assert on it before reading any field.
const LeadMeetingAction* actionOf(const QList<LeadMeetingAction>& actions, const char* leadId) {
    for (const LeadMeetingAction& action : actions) {
        if (action.leadId == QString::fromUtf8(leadId)) {
            return &action;
        }
    }
    return nullptr;
}

TEST(LeadFollowUps, followTheNewestActivityOfEachLead) {
    // The newest activity of a lead decides on its own. For "removed" that is action_removed,
    // which hides the follow-up even though an older status update still asks for a call.
    const QList<Json> activities = {
        // Newest first.
        activity("a9", "removed", "action_removed"),
        activity("a8", "removed", "status_update", "Still to call"),
        activity("a7", "done", "action_completed:from:open",
                 "Completed \u2014 Sent the fee letter\n[[corvane-contact:{\"name\":\"Ola\"}]]", "2026-05-09T10:00:00Z",
                 "2026-05-12T09:00:00Z", "u-ben"),
        activity("a6", "bare", "action_completed", "Done", "2026-05-08T10:00:00Z"),
        activity("a5", "na", "action_not_applicable:from:inReview", "N/A \u2014 Client went elsewhere",
                 "2026-05-08T11:00:00Z"),
        activity("a4", "dates", "status_update", "Chase drawings", "not a date", "soon"),
        activity("a3", "blank", "status_update", "   "),
    };
    // "quiet" has no activity at all, so everything shown for it comes from the lead.
    const QList<Json> leads = {lead("removed"), lead("done"),     lead("bare"),  lead("na"),
                               lead("dates"),   lead("quiet", nullptr, "Meet the architect\n[[corvane-contact:x]]"),
                               lead("blank", "  ", nullptr, "no date", "m-nobody")};
    const QList<LeadMeetingAction> actions = leadMeetingActionsFrom(activities, leads, kNames, QStringLiteral("ws"));

    QStringList order;
    for (const LeadMeetingAction& action : actions) {
        order << action.leadId;
    }
    // The result follows the order of the leads and not that of the activities: "quiet" is listed
    // before "blank" although it has no activity.
    EXPECT_EQ(order, (QStringList{"done", "bare", "na", "dates", "quiet", "blank"})) << "a removed follow-up is hidden";

    const LeadMeetingAction* done = actionOf(actions, "done");
    ASSERT_TRUE(done);
    EXPECT_EQ(done->workspaceId, QStringLiteral("ws"));
    EXPECT_EQ(done->leadName, QStringLiteral("Riverside Clinic"));
    EXPECT_EQ(done->owner, QStringLiteral("Ben Okafor"));
    EXPECT_EQ(done->status, QStringLiteral("complete"));
    // The leading "Completed" with its dash and the contact line at the end are both taken off the
    // summary, and what is left serves as the action and as the closing note.
    EXPECT_EQ(done->action, QStringLiteral("Sent the fee letter"));
    EXPECT_EQ(done->activityId, QStringLiteral("a7"));
    // The due date is that of the activity, 12 May, and not the lead's expected tender date of 1
    // June.
    EXPECT_EQ(done->dueAt, DateTime::parse(QStringLiteral("2026-05-12T09:00:00Z")));
    ASSERT_TRUE(done->closing);
    EXPECT_EQ(done->closing->closedAt, DateTime::parse(QStringLiteral("2026-05-09T10:00:00Z"))->toLocal());
    EXPECT_EQ(done->closing->closedBy, QStringLiteral("Ben Okafor"));
    // The previous status is what follows ":from:" in the activity type, passed on as stored. The
    // new status, in contrast, is shown by its label.
    EXPECT_EQ(done->closing->previousStatus, QStringLiteral("open"));
    EXPECT_EQ(done->closing->status, QStringLiteral("Complete"));
    EXPECT_EQ(done->closing->note, QStringLiteral("Sent the fee letter"));
    EXPECT_TRUE(done->closing->recorded);

    const LeadMeetingAction* bare = actionOf(actions, "bare");
    ASSERT_TRUE(bare && bare->closing);
    // The type is just "action_completed" here, with no ":from:" part to read a status from.
    EXPECT_EQ(bare->closing->previousStatus, QStringLiteral("Not recorded"));

    const LeadMeetingAction* na = actionOf(actions, "na");
    ASSERT_TRUE(na && na->closing);
    EXPECT_EQ(na->status, QStringLiteral("notApplicable"));
    EXPECT_EQ(na->action, QStringLiteral("Client went elsewhere"));
    EXPECT_EQ(na->closing->status, QStringLiteral("N/A"));
    // Stays "inReview" as written in the type, whereas the closing of a design record shows the
    // label "In review".
    EXPECT_EQ(na->closing->previousStatus, QStringLiteral("inReview"));

    // Dates that are no dates are absent; the follow-up stays, open.
    const LeadMeetingAction* dates = actionOf(actions, "dates");
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->status, QStringLiteral("open"));
    // "soon" is no date, and the lead's own tender date does not step in for it, because an
    // activity exists.
    EXPECT_FALSE(dates->dueAt);
    EXPECT_FALSE(dates->closing);

    // Without activity: open, the lead's next action, its expected tender date, no closing.
    const LeadMeetingAction* quiet = actionOf(actions, "quiet");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(quiet->status, QStringLiteral("open"));
    EXPECT_EQ(quiet->leadName, QStringLiteral("Untitled lead"));
    // The contact line is cut from the lead's next action in the same way as from a summary.
    EXPECT_EQ(quiet->action, QStringLiteral("Meet the architect"));
    EXPECT_EQ(quiet->dueAt, DateTime::parse(QStringLiteral("2026-06-01T09:00:00Z")));
    EXPECT_FALSE(quiet->activityId);
    EXPECT_FALSE(quiet->closing);

    // A blank summary falls back to the next action; an owner without a name shows none.
    const LeadMeetingAction* blank = actionOf(actions, "blank");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->leadName, QStringLiteral("Untitled lead"));
    // The summary is just spaces and the lead has no next action either, so the text ends up empty
    // while the follow-up is still listed.
    EXPECT_EQ(blank->action, QString());
    EXPECT_EQ(blank->owner, QString());
    EXPECT_FALSE(blank->dueAt) << "with an activity the lead's own date does not count";
}

// A completed follow-up can be saved again with the same completion time. The text and the
// activity id then come from the newest row, a3, but who closed it and from which status come from
// the oldest row with that time, a2: Ben and "open". Taking both from a3 would name Ana and
// "status_update".
TEST(LeadFollowUps, equalCompletionTimesNameTheOldestActivitysCreator) {
    const QList<Json> activities = {
        activity("a3", "l1", "action_completed:from:status_update", "Saved again", "2026-05-09T10:00:00Z", Json(), "u-ana"),
        activity("a2", "l1", "action_completed:from:open", "Completed", "2026-05-09T10:00:00Z", Json(), "u-ben"),
        activity("a1", "l1", "status_update", "Call back"),
    };
    const QList<LeadMeetingAction> actions =
        leadMeetingActionsFrom(activities, {lead("l1")}, kNames, QStringLiteral("ws"));
    ASSERT_EQ(actions.size(), 1);
    ASSERT_TRUE(actions[0].closing);
    EXPECT_EQ(actions[0].activityId, QStringLiteral("a3"));
    EXPECT_EQ(actions[0].action, QStringLiteral("Saved again"));
    EXPECT_EQ(actions[0].closing->closedBy, QStringLiteral("Ben Okafor"));
    EXPECT_EQ(actions[0].closing->previousStatus, QStringLiteral("open"));
}

TEST(LeadFollowUps, aFollowUpIsListedAsATeamLine) {
    LeadMeetingAction action;
    action.leadId = QStringLiteral("l1");
    action.owner = QStringLiteral("Ben Okafor");
    action.action = QStringLiteral("Call the client");
    action.dueAt = DateTime::parse(QStringLiteral("2026-06-01T09:00:00Z"));
    // Two statuses are recognised, and any other text, such as "anything", is shown as open.
    const struct {
        const char* status;
        DesignRecordStatus shown;
    } cases[] = {{"complete", DesignRecordStatus::Complete},
                 {"notApplicable", DesignRecordStatus::NotApplicable},
                 {"open", DesignRecordStatus::Open},
                 {"anything", DesignRecordStatus::Open}};
    for (const auto& item : cases) {
        action.status = QString::fromUtf8(item.status);
        const DesignRecord row = action.row();
        EXPECT_EQ(row.status, item.shown) << item.status;
        // The prefix keeps a lead's id apart from the ids of stored records and projects. The row
        // uses the same value for both, since a lead has no project of its own here.
        EXPECT_EQ(row.id, QStringLiteral("lead:l1"));
        EXPECT_EQ(row.projectId, QStringLiteral("lead:l1"));
        EXPECT_EQ(row.kind, DesignRecordKind::Team);
        EXPECT_EQ(row.title, QStringLiteral("Lead follow-up"));
        EXPECT_EQ(row.owner, QStringLiteral("Ben Okafor"));
        EXPECT_EQ(row.currentUpdate, QStringLiteral("Call the client"));
        // The due date is the calendar day in local time, so late in the UTC day it can differ
        // from the date in the stored value.
        EXPECT_EQ(row.dueDate, action.dueAt->toLocal().date());
        EXPECT_EQ(row.version, 0);
        EXPECT_FALSE(row.ribaStage);
    }
}

// Statuses are compared without regard to case, as "Won" and "WON" show. An unknown status and a
// missing one both give "Tendering".
TEST(TenderPhases, tendersReplaceLeadsAndTheStatusNamesThePhase) {
    const struct {
        Json status;
        const char* phase;
    } statuses[] = {{"submitted", "Submitted"}, {"Won", "Pre-start"},    {"WON", "Pre-start"},
                    {"lost", "Lost / withdrawn"}, {"withdrawn", "Lost / withdrawn"}, {"on_hold", "On hold"},
                    {"pricing", "Tendering"},   {nullptr, "Tendering"}};
    for (const auto& item : statuses) {
        EXPECT_EQ(tenderActionPhase(json::text(item.status)), QString::fromUtf8(item.phase)) << item.status.dump();
    }
    const QList<Json> leads = {Json{{"id", "l1"}, {"health_project_id", "p-lead"}},
                               Json{{"id", "l2"}, {"health_project_id", "p-both"}}};
    // p-both has a lead and two tenders. The lead's phase is replaced by "Submitted" from t3 and
    // that by "Pre-start" from t1, the last in the list. t2 is won but names no project, so it
    // adds nothing.
    const QList<Json> tenders = {Json{{"id", "t3"}, {"planning_project_id", "p-both"}, {"status", "submitted"}},
                                 Json{{"id", "t2"}, {"planning_project_id", nullptr}, {"status", "won"}},
                                 Json{{"id", "t1"}, {"planning_project_id", "p-both"}, {"status", "Won"}}};
    const QMap<QString, QString> phases = tenderActionPhasesFrom(leads, tenders);
    const QMap<QString, QString> expected{{QStringLiteral("p-lead"), QStringLiteral("Leads")},
                                          {QStringLiteral("p-both"), QStringLiteral("Pre-start")}};
    EXPECT_EQ(phases, expected) << "no planning project gives no phase; the later tender wins";
}

// Each row enters its name under the member id and, if there is one, the user id. m1 and m4 share
// u1, so u1 ends with the later name while m1 keeps its own. A blank name adds no entry, which
// leaves out both m2 and u2.
TEST(MemberNames, trimmedNamesUnderMemberAndUserIds) {
    const QList<Json> rows = {Json{{"id", "m1"}, {"user_id", "u1"}, {"display_name", "  Ana Fernandes "}},
                              Json{{"id", "m2"}, {"user_id", "u2"}, {"display_name", "   "}},
                              Json{{"id", "m3"}, {"user_id", nullptr}, {"display_name", "Ben Okafor"}},
                              Json{{"id", "m4"}, {"user_id", "u1"}, {"display_name", "Ana F."}}};
    const ActionMemberNames names = actionMemberNamesFrom(rows);
    const ActionMemberNames expected{{QStringLiteral("m1"), QStringLiteral("Ana Fernandes")},
                                     {QStringLiteral("u1"), QStringLiteral("Ana F.")},
                                     {QStringLiteral("m3"), QStringLiteral("Ben Okafor")},
                                     {QStringLiteral("m4"), QStringLiteral("Ana F.")}};
    EXPECT_EQ(names, expected);
}

// Two conditions must hold: the status is active, ignoring case and surrounding spaces, and either
// the company role or the role text grants access. The director gets in by the text alone, with
// the company role of a plain user. The inactive rows show that no role makes up for the status.
TEST(ActionLogAccess, onlyActiveManagersAndAdminsOpenTheLog) {
    using permissions::CompanyRole;
    const struct {
        const char* name;
        const char* status;
        CompanyRole role;
        const char* roleText;
        bool opens;
    } cases[] = {
        {"inactive admin", "suspended", CompanyRole::CompanyAdmin, "member", false},
        {"inactive owner", "removed", CompanyRole::User, "owner", false},
        {"active user", "active", CompanyRole::User, "member", false},
        {"active manager", "active", CompanyRole::Manager, "member", true},
        {"active admin", " Active ", CompanyRole::CompanyAdmin, "member", true},
        {"active director", "active", CompanyRole::User, "Director", true},
        {"inactive manager", "invited", CompanyRole::Manager, "member", false},
    };
    for (const auto& item : cases) {
        permissions::WorkspaceMember member;
        member.status = QString::fromUtf8(item.status);
        member.companyRole = item.role;
        member.role = QString::fromUtf8(item.roleText);
        EXPECT_EQ(member.mayOpenActionLog(), item.opens) << item.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
