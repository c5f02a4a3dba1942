#pragma once

// The accounting report laid out as the twelve sheets both accountant documents print, so the PDF
// and the workbook always carry the same figures, columns and order. Nothing is summed here: the
// figures are the backend's, pence turned into pounds and credit notes negated for the VAT sheet.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace corvane::admin {

struct AdminAccountingReport;

// Money in pounds, held as its pence so it prints exactly; always a decimal, whole pounds too.
struct AccountingPounds {
    qint64 pence = 0;
    friend bool operator==(const AccountingPounds&, const AccountingPounds&) = default;
};

// Empty, pounds, a count, a text, or a row's own JSON value as the backend sent it (a number or a
// flag where a text was expected, "daysOverdue", "original_gross_amount").
using AccountingCell = std::variant<std::monostate, AccountingPounds, qint64, QString, Json>;

struct AccountingSheet {
    QString title;
    QStringList headers;
    QList<QList<AccountingCell>> rows;
};

// Throws AccountingReportError naming the sheet and key of a row that lacks a money value the
// sheet divides.
QList<AccountingSheet> accountingSheets(const AdminAccountingReport& report);

// A decimal cell's value (pounds, or a fractional JSON number), else none.
std::optional<double> cellDecimal(const AccountingCell& cell);
// An integer cell's value (a count, or a whole JSON number), else none.
std::optional<qint64> cellInteger(const AccountingCell& cell);
// Pounds in plain decimal notation with at least one decimal: "12.5", "-10.0".
QString plainPounds(qint64 pence);
// The cell's text form, empty for an empty cell, with the dashes U+2010 to U+2015 as "-" so every
// font of the documents can print it.
QString textOf(const AccountingCell& cell);

} // namespace corvane::admin
