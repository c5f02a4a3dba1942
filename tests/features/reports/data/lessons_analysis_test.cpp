// The close-out review's measurements of a project: turnaround averages against the seven-day
// line, variation linking, diary coverage, recurring causes, the recommendation texts, labour
// planned against used, and the commercial position read from a statement document.
#include "features/reports/data/lessons_analysis.h"

#include "core/time/clock.h"
#include "features/labour/domain/labour_week.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using actions::ProjectActionItem;

// The parse result is unwrapped without a check, so a caller must pass a timestamp that DateTime
// can parse.
DateTime at(const QString& text) {
    return DateTime::parse(text).value();
}

// Serves both as the review time handed to the analysis and as the fake clock's present, so a rule
// gets the same day whichever of the two it reads.
const DateTime kReviewed = at(u"2026-03-15T12:00:00"_s);

// The id is the category plus the raised text, so two records of one category raised at the same
// moment share an id. The status is independent of the closed time: passing a closed time leaves
// the record "Open" unless the status is passed as well.
ProjectActionItem record(const QString& category, const QString& raised,
                         std::optional<QString> closed = std::nullopt, const QString& status = u"Open"_s) {
    ProjectActionItem item;
    item.id = category + raised;
    item.projectId = u"p1"_s;
    item.category = category;
    item.title = category + u" item"_s;
    item.raisedAt = at(raised);
    if (closed) {
        item.closedAt = at(*closed);
    }
    item.status = status;
    return item;
}

// Records of the category whose close-out takes exactly these days each.
QList<ProjectActionItem> closedAfter(const QString& category, std::vector<int> days) {
    // Every item gets the same raised time and therefore the same id. The tests still expect each
    // one to be counted, so the analysis must not merge records by id.
    QList<ProjectActionItem> items;
    for (int d : days) {
        const DateTime raised = at(u"2026-01-05T09:00:00"_s);
        ProjectActionItem item = record(category, u"2026-01-05T09:00:00"_s, std::nullopt, u"Closed"_s);
        // Just the date is moved on. The turnaround compares dates, so 5 January plus 4 is a
        // close-out of 4 days whatever time of day the new value carries.
        item.closedAt = DateTime::fromDate(raised.date().addDays(d));
        items << item;
    }
    return items;
}

// The title doubles as the id. The status keeps its default even when a decision date is given,
// which matters to the pending count.
variations::VariationLog variation(const QString& title, std::optional<QString> reference,
                                   std::optional<QString> submitted,
                                   std::optional<QString> decided = std::nullopt) {
    variations::VariationLog log;
    log.id = title;
    log.title = title;
    log.reference = std::move(reference);
    if (submitted) {
        log.submittedDate = at(*submitted);
    }
    if (decided) {
        log.approvalDate = at(*decided);
    }
    return log;
}

// The constructor takes the movements before the tasks and variations; here they come last so that
// tests without movements can leave them out. Mind the changed order when adding an argument.
LessonsAnalysis analyse(const QList<ProjectActionItem>& records,
                        const QList<delay_logs::DelayLog>& delays = {},
                        const QList<programme::ProgrammeTask>& tasks = {},
                        const QList<variations::VariationLog>& variations = {},
                        const QList<programme::ProgrammeMovement>& movements = {}) {
    return LessonsAnalysis(records, kReviewed, delays, movements, tasks, variations);
}

// The type is free text rather than an enum, which lets the tests pass "Section" and "SECTION" to
// show that case does not matter when sections are skipped.
programme::ProgrammeTask task(const QString& name, int planned, int actual, const QString& type = u"task"_s) {
    programme::ProgrammeTask t;
    t.id = name;
    t.taskName = name;
    t.taskType = type;
    t.plannedProgressPercentage = planned;
    t.progressPercentage = actual;
    return t;
}

// Matches the start of a text, so an expectation may give the first sentence alone and leave the
// advice after it open. An empty list gives false.
bool hasTextStarting(const QStringList& texts, const QString& start) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return text.startsWith(start); });
}

// Puts a fake clock in place of the global one for each test. The destructor body runs before the
// member clock is destroyed, so the global pointer is cleared while it still points at a living
// object.
class LessonsAnalysisTest : public ::testing::Test {
protected:
    LessonsAnalysisTest() {
        m_clock.setNow(kReviewed);
        Clock::setInstanceForTesting(&m_clock);
    }
    ~LessonsAnalysisTest() override { Clock::setInstanceForTesting(nullptr); }
    corvane::testing::FakeClock m_clock;
};

TEST(LessonsAnalysisDays, calendarDaysCountLocalDatesAndHoldWithinTheirBounds) {
    // Two hours apart, yet one day, because the dates are compared and not the elapsed time.
    EXPECT_EQ(calendarDays(at(u"2026-01-05T23:00:00"_s), at(u"2026-01-06T01:00:00"_s)), 1);
    EXPECT_EQ(calendarDays(at(u"2026-01-10T09:00:00"_s), at(u"2026-01-05T09:00:00"_s)), 0)
        << "closed before it was raised";
    // The 300 years are 109,572 days, which is held at the upper bound of 99999.
    EXPECT_EQ(calendarDays(at(u"2026-01-05T09:00:00"_s), at(u"2326-01-05T09:00:00"_s)), 99999);
    // Text is trimmed first, and what is then empty counts as no text at all.
    EXPECT_EQ(textOrNone(u"  "_s), std::nullopt);
    EXPECT_EQ(textOrNone(u" a "_s), u"a"_s);
    // No values give no average instead of 0, so "nothing measured" stays distinct from "closed
    // the same day".
    EXPECT_EQ(LessonsAnalysis::average({}), std::nullopt);
    EXPECT_EQ(LessonsAnalysis::average({1, 2}), 1.5);
}

TEST_F(LessonsAnalysisTest, closeOutAveragesLeaveOutOpenRecordsAndCountReversedDatesAsNone) {
    QList<ProjectActionItem> records = closedAfter(u"RFI"_s, {4, 6});
    // Closed five days before it was raised, so it counts as 0 days but still takes its place in
    // the divisor. The padded lower-case category shows that categories are compared trimmed and
    // without regard to case.
    records << record(u" rfi "_s, u"2026-01-10T09:00:00"_s, u"2026-01-05T09:00:00"_s, u"Closed"_s);
    // Open and without a due date, so it adds to the open count but not to the overdue count.
    records << record(u"RFI"_s, u"2026-01-10T09:00:00"_s);
    ProjectActionItem overdue = record(u"RFI"_s, u"2026-01-11T09:00:00"_s);
    // Two weeks before the review on 15 March, which makes this the one overdue record.
    overdue.dueAt = at(u"2026-03-01T00:00:00"_s);
    records << overdue;
    const LessonsAnalysis analysis = analyse(records);
    EXPECT_EQ(analysis.rfis().size(), 5);
    EXPECT_EQ(analysis.rfis().front().raisedAt, at(u"2026-01-11T09:00:00"_s)) << "newest raised first";
    // Three closed records enter the average, 10 / 3 = 3.33 days; the two open ones are left out
    // of both the sum and the divisor.
    EXPECT_DOUBLE_EQ(analysis.averageRfiCloseDays().value(), (4 + 6 + 0) / 3.0);
    EXPECT_EQ(analysis.openRfis(), 2);
    EXPECT_EQ(analysis.overdueRfis(), 1);

    const LessonsAnalysis empty = analyse({});
    EXPECT_EQ(empty.averageRfiCloseDays(), std::nullopt);
    EXPECT_EQ(empty.averageActionCloseDays(), std::nullopt);
    EXPECT_EQ(empty.averageSnagCloseDays(), std::nullopt);
    const QStringList texts = empty.recommendations();
    // A project without records still gets two texts: the one for a programme with nothing behind
    // and the one about keeping variations linked. RFIs and snags are not mentioned when there are
    // none.
    EXPECT_EQ(texts.size(), 2);
    EXPECT_FALSE(texts.join(u' ').contains(u"RFI"_s));
    EXPECT_FALSE(texts.join(u' ').contains(u"snag"_s));
}

// Each rule that needs an average above seven days: exactly 7.0 stays quiet, 7.01 speaks.
TEST_F(LessonsAnalysisTest, slowTurnaroundRecommendationsNeedMoreThanSevenDays) {
    const auto rfiTexts = [](std::vector<int> days) {
        return analyse(closedAfter(u"RFI"_s, std::move(days))).recommendations();
    };
    EXPECT_FALSE(hasTextStarting(rfiTexts({7, 7}), u"RFIs averaged"_s));
    // 99 RFIs of 7 days and one of 8 average 7.01.
    std::vector<int> justOver(99, 7);
    justOver.push_back(8);
    // The unrounded 7.01 is tested against the limit, while the text shows the rounded figure, so
    // the sentence can say 7 days although the rule needs more than seven.
    EXPECT_TRUE(hasTextStarting(rfiTexts(justOver), u"RFIs averaged 7 calendar days to close."_s));

    // Builds one variation whose origin was raised on 1 January, so submission falls on day 1 +
    // submission of that month. The decision day is carried into February by taking off January's
    // 31 days: for 7 and 25 that is 8 January and 1 + 7 + 25 - 31 = 2 February. The two numbers
    // must add up to between 31 and 58, or the day falls outside February.
    const auto variationTexts = [](int submission, int approval) {
        ProjectActionItem origin = record(u"Action"_s, u"2026-01-01T09:00:00"_s);
        // The shared reference links the action to the variation. Without that link there is no
        // raised date to measure the submission time from.
        origin.reference = u"VO-1"_s;
        const QString submitted = u"2026-01-%1T09:00:00"_s.arg(1 + submission, 2, 10, QLatin1Char('0'));
        const QString decided =
            u"2026-02-%1T09:00:00"_s.arg(1 + submission + approval - 31, 2, 10, QLatin1Char('0'));
        return analyse({origin}, {}, {}, {variation(u"Extra doors"_s, u"VO-1"_s, submitted, decided)})
            .recommendations();
    };
    // Seven days to submission is not above the limit, so the general advice on linking appears;
    // the 25 days to a decision bring up the client text independently.
    const QStringList quiet = variationTexts(7, 25);
    EXPECT_TRUE(hasTextStarting(quiet, u"Keep each variation linked"_s));
    EXPECT_TRUE(hasTextStarting(quiet, u"Client variation decisions averaged 25 calendar days."_s));
    // One day more to submission replaces the general advice with the measured average. The
    // decision date stays 2 February, now 24 days after submission.
    const QStringList slow = variationTexts(8, 24);
    EXPECT_TRUE(hasTextStarting(
        slow, u"Variation costs took an average of 8 calendar days from initial record to submission."_s));
}

TEST_F(LessonsAnalysisTest, recommendationsUseSingularAndPluralForms) {
    // Each row gives the records, delays and tasks of one project and the start of a text it must
    // produce. In the four-activity row the section is 90 points behind but is neither counted nor
    // named, and the names stop after the three furthest behind. Snags closed in 2 and 3 days
    // average 2.5, which is written as 3. A default DelayLog counts as open, a resolved one does
    // not.
    const struct {
        QList<ProjectActionItem> records;
        QList<delay_logs::DelayLog> delays;
        QList<programme::ProgrammeTask> tasks;
        QString expected;
    } cases[] = {
        {{},
         {},
         {task(u"Roof"_s, 50, 40)},
         u"1 programme activity is behind the planned position. Use a weekly constraint and recovery review, starting with: Roof."_s},
        {{},
         {},
         {task(u"A"_s, 50, 10), task(u"B"_s, 50, 20), task(u"C"_s, 50, 30), task(u"D"_s, 50, 40),
          task(u"S"_s, 90, 0, u"Section"_s)},
         u"4 programme activities are behind the planned position. Use a weekly constraint and recovery review, starting with: A, B, C."_s},
        {{},
         {},
         {task(u"On"_s, 50, 50)},
         u"No recorded programme activities are behind the planned position. Retain the current short-term planning and progress evidence process."_s},
        {{record(u"RFI"_s, u"2026-01-05T09:00:00"_s)},
         {},
         {},
         u"1 RFI remains open. Keep a single named owner and escalate any item that passes its due date."_s},
        {{record(u"RFI"_s, u"2026-01-05T09:00:00"_s), record(u"RFI"_s, u"2026-01-06T09:00:00"_s)},
         {},
         {},
         u"2 RFIs remain open."_s},
        {{},
         {delay_logs::DelayLog{}},
         {},
         u"1 delay record remains open. Record the mitigation owner, target resolution date and resulting programme movement before closure."_s},
        {{},
         {delay_logs::DelayLog{}, delay_logs::DelayLog{},
          delay_logs::DelayLog{.status = delay_logs::DelayStatus::Resolved}},
         {},
         u"2 delay records remain open."_s},
        {closedAfter(u"Snag"_s, {1}),
         {},
         {},
         u"All 1 snags were closed in an average of 1 calendar day. Retain the same ownership and evidence process on future projects."_s},
        {closedAfter(u"Snag"_s, {2, 3}),
         {},
         {},
         u"All 2 snags were closed in an average of 3 calendar days."_s},
        {{record(u"Snag"_s, u"2026-01-05T09:00:00"_s)},
         {},
         {},
         u"1 of 1 snag remains open. Confirm owners, due dates and completion evidence before requesting client sign-off."_s},
        {{record(u"Snag"_s, u"2026-01-05T09:00:00"_s), record(u"Snag"_s, u"2026-01-06T09:00:00"_s),
          closedAfter(u"Snag"_s, {1}).front()},
         {},
         {},
         u"2 of 3 snags remain open."_s},
    };
    for (const auto& c : cases) {
        const QStringList texts = analyse(c.records, c.delays, c.tasks).recommendations();
        // On failure the whole list of texts is printed, since a missing start alone would not
        // show which wording was produced instead.
        EXPECT_TRUE(hasTextStarting(texts, c.expected)) << c.expected.toStdString() << "\n"
                                                        << texts.join(u'\n').toStdString();
        // Whatever the data, the list holds between two and six texts in these cases.
        EXPECT_GE(texts.size(), 2);
        EXPECT_LE(texts.size(), 6);
    }
    // Snags all closed without a closed time say nothing of snags.
    QList<ProjectActionItem> signedOff{
        record(u"Snag"_s, u"2026-01-05T09:00:00"_s, std::nullopt, u"Closed"_s)};
    // With no snag open and no closed time on record, there is neither a remaining count nor an
    // average that a sentence could state.
    EXPECT_FALSE(analyse(signedOff).recommendations().join(u' ').contains(u"snag"_s));
}

TEST_F(LessonsAnalysisTest, programmeRowsSkipSectionsSortMostBehindFirstAndNameTheirMovements) {
    programme::ProgrammeMovement delayed;
    // The movement is tied to its task by name, trimmed and without regard to case, so " roof "
    // belongs to "Roof".
    delayed.taskName = u" roof "_s;
    delayed.finishDeltaDays = 3;
    delayed.oldEndDate = QDate(2026, 2, 1);
    delayed.newEndDate = QDate(2026, 2, 4);
    // The variances are Walls -5, Roof -30 and Frame +10. The section would be -90 and would lead
    // the list if it were not skipped. The same movement is passed twice to show that a task's
    // labels are joined and not reduced to one.
    const LessonsAnalysis analysis = analyse({}, {},
                                             {task(u"Walls"_s, 50, 45), task(u"Roof"_s, 60, 30),
                                              task(u"Frame"_s, 20, 30), task(u"Zone"_s, 90, 0, u"SECTION"_s)},
                                             {}, {delayed, delayed});
    // An assertion and not an expectation, because the lines below index into the rows.
    ASSERT_EQ(analysis.programmeRows().size(), 3);
    EXPECT_EQ(analysis.programmeRows()[0].task.taskName, u"Roof"_s);
    EXPECT_EQ(analysis.programmeRows()[0].movementText,
              delayed.movementLabel() + u"; "_s + delayed.movementLabel());
    EXPECT_EQ(analysis.programmeRows()[1].movementText, u"No recorded date movement"_s);
    // Roof and Walls; Frame is ahead of plan and does not count.
    EXPECT_EQ(analysis.behindTasks().size(), 2);
    // (-30 - 5 + 10) / 3 = -8.33
    EXPECT_EQ(analysis.averageProgrammeVariance(), -8);
    // The variances -1 and 0 average -0.5, which becomes -1 and not 0.
    EXPECT_EQ(analyse({}, {}, {task(u"A"_s, 50, 49), task(u"B"_s, 50, 50)}).averageProgrammeVariance(), -1)
        << "halves away from zero";
}

TEST_F(LessonsAnalysisTest, variationsLinkByReferenceOrByTitleAcrossRunsOfSpaces) {
    // This action can be found by its title alone: its own reference matches no variation, and the
    // title differs from the variation's in case and in the number of spaces.
    ProjectActionItem byTitle = record(u"Action"_s, u"2026-01-02T09:00:00"_s);
    byTitle.title = u"Extra   fire  DOORS"_s;
    byTitle.reference = u"ACT-9"_s;
    // The titles have nothing in common here, so the link rests on the reference, again trimmed
    // and compared without regard to case.
    ProjectActionItem byReference = record(u"RFI"_s, u"2026-01-04T09:00:00"_s);
    byReference.reference = u" vo-7 "_s;
    // The rows come out by submitted date, newest first, and the variation never submitted comes
    // last.
    const QList<variations::VariationLog> logs{
        variation(u"extra fire doors"_s, std::nullopt, u"2026-01-12T09:00:00"_s, u"2026-01-20T09:00:00"_s),
        variation(u"Something else"_s, u"VO-7"_s, u"2026-01-10T09:00:00"_s),
        variation(u"Unlinked"_s, u"VO-99"_s, std::nullopt),
    };
    const LessonsAnalysis analysis = analyse({byTitle, byReference}, {}, {}, logs);
    ASSERT_EQ(analysis.variationRows().size(), 3);
    EXPECT_EQ(analysis.variationRows()[0].variation.title, u"extra fire doors"_s) << "newest submitted first";
    EXPECT_EQ(analysis.variationRows()[0].raisedAt, byTitle.raisedAt);
    // Raised on 2 January, submitted on the 12th and decided on the 20th: 10 days, then 8.
    EXPECT_EQ(analysis.variationRows()[0].submissionDays, 10);
    EXPECT_EQ(analysis.variationRows()[0].approvalDays, 8);
    EXPECT_EQ(analysis.variationRows()[1].raisedAt, byReference.raisedAt);
    EXPECT_EQ(analysis.variationRows()[1].approvalDays, std::nullopt);
    // No record carries VO-99 or the title, so the row is kept but has no raised date.
    EXPECT_EQ(analysis.variationRows()[2].raisedAt, std::nullopt);
    // The first variation has an approval date and is still counted, because the helper leaves
    // every status at its default. Pending follows from something other than that date.
    EXPECT_EQ(analysis.pendingVariations(), 3);
    // The second variation took from 4 to 10 January, 6 days. The unlinked one has no measured
    // time and is left out of the divisor instead of counting as 0.
    EXPECT_EQ(analysis.averageVariationSubmissionDays(), (10 + 6) / 2.0);
}

TEST_F(LessonsAnalysisTest, themesGroupCausesUnderTheirLabelsHighestFirst) {
    // Several values contain words of two groups and so fix which one wins. "Design review" is
    // unallocated and not design, "Client design" is client, and "Subcontractor" goes with the
    // contractor while "Subcontract package" goes to the supply chain. A value that fits no group
    // keeps its own trimmed text, and a blank one has no label.
    const struct {
        QString value;
        std::optional<QString> label;
    } labels[] = {
        {u"TBC / under review"_s, u"Unallocated"_s},
        {u"Design review"_s, u"Unallocated"_s},
        {u"Employer"_s, u"Client"_s},
        {u"Client design"_s, u"Client"_s},
        {u"Design team"_s, u"Design"_s},
        {u"Main contractor"_s, u"Contractor / site"_s},
        {u"Site team"_s, u"Contractor / site"_s},
        {u"Subcontractor"_s, u"Contractor / site"_s},
        {u"Subcontract package"_s, u"Supply chain"_s},
        {u"Supplier"_s, u"Supply chain"_s},
        {u"  Statutory Body "_s, u"Statutory Body"_s},
        {u"   "_s, std::nullopt},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(themeLabel(l.value), l.label) << l.value.toStdString();
    }
    ProjectActionItem client = record(u"Action"_s, u"2026-01-05T09:00:00"_s);
    client.riskAllocation = u"Client"_s;
    delay_logs::DelayLog weather;
    weather.responsibleParty = u"Weather"_s;
    delay_logs::DelayLog employer;
    employer.responsibleParty = u"Employer"_s;
    // The client action and the employer delay meet under one label, which gives Client its 2. The
    // plain action and the default delay together add a single Unallocated. List equality also
    // checks order, so the sequence of the two causes with equal counts is fixed as well.
    const LessonsAnalysis analysis =
        analyse({record(u"Action"_s, u"2026-01-05T09:00:00"_s), client}, {weather, employer, {}});
    EXPECT_EQ(analysis.themes(),
              (QList<ThemeCount>{{u"Client"_s, 2}, {u"Unallocated"_s, 1}, {u"Weather"_s, 1}}));
}

TEST_F(LessonsAnalysisTest, diaryCoverageCountsWeekdaysAgainstDistinctDiaryDates) {
    projects::Project project;
    // Without a start date there is no period to measure, so the answer is a grey notice and not
    // 0%.
    EXPECT_EQ(diaryCoverage(project, analyse({})),
              (DiaryCoverage{u"Start date not set"_s, LessonsStatusColour::Grey}));

    // Monday 9 March to the review on Sunday 15 March; diaries Monday to Saturday, one twice.
    project.projectStartDate = at(u"2026-03-09T00:00:00"_s);
    // This handover lies after the review, so the period ends at the review and not at the
    // handover.
    project.forecastHandoverDate = at(u"2026-06-30T00:00:00"_s);
    QList<ProjectActionItem> diaries;
    for (int day = 9; day <= 14; ++day) {
        diaries << record(u"Daily Site Diary"_s, u"2026-03-%1T08:00:00"_s.arg(day, 2, 10, QLatin1Char('0')));
    }
    // Known as a diary by its source and not its category. It falls on 9 March, which already has
    // a diary, so it must not raise the count.
    ProjectActionItem bySource = record(u"Note"_s, u"2026-03-09T16:00:00"_s);
    bySource.source = u" daily site diary "_s;
    diaries << bySource;
    // Monday to Friday gives 5 weekdays to cover, but Saturday's diary counts among the 6 dates.
    // The share may therefore pass 100% and is not cut off.
    EXPECT_EQ(diaryCoverage(project, analyse(diaries)),
              (DiaryCoverage{u"6 / 5 days (120%)"_s, LessonsStatusColour::Green}));

    const struct {
        int diaryDays;
        QString text;
        LessonsStatusColour colour;
    } bands[] = {{9, u"9 / 10 days (90%)"_s, LessonsStatusColour::Green},
                 {7, u"7 / 10 days (70%)"_s, LessonsStatusColour::Amber},
                 {6, u"6 / 10 days (60%)"_s, LessonsStatusColour::Red}};
    // Monday 2 March to Friday 13 March has 10 weekdays. With the forecast cleared, the proposed
    // handover closes the period, two days before the review.
    project.projectStartDate = at(u"2026-03-02T00:00:00"_s);
    project.forecastHandoverDate = std::nullopt;
    project.proposedHandoverDate = at(u"2026-03-13T00:00:00"_s);
    for (const auto& band : bands) {
        QList<ProjectActionItem> some;
        // The dates run on through the weekend, so 9 diaries cover 2 to 10 March, including
        // Saturday and Sunday, and still count as 9.
        for (int day = 0; day < band.diaryDays; ++day) {
            some << record(u"Daily Site Diary"_s,
                           DateTime::fromDate(QDate(2026, 3, 2).addDays(day)).toIsoString());
        }
        EXPECT_EQ(diaryCoverage(project, analyse(some)), (DiaryCoverage{band.text, band.colour}));
    }
    // From Saturday to the review on Sunday no weekday has passed. The text says so, since a
    // percentage would need a division by zero.
    project.projectStartDate = at(u"2026-03-14T00:00:00"_s);
    project.proposedHandoverDate = std::nullopt;
    EXPECT_EQ(diaryCoverage(project, analyse({})).text, u"No elapsed weekdays"_s);
}

TEST_F(LessonsAnalysisTest, snagPhotosAndEvidenceReadTheLastSnagEntry) {
    ProjectActionItem snag = record(u"Snag"_s, u"2026-01-05T09:00:00"_s);
    EXPECT_EQ(snagCompletionPhotoCount(snag), 0);
    // The blank name and the null are skipped, which leaves two photos of four elements.
    snag.clientJournal = {
        Json{{"type", "snag-meta"}, {"completion_photos", Json::array({"a.jpg", " ", nullptr, "b.jpg"})}}};
    EXPECT_EQ(snagCompletionPhotoCount(snag), 2);
    // The newer entry replaces the older one and is not added to it, so the count is 1 and not 3.
    // A single string is accepted in place of a list.
    snag.clientJournal.push_back(Json{{"type", "snag-meta"}, {"completion_photos", "c.jpg"}});
    EXPECT_EQ(snagCompletionPhotoCount(snag), 1);
    // A value that is neither a string nor a list counts as no photos, and the earlier entries are
    // not consulted.
    snag.clientJournal.push_back(Json{{"type", "snag-meta"}, {"completion_photos", 3}});
    EXPECT_EQ(snagCompletionPhotoCount(snag), 0);
    ProjectActionItem listed = record(u"Defect"_s, u"2026-01-06T09:00:00"_s);
    // The category is "Defect", so the tag alone makes this a snag; it is trimmed and compared
    // without regard to case.
    listed.tags = {u" Snag-List "_s};
    listed.clientJournal = {Json{{"type", "snag-meta"}, {"completion_photos", "d.jpg"}}};
    const LessonsAnalysis analysis = analyse({snag, listed});
    EXPECT_EQ(analysis.snags().size(), 2);
    // The first snag ends with the unusable entry and so has no evidence; the second has one
    // photo.
    EXPECT_EQ(analysis.snagsWithCompletionEvidence(), 1);
}

// One working week from Monday 5 January, with weekdays 1 to 5 worked, so the role stands for
// quantity x 5 planned days. The map key is made from the same Monday as the week stored under it.
// The costings are keyed by statement id.
labour::LabourRolePlan role(const QString& id, const QString& name, int quantity,
                            std::map<QString, labour::LabourRoleCosting> costings = {}) {
    const QDate monday(2026, 1, 5);
    labour::LabourWeekMap weeks{
        {labour::labourWeekKey(monday), labour::LabourWeekPlan{monday, quantity, {1, 2, 3, 4, 5}}}};
    return labour::LabourRolePlan(id, name, weeks, {}, {}, std::move(costings));
}

// An entry with a role id is meant to take its trade from that role; without one, or with an id no
// role has, the trade name decides.
labour::LabourActualEntry entry(std::optional<QString> roleId, const QString& trade, double hours,
                                double rate, const QString& statement = u"main-works"_s) {
    labour::LabourActualEntry e;
    e.statementId = statement;
    e.tradeName = trade;
    e.hours = hours;
    e.hourlyRate = rate;
    e.sourceRoleId = std::move(roleId);
    return e;
}

TEST(LessonsLabourComparisonTest, rolesAndEntriesMeetByNormalisedTradeNamedAfterTheFirst) {
    // The singular and plural names fall into one row. The second role is costed under two
    // statements, while the third has a blank name and no people, so it adds nothing.
    labour::ProjectLabourModel model(
        u"p1"_s, {role(u"r1"_s, u"Site manager"_s, 1),
                  role(u"r2"_s, u"Site managers"_s, 1,
                       {{u"main-works"_s, {20.005, 7.5, 0}}, {u"loi-works"_s, {10, 0, 0}}}),
                  role(u"r3"_s, u"  "_s, 0)});
    // The first two entries are booked to a role, whose name wins over "ignored". The third names
    // a role that does not exist and falls back to its trade. The last has neither a trade nor
    // hours and leaves no row.
    model.actualEntries = {
        entry(u"r2"_s, u"ignored"_s, 15, 20.125), entry(u"r2"_s, u"ignored"_s, 8, 10, u"loi-works"_s),
        entry(u"nobody"_s, u"Groundworker"_s, 16, 12.5), entry(std::nullopt, u"  "_s, 0, 0)};
    const std::vector<LessonsLabourComparison> rows = lessonsLabourComparison(model);
    ASSERT_EQ(rows.size(), 2u) << "empty accumulators are left out";
    EXPECT_EQ(rows[0].labourType, u"Groundworker"_s);
    // No costing applies to this trade, so 16 hours are divided by the standard 8 a day; the cost
    // is 16 x 12.5 = 200.
    EXPECT_DOUBLE_EQ(rows[0].actualDays, 2);
    EXPECT_DOUBLE_EQ(rows[0].costsToDate, 200);
    const LessonsLabourComparison& managers = rows[1];
    EXPECT_EQ(managers.labourType, u"Site manager"_s);
    // Five days from each of the two roles. The second role's days are counted once, although it
    // has costings for two statements.
    EXPECT_EQ(managers.originalDays, 10);
    // 5 days x 8 without costings, then 5 x 7.5 and 5 x 0 for the two statements.
    EXPECT_DOUBLE_EQ(managers.originalHours, 40 + 37.5);
    // 37.5 h x 20.005 = 750.1875 -> 750.19; the other statement has no hours.
    EXPECT_DOUBLE_EQ(managers.originalCost, 750.19);
    // 15 h at 7.5 h a day; the loi-works costing's 0 hours a day adds no days.
    EXPECT_DOUBLE_EQ(managers.actualDays, 2);
    // Hours from both statements count, 15 + 8, even though the second adds no days.
    EXPECT_DOUBLE_EQ(managers.actualHours, 23);
    // 15 x 20.125 = 301.875 -> 301.88 (half up), plus 8 x 10.
    EXPECT_DOUBLE_EQ(managers.costsToDate, 381.88);
    EXPECT_TRUE(lessonsLabourComparison(labour::ProjectLabourModel(u"p1"_s, {})).empty());
}

// The smallest document that yields a position: one statement with an authorised value and one
// record with one labour line. Tests change their own copy of it.
Json statement() {
    return json::parse(QStringLiteral(R"({
        "financial_statements": [{"id": "main-works", "name": "Main works", "authorised_value": 100000}],
        "cvr_records": [{"id": "c1", "financial_statement_id": "main-works", "status": "open",
                         "lines": [{"id": "l1", "section": "labour", "original_budget": 50000,
                                    "approved_changes": 5000, "actual_cost": 30000,
                                    "accrued_cost": 2000, "forecast_to_complete": 20000}]}]
    })"));
}

TEST(LessonsFinancialPositionTest, readsTheAuthoritativeRecordsAndTheProjectsValues) {
    projects::Project project;
    project.id = u"p1"_s;
    // ProjectNumber holds whole numbers as well as fractions; the valuation covers the first kind
    // and the retention the second.
    project.currentValuation = projects::ProjectNumber{qint64(42000)};
    project.retentionPercentage = projects::ProjectNumber{3.0};
    const std::optional<LessonsFinancialPosition> position =
        lessonsFinancialPosition(project, QString::fromStdString(statement().dump()));
    // Stops the test before the position is dereferenced.
    ASSERT_TRUE(position);
    EXPECT_DOUBLE_EQ(position->originalContractValue, 100000);
    EXPECT_DOUBLE_EQ(position->currentContractValue, 100000);
    EXPECT_DOUBLE_EQ(position->pendingClientValue, 0);
    EXPECT_DOUBLE_EQ(position->originalBudget, 50000);
    // The original 50000 plus 5000 of approved changes.
    EXPECT_DOUBLE_EQ(position->currentBudget, 55000);
    EXPECT_DOUBLE_EQ(position->costToDate, 30000);
    EXPECT_DOUBLE_EQ(position->accruals, 2000);
    // Cost 30000, accruals 2000 and 20000 still to come. Accruals are reported apart and are not
    // part of the cost to date.
    EXPECT_DOUBLE_EQ(position->forecastFinalCost, 52000);
    // Budget less forecast, 55000 - 52000, so a positive figure is a saving. Profit is taken from
    // the contract value instead: 100000 - 52000 = 48000, a margin of 48%.
    EXPECT_DOUBLE_EQ(position->forecastVariance, 3000);
    EXPECT_DOUBLE_EQ(position->forecastProfit, 48000);
    EXPECT_DOUBLE_EQ(position->forecastMarginPercent, 48);
    EXPECT_EQ(position->currentValuation, 42000);
    EXPECT_EQ(position->retentionPercent, 3.0);
    // The project sets no certified percentage, and the position leaves it empty instead of giving
    // 0.
    EXPECT_EQ(position->certifiedPercent, std::nullopt);

    Json noContract = statement();
    // Without a statement the contract value is zero. The position is still produced, and the
    // margin is given as 0 because there is nothing to divide by.
    noContract["financial_statements"] = Json::array();
    const auto zero = lessonsFinancialPosition(project, QString::fromStdString(noContract.dump()));
    ASSERT_TRUE(zero);
    EXPECT_DOUBLE_EQ(zero->forecastMarginPercent, 0);

    Json badLines = statement();
    badLines["cvr_records"][0]["lines"] = "not a list";
    // Each of these gives no position at all: no text, blank text, broken JSON, a root that is not
    // an object, no records, and a record whose lines are not a list. None may throw or yield a
    // position full of zeros.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional(u"  "_s), std::optional(u"{broken"_s),
          std::optional(u"[1, 2]"_s), std::optional(u"\"text\""_s), std::optional(u"{\"cvr_records\": []}"_s),
          std::optional(QString::fromStdString(badLines.dump()))}) {
        EXPECT_EQ(lessonsFinancialPosition(project, text).has_value(), false)
            << text.value_or(u"(none)"_s).toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
