// The dashboard's project rows as a user sees and clicks them: the cells of each status, the
// identity block, the status badge with and without the status action, the team lines, and the
// statement lines of a project with several financial statements.
#include "features/dashboard/presentation/rows/dashboard_financial_statement_row.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"
#include "features/dashboard/presentation/rows/project_team.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"

#include "shared/badges/preconstruction_workflow_row.h"
#include "shared/badges/status_badge.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::commercial::CommercialNamedStatementSummary;
using corvane::commercial::CommercialStatementSummary;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The parsed result is dereferenced unchecked, so the text must be a valid decimal number.
Money projectRowPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromUtf8(text));
}

// A project with every field the rows read, except that only the project manager is named, so the
// other team roles show as unallocated. Tests blank or replace single fields from here.
Project projectRowRecord(ProjectStatus status) {
    Project project;
    project.id = QStringLiteral("project-7");
    project.projectName = QStringLiteral("Harbour View Apartments");
    project.clientName = QStringLiteral("Northgate Homes");
    // The spaces around the number are deliberate: the row must show J-2207 without them.
    project.jobNumber = QStringLiteral(" J-2207 ");
    project.siteAddress = QStringLiteral("12 Quay Street, Bristol");
    project.status = status;
    project.projectStartDate = DateTime::parse(QStringLiteral("2026-02-02")).value();
    project.proposedHandoverDate = DateTime::parse(QStringLiteral("2026-11-30")).value();
    project.defectsEndDate = DateTime::parse(QStringLiteral("2027-06-30")).value();
    // This differs from the statement's contract sum of 400000, so a figure on screen tells which
    // of the two sources it came from.
    project.contractValue = projects::ProjectNumber(qint64(410000));
    project.retentionPercentage = projects::ProjectNumber(2.5);
    project.projectManagerName = QStringLiteral("Priya Shah");
    return project;
}

// The expected figures follow from these amounts. The agreed value is 400000 + 12000 = 412000,
// what is left to value is 412000 - 150000 = 262000, and the variation ratio is 12000 / 400000 =
// 3.0%.
CommercialStatementSummary projectRowSummary() {
    CommercialStatementSummary summary;
    summary.projectId = QStringLiteral("project-7");
    summary.contractSum = projectRowPounds("400000");
    summary.approvedMovement = projectRowPounds("12000");
    summary.pendingMovement = Money();
    summary.valuedToDate = projectRowPounds("150000");
    return summary;
}

// The titles of the row's stacks, left to right.
QStringList projectCellTitles(QWidget* row) {
    QStringList titles;
    const auto children = row->findChildren<QWidget*>();
    QList<QWidget*> stacks;
    for (QWidget* child : children) {
        // These three types make up the titled cells. The inline team line is not among them, so
        // tests check for it separately.
        if (qobject_cast<SmallStack*>(child) || qobject_cast<PairedStack*>(child) ||
            qobject_cast<ProjectTeamStack*>(child)) {
            stacks.append(child);
        }
    }
    // Child order need not match the order on screen, so the stacks are sorted by their left edge.
    // Positions are mapped to the row because the stacks may have different parents, and the row
    // must already be laid out or the edges mean nothing.
    std::sort(stacks.begin(), stacks.end(),
              [row](QWidget* a, QWidget* b) { return a->mapTo(row, QPoint()).x() < b->mapTo(row, QPoint()).x(); });
    for (QWidget* stack : stacks) {
        if (auto* small = qobject_cast<SmallStack*>(stack)) {
            titles.append(small->label());
        } else if (auto* paired = qobject_cast<PairedStack*>(stack)) {
            titles.append(paired->title());
        } else {
            // The team stack is listed under a fixed text instead of one read from the widget, so
            // a match on it proves the cell's presence and place but not its wording.
            titles.append(QStringLiteral("Project team"));
        }
    }
    return titles;
}

QString projectPairedValue(QWidget* row, const QString& title, int line) {
    for (auto* stack : row->findChildren<PairedStack*>()) {
        if (stack->title() == title) {
            return (line == 1 ? stack->firstLine() : stack->secondLine())->value();
        }
    }
    return QStringLiteral("<missing>");
}

QString projectSmallValue(QWidget* row, const QString& label) {
    for (auto* stack : row->findChildren<SmallStack*>()) {
        if (stack->label() == label) {
            return stack->value();
        }
    }
    return QStringLiteral("<missing>");
}

// Holds the last route opened and how many were opened, so a test can tell no call from one call
// and one from two.
struct ProjectRowRoute {
    QString location;
    std::any extra;
    int count = 0;
};

// The opener writes into the caller's record by reference, so the record must still be alive
// whenever the row is clicked.
DashboardRouteOpener recordProjectRoute(ProjectRowRoute& opened) {
    return [&opened](const QString& location, std::any extra) {
        opened.location = location;
        opened.extra = std::move(extra);
        ++opened.count;
    };
}

// A row laid out at a dashboard's width, shown.
template<typename Row>
Row* shownProjectRow(QWidget& host, Row* row, int width = 1640) {
    // The layout gives the row to the host, which deletes it, so callers pass a newly made row and
    // never delete it. The host gets 24 pixels more than the row's hinted height.
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(row);
    host.resize(width, row->sizeHint().height() + 24);
    host.show();
    // Lets the layout settle, since the callers read positions and widths or click straight after
    // this.
    QApplication::processEvents();
    return row;
}

TEST(DashboardProjectRow, eachStatusShowsItsOwnCells) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        ProjectStatus status;
        QStringList titles;
        bool inlineTeam;
        int nameLines;
        const char* shot;
    };
    // The team appears in three ways: as one inline line for active and defects projects, as a
    // stack for planned and completed ones, and not at all on hold. Only an active row lets the
    // project name run to two lines.
    const Case cases[] = {
        {ProjectStatus::Active,
         {"Programme", "Contract sum", "Variations", "Valuation", "Ratios"}, true, 2, "dashboard_project_row_active"},
        {ProjectStatus::Planned, {"Project team", "Start", "Handover", "Contract sum"}, false, 1,
         "dashboard_project_row_planned"},
        {ProjectStatus::OnHold, {"Start", "Handover", "Contract sum"}, false, 1, "dashboard_project_row_on_hold"},
        {ProjectStatus::DefectsPeriod, {"Commercial position", "Retention", "Retention release", "Snags open"}, true, 1,
         "dashboard_project_row_defects"},
        {ProjectStatus::Completed, {"Project team"}, false, 1, "dashboard_project_row_completed"},
    };
    for (const Case& row : cases) {
        // Each status gets its own host and record, so nothing laid out for one case can affect
        // the next.
        QWidget host;
        ProjectRowRoute opened;
        auto* projectRow = shownProjectRow(host, new DashboardProjectRow(projectRowRecord(row.status), projectRowSummary(), std::nullopt,
                                                                  QStringLiteral("Sam Lee"), recordProjectRoute(opened)));
        const QString status = projects::projectStatusLabel(row.status);
        // The comparison covers order as well as presence, because the titles come back sorted
        // from left to right.
        EXPECT_EQ(projectCellTitles(projectRow), row.titles) << status.toStdString();
        EXPECT_EQ(projectRow->findChildren<ProjectTeamInline*>().size(), row.inlineTeam ? 1 : 0) << status.toStdString();
        auto* name = projectRow->findChild<RowText*>(QStringLiteral("projectRowName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), QStringLiteral("Harbour View Apartments"));
        EXPECT_EQ(name->maxLines(), row.nameLines) << status.toStdString();
        EXPECT_EQ(projectRow->findChild<ElidedLabel*>(QStringLiteral("projectRowJobNumber"))->text(),
                  QStringLiteral("Job no. J-2207"));
        EXPECT_EQ(projectRow->findChild<ElidedLabel*>(QStringLiteral("projectRowAddress"))->text(),
                  QStringLiteral("12 Quay Street, Bristol"));
        EXPECT_EQ(projectRow->statusBadge()->text(), status);
        // The status cell has the same width in every status, so the badges line up down the list
        // whatever their text.
        EXPECT_EQ(projectRow->findChild<QWidget*>(QStringLiteral("projectRowStatusCell"))->width(), 150);
        corvane::testing::saveScreenshot(&host, QString::fromLatin1(row.shot));
    }
}

TEST(DashboardProjectRow, anActiveRowShowsItsCommercialFigures) {
    const corvane::testing::ZoneScope london("Europe/London");
    QWidget host;
    ProjectRowRoute opened;
    auto* row = shownProjectRow(host, new DashboardProjectRow(projectRowRecord(ProjectStatus::Active), projectRowSummary(), std::nullopt,
                                                       std::nullopt, recordProjectRoute(opened)));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Programme"), 1), QStringLiteral("2 Feb 2026"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Programme"), 2), QStringLiteral("30 Nov 2026"));
    // The contract sum comes from the statement's 400000, not from the 410000 recorded on the
    // project.
    EXPECT_EQ(projectSmallValue(row, QStringLiteral("Contract sum")), QStringLiteral("GBP 400,000.00"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Variations"), 1), QStringLiteral("+GBP 12,000.00"));
    // An amount of zero has no plus sign, unlike the approved movement above it.
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Variations"), 2), QStringLiteral("GBP 0.00"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Valuation"), 1), QStringLiteral("GBP 150,000.00"));
    // The second valuation line is what remains: 400000 + 12000 - 150000 = 262000.
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Valuation"), 2), QStringLiteral("GBP 262,000.00"));
    // The first ratio is the approved movement over the contract sum, 12000 / 400000. The second
    // is the project's own retention percentage, shown with two decimals.
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Ratios"), 1), QStringLiteral("3.0%"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Ratios"), 2), QStringLiteral("2.50%"));
    auto* team = row->findChild<ProjectTeamInline*>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->text(), QStringLiteral("AM Unallocated  ·  PM Priya Shah  ·  QS Unallocated"));
    // The ratios are the last cell of an active row, so the last line found is the retention line.
    // Adding a paired cell after them would make this pick the wrong one.
    auto* ratio = row->findChildren<PairedStackLine*>().constLast();
    EXPECT_EQ(ratio->toolTip(), QStringLiteral("Retention · 2.50%"));
}

TEST(DashboardProjectRow, aProjectWithoutFiguresShowsNotSetWhereNothingIsKnown) {
    Project project = projectRowRecord(ProjectStatus::Active);
    // A job number of nothing but spaces must be treated like a missing one and show TBC.
    project.jobNumber = QStringLiteral("   ");
    project.siteAddress.reset();
    project.contractValue.reset();
    project.retentionPercentage.reset();
    QWidget host;
    ProjectRowRoute opened;
    auto* row = shownProjectRow(host, new DashboardProjectRow(project, std::nullopt, std::nullopt, std::nullopt,
                                                       recordProjectRoute(opened)));
    EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("projectRowJobNumber"))->text(), QStringLiteral("Job no. TBC"));
    EXPECT_EQ(row->findChild<ElidedLabel*>(QStringLiteral("projectRowAddress"))->text(),
              QStringLiteral("No address recorded"));
    EXPECT_EQ(projectSmallValue(row, QStringLiteral("Contract sum")), QStringLiteral("Not set"));
    // With no statement the variations still read as zero, while the contract sum, the valuation
    // and the ratios read Not set.
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Variations"), 1), QStringLiteral("GBP 0.00"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Valuation"), 1), QStringLiteral("Not set"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Valuation"), 2), QStringLiteral("Not set"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Ratios"), 1), QStringLiteral("Not set"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Ratios"), 2), QStringLiteral("Not set"));
}

TEST(DashboardProjectRow, aDefectsRowShowsTheAgreedValueRetentionAndSnags) {
    const corvane::testing::ZoneScope london("Europe/London");
    Project project = projectRowRecord(ProjectStatus::DefectsPeriod);
    // Larger than the statement's agreed 412000, so the test can tell which of the two the row
    // used.
    project.purchaseOrderValue = projects::ProjectNumber(qint64(500000));
    DashboardFeatureProjectRow featureRow;
    featureRow.project = project;
    QWidget host;
    ProjectRowRoute opened;
    auto* row = shownProjectRow(host, new DashboardProjectRow(project, projectRowSummary(), featureRow, std::nullopt,
                                                       recordProjectRoute(opened)));
    // With a feature row present the purchase order value is the agreed value. That leaves 500000
    // - 150000 = 350000 to value, and a retention of 2.5% of 500000 = 12500.
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Commercial position"), 1), QStringLiteral("GBP 500,000.00"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Commercial position"), 2), QStringLiteral("GBP 350,000.00"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Retention"), 1), QStringLiteral("2.50%"));
    EXPECT_EQ(projectPairedValue(row, QStringLiteral("Retention"), 2), QStringLiteral("GBP 12,500.00"));
    EXPECT_EQ(projectSmallValue(row, QStringLiteral("Retention release")), QStringLiteral("30 Jun 2027"));
    // The feature row has no action items, so the count is a known zero. Without a feature row, as
    // below, the number is unknown and must read Not set instead.
    EXPECT_EQ(projectSmallValue(row, QStringLiteral("Snags open")), QStringLiteral("0"));

    QWidget withoutFeatures;
    auto* bare = shownProjectRow(withoutFeatures, new DashboardProjectRow(project, projectRowSummary(), std::nullopt, std::nullopt,
                                                                   recordProjectRoute(opened)));
    EXPECT_EQ(projectSmallValue(bare, QStringLiteral("Snags open")), QStringLiteral("Not set"));
    // Without the feature row the position falls back to the statement, 400000 + 12000 = 412000,
    // even though the project still has its purchase order value.
    EXPECT_EQ(projectPairedValue(bare, QStringLiteral("Commercial position"), 1), QStringLiteral("GBP 412,000.00"));
}

TEST(DashboardProjectRow, clickingTheCardOpensTheProjectAndTheBadgeRunsTheStatusAction) {
    QWidget host;
    ProjectRowRoute opened;
    int statusTaps = 0;
    auto* row = shownProjectRow(host, new DashboardProjectRow(projectRowRecord(ProjectStatus::Active), projectRowSummary(), std::nullopt,
                                                       std::nullopt, recordProjectRoute(opened), [&statusTaps] { ++statusTaps; }));
    EXPECT_EQ(row->statusBadge()->toolTip(), QStringLiteral("Change project status"));
    EXPECT_NE(row->statusBadge()->chevron(), nullptr);
    // The badge lies on the card, so its click must stop there: the status action runs once and
    // the project doesn't open.
    QTest::mouseClick(row->statusBadge(), Qt::LeftButton);
    EXPECT_EQ(statusTaps, 1);
    EXPECT_EQ(opened.count, 0);

    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 3, row->height() / 2));
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(opened.location, QStringLiteral("/projects/project-7"));
    // The pointer form of any_cast gives null on a wrong type, so the test stops here with a
    // failure and the value form on the next line can't throw.
    ASSERT_TRUE(std::any_cast<Project>(&opened.extra));
    EXPECT_EQ(std::any_cast<Project>(opened.extra).projectName, QStringLiteral("Harbour View Apartments"));
    auto* label = row->findChild<ElidedLabel*>(QStringLiteral("projectRowAddress"));
    // The address label has no action of its own, so its click must reach the card and raise the
    // count from one to two.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(opened.count, 2) << "a click on the texts opens the project too";
}

TEST(DashboardProjectRow, withoutTheStatusActionTheBadgeExplainsAndDoesNothing) {
    QWidget host;
    ProjectRowRoute opened;
    auto* row = shownProjectRow(host, new DashboardProjectRow(projectRowRecord(ProjectStatus::Planned), std::nullopt, std::nullopt,
                                                       std::nullopt, recordProjectRoute(opened)));
    EXPECT_EQ(row->statusBadge()->toolTip(),
              QStringLiteral("Admin or Manager access is required to change project status."));
    EXPECT_FALSE(row->statusBadge()->isTappable());
    EXPECT_EQ(row->statusBadge()->chevron(), nullptr);
    // Even without an action the badge keeps the click to itself. If it let the click through as
    // the address label does, the project would open.
    QTest::mouseClick(row->statusBadge(), Qt::LeftButton);
    EXPECT_EQ(opened.count, 0);
}

TEST(ProjectTeamStack, unallocatedNamesAreAmberAndEveryLineHasItsTooltip) {
    Project project = projectRowRecord(ProjectStatus::Planned);
    // A name of only spaces counts as no name, so the third line must read Unallocated in amber.
    project.quantitySurveyorName = QStringLiteral("  ");
    // The name passed in fills the first line and is shown without its outer spaces. The manager
    // and the surveyor on the next two lines come from the project.
    ProjectTeamStack team(project, QStringLiteral(" Sam Lee "));
    const auto lines = team.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]->value(), QStringLiteral("Sam Lee"));
    EXPECT_EQ(lines[0]->valueColour(), QColor::fromRgba(kRowDarkText));
    EXPECT_EQ(lines[1]->toolTip(), QStringLiteral("PM · Priya Shah"));
    EXPECT_EQ(lines[2]->value(), QStringLiteral("Unallocated"));
    EXPECT_EQ(lines[2]->valueColour(), QColor::fromRgba(kUnallocatedAmber));
}

TEST(SmallStack, aLongValueIsScaledDownNotCut) {
    QWidget host;
    auto* stack = new SmallStack(QStringLiteral("Contract sum"), QStringLiteral("GBP 123,456,789.00"), &host);
    // Far too narrow for the text at full size, which forces the label to shrink it. The tooltip
    // still gives the whole amount.
    stack->setFixedWidth(80);
    host.show();
    QApplication::processEvents();
    auto* value = stack->findChild<FittedValueLabel*>(QStringLiteral("smallStackValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_LT(value->scale(), 1.0);
    EXPECT_EQ(value->toolTip(), QStringLiteral("GBP 123,456,789.00"));
}

TEST(DashboardFinancialStatementRow, aStatementLineTakesItsFiguresFromTheStatement) {
    const corvane::testing::ZoneScope london("Europe/London");
    CommercialNamedStatementSummary first;
    first.name = QStringLiteral("Block A");
    first.authorisedValue = projectRowPounds("250000");
    first.approvedMovement = projectRowPounds("-5000");
    first.pendingMovement = projectRowPounds("2500");
    first.valuedToDate = projectRowPounds("100000");
    // The second statement starts as a copy and then has its authorised value, approved movement
    // and valuation cleared. The pending movement of 2500 stays from the first.
    CommercialNamedStatementSummary second = first;
    second.name = QStringLiteral("Block B");
    second.authorisedValue = Money();
    second.approvedMovement = Money();
    second.valuedToDate = Money();

    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    // With no spacing the rows touch, so the top border of the second is the only line between
    // them.
    layout->setSpacing(0);
    // The last argument asks for the top border: the first line goes without it and the one after
    // it has it.
    auto* firstRow = new DashboardFinancialStatementRow(projectRowRecord(ProjectStatus::Active), first, std::nullopt,
                                                        QStringLiteral("Sam Lee"), false);
    auto* secondRow = new DashboardFinancialStatementRow(projectRowRecord(ProjectStatus::Active), second, std::nullopt,
                                                         QStringLiteral("Sam Lee"), true);
    layout->addWidget(firstRow);
    layout->addWidget(secondRow);
    host.resize(1500, 200);
    host.show();
    QApplication::processEvents();

    EXPECT_GE(firstRow->height(), 86);
    EXPECT_FALSE(firstRow->hasTopBorder());
    EXPECT_TRUE(secondRow->hasTopBorder());
    // A statement line begins with the statement's name and shows the team as a stack, where the
    // project row of an active project uses the inline line.
    EXPECT_EQ(projectCellTitles(firstRow), (QStringList{"Financial statement", "Project team", "Programme", "Contract sum",
                                                 "Variations", "Valuation", "Ratios"}));
    EXPECT_EQ(projectSmallValue(firstRow, QStringLiteral("Financial statement")), QStringLiteral("Block A"));
    // The figures come from the statement and not from the project's contract value of 410000.
    EXPECT_EQ(projectSmallValue(firstRow, QStringLiteral("Contract sum")), QStringLiteral("GBP 250,000.00"));
    EXPECT_EQ(projectPairedValue(firstRow, QStringLiteral("Variations"), 1), QStringLiteral("-GBP 5,000.00"));
    EXPECT_EQ(projectPairedValue(firstRow, QStringLiteral("Variations"), 2), QStringLiteral("+GBP 2,500.00"));
    // The agreed value is 250000 - 5000 = 245000, and taking off the 100000 valued so far leaves
    // 145000.
    EXPECT_EQ(projectPairedValue(firstRow, QStringLiteral("Valuation"), 2), QStringLiteral("GBP 145,000.00"));
    // A negative movement keeps its sign in the ratio: -5000 / 250000 = -2.0%.
    EXPECT_EQ(projectPairedValue(firstRow, QStringLiteral("Ratios"), 1), QStringLiteral("-2.0%"));
    // The second statement's contract sum is zero, so there is nothing to divide by and the ratio
    // must read Not set. Its zero valuation is shown the same way.
    EXPECT_EQ(projectPairedValue(secondRow, QStringLiteral("Ratios"), 1), QStringLiteral("Not set"));
    EXPECT_EQ(projectPairedValue(secondRow, QStringLiteral("Valuation"), 1), QStringLiteral("Not set"));
    corvane::testing::saveScreenshot(&host, QStringLiteral("dashboard_financial_statement_rows"));

    QWidget defectsHost;
    auto* defects = shownProjectRow(defectsHost, new DashboardFinancialStatementRow(projectRowRecord(ProjectStatus::DefectsPeriod),
                                                                             first, std::nullopt, std::nullopt, false));
    // In the defects period the statement line also ends with the start and handover cells, which
    // the project row of the same status doesn't show.
    EXPECT_EQ(projectCellTitles(defects), (QStringList{"Financial statement", "Project team", "Commercial position", "Retention",
                                                "Retention release", "Snags open", "Start", "Handover"}));
    // This project has no purchase order value, so the position is the statement's 250000 - 5000 =
    // 245000. Retention is 2.5% of that, 6125.
    EXPECT_EQ(projectPairedValue(defects, QStringLiteral("Commercial position"), 1), QStringLiteral("GBP 245,000.00"));
    EXPECT_EQ(projectPairedValue(defects, QStringLiteral("Retention"), 2), QStringLiteral("GBP 6,125.00"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
