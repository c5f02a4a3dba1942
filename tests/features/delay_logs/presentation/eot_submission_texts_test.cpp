// What the formal submission form opens with and checks, without a window.
#include "features/delay_logs/presentation/eot_submission_texts.h"

#include "features/actions/domain/qt_printers.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using namespace corvane::testing;

// Each case gives a baseline and day counts, and the expected date follows by plain calendar
// addition: 1 March plus 10 claimed days is 11 March 2026.
TEST(FormalSubmissionTexts, theRevisedHandoverCountsCalendarDaysFromTheShownContractHandover) {
    // Fixes the zone for the whole test, because the second case only proves something where
    // clocks change. From 20 October, ten spans of 24 hours starting at local midnight would end
    // at 23:00 on 29 October, while ten calendar days give 30 October.
    const ZoneScope london("Europe/London");
    projects::Project project;
    project.proposedHandoverDate = DateTime::fromDate(QDate(2026, 3, 1));
    const struct {
        const char* name;
        // When set, this date wins over the project's proposed handover; when empty, the sum
        // starts from the project's 1 March.
        std::optional<QDate> eventBaseline;
        qint64 claimed;
        qint64 agreed;
        // Empty when neither count is above zero, so the form shows no revised date instead of
        // repeating the baseline.
        std::optional<QDate> expected;
    } cases[] = {
        {"the project's handover and claimed days", std::nullopt, 10, 0, QDate(2026, 3, 11)},
        {"across the change of clocks", QDate(2026, 10, 20), 10, 0, QDate(2026, 10, 30)},
        {"no days claimed or agreed", std::nullopt, 0, 0, std::nullopt},
        {"the agreed days without claimed ones", std::nullopt, 0, 5, QDate(2026, 3, 6)},
        {"claimed days win over agreed ones", std::nullopt, 2, 5, QDate(2026, 3, 3)},
    };
    for (const auto& testCase : cases) {
        DelayEotEvent event;
        event.baselineHandoverDate = testCase.eventBaseline;
        event.daysClaimed = testCase.claimed;
        event.daysAgreed = testCase.agreed;
        EXPECT_EQ(shownRevisedHandover(event, project), testCase.expected) << testCase.name;
    }
    // Four claimed days have nothing to be added to when both the event and the project lack a
    // handover, so the result is empty.
    EXPECT_EQ(shownRevisedHandover(DelayEotEvent{.daysClaimed = 4}, projects::Project()), std::nullopt) << "without any handover";
}

TEST(FormalSubmissionTexts, olderEarlyWarningWordingOpensCleanedOrReplaced) {
    DelayEotEvent event;
    // The reference is picked out of free text and upper-cased, and the issue date and recipient
    // are kept. The loose "Photos." is dropped because the whole text is replaced by the standard
    // wording.
    event.evidenceSummary = QStringLiteral("Supporting notice: EWN ew-12   relied on.\nThe notice was issued 03/02/2026 to the Employer's Agent. Photos.");
    // Odd capitals check that the old phrase is matched whatever its case; the whole text goes,
    // including the part about the ceilings.
    event.programmeImpact = QStringLiteral("As The EWN Identified, the ceilings slipped.");
    event.actionRequired = QStringLiteral("Please confirm the client assessment of the time effect.");
    // Ordinary wording is kept, with its ends trimmed and inner runs of spaces and line breaks
    // reduced to one space.
    event.commercialNote = QStringLiteral("  Prolongation   costs\n to follow. ");
    EXPECT_EQ(eotSupportingEvidenceText(event),
              QStringLiteral("Early warning relied upon: EWN EW-12, issued 03/02/2026 to the Employer's Agent.\n"
                             "It is relied upon as the background notice; current supporting records should be listed here, including "
                             "site records, photos, correspondence, instructions, specialist records, certificates and programme records."));
    EXPECT_EQ(eotProgrammeImpactText(event), QString());
    EXPECT_EQ(eotMitigationActionText(event), QString());
    EXPECT_EQ(eotCommercialPositionText(event), QStringLiteral("Prolongation costs to follow."));

    // Old wording without a notice reference still gets replaced, but the "Early warning relied
    // upon" line is left out.
    event.evidenceSummary = QStringLiteral("Original matter notified: wet weather.");
    EXPECT_TRUE(eotSupportingEvidenceText(event).startsWith(QStringLiteral("It is relied upon"))) << "no notice named: one line";
    event.commercialNote = QStringLiteral("The early warning notice preserves position on cost.");
    EXPECT_EQ(eotCommercialPositionText(event), QString());
}

TEST(FormalSubmissionTexts, requiredFieldsAreNamedInTheFormsOrder) {
    // The submission type is not set here, so the empty result also relies on a new event already
    // having one.
    DelayEotEvent complete;
    complete.contractType = QStringLiteral("JCT");
    complete.reference = QStringLiteral("EOT-1");
    complete.title = QStringLiteral("Ceilings");
    complete.letterRecipient = QStringLiteral("CA");
    complete.noticeDate = QDate(2026, 5, 1);
    EXPECT_TRUE(missingRequiredSubmissionFields(complete).isEmpty());

    DelayEotEvent empty = complete;
    // Spaces and tabs count as missing just like cleared values, so all six fields are reported.
    empty.contractType = QStringLiteral("  ");
    empty.submissionType.clear();
    empty.reference = QStringLiteral("   ");
    empty.title.clear();
    empty.letterRecipient = QStringLiteral("\t");
    empty.noticeDate.reset();
    const QStringList all = missingRequiredSubmissionFields(empty);
    EXPECT_EQ(missingRequiredFieldsMessage(all),
              QStringLiteral("Complete the required fields: contract framework, submission type, reference, submission subject, "
                             "submitted / sent to, submission date."));
    // One missing field switches the message to the singular "field".
    EXPECT_EQ(missingRequiredFieldsMessage({QStringLiteral("reference")}), QStringLiteral("Complete the required field: reference."));
}

TEST(FormalSubmissionTexts, timesAndAmountsShowWithoutGroupingAndEmptyForZero) {
    // Zero gives an empty box, while other amounts get two decimals and no thousands separator:
    // 1234.5 becomes 1234.50.
    EXPECT_EQ(wholeNumberFieldText(0), QString());
    EXPECT_EQ(wholeNumberFieldText(1200), QStringLiteral("1200"));
    EXPECT_EQ(amountFieldText(0), QString());
    EXPECT_EQ(amountFieldText(1234.5), QStringLiteral("1234.50"));
}
