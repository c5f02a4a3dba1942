/*
 * Checks how a programme state document is written as JSON text, read back, and compared with
 * another one. Two fixtures feed the writer: a small one pinned to its exact text, and a full one
 * that is decoded, copied back into a document and written again, where both texts must match. The
 * reader is then tried with damaged or loosely typed JSON built on a one-row base document, to
 * separate what makes the whole document unreadable from what costs just a field, a list entry or
 * a row. The last test covers the comparison of two optional JSON texts. The tests share no state,
 * since each builds its own documents.
 */
#include "features/programme/domain/programme_json_comparison.h"
#include "features/programme/domain/programme_state_document.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// Lets the fixtures name just the fields they set; the rest keep the defaults of
// PlannerItem::Fields.
PlannerItem item(const PlannerItem::Fields& fields) {
    return PlannerItem(fields);
}

// Much is left unset on purpose of the exact-text test, so the expected string also pins the
// defaults, such as revision "Draft 1", a five-day week and the "build" mode. Changing a value
// here means changing that string too.
ProgrammeStateDocument smallProgramme() {
    ProgrammeStateDocument document;
    document.projectName = QStringLiteral("Mill Lane");
    document.selectedSummaryId = 1;
    document.visibleColumns = {PlannerColumn::task, PlannerColumn::trade};
    document.columnOrder = {PlannerColumn::task, PlannerColumn::trade};
    document.columnWidths.set(PlannerColumn::task, 150);
    document.extraWorkingDates = {QDate(2026, 3, 7)};
    // Depends on the order of the default key: entry 3 has to be Groundworks with colour
    // 0xFF78350F and the dotted pattern, as the expected text spells out.
    document.trades = {defaultTradeKey()[3]};
    document.tasks = {
        item({.id = 1,
              .name = QStringLiteral("Enabling works"),
              .trade = QStringLiteral("Summary"),
              .type = ItemType::section,
              .startDate = QDate(2026, 3, 2),
              .endDate = QDate(2026, 3, 13),
              .order = 0,
              .color = 0xFFDBEAFE}),
        item({.id = 2,
              .name = QStringLiteral("Site clearance"),
              .trade = QStringLiteral("Groundworks"),
              .startDate = QDate(2026, 3, 4),
              .endDate = QDate(2026, 3, 13),
              .actual = 25,
              .order = 1,
              .color = 0xFF78350F,
              .pattern = BarPattern::dotted,
              .sectionId = 1,
              .dependencies = QList<TaskDependency>{{1, DependencyType::startStart, -2, std::nullopt, 0}}})};
    // One above the highest row id, 2.
    document.nextId = 3;
    return document;
}

// A programme that uses every feature the document can hold.
ProgrammeStateDocument fullProgramme(int workingWeekDays) {
    ProgrammeStateDocument document;
    // The quotation marks must be escaped in the JSON and come back unchanged.
    document.projectName = QStringLiteral("Harbour View \"Block A\"");
    document.projectAddress = QStringLiteral("1 Quay Street, Bristol");
    document.revision = QStringLiteral("Rev C");
    document.selectedTrade = QStringLiteral("Concrete");
    document.workingWeekDays = workingWeekDays;
    // Ties the bank holiday flag to the week length, so the two runs of the round trip, with 5 and
    // 7 days, also cover both values of the flag.
    document.workBankHolidays = workingWeekDays == 7;
    // These four settings are the opposite of the defaults seen in the small document's text, so a
    // writer that ignored the fields would be noticed.
    document.showCritical = false;
    document.showBaseline = true;
    document.plannerMode = PlannerMode::progress;
    document.compactTimeline = false;
    document.selectedSummaryId = 2;
    document.selectedSummaryFilterId = 1;
    document.startOnSiteAnchorItemId = 3;
    // Trade stands before task here, while the column order below starts with task. The two lists
    // are independent, and each has to keep its own order.
    document.visibleColumns = {PlannerColumn::trade, PlannerColumn::task, PlannerColumn::progress,
                               PlannerColumn::status};
    // Task appears twice. The repeated entry must not make the second writing differ from the
    // first.
    document.columnOrder = {PlannerColumn::task,     PlannerColumn::trade,  PlannerColumn::start,
                            PlannerColumn::duration, PlannerColumn::finish, PlannerColumn::progress,
                            PlannerColumn::actions,  PlannerColumn::task};
    document.columnWidths.set(PlannerColumn::trade, 150);
    // A fractional width shows that widths are not rounded to whole numbers on the way through.
    document.columnWidths.set(PlannerColumn::task, 262.5);
    // Neither these ids nor the dates below are in ascending order, so sorting them during reading
    // would change the rewritten text.
    document.collapsedSummaryIds = {2, 1};
    document.extraWorkingDates = {QDate(2026, 3, 14), QDate(2026, 3, 7)};
    document.nonWorkingPeriods = {{QDate(2026, 7, 27), QDate(2026, 8, 7), QStringLiteral("Summer shutdown")},
                                  {QDate(2026, 12, 21), QDate(2027, 1, 4), QStringLiteral("Christmas")}};
    // Makes one trade for each pattern value from 0 up to horizontal, so every name in that range
    // is written and read. The colour step repeats in red, green and blue: i = 2 gives 0xFF202020.
    for (int i = 0; i <= int(BarPattern::horizontal); ++i) {
        document.trades.append(
            {QStringLiteral("Trade %1").arg(i), quint32(0xFF000000u + i * 0x101010u), BarPattern(i)});
    }
    // The alpha byte is 0x80, so a reader that forced colours to be opaque would fail the
    // comparison of trades.
    document.trades.append({QStringLiteral("Glass"), 0x8038BDF8, BarPattern::vertical});
    // The rows carry edge values that must survive: a planned override of 0, which is not the same
    // as none, a colour with alpha 0, an empty segment label, and a last row with empty name and
    // trade. Row 4 starts and ends where its segments do, 3 to 27 March. Keep it so, because the
    // reader takes a split task's dates from its segments and other dates would not come back
    // equal.
    document.tasks = {
        item({.id = 1,
              .name = QStringLiteral("Pre-construction"),
              .trade = QStringLiteral("Summary"),
              .type = ItemType::section,
              .startDate = QDate(2026, 2, 2),
              .endDate = QDate(2026, 2, 27),
              .order = 0,
              .color = 0xFFDBEAFE}),
        item({.id = 2,
              .name = QStringLiteral("Construction"),
              .trade = QStringLiteral("Summary"),
              .type = ItemType::section,
              .startDate = QDate(2026, 3, 2),
              .endDate = QDate(2026, 6, 30),
              .order = 1,
              .color = 0xFFE0E7FF,
              .plannedOverride = 35}),
        item({.id = 3,
              .name = QStringLiteral("Start on Site"),
              .trade = QStringLiteral("Milestone"),
              .type = ItemType::milestone,
              .startDate = QDate(2026, 3, 2),
              .endDate = QDate(2026, 3, 2),
              .actual = 100,
              .order = 2,
              .color = 0xFF111827,
              .sectionId = 2,
              .critical = true}),
        item({.id = 4,
              .name = QStringLiteral("Substructure"),
              .trade = QStringLiteral("Concrete"),
              .startDate = QDate(2026, 3, 3),
              .endDate = QDate(2026, 3, 27),
              .actual = 40,
              .order = 3,
              .color = 0x00123456,
              .pattern = BarPattern::crossHatched,
              .sectionId = 2,
              .segments = {{QDate(2026, 3, 3), QDate(2026, 3, 10), QStringLiteral("Pour 1")},
                           {QDate(2026, 3, 16), QDate(2026, 3, 27), QString()}},
              .critical = true,
              .plannedOverride = 0,
              .baselineStartDate = QDate(2026, 3, 2),
              .baselineEndDate = QDate(2026, 3, 20),
              .dependencies =
                  QList<TaskDependency>{{3, DependencyType::finishStart, 0, std::nullopt, std::nullopt}}}),
        item({.id = 5,
              .name = QStringLiteral("Frame"),
              .trade = QStringLiteral("Structural Steel"),
              .startDate = QDate(2026, 3, 23),
              .endDate = QDate(2026, 5, 1),
              .order = 4,
              .color = 0xFF334155,
              .pattern = BarPattern::hatched,
              .sectionId = 2,
              .dependencies =
                  QList<TaskDependency>{{4, DependencyType::startStart, -3, 1, std::nullopt},
                                        {4, DependencyType::finishFinish, 5, 0, std::nullopt},
                                        {3, DependencyType::startFinish, 999, std::nullopt, std::nullopt}}}),
        item({.id = 6,
              .name = QString(),
              .trade = QString(),
              .startDate = QDate(2026, 5, 4),
              .endDate = QDate(2026, 5, 8),
              .order = 5,
              .color = 0xFF94A3B8}),
    };
    // Built through the movement's own JSON reader. The keys and dates must stay readable, because
    // the dereference below needs a value.
    const auto movement = ProgrammeMovement::fromJson({{"id", "programme-move-1"},
                                                       {"taskId", 4},
                                                       {"taskName", "Substructure"},
                                                       {"trade", "Concrete"},
                                                       {"oldStartDate", "2026-03-02"},
                                                       {"oldEndDate", "2026-03-20"},
                                                       {"newStartDate", "2026-03-03"},
                                                       {"newEndDate", "2026-03-27"},
                                                       {"reason", "Late piling"},
                                                       {"changedAt", "2026-03-05T10:00:00.123456Z"}});
    document.programmeMovements = {*movement};
    document.nextId = 7;
    return document;
}

// What the planner would write after taking in a decoded document that holds every key.
ProgrammeStateDocument rewritten(const SavedProgrammeState& saved) {
    // Several fallbacks differ on purpose of the check from what the full fixture holds, such as 0
    // for the working week and the next id, or an empty revision. If the reader lost one of those
    // keys, the second text would show it instead of a matching default hiding it.
    ProgrammeStateDocument document;
    document.projectName = saved.projectName.value_or(QString());
    document.projectAddress = saved.projectAddress.value_or(QString());
    document.revision = saved.revision.value_or(QString());
    document.selectedTrade = saved.selectedTrade.value_or(QString());
    document.workingWeekDays = saved.workingWeekDays.value_or(0);
    document.workBankHolidays = saved.workBankHolidays.value_or(false);
    document.showCritical = saved.showCritical.value_or(false);
    document.showBaseline = saved.showBaseline.value_or(false);
    document.plannerMode = saved.plannerMode.value_or(PlannerMode::build);
    document.compactTimeline = saved.compactTimeline.value_or(false);
    // These three ids stay optional, since having none is a valid state that is written as null.
    document.selectedSummaryId = saved.selectedSummaryId;
    document.selectedSummaryFilterId = saved.selectedSummaryFilterId;
    document.startOnSiteAnchorItemId = saved.startOnSiteAnchorItemId;
    document.visibleColumns = saved.visibleColumns.value_or(InsertionOrderedSet<PlannerColumn>{});
    document.columnOrder = saved.columnOrder.value_or(QList<PlannerColumn>{});
    document.columnWidths = saved.columnWidths;
    document.collapsedSummaryIds = saved.collapsedSummaryIds;
    document.extraWorkingDates = saved.extraWorkingDates;
    document.nonWorkingPeriods = saved.nonWorkingPeriods;
    document.trades = saved.trades;
    document.tasks = saved.tasks;
    document.programmeMovements = saved.programmeMovements;
    document.nextId = saved.nextId.value_or(0);
    return document;
}

// The base for the reader tests, holding little more than a readable row needs. The order is 4
// while the id is 1, so a test can tell a stored order from the id used in its place. The colour
// has to stay, because a row without one is dropped, and dropping this row would leave nothing to
// read.
Json oneRowDocument() {
    return {{"version", 1},
            {"tasks", Json::array({Json{{"id", 1},
                                        {"name", "Dig"},
                                        {"trade", "Groundworks"},
                                        {"type", "task"},
                                        {"startDate", "2026-03-02T00:00:00.000"},
                                        {"endDate", "2026-03-06T00:00:00.000"},
                                        {"order", 4},
                                        {"color", 4286067983u}}})}};
}

// Goes through text instead of handing over the Json value, so parsing is part of what is tested.
std::optional<SavedProgrammeState> decode(const Json& document) {
    return decodeProgrammeState(json::dump(document));
}

TEST(ProgrammeStateDocument, writesTheFixedCompactForm) {
    // Compares character by character, so key order, spacing and number form all count: a width of
    // 150 is written as 150.0 and dates carry a midnight time. The rows set no baseline, and their
    // own start and end dates are written in its place. Colours are unsigned decimals, so
    // 0xFFDBEAFE becomes 4292602622.
    EXPECT_EQ(
        programmeStateText(smallProgramme()),
        QStringLiteral(
            R"({"version":1,"projectName":"Mill Lane","projectAddress":"","revision":"Draft 1",)"
            R"("selectedTrade":"All trades","workingWeekDays":5,"workBankHolidays":false,"showCritical":true,)"
            R"("showBaseline":false,"plannerMode":"build","compactTimeline":true,"selectedSummaryId":1,)"
            R"("selectedSummaryFilterId":null,"startOnSiteAnchorItemId":null,"visibleColumns":["task","trade"],)"
            R"("columnOrder":["task","trade"],"columnWidths":{"task":150.0},"collapsedSummaryIds":[],)"
            R"("extraWorkingDates":["2026-03-07T00:00:00.000"],"nonWorkingPeriods":[],)"
            R"("trades":[{"name":"Groundworks","color":4286067983,"pattern":"dotted"}],)"
            R"("tasks":[{"id":1,"name":"Enabling works","trade":"Summary","type":"section",)"
            R"("startDate":"2026-03-02T00:00:00.000","endDate":"2026-03-13T00:00:00.000",)"
            R"("baselineStartDate":"2026-03-02T00:00:00.000","baselineEndDate":"2026-03-13T00:00:00.000",)"
            R"("actual":0,"order":0,"color":4292602622,"pattern":"solid","sectionId":null,"critical":false,)"
            R"("plannedOverride":null,"segments":[],"dependencies":[]},)"
            R"({"id":2,"name":"Site clearance","trade":"Groundworks","type":"task",)"
            R"("startDate":"2026-03-04T00:00:00.000","endDate":"2026-03-13T00:00:00.000",)"
            R"("baselineStartDate":"2026-03-04T00:00:00.000","baselineEndDate":"2026-03-13T00:00:00.000",)"
            R"("actual":25,"order":1,"color":4286067983,"pattern":"dotted","sectionId":1,"critical":false,)"
            R"("plannedOverride":null,"segments":[],"dependencies":[{"predecessorId":1,"type":"start_start",)"
            R"("lagDays":-2,"predecessorSegmentIndex":null,"successorSegmentIndex":0}]}],)"
            R"("programmeMovements":[],"nextId":3})"));
}

TEST(ProgrammeStateDocument, roundTripsEveryFeatureToTheSameText) {
    for (const int workingWeekDays : {5, 7}) {
        const ProgrammeStateDocument original = fullProgramme(workingWeekDays);
        const QString text = programmeStateText(original);
        const auto decoded = decodeProgrammeState(text);
        // Must stop the test here, since the lines below dereference the result. The size check
        // that follows likewise guards the indexing in the loop.
        ASSERT_TRUE(decoded) << workingWeekDays;
        ASSERT_EQ(decoded->tasks.size(), original.tasks.size());
        for (qsizetype i = 0; i < original.tasks.size(); ++i) {
            EXPECT_EQ(decoded->tasks[i], original.tasks[i]) << "row " << i;
        }
        EXPECT_EQ(decoded->trades, original.trades);
        // Compares the values in sequence, so the unsorted order of the fixture has to be kept.
        EXPECT_EQ(decoded->extraWorkingDates.values(), original.extraWorkingDates.values());
        EXPECT_EQ(decoded->nonWorkingPeriods, original.nonWorkingPeriods);
        EXPECT_EQ(decoded->programmeMovements, original.programmeMovements);
        EXPECT_EQ(decoded->columnWidths, original.columnWidths);
        // Covers the fields not compared one by one above: whatever was lost or altered in reading
        // has to show up in the text of the copy.
        EXPECT_EQ(programmeStateText(rewritten(*decoded)), text) << workingWeekDays;
        // The calendar readers of other features see the same calendar.
        const auto calendar = ProgrammeWorkingCalendar::fromStateJson(text);
        EXPECT_EQ(calendar.workingWeekDays(), workingWeekDays);
        EXPECT_EQ(calendar.nonWorkingPeriods(), original.nonWorkingPeriods);
        // The calendar is compared as a set, so here the order of the dates does not matter.
        EXPECT_EQ(calendar.extraWorkingDates(), original.extraWorkingDates.asSet());
        EXPECT_EQ(programmeMovementsFromStateJson(text), original.programmeMovements);
    }
}

TEST(ProgrammeStateDocument, unreadableDocumentsGiveNone) {
    // Each entry spoils one key of a document that otherwise reads. A flag of the wrong type
    // refuses the whole document; it does not fall back to a default. In the last entry the first
    // row has no colour and the second is a bare number, so no row is left.
    const struct {
        const char* name;
        const char* key;
        Json value;
    } cases[] = {
        {"showCritical as text", "showCritical", "true"},
        {"workBankHolidays as a number", "workBankHolidays", 1},
        {"compactTimeline as a list", "compactTimeline", Json::array()},
        {"tasks not a list", "tasks", Json::object()},
        {"no readable row", "tasks",
         Json::array({Json{{"id", 1}, {"startDate", "2026-03-02"}, {"endDate", "2026-03-06"}}, 7})},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one spoiled key from affecting the next.
        Json document = oneRowDocument();
        document[c.key] = c.value;
        EXPECT_FALSE(decode(document)) << c.name;
    }
    // The text flag sits on the document's single row, so this shows that nothing is returned, but
    // not what would happen with readable rows beside it.
    Json critical = oneRowDocument();
    critical["tasks"][0]["critical"] = "yes";
    EXPECT_FALSE(decode(critical));
    // Covers blank text, valid JSON that is not an object, JSON cut short, and an object with no
    // tasks.
    for (const char* text : {"", "  ", "null", "[]", "{\"tasks\": [", "{}"}) {
        EXPECT_FALSE(decodeProgrammeState(QString::fromUtf8(text))) << text;
    }
    // A null flag counts as not given, unlike a flag of the wrong type. The version is set to text
    // to show that its value does not stop the reading.
    Json nullFlag = oneRowDocument();
    nullFlag["showCritical"] = nullptr;
    nullFlag["version"] = "any";
    const auto read = decode(nullFlag);
    ASSERT_TRUE(read);
    // Tests that the optional is empty, not that the flag is false; a stored false would fail
    // here.
    EXPECT_FALSE(read->showCritical);
}

TEST(ProgrammeStateDocument, valueReadersFollowTheDocumentRules) {
    // Halves round away from zero, so -2.5 gives -3. Text is accepted when it holds a whole
    // number: "6" reads as 6 but "5.6" gives none. The 9 shows that the value is not limited to
    // the length of a week.
    const struct {
        Json value;
        std::optional<int> expected;
    } integers[] = {{4, 4},
                    {9, 9},
                    {"6", 6},
                    {5.6, 6},
                    {-2.5, -3},
                    {"5.6", std::nullopt},
                    {true, std::nullopt},
                    {nullptr, std::nullopt}};
    for (const auto& c : integers) {
        Json document = oneRowDocument();
        document["workingWeekDays"] = c.value;
        // An unreadable number leaves just this field empty and the document still decodes, in
        // contrast to the flags.
        EXPECT_EQ(decode(document)->workingWeekDays, c.expected) << c.value.dump();
    }
    // Text is read as hexadecimal with an optional # or 0x and spaces around it. Short values are
    // padded with zeros and made opaque, so "123" gives 0xFF000123, not a doubled-digit colour.
    // Eight digits bring their own alpha. An integer is taken bit for bit, so 1193046 stays
    // 0x00123456 with alpha 0.
    const struct {
        Json value;
        std::optional<quint32> expected;
    } colours[] = {{"#6C63FF", 0xFF6C63FF},    {"123", 0xFF000123},    {"0x806C63FF", 0x806C63FF},
                   {" 806c63ff ", 0x806C63FF}, {1193046, 0x00123456},  {"#", std::nullopt},
                   {"blue", std::nullopt},     {nullptr, std::nullopt}};
    for (const auto& c : colours) {
        EXPECT_EQ(colorFromState(c.value), c.expected) << c.value.dump();
    }
    // Names match whatever their case and outer spaces, and "summary" is read as a section. An
    // unknown or absent item type becomes a plain task, whereas an unknown planner mode below
    // gives none.
    EXPECT_EQ(itemTypeFromName(QStringLiteral(" Summary ")), ItemType::section);
    EXPECT_EQ(itemTypeFromName(QStringLiteral("Milestone")), ItemType::milestone);
    EXPECT_EQ(itemTypeFromName(QStringLiteral("phase")), ItemType::task);
    EXPECT_EQ(itemTypeFromName(std::nullopt), ItemType::task);
    EXPECT_EQ(dependencyTypeFromName(QStringLiteral("SS")), DependencyType::startStart);
    EXPECT_EQ(dependencyTypeFromName(QStringLiteral("fs")), DependencyType::finishStart);
    EXPECT_EQ(plannerModeFromName(QStringLiteral("Progress")), PlannerMode::progress);
    EXPECT_EQ(plannerModeFromName(QStringLiteral("gantt")), std::nullopt);
    // The date is kept as written and not moved to local time: one hour east of UTC, this instant
    // already falls on 1 April.
    EXPECT_EQ(dateFromState("2026-03-31T23:30:00Z"), QDate(2026, 3, 31));
}

TEST(ProgrammeStateDocument, rowsAndListsDropOnlyWhatDoesNotRead) {
    Json document = oneRowDocument();
    // All rows go in through this reference before further keys are added to the document. Keep
    // that order, since adding members to the object may move the array it refers to.
    Json& tasks = document["tasks"];
    // Has an id given as text and no name, trade or order. Its segment is shorter than the row, to
    // show that a summary's dates are not taken from segments.
    tasks.push_back(
        {{"id", "2"},
         {"type", " Summary "},
         {"startDate", "2026-03-01"},
         {"endDate", "2026-03-20"},
         {"color", "#E0E7FF"},
         {"segments", Json::array({Json{{"startDate", "2026-03-03"}, {"endDate", "2026-03-05"}}})}});
    tasks.push_back({{"id", 3},
                     {"name", 12},
                     {"type", "Milestone"},
                     {"startDate", "2026-03-09"},
                     {"endDate", "2026-03-09"},
                     {"color", 1},
                     {"critical", nullptr}});
    // The row runs from 1 to 20 March, but its two readable segments cover 3 to 12 March. The
    // third segment has no end date and the fourth is not an object, so both are dropped. The same
    // goes for the dependency that names no predecessor.
    tasks.push_back(
        {{"id", 4},
         {"startDate", "2026-03-01"},
         {"endDate", "2026-03-20"},
         {"color", 4286067983u},
         {"pattern", "Chequered"},
         {"segments",
          Json::array({Json{{"startDate", "2026-03-03"}, {"endDate", "2026-03-05"}, {"label", nullptr}},
                       Json{{"startDate", "2026-03-10"}, {"endDate", "2026-03-12"}, {"label", 7}},
                       Json{{"startDate", "2026-03-15"}}, "bar"})},
         {"dependencies",
          Json::array(
              {Json{{"predecessorId", 1}, {"type", "SS"}},
               Json{{"predecessorId", "3"}, {"type", "fs"}, {"lagDays", -2.5}, {"successorSegmentIndex", 1}},
               Json{{"type", "ff"}}})}});
    tasks.push_back({{"id", 5}, {"startDate", "2026-03-01"}, {"endDate", "2026-03-02"}}); // no colour
    // A blank name, or an entry that is not an object, drops the trade. The one that stays has its
    // name trimmed, its six-digit colour made opaque and "tiles" read as the tile pattern.
    document["trades"] =
        Json::array({Json{{"name", "  "}, {"color", 1}},
                     Json{{"name", " Kitchens "}, {"color", "22C55E"}, {"pattern", "tiles"}}, 4});
    // The first period ends before it starts and the second has a blank reason; both are dropped,
    // and the third keeps its trimmed reason.
    document["nonWorkingPeriods"] =
        Json::array({Json{{"startDate", "2026-08-07"}, {"endDate", "2026-07-27"}, {"reason", "reversed"}},
                     Json{{"startDate", "2026-08-03"}, {"endDate", "2026-08-07"}, {"reason", " "}},
                     Json{{"startDate", "2026-08-10"}, {"endDate", "2026-08-14"}, {"reason", " Shutdown "}}});
    // "Trade" and "trade" name the same column, so one entry remains after the unknown name is
    // dropped.
    document["visibleColumns"] = Json::array({"Trade", "bogus", "trade"});
    document["columnOrder"] = Json::array({"bogus"});
    // The width given as text is read as a number, while the unknown column and the null width are
    // skipped.
    document["columnWidths"] = Json{{"Task", "180"}, {"bogus", 5}, {"trade", nullptr}, {"finish", 90}};
    // The first two entries are the same day in two forms and count once.
    document["extraWorkingDates"] = Json::array({"2026-03-14", "2026-03-14T00:00:00.000", "soon"});
    // The text "2" repeats the number 2, and 3.4 rounds to 3, which leaves 2 and 3.
    document["collapsedSummaryIds"] = Json::array({2, "2", 3.4, "x"});

    const auto read = decode(document);
    ASSERT_TRUE(read);
    // Four rows remain of five: the base row and three of those added, the one without a colour
    // being gone. The assertion also protects the indexing below.
    ASSERT_EQ(read->tasks.size(), 4);
    const PlannerItem& first = read->tasks[0];
    EXPECT_EQ(first.order(), 4);
    const PlannerItem& summary = read->tasks[1];
    EXPECT_EQ(summary.type(), ItemType::section);
    // The trade given to this row when the document names none.
    EXPECT_EQ(summary.trade(), QStringLiteral("Preliminaries"));
    EXPECT_EQ(summary.order(), 2) << "a row without order is ordered by its id";
    EXPECT_EQ(summary.startDate(), QDate(2026, 3, 1)) << "a summary keeps its own dates";
    EXPECT_EQ(summary.color(), 0xFFE0E7FF);
    const PlannerItem& milestone = read->tasks[2];
    EXPECT_EQ(milestone.type(), ItemType::milestone);
    EXPECT_EQ(milestone.name(), QStringLiteral("12"));
    EXPECT_FALSE(milestone.critical());
    EXPECT_EQ(milestone.color(), 0x00000001u) << "an integer colour keeps its bits, alpha included";
    const PlannerItem& split = read->tasks[3];
    // The dates now span the readable segments, while the baseline below falls back to the row's
    // own start, 1 March, from before that narrowing.
    EXPECT_EQ(split.startDate(), QDate(2026, 3, 3));
    EXPECT_EQ(split.endDate(), QDate(2026, 3, 12));
    EXPECT_EQ(split.baselineStartDate(), QDate(2026, 3, 1));
    EXPECT_EQ(split.pattern(), BarPattern::checkered);
    EXPECT_EQ(split.segments(),
              (QList<TaskSegment>{{QDate(2026, 3, 3), QDate(2026, 3, 5), QString()},
                                  {QDate(2026, 3, 10), QDate(2026, 3, 12), QStringLiteral("7")}}));
    // A missing lag reads as 0, and -2.5 rounds to -3 as in the integer cases. Missing segment
    // indexes stay empty instead of becoming 0, which would point to the first segment.
    EXPECT_EQ(split.dependencies(),
              (QList<TaskDependency>{{1, DependencyType::startStart, 0, std::nullopt, std::nullopt},
                                     {3, DependencyType::finishStart, -3, std::nullopt, 1}}));

    EXPECT_EQ(read->trades, (QList<TradeStyle>{{QStringLiteral("Kitchens"), 0xFF22C55E, BarPattern::tile}}));
    EXPECT_EQ(read->nonWorkingPeriods, (QList<NonWorkingPeriod>{{QDate(2026, 8, 10), QDate(2026, 8, 14),
                                                                 QStringLiteral("Shutdown")}}));
    EXPECT_EQ(read->visibleColumns->values(), (QList<PlannerColumn>{PlannerColumn::trade}));
    // A list with no known column gives no value at all, not an empty order, so a caller can tell
    // that nothing usable was saved.
    EXPECT_FALSE(read->columnOrder);
    EXPECT_EQ(read->columnWidths.entries(),
              (QList<std::pair<PlannerColumn, double>>{{PlannerColumn::task, 180.0},
                                                       {PlannerColumn::finish, 90.0}}));
    EXPECT_EQ(read->extraWorkingDates.values(), QList<QDate>{QDate(2026, 3, 14)});
    EXPECT_EQ(read->collapsedSummaryIds.values(), (QList<int>{2, 3}));
    // Missing trades read as an empty list, not as the default key. This also confirms that the
    // base document decodes unchanged.
    EXPECT_TRUE(decode(oneRowDocument())->trades.isEmpty());
}

TEST(SameProgrammeJson, comparesDocumentsNotTheirKeyOrder) {
    const auto text = [](const char* s) {
        return std::optional<QString>(QString::fromUtf8(s));
    };
    // Two absent documents are the same, but an absent one differs from an empty object, whichever
    // side it is on.
    EXPECT_TRUE(sameProgrammeJson(std::nullopt, std::nullopt));
    EXPECT_FALSE(sameProgrammeJson(text("{}"), std::nullopt));
    EXPECT_FALSE(sameProgrammeJson(std::nullopt, text("{}")));
    // Key order is ignored at each depth here, including in an object inside an array, and so is
    // white space.
    EXPECT_TRUE(sameProgrammeJson(text(R"({"a":1,"b":{"d":[1,{"y":2,"x":1}],"c":null}})"),
                                  text(R"({ "b": {"c": null, "d": [1, {"x": 1, "y": 2}]}, "a": 1 })")));
    // The kind of number counts: 40 and 40.0 are equal in value but are treated as different
    // documents.
    EXPECT_FALSE(sameProgrammeJson(text(R"({"actual":40})"), text(R"({"actual":40.0})")));
    // Array order carries meaning, unlike key order.
    EXPECT_FALSE(sameProgrammeJson(text(R"({"d":[1,2]})"), text(R"({"d":[2,1]})")));
    EXPECT_FALSE(sameProgrammeJson(text("{not json"), text("{}")));
    // Text that does not parse is not matched with other text that does not parse. These two also
    // differ as plain text, so the check says nothing about identical broken texts.
    EXPECT_FALSE(sameProgrammeJson(text("{not json"), text("{not json }")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
