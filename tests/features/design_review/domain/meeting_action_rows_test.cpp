// Site records as log rows and what a change of a row writes back to its register.
#include "features/design_review/domain/meeting_action_rows.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Site records are read into log rows, and edits of those rows are turned back into the keys their
// register stores. A row's status and owner are derived from the record's status, tags, source and
// category, with the project's people as fallback. An edit of an action yields a patch with only
// the keys to write, while an edit of a notice yields the whole updated document. Edits that are
// not allowed throw MeetingActionRefused, and the tests compare its text. The fixed current time
// and the London zone keep dates and journal times repeatable.
ProjectActionItem item(Json fields) {
    Json row{{"id", "rec-1"}, {"project_id", "p-1"}, {"updated_at", "2026-05-01T08:00:00.000007Z"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        row[it.key()] = it.value();
    }
    return ProjectActionItem::fromJson(row);
}

// The two people have different names, so an expected owner shows which fallback was taken.
projects::Project project() {
    projects::Project value;
    value.id = QStringLiteral("p-1");
    value.projectManagerName = QStringLiteral("Pat Manager");
    value.quantitySurveyorName = QStringLiteral("Quinn Surveyor");
    return value;
}

// The keys come in the order of the JSON object. The lists expected below are not alphabetical, so
// these comparisons also fix the order in which a patch writes its keys.
QStringList keysOf(const Json& map) {
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it) {
        keys.append(QString::fromStdString(it.key()));
    }
    return keys;
}

// In London this moment is 00:30 on 11 May, as summer time is one hour ahead of UTC. A local date
// and a UTC date therefore differ, and a mix-up of the two would show.
const DateTime kNow = *DateTime::parse(QStringLiteral("2026-05-10T23:30:00Z"));

TEST(MeetingActionRow, rowStatusVersionAndAssignee) {
    const testing::ZoneScope zone("Europe/London");
    struct Case {
        Json fields;
        DesignRecordStatus status;
        QString owner;
    };
    // The stored status alone does not decide: "Closed" with the programme-review tag reads as
    // Revise, and a client sign-off makes an open record Complete. "No action required" respects
    // case, and in lower case it is merely Complete. A typed owner such as "Typed" gives way to
    // the project manager, or to the quantity surveyor for commercial records.
    const QList<Case> cases = {
        {{{"status", "Open"}, {"owner_name", "Typed"}}, DesignRecordStatus::Open, "Pat Manager"},
        {{{"status", "Closed"}, {"tags", Json::array({"programme-review"})}}, DesignRecordStatus::Revise, "Pat Manager"},
        {{{"status", "No action required"}}, DesignRecordStatus::NotApplicable, "Pat Manager"},
        {{{"status", "no action required"}}, DesignRecordStatus::Complete, "Pat Manager"},
        {{{"status", "Open"}, {"client_status", "Signed off"}}, DesignRecordStatus::Complete, "Pat Manager"},
        // The override and the log's own actions keep their owner, untrimmed; blank falls back.
        {{{"tags", Json::array({"meeting-assignee-override"})}, {"owner_name", " Ana "}}, DesignRecordStatus::Open, " Ana "},
        {{{"source", "Project Action Log"}, {"owner_name", "  "}}, DesignRecordStatus::Open, "Pat Manager"},
        {{{"source", "Project Action Log"}, {"owner_name", ""}, {"category", "Variation"}},
         DesignRecordStatus::Open,
         "Quinn Surveyor"},
        {{{"category", "Action"}, {"linked_commercial_reference", "VO-3"}}, DesignRecordStatus::Open, "Quinn Surveyor"},
        // A health check keeps its own owner, even empty.
        {{{"tags", Json::array({"project-health-check"})}}, DesignRecordStatus::Open, ""},
    };
    for (const Case& c : cases) {
        const DesignRecord row = meetingActionRow(item(c.fields), project());
        EXPECT_EQ(row.status, c.status) << c.fields.dump();
        EXPECT_EQ(row.owner, c.owner) << c.fields.dump();
    }
    const DesignRecord row = meetingActionRow(
        item({{"title", "Chase RFI"}, {"reference", "RFI-2"}, {"details", "Ask"}, {"due_at", "2026-05-12T23:30:00Z"}}), project());
    EXPECT_EQ(row.id, QStringLiteral("action:rec-1"));
    EXPECT_EQ(row.kind, DesignRecordKind::Team);
    // The version is updated_at in microseconds since 1970: 1777622400 seconds for 08:00 UTC on 1
    // May, then the 7 microseconds. Milliseconds would lose that final 7, and with it the
    // difference between two close edits.
    EXPECT_EQ(row.version, 1777622400000007LL);
    // The due time of 23:30 UTC on 12 May is already 00:30 on 13 May in London, and the row
    // carries the local day.
    EXPECT_EQ(row.dueDate, QDate(2026, 5, 13));
    EXPECT_EQ(row.reference, QStringLiteral("RFI-2"));
    EXPECT_EQ(row.notes, QStringLiteral("Ask"));
    EXPECT_FALSE(row.ribaStage);
}

TEST(MeetingActionSections, sectionLabelsAndRegisters) {
    // The preconstruction source is looked at before the category, otherwise "Variation" would put
    // this record under Commercial.
    EXPECT_EQ(meetingActionSection(item({{"source", "Preconstruction"}, {"category", "Variation"}})),
              QStringLiteral("Preconstruction \u00b7 Variation"));
    EXPECT_EQ(meetingActionSection(item({{"category", "Early warning"}})), QStringLiteral("Commercial \u00b7 Early warning"));
    EXPECT_EQ(meetingActionSection(item({{"category", "RFI"}})), QStringLiteral("Operations \u00b7 RFI"));
    // Categories are matched exactly: "RFI" has its own register, but "rfi" falls back to "All"
    // like any category without one.
    const QList<std::pair<const char*, const char*>> registers = {
        {"Programme", "All"},         {"RFI", "RFIs"},       {"Action", "Actions"},
        {"Variation", "Variations"},  {"Early warning", "Early Warnings"}, {"Snag", "Snag List"},
        {"Site survey", "Site Survey"}, {"Daily site diary", "Daily Site Diary"}, {"H&S", "H&S"},
        {"rfi", "All"},               {"Project notice", "All"},
    };
    for (const auto& [category, section] : registers) {
        EXPECT_EQ(meetingActionOriginalSection(item({{"category", category}})), QString::fromUtf8(section)) << category;
    }
    // The source text is compared with case, so the lower-case spelling is not a formal notice.
    EXPECT_TRUE(isFormalNoticeAction(item({{"source", "Project notice register"}})));
    EXPECT_FALSE(isFormalNoticeAction(item({{"source", "project notice register"}})));
}

// A patch holds only what the edit changes, so the tests compare whole patches or key lists and
// would notice an extra key. A change of status or text also writes the journal.
TEST(MeetingActionPatch, statusTextAndOwnerChanges) {
    const testing::ZoneScope zone("Europe/London");
    const QString user = QStringLiteral("u-ana");
    // Same status and no text: nothing to write.
    EXPECT_TRUE(meetingActionPatch(item({{"status", "Open"}}), Json{{"status", "open"}}, kNow, user).empty());
    // Owner or due date alone: no journal entry.
    const Json due = meetingActionPatch(item({}), Json{{"due_date", nullptr}}, kNow, user);
    // The row's due_date is stored as due_at. The null has to be written out, since leaving the
    // key away would mean no change rather than a cleared date.
    EXPECT_EQ(due, (Json{{"due_at", nullptr}}));

    // "Complete" is closed already, but not "Closed": written as Closed with both times.
    const Json closing = meetingActionPatch(
        item({{"status", "Complete"},
              {"client_journal", Json::array({Json{{"type", "contractor"}, {"comment", "Last said"}}})}}),
        Json{{"status", "complete"}}, kNow, user, QStringLiteral("Ana Fernandes"));
    EXPECT_EQ(keysOf(closing), (QStringList{"status", "closed_at", "client_journal"}));
    EXPECT_EQ(closing["status"], "Closed");
    EXPECT_EQ(closing["closed_at"], "2026-05-11"); // local date in London
    // The new entry is appended at the end of the existing journal, so back() is the one this edit
    // made.
    const Json& entry = closing["client_journal"].back();
    EXPECT_EQ(keysOf(entry), (QStringList{"type", "status", "previous_status", "comment", "responder", "user_id",
                                          "created_at", "completed_at"}));
    EXPECT_EQ(entry["status"], "Closed");
    EXPECT_EQ(entry["previous_status"], "Complete");
    // The edit brought no text, so the comment is carried over from the last journal entry.
    EXPECT_EQ(entry["comment"], "Last said");
    EXPECT_EQ(entry["responder"], "Ana Fernandes");
    // Journal times are UTC instants with milliseconds, whereas closed_at above is a local
    // calendar date. The same moment thus reads 10 May here and 11 May there.
    EXPECT_EQ(entry["created_at"], "2026-05-10T23:30:00.000Z");
    EXPECT_EQ(entry["completed_at"], "2026-05-10T23:30:00.000Z");
    EXPECT_FALSE(closing.contains("updated_at"));

    // Reopening: closed_at cleared, no completion time; no user gives a null user_id.
    const Json reopened = meetingActionPatch(item({{"status", "Closed"}, {"closed_at", "2026-05-01"}}),
                                             Json{{"status", "open"}, {"current_update", "Back on"}}, kNow, std::nullopt);
    EXPECT_EQ(reopened["status"], "Open");
    EXPECT_TRUE(reopened["closed_at"].is_null());
    const Json& reopenEntry = reopened["client_journal"].back();
    EXPECT_FALSE(reopenEntry.contains("completed_at"));
    EXPECT_TRUE(reopenEntry.contains("user_id") && reopenEntry["user_id"].is_null());
    // No name was passed for this edit, so the responder gets a fixed text instead of an empty
    // one.
    EXPECT_EQ(reopenEntry["responder"], "Not recorded");
    EXPECT_EQ(reopenEntry["comment"], "Back on");

    // notApplicable writes "No action required" and closes.
    const Json na = meetingActionPatch(item({}), Json{{"status", "notApplicable"}}, kNow, user);
    EXPECT_EQ(na["status"], "No action required");
    EXPECT_TRUE(na["client_journal"].back().contains("completed_at"));

    // An unsaved review's owner: the unsaved tag dropped, duplicates dropped, the override once.
    const Json owner = meetingActionPatch(
        item({{"tags", Json::array({"programme-review", "programme-review-unsaved", "programme-review",
                                    "meeting-assignee-override"})}}),
        Json{{"owner", "Sam"}}, kNow, user);
    // The four tags shrink to two: the unsaved tag goes, the second "programme-review" is a
    // duplicate, and the override is already there and is not added again. Comparing the whole
    // patch also shows that a new owner writes no journal entry.
    EXPECT_EQ(owner, (Json{{"owner_name", "Sam"}, {"tags", Json::array({"programme-review", "meeting-assignee-override"})}}));
    const Json firstOwner = meetingActionPatch(item({{"tags", Json::array({"programme-review-unsaved"})}}),
                                               Json{{"owner", "Sam"}}, kNow, user);
    // Here the unsaved tag was the only one, so nothing but the new override remains.
    EXPECT_EQ(firstOwner["tags"], Json::array({"meeting-assignee-override"}));
}

TEST(MeetingActionPatch, lengthPrefixAndRefusals) {
    const QString user = QStringLiteral("u-ana");
    // The two texts sit on either side of the limit: 500 characters are accepted and 501 are
    // refused.
    const std::string limit(500, 'a');
    const std::string over(501, 'a');
    // An entry of this type in the journal is what makes the difference below; its
    // financial_status is the word that appears in the prefix.
    const Json statement{{"type", "financial-statement-update"}, {"financial_status", "Agreed"}, {"comment", "From statement"}};
    const ProjectActionItem plain = item({});
    EXPECT_EQ(meetingActionPatch(plain, Json{{"current_update", limit}}, kNow, user)["client_journal"].back()["comment"], limit);
    try {
        meetingActionPatch(plain, Json{{"current_update", over}}, kNow, user);
        // Reached only if the call did not throw; without it a missing refusal would pass
        // unnoticed.
        ADD_FAILURE() << "501 characters passed";
    } catch (const MeetingActionRefused& refused) {
        EXPECT_EQ(QString::fromUtf8(refused.what()), kMeetingUpdateTooLong);
    }
    // Records tagged programme-review are exempt from the length limit.
    EXPECT_NO_THROW(meetingActionPatch(item({{"tags", Json::array({"programme-review"})}}), Json{{"current_update", over}}, kNow, user));

    // A statement record: over-long passes, its status prefix stripped, its statement entry dropped.
    const ProjectActionItem variation =
        item({{"category", "Variation"},
              {"client_journal", Json::array({Json{{"type", "client"}, {"comment", "older"}}, statement})}});
    EXPECT_NO_THROW(meetingActionPatch(variation, Json{{"current_update", over}}, kNow, user));
    const Json stripped =
        meetingActionPatch(variation, Json{{"current_update", "Financial statement status: Agreed.\n  Chased QS"}}, kNow, user);
    // The journal had two entries and still has two: the statement entry was dropped and the new
    // one appended. If it were kept there would be three.
    ASSERT_EQ(stripped["client_journal"].size(), 2u);
    EXPECT_EQ(stripped["client_journal"][0]["comment"], "older");
    // The line break and the two spaces after the prefix go with it, leaving just the typed text.
    EXPECT_EQ(stripped["client_journal"][1]["comment"], "Chased QS");
    // Without a statement entry the same text is kept as typed.
    const Json kept = meetingActionPatch(plain, Json{{"current_update", "Financial statement status: Agreed.\nChased QS"}}, kNow, user);
    EXPECT_EQ(kept["client_journal"].back()["comment"], "Financial statement status: Agreed.\nChased QS");

    // The first record is a health check tied to a design source, so it cannot be completed from
    // here. "Closed" is refused although the register stores that very word, because an edit must
    // use the row's own names such as "complete".
    const QList<std::pair<ProjectActionItem, Json>> refusals = {
        {item({{"tags", Json::array({"project-health-check", "health-source-design:d-1"})}}), Json{{"status", "complete"}}},
        {plain, Json{{"status", "Closed"}}},
        {plain, Json{{"status", "withdrawn"}}},
    };
    // The messages are paired with the refusals by index, so both lists must keep the same length
    // and order.
    const QStringList messages = {kLinkedSourceCompletion, kUnsupportedActionStatus, kUnsupportedActionStatus};
    for (qsizetype i = 0; i < refusals.size(); ++i) {
        try {
            meetingActionPatch(refusals[i].first, refusals[i].second, kNow, user);
            ADD_FAILURE() << "refusal " << i << " passed";
        } catch (const MeetingActionRefused& refused) {
            EXPECT_EQ(QString::fromUtf8(refused.what()), messages[i]);
        }
    }
}

// The part of the row id after "notice:" selects the event, and the result is the whole document
// with that event changed.
TEST(NoticeStatePatch, touchesOnlyTheMatchingEventsKeys) {
    const Json document{{"version", 3},
                        {"events",
                         Json::array({Json{{"id", "e1"}, {"claimUpdate", "a"}, {"meetingAssignee", "Old"}, {"status", "Notified"}},
                                      Json{{"id", "e2"}, {"claimUpdate", "b"}}})},
                        {"other", Json{{"k", 1}}}};
    // The edit also carries a status, but a notice does not take it over: the event has to stay
    // "Notified".
    const Json owner = patchProjectNoticeState(document, QStringLiteral("notice:e1"), Json{{"owner", "Sam"}, {"status", "Closed"}});
    // Starting from a full copy means the version, the other event and the unrelated key must all
    // come back unchanged.
    Json expected = document;
    expected["events"][0]["meetingAssignee"] = "Sam";
    EXPECT_EQ(owner, expected);

    const Json all = patchProjectNoticeState(document, QStringLiteral("notice:e2"),
                                             Json{{"current_update", "new"}, {"due_date", nullptr}, {"owner", "Ann"}});
    // The row's names become the event's own: current_update is claimUpdate, due_date is
    // nextReviewDate and owner is meetingAssignee. Keys the event lacked are added, and a null
    // date is stored as null.
    EXPECT_EQ(all["events"][1], (Json{{"id", "e2"}, {"claimUpdate", "new"}, {"nextReviewDate", nullptr}, {"meetingAssignee", "Ann"}}));
    EXPECT_EQ(all["events"][0], document["events"][0]);

    // Three ways of not finding the notice end in the same refusal: no event with that id, events
    // set to null, and no events key at all.
    for (const Json& missing : {document, Json{{"events", nullptr}}, Json::object()}) {
        try {
            patchProjectNoticeState(missing, QStringLiteral("notice:e9"), Json{{"owner", "Sam"}});
            ADD_FAILURE() << "an unknown notice was patched";
        } catch (const MeetingActionRefused& refused) {
            EXPECT_EQ(QString::fromUtf8(refused.what()), kNoticeMissing);
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
