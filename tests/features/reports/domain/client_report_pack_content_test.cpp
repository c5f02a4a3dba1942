// How the public pack page reads the answer of client_report_pack_for_token.
#include "features/reports/domain/client_report_pack_content.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;

namespace {
namespace CORVANE_UNIT_ID {

// A missing pack is reported as a failure that names the answer, but EXPECT_TRUE does not stop the
// test. value_or then hands back an empty content, so the checks that follow run on defaults
// instead of reading an empty optional.
ClientReportPackContent readPack(const char* answer) {
    const std::optional<ClientReportPackContent> content = clientReportPackContent(json::parse(QString::fromUtf8(answer)));
    EXPECT_TRUE(content.has_value()) << answer;
    return content.value_or(ClientReportPackContent{});
}

// Stands for the moment the page was loaded. headingAndIssuedLine expects it as the issue time
// whenever created_at is absent, not a date or not text.
const DateTime kLoadedAt = *DateTime::parse(QStringLiteral("2026-07-03T09:05:00+01:00"));

TEST(ClientReportPackContent, onlyAnObjectWithKeysIsAPack) {
    // The empty object counts as no pack, and an array is not unwrapped even when its first
    // element would be a valid pack.
    for (const char* answer : {"{}", "null", "[]", "\"pack\"", "[{\"week_label\":\"Week 1\"}]", "7"}) {
        SCOPED_TRACE(answer);
        EXPECT_FALSE(clientReportPackContent(json::parse(QString::fromUtf8(answer))).has_value());
    }
    // One key is enough, even one the reader does not know; the fields then take their defaults.
    EXPECT_TRUE(clientReportPackContent(json::parse(QStringLiteral(R"({"unknown": 1})"))).has_value());
}

TEST(ClientReportPackContent, headingAndIssuedLineFallBackWhenTheirValuesAreMissing) {
    // Issue times are shown in a zone one hour ahead of UTC in June and level with it in January:
    // 13:45Z becomes 14:45, while 08:00+00:00 stays 08:00.
    const struct {
        const char* answer;
        const char* heading;
        const char* issued;
    } cases[] = {
        {R"({"week_label": "Week 7", "created_at": "2026-06-01T13:45:00Z"})", "Week 7 progress report pack", "Issued 01 June 2026, 14:45"},
        {R"({"week_label": "  Week 8 ", "created_at": "2026-01-15T08:00:00+00:00"})", "Week 8 progress report pack", "Issued 15 January 2026, 08:00"},
        {R"({"project_name": "Harbour Road"})", "Progress report pack", "Issued 03 July 2026, 09:05"},
        {R"({"week_label": "", "created_at": "yesterday"})", "Progress report pack", "Issued 03 July 2026, 09:05"},
        {R"({"week_label": null, "created_at": 12})", "Progress report pack", "Issued 03 July 2026, 09:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const ClientReportPackContent content = readPack(c.answer);
        EXPECT_EQ(content.heading(), QString::fromUtf8(c.heading));
        EXPECT_EQ(content.issuedText(kLoadedAt), QString::fromUtf8(c.issued));
    }
}

TEST(ClientReportPackContent, projectAndAddressTakeDefaultsOnlyWhenAbsent) {
    // An absent key and a blank value differ: without project_name the name is "Project", but a
    // name of spaces is trimmed to empty and stays so.
    const ClientReportPackContent missing = readPack(R"({"week_label": "Week 1"})");
    EXPECT_EQ(missing.projectName, QStringLiteral("Project"));
    EXPECT_EQ(missing.siteAddress, QString());
    const ClientReportPackContent blank = readPack(R"({"project_name": "  ", "site_address": " 12 Mill Lane "})");
    EXPECT_EQ(blank.projectName, QString());
    EXPECT_EQ(blank.siteAddress, QStringLiteral("12 Mill Lane"));
    EXPECT_EQ(readPack(R"({"project_name": 42})").projectName, QStringLiteral("42"));
}

TEST(ClientReportPackContent, filesAreObjectElementsInOrderWithTheirDefaults) {
    const struct {
        const char* answer;
        int count;
    } counts[] = {
        {R"({"week_label": "Week 1"})", 0},
        {R"({"files": "report.pdf"})", 0},
        {R"({"files": {"title": "Programme PDF"}})", 0},
        {R"({"files": []})", 0},
        {R"({"files": [1, "x", null, [], {"title": "A"}, {"title": "B"}]})", 2},
    };
    // Anything but an array gives no files, and elements that are not objects are skipped: six
    // elements with two objects give 2.
    for (const auto& c : counts) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(readPack(c.answer).files.size(), c.count);
    }

    const ClientReportPackContent content =
        readPack(R"({"files": [{"title": " Programme PDF ", "file_name": "Harbour - Programme.pdf", "storage_path": "p/t/programme.pdf"},)"
             R"( {}, {"title": "", "file_name": null}]})");
    // ASSERT stops here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(content.files.size(), 3);
    EXPECT_EQ(content.files[0].title, QStringLiteral("Programme PDF"));
    EXPECT_EQ(content.files[0].storagePath, QStringLiteral("p/t/programme.pdf"));
    EXPECT_EQ(content.files[1].title, QStringLiteral("PDF report"));
    EXPECT_EQ(content.files[1].fileName, QStringLiteral("report.pdf"));
    EXPECT_EQ(content.files[1].storagePath, QString());
    // An empty title is kept as given, while a null file_name takes the default just like a
    // missing one.
    EXPECT_EQ(content.files[2].title, QString());
    EXPECT_EQ(content.files[2].fileName, QStringLiteral("report.pdf"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
