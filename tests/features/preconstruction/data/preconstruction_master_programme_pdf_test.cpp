// The printed master programme as its reader gets it: checked by qpdf, read with pdftotext and
// kept as page pictures. Pages of at most eleven tenders (fewer under a tall workload table),
// the Monday weeks, the workload counts, money, the logo's fallback and the offered file.
#include "features/preconstruction/data/preconstruction_master_programme_pdf_service.h"

#include "core/async/run_to_completion.h"
#include "features/actions/presentation/pdf/pdf_text_fit.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::expectCleanPdfAndKeepPages;
using corvane::testing::expectTextsInOrder;
using corvane::testing::pdfPageCount;
using corvane::testing::pdfTextLines;
using corvane::testing::popplerOutput;
using Service = PreconstructionMasterProgrammePdfService;

const QDateTime kWindowMonday(QDate(2026, 3, 16), QTime(0, 0));

// Asking for the same first and last page limits the text to one page. Collapsing the layout's
// runs of blanks and line ends to single spaces lets a table row be matched as one phrase, such as
// "Ann Lee 12".
QString pageText(const QByteArray& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, number, u"-l"_s, number}, pdf).simplified();
}

// A higher number means a later return: tender 1 returns on 21 March 2026 at noon and was received
// on 1 March, tender 12 returns on 1 April. The two-digit name keeps "Tender 01" from also
// matching inside "Tender 12", as "Tender 1" would.
PreconstructionProgrammeRow tender(int number, std::optional<QString> estimator = u"Ann Lee"_s) {
    PreconstructionProgrammeRow row;
    row.id = u"t%1"_s.arg(number);
    row.tenderName = u"Tender %1"_s.arg(number, 2, 10, QLatin1Char('0'));
    row.scopeSummary = u"Scope %1"_s.arg(number);
    row.statusLabel = u"Estimating"_s;
    row.tenderValue = 845200;
    row.leadEstimator = std::move(estimator);
    row.tenderReturnAt = QDateTime(QDate(2026, 3, 20).addDays(number), QTime(12, 0));
    row.receivedAt = row.tenderReturnAt.addDays(-20);
    row.durationWeeks = 3;
    return row;
}

// Fixes the two things the printed page takes from its surroundings: today's date, 5 March 2026,
// and the local time zone in which the tests' dates are built.
class PreconstructionProgrammePdfTest : public ::testing::Test {
protected:
    PreconstructionProgrammePdfTest() {
        m_clock.setNow(DateTime::parse(u"2026-03-05T10:00:00"_s).value());
        Clock::setInstanceForTesting(&m_clock);
    }
    // The destructor body runs before the members are destroyed, so the global clock stops
    // pointing at m_clock while that object still exists.
    ~PreconstructionProgrammePdfTest() override { Clock::setInstanceForTesting(nullptr); }

    // The last argument may be any moment in the first week to print, not just its Monday. The
    // build is asynchronous, so it is run to its end here with a limit of sixty seconds.
    static QByteArray build(const QList<PreconstructionProgrammeRow>& rows, std::optional<QByteArray> logo = std::nullopt,
                            QDateTime anyDate = kWindowMonday) {
        Service service;
        return async::runToCompletion(service.build(std::move(logo), u"Harbour Build Ltd"_s, rows, std::move(anyDate)),
                                      std::chrono::seconds(60));
    }
    static void keep(const QByteArray& pdf, const QString& name) {
        expectCleanPdfAndKeepPages(pdf, name, u"preconstruction-programme-pdf"_s);
    }

    const corvane::testing::ZoneScope m_london{"Europe/London"};
    corvane::testing::FakeClock m_clock;
};

// An empty list is a valid programme: it still has a page, with ten zeros for the ten weeks of the
// unallocated row and a sentence where the tenders would stand.
TEST_F(PreconstructionProgrammePdfTest, noRowsGiveOnePageWithTheUnallocatedRowAndTheEmptyText) {
    const QByteArray pdf = build({});
    keep(pdf, u"programme-no-rows"_s);
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QStringList lines = pdfTextLines(pdf);
    EXPECT_TRUE(lines.join(u' ').contains(u"Harbour Build"_s));
    expectTextsInOrder(lines, {u"Issued 05 Mar 2026"_s, u"Pre-construction Master Programme"_s,
                               u"Page 1 of 1"_s, u"Estimator capacity and 10-week tender programme from 16 Mar 2026"_s,
                               u"Estimator workload · next 10 weeks"_s, u"Unallocated 0 0 0 0 0 0 0 0 0 0"_s,
                               u"Tender programme · chronological tender return order"_s, u"Project / scope"_s,
                               u"No live tenders in this programme."_s, u"Tender durations run backwards"_s});
}

TEST_F(PreconstructionProgrammePdfTest, twelveRowsInAnyOrderGiveElevenAndOneInReturnOrder) {
    QList<PreconstructionProgrammeRow> rows;
    // The rows go in from the latest return to the earliest, so the expected order can only come
    // from sorting by return date, not from keeping the input order.
    for (int number = 12; number >= 1; --number) {
        rows.append(tender(number));
    }
    const QByteArray pdf = build(rows);
    keep(pdf, u"programme-twelve-rows"_s);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString first = pageText(pdf, 1);
    const QString second = pageText(pdf, 2);
    EXPECT_TRUE(first.contains(u"Page 1 of 2"_s));
    EXPECT_TRUE(second.contains(u"Page 2 of 2"_s));
    QStringList firstNames;
    for (int number = 1; number <= 11; ++number) {
        firstNames << u"Tender %1"_s.arg(number, 2, 10, QLatin1Char('0'));
        // Each of the eleven names must also be missing from the second page, which rules out a
        // row being repeated across the page break.
        EXPECT_FALSE(second.contains(firstNames.last())) << number;
    }
    expectTextsInOrder({first}, firstNames);
    EXPECT_FALSE(first.contains(u"Tender 12"_s));
    EXPECT_TRUE(second.contains(u"Tender 12"_s));
    for (const QString& page : {first, second}) {
        EXPECT_TRUE(page.contains(u"Estimator workload · next 10 weeks"_s));
        // Returns from 21 Mar, bars from 20 days before: all twelve in the first week counted.
        EXPECT_TRUE(page.contains(u"Ann Lee 12"_s)) << page.toStdString();
    }
    // One whole row in column order: 845200 pounds is shortened to 845k, three weeks to 3w, and
    // the return day of tender 1 is 21/03/26. The two "Not set" stand for the start and handover
    // dates, which the helper leaves empty.
    EXPECT_TRUE(first.contains(u"Tender 01 Estimating GBP 845k Ann Lee 3w 21/03/26 Not set Not set"_s)) << first.toStdString();
}

TEST_F(PreconstructionProgrammePdfTest, aThursdayStartShowsThatWeeksMondays) {
    // 19 March 2026 is a Thursday, so the window has to move back three days to Monday 16 March
    // and drop the time of day. The tenth and last week then begins 63 days later, on 18 May.
    const QByteArray pdf = build({tender(1)}, std::nullopt, QDateTime(QDate(2026, 3, 19), QTime(15, 30)));
    const QString text = pageText(pdf, 1);
    EXPECT_TRUE(text.contains(u"from 16 Mar 2026"_s));
    expectTextsInOrder({text}, {u"w/c 16 Mar"_s, u"w/c 23 Mar"_s, u"w/c 30 Mar"_s, u"w/c 18 May"_s, u"16 Mar"_s,
                                u"23 Mar"_s, u"18 May"_s});
    // The Thursday itself may not be printed as a week. The other dates on the page cannot match
    // by accident: the issue date is 05 Mar and the tender's return is written 21/03/26.
    EXPECT_FALSE(text.contains(u"19 Mar"_s));
}

// The unit follows from the unrounded amount. 999999 is below a million, so it is divided by a
// thousand and 999.999 rounds to 1000k; one pound more gives 1.0m. Below a thousand the pounds
// stay as they are.
TEST_F(PreconstructionProgrammePdfTest, moneyRoundsToThousandsOrTenthsOfMillions) {
    const struct {
        double pounds;
        QString text;
    } cases[] = {{0, u"GBP 0"_s},          {950, u"GBP 950"_s},          {845200, u"GBP 845k"_s},
                 {999999, u"GBP 1000k"_s}, {1000000, u"GBP 1.0m"_s}, {2400000, u"GBP 2.4m"_s}};
    QList<PreconstructionProgrammeRow> rows;
    for (const auto& c : cases) {
        EXPECT_EQ(Service::programmePdfMoney(c.pounds), c.text) << c.pounds;
        rows.append(tender(int(rows.size()) + 1));
        rows.last().tenderValue = c.pounds;
    }
    const QString text = pageText(build(rows), 1);
    for (const auto& c : cases) {
        // The estimator's column follows the value's, so adding the name ties the match to the end
        // of the cell and a longer amount cannot pass for a shorter one.
        EXPECT_TRUE(text.contains(c.text + u" Ann Lee"_s)) << c.text.toStdString();
    }
}

TEST_F(PreconstructionProgrammePdfTest, anEmptyOrBrokenLogoPrintsTheCompanyName) {
    // No bytes and bytes that are no image both have to fall back to the name instead of failing
    // the build or leaving a gap.
    for (const QByteArray& logo : {QByteArray(), QByteArray("not an image")}) {
        const QByteArray pdf = build({tender(1)}, logo);
        EXPECT_TRUE(pageText(pdf, 1).contains(u"Harbour Build"_s)) << logo.toStdString();
    }
    // With an image that can be read the picture takes the name's place, so the name must be gone
    // from the page text.
    QImage image(184, 84, QImage::Format_RGB32);
    image.fill(QColor(0x1F, 0x3A, 0x60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const QByteArray pdf = build({tender(1)}, png);
    keep(pdf, u"programme-with-logo"_s);
    EXPECT_FALSE(pageText(pdf, 1).contains(u"Harbour Build"_s));
}

// Start and handover dates print whole in their columns and a long company name whole in place of
// the logo; no word of the page runs off it, over another or cut short.
TEST_F(PreconstructionProgrammePdfTest, datesAndALongCompanyNamePrintWholeInTheirPlaces) {
    QList<PreconstructionProgrammeRow> rows{tender(1), tender(2)};
    rows[0].proposedStartDate = QDate(2027, 6, 7);
    rows[0].proposedHandoverDate = QDate(2027, 12, 24);
    rows[1].proposedStartDate = QDate(2027, 10, 28);
    rows[1].proposedHandoverDate = QDate(2028, 8, 30);
    const QString company = u"Whitlow Partnership Construction Services"_s;
    Service service;
    const QByteArray pdf =
        async::runToCompletion(service.build(std::nullopt, company, rows, kWindowMonday), std::chrono::seconds(60));
    keep(pdf, u"programme-long-company-name"_s);
    // The option makes cut text count as a fault too, so a date or name that is clipped to its
    // column fails here.
    const QStringList faults = corvane::testing::pdfTextFitFaults(pdf, {.cutTextIsAFault = true});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QStringList words;
    // Dates are looked up among single words: one broken over two lines would give two words and
    // be missed. The company name is searched in the joined words, so it may wrap as long as its
    // words follow each other.
    for (const corvane::testing::PrintedPage& page : corvane::testing::printedPages(pdf)) {
        for (const corvane::testing::PrintedWord& word : page.words) {
            words << word.text;
        }
    }
    for (const QString& date : {u"07/06/27"_s, u"24/12/27"_s, u"28/10/27"_s, u"30/08/28"_s}) {
        EXPECT_TRUE(words.contains(date)) << date.toStdString() << "\n" << words.join(u' ').toStdString();
    }
    EXPECT_TRUE(words.join(u' ').contains(company)) << words.join(u' ').toStdString();
}

// Rows are kept per spelling after trimming, but tenders are matched to a row without regard to
// case. The two spellings therefore give two rows, and each counts both tenders. A missing and a
// blank estimator both go to the unallocated row.
TEST_F(PreconstructionProgrammePdfTest, namesDifferingInCaseAreTwoRowsCountingBoth) {
    const QByteArray pdf =
        build({tender(1, u"ann lee"_s), tender(2, u" Ann Lee "_s), tender(3, std::nullopt), tender(4, u"  "_s)});
    keep(pdf, u"programme-case-names"_s);
    const QString text = pageText(pdf, 1);
    // Returns on 21 and 22 March count in the first week; on 23 and 24 March (no estimator, a
    // blank one) in two.
    expectTextsInOrder({text}, {u"Ann Lee 2 0 0 0 0 0 0 0 0 0"_s, u"ann lee 2 0 0 0 0 0 0 0 0 0"_s,
                                u"Unallocated 2 2 0 0 0 0 0 0 0 0"_s});
    // Names are trimmed and ordered by character code, so the capital B comes before a and b.
    EXPECT_EQ(Service::estimatorNames({tender(1, u"b"_s), tender(2, u"B"_s), tender(3, u" a"_s)}),
              QStringList({u"B"_s, u"a"_s, u"b"_s}));
}

TEST_F(PreconstructionProgrammePdfTest, thirtyEstimatorsLeaveRoomForFewerTendersButPrintEveryOne) {
    QList<PreconstructionProgrammeRow> rows;
    for (int number = 1; number <= 20; ++number) {
        rows.append(tender(number, u"Estimator %1"_s.arg(number, 2, 10, QLatin1Char('0'))));
    }
    // These ten add estimators to the workload table without adding to its counts. Their early
    // return date also places them ahead of the other twenty in return order.
    for (int number = 21; number <= 30; ++number) {
        PreconstructionProgrammeRow closedOut = tender(number, u"Estimator %1"_s.arg(number, 2, 10, QLatin1Char('0')));
        closedOut.tenderReturnAt = QDateTime(QDate(2026, 1, 5), QTime(12, 0)); // before the window: no bar
        rows.append(closedOut);
    }
    const QByteArray pdf = build(rows);
    keep(pdf, u"programme-thirty-estimators"_s);
    const int pages = pdfPageCount(pdf);
    // At eleven tenders a page thirty would fill exactly three pages, so a fourth page proves that
    // the tall workload table has lowered the number per page.
    ASSERT_GT(pages, 3) << "thirty workload rows leave room for fewer than eleven tenders";
    QString all;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pageText(pdf, page);
        EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(page).arg(pages)));
        EXPECT_TRUE(text.contains(u"Estimator 30"_s)) << "the whole workload table on page " << page;
        EXPECT_TRUE(text.contains(u"Tender durations run backwards"_s)) << page;
        all += text;
    }
    for (int number = 1; number <= 30; ++number) {
        // A count of exactly one over all pages catches both a tender lost at a page break and one
        // printed twice. The space after the number makes the whole number match.
        EXPECT_EQ(all.count(u"Tender %1 "_s.arg(number, 2, 10, QLatin1Char('0'))), 1) << number;
    }
}

TEST(PreconstructionProgrammeBars, barsLieOnWholeDaysOfTheSeventyDayWindow) {
    // British clocks change on 29 March 2026, inside this window. In UTC every day has 24 hours,
    // which leaves only the day arithmetic to be tested.
    const corvane::testing::ZoneScope utc("UTC");
    const QDateTime monday(QDate(2026, 3, 16), QTime(0, 0));
    const double day = 580.0 / 70;
    const auto at = [&](int days, int hour = 0) { return QDateTime(monday.date().addDays(days), QTime(hour, 0)); };
    // The strip is 580 wide for 70 days, about 8.29 a day. A bar covers its first and last day
    // whole: day 7 from 09:00 to 17:00 starts at 58 and is one day wide. A bar reaching over an
    // edge is cut there, so days 60 to 90 keep ten days, and one without a day in the window has
    // no span.
    const struct {
        const char* name;
        QDateTime start;
        QDateTime end;
        std::optional<Service::BarSpan> span;
    } cases[] = {
        {"whole strip", at(-30), at(100), Service::BarSpan{0, 580}},
        {"one day", at(7, 9), at(7, 17), Service::BarSpan{7 * day, day}},
        {"starts before", at(-3), at(6, 12), Service::BarSpan{0, 7 * day}},
        {"ends after", at(60), at(90), Service::BarSpan{60 * day, 10 * day}},
        {"last day only", at(69), at(80), Service::BarSpan{69 * day, day}},
        // As in the week test: a start after the last Sunday's first moment misses the window.
        {"last Sunday at noon", at(69, 12), at(80), std::nullopt},
        {"ends before", at(-20), at(-1, 23), std::nullopt},
        {"starts after", at(70), at(80), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Service::BarSpan> span = Service::barSpan(c.start, c.end, monday);
        // Stops the test on a mismatch, so the expected span is only read below when there is one.
        ASSERT_EQ(span.has_value(), c.span.has_value()) << c.name;
        if (span) {
            EXPECT_NEAR(span->left, c.span->left, 1e-9) << c.name;
            EXPECT_NEAR(span->width, c.span->width, 1e-9) << c.name;
        }
    }
    // On a strip 70 wide a day takes one unit, yet the result is 2: a bar is never drawn narrower
    // than that.
    const std::optional<Service::BarSpan> narrow = Service::barSpan(at(7, 9), at(7, 10), monday, 70);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->width, 2);
}

TEST_F(PreconstructionProgrammePdfTest, previewOffersTodaysFileAndReturnsTheBytesWhenCancelled) {
    testing::InstalledDialogs restore;
    auto saves = testing::FakeFileSaveDialog::install();
    QTemporaryDir folder;
    const QString target = folder.filePath(u"programme.pdf"_s);
    // The answers are used up in turn: the first preview is given a path to save to, the second is
    // cancelled.
    saves->answer(target);
    saves->answer(std::nullopt);
    Service service;
    const QByteArray written = async::runToCompletion(
        service.preview(std::nullopt, u"Harbour Build Ltd"_s, {tender(1)}, kWindowMonday), std::chrono::seconds(60));
    ASSERT_EQ(saves->requests().size(), 1u);
    // The file name carries the clock's today, 5 March, not the Monday the programme starts from.
    EXPECT_EQ(saves->requests()[0].suggestedName, u"preconstruction-master-programme-2026-03-05.pdf"_s);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);

    const QByteArray cancelled = async::runToCompletion(
        service.preview(std::nullopt, u"Harbour Build Ltd"_s, {}, kWindowMonday), std::chrono::seconds(60));
    // Cancelling the dialog is no error: the caller still gets the finished document, here one
    // without tenders.
    EXPECT_TRUE(cancelled.startsWith("%PDF-"));
    EXPECT_EQ(saves->requests().size(), 2u);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
