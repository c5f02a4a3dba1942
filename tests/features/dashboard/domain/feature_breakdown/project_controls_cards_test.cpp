// The Project Controls cards: the totals they take while the summary loads, and their figures.
#include "features/dashboard/domain/feature_breakdown/project_controls_cards.h"

#include "feature_breakdown_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::dashboard::breakdown_test;

namespace {
namespace CORVANE_UNIT_ID {

// Collects the headline of each card in card order, so one comparison covers the whole set.
QStringList cardValues(const QList<ProjectControlsCard>& cards) {
    QStringList values;
    for (const ProjectControlsCard& card : cards) {
        values.append(card.value);
    }
    return values;
}

// One row with two snags, one of them signed off: 2 in total and 1 outstanding. These differ from
// the stored totals used below, so a test can tell which source was taken.
DashboardFeatureSummary summaryWithSnags() {
    DashboardFeatureProjectRow row = breakdownRow("1", "Snagged");
    row.actionItems = {breakdownSnag("Pending"), breakdownSnag("Signed off")};
    return {{row}};
}

// The source depends on two things: whether the summary is still loading, and whether totals were
// stored. Stored totals are used only while loading.
TEST(ProjectControlsTotals, loadingShowsStoredTotalsElseLoadingHeadlinesOverTheRowsAtHand) {
    const FixedBreakdownToday today;
    // Fields not set here stay at zero, which is why the other headlines read 0.
    DashboardFeatureTotals stored;
    stored.actualProgress = 41;
    stored.outstandingSnags = 9;
    stored.snagItems = 12;

    const ProjectControlsTotals fromStore = projectControlsTotals(summaryWithSnags(), true, stored);
    EXPECT_FALSE(fromStore.loadingDisplay);
    const QList<ProjectControlsCard> storedCards = projectControlsCards(fromStore);
    EXPECT_EQ(cardValues(storedCards), QStringList({"41%", "0", "0", "0", "9", "0"}));
    EXPECT_EQ(storedCards[4].details[0], "12 total snag items");
    // Signed off is derived as total less outstanding: 12 - 9 = 3.
    EXPECT_EQ(storedCards[4].details[3], "3 signed off");

    // With nothing stored, only the headlines are replaced by Loading. The detail lines still use
    // the rows at hand, here 2 snags with 1 open.
    const ProjectControlsTotals noStore = projectControlsTotals(summaryWithSnags(), true, std::nullopt);
    EXPECT_TRUE(noStore.loadingDisplay);
    const QList<ProjectControlsCard> loadingCards = projectControlsCards(noStore);
    EXPECT_EQ(cardValues(loadingCards), QStringList(6, QStringLiteral("Loading")));
    EXPECT_EQ(loadingCards[4].details[0], "2 total snag items");
    EXPECT_EQ(loadingCards[4].details[2], "1 still open");

    // Once loaded the rows count, even with totals stored.
    const ProjectControlsTotals loaded = projectControlsTotals(summaryWithSnags(), false, stored);
    EXPECT_EQ(loaded.totals.outstandingSnags, 1);
    EXPECT_FALSE(loaded.loadingDisplay);
}

// An empty summary that has finished loading shows real zeros, not Loading. The last two lines of
// the defects card are fixed texts and carry no figure.
TEST(ProjectControlsCards, noRowsGiveZerosAndTheFixedDefectsLines) {
    const FixedBreakdownToday today;
    const QList<ProjectControlsCard> cards = projectControlsCards(projectControlsTotals({}, false, std::nullopt));
    // The titles below index all six cards, so a wrong count has to end the test first.
    ASSERT_EQ(cards.size(), 6);
    EXPECT_EQ(cardValues(cards), QStringList({"0%", "0", "0", "0", "0", "0"}));
    const QStringList titles = {cards[0].title, cards[1].title, cards[2].title, cards[3].title, cards[4].title, cards[5].title};
    EXPECT_EQ(titles, QStringList({"Programme", "Site Notes", "Project Event Register", "Site Records & Reports", "Snag List",
                                   "Defects"}));
    EXPECT_EQ(cards[0].details, QStringList({"0% planned progress", "0 live / next 7 day tasks", "0 overdue tasks",
                                             "0 critical tasks"}));
    EXPECT_EQ(cards[1].details[3], "0 open and within target");
    EXPECT_EQ(cards[5].details, QStringList({"0 outstanding defects", "0 overdue defects dates",
                                             "Retention releases due shortly are shown in Today's portfolio",
                                             "Open to review every defects date and stage"}));
    for (const ProjectControlsCard& card : cards) {
        EXPECT_EQ(card.details.size(), 4);
    }
}

// Open event records are early warnings plus open delays: 1200 + 34 = 1234, written without a
// comma, unlike the money texts. Within target is open less overdue actions: 5 - 2 = 3.
TEST(ProjectControlsCards, headlinesAddTheEventRecordsAndWriteLargeFiguresWithoutSeparators) {
    DashboardFeatureTotals totals;
    totals.earlyWarnings = 1200;
    totals.openDelays = 34;
    totals.openActions = 5;
    totals.overdueActions = 2;
    // Totals are passed in directly with the loading display off, so no rows or clock are
    // involved.
    const QList<ProjectControlsCard> cards = projectControlsCards({totals, false});
    EXPECT_EQ(cards[2].value, "1234");
    EXPECT_EQ(cards[2].caption, "open event records");
    EXPECT_EQ(cards[1].details[3], "3 open and within target");
}

} // namespace CORVANE_UNIT_ID
} // namespace
