/*
 * Flattens the period's domain rows into the plain texts and doubles that the workbook builder
 * takes. Each commercial row becomes one table row, with its income taken from the summary and its
 * outgoings from the breakdown line. The section totals are computed separately from the same
 * input rows. Placeholders such as "TBC" and "Not set" are filled in here, so the workbook's input
 * already holds display text.
 */
#include "features/dashboard/data/financial_period_workbook.h"

#include "core/pdf/pdf_logo.h"
#include "features/dashboard/domain/financial_period_figures.h"
#include "features/dashboard/domain/period_breakdown_line.h"
#include "features/projects/domain/project_status.h"

#include <QLocale>

namespace corvane::dashboard {

namespace {

// An absent name, an empty one and one of spaces only all end as "TBC"; a real name loses its
// outer spaces, so " J-104 " gives "J-104".
QString workbookNameOrTbc(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("TBC") : trimmed;
}

// The C locale keeps the digits the same whatever the user's locale is.
QString workbookDate(const QDate& date) {
    return QLocale::c().toString(date, QStringLiteral("dd/MM/yyyy"));
}

// An unknown count stays empty instead of turning into 0, which would read as a real number of
// days.
std::optional<int> workbookDays(const std::optional<qint64>& days) {
    return days ? std::optional<int>(int(*days)) : std::nullopt;
}

DashboardFinancialPeriodXlsxRow workbookRow(const PeriodCommercialRow& row,
                                            const QMap<QString, QString>& managers) {
    const projects::Project& project = row.project;
    const PeriodBreakdownLine line = periodBreakdownLine(row.summary);
    DashboardFinancialPeriodXlsxRow out;
    out.projectName = project.projectName;
    out.jobNumber = workbookNameOrTbc(project.jobNumber);
    // Looked up with constFind so that a project without an entry gives no name and falls to
    // "TBC", just as a blank entry does.
    const auto manager = managers.constFind(project.id);
    out.accountManager =
        workbookNameOrTbc(manager == managers.constEnd() ? std::nullopt : std::optional<QString>(*manager));
    out.projectManager = workbookNameOrTbc(project.projectManagerName);
    out.quantitySurveyor = workbookNameOrTbc(project.quantitySurveyorName);
    out.status = projects::projectStatusLabel(project.status);
    // Both dates come from one window, so a project shows either two dates or "Not set" twice.
    const std::optional<ProjectDateWindow> window = projectDateWindow(project);
    out.projectStart = window ? workbookDate(window->start) : QStringLiteral("Not set");
    out.projectEnd = window ? workbookDate(window->end) : QStringLiteral("Not set");
    out.liveDays = workbookDays(row.daysInPeriod);
    out.totalDays = workbookDays(row.totalDays);
    // Money turns into double only here, at the edge of the workbook; the breakdown line above was
    // worked out before the conversion.
    out.contractSum = row.summary.contractSum.toDouble();
    out.agreedVariations = row.summary.approvedMovement.toDouble();
    out.pendingVariations = row.summary.pendingMovement.toDouble();
    out.cvrIncluded = line.cvrIncluded;
    out.paidOutgoings = line.paidOutgoings.toDouble();
    out.pendingOutgoings = line.pendingOutgoings.toDouble();
    out.forecastOutgoings = line.forecastOutgoings.toDouble();
    return out;
}

} // namespace

DashboardFinancialPeriodXlsxData
financialPeriodWorkbookData(const QMap<QString, QString>& accountManagers, const ReportingPeriod& period,
                            const std::vector<PeriodCommercialRow>& rows,
                            const programme::ProgrammeTitleDefaults& defaults, const QDateTime& generatedAt) {
    DashboardFinancialPeriodXlsxData data;
    data.companyName = defaults.companyName;
    data.periodStart = workbookDate(period.start);
    data.periodEnd = workbookDate(period.end);
    data.generatedAt = QLocale::c().toString(generatedAt, QStringLiteral("dd/MM/yyyy HH:mm"));
    for (const PeriodCommercialRow& row : financialPeriodProjectLines(rows)) {
        data.rows.append(workbookRow(row, accountManagers));
    }
    // Built from `rows` as passed in, not from the lines ordered above, so the order of projects
    // in the table has no effect on the sections.
    for (const PeriodCvrSectionTotal& section : periodCvrSections(rows)) {
        data.sections.append(
            {section.name, section.paid.toDouble(), section.pending.toDouble(), section.forecast.toDouble()});
    }
    data.accentColor = defaults.accentColour;
    // A logo that is missing and one that is present but has no bytes both give the product's
    // logo.
    const std::optional<QByteArray> logo = defaults.companyLogoBytes();
    data.logoBytes = logo && !logo->isEmpty() ? *logo : corvanePdfLogoBytes();
    return data;
}

// Year-first dates make the names sort by period, and hyphens are used because a "/" would be
// taken as a folder separator.
QString financialPeriodWorkbookFileName(const ReportingPeriod& period) {
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("corvane-financial-period-") + period.start.toString(pattern) +
           QStringLiteral("-to-") + period.end.toString(pattern) + QStringLiteral(".xlsx");
}

} // namespace corvane::dashboard
