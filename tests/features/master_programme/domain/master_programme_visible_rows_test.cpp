// Which rows the master programme page shows for its search and filters, the first week a picked
// day gives, and the rows its PDF is built from.
#include "features/master_programme/domain/master_programme_visible_rows.h"

#include "core/time/calendar.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::master_programme;
using projects::ProjectStatus;

namespace {
namespace CORVANE_UNIT_ID {

// Rows are built with designated initialisers, which must follow the order of declaration, so
// moving a field here breaks the lists below. The defaults give an active project from 2 March to
// 26 June 2026.
struct Spec {
    const char* name;
    ProjectStatus status = ProjectStatus::Active;
    QDate start{2026, 3, 2};
    QDate end{2026, 6, 26};
    std::optional<QString> purchaseOrder;
    std::optional<QString> siteManager;
    QList<SiteManagerCoverPeriod> cover;
    std::optional<QString> manager;
    std::optional<int> projected;
};

MasterProgrammeProjectRow rowOf(const Spec& spec) {
    MasterProgrammeProjectRow::Values values;
    // The id is the name in lower case, so "Harbour" becomes "harbour". The PDF test looks up
    // resource values by that id, and two rows with the same name would share one.
    values.project.id = QString::fromUtf8(spec.name).toLower();
    values.project.projectName = QString::fromUtf8(spec.name);
    values.project.status = spec.status;
    values.project.purchaseOrderReference = spec.purchaseOrder;
    values.project.siteManagerName = spec.siteManager;
    values.startDate = spec.start;
    values.endDate = spec.end;
    values.siteManagerCoverPeriods = spec.cover;
    values.allocatedManager = spec.manager;
    values.projectedProgress = spec.projected;
    return MasterProgrammeProjectRow(values);
}

// The order of the rows is kept, so comparing these names checks the sequence as well as the
// selection.
QStringList names(const QList<MasterProgrammeProjectRow>& rows) {
    QStringList result;
    for (const auto& row : rows) {
        result << row.project().projectName;
    }
    return result;
}

// Each row carries traits that single it out: Harbour alone has an order reference, a cover period
// and progress, Mill alone has a site manager on the project, and Dock's manager is "TBC". Mill
// starts earliest but stands second, which gives the PDF sort something to move.
const QList<MasterProgrammeProjectRow> kRows{
    rowOf({.name = "Harbour", .purchaseOrder = QStringLiteral("po recieved"),
           .cover = {{QStringLiteral("Gwen Cover"), QDate(2026, 3, 2), QDate(2026, 4, 1)}}, .projected = 37}),
    rowOf({.name = "Mill", .status = ProjectStatus::Planned, .start = QDate(2026, 1, 5), .siteManager = QStringLiteral("Dana")}),
    rowOf({.name = "Dock", .status = ProjectStatus::DefectsPeriod, .start = QDate(2026, 3, 2), .manager = QStringLiteral("TBC")}),
    rowOf({.name = "Quay", .status = ProjectStatus::OnHold}),
};

TEST(MasterProgrammeVisibleRows, TheQueryFindsAnyTextOfTheRow) {
    // Queries are trimmed and ignore case, and a blank one keeps every row. Harbour's reference is
    // stored as "po recieved", so "PO RECEIVED" can only match the label made from it. The three
    // rows without a reference match "awaiting po", and all four share the default end date,
    // 26/06/2026.
    const struct {
        const char* query;
        QStringList kept;
    } cases[] = {
        {"  gwen ", {"Harbour"}},                 // only a cover manager
        {"PO RECEIVED", {"Harbour"}},             // the PO label, any case
        {"awaiting po", {"Mill", "Dock", "Quay"}},
        {"05/01/2026", {"Mill"}},                 // a start date as typed
        {"26/06/2026", {"Harbour", "Mill", "Dock", "Quay"}},
        {"37", {"Harbour"}},
        {"defects period", {"Dock"}},
        {"   ", {"Harbour", "Mill", "Dock", "Quay"}},
        {"2026-01-05", {}},                       // another date form finds nothing
    };
    for (const auto& c : cases) {
        // The status filter is All and no person is chosen, so the query alone decides which rows
        // remain.
        EXPECT_EQ(names(visibleMasterProgrammeRows(kRows, QString::fromUtf8(c.query), MasterProgrammeFilter::All, std::nullopt)),
                  c.kept)
            << c.query;
    }
}

TEST(MasterProgrammeVisibleRows, FiltersKeepTheirStatusAndTheTeamFilterNarrowsFirst) {
    // Live keeps the active project only: planned, on-hold and defects-period rows all drop out.
    EXPECT_EQ(names(visibleMasterProgrammeRows(kRows, {}, MasterProgrammeFilter::Live, std::nullopt)),
              (QStringList{"Harbour"}));
    EXPECT_EQ(names(visibleMasterProgrammeRows(kRows, {}, MasterProgrammeFilter::Planned, std::nullopt)), QStringList{"Mill"});
    EXPECT_EQ(names(visibleMasterProgrammeRows(kRows, {}, MasterProgrammeFilter::DefectsPeriod, std::nullopt)),
              QStringList{"Dock"});
    // The name is given in capitals while Mill stores "Dana", so the person filter must ignore
    // case too.
    const ResourcePersonFilter dana(ResourceRole::SiteManager, QStringLiteral("DANA"));
    EXPECT_EQ(names(visibleMasterProgrammeRows(kRows, {}, MasterProgrammeFilter::All, dana)), QStringList{"Mill"});
    // The person filter and the query must both match. Dana leaves only Mill and "harbour" finds
    // only Harbour, so nothing remains.
    EXPECT_TRUE(visibleMasterProgrammeRows(kRows, QStringLiteral("harbour"), MasterProgrammeFilter::All, dana).isEmpty());
}

TEST(MasterProgrammeVisibleRows, APickedDayStartsTheWindowOnItsMonday) {
    EXPECT_EQ(timelineStartForChosenDay(QDate(2026, 12, 17)), QDate(2026, 12, 14));
    EXPECT_EQ(timelineStartForChosenDay(QDate(2026, 12, 14)), QDate(2026, 12, 14));
    // A Sunday belongs to the week that began six days earlier, so it goes back to the 14th and
    // not forward to the 21st. A Monday stays where it is.
    EXPECT_EQ(timelineStartForChosenDay(QDate(2026, 12, 20)), QDate(2026, 12, 14));
}

// A cover held by "TBC" prints as TBC, as the screen shows it, not as "Not assigned".
TEST(MasterProgrammeVisibleRows, PdfRowsAreSortedByStartAndATbcCoverPrintsAsTbc) {
    // A copy, so the extra row does not reach the shared list that the other tests compare
    // against.
    QList<MasterProgrammeProjectRow> rows = kRows;
    // This row starts on the same day as Mill but is added last, which shows how equal starts are
    // ordered. Its two cover periods meet without a gap, from 5 January to 1 February and from 2
    // February to 26 June.
    rows.append(rowOf({.name = "Tbc cover", .start = QDate(2026, 1, 5), .siteManager = QStringLiteral("Sam"),
                       .cover = {{QStringLiteral("TBC"), QDate(2026, 1, 5), QDate(2026, 2, 1)},
                                 {QStringLiteral(" Sam "), QDate(2026, 2, 2), QDate(2026, 6, 26)}}}));
    const QList<ResourceLeavePeriod> leave;
    // The outer key is the resource column's id and the inner key is the project's id. Only c1 has
    // an entry, and only for Harbour.
    const QMap<QString, QMap<QString, QString>> values{{QStringLiteral("c1"), {{QStringLiteral("harbour"), QStringLiteral("Crane A")}}}};
    const QList<MasterProgrammePdfRow> pdf = masterProgrammePdfRows(
        rows, leave, {{QStringLiteral("c1"), QStringLiteral("Crane")}, {QStringLiteral("c2"), QStringLiteral("Welfare")}}, values);
    QStringList order;
    for (const auto& row : pdf) {
        order << row.projectName;
    }
    // Start alone decides; equal starts keep the page's order.
    EXPECT_EQ(order, (QStringList{"Mill", "Tbc cover", "Harbour", "Dock", "Quay"}));
    // The fixed positions used from here on depend on the order checked just above: Mill 0, Tbc
    // cover 1, Harbour 2, Dock 3, Quay 4.
    const MasterProgrammePdfRow& harbour = pdf[2];
    EXPECT_EQ(harbour.poStatus, QStringLiteral("PO Received"));
    EXPECT_EQ(harbour.jobNumber, QString());
    EXPECT_EQ(harbour.plannedProgress, 37);
    // The result is keyed by column title, not by column id. Welfare has no value for this project
    // but must still appear with an empty one, as a missing key would make the maps unequal.
    EXPECT_EQ(harbour.resourceValues, (QMap<QString, QString>{{QStringLiteral("Crane"), QStringLiteral("Crane A")},
                                                              {QStringLiteral("Welfare"), QString()}}));
    // Harbour has no manager on the project, so its cover is the only period. The time after 1
    // April, when the cover ends, adds no further entry.
    ASSERT_EQ(harbour.siteManagerPeriods.size(), 1);
    EXPECT_EQ(harbour.siteManagerPeriods[0].managerName, QStringLiteral("Gwen Cover"));
    EXPECT_EQ(pdf[3].accountManager, QString()); // "TBC" is no one
    // The covers fill the row from start to end, so Sam's place as the project's manager adds no
    // third period. The check also stops the test before it indexes a list that is too short.
    ASSERT_EQ(pdf[1].siteManagerPeriods.size(), 2);
    EXPECT_EQ(pdf[1].siteManagerPeriods[0].managerName, QStringLiteral("TBC"));
    EXPECT_EQ(pdf[1].siteManagerPeriods[0].startDate, QDate(2026, 1, 5));
    EXPECT_EQ(pdf[1].siteManagerPeriods[0].endDate, QDate(2026, 2, 1));
    // The cover stores " Sam " with spaces around it, and the PDF row must carry the trimmed name.
    EXPECT_EQ(pdf[1].siteManagerPeriods[1].managerName, QStringLiteral("Sam"));
    EXPECT_EQ(pdf[1].siteManagerPeriods[1].startDate, QDate(2026, 2, 2));
    EXPECT_EQ(pdf[1].siteManagerPeriods[1].endDate, QDate(2026, 6, 26));
    EXPECT_EQ(pdf[0].siteManagerPeriods[0].managerName, QStringLiteral("Dana")); // base cover from the project
}

} // namespace CORVANE_UNIT_ID
} // namespace
