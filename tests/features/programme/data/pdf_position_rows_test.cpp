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

} // namespace CORVANE_UNIT_ID
} // namespace
