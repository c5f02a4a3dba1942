/*
 * Checks how a record's lines are brought in line with provisional sums, programme trades and
 * procurement rows. Each scenario prepares a blank record, reads the source documents into inputs,
 * synchronises, and compares the resulting lines and their order as text. A snapshot taken before
 * the synchronisation then shows that kept lines changed only in the fields their source owns, and
 * a second run has to change nothing. The last test removes the sources altogether and follows
 * what happens to lines that hold costs, variations or transfers.
 */
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_source_sync.h"

#include <gtest/gtest.h>

#include <functional>

namespace cvr = corvane::cvr;
using corvane::Json;
using cvr::CvrCostLine;
using cvr::CvrMoney;
using cvr::CvrRecord;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// A source key makes the line managed, and a line without one is the user's own. The two amounts
// are in pence.
CvrCostLine syncLine(const char* id, CvrSection section, const char* description,
                     std::optional<QString> sourceKey = std::nullopt, qint64 budgetPence = 0,
                     qint64 clientPence = 0) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    line.sourceKey = sourceKey;
    line.sourceManaged = sourceKey.has_value();
    line.originalBudget = CvrMoney::fromPence(budgetPence);
    line.clientValue = CvrMoney::fromPence(clientPence);
    return line;
}

// What the synchronisation owns of a line, plus its id when it is one of the fixture's own.
QStringList syncSummary(const CvrRecord& record) {
    QStringList summary;
    for (const CvrCostLine& line : record.lines) {
        // Ids that start with "cvr-" are shown as "new", so the expected text need not name
        // generated ids. Ids given to prepared lines must not start that way.
        const QString id = line.id.startsWith(u"cvr-") ? u"new"_s : line.id;
        summary.append(id + u'|' + cvr::cvrSectionName(line.section) + u'|' + line.description + u'|' +
                       line.sourceKey.value_or(u"-"_s) + u'|' + (line.sourceManaged ? u"managed"_s : u"own"_s) +
                       u'|' + QString::number(line.clientValuePence()) + u'|' +
                       QString::number(line.originalBudgetPence()));
    }
    return summary;
}

// A kept line changes only in what its kind of source owns.
void expectOnlyOwnedFieldsChanged(const CvrRecord& before, const CvrRecord& after, const char* name) {
    // Works from the lines after the synchronisation, so removed lines are not noticed here; the
    // scenario's expected list covers those.
    for (const CvrCostLine& updated : after.lines) {
        const auto old = std::find_if(before.lines.cbegin(), before.lines.cend(),
                                      [&](const CvrCostLine& line) { return line.id == updated.id; });
        // A line with no earlier counterpart was created by the synchronisation and has nothing to
        // compare with.
        if (old == before.lines.cend()) {
            continue;
        }
        // Takes the old line and copies over only the fields the source may write; the full
        // comparison then catches a change in anything else, such as notes or costs. A detached
        // line would fail too, because its source key and managed flag are not copied.
        CvrCostLine masked = *old;
        if (old->sourceManaged && old->section == CvrSection::provisionalSums) {
            masked.description = updated.description;
            masked.clientValue = updated.clientValue;
            masked.originalBudget = updated.originalBudget;
        } else if (old->sourceManaged && old->section == CvrSection::subcontractors) {
            // Subcontractor lines get their budget from procurement, while their description stays
            // as it was.
            masked.originalBudget = updated.originalBudget;
        }
        EXPECT_EQ(updated, masked) << name << ": line " << updated.id.toStdString();
    }
    // Synchronising must leave the ledger lists alone, whatever happens to the lines.
    EXPECT_EQ(after.transfers, before.transfers) << name;
    EXPECT_EQ(after.incomeTransfers, before.incomeTransfers) << name;
    EXPECT_EQ(after.contraCharges, before.contraCharges) << name;
}

// The expected list is compared in order, so it also fixes where each line ends up.
struct SyncScenario {
    const char* name;
    const char* statement;
    const char* programme;
    std::function<void(CvrRecord&)> prepare;
    QStringList expected;
};

TEST(CvrSourceSync, linesFollowTheirSourcesAndOwnOnlyTheirFields) {
    // Provisional sums fill the client value and leave a new line's budget at 0. Trades are
    // matched by a normalised key: "Roofing!" on a manual line matches ROOFING in the programme,
    // so no second roofing line comes, and the placed order of 500 does not replace the manual
    // budget of 123.00.
    const SyncScenario scenarios[] = {
        {"two sums without id or item share one key; the later one wins",
         R"({"provisional_sums": [
             {"financial_statement_id": "main", "description": "First", "add": 10},
             {"financial_statement_id": "main", "description": "Second", "add": 20}]})",
         "", [](CvrRecord&) {}, {u"new|provisionalSums|Second|provisional:main:|managed|2000|0"_s}},
        {"rate 0 takes the add, a rate without quantity is the value",
         R"({"provisional_sums": [
             {"id": 1, "description": "Add", "rate": 0, "add": "12.50"},
             {"id": 2, "description": "Rate", "rate": 250, "add": 99}]})",
         "", [](CvrRecord&) {},
         {u"new|provisionalSums|Add|provisional::1|managed|1250|0"_s,
          u"new|provisionalSums|Rate|provisional::2|managed|25000|0"_s}},
        {"a budget within half a penny of the sum is reset when the value is filled in",
         R"({"provisional_sums": [
             {"id": 1, "description": "Near", "add": 100.004},
             {"id": 2, "description": "Half a penny off", "add": 100.005},
             {"id": 3, "description": "Valued", "add": 100},
             {"id": 4, "description": "Below", "add": 99.996}]})",
         "",
         [](CvrRecord& record) {
             // All four budgets are 100.00. The sums 100.004 and 99.996 are 0.004 away, so those
             // budgets are reset to 0 as the client value is filled in. 100.005 is a full half
             // penny away and keeps its budget, with the value rounded to 10001 pence. The third
             // line already had a client value, so its budget stays although it equals the sum.
             record.lines = {
                 syncLine("p1", CvrSection::provisionalSums, "Old", u"provisional::1"_s, 10000),
                 syncLine("p2", CvrSection::provisionalSums, "Old", u"provisional::2"_s, 10000),
                 syncLine("p3", CvrSection::provisionalSums, "Old", u"provisional::3"_s, 10000, 5000),
                 syncLine("p4", CvrSection::provisionalSums, "Old", u"provisional::4"_s, 10000),
             };
             // Neither of these two fields appears in the text summary; the masked comparison is
             // what proves that they survive.
             record.lines[0].actualCost = CvrMoney::fromPence(777);
             record.lines[0].notes = u"kept"_s;
         },
         {u"p1|provisionalSums|Near|provisional::1|managed|10000|0"_s,
          u"p2|provisionalSums|Half a penny off|provisional::2|managed|10001|10000"_s,
          u"p3|provisionalSums|Valued|provisional::3|managed|10000|10000"_s,
          u"p4|provisionalSums|Below|provisional::4|managed|10000|0"_s}},
        {"an excluded key creates nothing and its line goes",
         R"({"provisional_sums": [{"id": 1, "description": "Drainage", "add": 5}, {"id": 2, "description": "Kept", "add": 6}]})",
         "",
         [](CvrRecord& record) {
             // The excluded line is dropped although its sum is still in the document. The user's
             // own line has the same description but no key, so it stays.
             record.excludedSourceKeys = {u"provisional::1"_s};
             record.lines = {syncLine("p1", CvrSection::provisionalSums, "Drainage", u"provisional::1"_s),
                             syncLine("own", CvrSection::provisionalSums, "Drainage", std::nullopt, 300)};
         },
         {u"own|provisionalSums|Drainage|-|own|0|300"_s, u"new|provisionalSums|Kept|provisional::2|managed|600|0"_s}},
        {"a manual subcontractor line blocks its trade and is never refreshed",
         R"({"procurement_schedule": [{"trade": "Roofing", "status": "orderPlaced", "order_value": 500}]})",
         R"({"tasks": [{"trade": "ROOFING"}, {"trade": "Glazing"}]})",
         [](CvrRecord& record) { record.lines = {syncLine("own", CvrSection::subcontractors, "Roofing!", std::nullopt, 12300)}; },
         {u"new|subcontractors|Glazing|trade:glazing|managed|0|0"_s, u"own|subcontractors|Roofing!|-|own|0|12300"_s}},
        {"a trade with an unlinked row but no placed order ends with budget 0; orders are summed exactly",
         R"({"procurement_schedule": [
             {"trade": "Glazing", "status": "quoteReceived", "order_value": 800},
             {"trade": "Doors", "status": "orderPlaced", "order_value": 12.5},
             {"trade": "doors", "status": "orderPlaced", "order_value": 0.125},
             {"trade": "Kitchens", "status": "orderPlaced", "order_value": 2.675},
             {"trade": "Kitchens", "status": "orderPlaced", "order_value": 0.3}]})",
         R"({"tasks": [{"trade": "Glazing"}, {"trade": "Painting"}]})",
         [](CvrRecord& record) {
             // Glazing has a procurement row without a placed order, which sets its old budget of
             // 999.00 to 0. Painting has no row at all and keeps its 44.00. Doors add up to 12.625
             // and Kitchens to 2.975, rounded to 1263 and 298 pence. Neither is in the programme,
             // so their new lines get package keys.
             record.lines = {syncLine("g", CvrSection::subcontractors, "Glazing", u"trade:glazing"_s, 99900),
                             syncLine("p", CvrSection::subcontractors, "Painting", u"trade:painting"_s, 4400)};
         },
         {u"new|subcontractors|Doors|procurement-package:doors|managed|0|1263"_s,
          u"g|subcontractors|Glazing|trade:glazing|managed|0|0"_s,
          u"new|subcontractors|Kitchens|procurement-package:kitchens|managed|0|298"_s,
          u"p|subcontractors|Painting|trade:painting|managed|0|4400"_s}},
        {"a package line stays when its trade joins the programme",
         R"({})", R"({"tasks": [{"trade": "Doors"}]})",
         [](CvrRecord& record) {
             // The existing line already covers the trade, so no line keyed by trade is added
             // beside it and its old key stays.
             record.lines = {syncLine("d", CvrSection::subcontractors, "Doors", u"procurement-package:doors"_s, 500)};
         },
         {u"d|subcontractors|Doors|procurement-package:doors|managed|0|500"_s}},
        {"an untouched line of a hidden trade goes, a touched one stays, no new one comes",
         R"({"procurement_excluded_trades": ["Scaffold"]})", R"({"tasks": [{"trade": "Scaffold"}]})",
         [](CvrRecord& record) {
             // Several lines share one key here and each is judged by itself. Only the first is
             // empty; the others each have one thing that keeps them: a note, a manual override, a
             // budget of one penny or a transfer.
             record.lines = {syncLine("untouched", CvrSection::subcontractors, "Scaffold", u"trade:scaffold"_s),
                             syncLine("noted", CvrSection::subcontractors, "Scaffold", u"trade:scaffold"_s),
                             syncLine("override", CvrSection::subcontractors, "Scaffolding", u"trade:scaffold"_s),
                             syncLine("budgeted", CvrSection::subcontractors, "Other", u"procurement-package:scaffold"_s, 1),
                             syncLine("named", CvrSection::subcontractors, "Scaffold", u"trade:scaffold"_s),
                             syncLine("m", CvrSection::materials, "Sand", std::nullopt)};
             record.lines[1].notes = u" n "_s;
             record.lines[2].forecastManualOverride = true;
             // Has to follow the assignment of the lines, since the transfer names two of them by
             // id. It does not touch the original budget, so the expected text still shows 0.
             ASSERT_TRUE(cvr::postCvrBudgetTransfer(record, u"m"_s, u"named"_s, CvrMoney::fromPence(100), {}));
         },
         {u"budgeted|subcontractors|Other|procurement-package:scaffold|managed|0|1"_s,
          u"noted|subcontractors|Scaffold|trade:scaffold|managed|0|0"_s,
          u"named|subcontractors|Scaffold|trade:scaffold|managed|0|0"_s,
          u"override|subcontractors|Scaffolding|trade:scaffold|managed|0|0"_s, u"m|materials|Sand|-|own|0|0"_s}},
        {"excluded programme trades and missing sections create nothing",
         R"({"provisional_sums": [{"id": 1, "description": "Drainage", "add": 5}]})",
         R"({"tasks": [{"trade": "Roofing"}, {"trade": "Glazing"}]})",
         [](CvrRecord& record) {
             // Exclusion goes by the normalised trade key, so "roofing" stops the programme's
             // "Roofing".
             record.excludedProgrammeTrades = {u"roofing"_s};
             // With its section gone, the provisional sum gets no new line, and the empty managed
             // line goes too, although its source is still there.
             record.sections.removeIf([](const cvr::CvrSectionDefinition& section) {
                 return section.baseSection == CvrSection::provisionalSums;
             });
             record.lines = {syncLine("p1", CvrSection::provisionalSums, "Drainage", u"provisional::1"_s)};
         },
         {u"new|subcontractors|Glazing|trade:glazing|managed|0|0"_s}},
        {"lines sort by section, subcontractors by lower-cased description, unknown sections last",
         R"({})", R"({"tasks": [{"trade": "beams"}]})",
         [](CvrRecord& record) {
             // Only subcontractors are sorted by description: apples, beams, Bricks, Zinc. The two
             // materials lines keep their given order, second before first.
             record.lines = {syncLine("lost", CvrSection::materials, "In a removed section"),
                             syncLine("z", CvrSection::subcontractors, "Zinc"),
                             syncLine("m2", CvrSection::materials, "Second"),
                             syncLine("a", CvrSection::subcontractors, "apples"),
                             syncLine("m1", CvrSection::materials, "First"),
                             syncLine("B", CvrSection::subcontractors, "Bricks")};
             // The base section is materials, but the missing custom section decides, so the line
             // moves from first to last.
             record.lines[0].customSectionId = u"custom-gone"_s;
         },
         {u"a|subcontractors|apples|-|own|0|0"_s, u"new|subcontractors|beams|trade:beams|managed|0|0"_s,
          u"B|subcontractors|Bricks|-|own|0|0"_s, u"z|subcontractors|Zinc|-|own|0|0"_s,
          u"m2|materials|Second|-|own|0|0"_s, u"m1|materials|First|-|own|0|0"_s,
          u"lost|materials|In a removed section|-|own|0|0"_s}},
    };
    for (const SyncScenario& scenario : scenarios) {
        CvrRecord record = CvrRecord::blank(u"main"_s);
        scenario.prepare(record);
        // Taken after the preparation and before the synchronisation, so that only the latter's
        // changes show in the comparison.
        const CvrRecord before = record;
        const Json statement = Json::parse(scenario.statement[0] ? scenario.statement : "{}");
        const cvr::CvrSourceInputs inputs =
            cvr::CvrSourceInputs::fromDocuments(statement, u"main"_s, QString::fromUtf8(scenario.programme));
        cvr::syncCvrSources(record, inputs);
        EXPECT_EQ(syncSummary(record), scenario.expected) << scenario.name;
        expectOnlyOwnedFieldsChanged(before, record, scenario.name);

        const CvrRecord synced = record;
        // Compares whole records, ids included, so the second run has to recognise the lines it
        // made and may not replace them.
        cvr::syncCvrSources(record, inputs);
        EXPECT_EQ(record, synced) << scenario.name << ": a second sync changes nothing";
    }
}

TEST(CvrSourceSync, aRemovedSourceDetachesALineThatHoldsMoneyOrLedgerEntries) {
    CvrRecord record = CvrRecord::blank(u"main"_s);
    // Two pairs share a key, and in each pair only one line is touched below. A budget alone does
    // not save a line whose source is gone: the plain line goes with its 50.00, whereas under a
    // hidden trade a single penny is enough to stay.
    record.lines = {syncLine("held", CvrSection::subcontractors, "Doors", u"procurement-package:doors"_s, 5000),
                    syncLine("plain", CvrSection::subcontractors, "Doors", u"procurement-package:doors"_s, 5000),
                    syncLine("other", CvrSection::materials, "Timber", std::nullopt, 9000),
                    syncLine("sum", CvrSection::provisionalSums, "Gone sum", u"provisional::9"_s),
                    syncLine("sum2", CvrSection::provisionalSums, "Gone sum", u"provisional::9"_s)};
    record.lines[0].costEntries = {{.id = u"c1"_s, .amount = CvrMoney::fromPence(1200)}};
    record.lines[0].actualCost = CvrMoney::fromPence(1200);
    // A variation entry is enough to hold this line, even though its client value and budget are
    // both 0.
    record.lines[3].clientVariationEntries = {{.id = u"cv1"_s, .amount = CvrMoney::fromPence(10)}};
    // Moves 7.00 from the timber line to the held one, so both ends of the ledger entry depend on
    // the held line surviving.
    ASSERT_TRUE(cvr::postCvrBudgetTransfer(record, u"other"_s, u"held"_s, CvrMoney::fromPence(700), u"move"_s));
    const CvrRecord before = record;

    // An empty statement and no programme take the source away from all managed lines at once.
    cvr::syncCvrSources(record, cvr::CvrSourceInputs::fromDocuments(Json::object(), u"main"_s, std::nullopt));

    // Detaching clears the key and the managed flag but keeps the id and the budget of 50.00.
    EXPECT_EQ(syncSummary(record), (QStringList{u"sum|provisionalSums|Gone sum|-|own|0|0"_s,
                                                u"held|subcontractors|Doors|-|own|0|5000"_s,
                                                u"other|materials|Timber|-|own|0|9000"_s}))
        << "the untouched lines go, the others are detached";
    // Sorting has moved the lines: the sum went from index 3 to 0 and the held line from 0 to 1,
    // while timber is still at 2.
    EXPECT_EQ(record.lines[0].clientVariationEntries, before.lines[3].clientVariationEntries);
    EXPECT_EQ(record.lines[1].costEntries, before.lines[0].costEntries);
    EXPECT_EQ(record.lines[1].actualCost, CvrMoney::fromPence(1200));
    EXPECT_EQ(record.lines[1].budgetTransfer, CvrMoney::fromPence(700));
    EXPECT_EQ(record.transfers, before.transfers);
    // Taking the transfer back finds both lines by id, which works because detaching kept the held
    // line's id. Both transfer amounts return to zero.
    ASSERT_TRUE(cvr::removeCvrBudgetTransfer(record, record.transfers[0].id))
        << "the transfer can still be taken back";
    EXPECT_EQ(record.lines[1].budgetTransfer, CvrMoney());
    EXPECT_EQ(record.lines[2].budgetTransfer, CvrMoney());
}

} // namespace CORVANE_UNIT_ID
} // namespace
