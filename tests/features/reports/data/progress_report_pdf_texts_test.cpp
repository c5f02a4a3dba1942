// The rules by which the client progress report words and colours what it prints.
#include "features/reports/data/progress_report_pdf_blocks.h"
#include "features/reports/data/progress_report_pdf_texts.h"
#include "progress_report_pdf_fixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::progress_pdf;
using namespace corvane::reports::testing;

namespace {
namespace CORVANE_UNIT_ID {

// The change is applied to the plain fields before the pack is made, so anything the pack works
// out from them already reflects it.
ProgressReportPack packWith(const std::function<void(ProgressReportPackFields&)>& change) {
    ProgressReportPackFields fields = minimalProgressFields();
    change(fields);
    return ProgressReportPack(fields);
}

TEST(ProgressReportPdfTexts, longCellTextsAreCutIntoChunksOfAtMost280) {
    // An empty text still gives one chunk, so its cell takes part in the row like any other.
    EXPECT_EQ(pdfTextChunks(QString()), QStringList{QString()});
    const QString noSpace(281, u'x');
    EXPECT_EQ(pdfTextChunks(noSpace), (QStringList{QString(280, u'x'), QStringLiteral("x")}));
    // The only space lies before position 140: cut hard at 280.
    const QString earlySpace = QString(100, u'a') + u' ' + QString(300, u'b');
    // 401 characters with the space at position 100 give chunks of 280 and 121, and the space
    // stays inside the first. Cutting at so early a space would leave a chunk of only 100.
    const QStringList early = pdfTextChunks(earlySpace);
    ASSERT_EQ(early.size(), 2);
    EXPECT_EQ(early[0], earlySpace.left(280));
    EXPECT_EQ(early[1], earlySpace.mid(280));
    // A space from 140 on: cut there, without the blanks either side.
    const QString lateSpace = QString(200, u'a') + QStringLiteral("   ") + QString(150, u'b');
    // 353 characters, of which the three blanks at 200 to 202 disappear completely: they end up
    // neither at the end of the first chunk nor at the start of the second.
    EXPECT_EQ(pdfTextChunks(lateSpace), (QStringList{QString(200, u'a'), QString(150, u'b')}));
    // One blank, 278 letters and one blank make exactly 280. Trimming belongs to cutting, so a
    // text that fits keeps its outer blanks.
    const QString exact = QStringLiteral(" ") + QString(278, u'c') + QStringLiteral(" ");
    EXPECT_EQ(pdfTextChunks(exact), QStringList{exact}) << "exactly 280 characters stay one untrimmed chunk";
}

TEST(ProgressReportPdfTexts, rowsShareTheirLogicalRowsBackgroundGreyOverRed) {
    // Row 2 is in both sets and comes out grey, while row 3 is only in the red one. Rows 0 and 1
    // are in neither and show the alternating white and pale stripe.
    const QSet<int> grey{2};
    const QSet<int> red{2, 3};
    EXPECT_EQ(rowBackground(0, grey, red), QColor(Qt::white));
    EXPECT_EQ(rowBackground(1, grey, red), QColor(QStringLiteral("#F8FAFC")));
    EXPECT_EQ(rowBackground(2, grey, red), QColor(QStringLiteral("#E2E8F0")));
    EXPECT_EQ(rowBackground(3, grey, red), QColor(QStringLiteral("#FEE2E2")));
    // The first logical row splits in two because of its 281 characters, so two logical rows give
    // three physical ones. Both halves keep source index 0, which lets them share one background;
    // counting physical rows would colour the second half as the next row.
    const std::vector<PhysicalRow> rows = physicalRows({{QStringLiteral("a"), QString(281, u'x')}, {QStringLiteral("b"), QStringLiteral("c")}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sourceIndex, 0);
    EXPECT_EQ(rows[1].sourceIndex, 0);
    // The short cell has no text left for the second half and is filled with an empty string, so
    // each cell stays in its own column.
    EXPECT_EQ(rows[1].cells, (QStringList{QString(), QStringLiteral("x")}));
    EXPECT_EQ(rows[2].sourceIndex, 1);
}

TEST(ProgressReportPdfTexts, numbersReadWithTheirSignsAndUnits) {
    // Positive values get a plus sign, and zero has no sign at all.
    const std::pair<int, const char*> percents[] = {{4, "+4%"}, {1, "+1%"}, {0, "0%"}, {-4, "-4%"}};
    for (const auto& [value, expected] : percents) {
        EXPECT_EQ(signedPercent(value), QString::fromLatin1(expected)) << value;
    }
    // Whole values print without a decimal and others with one. 2.25 is exact in binary and so a
    // true tie, which goes up to 2.3 and not to the even 2.2.
    const std::pair<double, const char*> millimetres[] = {{3, "3mm"}, {2.5, "2.5mm"}, {0, "0mm"}, {2.25, "2.3mm"}};
    for (const auto& [value, expected] : millimetres) {
        EXPECT_EQ(formatMm(value), QString::fromLatin1(expected)) << value;
    }
}

TEST(ProgressReportPdfTexts, weatherCellsShowWhatWasRecorded) {
    struct Case {
        const char* name;
        std::optional<double> rain, low, high, wind, gust;
        std::optional<QString> conditions;
        bool nonWorking;
        const char* temperature;
        const char* windText;
        const char* status;
    };
    // The limits come from the minimal fields: rain 3, wind 23, cold 3. Reaching a limit is
    // enough, as rain of 3.0 and a gust of 23 show, and several reasons are joined with a comma. A
    // non-working day reports only that, even with 20 mm of rain. Blank conditions count as
    // nothing recorded and give Pending, while Overcast alone is a record and gives Below
    // thresholds.
    const Case cases[] = {
        {"rain at the threshold", 3.0, 4, 8.5, 10, 15, std::nullopt, false, "4.0-8.5 C", "10 / 15 mph", "Rain"},
        {"a minimum at the cold threshold", 0, 2, 8.5, 10, 15, std::nullopt, false, "2.0-8.5 C", "10 / 15 mph", "Cold/frost"},
        {"rain and a gust at the thresholds", 3.0, 5, 9, 10, 23, std::nullopt, false, "5.0-9.0 C", "10 / 23 mph", "Rain, Wind"},
        {"non-working day of heavy rain", 20, std::nullopt, 7, 18, std::nullopt, std::nullopt, true, "Max 7.0 C", "18 / - mph",
         "Non-working day"},
        {"nothing recorded", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("  "), false, "-", "-",
         "Pending"},
        {"only conditions", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Overcast"), false, "-",
         "-", "Below thresholds"},
        {"frost", 0, -1, std::nullopt, std::nullopt, 4, std::nullopt, false, "Min -1.0 C", "- / 4 mph", "Cold/frost"},
    };
    // Needed only for its thresholds; the day is passed to weatherStatus on its own and is not
    // part of the pack.
    const ProgressReportPack pack = packWith([](ProgressReportPackFields&) {});
    for (const Case& row : cases) {
        ProgressReportWeatherDay day;
        day.rainfallMm = row.rain;
        day.temperatureMinC = row.low;
        day.temperatureMaxC = row.high;
        day.windSpeedMph = row.wind;
        day.windGustMph = row.gust;
        day.conditions = row.conditions;
        day.isNonWorkingDay = row.nonWorking;
        EXPECT_EQ(weatherTemperature(day), QString::fromUtf8(row.temperature)) << row.name;
        EXPECT_EQ(weatherWind(day), QString::fromUtf8(row.windText)) << row.name;
        EXPECT_EQ(weatherStatus(day, pack), QString::fromUtf8(row.status)) << row.name;
    }
}

TEST(ProgressReportPdfTexts, theIssuerIsTheFirstNameThatIsNotTheProductsOwn) {
    struct Case {
        std::optional<QString> company;
        QString preparedBy;
        const char* issuer;
    };
    // Names are trimmed and compared with the product's without regard to case. A company called
    // CORVANE gives way to Site Team, but with a blank preparer the given spelling, corvane, is
    // kept. Only when neither name is there does the product's own spelling appear.
    const Case cases[] = {
        {QStringLiteral("  CORVANE "), QStringLiteral("Site Team"), "Site Team"},
        {QStringLiteral("corvane"), QStringLiteral("  "), "corvane"},
        {std::nullopt, QString(), "Corvane"},
        {QStringLiteral(" Northgate Build "), QStringLiteral("Site Team"), "Northgate Build"},
    };
    for (const Case& row : cases) {
        const ProgressReportPack pack = packWith([&row](ProgressReportPackFields& fields) {
            fields.companyName = row.company;
            fields.preparedBy = row.preparedBy;
        });
        EXPECT_EQ(issuerName(pack), QString::fromUtf8(row.issuer)) << row.issuer;
    }
}

TEST(ProgressReportPdfTexts, coverListsNameFourTasksAndCountTheRest) {
    QList<programme::ProgrammeTask> tasks;
    // The first name has blanks around it to show that names are trimmed before they are joined.
    for (const char* name : {" Groundworks ", "Frame", "Roof", "Windows", "Render", "Fit-out"}) {
        tasks.append(progressPdfTask(QString::fromLatin1(name), QDate(2026, 3, 1), QDate(2026, 3, 9), 10));
    }
    // Six tasks give four names and a count of the other two.
    EXPECT_EQ(coverTaskList(tasks), QStringLiteral("Groundworks, Frame, Roof, Windows and 2 more."));
    // Exactly four tasks are all named, so no count follows, and the full stop that goes with the
    // count is absent too.
    EXPECT_EQ(coverTaskList(tasks.mid(0, 4)), QStringLiteral("Groundworks, Frame, Roof, Windows"));
    EXPECT_EQ(coverTaskList({}), QStringLiteral("None recorded for this period."));
}

TEST(ProgressReportPdfTexts, overdueAndWeatherSentencesCountInWords) {
    EXPECT_EQ(overdueSentence(1), QStringLiteral("1 overdue activity require review."));
    EXPECT_EQ(overdueSentence(3), QStringLiteral("3 overdue activities require review."));
    // Zero has a sentence of its own and does not read as a count of 0 activities.
    EXPECT_EQ(overdueSentence(0), QStringLiteral("No overdue programme activities currently recorded."));
    // The pack has no weather days at all. That is worded differently from days that are there but
    // below the limits, which the last check covers.
    EXPECT_EQ(weatherSentence(packWith([](ProgressReportPackFields&) {})),
              QStringLiteral("Weather feed pending; source-backed weather evidence is not yet available."));
    const auto dayOf = [](std::optional<double> rain) {
        ProgressReportWeatherDay day;
        day.date = QDate(2026, 3, 3);
        day.rainfallMm = rain;
        return day;
    };
    // 5 mm is over the limit of 3, so the one day is highlighted and the noun is singular.
    EXPECT_EQ(weatherSentence(packWith([&](ProgressReportPackFields& fields) { fields.weatherDays = {dayOf(5)}; })),
              QStringLiteral("1 weather day highlighted in red during the selected period."));
    // The day is recorded but 0.2 mm highlights nothing, so the sentence counts 0 days and does
    // not call the feed pending.
    EXPECT_EQ(weatherSentence(packWith([&](ProgressReportPackFields& fields) { fields.weatherDays = {dayOf(0.2)}; })),
              QStringLiteral("0 weather days highlighted in red during the selected period."));
}

TEST(ProgressReportPdfTexts, positionReadsAheadBehindOnPlanOrPreStart) {
    // Planned progress comes from the programme at the end date; actual from the rows' own percentages.
    const auto packAt = [](int actual, std::optional<QDate> start) {
        return packWith([&](ProgressReportPackFields& fields) {
            fields.tasks = {progressPdfTask(QStringLiteral("Frame"), QDate(2026, 3, 1), QDate(2026, 3, 29), actual)};
            fields.projectStartDate = start;
        });
    };
    const ProgressReportPack onPlan = packAt(50, std::nullopt);
    // The planned figure is read from the pack and the cases are set relative to it, so they hold
    // without repeating the planning calculation. The period ends about halfway through the task,
    // which leaves room for 4 above and 7 below within 0 to 100.
    const int planned = onPlan.plannedProgress();
    struct Case {
        int actual;
        std::optional<QDate> start;
        QString signal;
        QString metric;
        bool red;
    };
    // The last two cases have the same shortfall of 7. A start date of 1 April, after the period's
    // end, turns the second into Pre-start and takes away the red.
    const Case cases[] = {
        {planned, std::nullopt, QStringLiteral("On plan"), QStringLiteral("0%"), false},
        {planned + 4, std::nullopt, QStringLiteral("+4% ahead"), QStringLiteral("+4%"), false},
        {planned - 7, std::nullopt, QStringLiteral("7% behind"), QStringLiteral("-7%"), true},
        {planned - 7, QDate(2026, 4, 1), QStringLiteral("Pre-start"), QStringLiteral("Pre-start"), false},
    };
    for (const Case& row : cases) {
        const ProgressReportPack pack = packAt(row.actual, row.start);
        // Set to false afresh for each case, so a red result from the case before cannot carry
        // over.
        bool red = false;
        EXPECT_EQ(positionSignal(pack), row.signal) << row.actual;
        EXPECT_EQ(positionMetric(pack, &red), row.metric) << row.actual;
        EXPECT_EQ(red, row.red) << row.actual;
    }
}

TEST(ProgressReportPdfTexts, fileNamesKeepOnlySafeCharactersOfTheReference) {
    // A run of other characters becomes one hyphen, with none left at either end: in the second
    // case the blank and bracket give one, and the closing bracket gives nothing. When nothing
    // usable remains, progress-report fills in. Dots are kept but slashes are not, so the last
    // case yields a single file name and no path.
    const std::pair<const char*, const char*> cases[] = {
        {"  Rev/07 Week 3 ", "corvane-progress-report-Rev-07-Week-3.pdf"},
        {"PR-012 (client)", "corvane-progress-report-PR-012-client.pdf"},
        {" / -- | ", "corvane-progress-report-progress-report.pdf"},
        {"", "corvane-progress-report-progress-report.pdf"},
        {"../../etc/passwd", "corvane-progress-report-..-..-etc-passwd.pdf"},
    };
    for (const auto& [reference, expected] : cases) {
        EXPECT_EQ(progressReportFileName(QString::fromUtf8(reference)), QString::fromUtf8(expected)) << reference;
    }
}

TEST(ProgressReportPdfTexts, theCoverAddressDropsOnlyAWholeRepeatedProjectName) {
    struct Case {
        const char* name;
        std::optional<QString> address;
        std::optional<QString> shown;
    };
    // The name is dropped together with the separator after it, whether a dash, a comma or a
    // blank. Millbrook Road stays whole because Mill is only part of its first word. An address
    // that is nothing but the name, in any case and with outer blanks, leaves no address at all,
    // and an empty name removes nothing.
    const Case cases[] = {
        {"Riverside Court", QStringLiteral("Riverside Court - 4 Mill Lane"), QStringLiteral("4 Mill Lane")},
        {"Riverside Court", QStringLiteral(" riverside court "), std::nullopt},
        {"Mill", QStringLiteral("Millbrook Road"), QStringLiteral("Millbrook Road")},
        {"Mill", QStringLiteral("Mill, Brook Road"), QStringLiteral("Brook Road")},
        {"Mill", QStringLiteral("Mill Lane"), QStringLiteral("Lane")},
        {"", QStringLiteral("4 Mill Lane"), QStringLiteral("4 Mill Lane")},
        {"Riverside Court", std::nullopt, std::nullopt},
    };
    for (const Case& row : cases) {
        projects::Project project;
        project.projectName = QString::fromUtf8(row.name);
        project.siteAddress = row.address;
        EXPECT_EQ(headingSiteAddress(project), row.shown) << row.name << " / " << row.address.value_or(QString()).toStdString();
    }
}

TEST(ProgressReportPdfTexts, itemCellsFallBackToTheirPlaceholders) {
    ProgressReportTextItem item = progressPdfItem(QStringLiteral("RFI-1"), QStringLiteral("Sizes"), QDate(2026, 3, 14));
    // Days are counted from the due date of 14 March, so the 15th is one day late. On the due date
    // itself the cell shows a dash, as it does for an item without one.
    EXPECT_EQ(overdueCell(item, QDate(2026, 3, 15)), QStringLiteral("1 day"));
    EXPECT_EQ(overdueCell(item, QDate(2026, 3, 16)), QStringLiteral("2 days"));
    EXPECT_EQ(overdueCell(item, QDate(2026, 3, 14)), QStringLiteral("-"));
    EXPECT_EQ(overdueCell(progressPdfItem(QStringLiteral("A"), QStringLiteral("B")), QDate(2026, 3, 14)), QStringLiteral("-"));
    item.notes = QStringLiteral(" Needs the architect ");
    // With no programme risk set at all, the notes stand in for it, trimmed.
    EXPECT_EQ(handoverRisk(item), QStringLiteral("Needs the architect"));
    item.programmeRisk = QStringLiteral("  ");
    EXPECT_EQ(handoverRisk(item), QStringLiteral("To be reviewed")) << "a blank risk is not replaced by the notes";
    // Each part is trimmed and a blank one dropped, so the empty line between the parts appears
    // only when both have text.
    EXPECT_EQ(joinReportComments(QStringLiteral("  "), QStringLiteral(" Carried ")), QStringLiteral("Carried"));
    EXPECT_EQ(joinReportComments(QStringLiteral("Past"), QStringLiteral("Carried")), QStringLiteral("Past\n\nCarried"));
    EXPECT_EQ(joinReportComments(std::nullopt, QStringLiteral(" ")), QString());
    // A visit with nothing filled in, so both its body and its date line have to show their
    // placeholders.
    site_visits::SiteVisit visit;
    EXPECT_EQ(siteVisitBody(visit), QStringLiteral("No note detail recorded."));
    EXPECT_EQ(siteVisitDateLine(visit), QStringLiteral("Date not recorded"));
    visit.labourNotes = QStringLiteral(" Six joiners ");
    EXPECT_EQ(siteVisitBody(visit), QStringLiteral("Six joiners"));
    // Only the opening 37 characters are compared, enough to see the singular noun after a count
    // of one.
    EXPECT_EQ(outstandingVariationsNote(1).left(37), QStringLiteral("1 outstanding variation require revie"));
    EXPECT_TRUE(outstandingVariationsNote(2).startsWith(QStringLiteral("2 outstanding variations require review.")));
}

TEST(ProgressReportPdfTexts, datesPrintInTheZoneTheValueCarries) {
    // Half an hour before midnight UTC, so converting to any zone an hour or more ahead would
    // print 5 March. The date has to stay the 4th in both the long and the short form.
    const DateTime utcEvening = DateTime::parse(QStringLiteral("2026-03-04T23:30:00Z")).value();
    EXPECT_EQ(dateTimeText(utcEvening), QStringLiteral("4 Mar 2026 23:30"));
    EXPECT_EQ(dateText(utcEvening), QStringLiteral("4 Mar 2026"));
    // A value made from a plain date has to print that same date, with no shift to the day before.
    EXPECT_EQ(dateText(DateTime::fromDate(QDate(2026, 3, 5))), QStringLiteral("5 Mar 2026"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
