// The weather report PDF of a fixture project, read back as a person or another program reads
// the file: qpdf's structure check, pdftotext's text and the rendered pages.
#include "features/reports/data/weather_report_pdf_service.h"

#include "features/actions/presentation/pdf/record_pdf_reading.h"
#include "features/programme/domain/programme_working_calendar.h"
#include "features/programme/title_defaults/programme_title_defaults.h"
#include "features/projects/domain/project.h"
#include "support/screenshot.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPdfDocument>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::pdfImageSizes;
using corvane::testing::pdfReadingText;
using corvane::testing::popplerOutput;
using corvane::testing::renderedPdfPage;

namespace {
namespace CORVANE_UNIT_ID {

// The report is built for this project id. It is also the default owner of a fixture day, so a day
// reaches the report unless a test gives it another id.
const QString kProjectId = QStringLiteral("project-1");

// The result is unpacked without a check, so the text has to be a date that parses.
DateTime weatherPdfDate(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The padded address and client name and the job number of blanks alone are deliberate. The tests
// expect a blank job number to print no "Job " label at all, rather than a label with nothing
// after it.
projects::Project riversideFlats() {
    projects::Project project;
    project.id = kProjectId;
    project.projectName = QStringLiteral("Riverside Flats, Block B");
    project.siteAddress = QStringLiteral("  12 Riverside Way, Leeds LS1 4AB ");
    project.jobNumber = QStringLiteral("  ");
    project.clientName = QStringLiteral(" Riverside Homes ");
    return project;
}

// The defaults stay clear of all three limits that weatherPdf passes: a gust of 15 is under 23 mph
// and a low of 4.0 is above 3 C. A day is therefore highlighted only when a test changes it. A
// rainfall of std::nullopt stands for a day with no rain reading, which is different from 0 mm.
project_weather::ProjectWeatherDay weatherPdfDay(const QDate& date, std::optional<double> rainfall, const QString& project = kProjectId) {
    project_weather::ProjectWeatherDay day;
    day.id = date.toString(Qt::ISODate);
    day.projectId = project;
    day.weatherDate = DateTime::fromDate(date);
    day.rainfallMm = rainfall;
    day.temperatureMinC = 4.0;
    day.temperatureMaxC = 11.5;
    day.windSpeedMph = 9;
    day.windGustMph = 15;
    day.conditions = QStringLiteral("Partly cloudy");
    day.sourceName = QStringLiteral("Fixture Weather Service");
    return day;
}

// A seven-day week with Sunday 3 March 2024 shut for a crane lift.
programme::ProgrammeWorkingCalendar craneLiftCalendar() {
    // The range starts and ends on the same date, so it closes that one day. The name in it is the
    // reason printed in the row for the day.
    return programme::ProgrammeWorkingCalendar(7, true, {}, {{QDate(2024, 3, 3), QDate(2024, 3, 3), QStringLiteral(" Crane lift ")}});
}

// 1 March to 9 April 2024, one day each: a non-working Sunday of 25 mm, a gust-only working day,
// one date stored twice (the later record wins) and a day of another project.
QList<project_weather::ProjectWeatherDay> fortyDays() {
    QList<project_weather::ProjectWeatherDay> days;
    // The end date is included: 31 days of March and 9 of April give 40 records. Index n holds
    // March n + 1, which the edits below rely on.
    for (QDate date(2024, 3, 1); date <= QDate(2024, 4, 9); date = date.addDays(1)) {
        days.append(weatherPdfDay(date, 0.4));
    }
    days[2].rainfallMm = 25;       // Sunday 3 March
    days[2].conditions = QStringLiteral("Heavy rain");
    days[4].windGustMph = 31;      // Tuesday 5 March
    days[4].conditions = QStringLiteral("Gusty");
    days[4].notes = QStringLiteral("Crane stood down at 11:00");
    // This is the one record with a creation time, and it supplies the expected "Recorded:
    // 05/03/2024 07:30". London is on GMT in early March, so the UTC time and the printed time
    // agree.
    days[4].createdAt = weatherPdfDate("2024-03-05T07:30:00Z");
    project_weather::ProjectWeatherDay replaced = weatherPdfDay(QDate(2024, 3, 6), 0.4);
    replaced.conditions = QStringLiteral("Stored first");
    days[5].conditions = QStringLiteral("Stored again");
    // Prepending moves each index up by one, so it has to follow the edits by index above.
    days.prepend(replaced); // unstamped: the later record in the list wins
    // 80 mm is far above the other rainfall values, so a leak from the other project would show in
    // the text as "80.0 mm".
    days.append(weatherPdfDay(QDate(2024, 3, 7), 80, QStringLiteral("other-project")));
    return days;
}

QByteArray weatherPdf(const QList<project_weather::ProjectWeatherDay>& days, const char* from, const char* to,
                      const programme::ProgrammeTitleDefaults& defaults = {},
                      const programme::ProgrammeWorkingCalendar& calendar = programme::ProgrammeWorkingCalendar::defaultCalendar()) {
    // The three numbers are the limits the report prints back as "3.0 mm", "3 C or below" and "23
    // mph".
    return WeatherReportPdfService::build(weatherPdfDate(from), weatherPdfDate(to), defaults, riversideFlats(), days, 3, 3, 23, calendar);
}

int pageCount(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Declared after the buffer so that it is destroyed first, while the device it loads from
    // still exists. If loading fails the count is 0, which fails the comparison in the test.
    QPdfDocument document;
    document.load(&buffer);
    return document.pageCount();
}

// The text with each run of blanks and line ends as one space, as a reader follows it.
QString readingText(const QByteArray& bytes) { return pdfReadingText(bytes).simplified(); }

// Looks for one exact match, so a flat fill is found but a blended edge pixel is not. The mask
// drops the alpha byte from both sides. Reading a line as QRgb needs an image with 32 bits per
// pixel.
bool hasPixel(const QImage& page, QRgb colour) {
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                return true;
            }
        }
    }
    return false;
}

class WeatherReportPdfTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the zone is set before the body
    // runs. It matters because the period dates are given without an offset.
    const corvane::testing::ZoneScope london{"Europe/London"};
};

TEST_F(WeatherReportPdfTest, fortyDaysRunOverTwoPagesWithTheirTilesAndOneHeading) {
    // The period ends at 18:00 on its last day, and 9 April must still count as a whole day to
    // reach 40 of 40.
    const QByteArray bytes = weatherPdf(fortyDays(), "2024-03-01", "2024-04-09T18:00:00", {}, craneLiftCalendar());
    // Starts at -1 so that a tool that never reports an exit code cannot pass as 0. qpdf returns 0
    // only when it has neither errors nor warnings.
    int checked = -1;
    popplerOutput(QStringLiteral("qpdf"), {QStringLiteral("--check")}, bytes, &checked);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(pageCount(bytes), 2);
    const QString text = readingText(bytes);
    // Each phrase must appear unbroken in reading order, so "Crane lift Heavy rain" also proves
    // that the closing reason stands directly before the conditions of the same row.
    for (const char* expected : {
             "Weather and Rainfall Report Riverside Flats, Block B", "12 Riverside Way, Leeds LS1 4AB",
             "Client: Riverside Homes", "01 Mar 2024 - 09 Apr 2024", "3.0 mm", "23 mph", "3 C or below", "40 of 40 days",
             // 38 days of 0.4 mm, the Sunday's 25 mm (counted though non-working) and the replaced record's 0.4 mm.
             "40.6 mm", "4.0 C", "31.0 mph", "Crane lift Heavy rain", "Gusty Site note: Crane stood down at 11:00",
             "Stored again", "Recorded: 05/03/2024 07:30", "The report contains 40 recorded days across a 40-day selected period.",
             "Weather data sources: Fixture Weather Service", "Page 1 of 2", "Page 2 of 2"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // The title defaults are empty here, so the company name falls back to "Corvane".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Corvane Issued "))) << text.left(80).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Stored first")));
    // Neither the replaced record for 6 March nor the other project's day may leave a trace.
    EXPECT_FALSE(text.contains(QStringLiteral("80.0 mm")));
    EXPECT_FALSE(text.contains(QStringLiteral("Job ")));
    // The heading row stands once, above the first row only.
    EXPECT_EQ(text.count(QStringLiteral("Wind / peak gust")), 1);
    // Counts: only the gust day reaches a threshold; the Sunday's rain counts nowhere.
    EXPECT_TRUE(text.contains(
        QStringLiteral("Rainfall threshold days Wind threshold days Cold/frost threshold days Total days highlighted red 0 1 0 1")));

    const QImage first = renderedPdfPage(bytes, 0, 1.5);
    const QImage second = renderedPdfPage(bytes, 1, 1.5);
    // The 31 mph gust on 5 March passes the 23 mph limit, and its row falls on the first page.
    EXPECT_TRUE(hasPixel(first, qRgb(0xFF, 0xE4, 0xE6))) << "the gust day's row is highlighted";
    EXPECT_TRUE(hasPixel(first, qRgb(0xB0, 0xBE, 0xC5))) << "non-working rows are grey";
    // The pages and the PDF are kept for viewing by eye, and no expectation reads them. The names
    // are fixed, so each run overwrites the last one's files.
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR", QDir::tempPath());
    first.save(QDir(folder).filePath(QStringLiteral("weather-report-pdf-page-1.png")));
    second.save(QDir(folder).filePath(QStringLiteral("weather-report-pdf-page-2.png")));
    QFile file(QDir(folder).filePath(QStringLiteral("weather-report.pdf")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

TEST_F(WeatherReportPdfTest, aPeriodWithoutRecordsShowsTheEmptyPanelAndNotRecordedValues) {
    const QByteArray bytes = weatherPdf({}, "2024-03-01", "2024-03-31");
    const QString text = readingText(bytes);
    // With no records the rainfall total is still a number, 0.0 mm, while the lowest temperature
    // and peak wind have no value to show and read "Not recorded".
    for (const char* expected :
         {"0 of 31 days", "No weather records are available for the selected dates.", "Weather data source not recorded",
          "Lowest recorded temperature Peak recorded wind / gust 0 of 31 days 0.0 mm Not recorded Not recorded",
          "The report contains 0 recorded days across a 31-day selected period.", "Page 1 of 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    // The empty panel replaces the table, so its heading row must be gone too.
    EXPECT_FALSE(text.contains(QStringLiteral("Wind / peak gust")));

    // A record without a rainfall value still counts as a recorded day. The same start and end
    // date make a period of 1 day, and both counts take the singular.
    const QByteArray one = weatherPdf({weatherPdfDay(QDate(2024, 3, 4), std::nullopt)}, "2024-03-04", "2024-03-04");
    EXPECT_TRUE(readingText(one).contains(QStringLiteral("The report contains 1 recorded day across a 1-day selected period.")));
}

TEST_F(WeatherReportPdfTest, aLogoThatDoesNotDecodeIsLeftOutAndABlankCompanyReadsCorvane) {
    programme::ProgrammeTitleDefaults broken;
    broken.companyName = QStringLiteral("   ");
    // The text is valid base64, so decoding it succeeds and the failure comes only when the bytes
    // are read as a picture.
    broken.companyLogoBase64 = QString::fromLatin1(QByteArray("not a picture at all").toBase64());
    const QByteArray withoutLogo = weatherPdf({}, "2024-03-01", "2024-03-02", broken);
    // A bad logo must not stop the report: a PDF still comes out, with no image in it.
    EXPECT_TRUE(withoutLogo.startsWith("%PDF-"));
    EXPECT_TRUE(pdfImageSizes(withoutLogo).isEmpty());
    EXPECT_TRUE(readingText(withoutLogo).startsWith(QStringLiteral("Corvane Issued ")));

    QImage picture(60, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray png;
    // The buffer writes into png, which therefore holds the encoded picture once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    programme::ProgrammeTitleDefaults branded;
    branded.companyName = QStringLiteral("Harbour Build Ltd");
    branded.companyLogoBase64 = QString::fromLatin1(png.toBase64());
    const QByteArray withLogo = weatherPdf({}, "2024-03-01", "2024-03-02", branded);
    // The same reading finds exactly one image here, which shows that the empty list above means a
    // missing logo and not a reader that sees no images.
    EXPECT_EQ(pdfImageSizes(withLogo).size(), 1);
    EXPECT_TRUE(readingText(withLogo).startsWith(QStringLiteral("Harbour Build Ltd Issued ")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
