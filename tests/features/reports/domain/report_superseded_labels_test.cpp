/*
 * Checks that working out the labels of a whole register at once gives the same result as asking
 * for each entry in turn. The helper builds an index by id, applies the single-entry rule to each
 * entry and collects the labels found. Both results are then compared over a fixture register, a
 * list with equal issue times and an empty list.
 */
#include "features/reports/domain/report_superseded_labels.h"

#include "features/issued_documents/domain/report_revision_series.h"
#include "features/reports/presentation/pdf_issue_log_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using corvane::testing::issueLogEntry;
using corvane::testing::issueLogFixtureRegister;

namespace {
namespace CORVANE_UNIT_ID {

// The labels one entry at a time, as the panel works them out.
QHash<QString, QString> labelsOneByOne(const QList<ReportExportLogEntry>& shown) {
    QHash<QString, ReportExportLogEntry> byId;
    for (const ReportExportLogEntry& entry : shown) {
        byId.insert(entry.id(), entry);
    }
    QHash<QString, QString> labels;
    for (const ReportExportLogEntry& entry : shown) {
        // An entry without a label adds no key, so comparing the two hashes also checks which
        // entries replace nothing.
        if (const std::optional<QString> label = supersededRevisionLabel(entry, shown, byId)) {
            labels.insert(entry.id(), *label);
        }
    }
    return labels;
}

TEST(SupersededRevisionLabels, matchTheOneByOneRuleOnEveryRegister) {
    // The last entry names a predecessor that is not in the list. The test asks just for the same
    // answer from both ways there, whatever it is.
    QList<ReportExportLogEntry> ties;
    // Two issues of one series at the same moment: a later one names the first listed of them.
    ties << issueLogEntry("t3", Json{{"reference", "T"}, {"generatedAt", "2026-07-12T09:00:00.000Z"}})
         << issueLogEntry("t2b", Json{{"reference", "T"}, {"generatedAt", "2026-07-11T09:00:00.000Z"}, {"revisionReference", "B"}})
         << issueLogEntry("t2a", Json{{"reference", "T"}, {"generatedAt", "2026-07-11T09:00:00.000Z"}, {"revisionReference", "A"}})
         << issueLogEntry("t1", Json{{"reference", "T"}, {"generatedAt", "2026-07-10T09:00:00.000Z"}})
         << issueLogEntry("gone", Json{{"reference", "T"}, {"supersedesEntryId", "not-listed"}, {"generatedAt", "2026-07-13T09:00:00.000Z"}});
    const struct {
        const char* name;
        QList<ReportExportLogEntry> shown;
    } cases[] = {{"fixtureRegister", issueLogFixtureRegister()}, {"sameMomentIssues", ties}, {"empty", {}}};
    for (const auto& row : cases) {
        EXPECT_EQ(supersededRevisionLabels(row.shown), labelsOneByOne(row.shown)) << row.name;
    }
    // Fixed texts guard against both ways being wrong alike. t2b and t2a share one moment just
    // before t3, and t2b is listed first, so its revision B is named.
    EXPECT_EQ(supersededRevisionLabels(ties).value("t3"), "T (B)");
    EXPECT_EQ(supersededRevisionLabels(issueLogFixtureRegister()).value("pdf-pr2"), "PR 2 (Rev A)");
}

} // namespace CORVANE_UNIT_ID
} // namespace
