#pragma once

// The reporting period's totals, shared by the period panel and its PDF: every sum runs over the
// rows' scaled summaries.

#include "core/money/money.h"
#include "features/dashboard/domain/period_commercial_row.h"

#include <QString>

#include <vector>

namespace corvane::dashboard {

struct FinancialPeriodFigures {
    Money originalContractSum;
    Money agreedVariations;
    // Shown, but left out of income.
    Money pendingVariations;
    // Original contract sum plus agreed variations.
    Money approvedIncomeTotal;
    std::vector<PeriodCvrSectionTotal> sections;
    Money paidOutgoings;
    Money pendingOutgoings;
    // Paid plus pending, whatever the sections' own forecasts add up to.
    Money forecastOutgoings;
    // Rows whose summary has a CVR forecast cost.
    int cvrProjects = 0;
    // Contract sum plus approved movement of the CVR projects only.
    Money cvrIncome;
    Money forecastProfit;
    // Profit times 100 over CVR income, exact to the millionth; 0 when the CVR income is 0.
    Money forecastMarginPercent;
};

// The sections in the rows' order, as given.
FinancialPeriodFigures financialPeriodFigures(const std::vector<PeriodCommercialRow>& rows);

// A percentage with one decimal, half away from zero, and "%": "12.5%", "-3.0%", "0.0%".
QString marginPercentText(Money percent);

// "1 Apr 2025 – 31 Mar 2026": the period's dates joined by a spaced en dash.
QString financialPeriodRangeText(const ReportingPeriod& period);

// A copy of the rows by the project's start date, projects without one after all dated ones;
// equal dates and undated projects by name in code-unit order.
std::vector<PeriodCommercialRow> financialPeriodProjectLines(const std::vector<PeriodCommercialRow>& rows);

} // namespace corvane::dashboard
