// The accounting report of the local backend, through the console's loader and over REST: only
// platform admins get it, the period is checked, and the business part is the operator's live
// expenses and pots. The bookkeeping tables are platform-wide: the tests clear them first and hold
// the bookkeeping lock so no other test writes them meanwhile.
#include "features/admin/data/admin_accounting_loader.h"

#include "core/backend/backend_test_client.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

using testing::BackendFixture;
using testing::TestUser;

// Raw posts to this path sit beside the loader calls because the loader reports a refusal only as
// error text, while the raw reply also exposes the HTTP status.
const QString kPath = QStringLiteral("/functions/v1/admin-accounting-report");

// GoogleTest builds a new instance and runs SetUp for each test, so rows, admin and client never
// carry over from one test to the next through these members.
class AdminAccountingBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // The two bookkeeping deletes have no filter, since the tests compare whole lists and
        // exact totals and one leftover row would change them. The storage delete is limited to
        // the receipts bucket.
        fixture.execute(
            QStringLiteral("DELETE FROM storage.objects WHERE bucket_id = 'platform-accounting-receipts';"
                           "DELETE FROM public.platform_accounting_expenses; DELETE FROM "
                           "public.platform_accounting_reserve_pots;"));
        admin = fixture.createUser(QStringLiteral("report-admin"));
        fixture.makePlatformAdmin(admin);
        client = testing::makeClient();
        testing::callAs(*client, admin.token);
    }

    // Turns the loader's outcome into a string, so a refusal can be checked with one comparison.
    // Only AccountingReportError is caught; another exception type escapes and fails the test.
    QString loadFailure(backend::SupabaseClient& caller, const QString& from, const QString& to) {
        try {
            testing::run(loadAdminAccountingReport(caller, from, to));
        } catch (const AccountingReportError& error) {
            return error.text();
        }
        // Reached only when nothing was thrown. The marker differs from the expected messages, so
        // an unexpected success shows up as a mismatch.
        return QStringLiteral("(loaded)");
    }

    // Declared first, so it is destroyed last, after the client that was set up with its user's
    // token.
    BackendFixture fixture;
    TestUser admin;
    // Null until SetUp has run; it then makes its calls as the platform admin.
    std::unique_ptr<backend::SupabaseClient> client;
};

TEST_F(AdminAccountingBackend, onlyPlatformAdminsGetAReportForARealPeriod) {
    const TestUser member = fixture.createUser(QStringLiteral("report-member"));
    const std::unique_ptr<backend::SupabaseClient> memberClient = testing::makeClient();
    testing::callAs(*memberClient, member.token);
    // The period is valid, which leaves the caller's missing admin role as the only ground for
    // refusal.
    EXPECT_EQ(loadFailure(*memberClient, QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")),
              QStringLiteral("Platform admin access required."));
    const Json period = {{"from", "2026-01-01"}, {"to", "2026-03-31"}};
    // A caller with no user gets the same 403 and text as a signed-in member, not a separate
    // status.
    const testing::HttpReply anonymous = testing::BackendClient::anon().post(kPath, period);
    EXPECT_EQ(anonymous.status, 403);
    EXPECT_EQ(json::textOr(json::member(anonymous.json(), "error")),
              QStringLiteral("Platform admin access required."));
    EXPECT_EQ(member.client().post(kPath, period).status, 403);

    EXPECT_EQ(loadFailure(*client, QStringLiteral("2026-03-31"), QStringLiteral("2026-01-01")),
              QStringLiteral("The period start must not be after its end."));
    // Each body breaks one rule: a well-shaped date that does not exist, a month and day without
    // zero padding, a missing end, a number in place of a string, and a start one day after the
    // end. Where one date is bad the other is valid or absent, so the message shows which end was
    // rejected.
    const struct {
        Json body;
        const char* error;
    } refused[] = {
        {{{"from", "2026-02-30"}, {"to", "2026-03-31"}},
         "The period start must be a date written yyyy-MM-dd."},
        {{{"from", "2026-1-1"}, {"to", "2026-03-31"}}, "The period start must be a date written yyyy-MM-dd."},
        {{{"from", "2026-01-01"}}, "The period end must be a date written yyyy-MM-dd."},
        {{{"from", "2026-01-01"}, {"to", 20260331}}, "The period end must be a date written yyyy-MM-dd."},
        {{{"from", "2026-03-31"}, {"to", "2026-03-30"}}, "The period start must not be after its end."},
    };
    for (const auto& bad : refused) {
        // Sent as the admin, so the request gets past the role check and the 400 comes from the
        // period check.
        const testing::HttpReply reply = admin.client().post(kPath, bad.body);
        EXPECT_EQ(reply.status, 400) << bad.error;
        EXPECT_EQ(json::textOr(json::member(reply.json(), "error")), QString::fromLatin1(bad.error));
    }
    // One day is a period.
    EXPECT_EQ(testing::run(loadAdminAccountingReport(*client, QStringLiteral("2026-02-01"),
                                                     QStringLiteral("2026-02-01")))
                  .to,
              QStringLiteral("2026-02-01"));
}

TEST_F(AdminAccountingBackend, theBusinessPartIsTheLiveExpensesAndPotsOfThePeriod) {
    // Each row isolates one rule. Echo is archived and Foxtrot's slot holds a QA ONLY supplier, so
    // both must vanish. Golf is invoiced before the period and unpaid, India after it, and Hotel
    // is invoiced before but paid inside it. Null recoverable VAT means not yet reviewed.
    fixture.execute(
        QStringLiteral("INSERT INTO public.platform_accounting_expenses"
                       " (id, entry_kind, supplier, category, invoice_date, due_date, is_paid, paid_date, "
                       "net_pence, vat_pence,"
                       "  recoverable_vat_pence, original_gross_amount, archived_at) VALUES"
                       " ('a', 'expense', 'Alpha Paid', 'Software', '2026-02-01', '2026-03-01', true, "
                       "'2026-02-05', 10000, 2000, 2000, 120.5, NULL),"
                       " ('b', 'expense', 'Bravo Overdue', 'Office', '2026-01-10', '2026-01-20', false, "
                       "NULL, 5000, 1000, 1000, NULL, NULL),"
                       " ('c', 'supplier_credit', 'Charlie Credit', 'Office', '2026-02-15', NULL, true, "
                       "'2026-02-20', 500, 100, 100, NULL, NULL),"
                       " ('d', 'expense', 'Delta Unreviewed', 'Travel', '2026-03-01', NULL, true, "
                       "'2026-03-02', 2000, 400, NULL, NULL, NULL),"
                       " ('e', 'expense', 'Echo Archived', 'Travel', '2026-02-01', NULL, false, NULL, 7000, "
                       "0, NULL, NULL, now()),"
                       " ('f', 'expense', 'QA ONLY Fixture', 'Travel', '2026-02-01', NULL, false, NULL, "
                       "8000, 0, NULL, NULL, NULL),"
                       " ('g', 'expense', 'Golf Outside', 'Rent', '2025-12-01', NULL, false, NULL, 3000, 0, "
                       "NULL, NULL, NULL),"
                       " ('h', 'expense', 'Hotel Early', 'Travel', '2025-12-20', NULL, true, '2026-01-03', "
                       "1000, 200, NULL, NULL, NULL),"
                       " ('i', 'expense', 'India Later', 'Rent', '2026-04-10', NULL, false, NULL, 4000, 0, "
                       "NULL, NULL, NULL);"
                       "INSERT INTO public.platform_accounting_reserve_pots"
                       " (id, pot_key, label, scope, target_pence, recorded_balance_pence, basis_note, "
                       "accountant_reviewed_date, archived_at) VALUES"
                       " ('p1', 'vat', 'VAT', 'company', 90000, 25000, 'Quarterly VAT', '2026-03-15', NULL),"
                       " ('p2', 'operating', 'Operating', 'company', 95000, 120000, '', NULL, NULL),"
                       " ('p3', 'payroll', 'Payroll', 'company', NULL, 500, '', NULL, NULL),"
                       " ('p4', 'renewals', 'QA ONLY renewals', 'company', 100, 0, '', NULL, NULL),"
                       " ('p5', 'refunds', 'Refunds', 'company', 100, 0, '', NULL, now());"));

    const AdminAccountingReport report = testing::run(
        loadAdminAccountingReport(*client, QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")));
    EXPECT_EQ(report.from, QStringLiteral("2026-01-01"));
    EXPECT_EQ(report.to, QStringLiteral("2026-03-31"));
    EXPECT_FALSE(report.qaFixture);
    // Only expenses and pots were seeded, so the platform lists must be empty and the platform
    // totals below zero, whatever the business part holds.
    EXPECT_TRUE(report.invoices.isEmpty() && report.credits.isEmpty() && report.refunds.isEmpty() &&
                report.activity.isEmpty() && report.payouts.isEmpty());
    for (const QString& key : accountingTotalKeys()) {
        EXPECT_EQ(report.amount(key), 0) << key.toStdString();
    }
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_FALSE(report.notes.isEmpty());
    EXPECT_TRUE(report.notes.front().startsWith(QLatin1String("No card-payment processor is connected")));
    EXPECT_FALSE(report.vatRegistrationDate.has_value());
    EXPECT_EQ(report.nonGbpDocumentCount, 0);
    // The server stamps the time, so the check allows a difference of under 120 seconds either
    // way, expressed in microseconds.
    EXPECT_LT(std::abs(report.generatedAt.toUtc().microsecondsSinceEpoch() -
                       DateTime::fromQDateTime(QDateTime::currentDateTimeUtc()).microsecondsSinceEpoch()),
              qint64(120) * 1000000);
    EXPECT_TRUE(report.generatedAt.isUtc());

    QStringList listed;
    for (const Json& row : report.expenses) {
        listed.append(json::textOr(row["supplier"]) + QLatin1Char(' ') + json::textOr(row["rag"]));
    }
    // Rows run by invoice date, and a row is listed if it was invoiced or paid in the period.
    // Bravo is Red as unpaid past its due date; Hotel and Delta are Amber with unreviewed VAT. The
    // indexes used below rely on this order.
    EXPECT_EQ(listed, QStringList({"Hotel Early Amber", "Bravo Overdue Red", "Alpha Paid Green",
                                   "Charlie Credit Green", "Delta Unreviewed Amber"}));
    const Json& early = report.expenses[0];
    EXPECT_EQ(early["invoiceInPeriod"], Json(false));
    EXPECT_EQ(early["paidInPeriod"], Json(true));
    // Unreviewed VAT stays null and is not reported as 0, which would read as a reviewed amount.
    EXPECT_TRUE(early["reviewedInputVat"].is_null());
    const Json& paid = report.expenses[2];
    EXPECT_EQ(paid["net"], 10000);
    EXPECT_EQ(paid["vat"], 2000);
    EXPECT_EQ(paid["gross"], 12000);
    EXPECT_EQ(paid["reviewedInputVat"], 2000);
    EXPECT_EQ(paid["is_paid"], Json(true));
    EXPECT_EQ(paid["invoice_date"], "2026-02-01");
    EXPECT_EQ(paid["paid_date"], "2026-02-05");
    EXPECT_EQ(paid["due_date"], "2026-03-01");
    // Passed through as entered: it is not recomputed from the 12000 pence gross.
    EXPECT_EQ(paid["original_gross_amount"], 120.5);
    EXPECT_EQ(paid["original_currency"], "GBP");
    EXPECT_EQ(report.expenses[3]["entry_kind"], "supplier_credit");
    EXPECT_EQ(report.expenses[1]["paidInPeriod"], Json(false));

    // Credits subtract. Net is 10000 + 5000 - 500 + 2000 = 16500, without Hotel, whose invoice is
    // outside. Cash paid goes by payment date: 12000 + 2400 + 1200 - 600 = 15000, with Hotel.
    // Unpaid gross is Bravo's 6000 plus Golf's 3000: older debts still count though Golf is not
    // listed, while India's later invoice does not.
    const std::pair<const char*, qint64> business[] = {
        {"expenseNet", 16500},      {"expenseVat", 3300},       {"expenseGross", 19800},
        {"expenseCashPaid", 15000}, {"reviewedInputVat", 2900}, {"unpaidExpenseGross", 9000},
        {"unreviewedVatEntries", 2}};
    for (const auto& [key, value] : business) {
        EXPECT_EQ(report.businessAmount(QString::fromLatin1(key)), value) << key;
    }

    QStringList pots;
    // Keeps a null shortfall distinct from 0, since no target and a met target are different
    // results.
    for (const Json& pot : report.reservePots) {
        pots.append(json::textOr(pot["label"]) + QLatin1Char(' ') + json::textOr(pot["rag"]) +
                    QLatin1Char(' ') +
                    (pot["shortfall"].is_null() ? QStringLiteral("null")
                                                : QString::number(pot["shortfall"].get<qint64>())));
    }
    // Pots run by label. VAT lacks 90000 - 25000 = 65000; Operating holds 25000 more than its
    // target, yet its shortfall stops at 0 and does not go negative; Payroll has no target to
    // measure against. The QA ONLY and archived pots are left out.
    EXPECT_EQ(pots, QStringList({"Operating Green 0", "Payroll Amber null", "VAT Red 65000"}));
    EXPECT_EQ(report.reservePots[2]["accountant_reviewed_date"], "2026-03-15");
    // The insert sets no update time, so only its format can be checked.
    EXPECT_TRUE(DateTime::parse(json::textOr(report.reservePots[2]["updated_at"])).has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
