/*
 * Checks the rules behind a lead's dossier: its delivery window and capacity warning, the tile
 * layout and fit ring, and the words and links used to search for people and companies. The window
 * takes its start from the lead and its peak load from the dossier's capacity signals, and that
 * peak then decides the programme check. Most cases sit on either side of a threshold, so moving a
 * limit or changing its inclusive comparison breaks a test.
 */
#include "features/preconstruction/domain/lead_dossier_rules.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

TEST(LeadDossierRulesTest, theDeliveryWindowCountsCalendarDaysAcrossTheClockChange) {
    const corvane::testing::ZoneScope london("Europe/London");
    IntelligenceOpportunity lead;
    lead.projectType = QStringLiteral("Store rollout");
    lead.expectedStart = DateTime::fromDate(QDate(2026, 9, 1));
    // With no capacity signals in the dossier there is no peak, and the check asks for a review in
    // amber instead of reporting free capacity.
    const LeadProgrammeWindow window = leadProgrammeWindow(lead, OpportunityDossier{});
    EXPECT_EQ(window.weeks, 12);
    EXPECT_EQ(window.start, QDate(2026, 9, 1));
    // Twelve weeks are 84 days with the start day counted, so the last day is 83 days after 1
    // September. The clocks go back in October; adding elapsed seconds to local midnight would
    // land at 23:00 on 22 November.
    EXPECT_EQ(window.completion, QDate(2026, 11, 23));
    EXPECT_FALSE(window.peak);
    EXPECT_EQ(window.check.text, QStringLiteral("Programme review required"));
    EXPECT_EQ(window.check.tone, ProgrammeCheckTone::amber);

    OpportunityDossier dossier;
    dossier.capacitySignals = {{QStringLiteral("Site managers"), 0.6, {}, {}},
                               {QStringLiteral("Joinery"), 0.86, {}, {}}};
    // The peak is the higher of the two signals, not their average.
    EXPECT_EQ(leadProgrammeWindow(lead, dossier).peak, 0.86);
}

TEST(LeadDossierRulesTest, theProgrammeCheckAndCapacityReadAtTheirThresholds) {
    struct Case {
        double peak;
        const char* text;
        ProgrammeCheckTone tone;
    };
    // Both limits are inclusive: 0.85 is already pressure and 0.75 already needs coordination. The
    // lower limit changes only the text, as the tone stays green on both sides of it.
    const Case cases[] = {
        {0.85, "Capacity pressure identified", ProgrammeCheckTone::red},
        {0.84, "Capacity available with coordination", ProgrammeCheckTone::green},
        {0.75, "Capacity available with coordination", ProgrammeCheckTone::green},
        {0.7499, "Capacity available", ProgrammeCheckTone::green},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programmeCheck(c.peak).text, QString::fromLatin1(c.text)) << c.peak;
        EXPECT_EQ(programmeCheck(c.peak).tone, c.tone) << c.peak;
    }
    EXPECT_TRUE(capacityUnderPressure(0.85));
    EXPECT_FALSE(capacityUnderPressure(0.84));
    // Halves round up: 82.5 gives 83, where rounding to the even number would give 82. The 1.004
    // case reaches 100 by rounding, so it does not show a cap.
    EXPECT_EQ(capacityPercent(0.825), 83);
    EXPECT_EQ(capacityPercent(0.815), 82);
    EXPECT_EQ(capacityPercent(0.0), 0);
    EXPECT_EQ(capacityPercent(1.004), 100);
}

TEST(LeadDossierRulesTest, tilesRingAndPracticesFollowTheirRules) {
    // The arguments are the width, the width at which the wide layout starts, and the tile counts
    // for wide and narrow. The limit itself already counts as wide.
    EXPECT_EQ(dossierTilesPerRow(759, 760, 4, 2), 2);
    EXPECT_EQ(dossierTilesPerRow(760, 760, 4, 2), 4);
    EXPECT_EQ(dossierTilesPerRow(849, 850, 3, 1), 1);
    EXPECT_EQ(dossierTilesPerRow(850, 850, 3, 1), 3);
    EXPECT_EQ(dossierTilesPerRow(519, 520, 2, 1), 1);
    EXPECT_EQ(dossierTilesPerRow(520, 520, 2, 1), 2);
    // Gaps are taken off before dividing, and the result is rounded down: (760 - 30) / 4 is 182.5,
    // giving 182. At 183 the four tiles and three gaps would need 762 and overflow the row.
    EXPECT_EQ(dossierTileWidth(760, 4, 10), 182);
    EXPECT_EQ(dossierTileWidth(850, 3, 10), 276);
    EXPECT_EQ(dossierTileWidth(520, 2, 8), 256);
    EXPECT_FALSE(fitRingIsGreen(89));
    EXPECT_TRUE(fitRingIsGreen(90));
    EXPECT_TRUE(fitRingIsGreen(104)) << "the score is not clamped";

    EXPECT_FALSE(isKnownPractice(QStringLiteral("Not yet confirmed")));
    EXPECT_FALSE(isKnownPractice(QStringLiteral("To be confirmed")));
    // Only certain placeholder texts count as unknown. "Not verified" resembles them but is
    // treated as a name.
    EXPECT_TRUE(isKnownPractice(QStringLiteral("Not verified")));
    EXPECT_TRUE(isKnownPractice(QStringLiteral("Hollis Partnership")));
}

TEST(LeadDossierRulesTest, searchesUseTheirWordsAndEncodeThem) {
    IntelligenceContact named{QStringLiteral("Mira Holt"),
                              QStringLiteral("Estates director"),
                              QStringLiteral("Alder & Co"),
                              {},
                              {},
                              {},
                              {},
                              {},
                              {}};
    EXPECT_EQ(peopleSearchWords(named), QStringLiteral("Mira Holt Alder & Co"));
    IntelligenceContact unverified = named;
    unverified.name = QStringLiteral("Contact not yet verified");
    // The placeholder name would be useless as a search word, so the contact's role takes its
    // place beside the company.
    EXPECT_EQ(peopleSearchWords(unverified), QStringLiteral("Estates director Alder & Co"));

    IntelligenceOpportunity lead;
    lead.sector = QStringLiteral("Healthcare");
    lead.address = QStringLiteral("Riverside, Leeds");
    EXPECT_EQ(companySearchWords(QStringLiteral("PQS / COST CONSULTANT"),
                                 QStringLiteral("Hollis Partnership"), lead),
              QStringLiteral("Hollis Partnership PQS / COST CONSULTANT"));
    // Without a known practice the search falls back to sector, role and address. A blank name
    // takes the same path as the placeholder.
    EXPECT_EQ(
        companySearchWords(QStringLiteral("ARCHITECTURAL PRACTICE"), QStringLiteral("To be confirmed"), lead),
        QStringLiteral("Healthcare ARCHITECTURAL PRACTICE Riverside, Leeds"));
    EXPECT_EQ(companySearchWords(QStringLiteral("ARCHITECTURAL PRACTICE"), QStringLiteral("  "), lead),
              QStringLiteral("Healthcare ARCHITECTURAL PRACTICE Riverside, Leeds"));

    // The flag picks people or companies. The ampersand must be encoded, or it would end the
    // keywords parameter and lose "Co"; in the next case a bare # would cut off the rest as a
    // fragment.
    EXPECT_EQ(professionalNetworkSearchUrl(QStringLiteral("www.linkedin.com"), false,
                                           QStringLiteral("Mira Holt Alder & Co"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral(
                  "https://www.linkedin.com/search/results/people/?keywords=Mira%20Holt%20Alder%20%26%20Co"));
    EXPECT_EQ(
        professionalNetworkSearchUrl(QStringLiteral("www.linkedin.com"), true,
                                     QStringLiteral("Healthcare #1 a+b/c"))
            .toString(QUrl::FullyEncoded),
        QStringLiteral(
            "https://www.linkedin.com/search/results/companies/?keywords=Healthcare%20%231%20a%2Bb%2Fc"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
