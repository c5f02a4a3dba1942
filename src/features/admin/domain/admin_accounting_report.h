#pragma once

// The operator's accounts for one period as the backend reports them, read strictly: a missing
// list, a value of the wrong JSON type or a test-mode report fails the whole read, so no screen
// or document ever shows half a report. Money is integer pence (GBP).

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace corvane::admin {

// A report that cannot be used; the text says why.
class AccountingReportError : public std::runtime_error {
public:
    explicit AccountingReportError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// The sixteen period totals every report carries, in the order the summary lists them.
const QStringList& accountingTotalKeys();

struct AdminAccountingReport {
    bool qaFixture = false;
    QString from;
    QString to;
    DateTime generatedAt;
    // Each row a JSON object, kept as sent.
    QList<Json> invoices;
    QList<Json> credits;
    QList<Json> refunds;
    QList<Json> activity;
    QList<Json> payouts;
    QList<Json> expenses;
    QList<Json> reservePots;
    Json businessTotals = Json::object();
    Json totals = Json::object();
    QStringList notes;
    std::optional<QString> vatRegistrationDate;
    std::optional<QString> vatNumber;
    qint64 nonGbpDocumentCount = 0;

    // Throws AccountingReportError.
    static AdminAccountingReport fromJson(const Json& body);
    // A reply of the backend's function: an object whose "error", when not null, is the failure's
    // text; else the report. Throws AccountingReportError.
    static AdminAccountingReport fromResponse(const Json& body);

    // A period total in pence, its fraction cut toward zero. Every key of accountingTotalKeys() is
    // there once read; another key throws AccountingReportError.
    qint64 amount(const QString& key) const;
    // A business total in pence (or a count), fraction cut; none when absent or null.
    std::optional<qint64> businessAmount(const QString& key) const;
    // The one sentence on the operator's VAT registration the panel and the summary show.
    QString registrationDescription() const;
};

// A JSON number as whole pence (or a whole count), any fraction cut toward zero.
qint64 accountingPence(const Json& number);

// "£" and the pounds with comma groups and two decimals; a negative amount reads £-12.34.
QString accountingMoney(qint64 pence);

} // namespace corvane::admin
