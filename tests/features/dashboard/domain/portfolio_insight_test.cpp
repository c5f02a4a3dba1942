// The members' portfolio insight figures: status and value rings, client groups, compact money,
// the statement snapshot and the drawings' geometry, each against values worked out by hand.
#include "features/dashboard/domain/portfolio_insight.h"

#include <gtest/gtest.h>

#include <numbers>

namespace corvane::dashboard {
namespace {

using namespace Qt::Literals::StringLiterals;
using projects::Project;
using projects::ProjectStatus;

// Builds small projects and statement summaries in memory, passes them to the dashboard's
// portfolio functions and compares what comes back. Ring segments are flattened by segmentTexts
// into "label=value" strings, so one list comparison checks order, labels, values and that nothing
// extra was returned. Rectangles go through expectRect, which allows a small tolerance because the
// coordinates come from floating-point arithmetic. Each test creates its own data, so no state
// passes between them and they can run in any order.
Project insightProject(const QString& name, std::optional<QString> client,
                       ProjectStatus status = ProjectStatus::Active) {
    Project project;
    // The name doubles as the id, so projects that a test later tells apart by id need different
    // names.
    project.id = name;
    project.projectName = name;
    project.clientName = client;
    project.status = status;
    return project;
}

// The index is appended to the client name, so "Echo" with a count of 1 gives the project "Echo0".
// Ids stay unique as long as the client names in a test differ.
QList<Project> clientProjects(const QString& client, int count) {
    QList<Project> projects;
    for (int i = 0; i < count; ++i) {
        projects << insightProject(client + QString::number(i), client);
    }
    return projects;
}

// Colours are left out of the text, so a test that cares about them has to check them separately.
QStringList segmentTexts(const std::vector<DonutSegment>& segments) {
    QStringList texts;
    for (const DonutSegment& segment : segments) {
        texts << segment.label + u'=' + QString::number(segment.value);
    }
    return texts;
}

TEST(PortfolioInsight, fourNamedClientsThenTheRestAsOtherClients) {
    QList<Project> projects;
    // The clients arrive as 1, 2, 5, 3, 4 projects, so the descending order expected below can
    // only come from the grouping, not from the input.
    projects << clientProjects(u"Echo"_s, 1) << clientProjects(u"Delta"_s, 2) << clientProjects(u"Alpha"_s, 5)
             << clientProjects(u"Charlie"_s, 3) << clientProjects(u"Bravo"_s, 4);
    // Odd indexes get a client of two spaces (three projects) and even ones no client at all
    // (four). Both kinds must fall into the same group: five named clients and one unnamed group
    // make the six expected.
    for (int i = 0; i < 7; ++i) {
        projects << insightProject(u"Loose"_s + QString::number(i),
                                   i % 2 ? std::optional<QString>(u"  "_s) : std::nullopt);
    }
    const std::vector<ClientProjectBucket> groups = projectsByClient(projects);
    ASSERT_EQ(groups.size(), 6u);
    // This group holds 7 projects against Alpha's 5, so sorting by size alone would put it first.
    EXPECT_EQ(groups.back().clientName, u"No client recorded"_s) << "last whatever its size";
    const std::vector<DonutSegment> segments = clientChartSegments(projects);
    // The four largest named clients keep their own slice. Echo's 1 and the 7 without a client
    // merge into 8, which still comes last although it is the largest; 5 + 4 + 3 + 2 + 8 accounts
    // for all 22 projects.
    EXPECT_EQ(segmentTexts(segments),
              (QStringList{u"Alpha=5"_s, u"Bravo=4"_s, u"Charlie=3"_s, u"Delta=2"_s, u"Other clients=8"_s}));
    EXPECT_EQ(segments[0].colour, 0xFF6C63FFu);
    EXPECT_EQ(segments[3].colour, 0xFFF59E0Bu);
    EXPECT_EQ(segments[4].colour, 0xFF94A3B8u);
}

TEST(PortfolioInsight, equalGroupsGoByNameAndNamesMatchTrimmedButCaseExact) {
    QList<Project> projects;
    // Three groups of two tie on size, and none is entered in its alphabetical place, so only the
    // name can decide the order. The ten projects without a client outnumber them and still come
    // last.
    projects << clientProjects(u"Mason"_s, 2) << clientProjects(u"Baker"_s, 2)
             << clientProjects(u"Carter"_s, 2);
    for (int i = 0; i < 10; ++i) {
        projects << insightProject(u"None"_s + QString::number(i), std::nullopt);
    }
    QStringList order;
    for (const ClientProjectBucket& group : projectsByClient(projects)) {
        order << group.clientName;
    }
    EXPECT_EQ(order, (QStringList{u"Baker"_s, u"Carter"_s, u"Mason"_s, u"No client recorded"_s}));

    // " Acme " and "Acme" trim to the same name and form a group of two, while "ACME" stays a
    // group of one. Size is compared before name: by character code "ACME" would sort ahead of
    // "Acme".
    const QList<Project> spelled{insightProject(u"b"_s, u" Acme "_s), insightProject(u"A"_s, u"Acme"_s),
                                 insightProject(u"c"_s, u"ACME"_s)};
    const std::vector<ClientProjectBucket> groups = projectsByClient(spelled);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].clientName, u"Acme"_s);
    ASSERT_EQ(groups[0].projects.size(), 2);
    EXPECT_EQ(groups[0].projects[0].projectName, u"A"_s) << "capitals first";
    EXPECT_EQ(groups[1].clientName, u"ACME"_s);
}

TEST(PortfolioInsight, statusAndValueRingsDropEmptySegments) {
    const QList<Project> projects{insightProject(u"a"_s, {}, ProjectStatus::Completed),
                                  insightProject(u"b"_s, {}),
                                  insightProject(u"c"_s, {}, ProjectStatus::Completed),
                                  insightProject(u"d"_s, {}, ProjectStatus::Planned),
                                  insightProject(u"e"_s, {}, ProjectStatus::OnHold)};
    // There is no project in its defects period, so that segment is missing rather than shown as
    // 0. The order is that of the statuses, not of the input, which starts with a completed
    // project.
    EXPECT_EQ(segmentTexts(statusCountSegments(projects)),
              (QStringList{u"Pre-start=1"_s, u"Active=1"_s, u"On-Hold=1"_s, u"Completed=2"_s}));
    CommercialPortfolioSummary summary;
    for (const Project& project : projects) {
        commercial::CommercialStatementSummary one;
        one.projectId = project.id;
        one.projectStatus = project.status;
        // Only "d", the pre-start project, gets a negative contract sum; the other four have 1000
        // each.
        one.contractSum = project.id == u"d"_s ? *Money::fromPounds(-100) : *Money::fromPounds(1000);
        summary.summaries.push_back(one);
    }
    // Of the five projects only "b" (active) and "d" (pre-start) are kept; the two completed ones
    // and the one on hold drop out.
    const CommercialPortfolioSummary live = liveCommercialSummary(projects, summary);
    ASSERT_EQ(live.summaries.size(), 2u) << "pre-start, active and defects only";
    EXPECT_EQ(segmentTexts(valueByStatusSegments(live)), (QStringList{u"Active=1000"_s}))
        << "a negative sum vanishes";
    // The summary still holds the active row of "b" worth 1000, but "b" is not in the list passed
    // in, so its row must not count. The result depends on the given projects as well as on the
    // status.
    const QList<Project> closed{projects[0], projects[4]};
    EXPECT_TRUE(valueByStatusSegments(liveCommercialSummary(closed, summary)).empty());
}

TEST(PortfolioInsight, compactMoneyAndNumbers) {
    // The unit is chosen from the size before rounding: 999,999 stays in thousands and reads
    // £1000k, and 999.5 reads £1000, not £1k. Negative values choose it by magnitude, so -1,500 is
    // in thousands, and -0.4 rounds to £0 without a minus sign.
    const struct {
        double value;
        // Halves round away from zero, so -1.5 becomes -2. 1,005,000 must give 1.01 although 1.005
        // is stored as a double slightly below that value, which plain two-decimal formatting
        // would turn into 1.00.
        QString compact;
        // The precise form has one decimal for thousands and three for millions, where the compact
        // form has none and two; below a thousand the two agree.
        QString precise;
    } cases[] = {
        {999'999, u"£1000k"_s, u"£1000.0k"_s},
        {1'234'567, u"£1.23m"_s, u"£1.235m"_s},
        {999.5, u"£1000"_s, u"£1000"_s},
        {999.95, u"£1000"_s, u"£1000"_s},
        {999'950, u"£1000k"_s, u"£1000.0k"_s},
        {-1'500, u"£-2k"_s, u"£-1.5k"_s},
        {0, u"£0"_s, u"£0"_s},
        {1'005'000, u"£1.01m"_s, u"£1.005m"_s},
        {-0.4, u"£0"_s, u"£0"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compactMoney(c.value), c.compact) << c.value;
        EXPECT_EQ(compactMoneyPrecise(c.value), c.precise) << c.value;
    }
    EXPECT_EQ(compactNumber(3), u"3"_s);
    EXPECT_EQ(compactNumber(2.5), u"2.5"_s);
}

TEST(PortfolioInsight, snapshotFiguresAndImpacts) {
    // 800 + 40 gives 840 approved, and the pending -16 brings the potential final to 824. The
    // scale takes the largest of the levels, here the approved one rather than the last.
    SnapshotFigures figures = snapshotFigures({}, 800, 40, -16);
    EXPECT_EQ(figures.approved, 840);
    EXPECT_EQ(figures.potentialFinal, 824);
    EXPECT_EQ(figures.scaleMaximum, 840);
    // The percentage is the move over the base passed in: 40 / 800 is 5 %, and -16 / 840 is
    // -1.904…, shown as -1.90. Zero carries no sign, and a base of 0 gives a text instead of a
    // division.
    EXPECT_EQ(impactText(40, 800), u"+5.00% impact"_s);
    EXPECT_EQ(impactText(-16, 840), u"-1.90% impact"_s);
    EXPECT_EQ(impactText(0, 800), u"0.00% impact"_s);
    EXPECT_EQ(impactText(40, 0), u"Impact not set"_s);

    commercial::CommercialStatementSummary invoiced;
    invoiced.valuedToDate = *Money::fromPounds(50000);
    // 50,000 valued against 1,000 approved is 5000 %, so the percentage stops at 999 while the
    // scale keeps the full 50,000. The default summary beside it adds nothing.
    figures = snapshotFigures({invoiced, commercial::CommercialStatementSummary()}, 1000, 0, 0);
    EXPECT_EQ(figures.invoicedPercent, 999) << "capped";
    EXPECT_EQ(figures.scaleMaximum, 50000);
    // 1000 - 1000 leaves 0 approved, so the percentage must not be worked out by dividing.
    figures = snapshotFigures({invoiced}, 1000, -1000, 0);
    EXPECT_EQ(figures.invoicedPercent, 0) << "nothing approved";
    invoiced.valuedToDate = *Money::fromPounds(-200);
    // -200 of 1000 would be -20 %; the percentage stops at 0 but the net figure keeps its sign.
    figures = snapshotFigures({invoiced}, 1000, 0, 0);
    EXPECT_EQ(figures.invoicedPercent, 0);
    EXPECT_EQ(figures.netInvoiced, -200);
    figures = snapshotFigures({}, 0, 0, 0);
    // The least scale is 1, so dividing by it stays defined when every figure is 0.
    EXPECT_EQ(figures.scaleMaximum, 1);
    EXPECT_EQ(figures.invoicedPercent, 0);
}

// A failure is reported at these lines and not at the caller's, so the text passed in is what
// tells which rectangle was wrong.
void expectRect(const QRectF& actual, QRectF expected, const char* what) {
    EXPECT_NEAR(actual.left(), expected.left(), 1e-6) << what;
    EXPECT_NEAR(actual.top(), expected.top(), 1e-6) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-6) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-6) << what;
}

TEST(PortfolioInsight, bridgeGeometryMatchesTheHandWorkedLevels) {
    // 200 × 82: plot height 69, bars 21 wide at 22, 74, 126 and 178; hi 840, range 840.
    const BridgeGeometry geometry = bridgeGeometry(QSizeF(200, 82), 800, 40, -16);
    // Maps a money level to a height on the drawing, larger values being nearer the top: 840 lands
    // at 5, 824 at about 6.31, 800 at about 8.29 and 0 at 74.
    const auto y = [](double v) {
        return (840 - v) / 840 * 69 + 5;
    };
    EXPECT_EQ(geometry.lo, 0);
    EXPECT_EQ(geometry.hi, 840);
    EXPECT_NEAR(geometry.zeroLineY, 74, 1e-9);
    ASSERT_EQ(geometry.bars.size(), 4u);
    // The left edge is the bar's centre less half its width, 22 - 10.5 = 11.5, and the width is
    // 10.5 % of 200.
    expectRect(geometry.bars[0].rect, QRectF(11.5, y(800), 21, y(0) - y(800)), "contract from 0");
    expectRect(geometry.bars[1].rect, QRectF(63.5, 5, 21, 8), "approved: 3.3 high, at least 8");
    expectRect(geometry.bars[2].rect, QRectF(115.5, 5, 21, 8), "pending: from 840 down to 824, at least 8");
    expectRect(geometry.bars[3].rect, QRectF(167.5, y(824), 21, y(0) - y(824)), "potential from 0");
    EXPECT_EQ(geometry.bars[1].colour, 0xFF20C7F4u);
    EXPECT_EQ(geometry.bars[2].colour, 0xFFEF4444u) << "a negative pending move is red";
    ASSERT_EQ(geometry.connectors.size(), 3u);
    // Connectors run from one bar's right edge (11.5 + 21 = 32.5) to the next one's left, at the
    // true level. The last sits at about 6.31, although the pending bar it leaves is stretched
    // down to 13.
    EXPECT_EQ(geometry.connectors[0], QLineF(32.5, y(800), 63.5, y(800)));
    EXPECT_EQ(geometry.connectors[1], QLineF(84.5, y(840), 115.5, y(840)));
    EXPECT_EQ(geometry.connectors[2], QLineF(136.5, y(824), 167.5, y(824)));

    // Nothing at all: the range falls back to 1 and every bar takes its least height at the zero line.
    const BridgeGeometry none = bridgeGeometry(QSizeF(400, 82), 0, 0, 0);
    EXPECT_EQ(none.range, 1);
    EXPECT_NEAR(none.zeroLineY, 5, 1e-9);
    // The contract and potential bars have a least height of 4, the two moves between them 8.
    const double heights[] = {4, 8, 8, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(none.bars[i].rect.top(), 5, 1e-9) << i;
        EXPECT_NEAR(none.bars[i].rect.height(), heights[i], 1e-9) << i;
        EXPECT_NEAR(none.bars[i].rect.width(), 34, 1e-9) << "10.5 % of 400 is capped at 34";
    }
}

TEST(PortfolioInsight, ringArcsStartAtTheTopAndLeaveAGapAfterEachSlice) {
    constexpr double pi = std::numbers::pi;
    std::vector<DonutArc> arcs = donutArcs(QSizeF(116, 116), {{u"One"_s, 5, 0xFF123456}}, false);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].strokeWidth, 17.4, 1e-9);
    // The stroke is 15 % of 116, so the rectangle starts at 17.4 / 2 = 8.7 and is 116 - 17.4 =
    // 98.6 wide, which keeps the whole stroke inside the drawing.
    expectRect(arcs[0].rect, QRectF(8.7, 8.7, 98.6, 98.6), "inset by half the stroke");
    EXPECT_NEAR(arcs[0].startRadians, -pi / 2, 1e-12);
    EXPECT_NEAR(arcs[0].sweepRadians, 2 * pi - 0.04, 1e-12) << "a single slice leaves the gap at the top";
    EXPECT_EQ(arcs[0].opacity, 0.92);

    // The absolute values total 4, so the slices take a quarter, three quarters and nothing. The
    // second starts at -π/2 + π/2 = 0: the 0.04 gap shortens a sweep but does not move the next
    // start. The zero slice still gets an arc, so arcs and segments keep the same indexes.
    arcs = donutArcs(QSizeF(100, 100), {{u"a"_s, 1, 1}, {u"b"_s, -3, 2}, {u"c"_s, 0, 3}}, false);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_NEAR(arcs[0].sweepRadians, pi / 2 - 0.04, 1e-12);
    EXPECT_NEAR(arcs[1].startRadians, 0, 1e-12);
    EXPECT_NEAR(arcs[1].sweepRadians, 3 * pi / 2 - 0.04, 1e-12) << "by absolute value";
    EXPECT_NEAR(arcs[2].sweepRadians, 0, 1e-12) << "never below 0";

    arcs = donutArcs(QSizeF(116, 116), {emptyDonutSegment()}, true);
    EXPECT_EQ(arcs[0].opacity, 0.18);
    EXPECT_EQ(arcs[0].colour, 0xFF475467u);
    // With a total of 0 each share would be 0 / 0; the sweep must come out as exactly 0, not as a
    // NaN.
    EXPECT_EQ(donutArcs(QSizeF(116, 116), {{u"z"_s, 0, 1}}, false)[0].sweepRadians, 0) << "a zero total";
}

TEST(PortfolioInsight, commercialGroupsFollowStatusOrderAndNames) {
    std::vector<commercial::CommercialStatementSummary> summaries;
    // The completed row comes first and "beta" before "Alpha", so both the bucket order and the
    // row order differ from the input. Only statuses that have rows get a bucket.
    for (const auto& [name, status] :
         {std::pair{u"zeta"_s, ProjectStatus::Completed}, std::pair{u"beta"_s, ProjectStatus::Active},
          std::pair{u"Alpha"_s, ProjectStatus::Active}}) {
        commercial::CommercialStatementSummary one;
        one.projectName = name;
        one.projectStatus = status;
        summaries.push_back(one);
    }
    const std::vector<FinancialStatusBucket> buckets = financialRowsByStatus(summaries);
    ASSERT_EQ(buckets.size(), 2u);
    EXPECT_EQ(buckets[0].status, ProjectStatus::Active);
    EXPECT_EQ(buckets[0].rows[0].projectName, u"Alpha"_s);
    EXPECT_EQ(buckets[0].rows[1].projectName, u"beta"_s);
    EXPECT_EQ(buckets[1].status, ProjectStatus::Completed);
    EXPECT_TRUE(financialRowsByStatus({}).empty());
}

} // namespace
} // namespace corvane::dashboard
