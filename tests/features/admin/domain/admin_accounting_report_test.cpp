/*
 * Checks how an accounting report is read from JSON and what it derives from its fields. A fixture
 * file drives the strict reading: each case patches a complete report and expects either an error
 * text or certain values. The other tests read the report directly and cover its amounts, the
 * sentence on VAT registration and the writing of pence as pounds. Amounts are whole pence
 * throughout; a missing total throws, while a missing business total is merely empty.
 */
#include "features/admin/domain/admin_accounting_report.h"

#include "features/admin/fixtures/accounting_report_fixture.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

// The complete report with a case's members set and paths removed.
Json patched(const Json& readCase) {
    Json body = testing::accountingReportJson();
    const Json set = json::object(json::member(readCase, "set"));
    for (const auto& [key, value] : set.items()) {
        // Replaces the whole top-level member without merging, so a case that sets "totals" must
        // give every total it needs.
        body[key] = value;
    }
    const Json removed = json::array(json::member(readCase, "remove"));
    // Removal comes after setting, so a path may also reach into a member the case has just set.
    for (const Json& path : removed) {
        // For a path such as /totals/invoiceNet, the parent /totals is looked up and the key
        // invoiceNet erased from it. The last step must be an object key, since erasing by name
        // from an array throws.
        const Json::json_pointer pointer(path.get<std::string>());
        body[pointer.parent_pointer()].erase(pointer.back());
    }
    return body;
}

TEST(AdminAccountingReportTest, readsTheFixtureCasesStrictly) {
    for (const Json& readCase : testing::accountingFixture(QStringLiteral("accounting_report_reads.json"))) {
        const std::string name = readCase["name"].get<std::string>();
        SCOPED_TRACE(name);
        const Json body = patched(readCase);
        if (readCase.contains("error")) {
            try {
                AdminAccountingReport::fromResponse(body);
                ADD_FAILURE() << "read a report that should fail";
            } catch (const AccountingReportError& error) {
                EXPECT_EQ(error.text(), json::toQString(readCase["error"].get<std::string>()));
            }
            // An error case carries no expectations, so the checks below must be skipped.
            continue;
        }
        const AdminAccountingReport report = AdminAccountingReport::fromResponse(body);
        const Json& expect = readCase["expect"];
        // Sizes and times are all widened to qint64 so that one comparison serves every key; the
        // boolean qaFixture is handled apart.
        const std::map<std::string, qint64> counts = {
            {"invoices", report.invoices.size()},
            {"expenses", report.expenses.size()},
            {"reservePots", report.reservePots.size()},
            {"notes", report.notes.size()},
            {"businessTotals", qint64(report.businessTotals.size())},
            {"nonGbpDocumentCount", report.nonGbpDocumentCount},
            {"generatedAtMicros", report.generatedAt.microsecondsSinceEpoch()}};
        for (const auto& [key, value] : expect.items()) {
            if (key == "qaFixture") {
                EXPECT_EQ(report.qaFixture, value.get<bool>());
            } else {
                // Only the keys a case lists are compared. The lookup with at throws on an unknown
                // key, so a misspelt expectation fails instead of passing unnoticed.
                EXPECT_EQ(counts.at(key), value.get<qint64>()) << key;
            }
        }
    }
}

TEST(AdminAccountingReportTest, keepsTheFieldsAsSent) {
    const AdminAccountingReport report = AdminAccountingReport::fromJson(testing::accountingReportJson());
    EXPECT_EQ(report.from, QStringLiteral("2026-01-01"));
    EXPECT_EQ(report.to, QStringLiteral("2026-03-31"));
    // The time keeps its microseconds; all six digits must survive reading and writing.
    EXPECT_EQ(report.generatedAt.toUtcIsoString(), QStringLiteral("2026-04-02T09:15:30.123456Z"));
    EXPECT_EQ(report.amount(QStringLiteral("invoiceVat")), 12200);
    EXPECT_EQ(report.businessAmount(QStringLiteral("unpaidExpenseGross")), -600);
    // An unknown business total is an empty value, which the summary sheet can word as not
    // verified. The same name asked of the main totals throws, as checked below.
    EXPECT_EQ(report.businessAmount(QStringLiteral("noSuchTotal")), std::nullopt);
    EXPECT_EQ(report.notes.front(), QStringLiteral("Figures are read from live records."));
    EXPECT_THROW(report.amount(QStringLiteral("noSuchTotal")), AccountingReportError);

    Json fractions = testing::accountingReportJson();
    fractions["totals"]["invoiceNet"] = -1234.9;
    fractions["businessTotals"]["expenseVat"] = 19.99;
    fractions["businessTotals"]["expenseNet"] = nullptr;
    const AdminAccountingReport cut = AdminAccountingReport::fromJson(fractions);
    // Fractions of a penny are cut toward zero: -1234.9 becomes -1234, where rounding down would
    // give -1235.
    EXPECT_EQ(cut.amount(QStringLiteral("invoiceNet")), -1234);
    EXPECT_EQ(cut.businessAmount(QStringLiteral("expenseVat")), 19);
    // A null business total reads the same as a missing one.
    EXPECT_EQ(cut.businessAmount(QStringLiteral("expenseNet")), std::nullopt);
}

TEST(AdminAccountingReportTest, describesTheVatRegistration) {
    struct Case {
        const char* name;
        Json registrationDate;
        Json number;
        qint64 invoiceVat;
        qint64 creditVat;
        QString sentence;
    };
    const QString notConfigured =
        QStringLiteral("VAT registration is not configured, but Stripe records contain sales tax. Review the "
                       "tax treatment with your accountant.");
    // The registration date decides first, and only then does a missing number matter. Without a
    // date, VAT on either invoices or credits brings the warning; the -500 case shows that a
    // negative amount counts too.
    const Case cases[] = {
        {"registered with a number", "2025-04-01", "GB123456789", 0, 0,
         QStringLiteral("VAT registration effective 2025-04-01. VAT number: GB123456789.")},
        {"registered without a number", "2025-04-01", nullptr, 0, 0,
         QStringLiteral("VAT registration effective 2025-04-01. VAT number: not recorded.")},
        {"credited VAT without registration", nullptr, nullptr, 0, -500, notConfigured},
        {"charged VAT without registration", nullptr, nullptr, 200, 0, notConfigured},
        {"no VAT at all", nullptr, nullptr, 0, 0,
         QStringLiteral(
             "Corvane is not currently VAT registered. No VAT is recorded on the selected GBP invoices. "
             "Registration must be configured before VAT collection starts.")},
    };
    for (const Case& registration : cases) {
        SCOPED_TRACE(registration.name);
        Json body = testing::accountingReportJson();
        body["vatRegistrationDate"] = registration.registrationDate;
        body["vatNumber"] = registration.number;
        // Both VAT totals are overwritten, since the fixture's own invoice VAT would otherwise
        // turn the last case into the warning.
        body["totals"]["invoiceVat"] = registration.invoiceVat;
        body["totals"]["creditVat"] = registration.creditVat;
        EXPECT_EQ(AdminAccountingReport::fromJson(body).registrationDescription(), registration.sentence);
    }
}

TEST(AdminAccountingReportTest, writesMoneyAsPoundsWithGroupsAndTheSignAfterThePound) {
    // The -5 case matters because whole pounds come to 0 there and carry no sign, so the minus has
    // to be taken from the pence: "£-0.05".
    const std::pair<qint64, const char*> cases[] = {
        {0, "£0.00"},          {5, "£0.05"},   {-1234, "£-12.34"}, {123456789, "£1,234,567.89"},
        {100000, "£1,000.00"}, {-5, "£-0.05"}, {99999, "£999.99"}};
    for (const auto& [pence, text] : cases) {
        // The pound sign is more than one byte in UTF-8, so the expected text must be decoded as
        // such.
        EXPECT_EQ(accountingMoney(pence), QString::fromUtf8(text)) << pence;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
