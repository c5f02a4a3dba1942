// The tender design steps block's texts: heading by route, the row's description and fallback
// status from the planning project's design records.
#include "features/design/domain/tender_design_steps.h"

#include <gtest/gtest.h>

using namespace corvane::design;

namespace {
namespace CORVANE_UNIT_ID {

// Sets only the two fields the cases vary and leaves the rest at their defaults, since the
// expected texts turn on the number of records and their status.
DesignRecord withStatus(DesignRecordStatus status, DesignRecordKind kind = DesignRecordKind::Deliverable) {
    DesignRecord record;
    record.status = status;
    record.kind = kind;
    return record;
}

TEST(TenderDesignStepsTest, descriptionAndFallbackStatusFollowTheRecords) {
    const QString base = QStringLiteral("Manage the brief, design stages, deliverables, decisions, changes and handover in one register");
    // Open, in review and revise count towards the second number; approved and issued do not.
    // Open, InReview and Approved together read "3 records · 2 open / in review", and the meeting
    // among them counts like a deliverable.
    const struct {
        const char* name;
        // No list and an empty list are different inputs: the first keeps the plain description,
        // the second adds "Not started".
        std::optional<QList<DesignRecord>> records;
        QString description;
        const char* status;
    } cases[] = {
        {"never loaded or failed", std::nullopt, base, "Unavailable"},
        {"no planning project or no records", QList<DesignRecord>{}, base + QStringLiteral(" · Not started"), "To complete"},
        {"three records of any kind",
         QList<DesignRecord>{withStatus(DesignRecordStatus::Open), withStatus(DesignRecordStatus::InReview, DesignRecordKind::Meeting),
                             withStatus(DesignRecordStatus::Approved)},
         base + QStringLiteral(" · 3 records · 2 open / in review"), "View records"},
        {"one record", QList<DesignRecord>{withStatus(DesignRecordStatus::Open)},
         base + QStringLiteral(" · 1 record · 1 open / in review"), "View records"},
        {"revise counts, issued does not",
         QList<DesignRecord>{withStatus(DesignRecordStatus::Revise), withStatus(DesignRecordStatus::Issued)},
         base + QStringLiteral(" · 2 records · 1 open / in review"), "View records"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(tenderDesignStepsDescription(testCase.records), testCase.description) << testCase.name;
        // fromLatin1 is enough for these plain ASCII texts; the descriptions hold a middle dot and
        // so are QStrings from the start.
        EXPECT_EQ(tenderDesignStepsFallbackStatus(testCase.records), QString::fromLatin1(testCase.status)) << testCase.name;
    }
}

TEST(TenderDesignStepsTest, headingFollowsTheProcurementRoute) {
    EXPECT_EQ(tenderDesignStepsHeading(ProcurementRoute::DesignBuild), QStringLiteral("Design & Build — design workflow"));
    EXPECT_EQ(tenderDesignStepsHeading(ProcurementRoute::Traditional), QStringLiteral("Contractor-designed packages — design workflow"));
    // A route not yet confirmed reads like the traditional one.
    EXPECT_EQ(tenderDesignStepsHeading(ProcurementRoute::Unconfirmed), QStringLiteral("Contractor-designed packages — design workflow"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
