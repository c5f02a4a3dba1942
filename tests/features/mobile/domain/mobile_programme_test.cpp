// The site app's programme rows, the frozen programme a visit keeps, and the readers that find it
// again, over documents and journals as the stores hand them over (blank, malformed, odd kinds).
#include "features/mobile/domain/mobile_programme.h"

#include "features/mobile/data/mobile_programme_snapshots.h"
#include "features/reports/domain/mobile_programme_snapshot_readers.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;
using programme::ProgrammeTask;

// Every text form below is checked an hour off UTC. Each test sets the zone itself: a zone set
// once for the file would race the other sources' zones when they share one executable.

DateTime at(const char* text) {
    // The result is unwrapped without a check, so this helper is only for texts known to parse. A
    // text without a zone mark stands for local time, while one ending in Z is converted, which is
    // why the zone matters to every test that compares text or days.
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// Builds the programme state as the text the readers take. The extra object is taken by value, so
// adding the tasks leaves the caller's object alone; a tasks key already in it is replaced.
QString document(const Json& tasks, Json extra = Json::object()) {
    extra["tasks"] = tasks;
    return json::dump(extra);
}

// Gives a row with an id, the type task and a name made from the id, so a test states just the
// fields it is about. A given field replaces the default of the same key, and any other key is
// added after the three defaults.
Json row(const char* id, Json fields = Json::object()) {
    Json value = Json{{"id", id}, {"type", "task"}, {"name", std::string("Row ") + id}};
    for (auto& [key, field] : fields.items()) {
        value[key] = field;
    }
    return value;
}

// Hands out the single row of a list. A wrong count is reported by a non-fatal check, so the test
// goes on and an empty list still needs something to return. The reference points into the list
// passed in: with a temporary list, the row must be copied or used within the same statement.
const MobileProgrammeTask& only(const QList<MobileProgrammeTask>& rows) {
    EXPECT_EQ(rows.size(), 1);
    // Static, because the reference returned for an empty list has to outlive the call.
    static const MobileProgrammeTask kNone;
    return rows.isEmpty() ? kNone : rows.first();
}

// The clock handed to the readers in place of the real one, so that planned figures stay the same
// from run to run. It is a Wednesday: a bar from Monday 2 to Friday 6 March has three of its five
// working days begun.
const DateTime kNow = at("2026-03-04T09:05:12");

TEST(MobileProgrammeRowsTest, actualProgressIsClampedAndRounded) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // Numbers are rounded and then held between 0 and 100: 37.6 gives 38 and 120 gives 100. Text
    // counts only when it is a whole number, so "40" gives 40 but "37.6" gives 0 and not 38. Null
    // and lists count as no progress.
    const struct {
        Json actual;
        int expected;
    } cases[] = {
        {120, 100}, {-5, 0},      {"-5", 0},
        {37.6, 38}, {"37.6", 0},  {"forty", 0},
        {"40", 40}, {nullptr, 0}, {Json::array({50}), 0},
    };
    for (const auto& c : cases) {
        const QList<MobileProgrammeTask> rows = mobileProgrammeTasksFromStateJson(
            document(Json::array({row("a", Json{{"actual", c.actual}})})), kNow);
        EXPECT_EQ(only(rows).actual, c.expected) << c.actual.dump();
    }
}

TEST(MobileProgrammeRowsTest, unusableDocumentsGiveNoRows) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // Ordered from no text at all, through text that is not an object, to objects whose tasks are
    // not a list. Each gives an empty list and not an error, so callers need no separate check for
    // a broken document.
    const std::optional<QString> texts[] = {
        std::nullopt,
        QString(),
        QStringLiteral("   "),
        QStringLiteral("[]"),
        QStringLiteral("\"tasks\""),
        QStringLiteral("{not json"),
        QStringLiteral("{\"tasks\":{\"a\":1}}"),
        QStringLiteral("{\"tasks\":null}"),
        // A row whose bars are no list cannot be read: the document as a whole gives nothing.
        document(Json::array({row("a"), row("b", Json{{"segments", "bars"}})})),
    };
    for (const std::optional<QString>& text : texts) {
        EXPECT_TRUE(mobileProgrammeTasksFromStateJson(text, kNow).isEmpty())
            << text.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(MobileProgrammeRowsTest, rowsAreReadLeniently) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // Six entries give four rows: the section only lends its name to the rows that point at it,
    // and the plain text is skipped. Between them the rows mix both key spellings, numbers held as
    // text, and values of the wrong kind.
    const Json tasks = Json::array({
        Json{{"id", "s1"}, {"type", "Section"}, {"name", "  Ground   works "}},
        "not a row",
        row("a", Json{{"sectionId", "s1"},
                      {"startDate", "2026-03-02"},
                      {"endDate", "2026-03-06T00:00:00.000"},
                      {"trade", "  Ground  workers"},
                      {"critical", true},
                      {"dependencies",
                       Json::array({Json{{"predecessorId", "p1"}, {"type", "start_start"}, {"lagDays", 2}},
                                    Json{{"predecessor_id", "p2"}}, Json{{"type", "finish_start"}}, 7})}}),
        Json{{"id", 12},
             {"type", "MILESTONE"},
             {"task_name", "Handover"},
             {"sectionId", "gone"},
             {"startDate", "soon"},
             {"critical", "true"}},
        Json{{"taskName", "Snagging"},
             {"plannedOverride", "30"},
             {"segments",
              Json::array({Json{{"startDate", "2026-03-09"}, {"end_date", "2026-03-10"}, {"label", "first"}},
                           Json{{"startDate", "2026-03-12"}}})}},
        Json{{"id", "d"}, {"name", "   "}},
    });
    const QList<MobileProgrammeTask> rows = mobileProgrammeTasksFromStateJson(document(tasks), kNow);
    // Fatal on purpose, since the lines below index the list up to 3.
    ASSERT_EQ(rows.size(), 4);

    const MobileProgrammeTask& a = rows[0];
    EXPECT_EQ(a.id, u"a");
    EXPECT_EQ(a.order, 1) << "the section is counted, the text entry is not";
    // The section's name is trimmed and its inner runs of blanks are closed up, as is the trade
    // below.
    EXPECT_EQ(a.sectionName, u"Ground works");
    EXPECT_EQ(a.sectionKey(), u"section:s1");
    EXPECT_EQ(a.trade, u"Ground workers");
    EXPECT_TRUE(a.critical);
    // Both spellings of the predecessor key are read. The link without a predecessor and the bare
    // number are dropped without losing the rest of the row.
    EXPECT_EQ(a.predecessorIds, (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    EXPECT_EQ(a.startDate->date(), QDate(2026, 3, 2));
    EXPECT_EQ(a.endDate->date(), QDate(2026, 3, 6));
    // 2 March to 6 March holds five working days, and three have begun by the Wednesday of kNow: 3
    // / 5 gives 60.
    EXPECT_EQ(a.planned, 60) << "Monday to Wednesday of a five-day week";
    EXPECT_EQ(a.type, u"task");

    const MobileProgrammeTask& milestone = rows[1];
    // A numeric id is turned into text, so rows can be matched by text whatever kind the document
    // used.
    EXPECT_EQ(milestone.id, u"12");
    EXPECT_EQ(milestone.name, u"Handover");
    // The type is compared without regard to case, as it was for the section above.
    EXPECT_TRUE(milestone.isMilestone());
    // A date that cannot be read leaves the field empty and keeps the row.
    EXPECT_FALSE(milestone.startDate.has_value());
    // Only a real true marks a row as critical; the text "true" does not.
    EXPECT_FALSE(milestone.critical);
    // The section id names no section in the document, so there is no name to show. The key still
    // carries the id, which keeps the rows of one lost section together.
    EXPECT_EQ(milestone.sectionName, std::nullopt);
    EXPECT_EQ(milestone.sectionKey(), u"section:gone");

    const MobileProgrammeTask& snagging = rows[2];
    // A row without an id is kept here with an empty one, whereas the rows read for the PDF leave
    // such an entry out.
    EXPECT_EQ(snagging.id, u"");
    EXPECT_EQ(snagging.name, u"Snagging");
    EXPECT_EQ(snagging.plannedOverride, 30);
    // The override, read from text, takes the place of the figure that would be worked out from
    // the bars.
    EXPECT_EQ(snagging.planned, 30);
    ASSERT_EQ(snagging.segments.size(), 1) << "a bar without an end is dropped";
    EXPECT_EQ(snagging.segments.first().label, u"first");
    // With neither a section id nor a section name, the row falls into the common group.
    EXPECT_EQ(snagging.sectionKey(), u"programme-works");
    EXPECT_EQ(snagging.order, 3);

    EXPECT_EQ(rows[3].name, u"Unnamed programme row");
}

// Rows are grouped by their section key, and groups stand in the order their first row appears.
// Row d therefore joins row a in the first group although b and c lie between them in the
// document.
TEST(MobileProgrammeRowsTest, sectionsGroupAndTitleTheRows) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const Json tasks = Json::array({
        Json{{"id", "s1"}, {"type", "section"}, {"name", "Frame"}},
        row("a", Json{{"sectionId", "s1"}}),
        row("b", Json{{"sectionId", "orphan"}}),
        row("c"),
        row("d", Json{{"sectionId", "s1"}}),
    });
    const QList<MobileProgrammeSection> sections =
        mobileProgrammeSections(mobileProgrammeTasksFromStateJson(document(tasks), kNow));
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].key, u"section:s1");
    EXPECT_EQ(sections[0].title, u"Frame");
    EXPECT_EQ(sections[0].tasks.size(), 2);
    EXPECT_EQ(sections[1].key, u"section:orphan");
    // The key keeps the unknown id, but the title falls back to the general one, so two groups can
    // show the same title and still be told apart by key.
    EXPECT_EQ(sections[1].title, u"Programme works");
    EXPECT_EQ(sections[2].key, u"programme-works");

    // A blank section id counts as none, so the key is built from the trimmed section name
    // instead. The different prefix keeps such a key from meeting one made from an id.
    MobileProgrammeTask named;
    named.sectionId = QStringLiteral("  ");
    named.sectionName = QStringLiteral(" Roof ");
    EXPECT_EQ(named.sectionKey(), u"summary:Roof");
}

// A section starts folded when all its rows stand at 0 or all at 100. A mix is open even if no
// single row is part done: 0 and 100 together mean that the section is under way.
TEST(MobileProgrammeRowsTest, sectionsStartFoldedUnlessUnderWay) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const struct {
        std::vector<int> actuals;
        bool collapsed;
    } cases[] = {
        {{0, 0}, true},   {{100, 100}, true}, {{0, 100}, false},
        {{0, 35}, false}, {{100, 5}, false},  {{}, true},
    };
    for (const auto& c : cases) {
        Json tasks = Json::array({Json{{"id", "s"}, {"type", "section"}, {"name", "Frame"}}});
        for (size_t i = 0; i < c.actuals.size(); ++i) {
            // The text made from the index lives until the end of this statement, which is long
            // enough because row copies it into the value.
            tasks.push_back(
                row(std::to_string(i).c_str(), Json{{"sectionId", "s"}, {"actual", c.actuals[i]}}));
        }
        // A second section fully started keeps the first's answer its own.
        tasks.push_back(row("other", Json{{"actual", 50}}));
        const QSet<QString> collapsed =
            mobileProgrammeSectionStartsCollapsed(mobileProgrammeTasksFromStateJson(document(tasks), kNow));
        // The groups are made from rows, so a section without rows has no group to ask about. That
        // case is left with the check on the other section below.
        if (!c.actuals.empty()) {
            EXPECT_EQ(collapsed.contains(QStringLiteral("section:s")), c.collapsed)
                << ::testing::PrintToString(c.actuals);
        }
        // Its single row stands at 50, so this group has to stay open whatever the first section
        // holds.
        EXPECT_FALSE(collapsed.contains(QStringLiteral("programme-works")));
    }
}

// Follows one row through copyWith, which takes the new end before the new start and then the
// clock. The shift of the start is applied to the bars, while planned is worked out afresh for the
// clock given.
TEST(MobileProgrammeRowsTest, aRowMovedThreeDaysKeepsItsFiguresAndMovesItsBars) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const Json tasks = Json::array(
        {row("a", Json{{"startDate", "2026-03-02"},
                       {"endDate", "2026-03-13"},
                       {"actual", 40},
                       {"trade", "Joiner"},
                       {"segments",
                        Json::array({Json{{"startDate", "2026-03-02"}, {"endDate", "2026-03-04"}},
                                     Json{{"startDate", "2026-03-10"}, {"endDate", "2026-03-13"}}})}})});
    // The copy is needed: only returns a reference into a temporary list that is gone after this
    // statement.
    const MobileProgrammeTask before = only(mobileProgrammeTasksFromStateJson(document(tasks), kNow));
    // The bars run from Monday 2 to Wednesday 4 and from Tuesday 10 to Friday 13 March, 3 + 4
    // working days. The gap between them does not count, so the figure is 3 / 7, rounded from
    // 42.86.
    EXPECT_EQ(before.planned, 43) << "3 of the 7 working bar days are done";

    // The start goes from 2 to 5 March, so each bar date moves by three calendar days: 2 to 4
    // becomes 5 to 7, and 10 to 13 becomes 13 to 16. The shift does not skip weekends, so the
    // first bar now ends on a Saturday.
    const MobileProgrammeTask moved = before.copyWith(at("2026-03-16"), at("2026-03-05"), kNow);
    EXPECT_EQ(moved.name, before.name);
    EXPECT_EQ(moved.trade, u"Joiner");
    EXPECT_EQ(moved.actual, 40);
    EXPECT_EQ(moved.startDate->date(), QDate(2026, 3, 5));
    EXPECT_EQ(moved.endDate->date(), QDate(2026, 3, 16));
    ASSERT_EQ(moved.segments.size(), 2);
    EXPECT_EQ(moved.segments[0].startDate.date(), QDate(2026, 3, 5));
    EXPECT_EQ(moved.segments[0].endDate.date(), QDate(2026, 3, 7));
    EXPECT_EQ(moved.segments[1].startDate.date(), QDate(2026, 3, 13));
    EXPECT_EQ(moved.segments[1].endDate.date(), QDate(2026, 3, 16));
    EXPECT_EQ(moved.planned, 0) << "not started as of now";
    // Passing no dates keeps the row where it is and only works out planned for another moment.
    // The moved bars hold the working days 5, 6, 13 and 16 March, of which two have begun by noon
    // on the 6th.
    EXPECT_EQ(moved.copyWith(std::nullopt, std::nullopt, at("2026-03-06T12:00:00")).planned, 50)
        << "Thursday and Friday of the four working bar days (the weekend not worked)";

    // The shift is the new start less the old one, so without an old start there is no distance to
    // move the bars by.
    MobileProgrammeTask undated = before;
    undated.startDate.reset();
    const MobileProgrammeTask placed = undated.copyWith(at("2026-03-20"), at("2026-03-18"), kNow);
    EXPECT_EQ(placed.segments, undated.segments) << "without an old start the bars stay";

    MobileProgrammeTask milestone = before;
    milestone.type = QStringLiteral("Milestone");
    milestone.segments.clear();
    // A milestone has no days to share out: it is either reached or not. Its day is the day of
    // kNow, so it counts as fully planned. The type is written with a capital to show that case
    // does not matter here either.
    EXPECT_EQ(milestone.copyWith(at("2026-03-04"), at("2026-03-04"), kNow).planned, 100);
    MobileProgrammeTask overridden = before;
    overridden.plannedOverride = 15;
    // The new dates lie after kNow, which would give 0 without an override. The override has to
    // survive the move and win over the dates.
    EXPECT_EQ(overridden.copyWith(at("2026-03-20"), at("2026-03-18"), kNow).planned, 15);
}

// Lists the keys in the order the object holds them. The tests compare that order as well as the
// names, so they rely on Json keeping keys as inserted; sorted keys would put created_at before
// type and fail them.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys << QString::fromStdString(it.key());
    }
    return keys;
}

// The project whose ids the readers put on the rows, as the row entries in the documents carry
// none of their own.
projects::Project elmCourt() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.workspaceId = QStringLiteral("workspace-1");
    project.projectName = QStringLiteral("Elm Court");
    return project;
}

// The written form has three decimals of a second, or six when there are microseconds to keep: 345
// ms and 678 µs give .345678. No zone mark is added, so the text means the same moment only when
// read in the zone it was written in.
TEST(ProgrammeSnapshotEntryTest, timesAreLocalIsoTextWithoutAZone) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    EXPECT_EQ(
        mobileLocalIsoText(
            DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 12, 345))).addMicroseconds(678)),
        u"2026-03-04T09:05:12.345678");
    EXPECT_EQ(mobileLocalIsoText(at("2026-03-04")), u"2026-03-04T00:00:00.000");
    // Paris is one hour ahead of UTC in March before the clocks change, so 08:05 becomes 09:05.
    EXPECT_EQ(mobileLocalIsoText(at("2026-03-04T08:05:12.345Z")), u"2026-03-04T09:05:12.345")
        << "UTC read back in local time";
    // Only the low 24 bits make the colour, filled up with zeros to six digits. 0xFFFF0000 loses
    // its top byte and gives #FF0000.
    EXPECT_EQ(mobileBarColourText(0x00A1B2C3), u"#A1B2C3");
    EXPECT_EQ(mobileBarColourText(0x0000000F), u"#00000F");
    EXPECT_EQ(mobileBarColourText(0xFFFF0000), u"#FF0000");
}

TEST(ProgrammeSnapshotEntryTest, optionalKeysAreLeftOutAndTheRestKeepTheirOrder) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const DateTime saved = at("2026-03-04T09:05:12.345678");
    // The three optional values are all absent here, which leaves the shortest entry. The tasks
    // key is written even for an empty list, so a reader can count on it.
    const Json bare = programmeSnapshotJournalEntry(saved, std::nullopt, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(keysOf(bare), (QStringList{"type", "created_at", "tasks"}));
    EXPECT_EQ(bare["type"], "programme_snapshot");
    EXPECT_EQ(bare["created_at"], "2026-03-04T09:05:12.345678");
    EXPECT_EQ(bare["tasks"], Json::array()) << "an unreadable programme still gives its entry";

    // A blank report id is left out just like a missing one, so no entry points at a report that
    // has no id.
    const Json blankId =
        programmeSnapshotJournalEntry(saved, QStringLiteral("  "), {}, at("2026-03-04"), std::nullopt);
    EXPECT_EQ(keysOf(blankId), (QStringList{"type", "created_at", "visit_date", "tasks"}));
    EXPECT_EQ(blankId["visit_date"], "2026-03-04T00:00:00.000");

    const Json linked =
        programmeSnapshotJournalEntry(saved, QStringLiteral("report-7"), {}, at("2026-03-04T08:00:00Z"), 7);
    EXPECT_EQ(keysOf(linked),
              (QStringList{"type", "created_at", "site_report_id", "week_number", "visit_date", "tasks"}));
    EXPECT_EQ(linked["site_report_id"], "report-7");
    EXPECT_EQ(linked["week_number"], 7);
    EXPECT_EQ(linked["visit_date"], "2026-03-04T09:00:00.000");
}

// Takes rows from the state document to a journal entry and back. It pins the key names, their
// order and the text forms, since entries already stored have to stay readable.
TEST(ProgrammeSnapshotEntryTest, rowsCarryEveryKeyAndReadBackFieldForField) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const Json tasks = Json::array({
        Json{{"id", "s1"}, {"type", "section"}, {"name", "Frame"}, {"order", 0}},
        row("a",
            Json{{"sectionId", "s1"},
                 {"order", 1},
                 {"color", 0x00A1B2C3},
                 {"pattern", "hatched"},
                 {"startDate", "2026-03-02"},
                 {"endDate", "2026-03-06"},
                 {"baselineStartDate", "2026-02-23"},
                 {"baselineEndDate", "2026-02-27"},
                 {"actual", 20},
                 {"critical", true},
                 {"notes", "Crane booked"},
                 {"trade", "Steel"},
                 {"segments",
                  Json::array({Json{{"startDate", "2026-03-02"}, {"endDate", "2026-03-03"}, {"label", "one"}},
                               Json{{"startDate", "2026-03-05"}, {"endDate", "2026-03-06"}}})},
                 {"dependencies", Json::array({Json{{"predecessorId", "s0"}, {"lagDays", 2}}})}}),
        row("b", Json{{"color", 0x0000000F}, {"order", 2}}),
        Json{{"id", "c"}, {"color", "blue"}},
    });
    // The list comes back sorted, and the entry keeps that order. The loop at the end can
    // therefore compare the two by index.
    QList<ProgrammeTask> rows = mobileProgrammePdfTasksFromStateJson(elmCourt(), document(tasks), kNow);
    ASSERT_EQ(rows.size(), 4);
    const Json entry = programmeSnapshotJournalEntry(kNow, std::nullopt, rows, std::nullopt, std::nullopt);
    const Json& written = entry["tasks"];
    ASSERT_EQ(written.size(), 4u);

    const QStringList expectedKeys{"id",
                                   "project_id",
                                   "workspace_id",
                                   "task_name",
                                   "task_type",
                                   "planned_progress_percentage",
                                   "summary_section",
                                   "section_order",
                                   "trade",
                                   "bar_color",
                                   "bar_pattern",
                                   "start_date",
                                   "end_date",
                                   "baseline_start_date",
                                   "baseline_end_date",
                                   "segments",
                                   "predecessor_ids",
                                   "dependencies",
                                   "is_critical",
                                   "progress_percentage",
                                   "status",
                                   "notes",
                                   "created_at",
                                   "updated_at"};
    // Each row has the full set of keys, the bare one too: an absent value is written as null and
    // not left out.
    for (const Json& each : written) {
        EXPECT_EQ(keysOf(each), expectedKeys);
    }
    // Rows without an order count as 0, then by start with none last, in document order.
    EXPECT_EQ(written[0]["summary_section"], "Frame") << "a section row names itself";
    const Json& undated = written[1];
    EXPECT_EQ(undated["id"], "c");
    // The colour was given as text, and only a number is turned into a colour.
    EXPECT_EQ(undated["bar_color"], nullptr);
    EXPECT_EQ(undated["start_date"], nullptr);
    EXPECT_EQ(undated["end_date"], nullptr);
    EXPECT_EQ(undated["section_order"], nullptr);
    EXPECT_EQ(undated["notes"], nullptr);
    EXPECT_EQ(undated["created_at"], nullptr);
    EXPECT_EQ(undated["task_name"], "Unnamed programme row");
    const Json& a = written[2];
    EXPECT_EQ(a["bar_color"], "#A1B2C3");
    EXPECT_EQ(a["start_date"], "2026-03-02T00:00:00.000");
    EXPECT_EQ(a["baseline_end_date"], "2026-02-27T00:00:00.000");
    EXPECT_EQ(a["segments"][1], (Json{{"start_date", "2026-03-05T00:00:00.000"},
                                      {"end_date", "2026-03-06T00:00:00.000"},
                                      {"label", nullptr}}));
    // The link was stored without a type, so the default type is written out; the lag keeps its
    // value.
    EXPECT_EQ(a["dependencies"][0],
              (Json{{"predecessor_id", "s0"}, {"type", "finish_start"}, {"lag_days", 2}}));
    // Planned stands at 50 while the actual progress is 20, which makes the row late.
    EXPECT_EQ(a["status"], "behind");
    EXPECT_EQ(a["planned_progress_percentage"], 50) << "two of the bars' four working days";
    EXPECT_EQ(written[3]["bar_color"], "#00000F");

    for (qsizetype i = 0; i < rows.size(); ++i) {
        ProgrammeTask expected = rows[i];
        expected.calendar.reset(); // the working calendar is no part of the frozen copy
        // The stored times have no zone, so this comparison holds only while the zone is still the
        // one they were written in.
        EXPECT_EQ(ProgrammeTask::fromJson(written[size_t(i)]), expected) << written[size_t(i)].dump();
    }
}

// Tests for the readers that have to be registered before use. The zone is a member, so it is in
// force before SetUp and until after TearDown.
class ProgrammeSnapshotReadersTest : public ::testing::Test {
protected:
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    // The mobile functions called in these tests reach their work through this registration, which
    // is held outside the fixture.
    void SetUp() override { reports::registerMobileProgrammeSnapshotReaders(); }
    // An empty set of readers takes the registered ones out again, so that later tests in the same
    // executable do not lean on this fixture having run.
    void TearDown() override { registerMobileProgrammeSnapshotReaders({}); }

    // Makes a programme update with one snapshot entry. The type is always set here, and one row
    // is added when the test gives no tasks. The raised time equals the creation time until a test
    // changes it.
    static ProjectActionItem update(const QString& id, const char* created, Json entry,
                                    QStringList tags = {}) {
        ProjectActionItem item;
        item.id = id;
        item.projectId = QStringLiteral("project-1");
        item.category = QStringLiteral("Programme update");
        item.createdAt = at(created);
        item.raisedAt = item.createdAt;
        item.tags = QStringList{QStringLiteral("programme-update")} + tags;
        entry["type"] = "programme_snapshot";
        if (!entry.contains("tasks")) {
            entry["tasks"] = Json::array({Json{{"id", id.toStdString()}, {"task_name", "Row"}}});
        }
        // A note comes first, so a reader has to search the journal and cannot just take its first
        // entry. The snapshot stands at index 1, and whatever a test appends starts at index 2.
        item.clientJournal = {Json{{"type", "note"}}, entry};
        return item;
    }
    // Makes a site report with an empty journal, so it has no snapshot of its own. Raised and
    // created times are given apart, because some lookups go by one and some by the other.
    static ProjectActionItem report(const QString& id, const QString& title, const char* raised,
                                    const char* created) {
        ProjectActionItem item;
        item.id = id;
        item.projectId = QStringLiteral("project-1");
        item.category = QStringLiteral("Site meeting report");
        item.tags = {QStringLiteral("site-report")};
        item.title = title;
        item.raisedAt = at(raised);
        item.createdAt = at(created);
        return item;
    }
};

TEST_F(ProgrammeSnapshotReadersTest, entriesAreFoundAndReadAsTheyWereWritten) {
    ProjectActionItem item = update(QStringLiteral("u1"), "2026-03-04T10:00:00", Json{{"week_number", 3}});
    // Added last, so it is the latest snapshot; its type matches once blanks and case are set
    // aside. Its tasks are unusable on purpose.
    item.clientJournal.append(Json{{"type", " Programme_Snapshot "}, {"week_number", 4}, {"tasks", "none"}});
    item.clientJournal.append(Json{{"type", "comment"}});
    EXPECT_TRUE(hasProgrammeSnapshot(item));
    std::optional<Json> latest = latestProgrammeSnapshotEntry(item);
    ASSERT_TRUE(latest);
    EXPECT_EQ((*latest)["week_number"], 4);
    (*latest)["week_number"] = 99;
    EXPECT_EQ(item.clientJournal[2]["week_number"], 4) << "a copy is handed out";
    // The first entry holds a good row, yet the result is empty: the readers go by the latest
    // entry and do not fall back to an older one.
    EXPECT_TRUE(programmeTasksFromSnapshot(elmCourt(), item).isEmpty()) << "tasks that are no list";
    EXPECT_FALSE(hasProgrammeSnapshot(
        report(QStringLiteral("r"), QStringLiteral("Week 1"), "2026-03-04", "2026-03-04")));

    // Numbers are rounded, while text gives the digits found in it, so "Week 05" is 5 and "week12"
    // is 12. A blank text, a text without digits, null and true give no week.
    const struct {
        Json week;
        std::optional<qint64> expected;
    } weeks[] = {
        {5, 5},
        {5.6, 6},
        {"Week 05", 5},
        {" 7 ", 7},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"soon", std::nullopt},
        {nullptr, std::nullopt},
        {true, std::nullopt},
        {"week12", 12},
    };
    for (const auto& c : weeks) {
        EXPECT_EQ(snapshotWeekNumber(Json{{"week_number", c.week}}), c.expected) << c.week.dump();
    }
    EXPECT_EQ(snapshotWeekNumber(std::nullopt), std::nullopt);

    // Blanks around the text are ignored, but the date has to be in ISO form. A number is refused
    // even when its digits look like a date.
    EXPECT_EQ(snapshotVisitDate(Json{{"visit_date", " 2026-03-04T09:30:00.000 "}}),
              at("2026-03-04T09:30:00.000"));
    EXPECT_EQ(snapshotVisitDate(Json{{"visit_date", "04/03/2026"}}), std::nullopt);
    EXPECT_EQ(snapshotVisitDate(Json{{"visit_date", ""}}), std::nullopt);
    EXPECT_EQ(snapshotVisitDate(Json{{"visit_date", 20260304}}), std::nullopt);
    EXPECT_EQ(snapshotVisitDate(Json::object()), std::nullopt);
}

// A link to the report counts before anything else, and it may stand in the tags or in the entry
// itself. The tests below use each form once.
TEST_F(ProgrammeSnapshotReadersTest, aVisitFindsItsProgrammeUpdate) {
    const ProjectActionItem visit = report(QStringLiteral("r7"), QStringLiteral("Week 7 - Progress"),
                                           "2026-03-04T09:00:00", "2026-03-04T09:00:00");
    // Two updates for one report: the one created last wins.
    const QList<ProjectActionItem> tagged{
        update(QStringLiteral("older"), "2026-03-04T10:00:00", Json::object(),
               {QStringLiteral("site-report:r7")}),
        update(QStringLiteral("newer"), "2026-03-04T11:00:00", Json{{"site_report_id", "r7"}}),
        update(QStringLiteral("other"), "2026-03-04T12:00:00", Json{{"site_report_id", "r8"}}),
    };
    EXPECT_EQ(programmeSnapshotSourceForReport(visit, tagged)->id, u"newer");

    // Week 7 against snapshots of weeks 6 and 8: no source for the report, the day for a draft.
    const QList<ProjectActionItem> weeks{
        update(QStringLiteral("w6"), "2026-02-25T10:00:00", Json{{"week_number", 6}}),
        update(QStringLiteral("w8"), "2026-03-04T08:00:00", Json{{"week_number", "Week 8"}}),
    };
    // The second snapshot was made on the day of the visit, but its week is 8 and the report's
    // title says 7. For a report that already exists this day match is not enough.
    EXPECT_EQ(programmeSnapshotSourceForReport(visit, weeks), std::nullopt);
    EXPECT_EQ(programmeSnapshotSourceForDraftReport(weeks, visit.raisedAt, QStringLiteral("draft"), 7)->id,
              u"w8");
    // Week 6 is an exact match and wins over the snapshot of the same day.
    EXPECT_EQ(programmeSnapshotSourceForDraftReport(weeks, visit.raisedAt, QString(), 6)->id, u"w6");

    ProjectActionItem own = visit;
    // The empty list is enough: what counts is that the report holds a snapshot entry, not that it
    // has rows.
    own.clientJournal = {Json{{"type", "programme_snapshot"}, {"tasks", Json::array()}}};
    EXPECT_EQ(programmeSnapshotSourceForReport(own, weeks)->id, u"r7")
        << "a report with its own copy is its own source";
}

TEST_F(ProgrammeSnapshotReadersTest, theVisitDayComesFromTheEntryElseTheRecord) {
    // Raised on the visit day but created two days later, without a visit date of its own.
    ProjectActionItem late = update(QStringLiteral("late"), "2026-03-06T10:00:00", Json::object());
    late.raisedAt = at("2026-03-04T15:00:00");
    const ProjectActionItem dated = update(QStringLiteral("dated"), "2026-03-01T10:00:00",
                                           Json{{"visit_date", "2026-03-03T09:00:00.000"}});
    const QList<ProjectActionItem> records{late, dated};

    EXPECT_EQ(programmeSnapshotSourceForMeta(records, at("2026-03-04T09:00:00"), QString(), std::nullopt)->id,
              u"late")
        << "the same day counts the raised date";
    // No record falls on the 5th, so the nearest one before it is sought. The visit date of the
    // 3rd fits, while the other record was created on the 6th.
    EXPECT_EQ(programmeSnapshotSourceForMeta(records, at("2026-03-05T09:00:00"), QString(), std::nullopt)->id,
              u"dated")
        << "up to the day counts the creation time, which for the raised-on-4th record is after the 5th";
    // The second record was created on the 1st, before this day, but its entry names the 3rd as
    // the visit. The entry's date counts before the record's, so nothing is found.
    EXPECT_EQ(programmeSnapshotSourceForMeta(records, at("2026-03-02T09:00:00"), QString(), std::nullopt),
              std::nullopt);
    EXPECT_EQ(programmeSnapshotSourceForMeta({}, at("2026-03-04T09:00:00"), QString(), std::nullopt),
              std::nullopt);
}

// Makes the entry for a new visit from the latest one of the source: given values replace the
// stored ones, absent values leave them, and the rows go over untouched.
TEST_F(ProgrammeSnapshotReadersTest, aLinkedEntryIsStampedWithTheNewVisit) {
    const ProjectActionItem source = update(QStringLiteral("u"), "2026-03-04T10:00:00",
                                            Json{{"site_report_id", "r1"}, {"week_number", 3}});
    const std::optional<Json> unchanged =
        linkedProgrammeSnapshotEntry(source, QString(), std::nullopt, std::nullopt);
    ASSERT_TRUE(unchanged);
    EXPECT_EQ((*unchanged)["site_report_id"], "r1") << "an empty id keeps the source's";
    EXPECT_EQ((*unchanged)["week_number"], 3);
    const std::optional<Json> stamped =
        linkedProgrammeSnapshotEntry(source, QStringLiteral("r9"), 9, at("2026-03-11"));
    EXPECT_EQ((*stamped)["site_report_id"], "r9");
    EXPECT_EQ((*stamped)["week_number"], 9);
    EXPECT_EQ((*stamped)["visit_date"], "2026-03-11T00:00:00.000");
    EXPECT_EQ((*stamped)["tasks"], (*unchanged)["tasks"]);
    EXPECT_EQ(linkedProgrammeSnapshotEntry(std::nullopt), std::nullopt);
}

// Reports of the same day are compared by day and not by time: an update at 08:00 still belongs to
// a report raised at 14:00. Of the two on that day, the one created at 14:30 wins over the one
// created at 09:00.
TEST_F(ProgrammeSnapshotReadersTest, aProgrammeUpdateBelongsToTheDaysReportElseTheLatestBefore) {
    const QList<ProjectActionItem> reports{
        report(QStringLiteral("w5"), QStringLiteral("Week 5"), "2026-02-18T09:00:00", "2026-02-18T09:00:00"),
        report(QStringLiteral("w6a"), QStringLiteral("Week 6"), "2026-02-25T09:00:00", "2026-02-25T09:00:00"),
        report(QStringLiteral("w6b"), QStringLiteral("Week 6 second visit"), "2026-02-25T14:00:00",
               "2026-02-25T14:30:00"),
        report(QStringLiteral("w9"), QStringLiteral("Week 9"), "2026-03-18T09:00:00", "2026-03-18T09:00:00"),
    };
    // In the last case no report comes before the update. The answer is w9 although it stands last
    // in the list, so report order is the function's own and not the order passed in.
    const struct {
        const char* when;
        const char* expected;
    } cases[] = {
        {"2026-02-25T08:00:00", "w6b"}, // the day's reports, newest created
        {"2026-03-04T10:00:00", "w6b"}, // the latest raised before
        {"2026-02-20T10:00:00", "w5"},
        {"2026-02-01T10:00:00", "w9"}, // before every report: the first in report order
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programmeReportForProgrammeUpdate(at(c.when), reports)->id, QString::fromLatin1(c.expected))
            << c.when;
    }
    EXPECT_EQ(programmeReportForProgrammeUpdate(at("2026-03-04"), {}), std::nullopt);
}

TEST_F(ProgrammeSnapshotReadersTest, frozenRowsSortBySectionStartEndThenName) {
    // None of the rows has a start, so the end decides within a section order and then the name: 6
    // March comes before 9 March, and A before B. The entry with an empty id and the plain text
    // are dropped.
    const Json tasks = Json::array({
        Json{{"id", "late"}, {"task_name", "B"}, {"section_order", 1}, {"end_date", "2026-03-09"}},
        Json{{"id", "name-b"}, {"task_name", "B"}, {"section_order", 1}, {"end_date", "2026-03-06"}},
        Json{{"id", "name-a"}, {"task_name", "A"}, {"section_order", 1}, {"end_date", "2026-03-06"}},
        Json{{"id", "first"}, {"task_name", "Z"}, {"section_order", 0}},
        Json{{"id", ""}, {"task_name", "No id"}},
        Json{{"id", "blank"}, {"task_name", " "}, {"section_order", 2}},
        "junk",
    });
    const ProjectActionItem source =
        update(QStringLiteral("u"), "2026-03-04T10:00:00", Json{{"tasks", tasks}});
    const QList<ProgrammeTask> rows = programmeTasksFromSnapshot(elmCourt(), source);
    QStringList ids;
    for (const ProgrammeTask& task : rows) {
        ids << task.id;
    }
    EXPECT_EQ(ids, (QStringList{"first", "name-a", "name-b", "late", "blank"}));
    EXPECT_EQ(rows.last().taskName, u"Unnamed programme row");
    EXPECT_EQ(rows.first().projectId, u"project-1");
    EXPECT_EQ(rows.first().workspaceId, u"workspace-1");
}

// The PDF has its own reading of the same document: section rows stay in as rows, and an entry
// without an id is left out.
TEST(MobileProgrammePdfRowsTest, liveRowsAreReadByTheirOwnTable) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    const Json tasks = Json::array({
        Json{{"id", "s"}, {"type", " Section "}, {"name", "Frame"}, {"order", "1"}},
        row("full", Json{{"actual", 140}, {"order", 1.4}, {"sectionId", "s"}, {"startDate", "2026-03-10"}}),
        row("text", Json{{"actual", "lots"},
                         {"color", 0xFF0000},
                         {"order", 1},
                         {"startDate", "2026-03-02"},
                         {"endDate", "2026-03-06"}}),
        row("linked",
            Json{{"dependencies", Json::array({Json{{"predecessor_id", "text"}}, Json{{"lag_days", 3}}})},
                 {"order", nullptr}}),
        row("nodate", Json{{"order", "1"}}),
        Json{{"name", "No id"}},
    });
    const QList<ProgrammeTask> rows = mobileProgrammePdfTasksFromStateJson(elmCourt(), document(tasks), kNow);
    QStringList ids;
    for (const ProgrammeTask& task : rows) {
        ids << task.id;
    }
    // A null order counts as 0 and puts linked first. The others all have order 1, since 1.4 is
    // rounded and the text "1" is read as a number. Among them the starts 2 and 10 March come
    // first, then the two undated rows in document order.
    EXPECT_EQ(ids, (QStringList{"linked", "text", "full", "s", "nodate"}));
    const ProgrammeTask& full = rows[2];
    EXPECT_EQ(full.progressPercentage, 100);
    EXPECT_EQ(full.status, u"complete");
    EXPECT_EQ(full.summarySection, u"Frame");
    EXPECT_EQ(full.sectionOrder, 1);
    const ProgrammeTask& text = rows[1];
    EXPECT_EQ(text.progressPercentage, 0);
    // The unreadable progress counts as 0 against 60 planned, three of five working days, so the
    // row is behind.
    EXPECT_EQ(text.status, u"behind");
    EXPECT_EQ(text.barColor, u"#FF0000");
    EXPECT_EQ(rows[3].summarySection, u"Frame");
    EXPECT_EQ(rows[3].taskType, u"section");
    const ProgrammeTask& linked = rows[0];
    // The second link names no predecessor and is dropped; the first gets the default type and no
    // lag.
    ASSERT_EQ(linked.dependencies.size(), 1);
    EXPECT_EQ(linked.dependencies.first().type, u"finish_start");
    EXPECT_EQ(linked.dependencies.first().lagDays, 0);
    EXPECT_EQ(linked.predecessorIds, QStringList{QStringLiteral("text")});
    EXPECT_EQ(linked.sectionOrder, std::nullopt);
    EXPECT_EQ(linked.status, u"on_track");

    EXPECT_TRUE(mobileProgrammePdfTasksFromStateJson(elmCourt(), QStringLiteral("{\"tasks\":\"x\"}"), kNow)
                    .isEmpty());
    EXPECT_TRUE(mobileProgrammePdfTasksFromStateJson(elmCourt(), QStringLiteral(" "), kNow).isEmpty());
}

// The week is sought in the title, then the reference, then the details, and the first hit wins.
// It comes back as text with leading zeros removed, so 004 gives "4" and 000 keeps a single "0".
TEST(MobileProgrammePdfRowsTest, weekNumberPageSizeAndOrientation) {
    const corvane::testing::ZoneScope parisTime{"Europe/Paris"};
    ProjectActionItem visit;
    visit.title = QStringLiteral("Visit SN-004");
    visit.details = QStringLiteral("Progress in week 9");
    EXPECT_EQ(programmePdfWeekNumber(visit), u"4") << "the title is read first, with both patterns";
    visit.title = QStringLiteral("Week12 visit");
    // The title gives no week here and the reference is empty, so the details answer with 9.
    EXPECT_EQ(programmePdfWeekNumber(visit), u"9") << "a space must follow the word";
    visit.reference = QStringLiteral("WEEK 007");
    // With a reference set, the same visit now gives 7, as the reference is read before the
    // details.
    EXPECT_EQ(programmePdfWeekNumber(visit), u"7");
    visit.title = QStringLiteral("Week 000");
    EXPECT_EQ(programmePdfWeekNumber(visit), u"0");
    visit = {};
    visit.title = QStringLiteral("Kick-off");
    EXPECT_EQ(programmePdfWeekNumber(visit), std::nullopt);
    EXPECT_EQ(programmePdfWeekNumber(std::nullopt), std::nullopt);

    // Blanks and case are ignored, and a name that is not known falls back to A3. Each text is
    // also put to the desktop reader, so the two cannot drift apart unnoticed.
    const struct {
        const char* text;
        reports::ProgrammePageSize size;
    } sizes[] = {{" a1 ", reports::ProgrammePageSize::a1},
                 {"A4", reports::ProgrammePageSize::a4},
                 {"Letter", reports::ProgrammePageSize::a3},
                 {"", reports::ProgrammePageSize::a3}};
    for (const auto& c : sizes) {
        EXPECT_EQ(mobileProgrammePageSize(QString::fromLatin1(c.text)), c.size) << c.text;
        EXPECT_EQ(mobileProgrammePageSize(QString::fromLatin1(c.text)),
                  reports::desktopProgrammePageSize(QString::fromLatin1(c.text)));
    }
    EXPECT_EQ(mobileProgrammeOrientation(QStringLiteral("Portrait ")),
              reports::ProgrammePageOrientation::portrait);
    // The whole trimmed text has to be the word portrait; anything longer gives landscape.
    EXPECT_EQ(mobileProgrammeOrientation(QStringLiteral("portrait view")),
              reports::ProgrammePageOrientation::landscape);
    EXPECT_EQ(mobileProgrammeOrientation(QStringLiteral("Landscape")),
              reports::ProgrammePageOrientation::landscape);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
