// The log's filter and order, group order and phases, recent closings, the date window and the
// programme and margin wording.
#include "features/design_review/domain/action_log_rules.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// The tests feed small in-memory values to the log's rules and compare the results with literal
// expectations. The helpers supply the input: one builds design records, one groups and one site
// items parsed from JSON, each filling only what the rule under test reads. Lists of records are
// reduced to their ids, so a single comparison covers both which rows remain and their order. The
// last test joins the helpers, turning a group with a record and a site item into one list of
// rows.
DesignRecord row(const char* id, const char* title, std::optional<QDate> due = std::nullopt, const char* owner = "",
                 std::optional<DesignStage> stage = std::nullopt) {
    DesignRecord record;
    record.id = QString::fromLatin1(id);
    record.title = QString::fromLatin1(title);
    record.owner = QString::fromLatin1(owner);
    record.dueDate = due;
    record.ribaStage = stage;
    record.kind = DesignRecordKind::Team;
    return record;
}

// Keeps the order of the rows, so comparing the result checks the filter and the sort together.
QStringList idsOf(const QList<DesignRecord>& rows) {
    QStringList ids;
    for (const DesignRecord& record : rows) {
        ids.append(record.id);
    }
    return ids;
}

// Dated rows come first by due date, then the undated ones, where "Brief" precedes "Lead
// follow-up".
TEST(VisibleDesignActions, filtersAndOrder) {
    DesignRecord withUpdate = row("d-2", "Fire strategy", QDate(2026, 5, 1), "Ana", DesignStage::Technical);
    withUpdate.currentUpdate = QStringLiteral("Awaiting the ENGINEER");
    withUpdate.reference = QStringLiteral("FS-01");
    // The input is out of order on purpose. The two RFI rows share a date and a title that differs
    // only in case, and b is entered before a, so a sort that merely kept the input order of ties
    // would fail.
    const QList<DesignRecord> rows = {
        row("action:b", "chase rfi", QDate(2026, 5, 3), "  "),
        row("action:a", "Chase RFI", QDate(2026, 5, 3), ""),
        row("lead:l1", "Lead follow-up"),
        withUpdate,
        row("d-1", "Brief", std::nullopt, "Ana", DesignStage::Briefing),
    };
    EXPECT_EQ(idsOf(visibleDesignActions(rows)), (QStringList{"d-2", "action:a", "action:b", "d-1", "lead:l1"}));
    // A search of blanks only counts as no search; taken literally, three spaces would match none
    // of these rows.
    EXPECT_EQ(idsOf(visibleDesignActions(rows, std::nullopt, QStringLiteral("   "))), idsOf(visibleDesignActions(rows)));
    // A stage keeps only rows of that stage: action and lead rows have none.
    EXPECT_EQ(idsOf(visibleDesignActions(rows, std::nullopt, QString(), DesignStage::Technical)), (QStringList{"d-2"}));
    // The owner is exact: "" is not "  ".
    EXPECT_EQ(idsOf(visibleDesignActions(rows, QString())), (QStringList{"action:a", "lead:l1"}));
    // The owner filter also respects case: two rows belong to "Ana", yet "ana" finds none.
    EXPECT_EQ(idsOf(visibleDesignActions(rows, QStringLiteral("ana"))), QStringList());
    // Search over title, owner, update, kind label and reference.
    const QString kindLabel = designRecordKindLabel(DesignRecordKind::Team);
    // The search text is trimmed and case is ignored: " engineer " finds the update "Awaiting the
    // ENGINEER", "fs-01" the reference "FS-01" and "fire" the title.
    for (const QString& search : {QStringLiteral(" engineer "), QStringLiteral("fs-01"), QStringLiteral("fire")}) {
        EXPECT_EQ(idsOf(visibleDesignActions(rows, std::nullopt, search)), (QStringList{"d-2"})) << search.toStdString();
    }
    // The row helper makes every record a Team record, so the label of that kind, even in
    // capitals, has to match all five rows.
    EXPECT_EQ(visibleDesignActions(rows, std::nullopt, kindLabel.toUpper()).size(), rows.size());
}

// A null phase leaves phase() to work the label out from the tender flag or the project status; a
// given phase is taken as it stands.
DesignActionGroup group(const char* name, std::optional<QString> phase, bool tender = false,
                        projects::ProjectStatus status = projects::ProjectStatus::Active) {
    DesignActionGroup value;
    value.project.projectName = QString::fromLatin1(name);
    value.project.status = status;
    value.phaseLabel = std::move(phase);
    value.isTenderWorkspace = tender;
    return value;
}

TEST(ActionGroups, phasesAndOrder) {
    EXPECT_EQ(actionPhaseOrder(QStringLiteral("Leads")), 0);
    EXPECT_EQ(actionPhaseOrder(QStringLiteral("Lost / withdrawn")), 8);
    // An unknown label ranks -1, ahead of the known phases that start at 0. The lookup respects
    // case, so "active" is unknown although "Active" is a phase.
    EXPECT_EQ(actionPhaseOrder(QStringLiteral("active")), -1);

    // The explicit label wins over the tender flag; only without a label does a tender workspace
    // read "Tendering".
    EXPECT_EQ(group("x", QStringLiteral("Submitted"), true).phase(), QStringLiteral("Submitted"));
    EXPECT_EQ(group("x", std::nullopt, true).phase(), QStringLiteral("Tendering"));
    const QList<std::pair<projects::ProjectStatus, const char*>> statuses = {
        {projects::ProjectStatus::Planned, "Pre-start"}, {projects::ProjectStatus::Active, "Active"},
        {projects::ProjectStatus::DefectsPeriod, "Defects"}, {projects::ProjectStatus::OnHold, "On hold"},
        {projects::ProjectStatus::Completed, "Completed"},
    };
    // With neither a label nor the tender flag, the project status decides the phase.
    for (const auto& [status, phase] : statuses) {
        EXPECT_EQ(group("x", std::nullopt, false, status).phase(), QString::fromLatin1(phase));
    }

    // Phase outranks name: "Alpha" would lead by name but ends last because Pre-start follows
    // Submitted. "zulu" is entered before "beta" in the same phase, so their swap shows the sort
    // by name. "Odd" has an unknown phase, rank -1, and comes first.
    QList<DesignActionGroup> groups = {
        group("Alpha", QStringLiteral("Pre-start")), group("zulu", QStringLiteral("Tendering")),
        group("Aardvark", QStringLiteral("Submitted")), group("beta", QStringLiteral("Tendering")),
        group("Odd", QStringLiteral("Someday")),     group("Lead", QStringLiteral("Leads")),
    };
    // compareActionGroups is a three-way comparison, while the sort needs a strict "less than".
    // Testing for <= 0 would call equal groups less than each other and break what
    // std::stable_sort requires.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const DesignActionGroup& a, const DesignActionGroup& b) { return compareActionGroups(a, b) < 0; });
    QStringList names;
    for (const DesignActionGroup& g : groups) {
        names.append(g.project.projectName);
    }
    EXPECT_EQ(names, (QStringList{"Odd", "Lead", "beta", "zulu", "Aardvark", "Alpha"}));
    // Names that differ only in case are equal here, so a stable sort leaves such groups in their
    // input order.
    EXPECT_EQ(compareActionGroups(group("Same", QStringLiteral("Active")), group("same", QStringLiteral("Active"))), 0);
}

TEST(ActionWindows, recentClosingsAndDueDates) {
    // The zone is set before now is built, because a QDateTime made from a bare date and time
    // means local time.
    const testing::ZoneScope zone("Europe/London");
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2026, 5, 20), QTime(15, 0)));
    ActionClosure closing;
    // The window counts calendar days: with now at 15:00 on 20 May, a closing at the very start of
    // 6 May still counts. A limit of 14 times 24 hours would begin at 15:00 that day and leave it
    // out.
    closing.closedAt = DateTime::fromDate(QDate(2026, 5, 6));
    EXPECT_TRUE(closing.recent(now));
    // One second earlier is 23:59:59 on 5 May, just outside the window.
    closing.closedAt = closing.closedAt.addMicroseconds(-1000000);
    EXPECT_FALSE(closing.recent(now));
    // A closing later than now is not recent, even by one microsecond.
    closing.closedAt = now.addMicroseconds(1);
    EXPECT_FALSE(closing.recent(now));

    const QDate today(2026, 5, 20);
    // The last day is included: 14 days from 20 May is 3 June, which shows, while 4 June does not.
    EXPECT_TRUE(meetingDateVisible(today.addDays(14), 14, now, false));
    EXPECT_FALSE(meetingDateVisible(today.addDays(15), 14, now, false));
    // The window has no lower bound, so an action a year overdue stays visible.
    EXPECT_TRUE(meetingDateVisible(today.addYears(-1), 14, now, false));
    EXPECT_TRUE(meetingDateVisible(today.addYears(5), std::nullopt, now, false));
    // Without a due date there is nothing to measure against the window, and the outcome here
    // follows the last argument.
    EXPECT_TRUE(meetingDateVisible(std::nullopt, 14, now, true));
    EXPECT_FALSE(meetingDateVisible(std::nullopt, std::nullopt, now, false));
}

// The given fields are laid over the two defaults, so a test can replace the id as well as add
// keys.
actions::ProjectActionItem site(Json fields) {
    Json row{{"id", "rec-1"}, {"project_id", "p-1"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        row[it.key()] = it.value();
    }
    return actions::ProjectActionItem::fromJson(row);
}

TEST(MeetingActionKinds, alwaysShownAndCommercial) {
    EXPECT_FALSE(alwaysShowMeetingAction(nullptr));
    struct Case {
        Json fields;
        bool shown;
    };
    // The outermost braces fill a Case, the next pair makes the JSON object and the innermost a
    // key with its value. "Snag" is shown but "Snag drawing" is not, so the rule cannot simply
    // test for the word snag.
    const QList<Case> shown = {
        {{{"category", "RFI"}}, true},
        {{{"category", "Action"}, {"status", "Closed"}}, false},
        {{{"category", "Action"}, {"status", "DRAFT"}}, false},
        {{{"category", "Action"}, {"status", "Not issued"}}, false},
        {{{"category", "Photo Log"}}, false},
        {{{"category", "Snag drawing"}}, false},
        {{{"category", "Snag"}}, true},
        {{{"tags", Json::array({"project-health-check"})}}, false},
    };
    for (const Case& c : shown) {
        // The record needs a name because the function takes a pointer, which is also how the null
        // case above is possible.
        const actions::ProjectActionItem record = site(c.fields);
        EXPECT_EQ(alwaysShowMeetingAction(&record), c.shown) << c.fields.dump();
    }
    // A category counts when a commercial word stands inside it in any case, as in "Client
    // VARIATION". A tag or a linked reference also suffices, but a reference of blanks does not.
    const QList<Case> commercial = {
        {{{"category", "Client VARIATION"}}, true},   {{{"category", "Early warning"}}, true},
        {{{"category", "Commercial note"}}, true},    {{{"tags", Json::array({"commercial-action"})}}, true},
        {{{"linked_commercial_reference", " VO-1 "}}, true}, {{{"linked_commercial_reference", "  "}}, false},
        {{{"category", "RFI"}}, false},
    };
    for (const Case& c : commercial) {
        EXPECT_EQ(isCommercialMeetingAction(site(c.fields)), c.shown) << c.fields.dump();
    }
}

TEST(ActionProjectSummaryLabels, percentagesAndLabels) {
    // Zero is a real figure and prints as "0.0%"; only a missing value reads "Not set".
    EXPECT_EQ(ActionProjectSummary::percentage(0.0), QStringLiteral("0.0%"));
    EXPECT_EQ(ActionProjectSummary::percentage(12.34), QStringLiteral("12.3%"));
    EXPECT_EQ(ActionProjectSummary::percentage(std::nullopt), QStringLiteral("Not set"));
    ActionProjectSummary summary;
    summary.plannedProgress = 40;
    summary.proposedMargin = 15;
    EXPECT_EQ(summary.programmeLabel(), QStringLiteral("Programme: 40.0% planned / Not set actual"));
    EXPECT_EQ(summary.marginLabel(), QStringLiteral("Margin: 15.0% proposed / Not set forecast"));
    // The flag takes priority over a figure that is present: the margin of 15 is still set, yet
    // the label no longer shows it.
    summary.commercialUnavailable = true;
    EXPECT_EQ(summary.marginLabel(), QStringLiteral("Margin: unavailable - refresh to retry"));
}

TEST(ActionGroupRows, designRecordsThenActionRows) {
    DesignActionGroup g = group("P", std::nullopt);
    g.project.id = QStringLiteral("p-1");
    g.project.projectManagerName = QStringLiteral("Pat");
    g.designRecords = {row("d-1", "Brief")};
    // The id given here replaces the helper's "rec-1", which is why the row below is "action:a-1".
    g.actionItems = {site({{"id", "a-1"}, {"title", "Chase"}})};
    const QList<DesignRecord> rows = g.allRows();
    EXPECT_EQ(idsOf(rows), (QStringList{"d-1", "action:a-1"}));
    // The site item names no owner, so its row takes the project manager of the group's project.
    EXPECT_EQ(rows[1].owner, QStringLiteral("Pat"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
