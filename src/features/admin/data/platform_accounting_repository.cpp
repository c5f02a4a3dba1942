/*
 * Reads and writes the operator's expenses and reserve pots in two tables and keeps receipts in a
 * storage bucket. Rows travel as JSON in both directions, and saving one sets its test marker from
 * the supplier or label. Saving an expense with a receipt takes three awaited steps in a fixed
 * order: the row, the file, then the columns that point at the file. The free functions turn typed
 * amounts into pence, rate a pot and pick a receipt's content type.
 */
#include "features/admin/data/platform_accounting_repository.h"

#include "core/backend/supabase_client.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>

namespace corvane::admin {

namespace {

const QString kExpensesTable = QStringLiteral("platform_accounting_expenses");
const QString kPotsTable = QStringLiteral("platform_accounting_reserve_pots");

QString freshId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// An answer that is no array gives an empty list and entries that are no objects are left out, so
// callers can rely on each element being an object.
QList<Json> rowList(const Json& answer) {
    QList<Json> rows;
    if (answer.is_array()) {
        for (const Json& row : answer) {
            if (row.is_object()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

std::optional<double> numberAt(const Json& row, const char* key) {
    const Json& value = json::member(row, key);
    if (value.is_number()) {
        return value.get<double>();
    }
    return std::nullopt;
}

} // namespace

// Commas and pound signs are dropped wherever they stand, so "£1,250.5" becomes "1250.5". A lone
// "£" then counts as blank, while "£ 5" throws because the space after the sign remains.
std::optional<qint64> parseAccountingPence(const QString& text, bool optional) {
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char(',')).remove(QChar(0x00A3));
    if (cleaned.isEmpty() && optional) {
        return std::nullopt;
    }
    // Nine digits of pounds at most keep the largest result, 99999999999 pence, far inside qint64.
    // A minus sign does not match.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(cleaned);
    if (!match.hasMatch()) {
        throw AccountingAmountError();
    }
    const qint64 whole = match.captured(1).toLongLong();
    QString decimals = match.captured(2);
    // Padding on the right makes a single decimal count as tens of pence: "1250.5" gives 1250 *
    // 100 + 50 = 125050. Without decimals the text becomes "00".
    while (decimals.size() < 2) {
        decimals.append(QLatin1Char('0'));
    }
    return whole * 100 + decimals.toLongLong();
}

bool isQaRecord(const QString& supplierOrLabel) {
    return supplierOrLabel.trimmed().toUpper().startsWith(QLatin1String("QA ONLY"));
}

// A balance equal to the target is Green. Either number missing gives Amber before anything is
// compared.
QString reserveFundingStatus(const Json& pot) {
    const std::optional<double> target = numberAt(pot, "target_pence");
    const std::optional<double> balance = numberAt(pot, "recorded_balance_pence");
    if (!target || !balance) {
        return QStringLiteral("Amber");
    }
    return *balance < *target ? QStringLiteral("Red") : QStringLiteral("Green");
}

QString receiptContentType(const QString& fileName) {
    // A name without a point is taken as the extension as a whole, so "pdf" is accepted;
    // saveExpense cuts the name the same way for its path.
    const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = (point < 0 ? fileName : fileName.mid(point + 1)).toLower();
    if (extension == QLatin1String("pdf")) {
        return QStringLiteral("application/pdf");
    }
    if (extension == QLatin1String("png")) {
        return QStringLiteral("image/png");
    }
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        return QStringLiteral("image/jpeg");
    }
    if (extension == QLatin1String("webp")) {
        return QStringLiteral("image/webp");
    }
    return {};
}

QCoro::Task<QList<Json>> PlatformAccountingRepository::expenses() const {
    backend::TableQuery query = m_client.from(kExpensesTable);
    query.select().is(QStringLiteral("archived_at"), nullptr);
    // Expenses without an invoice date sort last, so the row limit drops them before dated ones.
    query.order(QStringLiteral("invoice_date"), {.ascending = false, .nullsFirst = false}).limit(kExpenseRows);
    const Json answer = co_await query.execute();
    co_return rowList(answer);
}

QCoro::Task<QList<Json>> PlatformAccountingRepository::pots() const {
    backend::TableQuery query = m_client.from(kPotsTable);
    query.select().is(QStringLiteral("archived_at"), nullptr);
    query.order(QStringLiteral("label"), {.ascending = false, .nullsFirst = false});
    const Json answer = co_await query.execute();
    co_return rowList(answer);
}

QCoro::Task<void> PlatformAccountingRepository::saveExpense(Json expense, std::optional<QByteArray> receiptBytes,
                                                            QString receiptFileName) const {
    Json row = expense.is_object() ? expense : Json::object();
    QString id = json::textOr(json::member(row, "id"));
    if (id.isEmpty()) {
        id = freshId();
    }
    row["id"] = id.toStdString();
    // The backend owns these: the marker and the total it derives, the receipt columns it is told
    // about only after an upload.
    for (const char* owned : {"gross_pence", "receipt_path", "receipt_filename"}) {
        row.erase(owned);
    }
    row["is_qa"] = isQaRecord(json::textOr(json::member(row, "supplier")));
    backend::TableQuery write = m_client.from(kExpensesTable);
    const backend::UpsertOptions byId{.onConflict = QStringLiteral("id")};
    write.upsert(row, byId).timeout(kRowWriteLimit);
    // The row is stored before the receipt is looked at: both refusals below say that the expense
    // is saved, and the last update needs a row to match.
    co_await write.execute();

    if (!receiptBytes || receiptFileName.isEmpty()) {
        co_return;
    }
    if (receiptBytes->size() > kReceiptMaxBytes) {
        throw ReceiptRefusedError("The receipt must be 20 MB or smaller. The expense itself has been saved.");
    }
    const QString contentType = receiptContentType(receiptFileName);
    if (contentType.isEmpty()) {
        throw ReceiptRefusedError("Use a PDF, PNG, JPEG or WebP receipt. The expense itself has been saved.");
    }
    const qsizetype point = receiptFileName.lastIndexOf(QLatin1Char('.'));
    // Each upload gets a new object name, so a replacement does not collide with the earlier
    // receipt. "Scan.PDF" becomes the expense id, a slash, a fresh id and ".pdf".
    const QString path = id + QLatin1Char('/') + freshId() + QLatin1Char('.') + receiptFileName.mid(point + 1).toLower();
    const backend::UploadOptions upload{.contentType = contentType, .cacheControl = QStringLiteral("3600"), .upsert = false};
    const backend::TransferOptions transfer{.timeout = std::chrono::milliseconds(kReceiptTransferLimit)};
    const backend::StorageBucket bucket = m_client.storage(kReceiptBucket);
    co_await bucket.upload(path, *receiptBytes, upload, transfer);

    // Written only after the upload has succeeded, so a failed transfer does not leave the row
    // pointing at an object that is not there.
    const Json receiptColumns = {{"receipt_path", path.toStdString()}, {"receipt_filename", receiptFileName.toStdString()}};
    backend::TableQuery pointAt = m_client.from(kExpensesTable);
    pointAt.update(receiptColumns).eq(QStringLiteral("id"), id).timeout(kRowWriteLimit);
    co_await pointAt.execute();
}

QCoro::Task<void> PlatformAccountingRepository::savePot(Json pot) const {
    Json row = pot.is_object() ? pot : Json::object();
    // The marker follows the label on each save and replaces what the caller sent, so renaming a
    // pot to or from a "QA ONLY" label changes it.
    row["is_qa"] = isQaRecord(json::textOr(json::member(row, "label")));
    backend::TableQuery write = m_client.from(kPotsTable);
    const backend::UpsertOptions byKey{.onConflict = QStringLiteral("pot_key")};
    write.upsert(row, byKey).timeout(kRowWriteLimit);
    co_await write.execute();
}

// Nothing is deleted: the time stamp takes the row out of expenses(), which reads only rows whose
// archived_at is null.
QCoro::Task<void> PlatformAccountingRepository::archiveExpense(QString id) const {
    const Json archived = {{"archived_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    backend::TableQuery write = m_client.from(kExpensesTable);
    write.update(archived).eq(QStringLiteral("id"), id).timeout(kRowWriteLimit);
    co_await write.execute();
}

QCoro::Task<QByteArray> PlatformAccountingRepository::receipt(QString path) const {
    const backend::TransferOptions transfer{.timeout = std::chrono::milliseconds(kReceiptTransferLimit)};
    const backend::StorageBucket bucket = m_client.storage(kReceiptBucket);
    const QByteArray bytes = co_await bucket.download(path, transfer);
    co_return bytes;
}

} // namespace corvane::admin
