/*
 * Checks the short texts a tender is described with: how soon it is due, how far its submission
 * lay from the deadline, which follow-up is awaited, and the count of records that are ready. The
 * date tests pin the zone to London first and then build their times in local time. Differences
 * are counted between calendar dates, not in hours, so the cases sit near midnight and around the
 * clock change. The last test works on plain fields and a workflow map and needs no zone.
 */
#include "features/preconstruction/domain/tender_list_texts.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// QDateTime reads the date and time in the zone in force at the call, so a ZoneScope must already
// be alive.
DateTime listLocal(QDate date, QTime time) {
    return DateTime::fromQDateTime(QDateTime(date, time));
}

TEST(TenderListTexts, dueTextsCountCalendarDaysFromToday) {
    const corvane::testing::ZoneScope london("Europe/London");
    const QDate today(2026, 10, 9);
    const struct {
        QDate returnDate;
        QTime at;
        TenderDue due;
    } cases[] = {
        {QDate(2026, 10, 9), QTime(7, 0), {QStringLiteral("Due today"), TenderDueUrgency::soon}},
        {QDate(2026, 10, 10), QTime(12, 0), {QStringLiteral("Due tomorrow"), TenderDueUrgency::soon}},
        {QDate(2026, 10, 12), QTime(12, 0), {QStringLiteral("Due in 3 days"), TenderDueUrgency::soon}},
        {QDate(2026, 10, 13), QTime(12, 0), {QStringLiteral("Due in 4 days"), TenderDueUrgency::later}},
        {QDate(2026, 10, 8), QTime(23, 0), {QStringLiteral("1d overdue"), TenderDueUrgency::overdue}},
        {QDate(2026, 10, 6), QTime(12, 0), {QStringLiteral("3d overdue"), TenderDueUrgency::overdue}},
    };
    // Only the date of the return matters: 07:00 today is still due today, and 23:00 yesterday is
    // already 1d overdue. Three days ahead is the last value that counts as soon; four is later.
    for (const auto& c : cases) {
        EXPECT_EQ(tenderDue(listLocal(c.returnDate, c.at), today), c.due) << c.returnDate.toString().toStdString();
    }
}

TEST(TenderListTexts, submissionVarianceIgnoresTheTimeOfDayAndClockChanges) {
    const corvane::testing::ZoneScope london("Europe/London");
    const DateTime deadline = listLocal(QDate(2026, 10, 21), QTime(12, 0));
    // Eleven hours past the noon deadline is still on time, because both fall on 21 October.
    EXPECT_EQ(submissionVarianceLabel(deadline, listLocal(QDate(2026, 10, 21), QTime(23, 0))), QStringLiteral("on time"));
    EXPECT_EQ(submissionVarianceLabel(deadline, listLocal(QDate(2026, 10, 23), QTime(9, 0))), QStringLiteral("2 days late"));
    EXPECT_EQ(submissionVarianceLabel(deadline, listLocal(QDate(2026, 10, 20), QTime(16, 0))), QStringLiteral("1 day early"));
    // Across the end of summer time (25 October 2026).
    const DateTime afterChange = listLocal(QDate(2026, 10, 26), QTime(0, 30));
    // These two times are 25 hours apart, yet one date apart.
    EXPECT_EQ(submissionVarianceLabel(afterChange, listLocal(QDate(2026, 10, 25), QTime(0, 30))), QStringLiteral("1 day early"));
    // Here 26 hours pass, but the dates 24 and 26 October differ by two. Dividing the hours by 24
    // would give one day.
    EXPECT_EQ(submissionVarianceLabel(listLocal(QDate(2026, 10, 24), QTime(23, 30)), afterChange), QStringLiteral("2 days late"));

    TenderRecord tender;
    tender.returnDate = deadline;
    EXPECT_EQ(submittedTimingLine(tender), QStringLiteral("Actual submission date not recorded"));
    tender.submittedAt = listLocal(QDate(2026, 10, 21), QTime(9, 30));
    EXPECT_EQ(submittedTimingLine(tender), QStringLiteral("Submitted 21 Oct 2026 \u00b7 09:30 \u00b7 on time"));
}

TEST(TenderListTexts, followUpAndRecordsReady) {
    TenderRecord tender;
    tender.status = TenderWorkStatus::submitted;
    EXPECT_EQ(tenderFollowUpText(tender), QStringLiteral("Submitted \u00b7 awaiting client decision"));
    tender.status = TenderWorkStatus::won;
    EXPECT_EQ(tenderFollowUpText(tender), QStringLiteral("Awarded \u00b7 awaiting Pre-Start"));
    // A stored follow-up text takes precedence over the sentence derived from the status, which is
    // still won.
    tender.followUpStatus = QStringLiteral("Client reviewing submitted tender");
    EXPECT_EQ(tenderFollowUpText(tender), QStringLiteral("Client reviewing submitted tender"));

    TenderRecord records;
    records.siteAddress = QStringLiteral("  ");
    records.programmePrepared = true;
    // Only the prepared programme counts; an address of spaces is no address.
    EXPECT_EQ(tenderRecordsReady(records, {}), 1);
    // "na" and "completed" count, "open" does not, whatever the tender's own facts.
    const design::TenderWorkflowMap map{{"step:project_information:status", "na"},
                                        {"step:programme:status", "open"},
                                        {"step:labour_model:status", "completed"},
                                        {"isv", "Client supplied"}};
    // Project information (na), labour model (completed) and the plain isv entry make three. The
    // programme's open step overrides programmePrepared, which would otherwise make it four.
    EXPECT_EQ(tenderRecordsReady(records, map), 3);
}

} // namespace CORVANE_UNIT_ID
} // namespace
