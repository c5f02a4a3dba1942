/*
 * Checks how stored project records are picked as the raw material for recreating a report. Small
 * records are built in memory, passed to the lookup functions, and compared by id, so a failure
 * names the record that was wrongly taken or missed.
 */
#include "features/reports/presentation/report_export_recreate_sources.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::reports;
using corvane::actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// Leaves reference and tags empty by default, so a case sets just the fields it depends on.
ProjectActionItem sourceRecord(const char* id, const char* category, std::optional<QString> reference = std::nullopt,
                               QStringList tags = {}) {
    ProjectActionItem record;
    record.id = QString::fromLatin1(id);
    record.category = QString::fromLatin1(category);
    record.reference = std::move(reference);
    record.tags = std::move(tags);
    return record;
}

QStringList recreateSourceIds(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        ids << record.id;
    }
    return ids;
}

TEST(PotentialEventRecordSource, MatchesTheFirstTrimmedReferenceWithBlankAsAct) {
    const QList<ProjectActionItem> records{
        sourceRecord("blank", "Potential Event", QStringLiteral("  ")),
        sourceRecord("pe-1", "Potential Event", QStringLiteral(" PE-1 ")),
        sourceRecord("pe-1-again", "Potential Event", QStringLiteral("PE-1")),
    };
    struct Case {
        const char* reference;
        std::optional<QString> id;
    };
    // "PE-1" fits two records once trimmed, and the earlier one wins. "ACT" finds the record whose
    // reference is two spaces, while "PE-2" fits nothing and gives an empty result.
    const std::vector<Case> cases{{"PE-1", "pe-1"}, {"ACT", "blank"}, {"PE-2", std::nullopt}};
    for (const Case& testCase : cases) {
        const auto found = potentialEventRecordSource(records, QString::fromLatin1(testCase.reference));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, testCase.id) << testCase.reference;
    }
}

TEST(SiteSurveySources, TakesSurveysAndDrawingsByCategoryInAnyCaseOrTag) {
    const QList<ProjectActionItem> records{
        sourceRecord("survey", "Site Survey"),
        sourceRecord("survey-tagged", "Action", std::nullopt, {QStringLiteral("site-survey")}),
        sourceRecord("drawing", "SITE SURVEY DRAWING"),
        sourceRecord("drawing-tagged", "Snag", std::nullopt, {QStringLiteral("site-survey-drawing")}),
        sourceRecord("other", "Site survey notes"),
    };
    const SiteSurveySources sources = siteSurveySources(records);
    // "Site survey notes" must appear in neither list: the category has to match as a whole, not
    // by its beginning.
    EXPECT_EQ(recreateSourceIds(sources.surveys), QStringList({"survey", "survey-tagged"}));
    EXPECT_EQ(recreateSourceIds(sources.drawings), QStringList({"drawing", "drawing-tagged"}));
    EXPECT_TRUE(sources.canRebuild());

    // Skips the two surveys at the front, which shows that drawings alone are not enough for a
    // rebuild.
    const QList<ProjectActionItem> drawingsOnly = records.mid(2);
    EXPECT_FALSE(siteSurveySources(drawingsOnly).canRebuild());
}

} // namespace CORVANE_UNIT_ID
} // namespace
