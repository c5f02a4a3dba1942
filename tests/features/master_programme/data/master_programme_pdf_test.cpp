// The master programme and Team Plan documents as their readers get them: checked by qpdf, read
// with pdftotext (words with their boxes where a width matters) and kept as page pictures.
#include "features/master_programme/data/master_programme_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "core/pdf/pdf_preview_host.h"
#include "features/actions/presentation/pdf/pdf_text_fit.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/master_programme/domain/master_programme_display.h"
#include "support/contrast.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::programme {
using namespace master_programme;
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::expectCleanPdfAndKeepPages;
using corvane::testing::expectTextsInOrder;
using corvane::testing::pdfPageCount;
using corvane::testing::pdfTextLines;
using corvane::testing::popplerOutput;
using corvane::testing::renderedPdfPage;
using Service = master_programme::MasterProgrammePdfService;

// A Monday. The programme's window is twelve weeks from here, 84 days, so offsets 0 to 83 lie
// inside it and offset 84, 30 March, is the first day after it.
const QDate kWindowStart(2026, 1, 5);
// The summary's cards read across: their labels, then their values in the same order.
const QString kMetricLabels =
    QStringLiteral("LIVE SITES PEOPLE DEPLOYED SHIFTS PLANNED NIGHT SHIFTS REQUIRING REVIEW");

// Pages count from 1 here, as in pdftotext. simplified() turns line breaks and runs of blanks into
// single spaces, so an expected phrase matches even where the page wraps it, and neighbouring
// cells read as one line.
QString pageText(const QByteArray& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(u"pdftotext"_s, {u"-f"_s, number, u"-l"_s, number}, pdf).simplified();
}

// The position is the top left corner of the word's box in points. y grows down the page, so a
// larger yMin is further down.
struct Word {
    QString text;
    double xMin = 0;
    double yMin = 0;
};

// The words of one page with their horizontal extents in points.
std::vector<Word> pageWords(const QByteArray& pdf, int page) {
    // The -bbox output is one tagged element per word. The pattern captures the left edge, the top
    // edge and the text, and lets the right and bottom edges pass uncaptured.
    const QString number = QString::number(page);
    const QString html = popplerOutput(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, number, u"-l"_s, number}, pdf);
    static const QRegularExpression pattern(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    std::vector<Word> words;
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        // The text is the third capture but the first field of Word, hence the changed order.
        words.push_back({found.captured(3), found.captured(1).toDouble(), found.captured(2).toDouble()});
    }
    return words;
}

// How many pixels of the page are within a small distance of the colour.
int pixelsOf(const QImage& page, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The tolerance of 6 in each channel admits the small shifts of rendering. Blended
            // edge pixels mostly fall outside it, so callers compare the count with a low
            // threshold and not with an exact area.
            const QColor pixel = page.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= 6 && std::abs(pixel.green() - colour.green()) <= 6 &&
                std::abs(pixel.blue() - colour.blue()) <= 6) {
                ++count;
            }
        }
    }
    return count;
}

// The default dates, days 7 to 40, lie wholly inside the window, so a row gets a bar unless the
// test says otherwise.
master_programme::MasterProgrammePdfRow project(const QString& name, QDate start = kWindowStart.addDays(7),
                              QDate end = kWindowStart.addDays(40)) {
    master_programme::MasterProgrammePdfRow row;
    row.projectName = name;
    // The job number is made from the last two characters of the name: "Project 07" gives "J-07".
    row.jobNumber = u"J-"_s + name.right(2).trimmed();
    row.poStatus = u"Awaiting PO"_s;
    row.startDate = start;
    row.completionDate = end;
    return row;
}

// Days are weekday numbers with 1 for Monday. A night is listed in both sets, as `nights` marks
// which of the `days` are worked at night. `counts` gives for a weekday the number printed after
// the split mark, so {1, 2} on a day shift shows as "SP D2".
master_programme::TeamSheetPdfOperative line(const QString& name, std::set<int> days, std::set<int> nights = {},
                           std::map<int, int> counts = {}, const QString& trade = u"Joiner"_s) {
    return {name, trade, std::move(days), std::move(nights), std::move(counts)};
}

// The default address is filled in. Passing an empty one is how a test gets the "Site address not
// recorded" text.
master_programme::TeamSheetPdfProject site(const QString& name, QList<master_programme::TeamSheetPdfOperative> operatives = {},
                         const QString& address = u"1 Quay Road"_s) {
    master_programme::TeamSheetPdfProject project;
    project.projectName = name;
    project.jobNumber = u"J-1"_s;
    project.siteAddress = address;
    project.operatives = std::move(operatives);
    return project;
}

// The names are numbered from 1, which keeps the people distinct for the count of people deployed.
// Each works Monday to Friday, so a crew of two adds 10 shifts.
QList<master_programme::TeamSheetPdfOperative> crew(const QString& prefix, int count) {
    QList<master_programme::TeamSheetPdfOperative> lines;
    for (int index = 1; index <= count; ++index) {
        lines << line(u"%1 %2"_s.arg(prefix).arg(index), {1, 2, 3, 4, 5});
    }
    return lines;
}

class MasterProgrammePdfTest : public ::testing::Test {
protected:
    MasterProgrammePdfTest() {
        // Fixing the time makes the printed dates predictable: the header shows 07.01.2026, and a
        // resource plan without weeks takes its range from this day.
        m_clock.setNow(DateTime::parse(u"2026-01-07T10:00:00"_s).value());
        Clock::setInstanceForTesting(&m_clock);
    }
    // The destructor's body runs before m_clock is destroyed, so Clock is not left pointing at a
    // dead object.
    ~MasterProgrammePdfTest() override { Clock::setInstanceForTesting(nullptr); }

    // The first argument is the logo, left out here. An empty list of columns gives the sheet
    // without resource columns.
    static QByteArray programme(const QList<master_programme::MasterProgrammePdfRow>& rows, const QStringList& columns = {}) {
        return Service().buildMasterProgramme(std::nullopt, u"Acme Build"_s, columns, rows, kWindowStart);
    }
    // The week starts one week into the programme's window, on Monday 12 January. The hours mix an
    // en dash and a hyphen, and both are expected as hyphens on the page.
    static QByteArray teamPlan(const QList<master_programme::TeamSheetPdfProject>& projects,
                               const QList<master_programme::TeamSheetPdfUnplaced>& unplaced = {}) {
        return Service().buildTeamSheet(std::nullopt, u"Acme Build"_s, projects, u"07:30 – 17:00"_s,
                                        u"19:00 - 05:00"_s, unplaced, kWindowStart.addDays(7));
    }
    // The pages as pictures and, beside them, the document itself.
    static void keep(const QByteArray& pdf, const QString& name) {
        expectCleanPdfAndKeepPages(pdf, name, u"master-programme-pdf"_s);
        // The variable overrides the folder, otherwise it is a subfolder of the system's temporary
        // one. The check above has run by then, so the document is written next to its pictures.
        const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                                   ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                                   : QDir::temp().filePath(u"master-programme-pdf"_s);
        QFile file(QDir(folder).filePath(name + u".pdf"_s));
        // A fatal assertion in a helper ends the helper alone. The test that called keep() goes on
        // and is still reported as failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }

    testing::FakeClock m_clock;
};

TEST(MasterProgrammePdfTextRules, cleanValuePercentageChunksAndFileNames) {
    // The first row holds three different characters, an en dash, an em dash and a minus sign, and
    // all become a hyphen. A bullet gains a blank on both sides, so the words around it do not run
    // together.
    const struct {
        QString given;
        QString cleaned;
    } cleaning[] = {
        {u"A – B — C − D"_s, u"A - B - C - D"_s},
        {u"Roof•Walls"_s, u"Roof - Walls"_s},
        {u"No\u00A0break"_s, u"No break"_s},
        {u"‘single’ “double”"_s, u"'single' \"double\""_s},
    };
    for (const auto& c : cleaning) {
        EXPECT_EQ(Service::pdfSafe(c.given), c.cleaned);
    }
    // A text of blanks counts as missing. A real value is trimmed and also goes through the
    // character cleaning, as the next line shows.
    EXPECT_EQ(Service::value(u"   "_s), u"Not assigned"_s);
    EXPECT_EQ(Service::value(u" Ann – Lee "_s), u"Ann - Lee"_s);
    EXPECT_EQ(Service::percentage(std::nullopt), u"-"_s);
    EXPECT_EQ(Service::percentage(40), u"40%"_s);
    EXPECT_TRUE(Service::chunks(QList<int>{}, 4).empty());
    // Nine items in groups of four give 4, 4 and 1: the last group is shorter and is not padded.
    const auto groups = Service::chunks(QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}, 4);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2], QList<int>{9});
    EXPECT_EQ(Service::masterProgrammeFileName(kWindowStart), u"master-programme-2026-01-05.pdf"_s);
    EXPECT_EQ(Service::teamSheetFileName(QDate(2026, 1, 12)), u"team-plan-2026-01-12.pdf"_s);
    // From one resource column on, each further one takes 45 points from the bar chart: 262 for
    // one, 262 - 3 x 45 = 127 for four, 82 for five. Without resource columns the width is 258,
    // outside that series.
    for (const auto& [columns, width] :
         std::vector<std::pair<int, double>>{{0, 258}, {1, 262}, {4, 127}, {5, 82}}) {
        EXPECT_EQ(Service::ganttColumnWidth(columns), width) << columns;
    }
    // Positions are held between 0 and the length of the window, so a bar that starts before it or
    // ends after it is cut at the edge: -3 becomes 0 and 90 becomes 84.
    EXPECT_EQ(Service::dayPosition(kWindowStart.addDays(-3), kWindowStart, 84), 0);
    EXPECT_EQ(Service::dayPosition(kWindowStart.addDays(42), kWindowStart, 84), 42);
    EXPECT_EQ(Service::dayPosition(kWindowStart.addDays(90), kWindowStart, 84), 84);
}

// A person's name is one person trimmed and ignoring case, as the weekly loads read it: the key
// lists "Ann" once, in the first form met.
TEST(MasterProgrammePdfTextRules, managerNamesAreOnePersonInTheKeyAndShareAColourWhateverTheirCase) {
    master_programme::MasterProgrammePdfRow one = project(u"One"_s);
    one.siteManagerPeriods = {{u" Ann"_s, kWindowStart, kWindowStart.addDays(3)},
                              {u"Ann"_s, kWindowStart.addDays(4), kWindowStart.addDays(9)}};
    master_programme::MasterProgrammePdfRow two = project(u"Two"_s);
    two.siteManagerPeriods = {{u"ann"_s, kWindowStart, kWindowStart.addDays(3)},
                              {u"  "_s, kWindowStart, kWindowStart}};
    // The order of the rows decides the spelling: with `one` first the key reads "Ann", with `two`
    // first "ann". The name is trimmed in both, and the period with a blank name adds no entry.
    EXPECT_EQ(Service::managerKeyNames({one, two}), (QStringList{u"Ann"_s}));
    EXPECT_EQ(Service::managerKeyNames({two, one}), (QStringList{u"ann"_s}));
    EXPECT_EQ(master_programme::siteManagerGanttColor(u" Ann"_s), master_programme::siteManagerGanttColor(u"ann"_s));

    master_programme::MasterProgrammePdfRow single = project(u"Single"_s);
    single.siteManagerPeriods = {{u"Ann"_s, kWindowStart, kWindowStart.addDays(3)}};
    // What counts is the number of periods, not of people, so two stretches of the same manager
    // are split cover and need their dates listed.
    EXPECT_TRUE(Service::hasSplitManagerCover(one)) << "two periods of one manager";
    EXPECT_FALSE(Service::hasSplitManagerCover(single));
    EXPECT_FALSE(Service::hasSplitManagerCover(project(u"None"_s)));
}

TEST_F(MasterProgrammePdfTest, noRowsGiveOnePageWithTheKeyAndTheHeaderRowOnly) {
    const QByteArray pdf = programme({});
    keep(pdf, u"master-programme-empty"_s);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pageText(pdf, 1);
    for (const QString& expected :
         {u"Master Programme"_s, u"Acme Build"_s, u"07.01.2026"_s, u"Page 1 of 1"_s,
          u"12-week company programme | 05 Jan 2026 - 29 Mar 2026"_s, u"SITE MANAGER COLOUR KEY"_s,
          u"No Site Managers allocated"_s, u"Project / job no."_s, u"Produced with Corvane"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    // With no resource columns there are no column groups to number, and with no split cover there
    // is no schedule of dates.
    EXPECT_FALSE(text.contains(u"Resource columns"_s));
    EXPECT_FALSE(text.contains(u"SITE MANAGER COVER DATES"_s));
}

// Rows go ten to a sheet and columns four to a sheet. 23 rows make three groups and 9 columns make
// three, so there are 3 x 3 = 9 pages.
TEST_F(MasterProgrammePdfTest, rowsAndResourceColumnsSplitIntoSheetsInOrderWithTheirPosition) {
    QList<master_programme::MasterProgrammePdfRow> rows;
    for (int index = 1; index <= 23; ++index) {
        // The numbers are padded to two digits, as otherwise a search for "Project 1" would also
        // find "Project 10".
        rows << project(u"Project %1"_s.arg(index, 2, 10, QLatin1Char('0')));
    }
    QStringList columns;
    for (int index = 1; index <= 9; ++index) {
        columns << u"Res%1"_s.arg(index);
    }
    const QByteArray pdf = programme(rows, columns);
    keep(pdf, u"master-programme-23-rows-9-columns"_s);
    ASSERT_EQ(pdfPageCount(pdf), 9);
    for (int page = 1; page <= 9; ++page) {
        // The column groups change fastest: the first three pages show the same ten rows with
        // different columns. Page 5 has row group 1 and column group 1, which is rows 11 to 20
        // with Res5 to Res8.
        const int rowGroup = (page - 1) / 3;
        const int columnGroup = (page - 1) % 3;
        const QString text = pageText(pdf, page);
        EXPECT_TRUE(text.contains(u"Resource columns %1 of 3"_s.arg(columnGroup + 1))) << page;
        EXPECT_TRUE(text.contains(u"Page %1 of 9"_s.arg(page))) << page;
        const int firstRow = rowGroup * 10 + 1;
        // The last group starts at row 21 and would run to 30, so it is cut to the 23 rows there
        // are.
        const int lastRow = std::min(23, firstRow + 9);
        EXPECT_TRUE(text.contains(u"Project %1"_s.arg(firstRow, 2, 10, QLatin1Char('0')))) << page;
        EXPECT_TRUE(text.contains(u"Project %1"_s.arg(lastRow, 2, 10, QLatin1Char('0')))) << page;
        EXPECT_FALSE(text.contains(u"Project %1"_s.arg(lastRow + 1, 2, 10, QLatin1Char('0')))) << page;
        EXPECT_TRUE(text.contains(u"Res%1"_s.arg(columnGroup * 4 + 1))) << page;
        EXPECT_EQ(text.contains(u"Res9"_s), columnGroup == 2) << page;
        // The twelve week labels of the header row spread over the bar chart column: the first
        // and the last are 11/12 of its width apart.
        const std::vector<Word> words = pageWords(pdf, page);
        // The heading "Proj." serves as the mark for the height of the header row, from which the
        // week labels are picked out.
        const auto heading =
            std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == u"Proj."_s; });
        ASSERT_NE(heading, words.end());
        std::vector<Word> weeks;
        for (const Word& word : words) {
            // The month names also occur in the title's date range and could occur in cells.
            // Taking words within 9 points of the heading's height leaves the header row's own.
            if (std::abs(word.yMin - heading->yMin) < 9 &&
                (word.text == u"Jan"_s || word.text == u"Feb"_s || word.text == u"Mar"_s)) {
                weeks.push_back(word);
            }
        }
        // The check for twelve is fatal, because the next line reads the elements 0 and 11.
        ASSERT_EQ(weeks.size(), 12u) << page;
        const double span = weeks[11].xMin - weeks[0].xMin;
        // The third column group holds one column and so has the 262 point chart; the other two
        // hold four and have 127. The labels should then span about 240.2 and 116.4 points.
        const double gantt = columnGroup == 2 ? 262 : 127;
        EXPECT_NEAR(span, gantt * 11 / 12, 1.5) << page;
    }
}

TEST_F(MasterProgrammePdfTest, fourResourceColumnsMakeOneColumnGroupWithoutTheSuffix) {
    master_programme::MasterProgrammePdfRow row = project(u"Depot"_s);
    // Two of the four columns have an entry and one of those is blank. Crane, Skips and Welfare
    // each print "Not assigned", and so does the missing site manager, while the scaffold value is
    // trimmed.
    row.resourceValues = {{u"Scaffold"_s, u"  Acme Scaffolds "_s}, {u"Crane"_s, QString()}};
    const QByteArray pdf = programme({row}, {u"Scaffold"_s, u"Crane"_s, u"Skips"_s, u"Welfare"_s});
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pageText(pdf, 1);
    EXPECT_FALSE(text.contains(u"Resource columns"_s));
    EXPECT_TRUE(text.contains(u"Acme Scaffolds"_s));
    EXPECT_GE(text.count(u"Not assigned"_s), 3) << "blank and missing resource values, no site manager";
}

TEST_F(MasterProgrammePdfTest, barsCoverAndOutlinesFollowTheWindowAndProgress) {
    // The rows set out the edges of the window: one bar reaches past both ends, one ends the day
    // before it, one starts the day after it, and two last a single day.
    master_programme::MasterProgrammePdfRow across =
        project(u"Across – Site"_s, kWindowStart.addDays(-20), kWindowStart.addDays(120));
    // One per cent below plan already makes the project behind, which gives the red outline.
    // oneDay has equal figures and counts as on target, and rows without progress get the grey
    // one.
    across.plannedProgress = 40;
    across.actualProgress = 39;
    across.siteManagerPeriods = {{u"Ann"_s, kWindowStart.addDays(-20), kWindowStart.addDays(20)},
                                 {u"Ann"_s, kWindowStart.addDays(21), kWindowStart.addDays(120)}};
    // Day -1 and day 84 are the nearest days outside the window, so these two rows must have no
    // bar. lastDay on day 83 must still have one.
    master_programme::MasterProgrammePdfRow before = project(u"Before"_s, kWindowStart.addDays(-40), kWindowStart.addDays(-1));
    master_programme::MasterProgrammePdfRow after = project(u"After"_s, kWindowStart.addDays(84), kWindowStart.addDays(100));
    master_programme::MasterProgrammePdfRow oneDay = project(u"OneDay"_s, kWindowStart.addDays(30), kWindowStart.addDays(30));
    oneDay.plannedProgress = 40;
    oneDay.actualProgress = 40;
    oneDay.jobNumber = QString();
    master_programme::MasterProgrammePdfRow lastDay = project(u"LastDay"_s, kWindowStart.addDays(83), kWindowStart.addDays(83));
    oneDay.siteManagerPeriods = {{u"Bob “B”"_s, kWindowStart.addDays(30), kWindowStart.addDays(30)}};
    const QByteArray pdf = programme({across, before, after, oneDay, lastDay});
    keep(pdf, u"master-programme-bars"_s);
    const QString text = pageText(pdf, 1);
    // A project's name prints in its first column and again on its bar when it has one.
    EXPECT_EQ(text.count(u"Across - Site"_s), 3) << "its cover schedule line too";
    // A count of one is the name in the first column alone, so there is no bar; the two single-day
    // rows below count two.
    EXPECT_EQ(text.count(u"Before"_s), 1);
    EXPECT_EQ(text.count(u"After"_s), 1);
    EXPECT_EQ(text.count(u"OneDay"_s), 2);
    EXPECT_EQ(text.count(u"LastDay"_s), 2);
    EXPECT_TRUE(text.contains(u"OneDay Job no. Not assigned"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"SITE MANAGER COVER DATES"_s));
    // The schedule prints the whole period and is not cut to the window: 20 days before 5 January
    // is 16 December, and 20 days after it is 25 January.
    EXPECT_TRUE(text.contains(u"Ann: 16 Dec 25 - 25 Jan 26"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Bob \"B\": "_s)) << "a single period is not scheduled";
    EXPECT_TRUE(text.contains(u"Bob \"B\""_s));
    EXPECT_FALSE(text.contains(QChar(0x201C)));

    // This helper counts pages from 0, while pageText() and pageWords() count from 1. The last
    // argument is the scale in pixels per point.
    const QImage page = renderedPdfPage(pdf, 0, 3);
    // The colours are found by counting matching pixels over the whole page. An outline is thin
    // and needs few to prove itself, while the filled cover of a manager is a larger area and gets
    // a higher threshold.
    EXPECT_GT(pixelsOf(page, QColor(0xEF, 0x44, 0x44)), 20) << "the behind project's red outline";
    EXPECT_GT(pixelsOf(page, QColor(0x16, 0xA7, 0x66)), 20) << "the on-target project's green outline";
    EXPECT_GT(pixelsOf(page, QColor(0x64, 0x74, 0x8B)), 20) << "grey outlines without progress";
    EXPECT_GT(pixelsOf(page, QColor::fromRgba(master_programme::siteManagerGanttColor(u"Ann"_s))), 200) << "Ann's cover";
}

// The bar labels as the page shows them: each word with its whole box, in points.
std::vector<QRectF> wordBoxes(const QByteArray& pdf, int page, const QString& text) {
    const QString number = QString::number(page);
    const QString html = popplerOutput(u"pdftotext"_s, {u"-bbox"_s, u"-f"_s, number, u"-l"_s, number}, pdf);
    static const QRegularExpression pattern(
        uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    std::vector<QRectF> boxes;
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        // The comparison is with a single word, so the project names looked up this way must not
        // contain a blank.
        if (found.captured(5) == text) {
            boxes.push_back(QRectF(QPointF(found.captured(1).toDouble(), found.captured(2).toDouble()),
                                   QPointF(found.captured(3).toDouble(), found.captured(4).toDouble())));
        }
    }
    return boxes;
}

// The least contrast along a word: each narrow slice of it against the ground that slice stands on,
// so a label half on one ground and half on another is judged on both.
double leastContrastAlong(const QImage& page, const QRectF& word, double scale) {
    // The box is in points and the picture in pixels, hence the scaling. The rounding goes
    // outwards, so the outermost pixels of the letters stay inside.
    const QRect box = QRectF(word.topLeft() * scale, word.bottomRight() * scale).toAlignedRect();
    const int slice = int(3 * scale);
    // 21 to 1 is the highest contrast ratio there is, black on white, so any measured slice can
    // only lower it.
    double least = 21;
    // A remainder of half a slice or less is not measured. At scale 4 a slice is 12 pixels, so a
    // word 30 pixels wide is judged at 0 and 12, and its last 6 pixels are left out.
    for (int left = box.left(); left + slice / 2 <= box.right(); left += slice) {
        least = std::min(least, corvane::testing::shownContrast(
                                    page, QRect(left, box.top(), std::min(slice, box.right() - left + 1), box.height())));
    }
    return least;
}

// Every label on its bar reads: on each site manager's colour, on the bare bar and on a bar whose
// cover ends under the label.
TEST_F(MasterProgrammePdfTest, everyBarLabelReadsOnTheGroundItIsDrawnOn) {
    // All bars have the same dates, so the labels start at the same place and what differs is the
    // ground under them. The cover of the second row ends after 10 days and that of the third
    // after 36.
    const QDate start = kWindowStart.addDays(3);
    const QDate end = kWindowStart.addDays(70);
    QList<MasterProgrammePdfRow> rows{project(u"Bare01"_s, start, end)};
    MasterProgrammePdfRow early = project(u"Early02"_s, start, end);
    early.siteManagerPeriods = {{u"Ann"_s, start, start.addDays(10)}};
    MasterProgrammePdfRow half = project(u"Half03"_s, start, end);
    half.siteManagerPeriods = {{u"Ann"_s, start, start.addDays(36)}};
    rows << early << half;
    // One bar wholly covered in each colour a manager can be given.
    QSet<quint32> colours;
    // Manager names are tried until twelve different colours have come up. The limit of 500 ends
    // the search if the palette gives fewer, and the assertion after the loop then reports it.
    for (int index = 0; colours.size() < 12 && index < 500; ++index) {
        const QString manager = u"Manager %1"_s.arg(index);
        if (colours.contains(siteManagerGanttColor(manager))) continue;
        colours.insert(siteManagerGanttColor(manager));
        // The colour has been inserted by now, so the size numbers the rows Cover01 to Cover12.
        MasterProgrammePdfRow covered = project(u"Cover%1"_s.arg(colours.size(), 2, 10, QLatin1Char('0')), start, end);
        covered.siteManagerPeriods = {{manager, start, end}};
        rows << covered;
    }
    ASSERT_EQ(colours.size(), 12);
    const QByteArray pdf = programme(rows);
    keep(pdf, u"master-programme-bar-labels"_s);
    constexpr double scale = 4;
    QStringList unread;
    int measured = 0;
    for (int page = 1; page <= pdfPageCount(pdf); ++page) {
        const QImage picture = renderedPdfPage(pdf, page - 1, scale);
        for (const MasterProgrammePdfRow& row : rows) {
            const std::vector<QRectF> boxes = wordBoxes(pdf, page, row.projectName);
            // The fifteen rows do not fit on one sheet of ten, so a row is looked for on each page
            // and passed over where it is not printed.
            if (boxes.empty()) continue;
            // The bar's label stands right of the name in the first column.
            const QRectF label = *std::max_element(boxes.begin(), boxes.end(),
                                                   [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
            // Exactly two boxes are expected, the name in the first column and the one on the bar.
            // No row here has split cover, which would print its name a third time in the
            // schedule.
            ASSERT_EQ(boxes.size(), 2u) << row.projectName.toStdString();
            ++measured;
            const double contrast = leastContrastAlong(picture, label, scale);
            if (contrast < corvane::testing::kBodyTextContrast) {
                unread << u"%1: %2"_s.arg(row.projectName).arg(contrast, 0, 'f', 2);
            }
        }
    }
    // Each of the fifteen rows must have been measured once. Without this a label that was not
    // found would be skipped in silence and the test would still pass.
    EXPECT_EQ(measured, rows.size());
    EXPECT_TRUE(unread.isEmpty()) << unread.join(u"; "_s).toStdString();
}

// A name of three lines, its job number and a long resource value print whole: the row grows to
// hold them, and no word of the sheet runs off it or over another.
TEST_F(MasterProgrammePdfTest, aRowGrowsToHoldItsWholeNameJobNumberAndResourceValues) {
    master_programme::MasterProgrammePdfRow first = project(u"Riverside Community Health Centre and Library Extension"_s);
    first.jobNumber = u"J-4471"_s;
    first.resourceValues = {{u"Scaffold"_s, u"Northern Access Scaffolding Services Ltd"_s}};
    first.siteManagerPeriods = {{u"TBC"_s, kWindowStart, kWindowStart.addDays(60)}};
    const QByteArray pdf = programme({first, project(u"Depot 02"_s)}, {u"Scaffold"_s});
    keep(pdf, u"master-programme-long-first-row"_s);
    // Cut text is made a fault here, so the check fails if the sheet shortens a long name as well
    // as if words overlap or leave the page.
    const QStringList faults = corvane::testing::pdfTextFitFaults(pdf, {.cutTextIsAFault = true});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const QString text = pageText(pdf, 1);
    for (const QString& whole : {u"Riverside Community Health Centre and Library Extension"_s, u"Job no. J-4471"_s,
                                 u"Northern Access Scaffolding Services Ltd"_s}) {
        EXPECT_TRUE(text.contains(whole)) << whole.toStdString() << "\n" << text.toStdString();
    }
}

// Ten rows make one row group, so grouping alone would give one page. Twelve managers on each of
// the ten rows put 120 names into the colour key, and that height is what pushes the table over.
TEST_F(MasterProgrammePdfTest, aKeyTooTallForTenRowsMovesTheRestOfTheSheetToTheNextPage) {
    QList<master_programme::MasterProgrammePdfRow> rows;
    for (int index = 1; index <= 10; ++index) {
        master_programme::MasterProgrammePdfRow row = project(u"Project %1"_s.arg(index, 2, 10, QLatin1Char('0')));
        for (int period = 0; period < 12; ++period) {
            // Each period lasts three days and starts the day after the one before ends: 0 to 2, 3
            // to 5, up to 33 to 35. All of them stay inside the window.
            row.siteManagerPeriods << MasterProgrammePdfPeriod{u"Manager %1-%2"_s.arg(index).arg(period),
                                                               kWindowStart.addDays(period * 3),
                                                               kWindowStart.addDays(period * 3 + 2)};
        }
        rows << row;
    }
    const QByteArray pdf = programme(rows);
    keep(pdf, u"master-programme-overflow"_s);
    const int pages = pdfPageCount(pdf);
    // The exact number of pages is left open, as it depends on the heights of the layout. What
    // must hold is that there is a second page and that the numbering agrees with the count.
    ASSERT_GE(pages, 2);
    corvane::testing::expectPageNumbers(pdfTextLines(pdf), pages);
    const QString last = pageText(pdf, pages);
    EXPECT_TRUE(last.contains(u"Project 10"_s));
    EXPECT_TRUE(last.contains(u"Project / job no."_s)) << "the table's header row heads the continued rows";
}

TEST(TeamSheetPdfRules, shiftLabelsMinimumHeightsStatusAndPeopleCounted) {
    // The label compares the two sets: no nights is "Days", nights on all the days is "Nights",
    // and nights on some of them is "Days / nights".
    EXPECT_EQ(Service::teamSheetShiftLabel(line(u"A"_s, {1, 2})), u"Days"_s);
    EXPECT_EQ(Service::teamSheetShiftLabel(line(u"A"_s, {1, 2}, {1, 2})), u"Nights"_s);
    EXPECT_EQ(Service::teamSheetShiftLabel(line(u"A"_s, {1, 2}, {2})), u"Days / nights"_s);
    // A site without people still has a height of its own, 52, for its heading and the line that
    // says nobody is allocated. Three people raise it to 78.
    EXPECT_EQ(Service::teamSheetProjectMinimumHeight(site(u"Empty"_s)), 52);
    EXPECT_EQ(Service::teamSheetProjectMinimumHeight(site(u"Three"_s, crew(u"P"_s, 3))), 78);
    // After the name come the days to place, training, sick leave and annual leave. The status
    // names the kinds that have a day, with annual leave before sick leave, and says "No free
    // days" when all four are empty.
    const struct {
        master_programme::TeamSheetPdfUnplaced person;
        QString status;
    } statuses[] = {
        {{u"A"_s, {1, 2}, {}, {}, {3}}, u"To place / Annual leave"_s},
        {{u"B"_s, {}, {4}, {5}, {}}, u"Training / Sick leave"_s},
        {{u"C"_s, {}, {}, {}, {}}, u"No free days"_s},
    };
    for (const auto& s : statuses) {
        EXPECT_EQ(Service::teamSheetUnplacedStatus(s.person), s.status);
    }
    // " Sam " and "sam" are one person across the two sites, and the line without a name is not
    // counted, which leaves Sam and Kim.
    EXPECT_EQ(Service::teamSheetPeopleDeployed({site(u"One"_s, {line(u" Sam "_s, {1}), line(u""_s, {1})}),
                                                site(u"Two"_s, {line(u"sam"_s, {2}), line(u"Kim"_s, {2})})}),
              2);
}

TEST_F(MasterProgrammePdfTest, anEmptyWeekShowsTheSummaryAndTheNoProjectsBox) {
    const QByteArray pdf = teamPlan({});
    keep(pdf, u"team-plan-empty"_s);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pageText(pdf, 1);
    for (const QString& expected :
         {u"Team Plan"_s, u"Weekly labour, shifts and availability | 12 Jan - 18 Jan 2026"_s,
          u"Page 1 of 1"_s, u"LIVE SITES"_s, u"SHIFT STANDARDS"_s, u"D 07:30 - 17:00"_s, u"N 19:00 - 05:00"_s,
          u"PROJECT ALLOCATIONS"_s, u"No sites scheduled this week"_s,
          u"No live projects fall within this week."_s, u"Produced with Corvane Team Plan"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    // With nobody unplaced the section is left out altogether, so the plan stays at one page.
    EXPECT_FALSE(text.contains(u"AVAILABILITY AND EXCEPTIONS"_s));
}

TEST_F(MasterProgrammePdfTest, projectBlocksShowTheirPeopleShiftsAndSplitDays) {
    master_programme::TeamSheetPdfProject north = site(u"North Yard"_s,
                                     {line(u"Sam Reid"_s, {1, 2, 3}, {}, {{1, 2}}),
                                      line(u"Kim Day"_s, {1, 2}, {1, 2}, {{1, 2}}, u"Electrician"_s),
                                      line(u"Lee Mix"_s, {3, 4}, {4})},
                                     u""_s);
    north.jobNumber = QString();
    // The site manager is held in a list apart from the operatives but counts with them: three
    // operatives and the manager make the "4 people" of this block.
    master_programme::TeamSheetPdfOperative manager = line(u"Ann Boss"_s, {1, 2, 3, 4, 5}, {}, {}, u"Site Manager"_s);
    north.siteManagers = {manager};
    // This is the first block's person in another spelling and on the same Monday. The people
    // deployed count them once, while their shift here is counted again.
    master_programme::TeamSheetPdfProject south = site(u"South Dock"_s, {line(u" sam reid"_s, {1}, {}, {{1, 2}})});
    const QByteArray pdf = teamPlan({north, south, site(u"Empty Site"_s)});
    keep(pdf, u"team-plan-blocks"_s);
    const QString text = pageText(pdf, 1);
    for (const QString& expected :
         {u"3 sites scheduled"_s, u"Job no. Not assigned | Site address not recorded"_s, u"4 people"_s,
          u"1 person"_s, u"0 people"_s, u"No operatives allocated"_s, u"SP D2"_s, u"SP N2"_s,
          u"Days / nights"_s, u"Nights"_s, u"Site Manager"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    // The figures are 3 sites, 4 different people, 13 shifts and 3 nights. The shifts are 3 + 2 +
    // 2 for the first site's operatives, 5 for its manager and 1 for the second site, so a split
    // day adds one per line and not its printed number. The nights are 2 + 1.
    expectTextsInOrder(pdfTextLines(pdf), {kMetricLabels, u"3 4 13 3 0"_s});
    expectTextsInOrder(pdfTextLines(pdf), {u"Job / trade"_s, u"Name"_s, u"Pattern"_s, u"Mon"_s, u"Sun"_s});
}

TEST_F(MasterProgrammePdfTest, pairsRunTwoAbreastAndAPairThatNoLongerFitsStartsANewPage) {
    const QByteArray five = teamPlan(
        {site(u"Site A"_s), site(u"Site B"_s), site(u"Site C"_s), site(u"Site D"_s), site(u"Site E"_s)});
    keep(five, u"team-plan-five"_s);
    ASSERT_EQ(pdfPageCount(five), 1);
    // Two names in one text line show that the blocks stand side by side. The fifth has no partner
    // and gets a row of its own.
    expectTextsInOrder(pdfTextLines(five), {u"Site A Site B"_s, u"Site C Site D"_s, u"Site E"_s});

    const QByteArray single = teamPlan({site(u"Only Site"_s)});
    EXPECT_TRUE(pageText(single, 1).contains(u"1 site scheduled"_s));

    // The first pair is as tall as its crew of 30. A crew of 20 does not fit below it, so that
    // pair moves to the next page as a whole.
    const QByteArray moved = teamPlan({site(u"Big A"_s, crew(u"A"_s, 30)), site(u"Big B"_s),
                                       site(u"Next C"_s, crew(u"C"_s, 20)), site(u"Next D"_s)});
    keep(moved, u"team-plan-pair-moved"_s);
    ASSERT_EQ(pdfPageCount(moved), 2);
    EXPECT_FALSE(pageText(moved, 1).contains(u"Next C"_s));
    EXPECT_TRUE(pageText(moved, 2).contains(u"Next C"_s));
    EXPECT_TRUE(pageText(moved, 2).contains(u"Page 2 of 2"_s));
    EXPECT_TRUE(pageText(moved, 1).contains(u"Page 1 of 2"_s));

    // The same first pair with a crew of 5 in the second: now both fit, which shows that the
    // height caused the break above and not the number of sites.
    const QByteArray stays = teamPlan({site(u"Big A"_s, crew(u"A"_s, 30)), site(u"Big B"_s),
                                       site(u"Next C"_s, crew(u"C"_s, 5)), site(u"Next D"_s)});
    ASSERT_EQ(pdfPageCount(stays), 1);
}

TEST_F(MasterProgrammePdfTest, unplacedPeopleGetTheirOwnPagesInGroupsWithTheirCodes) {
    QList<master_programme::TeamSheetPdfUnplaced> people;
    // This person has Monday and Tuesday to place and has both sick and annual leave on Wednesday,
    // the clash of codes checked further down.
    people << TeamSheetPdfUnplaced{u"Ada Leave"_s, {1, 2}, {}, {3}, {3}};
    people << TeamSheetPdfUnplaced{u"Bo Free"_s, {}, {}, {}, {}};
    // The numbers 3 to 37 add 35 people to the two above, which gives the 37 on the page.
    for (int index = 3; index <= 37; ++index) {
        people << TeamSheetPdfUnplaced{u"Person %1"_s.arg(index), {}, {}, {}, {}};
    }
    const QByteArray pdf = teamPlan({site(u"North Yard"_s, crew(u"P"_s, 2))}, people);
    keep(pdf, u"team-plan-unplaced"_s);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    EXPECT_FALSE(pageText(pdf, 1).contains(u"AVAILABILITY AND EXCEPTIONS"_s));
    // One site, two people with five days each for 10 shifts, no nights, and 37 requiring review.
    // The unplaced people are not counted as deployed.
    expectTextsInOrder(pdfTextLines(pdf), {kMetricLabels, u"1 2 10 0 37"_s});
    const QString text = pageText(pdf, 2);
    for (const QString& expected :
         {u"AVAILABILITY AND EXCEPTIONS"_s, u"37 people requiring review"_s, u"CODE KEY"_s,
          u"Review exceptions before issue"_s, u"To place / Annual leave / Sick leave"_s, u"No free days"_s,
          u"Person 37"_s, u"Page 2 of 2"_s}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    // Annual leave wins the day it shares with sick leave: SL prints in the key alone.
    static const QRegularExpression sick(u"\\bSL\\b"_s);
    static const QRegularExpression annual(u"\\bAL\\b"_s);
    static const QRegularExpression toPlace(u"\\bTP\\b"_s);
    // The first page has no such codes to add, since `text` is the second page alone. Annual leave
    // is found in the key and on one day, and "TP" in the key and on two days. The word boundaries
    // keep letters inside longer words from counting.
    EXPECT_EQ(text.count(sick), 1);
    EXPECT_EQ(text.count(annual), 2);
    EXPECT_EQ(text.count(toPlace), 3);

    // Even with no project the exceptions start on a page of their own, after the page that says
    // no sites are scheduled.
    const QByteArray one = teamPlan({}, {people.at(1)});
    EXPECT_TRUE(pageText(one, 2).contains(u"1 person requiring review"_s));
}

TEST_F(MasterProgrammePdfTest, bothPreviewsSaveUnderTheirNamesAndACancelWritesNothing) {
    testing::InstalledDialogs restore;
    auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString target = folder.filePath(u"programme.pdf"_s);
    const QString sheet = folder.filePath(u"sheet.pdf"_s);
    // The answers are used up in the order of the four dialogs below: a path, a cancel, a path, a
    // cancel. A new preview in this test needs its answer inserted at the same place.
    saves->answer(target);
    saves->answer(std::nullopt);
    saves->answer(sheet);
    saves->answer(std::nullopt);
    const Service service;
    const QByteArray written = async::runToCompletion(
        service.previewMasterProgramme(std::nullopt, u"Acme"_s, {}, {project(u"Depot"_s)}, kWindowStart),
        std::chrono::seconds(30));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    // The programme's preview returns the document even when the save is cancelled, so its bytes
    // can be checked here. The team plan's preview tells the two outcomes apart in its result,
    // true for saved and false for cancelled.
    const QByteArray cancelled = async::runToCompletion(
        service.previewMasterProgramme(QByteArray("not an image"), u"Acme"_s, {}, {}, kWindowStart),
        std::chrono::seconds(30));
    EXPECT_TRUE(cancelled.startsWith("%PDF-")) << "an unreadable logo falls back to the product's";

    EXPECT_TRUE(async::runToCompletion(
        service.previewTeamSheet(std::nullopt, u"Acme"_s, {}, u"8h"_s, u"10h"_s, {}, QDate(2026, 1, 12)),
        std::chrono::seconds(30)));
    EXPECT_TRUE(QFile::exists(sheet));
    EXPECT_FALSE(async::runToCompletion(
        service.previewTeamSheet(std::nullopt, u"Acme"_s, {}, u"8h"_s, u"10h"_s, {}, QDate(2026, 1, 12)),
        std::chrono::seconds(30)));
    // The number is checked before the requests are indexed. It also shows that the two cancelled
    // previews did ask where to save.
    ASSERT_EQ(saves->requests().size(), 4u);
    EXPECT_EQ(saves->requests()[0].suggestedName, u"master-programme-2026-01-05.pdf"_s);
    EXPECT_EQ(saves->requests()[2].suggestedName, u"team-plan-2026-01-12.pdf"_s);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2) << "cancelled saves write nothing";
}

// ---- Weekly resource plan ----

master_programme::ResourcePlanPdfCell planCell(const QString& label, int projects, bool onLeave = false, bool clash = false,
                             QStringList covers = {}) {
    master_programme::ResourcePlanPdfCell cell;
    cell.label = label;
    // The project names follow the count and not the label, so a cell can say "AL - 2" while the
    // projects behind it are set separately.
    for (int index = 0; index < projects; ++index) {
        cell.projectNames << u"Project %1"_s.arg(index + 1);
    }
    cell.onLeave = onLeave;
    cell.hasClash = clash;
    cell.coverNames = std::move(covers);
    return cell;
}

// The weeks are given by their Mondays. Twelve of them end with 23 March, and the printed range
// runs on to the Sunday of that week, 29 March.
QList<QDate> planWeeks(int count) {
    QList<QDate> weeks;
    for (int index = 0; index < count; ++index) {
        weeks << kWindowStart.addDays(7 * index);
    }
    return weeks;
}

QByteArray resourcePlan(const QList<master_programme::ResourcePlanPdfRow>& rows, const QList<QDate>& weeks = planWeeks(12)) {
    return Service().buildWeeklyResourcePlan(std::nullopt, u"Acme Build"_s, u"Site Managers"_s, rows, weeks);
}

// The first word with this text below the table's header row.
std::optional<Word> bodyWord(const std::vector<Word>& words, const QString& text) {
    // The start value lies below any page, so without the table's header no word qualifies and the
    // result is nullopt, not a word from the title or the legend.
    double headerY = 1e9;
    for (const Word& word : words) {
        if (word.text == u"workload"_s) headerY = word.yMin;
    }
    for (const Word& word : words) {
        // The 5 points step over the rest of the header row, whose words share its height within a
        // little. The first match wins, so a caller must pass a word whose first occurrence in the
        // body is the cell it means.
        if (word.text == text && word.yMin > headerY + 5) return word;
    }
    return std::nullopt;
}

// The cell's fill, a little left of and below the top of the word.
QColor fillBeside(const QImage& page, const Word& word, double scale) {
    // `scale` must be the one the page was rendered with, since the word's position is in points.
    // The offset of 2 points keeps the sample off the letters and still inside the cell.
    return page.pixelColor(int((word.xMin - 2) * scale), int((word.yMin + 2) * scale));
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8;
}

TEST_F(MasterProgrammePdfTest, twentyThreePeopleGiveThreeLandscapePagesOfElevenElevenAndOne) {
    QList<master_programme::ResourcePlanPdfRow> rows;
    for (int index = 1; index <= 23; ++index) {
        master_programme::ResourcePlanPdfRow person{u"Person %1"_s.arg(index, 2, 10, QLatin1Char('0')), {}};
        // The projects run 0, 1, 2 and start over, so the rows mix the available, allocated and
        // busy cells.
        for (int week = 0; week < 12; ++week) person.cells << planCell(QString::number(week % 3), week % 3);
        rows << person;
    }
    // The last person's name is replaced, so "Person 23" is printed nowhere and the third page has
    // none of the numbered names.
    rows[22].personName = u"Bartholomew Fitzgerald-Montgomery Wetherington-Smythe Junior"_s; // 60 characters
    ASSERT_EQ(rows[22].personName.size(), 60);
    const QByteArray pdf = resourcePlan(rows);
    keep(pdf, u"resource-plan-23-people"_s);
    ASSERT_EQ(pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pageText(pdf, page);
        for (const QString& expected :
             {u"Weekly Resource Plan - Site Managers"_s, u"Acme Build"_s, u"05 Jan 2026 - 29 Mar 2026"_s,
              u"Page %1 of 3"_s.arg(page), u"Available"_s, u"Allocated"_s, u"Multiple / busy"_s, u"Clash"_s,
              u"AL - annual leave"_s, u"Person / weekly workload"_s, u"05 Jan"_s, u"23 Mar"_s, u"Produced with Corvane"_s}) {
            EXPECT_TRUE(text.contains(expected)) << page << ": " << expected.toStdString();
        }
        int people = 0;
        for (int index = 1; index <= 22; ++index) {
            if (text.contains(u"Person %1"_s.arg(index, 2, 10, QLatin1Char('0')))) ++people;
        }
        // Eleven people fill a page, so 22 numbered names fall on the first two and the third is
        // left with the long name.
        EXPECT_EQ(people, page == 3 ? 0 : 11) << page;
    }
    EXPECT_TRUE(pageText(pdf, 1).contains(u"Person 11"_s));
    EXPECT_FALSE(pageText(pdf, 1).contains(u"Person 12"_s));
    EXPECT_TRUE(pageText(pdf, 3).contains(u"Bartholomew"_s)) << "the long name is printed, wrapped in its cell";
    // Landscape A4: 842 x 595 points; 122 + 12 x 52 = 746 points of table.
    const QImage first = renderedPdfPage(pdf, 0, 1.0);
    // At a scale of 1 a pixel is a point, so the picture's size is the page's size.
    EXPECT_EQ(first.width(), 842);
    EXPECT_EQ(first.height(), 595);
    const std::vector<Word> words = pageWords(pdf, 1);
    const auto person = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == u"Person"_s; });
    ASSERT_NE(person, words.end());
    // The word starts 4 points inside the table's left edge, so 26 is expected.
    EXPECT_NEAR(person->xMin, 22 + 4, 1.5) << "the table starts at the 22 pt margin";
}

TEST_F(MasterProgrammePdfTest, noPeopleGiveTheHeaderRowAndNoWeeksGiveTodayTwiceAndThePersonColumnOnly) {
    const QByteArray empty = resourcePlan({});
    keep(empty, u"resource-plan-no-people"_s);
    ASSERT_EQ(pdfPageCount(empty), 1);
    const QString text = pageText(empty, 1);
    EXPECT_TRUE(text.contains(u"Person / weekly workload"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Page 1 of 1"_s));
    // Nothing between the header row and the footer.
    const std::vector<Word> words = pageWords(empty, 1);
    double headerY = 0;
    double footerY = 0;
    for (const Word& word : words) {
        if (word.text == u"workload"_s) headerY = word.yMin;
        if (word.text == u"Produced"_s) footerY = word.yMin;
    }
    // Both heights start at 0, so a page without its footer fails here and does not pass the empty
    // check below by accident.
    ASSERT_GT(footerY, headerY);
    // The margins of 10 and 2 points leave out the header row's own words and the footer line.
    const auto inBody = std::count_if(words.begin(), words.end(), [&](const Word& w) { return w.yMin > headerY + 10 && w.yMin < footerY - 2; });
    EXPECT_EQ(inBody, 0);

    // With no weeks there is no first or last date, so the range falls back to the fixed clock's
    // day at both ends.
    const QByteArray noWeeks = resourcePlan({{u"Ann Ward"_s, {}}}, {});
    keep(noWeeks, u"resource-plan-no-weeks"_s);
    const QString lonely = pageText(noWeeks, 1);
    EXPECT_TRUE(lonely.contains(u"07 Jan 2026 - 07 Jan 2026"_s)) << lonely.toStdString();
    EXPECT_TRUE(lonely.contains(u"Ann Ward"_s));
    // The two come from the date range. A week column would print its date as well and make it
    // three.
    EXPECT_EQ(lonely.count(u"Jan"_s), 2) << "no week column: " << lonely.toStdString();
}

TEST_F(MasterProgrammePdfTest, cellsShowLeaveWithItsCoverOverTheirFillAndAClashOnLeaveIsRed) {
    // On leave the label is dropped and the text is built anew, so the "2" does not show. Covering
    // people are listed by name, with quotes and dashes cleaned, and a cell that is not on leave
    // keeps its label.
    EXPECT_EQ(Service::resourceCellText(planCell(u"AL - 2"_s, 2, true)), u"AL - no cover"_s);
    EXPECT_EQ(Service::resourceCellText(planCell(u"AL"_s, 0, true, false, {u"Kim “KJ” Lee"_s, u"Bo–Ray"_s})),
              u"AL\nCover: Kim \"KJ\" Lee, Bo-Ray"_s);
    EXPECT_EQ(Service::resourceCellText(planCell(u"3"_s, 3)), u"3"_s);
    // The last row's first cell is both on leave and in a clash. The two are settled apart: the
    // text is that of the leave and the fill that of the clash.
    const QList<master_programme::ResourcePlanPdfRow> rows{
        {u"Ann"_s, {planCell(u"1"_s, 1), planCell(u"3"_s, 3), planCell(u"0"_s, 0)}},
        {u"Bob"_s, {planCell(u"AL"_s, 0, true), planCell(u"AL - 1"_s, 1, true, false, {u"Kim"_s, u"Lee"_s}), planCell(u"2"_s, 2, false, true)}},
        {u"Cat"_s, {planCell(u"AL - 2"_s, 2, true, true, {u"Dee"_s}), planCell(u"0"_s, 0), planCell(u"0"_s, 0)}},
    };
    const QByteArray pdf = resourcePlan(rows, planWeeks(3));
    keep(pdf, u"resource-plan-cells"_s);
    const QString text = pageText(pdf, 1);
    EXPECT_TRUE(text.contains(u"AL - no cover"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"AL Cover: Kim, Lee"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"AL Cover: Dee"_s)) << "the leave text on the clash";
    EXPECT_FALSE(text.contains(u"AL - 1"_s)) << "the page's own codes are not printed";

    constexpr double scale = 3;
    const QImage page = renderedPdfPage(pdf, 0, scale);
    const std::vector<Word> words = pageWords(pdf, 1);
    // A cell is found by a word in it. "1", "3" and "2" stand in one cell each, because the labels
    // on leave are not printed, and the repeated "0" has the same fill wherever it is found.
    const struct {
        const char* word;
        QColor fill;
    } fills[] = {
        {"1", QColor(0xCF, 0xF3, 0xDF)}, {"3", QColor(0xD9, 0xD4, 0xFF)}, {"0", QColor(0xF1, 0xF5, 0xF9)},
        {"no", QColor(0xF5, 0x9E, 0x0B)}, {"2", QColor(0xEF, 0x44, 0x44)}, {"Dee", QColor(0xEF, 0x44, 0x44)},
    };
    for (const auto& entry : fills) {
        const std::optional<Word> word = bodyWord(words, QString::fromLatin1(entry.word));
        ASSERT_TRUE(word) << entry.word;
        const QColor found = fillBeside(page, *word, scale);
        EXPECT_TRUE(near(found, entry.fill)) << entry.word << ": " << found.name().toStdString();
    }
    // White text on leave and clash: the word's own pixels hold white on the coloured fill.
    const std::optional<Word> cover = bodyWord(words, u"Dee"_s);
    ASSERT_TRUE(cover);
    // The area searched is 8 by 5 points from the word's corner, 24 by 15 pixels at this scale.
    // Only pure white counts, so the blended edges of the letters are left out and a handful is
    // enough.
    int white = 0;
    for (int dx = 0; dx < int(8 * scale); ++dx) {
        for (int dy = 0; dy < int(5 * scale); ++dy) {
            if (page.pixelColor(int(cover->xMin * scale) + dx, int(cover->yMin * scale) + dy) == QColor(Qt::white)) ++white;
        }
    }
    EXPECT_GT(white, 5);
}

// Keeps what the preview was asked to show and closes it at once.
class RecordingPreview final : public PdfPreviewHost {
public:
    // The host reports itself as mounted, so that the service has somewhere to show the document.
    bool isMounted() const override { return true; }
    QCoro::Task<std::optional<bool>> showReview(PdfReviewRequest request) override {
        shown.push_back(request);
        // Returning no value stands for a preview closed without an answer, which lets the
        // awaiting service finish at once.
        co_return std::nullopt;
    }
    // The requests are kept after the preview has closed, so a test can still call their onSave.
    std::vector<PdfReviewRequest> shown;
};

TEST_F(MasterProgrammePdfTest, theResourcePlanPreviewOpensOnTheHostWithTheDefaultFormatAndJobName) {
    auto preview = std::make_shared<RecordingPreview>();
    // The host is put in place for the life of this scope, so it has to be declared before the
    // preview is asked for.
    PdfOutputPreviewScope scope{preview};
    const QByteArray shown = async::runToCompletion(
        Service().previewWeeklyResourcePlan(QByteArray("not an image"), u"Acme"_s, u"Project Managers"_s,
                                            {{u"Pat"_s, {planCell(u"1"_s, 1)}}}, planWeeks(1)),
        std::chrono::seconds(30));
    ASSERT_EQ(preview->shown.size(), 1u);
    // The caller gets the very bytes that were on show, so what is returned cannot differ from
    // what the user looked at.
    EXPECT_EQ(preview->shown[0].bytes, shown);
    EXPECT_TRUE(shown.startsWith("%PDF-")) << "an unreadable logo falls back to the product's";
    EXPECT_TRUE(pageText(shown, 1).contains(u"Weekly Resource Plan - Project Managers"_s));
    EXPECT_EQ(preview->shown[0].format, pdf::PageFormat::a4());
    // Saving from the preview suggests the default job name.
    testing::InstalledDialogs restore;
    // The save dialog is not needed until onSave is called by hand below, which plays the user's
    // press of the save button. The cancel answer means that no file is written.
    auto saves = testing::FakeFileSaveDialog::install();
    saves->answer(std::nullopt);
    async::runToCompletion(preview->shown[0].onSave(), std::chrono::seconds(30));
    ASSERT_EQ(saves->requests().size(), 1u);
    // Unlike the other two documents, whose suggested names carry their date, this one passes no
    // name of its own and takes the general one.
    EXPECT_EQ(saves->requests()[0].suggestedName, u"Corvane report.pdf"_s);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::programme
