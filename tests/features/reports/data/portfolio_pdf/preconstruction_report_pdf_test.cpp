// The printed management report as its reader gets it: checked by qpdf, read with pdftotext and
// its pages kept as pictures.

#include "features/reports/data/portfolio_pdf/preconstruction_report_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::expectCleanPdfAndKeepPages;
using corvane::testing::expectTextsInOrder;
using corvane::testing::pdfPageCount;
using corvane::testing::popplerOutput;
using corvane::testing::renderedPdfPage;
using preconstruction::PreconstructionReportOptions;
using preconstruction::PreconstructionTenderSummary;
using Service = PreconstructionReportPdfService;

// Builds whole reports through the PDF service and judges the finished bytes: page count, the text
// on a given page, and the colours of a rendered page. Tenders and options come from local
// helpers, go through the fixture's build, and the resulting PDF is read back with pageText or
// renderedPdfPage. A fake clock and a London zone scope keep the generated date and the day
// boundaries fixed. The last test goes through the save dialog instead and reads the file from
// disk.
const QString kCompany = u"Harbour Build Ltd"_s;

// Limits pdftotext to a single page by giving the same number as first and last. simplified()
// turns line breaks and column gaps into single spaces, so a whole table heading can be searched
// for as one phrase.
QString pageText(const QByteArray& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, number, u"-l"_s, number}, pdf).simplified();
}

PreconstructionReportOptions options() {
    PreconstructionReportOptions o;
    o.companyName = kCompany;
    o.periodStart = QDate(2025, 1, 1);
    o.periodEnd = QDate(2025, 6, 30);
    o.turnoverTarget = 26000000;
    o.grossMarginTarget = 19;
    o.monthlyPhasing = {7, 7, 9, 8, 9, 9, 8, 5, 10, 10, 10, 8};
    return o;
}

// Everything varies with the number in a predictable way. Names are padded to three digits,
// clients repeat after seven, and return dates run from 1 January to 29 June (day 179 after the
// first), so each one falls inside the default period. Number 3, for example, returns on 4
// January.
PreconstructionTenderSummary tender(int number, const QString& status = u"estimating"_s,
                                    double value = 250000) {
    PreconstructionTenderSummary t;
    t.id = u"t%1"_s.arg(number);
    t.name = u"Tender %1"_s.arg(number, 3, 10, QLatin1Char('0'));
    t.client = u"Client %1"_s.arg(number % 7);
    t.value = value;
    t.status = status;
    t.returnDate = DateTime::fromDate(QDate(2025, 1, 1).addDays(number % 180));
    t.estimator = u"Ann Lee"_s;
    t.tenderMargin = 12.5;
    return t;
}

// The noisy pattern is computed, not random, so each run gives the same bytes. It compresses
// poorly, which keeps even a 48-pixel image above the 200-byte limit that the logo test needs.
QByteArray pngOf(int side, bool noisy) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            image.setPixel(x, y,
                           noisy ? qRgb((x * 37 + y * 11) % 256, (x * 5) % 256, (y * 13) % 256)
                                 : qRgb(20, 40, 200));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pixels close to `colour` on a rendered page.
int pixelsNear(const QImage& page, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12 &&
                std::abs(pixel.blue() - colour.blue()) < 12) {
                ++count;
            }
        }
    }
    return count;
}

class PortfolioReportPdfTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the zone scope is already in place when
    // the time is parsed.
    PortfolioReportPdfTest() {
        m_clock.setNow(DateTime::parse(u"2025-07-02T10:00:00"_s).value());
        Clock::setInstanceForTesting(&m_clock);
    }
    // Clears the global pointer before m_clock is destroyed, since members go only after the
    // destructor body. Otherwise later code could reach a clock that no longer exists.
    ~PortfolioReportPdfTest() override { Clock::setInstanceForTesting(nullptr); }

    // Runs the asynchronous build to its end, with a limit of 120 seconds, so that the tests can
    // work on plain bytes.
    static QByteArray build(const QList<PreconstructionTenderSummary>& tenders,
                            PreconstructionReportOptions o = options(),
                            const QList<PortfolioProjectReportSummary>& projects = {},
                            const QList<PortfolioLeadReportSummary>& leads = {}) {
        return async::runToCompletion(Service::build(leads, std::move(o), projects, tenders),
                                      std::chrono::seconds(120));
    }
    static void keep(const QByteArray& pdf, const QString& name) {
        expectCleanPdfAndKeepPages(pdf, name, u"portfolio-performance-pdf"_s);
    }

    const corvane::testing::ZoneScope m_london{"Europe/London"};
    corvane::testing::FakeClock m_clock;
};

TEST_F(PortfolioReportPdfTest, noDataGivesTwelvePagesOfZerosAndTheEmptyTexts) {
    const QByteArray pdf = build({});
    keep(pdf, u"empty"_s);
    // A failed count stops the test here, because the checks below address pages by fixed number.
    ASSERT_EQ(pdfPageCount(pdf), 12);
    // The cover carries no page number but is counted, so the next page is already "Page 2 of 12".
    EXPECT_FALSE(pageText(pdf, 1).contains(u"Page 1 of"_s));
    expectTextsInOrder({pageText(pdf, 1)}, {u"MANAGEMENT REPORT"_s, u"Portfolio performance"_s,
                                            u"1 January 2025 - 30 June 2025"_s, u"LIVE CORVANE SOURCE"_s,
                                            u"Generated 2 July 2025"_s});
    for (int page = 2; page <= 12; ++page) {
        EXPECT_TRUE(pageText(pdf, page).contains(u"Page %1 of 12"_s.arg(page))) << page;
    }
    EXPECT_TRUE(pageText(pdf, 2).contains(u"Not recorded"_s));
    EXPECT_TRUE(pageText(pdf, 2).contains(u"No dated returns"_s));
    EXPECT_TRUE(
        pageText(pdf, 2).contains(u"Harbour Build Ltd | Portfolio performance report | 30 Jun 2025"_s));
    EXPECT_TRUE(pageText(pdf, 3).contains(u"No current lead opportunities are recorded."_s));
    EXPECT_TRUE(pageText(pdf, 9).contains(u"Insufficient data"_s));
    EXPECT_TRUE(pageText(pdf, 9).contains(u"Insufficient outcome data"_s));
    EXPECT_TRUE(pageText(pdf, 9).contains(u"Outside period"_s));
    EXPECT_TRUE(pageText(pdf, 10).contains(u"Not available"_s));
    EXPECT_TRUE(pageText(pdf, 10).contains(u"No projects"_s));
    EXPECT_TRUE(pageText(pdf, 10).contains(u"No delivery projects fall within the selected period."_s));
    EXPECT_TRUE(pageText(pdf, 11).contains(u"Complete"_s));
    expectTextsInOrder({pageText(pdf, 12)},
                       {u"11. Detailed Tender Register"_s, u"Detailed tender register"_s, u"Latest control"_s,
                        u"Tender register appendix"_s, u"Page 12 of 12"_s});
}

TEST_F(PortfolioReportPdfTest, aLogoUnderTwoHundredBytesPrintsTheCompanyName) {
    const QByteArray tiny = pngOf(1, false);
    ASSERT_LT(tiny.size(), 200);
    PreconstructionReportOptions withTiny = options();
    // Padding with zero bytes brings the file to 199, one below the limit, while the image at its
    // start stays intact. The size alone must cause the fallback to the name.
    withTiny.companyLogoBytes = tiny.leftJustified(199, '\0');
    const QByteArray named = build({}, withTiny);
    // Once in the footer and once where the logo would stand. With a logo printed, only the
    // footer's copy is left, which is why the count below is 1.
    EXPECT_EQ(pageText(named, 2).count(kCompany), 2);
    EXPECT_EQ(pageText(named, 12).count(kCompany), 2);

    PreconstructionReportOptions withLogo = options();
    withLogo.companyLogoBytes = pngOf(48, true);
    ASSERT_GE(withLogo.companyLogoBytes->size(), 200);
    const QByteArray logo = build({}, withLogo);
    keep(logo, u"logo"_s);
    EXPECT_EQ(pageText(logo, 2).count(kCompany), 1);
    EXPECT_EQ(pageText(logo, 12).count(kCompany), 1);

    PreconstructionReportOptions broken = options();
    // Long enough to pass the size limit but not an image, so the name has to be printed here too.
    broken.companyLogoBytes = QByteArray(400, 'x');
    EXPECT_EQ(pageText(build({}, broken), 2).count(kCompany), 2);
}

TEST_F(PortfolioReportPdfTest, fourHundredTendersContinueOverAppendixPagesEachWithHeaderAndFooter) {
    QList<PreconstructionTenderSummary> tenders;
    for (int i = 0; i < 400; ++i) {
        // Of every five tenders one is won, one lost and three are still being estimated, giving
        // 80, 80 and 240. Values rise from 50,000 to 449,000.
        tenders.append(tender(i,
                              i % 5 == 0   ? u"won"_s
                              : i % 5 == 1 ? u"lost"_s
                                           : u"estimating"_s,
                              50000 + i * 1000));
    }
    const QByteArray pdf = build(tenders);
    keep(pdf, u"register"_s);
    const int pages = pdfPageCount(pdf);
    ASSERT_GT(pages, 13);
    QStringList listed;
    // The register starts on page 12 and runs to the end, so each of these pages must repeat the
    // title, the column headings and the footer.
    for (int page = 12; page <= pages; ++page) {
        const QString text = pageText(pdf, page);
        expectTextsInOrder({text}, {u"11. Detailed Tender Register"_s, u"Tender Client Return Status Value"_s,
                                    u"Tender register appendix"_s, u"Page %1 of %2"_s.arg(page).arg(pages)});
        for (int i = 0; i < 400; ++i) {
            // The trailing space makes sure the whole number is matched. Together with the padding
            // it keeps one tender from being found inside another's name.
            if (text.contains(u"Tender %1 "_s.arg(i, 3, 10, QLatin1Char('0')))) {
                listed << QString::number(i);
            }
        }
    }
    // A tender seen on two pages is counted once, so 400 means that each number turned up at least
    // once.
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 400);
}

TEST_F(PortfolioReportPdfTest, longClientNamesStayOnTheirPage) {
    QList<PreconstructionTenderSummary> tenders;
    for (int i = 0; i < 30; ++i) {
        PreconstructionTenderSummary t = tender(i);
        // The number makes all 30 names different, where the helper alone would give only seven
        // clients. The same long text is used for workstream and region, so those tables face the
        // same wrapping.
        t.client =
            u"Northern Regional Infrastructure and Estates Partnership Holdings Number %1 Limited Liability"_s
                .arg(i);
        t.workstream = t.client;
        t.region = t.client;
        tenders.append(t);
    }
    const QByteArray pdf = build(tenders);
    keep(pdf, u"long-names"_s);
    const int pages = pdfPageCount(pdf);
    // The sections must still begin on the pages they have in a report with short names. Rows that
    // grew too tall and spilled over would push the later headings to other pages.
    expectTextsInOrder({pageText(pdf, 5)},
                       {u"4. Client Performance"_s, u"Top clients by opportunity value"_s, u"Page 5 of"_s});
    expectTextsInOrder({pageText(pdf, 6)},
                       {u"Workstream conversion"_s, u"Regional conversion"_s, u"Page 6 of"_s});
    EXPECT_TRUE(pageText(pdf, 12).contains(u"11. Detailed Tender Register"_s)) << pages;
}

TEST_F(PortfolioReportPdfTest, heroAndTileColoursAtTheirThresholds) {
    const QColor green(0x16, 0xA3, 0x4A);
    const QColor amber(0xF5, 0x9E, 0x0B);
    const QColor red(0xDC, 0x26, 0x26);
    // Won and lost tenders all have the same value, so the win rate is the same by count and by
    // value. Ten more with submission times set the on-time rate: the first ones are submitted
    // exactly at their return time, the rest two days later.
    const auto decided = [](int won, int lost, int onTimeOfTen) {
        QList<PreconstructionTenderSummary> tenders;
        for (int i = 0; i < won + lost; ++i) {
            tenders.append(tender(i, i < won ? u"won"_s : u"lost"_s));
        }
        for (int i = 0; i < 10; ++i) {
            // Numbers from 100 keep these ids apart from the decided tenders, which start at 0.
            PreconstructionTenderSummary t = tender(100 + i, u"submitted"_s);
            t.submittedAt = i < onTimeOfTen ? *t.returnDate : t.returnDate->addSeconds(2 * 86400);
            tenders.append(t);
        }
        return tenders;
    };
    // One won of two is 50% and nine on time of ten is 90%: the cover must show green and no amber
    // at all.
    const QImage half = renderedPdfPage(build(decided(1, 1, 9)), 1, 1.0);
    EXPECT_GT(pixelsNear(half, green), 20);
    EXPECT_EQ(pixelsNear(half, amber), 0);
    // Two won of five is 40% and five on time of ten is 50%, which turns the picture round: amber
    // and no green.
    const QImage below = renderedPdfPage(build(decided(2, 3, 5)), 1, 1.0);
    EXPECT_EQ(pixelsNear(below, green), 0);
    EXPECT_GT(pixelsNear(below, amber), 20);

    // One won tender worth exactly the January target: a variance of 0.
    PreconstructionReportOptions january = options();
    january.periodEnd = QDate(2025, 1, 31);
    january.turnoverTarget = 1000000;
    // With one win and no loss the win rate is 1, so the required annual amount stays 1,000,000.
    // Ten percent of that is 100,000, exactly the value of the tender below.
    january.monthlyPhasing[0] = 10;
    PreconstructionTenderSummary won = tender(3, u"won"_s, 100000);
    const QByteArray pdf = build({won}, january);
    EXPECT_TRUE(pageText(pdf, 9).contains(u"+£0"_s));
    const QImage planning = renderedPdfPage(pdf, 8, 1.0);
    EXPECT_GT(pixelsNear(planning, green), 20);
    // A variance of 0 counts as on target: it is written with a plus sign on page 9 and drawn in
    // green, not red, on page 8.
    EXPECT_EQ(pixelsNear(planning, red), 0);
}

TEST_F(PortfolioReportPdfTest, shareOffersThePeriodsFileAndACancelIsNoFailure) {
    EXPECT_EQ(Service::fileName(QDate(2025, 1, 1), QDate(2025, 6, 30)),
              u"portfolio-performance-2025-01-01-to-2025-06-30.pdf"_s);
    corvane::testing::InstalledDialogs restore;
    auto saves = corvane::testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString target = folder.filePath(u"report.pdf"_s);
    // Both answers are queued before the first share. That share takes the path, and the second
    // one takes the empty answer, which stands for a cancelled dialog.
    saves->answer(target);
    saves->answer(std::nullopt);
    async::runToCompletion(Service::share({}, options(), {}, {tender(1)}), std::chrono::seconds(120));
    // This has to hold before the first request is read by index.
    ASSERT_EQ(saves->requests().size(), 1u);
    EXPECT_EQ(saves->requests()[0].suggestedName, u"portfolio-performance-2025-01-01-to-2025-06-30.pdf"_s);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    // A cancel must end quietly, without an exception. The request count afterwards shows that the
    // dialog was really asked a second time and the share did not just stop early.
    EXPECT_NO_THROW(async::runToCompletion(Service::share({}, options(), {}, {}), std::chrono::seconds(120)));
    EXPECT_EQ(saves->requests().size(), 2u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
