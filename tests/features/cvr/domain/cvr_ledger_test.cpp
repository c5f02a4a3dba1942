#include "features/cvr/domain/cvr_ledger.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace cvr = corvane::cvr;
using cvr::CvrMoney;
using cvr::CvrRecord;

namespace {

CvrMoney pounds(double value) {
    return CvrMoney::fromPounds(value);
}

const QString kA = QStringLiteral("a");
const QString kB = QStringLiteral("b");
const QString kC = QStringLiteral("c");
const QString kMissing = QStringLiteral("zz");

// Budget transfer, income transfer and contra charge adjustment of a line, in pence.
struct LedgerFields {
    qint64 budget = 0, income = 0, contra = 0;
    friend bool operator==(const LedgerFields&, const LedgerFields&) = default;
};

struct LedgerStep {
    const char* what;
    std::function<bool(CvrRecord&)> operation;
    bool applied;
    // Lines a, b and c; none where the line is gone.
    std::array<std::optional<LedgerFields>, 3> lines;
    qsizetype transfers, incomeTransfers, contraCharges;
};

struct LedgerSequence {
    const char* name;
    std::vector<LedgerStep> steps;
};

CvrRecord threeLineRecord() {
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
    for (const QString& id : {kA, kB, kC}) {
        cvr::CvrCostLine line;
        line.id = id;
        line.section = cvr::CvrSection::materials;
        line.description = QStringLiteral("Line ") + id;
        record.lines.append(line);
    }
    return record;
}

std::optional<LedgerFields> fieldsOf(const CvrRecord& record, const QString& id) {
    for (const cvr::CvrCostLine& line : record.lines) {
        if (line.id == id) {
            return LedgerFields{line.budgetTransferPence(), line.incomeTransferPence(),
                                line.contraChargeAdjustmentPence()};
        }
    }
    return std::nullopt;
}

QString firstTransfer(const CvrRecord& record) {
    return record.transfers.isEmpty() ? QString() : record.transfers.first().id;
}
QString firstIncomeTransfer(const CvrRecord& record) {
    return record.incomeTransfers.isEmpty() ? QString() : record.incomeTransfers.first().id;
}
QString charge(const CvrRecord& record, qsizetype index) {
    return record.contraCharges.size() > index ? record.contraCharges[index].id : QString();
}

using F = LedgerFields;
constexpr auto agreed = cvr::CvrContraChargeStatus::agreed;
constexpr auto pending = cvr::CvrContraChargeStatus::pending;

} // namespace

TEST(CvrLedger, sequencesKeepBothSidesOfEveryMovementEqual) {
    const std::vector<LedgerSequence> sequences = {
        {"post a transfer and amend it to other lines",
         {
             {"12.35 from a to b",
              [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kB, pounds(12.35), QStringLiteral(" roof ")); },
              true, {F{-1235}, F{1235}, F{}}, 1, 0, 0},
             {"income from b to c",
              [](CvrRecord& r) { return postCvrIncomeTransfer(r, kB, kC, pounds(5), {}); },
              true, {F{-1235}, F{1235, -500}, F{0, 500}}, 1, 1, 0},
             {"a line to itself is refused",
              [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kA, pounds(1), {}); },
              false, {F{-1235}, F{1235, -500}, F{0, 500}}, 1, 1, 0},
             {"nothing is refused",
              [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kB, pounds(0.004), {}); },
              false, {F{-1235}, F{1235, -500}, F{0, 500}}, 1, 1, 0},
             {"a negative amount is refused",
              [](CvrRecord& r) { return postCvrIncomeTransfer(r, kA, kB, pounds(-3), {}); },
              false, {F{-1235}, F{1235, -500}, F{0, 500}}, 1, 1, 0},
             {"a missing line is refused",
              [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kMissing, pounds(1), {}); },
              false, {F{-1235}, F{1235, -500}, F{0, 500}}, 1, 1, 0},
             {"amended to c into a: a and b are back where they were",
              [](CvrRecord& r) {
                  return updateCvrBudgetTransfer(r, kC, kA, pounds(2), QStringLiteral("moved"), firstTransfer(r));
              },
              true, {F{200}, F{0, -500}, F{-200, 500}}, 1, 1, 0},
             {"amending to a missing line is refused",
              [](CvrRecord& r) { return updateCvrBudgetTransfer(r, kC, kMissing, pounds(2), {}, firstTransfer(r)); },
              false, {F{200}, F{0, -500}, F{-200, 500}}, 1, 1, 0},
             {"amending the income transfer's amount",
              [](CvrRecord& r) { return updateCvrIncomeTransfer(r, kB, kC, pounds(7.01), {}, firstIncomeTransfer(r)); },
              true, {F{200}, F{0, -701}, F{-200, 701}}, 1, 1, 0},
             {"removing the budget transfer",
              [](CvrRecord& r) { return removeCvrBudgetTransfer(r, firstTransfer(r)); },
              true, {F{}, F{0, -701}, F{0, 701}}, 0, 1, 0},
             {"removing it again is refused",
              [](CvrRecord& r) { return removeCvrBudgetTransfer(r, QStringLiteral("gone")); },
              false, {F{}, F{0, -701}, F{0, 701}}, 0, 1, 0},
             {"removing the income transfer",
              [](CvrRecord& r) { return removeCvrIncomeTransfer(r, firstIncomeTransfer(r)); },
              true, {F{}, F{}, F{}}, 0, 0, 0},
         }},
        {"agree a contra charge twice, then to pending and back",
         {
             {"a pending charge moves nothing",
              [](CvrRecord& r) { return postCvrContraCharge(r, kA, kB, pounds(100), pending, {}); },
              true, {F{}, F{}, F{}}, 0, 0, 1},
             {"agreeing moves it",
              [](CvrRecord& r) { return agreeCvrContraCharge(r, charge(r, 0)); },
              true, {F{0, 0, -10000}, F{0, 0, 10000}, F{}}, 0, 0, 1},
             {"agreeing twice is refused",
              [](CvrRecord& r) { return agreeCvrContraCharge(r, charge(r, 0)); },
              false, {F{0, 0, -10000}, F{0, 0, 10000}, F{}}, 0, 0, 1},
             {"amended to pending takes it off both lines",
              [](CvrRecord& r) { return updateCvrContraCharge(r, kA, kB, pounds(100), pending, {}, charge(r, 0)); },
              true, {F{}, F{}, F{}}, 0, 0, 1},
             {"amended to agreed on other lines puts it on them",
              [](CvrRecord& r) { return updateCvrContraCharge(r, kC, kA, pounds(50), agreed, {}, charge(r, 0)); },
              true, {F{0, 0, 5000}, F{}, F{0, 0, -5000}}, 0, 0, 1},
             {"an agreed charge posts at once",
              [](CvrRecord& r) { return postCvrContraCharge(r, kB, kC, pounds(0.5), agreed, {}); },
              true, {F{0, 0, 5000}, F{0, 0, -50}, F{0, 0, -4950}}, 0, 0, 2},
             {"a charge on one line is refused",
              [](CvrRecord& r) { return postCvrContraCharge(r, kB, kB, pounds(1), agreed, {}); },
              false, {F{0, 0, 5000}, F{0, 0, -50}, F{0, 0, -4950}}, 0, 0, 2},
             {"removing the first",
              [](CvrRecord& r) { return removeCvrContraCharge(r, charge(r, 0)); },
              true, {F{}, F{0, 0, -50}, F{0, 0, 50}}, 0, 0, 1},
             {"removing the second",
              [](CvrRecord& r) { return removeCvrContraCharge(r, charge(r, 0)); },
              true, {F{}, F{}, F{}}, 0, 0, 0},
         }},
        {"entries whose line went elsewhere can be neither amended nor removed",
         {
             {"transfer a to b", [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kB, pounds(10), {}); },
              true, {F{-1000}, F{1000}, F{}}, 1, 0, 0},
             {"income b to a", [](CvrRecord& r) { return postCvrIncomeTransfer(r, kB, kA, pounds(3), {}); },
              true, {F{-1000, 3 * 100}, F{1000, -300}, F{}}, 1, 1, 0},
             {"agreed charge b to c", [](CvrRecord& r) { return postCvrContraCharge(r, kB, kC, pounds(4), agreed, {}); },
              true, {F{-1000, 300}, F{1000, -300, -400}, F{0, 0, 400}}, 1, 1, 1},
             {"pending charge a to c", [](CvrRecord& r) { return postCvrContraCharge(r, kA, kC, pounds(1), pending, {}); },
              true, {F{-1000, 300}, F{1000, -300, -400}, F{0, 0, 400}}, 1, 1, 2},
             {"a synchronisation drops b",
              [](CvrRecord& r) { return r.lines.removeIf([](const auto& line) { return line.id == kB; }) == 1; },
              true, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"the transfer cannot be removed",
              [](CvrRecord& r) { return removeCvrBudgetTransfer(r, firstTransfer(r)); },
              false, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"nor amended onto lines that exist",
              [](CvrRecord& r) { return updateCvrBudgetTransfer(r, kA, kC, pounds(10), {}, firstTransfer(r)); },
              false, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"the income transfer cannot be removed",
              [](CvrRecord& r) { return removeCvrIncomeTransfer(r, firstIncomeTransfer(r)); },
              false, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"the charge cannot be amended",
              [](CvrRecord& r) { return updateCvrContraCharge(r, kA, kC, pounds(4), agreed, {}, charge(r, 0)); },
              false, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"nor removed",
              [](CvrRecord& r) { return removeCvrContraCharge(r, charge(r, 0)); },
              false, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 2},
             {"a charge between lines that exist still goes",
              [](CvrRecord& r) { return removeCvrContraCharge(r, charge(r, 1)); },
              true, {F{-1000, 300}, std::nullopt, F{0, 0, 400}}, 1, 1, 1},
         }},
        {"removing a line named in all three lists",
         {
             {"transfer a to b", [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kB, pounds(10), {}); },
              true, {F{-1000}, F{1000}, F{}}, 1, 0, 0},
             {"transfer c to b", [](CvrRecord& r) { return postCvrBudgetTransfer(r, kC, kB, pounds(3), {}); },
              true, {F{-1000}, F{1300}, F{-300}}, 2, 0, 0},
             {"transfer a to c", [](CvrRecord& r) { return postCvrBudgetTransfer(r, kA, kC, pounds(1), {}); },
              true, {F{-1100}, F{1300}, F{-200}}, 3, 0, 0},
             {"income b to c", [](CvrRecord& r) { return postCvrIncomeTransfer(r, kB, kC, pounds(7), {}); },
              true, {F{-1100}, F{1300, -700}, F{-200, 700}}, 3, 1, 0},
             {"agreed charge b to a", [](CvrRecord& r) { return postCvrContraCharge(r, kB, kA, pounds(4), agreed, {}); },
              true, {F{-1100, 0, 400}, F{1300, -700, -400}, F{-200, 700}}, 3, 1, 1},
             {"pending charge c to b", [](CvrRecord& r) { return postCvrContraCharge(r, kC, kB, pounds(2), pending, {}); },
              true, {F{-1100, 0, 400}, F{1300, -700, -400}, F{-200, 700}}, 3, 1, 2},
             {"agreed charge a to c", [](CvrRecord& r) { return postCvrContraCharge(r, kA, kC, pounds(1), agreed, {}); },
              true, {F{-1100, 0, 300}, F{1300, -700, -400}, F{-200, 700, 100}}, 3, 1, 3},
             {"remove b: only what a and c moved between themselves is left",
              [](CvrRecord& r) {
                  removeCvrLine(r, kB);
                  return true;
              },
              true, {F{-100, 0, -100}, std::nullopt, F{100, 0, 100}}, 1, 0, 1},
         }},
    };

    for (const LedgerSequence& sequence : sequences) {
        CvrRecord record = threeLineRecord();
        for (const LedgerStep& step : sequence.steps) {
            const CvrRecord before = record;
            const QString context = QStringLiteral("%1: %2").arg(sequence.name, step.what);
            EXPECT_EQ(step.operation(record), step.applied) << qPrintable(context);
            if (!step.applied) {
                EXPECT_EQ(record, before) << qPrintable(context) << " changed the record";
            }
            const QString ids[] = {kA, kB, kC};
            for (int index = 0; index < 3; ++index) {
                const auto fields = fieldsOf(record, ids[index]);
                ASSERT_EQ(fields.has_value(), step.lines[index].has_value()) << qPrintable(context);
                if (fields) {
                    const LedgerFields& expected = *step.lines[index];
                    EXPECT_EQ(fields->budget, expected.budget) << qPrintable(context) << " line " << index;
                    EXPECT_EQ(fields->income, expected.income) << qPrintable(context) << " line " << index;
                    EXPECT_EQ(fields->contra, expected.contra) << qPrintable(context) << " line " << index;
                }
            }
            EXPECT_EQ(record.transfers.size(), step.transfers) << qPrintable(context);
            EXPECT_EQ(record.incomeTransfers.size(), step.incomeTransfers) << qPrintable(context);
            EXPECT_EQ(record.contraCharges.size(), step.contraCharges) << qPrintable(context);
        }
    }
}

TEST(CvrLedger, postedEntriesKeepTheirPenceTrimmedNoteAndCreationTime) {
    CvrRecord record = threeLineRecord();
    ASSERT_TRUE(postCvrBudgetTransfer(record, kA, kB, pounds(12.35), QStringLiteral("  roof  ")));
    const cvr::CvrBudgetTransfer posted = record.transfers.first();
    EXPECT_EQ(posted.amount.pence(), 1235);
    EXPECT_EQ(posted.amount.pounds(), 12.35);
    EXPECT_EQ(posted.note, QStringLiteral("roof"));
    EXPECT_EQ(posted.fromLineId, kA);
    EXPECT_TRUE(posted.id.startsWith(QStringLiteral("cvr-")));
    ASSERT_TRUE(updateCvrBudgetTransfer(record, kB, kC, pounds(1.005), QStringLiteral(" again "), posted.id));
    const cvr::CvrBudgetTransfer amended = record.transfers.first();
    EXPECT_EQ(amended.id, posted.id);
    EXPECT_EQ(amended.createdAt, posted.createdAt);
    EXPECT_EQ(amended.amount.pence(), 101);
    EXPECT_EQ(amended.note, QStringLiteral("again"));
    EXPECT_EQ(record.revisedBudgetPence(), 0);
}

TEST(CvrLedger, removingOrRenamingSourceLinesStopsTheirSourcesForGood) {
    CvrRecord record = threeLineRecord();
    record.lines[0].section = cvr::CvrSection::subcontractors;
    record.lines[0].sourceManaged = true;
    record.lines[0].sourceKey = QStringLiteral("trade:roofing");
    record.lines[0].description = QStringLiteral("Roofing");
    record.lines[1].section = cvr::CvrSection::provisionalSums;
    record.lines[1].sourceManaged = true;
    record.lines[1].sourceKey = QStringLiteral("provisional:ps-1");
    record.lines[2].section = cvr::CvrSection::subcontractors;
    record.lines[2].sourceManaged = true;
    record.lines[2].sourceKey = QStringLiteral("procurement-package:x");
    record.lines[2].description = QStringLiteral("Dry-lining & Partitions");
    cvr::CvrCostLine twin = record.lines[1];
    twin.description = QStringLiteral("Same id");
    record.lines.append(twin);

    // Renaming a trade line detaches it at once; naming it back does not link it again.
    renameCvrLine(record, kA, QStringLiteral(" Roofing & Lead "));
    EXPECT_EQ(record.lines[0].description, QStringLiteral(" Roofing & Lead "));
    EXPECT_FALSE(record.lines[0].sourceManaged);
    EXPECT_FALSE(record.lines[0].sourceKey);
    renameCvrLine(record, kA, QStringLiteral("Roofing"));
    EXPECT_FALSE(record.lines[0].sourceManaged);
    EXPECT_EQ(record.excludedProgrammeTrades, std::set<QString>{QStringLiteral("roofing")});

    // A provisional-sum line keeps its link when renamed.
    renameCvrLine(record, kB, QStringLiteral("PS renamed"));
    EXPECT_TRUE(record.lines[1].sourceManaged);
    EXPECT_EQ(record.lines[1].sourceKey, QStringLiteral("provisional:ps-1"));

    // A trade line without a "trade:" key is excluded by the key of its description.
    renameCvrLine(record, kC, QStringLiteral("Partitions"));
    EXPECT_EQ(record.excludedProgrammeTrades,
              (std::set<QString>{QStringLiteral("dry lining and partitions"), QStringLiteral("roofing")}));

    removeCvrLine(record, kB);
    EXPECT_EQ(record.lines.size(), 2);
    EXPECT_EQ(record.excludedSourceKeys, std::set<QString>{QStringLiteral("provisional:ps-1")});

    // Removing a linked trade line excludes both its key and its trade.
    cvr::CvrCostLine scaffold;
    scaffold.id = QStringLiteral("d");
    scaffold.section = cvr::CvrSection::subcontractors;
    scaffold.sourceManaged = true;
    scaffold.sourceKey = QStringLiteral("trade:scaffold");
    scaffold.description = QStringLiteral("Scaffolding");
    record.lines.append(scaffold);
    removeCvrLine(record, scaffold.id);
    EXPECT_EQ(record.lines.size(), 2);
    EXPECT_EQ(record.excludedSourceKeys,
              (std::set<QString>{QStringLiteral("provisional:ps-1"), QStringLiteral("trade:scaffold")}));
    EXPECT_TRUE(record.excludedProgrammeTrades.contains(QStringLiteral("scaffolding")));
}
