/*
 * Keeps PDF bytes in a local database under their entry id, written as Base64 text. Each operation
 * gets a factory from the stored function, opens the database, works on its one store and lets the
 * temporary handle go at the end of the statement, so no connection is shared between calls.
 */
#include "features/issued_documents/data/report_pdf_copy_store.h"

#include <functional>

namespace corvane::issued_documents {

namespace {

const QString kDatabaseName = QStringLiteral("corvane-report-export-pdfs");
const QString kStore = QStringLiteral("pdfs");
constexpr int kVersion = 1;

// Copies are kept as Base64 text; a list of byte values is read too.
std::optional<QByteArray> bytesFrom(const Json& value) {
    if (value.is_string()) {
        // One invalid character makes the whole copy unreadable; without the abort flag Qt would
        // skip it and return altered bytes.
        auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(value.get<std::string>()),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QByteArray>(*decoded) : std::nullopt;
    }
    if (value.is_array()) {
        QByteArray bytes;
        bytes.reserve(qsizetype(value.size()));
        for (const Json& element : value) {
            // A single element outside 0 to 255 rejects the whole list: [37, 80, 256] gives none,
            // not two bytes.
            if (!element.is_number_integer() || element.get<qint64>() < 0 || element.get<qint64>() > 255) {
                return std::nullopt;
            }
            bytes.append(char(element.get<int>()));
        }
        return bytes;
    }
    return std::nullopt;
}

class LocalDatabaseCopyStore : public ReportPdfCopyStore {
public:
    explicit LocalDatabaseCopyStore(std::function<LocalDatabaseFactory()> factory) : m_factory(std::move(factory)) {}

    QSet<QString> storedIds() override {
        const QStringList keys = open()->keys(kStore);
        return QSet<QString>(keys.begin(), keys.end());
    }

    std::optional<QByteArray> read(const QString& entryId) override {
        const auto value = open()->get(kStore, entryId);
        return value ? bytesFrom(*value) : std::nullopt;
    }

    void write(const QString& entryId, const QByteArray& bytes) override {
        const Json value = bytes.toBase64().toStdString();
        open()->put(kStore, value, entryId);
    }

private:
    std::unique_ptr<LocalDatabase> open() const {
        // The callback creates the store only when it is missing, so it can also run on a database
        // that already has it.
        return m_factory().open(kDatabaseName, kVersion, [](LocalDatabase& database, int, int) {
            if (!database.hasObjectStore(kStore)) {
                database.createObjectStore(kStore);
            }
        });
    }

    std::function<LocalDatabaseFactory()> m_factory;
};

} // namespace

std::shared_ptr<ReportPdfCopyStore> reportPdfCopyStoreIn(LocalDatabaseFactory factory) {
    // The factory is captured by value, so the store does not depend on the caller's object
    // staying alive.
    return std::make_shared<LocalDatabaseCopyStore>([factory] { return factory; });
}

std::shared_ptr<ReportPdfCopyStore> defaultReportPdfCopyStore() {
    return std::make_shared<LocalDatabaseCopyStore>([] { return localDatabaseFactory(); });
}

} // namespace corvane::issued_documents
