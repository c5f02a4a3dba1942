#include "features/programme/data/pdf_position_rows.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme::pdf_import;

namespace {
namespace CORVANE_UNIT_ID {

// A fragment whose box is centred at `centre` and `height` tall.
PdfTextFragment at(const char* text, double left, double centre, double height = 10) {
    return {QString::fromLatin1(text), left, centre + height / 2, left + 30, centre - height / 2};
}

QString rowsOf(QList<PdfTextFragment> fragments) {
    return reconstructRowsFromPositions(PdfPageText{QStringLiteral("unused"), std::move(fragments)});
}

TEST(PdfPositionRows, wordsOfOnePrintedLineAtSlightlyDifferentHeightsMakeOneRow) {
    // Written out of order, as readers often give them: the rows come top to bottom and the words
    // left to right.
    EXPECT_EQ(rowsOf({at("Fri", 300, 700.5), at("Drainage", 20, 680), at("Strip", 20, 700), at("out", 60, 701.5),
                      at("  ", 90, 700), at(" 10d ", 200, 698.5), at("works", 80, 679)}),
              QStringLiteral("Strip out 10d Fri\nDrainage works"));
    EXPECT_EQ(rowsOf({}), QString());
}

TEST(PdfPositionRows, theToleranceIsOverHalfALineHeldBetweenTwoAndSixPoints) {
    const struct {
        double height;
        double offset; // between the two words' centres
        bool oneRow;
    } cases[] = {
        {10, 5.4, true},   {10, 5.6, false}, // 0.55 of the height
        {2, 1.9, true},    {2, 2.1, false},  // never less than 2
        {20, 5.9, true},   {20, 6.1, false}, // never more than 6
    };
    for (const auto& c : cases) {
        const QString rows = rowsOf({at("upper", 10, 500, c.height), at("lower", 50, 500 - c.offset, c.height)});
        EXPECT_EQ(rows, c.oneRow ? QStringLiteral("upper lower") : QStringLiteral("upper\nlower"))
            << c.height << " " << c.offset;
    }
    // A small fragment beside a tall row counts with the row's own, larger tolerance.
    EXPECT_EQ(rowsOf({at("Heading", 10, 500, 20), at("note", 100, 494.5, 2)}), QStringLiteral("Heading note"));
    EXPECT_EQ(rowsOf({at("Heading", 10, 500, 6), at("note", 100, 494.5, 2)}), QStringLiteral("Heading\nnote"));
}

TEST(PdfPositionRows, aRowsCentreMovesToTheMidpointOfItsOldCentreAndTheNextFragment) {
    // Centres 500 and 496 put the row at 498, so 493 joins (5 away) and moves it to 495.5, which
    // brings 490.2 within 5.5. A row that kept its first centre would leave 493 out; a running
    // mean (496.3) would leave 490.2 out.
    EXPECT_EQ(rowsOf({at("a", 10, 500), at("b", 20, 496), at("c", 30, 493), at("d", 40, 490.2)}), QStringLiteral("a b c d"));
    EXPECT_EQ(rowsOf({at("a", 10, 500), at("b", 20, 496), at("c", 30, 492)}), QStringLiteral("a b\nc"));
}

// A name wrapped to a second (and third) line in its cell joins its first line, before the row's
// other columns; a line that starts elsewhere, or lies a row further down, stays a line of its own.
TEST(PdfPositionRows, aNameWrappedInItsCellJoinsItsFirstLine) {
    const auto spanning = [](const char* text, double left, double right, double centre) {
        return PdfTextFragment{QString::fromLatin1(text), left, centre + 4, right, centre - 4};
    };
    EXPECT_EQ(rowsOf({spanning("1 Drainage runs, manholes and", 20, 150, 700), spanning("5d", 160, 175, 700),
                      spanning("07/01/27", 180, 210, 700), spanning("13/01/27", 215, 245, 700),
                      spanning("inspection chambers to the", 60, 140, 691.5),
                      spanning("2 Scaffold", 20, 60, 680), spanning("5d", 160, 175, 680.5),
                      spanning("11/01/27", 180, 210, 680), spanning("15/01/27", 215, 245, 680),
                      spanning("Notes printed under the table", 20, 200, 662)}),
              QStringLiteral("1 Drainage runs, manholes and 5d 07/01/27 13/01/27\ninspection chambers to the\n"
                             "2 Scaffold 5d 11/01/27 15/01/27\nNotes printed under the table"))
        << "a line starting elsewhere, and one a row further down, are lines of their own";
    EXPECT_EQ(rowsOf({spanning("1 Drainage runs, manholes and", 20, 150, 700), spanning("5d", 160, 175, 700),
                      spanning("07/01/27", 180, 210, 700), spanning("13/01/27", 215, 245, 700),
                      spanning("inspection chambers to the", 20, 140, 691.5), spanning("car park", 20, 60, 683),
                      spanning("2 Scaffold", 20, 60, 668), spanning("5d", 160, 175, 668.5),
                      spanning("11/01/27", 180, 210, 668), spanning("15/01/27", 215, 245, 668)}),
              QStringLiteral("1 Drainage runs, manholes and inspection chambers to the car park 5d 07/01/27 13/01/27\n"
                             "2 Scaffold 5d 11/01/27 15/01/27"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
