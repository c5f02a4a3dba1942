#pragma once

#include "core/time/clock.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The reporting period as a one-sheet workbook: title block, income, outgoings and profit
// summaries with live formulas over a filterable project table, ready for A3 printing.
namespace corvane::dashboard {

// One project of the table; amounts are pounds.
struct DashboardFinancialPeriodXlsxRow {
    QString projectName;
    QString jobNumber;
    QString accountManager;
    QString projectManager;
    QString quantitySurveyor;
    QString status;
    QString projectStart;
    QString projectEnd;
    std::optional<int> liveDays;
    std::optional<int> totalDays;
    double contractSum = 0;
    double agreedVariations = 0;
    double pendingVariations = 0;
    // Only projects with a CVR forecast fill the outgoing columns and count in outgoings, profit
    // and coverage.
    bool cvrIncluded = false;
    double paidOutgoings = 0;
    double pendingOutgoings = 0;
    double forecastOutgoings = 0;
};

// One CVR section's totals over the period.
struct DashboardFinancialPeriodXlsxSection {
    QString name;
    double paidOutgoings = 0;
    double pendingOutgoings = 0;
    double forecastOutgoings = 0;
};

struct DashboardFinancialPeriodXlsxData {
    QString companyName;
    QString periodStart; // shown as given
    QString periodEnd;
    QString generatedAt;
    QList<DashboardFinancialPeriodXlsxRow> rows;
    QList<DashboardFinancialPeriodXlsxSection> sections;
    // Carried for the caller; the workbook's colours are those of its fixed stylesheet.
    quint32 accentColor = 0;
    QByteArray logoBytes; // used only when PNG or JPEG
};

// The bytes of the .xlsx file. Never fails on its input.
QByteArray buildDashboardFinancialPeriodXlsx(const DashboardFinancialPeriodXlsxData& data,
                                             const Clock& clock = Clock::instance());

// The worksheet part alone, for readers of its row map.
QString dashboardFinancialPeriodSheetXml(const DashboardFinancialPeriodXlsxData& data, bool hasLogo);

} // namespace corvane::dashboard
