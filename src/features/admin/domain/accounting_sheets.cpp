/*
 * Turns an accounting report into titled sheets of typed cells, and reads such cells back as a
 * decimal, an integer or plain text for whoever writes them out. Most sheets are described by a
 * column list that tableSheet applies to the report's JSON rows, with cellOf choosing how each
 * value is read; the summary and VAT sheets are built by hand. Money stays in whole pence inside a
 * cell and is divided by 100 only when the cell is read. A required amount that is missing throws,
 * so the caller gets no sheets at all rather than a sheet with a gap.
 */
#include "features/admin/domain/accounting_sheets.h"

#include "features/admin/domain/admin_accounting_report.h"

#include <initializer_list>

namespace corvane::admin {
namespace {

// The choice also decides what a missing value does: Money throws, OptionalMoney shows its filler,
// Flag reads "No", and Value leaves a JSON null as an empty cell.
enum class Take {
    Value,         // the row's own value: a text, none, or the JSON as sent
    Money,         // pence that must be there, as pounds
    Flag,          // "Yes" only for JSON true
    OptionalMoney, // pounds, or the filler when absent or null
    PaymentSource, // where an invoice's payment was recorded
};

// The header is read as Latin-1 by tableSheet, so it has to stay plain ASCII. The filler is read
// only for OptionalMoney, and a column of that kind needs one.
struct Column {
    const char* header;
    const char* key;
    Take take = Take::Value;
    const char* filler = nullptr;
};

AccountingCell valueCell(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (value.is_null()) {
        return std::monostate{};
    }
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    // Numbers and booleans stay JSON so that cellInteger and cellDecimal can still tell their
    // type: a daysOverdue of 12 comes back from cellInteger as 12, not as the text "12".
    return value;
}

// Refuses a missing amount instead of showing zero, which would read as a real figure. The sheet's
// title is passed in only to name the place in the error.
AccountingCell moneyCell(const QString& sheet, const Json& row, const char* key, bool negate = false) {
    const Json& value = json::member(row, key);
    if (!value.is_number()) {
        throw AccountingReportError(QStringLiteral("The \"%1\" sheet has a row without a \"%2\" amount.")
                                        .arg(sheet, QString::fromLatin1(key)));
    }
    // The sign is turned on whole pence, so no rounding comes in: 12000 negated is -12000 and
    // reads as "-120.0".
    const qint64 pence = accountingPence(value);
    return AccountingPounds{negate ? -pence : pence};
}

// Compared with JSON true itself, so a 1 or the text "true" reads "No".
AccountingCell flagCell(const Json& row, const char* key) {
    return json::member(row, key) == Json(true) ? QStringLiteral("Yes") : QStringLiteral("No");
}

AccountingCell cellOf(const QString& sheet, const Column& column, const Json& row) {
    switch (column.take) {
    case Take::Value:
        return valueCell(row, column.key);
    case Take::Money:
        return moneyCell(sheet, row, column.key);
    case Take::Flag:
        return flagCell(row, column.key);
    case Take::OptionalMoney: {
        const Json& value = json::member(row, column.key);
        // A number of 0 is a real amount and shows as 0.0; only a value that is no number takes
        // the filler. For a pot this keeps a target of nothing apart from "Not configured".
        if (!value.is_number()) {
            return QString::fromLatin1(column.filler);
        }
        return AccountingPounds{accountingPence(value)};
    }
    // Anything but JSON true is described as a Stripe record, a missing flag included.
    case Take::PaymentSource:
        return json::member(row, column.key) == Json(true) ? QStringLiteral("Marked paid outside Stripe")
                                                           : QStringLiteral("Stripe invoice payment record");
    }
    // Each enumerator returns above; this line covers a value outside the enumeration.
    return std::monostate{};
}

// A sheet of `rows`, one cell per column; `keep` picks the rows (all when empty).
AccountingSheet tableSheet(const QString& title, std::initializer_list<Column> columns,
                           const QList<Json>& rows, bool (*keep)(const Json&) = nullptr) {
    AccountingSheet sheet;
    sheet.title = title;
    for (const Column& column : columns) {
        sheet.headers.append(QString::fromLatin1(column.header));
    }
    // Rows refused by the filter are skipped before their cells are read, so a missing amount in
    // such a row does not fail this sheet. The rows that remain keep the report's order.
    for (const Json& row : rows) {
        if (keep && !keep(row)) {
            continue;
        }
        QList<AccountingCell> cells;
        cells.reserve(qsizetype(columns.size()));
        // The same column list, in the same order, gives the headers and the cells, which keeps
        // each value under its own header.
        for (const Column& column : columns) {
            cells.append(cellOf(title, column, row));
        }
        sheet.rows.append(std::move(cells));
    }
    return sheet;
}

// Errs towards listing: a Red or Amber invoice is kept, and so is one with no rating at all.
bool needsAction(const Json& invoice) {
    return json::member(invoice, "rag") != Json("Green");
}

bool paidInPeriod(const Json& invoice) {
    return json::member(invoice, "paidInPeriod") == Json(true);
}

// Builds two-cell rows from four sources in turn: the report's totals, the business amounts that
// may be absent, a few single facts, and the notes.
AccountingSheet summarySheet(const AdminAccountingReport& report) {
    AccountingSheet sheet;
    sheet.title = QStringLiteral("Summary");
    sheet.headers = {QStringLiteral("Measure"), QStringLiteral("GBP / detail")};
    auto add = [&sheet](const QString& measure, AccountingCell value) {
        sheet.rows.append({measure, std::move(value)});
    };
    // Paired by position with accountingTotalKeys(), not by name. A key added, removed or moved
    // there needs the same change here, or labels end up beside the wrong amounts; there must be
    // at least as many labels as keys.
    static const char* const kTotalMeasures[] = {"Invoice sales excluding VAT / tax",
                                                 "VAT / sales tax on invoices",
                                                 "Invoice sales including VAT / tax",
                                                 "Invoice payments recorded in period",
                                                 "Credits excluding VAT / tax",
                                                 "VAT / sales tax credited",
                                                 "Credits including VAT / tax",
                                                 "Refunds processed in period",
                                                 "Output tax after credit notes (invoice basis)",
                                                 "Current balance on period invoices",
                                                 "Current debtor balance (including earlier invoices)",
                                                 "Stripe gross payment receipts",
                                                 "Stripe processing fees",
                                                 "Other Stripe charges",
                                                 "Stripe refund debits",
                                                 "Paid payouts created in period"};
    const QStringList& keys = accountingTotalKeys();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        add(QString::fromUtf8(kTotalMeasures[i]), AccountingPounds{report.amount(keys[i])});
    }
    // Here label and key stand together, so these lines can be reordered freely.
    static const std::pair<const char*, const char*> kBusinessMeasures[] = {
        {"Recorded costs less supplier credits (net)", "expenseNet"},
        {"VAT on recorded costs less supplier credits", "expenseVat"},
        {"Recorded costs less supplier credits (gross)", "expenseGross"},
        {"Recorded supplier cash paid less refunds", "expenseCashPaid"},
        {"Accountant-reviewed input VAT (not a final claim)", "reviewedInputVat"},
        {"Current unpaid supplier balance", "unpaidExpenseGross"}};
    const QString notVerified = QStringLiteral("Not verified");
    for (const auto& [measure, key] : kBusinessMeasures) {
        // An absent amount is shown as "Not verified" and not as 0.0, so a reader can tell an
        // unknown figure from a true zero. Both branches are wrapped as AccountingCell because the
        // conditional needs one common type.
        const std::optional<qint64> pence = report.businessAmount(QString::fromLatin1(key));
        add(QString::fromUtf8(measure),
            pence ? AccountingCell(AccountingPounds{*pence}) : AccountingCell(notVerified));
    }
    // This is a count of entries and not money, so it goes in as a plain integer. As
    // AccountingPounds a count of 3 would read "0.03".
    const std::optional<qint64> unreviewed = report.businessAmount(QStringLiteral("unreviewedVatEntries"));
    add(QStringLiteral("Costs with VAT awaiting review"),
        unreviewed ? AccountingCell(*unreviewed) : AccountingCell(notVerified));
    add(QStringLiteral("VAT registration"), report.registrationDescription());
    add(QStringLiteral("Other-currency documents excluded from GBP totals"), report.nonGbpDocumentCount);
    // Notes are numbered from 1 in the report's order.
    for (qsizetype i = 0; i < report.notes.size(); ++i) {
        add(QStringLiteral("Report note %1").arg(i + 1), report.notes[i]);
    }
    return sheet;
}

// Lists invoices and credit notes together with credits negated, so rows of one currency add up to
// the net position. An invoice with net 10000 and VAT 2000 pence and a credit with net 2500 and
// VAT 500 sum to 7500 and 1500.
AccountingSheet vatSheet(const AdminAccountingReport& report) {
    AccountingSheet sheet;
    sheet.title = QStringLiteral("VAT");
    sheet.headers = {QStringLiteral("Document"),        QStringLiteral("Type"),     QStringLiteral("Date"),
                     QStringLiteral("Customer"),        QStringLiteral("Currency"), QStringLiteral("Net"),
                     QStringLiteral("VAT / sales tax"), QStringLiteral("Gross")};
    // Invoices keep their date under "issuedOn" and credits under "date", hence the key as a
    // parameter. The title must be set before the first call, since moneyCell puts it into its
    // error.
    auto documentRow = [&sheet](const Json& row, const QString& type, const char* dateKey, bool negate) {
        sheet.rows.append(
            {valueCell(row, "number"), type, valueCell(row, dateKey), valueCell(row, "customer"),
             valueCell(row, "currency"), moneyCell(sheet.title, row, "net", negate),
             moneyCell(sheet.title, row, "vat", negate), moneyCell(sheet.title, row, "gross", negate)});
    };
    for (const Json& invoice : report.invoices) {
        // The invoice list also holds invoices that were not issued in the period, for example
        // ones only paid in it; they stay out of this sheet.
        if (json::member(invoice, "issuedInPeriod") == Json(true)) {
            documentRow(invoice, QStringLiteral("Invoice"), "issuedOn", false);
        }
    }
    for (const Json& credit : report.credits) {
        documentRow(credit, QStringLiteral("Credit note (deduct)"), "date", true);
    }
    return sheet;
}

} // namespace

// The sheets come back in the order they are appended. The calls only read the report, and the
// first missing required amount ends the build with an exception.
QList<AccountingSheet> accountingSheets(const AdminAccountingReport& report) {
    QList<AccountingSheet> sheets;
    sheets.append(summarySheet(report));
    // The same invoices also feed the Invoices, Payments and VAT sheets, each with its own
    // selection of rows and columns.
    sheets.append(tableSheet(QStringLiteral("Payment actions"),
                             {{"RAG", "rag"},
                              {"Customer", "customer"},
                              {"Invoice", "number"},
                              {"Currency", "currency"},
                              {"Current balance", "outstanding", Take::Money},
                              {"Due date", "dueOn"},
                              {"Days overdue", "daysOverdue"},
                              {"Reason", "ragReason"}},
                             report.invoices, needsAction));
    // Unfiltered, so each invoice in the report needs all five amounts here, even one that the
    // other sheets leave out.
    sheets.append(tableSheet(QStringLiteral("Invoices"),
                             {{"Customer", "customer"},
                              {"Email", "customerEmail"},
                              {"Invoice", "number"},
                              {"Issued", "issuedOn"},
                              {"Paid", "paidOn"},
                              {"Status", "status"},
                              {"Currency", "currency"},
                              {"Net", "net", Take::Money},
                              {"VAT / tax", "vat", Take::Money},
                              {"Gross", "gross", Take::Money},
                              {"Recorded paid", "paid", Take::Money},
                              {"Current balance", "outstanding", Take::Money},
                              {"Issued in period", "issuedInPeriod", Take::Flag},
                              {"Paid in period", "paidInPeriod", Take::Flag},
                              {"RAG", "rag"},
                              {"Due", "dueOn"},
                              {"Days overdue", "daysOverdue"}},
                             report.invoices));
    // Rows follow the payment and not the issue date, so an invoice issued earlier but paid in the
    // period appears here.
    sheets.append(tableSheet(QStringLiteral("Payments"),
                             {{"Customer", "customer"},
                              {"Invoice", "number"},
                              {"Paid date", "paidOn"},
                              {"Currency", "currency"},
                              {"Recorded payment", "paid", Take::Money},
                              {"Payment source", "paidOutsideStripe", Take::PaymentSource}},
                             report.invoices, paidInPeriod));
    sheets.append(tableSheet(QStringLiteral("Credits"),
                             {{"Customer", "customer"},
                              {"Credit note", "number"},
                              {"Invoice", "invoice"},
                              {"Issued", "date"},
                              {"Currency", "currency"},
                              {"Net", "net", Take::Money},
                              {"VAT / tax", "vat", Take::Money},
                              {"Gross", "gross", Take::Money},
                              {"Type", "type"}},
                             report.credits));
    sheets.append(tableSheet(QStringLiteral("Refunds"),
                             {{"Customer", "customer"},
                              {"Refund", "id"},
                              {"Date", "date"},
                              {"Currency", "currency"},
                              {"Gross refund", "gross", Take::Money},
                              {"Payment reference", "payment"},
                              {"Reason", "reason"}},
                             report.refunds));
    // Type, category and status are passed through as sent, and amounts keep the sign they arrive
    // with, since tableSheet does not negate.
    sheets.append(tableSheet(QStringLiteral("Stripe activity"),
                             {{"Date", "date"},
                              {"Available", "availableOn"},
                              {"Type", "type"},
                              {"Category", "category"},
                              {"Currency", "currency"},
                              {"Gross movement", "gross", Take::Money},
                              {"Processing fee", "fee", Take::Money},
                              {"Net movement", "net", Take::Money},
                              {"Status", "status"},
                              {"Reference", "reference"},
                              {"Description", "description"}},
                             report.activity));
    sheets.append(tableSheet(QStringLiteral("Payouts"),
                             {{"Created", "date"},
                              {"Expected arrival", "arrivalOn"},
                              {"Payout", "id"},
                              {"Currency", "currency"},
                              {"Amount", "gross", Take::Money},
                              {"Status", "status"},
                              {"Reference", "reference"},
                              {"Failure detail", "failure"}},
                             report.payouts));
    sheets.append(vatSheet(report));
    // Net, VAT and gross must be there, but the reviewed VAT may be missing until someone has
    // reviewed it, which then reads "Unreviewed". The original total is passed on as sent and is
    // not divided by 100, unlike the GBP columns.
    sheets.append(
        tableSheet(QStringLiteral("Expenses"),
                   {{"RAG", "rag"},
                    {"Supplier", "supplier"},
                    {"Reference", "invoice_reference"},
                    {"Type", "entry_kind"},
                    {"Invoice date", "invoice_date"},
                    {"Category", "category"},
                    {"Net GBP", "net", Take::Money},
                    {"VAT GBP", "vat", Take::Money},
                    {"Gross GBP", "gross", Take::Money},
                    {"Reviewed input VAT GBP", "reviewedInputVat", Take::OptionalMoney, "Unreviewed"},
                    {"Paid / settled", "is_paid", Take::Flag},
                    {"Payment date", "paid_date"},
                    {"Due date", "due_date"},
                    {"Payment reference", "payment_reference"},
                    {"Invoice in period", "invoiceInPeriod", Take::Flag},
                    {"Paid in period", "paidInPeriod", Take::Flag},
                    {"Receipt filename", "receipt_filename"},
                    {"Description", "description"},
                    {"Notes", "notes"},
                    {"Original currency", "original_currency"},
                    {"Original total", "original_gross_amount"}},
                   report.expenses));
    sheets.append(tableSheet(QStringLiteral("Expense details"),
                             {{"Supplier", "supplier"},
                              {"Reference", "invoice_reference"},
                              {"Description", "description"},
                              {"Notes", "notes"},
                              {"Receipt filename", "receipt_filename"},
                              {"Original currency", "original_currency"},
                              {"Original total", "original_gross_amount"}},
                             report.expenses));
    // Target, balance and shortfall may each be missing without failing the sheet, because a pot
    // can exist before it has been set up.
    sheets.append(
        tableSheet(QStringLiteral("Reserve pots"),
                   {{"RAG", "rag"},
                    {"Pot", "label"},
                    {"Scope", "scope"},
                    {"Target GBP", "target_pence", Take::OptionalMoney, "Not configured"},
                    {"Recorded balance GBP", "recorded_balance_pence", Take::OptionalMoney, "Unknown"},
                    {"Shortfall GBP", "shortfall", Take::OptionalMoney, "Unknown"},
                    {"Basis / assumptions", "basis_note"},
                    {"Accountant reviewed date", "accountant_reviewed_date"},
                    {"Last updated", "updated_at"}},
                   report.reservePots));
    return sheets;
}

// Gives a value for money and for JSON numbers with a fraction part: 125050 pence becomes 1250.5.
// A cell never answers both this and cellInteger, so the order in which a caller tries them does
// not matter, and textOf serves the rest.
std::optional<double> cellDecimal(const AccountingCell& cell) {
    if (const auto* pounds = std::get_if<AccountingPounds>(&cell)) {
        return double(pounds->pence) / 100.0;
    }
    if (const auto* value = std::get_if<Json>(&cell); value && value->is_number_float()) {
        return value->get<double>();
    }
    return std::nullopt;
}

std::optional<qint64> cellInteger(const AccountingCell& cell) {
    if (const auto* count = std::get_if<qint64>(&cell)) {
        return *count;
    }
    // A JSON 12 is taken here, while 12.0 is a floating-point number and belongs to cellDecimal.
    if (const auto* value = std::get_if<Json>(&cell); value && value->is_number_integer()) {
        return accountingPence(*value);
    }
    return std::nullopt;
}

// Writes at least one decimal and drops only a second one that is zero: 1205 gives "12.05", 1250
// gives "12.5" and 1200 gives "12.0".
QString plainPounds(qint64 pence) {
    // Subtracting in unsigned arithmetic also gives the right size for the lowest qint64, which
    // has no positive counterpart.
    const quint64 magnitude = pence < 0 ? quint64(0) - quint64(pence) : quint64(pence);
    QString cents = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    if (cents.endsWith(QLatin1Char('0'))) {
        cents.chop(1);
    }
    // The sign is written separately because the pounds part alone can lose it: -50 pence has 0
    // whole pounds and still has to read "-0.5".
    return (pence < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) +
           QLatin1Char('.') + cents;
}

// An empty cell and a JSON null both give an empty text, and a JSON boolean, list or object gives
// its JSON form.
QString textOf(const AccountingCell& cell) {
    QString text;
    if (const auto* pounds = std::get_if<AccountingPounds>(&cell)) {
        text = plainPounds(pounds->pence);
    } else if (const auto* count = std::get_if<qint64>(&cell)) {
        text = QString::number(*count);
    } else if (const auto* words = std::get_if<QString>(&cell)) {
        text = *words;
    } else if (const auto* value = std::get_if<Json>(&cell)) {
        text = value->is_string() ? json::toQString(value->get<std::string>())
               : value->is_null() ? QString()
                                  : json::dump(*value);
    }
    // The Unicode hyphens and dashes from U+2010 to U+2015 become a plain "-", one character for
    // one, so the length stays the same. This applies to text from the rows as well, such as
    // descriptions, but only here: the cell itself keeps its dashes.
    for (QChar& character : text) {
        if (character.unicode() >= 0x2010 && character.unicode() <= 0x2015) {
            character = QLatin1Char('-');
        }
    }
    return text;
}

} // namespace corvane::admin
