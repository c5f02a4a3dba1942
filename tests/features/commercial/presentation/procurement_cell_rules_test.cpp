// What the procurement table's cells make of typed money and picked dates, and the critical order
// chip's colours.
#include "features/commercial/presentation/procurement_cell_rules.h"

#include "core/time/date_time.h"

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// A comma is dropped wherever it stands and is not read as a decimal point, so "1,5" is 15. Text
// with no number left, such as "GBP" alone, gives no value rather than zero, and a second point
// spoils the whole text.
TEST(ProcurementCells, typedMoneyDropsCommasAndTheSymbolAndAnythingElseIsNoValue) {
    const struct {
        QString typed;
        std::optional<double> stored;
    } cases[] = {
        {u"GBP 12.50"_s, 12.5}, {u"1,5"_s, 15},  {u" 1,250.75 "_s, 1250.75}, {u"-3"_s, -3},
        {u"abc"_s, std::nullopt}, {u""_s, std::nullopt}, {u"GBP"_s, std::nullopt}, {u"12.5.1"_s, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseProcurementMoney(c.typed), c.stored) << c.typed.toStdString();
    }
    EXPECT_EQ(procurementMoneyFieldText(12.5), u"12.50"_s);
    EXPECT_EQ(procurementMoneyFieldText(std::nullopt), QString());
}

// The cases sit on both sides of each limit: with today at 10 February, the 10th and the 17th are
// amber, the 18th is green and the 9th is red. A placed order is green even when its date has
// passed, and a row without a date has a grey of its own.
TEST(ProcurementCells, theCriticalOrderChipIsAmberUpToAWeekAheadRedWhenPassedAndGreenWhenPlaced) {
    const QDate today(2024, 2, 10);
    const struct {
        std::optional<QDate> date;
        bool placed;
        QColor colour;
    } cases[] = {
        {today, false, QColor(0xD97706)},           {today.addDays(7), false, QColor(0xD97706)},
        {today.addDays(8), false, QColor(0x16A34A)}, {today.addDays(-1), false, QColor(0xDC2626)},
        {today.addDays(-1), true, QColor(0x16A34A)}, {std::nullopt, false, QColor(0x64748B)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(procurementCriticalOrderColour(c.date, c.placed, today), c.colour)
            << (c.date ? c.date->toString(Qt::ISODate).toStdString() : "none") << (c.placed ? " placed" : "");
    }
}

// Picking a requested date moves outstanding to contacted but does not pull awaitingQuote back. A
// received date leaves a project's placed order alone, while on a tender the same status becomes
// quoteReceived.
TEST(ProcurementCells, pickedQuoteDatesMoveTheStatusOnlyWhereTheyShould) {
    const QDate picked(2024, 3, 4);
    // The tender flag is read just by the received cases; the requested ones ignore it.
    const struct {
        ProcurementQuoteStatus before;
        bool received;
        bool tender;
        ProcurementQuoteStatus after;
    } cases[] = {
        {ProcurementQuoteStatus::outstanding, false, true, ProcurementQuoteStatus::contacted},
        {ProcurementQuoteStatus::awaitingQuote, false, true, ProcurementQuoteStatus::awaitingQuote},
        {ProcurementQuoteStatus::orderPlaced, true, false, ProcurementQuoteStatus::orderPlaced},
        {ProcurementQuoteStatus::contacted, true, false, ProcurementQuoteStatus::quoteReceived},
        {ProcurementQuoteStatus::orderPlaced, true, true, ProcurementQuoteStatus::quoteReceived},
    };
    for (const auto& c : cases) {
        ProcurementScheduleRow row = ProcurementScheduleRow::blank(std::nullopt, u"Roofing"_s);
        row.status = c.before;
        if (c.received) {
            setProcurementQuoteReceived(row, picked, c.tender);
            // The date is stored whether or not the status moves.
            EXPECT_EQ(row.quoteReceivedDate, DateTime::fromDate(picked));
        } else {
            setProcurementQuoteRequested(row, picked);
            EXPECT_EQ(row.quoteRequestedDate, DateTime::fromDate(picked));
        }
        EXPECT_EQ(row.status, c.after) << procurementQuoteStatusName(c.before).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
