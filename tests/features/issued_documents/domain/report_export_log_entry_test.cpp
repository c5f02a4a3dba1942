/*
 * Checks the register entry through its whole life: created from an issue and its PDF bytes, read
 * from stored JSON, changed by copyWith and written out again. Reading is lenient, so a bad value
 * turns into a default or an absent field and the entry survives. Writing has three forms that
 * must agree on values and date format: remote metadata, the local form with two remote fields
 * added, and the backend row with its own column names. Further tests cover how the SHA-256
 * fingerprint is compared with the PDF bytes, and when a deferred copy is read. Entry ids come
 * from the clock but keep rising even when it stands still.
 */
#include "features/issued_documents/domain/report_export_log_entry.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::issued_documents;
using corvane::testing::FakeClock;

namespace {
namespace CORVANE_UNIT_ID {

// These 15 bytes and the digest below belong together; changing one means changing the other,
// along with the size in fullLocalMap.
const QByteArray kPdf = QByteArrayLiteral("%PDF-1.7 issued");
const char* const kPdfSha256 = "f069e17b7b24634f9fa1525e6ccfeaeaf947af23c9ddd9c2a4ed12368beb7c45";

// Text ending in Z is read as UTC, and text without an offset as local time.
DateTime at(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

// The digits after "pdf-" are microseconds since the epoch. Text that is not a number gives 0,
// which fails the comparisons made with it. ASSERT cannot be used here because it returns without
// a value.
qint64 idMicros(const ReportExportLogEntry& entry) {
    EXPECT_TRUE(entry.id().startsWith(QStringLiteral("pdf-"))) << entry.id().toStdString();
    return entry.id().mid(4).toLongLong();
}

// Builds a second issue that supersedes pdf-1. The revision is passed in ready-made, so create
// copies it and does not work it out; the clock supplies the id and the issue time.
ReportExportLogEntry issued(const FakeClock& clock) {
    ReportExportLogEntry::Issue issue;
    issue.projectId = QStringLiteral("project-1");
    issue.workspaceId = QStringLiteral("workspace-1");
    issue.reportType = QStringLiteral("Progress Report");
    issue.title = QStringLiteral("Progress report 3");
    issue.reference = QStringLiteral("PR 3");
    issue.issuedTo = QStringLiteral("Client Ltd");
    issue.periodEnd = at("2026-04-30T00:00:00");
    issue.fileName = QStringLiteral("progress.pdf");
    const ReportRevisionAssignment revision{QStringLiteral("progress report|pr 3"), 2,
                                            QStringLiteral("Issue 2"), QStringLiteral("pdf-1")};
    return ReportExportLogEntry::create(issue, kPdf, revision, clock);
}

Json fullLocalMap() {
    return Json{{"id", "pdf-1777626000000123"},
                {"projectId", "project-1"},
                {"workspaceId", "workspace-1"},
                {"reportType", "Progress Report"},
                {"title", "Progress report 3"},
                {"reference", "PR 3"},
                {"issuedTo", "Client Ltd"},
                {"issuedBy", "Builder Ltd"},
                {"issueStatus", "Issued"},
                {"revisionReference", "Rev B"},
                {"revisionSeriesKey", "progress report|pr 3"},
                {"revisionSequence", 2},
                {"supersedesEntryId", "pdf-1"},
                {"periodStart", "2026-04-01T00:00:00.000Z"},
                {"periodEnd", "2026-04-30T23:59:59.999999Z"},
                {"fileName", "progress.pdf"},
                {"fileSizeBytes", 15},
                {"fileSha256", kPdfSha256},
                {"generatedAt", "2026-05-01T09:00:00.000123Z"},
                {"remoteId", "17"},
                {"remoteStoragePath", "project-1/pdf-1777626000000123/progress.pdf"}};
}

// Keys come back in the order the map holds them, so comparing with a list checks order as well as
// names.
std::vector<std::string> keysOf(const Json& map) {
    std::vector<std::string> keys;
    for (const auto& item : map.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST(ReportExportLogEntry, createdEntryCarriesFingerprintRevisionAndIssueTime) {
    FakeClock clock(at("2099-01-01T00:00:00Z"));
    const auto entry = issued(clock);

    // At least, not equal: the id moves past the clock when that instant was already used, and
    // another test in this process issues at the same one. The issue time below does stay equal to
    // the clock.
    EXPECT_GE(idMicros(entry), clock.now().microsecondsSinceEpoch());
    EXPECT_EQ(entry.generatedAt(), clock.now());
    // The clock was set from UTC text, yet the entry holds its issue time as local time.
    EXPECT_FALSE(entry.generatedAt().isUtc());
    EXPECT_EQ(entry.issueStatus(), QStringLiteral("Issued"));
    EXPECT_EQ(entry.fileSizeBytes(), kPdf.size());
    EXPECT_EQ(entry.fileSha256(), QString::fromLatin1(kPdfSha256));
    EXPECT_EQ(entry.pdfBytes(), kPdf);
    EXPECT_EQ(entry.revisionReference(), QStringLiteral("Issue 2"));
    EXPECT_EQ(entry.revisionSeriesKey(), QStringLiteral("progress report|pr 3"));
    EXPECT_EQ(entry.revisionSequence(), 2);
    EXPECT_EQ(entry.supersedesEntryId(), QStringLiteral("pdf-1"));
    // A new entry has no remote fields; they are filled in once it has been uploaded.
    EXPECT_EQ(entry.remoteId(), std::nullopt);
    EXPECT_EQ(entry.remoteStoragePath(), std::nullopt);
    EXPECT_TRUE(entry.hasIntegrityFingerprint());
    EXPECT_TRUE(entry.localPdfMatchesFingerprint());
}

TEST(ReportExportLogEntry, issuesAtOneFrozenInstantGetDistinctRisingIds) {
    // The clock is never advanced, so ids taken from the time alone would be equal.
    FakeClock clock(at("2099-01-01T00:00:00Z"));
    const auto first = issued(clock);
    const auto second = issued(clock);
    // A map without an id draws a new one from the same series as create, so a read entry cannot
    // collide with an issued one.
    const auto read = ReportExportLogEntry::fromJson(Json::object(), clock);
    EXPECT_GT(idMicros(second), idMicros(first));
    EXPECT_GT(idMicros(read), idMicros(second));
}

TEST(ReportExportLogEntry, unreadableStoredValuesTakeTheirDefaults) {
    FakeClock clock(at("2026-05-01T09:00:00"));
    // Four kinds of bad input: nothing at all, a list in place of a map, blank texts and wrong
    // types. The last holds near misses too: 12.5 is no whole size and is not rounded, 20260401 is
    // a number and no date, and 31/03/2026 is not in ISO order.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"emptyMap", Json::object()},
        {"notAMap", Json::array({1, 2})},
        {"blankTexts", Json{{"id", "  "},
                            {"projectId", " "},
                            {"reportType", ""},
                            {"title", "\t"},
                            {"reference", " "},
                            {"issueStatus", ""},
                            {"fileName", " "},
                            {"workspaceId", " "},
                            {"fileSha256", ""},
                            {"remoteStoragePath", " "}}},
        {"wrongTypes", Json{{"id", Json::object()},
                            {"reportType", Json::array()},
                            {"title", nullptr},
                            {"revisionSequence", "three"},
                            {"fileSizeBytes", 12.5},
                            {"periodStart", 20260401},
                            {"periodEnd", "31/03/2026"},
                            {"generatedAt", "yesterday"},
                            {"pdfBase64", "%%not base64%%"},
                            {"issuedTo", Json::object({{"name", "x"}})}}},
    };
    // Every case must end in the same values, so one set of checks serves them all.
    for (const auto& [name, map] : cases) {
        const auto entry = ReportExportLogEntry::fromJson(map, clock);
        EXPECT_TRUE(entry.id().startsWith(QStringLiteral("pdf-"))) << name;
        EXPECT_EQ(entry.projectId(), QString()) << name;
        EXPECT_EQ(entry.reportType(), QStringLiteral("PDF report")) << name;
        EXPECT_EQ(entry.title(), QStringLiteral("PDF report")) << name;
        EXPECT_EQ(entry.reference(), QStringLiteral("Not recorded")) << name;
        EXPECT_EQ(entry.issueStatus(), QStringLiteral("Issued")) << name;
        EXPECT_EQ(entry.fileName(), QStringLiteral("report.pdf")) << name;
        // An unreadable issue time becomes the time of reading, so such an entry sorts as if
        // issued now.
        EXPECT_EQ(entry.generatedAt(), clock.now()) << name;
        EXPECT_EQ(entry.workspaceId(), std::nullopt) << name;
        EXPECT_EQ(entry.issuedTo(), std::nullopt) << name;
        EXPECT_EQ(entry.revisionSequence(), std::nullopt) << name;
        EXPECT_EQ(entry.fileSizeBytes(), std::nullopt) << name;
        EXPECT_EQ(entry.fileSha256(), std::nullopt) << name;
        EXPECT_EQ(entry.periodStart(), std::nullopt) << name;
        EXPECT_EQ(entry.periodEnd(), std::nullopt) << name;
        EXPECT_EQ(entry.remoteStoragePath(), std::nullopt) << name;
        EXPECT_FALSE(entry.hasPdfCopy()) << name;
        // With neither a revision reference nor a sequence the label falls back to this text; a
        // sequence of 3 alone gives "Issue 3", as the next test shows.
        EXPECT_EQ(entry.revisionLabel(), QStringLiteral("Original issue")) << name;
    }
}

TEST(ReportExportLogEntry, valuesReadFromTheirStringFormAndKeepWhatRead) {
    // Numbers are accepted as ids, and number texts as numbers even with spaces around them. The
    // bad periodStart is lost on its own, and the fields beside it are still read.
    const auto entry = ReportExportLogEntry::fromJson(Json{{"id", 42},
                                                           {"title", "  Snag list  "},
                                                           {"revisionSequence", " 3 "},
                                                           {"fileSizeBytes", 2048},
                                                           {"remoteId", 17},
                                                           {"periodStart", "not a date"},
                                                           {"periodEnd", " 2026-03-31 "},
                                                           {"generatedAt", "2026-05-01 10:15:00+01:00"}});
    EXPECT_EQ(entry.id(), QStringLiteral("42"));
    EXPECT_EQ(entry.title(), QStringLiteral("Snag list"));
    EXPECT_EQ(entry.revisionSequence(), 3);
    EXPECT_EQ(entry.revisionLabel(), QStringLiteral("Issue 3"));
    EXPECT_EQ(entry.fileSizeBytes(), 2048);
    EXPECT_EQ(entry.remoteId(), QStringLiteral("17"));
    EXPECT_EQ(entry.periodStart(), std::nullopt);
    ASSERT_TRUE(entry.periodEnd());
    EXPECT_EQ(entry.periodEnd()->date(), QDate(2026, 3, 31));
    // A space may stand in for the T, and the offset is applied: 10:15 at +01:00 is 09:15 in UTC.
    EXPECT_EQ(entry.generatedAt().toUtcIsoString(), QStringLiteral("2026-05-01T09:15:00.000Z"));
}

TEST(ReportExportLogEntry, olderFormWithInlinePdfGivesCopyAndSizeAndIsNotWrittenBack) {
    const auto entry =
        ReportExportLogEntry::fromJson(Json{{"id", "pdf-1"}, {"pdfBase64", "JVBERi1vbGQgY29weQ=="}});
    EXPECT_EQ(entry.pdfBytes(), QByteArrayLiteral("%PDF-old copy"));
    // No size was stored, so it is counted from the decoded bytes.
    EXPECT_EQ(entry.fileSizeBytes(), 13);
    EXPECT_TRUE(entry.hasPdfCopy());
    // The inline PDF is accepted on reading but left out of both written forms, so saving such an
    // entry drops its bytes from the JSON. The copy has to be kept elsewhere before that.
    EXPECT_FALSE(entry.toLocalJson().contains("pdfBase64"));
    EXPECT_FALSE(entry.toRemoteMetadataJson().contains("pdfBase64"));

    const auto sized =
        ReportExportLogEntry::fromJson(Json{{"fileSizeBytes", "99"}, {"pdfBase64", "JVBERi1vbGQgY29weQ=="}});
    // A stored size wins over the 13 bytes of the inline copy.
    EXPECT_EQ(sized.fileSizeBytes(), 99);
}

TEST(ReportExportLogEntry, metadataMapHasItsNineteenKeysInOrderWithNulls) {
    const auto entry =
        ReportExportLogEntry::fromJson(Json{{"id", "pdf-1"}, {"generatedAt", "2026-05-01T09:00:00Z"}});
    const Json map = entry.toRemoteMetadataJson();
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{
                               "id", "projectId", "workspaceId", "reportType", "title", "reference",
                               "issuedTo", "issuedBy", "issueStatus", "revisionReference",
                               "revisionSeriesKey", "revisionSequence", "supersedesEntryId", "periodStart",
                               "periodEnd", "fileName", "fileSizeBytes", "fileSha256", "generatedAt"}));
    // Absent values are written as null and not left out, so a reader finds the same keys for
    // every entry.
    for (const char* key :
         {"workspaceId", "issuedTo", "issuedBy", "revisionReference", "revisionSeriesKey", "revisionSequence",
          "supersedesEntryId", "periodStart", "periodEnd", "fileSizeBytes", "fileSha256"}) {
        EXPECT_TRUE(map[key].is_null()) << key;
    }
    EXPECT_EQ(map["generatedAt"], "2026-05-01T09:00:00.000Z");

    // The local form is the metadata followed by the two remote fields, at positions 19 and 20.
    // The size is asserted first because the indexing below would otherwise run past the end.
    const Json local = entry.toLocalJson();
    const auto localKeys = keysOf(local);
    ASSERT_EQ(localKeys.size(), 21u);
    EXPECT_EQ(localKeys[19], "remoteId");
    EXPECT_EQ(localKeys[20], "remoteStoragePath");
}

TEST(ReportExportLogEntry, dateTimesAreWrittenInUtcWithTheirMicroseconds) {
    struct Case {
        const char* stored;
        const char* written;
    };
    // Tests run in Europe/London, so a May local time is an hour ahead of UTC.
    const std::vector<Case> cases = {
        {"2026-05-01T10:00:00", "2026-05-01T09:00:00.000Z"},
        {"2026-05-01T10:00:00.5+01:00", "2026-05-01T09:00:00.500Z"},
        {"2026-05-01T09:00:00.123456Z", "2026-05-01T09:00:00.123456Z"},
        {"2026-05-01T09:00:00.123000Z", "2026-05-01T09:00:00.123Z"},
    };
    // Fractions take three digits, or six when there are microseconds to keep: .5 becomes .500,
    // .123000 becomes .123 and .123456 stays. Issue time and period dates go through the same rule
    // in both output forms.
    for (const auto& c : cases) {
        const auto entry =
            ReportExportLogEntry::fromJson(Json{{"generatedAt", c.stored}, {"periodStart", c.stored}});
        EXPECT_EQ(entry.toRemoteMetadataJson()["generatedAt"], c.written) << c.stored;
        EXPECT_EQ(entry.toRemoteMetadataJson()["periodStart"], c.written) << c.stored;
        EXPECT_EQ(entry.toDatabaseJson()["generated_at"], c.written) << c.stored;
    }
}

TEST(ReportExportLogEntry, localFormReadsBackUnchanged) {
    // The first comparison shows that reading and writing lose nothing; the second that another
    // round changes nothing more.
    const Json written = ReportExportLogEntry::fromJson(fullLocalMap()).toLocalJson();
    EXPECT_EQ(written, fullLocalMap());
    EXPECT_EQ(ReportExportLogEntry::fromJson(written).toLocalJson(), written);
}

TEST(ReportExportLogEntry, backendRowUsesTheTableColumns) {
    const Json row = ReportExportLogEntry::fromJson(fullLocalMap()).toDatabaseJson();
    // The row has the nineteen metadata values under column names, plus storage_path. The remoteId
    // is absent from it, and the entry's own id travels as client_entry_id, the column
    // entryFromReportExportRow takes it back from.
    EXPECT_EQ(keysOf(row), (std::vector<std::string>{"client_entry_id",
                                                     "project_id",
                                                     "workspace_id",
                                                     "report_type",
                                                     "title",
                                                     "reference",
                                                     "issued_to",
                                                     "issued_by",
                                                     "issue_status",
                                                     "revision_reference",
                                                     "revision_series_key",
                                                     "revision_sequence",
                                                     "supersedes_client_entry_id",
                                                     "period_start",
                                                     "period_end",
                                                     "file_name",
                                                     "file_size_bytes",
                                                     "file_sha256",
                                                     "storage_path",
                                                     "generated_at"}));
    EXPECT_EQ(row["client_entry_id"], "pdf-1777626000000123");
    EXPECT_EQ(row["supersedes_client_entry_id"], "pdf-1");
    EXPECT_EQ(row["storage_path"], "project-1/pdf-1777626000000123/progress.pdf");
    EXPECT_EQ(row["revision_sequence"], 2);
    EXPECT_EQ(row["period_end"], "2026-04-30T23:59:59.999999Z");
}

TEST(ReportExportLogEntry, copyWithChangesOnlyCopyAndRemoteFields) {
    const auto entry = ReportExportLogEntry::fromJson(fullLocalMap());
    // New bytes bring their own size, 4 in place of 15. Fields not named in the braces keep their
    // values.
    const auto withCopy = entry.copyWith({.pdfBytes = QByteArrayLiteral("%PDF")});
    EXPECT_EQ(withCopy.fileSizeBytes(), 4);
    EXPECT_EQ(withCopy.pdfBytes(), QByteArrayLiteral("%PDF"));
    EXPECT_EQ(withCopy.remoteId(), QStringLiteral("17"));

    const auto moved =
        entry.copyWith({.remoteId = QStringLiteral("18"), .remoteStoragePath = QStringLiteral("p/x.pdf")});
    EXPECT_EQ(moved.remoteId(), QStringLiteral("18"));
    EXPECT_EQ(moved.remoteStoragePath(), QStringLiteral("p/x.pdf"));
    EXPECT_EQ(moved.fileSizeBytes(), 15);
    // Comparing the whole map proves that nothing but the two named fields moved.
    Json expected = fullLocalMap();
    expected["remoteId"] = "18";
    expected["remoteStoragePath"] = "p/x.pdf";
    EXPECT_EQ(moved.toLocalJson(), expected);
}

TEST(ReportExportLogEntry, onlyALowerCaseFingerprintGuardsTheBytes) {
    // The flag counts says whether the fingerprint is accepted as one; otherBytesMatch says
    // whether different bytes still pass. In every case one is the opposite of the other.
    struct Case {
        const char* name;
        QString fingerprint;
        bool counts;
        bool otherBytesMatch;
    };
    const QString lower = QString::fromLatin1(kPdfSha256);
    // Surrounding spaces are trimmed before the check. Upper case and 63 of the 64 digits do not
    // count as a fingerprint, and the entry then behaves as if it had none.
    const std::vector<Case> cases = {
        {"lowerCase", lower, true, false},
        {"padded", QStringLiteral("  ") + lower + QStringLiteral(" "), true, false},
        {"upperCase", lower.toUpper(), false, true},
        {"tooShort", lower.left(63), false, true},
        {"none", QString(), false, true},
    };
    for (const auto& c : cases) {
        const auto entry = ReportExportLogEntry::fromJson(Json{{"fileSha256", c.fingerprint.toStdString()}});
        EXPECT_EQ(entry.hasIntegrityFingerprint(), c.counts) << c.name;
        EXPECT_TRUE(entry.matchesPdfBytes(kPdf)) << c.name;
        // Without an accepted fingerprint there is nothing to compare with, so a match here means
        // "not contradicted" and not "verified".
        EXPECT_EQ(entry.matchesPdfBytes(QByteArrayLiteral("%PDF-1.7 altered")), c.otherBytesMatch) << c.name;
        // This entry has no copy, which also passes, even with a valid fingerprint.
        EXPECT_TRUE(entry.localPdfMatchesFingerprint()) << c.name;
        // copyWith keeps the stored fingerprint and does not compute one from the new bytes;
        // otherwise the altered copy would match itself.
        EXPECT_EQ(
            entry.copyWith({.pdfBytes = QByteArrayLiteral("%PDF-1.7 altered")}).localPdfMatchesFingerprint(),
            c.otherBytesMatch)
            << c.name;
    }
}

TEST(ReportExportLogEntry, remoteCopyNeedsANonBlankStoragePath) {
    EXPECT_TRUE(ReportExportLogEntry::fromJson(fullLocalMap()).hasRemotePdfCopy());
    // A row id alone is not enough, since it does not say where the PDF lies.
    EXPECT_FALSE(ReportExportLogEntry::fromJson(Json{{"remoteId", "17"}}).hasRemotePdfCopy());
    EXPECT_FALSE(ReportExportLogEntry::fromJson(Json::object())
                     .copyWith({.remoteStoragePath = QStringLiteral("  ")})
                     .hasRemotePdfCopy());
}

TEST(ReportExportLogEntry, deferredCopyTellsPresenceAndSizeAndIsReadOnlyWhenItsBytesAreNeeded) {
    FakeClock clock;
    int reads = 0;
    std::optional<QByteArray> stored = kPdf;
    // The size is given up front and the bytes come from the callback. It captures locals by
    // reference, so changing stored below alters what the next read returns.
    const auto copy = ReportPdfCopy::deferred(kPdf.size(), [&] {
        ++reads;
        return stored;
    });
    const auto entry = issued(clock).copyWith({.pdfBytes = copy});

    EXPECT_TRUE(entry.hasPdfCopy());
    // Presence and size come from the deferred copy itself, so listing many entries need not load
    // their PDFs.
    EXPECT_EQ(entry.fileSizeBytes(), kPdf.size());
    EXPECT_EQ(reads, 0);

    EXPECT_TRUE(entry.localPdfMatchesFingerprint());
    EXPECT_EQ(entry.pdfBytes(), kPdf);
    // One read for the fingerprint check and one for the bytes: nothing is cached, which is what
    // lets the checks below notice a change.
    EXPECT_EQ(reads, 2);

    // Bytes changed on disk, or gone: never vouched for.
    stored = QByteArrayLiteral("%PDF-1.7 altered");
    EXPECT_FALSE(entry.localPdfMatchesFingerprint());
    stored = std::nullopt;
    // A copy that should exist but cannot be read fails the check, unlike an entry that has no
    // copy at all.
    EXPECT_FALSE(entry.localPdfMatchesFingerprint());
    EXPECT_EQ(entry.pdfBytes(), std::nullopt);
    // This tells that a copy was attached, not that it can still be read, so callers must handle
    // pdfBytes coming back empty.
    EXPECT_TRUE(entry.hasPdfCopy());
}

} // namespace CORVANE_UNIT_ID
} // namespace
