/*
 * Checks how an accounting report is laid out as twelve titled sheets of typed cells. The tests
 * take the shared fixture JSON, sometimes patch their own copy, and pass it through the report
 * reader into the layout. They then find a sheet by title or position and compare its rows as
 * short tagged texts, so that a cell's kind is checked along with its value. Money must be present
 * wherever a sheet divides it, and a gap there fails the whole layout; other gaps turn into blanks
 * or words.
 */
#include "features/admin/domain/accounting_sheets.h"

#include "features/admin/domain/admin_accounting_report.h"
#include "features/admin/fixtures/accounting_report_fixture.h"

#include <gtest/gtest.h>

namespace corvane::admin {
namespace {
namespace CORVANE_UNIT_ID {

// Cells as "d:" pounds with two decimals, "i:" counts, "j:" JSON as sent, texts as they are.
QStringList shown(const QList<AccountingCell>& row) {
    QStringList cells;
    for (const AccountingCell& cell : row) {
        // The prefix keeps the kinds apart: 12000 pence shows as "d:120.00" and a JSON 120 as
        // "j:120", so a cell that changes its type fails the comparison even if the figure is the
        // same.
        if (const auto* pounds = std::get_if<AccountingPounds>(&cell)) {
            cells.append(QStringLiteral("d:%1").arg(double(pounds->pence) / 100.0, 0, 'f', 2));
        } else if (const auto* count = std::get_if<qint64>(&cell)) {
            cells.append(QStringLiteral("i:%1").arg(*count));
        } else if (const auto* value = std::get_if<Json>(&cell)) {
            cells.append(QStringLiteral("j:") + json::dump(*value));
        } else {
            // Takes plain texts and also blank cells, which textOf turns into an empty string.
            cells.append(textOf(cell));
        }
    }
    return cells;
}

// Returns a reference into the caller's list, so that list must be a named variable that outlives
// the sheet. A missing title throws, which ends the test instead of comparing against a wrong
// sheet.
const AccountingSheet& sheetNamed(const QList<AccountingSheet>& sheets, const QString& title) {
    for (const AccountingSheet& sheet : sheets) {
        if (sheet.title == title) {
            return sheet;
        }
    }
    throw std::runtime_error("no sheet " + title.toStdString());
}

// The first column of every row.
QStringList firstColumn(const AccountingSheet& sheet, int column = 0) {
    // Despite the name, callers choose the column: 2 finds the invoice number in Payment actions
    // and Invoices, 1 finds it in Payments, and the default 0 finds the document in VAT.
    QStringList values;
    for (const auto& row : sheet.rows) {
        values.append(textOf(row[column]));
    }
    return values;
}

QList<AccountingSheet> sheetsOf(const Json& body) {
    return accountingSheets(AdminAccountingReport::fromJson(body));
}

TEST(AccountingSheetsTest, twelveSheetsInOrderWithTheirHeadersEvenWithoutRows) {
    Json empty = testing::accountingReportJson();
    for (const char* list : {"invoices", "credits", "refunds", "activity", "payouts"}) {
        empty[list] = Json::array();
    }
    // These two lists are removed, not emptied, because a report may lack them altogether and must
    // still give their sheets with headers and no rows.
    empty.erase("expenses");
    empty.erase("reservePots");
    const QList<AccountingSheet> sheets = sheetsOf(empty);
    QStringList titles;
    for (const AccountingSheet& sheet : sheets) {
        titles.append(sheet.title);
        // Summary is exempt because its rows come from totals and notes, not from the emptied
        // lists.
        if (sheet.title != QLatin1String("Summary")) {
            EXPECT_TRUE(sheet.rows.isEmpty()) << sheet.title.toStdString();
        }
        EXPECT_FALSE(sheet.headers.isEmpty());
    }
    EXPECT_EQ(titles, QStringList({"Summary", "Payment actions", "Invoices", "Payments", "Credits", "Refunds",
                                   "Stripe activity", "Payouts", "VAT", "Expenses", "Expense details",
                                   "Reserve pots"}));
    // The positions used from here on follow the title order above: 1 is Payment actions, 8 is
    // VAT, 9 is Expenses and 11 is Reserve pots. Inserting a sheet shifts them.
    EXPECT_EQ(sheets[1].headers, QStringList({"RAG", "Customer", "Invoice", "Currency", "Current balance",
                                              "Due date", "Days overdue", "Reason"}));
    EXPECT_EQ(sheets[8].headers, QStringList({"Document", "Type", "Date", "Customer", "Currency", "Net",
                                              "VAT / sales tax", "Gross"}));
    EXPECT_EQ(sheets[9].headers.size(), 21);
    EXPECT_EQ(sheets[11].headers.back(), QStringLiteral("Last updated"));
}

TEST(AccountingSheetsTest, invoicesFallIntoActionsPaymentsAndVatByTheirFlagsAndStatus) {
    const QList<AccountingSheet> sheets = sheetsOf(testing::accountingReportJson());
    // Green alone needs no action; a missing or lower-case status still does.
    EXPECT_EQ(firstColumn(sheetNamed(sheets, "Payment actions"), 2),
              QStringList({"INV-0101", "INV-0099", "INV-0103"}));
    EXPECT_EQ(firstColumn(sheetNamed(sheets, "Invoices"), 2),
              QStringList({"INV-0101", "INV-0102", "INV-0099", "INV-0103"}));
    // Issued before the period and paid in it: a payment, no VAT document. Flags written as text
    // count as false.
    EXPECT_EQ(firstColumn(sheetNamed(sheets, "Payments"), 1), QStringList({"INV-0102", "INV-0099"}));
    // Credit notes follow the invoices. INV-0103 is absent here and from Payments because neither
    // of its flags counts as true.
    EXPECT_EQ(firstColumn(sheetNamed(sheets, "VAT")), QStringList({"INV-0101", "INV-0102", "CN-0007"}));

    // Days overdue stays the JSON value that was sent, so it shows as "j:12" and not as a count.
    EXPECT_EQ(shown(sheetNamed(sheets, "Payment actions").rows[0]),
              QStringList({"Amber", "Harbour Build Ltd", "INV-0101", "gbp", "d:120.00", "2026-02-09", "j:12",
                           "Outstanding, not yet established overdue"}));
    // Column 6 is Days overdue, left blank for this invoice.
    EXPECT_EQ(shown(sheetNamed(sheets, "Payment actions").rows[1])[6], QString());
    // The status "red" is copied in its lower case, the same spelling that keeps this invoice
    // among the payment actions.
    EXPECT_EQ(shown(sheetNamed(sheets, "Invoices").rows[3]),
              QStringList({"Quayside Ltd", "q@quayside.example", "INV-0103", "2026-03-01", "", "open", "gbp",
                           "d:10.00", "d:2.00", "d:12.00", "d:0.00", "d:12.00", "No", "No", "red",
                           "2026-01-31", "j:45"}));
    // Quotes and ampersands stay as they are in the cells; nothing is escaped during layout.
    EXPECT_EQ(shown(sheetNamed(sheets, "Payments").rows[0]),
              QStringList({"Smith & Sons \"Joinery\"", "INV-0102", "2026-02-20", "gbp", "d:600.00",
                           "Marked paid outside Stripe"}));
    EXPECT_EQ(shown(sheetNamed(sheets, "Payments").rows[1]).back(),
              QStringLiteral("Stripe invoice payment record"));
}

// The same credit note is 12.00 in Credits and -12.00 in VAT. The sign is turned for the VAT sheet
// alone, so adding up its columns deducts credits from invoices.
TEST(AccountingSheetsTest, creditNotesAreDeductedInTheVatSheetOnly) {
    const QList<AccountingSheet> sheets = sheetsOf(testing::accountingReportJson());
    EXPECT_EQ(shown(sheetNamed(sheets, "VAT").rows.back()),
              QStringList({"CN-0007", "Credit note (deduct)", "2026-02-14", "Harbour Build Ltd", "gbp",
                           "d:-10.00", "d:-2.00", "d:-12.00"}));
    EXPECT_EQ(shown(sheetNamed(sheets, "VAT").rows.front()).mid(0, 3),
              QStringList({"INV-0101", "Invoice", "2026-01-10"}));
    EXPECT_EQ(shown(sheetNamed(sheets, "Credits").rows.front()),
              QStringList({"Harbour Build Ltd", "CN-0007", "INV-0101", "2026-02-14", "gbp", "d:10.00",
                           "d:2.00", "d:12.00", "credit_note"}));
}

TEST(AccountingSheetsTest, summaryListsTotalsBusinessMeasuresRegistrationCountAndNotes) {
    const QList<AccountingSheet> sheets = sheetsOf(testing::accountingReportJson());
    const AccountingSheet& summary = sheets.front();
    EXPECT_EQ(summary.headers, QStringList({"Measure", "GBP / detail"}));
    // Rows 0 to 15 are totals, 16 to 22 business measures, 23 the registration, 24 the
    // other-currency count and 25 to 27 the notes, 28 in all. The assertion stops the test before
    // the fixed indexes below could run past the end.
    ASSERT_EQ(summary.rows.size(), 16 + 7 + 2 + 3);
    EXPECT_EQ(shown(summary.rows[0]), QStringList({"Invoice sales excluding VAT / tax", "d:610.00"}));
    EXPECT_EQ(shown(summary.rows[15]), QStringList({"Paid payouts created in period", "d:590.70"}));
    EXPECT_EQ(shown(summary.rows[16]),
              QStringList({"Recorded costs less supplier credits (net)", "d:95.00"}));
    // Supplier credits can outweigh unpaid costs, so this balance may be negative: -600 pence
    // shows as -6.00.
    EXPECT_EQ(shown(summary.rows[21]), QStringList({"Current unpaid supplier balance", "d:-6.00"}));
    // The last business measure is a number of costs, not money, hence a count cell.
    EXPECT_EQ(shown(summary.rows[22]), QStringList({"Costs with VAT awaiting review", "i:1"}));
    EXPECT_EQ(
        shown(summary.rows[23]),
        QStringList({"VAT registration", "VAT registration effective 2025-04-01. VAT number: GB123456789."}));
    EXPECT_EQ(shown(summary.rows[24]),
              QStringList({"Other-currency documents excluded from GBP totals", "i:2"}));
    EXPECT_EQ(shown(summary.rows[25]), QStringList({"Report note 1", "Figures are read from live records."}));
    EXPECT_EQ(shown(summary.rows[27]), QStringList({"Report note 3", "Other currencies are listed apart."}));

    Json unverified = testing::accountingReportJson();
    // With no business totals, all seven measures must say so in words; a zero would read as a
    // real figure.
    unverified["businessTotals"] = Json::object();
    // Copied by value because the list from sheetsOf is a temporary that ends with this statement.
    const AccountingSheet unverifiedSummary = sheetsOf(unverified).front();
    for (int row = 16; row <= 22; ++row) {
        EXPECT_EQ(shown(unverifiedSummary.rows[row])[1], QStringLiteral("Not verified")) << row;
    }
}

TEST(AccountingSheetsTest, expensesAndPotsFillTheirGapsWithWords) {
    const QList<AccountingSheet> sheets = sheetsOf(testing::accountingReportJson());
    const AccountingSheet& expenses = sheetNamed(sheets, "Expenses");
    EXPECT_EQ(shown(expenses.rows[0]),
              QStringList({"Green",    "Cloud Hosting Co", "CH-55",      "expense",  "2026-01-05",
                           "Software", "d:100.00",         "d:20.00",    "d:120.00", "d:0.00",
                           "Yes",      "2026-01-06",       "2026-02-04", "DD-1",     "Yes",
                           "Yes",      "hosting.pdf",      "Hosting",    "",         "GBP",
                           "j:120.5"}));
    // Column 9 holds money in the first row; here a word takes the place of the amount.
    EXPECT_EQ(shown(expenses.rows[1])[9], QStringLiteral("Unreviewed"));
    EXPECT_EQ(shown(expenses.rows[1])[10], QStringLiteral("No"));
    EXPECT_EQ(shown(sheetNamed(sheets, "Expense details").rows[1]),
              QStringList({"Print Shop", "PS-9", "Returned toner", "Credit awaiting refund", "", "GBP", ""}));
    const AccountingSheet& pots = sheetNamed(sheets, "Reserve pots");
    // The third amount is the shortfall, 900.00 less 250.00. The balance is below the target, so
    // the pot is Red.
    EXPECT_EQ(shown(pots.rows[0]), QStringList({"Red", "VAT", "company", "d:900.00", "d:250.00", "d:650.00",
                                                "Quarterly VAT", "2026-03-15", "2026-03-16T10:00:00.000Z"}));
    // Without a target the first gap reads "Not configured"; the balance and the shortfall read
    // "Unknown".
    EXPECT_EQ(shown(pots.rows[1]).mid(3, 3), QStringList({"Not configured", "Unknown", "Unknown"}));
    // Whole pounds are still decimals, so both documents format them as money.
    EXPECT_TRUE(std::holds_alternative<AccountingPounds>(pots.rows[0][3]));
    EXPECT_EQ(cellDecimal(pots.rows[0][3]), 900.0);
    // A pounds cell gives no integer even when the amount is whole, so a writer that asks for an
    // integer first cannot mistake 900 pounds for a count.
    EXPECT_EQ(cellInteger(pots.rows[0][3]), std::nullopt);
}

TEST(AccountingSheetsTest, aRowWithoutTheMoneyASheetDividesFailsNamingSheetAndKey) {
    struct Case {
        const char* list;
        int row;
        const char* key;
        Json value;
        QString message;
    };
    // Each message names the sheet that needed the amount. The first invoice is in both Payment
    // actions and Invoices, and a bad "outstanding" is reported by the former, while "net" is
    // first missed in Invoices. The text "120" is no amount, although it looks like one.
    const Case cases[] = {
        {"invoices", 0, "net", nullptr,
         QStringLiteral("The \"Invoices\" sheet has a row without a \"net\" amount.")},
        {"invoices", 0, "outstanding", "120",
         QStringLiteral("The \"Payment actions\" sheet has a row without a \"outstanding\" amount.")},
        {"activity", 0, "fee", nullptr,
         QStringLiteral("The \"Stripe activity\" sheet has a row without a \"fee\" amount.")},
        {"expenses", 1, "gross", nullptr,
         QStringLiteral("The \"Expenses\" sheet has a row without a \"gross\" amount.")},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.message.toStdString());
        Json body = testing::accountingReportJson();
        // A null here means "remove the key", so these cases cover absent amounts, not ones sent
        // as null.
        if (broken.value.is_null()) {
            body[broken.list][broken.row].erase(broken.key);
        } else {
            body[broken.list][broken.row][broken.key] = broken.value;
        }
        try {
            sheetsOf(body);
            ADD_FAILURE() << "laid out a row without its money";
        } catch (const AccountingReportError& error) {
            EXPECT_EQ(error.text(), broken.message);
        }
    }
}

// U+2010 to U+2015 become a plain hyphen; U+2016, just past that range, must stay as it is.
TEST(AccountingSheetsTest, textFormTurnsDashesIntoHyphens) {
    EXPECT_EQ(textOf(QStringLiteral("A\u2010B\u2011C\u2012D\u2013E\u2014F\u2015G\u2016")),
              QStringLiteral("A-B-C-D-E-F-G\u2016"));
    EXPECT_EQ(textOf(std::monostate{}), QString());
    // Trailing zeros are cut but one decimal is kept: 1250 pence is "12.5" and -1000 is "-10.0".
    // The two fixed decimals seen elsewhere in these tests come from the shown helper.
    EXPECT_EQ(textOf(AccountingPounds{1250}), QStringLiteral("12.5"));
    EXPECT_EQ(textOf(AccountingPounds{-1000}), QStringLiteral("-10.0"));
    EXPECT_EQ(textOf(AccountingPounds{5}), QStringLiteral("0.05"));
    EXPECT_EQ(textOf(qint64(12)), QStringLiteral("12"));
    EXPECT_EQ(textOf(Json(true)), QStringLiteral("true"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::admin
