// Object names and backend rows of register entries.
#include "features/issued_documents/data/report_export_rows.h"

#include "core/backend/backend_error.h"

#include <gtest/gtest.h>

namespace corvane::issued_documents {
namespace {
namespace CORVANE_UNIT_ID {

TEST(ReportExportRows, fileNamesBecomeOneSafeObjectName) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("Site Survey: Block A.pdf"), QStringLiteral("Site-Survey-Block-A.pdf")},
        {QStringLiteral("   "), QStringLiteral("report.pdf")},
        {QStringLiteral(" snag_list-v2.pdf "), QStringLiteral("snag_list-v2.pdf")},
        {QStringLiteral("a / b \\ c.pdf"), QStringLiteral("a-b-c.pdf")},
        {QStringLiteral(".."), QStringLiteral("report.pdf")},
        {QStringLiteral("Über--Plan.pdf"), QStringLiteral("-ber-Plan.pdf")},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(safeReportFileName(given), expected) << given.toStdString();
    }
}

TEST(ReportExportRows, rowsReadFromTheirColumnsOrTheirEncodedMetadataAndBlankPathsAreLeftOut) {
    const auto full = entryFromReportExportRow(Json{{"id", "7b1"},
                                                    {"client_entry_id", "pdf-5"},
                                                    {"project_id", "p1"},
                                                    {"revision_sequence", 2},
                                                    {"file_size_bytes", "12"},
                                                    {"storage_path", "p1/pdf-5/a.pdf"},
                                                    {"generated_at", "2026-05-01T08:00:00Z"}});
    ASSERT_TRUE(full);
    // The entry's own id comes from client_entry_id, while the row's id becomes remoteId, so an
    // entry keeps its local identity after a round trip.
    EXPECT_EQ(full->id(), QStringLiteral("pdf-5"));
    EXPECT_EQ(full->remoteId(), QStringLiteral("7b1"));
    EXPECT_EQ(full->remoteStoragePath(), QStringLiteral("p1/pdf-5/a.pdf"));
    EXPECT_EQ(full->revisionSequence(), 2);
    // The size arrives as the text "12" and is still read as a number.
    EXPECT_EQ(full->fileSizeBytes(), 12);

    // Here the path column holds no path but a prefix followed by the base64url form of the
    // entry's JSON.
    const Json metadata{{"id", "pdf-9"}, {"projectId", "p1"}, {"title", "Photo log"}, {"fileSha256", "ab"}};
    const QString encoded = QStringLiteral("corvane-log-json:")
                            + QString::fromLatin1(json::dumpBytes(metadata).toBase64(QByteArray::Base64UrlEncoding));
    const auto fromMetadata = entryFromReportExportRow(Json{{"id", 42}, {"storage_path", encoded.toStdString()}});
    ASSERT_TRUE(fromMetadata);
    EXPECT_EQ(fromMetadata->id(), QStringLiteral("pdf-9"));
    EXPECT_EQ(fromMetadata->title(), QStringLiteral("Photo log"));
    // The number 42 is the row's id and reads as text; the id inside the metadata, pdf-9, stays
    // the entry's own.
    EXPECT_EQ(fromMetadata->remoteId(), QStringLiteral("42"));
    // The encoded payload must not be taken for a stored PDF, or a download would be tried with it
    // as the path.
    EXPECT_FALSE(fromMetadata->hasRemotePdfCopy());

    // Payloads that do not decode to an object are read as plain paths; blank paths give nothing.
    const QString notObject = QStringLiteral("corvane-log-json:") + QString::fromLatin1(QByteArray("[1]").toBase64());
    // One payload is not base64 and the other decodes to an array. Both keep the whole text as the
    // path, and the id falls back to the row's.
    for (const QString& path : {QStringLiteral("corvane-log-json:%%%"), notObject}) {
        const auto plain = entryFromReportExportRow(Json{{"id", "r"}, {"storage_path", path.toStdString()}});
        ASSERT_TRUE(plain) << path.toStdString();
        EXPECT_EQ(plain->remoteStoragePath(), path);
        EXPECT_EQ(plain->id(), QStringLiteral("r"));
    }
    // A blank path, no path and a row that is not an object all give an empty result rather than
    // an exception.
    for (const Json& row : {Json{{"id", "r"}, {"storage_path", "  "}}, Json{{"id", "r"}}, Json::array(), Json("x")}) {
        EXPECT_FALSE(entryFromReportExportRow(row)) << row.dump();
    }
    // Wrong types read as their defaults.
    const auto odd = entryFromReportExportRow(Json{{"id", "r"}, {"storage_path", "p/x"}, {"title", Json::array()},
                                                   {"generated_at", 5}, {"revision_sequence", "two"}});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->title(), QStringLiteral("PDF report"));
    EXPECT_EQ(odd->revisionSequence(), std::nullopt);
}

TEST(ReportExportRows, onlyTableRefusalsNamingMissingColumnsMeanAnOlderLayout) {
    using backend::BackendError;
    // 42703 is PostgreSQL's code for an undefined column and PGRST204 is PostgREST's. The second
    // check shows that letter case does not matter.
    EXPECT_TRUE(isLegacyReportExportSchemaError(BackendError(400, QStringLiteral("42703"), QStringLiteral("x"))));
    EXPECT_TRUE(isLegacyReportExportSchemaError(BackendError(400, QStringLiteral("pgrst204"), QStringLiteral("x"))));
    EXPECT_TRUE(isLegacyReportExportSchemaError(
        BackendError(400, QStringLiteral("X"), QStringLiteral("Column file_sha256 does not exist"))));
    // With an unknown code the message decides, and the word "column" alone is not enough.
    EXPECT_FALSE(isLegacyReportExportSchemaError(BackendError(400, QStringLiteral("X"), QStringLiteral("column title"))));
    // A storage failure is ruled out by its type, even with a matching code and text.
    EXPECT_FALSE(isLegacyReportExportSchemaError(
        backend::StorageError(400, QStringLiteral("400"), QStringLiteral("42703"), QStringLiteral("column file_sha256"))));
    EXPECT_FALSE(isLegacyReportExportSchemaError(std::runtime_error("42703")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::issued_documents
