/*
 * Checks the text, colour and numbering rules of the action PDF report. Each test runs a table of
 * inputs through one or two rule functions and names the failing row. Records come from JSON
 * through testRecord, directly or by way of recordWith, and rules about lateness receive kToday
 * instead of reading the clock. Numbering differs from the rest in that it works on a whole
 * report: a map is built from the record list first and then passed to each lookup.
 */
#include "features/actions/domain/action_pdf_colours.h"
#include "features/actions/domain/action_pdf_numbering.h"
#include "features/actions/domain/action_pdf_texts.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kToday(2026, 5, 10);

ProjectActionItem recordWith(const QString& fields) { return testRecord(fields.toUtf8().constData()); }

// The name is compared without regard to case and is cut only where a separator or space follows,
// so "Mill" leaves "Millbrook Road" whole. If nothing but separators remains, as in "Harbour ,",
// the fallback text is used.
TEST(ActionPdfSiteAddress, dropsARepeatedProjectNameOnlyAsAWholeName) {
    const struct {
        const char* name;
        const char* project;
        // Optional, so that a missing address and a blank one are separate cases, although both
        // end in the same fallback text.
        std::optional<const char*> address;
        const char* expected;
    } cases[] = {
        {"name and comma before the street", "Mill Lane Depot", "Mill Lane Depot, 4 Mill Lane", "4 Mill Lane"},
        {"address equal to the name", "Mill Lane Depot", " mill lane depot ", "Site address not recorded"},
        {"dash", "Harbour", "HARBOUR - 2 Quay Street", "2 Quay Street"},
        {"bar", "Harbour", "Harbour|2 Quay Street", "2 Quay Street"},
        {"slash", "Harbour", "Harbour / 2 Quay Street", "2 Quay Street"},
        {"space", "Harbour", "Harbour 2 Quay Street", "2 Quay Street"},
        {"name and a lone separator", "Harbour", "Harbour ,", "Site address not recorded"},
        {"a longer word that starts with the name", "Mill", "Millbrook Road, Leeds", "Millbrook Road, Leeds"},
        {"no repeat", "Harbour", "  2 Quay Street ", "2 Quay Street"},
        {"project without a name", " ", "Harbour, 2 Quay Street", "Harbour, 2 Quay Street"},
        {"blank address", "Harbour", "   ", "Site address not recorded"},
        {"no address", "Harbour", std::nullopt, "Site address not recorded"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> address =
            c.address ? std::optional<QString>(QString::fromUtf8(*c.address)) : std::nullopt;
        EXPECT_EQ(pdfHeadingSiteAddress(QString::fromUtf8(c.project), address), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Lateness counts calendar days: due on the 7th and seen on the 10th gives "3d late", even with a
// due time of noon. Weather records show the date without lateness. The category is matched
// case-sensitively, so "weather" gets the ordinary wording.
TEST(ActionPdfDueText, namesMissingDatesAndLatenessExceptForWeather) {
    // Makes the last row meaningful: 23:30Z on 30 June is already 1 July in London, yet the stored
    // date must be printed.
    const corvane::testing::ZoneScope london("Europe/London");
    const struct {
        const char* name;
        const char* fields;
        const char* expected;
    } cases[] = {
        {"weather without due date", R"({"category":"Weather"})", "No weather date"},
        {"action without due date", R"({"category":"Action"})", "No due date"},
        {"lower-case weather is no weather record", R"({"category":"weather"})", "No due date"},
        {"three days late", R"({"category":"RFI","due_at":"2026-05-07T12:00:00"})", "07.05.26 (3d late)"},
        {"late weather record", R"({"category":"Weather","due_at":"2026-05-07T12:00:00"})", "07.05.26"},
        {"closed records are never late", R"({"status":"Closed","due_at":"2026-05-07T12:00:00"})", "07.05.26"},
        {"due today", R"({"due_at":"2026-05-10"})", "10.05.26"},
        {"the date as held", R"({"due_at":"2026-06-30T23:30:00Z"})", "30.06.26"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionPdfDueText(testRecord(c.fields), kToday), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Words for finished work are looked for before "open", so "Closed (was open)" is green, while
// "Reopened" is red because it contains "open". Text that matches nothing, including an empty
// status, is amber.
TEST(ActionPdfColours, statusesMatchByContainedWordsInOrder) {
    const std::pair<const char*, quint32> statuses[] = {
        {"Reopened", kActionPdfRed},
        {"Open", kActionPdfRed},
        {"Closed (was open)", kActionPdfGreen},
        {"COMPLETED", kActionPdfGreen},
        {"No action required", kActionPdfGreen},
        {"In progress", kActionPdfAmber},
        {"", kActionPdfAmber},
    };
    for (const auto& [status, colour] : statuses) {
        EXPECT_EQ(actionPdfStatusColour(QString::fromUtf8(status)), colour) << status;
    }
    // Approving words are checked before the rejecting ones, so "Disputed but approved" is green.
    const std::pair<const char*, quint32> clientStatuses[] = {
        {"Approved", kActionPdfGreen},      {"Agreed in meeting", kActionPdfGreen}, {"Noted", kActionPdfGreen},
        {"Rejected", kActionPdfRed},        {"In dispute", kActionPdfRed},          {"Disputed but approved", kActionPdfGreen},
        {"Pending", kActionPdfAmber},       {"", kActionPdfAmber},
    };
    for (const auto& [status, colour] : clientStatuses) {
        EXPECT_EQ(actionPdfClientStatusColour(QString::fromUtf8(status)), colour) << status;
    }
}

TEST(ActionPdfColours, categoriesMatchExactlyAndRagByItsNormalisedValue) {
    // Categories must match to the letter. "h&s" and "RFI " with a trailing space get the same
    // default colour as an empty category.
    const std::pair<const char*, quint32> categories[] = {
        {"RFI", 0xFF00ACC1},         {"Client decision", 0xFFF57C00}, {"Delay risk", 0xFFE53935},
        {"Variation", 0xFF00897B},   {"Weather", 0xFF039BE5},         {"Photo evidence", 0xFF673AB7},
        {"Site survey", 0xFF00897B}, {"Site survey drawing", 0xFF00897B}, {"H&S", 0xFFD81B60},
        {"Site note", 0xFF43A047},   {"h&s", 0xFF3F51B5},             {"RFI ", 0xFF3F51B5},
        {"", 0xFF3F51B5},
    };
    for (const auto& [category, colour] : categories) {
        EXPECT_EQ(actionPdfCategoryColour(QString::fromUtf8(category)), colour) << category;
    }
    // RAG values, unlike categories, are trimmed and compared without case, and "critical" counts
    // as red.
    const std::pair<const char*, quint32> rags[] = {
        {"Green", kActionPdfGreen}, {" critical ", kActionPdfRed}, {"Red", kActionPdfRed},
        {"Amber", kActionPdfAmber}, {"", kActionPdfAmber},
    };
    for (const auto& [rag, colour] : rags) {
        EXPECT_EQ(actionPdfRagColour(QString::fromUtf8(rag)), colour) << rag;
    }
}

TEST(ActionPdfColours, snagMarkersShowTheSnagsState) {
    // A JSON member without outer braces, placed into the record texts through %1, so both photo
    // cases differ only in status.
    const QString withCompletionPhoto =
        QStringLiteral(R"("client_journal":[{"type":"snag-meta","completion_photos":["data:image/png;base64,AAAA"]}])");
    // Blue needs both a closed status and a completion photo; either one alone stays amber. Client
    // sign-off is tested ahead of the due date, so a signed-off snag is green even when its date
    // has passed.
    const struct {
        const char* name;
        QString fields;
        quint32 expected;
    } cases[] = {
        {"closed without completion photos", QStringLiteral(R"({"status":"Closed"})"), kActionPdfAmber},
        {"closed with a completion photo", QStringLiteral(R"({"status":"Closed",%1})").arg(withCompletionPhoto), kActionPdfBlue},
        {"open with a completion photo", QStringLiteral(R"({"status":"Open",%1})").arg(withCompletionPhoto), kActionPdfAmber},
        {"signed off wins over overdue",
         QStringLiteral(R"({"status":"Open","client_status":" Signed Off ","due_at":"2026-05-01"})"), kActionPdfGreen},
        {"overdue", QStringLiteral(R"({"status":"Open","due_at":"2026-05-01"})"), kActionPdfRed},
        {"open and not yet due", QStringLiteral(R"({"status":"Open","due_at":"2026-05-20"})"), kActionPdfAmber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(actionPdfSnagMarkerColour(recordWith(c.fields), kToday), c.expected) << c.name;
    }
}

TEST(ActionPdfNumbering, numbersRecordsByTheirPlaceInTheReport) {
    QList<ProjectActionItem> report;
    for (int index = 1; index <= 1000; ++index) {
        // The number in the reference is always 13 above the record's place, so a result taken
        // from the wrong source cannot pass by chance. The fourth record holds ss-17 and must
        // print as SS-004: prefix from the reference, number from the place.
        report << recordWith(QStringLiteral(R"({"id":"r%1","reference":"ss-%2"})").arg(index).arg(index + 13));
    }
    const ActionPdfReportNumberMap numbers = actionPdfReportNumberMap(report);
    EXPECT_EQ(actionPdfReportNumber(report[3], numbers), 4);
    EXPECT_EQ(actionPdfReportReference(report[3], numbers), QStringLiteral("SS-004"));
    // Padding to three digits is a minimum, so the thousandth record keeps all four.
    EXPECT_EQ(actionPdfReportReference(report[999], numbers), QStringLiteral("SS-1000"));

    // A record that is not in the map falls back to the number in its own reference: SG-12-B gives
    // 12, then SG-012, and the "-B" suffix is dropped.
    const ProjectActionItem outside = recordWith(QStringLiteral(R"({"id":"elsewhere","reference":"SG-12-B"})"));
    EXPECT_EQ(actionPdfReportNumber(outside, numbers), 12);
    EXPECT_EQ(actionPdfReportReference(outside, numbers), QStringLiteral("SG-012"));

    // Each record is alone in its report and so has number 1. A prefix is taken from leading ASCII
    // letters, which turns "rfi7" into RFI-001, and an empty reference uses ACT. A reference that
    // starts with anything else is printed unchanged.
    const struct {
        const char* name;
        const char* reference;
        const char* expected;
    } references[] = {
        {"starts with a digit", "017-SS", "017-SS"},
        {"letters without a dash", "rfi7", "RFI-001"},
        {"no reference", "", "ACT-001"},
        {"a letter outside ASCII", "Ésnag-3", "Ésnag-3"},
    };
    for (const auto& c : references) {
        const ProjectActionItem item =
            recordWith(QStringLiteral(R"({"id":"x","reference":"%1"})").arg(QString::fromUtf8(c.reference)));
        EXPECT_EQ(actionPdfReportReference(item, actionPdfReportNumberMap({item})), QString::fromUtf8(c.expected)) << c.name;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
