// The Project Close-Out Review as its reader gets it: checked by qpdf, read with pdftotext and kept
// as page pictures; and the document's text rules and block texts.
#include "features/reports/data/lessons_learned_pdf_service.h"

#include "core/time/clock.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "support/fake_clock.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using actions::ProjectActionItem;
using corvane::testing::expectCleanPdfAndKeepPages;
using corvane::testing::expectTextsInOrder;
using corvane::testing::pdfPageCount;
using corvane::testing::pdfTextLines;
using corvane::testing::popplerOutput;
using Service = LessonsLearnedPdfService;

// The text must be a timestamp that DateTime can parse, since the result is unwrapped without a
// check.
DateTime at(const QString& text) {
    return DateTime::parse(text).value();
}

// The fake clock stands at this time, which is why the documents must say "Issued 15 Mar 2026".
const DateTime kIssued = at(u"2026-03-15T12:00:00"_s);

// Pages are numbered from 1, and the first and last page options are set alike to read a single
// page. Runs of white space become one space, so a phrase broken over two lines is still found.
QString pageText(const QByteArray& pdf, int page) {
    const QString number = QString::number(page);
    return popplerOutput(u"pdftotext"_s, {u"-f"_s, number, u"-l"_s, number}, pdf).simplified();
}

// A closed time sets the status to "Closed" as well, so the two agree here. The project defaults
// to the id that depot() uses; a record with another id must not reach the document.
ProjectActionItem record(const QString& category, const QString& reference, const QString& title,
                         const QString& raised, std::optional<QString> closed = std::nullopt,
                         const QString& project = u"p1"_s) {
    ProjectActionItem item;
    item.id = reference;
    item.projectId = project;
    item.category = category;
    item.reference = reference;
    item.title = title;
    item.raisedAt = at(raised);
    if (closed) {
        item.closedAt = at(*closed);
        item.status = u"Closed"_s;
    }
    return item;
}

projects::Project depot() {
    projects::Project project;
    project.id = u"p1"_s;
    // The curly quotes and the long dash are there on purpose: the document must print them as
    // straight quotes and a hyphen, and the tests look for that form.
    project.projectName = u"Riverside “Depot” – Phase 2"_s;
    return project;
}

class LessonsLearnedPdfTest : public ::testing::Test {
protected:
    LessonsLearnedPdfTest() {
        m_clock.setNow(kIssued);
        Clock::setInstanceForTesting(&m_clock);
    }
    // The clock is uninstalled before the member it points to is destroyed, so later tests do not
    // read a dead object.
    ~LessonsLearnedPdfTest() override { Clock::setInstanceForTesting(nullptr); }

    // Runs the shared checks on the document and then stores the PDF itself. It returns void
    // because ASSERT_TRUE needs that. A failed assertion leaves this helper alone, and the calling
    // test goes on with its own checks.
    static void keep(const QByteArray& pdf, const QString& name) {
        expectCleanPdfAndKeepPages(pdf, name, u"close-out-review-pdf"_s);
        // The environment variable chooses the folder when it is set; otherwise a folder under the
        // system's temporary directory is used, with the same name that is passed to the page
        // check. The folder is not created here, so it must exist by now or opening the file
        // fails.
        const QString folder = qEnvironmentVariableIsSet("CORVANE_SCREENSHOT_DIR")
                                   ? qEnvironmentVariable("CORVANE_SCREENSHOT_DIR")
                                   : QDir::temp().filePath(u"close-out-review-pdf"_s);
        QFile file(QDir(folder).filePath(name + u".pdf"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }

    corvane::testing::FakeClock m_clock;
};

TEST(LessonsLearnedTextRules, eachRuleWithItsExamples) {
    // The typographic marks become plain ones, the ellipsis becomes three dots and the no-break
    // space an ordinary space.
    EXPECT_EQ(Service::safe(u"‘a’ “b” c–d—e… f\u00A0g"_s), u"'a' \"b\" c-d-e... f g"_s);
    EXPECT_EQ(Service::date(at(u"2025-03-05T10:00:00"_s)), u"05 Mar 2025"_s);
    EXPECT_EQ(Service::dateOrDash(std::nullopt), u"-"_s);
    EXPECT_EQ(Service::fallback(u"  "_s, u"Not recorded"_s), u"Not recorded"_s);
    EXPECT_EQ(Service::fallback(u" x "_s, u"Not recorded"_s), u"x"_s);
    // Parts are trimmed, and missing or blank ones drop out together with their separator. When
    // nothing is left, a dash stands for the whole.
    EXPECT_EQ(Service::join({u" a "_s, std::nullopt, u" "_s, u"b"_s}), u"a - b"_s);
    EXPECT_EQ(Service::join({std::nullopt, u""_s}), u"-"_s);
    const struct {
        double amount;
        QString money;
        QString signedMoney;
    } money[] = {{1234.5, u"GBP 1,234.50"_s, u"+GBP 1,234.50"_s},
                 {-1234.5, u"-GBP 1,234.50"_s, u"-GBP 1,234.50"_s},
                 {0, u"GBP 0.00"_s, u"GBP 0.00"_s}};
    // The minus sign goes before the currency and not before the digits. The signed form adds a
    // plus to gains, but zero carries no sign in either form.
    for (const auto& m : money) {
        EXPECT_EQ(Service::money(m.amount), m.money);
        EXPECT_EQ(Service::signedMoney(m.amount), m.signedMoney);
    }
    EXPECT_EQ(Service::days(std::nullopt), u"Not measured"_s);
    // The number is rounded before the noun is chosen, so 1.4 gives "1 day" and not "1 days".
    EXPECT_EQ(Service::days(1.4), u"1 day"_s);
    EXPECT_EQ(Service::days(7.5), u"8 days"_s);
    EXPECT_EQ(Service::quantity(12), u"12"_s);
    // 2.25 is exact in binary, so this is a true half and must go up; rounding halves to even
    // would give 2.2.
    EXPECT_EQ(Service::quantity(2.25), u"2.3"_s);
    EXPECT_EQ(Service::signedPoints(0), u"0 pts"_s);
    EXPECT_EQ(Service::signedPoints(-4), u"-4 pts"_s);
    EXPECT_EQ(Service::signedPoints(3), u"+3 pts"_s);
    EXPECT_EQ(Service::signedPercent(5), u"+5%"_s);
    EXPECT_EQ(Service::signedPercent(-5), u"-5%"_s);
    // The target comes first and the forecast second; a forecast after the target reads as later.
    // The singular holds for one day.
    EXPECT_EQ(Service::handoverVariance(at(u"2026-03-01T00:00:00"_s), at(u"2026-03-02T00:00:00"_s)),
              u"1 day later"_s);
    EXPECT_EQ(Service::handoverVariance(at(u"2026-03-01T00:00:00"_s), at(u"2026-03-01T00:00:00"_s)),
              u"On target"_s);
    EXPECT_EQ(Service::handoverVariance(at(u"2026-03-04T00:00:00"_s), at(u"2026-03-01T00:00:00"_s)),
              u"3 days earlier"_s);
    EXPECT_EQ(Service::turnaroundColour(std::nullopt), LessonsStatusColour::Grey);
    // The upper limits belong to the better colour: 7 is still green and 14 still amber, while
    // anything measured as 14.5 is red. No measurement is grey and not green.
    EXPECT_EQ(Service::turnaroundColour(7), LessonsStatusColour::Green);
    EXPECT_EQ(Service::turnaroundColour(14), LessonsStatusColour::Amber);
    EXPECT_EQ(Service::turnaroundColour(14.5), LessonsStatusColour::Red);
    // Longer values are set smaller. The change falls between 17 and 18 characters, so a new
    // wording for a tile may alter its size.
    EXPECT_EQ(Service::metricValueSize(u"No closed actions"_s), 13) << "17 characters";
    EXPECT_EQ(Service::metricValueSize(u"No actions recorded"_s), 10.5) << "19 characters";
    EXPECT_EQ(Service::metricValueSize(u"123456789012345678"_s), 10.5) << "18 characters";
    EXPECT_EQ(Service::completionEvidence(1), u"1 photo"_s);
    EXPECT_EQ(Service::completionEvidence(0), u"No completion photo"_s);
    EXPECT_EQ(Service::completionEvidence(3), u"3 photos"_s);
    const ProjectActionItem open = record(u"Snag"_s, u"S1"_s, u"Door"_s, u"2026-03-01T09:00:00"_s);
    // Raised on 1 March and never given a closed time, so the days run to the 15 March passed in.
    EXPECT_EQ(Service::elapsed(open, kIssued), u"14 days"_s)
        << "a closed snag without a closed time counts to the review";
}

TEST_F(LessonsLearnedPdfTest, anEmptyProjectPrintsOnlyTheFixedBlocks) {
    LessonsLearnedPdfInput input;
    input.project = depot();
    // The company name is needed for the footer text looked for below.
    input.titleDefaults.companyName = u"Acme Build"_s;
    const QByteArray pdf = Service().build(input);
    keep(pdf, u"close-out-review-empty"_s);
    const int pages = pdfPageCount(pdf);
    const QString all = popplerOutput(u"pdftotext"_s, {}, pdf).simplified();
    // Tiles with nothing to show must say so in words. The two recommendations at the end are the
    // ones that a project without records still receives.
    for (const QString& expected :
         {u"Project Close-Out Review"_s, u"Riverside \"Depot\" - Phase 2"_s, u"Issued 15 Mar 2026"_s,
          u"A factual review"_s, u"Performance at a glance"_s, u"No RFIs recorded"_s,
          u"No actions recorded"_s, u"No linked records"_s, u"Start date not set"_s, u"Close-out position"_s,
          u"Start not set"_s, u"Forecast not set"_s, u"Priority lessons and improvement actions"_s,
          u"No recorded programme activities are behind"_s, u"Keep each variation linked"_s,
          u"Data coverage and review notes"_s, u"Programme activities: 0"_s,
          u"Acme Build | Internal project review"_s}) {
        EXPECT_TRUE(all.contains(expected)) << expected.toStdString() << "\n" << all.toStdString();
    }
    // Sections without data must be left out along with their headings. The curly quote at the end
    // proves that the project name was converted throughout the document.
    for (const QString& absent :
         {u"Commercial close-out"_s, u"Labour plan versus actual"_s, u"Programme performance"_s,
          u"Variation turnaround"_s, u"RFI and action close-out"_s, u"Snagging and handover close-out"_s,
          u"Delay causes"_s, u"Progress and site evidence"_s, u"Project delay / handover note"_s, u"“"_s}) {
        EXPECT_FALSE(all.contains(absent)) << absent.toStdString();
    }
    corvane::testing::expectPageNumbers(pdfTextLines(pdf), pages);
    // The bar is part of the search because the title on page 1 contains the same words without
    // it.
    EXPECT_FALSE(pageText(pdf, 1).contains(u"| Project Close-Out Review"_s)) << "no running header on page 1";
}

TEST_F(LessonsLearnedPdfTest, aFullProjectPrintsEveryBlockWithTheRunningHeaderFromPageTwo) {
    LessonsLearnedPdfInput input;
    input.project = depot();
    input.project.projectStartDate = at(u"2026-03-02T00:00:00"_s);
    input.project.proposedHandoverDate = at(u"2026-06-01T00:00:00"_s);
    input.project.forecastHandoverDate = at(u"2026-06-02T00:00:00"_s);
    // A delay note is what brings in the delay and handover block, which the empty project must
    // not show.
    input.project.delayNotes = u"Roof sheets late…"_s;
    input.project.clientName = u"Harbour Trust"_s;
    input.project.jobNumber = u"J-104"_s;
    input.titleDefaults.companyName = u"Acme Build"_s;
    // The odd numbers are closed after 3 days and the even ones stay open, which makes 13 closed
    // and 12 open RFIs. With as many actions the tables are long enough to need a second page,
    // without which the running header could not be tested.
    for (int index = 1; index <= 25; ++index) {
        input.siteRecords << record(u"RFI"_s, u"RFI-%1"_s.arg(index), u"Question %1"_s.arg(index),
                                    u"2026-03-03T09:00:00"_s,
                                    index % 2 ? std::optional(u"2026-03-06T09:00:00"_s) : std::nullopt);
        input.siteRecords << record(u"Action"_s, u"ACT-%1"_s.arg(index), u"Action %1"_s.arg(index),
                                    u"2026-03-04T09:00:00"_s);
    }
    ProjectActionItem snag = record(u"Snag"_s, u"SN-1"_s, u"Skirting"_s, u"2026-03-05T09:00:00"_s);
    // One snag has a completion photo and the other has none, so both evidence texts must appear
    // in the table.
    snag.clientJournal = {Json{{"type", "snag-meta"}, {"completion_photos", Json::array({"a.jpg"})}}};
    input.siteRecords << snag << record(u"Snag"_s, u"SN-2"_s, u"Door"_s, u"2026-03-05T09:00:00"_s);
    // Differs from the others by its project id, and its title is used below to show that it was
    // left out.
    input.siteRecords << record(u"RFI"_s, u"OTHER"_s, u"Another project"_s, u"2026-03-05T09:00:00"_s,
                                std::nullopt, u"p2"_s);
    delay_logs::DelayLog delay;
    // Every kind of input carries its own project id and is dropped if it does not match, so each
    // object here has to set it.
    delay.projectId = u"p1"_s;
    delay.responsibleParty = u"Client"_s;
    input.delays = {delay};
    programme::ProgrammeTask task;
    task.projectId = u"p1"_s;
    task.taskName = u"Roof"_s;
    task.plannedProgressPercentage = 60;
    task.progressPercentage = 40;
    input.tasks = {task};
    variations::VariationLog variation;
    variation.projectId = u"p1"_s;
    variation.title = u"Extra doors"_s;
    variation.reference = u"VO-1"_s;
    input.variations = {variation};
    progress::ProgressUpdate update;
    update.projectId = u"p1"_s;
    update.progressPercentage = 45;
    input.progressUpdates = {update};
    site_visits::SiteVisit visit;
    // A site visit names its project in jobId and not in projectId.
    visit.jobId = u"p1"_s;
    visit.photos = {u"x.jpg"_s};
    input.siteVisits = {visit};
    // The fields not named keep their defaults; having a position at all is what brings in the
    // commercial section.
    input.financialPosition =
        LessonsFinancialPosition{.originalContractValue = 100000, .currentContractValue = 110000};
    // Costs of 1000 planned against 1250 used give the +GBP 250.00 expected below.
    input.labourComparison = {{u"Joiner"_s, 10, 12, 80, 96, 1000, 1250}};

    const QByteArray pdf = Service().build(input);
    keep(pdf, u"close-out-review-full"_s);
    const int pages = pdfPageCount(pdf);
    // Stops here if there is one page, because the loop over the later pages would then check
    // nothing and still pass.
    ASSERT_GE(pages, 2);
    // Fixes the order of the sections as well as their presence. RFI-25, the highest number, shows
    // that a long table is not cut short.
    expectTextsInOrder(pdfTextLines(pdf), {u"Performance at a glance"_s,
                                           u"Close-out position"_s,
                                           u"Project delay / handover note"_s,
                                           u"Roof sheets late…"_s,
                                           u"Commercial close-out"_s,
                                           u"Labour plan versus actual"_s,
                                           u"TOTAL"_s,
                                           u"+GBP 250.00"_s,
                                           u"Priority lessons and improvement actions"_s,
                                           u"Programme performance"_s,
                                           u"Variation turnaround"_s,
                                           u"RFI and action close-out"_s,
                                           u"RFIs"_s,
                                           u"RFI-25"_s,
                                           u"Actions"_s,
                                           u"Snagging and handover close-out"_s,
                                           u"1 photo"_s,
                                           u"No completion photo"_s,
                                           u"Delay causes and recurring themes"_s,
                                           u"Client: 1"_s,
                                           u"Progress and site evidence"_s,
                                           u"Recorded progress updates"_s,
                                           u"Site visit evidence"_s,
                                           u"Data coverage and review notes"_s});
    const QString all = popplerOutput(u"pdftotext"_s, {}, pdf).simplified();
    // The forecast of 2 June against the proposed 1 June.
    EXPECT_TRUE(all.contains(u"1 day later"_s));
    EXPECT_TRUE(all.contains(u"Job J-104 - Client: Harbour Trust"_s));
    EXPECT_FALSE(all.contains(u"Another project"_s)) << "other projects' records are left out";
    EXPECT_FALSE(pageText(pdf, 1).contains(u"Riverside \"Depot\" - Phase 2 | Project Close-Out Review"_s));
    // Starts at the second page, since the first one carries the title and no running header. The
    // total must be the same on each page, so it has to be known when the footers are written.
    for (int page = 2; page <= pages; ++page) {
        const QString text = pageText(pdf, page);
        EXPECT_TRUE(text.contains(u"Riverside \"Depot\" - Phase 2 | Project Close-Out Review"_s)) << page;
        EXPECT_TRUE(text.contains(u"Page %1 of %2"_s.arg(page).arg(pages))) << page;
    }
}

// The close-out tiles count one open RFI, action, site visit, photo and month of defects
// liability in the singular, as the other reports do.
TEST_F(LessonsLearnedPdfTest, theCloseOutTilesCountOneInTheSingular) {
    const struct {
        int count;
        QStringList texts;
    } cases[] = {
        {1, {u"1 RFI | 1 action"_s, u"1 visit | 1 photo"_s, u"1 month"_s}},
        {2, {u"2 RFIs | 2 actions"_s, u"2 visits | 2 photos"_s, u"2 months"_s}},
    };
    for (const auto& c : cases) {
        LessonsLearnedPdfInput input;
        input.project = depot();
        // The months come straight from the project, while the other counts arise from the records
        // and visits added below.
        input.project.defectsLiabilityMonths = c.count;
        // Each round adds one open RFI, one open action and one visit with a single photo, so all
        // four counts equal the case's number.
        for (int index = 1; index <= c.count; ++index) {
            input.siteRecords << record(u"RFI"_s, u"RFI-%1"_s.arg(index), u"Question"_s, u"2026-03-03T09:00:00"_s)
                              << record(u"Action"_s, u"ACT-%1"_s.arg(index), u"Order skips"_s, u"2026-03-04T09:00:00"_s);
            site_visits::SiteVisit visit;
            visit.jobId = u"p1"_s;
            visit.photos = {u"x.jpg"_s};
            input.siteVisits << visit;
        }
        // Just the text is read; the PDF is neither checked nor kept, unlike in the other tests.
        const QString all = popplerOutput(u"pdftotext"_s, {}, Service().build(input)).simplified();
        for (const QString& text : c.texts) {
            EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n" << all.toStdString();
        }
    }
}

TEST_F(LessonsLearnedPdfTest, actionsWithoutRfisShowTheActionsTableAlone) {
    LessonsLearnedPdfInput input;
    input.project = depot();
    input.siteRecords = {record(u"Action"_s, u"ACT-1"_s, u"Order skips"_s, u"2026-03-04T09:00:00"_s)};
    const QByteArray pdf = Service().build(input);
    keep(pdf, u"close-out-review-actions-only"_s);
    const QStringList lines = pdfTextLines(pdf);
    expectTextsInOrder(lines, {u"RFI and action close-out"_s, u"Actions"_s, u"ACT-1"_s});
    const QString all = lines.join(u' ');
    // "RFIs" alone would be no proof, because the tile for a project without RFIs contains the
    // word. Heading and first column title follow each other once the lines are joined, so the
    // pair stands for the table itself.
    EXPECT_FALSE(all.contains(u"RFIs Reference"_s));
    // There is one action and it is open, so the tile must say that none is closed, which differs
    // from the "No actions recorded" of the empty project.
    EXPECT_TRUE(all.contains(u"No closed actions"_s));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
