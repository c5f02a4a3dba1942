/*
 * Checks how the labour section of a cost record is brought into line with labour sources, one per
 * trade. Scenarios in a table prepare a record, run the sync, and may disturb the result and sync
 * again, after which the lines are compared as text. They cover matching old lines to sources,
 * honouring excluded keys, and choosing between removing a line and detaching it when no source
 * claims it. Some also run the automatic accruals, since both steps write the same fields and must
 * not undo each other for good. A final test covers the position of a new labour line.
 */
#include "features/cvr/domain/cvr_work_completed.h"
#include "features/cvr/labour/cvr_labour_sync.h"

#include <gtest/gtest.h>

#include <functional>

namespace cvr = corvane::cvr;
namespace labour = corvane::labour;
using cvr::CvrCostLine;
using cvr::CvrMoney;
using cvr::CvrRecord;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// The key is passed whole because scenarios need both the older "labour:" form and the present
// "labour-trade:" form.
CvrCostLine labourLine(const char* id, const char* description, const char* sourceKey) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = CvrSection::labour;
    line.description = QString::fromUtf8(description);
    line.sourceKey = QString::fromUtf8(sourceKey);
    line.sourceManaged = true;
    return line;
}

// Amounts are in pounds, while the expected summaries are in pence: an actual of 200.5 appears as
// 20050. The trade gets its "labour-trade:" prefix here.
labour::LabourCvrSource labourSource(const char* trade, const char* description, double budget, double actual,
                                     double forecast) {
    return {u"labour-trade:"_s + QString::fromUtf8(trade), QString::fromUtf8(description), budget, actual, forecast};
}

// id (or "new"), description, key, managed, budget / actual / accrued / to complete in pence, the
// two overrides, client value.
QStringList labourSummary(const CvrRecord& record) {
    QStringList summary;
    for (const CvrCostLine& line : record.lines) {
        // Generated ids are not known in advance, so a created line reads "new". An id that
        // survives in the summary proves that the existing line was updated, not replaced.
        const QString id = line.id.startsWith(u"cvr-") ? u"new"_s : line.id;
        summary.append(QStringList{id, cvr::cvrSectionName(line.section), line.description,
                                   line.sourceKey.value_or(u"-"_s), line.sourceManaged ? u"managed"_s : u"own"_s,
                                   QString::number(line.originalBudgetPence()), QString::number(line.actualCostPence()),
                                   QString::number(line.accruedCostPence()),
                                   QString::number(line.forecastToCompletePence()),
                                   line.accrualManualOverride ? u"accrual set"_s : u"accrual auto"_s,
                                   line.forecastManualOverride ? u"forecast set"_s : u"forecast auto"_s,
                                   QString::number(line.clientValuePence())}
                           .join(u'|'));
    }
    return summary;
}

// The sync under test runs after prepare, and expected describes the record at the very end, after
// the second sync if there is one.
struct LabourSyncCase {
    const char* name;
    std::function<void(CvrRecord&)> prepare;
    std::vector<labour::LabourCvrSource> sources;
    // Run on the record after the first sync; a second sync follows when set.
    std::function<void(CvrRecord&)> between;
    QStringList expected;
};

TEST(CvrLabourSync, labourLinesFollowTheLabourModelsTrades) {
    // A line that takes a source gets its description, key, budget, actual cost and forecast, an
    // accrual of zero and both override flags. In the last scenario "joiner" comes twice: the
    // later "Joiners" at 30 pounds gives 3000 pence, but its line stays ahead of "Labourer".
    const LabourSyncCase cases[] = {
        {"an older labour: line meets its trade's source by description and takes the source's key",
         [](CvrRecord& record) {
             // The keys differ, so the match rests on "Site Managers" and "Site Manager" counting
             // as one trade. The line keeps its id and its client value of 50000, while the
             // accrual of 999 is reset to 0.
             CvrCostLine line = labourLine("old", "Site Managers", "labour:site-managers");
             line.clientValue = CvrMoney::fromPence(50000);
             line.notes = u"kept"_s;
             line.accruedCost = CvrMoney::fromPence(999);
             record.lines = {line};
         },
         {labourSource("site-management", "Site Manager", 1000, 200.5, 300.25)},
         {},
         {u"old|labour|Site Manager|labour-trade:site-management|managed|100000|20050|0|30025|accrual set|forecast set|50000"_s}},
        {"a removed line's key keeps every source of its labour trade away, whatever its key",
         [](CvrRecord& record) {
             // The first key names the trade as "Site Managers", yet it also blocks the source
             // keyed "site-management", whose description is "Site Manager". Comparing keys alone
             // would bring the removed line back.
             record.excludedSourceKeys = {u"labour:Site Managers"_s, u"labour-trade:joiner"_s};
         },
         {labourSource("site-management", "Site Manager", 1000, 0, 0), labourSource("joiner", "Joiner", 10, 0, 0),
          labourSource("labourer", "Labourer", 20, 0, 0)},
         {},
         {u"new|labour|Labourer|labour-trade:labourer|managed|2000|0|0|0|accrual set|forecast set|0"_s}},
        {"of two lines of one trade the first takes the source and the second leaves",
         [](CvrRecord& record) {
             // Record order decides which line wins. The second has no cost entries and no
             // transfer, so nothing is lost when it is removed.
             record.lines = {labourLine("first", "Joiner", "labour:joiner"), labourLine("second", "joiner", "labour:joiners")};
         },
         {labourSource("joiner", "Joiner", 10, 1, 2)},
         {},
         {u"first|labour|Joiner|labour-trade:joiner|managed|1000|100|0|200|accrual set|forecast set|0"_s}},
        {"the second line of a trade is detached with its cost entries",
         [](CvrRecord& record) {
             CvrCostLine second = labourLine("second", "Joiner", "labour:joiner-old");
             // Goes through addCostEntry so that the actual cost becomes 700 as well. Removing the
             // line would lose that cost, so it stays as an own line without a key, with both
             // overrides automatic.
             second.addCostEntry({u"entry"_s, QDate(2026, 5, 1), CvrMoney::fromPence(700), {}, {}, {}});
             record.lines = {labourLine("first", "Joiner", "labour-trade:joiner"), second};
         },
         {labourSource("joiner", "Joiner", 10, 0, 0)},
         {},
         {u"first|labour|Joiner|labour-trade:joiner|managed|1000|0|0|0|accrual set|forecast set|0"_s,
          u"second|labour|Joiner|-|own|0|700|0|0|accrual auto|forecast auto|0"_s}},
        {"a line a budget transfer names is detached rather than removed",
         [](CvrRecord& record) {
             // No source is given, so this line would normally go. The transfer below refers to
             // its id, and deleting the line would leave that transfer pointing at nothing; it is
             // kept with its budget of 5000 instead.
             CvrCostLine gone = labourLine("gone", "Scaffolder", "labour-trade:scaffolder");
             gone.originalBudget = CvrMoney::fromPence(5000);
             CvrCostLine other = labourLine("other", "Extra", "labour-trade:extra");
             // An own line without a key, which the sync must leave untouched.
             other.sourceManaged = false;
             other.sourceKey.reset();
             record.lines = {gone, other};
             cvr::CvrBudgetTransfer transfer;
             transfer.id = u"t"_s;
             transfer.fromLineId = u"gone"_s;
             transfer.toLineId = u"other"_s;
             record.transfers = {transfer};
         },
         {},
         {},
         {u"gone|labour|Scaffolder|-|own|5000|0|0|0|accrual auto|forecast auto|0"_s,
          u"other|labour|Extra|-|own|0|0|0|0|accrual auto|forecast auto|0"_s}},
        {"the automatic accruals leave a labour accrual alone",
         [](CvrRecord&) {},
         {labourSource("labourers", "Labourers", 500, 100, 50)},
         [](CvrRecord& record) {
             // Progress of 40 % on 50000 would earn 20000 and suggest an accrual of 10000. The
             // labour line must still show an accrual of 0 and its source's forecast of 5000 at
             // the end.
             cvr::applyAutomaticAccruals(record, uR"({"tasks": [{"trade": "Labourers", "actual": 40}]})"_s);
         },
         {u"new|labour|Labourers|labour-trade:labourers|managed|50000|10000|0|5000|accrual set|forecast set|0"_s}},
        {"a zero forecast the automatic step replaced is put back by the next sync",
         [](CvrRecord&) {},
         {labourSource("labourers", "Labourers", 500, 100, 0)},
         [](CvrRecord& record) {
             // A hand-set forecast of zero gives way to a non-zero suggestion, here 50000 - 10000
             // = 40000, and loses its flag. The second sync has to restore both the zero and the
             // flag.
             cvr::applyAutomaticAccruals(record, std::nullopt);
             // A failed ASSERT returns from this lambda alone, so the second sync and the final
             // comparison still run.
             ASSERT_EQ(record.lines.front().forecastToCompletePence(), 40000);
             ASSERT_FALSE(record.lines.front().forecastManualOverride);
         },
         {u"new|labour|Labourers|labour-trade:labourers|managed|50000|10000|0|0|accrual set|forecast set|0"_s}},
        {"without a labour section every labour line goes and none comes",
         [](CvrRecord& record) {
             // The managed labour line goes and the given source creates none. The own line stays
             // although it carries a labour key, and the managed preliminaries line stays because
             // it is outside the labour section. The survivors also change places, since lines are
             // put in section order.
             record.sections.removeIf([](const cvr::CvrSectionDefinition& section) { return section.id == u"labour"; });
             CvrCostLine own = labourLine("own", "Joiner", "labour-trade:joiner");
             own.sourceManaged = false;
             CvrCostLine prelim = labourLine("prelim", "Joiner", "trade:joiner");
             prelim.section = CvrSection::preliminaries;
             record.lines = {labourLine("managed", "Joiner", "labour-trade:joiner"), own, prelim};
         },
         {labourSource("joiner", "Joiner", 10, 0, 0)},
         {},
         {u"prelim|preliminaries|Joiner|trade:joiner|managed|0|0|0|0|accrual auto|forecast auto|0"_s,
          u"own|labour|Joiner|labour-trade:joiner|own|0|0|0|0|accrual auto|forecast auto|0"_s}},
        {"a later source of the same key gives its figures in the earlier one's place",
         [](CvrRecord&) {},
         {labourSource("joiner", "Joiner", 10, 0, 0), labourSource("labourer", "Labourer", 20, 0, 0),
          labourSource("joiner", "Joiners", 30, 0, 0)},
         {},
         {u"new|labour|Joiners|labour-trade:joiner|managed|3000|0|0|0|accrual set|forecast set|0"_s,
          u"new|labour|Labourer|labour-trade:labourer|managed|2000|0|0|0|accrual set|forecast set|0"_s}},
    };
    for (const LabourSyncCase& scenario : cases) {
        CvrRecord record = CvrRecord::blank(u"main"_s);
        scenario.prepare(record);
        // Copied after prepare and before the sync, to show that detaching or removing lines
        // leaves the list of transfers as it was.
        const QList<cvr::CvrBudgetTransfer> transfers = record.transfers;
        cvr::syncCvrLabourSources(scenario.sources, record);
        // An empty std::function tests false, and calling one would throw, so scenarios without
        // this step pass {} and skip the second sync.
        if (scenario.between) {
            scenario.between(record);
            // Uses the same sources again, so existing lines must be found and updated; a
            // duplicate would show up as an extra "new" line.
            cvr::syncCvrLabourSources(scenario.sources, record);
        }
        EXPECT_EQ(labourSummary(record), scenario.expected) << scenario.name;
        EXPECT_EQ(record.transfers, transfers) << scenario.name;
    }
}

// The record starts with plant before preliminaries. After the sync preliminaries come first, then
// plant, then the new labour line, so the whole list is put in section order and the new line is
// not merely appended.
TEST(CvrLabourSync, labourLinesSitInTheLabourSectionAmongTheOtherLines) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    CvrCostLine plant;
    plant.id = u"plant"_s;
    plant.section = CvrSection::plant;
    CvrCostLine prelim;
    prelim.id = u"prelim"_s;
    prelim.section = CvrSection::preliminaries;
    record.lines = {plant, prelim};
    cvr::syncCvrLabourSources({labourSource("joiner", "Joiner", 1, 0, 0)}, record);
    QStringList ids;
    for (const CvrCostLine& line : record.lines) {
        // The created line has a generated id, so its section name stands in for it.
        ids.append(line.id.startsWith(u"cvr-") ? cvr::cvrSectionName(line.section) : line.id);
    }
    EXPECT_EQ(ids, (QStringList{u"prelim"_s, u"plant"_s, u"labour"_s}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
