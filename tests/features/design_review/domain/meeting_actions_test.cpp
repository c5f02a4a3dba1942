// Site records read as log rows: closings, current updates, statement notes merged into
// variations, review rows for trades behind programme and the tasks of a programme state.
#include "features/design_review/domain/meeting_actions.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Builds one journal entry. A null comment leaves the key out altogether, which is a different
// input from an empty text. The extra fields are copied last, so they would overwrite type or
// comment if they used those keys.
Json entry(const char* type, const char* comment, Json extra = Json::object()) {
    Json value{{"type", type}};
    if (comment) {
        value["comment"] = comment;
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        value[it.key()] = it.value();
    }
    return value;
}

// Fills in the fields that the tests do not care about and lets the given ones overwrite them:
// passing id "v-1" replaces "rec-1". The row goes through fromJson, so the functions under test
// receive a record parsed from stored fields and not one assembled by hand.
ProjectActionItem record(Json fields) {
    Json row{{"id", "rec-1"}, {"project_id", "p-1"}, {"updated_at", "2026-05-01T08:00:00Z"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        row[it.key()] = it.value();
    }
    return ProjectActionItem::fromJson(row);
}

// u-ana is the one member known by name. Another id, such as u-gone, finds nothing here and makes
// the code under test look elsewhere for a name.
const ActionMemberNames kMeetingNames{{QStringLiteral("u-ana"), QStringLiteral("Ana Fernandes")}};

TEST(OperationalClosure, closingsFromJournalOrClosedDate) {
    // The closing times below are compared as local calendar days, so the zone is pinned. London
    // is on summer time, one hour ahead of UTC, on the May dates used here.
    const testing::ZoneScope zone("Europe/London");
    // Open records never close, whatever the journal says.
    EXPECT_FALSE(operationalActionClosure(
        record({{"status", "Open"},
                {"client_journal", Json::array({entry("project-action-update", "x", {{"completed_at", "2026-05-02T09:00:00Z"}})})}}),
        kMeetingNames));
    // Closed without a closed date or completion: nothing.
    EXPECT_FALSE(operationalActionClosure(record({{"status", "Closed"}}), kMeetingNames));

    // Only closed_at: not recorded, "Not recorded" for who and what before, the update as note.
    const std::optional<ActionClosure> inferred = operationalActionClosure(
        record({{"status", "Closed"}, {"closed_at", "2026-05-03"}, {"client_journal", Json::array({entry("contractor", "Done on site")})}}),
        kMeetingNames);
    // An ASSERT, because the lines after it dereference the optional; an EXPECT would carry on
    // into an empty one.
    ASSERT_TRUE(inferred);
    // The journal does hold an entry, but it is a contractor's comment without a completed_at. It
    // can supply the note, yet it does not count as a recorded completion.
    EXPECT_FALSE(inferred->recorded);
    EXPECT_EQ(inferred->closedAt.date(), QDate(2026, 5, 3));
    EXPECT_EQ(inferred->closedBy, kNotRecorded);
    EXPECT_EQ(inferred->previousStatus, kNotRecorded);
    EXPECT_EQ(inferred->status, QStringLiteral("Closed"));
    EXPECT_EQ(inferred->note, QStringLiteral("Done on site"));

    // The last completion entry counts; names come from the member, else the responder.
    const std::optional<ActionClosure> recorded = operationalActionClosure(
        record({{"status", "Closed"},
                {"closed_at", "2026-05-03"},
                {"client_journal",
                 Json::array({entry("project-action-update", "first", {{"completed_at", "2026-05-01T09:00:00Z"}, {"user_id", "u-ana"}}),
                              entry("project-action-update", "Closed at meeting",
                                    {{"completed_at", "2026-05-02T23:30:00Z"},
                                     {"user_id", "u-gone"},
                                     {"responder", "Ben"},
                                     {"previous_status", "Open"},
                                     {"status", "Closed"}})})}}),
        kMeetingNames);
    ASSERT_TRUE(recorded);
    // closed_at and the local day of the completion are both 3 May here, so it is this flag, not
    // the date, that shows the journal entry was used.
    EXPECT_TRUE(recorded->recorded);
    EXPECT_EQ(recorded->closedAt.date(), QDate(2026, 5, 3)); // 00:30 in London
    // The moment is kept in local time. 23:30 UTC on 2 May is 00:30 on 3 May in London, so a value
    // left in UTC would report the wrong day in the check above.
    EXPECT_FALSE(recorded->closedAt.isUtc());
    // u-gone is not among the meeting names, so the responder written in the entry is shown. The
    // earlier entry by u-ana must not lend its name to this closing.
    EXPECT_EQ(recorded->closedBy, QStringLiteral("Ben"));
    EXPECT_EQ(recorded->previousStatus, QStringLiteral("Open"));
    EXPECT_EQ(recorded->note, QStringLiteral("Closed at meeting"));

    // This record has no closed_at, so the journal entry alone has to carry the closing. The entry
    // has neither comment nor previous_status nor status, which shows what each of them becomes
    // when it is missing. It also shows that "Complete" counts as closed, like "Closed".
    const std::optional<ActionClosure> byMember = operationalActionClosure(
        record({{"status", "Complete"},
                {"client_journal", Json::array({entry("project-action-update", nullptr,
                                                      {{"completed_at", "2026-05-01T09:00:00Z"}, {"user_id", "u-ana"}})})}}),
        kMeetingNames);
    ASSERT_TRUE(byMember);
    EXPECT_EQ(byMember->closedBy, QStringLiteral("Ana Fernandes"));
    EXPECT_EQ(byMember->previousStatus, kNotRecorded);
    // The entry names no status of its own, so the result shows the one on the record.
    EXPECT_EQ(byMember->status, QStringLiteral("Complete"));
    // Qt treats a null and an empty QString as equal, so this accepts either one for a closing
    // without a comment.
    EXPECT_EQ(byMember->note, QString());

    // An unreadable completion time falls back to closed_at.
    const std::optional<ActionClosure> fallback = operationalActionClosure(
        record({{"status", "Closed"},
                {"closed_at", "2026-05-04"},
                {"client_journal", Json::array({entry("project-action-update", "x", {{"completed_at", "yesterday"}})})}}),
        kMeetingNames);
    ASSERT_TRUE(fallback);
    // An entry whose completed_at cannot be parsed does not count as a completion at all, so the
    // result is marked as inferred and not as recorded.
    EXPECT_FALSE(fallback->recorded);
    EXPECT_EQ(fallback->closedAt.date(), QDate(2026, 5, 4));
}

// Each case runs one journal through meetingActionUpdate. The answer is the last entry that has a
// comment and is not a meta entry. Where a statement update comes earlier in the journal, its
// status line is put on top of the answer unless the answer already begins with it.
TEST(MeetingUpdate, lastAnswerWithStatementLineAndProgrammeNote) {
    struct Case {
        const char* name;
        Json journal;
        QStringList tags;
        QString expected;
    };
    // Shared by three cases. Its financial_status supplies the word in "Financial statement
    // status: Agreed.", while its own comment shows up only when it is itself the last update.
    const Json statement = entry("financial-statement-update", "Statement says", {{"financial_status", "Agreed"}});
    // In the second case the journal is read from the end: variation-meta is passed over although
    // it has a comment, trade is passed over because it has none, and so client's "two" wins over
    // contractor's "one". In the last case two generated lines and a blank one stand above the
    // typed sentence, and just the typed sentence is left.
    const QList<Case> cases = {
        {"none", Json::array(), {}, ""},
        {"last answer wins, meta and uncommented skipped",
         Json::array({entry("contractor", "one"), entry("client", "two"), entry("trade", nullptr), entry("variation-meta", "m")}),
         {},
         "two"},
        {"statement first then newer update gets the line",
         Json::array({statement, entry("project-action-update", "Chased the QS")}),
         {},
         "Financial statement status: Agreed.\nChased the QS"},
        {"already headed stays",
         Json::array({statement, entry("client", "Financial statement status: Agreed.\nOK")}),
         {},
         "Financial statement status: Agreed.\nOK"},
        {"last update is the statement entry unchanged",
         Json::array({entry("client", "older"), statement}),
         {},
         "Statement says"},
        {"programme review gives the typed note",
         Json::array({entry("project-action-update",
                            "Groundworks: 20% complete against 60% planned.\n"
                            "Confirm the reason for the delay, the agreed recovery measures and the revised completion date.\n"
                            "\nGang moved to plot 4")}),
         {"programme-review"},
         "Gang moved to plot 4"},
    };
    for (const Case& c : cases) {
        // The tags are turned into a JSON array because record takes fields in their stored form.
        // The last case alone has a tag, programme-review, which marks a row whose updates may
        // begin with generated lines.
        Json tags = Json::array();
        for (const QString& tag : c.tags) {
            tags.push_back(tag.toStdString());
        }
        EXPECT_EQ(meetingActionUpdate(record({{"client_journal", c.journal}, {"tags", tags}})), c.expected) << c.name;
    }
}

// Lines are dropped from the top until the first one that was not generated. In the third case
// "Typed first" ends the dropping at once, so the progress line below it stays, although the same
// wording would be dropped from the top.
TEST(ProgrammeNote, dropsGeneratedLinesFromTheTopOnly) {
    struct Case {
        QString text;
        QString expected;
    };
    // The first case has two generated wordings, one of them with decimals such as 12.5%, and
    // leaves nothing. The second shows that blank lines around the generated prompt go too and
    // that the remaining text is trimmed at both ends.
    const QList<Case> cases = {
        {"Walls: 10% complete against 50% planned.\nRoof: 0.5% actual / 12.5% planned (12 percentage points behind)", ""},
        {"  \nPM update required: reason for delay, recovery measures and recovery date.\n  Typed text  \n", "Typed text"},
        {"Typed first\nWalls: 10% complete against 50% planned.", "Typed first\nWalls: 10% complete against 50% planned."},
        // Only ASCII digits are generated: Arabic-Indic digits are typed text.
        {QStringLiteral("Walls: \u0661\u0660% complete against 50% planned."),
         QStringLiteral("Walls: \u0661\u0660% complete against 50% planned.")},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The input text is printed on failure, since these cases carry no name to tell them
        // apart.
        EXPECT_EQ(programmeMeetingNote(c.text), c.expected) << c.text.toStdString();
    }
}

// A statement line is merged when exactly one variation record and one line share an id and the
// line has something to say. The inputs below break these conditions one at a time.
TEST(StatementUpdates, mergedIntoTheOneMatchingVariation) {
    // v-1 has both a contractor's and a client's part, v-2 just a client's part with a time that
    // cannot be parsed, v-3 appears twice and is therefore ambiguous, and v-4 has an id but no
    // content. The plain string at the end has to be passed over without an error.
    const Json statement{
        {"variations",
         Json::array({Json{{"source_action_id", "v-1"},
                           {"status", " Agreed "},
                           {"comments", "Priced at 4k"},
                           {"client_status", "Accepted"},
                           {"client_comment", "Fine"},
                           {"contractor_updated_at", "2026-05-02T10:00:00Z"},
                           {"client_responded_at", "2026-05-03T10:00:00Z"}},
                      Json{{"source_action_id", "v-2"}, {"client_status", "Rejected"}, {"client_responded_at", "soon"}},
                      Json{{"source_action_id", "v-3"}, {"status", "Open"}},
                      Json{{"source_action_id", "v-3"}, {"status", "Open"}},
                      Json{{"source_action_id", "v-4"}},
                      "not an object"})}};
    // The first record's journal is deliberately out of time order and already holds an older
    // statement entry. "VARIATION request" shows that the category is matched whatever its case
    // and with further words after it. The last record repeats the id v-1 under the category RFI,
    // so an id match alone must not be enough.
    const QList<ProjectActionItem> records = {
        record({{"id", "v-1"},
                {"category", "Variation"},
                {"client_journal",
                 Json::array({entry("client", "late", {{"created_at", "2026-05-04T00:00:00Z"}}),
                              entry("financial-statement-update", "stale", {{"created_at", "2026-05-01T00:00:00Z"}}),
                              entry("contractor", "undated"),
                              entry("contractor", "same time", {{"created_at", "2026-05-03T10:00:00Z"}})})}}),
        record({{"id", "v-2"}, {"category", "VARIATION request"}}),
        record({{"id", "v-3"}, {"category", "Variation"}}),
        record({{"id", "v-4"}, {"category", "Variation"}}),
        record({{"id", "v-1"}, {"category", "RFI"}}),
    };
    const QList<ProjectActionItem> merged = variationStatementUpdates(records, statement);
    // The result keeps the length and order of the input, changed or not. The checks below rely on
    // that: merged[i] belongs to records[i].
    ASSERT_EQ(merged.size(), 5);

    // Collects the comments in journal order, so that one comparison covers sorting, insertion and
    // removal together.
    QStringList order;
    for (const Json& item : merged[0].clientJournal) {
        order.append(json::text(json::member(item, "comment")).value_or(QString()));
    }
    // Built from four fields in a fixed order: status, comments, client_status and client_comment.
    // The blanks around " Agreed " are trimmed before the full stop is added.
    const QString full = QStringLiteral("Financial statement status: Agreed.\nPriced at 4k\nClient response: Accepted.\nFine");
    // Undated first (1900), the statement before an entry of the same time, the stale one gone.
    EXPECT_EQ(order, (QStringList{"undated", full, "same time", "late"}));
    const Json& added = merged[0].clientJournal[1];
    // The entry takes the client's time of 3 May and not the contractor's of 2 May, and it is
    // written out again with milliseconds. This puts it level with the "same time" entry, where
    // the merged one goes first.
    EXPECT_EQ(json::text(json::member(added, "created_at")), QStringLiteral("2026-05-03T10:00:00.000Z"));
    EXPECT_EQ(json::text(json::member(added, "financial_status")), QStringLiteral("Agreed"));
    // The type has to be the first key. That depends on Json keeping the order of insertion:
    // sorted by name, comment and created_at would come before it.
    EXPECT_EQ(QString::fromStdString(added.begin().key()), QStringLiteral("type"));

    // Only a client status: one line; unreadable time gives "".
    ASSERT_EQ(merged[1].clientJournal.size(), 1);
    EXPECT_EQ(json::text(json::member(merged[1].clientJournal[0], "comment")), QStringLiteral("Client response: Rejected."));
    // An empty optional never equals a QString, so this read and the next must yield a text,
    // though an empty one. The entry is still added when its time is unreadable.
    EXPECT_EQ(json::text(json::member(merged[1].clientJournal[0], "created_at")), QString());
    EXPECT_EQ(json::text(json::member(merged[1].clientJournal[0], "financial_status")), QString());
    // Two matches, nothing to say, not a variation: unchanged.
    EXPECT_TRUE(merged[2].clientJournal.isEmpty());
    EXPECT_TRUE(merged[3].clientJournal.isEmpty());
    EXPECT_TRUE(merged[4].clientJournal.isEmpty());
    // A statement without variations changes nothing.
    EXPECT_EQ(variationStatementUpdates(records, Json::object())[0].clientJournal, records[0].clientJournal);
}

// Builds a programme task whose name doubles as its id. A null trade and a missing end stay unset
// instead of becoming empty values, because the review treats a task without an end date
// differently. Names go through Latin-1, so they should be plain ASCII.
programme::ProgrammeTask task(const char* name, const char* trade, int progress, std::optional<int> planned,
                              std::optional<QDate> end, const char* type = "task") {
    programme::ProgrammeTask value;
    value.id = QString::fromLatin1(name);
    value.taskName = QString::fromLatin1(name);
    value.trade = trade ? std::optional<QString>(QString::fromLatin1(trade)) : std::nullopt;
    value.taskType = QString::fromLatin1(type);
    value.progressPercentage = progress;
    value.plannedProgressPercentage = planned;
    value.startDate = DateTime::fromDate(QDate(2026, 4, 1));
    if (end) {
        value.endDate = DateTime::fromDate(*end);
    }
    return value;
}

// Tasks that are behind plan are grouped by trade into one review row each, and a row saved
// earlier is joined to its group by id. Groundworks has a saved row and the blank trade has none,
// so the two rows show both outcomes.
TEST(ProgrammeReviewRows, oneRowPerTradeBehind) {
    const testing::ZoneScope zone("Europe/London");
    projects::Project project;
    project.id = QStringLiteral("11111111-2222-4333-8444-555555555555");
    project.workspaceId = QStringLiteral("w-1");
    project.projectManagerName = QStringLiteral("Pat Manager");
    const DateTime now = *DateTime::parse(QStringLiteral("2026-05-10T12:00:00Z"));
    // Three tasks fall into Groundworks, whose name is trimmed and compared without regard to
    // case. The blank trade gives a row of its own. Roofing gives none: Roof is at 100, Frame has
    // no end date, and Phase 1 and Zone are a summary and a section. On track is at 50 against 50,
    // which is not behind.
    const QList<programme::ProgrammeTask> tasks = {
        task("Dig", " Groundworks ", 20, 60, QDate(2026, 6, 1)),
        task("Roof", "Roofing", 100, 120, QDate(2026, 5, 1)),     // finished: never behind
        task("Frame", "Roofing", 99, 120, std::nullopt),           // no end date
        task("Phase 1", "Roofing", 0, 50, QDate(2026, 5, 1), "Summary"),
        task("Zone", "Roofing", 0, 50, QDate(2026, 5, 1), "section"),
        task("  ", "   ", 0, 5, QDate(2026, 5, 2)),
        task("Footings", "Groundworks", 30, 60, QDate(2026, 5, 15)),
        // Another spelling of the same trade joins its row: one row per id.
        task("Pour", "GROUNDWORKS", 10, 50, QDate(2026, 5, 20)),
        task("On track", "Electrical", 50, 50, QDate(2026, 5, 15)),
    };
    // The id the code has to arrive at for this project's Groundworks row. It must come out the
    // same on each run, since it is what ties the row to its saved record; if the way it is built
    // changes, saved owners, dates and journals are no longer found.
    const QString groundworksId = QStringLiteral("4ae778a8-3e35-5e99-84d0-70a7f46f8910");
    // A saved record with edited values in the fields that should survive, and with the status
    // Closed, which should not.
    const ProjectActionItem stored = record({{"id", groundworksId.toStdString()},
                                             {"project_id", project.id.toStdString()},
                                             {"status", "Closed"},
                                             {"owner_name", "Sam Site"},
                                             {"due_at", "2026-05-30"},
                                             {"raised_at", "2026-05-05T09:00:00Z"},
                                             {"created_at", "2026-05-05T09:00:00Z"},
                                             {"updated_at", "2026-05-06T09:00:00.123456Z"},
                                             {"tags", Json::array({"programme-review", "custom"})},
                                             {"client_journal", Json::array({entry("project-action-update", "kept")})}});
    const QList<ProjectActionItem> rows = programmeMeetingActions(project, tasks, {stored}, now);
    // Row order does not follow end dates: the unallocated task ends on 2 May, before the
    // Groundworks tasks, yet its row comes second.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, QStringLiteral("Groundworks \u2014 behind programme"));
    EXPECT_EQ(rows[1].title, QStringLiteral("Unallocated trade \u2014 behind programme"));

    const ProjectActionItem& ground = rows[0];
    EXPECT_EQ(ground.id, groundworksId);
    // The status comes from the tasks and not from the saved record: while the trade is behind, a
    // row that was closed earlier still shows as behind.
    EXPECT_EQ(ground.status, QStringLiteral("Behind programme"));
    EXPECT_EQ(ground.ownerName, QStringLiteral("Sam Site"));
    EXPECT_EQ(ground.dueAt->date(), QDate(2026, 5, 30));
    // All six decimals have to survive parsing and writing; cutting the time to milliseconds would
    // turn .123456 into .123.
    EXPECT_EQ(ground.updatedAt.toIsoString(), QStringLiteral("2026-05-06T09:00:00.123456Z"));
    // The custom tag is kept, and the programme-review-unsaved tag is absent because a saved
    // record was found.
    EXPECT_EQ(ground.tags, (QStringList{"programme-review", "custom"}));
    EXPECT_EQ(ground.clientJournal.size(), 1);
    // The lines are sorted by end date, not by their place in the list: Footings ends on 15 May,
    // Pour on 20 May and Dig on 1 June, although Dig is listed first.
    EXPECT_EQ(ground.details, QStringLiteral("Footings: 30% complete against 60% planned.\n"
                                            "Pour: 10% complete against 50% planned.\n"
                                            "Dig: 20% complete against 60% planned."));
    // The saved record sets none of the fields from here to the workspace, so these values are
    // supplied when the row is built.
    EXPECT_EQ(ground.category, QStringLiteral("Programme"));
    EXPECT_EQ(ground.source, QStringLiteral("Programme review"));
    EXPECT_EQ(ground.priority, QStringLiteral("Red"));
    EXPECT_EQ(ground.riskAllocation, QStringLiteral("Under review"));
    EXPECT_EQ(ground.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(ground.clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(ground.workspaceId, QStringLiteral("w-1"));

    const ProjectActionItem& unallocated = rows[1];
    // A task name made of blanks is replaced by "Programme activity", so the line still has a
    // subject.
    EXPECT_EQ(unallocated.details, QStringLiteral("Programme activity: 0% complete against 5% planned."));
    // With no saved owner, the project manager becomes the owner.
    EXPECT_EQ(unallocated.ownerName, QStringLiteral("Pat Manager"));
    EXPECT_EQ(unallocated.tags, (QStringList{"programme-review", "programme-review-unsaved"}));
    // The due date is the day of now, 10 May, since the task's own end of 2 May has already
    // passed. toLocal matters for a moment held in UTC: midnight in London on 10 May is 23:00 UTC
    // on 9 May.
    EXPECT_EQ(unallocated.dueAt->toLocal().date(), QDate(2026, 5, 10));
    EXPECT_EQ(*unallocated.dueAt, DateTime::fromDate(QDate(2026, 5, 10)));
    EXPECT_EQ(unallocated.updatedAt, now);
    EXPECT_TRUE(unallocated.clientJournal.isEmpty());
    EXPECT_TRUE(isProgrammeMeetingAction(unallocated));
}

// Leniency works per field and per task: an unreadable field gets a default or stays unset, and an
// item that is no task is dropped, while the other tasks are still read.
TEST(ProgrammeTasksFromState, readsTasksLeniently) {
    // Numbers arrive both as numbers and as text, one id is a number, and one end date is
    // unreadable. The last two items, one without an id and one that is a string, are left out, so
    // five items give three tasks.
    const Json state{{"tasks",
                      Json::array({Json{{"id", "t1"},
                                        {"name", "Dig"},
                                        {"trade", "Groundworks"},
                                        {"startDate", "2026-05-01"},
                                        {"endDate", "bad"},
                                        {"plannedOverride", "60"},
                                        {"actual", 100}},
                                   Json{{"id", 7}, {"plannedOverride", 60.7}, {"actual", "40"}},
                                   Json{{"id", "t3"}, {"plannedOverride", "x"}, {"actual", "x"}},
                                   Json{{"name", "no id"}},
                                   "not an object"})}};
    const QList<programme::ProgrammeTask> tasks = programmeMeetingTasksFromState(QStringLiteral("p-1"), state);
    ASSERT_EQ(tasks.size(), 3);
    EXPECT_EQ(tasks[0].projectId, QStringLiteral("p-1"));
    EXPECT_EQ(tasks[0].trade, QStringLiteral("Groundworks"));
    EXPECT_TRUE(tasks[0].startDate);
    EXPECT_FALSE(tasks[0].endDate);
    EXPECT_EQ(tasks[0].plannedProgressPercentage, 60);
    // The status follows from the progress: 100 gives complete here, and 40 gives in_progress for
    // the second task.
    EXPECT_EQ(tasks[0].status, QStringLiteral("complete"));
    EXPECT_TRUE(tasks[0].calendar);
    EXPECT_EQ(tasks[1].id, QStringLiteral("7"));
    EXPECT_EQ(tasks[1].taskName, QStringLiteral("Programme item"));
    EXPECT_EQ(tasks[1].taskType, QStringLiteral("task"));
    // 60.7 is cut to 60, not rounded to 61.
    EXPECT_EQ(tasks[1].plannedProgressPercentage, 60);
    EXPECT_EQ(tasks[1].progressPercentage, 40);
    EXPECT_EQ(tasks[1].status, QStringLiteral("in_progress"));
    // An unreadable plan stays unset, whereas unreadable progress becomes 0. The two differ:
    // without a plan there is nothing to be behind.
    EXPECT_FALSE(tasks[2].plannedProgressPercentage);
    EXPECT_EQ(tasks[2].progressPercentage, 0);
    EXPECT_FALSE(tasks[2].trade);

    // Leniency ends at the list itself. When tasks is missing, is an object or is a text that
    // merely looks like a list, the call throws, so a damaged state cannot pass for a programme
    // without tasks.
    for (const Json& broken : {Json::object(), Json{{"tasks", Json::object()}}, Json{{"tasks", "[]"}}}) {
        EXPECT_THROW(programmeMeetingTasksFromState(QStringLiteral("p-1"), broken), ActionLogFormatError);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
