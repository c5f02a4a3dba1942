// "admin-accounting-report": the operator's accounts for one period, for platform admins only.
// This service has no card-payment processor behind it, so the processor's lists are empty and
// their totals zero (the first note says so); the business part comes from the operator's own
// expenses and reserve pots, leaving out QA ONLY and archived rows. The rules are listed in
// backend/README.md.
#include "edge_function.h"

#include "pg.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

namespace corvane::backend::functions {
namespace {

// Shared by both refusals below, so a visitor who is not signed in and a signed-in user without
// the role get the same answer.
const QString kAdminOnly = QStringLiteral("Platform admin access required.");

// Keys of the report's "totals" object. Each is set to 0 in accountingReport, so a reader finds a
// number under every one of them instead of a missing key.
const char* const kProcessorTotals[] = {"invoiceNet",
                                        "invoiceVat",
                                        "invoiceGross",
                                        "invoicePayments",
                                        "creditNet",
                                        "creditVat",
                                        "creditGross",
                                        "refundGross",
                                        "salesTaxAfterCredits",
                                        "outstandingOnPeriodInvoices",
                                        "currentOutstandingAllInvoices",
                                        "stripeGrossReceipts",
                                        "stripeProcessingFees",
                                        "otherStripeCharges",
                                        "stripeRefundDebits",
                                        "paidPayouts"};

// A real calendar date written exactly "yyyy-MM-dd".
QDate periodDay(const FunctionRequest& request, const char* key, const QString& name) {
    const Json& value = json::member(request.body(), key);
    // A value that is not a string, such as the number 20240201, becomes empty text and fails the
    // length check below.
    const QString text = value.is_string() ? json::toQString(value.get<std::string>()) : QString();
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // Both tests matter: "2024-02-30" has ten characters but is no real date, and "2024-2-3" has
    // only eight. The name, "start" or "end", tells the caller which field to correct.
    if (text.size() != 10 || !date.isValid()) {
        throw FunctionError(400,
                            QStringLiteral("The period %1 must be a date written yyyy-MM-dd.").arg(name));
    }
    return date;
}

// One expense row per live entry invoiced or paid in the period, with the keys the report's
// readers use. Red: unpaid past its due date; Amber: unpaid, or VAT not yet reviewed.
constexpr char kExpenseRows[] = R"SQL(
SELECT coalesce(jsonb_agg(jsonb_build_object(
         'rag', CASE WHEN NOT e.is_paid AND e.due_date < current_date THEN 'Red'
                     WHEN NOT e.is_paid OR (e.vat_pence > 0 AND e.recoverable_vat_pence IS NULL) THEN 'Amber'
                     ELSE 'Green' END,
         'supplier', e.supplier, 'invoice_reference', e.invoice_reference, 'entry_kind', e.entry_kind,
         'invoice_date', to_char(e.invoice_date, 'YYYY-MM-DD'), 'category', e.category,
         'net', e.net_pence, 'vat', e.vat_pence, 'gross', e.gross_pence, 'reviewedInputVat', e.recoverable_vat_pence,
         'is_paid', e.is_paid,
         'invoiceInPeriod', e.invoice_date BETWEEN $1::date AND $2::date,
         'paidInPeriod', coalesce(e.is_paid AND e.paid_date BETWEEN $1::date AND $2::date, false),
         'paid_date', to_char(e.paid_date, 'YYYY-MM-DD'), 'due_date', to_char(e.due_date, 'YYYY-MM-DD'),
         'payment_reference', e.payment_reference, 'receipt_filename', e.receipt_filename,
         'description', e.description, 'notes', e.notes, 'original_currency', e.original_currency,
         'original_gross_amount', e.original_gross_amount)
       ORDER BY e.invoice_date, e.created_at, e.id), '[]'::jsonb)::text
  FROM public.platform_accounting_expenses e
 WHERE e.archived_at IS NULL AND NOT e.is_qa
   AND (e.invoice_date BETWEEN $1::date AND $2::date OR (e.is_paid AND e.paid_date BETWEEN $1::date AND $2::date))
)SQL";

// Supplier credits count negative. Invoice-basis figures take entries invoiced in the period, cash
// paid those paid in it, the unpaid balance everything unpaid invoiced up to the period's end.
constexpr char kBusinessTotals[] = R"SQL(
WITH live AS (
  SELECT e.*, CASE WHEN e.entry_kind = 'supplier_credit' THEN -1 ELSE 1 END AS sign,
         e.invoice_date BETWEEN $1::date AND $2::date AS invoiced,
         coalesce(e.is_paid AND e.paid_date BETWEEN $1::date AND $2::date, false) AS paid_in
    FROM public.platform_accounting_expenses e
   WHERE e.archived_at IS NULL AND NOT e.is_qa)
SELECT jsonb_build_object(
         'expenseNet', coalesce(sum(sign * net_pence) FILTER (WHERE invoiced), 0),
         'expenseVat', coalesce(sum(sign * vat_pence) FILTER (WHERE invoiced), 0),
         'expenseGross', coalesce(sum(sign * gross_pence) FILTER (WHERE invoiced), 0),
         'expenseCashPaid', coalesce(sum(sign * gross_pence) FILTER (WHERE paid_in), 0),
         'reviewedInputVat', coalesce(sum(sign * recoverable_vat_pence) FILTER (WHERE invoiced), 0),
         'unpaidExpenseGross', coalesce(sum(sign * gross_pence) FILTER (WHERE NOT is_paid AND invoice_date <= $2::date), 0),
         'unreviewedVatEntries',
           count(*) FILTER (WHERE (invoiced OR paid_in) AND vat_pence > 0 AND recoverable_vat_pence IS NULL))::text
  FROM live
)SQL";

// Funding status as the console shows it; the shortfall only when target and balance are both set.
constexpr char kReservePots[] = R"SQL(
SELECT coalesce(jsonb_agg(jsonb_build_object(
         'rag', CASE WHEN p.target_pence IS NULL OR p.recorded_balance_pence IS NULL THEN 'Amber'
                     WHEN p.recorded_balance_pence < p.target_pence THEN 'Red' ELSE 'Green' END,
         'pot_key', p.pot_key, 'label', p.label, 'scope', p.scope,
         'target_pence', p.target_pence, 'recorded_balance_pence', p.recorded_balance_pence,
         'shortfall', CASE WHEN p.target_pence IS NULL OR p.recorded_balance_pence IS NULL THEN NULL
                           ELSE greatest(0, least(p.target_pence, p.target_pence - p.recorded_balance_pence)) END,
         'basis_note', p.basis_note,
         'accountant_reviewed_date', to_char(p.accountant_reviewed_date, 'YYYY-MM-DD'),
         'updated_at', to_char(p.updated_at AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'))
       ORDER BY p.label, p.pot_key), '[]'::jsonb)::text
  FROM public.platform_accounting_reserve_pots p
 WHERE p.archived_at IS NULL AND NOT p.is_qa
)SQL";

// Runs in three steps: refuse callers without a sign-in, gather the figures as the caller in one
// callback, then build the reply from what the callback left in the local variables. The role is
// checked before the period is read, so someone who is not an admin gets the 403 even when the
// dates are wrong, and no accounting query runs for them.
FunctionReply accountingReport(FunctionContext& context, const FunctionRequest& request) {
    if (!request.signedIn()) {
        throw FunctionError(403, kAdminOnly);
    }
    Json expenses;
    Json businessTotals;
    Json reservePots;
    bool admin = false;
    // Set only after both dates have passed their checks. Every path that leaves it empty ends in
    // an exception, which is why it can be dereferenced further down without a test.
    std::optional<std::pair<QDate, QDate>> period;
    context.asCaller(request, [&](PgConnection& db) {
        // The database decides the role, and only "t" counts as yes. Returning from the callback
        // leaves admin false for the check after it.
        admin = db.exec("SELECT app_private.is_platform_admin()").value(0, 0) == "t";
        if (!admin) {
            return;
        }
        const QDate from = periodDay(request, "from", QStringLiteral("start"));
        const QDate to = periodDay(request, "to", QStringLiteral("end"));
        // Equal dates are allowed and give a report of one day, since BETWEEN in the queries
        // includes both ends.
        if (from > to) {
            throw FunctionError(400, QStringLiteral("The period start must not be after its end."));
        }
        period = {from, to};
        // The first two queries share these parameters, $1 for the first day and $2 for the last.
        // Their order matters: swapped, BETWEEN would match nothing for a period longer than one
        // day.
        const PgParams days = {from.toString(Qt::ISODate).toUtf8(), to.toString(Qt::ISODate).toUtf8()};
        // An entry is listed when either its invoice or its payment falls in the period, and two
        // flags tell which. Invoiced on 28 March and paid on 3 April, it appears in April's report
        // with invoiceInPeriod false and paidInPeriod true. An unpaid entry without a due date is
        // Amber, as the comparison with NULL is not true. With no entries the query gives an empty
        // array, so there is text to parse.
        expenses = json::parse(db.exec(kExpenseRows, days).value(0, 0));
        // The entry from that example adds to April's expenseCashPaid but not to its expenseGross.
        // An expense of 12000 pence and a supplier credit of 2000, both invoiced in the period,
        // give an expenseGross of 10000. Unpaid balances have no lower date, so older debts are
        // included, and is_paid is read as it stands now, not as it stood at the period's end. VAT
        // not yet reviewed is NULL, which sum skips; unreviewedVatEntries counts such entries, so
        // a low reviewedInputVat can be explained.
        businessTotals = json::parse(db.exec(kBusinessTotals, days).value(0, 0));
        // Takes no dates: pots are reported as they stand now, whatever the period. A target of
        // 50000 with a balance of 30000 is Red with a shortfall of 20000; a balance of 60000 is
        // Green with 0. A balance of -10000 gives 50000, because the shortfall never exceeds a
        // positive target. If either figure is NULL, the pot is Amber and its shortfall NULL.
        reservePots = json::parse(db.exec(kReservePots).value(0, 0));
    });
    // Must come before the report is built, as the period and the three results are still empty
    // for a caller who is not an admin.
    if (!admin) {
        throw FunctionError(403, kAdminOnly);
    }

    Json totals = Json::object();
    for (const char* key : kProcessorTotals) {
        totals[key] = 0;
    }
    const Json notes = Json::array({"No card-payment processor is connected to this service: invoices, "
                                    "credit notes, refunds, balance activity "
                                    "and payouts are empty and their totals are zero.",
                                    "Business records leave out QA ONLY and archived entries; supplier "
                                    "credits count negative in the business "
                                    "totals."});
    // The time is already UTC, and the format writes no zone, so the "Z" is added by hand. This
    // gives the same shape as updated_at in the reserve pots.
    const QString generatedAt =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
        QLatin1Char('Z');
    // The period is written back from the parsed dates. Lists and values with no source here are
    // sent as empty arrays, null or 0 instead of being left out, so the set of keys is the same in
    // every report. The amounts from the business queries stay in pence, apart from
    // original_gross_amount, which is passed on as stored.
    const Json report = {{"mode", "live"},
                         {"qaFixture", false},
                         {"from", period->first.toString(Qt::ISODate).toStdString()},
                         {"to", period->second.toString(Qt::ISODate).toStdString()},
                         {"generatedAt", generatedAt.toStdString()},
                         {"invoices", Json::array()},
                         {"credits", Json::array()},
                         {"refunds", Json::array()},
                         {"activity", Json::array()},
                         {"payouts", Json::array()},
                         {"expenses", expenses},
                         {"reservePots", reservePots},
                         {"businessTotals", businessTotals},
                         {"totals", totals},
                         {"notes", notes},
                         {"vatRegistrationDate", nullptr},
                         {"vatNumber", nullptr},
                         {"nonGbpDocumentCount", 0}};
    return FunctionReply::json(report);
}

} // namespace

CORVANE_EDGE_FUNCTION(adminAccountingReport, "admin-accounting-report", accountingReport);

} // namespace corvane::backend::functions
