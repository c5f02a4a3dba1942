/*
 * Checks how content is measured, split and placed on PDF pages. Some tests ask the layout
 * elements directly for lines, widths, heights or splits, using a context bound to an in-memory
 * writer. Others build a whole document and read it back, as page text and sizes or as rendered
 * pixels. The direct tests pin down the arithmetic, while the read-back tests show that nothing is
 * lost or misplaced once pages are really written.
 */
#include "core/pdf/pdf.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace corvane::pdf {
namespace {
namespace CORVANE_UNIT_ID {

// Gives one text per page, so the list's size doubles as the page count; page sizes in points are
// appended to the second argument when it is given.
QStringList pageTexts(const QByteArray& bytes, QList<QSizeF>* sizes = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QStringList pages;
    for (int i = 0; i < document.pageCount(); ++i) {
        pages.append(document.getAllText(i).text());
        if (sizes) {
            sizes->append(document.pagePointSize(i));
        }
    }
    return pages;
}

// Numbered lines let a test tell exactly which line went missing. There is no newline after the
// last one, which matters when the text is searched later.
QString numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(QStringLiteral("line%1").arg(i));
    }
    return lines.join(QLatin1Char('\n'));
}

class Layout : public ::testing::Test {
protected:
    // The order of these members matters: the writer holds the buffer's address and the context
    // the writer's, so each must be declared after the one it points to.
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    LayoutContext context{corvanePdfTheme(), &writer};
    // At 72 dots per inch one device unit is one point, so measured sizes can be compared with
    // page sizes directly.
    void SetUp() override { writer.setResolution(72); }
};

TEST_F(Layout, textCutToItsMaximumLinesEndsInAnEllipsisOnlyWhenAsked) {
    const QString words = QStringLiteral("Remove the temporary hoarding along the north boundary and make good the "
                                         "footpath to the highway authority's satisfaction before handover");
    // The ellipsis is on by default, so setting a line limit is enough to get it.
    const QStringList elided = Text({{words, {}}}, TextOptions{.maxLines = 2}).lines(context, 150);
    ASSERT_EQ(elided.size(), 2);
    EXPECT_TRUE(elided[1].endsWith(QChar(0x2026))) << elided[1].toStdString();

    const QStringList cut = Text({{words, {}}}, TextOptions{.maxLines = 2, .ellipsis = false}).lines(context, 150);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_FALSE(cut[1].endsWith(QChar(0x2026)));

    // Proves that the text really needs more than two lines at this width; otherwise the two cuts
    // above would show nothing.
    EXPECT_GT(Text({{words, {}}}).lines(context, 150).size(), 2);
    // A word longer than the line is broken inside rather than overflowing.
    EXPECT_GT(Text({{QString(60, QLatin1Char('W')), {}}}).lines(context, 100).size(), 1);
}

TEST_F(Layout, widthsGoToFixedThenIntrinsicThenFlexibleShares) {
    // The intrinsic list may be empty when no column uses it. In the first case 400 remain after
    // the fixed 100 and are shared 1 to 3. In the last, 200 remain for columns wanting 300 and
    // 100, so both are halved to 150 and 50 and the flexible column gets 0.
    struct Case {
        const char* name;
        std::vector<Sizing> sizing;
        std::vector<double> intrinsic;
        double width;
        std::vector<double> expected;
    } cases[] = {
        {"fixed and weighted", {Sizing::fixed(100), Sizing::flex(1), Sizing::flex(3)}, {}, 500, {100, 100, 300}},
        {"intrinsic before flex", {Sizing::intrinsic(), Sizing::flex()}, {80, 0}, 300, {80, 220}},
        {"intrinsic shrunk to fit", {Sizing::fixed(100), Sizing::intrinsic(), Sizing::intrinsic(), Sizing::flex()},
         {0, 300, 100, 0}, 300, {100, 150, 50, 0}},
    };
    for (const auto& c : cases) {
        const auto widths = distributeWidths(c.sizing, c.intrinsic, c.width);
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < widths.size(); ++i) {
            EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << c.name << " column " << i;
        }
    }
}

TEST_F(Layout, wrappingRunsStartANewLineWhenTheNextItemDoesNotFit) {
    auto chip = [] { return box(nullptr, BoxStyle{.width = 100, .height = 20}); };
    // The 10 is the gap between items on a line and the 6 the gap between lines. Three chips need
    // 3 x 100 + 2 x 10 = 320, so the first width below is an exact fit, while two need 210 and
    // don't fit into 200.
    const Wrap runs({chip(), chip(), chip(), chip(), chip()}, 10, 6);
    EXPECT_DOUBLE_EQ(runs.heightFor(context, 320), 20 + 6 + 20);     // three, then two
    EXPECT_DOUBLE_EQ(runs.heightFor(context, 200), 5 * 20 + 4 * 6);  // one a line
    EXPECT_DOUBLE_EQ(runs.heightFor(context, 600), 20);
}

TEST_F(Layout, imagesAreFittedCroppedOrStretchedIntoTheirBoxes) {
    // Red, green and blue thirds, twice as wide as high.
    QImage source(300, 150, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x) {
        const QRgb colour = x < 100 ? qRgb(255, 0, 0) : x < 200 ? qRgb(0, 255, 0) : qRgb(0, 0, 255);
        for (int y = 0; y < 150; ++y) {
            source.setPixel(x, y, colour);
        }
    }
    FixedPage page;
    page.format = PageFormat::a4(0);
    // Three boxes of height 100 are stacked from the page's top edge, so y = 50, 150 and 250 are
    // their middle rows.
    page.content = column({image(source, ImageFit::Contain, 100, 100), image(source, ImageFit::Cover, 100, 100),
                           image(source, ImageFit::Fill, 100, 100)});
    Document document;
    document.addPage(page);
    QBuffer input;
    input.setData(document.build());
    input.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&input);
    const QImage shown = pdf.render(0, pdf.pagePointSize(0).toSize());
    // Sorts a pixel into a letter with wide tolerances, because scaling and image compression may
    // shift colours slightly. Transparent and near-white pixels both count as blank.
    auto colourAt = [&](int x, int y) {
        const QColor c = QColor::fromRgba(shown.pixel(x, y));
        if (c.alpha() < 20 || (c.red() > 230 && c.green() > 230 && c.blue() > 230)) {
            return 'w';
        }
        return c.red() > 200 ? 'r' : c.green() > 200 ? 'g' : c.blue() > 200 ? 'b' : '?';
    };
    // Contain: the whole image at half height, centred, blank above.
    EXPECT_EQ(colourAt(50, 10), 'w');
    EXPECT_EQ(colourAt(10, 50), 'r');
    EXPECT_EQ(colourAt(90, 50), 'b');
    // Cover: the box filled by the image's middle; most of the outer thirds cropped.
    EXPECT_EQ(colourAt(25, 150), 'g');
    // Cover scales 300 x 150 to 200 x 100 and cuts 50 from either side. Green then spans about 17
    // to 83 of the box, so x = 25 and 75 are green here but red and blue under Fill.
    EXPECT_EQ(colourAt(75, 150), 'g');
    EXPECT_EQ(colourAt(5, 150), 'r');
    // Fill: stretched, each third a third of the box.
    EXPECT_EQ(colourAt(25, 250), 'r');
    EXPECT_EQ(colourAt(50, 250), 'g');
    EXPECT_EQ(colourAt(75, 250), 'b');
}

TEST_F(Layout, anIntrinsicTableColumnIsAsWideAsItsWidestCell) {
    const Table table({Sizing::intrinsic(), Sizing::flex()}, TableRow{{text("Ref"), text("Description")}},
                      {TableRow{{text("R-1"), text("short")}}, TableRow{{text("R-100000"), text("longer")}}});
    const auto widths = table.columnWidths(context, 400);
    // The column is 8 wider than the bare text, so a change to what the table adds around a cell's
    // content has to be matched here.
    const double widest = text("R-100000")->intrinsicWidth(context) + 8;
    EXPECT_NEAR(widths[0], widest, 0.5);
    EXPECT_NEAR(widths[0] + widths[1], 400, 1e-9);
}

TEST_F(Layout, aRowThatMaySplitIsCutBetweenLinesAndOneThatMayNotMovesWhole) {
    // The two tables differ in nothing but the flag, so any difference in the split comes from it.
    auto tableWith = [](bool canSplit) {
        return Table({Sizing::flex()}, TableRow{{text("Header")}},
                     {TableRow{{text("first")}}, TableRow{{text(numberedLines(20))}, std::nullopt, canSplit}});
    };
    const double height = 120;
    const Split cut = tableWith(true).split(context, 300, height);
    // Both parts must exist before they are dereferenced below.
    ASSERT_TRUE(cut.head && cut.tail);
    EXPECT_LE(cut.head->heightFor(context, 300), height);
    // The cut falls between lines, so less than a line's worth of height may stay unused; this
    // rules out a head that simply stops early.
    EXPECT_GT(cut.head->heightFor(context, 300), height - 20);

    const Split moved = tableWith(false).split(context, 300, height);
    ASSERT_TRUE(moved.head && moved.tail);
    // Only the header and the first row stay; the tall row goes on whole, under a repeated header.
    EXPECT_LT(moved.head->heightFor(context, 300), 60);
    // The head took less than 60 and the tail repeats the header, so the tail must be taller than
    // the whole table less 60.
    EXPECT_GT(moved.tail->heightFor(context, 300), tableWith(false).heightFor(context, 300) - 60);
}

TEST_F(Layout, contentTallerThanAPageIsCutAcrossPagesNotLost) {
    Document document;
    FlowSection section;
    // Keeping together can't be honoured for 150 lines, which don't fit on one page, so the block
    // has to be cut all the same. The single 90-line cell puts the same demand on a table row.
    section.body = {keepTogether(text(numberedLines(150))),
                    table({Sizing::flex()}, std::nullopt, {TableRow{{text(numberedLines(90).replace("line", "cell"))}}})};
    document.addSection(section);
    const QString all = pageTexts(document.build()).join(QLatin1Char('\n'));
    for (int i = 1; i <= 150; ++i) {
        // Looking for the line end as well stops line1 from being found inside line10. The
        // extracted text may use either line-end character, and a line at the very end has none.
        EXPECT_TRUE(all.contains(QStringLiteral("line%1\n").arg(i)) || all.endsWith(QStringLiteral("line%1").arg(i)) ||
                    all.contains(QStringLiteral("line%1\r").arg(i)))
            << "line " << i;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("cell90")));
}

TEST_F(Layout, aConditionalBreakStartsANewPageOnlyWhenTooLittleRemains) {
    const double contentHeight = PageFormat::a4().contentHeight();
    // The spacer leaves 100 points free. A minimum of 120 isn't met, so the heading moves to page
    // index 1; a minimum of 50 is met and it stays on page 0.
    for (const auto& [minimum, expectedPage] : {std::pair{120.0, 1}, std::pair{50.0, 0}}) {
        Document document;
        FlowSection section;
        section.body = {spacer(contentHeight - 100), breakIfLessThan(minimum), text("Next heading")};
        document.addSection(section);
        const QStringList pages = pageTexts(document.build());
        // Stops the test before the page list is indexed out of range.
        ASSERT_EQ(pages.size(), expectedPage + 1) << "minimum " << minimum;
        EXPECT_TRUE(pages[expectedPage].contains(QStringLiteral("Next heading")));
    }
    Document document;
    FlowSection section;
    section.body = {text("One"), pageBreak(), pageBreak(), text("Two"), pageBreak()};
    document.addSection(section);
    EXPECT_EQ(pageTexts(document.build()).size(), 2) << "no empty page for repeated or trailing breaks";
}

TEST_F(Layout, pagesTakeTheirFormatsAndDecorationsKnowTheWholeDocumentsCount) {
    Document document;
    // The footer is called with the total page count, which can't be known until all sections are
    // laid out.
    auto footer = [](const PageInfo& page) { return text(QStringLiteral("Sheet %1/%2").arg(page.pageNumber).arg(page.pageCount)); };
    document.addPage(FixedPage{PageFormat::a3().landscape(), text("Cover"), nullptr, footer});
    FlowSection section;
    section.format = PageFormat::a4();
    section.footer = footer;
    // Eighty lines fill two A4 pages, making three with the cover; numbering runs on from the
    // cover into the section.
    section.body = {text(numberedLines(80))};
    document.addSection(section);
    QList<QSizeF> sizes;
    const QStringList pages = pageTexts(document.build(), &sizes);
    ASSERT_EQ(pages.size(), 3);
    // A3 on its side is 420 x 297 mm, which is 1190.55 x 841.89 points.
    EXPECT_NEAR(sizes[0].width(), 1190.55, 0.5);
    EXPECT_NEAR(sizes[0].height(), 841.89, 0.5);
    EXPECT_NEAR(sizes[1].width(), 595.28, 0.5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Sheet %1/3").arg(i + 1))) << pages[i].toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::pdf
