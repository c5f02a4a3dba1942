/*
 * Checks the size and period texts shown for an exported report. Each case puts a few stored
 * fields over a complete basic record, reads the result as a log entry and compares the text made
 * from it. Where there is nothing to show, the functions return no value rather than an empty
 * text.
 */
#include "features/reports/domain/report_export_display_texts.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;

namespace {
namespace CORVANE_UNIT_ID {

// Later values replace the basic ones key by key, and a null replaces them too. Going through
// fromJson() means the tests also cover how the stored form is read.
ReportExportLogEntry displayEntry(const Json& fields) {
    Json map{{"id", "pdf-1"}, {"projectId", "project-1"}, {"reportType", "Progress Report"},
             {"fileName", "progress.pdf"}, {"generatedAt", "2026-05-01T10:00:00.000Z"}};
    for (const auto& [key, value] : fields.items()) {
        map[key] = value;
    }
    return ReportExportLogEntry::fromJson(map);
}

TEST(ReportExportFileSize, NamesTheSizeInBytesKilobytesOrMegabytes) {
    struct Case {
        Json size;
        std::optional<QString> expected;
    };
    // Units are powers of 1024: 1536 / 1024 = 1.5 KB. The unit is chosen before rounding, so
    // 1048575 bytes, one short of a megabyte, shows as 1024.0 KB. Zero counts as unknown, like
    // null.
    const std::vector<Case> cases{
        {nullptr, std::nullopt},
        {0, std::nullopt},
        {1023, QStringLiteral("1023 bytes")},
        {1024, QStringLiteral("1.0 KB")},
        {1536, QStringLiteral("1.5 KB")},
        {1048575, QStringLiteral("1024.0 KB")},
        {1048576, QStringLiteral("1.0 MB")},
        {5767168, QStringLiteral("5.5 MB")},
    };
    for (const Case& testCase : cases) {
        const Json fields{{"fileSizeBytes", testCase.size}};
        EXPECT_EQ(reportExportFileSize(displayEntry(fields)), testCase.expected) << testCase.size.dump();
    }
}

TEST(ReportExportFileSize, TakesTheLocalCopysSizeWhenNoneIsStored) {
    // The older stored form carries the copy itself and no size.
    const QByteArray copy(2048, 'x');
    const Json olderForm{{"fileSizeBytes", nullptr}, {"pdfBase64", copy.toBase64().toStdString()}};
    EXPECT_EQ(reportExportFileSize(displayEntry(olderForm)), QStringLiteral("2.0 KB"));
}

TEST(ReportExportPeriod, ShowsBothEndsOrTheOneThatIsSet) {
    struct Case {
        Json fields;
        std::optional<QString> expected;
    };
    // 23:30 UTC on 31 March is already 1 April in British summer time.
    const std::vector<Case> cases{
        {Json{{"periodStart", "2026-03-31T23:30:00.000Z"}, {"periodEnd", "2026-04-30T12:00:00.000Z"}},
         QStringLiteral("01 Apr 2026 - 30 Apr 2026")},
        {Json{{"periodStart", "2026-04-01T00:00:00.000Z"}}, QStringLiteral("From 01 Apr 2026")},
        {Json{{"periodEnd", "2026-01-09T12:00:00.000Z"}}, QStringLiteral("To 09 Jan 2026")},
        {Json::object(), std::nullopt},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(reportExportPeriod(displayEntry(testCase.fields)), testCase.expected) << testCase.fields.dump();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
