// The register PDFs' cell rules without a document: the printable text, colour and weight of a
// cell, the cut of long texts into pieces, and the continuation rows of one record.
#include "features/design_review/data/design_register_pdf_cells.h"

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;

// The repeated text is five characters long, so blanks stand at 4, 9, 14 and so on, and the final
// cut may end inside a word. words(501) builds 505 characters and keeps 501, with a blank at 499
// and a lone "w" at 500.
QString words(int length) {
    QString text;
    while (text.size() < length) {
        text += u"word "_s;
    }
    return text.left(length);
}

QString lines(int count) {
    QString text;
    for (int line = 1; line <= count; ++line) {
        text += u"line %1\n"_s.arg(line);
    }
    return text;
}

TEST(DesignRegisterPdfCells, piecesCutAtTheLimitTheLastBlankOrTheTwelfthLineAndLoseNothing) {
    // The blank lies too far before the limit to be worth a cut, so the expected first piece is
    // 500 long and not 101.
    const QString blankAt100 = QString(100, u'a') + u' ' + QString(400, u'b');
    const QString emoji = u"😀"_s;
    // QString counts UTF-16 units, so the emoji takes two and the text is 499 + 2 + 4 = 505 long.
    // The cut moves back by one, leaving six units for the second piece.
    const QString emojiAcross500 = QString(499, u'x') + emoji + u"tail"_s; // the pair at 499 and 500
    const struct {
        const char* name;
        QString text;
        QList<int> sizes;
    } cases[] = {
        {"empty", QString(), {0}},
        {"500 without breaks", QString(500, u'a'), {500}},
        {"501 with blanks: after the last blank before 500", words(501), {500, 1}},
        {"501 with its only blank at 100: inside the word", blankAt100, {500, 1}},
        {"501 characters, one word", QString(501, u'a'), {500, 1}},
        {"30 short lines: 12, 12 and 6",
         lines(30),
         {int(lines(12).size()), int(lines(24).size() - lines(12).size()),
          int(lines(30).size() - lines(24).size())}},
        {"an emoji across 500 stays whole", emojiAcross500, {499, 6}},
    };
    for (const auto& c : cases) {
        const QStringList pieces = registerPdfCellPieces(c.text);
        QList<int> sizes;
        for (const QString& piece : pieces) {
            sizes << int(piece.size());
        }
        EXPECT_EQ(sizes, c.sizes) << c.name;
        // Joining without a separator shows that blanks and line breaks stay in the pieces instead
        // of being trimmed at a cut.
        EXPECT_EQ(pieces.join(QString()), c.text) << c.name;
    }
    // 501 with blanks every fifth character: the blank at 499 ends the first piece.
    EXPECT_TRUE(registerPdfCellPieces(words(501)).front().endsWith(u' '));
    const QStringList thirty = registerPdfCellPieces(lines(30));
    EXPECT_EQ(thirty[0].count(u'\n'), 12);
    EXPECT_EQ(thirty[1].count(u'\n'), 12);
    EXPECT_TRUE(thirty[1].startsWith(u"line 13\n"_s));
    EXPECT_EQ(thirty[2].count(u'\n'), 6);
    EXPECT_TRUE(registerPdfCellPieces(emojiAcross500)[1].startsWith(emoji));
}

TEST(DesignRegisterPdfCells, shortenedTextsNeverHalveAPair) {
    // The text has 162 units with the pair at 159 and 160, so keeping 160 would leave half an
    // emoji before the dots.
    const QString pairAt159 = QString(159, u'a') + u"😀"_s + u"b"_s;
    EXPECT_EQ(registerPdfShortened(pairAt159, 160), QString(159, u'a') + u"..."_s);
    // The limit counts the kept characters without the dots: 160 kept plus three gives 163.
    EXPECT_EQ(registerPdfShortened(QString(161, u'a'), 160), QString(160, u'a') + u"..."_s);
    EXPECT_EQ(registerPdfShortened(QString(160, u'a'), 160), QString(160, u'a'));
    EXPECT_EQ(registerPdfLeft(u"ab😀"_s, 3), u"ab"_s);
}

TEST(DesignRegisterPdfCells, aCellPrintsWhatTheFontsHoldInItsColourAndWeight) {
    // An empty text becomes a dash, but a single blank stays a blank. The arrow and the ellipsis
    // grow to two and three characters, so the printed text can be longer than the source.
    const struct {
        QString text;
        QString printed;
    } texts[] = {
        {QString(), u"-"_s},
        {u" "_s, u" "_s},
        {u"Façade – stage 2 — issue ‐ ‑ ‒ ―"_s, u"Façade - stage 2 - issue - - - -"_s},
        {u"Survey → design…"_s, u"Survey -> design..."_s},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(registerPdfCell(t.text).text, t.printed) << t.text.toStdString();
    }
    const RegisterPdfCell plain = registerPdfCell(u"a"_s);
    EXPECT_EQ(plain.color, QColor(23, 32, 51));
    EXPECT_FALSE(plain.bold);
    EXPECT_EQ(plain.size, 8);
    EXPECT_EQ(plain.padding, QMarginsF(7, 5, 7, 5));
    const RegisterPdfCell coloured = registerPdfCell(u"a"_s, QColor(0xB4, 0x23, 0x32));
    EXPECT_EQ(coloured.color, QColor(0xB4, 0x23, 0x32));
    EXPECT_TRUE(coloured.bold);
    // The white flag wins over the given colour, while the weight stays bold.
    const RegisterPdfCell white = registerPdfCell(u"a"_s, QColor(0xB4, 0x23, 0x32), true);
    EXPECT_EQ(white.color, QColor(Qt::white));
    EXPECT_TRUE(white.bold);
}

TEST(DesignRegisterPdfCells, threePieceNotesGiveThreeRowsOfOneShadingWithDashesWhereColumnsEnded) {
    // 1200 characters are 240 whole words with blanks at 499 and 999, which gives pieces of 500,
    // 500 and 200.
    const QString notes = words(1200);
    const QColor red(0xB4, 0x23, 0x32);
    const QColor shade(0xF6, 0xF8, 0xFB);
    const QList<RegisterPdfRow> rows =
        registerPdfContinuationRows({u"1"_s, u"Fire strategy"_s, QString(), notes}, shade, red, 1);
    ASSERT_EQ(rows.size(), 3);
    QString joined;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(rows[i].cells.size(), 4);
        EXPECT_EQ(rows[i].fill, shade);
        // The colour and weight belong to the column, so they also apply to the dashes in rows two
        // and three.
        EXPECT_EQ(rows[i].cells[1].color, red) << "only the given column is coloured";
        EXPECT_TRUE(rows[i].cells[1].bold);
        EXPECT_EQ(rows[i].cells[0].color, kRegisterPdfInk);
        EXPECT_FALSE(rows[i].cells[3].bold);
        EXPECT_EQ(rows[i].cells[2].text, u"-"_s);
        joined += rows[i].cells[3].text;
    }
    EXPECT_EQ(rows[0].cells[0].text, u"1"_s);
    EXPECT_EQ(rows[1].cells[0].text, u"-"_s);
    EXPECT_EQ(rows[2].cells[1].text, u"-"_s);
    EXPECT_EQ(joined, notes);

    // Empty texts still give one row, so a record without any text does not vanish from the table.
    const QList<RegisterPdfRow> one =
        registerPdfContinuationRows({QString(), QString()}, std::nullopt, std::nullopt, 5);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].cells[0].text, u"-"_s);
    EXPECT_FALSE(one[0].fill.has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
