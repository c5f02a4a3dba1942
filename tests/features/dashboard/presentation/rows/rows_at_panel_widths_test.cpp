// The dashboard's project and tender rows at each width the Projects panel is shown at on a
// desktop (1,750, 1,200 and 860 pixels): every text of every row reads whole, nothing reaches
// past the row, and the row never pushes the panel wider than its place.
#include "features/dashboard/presentation/rows/dashboard_financial_statement_row.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"
#include "features/dashboard/presentation/rows/preconstruction_tender_row.h"
#include "features/dashboard/presentation/rows/project_team.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/tender_blocks.h"

#include "core/state/provider_container.h"
#include "support/fake_clock.h"
#include "support/layout_fit.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::dashboard;
using corvane::preconstruction::PreconstructionTenderSummary;
using corvane::projects::Project;
using corvane::projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// The wraps arrays below are indexed in step with this list, so its order and its length of three
// must match theirs.
const int kPanelWidthsOnDesktops[] = {1750, 1200, 860};

// The widths of the row's figure cells, left to right: the columns its stacks and blocks sit in.
QList<int> panelWidthCellWidths(QWidget* row) {
    // A cell is the parent of a figure widget. Figures are recognised by type, except the latest
    // follow-up, which goes by its object name. A parent that holds several figures is added once,
    // so the result has one width per cell.
    QList<QWidget*> cells;
    for (QWidget* child : row->findChildren<QWidget*>()) {
        const bool figure = qobject_cast<SmallStack*>(child) || qobject_cast<PairedStack*>(child) ||
                            qobject_cast<ProjectTeamStack*>(child) || qobject_cast<TenderReturnStack*>(child) ||
                            qobject_cast<SubmittedTenderValueStack*>(child) || qobject_cast<TenderMeterStack*>(child) ||
                            child->objectName() == QLatin1String("tenderLatestFollowUp");
        if (figure && !cells.contains(child->parentWidget())) {
            cells.append(child->parentWidget());
        }
    }
    // Line by line (cells of one line overlap in height), then left to right.
    std::sort(cells.begin(), cells.end(), [row](QWidget* a, QWidget* b) {
        // Both rectangles are mapped into the row's coordinates, since positions relative to
        // different parents can't be compared. QRect::bottom() is the last pixel inside, so a cell
        // 40 px high at top 0 ends at 39, and one starting at 40 counts as the next line.
        const QRect first(a->mapTo(row, QPoint()), a->size());
        const QRect second(b->mapTo(row, QPoint()), b->size());
        if (first.bottom() < second.top() || second.bottom() < first.top()) {
            return first.top() < second.top();
        }
        return first.left() < second.left();
    });
    QList<int> widths;
    for (QWidget* cell : cells) {
        widths.append(cell->width());
    }
    return widths;
}

DateTime panelWidthTime(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

Project panelWidthProject(ProjectStatus status) {
    Project project;
    project.id = QStringLiteral("project-7");
    project.projectName = QStringLiteral("Harbour View Apartments");
    project.clientName = QStringLiteral("Northgate Homes");
    project.jobNumber = QStringLiteral("J-2207");
    project.siteAddress = QStringLiteral("12 Quay Street, Bristol BS1 4DJ");
    project.status = status;
    project.projectStartDate = panelWidthTime("2026-02-02");
    project.proposedHandoverDate = panelWidthTime("2026-11-30");
    project.defectsEndDate = panelWidthTime("2027-06-30");
    project.contractValue = projects::ProjectNumber(qint64(12450000));
    project.retentionPercentage = projects::ProjectNumber(2.5);
    project.projectManagerName = QStringLiteral("Priya Shah");
    project.quantitySurveyorName = QStringLiteral("Tom Okafor");
    return project;
}

// The project id matches the one in panelWidthProject. The two movements have opposite signs, so
// the rows are laid out with a negative as well as a positive amount.
commercial::CommercialStatementSummary panelWidthSummary() {
    commercial::CommercialStatementSummary summary;
    summary.projectId = QStringLiteral("project-7");
    summary.contractSum = *Money::fromDecimalText(QStringLiteral("12450000"));
    summary.approvedMovement = *Money::fromDecimalText(QStringLiteral("-312500.50"));
    summary.pendingMovement = *Money::fromDecimalText(QStringLiteral("1187250"));
    summary.valuedToDate = *Money::fromDecimalText(QStringLiteral("8340000"));
    return summary;
}

PreconstructionTenderSummary panelWidthTender(const char* status) {
    PreconstructionTenderSummary tender;
    tender.id = QStringLiteral("tender-42");
    tender.name = QStringLiteral("St Anne's Primary Extension");
    tender.client = QStringLiteral("Westshire Council");
    tender.workstream = QStringLiteral("Education");
    tender.status = QString::fromUtf8(status);
    tender.value = 12500000;
    tender.progress = 0.625;
    tender.estimator = QStringLiteral("Jo Hart");
    tender.returnDate = panelWidthTime("2026-05-04T12:00:00");
    // Submission date, margin, likelihood and follow-up are filled in for these two statuses
    // alone; with any other status they stay unset, and the row has to fit its fallback texts.
    if (tender.status == QLatin1String("submitted") || tender.status == QLatin1String("won")) {
        tender.submittedAt = panelWidthTime("2026-05-03T16:00:00");
        tender.tenderMargin = 8.25;
        tender.masterProgrammeProbability = 65;
        tender.followUpStatus = QStringLiteral("Clarifications answered · awaiting decision");
        tender.nextFollowUpAt = panelWidthTime("2026-05-14T00:00:00");
    }
    return tender;
}

// A row placed as the Projects panel places it: in a group's body (16 px each side) inside the
// panel's 1 px frame, at the panel's width and the height the row asks for there.
struct PanelWidthHost {
    QWidget body;
    int width = 0;

    void place(QWidget* row, int panelWidth) {
        // The frame takes 1 px on each side and the margins below another 16 px each: a 1,200 px
        // panel gives a body of 1,198 px and leaves 1,166 px for the row.
        width = panelWidth - 2;
        auto* rows = new QVBoxLayout(&body);
        rows->setContentsMargins(16, 12, 16, 16);
        // Adding the row to the layout makes the body its parent and owner, so the caller must not
        // delete it, and each host can place one row.
        rows->addWidget(row);
        // The height of 400 is provisional. The final height is worked out for the real width,
        // because figures that wrap below the identity make the row taller.
        body.resize(width, 400);
        body.show();
        QApplication::processEvents();
        // The height for this width includes the layout's margins; without height-for-width
        // support the size hint is used. The second round of events then settles the row at its
        // final size before anything is measured.
        const int height = body.layout()->hasHeightForWidth() ? body.layout()->totalHeightForWidth(width)
                                                              : body.sizeHint().height();
        body.resize(width, height);
        QApplication::processEvents();
    }
};

TEST(DashboardRowsAtPanelWidths, everyProjectRowReadsWholeAtEachDesktopWidth) {
    const corvane::testing::ZoneScope london("Europe/London");
    // Whether the figures sit below the identity at 1,750, 1,200 and 860 pixels.
    const struct {
        ProjectStatus status;
        const char* name;
        // One list serves all three panel widths, because the cells keep their widths whether or
        // not the figures wrap. The active cells add up to 811 px and wrap at 1,200, the on-hold
        // cells at 404 px still sit beside the identity there, and the single 220 px cell of a
        // completed project does so even at 860.
        QList<int> cellWidths;
        bool wraps[3];
    } statuses[] = {{ProjectStatus::Active, "active", {165, 168, 165, 178, 135}, {false, true, true}},
                    {ProjectStatus::Planned, "planned", {270, 118, 118, 168}, {false, true, true}},
                    {ProjectStatus::OnHold, "on_hold", {118, 118, 168}, {false, false, true}},
                    {ProjectStatus::DefectsPeriod, "defects", {178, 158, 126, 90}, {false, false, true}},
                    {ProjectStatus::Completed, "completed", {220}, {false, false, false}}};
    for (const auto& status : statuses) {
        for (int index = 0; index < 3; ++index) {
            const int panelWidth = kPanelWidthsOnDesktops[index];
            const QString shot = QStringLiteral("dashboard_project_row_%1_%2").arg(QLatin1String(status.name)).arg(panelWidth);
            DashboardFeatureProjectRow featureRow;
            featureRow.project = panelWidthProject(status.status);
            PanelWidthHost host;
            auto* row = new DashboardProjectRow(panelWidthProject(status.status), panelWidthSummary(), featureRow,
                                                QStringLiteral("Sam Lee"), {}, [] {});
            host.place(row, panelWidth);
            // A top-level widget with a layout can't be made smaller than the layout's minimum
            // size, so a row that needs more than its place shows up as a body wider than
            // requested.
            EXPECT_EQ(host.body.width(), host.width) << shot.toStdString() << ": the row pushes the panel wider";
            // The faults come back as text, one entry each. EXPECT records them and goes on, so
            // one bad width does not hide the results for the others.
            const QStringList faults = corvane::testing::layoutFaults(&host.body, shot);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(row->figuresWrapped(), status.wraps[index]) << shot.toStdString();
            EXPECT_EQ(panelWidthCellWidths(row), status.cellWidths) << shot.toStdString() << ": the cells keep their widths";
            corvane::testing::saveScreenshot(&host.body, shot);
        }
    }
}

TEST(DashboardRowsAtPanelWidths, everyTenderRowReadsWholeAtEachDesktopWidth) {
    const corvane::testing::ZoneScope london("Europe/London");
    // The return note depends on the current day, so the clock is fixed to keep the measured texts
    // the same on every run.
    corvane::testing::FakeClock clock(panelWidthTime("2026-05-01T09:00:00"));
    // Submitted and won rows have five cells, the others four. Their second cell is 165 px wide
    // instead of 125, and their 275 px cell has no counterpart in the shorter list.
    const QList<int> submittedCells{190, 165, 145, 275, 112};
    const QList<int> tenderingCells{190, 125, 145, 112};
    const struct {
        const char* status;
        // Goes into the screenshot name, so it must be unique even where the status repeats, as
        // for pricing with and without the provisional mark.
        const char* name;
        bool provisional;
        QList<int> cellWidths;
        bool wraps[3];
    } kinds[] = {
        {"pricing", "pricing", false, tenderingCells, {false, true, true}},
        {"pricing", "pricing_provisional", true, tenderingCells, {false, true, true}},
        {"submitted", "submitted", false, submittedCells, {false, true, true}},
        {"submitted", "submitted_provisional", true, submittedCells, {false, true, true}},
        {"won", "won", false, submittedCells, {false, true, true}},
        {"reopened_for_revision", "reopened", false, tenderingCells, {false, true, true}},
    };
    for (const auto& kind : kinds) {
        for (int index = 0; index < 3; ++index) {
            const int panelWidth = kPanelWidthsOnDesktops[index];
            const QString shot = QStringLiteral("tender_row_%1_%2").arg(QLatin1String(kind.name)).arg(panelWidth);
            // Declared before the host and so destroyed after it: the row, which was given this
            // container, goes first together with the host's body.
            ProviderContainer container;
            PanelWidthHost host;
            PreconstructionTenderSummary tender = panelWidthTender(kind.status);
            // A provisional tender also loses its probability, so the submitted one is laid out
            // with an unset likelihood. For pricing the reset changes nothing, as none was set.
            if (kind.provisional) {
                tender.masterProgrammeStatus = QStringLiteral("provisional");
                tender.masterProgrammeProbability.reset();
            }
            if (QLatin1String(kind.status) == QLatin1String("reopened_for_revision")) {
                tender.followUpStatus = QStringLiteral("Reopened for revision: revised drawings issued");
            }
            auto* row = new PreconstructionTenderRow(tender, container, {});
            host.place(row, panelWidth);
            EXPECT_EQ(host.body.width(), host.width) << shot.toStdString() << ": the row pushes the panel wider";
            const QStringList faults = corvane::testing::layoutFaults(&host.body, shot);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(row->figuresWrapped(), kind.wraps[index]) << shot.toStdString();
            // The stage pill draws its whole label inside its padding, smaller where it must.
            auto* pill = row->findChild<CompactTenderStagePill*>();
            ASSERT_NE(pill, nullptr);
            const qreal drawnWidth = QFontMetricsF(pill->font()).horizontalAdvance(pill->text()) * pill->textScale();
            // 16 px of the pill's width is padding, and the half pixel allows for fractional text
            // widths: a pill 120 px wide may draw up to 104.5 px of text.
            EXPECT_LE(drawnWidth, pill->width() - 16 + 0.5) << shot.toStdString();
            // Shrinking has a floor of three quarters, so a label that would need a smaller scale
            // to fit fails here instead of passing as tiny text.
            EXPECT_GE(pill->textScale(), 0.75) << shot.toStdString();
            EXPECT_EQ(panelWidthCellWidths(row), kind.cellWidths) << shot.toStdString() << ": the cells keep their widths";
            corvane::testing::saveScreenshot(&host.body, shot);
        }
    }
}

// The statement lines keep their widths and scroll sideways beside the project's identity in
// the multi-statement row, which gives each line 86 pixels.
TEST(DashboardRowsAtPanelWidths, everyStatementLineReadsWholeInItsHeight) {
    const corvane::testing::ZoneScope london("Europe/London");
    commercial::CommercialNamedStatementSummary statement;
    statement.name = QStringLiteral("Phase 2 groundworks");
    statement.authorisedValue = *Money::fromDecimalText(QStringLiteral("4250000"));
    statement.approvedMovement = *Money::fromDecimalText(QStringLiteral("-112500.50"));
    statement.pendingMovement = *Money::fromDecimalText(QStringLiteral("387250"));
    statement.valuedToDate = *Money::fromDecimalText(QStringLiteral("2340000"));
    const struct {
        ProjectStatus status;
        const char* name;
    } statuses[] = {{ProjectStatus::Active, "active"},
                    {ProjectStatus::Planned, "planned"},
                    {ProjectStatus::OnHold, "on_hold"},
                    {ProjectStatus::DefectsPeriod, "defects"}};
    for (const auto& status : statuses) {
        const QString shot = QStringLiteral("dashboard_statement_lines_%1").arg(QLatin1String(status.name));
        QWidget host;
        auto* hostLayout = new QVBoxLayout(&host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        auto* strips = new QScrollArea(&host);
        hostLayout->addWidget(strips);
        strips->setFrameShape(QFrame::NoFrame);
        // The column follows the viewport's width but does not shrink below its minimum, so lines
        // that need more than the 760 px host scroll sideways instead of being squeezed.
        strips->setWidgetResizable(true);
        strips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* column = new QWidget;
        auto* lines = new QVBoxLayout(column);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        // The second line has a top border and the first has none. Both get the same 86 px, so the
        // border must not cost the texts their room.
        for (const bool topBorder : {false, true}) {
            auto* line = new DashboardFinancialStatementRow(panelWidthProject(status.status), statement, std::nullopt,
                                                            QStringLiteral("Sam Lee"), topBorder);
            line->setFixedHeight(86);
            lines->addWidget(line);
        }
        // The column is filled before it is handed over, because the scroll area needs the
        // widget's layout in place to size it. From here on the scroll area owns the column.
        strips->setWidget(column);
        // Two lines take 172 px, and the horizontal bar's height is added so that it does not
        // cover the second line; with the vertical bar switched off, a hidden part would have no
        // bar to reach it by.
        host.resize(760, 2 * 86 + strips->horizontalScrollBar()->sizeHint().height());
        host.show();
        QApplication::processEvents();
        const QStringList faults = corvane::testing::layoutFaults(&host, shot);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        corvane::testing::saveScreenshot(&host, shot);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
