/*
 * Checks how a cost record's shape is carried into another record, and how lines and their entries
 * keep totals in step when something is removed. A shared builder gives lines a budget, an actual
 * cost, notes and an entry, so a copy that should be empty has something to lose. The copy tests
 * start from one sample record holding manual, source-managed and custom-section lines, and
 * compare a compact text form of the lines. The last tests work on a small record and on a single
 * line, following the pence through additions and removals.
 */
#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/domain/cvr_structure_copy.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using cvr::CvrCostLine;
using cvr::CvrMoney;
using cvr::CvrRecord;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// Every line starts with 150000 pence of budget and 40000 of actual cost, so zeros seen after a
// copy come from the copy. The id feeds the reference and, for a managed line, the source key:
// "p2" gives "REF-p2" and "source:p2".
CvrCostLine structureLine(const char* id, CvrSection section, const char* description, bool managed = false,
                          std::optional<QString> customSection = std::nullopt) {
    CvrCostLine line;
    line.id = QString::fromUtf8(id);
    line.section = section;
    line.description = QString::fromUtf8(description);
    line.reference = u"REF-"_s + line.id;
    line.customSectionId = customSection;
    line.sourceManaged = managed;
    if (managed) {
        line.sourceKey = u"source:"_s + line.id;
    }
    line.originalBudget = CvrMoney::fromPence(150000);
    line.actualCost = CvrMoney::fromPence(40000);
    line.notes = u"kept notes"_s;
    // Appended straight to the list rather than through addCostEntry, because this entry only has
    // to be present for the duplicate test to see it dropped.
    line.costEntries.append(cvr::CvrCostEntry{});
    return line;
}

// Description | section id | managed, per line in order.
QStringList shapeOf(const CvrRecord& record) {
    QStringList shape;
    for (const CvrCostLine& line : record.lines) {
        // Uses sectionId() rather than the section field, so a line in a custom section shows that
        // section's id: "f1" has the field preliminaries but reads as custom-fees.
        shape << line.description + u'|' + line.sectionId() + u'|' + (line.sourceManaged ? u"managed"_s : u"own"_s);
    }
    return shape;
}

CvrRecord sourceRecord() {
    CvrRecord record = CvrRecord::blank(u"fs-old"_s);
    record.targetMarginPercent = 12;
    record.proposedMarginPercent = 18;
    record.sections.append(cvr::CvrSectionDefinition{u"custom-fees"_s, u"Design fees"_s, CvrSection::preliminaries});
    // Index 1 is the preliminaries section of a blank record. Renaming it lets both copy tests see
    // that section names travel with the structure.
    record.sections[1].name = u"Site set-up"_s;
    record.lines = {structureLine("p1", CvrSection::preliminaries, "Site cabins"),
                    structureLine("p2", CvrSection::preliminaries, "Scaffold hire", true),
                    structureLine("s1", CvrSection::subcontractors, "Roofing", true),
                    structureLine("v1", CvrSection::provisionalSums, "PC sum"),
                    structureLine("f1", CvrSection::preliminaries, "Architect", false, u"custom-fees"_s)};
    // Leaves a transfer, and below it an excluded key, in the source so the tests can show that
    // neither reaches the copy.
    cvr::postCvrBudgetTransfer(record, u"p1"_s, u"f1"_s, CvrMoney::fromPence(500), u""_s);
    record.excludedSourceKeys.insert(u"trade:old"_s);
    return record;
}

// Of the five source lines only "Site cabins" and "Architect" survive. The managed ones give way
// to the trade and provisional source passed in, and the manual "PC sum" is not carried over
// either, so the provisional section holds just "Kitchen allowance". The lines come out in section
// order, with the custom section last.
TEST(CvrStructureCopy, aDuplicateKeepsTheManualShapeWithNoMoneyAndRebuildsThisProjectsSources) {
    const CvrRecord source = sourceRecord();
    const QList<cvr::CvrProvisionalSource> provisional{{u"provisional:fs-new:1"_s, u"Kitchen allowance"_s, 2500}};
    const CvrRecord copy =
        cvr::duplicateCvrForProject(source, u"fs-new"_s, {u"Groundworks"_s}, provisional);

    EXPECT_EQ(copy.financialStatementId, u"fs-new"_s);
    EXPECT_EQ(copy.targetMarginPercent, 12);
    EXPECT_EQ(copy.proposedMarginPercent, 18);
    EXPECT_EQ(copy.sections, source.sections);
    EXPECT_EQ(shapeOf(copy), (QStringList{u"Kitchen allowance|provisionalSums|managed"_s,
                                          u"Site cabins|preliminaries|own"_s,
                                          u"Groundworks|subcontractors|managed"_s,
                                          u"Architect|custom-fees|own"_s}));
    // Managed lines are skipped because their figures come from the new project's sources; the
    // zero checks concern the carried-over manual lines.
    for (const CvrCostLine& line : copy.lines) {
        if (line.sourceManaged) {
            continue;
        }
        SCOPED_TRACE(line.description.toStdString());
        // The prefix marks a newly generated id, so the copy does not reuse "p1" or "f1", while
        // the reference still begins as the source's did.
        EXPECT_TRUE(line.id.startsWith(u"cvr-"));
        EXPECT_EQ(line.reference.left(4), u"REF-"_s);
        EXPECT_EQ(line.revisedBudgetPence(), 0);
        EXPECT_EQ(line.actualCostPence(), 0);
        EXPECT_TRUE(line.costEntries.isEmpty());
        EXPECT_TRUE(line.notes.isEmpty());
    }
    EXPECT_TRUE(copy.transfers.isEmpty());
    EXPECT_TRUE(copy.excludedSourceKeys.empty());
    EXPECT_FALSE(copy.closedAt);
}

// The manual "Old welfare" gives way to "Site cabins", while the managed "Linked prelim" and the
// line of another section stay. The source's managed "Scaffold hire" is not brought across.
TEST(CvrStructureCopy, prelimsCopyReplacesOnlyManualPrelimsAndReversesTheirTransfers) {
    const CvrRecord source = sourceRecord();
    CvrRecord target = CvrRecord::blank(u"fs-new"_s);
    target.lines = {structureLine("t1", CvrSection::preliminaries, "Old welfare"),
                    structureLine("t2", CvrSection::preliminaries, "Linked prelim", true),
                    structureLine("t3", CvrSection::materials, "Bricks")};
    // Moves 2000 pence from the line about to be replaced to "Bricks". If the copy dropped the
    // line without reversing this, "Bricks" would keep 2000 pence with no transfer to account for
    // it.
    ASSERT_TRUE(cvr::postCvrBudgetTransfer(target, u"t1"_s, u"t3"_s, CvrMoney::fromPence(2000), u""_s));

    ASSERT_TRUE(cvr::copyCvrPrelimsStructure(source, target));

    EXPECT_EQ(target.sections[1].name, u"Site set-up"_s);
    EXPECT_EQ(shapeOf(target), (QStringList{u"Linked prelim|preliminaries|managed"_s,
                                            u"Site cabins|preliminaries|own"_s, u"Bricks|materials|own"_s}));
    // A line of another summary is not copied with the preliminaries.
    // The transfer from the replaced line is gone and its effect taken off the other side.
    EXPECT_TRUE(target.transfers.isEmpty());
    EXPECT_EQ(target.lines[2].budgetTransferPence(), 0);
    EXPECT_TRUE(target.excludedSourceKeys.empty());
}

// Both records need the preliminaries section. When one lacks it the call returns false and must
// leave the target as it was, so no line may be removed before that check.
TEST(CvrStructureCopy, prelimsCopyChangesNothingWithoutAPrelimsSummaryOnEitherSide) {
    struct Case {
        const char* name;
        bool sourceHasPrelims;
        bool targetHasPrelims;
    };
    for (const Case& each : {Case{"source without", false, true}, Case{"target without", true, false}}) {
        SCOPED_TRACE(each.name);
        CvrRecord source = sourceRecord();
        CvrRecord target = CvrRecord::blank(u"fs-new"_s);
        target.lines = {structureLine("t1", CvrSection::preliminaries, "Old welfare")};
        // Matches on the section id, so the source's custom-fees section stays even though it is
        // based on preliminaries, and it does not count as the missing section.
        const auto withoutPrelims = [](CvrRecord& record) {
            record.sections.removeIf([](const cvr::CvrSectionDefinition& s) { return s.id == u"preliminaries"_s; });
        };
        if (!each.sourceHasPrelims) {
            withoutPrelims(source);
        }
        if (!each.targetHasPrelims) {
            withoutPrelims(target);
        }
        // Taken after the section may have been removed, so the comparison sees changes made by
        // the copy alone.
        const CvrRecord before = target;
        EXPECT_FALSE(cvr::copyCvrPrelimsStructure(source, target));
        EXPECT_EQ(target, before);
    }
}

// Removal goes by id and does not stop at the first match. Three lines of 150000 make 450000;
// taking both "a" lines leaves 150000.
TEST(CvrStructureCopy, removingALineHeldTwiceTakesBothAndKeepsTheOthers) {
    CvrRecord record = CvrRecord::blank(u"fs-1"_s);
    record.lines = {structureLine("a", CvrSection::materials, "First"), structureLine("a", CvrSection::materials, "Twin"),
                    structureLine("b", CvrSection::materials, "Other")};
    const qint64 budgetBefore = record.revisedBudgetPence();
    cvr::removeCvrLine(record, u"a"_s);
    EXPECT_EQ(shapeOf(record), QStringList{u"Other|materials|own"_s});
    EXPECT_EQ(record.revisedBudgetPence(), budgetBefore - 2 * 150000);
}

// The stored cost and change totals start with amounts that no entry explains, so removal has to
// subtract the entry's amount; summing the remaining entries again would lose the opening 1000 and
// -500.
TEST(CvrLineEntries, totalsMoveWithTheirEntriesAndAnIdHeldTwiceTakesBoth) {
    CvrCostLine line;
    line.actualCost = CvrMoney::fromPence(1000);
    line.approvedChanges = CvrMoney::fromPence(-500);
    const auto cost = [](const char* id, qint64 pence) {
        cvr::CvrCostEntry entry;
        entry.id = QString::fromUtf8(id);
        entry.amount = CvrMoney::fromPence(pence);
        return entry;
    };
    const auto change = [](const char* id, qint64 pence) {
        cvr::CvrApprovedChangeEntry entry;
        entry.id = QString::fromUtf8(id);
        entry.amount = CvrMoney::fromPence(pence);
        return entry;
    };
    line.addCostEntry(cost("c1", 1235));
    line.addCostEntry(cost("c1", 100));
    line.addCostEntry(cost("c2", -2000));
    EXPECT_EQ(line.actualCostPence(), 1000 + 1235 + 100 - 2000);
    // Both "c1" entries go, taking 1235 + 100 from 335 and leaving -1000. A total may be negative,
    // and an unknown id changes nothing.
    line.removeCostEntry(u"c1"_s);
    EXPECT_EQ(line.actualCostPence(), 1000 - 2000);
    ASSERT_EQ(line.costEntries.size(), 1);
    line.removeCostEntry(u"missing"_s);
    EXPECT_EQ(line.actualCostPence(), -1000);

    line.addApprovedChangeEntry(change("a1", 2500));
    line.addApprovedChangeEntry(change("a2", 1));
    line.removeApprovedChangeEntry(u"a1"_s);
    EXPECT_EQ(line.approvedChangesPence(), -500 + 1);
    EXPECT_EQ(line.approvedChangeEntries.size(), 1);

    cvr::CvrClientVariationEntry variation;
    variation.id = u"v1"_s;
    variation.amount = CvrMoney::fromPence(-2500);
    // Assigned directly, without an add call, yet the total follows at once: two entries of -2500
    // give -5000.
    line.clientVariationEntries = {variation, variation};
    EXPECT_EQ(line.manualClientVariationsPence(), -5000);
    line.removeClientVariationEntry(u"v1"_s);
    EXPECT_TRUE(line.clientVariationEntries.isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
