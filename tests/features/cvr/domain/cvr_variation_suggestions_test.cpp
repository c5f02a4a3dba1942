/*
 * Checks how approved variations are offered to a cost line as possible changes, and which of them
 * count towards its client value. One shared list of sources covers a matching trade, another
 * trade, allocations to this and another line, a value without cost, and one already costed. The
 * suggestion test looks at which sources appear and in what order, the linking test at which
 * belong to a line, and the last at the conversion to pence.
 */
#include "features/cvr/domain/cvr_variation_suggestions.h"

#include <gtest/gtest.h>

namespace cvr = corvane::cvr;
using cvr::CvrApprovedVariationSource;
using cvr::CvrCostLine;
using cvr::CvrRecord;
using cvr::CvrSection;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// The value is in pounds, as the totals below show: 230 becomes 23000 pence. An empty line id
// means the variation is not allocated to a line.
CvrApprovedVariationSource variationSource(const char* key, const char* trade, const char* bq, double value,
                                           std::optional<QString> lineId = std::nullopt,
                                           bool affectsCost = true) {
    CvrApprovedVariationSource source;
    source.sourceKey = QString::fromUtf8(key);
    source.trade = QString::fromUtf8(trade);
    source.description = source.sourceKey + u" work"_s;
    source.bqReference = QString::fromUtf8(bq);
    source.value = value;
    source.cvrLineId = std::move(lineId);
    source.affectsCost = affectsCost;
    return source;
}

QStringList sourceKeysOf(const QList<CvrApprovedVariationSource>& sources) {
    QStringList keys;
    for (const CvrApprovedVariationSource& source : sources) {
        keys << source.sourceKey;
    }
    return keys;
}

// The description serves as the line's trade. It matches both "roofing and cladding" and "Roofing
// & cladding", so case and "&" against "and" make no difference.
CvrCostLine roofingLine(CvrSection section) {
    CvrCostLine line;
    line.id = u"roof"_s;
    line.section = section;
    line.description = u"Roofing & Cladding"_s;
    return line;
}

// The list is deliberately out of reference order, B2 before B1 and A1 before A0, so a result in
// sorted order cannot come from the input order.
const QList<CvrApprovedVariationSource> kSources = {
    variationSource("v-plumbing", "Plumbing", "A1", 10),
    variationSource("v-roof-b", "roofing and cladding", "B2", 20),
    variationSource("v-roof-a", "Roofing & cladding", "B1", 30),
    variationSource("v-alloc-other", "Bricks", "A0", 40, u"bricks"_s),
    variationSource("v-alloc-here", "Roofing & Cladding", "Z9", 50, u"roof"_s),
    variationSource("v-value-only", "Roofing & Cladding", "C1", 60, u"roof"_s, false),
    variationSource("v-costed", "Roofing & Cladding", "A2", 70),
};

// The allocation to this line leads despite its late reference Z9. The trade's B1 and B2 follow,
// then the rest as A0 and A1, including a source allocated to another line.
TEST(CvrVariationSuggestions,
     thisLinesAllocationsComeFirstThenItsTradeThenByReferenceLeavingCostedAndValueOnly) {
    CvrRecord record;
    CvrCostLine costedElsewhere;
    costedElsewhere.id = u"other"_s;
    // The change sits on a different line from the one asked about, which shows that a source
    // costed anywhere in the record is no longer suggested.
    costedElsewhere.approvedChangeEntries.append(cvr::CvrApprovedChangeEntry{});
    costedElsewhere.approvedChangeEntries[0].sourceKey = u"v-costed"_s;
    record.lines = {roofingLine(CvrSection::subcontractors), costedElsewhere};
    EXPECT_EQ(
        sourceKeysOf(cvr::cvrApprovedChangeSuggestions(kSources, record, record.lines[0])),
        (QStringList{u"v-alloc-here"_s, u"v-roof-a"_s, u"v-roof-b"_s, u"v-alloc-other"_s, u"v-plumbing"_s}));
}

// Linked sources keep the list's order and include value-only and already costed ones. The
// subcontractor line gets 20 + 30 + 50 + 60 + 70 = 230 pounds; the materials line, with the same
// description, gets its allocations alone, 50 + 60 = 110.
TEST(CvrVariationSuggestions,
     aLinesLinkedVariationsAreItsAllocationsAndForSubcontractorsItsUnallocatedTrade) {
    struct Case {
        CvrSection section;
        QStringList linked;
        qint64 totalPence;
    };
    for (const Case& each :
         {Case{CvrSection::subcontractors,
               {u"v-roof-b"_s, u"v-roof-a"_s, u"v-alloc-here"_s, u"v-value-only"_s, u"v-costed"_s},
               23000},
          Case{CvrSection::materials, {u"v-alloc-here"_s, u"v-value-only"_s}, 11000}}) {
        SCOPED_TRACE(cvr::cvrSectionName(each.section).toStdString());
        const QList<CvrApprovedVariationSource> linked =
            cvr::cvrLinkedClientVariationSources(kSources, roofingLine(each.section));
        EXPECT_EQ(sourceKeysOf(linked), each.linked);
        EXPECT_EQ(cvr::cvrClientVariationTotalPence(linked), each.totalPence);
    }
}

// The values count as 10, 20 and -268 pence, -238 in all. The half penny in -2.675 goes away from
// zero, although the nearest double lies slightly closer to zero.
TEST(CvrVariationSuggestions, aSourcesTotalAddsEachValueInWholePence) {
    EXPECT_EQ(cvr::cvrClientVariationTotalPence({variationSource("a", "", "", 0.1),
                                                 variationSource("b", "", "", 0.2),
                                                 variationSource("c", "", "", -2.675)}),
              30 - 268);
}

} // namespace CORVANE_UNIT_ID
} // namespace
