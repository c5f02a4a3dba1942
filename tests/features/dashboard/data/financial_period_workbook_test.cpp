// The reporting period's workbook input made from the panel's rows.
#include "features/dashboard/data/financial_period_workbook.h"

#include "core/pdf/pdf_logo.h"

#include <gtest/gtest.h>

namespace corvane::dashboard {
namespace {

using namespace Qt::Literals::StringLiterals;

// Checks how the panel's rows become the workbook's input: row order, display texts, amounts as
// doubles, company name and logo. Each test builds rows and defaults by hand, calls
// financialPeriodWorkbookData with a fixed period and a given time, and inspects the returned
// struct, so neither clock nor backend plays a part. Managers arrive separately in a map keyed by
// project id, which is why the row helper derives ids from names. Money literals must be valid
// decimal text, because the parsed value is dereferenced directly.
Money workbookPounds(const char* text) {
    return *Money::fromDecimalText(QString::fromLatin1(text));
}

PeriodCommercialRow workbookLine(const QString& name, std::optional<QString> start,
                                 std::optional<QString> handover) {
    PeriodCommercialRow row;
    row.project.id = name + u"-id"_s;
    row.project.projectName = name;
    if (start) {
        row.project.projectStartDate = DateTime::parse(*start);
    }
    if (handover) {
        row.project.forecastHandoverDate = DateTime::parse(*handover);
    }
    // Fixed counts, not worked out from the dates: a row with either date gets 10 days out of 20,
    // while an undated one keeps both unset, as the checks on the last row expect.
    if (start || handover) {
        row.daysInPeriod = 10;
        row.totalDays = 20;
    }
    return row;
}

const ReportingPeriod kWorkbookPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)};

TEST(FinancialPeriodWorkbookInput, rowsAreSortedByStartAndCarryTheirFieldRules) {
    PeriodCommercialRow late = workbookLine(u"beta"_s, u"2025-06-01"_s, u"2025-09-30"_s);
    late.project.jobNumber = u"  J-7 "_s;
    late.project.projectManagerName = u" Pat "_s;
    late.project.status = projects::ProjectStatus::Active;
    late.summary.contractSum = workbookPounds("1200.5");
    late.summary.approvedMovement = workbookPounds("-20");
    late.summary.pendingMovement = workbookPounds("30");
    late.summary.cvrForecastCost = workbookPounds("900");
    late.summary.cvrSections = {
        {u"l"_s, u"Labour"_s, workbookPounds("300"), workbookPounds("600"), workbookPounds("900")}};
    PeriodCommercialRow early = workbookLine(u"Zed"_s, u"2025-01-01"_s, std::nullopt);
    PeriodCommercialRow sameDayUpper = workbookLine(u"Alpha"_s, u"2025-06-01"_s, std::nullopt);
    PeriodCommercialRow undated = workbookLine(u"Aardvark"_s, std::nullopt, std::nullopt);
    const QMap<QString, QString> managers{{u"beta-id"_s, u"  Ann Manager "_s}, {u"Zed-id"_s, u"   "_s}};
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = u"Harbour Build"_s;

    // The rows go in out of order. Zed starts on 1 January and leads; beta and Alpha share 1 June,
    // so the name decides and Alpha overtakes beta although it was passed later. Aardvark would
    // lead by name, but without a date it closes the list.
    const DashboardFinancialPeriodXlsxData data =
        financialPeriodWorkbookData(managers, kWorkbookPeriod, {late, undated, early, sameDayUpper}, defaults,
                                    QDateTime(QDate(2026, 12, 17), QTime(9, 5)));
    // Stops the test on a wrong count, since the fixed indexes below need four rows.
    ASSERT_EQ(data.rows.size(), 4);
    QStringList order;
    for (const DashboardFinancialPeriodXlsxRow& row : data.rows) {
        order << row.projectName;
    }
    EXPECT_EQ(order.join(u','), u"Zed,Alpha,beta,Aardvark"_s) << "capitals before lower case, undated last";
    const DashboardFinancialPeriodXlsxRow& beta = data.rows[2];
    EXPECT_EQ(beta.jobNumber, u"J-7"_s);
    EXPECT_EQ(beta.accountManager, u"Ann Manager"_s);
    EXPECT_EQ(beta.projectManager, u"Pat"_s);
    EXPECT_EQ(beta.quantitySurveyor, u"TBC"_s);
    EXPECT_EQ(beta.status, u"Active"_s);
    EXPECT_EQ(beta.projectStart, u"01/06/2025"_s);
    EXPECT_EQ(beta.projectEnd, u"30/09/2025"_s);
    EXPECT_EQ(beta.liveDays, 10);
    EXPECT_DOUBLE_EQ(beta.contractSum, 1200.5);
    EXPECT_DOUBLE_EQ(beta.agreedVariations, -20);
    EXPECT_DOUBLE_EQ(beta.pendingVariations, 30);
    EXPECT_TRUE(beta.cvrIncluded);
    // 300 and 600 are set on the Labour section alone, so paid and pending outgoings come from the
    // row's sections. 900 is both the section's forecast and cvrForecastCost, so it does not tell
    // those two apart.
    EXPECT_DOUBLE_EQ(beta.paidOutgoings, 300);
    EXPECT_DOUBLE_EQ(beta.pendingOutgoings, 600);
    EXPECT_DOUBLE_EQ(beta.forecastOutgoings, 900);
    EXPECT_EQ(data.rows[0].accountManager, u"TBC"_s) << "a blank name";
    EXPECT_EQ(data.rows[0].jobNumber, u"TBC"_s);
    EXPECT_EQ(data.rows[0].projectEnd, u"01/01/2025"_s) << "a missing side takes the other's date";
    const DashboardFinancialPeriodXlsxRow& none = data.rows[3];
    EXPECT_EQ(none.projectStart, u"Not set"_s);
    EXPECT_EQ(none.projectEnd, u"Not set"_s);
    EXPECT_FALSE(none.liveDays);
    EXPECT_FALSE(none.totalDays);
    // The amount is a plain zero here, so this flag is what separates "no CVR" from a forecast of
    // nothing.
    EXPECT_FALSE(none.cvrIncluded);
    EXPECT_DOUBLE_EQ(none.forecastOutgoings, 0);

    EXPECT_EQ(data.companyName, u"Harbour Build"_s);
    EXPECT_EQ(data.periodStart, u"01/04/2025"_s);
    EXPECT_EQ(data.periodEnd, u"31/03/2026"_s);
    EXPECT_EQ(data.generatedAt, u"17/12/2026 09:05"_s);
    // Of the four rows only beta carries a section, and that is enough for it to be listed for the
    // whole workbook.
    ASSERT_EQ(data.sections.size(), 1);
    EXPECT_EQ(data.sections[0].name, u"Labour"_s);
    EXPECT_EQ(data.accentColor, 0xFF6C63FFu);
    EXPECT_EQ(data.logoBytes, corvanePdfLogoBytes()) << "no company logo: the product's";
    EXPECT_TRUE(data.logoBytes.startsWith("\x89PNG"));
}

TEST(FinancialPeriodWorkbookInput, aCompanyLogoIsUsedAndTheFileIsNamedAfterThePeriod) {
    programme::ProgrammeTitleDefaults defaults;
    // The defaults hold the logo as base64 text and the workbook gets the decoded bytes. These
    // bytes are no complete image, so they must pass through unchanged.
    defaults.companyLogoBase64 = QString::fromLatin1(QByteArray("\xFF\xD8\xFF\xE0 jpeg").toBase64());
    const DashboardFinancialPeriodXlsxData data =
        financialPeriodWorkbookData({}, kWorkbookPeriod, {}, defaults, {});
    EXPECT_EQ(data.logoBytes, QByteArray("\xFF\xD8\xFF\xE0 jpeg"));
    EXPECT_TRUE(data.rows.isEmpty());
    // Both ends appear as year-month-day, unlike the day-first texts inside the workbook; this
    // keeps slashes out of the name.
    EXPECT_EQ(financialPeriodWorkbookFileName(kWorkbookPeriod),
              u"corvane-financial-period-2025-04-01-to-2026-03-31.xlsx"_s);
}

} // namespace
} // namespace corvane::dashboard
