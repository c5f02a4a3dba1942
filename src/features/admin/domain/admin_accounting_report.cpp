/*
 * Turns the backend's JSON reply into an AdminAccountingReport and gives out its figures as pence
 * and display text. A reply enters through fromResponse, which stops at a reported error and
 * otherwise hands the body to fromJson; that reads field by field through the helpers, and the
 * first unfit value throws, so a caller gets a whole report or an exception. Totals stay as JSON
 * inside the report and become pence when a figure is asked for. The key list used to check them
 * at read time is what lets later lookups of those keys succeed.
 */
#include "features/admin/domain/admin_accounting_report.h"

#include <cmath>
#include <limits>

namespace corvane::admin {
namespace {

// Being noreturn, it lets callers go straight on to use the value they have just tested:
// generatedAtOf dereferences its optional right after the check, which is sound because this call
// cannot come back.
[[noreturn]] void refuse(const QString& message) {
    throw AccountingReportError(message);
}

QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

// Values past the integer range are held at its ends.
qint64 accountingPence(const Json& value) {
    // is_number_integer() is also true for unsigned values, so these are left to the next branch,
    // where they are checked against the signed range.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<qint64>();
    }
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<quint64>();
        return unsignedValue > quint64(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : qint64(unsignedValue);
    }
    // Fractions and exponent forms arrive here: 12.9 gives 12 and -12.9 gives -12. Callers in this
    // file test is_number() first, since get<double>() on a text throws the JSON library's own
    // exception instead of AccountingReportError.
    const double number = std::trunc(value.get<double>());
    // Converting a double outside the qint64 range is undefined, so the ends are cut off before
    // the cast. The bound lies a little inside the real limit of about 9.223e18, and values
    // between the two are also moved to the end.
    if (number >= 9.2e18) {
        return std::numeric_limits<qint64>::max();
    }
    if (number <= -9.2e18) {
        return std::numeric_limits<qint64>::min();
    }
    return qint64(number);
}

namespace {

QString requiredText(const Json& body, std::string_view key) {
    const Json& value = json::member(body, key);
    if (!value.is_string()) {
        refuse(QStringLiteral("The accounting report has no valid \"%1\" text.").arg(keyText(key)));
    }
    return json::toQString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& body, std::string_view key) {
    const Json& value = json::member(body, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        refuse(QStringLiteral("The accounting report's \"%1\" is not a text.").arg(keyText(key)));
    }
    return json::toQString(value.get<std::string>());
}

// With required false, an absent or null list reads as empty; a value of another type is still
// refused. One row that is not an object fails the whole list, so later code can look up keys in
// each row without testing it.
QList<Json> rows(const Json& body, std::string_view key, bool required) {
    const Json& value = json::member(body, key);
    QList<Json> result;
    if (value.is_null() && !required) {
        return result;
    }
    if (!value.is_array()) {
        refuse(QStringLiteral("The accounting report has no valid \"%1\" list.").arg(keyText(key)));
    }
    result.reserve(qsizetype(value.size()));
    for (const Json& row : value) {
        if (!row.is_object()) {
            refuse(QStringLiteral("The accounting report's \"%1\" list holds a row that is not an object.")
                       .arg(keyText(key)));
        }
        result.append(row);
    }
    return result;
}

Json businessTotalsOf(const Json& body) {
    const Json& value = json::member(body, "businessTotals");
    if (value.is_null()) {
        return Json::object();
    }
    if (!value.is_object()) {
        refuse(QStringLiteral("The accounting report's \"businessTotals\" is not an object."));
    }
    // Null figures are let through and kept. Since other non-numbers are refused here under any
    // key, a figure that businessAmount cannot give after a read was either null or absent.
    for (const auto& [key, figure] : value.items()) {
        if (!figure.is_null() && !figure.is_number()) {
            refuse(QStringLiteral("The accounting report's business total \"%1\" is not a number.")
                       .arg(json::toQString(key)));
        }
    }
    return value;
}

Json totalsOf(const Json& body) {
    const Json& value = json::member(body, "totals");
    if (!value.is_object()) {
        refuse(QStringLiteral("The accounting report has no \"totals\"."));
    }
    // Checking the whole list now means amount() cannot fail later for these keys, halfway through
    // a screen or document. Further keys in the object are kept without a check.
    for (const QString& key : accountingTotalKeys()) {
        if (!json::member(value, key.toStdString()).is_number()) {
            refuse(QStringLiteral("The accounting report has no figure for ") + key + QLatin1Char('.'));
        }
    }
    return value;
}

QStringList notesOf(const Json& body) {
    const Json& value = json::member(body, "notes");
    if (!value.is_array()) {
        refuse(QStringLiteral("The accounting report has no \"notes\" list."));
    }
    QStringList notes;
    for (const Json& note : value) {
        if (!note.is_string()) {
            refuse(QStringLiteral("The accounting report holds a note that is not a text."));
        }
        notes.append(json::toQString(note.get<std::string>()));
    }
    return notes;
}

DateTime generatedAtOf(const Json& body) {
    // A bare date such as "2024-05-01" is exactly ten characters long, so it is turned down by
    // length before any parsing.
    const QString text = requiredText(body, "generatedAt");
    // A date alone is no time stamp.
    const std::optional<DateTime> parsed = text.size() > 10 ? DateTime::parse(text) : std::nullopt;
    if (!parsed) {
        refuse(QStringLiteral("The accounting report's \"generatedAt\" is not a date and time."));
    }
    return *parsed;
}

} // namespace

const QStringList& accountingTotalKeys() {
    // Built on the first call and shared afterwards. A key added here becomes mandatory: totalsOf
    // then refuses a report that lacks it.
    static const QStringList keys = {QStringLiteral("invoiceNet"),
                                     QStringLiteral("invoiceVat"),
                                     QStringLiteral("invoiceGross"),
                                     QStringLiteral("invoicePayments"),
                                     QStringLiteral("creditNet"),
                                     QStringLiteral("creditVat"),
                                     QStringLiteral("creditGross"),
                                     QStringLiteral("refundGross"),
                                     QStringLiteral("salesTaxAfterCredits"),
                                     QStringLiteral("outstandingOnPeriodInvoices"),
                                     QStringLiteral("currentOutstandingAllInvoices"),
                                     QStringLiteral("stripeGrossReceipts"),
                                     QStringLiteral("stripeProcessingFees"),
                                     QStringLiteral("otherStripeCharges"),
                                     QStringLiteral("stripeRefundDebits"),
                                     QStringLiteral("paidPayouts")};
    return keys;
}

AdminAccountingReport AdminAccountingReport::fromJson(const Json& body) {
    if (!body.is_object()) {
        refuse(QStringLiteral("The accounting report is not a JSON object."));
    }
    AdminAccountingReport report;
    // Compares with the JSON value true, so an absent flag, null, 1 or the text "true" reads as
    // false and is not refused.
    report.qaFixture = json::member(body, "qaFixture") == Json(true);
    report.from = requiredText(body, "from");
    report.to = requiredText(body, "to");
    report.generatedAt = generatedAtOf(body);
    report.invoices = rows(body, "invoices", true);
    report.credits = rows(body, "credits", true);
    report.refunds = rows(body, "refunds", true);
    report.activity = rows(body, "activity", true);
    report.payouts = rows(body, "payouts", true);
    report.expenses = rows(body, "expenses", false);
    report.reservePots = rows(body, "reservePots", false);
    report.businessTotals = businessTotalsOf(body);
    report.totals = totalsOf(body);
    report.notes = notesOf(body);
    report.vatRegistrationDate = optionalText(body, "vatRegistrationDate");
    report.vatNumber = optionalText(body, "vatNumber");
    const Json& count = json::member(body, "nonGbpDocumentCount");
    if (!count.is_null() && !count.is_number()) {
        refuse(QStringLiteral("The accounting report's \"nonGbpDocumentCount\" is not a number."));
    }
    // Shares the pence conversion for its range handling: a count sent as 3.0 becomes 3.
    report.nonGbpDocumentCount = count.is_null() ? 0 : accountingPence(count);
    // An absent mode is refused as well as any other than "live". As this check comes last, a test
    // report with a malformed field is refused for that field first.
    if (json::member(body, "mode") != Json("live")) {
        refuse(QStringLiteral("Test payments cannot be used in an accounting report."));
    }
    return report;
}

AdminAccountingReport AdminAccountingReport::fromResponse(const Json& body) {
    if (!body.is_object()) {
        refuse(QStringLiteral("The accounting report is not a JSON object."));
    }
    const Json& error = json::member(body, "error");
    // Looked at before the report fields, so that the backend's own message is shown and not a
    // complaint about a missing list. An error that is not a text, such as an object, is shown as
    // its JSON.
    if (!error.is_null()) {
        refuse(error.is_string() ? json::toQString(error.get<std::string>()) : json::dump(error));
    }
    return fromJson(body);
}

qint64 AdminAccountingReport::amount(const QString& key) const {
    const Json& value = json::member(totals, key.toStdString());
    // Needed for keys outside the checked list, and for a report not filled by fromJson, whose
    // totals start as an empty object.
    if (!value.is_number()) {
        refuse(QStringLiteral("The accounting report has no figure for ") + key + QLatin1Char('.'));
    }
    return accountingPence(value);
}

std::optional<qint64> AdminAccountingReport::businessAmount(const QString& key) const {
    const Json& value = json::member(businessTotals, key.toStdString());
    // None stays distinct from a real 0, so a caller can tell a missing figure from a zero one.
    if (!value.is_number()) {
        return std::nullopt;
    }
    return accountingPence(value);
}

QString AdminAccountingReport::registrationDescription() const {
    if (vatRegistrationDate) {
        return QStringLiteral("VAT registration effective ") + *vatRegistrationDate +
               QStringLiteral(". VAT number: ") + vatNumber.value_or(QStringLiteral("not recorded")) +
               QLatin1Char('.');
    }
    // Reached only without a registration date, even if a VAT number is present. One non-zero
    // figure is enough: invoiceVat 0 with creditVat 150 gives the text asking for a check of the
    // tax treatment.
    if (amount(QStringLiteral("invoiceVat")) != 0 || amount(QStringLiteral("creditVat")) != 0) {
        return QStringLiteral(
            "VAT registration is not configured, but Stripe records contain sales tax. Review the tax "
            "treatment with your accountant.");
    }
    return QStringLiteral(
        "Corvane is not currently VAT registered. No VAT is recorded on the selected GBP invoices. "
        "Registration must be configured before VAT collection starts.");
}

QString accountingMoney(qint64 pence) {
    // Unsigned, so the most negative amount has a magnitude too.
    const quint64 magnitude = pence < 0 ? quint64(0) - quint64(pence) : quint64(pence);
    const QString whole = QString::number(magnitude / 100);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A comma goes in front of a digit when the digits left, itself included, are a multiple
        // of three. For -123456789 pence the whole part is "1234567": commas fall at i = 1 (six
        // left) and i = 4 (three left), giving £-1,234,567.89. The i > 0 test keeps "123456" from
        // starting with a comma.
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            grouped += QLatin1Char(',');
        }
        grouped += whole[i];
    }
    // The pence are padded to two digits, so 5 pence prints as £0.05 and not £0.5.
    return QStringLiteral("£") + (pence < 0 ? QStringLiteral("-") : QString()) + grouped + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace corvane::admin
