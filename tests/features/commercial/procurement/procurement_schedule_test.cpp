/*
 * Checks the procurement schedule from stored JSON to order dates and totals: rows are read from a
 * statement document, the programme's tasks give one start per trade, reconciliation joins the
 * two, and placed orders are added up. A normalised trade key ties these steps together, so
 * different spellings of a trade have to meet under one key. Small builders make rows with just
 * the fields a case needs, and many results are folded into short texts so that one comparison
 * covers several facts. The tests hand nothing to one another.
 */
#include "features/commercial/procurement/procurement_schedule.h"

#include "support/zone_scope.h"

#include <QFile>

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::ProcurementLeadTimeUnit;
using commercial::ProcurementQuoteStatus;
using commercial::ProcurementScheduleRow;
using corvane::DateTime;
using corvane::Json;
using corvane::Money;
using namespace Qt::Literals::StringLiterals;

namespace {
namespace CORVANE_UNIT_ID {

// The parsed value is unwrapped at once, so the text handed in has to be a readable date.
DateTime at(const char* text) {
    return DateTime::parse(QString::fromUtf8(text)).value();
}

// Fields not set here keep the struct's own defaults. With the default lead time of 0 days, the
// critical order date of a row that has a start is the start itself.
ProcurementScheduleRow row(const char* id, const char* trade, std::optional<DateTime> start = std::nullopt,
                           int leadTime = 0, ProcurementLeadTimeUnit unit = ProcurementLeadTimeUnit::days) {
    ProcurementScheduleRow made;
    made.id = QString::fromUtf8(id);
    made.trade = QString::fromUtf8(trade);
    made.programmeStartDate = start;
    made.leadTime = leadTime;
    made.leadTimeUnit = unit;
    return made;
}

// Every row gets the id "p": the totals are told apart by trade, so repeated ids do not matter.
ProcurementScheduleRow placed(const char* trade, std::optional<double> orderValue,
                              ProcurementQuoteStatus status = ProcurementQuoteStatus::orderPlaced) {
    ProcurementScheduleRow made = row("p", trade);
    made.orderValue = orderValue;
    made.status = status;
    return made;
}

// The fixtures macro must be a string literal, as it is joined to the slash at compile time. The
// open is checked with EXPECT because ASSERT returns without a value, which a function returning
// Json cannot do.
Json readProcurementFixture(const char* name) {
    QFile file(QStringLiteral(CORVANE_PROCUREMENT_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return Json::parse(file.readAll().trimmed().toStdString());
}

// Folds each row into trade@date, or trade@- without a critical order date, so one list comparison
// checks order, spelling and date arithmetic together.
QStringList tradesOf(const QList<ProcurementScheduleRow>& rows) {
    QStringList trades;
    for (const ProcurementScheduleRow& each : rows) {
        trades.append(each.trade + u'@' + (each.criticalOrderDate() ? each.criticalOrderDate()->toString(Qt::ISODate) : u"-"_s));
    }
    return trades;
}

// Bad input costs a field or a row, not the document: of the four entries the blank trade and the
// bare string are dropped, and two rows remain.
TEST(ProcurementScheduleRows, readFromTheStatementDocumentLeniently) {
    const Json document = Json::parse(R"({"procurement_schedule": [
        {"trade": "  ", "id": "blank-trade"},
        "not a row",
        {"trade": "Roofing", "quoted_value": "1,200", "order_value": 950.5, "lead_time": "3",
         "lead_time_unit": "Weeks", "status": "OrderPlaced", "quote_requested_date": "soon",
         "programme_start_date": "2025-06-20", "cvr_line_id": null, "company_name": 42},
        {"id": null, "trade": "Glazing", "lead_time": 2.9, "lead_time_unit": "weeks", "status": "quoteReceived"}],
        "procurement_excluded_trades": ["M & E", "  ", 7, "Roofing"]})");
    const QList<ProcurementScheduleRow> rows = commercial::procurementRowsFromCommercialJson(document);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].trade, u"Roofing");
    EXPECT_TRUE(rows[0].id.startsWith(u"proc-")) << "a missing id gets a new one";
    EXPECT_EQ(rows[0].quotedValue, std::nullopt) << "a value written as text reads as absent";
    EXPECT_EQ(rows[0].orderValue, 950.5);
    // The lead time is written as the text "3", which is not read as a number, so it falls back to
    // 0.
    EXPECT_EQ(rows[0].leadTime, 0);
    EXPECT_EQ(rows[0].leadTimeUnit, ProcurementLeadTimeUnit::days) << "unit names are case-sensitive";
    EXPECT_EQ(rows[0].status, ProcurementQuoteStatus::outstanding) << "status names are case-sensitive";
    EXPECT_EQ(rows[0].quoteRequestedDate, std::nullopt);
    EXPECT_EQ(rows[0].programmeStartDate->date(), QDate(2025, 6, 20));
    EXPECT_EQ(rows[0].cvrLineId, std::nullopt);
    // The leniency runs one way: a number is accepted where text is wanted, so 42 becomes "42",
    // while text is not turned into a number.
    EXPECT_EQ(rows[0].companyName, u"42");
    EXPECT_TRUE(rows[1].id.startsWith(u"proc-"));
    EXPECT_NE(rows[1].id, rows[0].id);
    // The fraction is cut off, not rounded: 2.9 gives 2 where rounding would give 3.
    EXPECT_EQ(rows[1].leadTime, 2);
    EXPECT_EQ(rows[1].leadTimeUnit, ProcurementLeadTimeUnit::weeks);
    EXPECT_EQ(rows[1].status, ProcurementQuoteStatus::quoteReceived);

    EXPECT_EQ(commercial::procurementExcludedTradeKeysFromCommercialJson(document),
              (std::set<QString>{u"7"_s, u"m and e"_s, u"roofing"_s}));
    // A single object or string in place of a list is not taken as a list of one; it reads as
    // empty.
    const Json wrongKinds = Json::parse(R"({"procurement_schedule": {"trade": "Roofing"},
                                            "procurement_excluded_trades": "roofing"})");
    EXPECT_TRUE(commercial::procurementRowsFromCommercialJson(wrongKinds).isEmpty());
    EXPECT_TRUE(commercial::procurementExcludedTradeKeysFromCommercialJson(wrongKinds).empty());
    EXPECT_TRUE(commercial::procurementRowsFromCommercialJson(Json()).isEmpty());
}

TEST(ProcurementScheduleRows, writeTheStoredFormAndReadItBack) {
    // The programme start is written without an offset, so the zone is pinned to keep the result
    // independent of the machine.
    const corvane::testing::ZoneScope london("Europe/London");
    const Json stored = readProcurementFixture("procurement_rows.json");
    ASSERT_TRUE(stored.is_array());
    for (const Json& object : stored) {
        const ProcurementScheduleRow read = ProcurementScheduleRow::fromJson(object);
        // Comparing the dumped text is stricter than comparing values, since it also catches a
        // changed key order or date format.
        EXPECT_EQ(read.toJson().dump(), object.dump()) << "key order, dates, link keys only when set";
        EXPECT_EQ(ProcurementScheduleRow::fromJson(read.toJson()), read);
    }
    const ProcurementScheduleRow first = ProcurementScheduleRow::fromJson(stored[0]);
    EXPECT_EQ(first.status, ProcurementQuoteStatus::orderPlaced);
    EXPECT_EQ(first.quoteReceivedDate->toUtcIsoString(), u"2025-03-21T10:00:00.000Z");

    ProcurementScheduleRow fresh =
        ProcurementScheduleRow::blank(DateTime::fromDate(QDate(2025, 3, 14)), u"Scaffold"_s);
    const Json written = fresh.toJson();
    EXPECT_EQ(written["programme_start_date"], "2025-03-14T00:00:00.000");
    EXPECT_FALSE(written.contains("cvr_financial_statement_id"));
    EXPECT_FALSE(written.contains("cvr_line_id"));
    EXPECT_EQ(written["lead_time"], 0);
    EXPECT_EQ(written["lead_time_unit"], "days");
    EXPECT_EQ(written["status"], "outstanding");
}

TEST(ProcurementSchedule, programmeStartsTakeTheEarliestTaskOfEachTrade) {
    struct Case {
        const char* name;
        std::optional<QString> programme;
        QStringList expected;
    };
    // Text that cannot be used gives no starts rather than an error. In the mixed list Groundworks
    // has 3 March, 1 March at 08:00 and 2 March under one key, so 1 March wins though it is
    // neither first nor last. Roofing's unreadable startDate is not replaced by the start_date
    // beside it, or the result would be 2025-01-01 instead of 2025-04-01.
    const Case cases[] = {
        {"no text", std::nullopt, {}},
        {"blank text", u"  "_s, {}},
        {"not JSON", u"{tasks"_s, {}},
        {"not an object", u"[1]"_s, {}},
        {"tasks not a list", uR"({"tasks": {}})"_s, {}},
        {"earliest of one key, sections and unallocated skipped",
         uR"({"tasks": [
             {"trade": "Groundworks", "startDate": "2025-03-03"},
             {"trade": "groundworks ", "startDate": "2025-03-01T08:00:00"},
             {"trade": "Groundworks", "startDate": "2025-03-02"},
             {"type": "Section", "trade": "Roofing", "startDate": "2025-01-01"},
             {"trade": "UNALLOCATED", "startDate": "2025-01-01"},
             {"trade": "Roofing", "start_date": "2025-04-01"},
             {"trade": "Roofing", "startDate": "later", "start_date": "2025-01-01"},
             {"trade": "", "startDate": "2025-01-01"},
             "no task"]})"_s,
         {u"groundworks=2025-03-01"_s, u"roofing=2025-04-01"_s}},
    };
    for (const Case& c : cases) {
        QStringList found;
        for (const commercial::ProcurementTradeStart& start :
             commercial::procurementTradeStartsFromProgrammeState(c.programme)) {
            found.append(start.tradeKey + u'=' + start.start.date().toString(Qt::ISODate));
        }
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(ProcurementSchedule, reconciliationKeepsOnePackagePerProgrammeTrade) {
    const QList<commercial::ProcurementTradeStart> starts = {{u"ground works"_s, at("2025-03-01T00:00:00")},
                                                             {u"roofing"_s, at("2025-05-01T00:00:00")}};
    // Starting from no rows, each programme trade gets a package of its own, with the label made
    // from the key.
    const QList<ProcurementScheduleRow> first = commercial::reconcileProcurementSchedule({}, starts, {});
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].trade, u"Ground Works");
    EXPECT_EQ(first[1].trade, u"Roofing");
    for (const ProcurementScheduleRow& each : first) {
        EXPECT_EQ(each.status, ProcurementQuoteStatus::outstanding);
        EXPECT_TRUE(each.id.startsWith(u"proc-"));
    }
    // Whole rows are compared, ids included, so a second pass must keep the ids made by the first.
    EXPECT_EQ(commercial::reconcileProcurementSchedule({}, starts, first), first) << "reconciling again adds nothing";

    // The set mixes a repeated id, a blank id, a trade the programme lacks (Glazing), a hidden one
    // (Ground works) and three Roofing packages with different lead times.
    const QList<ProcurementScheduleRow> rows = {
        row("a", "Roofing", at("2025-09-09T00:00:00"), 10),
        row("a", "roofing", std::nullopt),
        row(" ", "Glazing", at("2025-07-01T00:00:00")),
        row("b", "Ground works", at("2025-01-01T00:00:00")),
        row("c", "Roofing", at("2025-02-01T00:00:00"), 1, ProcurementLeadTimeUnit::weeks),
    };
    const QList<ProcurementScheduleRow> untouched = rows;
    const QList<ProcurementScheduleRow> reconciled =
        commercial::reconcileProcurementSchedule({u"ground works"_s}, starts, rows);
    EXPECT_EQ(rows, untouched) << "the caller's rows stay as they were";
    // Roofing takes the programme's 2025-05-01: less 10 days is 04-21, less one week is 04-24, and
    // no lead time leaves 05-01. Rows are grouped by trade before date, which is why Glazing in
    // July precedes Ground works in January.
    EXPECT_EQ(tradesOf(reconciled), (QStringList{u"Glazing@2025-07-01"_s, u"Ground works@2025-01-01"_s,
                                                 u"Roofing@2025-04-21"_s, u"Roofing@2025-04-24"_s,
                                                 u"roofing@2025-05-01"_s}))
        << "the programme overrides a start, a hidden trade keeps its own and gets no row";
    QSet<QString> ids;
    for (const ProcurementScheduleRow& each : reconciled) {
        ids.insert(each.id);
    }
    EXPECT_EQ(ids.size(), 5) << "blank and repeated ids are replaced";
    EXPECT_TRUE(ids.contains(u"a"_s));

    const QList<ProcurementScheduleRow> undated = commercial::reconcileProcurementSchedule(
        {}, {}, {row("x", "Roofing"), row("y", "Roofing", at("2025-06-20T00:00:00"), 3)});
    // Row x is handed in first but has no start, so it moves behind y, whose 20 June less 3 days
    // is 17 June.
    EXPECT_EQ(tradesOf(undated), (QStringList{u"Roofing@2025-06-17"_s, u"Roofing@-"_s}))
        << "rows without a critical date come last";
}

TEST(ProcurementSchedule, criticalOrderDateCountsCalendarDaysBack) {
    struct Case {
        const char* name;
        std::optional<DateTime> start;
        int leadTime;
        ProcurementLeadTimeUnit unit;
        std::optional<QDate> expected;
    };
    // Weeks count as seven days, so 20 June less 14 is 6 June. Three days back from 2 March 2025
    // passes 1 March and 28 February to reach 27 February; weekend days are counted too.
    const Case cases[] = {
        {"two weeks", at("2025-06-20T00:00:00"), 2, ProcurementLeadTimeUnit::weeks, QDate(2025, 6, 6)},
        {"no lead time", at("2025-06-20T00:00:00"), 0, ProcurementLeadTimeUnit::weeks, QDate(2025, 6, 20)},
        {"days across a month", at("2025-03-02T00:00:00"), 3, ProcurementLeadTimeUnit::days, QDate(2025, 2, 27)},
        {"no start", std::nullopt, 5, ProcurementLeadTimeUnit::days, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(row("r", "Roofing", c.start, c.leadTime, c.unit).criticalOrderDate(), c.expected) << c.name;
    }
}

TEST(ProcurementSchedule, placedOrdersAreTotalledExactlyPerTradeKey) {
    const QMap<QString, Money> totals = commercial::placedProcurementOrderValues({
        placed("M & E", 10.5),
        placed("M and E", 2),
        placed("M&E", 4),
        placed("Roofing", 0),
        placed("Roofing", -5),
        placed("Roofing", std::nullopt),
        placed("Glazing", 99, ProcurementQuoteStatus::quoteReceived),
        placed("Scaffold", 12.5),
        placed("Scaffold", 0.125),
        placed("Doors", 0.125),
        placed("Doors", 0.125),
        placed("Lifts", 4.005),
        placed("Lifts", 10),
    });
    // Roofing is missing because zero, negative and absent values add nothing, Glazing because a
    // received quote is not a placed order. "M & E" and "M and E" share a key, but "M&E" has no
    // spaces round the sign and becomes "mande".
    EXPECT_EQ(totals.keys(), (QStringList{u"doors"_s, u"lifts"_s, u"m and e"_s, u"mande"_s, u"scaffold"_s}));
    EXPECT_EQ(totals[u"m and e"_s], *Money::fromDecimalText(u"12.5"));
    EXPECT_EQ(totals[u"mande"_s], *Money::fromDecimalText(u"4"));
    EXPECT_EQ(totals[u"scaffold"_s], *Money::fromDecimalText(u"12.625"));
    // The half penny is rounded up on the total: 12.625 pounds is 1262.5 pence and gives 1263.
    EXPECT_EQ(totals[u"scaffold"_s].pence(), 1263);
    // Rounding must wait for the sum: 0.125 twice is 25 pence, whereas rounding each to 13 first
    // would give 26.
    EXPECT_EQ(totals[u"doors"_s].pence(), 25);
    EXPECT_EQ(totals[u"lifts"_s].pence(), 1401) << "summed as floating pounds this would be 14.004999... and 1400";

    EXPECT_EQ(commercial::normaliseProcurementTrade(u" Mechanical & Electrical! "_s), u"mechanical and electrical");
    // Each word is capitalised, "And" included, so a label need not match the spelling its key
    // came from.
    EXPECT_EQ(commercial::procurementTradeLabel(u"mechanical and electrical"_s), u"Mechanical And Electrical");
    EXPECT_EQ(commercial::procurementTradeLabel(u""_s), u"");
}

} // namespace CORVANE_UNIT_ID
} // namespace
