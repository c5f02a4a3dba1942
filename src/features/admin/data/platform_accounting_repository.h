#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace corvane::backend {
class SupabaseClient;
}

namespace corvane::admin {

inline constexpr qint64 kReceiptMaxBytes = 20LL * 1024 * 1024;
inline const QString kReceiptBucket = QStringLiteral("platform-accounting-receipts");

// Text that is no amount of pounds and pence.
class AccountingAmountError : public std::runtime_error {
public:
    AccountingAmountError() : std::runtime_error("Enter a positive amount with no more than two decimal places.") {}
};

// A receipt refused before upload; the expense row itself is already stored.
class ReceiptRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pounds ("£1,250.5") as pence; null only when `optional` and the text is blank. Throws
// AccountingAmountError.
std::optional<qint64> parseAccountingPence(const QString& text, bool optional = false);

// A supplier or pot label marking a test record, kept out of the accounts.
bool isQaRecord(const QString& supplierOrLabel);

// "Red", "Amber" or "Green" for a pot row's balance against its target.
QString reserveFundingStatus(const Json& pot);

// The receipt's content type by the file name's extension; empty when not accepted.
QString receiptContentType(const QString& fileName);

// The operator's expenses, supplier credits and reserve pots, as rows of the tables' own columns.
// No local copy: every call goes to the backend and its failures reach the caller. Writes give up
// after kRowWriteLimit, receipt transfers after kReceiptTransferLimit, so a hung connection cannot
// hold a form for good; reads wait.
class PlatformAccountingRepository {
public:
    static constexpr std::chrono::seconds kRowWriteLimit{20};
    static constexpr std::chrono::seconds kReceiptTransferLimit{30};
    static constexpr qint64 kExpenseRows = 200;

    explicit PlatformAccountingRepository(backend::SupabaseClient& client) : m_client(client) {}

    // Unarchived expenses, latest invoice date first, at most kExpenseRows.
    QCoro::Task<QList<Json>> expenses() const;
    // Unarchived pots, by label descending.
    QCoro::Task<QList<Json>> pots() const;
    // Stores the row (by its id, a fresh one when it has none) and then, given both, the receipt
    // under a new object name; a refused receipt throws ReceiptRefusedError after the row is stored.
    QCoro::Task<void> saveExpense(Json expense, std::optional<QByteArray> receiptBytes = std::nullopt,
                                  QString receiptFileName = {}) const;
    // Stores the pot by its key; an existing pot keeps its id.
    QCoro::Task<void> savePot(Json pot) const;
    QCoro::Task<void> archiveExpense(QString id) const;
    QCoro::Task<QByteArray> receipt(QString path) const;

private:
    backend::SupabaseClient& m_client;
};

} // namespace corvane::admin
