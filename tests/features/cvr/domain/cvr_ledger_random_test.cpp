/*
 * Drives a CVR record through long runs of pseudo-random ledger operations and checks it after
 * every step. Each step copies the record, draws the arguments and an operation from one seeded
 * generator, applies the operation, then compares the result with the copy and with sums rebuilt
 * from the transfer and charge lists. The rebuilt sums act as an independent model: the lists are
 * taken as the truth, and the fields on each line must agree with them. The draws include missing
 * ids, equal line pairs and amounts of zero or less, so refusals are exercised as well as
 * successes.
 */
#include "features/cvr/domain/cvr_ledger.h"

#include <gtest/gtest.h>

#include <QHash>

#include <random>

namespace cvr = corvane::cvr;
using cvr::CvrMoney;
using cvr::CvrRecord;

namespace {
namespace CORVANE_UNIT_ID {

// Signed pence. The zero defaults matter because the hash creates an entry the first time a line
// id is used with [].
struct LineSums {
    qint64 budget = 0, income = 0, contra = 0;
};

// The three ledger fields of every line, recomputed from the lists alone.
QHash<QString, LineSums> sumsFromLists(const CvrRecord& record) {
    QHash<QString, LineSums> sums;
    for (const auto& transfer : record.transfers) {
        // Each transfer is entered twice with opposite signs: 500 pence from A to B gives A -500
        // and B +500, so a transfer adds nothing to the sum over both lines.
        sums[transfer.fromLineId].budget -= transfer.amount.pence();
        sums[transfer.toLineId].budget += transfer.amount.pence();
    }
    for (const auto& transfer : record.incomeTransfers) {
        sums[transfer.fromLineId].income -= transfer.amount.pence();
        sums[transfer.toLineId].income += transfer.amount.pence();
    }
    for (const auto& charge : record.contraCharges) {
        // A pending charge moves nothing. Once agreed, a 300 pence charge gives the responsible
        // line -300 and the affected line +300.
        if (charge.isAgreed()) {
            sums[charge.responsibleLineId].contra -= charge.amount.pence();
            sums[charge.affectedLineId].contra += charge.amount.pence();
        }
    }
    return sums;
}

class RandomLedger {
public:
    explicit RandomLedger(unsigned seed)
        : m_random(seed) {}

    void addLine(CvrRecord& record) {
        cvr::CvrCostLine line;
        // The counter only goes up, so the id of a removed line is never given to a later one.
        line.id = QStringLiteral("line-%1").arg(m_nextLine++);
        line.section = cvr::CvrSection(pick(7));
        // Costs far above any contra charge, so no forecast is held at zero and sums stay exact.
        line.actualCost = CvrMoney::fromPence(1'000'000'000);
        line.originalBudget = CvrMoney::fromPence(qint64(pick(1'000'000)));
        record.lines.append(line);
    }

    // Mostly an existing line, sometimes one that is not there.
    QString lineId(const CvrRecord& record) {
        // The emptiness test must come first: it also keeps pick from being called with 0 further
        // down.
        if (record.lines.isEmpty() || pick(12) == 0) {
            return QStringLiteral("missing");
        }
        return record.lines[pick(int(record.lines.size()))].id;
    }

    template <typename Entry> QString entryId(const QList<Entry>& entries) {
        return entries.isEmpty() || pick(10) == 0 ? QStringLiteral("no-entry")
                                                  : entries[pick(int(entries.size()))].id;
    }

    // Whole pence, now and then zero or negative.
    CvrMoney amount() { return CvrMoney::fromPence(qint64(pick(200'000)) - 5'000); }

    cvr::CvrContraChargeStatus status() {
        return pick(2) == 0 ? cvr::CvrContraChargeStatus::pending : cvr::CvrContraChargeStatus::agreed;
    }

    // Returns 0 to below - 1, so below must be at least 1. Every draw advances the shared engine,
    // so adding, dropping or reordering a draw changes all later steps of that seed.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

private:
    std::mt19937 m_random;
    int m_nextLine = 0;
};

TEST(CvrLedgerRandom, everyStepKeepsTheLineFieldsEqualToTheListsAndTheTotalsStill) {
    for (unsigned seed : {1u, 7u, 42u, 2024u, 90125u}) {
        RandomLedger random(seed);
        CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
        for (int index = 0; index < 6; ++index) {
            random.addLine(record);
        }
        int applied = 0;
        for (int step = 0; step < 600; ++step) {
            // Taken before anything is applied; it serves both the refusal check and the totals
            // check.
            const CvrRecord before = record;
            const QString from = random.lineId(record);
            // One time in eight the two ends are deliberately the same line.
            const QString to = random.pick(8) == 0 ? from : random.lineId(record);
            const CvrMoney amount = random.amount();
            const QString note = QStringLiteral(" note %1 ").arg(step);
            const int operation = random.pick(14);
            // Removing a line changes the totals; renaming one changes no total but returns nothing.
            bool removedLine = false;
            bool renamed = false;
            bool result = false;
            // The draw is 0 to 13. Budget posts and contra posts own two numbers each, so they
            // come up twice as often as the other operations, and 13 falls to the default.
            switch (operation) {
            case 0:
            case 1:
                result = postCvrBudgetTransfer(record, from, to, amount, note);
                break;
            case 2:
                result =
                    updateCvrBudgetTransfer(record, from, to, amount, note, random.entryId(record.transfers));
                break;
            case 3:
                result = removeCvrBudgetTransfer(record, random.entryId(record.transfers));
                break;
            case 4:
                result = postCvrIncomeTransfer(record, from, to, amount, note);
                break;
            case 5:
                result = updateCvrIncomeTransfer(record, from, to, amount, note,
                                                 random.entryId(record.incomeTransfers));
                break;
            case 6:
                result = removeCvrIncomeTransfer(record, random.entryId(record.incomeTransfers));
                break;
            case 7:
            case 8:
                result = postCvrContraCharge(record, from, to, amount, random.status(), note);
                break;
            case 9:
                result = updateCvrContraCharge(record, from, to, amount, random.status(), note,
                                               random.entryId(record.contraCharges));
                break;
            case 10:
                result = agreeCvrContraCharge(record, random.entryId(record.contraCharges));
                break;
            case 11:
                result = removeCvrContraCharge(record, random.entryId(record.contraCharges));
                break;
            case 12:
                // Happens on a quarter of these draws. A new line is appended each time, which
                // keeps lines available for later steps and also alters the totals.
                if (random.pick(4) == 0) {
                    removeCvrLine(record, from);
                    random.addLine(record);
                    removedLine = true;
                }
                break;
            default:
                renameCvrLine(record, from, note);
                renamed = true;
                break;
            }
            const QString context =
                QStringLiteral("seed %1 step %2 operation %3").arg(seed).arg(step).arg(operation);
            // Removal and renaming leave result false even when they change the record, so they
            // are exempted here.
            if (!result && !removedLine && !renamed) {
                ASSERT_EQ(record, before) << qPrintable(context) << " refused but changed the record";
            }
            applied += result ? 1 : 0;

            const QHash<QString, LineSums> sums = sumsFromLists(record);
            for (const cvr::CvrCostLine& line : record.lines) {
                // value() yields zeros for a line that no list mentions, so the fields of such a
                // line must be zero too.
                const LineSums expected = sums.value(line.id);
                ASSERT_EQ(line.budgetTransferPence(), expected.budget)
                    << qPrintable(context) << " " << qPrintable(line.id);
                ASSERT_EQ(line.incomeTransferPence(), expected.income)
                    << qPrintable(context) << " " << qPrintable(line.id);
                ASSERT_EQ(line.contraChargeAdjustmentPence(), expected.contra)
                    << qPrintable(context) << " " << qPrintable(line.id);
            }
            for (const auto& transfer : record.transfers) {
                ASSERT_GT(transfer.amount.pence(), 0) << qPrintable(context);
                ASSERT_NE(transfer.fromLineId, transfer.toLineId) << qPrintable(context);
            }
            // Transfers and charges only shift pence between lines, so the totals must match those
            // before the step. The baseline is renewed every step, so a removal skips this check
            // just once.
            if (!removedLine) {
                ASSERT_EQ(record.revisedBudgetPence(), before.revisedBudgetPence()) << qPrintable(context);
                ASSERT_EQ(record.forecastFinalCostPence(), before.forecastFinalCostPence())
                    << qPrintable(context);
                ASSERT_EQ(record.costVariancePence(), before.costVariancePence()) << qPrintable(context);
            }
        }
        // Guards against a run that passes because nearly everything was refused. Only operations
        // that returned true count, so more than a quarter of the 600 steps must succeed for each
        // seed.
        EXPECT_GT(applied, 150) << "seed " << seed << ": too few operations were applied to prove anything";
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
