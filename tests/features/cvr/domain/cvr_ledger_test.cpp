/*
 * Drives the CVR ledger functions through posting, amending, agreeing and removing entries, and
 * checks after each step what the cost lines and the entry lists hold. Small factories wrap each
 * ledger call in an operation that runs later on a record, and tables pair such operations with
 * the state expected after them. One loop plays a table from top to bottom on a single record, so
 * a row depends on the rows above it and their order matters. Two further tests cover what an
 * entry keeps of its input, and how renaming or removing a source-managed line records the
 * exclusions that keep its source away.
 */
#include "features/cvr/domain/cvr_ledger.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace cvr = corvane::cvr;
using cvr::CvrMoney;
using cvr::CvrRecord;

namespace {
namespace CORVANE_UNIT_ID {

// Table amounts are written in pounds and reach the ledger through fromPounds, so its rounding to
// pence is tested along with the posting: 12.35 becomes 1235 pence, while 0.004 comes to no whole
// penny and the posting is refused.
CvrMoney pounds(double value) {
    return CvrMoney::fromPounds(value);
}

const QString kA = QStringLiteral("a");
const QString kB = QStringLiteral("b");
const QString kC = QStringLiteral("c");
// No line or entry carries this id, so it serves both as an unknown line in a posting and as an
// unknown entry in a removal.
const QString kMissing = QStringLiteral("zz");

// Budget transfer, income transfer and contra charge adjustment of a line, in pence, or that the
// line is gone.
struct LedgerFields {
    // The zero defaults and this order let a table row stay short: {} is a line with nothing
    // moved, {-1235} sets the budget alone and {0, 500} the income alone.
    qint64 budget = 0, income = 0, contra = 0;
    // Placed last, so that positional values for the three amounts leave it false.
    bool gone = false;
    friend bool operator==(const LedgerFields&, const LedgerFields&) = default;
};
constexpr LedgerFields kGone{.gone = true};

using Operation = std::function<bool(CvrRecord&)>;

// One row of a table. The fields of a, b and c and the three sizes are the whole state after the
// operation, not the change it makes, so a row inserted in the middle alters the expectations of
// the rows after it.
struct LedgerStep {
    const char* what;
    Operation operation;
    // The result expected from the operation. False also demands that the record stays equal to
    // what it was before the step.
    bool applied;
    LedgerFields a, b, c;
    qsizetype transfers, incomeTransfers, contraCharges;
};

// Ids and order are fixed: the tables name the lines by id, and the renaming test reaches them as
// lines[0] to lines[2]. All movements start at zero.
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

// Returns the values of the first line with this id, in the order in which LedgerFields declares
// them. A line that isn't found yields kGone rather than zeros, so a dropped line can't pass for
// one with nothing moved.
LedgerFields fieldsOf(const CvrRecord& record, const QString& id) {
    for (const cvr::CvrCostLine& line : record.lines) {
        if (line.id == id) {
            return {line.budgetTransferPence(), line.incomeTransferPence(),
                    line.contraChargeAdjustmentPence()};
        }
    }
    return kGone;
}

constexpr auto agreed = cvr::CvrContraChargeStatus::agreed;
constexpr auto pending = cvr::CvrContraChargeStatus::pending;

// The operations of the table (budget, income and charge post one); an entry is named by its
// place in its list, as a user picks a row.
Operation budget(QString from, QString to, double amount) {
    // The lambda captures by value because it runs long after this function has returned and its
    // parameters are gone.
    return [=](CvrRecord& r) {
        return postCvrBudgetTransfer(r, from, to, pounds(amount), QStringLiteral(" n "));
    };
}
Operation amendBudget(QString from, QString to, double amount) {
    return [=](CvrRecord& r) {
        // The id is looked up when the step runs, since it is made at posting and can't be known
        // while the table is built. With no transfer in the list an empty id is passed instead of
        // reading past the end.
        const QString id = r.transfers.isEmpty() ? QString() : r.transfers[0].id;
        return updateCvrBudgetTransfer(r, from, to, pounds(amount), {}, id);
    };
}
// Without an argument the first transfer is removed; with one, that id is passed on as it stands,
// which is how the table asks for an unknown entry.
Operation removeBudget(QString id = {}) {
    return [=](CvrRecord& r) {
        return removeCvrBudgetTransfer(r, id.isEmpty() && !r.transfers.isEmpty() ? r.transfers[0].id : id);
    };
}
Operation income(QString from, QString to, double amount) {
    return [=](CvrRecord& r) {
        return postCvrIncomeTransfer(r, from, to, pounds(amount), {});
    };
}
// Works like amendBudget on the income list: the new lines and amount replace those of the first
// entry, and the list keeps its size.
Operation amendIncome(QString from, QString to, double amount) {
    return [=](CvrRecord& r) {
        const QString id = r.incomeTransfers.isEmpty() ? QString() : r.incomeTransfers[0].id;
        return updateCvrIncomeTransfer(r, from, to, pounds(amount), {}, id);
    };
}
Operation removeIncome() {
    return [](CvrRecord& r) {
        return removeCvrIncomeTransfer(r, r.incomeTransfers.isEmpty() ? QString() : r.incomeTransfers[0].id);
    };
}
// Gives an empty id for a position past the end. The id is returned by value, so the caller holds
// its own copy while the ledger changes the list it came from.
QString chargeAt(const CvrRecord& record, qsizetype index) {
    return record.contraCharges.size() > index ? record.contraCharges[index].id : QString();
}
Operation charge(QString responsible, QString affected, double amount, cvr::CvrContraChargeStatus status) {
    return [=](CvrRecord& r) {
        return postCvrContraCharge(r, responsible, affected, pounds(amount), status, {});
    };
}
// Amends the first charge in the list, including its status, so one call can take an agreed charge
// back to pending and undo its movement.
Operation amendCharge(QString responsible, QString affected, double amount,
                      cvr::CvrContraChargeStatus status) {
    return [=](CvrRecord& r) {
        return updateCvrContraCharge(r, responsible, affected, pounds(amount), status, {}, chargeAt(r, 0));
    };
}
Operation agreeCharge() {
    return [](CvrRecord& r) {
        return agreeCvrContraCharge(r, chargeAt(r, 0));
    };
}
// The position counts in the list as it is when the step runs. After the first charge is removed
// the second moves up to 0, which is why two plain removeCharge() rows in succession empty a list
// of two.
Operation removeCharge(qsizetype index = 0) {
    return [=](CvrRecord& r) {
        return removeCvrContraCharge(r, chargeAt(r, index));
    };
}
// What a source synchronisation does to a line it no longer knows: drops it and nothing else.
Operation dropLineAlone(QString id) {
    // removeIf returns how many lines it took out, so the step counts as applied when exactly one
    // line had the id. Entries naming the line stay behind. The table then expects the ledger to
    // refuse amending or removing them, as one side of the movement has no line left to correct,
    // while the charge between a and c can still go.
    return [=](CvrRecord& r) {
        return r.lines.removeIf([&](const auto& line) { return line.id == id; }) == 1;
    };
}
Operation removeLine(QString id) {
    return [=](CvrRecord& r) {
        // The operation reports true whatever happens here, so the effect of the removal is judged
        // by the expected fields and list sizes alone.
        removeCvrLine(r, id);
        return true;
    };
}

// What one line loses another gains, so while all three lines exist each amount sums to zero over
// a, b and c in every row: after the first two transfers the budgets are -1235, 1235 and 0, the
// incomes 0, -500 and 500.
TEST(CvrLedger, sequencesKeepBothSidesOfEveryMovementEqual) {
    // One step a row: the operation, whether it applies, lines a, b and c (budget transfer, income
    // transfer, contra charge adjustment in pence) and the sizes of the three lists after it.
    // clang-format off
    const std::vector<LedgerStep> transfers = {
        {"12.35 a to b", budget(kA, kB, 12.35), true, {-1235}, {1235}, {}, 1, 0, 0},
        {"income b to c", income(kB, kC, 5), true, {-1235}, {1235, -500}, {0, 500}, 1, 1, 0},
        {"a line to itself", budget(kA, kA, 1), false, {-1235}, {1235, -500}, {0, 500}, 1, 1, 0},
        {"nothing", budget(kA, kB, 0.004), false, {-1235}, {1235, -500}, {0, 500}, 1, 1, 0},
        {"a negative amount", income(kA, kB, -3), false, {-1235}, {1235, -500}, {0, 500}, 1, 1, 0},
        {"a missing line", budget(kA, kMissing, 1), false, {-1235}, {1235, -500}, {0, 500}, 1, 1, 0},
        // a and b are back where they were; c and a carry the transfer.
        {"amended to c into a", amendBudget(kC, kA, 2), true, {200}, {0, -500}, {-200, 500}, 1, 1, 0},
        {"to a missing line", amendBudget(kC, kMissing, 2), false, {200}, {0, -500}, {-200, 500}, 1, 1, 0},
        {"income amended", amendIncome(kB, kC, 7.01), true, {200}, {0, -701}, {-200, 701}, 1, 1, 0},
        {"transfer removed", removeBudget(), true, {}, {0, -701}, {0, 701}, 0, 1, 0},
        {"unknown removed", removeBudget(kMissing), false, {}, {0, -701}, {0, 701}, 0, 1, 0},
        {"income removed", removeIncome(), true, {}, {}, {}, 0, 0, 0},
    };
    // An agreed charge takes its amount from the responsible line and gives it to the affected
    // one; a pending charge is listed but moves nothing. With 50 pounds agreed from c to a, c
    // stands at -5000. Charging b 0.5 in favour of c then gives b -50 and c -5000 + 50 = -4950,
    // and removing the first charge leaves -50 and 50.
    const std::vector<LedgerStep> contraCharges = {
        {"pending", charge(kA, kB, 100, pending), true, {}, {}, {}, 0, 0, 1},
        {"agreeing moves it", agreeCharge(), true, {0, 0, -10000}, {0, 0, 10000}, {}, 0, 0, 1},
        {"agreeing twice", agreeCharge(), false, {0, 0, -10000}, {0, 0, 10000}, {}, 0, 0, 1},
        {"amended to pending", amendCharge(kA, kB, 100, pending), true, {}, {}, {}, 0, 0, 1},
        {"agreed c to a", amendCharge(kC, kA, 50, agreed), true, {0, 0, 5000}, {}, {0, 0, -5000}, 0, 0, 1},
        {"b to c", charge(kB, kC, 0.5, agreed), true, {0, 0, 5000}, {0, 0, -50}, {0, 0, -4950}, 0, 0, 2},
        {"one line", charge(kB, kB, 1, agreed), false, {0, 0, 5000}, {0, 0, -50}, {0, 0, -4950}, 0, 0, 2},
        {"first removed", removeCharge(), true, {}, {0, 0, -50}, {0, 0, 50}, 0, 0, 1},
        {"second removed", removeCharge(), true, {}, {}, {}, 0, 0, 0},
    };
    // A synchronisation may drop a line that entries still name.
    const std::vector<LedgerStep> missingLine = {
        {"transfer a to b", budget(kA, kB, 10), true, {-1000}, {1000}, {}, 1, 0, 0},
        {"income b to a", income(kB, kA, 3), true, {-1000, 300}, {1000, -300}, {}, 1, 1, 0},
        {"b to c", charge(kB, kC, 4, agreed), true, {-1000, 300}, {1000, -300, -400}, {0, 0, 400}, 1, 1, 1},
        {"a to c", charge(kA, kC, 1, pending), true, {-1000, 300}, {1000, -300, -400}, {0, 0, 400}, 1, 1, 2},
        {"b dropped", dropLineAlone(kB), true, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"transfer removed", removeBudget(), false, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"transfer amended", amendBudget(kA, kC, 10), false, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"income removed", removeIncome(), false, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"charge amended", amendCharge(kA, kC, 4, agreed), false, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"charge removed", removeCharge(), false, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 2},
        {"charge a to c removed", removeCharge(1), true, {-1000, 300}, kGone, {0, 0, 400}, 1, 1, 1},
    };
    // Removing b through the ledger reverses each entry that names it before the line goes. For a,
    // the budget goes from -1100 to -100 as the 1000 given to b returns, and the adjustment from
    // 300 to -100 as the 400 charged to b is withdrawn. For c, the budget goes from -200 to 100.
    // One transfer and one charge, both from a to c, remain.
    const std::vector<LedgerStep> lineRemoval = {
        {"transfer a to b", budget(kA, kB, 10), true, {-1000}, {1000}, {}, 1, 0, 0},
        {"transfer c to b", budget(kC, kB, 3), true, {-1000}, {1300}, {-300}, 2, 0, 0},
        {"transfer a to c", budget(kA, kC, 1), true, {-1100}, {1300}, {-200}, 3, 0, 0},
        {"income b to c", income(kB, kC, 7), true, {-1100}, {1300, -700}, {-200, 700}, 3, 1, 0},
        {"b to a", charge(kB, kA, 4, agreed), true, {-1100, 0, 400}, {1300, -700, -400}, {-200, 700}, 3, 1, 1},
        {"c to b", charge(kC, kB, 2, pending), true, {-1100, 0, 400}, {1300, -700, -400}, {-200, 700}, 3, 1, 2},
        {"a to c", charge(kA, kC, 1, agreed), true, {-1100, 0, 300}, {1300, -700, -400}, {-200, 700, 100}, 3, 1, 3},
        // Only what a and c moved between themselves is left.
        {"b removed", removeLine(kB), true, {-100, 0, -100}, kGone, {100, 0, 100}, 1, 0, 1},
    };
    // clang-format on

    const std::pair<const char*, const std::vector<LedgerStep>*> sequences[] = {
        {"transfers", &transfers},
        {"contra charges", &contraCharges},
        {"entries of a missing line", &missingLine},
        {"removing a line named in all three lists", &lineRemoval},
    };
    for (const auto& [name, steps] : sequences) {
        // Each sequence starts from a new record, so a failure in one table can't spill into the
        // next.
        CvrRecord record = threeLineRecord();
        for (const LedgerStep& step : *steps) {
            // A full copy taken before the step, so that a refused operation can be compared with
            // the whole record and not just with the amounts in the table.
            const CvrRecord before = record;
            const QString context = QStringLiteral("%1: %2").arg(name, step.what);
            // EXPECT lets the sequence run on after a mismatch, so one wrong step may show up
            // again in the rows below it. The first failure reported is the one to read.
            EXPECT_EQ(step.operation(record), step.applied) << qPrintable(context);
            if (!step.applied) {
                // Catches a refusal that comes too late, for example one where the first line was
                // already changed when the second turned out to be missing.
                EXPECT_EQ(record, before) << qPrintable(context) << " changed the record";
            }
            const QString ids[] = {kA, kB, kC};
            for (int index = 0; index < 3; ++index) {
                const LedgerFields fields = fieldsOf(record, ids[index]);
                const LedgerFields& expected = index == 0 ? step.a : index == 1 ? step.b : step.c;
                // The fields are compared one at a time so that a failure tells which amount of
                // which line is off.
                EXPECT_EQ(fields.gone, expected.gone) << qPrintable(context) << " line " << index;
                EXPECT_EQ(fields.budget, expected.budget) << qPrintable(context) << " line " << index;
                EXPECT_EQ(fields.income, expected.income) << qPrintable(context) << " line " << index;
                EXPECT_EQ(fields.contra, expected.contra) << qPrintable(context) << " line " << index;
            }
            EXPECT_EQ(record.transfers.size(), step.transfers) << qPrintable(context);
            EXPECT_EQ(record.incomeTransfers.size(), step.incomeTransfers) << qPrintable(context);
            EXPECT_EQ(record.contraCharges.size(), step.contraCharges) << qPrintable(context);
        }
    }
}

TEST(CvrLedger, postedEntriesKeepTheirPenceTrimmedNoteAndCreationTime) {
    CvrRecord record = threeLineRecord();
    // ASSERT rather than EXPECT, because the next line reads the first entry of the list and needs
    // it to exist.
    ASSERT_TRUE(postCvrBudgetTransfer(record, kA, kB, pounds(12.35), QStringLiteral("  roof  ")));
    // A copy, not a reference: the update below rewrites the entry in the record, and the old id
    // and creation time are needed to compare against.
    const cvr::CvrBudgetTransfer posted = record.transfers.first();
    EXPECT_EQ(posted.amount.pence(), 1235);
    EXPECT_EQ(posted.amount.pounds(), 12.35);
    EXPECT_EQ(posted.note, QStringLiteral("roof"));
    EXPECT_EQ(posted.fromLineId, kA);
    EXPECT_TRUE(posted.id.startsWith(QStringLiteral("cvr-")));
    // The double nearest to 1.005 lies slightly below it, so multiplying by 100 and rounding would
    // give 100. The expected 101 pins down that the amount is rounded as the decimal number it was
    // written as.
    ASSERT_TRUE(updateCvrBudgetTransfer(record, kB, kC, pounds(1.005), QStringLiteral(" again "), posted.id));
    const cvr::CvrBudgetTransfer amended = record.transfers.first();
    EXPECT_EQ(amended.id, posted.id);
    EXPECT_EQ(amended.createdAt, posted.createdAt);
    EXPECT_EQ(amended.amount.pence(), 101);
    EXPECT_EQ(amended.note, QStringLiteral("again"));
    // No line has a budget of its own here, so the total is the sum of the transfers' two sides,
    // -101 and 101.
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
    // This key lacks the "trade:" prefix although the line belongs to a trade section, which sets
    // up the case where the trade must come from the description.
    record.lines[2].sourceKey = QStringLiteral("procurement-package:x");
    record.lines[2].description = QStringLiteral("Dry-lining & Partitions");
    // A second line with the id and source key of b. It shows that removal takes out every line
    // with the id, not just the first.
    cvr::CvrCostLine twin = record.lines[1];
    twin.description = QStringLiteral("Same id");
    record.lines.append(twin);

    // Renaming a trade line detaches it at once; naming it back does not link it again.
    renameCvrLine(record, kA, QStringLiteral(" Roofing & Lead "));
    // The new name is stored with its outer spaces, unlike the note of a transfer, which is
    // trimmed.
    EXPECT_EQ(record.lines[0].description, QStringLiteral(" Roofing & Lead "));
    EXPECT_FALSE(record.lines[0].sourceManaged);
    EXPECT_FALSE(record.lines[0].sourceKey);
    renameCvrLine(record, kA, QStringLiteral("Roofing"));
    EXPECT_FALSE(record.lines[0].sourceManaged);
    // The exclusion outlives naming the line back, and the second rename adds nothing because the
    // line is no longer linked.
    EXPECT_EQ(record.excludedProgrammeTrades, std::set<QString>{QStringLiteral("roofing")});

    // A provisional-sum line keeps its link when renamed.
    renameCvrLine(record, kB, QStringLiteral("PS renamed"));
    EXPECT_TRUE(record.lines[1].sourceManaged);
    EXPECT_EQ(record.lines[1].sourceKey, QStringLiteral("provisional:ps-1"));

    // A trade line without a "trade:" key is excluded by the key of its description.
    renameCvrLine(record, kC, QStringLiteral("Partitions"));
    // The old description is what counts, not the new one: "Dry-lining & Partitions" turns into
    // lower case, with the hyphen as a space and the ampersand as "and".
    EXPECT_EQ(record.excludedProgrammeTrades,
              (std::set<QString>{QStringLiteral("dry lining and partitions"), QStringLiteral("roofing")}));

    removeCvrLine(record, kB);
    // Four lines were present, and both that share the id of b are gone. Their common source key
    // appears once in the set.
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
    // The source key says "scaffold" and the description "Scaffolding"; the trade expected here is
    // the one formed from the description.
    EXPECT_TRUE(record.excludedProgrammeTrades.contains(QStringLiteral("scaffolding")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
