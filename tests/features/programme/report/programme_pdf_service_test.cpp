// The programme of works built on A4 portrait, A3 landscape and A1 landscape and read back as a
// reader, another program and a person would: its text, its structure and its pixels.
#include "features/programme/report/programme_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf_output.h"
#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_report_calendar_shading.h"
#include "features/programme/report/programme_report_connectors.h"
#include "features/programme/report/programme_report_timeline.h"
#include "programme_pdf_fixture.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/platform/fake_print_service.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Builds the programme PDF from fixture tasks and checks it three ways: structure through qpdf and
// QPdfDocument, words and their positions through pdftotext, and colours on a rendered page.
// buildFixture() returns the bytes with the layout plan for the same inputs, so the plan says
// where things should fall and the bytes show where they did. Planned positions leave out the page
// margin, so tests add it, and take heights from programmeRowsTop(). Several tests share the build
// in a3Landscape(). The last group drives the service with a fake clock, save dialog and printer.
constexpr int kFixtureRows = 60;
// A point is 1/72 inch, so pages are rendered at 100 pixels per inch: an A4 width of 595.28 points
// becomes about 827 pixels. Rendering and colour lookups must use this same scale.
constexpr double kPixelsPerPoint = 100.0 / 72.0;

// The bytes and the plan belong together: positions from one plan mean nothing on a page built
// from other options, rows or dates.
struct BuiltProgramme {
    QByteArray bytes;
    ProgrammePdfPlan plan;
};

// The build takes size and orientation apart, whereas the plan takes a page format already turned
// by orientation.apply(). Both get the same options, tasks and now; changing one call without the
// other would make the position checks compare two different layouts.
BuiltProgramme buildFixture(ProgrammePageSize size, ProgrammePageOrientation orientation,
                            ProgrammeReportOptions options = programmePdfOptions(),
                            const DateTime& now = programmePdfToday(), int rows = kFixtureRows) {
    const QList<programme::ProgrammeTask> tasks = programmePdfTasks(rows);
    BuiltProgramme built;
    built.bytes = buildProgrammePdfBytes(options, orientation, size, programmePdfProject(), tasks, now);
    built.plan = programmePdfPlan(options, orientation.apply(programmePageFormat(size)),
                                  programmePdfProject(), tasks, now);
    return built;
}

// Built on first use and kept for the rest of the run, as several tests only read it. A test that
// needs other options, rows or dates calls buildFixture() instead.
const BuiltProgramme& a3Landscape() {
    static const BuiltProgramme built =
        buildFixture(ProgrammePageSize::a3, ProgrammePageOrientation::landscape);
    return built;
}

// The document reads from the buffer, so the buffer is declared first and outlives it. Bytes that
// do not load give a count of 0, which fails the callers' page checks.
int pdfPageCount(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// The index counts from 0, unlike the page number pageText() takes. The size is in points.
QSizeF pdfPageSize(const QByteArray& bytes, int index) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.pagePointSize(index);
}

// The text of one page (1-based), as pdftotext reads it; its order follows the page's layout
// engine, not the eye, so the checks look for each text anywhere on the page.
QString pageText(const QByteArray& bytes, int page) {
    // The same number as first and last page limits the output to that one page.
    return popplerOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)}, bytes);
}

// The tolerance applies to each channel on its own and includes its limit: for 0xFF with a
// tolerance of 6, red may be anything from 249 up.
bool near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Whether a pixel within `reach` pixels of the point (in points) has the colour.
bool colourNear(const QImage& page, QPointF point, QColor colour, int tolerance, int reach = 1) {
    // The point is rounded to the nearest pixel. A reach of 1 then looks at a square of nine
    // pixels, which absorbs the rounding, while a reach of 0 tests the one pixel, as suits checks
    // that a colour is absent.
    const QPoint centre = (point * kPixelsPerPoint).toPoint();
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint at = centre + QPoint(dx, dy);
            // Pixels off the page are skipped, so a point well outside it gives false rather than
            // an invalid read.
            if (page.rect().contains(at) && near(page.pixel(at), colour, tolerance))
                return true;
        }
    }
    return false;
}

// The top of the table's rows in points: below the dark top heading row (18 pt, its upper edge
// under the table's frame), the pale one (15) and the dark column headings (20).
double programmeRowsTop(const QImage& page, const ProgrammePdfDocumentFigures& figures) {
    // The scan covers the columns left of the timeline, kept 4 points in from both ends so that
    // the frame and the timeline's edge do not disturb it.
    const double margin = figures.metrics.margin;
    const int from = static_cast<int>((margin + 4) * kPixelsPerPoint);
    const int to = static_cast<int>((margin + figures.timelineLeft - 4) * kPixelsPerPoint);
    // Samples every third pixel of one pixel row; a single sample off the colour rejects the row,
    // so a stray patch of the colour does not count as a heading.
    auto spans = [&](int y, QColor colour) {
        for (int x = from; x <= to; x += 3) {
            if (!near(page.pixel(x, y), colour, 12))
                return false;
        }
        return true;
    };
    // The dark row is sought first, so a pale band higher on the page cannot be taken for the
    // second heading. If either is not found, y reaches the page height and the result is -1,
    // which callers must test for.
    int y = 0;
    while (y < page.height() && !spans(y, QColor(0x11, 0x18, 0x27)))
        ++y;
    while (y < page.height() && !spans(y, QColor(0xEE, 0xF2, 0xFF)))
        ++y;
    // y is the first pixel row of the pale heading, so its own 15 points and the 20 of the column
    // headings are added. Found at pixel 200, it gives 144 + 35 = 179 points. A change to either
    // height must be made here too.
    return y < page.height() ? y / kPixelsPerPoint + 15 + 20 : -1;
}

// The pictures stay in this folder after the run, and the next run writes over those of the same
// name. The environment variable, when set, decides the place; otherwise it is a folder under the
// system's temporary directory.
QString screenshotFolder() {
    const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("corvane-programme-pdf"));
    QDir().mkpath(folder);
    return folder;
}

TEST(ProgrammePdfFixtures, passTheStructuralCheckAndArePagedAndSizedAsTheirFormat) {
    // The page counts hold for the 60 fixture rows, so changing kFixtureRows, the row height or
    // the header height can change them. The sizes are the ISO ones in points: A4 is 210 mm wide,
    // and 210 / 25.4 * 72 = 595.28.
    struct Case {
        const char* name;
        ProgrammePageSize size;
        ProgrammePageOrientation orientation;
        QSizeF points;
        int pages;
    } cases[] = {
        {"a4-portrait", ProgrammePageSize::a4, ProgrammePageOrientation::portrait, {595.28, 841.89}, 2},
        {"a3-landscape", ProgrammePageSize::a3, ProgrammePageOrientation::landscape, {1190.55, 841.89}, 3},
        {"a1-landscape", ProgrammePageSize::a1, ProgrammePageOrientation::landscape, {2383.94, 1683.78}, 2},
    };
    const QString folder = screenshotFolder();
    for (const Case& c : cases) {
        // The name is wrapped in a std::string so that the text is compared and not two pointers.
        // The A3 case reuses the shared build.
        const BuiltProgramme built =
            std::string(c.name) == "a3-landscape" ? a3Landscape() : buildFixture(c.size, c.orientation);
        // Starts at -1, so the check for 0 passes only if the call stores a real exit code.
        int exitCode = -1;
        const QString check =
            popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, built.bytes, &exitCode);
        EXPECT_EQ(exitCode, 0) << c.name << check.toStdString();
        EXPECT_TRUE(check.contains(QStringLiteral("No syntax or stream encoding errors")))
            << c.name << check.toStdString();
        // An ASSERT, because the loop below asks for every page up to the expected count.
        ASSERT_EQ(pdfPageCount(built.bytes), c.pages) << c.name;
        for (int index = 0; index < c.pages; ++index) {
            const QSizeF size = pdfPageSize(built.bytes, index);
            EXPECT_NEAR(size.width(), c.points.width(), 0.5) << c.name;
            EXPECT_NEAR(size.height(), c.points.height(), 0.5) << c.name;
            // For a person to look at.
            const QImage page = renderedPdfPage(built.bytes, index, kPixelsPerPoint);
            EXPECT_TRUE(page.save(QDir(folder).filePath(
                QStringLiteral("programme-%1-page-%2.png").arg(QLatin1String(c.name)).arg(index + 1))));
        }
        // A logo that decodes would add pictures, as the logo test shows, so the fixture's default
        // options must print none.
        EXPECT_TRUE(pdfImageSizes(built.bytes).isEmpty()) << c.name << ": patterns are paths, not pictures";
    }
}

TEST(ProgrammePdfFixtures, printTheHeaderKeyFocusCardsAndCellsOfEachPage) {
    const QByteArray& bytes = a3Landscape().bytes;
    const QString first = pageText(bytes, 1);
    for (const char* part : {"Programme of Works | Week 7",
                             "Riverside House",
                             "12 Mill Lane",
                             "Project Manager: Alex Carter | 07700 900123 | alex@example.com",
                             "Site Lead: site@example.com",
                             "Programme Progress",
                             "Revision C2",
                             "Issued 18.03.2026",
                             "Page 1 of 3",
                             "Past due",
                             "Overdue survey",
                             "Live now",
                             "Next 7 days",
                             "Trade key",
                             "Groundworks",
                             "Drainage",
                             "Milestone",
                             "No working period - Site closed: 13 Apr 26 - 17 Apr 26",
                             "Line Name",
                             "Start",
                             "Duration",
                             "Finish",
                             "Plan %",
                             "Actual %",
                             "Site Set-Up",
                             "02/03/26",
                             "13/03/26",
                             "1w 5d",
                             "Hoarding",
                             "0w 5d",
                             "100%",
                             "Excavation",
                             "60%"}) {
        EXPECT_TRUE(first.contains(QString::fromUtf8(part))) << "\"" << part << "\" missing from:\n"
                                                             << first.toStdString();
    }
    // The project name and the address are each expected on their own above, so the joined form
    // would mean they had been printed as one text.
    EXPECT_FALSE(first.contains(QStringLiteral("Riverside House, 12 Mill Lane")));
    EXPECT_FALSE(first.contains(QStringLiteral("TBC")));
    EXPECT_FALSE(first.contains(QStringLiteral("Summary")));
    // Rows without dates print dashes; a reversed row prints no duration.
    EXPECT_TRUE(first.contains(QStringLiteral("Client decisions")));

    const QString second = pageText(bytes, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Page 2 of 3"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Trade key")));
    EXPECT_TRUE(second.contains(QStringLiteral("Groundworks")));
    EXPECT_FALSE(second.contains(QStringLiteral("No working period")))
        << "periods are listed on the first page only";
    EXPECT_FALSE(second.contains(QStringLiteral("Past due"))) << "the focus strip is on the first page only";
    EXPECT_TRUE(pageText(bytes, 3).contains(QStringLiteral("Page 3 of 3")));
}

TEST(ProgrammePdfFixtures, narrowPortraitPagesTakeTheCompactHeaderWithoutContacts) {
    const BuiltProgramme built = buildFixture(ProgrammePageSize::a4, ProgrammePageOrientation::portrait);
    const QString first = pageText(built.bytes, 1);
    for (const char* part : {"Programme of Works | Week 7", "Riverside House", "12 Mill Lane", "Plan ",
                             "Page 1 of 2", "Trade key"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(part))) << part << "\n" << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Alex Carter")));
}

TEST(ProgrammePdfFixtures, drawTheTodayLineTheShutDownBlockAndTheConnectorsWhereTheyFall) {
    const BuiltProgramme& built = a3Landscape();
    const ProgrammePdfDocumentFigures& figures = built.plan.figures;
    // Only the tasks of the first page, in printed order, so a task's place in this list is also
    // its row in the picture.
    const QList<programme::ProgrammeTask>& rows = built.plan.pages.front();
    const QImage page = renderedPdfPage(built.bytes, 0, kPixelsPerPoint);
    const double rowsTop = programmeRowsTop(page, figures);
    ASSERT_GT(rowsTop, 0);
    const double margin = figures.metrics.margin;
    const double rowHeight = figures.metrics.rowHeight;

    // Today (18 March) in the row of the Hoarding, whose bar ended on 6 March.
    const std::optional<double> todayX =
        programmeTodayLineX(figures.days, figures.window.first, figures.today, figures.timelineWidth);
    ASSERT_TRUE(todayX);
    // 2.5 row heights down is the middle of the third row. That bar ends well before today, so the
    // blue found there cannot be the bar's own colour.
    const QPointF today(margin + figures.timelineLeft + *todayX, rowsTop + 2.5 * rowHeight);
    EXPECT_TRUE(colourNear(page, today, QColor(0x25, 0x63, 0xEB), 40));
    // Six points to the right the single pixel must not be blue, which tells a thin line from a
    // filled area.
    EXPECT_FALSE(colourNear(page, today + QPointF(6, 0), QColor(0x25, 0x63, 0xEB), 40, 0));

    // The shut-down covers every row of the page, bars included, in the middle of a day.
    const QList<ProgrammeNonWorkingBlock> blocks = programmeNonWorkingBlocks(
        figures.window.first, figures.window.last, figures.options.nonWorkingPeriods,
        static_cast<int>(rows.size()), figures.timelineWidth, figures.timelineLeft, rowHeight);
    // Guards the use of blocks[0] below.
    ASSERT_EQ(blocks.size(), 1);
    const double dayWidth = figures.timelineWidth / figures.days;
    // The first row, one in the middle and the last show that the block runs the full height of
    // the table and not just behind some rows.
    for (int row : {0, 10, static_cast<int>(rows.size()) - 1}) {
        // The block's area already includes timelineLeft, since that was passed in, so only the
        // margin is added here; adding timelineLeft again would land too far right. One and a half
        // days in is the middle of the block's second day, clear of the lines between days.
        const QPointF inside(margin + blocks[0].area.left() + 1.5 * dayWidth,
                             rowsTop + (row + 0.5) * rowHeight);
        EXPECT_TRUE(colourNear(page, inside, QColor(0xFF, 0xE4, 0xE6), 6, 0)) << "row " << row;
    }
    // One and a half days left of the block is the middle of a day outside it, so the shading must
    // start at the block's edge.
    const QPointF before(margin + blocks[0].area.left() - 1.5 * dayWidth, rowsTop + 0.5 * rowHeight);
    EXPECT_FALSE(colourNear(page, before, QColor(0xFF, 0xE4, 0xE6), 6, 0));

    // Every connector run longer than a few points shows red along its middle.
    const ProgrammeConnectorLayout layout{figures.window.first, figures.days, figures.timelineWidth,
                                          figures.timelineLeft, rowHeight};
    const QList<ProgrammeConnectorRoute> routes = programmeDependencyConnectors(rows, layout);
    // Routes are worked out from this page's rows alone, which is why a link to a task on another
    // page adds none. New links among the fixture's first rows change this number.
    ASSERT_EQ(routes.size(), 6) << "four typed links, one from an id, two from one row; none to another page";
    for (const ProgrammeConnectorRoute& route : routes) {
        for (const QRectF& run : route.runs) {
            // The longer side counts, as runs go both across and down. Pieces under 4 points are
            // too short for their middle to be told from a corner or an arrow head.
            if (std::max(run.width(), run.height()) < 4)
                continue;
            const QPointF middle(margin + run.center().x(), rowsTop + run.center().y());
            // The wide tolerance accepts a thin line blended with its background: red from 149 up,
            // green and blue up to 158. Plain white and near-black still fail.
            EXPECT_TRUE(colourNear(page, middle, QColor(0xEF, 0x44, 0x44), 90))
                << route.predecessorId.toStdString() << " to " << route.successorId.toStdString();
        }
    }
}

TEST(ProgrammePdfFixtures, aTradeBesideItsBarStandsClearOfEveryConnector) {
    const BuiltProgramme& built = a3Landscape();
    const ProgrammePdfDocumentFigures& figures = built.plan.figures;
    const QList<programme::ProgrammeTask>& rows = built.plan.pages.front();
    const QImage page = renderedPdfPage(built.bytes, 0, kPixelsPerPoint);
    const double rowsTop = programmeRowsTop(page, figures);
    ASSERT_GT(rowsTop, 0);
    const double margin = figures.metrics.margin;
    const ProgrammeConnectorLayout layout{figures.window.first, figures.days, figures.timelineWidth,
                                          figures.timelineLeft, figures.metrics.rowHeight};
    // Gathers the shapes to keep clear of: each run and the box around each arrow head, moved from
    // table coordinates to page coordinates so that they compare directly with the word boxes.
    QList<QRectF> drawn;
    for (const ProgrammeConnectorRoute& route : programmeDependencyConnectors(rows, layout)) {
        for (const QRectF& run : route.runs)
            drawn.append(run.translated(margin, rowsTop));
        drawn.append(QPolygonF({route.tip, route.backLeft, route.backRight})
                         .boundingRect()
                         .translated(margin, rowsTop));
    }
    // The word list from pdftotext is HTML, where an ampersand reads as &amp;, so the trades are
    // escaped the same way before comparing. A task without a trade adds an empty string, which
    // matches nothing because the pattern needs at least one character.
    QSet<QString> trades;
    for (const programme::ProgrammeTask& row : rows)
        trades.insert(row.trade.value_or(QString()).trimmed().toHtmlEscaped());

    // With -bbox each word comes with its box in points, measured from the top left of the page.
    const QString boxes = popplerOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1")},
                                        built.bytes);
    static const QRegularExpression kWord(QStringLiteral(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]+)</word>)re"));
    int checked = 0;
    bool hoardingTradeChecked = false;
    for (QRegularExpressionMatchIterator it = kWord.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch word = it.next();
        const QRectF box(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                         QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
        // The same trade names can stand elsewhere on the page, so words left of the timeline or
        // above the first row are passed over.
        if (!trades.contains(word.captured(5)) || box.left() < margin + figures.timelineLeft ||
            box.top() < rowsTop)
            continue;
        ++checked;
        // The Hoarding's finish-to-start link to the Excavation leaves its bar's end along the row.
        if (word.captured(5) == QStringLiteral("Groundworks") &&
            box.top() < rowsTop + 3 * figures.metrics.rowHeight)
            hoardingTradeChecked = true;
        // The box is drawn in by half a point on each side, so a line that just grazes its edge is
        // not counted as crossing the word.
        const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const QRectF& run : drawn)
            EXPECT_FALSE(run.intersects(inner))
                << word.captured(5).toStdString() << " at " << box.left() << ", " << box.top();
    }
    // Without a minimum, the test would pass with nothing compared if the labels vanished or the
    // pattern stopped matching.
    EXPECT_GT(checked, 10);
    EXPECT_TRUE(hoardingTradeChecked);
}

TEST(ProgrammePdfFixtures, aSegmentLabelStandsInsideItsSegmentTwoPointsFromItsLeftEdge) {
    const BuiltProgramme& built = a3Landscape();
    const ProgrammePdfDocumentFigures& figures = built.plan.figures;
    const double dayWidth = figures.timelineWidth / figures.days;
    // Brickwork lifts: Lift 1 from 9 March, Lift 2 from 23 March.
    const QString boxes = popplerOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                         QStringLiteral("-l"), QStringLiteral("1")},
                                        built.bytes);
    // "Lift 1" is listed as two words, so the pattern takes the word Lift alone and keeps only its
    // left edge.
    static const QRegularExpression kWord(QStringLiteral(R"re(<word xMin="([0-9.]+)"[^>]*>Lift</word>)re"));
    QList<double> lefts;
    for (QRegularExpressionMatchIterator it = kWord.globalMatch(boxes); it.hasNext();)
        lefts.append(it.next().captured(1).toDouble());
    ASSERT_EQ(lefts.size(), 2) << boxes.toStdString();
    const double timelineLeft = figures.metrics.margin + figures.timelineLeft;
    // The window opens on 2 March, so 9 March is 7 days in and 23 March is 21. With days 10 points
    // wide, the labels would start 72 and 212 points from the timeline's left edge.
    EXPECT_NEAR(lefts[0], timelineLeft + 7 * dayWidth + 2, 0.6);
    EXPECT_NEAR(lefts[1], timelineLeft + 21 * dayWidth + 2, 0.6);
}

TEST(ProgrammePdfFixtures, aTodayOutsideTheWindowDrawsNoTodayLine) {
    const DateTime later = DateTime::parse(QStringLiteral("2026-06-01T09:00:00")).value();
    const BuiltProgramme built = buildFixture(ProgrammePageSize::a3, ProgrammePageOrientation::landscape,
                                              programmePdfOptions(), later, 20);
    const QImage page = renderedPdfPage(built.bytes, 0, kPixelsPerPoint);
    // The whole page is searched, so the test also relies on no bar, key or heading using a blue
    // this close to the line's.
    EXPECT_TRUE(
        pixelBounds(page, [](QRgb pixel) { return near(pixel, QColor(0x25, 0x63, 0xEB), 30); }).isEmpty());
}

TEST(ProgrammePdfLogos, aLogoThatDoesNotDecodeIsLeftOutAndTheDocumentStillBuilds) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(0x22, 0x88, 0x44));
    picture.save(&png, "PNG");
    // Both an absent logo and empty bytes must count as no logo. The broken client logo begins as
    // a PNG does, so looking at its first bytes is not enough to reject it, and the good company
    // logo beside it must still print.
    struct Case {
        const char* name;
        std::optional<QByteArray> company;
        std::optional<QByteArray> client;
        int pictures;
    } cases[] = {
        {"no logos", std::nullopt, std::nullopt, 0},
        {"empty bytes", QByteArray(), QByteArray(), 0},
        {"undecodable company logo", QByteArray("not a picture"), std::nullopt, 0},
        {"undecodable client logo beside a good company logo", png.data(), QByteArray("\x89PNG broken"), 1},
        {"both logos", png.data(), png.data(), 2},
    };
    for (const Case& c : cases) {
        ProgrammeReportOptions options = programmePdfOptions();
        options.companyLogoBytes = c.company;
        options.clientLogoBytes = c.client;
        QByteArray bytes;
        ASSERT_NO_THROW(bytes = buildFixture(ProgrammePageSize::a4, ProgrammePageOrientation::landscape,
                                             options, programmePdfToday(), 10)
                                    .bytes)
            << c.name;
        // Logos are counted on each page, so the expected number grows with the page count: both
        // logos on a document of two pages make four.
        EXPECT_EQ(pdfImageSizes(bytes).size(), c.pictures * pdfPageCount(bytes))
            << c.name << ": on every page";
        EXPECT_TRUE(pdfReadingText(bytes).contains(QStringLiteral("Programme of Works"))) << c.name;
    }
}

// An empty task list must still give a page, not a document without any. Each of the three focus
// cards prints its own wording when it has nothing to show.
TEST(ProgrammePdfService, anEmptyProgrammeIsOnePageWithItsHeaderAndAnEmptyTable) {
    const QByteArray bytes =
        buildProgrammePdfBytes(programmePdfOptions(), ProgrammePageOrientation::landscape,
                               ProgrammePageSize::a3, programmePdfProject(), {}, programmePdfToday());
    ASSERT_EQ(pdfPageCount(bytes), 1);
    const QString text = pdfReadingText(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Line Name")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nothing overdue")));
    EXPECT_TRUE(text.contains(QStringLiteral("No live activity")));
    EXPECT_TRUE(text.contains(QStringLiteral("Nothing due next week")));
}

TEST(ProgrammePdfService, aPrintRangeEndingBeforeItStartsDrawsItsFirstDayAlone) {
    ProgrammeReportOptions options = programmePdfOptions();
    options.printStartDate = QDate(2026, 3, 20);
    options.printEndDate = QDate(2026, 3, 10);
    const QList<programme::ProgrammeTask> tasks = programmePdfTasks(20);
    const ProgrammePdfPlan plan =
        programmePdfPlan(options, programmePageFormat(ProgrammePageSize::a3).landscape(),
                         programmePdfProject(), tasks, programmePdfToday());
    // The range 20 to 10 March is pulled up to its start, leaving the single day 20 March. The
    // count must not fall to 0 or below, because the width of a day is the timeline's width
    // divided by it.
    EXPECT_EQ(plan.figures.days, 1);
    EXPECT_EQ(plan.figures.window.last, QDate(2026, 3, 20));
    QByteArray bytes;
    // The plan alone does not prove that drawing copes with a timeline of one day, so the document
    // is built and checked as well.
    ASSERT_NO_THROW(bytes = buildProgrammePdfBytes(options, ProgrammePageOrientation::landscape,
                                                   ProgrammePageSize::a3, programmePdfProject(), tasks,
                                                   programmePdfToday()));
    int exitCode = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &exitCode);
    EXPECT_EQ(exitCode, 0);
}

// Members are built in the order written and destroyed in reverse, so the two uninstall members
// exist before the fakes are installed and go after them. Keep them above dialog and printer.
class ProgrammePdfOutputTest : public ::testing::Test {
protected:
    // The service calls take no date, so the issue date they print comes from this clock; the
    // preview test relies on it for 18.03.2026.
    FakeClock clock{programmePdfToday()};
    InstalledDialogs uninstallDialogs;
    InstalledPrintService uninstallPrinter;
    std::shared_ptr<FakeFileSaveDialog> dialog = FakeFileSaveDialog::install();
    std::shared_ptr<FakePrintService> printer = FakePrintService::install();
};

TEST_F(ProgrammePdfOutputTest, previewShowsTheBuiltBytesAsTheProgrammeJobOnItsOwnFormat) {
    const QByteArray bytes = async::runToCompletion(ProgrammePdfService().previewProgramme(
        programmePdfOptions(), ProgrammePageOrientation::landscape, ProgrammePageSize::a1,
        programmePdfProject(), programmePdfTasks(12)));
    // The returned bytes are the ones handed to the printer, not a second build. The layout must
    // be A1 on its side, 2383.94 points wide, which shows the chosen paper reaches the print job
    // and not just the PDF.
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    ASSERT_EQ(printer->prints().size(), 1u);
    EXPECT_EQ(printer->prints()[0].pdf, bytes);
    EXPECT_EQ(printer->prints()[0].jobName, QStringLiteral("Corvane programme"));
    EXPECT_EQ(printer->prints()[0].layout.orientation(), QPageLayout::Landscape);
    EXPECT_NEAR(printer->prints()[0].layout.fullRectPoints().width(), 2384, 1);
    EXPECT_TRUE(pdfReadingText(bytes).contains(QStringLiteral("Issued 18.03.2026")));
}

TEST_F(ProgrammePdfOutputTest, shareSavesTheBuiltBytesUnderTheProgrammeFileName) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.pdf"));
    // The fake dialog's answer is set before the call, as the share asks for a path while it runs.
    // The path lies in a temporary folder that is deleted at the end of the test.
    dialog->answer(path);
    const QByteArray bytes = async::runToCompletion(ProgrammePdfService().shareProgramme(
        programmePdfOptions(), ProgrammePageOrientation::portrait, ProgrammePageSize::a4,
        programmePdfProject(), programmePdfTasks(12)));
    ASSERT_EQ(dialog->requests().size(), 1u);
    EXPECT_EQ(dialog->requests()[0].suggestedName, QStringLiteral("corvane-programme-of-works.pdf"));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);

    // An empty answer stands for the user closing the dialog. The share must then finish without
    // throwing, here with an empty programme as well.
    dialog->answer(std::nullopt);
    EXPECT_NO_THROW(async::runToCompletion(
        ProgrammePdfService().shareProgramme(programmePdfOptions(), ProgrammePageOrientation::portrait,
                                             ProgrammePageSize::a4, programmePdfProject(), {})))
        << "a cancelled save completes normally";
}

} // namespace CORVANE_UNIT_ID
} // namespace
