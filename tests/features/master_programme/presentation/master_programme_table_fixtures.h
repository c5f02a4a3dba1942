/*
 * Builds rows and resource data in memory with dates counted from one constant day, so expected
 * texts do not move with the real date. A test fills a RowSpec, rowOf copies it into the row's
 * values and turns the day offsets into dates, and sampleRows returns four such rows in a fixed
 * order. resourcesOf builds the column data that goes with them, tied to the rows by project id.
 */
#pragma once
// Rows for the master programme table's tests, on Wednesday 16 December 2026.
#include "core/time/calendar.h"
#include "features/master_programme/presentation/master_programme_table_model.h"

#include <optional>

namespace corvane::master_programme::table_testing {

inline const QDate kToday(2026, 12, 16);

// Counts calendar days, weekends included: day(-40) is 6 November 2026 and day(10) is 26 December.
inline QDate day(int offset) {
    return calendar::addDays(kToday, offset);
}

// Callers use designated initialisers, which C++ accepts in declaration order, so moving a field
// here breaks their brace lists. start and end are day offsets, turned into dates by rowOf.
struct RowSpec {
    QString id;
    QString name;
    projects::ProjectStatus status = projects::ProjectStatus::Active;
    int start = -30;
    int end = 40;
    std::optional<int> projected;
    std::optional<int> actual;
    bool reported = false;
    std::optional<QString> jobNumber;
    std::optional<QString> manager;
    std::optional<QString> projectManager;
    std::optional<QString> surveyor;
    std::optional<QString> siteManager;
    std::optional<QString> purchaseOrder;
    QList<master_programme::SiteManagerCoverPeriod> cover;
    bool hasProgramme = false;
};

inline master_programme::MasterProgrammeProjectRow rowOf(const RowSpec& spec) {
    master_programme::MasterProgrammeProjectRow::Values values;
    values.project.id = spec.id;
    values.project.workspaceId = QStringLiteral("ws");
    values.project.projectName = spec.name;
    values.project.status = spec.status;
    values.project.jobNumber = spec.jobNumber;
    values.project.projectManagerName = spec.projectManager;
    values.project.quantitySurveyorName = spec.surveyor;
    values.project.siteManagerName = spec.siteManager;
    values.project.purchaseOrderReference = spec.purchaseOrder;
    values.startDate = day(spec.start);
    values.endDate = day(spec.end);
    values.projectedProgress = spec.projected;
    values.actualProgress = spec.actual;
    // A reported row is dated 14 December, two days before kToday; otherwise the report time keeps
    // its default, even when actual has a value.
    if (spec.reported) {
        values.lastReportedAt = DateTime::fromDate(day(-2));
    }
    values.allocatedManager = spec.manager;
    values.siteManagerCoverPeriods = spec.cover;
    values.hasProgramme = spec.hasProgramme;
    return master_programme::MasterProgrammeProjectRow(values);
}

// values is keyed by column id, then by project id. Left out, the columns exist but no project has
// a text in them.
inline master_programme::MasterProgrammeResourceData resourcesOf(const QList<std::pair<QString, QString>>& columns,
                                               const QMap<QString, QMap<QString, QString>>& values = {}) {
    master_programme::MasterProgrammeResourceData data;
    for (const auto& [id, name] : columns) {
        data.columns.append({id, name});
    }
    data.values = values;
    return data;
}

// Four rows that between them show every cell state: split cover, behind and ahead, no report,
// a programme-controlled finish, a pre-start and a defects project.
inline QList<master_programme::MasterProgrammeProjectRow> sampleRows() {
    // Tests address these rows by index, 0 to 3 in this order, so a new row belongs at the end.
    // Harbour's cover leaves days 11 to 17 open between its two managers.
    return {
        rowOf({.id = QStringLiteral("p-harbour"), .name = QStringLiteral("Harbour Quay Residential Phase Two Enabling Works"),
               .start = -40, .end = 59, .projected = 50, .actual = 40, .reported = true, .jobNumber = QStringLiteral("J-1042"),
               .manager = QStringLiteral("Alice Carter"), .projectManager = QStringLiteral("Priya Shah"),
               .surveyor = QStringLiteral("Quentin Moss"), .siteManager = QStringLiteral("Sam Reid"),
               .purchaseOrder = QStringLiteral("PO Received"),
               .cover = {{QStringLiteral("Sam Reid"), day(-40), day(10)}, {QStringLiteral("Tom Hale"), day(18), day(59)}},
               .hasProgramme = true}),
        rowOf({.id = QStringLiteral("p-mill"), .name = QStringLiteral("Mill Lane School"), .start = -10, .end = 9,
               .projected = 50, .actual = 51, .reported = true, .jobNumber = QStringLiteral("  "),
               .siteManager = QStringLiteral("Dana Fox"), .purchaseOrder = QStringLiteral("loi received")}),
        rowOf({.id = QStringLiteral("p-orchard"), .name = QStringLiteral("Orchard Court"),
               .status = projects::ProjectStatus::Planned, .start = 20, .end = 120, .projected = 0, .actual = 0}),
        rowOf({.id = QStringLiteral("p-dock"), .name = QStringLiteral("Dockside Offices"),
               .status = projects::ProjectStatus::DefectsPeriod, .start = 0, .end = 46}),
    };
}

} // namespace corvane::master_programme::table_testing
