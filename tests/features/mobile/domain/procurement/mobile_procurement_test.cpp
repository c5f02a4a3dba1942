// What the site app reads of the programme and the procurement rows: trades on site on a day,
// companies under a planned trade, the search and the outstanding filter, and contact addresses.
#include "features/mobile/domain/procurement/mobile_procurement.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using commercial::ProcurementQuoteStatus;
using commercial::ProcurementScheduleRow;

// Wraps a task list in the object the reader expects. The text is joined without being parsed, and
// the optional return type lets the table mix these documents with std::nullopt for no programme
// at all.
std::optional<QString> programme(const char* tasks) {
    return QString::fromUtf8(R"({"tasks": )") + QString::fromUtf8(tasks) + QLatin1Char('}');
}

// A missing, blank or malformed document gives an empty list rather than an error. Start and end
// days both count, so a task from 3 to 7 March is on site on the 7th but not on the 8th. Both
// startDate and start_date are read, with or without a time of day.
TEST(MobileProcurement, tradesOnSiteOnADay) {
    const QDate march3(2025, 3, 3);
    // Where a task has segments, they replace its own dates: Scaffold runs from 1 to 31 March, yet
    // it is listed on the 10th, inside a segment, and not on the 5th, between two.
    const struct {
        const char* name;
        std::optional<QString> document;
        QDate day;
        // Trades that differ only in case or outer spaces share one entry, and the later spelling
        // wins, trimmed. The order ignores case, so "electrical" sits between "Brickwork" and
        // "Roofing". A list entry that is not an object is skipped, but segments of the wrong type
        // empty the whole result, including the valid Roofing task beside them.
        QStringList trades;
    } cases[] = {
        {"none", std::nullopt, march3, {}},
        {"blank", QStringLiteral("  "), march3, {}},
        {"not json", QStringLiteral("{oops"), march3, {}},
        {"tasks not a list", QStringLiteral(R"({"tasks": {}})"), march3, {}},
        {"first day",
         programme(R"([{"trade":"Roofing","startDate":"2025-03-03","endDate":"2025-03-07"}])"),
         march3,
         {"Roofing"}},
        {"last day",
         programme(R"([{"trade":"Roofing","start_date":"2025-03-03T08:00:00","end_date":"2025-03-07"}])"),
         QDate(2025, 3, 7),
         {"Roofing"}},
        {"day after",
         programme(R"([{"trade":"Roofing","startDate":"2025-03-03","endDate":"2025-03-07"}])"),
         QDate(2025, 3, 8),
         {}},
        {"summary and section",
         programme(R"([{"type":"summary","trade":"Roofing","startDate":"2025-03-01","endDate":"2025-03-09"},
                                             {"task_type":"Section","trade":"Roofing","startDate":"2025-03-01","endDate":"2025-03-09"}])"),
         march3,
         {}},
        {"unallocated",
         programme(R"([{"trade":" Unallocated ","startDate":"2025-03-01","endDate":"2025-03-09"}])"),
         march3,
         {}},
        {"segments decide",
         programme(R"([{"trade":"Scaffold","startDate":"2025-03-01","endDate":"2025-03-31",
                                          "segments":[{"startDate":"2025-03-03","endDate":"2025-03-04"},
                                                      {"startDate":"2025-03-10","endDate":"2025-03-11"}]}])"),
         QDate(2025, 3, 10),
         {"Scaffold"}},
        {"between segments",
         programme(R"([{"trade":"Scaffold","startDate":"2025-03-01","endDate":"2025-03-31",
                                           "segments":[{"startDate":"2025-03-03","endDate":"2025-03-04"},
                                                       {"startDate":"2025-03-10","endDate":"2025-03-11"}]}])"),
         QDate(2025, 3, 5),
         {}},
        {"segments not a list",
         programme(R"([{"trade":"Roofing","startDate":"2025-03-01","endDate":"2025-03-09"},
                                              {"trade":"Scaffold","startDate":"2025-03-01","endDate":"2025-03-09","segments":7}])"),
         march3,
         {}},
        {"one per key, later spelling",
         programme(R"([{"trade":"Groundworks","startDate":"2025-03-01","endDate":"2025-03-09"},
                                                      {"trade":"groundworks ","startDate":"2025-03-02","endDate":"2025-03-04"}])"),
         march3,
         {"groundworks"}},
        {"case-blind order",
         programme(R"([{"trade":"Roofing","startDate":"2025-03-01","endDate":"2025-03-09"},
                                           {"trade":"electrical","startDate":"2025-03-01","endDate":"2025-03-09"},
                                           {"trade":"Brickwork","startDate":"2025-03-01","endDate":"2025-03-09"},
                                           "not a task"])"),
         march3,
         {"Brickwork", "electrical", "Roofing"}},
        {"unreadable dates",
         programme(R"([{"trade":"Roofing","startDate":"soon","endDate":"2025-03-09"}])"),
         march3,
         {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plannedProcurementTradesOnDate(c.document, c.day), c.trades) << c.name;
    }
}

// The defaults describe a package still outstanding, with no contact or order number, so a test
// names only the fields it depends on.
ProcurementScheduleRow package(const char* trade, const char* company, const char* contact = "",
                               const char* order = "",
                               ProcurementQuoteStatus status = ProcurementQuoteStatus::outstanding) {
    ProcurementScheduleRow row;
    row.id = QString::fromUtf8(trade) + QString::fromUtf8(company);
    row.trade = QString::fromUtf8(trade);
    row.companyName = QString::fromUtf8(company);
    row.contactName = QString::fromUtf8(contact);
    row.orderNumber = QString::fromUtf8(order);
    row.status = status;
    return row;
}

TEST(MobileProcurement, companiesSearchAndFilter) {
    // " A Ltd " must be trimmed before it is compared, or the company would be listed twice. The
    // row with a blank company adds no name, and a trade whose only row is blank gives an empty
    // list.
    const QList<ProcurementScheduleRow> rows{package("Groundworks", "A Ltd"), package("groundworks", "  "),
                                             package("Groundworks", " A Ltd "),
                                             package("Groundworks", "B & Co"), package("Roofing", "")};
    EXPECT_EQ(mobileProcurementCompanies(rows, QStringLiteral("Groundworks")),
              (QStringList{"A Ltd", "B & Co"}));
    EXPECT_TRUE(mobileProcurementCompanies(rows, QStringLiteral("Roofing")).isEmpty());
    EXPECT_TRUE(mobileProcurementCompanies(rows, QStringLiteral("Electrical")).isEmpty());

    // These two rows differ only in order number and status, so a different outcome under the
    // outstanding filter comes from the status alone.
    const ProcurementScheduleRow smith = package("Roofing", "Tops", "J Smith", "PO-77");
    const ProcurementScheduleRow placed =
        package("Roofing", "Tops", "J Smith", "PO-78", ProcurementQuoteStatus::orderPlaced);
    // The query is trimmed and matched without regard to case, and an empty one matches. "tops j"
    // runs from the company into the contact, so a search that looked for the whole query inside
    // one field would miss it. The placed row is hidden only while outstandingOnly is set.
    const struct {
        const char* query;
        bool outstandingOnly;
        // A reference, so each case points at one of the two rows above, which must outlive the
        // table.
        const ProcurementScheduleRow& row;
        bool shown;
    } cases[] = {
        {"", false, smith, true},      {"smith", false, smith, true},  {"  SMITH ", false, smith, true},
        {"po-77", false, smith, true}, {"tops j", false, smith, true}, {"brick", false, smith, false},
        {"", true, placed, false},     {"", true, smith, true},        {"smith", false, placed, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mobileProcurementRowShown(c.row, QString::fromUtf8(c.query), c.outstandingOnly), c.shown)
            << c.query;
    }
}

TEST(MobileProcurement, contactAddressesKeepStoredTextInThePath) {
    // Only the leading plus and the digits survive. The 1 from "x=1" is a digit too, so it ends up
    // at the end of the number, while the question mark and the ampersand go and cannot start a
    // query.
    const QUrl phone = mobileProcurementPhoneUrl(QStringLiteral("+44 (0) 113-496 0000?x=1&y"));
    EXPECT_EQ(phone.scheme(), QStringLiteral("tel"));
    EXPECT_EQ(phone.path(), QStringLiteral("+44011349600001"));
    EXPECT_FALSE(phone.hasQuery());
    // The address is trimmed but otherwise kept whole. The question mark has to stay in the path,
    // because in a mailto URL a query carries header fields, and the stored text would then add a
    // cc recipient.
    const QUrl mail = mobileProcurementEmailUrl(QStringLiteral("  sam@tops.example?cc=boss@tops.example  "));
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("sam@tops.example?cc=boss@tops.example"));
    EXPECT_FALSE(mail.hasQuery());
    // Writing the URL out and parsing it again is the real test: a question mark in the path must
    // be written as %3F, or the second parse would read everything after it as a query.
    EXPECT_FALSE(QUrl(mail.toString(QUrl::FullyEncoded)).hasQuery())
        << "the address text keeps the mark encoded";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
