/*
 * Builds small PDFs with the document engine, has outside programs read or draw them, and compares
 * the result with what went in. The text tests take one path: documentOf() turns nodes into bytes,
 * extractedText() or infoLine() writes those to a temporary file and runs pdftotext or pdfinfo on
 * it, and the test compares strings. The drawing test renders the page with QPdfDocument instead
 * and lays its ink over a QTextLayout drawing of the same text. pdftotext, pdfinfo, pdffonts and
 * qpdf have to be found on the PATH, or the tests that run them fail.
 */
#include "core/pdf/pdf.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace corvane::pdf {
namespace {
namespace CORVANE_UNIT_ID {

// What a reader copying the text out gets: pdftotext's reading of the document.
QString extractedText(const QByteArray& bytes, const QStringList& options = {}) {
    // The folder and the PDF in it are deleted when this goes out of scope, which is after
    // pdftotext has ended and its output has been read.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.pdf"));
    QFile file(path);
    // A short write counts as a failure too. The ASSERT macros return without a value and so can't
    // be used in a function that returns a QString; ADD_FAILURE records the failure and the caller
    // goes on with an empty text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "could not write the document for pdftotext";
        return {};
    }
    // Closing flushes what QFile still buffers, so pdftotext sees the whole document.
    file.close();
    QProcess process;
    // Options go before the file name, and the final dash sends the text to standard output
    // instead of a file.
    process.start(QStringLiteral("pdftotext"), QStringList(options) << path << QStringLiteral("-"));
    // waitForFinished() is also false when the program can't be started or runs past 60 seconds,
    // so the exit code is looked at only after a real end.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Wraps the nodes in one flow section and leaves its other settings at their defaults. The drawing
// test relies on this when it works out where a part lies on the page.
QByteArray documentOf(const std::vector<NodePtr>& body) {
    Document document(QStringLiteral("Text"));
    FlowSection section;
    section.body = body;
    document.addSection(section);
    return document.build();
}

// Six texts, three regular and then the same three bold, must come back as six lines in that
// order. A font that joins f, i and l into one glyph has to map it back to its letters, or
// "office" would not read as typed.
TEST(PdfTextExtraction, wordsTheFontsCouldJoinComeBackAsTheirLettersInEveryFace) {
    const QStringList samples = {QStringLiteral("office flow"), QStringLiteral("ffi"), QStringLiteral("staff offline ffl")};
    std::vector<NodePtr> body;
    for (const bool bold : {false, true}) {
        for (const QString& sample : samples) {
            body.push_back(text(sample, TextStyle{}.withSize(14).withBold(bold)));
        }
    }
    const QStringList lines = extractedText(documentOf(body)).split(u'\n', Qt::SkipEmptyParts);
    QStringList expected;
    for (int face = 0; face < 2; ++face) {
        for (const QString& sample : samples) {
            expected << sample;
        }
    }
    // pdftotext ends a page with a form feed, which survives the split as a line of its own.
    // trimmed() counts it as white space, so that line turns out empty and is dropped here.
    QStringList found;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            found << line.trimmed();
        }
    }
    // Joined into one string, a lost, extra or swapped line shows in a single message with both
    // lists in full.
    EXPECT_EQ(found.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

// A project name in six scripts, as a user may type it; each part is read back on its own.
const QStringList kMixedParts = {QStringLiteral("Larkfield"), QStringLiteral("توسعة مدرسة"), QStringLiteral("School"),
                                 QStringLiteral("לרקפילד"), QStringLiteral("Hall"), QStringLiteral("Ελληνικά"),
                                 QStringLiteral("Кирилл"), QStringLiteral("中文学校"), QStringLiteral("😀👍"),
                                 QStringLiteral("Extension")};

// The reader marks right-to-left runs with embedding controls, which no one sees or copies as
// text of the document.
QString withoutDirectionMarks(QString text) {
    // Covers the left-to-right and right-to-left marks, the embeddings and overrides, and the
    // isolates. The pattern is compiled once, on the first call.
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    // simplified() turns line breaks and runs of spaces into one space, so a part of two words is
    // still found if the title wraps between them.
    return text.remove(marks).simplified();
}

TEST(PdfTextExtraction, aTitleInSixScriptsAndEmojiReadsBackInOrderInEveryFace) {
    const QString title = kMixedParts.join(u' ');
    for (const bool bold : {false, true}) {
        const QString read = withoutDirectionMarks(extractedText(documentOf({text(title, TextStyle{}.withSize(12).withBold(bold))})));
        // The search moves forward through the text, so a part that comes too early counts as
        // missing. "Larkfield" found at 0 has nine characters, so the next part is looked for from
        // 9. Sizes and positions are both in UTF-16 units, which keeps this right for the emoji,
        // at two units each.
        qsizetype from = 0;
        for (const QString& part : kMixedParts) {
            const qsizetype at = read.indexOf(part, from);
            EXPECT_GE(at, 0) << (bold ? "bold: " : "regular: ") << part.toStdString() << " not after " << from
                             << " in: " << read.toStdString();
            // After a miss the position stays where it was, so one lost part doesn't make the
            // parts after it fail as well.
            if (at >= 0) {
                from = at + part.size();
            }
        }
    }
}

// The ink of a drawing: its bounding box and its dark pixels, so two drawings of one text can be
// laid over each other.
struct Ink {
    // In the pixels of the image that was searched; empty if nothing dark was found.
    QRect box;
    // The same size as the box, with its origin at the box's top left corner: 0 is ink, 255 is
    // paper.
    QImage mask;
};

// Works in two passes: the first grows the box around the pixels with a grey value below 160, the
// second copies the box into the mask as pure black and white. The area has to lie within the
// image, since its pixels are read without a range check.
Ink inkOf(const QImage& image, const QRect& area) {
    QRect box;
    // bottom() and right() are the last row and column inside the rectangle, hence the <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                // Uniting with a null rectangle gives the other one, so the first dark pixel
                // starts the box. Dark pixels at (5, 7) and (9, 8) give a box at (5, 7) that is 5
                // wide and 2 high.
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    // Without ink the box is empty and the mask a null image, and the loops below do nothing. The
    // drawing test checks for an empty box before it compares masks.
    Ink ink{box, QImage(box.size(), QImage::Format_Grayscale8)};
    ink.mask.fill(255);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            ink.mask.setPixel(x, y, qGray(image.pixel(box.left() + x, box.top() + y)) < 160 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return ink;
}

// Of the dark pixels of either drawing, the share dark in both once their boxes' corners meet
// (within a pixel either way, for the two rasterisers' rounding).
double overlap(const Ink& a, const Ink& b) {
    // The score is the pixels dark in both over the pixels dark in at least one, and the best of
    // nine placements wins: 80 shared out of 100 gives 0.8, and two equal drawings give 1.
    double best = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int both = 0;
            int either = 0;
            // Takes in the larger of the two masks, so where one has ended the other's dark pixels
            // still count against the score.
            const int width = std::max(a.box.width(), b.box.width() + dx);
            const int height = std::max(a.box.height(), b.box.height() + dy);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool inA = x < a.mask.width() && y < a.mask.height() && qGray(a.mask.pixel(x, y)) == 0;
                    // The pixel of b that lies on (x, y) after the shift. The bounds are tested
                    // first, so pixel() is not asked for a place outside the mask.
                    const int bx = x - dx;
                    const int by = y - dy;
                    const bool inB = bx >= 0 && by >= 0 && bx < b.mask.width() && by < b.mask.height() &&
                                     qGray(b.mask.pixel(bx, by)) == 0;
                    both += inA && inB;
                    either += inA || inB;
                }
            }
            // Two masks without ink score 0 instead of dividing by zero.
            best = std::max(best, either ? double(both) / either : 0.0);
        }
    }
    return best;
}

// Prints each part in a box of its own, draws it once more with QTextLayout, and compares the two
// by the size of their ink and by overlap. Overlap catches wrong shapes that happen to have about
// the right size.
TEST(PdfTextExtraction, eachScriptOnThePageDrawsAsTheScreenDrawsIt) {
    constexpr double kScale = 3; // pixels per point
    constexpr double kLine = 40; // points from one part to the next
    const TextStyle style = TextStyle{}.withSize(18);
    std::vector<NodePtr> body;
    for (const QString& part : kMixedParts) {
        // The fixed height lets the comparison find part n at n * 40 points below the top margin,
        // whatever height its font asks for. This holds only while the section adds no spacing of
        // its own.
        body.push_back(box(text(part, style), BoxStyle{.height = kLine}));
    }
    const QByteArray bytes = documentOf(body);
    // Declared before the QPdfDocument so that it is destroyed after it: the document reads from
    // this device and doesn't own it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    // The page drawn on white paper (the renderer leaves what is not drawn transparent).
    const QImage drawn = document.render(0, (document.pagePointSize(0) * kScale).toSize());
    QImage page(drawn.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    // The temporary painter ends with this statement, so the page is complete before its pixels
    // are read.
    QPainter(&page).drawImage(0, 0, drawn);
    // documentOf() sets no format, so these margins match the page only while A4 is the section's
    // default.
    const PageFormat format = PageFormat::a4();

    for (qsizetype index = 0; index < kMixedParts.size(); ++index) {
        const QString& part = kMixedParts[index];
        QImage screen(QSize(int(format.contentWidth() * kScale), int(kLine * kScale)), QImage::Format_RGB32);
        screen.fill(Qt::white);
        // One pixel per point, as on the page, then scaled alike.
        screen.setDotsPerMeterX(qRound(72 / 0.0254));
        // 72 dots per inch over 0.0254 metres per inch is 2834.6, rounded to 2835 dots per metre.
        screen.setDotsPerMeterY(qRound(72 / 0.0254));
        {
            // The screen's drawing of the same text in the same face, at the same scale.
            QPainter painter(&screen);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(kScale, kScale);
            // A widget's font: the theme's face, falling back as text on screen does.
            const PdfTheme& theme = corvanePdfTheme();
            QFont font(theme.regularFamily);
            // The regular face comes first, so a script it lacks is taken from the theme's
            // fallbacks.
            font.setFamilies(QStringList(theme.regularFamily) + theme.fallbackFamilies);
            font.setPointSizeF(style.size);
            // Font and layout are both tied to the image, so the point size is resolved with the
            // resolution set above and not with the screen's.
            QTextLayout layout(part, QFont(font, &screen), &screen);
            layout.beginLayout();
            // Just one line is laid out, so a part has to fit the content width; what would wrap
            // is not drawn.
            layout.createLine().setLineWidth(format.contentWidth());
            layout.endLayout();
            layout.draw(&painter, QPointF(0, 0));
        }
        // The strip of the rendered page that holds this part, in pixels: for index 2 it starts 80
        // points, or 240 pixels, below the top margin and is 120 pixels high.
        const QRect onPage(int(format.marginLeft * kScale), int((format.marginTop + index * kLine) * kScale),
                           int(format.contentWidth() * kScale), int(kLine * kScale));
        const Ink printed = inkOf(page, onPage);
        // The painter ended with the block above, so the image is ready to be read.
        const Ink shown = inkOf(screen, screen.rect());
        ASSERT_FALSE(shown.box.isEmpty()) << part.toStdString();
        ASSERT_FALSE(printed.box.isEmpty()) << part.toStdString() << " prints nothing";
        // Sizes may differ by 8 per cent plus 3 pixels: against 200 pixels on screen, the print
        // may be 181 to 219 wide.
        EXPECT_NEAR(printed.box.width(), shown.box.width(), shown.box.width() * 0.08 + 3) << part.toStdString();
        EXPECT_NEAR(printed.box.height(), shown.box.height(), shown.box.height() * 0.08 + 3) << part.toStdString();
        EXPECT_GT(overlap(printed, shown), 0.6) << part.toStdString();
    }
}

// Form fields draw in the embedded Roboto: typed text beyond Latin-1 shows, and reads back as
// typed once the fields are merged into the page (qpdf's flattening uses their appearances).
TEST(PdfTextExtraction, formFieldValuesShowInRobotoWhateverTheirScript) {
    const QString typed = QStringLiteral("Zoë Łukasz Ωμέγα Привет €5");
    const QString chosen = QStringLiteral("Ślęża");
    std::vector<NodePtr> body;
    body.push_back(textField(QStringLiteral("manager"), typed));
    body.push_back(choiceField(QStringLiteral("weather"), {QStringLiteral("Dry"), chosen}, chosen));
    // The line break in the value has to survive: it comes back below as two lines.
    body.push_back(textField(QStringLiteral("notes"), QStringLiteral("Первая строка\nSecond line"), {}, true));
    const QByteArray bytes = documentOf(body);

    QTemporaryDir dir;
    const QString formPath = dir.filePath(QStringLiteral("form.pdf"));
    const QString flatPath = dir.filePath(QStringLiteral("flat.pdf"));
    QFile file(formPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {formPath});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    const QString listed = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_FALSE(listed.contains(QStringLiteral("Helvetica"))) << listed.toStdString();
    QProcess flatten;
    flatten.start(QStringLiteral("qpdf"), {QStringLiteral("--flatten-annotations=all"), formPath, flatPath});
    ASSERT_TRUE(flatten.waitForFinished(60000));
    // qpdf ends with a code other than 0 for warnings as well as for errors, so either one stops
    // the test here.
    ASSERT_EQ(flatten.exitCode(), 0) << flatten.readAllStandardError().toStdString();
    QFile flat(flatPath);
    ASSERT_TRUE(flat.open(QIODevice::ReadOnly));
    const QStringList lines = extractedText(flat.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QStringList found;
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty()) {
            found << line.trimmed();
        }
    }
    // The fields come back in the order they were added, and the option that was not chosen,
    // "Dry", must not show up.
    EXPECT_EQ(found.join(u'|').toStdString(),
              (QStringList{typed, chosen, QStringLiteral("Первая строка"), QStringLiteral("Second line")}).join(u'|').toStdString());
}

// The information dictionary as pdfinfo reads it: "Title:" and "Author:" lines, trimmed.
QString infoLine(const QByteArray& bytes, const QString& key) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "could not write the document for pdfinfo";
        return {};
    }
    file.close();
    QProcess process;
    // Asks for UTF-8 explicitly, since the output is decoded as that below and the authors hold
    // letters outside ASCII.
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    process.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        // With the colon, a key can't match a longer one that starts alike. For "Author" the value
        // is what follows the first 7 characters, with the padding trimmed off.
        if (line.startsWith(key + u':')) {
            return line.mid(key.size() + 1).trimmed();
        }
    }
    // A missing line gives an empty string, the same answer as a line with nothing after the
    // colon.
    return {};
}

TEST(PdfTextExtraction, theAuthorIsReadBackBesideTheTitleAndABlankOneIsLeftOut) {
    const QString author = QStringLiteral("Ørsted & Søn (Bau) Ltd");
    FlowSection section;
    section.body = {text(QStringLiteral("Body"))};
    Document named(QStringLiteral("Design Management Register"), author);
    named.addSection(section);
    const QByteArray bytes = named.build();
    EXPECT_EQ(infoLine(bytes, QStringLiteral("Author")).toStdString(), author.toStdString());
    EXPECT_EQ(infoLine(bytes, QStringLiteral("Title")).toStdString(), "Design Management Register");
    EXPECT_TRUE(extractedText(bytes).contains(QStringLiteral("Body")));

    Document blank(QStringLiteral("Untitled"), QStringLiteral("  "));
    blank.addSection(section);
    EXPECT_TRUE(infoLine(blank.build(), QStringLiteral("Author")).isEmpty());
}

// Written into a file page by page, a document reads as the one built in memory, the ones
// completed after their pages (emoji with texts of their own, form fields, an author) too.
TEST(PdfTextExtraction, aDocumentWrittenIntoAFileReadsAsTheOneBuiltInMemory) {
    struct Case {
        const char* name;
        std::vector<NodePtr> body;
        QString author;
    };
    const QString mixed = kMixedParts.join(u' ');
    const std::vector<Case> cases = {
        {"plain text", {text(QStringLiteral("Level 2 slab poured"))}, {}},
        {"scripts and emoji", {text(mixed)}, {}},
        {"form fields", {text(QStringLiteral("Weather")), choiceField(QStringLiteral("weather"), {QStringLiteral("Dry"), QStringLiteral("Wet")}, QStringLiteral("Wet"))}, {}},
        {"an author", {text(QStringLiteral("Body"))}, QStringLiteral("Ørsted & Søn (Bau) Ltd")},
    };
    for (const Case& sample : cases) {
        Document document(QStringLiteral("Written"), sample.author);
        FlowSection section;
        section.body = sample.body;
        document.addSection(section);
        // The same Document is built and then written, so build() has to leave it fit to be laid
        // out again.
        const QByteArray built = document.build();
        QTemporaryFile file;
        ASSERT_TRUE(file.open()) << sample.name;
        document.write(file, corvanePdfTheme());
        // Writing leaves the position at the end of the file, and readAll() starts from the
        // current position, so without this it would find nothing to read.
        ASSERT_TRUE(file.seek(0)) << sample.name;
        const QByteArray written = file.readAll();
        EXPECT_TRUE(written.startsWith("%PDF-")) << sample.name;
        EXPECT_EQ(extractedText(written).toStdString(), extractedText(built).toStdString()) << sample.name;
        EXPECT_EQ(written.contains("/AcroForm"), built.contains("/AcroForm")) << sample.name;
        EXPECT_EQ(infoLine(written, QStringLiteral("Author")).toStdString(), infoLine(built, QStringLiteral("Author")).toStdString()) << sample.name;
        // The bytes need not be the same, but their counts may differ by 63 at most: 10000 against
        // 10063 passes and 10064 fails.
        EXPECT_LT(std::abs(written.size() - built.size()), 64) << sample.name << ": " << written.size() << " against " << built.size();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::pdf
