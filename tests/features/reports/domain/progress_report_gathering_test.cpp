// Runs in Europe/London (london_time_zone.cpp): journal times print in local time.
#include "features/reports/domain/progress_report_gathering.h"

#include "features/reports/domain/progress_report_health_safety.h"
#include "progress_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::report_gathering;
using namespace corvane::reports::testing;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// 1 to 7 March 2025, a Saturday to a Friday.
const ProgressReportPeriod kMarchWeek{reportDay(2025, 3, 1), reportDay(2025, 3, 7)};

// Uses the display reference, so a record with a blank reference shows up as "ACT". Tests compare
// the whole list, which checks order and membership together.
QStringList recordReferences(const QList<ProjectActionItem>& records) {
    QStringList references;
    for (const ProjectActionItem& record : records) {
        references.append(record.displayReference());
    }
    return references;
}

// Raised on 10 January, well before the March week, so only the closing date or a later change
// made by the test can bring the record into the period. The update time follows the closing date
// to keep the two consistent.
ProjectActionItem closedRecord(const char* reference, const DateTime& closed) {
    ProjectActionItem record = reportRecord(reference, "Action", reportMoment(2025, 1, 10));
    record.status = QStringLiteral("Closed");
    record.closedAt = closed;
    record.updatedAt = closed;
    return record;
}

// Both dates are optional so that tests can cover a visit dated by its visit date, by its creation
// date, or by neither. All visits share one id, so tests tell them apart by dates, notes or
// photos.
site_visits::SiteVisit siteVisit(std::optional<DateTime> visitDate, std::optional<DateTime> createdAt,
                                 QStringList photos = {}) {
    site_visits::SiteVisit visit;
    visit.id = QStringLiteral("visit");
    visit.jobId = QStringLiteral("p1");
    visit.visitDate = visitDate;
    visit.createdAt = createdAt;
    visit.photos = std::move(photos);
    return visit;
}

// Sets just the period. Switches and typed texts stay at their defaults, so a test sees the effect
// of what it changes itself.
ProgressReportSheetFields marchSheet() {
    ProgressReportSheetFields sheet;
    sheet.reportStartDate = kMarchWeek.start;
    sheet.reportEndDate = kMarchWeek.end;
    return sheet;
}

TEST(ProgressReportGathering, tellsRecordKindsByCategoryReferenceAndTags) {
    ProjectActionItem blankReference = reportRecord("   ", "Snag", reportMoment(2025, 3, 2));
    // The spaces around the category must not hide the kind, so matching has to trim first.
    ProjectActionItem rfi = reportRecord("Q-4", " RFI ", reportMoment(2025, 3, 2));
    ProjectActionItem warningByTag = reportRecord("N-1", "Programme", reportMoment(2025, 3, 2));
    // The tag is enough by itself and its capitals do not matter, although the category says
    // "Programme".
    warningByTag.tags = {QStringLiteral("Early-Warning")};
    // Here the EW reference is the only sign of an early warning, as there is no tag.
    ProjectActionItem warningByReference = reportRecord("EW-2", "Programme", reportMoment(2025, 3, 2));
    ProjectActionItem diaryByTag = reportRecord("D-1", "Diary", reportMoment(2025, 3, 2));
    diaryByTag.tags = {QStringLiteral("daily-site-diary")};
    ProjectActionItem diaryTagInCapitals = reportRecord("D-2", "Diary", reportMoment(2025, 3, 2));
    // Unlike the early warning tag above, the diary tag is matched with its case, so this spelling
    // does not make a site note.
    diaryTagInCapitals.tags = {QStringLiteral("Daily-Site-Diary")};
    ProjectActionItem safety = reportRecord("HS-1", " Health & Safety ", reportMoment(2025, 3, 2));

    EXPECT_EQ(blankReference.displayReference(), QStringLiteral("ACT"));
    EXPECT_TRUE(isAction(blankReference));
    EXPECT_TRUE(isRfi(rfi));
    // An RFI is kept out of the actions, which stops it being picked up as both kinds.
    EXPECT_FALSE(isAction(rfi));
    EXPECT_TRUE(isEarlyWarning(warningByTag));
    EXPECT_TRUE(isEarlyWarning(warningByReference));
    EXPECT_FALSE(isEarlyWarning(rfi));
    EXPECT_TRUE(isSiteNote(diaryByTag));
    EXPECT_FALSE(isSiteNote(diaryTagInCapitals));
    EXPECT_TRUE(isHealthSafetyRecord(safety));
}

TEST(ProgressReportGathering, listsClosedRecordsOnlyWhenTouchedInThePeriod) {
    ProjectActionItem journalInside = closedRecord("ACT-3", reportMoment(2025, 2, 1));
    // Closed on 1 February, outside the week, but a journal entry on 4 March counts as a touch
    // inside it.
    journalInside.clientJournal = {Json{{"type", "client"}, {"created_at", "2025-03-04T09:00:00Z"}}};
    ProjectActionItem badJournal = closedRecord("ACT-4", reportMoment(2025, 2, 1));
    // None of these entries yields a date: one is not an object, one is free text, and one is a
    // number that merely looks like 4 March 2025. They are passed over without error, so ACT-4
    // stays unlisted.
    badJournal.clientJournal = {Json("not a map"), Json{{"created_at", "4th of March"}},
                                Json{{"created_at", 20250304}}};
    ProjectActionItem respondedInside = closedRecord("ACT-5", reportMoment(2025, 2, 1));
    // The reply falls on the last day of the period, which shows that the end date is included.
    respondedInside.clientRespondedAt = reportMoment(2025, 3, 7);
    const QList<ProjectActionItem> records = {closedRecord("ACT-1", reportMoment(2025, 2, 1)),
                                              closedRecord("ACT-2", reportMoment(2025, 3, 3)),
                                              journalInside,
                                              badJournal,
                                              respondedInside,
                                              reportRecord("ACT-6", "Action", reportMoment(2024, 12, 1))};

    // ACT-6 is open and listed despite being raised in December, because the period test applies
    // to closed records. ACT-2, ACT-3 and ACT-5 were all raised on 10 January, so they tie and
    // keep their input order.
    const QList<ProjectActionItem> listed = actionRegisterItemsForReport(records, kMarchWeek);
    // All undated, so the open one raised first leads.
    EXPECT_EQ(recordReferences(listed), (QStringList{"ACT-6", "ACT-2", "ACT-3", "ACT-5"}));
    const QList<ProgressReportTextItem> lines = reportActionItems(listed);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).status, QStringLiteral("Closed"));
}

TEST(ProgressReportGathering, sortsRegisterItemsByDueDateThenRaisedDate) {
    // The input is deliberately out of order. The undated item goes last although it was raised
    // first of all. Three items share the due date of 5 March: the two raised on 2 March precede
    // the one raised on 3 March, and those two keep their input order, so the sort has to be
    // stable.
    const QList<ProjectActionItem> records = {
        reportRecord("ACT-UNDATED", "Action", reportMoment(2025, 3, 1)),
        reportRecord("ACT-LATER", "Action", reportMoment(2025, 3, 2), reportMoment(2025, 3, 9)),
        reportRecord("ACT-SECOND", "Action", reportMoment(2025, 3, 3), reportMoment(2025, 3, 5)),
        reportRecord("ACT-FIRST", "Action", reportMoment(2025, 3, 2), reportMoment(2025, 3, 5)),
        reportRecord("ACT-TWIN", "Action", reportMoment(2025, 3, 2), reportMoment(2025, 3, 5)),
    };
    EXPECT_EQ(recordReferences(openActionRegisterItems(records)),
              (QStringList{"ACT-FIRST", "ACT-TWIN", "ACT-SECOND", "ACT-LATER", "ACT-UNDATED"}));
}

TEST(ProgressReportGathering, summarisesPastDueAndCarriedForwardActions) {
    QList<ProjectActionItem> records;
    for (int index = 1; index <= 7; ++index) {
        // The qPrintable pointer is valid only until the end of this statement. That is enough,
        // because reportRecord copies the text into QStrings before it returns.
        ProjectActionItem record = reportRecord(qPrintable(QStringLiteral("ACT-%1").arg(index)), "Action",
                                                reportMoment(2025, 3, 2), reportMoment(2025, 3, index));
        // An empty owner type leaves these records without an owner, so their summary lines show
        // the overdue count alone.
        record.ownerType = QString();
        records.append(record);
    }
    // Raised on 20 February, before the period starts, which is what makes it carried forward. The
    // ACT-1 to ACT-7 records were raised on 2 March, inside the period, and are not.
    ProjectActionItem carried =
        reportRecord("ACT-OLD", "Action", reportMoment(2025, 2, 20), reportMoment(2025, 3, 6));
    carried.ownerCompany = QStringLiteral("Acme Ltd");
    records.append(carried);

    const QList<ProjectActionItem> open = openActionRegisterItems(records);
    const QList<ProjectActionItem> pastDue = pastDueActionItems(open, kMarchWeek);
    // ACT-7 is due on the end date; ACT-OLD (due 6 March, raised earlier) comes before ACT-6.
    EXPECT_EQ(pastDue.size(), 7);
    EXPECT_EQ(recordReferences(pastDue).at(5), QStringLiteral("ACT-OLD"));
    // Days overdue are counted to the period end, not to the day the test runs: due 1 March,
    // measured on 7 March, gives 6. The summary spells out five items and counts the rest, so
    // seven past due items leave 2.
    EXPECT_EQ(generatedActionSummary(pastDue, kMarchWeek),
              QStringLiteral("ACT-1: Title of ACT-1 (6 days overdue)\n"
                             "ACT-2: Title of ACT-2 (5 days overdue)\n"
                             "ACT-3: Title of ACT-3 (4 days overdue)\n"
                             "ACT-4: Title of ACT-4 (3 days overdue)\n"
                             "ACT-5: Title of ACT-5 (2 days overdue)\n"
                             "2 further item(s) listed in the report table."));
    // Due 6 March gives one day, so the singular "day" is used. The owner appears here because the
    // record has a company.
    EXPECT_EQ(generatedActionSummary(carriedForwardActionItems(open, kMarchWeek), kMarchWeek),
              QStringLiteral("ACT-OLD: Title of ACT-OLD (1 day overdue, owner: Acme Ltd)"));
    // No items gives empty text, with no heading or placeholder line.
    EXPECT_EQ(generatedActionSummary({}, kMarchWeek), QString());
}

TEST(ProgressReportGathering, namesTheOwnerFromNameCompanyOrType) {
    ProjectActionItem record = reportRecord("ACT-1", "Action", reportMoment(2025, 3, 2));
    // With no name and no company, the owner comes from the record's default owner type.
    EXPECT_EQ(actionOwner(record), QStringLiteral("TBC / under review"));
    record.ownerName = QStringLiteral(" Sam ");
    record.ownerCompany = QStringLiteral("   ");
    // A company of spaces counts as absent, so no separator is added. The name is only tested for
    // being blank and is printed with its own spaces, which is why the combined text below has two
    // spaces before the slash.
    EXPECT_EQ(actionOwner(record), QStringLiteral(" Sam "));
    record.ownerCompany = QStringLiteral("Acme Ltd");
    EXPECT_EQ(actionOwner(record), QStringLiteral(" Sam  / Acme Ltd"));

    ProjectActionItem unowned = reportRecord("EW-1", "Early warning", reportMoment(2025, 3, 2));
    // An owner type would be used as the recipient, so it is emptied to reach the client
    // fallbacks. Those are the typed client, then the project's client name, then the word
    // "Client"; a blank value passes to the next one.
    unowned.ownerType = QString();
    projects::Project project;
    EXPECT_EQ(earlyWarningIssuedTo(unowned, QStringLiteral("  "), project), QStringLiteral("Client"));
    project.clientName = QStringLiteral(" Harbour Trust ");
    EXPECT_EQ(earlyWarningIssuedTo(unowned, QString(), project), QStringLiteral("Harbour Trust"));
    EXPECT_EQ(earlyWarningIssuedTo(unowned, QStringLiteral("Typed client"), project),
              QStringLiteral("Typed client"));
}

TEST(ProgressReportGathering, writesActionNotesAndProgrammeRisk) {
    ProjectActionItem record = reportRecord("ACT-1", "Action", reportMoment(2025, 3, 2));
    record.details = QStringLiteral("  Door fouls frame ");
    record.evidenceNote = QStringLiteral("photo 12");
    // The three entries cover a full update, one whose blank comment must leave no "Comment:"
    // part, and one that is not an object. The last still prints a bare "Review update" line
    // instead of vanishing. In the first, 08:05 UTC in June prints as 09:05 because London is on
    // summer time.
    record.clientJournal = {
        Json{{"type", " Contractor "},
             {"status", "Open"},
             {"comment", "Joiner booked"},
             {"created_at", "2025-06-02T08:05:00Z"}},
        Json{{"type", "client"}, {"comment", "  "}, {"responder", "Pat"}},
        Json("not a map"),
    };
    // The record's current reply is separate from the journal and is written after the response
    // history, with its status in brackets.
    record.clientStatus = QStringLiteral("Queried");
    record.clientComment = QStringLiteral(" Please confirm date ");
    record.clientResponder = QStringLiteral("Pat");
    record.linkedProgrammeActivity = QStringLiteral(" Doors ");
    record.delayDaysClaimed = 2;
    record.riskAllocation = QStringLiteral("Contractor");
    // A blank priority must add nothing, so the risk text ends after "Contractor".
    record.priority = QStringLiteral("  ");

    EXPECT_EQ(
        actionReportNotes(record),
        QStringLiteral("Door fouls frame\nEvidence: photo 12\nResponse history:\n"
                       "Contractor update | Status: Open | Comment: Joiner booked | Logged: 02/06/25 09:05\n"
                       "Client response | By: Pat\n"
                       "Review update\n"
                       "Client response (Queried): Please confirm date\nResponded by: Pat"));
    EXPECT_EQ(actionProgrammeRisk(record),
              QStringLiteral("Linked activity: Doors. 2 delay days noted. Risk: Contractor"));

    ProjectActionItem bare = reportRecord("ACT-2", "Action", reportMoment(2025, 3, 2));
    bare.riskAllocation = QString();
    bare.priority = QString();
    // With nothing to write, both functions return no value rather than an empty string, so a
    // caller can leave the field out.
    EXPECT_EQ(actionReportNotes(bare), std::nullopt);
    EXPECT_EQ(actionProgrammeRisk(bare), std::nullopt);
}

TEST(ProgressReportGathering, readsEmbeddedPhotoBytesOnlyFromBase64DataAddresses) {
    // The name is printed when a case fails, as the addresses alone say little about what is being
    // tried.
    struct Case {
        const char* name;
        const char* address;
        std::optional<QByteArray> expected;
    };
    // Anything but a well-formed Base64 data address gives no value. The bad Base64 case needs
    // strict decoding: Qt's default decoder skips illegal characters and would return bytes made
    // from the letters that remain.
    const Case cases[] = {
        {"a Base64 data address", "data:image/png;base64,aGVsbG8=", QByteArray("hello")},
        {"a plain data address", "data:text/plain,hello", std::nullopt},
        {"a storage reference", "project-photos/p1/door.jpg", std::nullopt},
        {"a data address without a comma", "data:image/png;base64", std::nullopt},
        {"bad Base64", "data:image/png;base64,@@not*base64@@", std::nullopt},
        {"non-Latin-1 text", "data:image/png;base64,\xe2\x82\xac\xe2\x82\xac", std::nullopt},
    };
    for (const Case& c : cases) {
        // Read as UTF-8 so that the last case holds real euro signs. Reading it as Latin-1 would
        // turn each byte into a Latin-1 character and the case would no longer test its name.
        EXPECT_EQ(embeddedPhotoBytes(QString::fromUtf8(c.address)), c.expected) << c.name;
    }
}

TEST(ProgressReportGathering, ordersPhotosOfVisitsAndRecordsByDate) {
    // Photos from one visit share its date and caption. The notes are blank, so the caption falls
    // back to the materials notes, trimmed.
    site_visits::SiteVisit visit = siteVisit(
        reportMoment(2025, 3, 4), std::nullopt,
        {QStringLiteral("a.jpg"), QStringLiteral("data:image/png;base64,aGk="), QStringLiteral("c.jpg")});
    visit.notes = QStringLiteral("  ");
    visit.materialsNotes = QStringLiteral(" Blocks delivered ");
    // Has no visit date, so the creation date of 6 March places its photo in the period and in the
    // order.
    site_visits::SiteVisit createdOnly =
        siteVisit(std::nullopt, reportMoment(2025, 3, 6), {QStringLiteral("late.jpg")});
    // Without either date the visit cannot be placed in the period, so its photo is left out.
    site_visits::SiteVisit undated = siteVisit(std::nullopt, std::nullopt, {QStringLiteral("never.jpg")});

    ProjectActionItem photoLog = reportRecord("PH-1", "Progress", reportMoment(2025, 3, 2));
    // The photo log tag is recognised despite its capitals and spaces, and makes a record with the
    // category "Progress" a photo source.
    photoLog.tags = {QStringLiteral(" Photo-Log ")};
    photoLog.photoUrls = {QStringLiteral("early.jpg")};
    photoLog.linkedProgrammeActivity = QStringLiteral("Brickwork");
    ProjectActionItem sameDay = reportRecord("PH-2", "Photo evidence", reportMoment(2025, 3, 4));
    sameDay.photoUrls = {QStringLiteral("same-day.jpg")};
    sameDay.evidenceNote = QStringLiteral(" Scaffold up ");
    // Carries the photo log tag and falls inside the week, but its drawing category overrules the
    // tag.
    ProjectActionItem drawing = reportRecord("SS-1", "Site survey drawing", reportMoment(2025, 3, 3));
    drawing.tags = {QStringLiteral("photo-log")};
    drawing.photoUrls = {QStringLiteral("plan.png")};

    const QList<ProgressReportPhoto> photos =
        progressPhotosThisPeriod({visit, createdOnly, undated}, {photoLog, sameDay, drawing}, kMarchWeek);
    QStringList captions;
    for (const ProgressReportPhoto& photo : photos) {
        captions.append(photo.caption);
    }
    // The order runs 2 March, four photos on 4 March, then 6 March. On the shared day the visit's
    // photos come before the record's, and they keep the order of the visit's own list. The last
    // caption is the fallback for a visit with no notes at all.
    EXPECT_EQ(captions, (QStringList{"Title of PH-1", "Blocks delivered", "Blocks delivered",
                                     "Blocks delivered", "Scaffold up", "Progress photo from site note"}));
    EXPECT_EQ(photos.at(0).label, QStringLiteral("Brickwork"));
    EXPECT_EQ(photos.at(1).date, photos.at(3).date);
    EXPECT_EQ(photos.at(1).label, std::nullopt);
    // A plain file name carries no bytes, while the embedded photo at index 2 is decoded. A
    // missing value therefore does not mean that the photo itself is missing.
    EXPECT_EQ(photos.at(1).imageBytes, std::nullopt);
    EXPECT_EQ(photos.at(2).imageBytes, QByteArray("hi"));
    EXPECT_FALSE(isProgressPhotoRecord(drawing));
}

TEST(ProgressReportGathering, writesOneWeatherRowForEveryDayOfThePeriod) {
    // With no weather entries the period still yields a row for each day, marked as pending and
    // without readings, so gaps stay visible in the report.
    const QList<ProgressReportWeatherDay> empty =
        weatherDays({}, kMarchWeek, programme::ProgrammeWorkingCalendar());
    ASSERT_EQ(empty.size(), 7);
    for (const ProgressReportWeatherDay& day : empty) {
        EXPECT_EQ(day.source, QStringLiteral("Verified weather entry pending"));
        EXPECT_FALSE(day.hasReadings());
    }
    EXPECT_EQ(empty.first().date, kMarchWeek.start);
    EXPECT_TRUE(empty.first().isNonWorkingDay); // a Saturday
    // Index 2 is 3 March, a Monday, which the default calendar treats as a working day.
    EXPECT_FALSE(empty.at(2).isNonWorkingDay);

    project_weather::ProjectWeatherDay first;
    first.weatherDate = reportMoment(2025, 3, 3);
    first.rainfallMm = 4;
    first.sourceName = QStringLiteral("First import");
    // Copies the first entry to get the same date, so the two compete for one row.
    project_weather::ProjectWeatherDay second = first;
    second.rainfallMm = 12;
    second.sourceName = QStringLiteral("Second import");
    const ProgressReportPeriod oneDay{reportDay(2025, 3, 3), reportDay(2025, 3, 3)};
    const QList<ProgressReportWeatherDay> rows =
        weatherDays({first, second}, oneDay, programme::ProgrammeWorkingCalendar());
    ASSERT_EQ(rows.size(), 1);
    // The later entry in the list replaces the earlier one. Readings are not added up, which would
    // give 16.
    EXPECT_EQ(rows.first().rainfallMm, 12);
    EXPECT_EQ(rows.first().source, QStringLiteral("Second import"));
    // Both ends are counted, so a period that starts and ends on the same day has one day, and 1
    // to 7 March has seven.
    EXPECT_EQ(reportDayCount(oneDay), 1);
    EXPECT_EQ(reportDayCount(kMarchWeek), 7);
    // Filtering by period does not merge entries for the same day; that happens when the rows are
    // built.
    EXPECT_EQ(weatherEntriesThisPeriod({first, second}, kMarchWeek).size(), 2);
}

TEST(ProgressReportGathering, keepsPendingVariationsWhateverTheirDate) {
    // The submitted and approval dates are set independently, since the test is about which of
    // them places a variation in the period.
    const auto variation = [](const char* title, variations::VariationApprovalStatus status,
                              std::optional<DateTime> submitted,
                              std::optional<DateTime> approved = std::nullopt) {
        variations::VariationLog log;
        log.title = QString::fromLatin1(title);
        log.approvalStatus = status;
        log.submittedDate = submitted;
        log.approvalDate = approved;
        return log;
    };
    using variations::VariationApprovalStatus;
    const QList<variations::VariationLog> logs = {
        variation("old pending", VariationApprovalStatus::pending, reportMoment(2019, 5, 1)),
        variation("old approved", VariationApprovalStatus::approved, reportMoment(2019, 5, 1)),
        variation("approved in the period, submitted before", VariationApprovalStatus::approved,
                  reportMoment(2025, 2, 1), reportMoment(2025, 3, 3)),
        variation("approved, dated only by approval", VariationApprovalStatus::approved, std::nullopt,
                  reportMoment(2025, 3, 3)),
    };
    QStringList titles;
    for (const variations::VariationLog& log : variationsForReport(logs, kMarchWeek)) {
        titles.append(log.title);
    }
    // The pending one from 2019 stays because pending variations skip the date test. An approved
    // one is placed by its submitted date, and the approval date is used only when there is none.
    // So approval on 3 March does not help the one submitted on 1 February.
    EXPECT_EQ(titles, (QStringList{"old pending", "approved, dated only by approval"}));
}

TEST(ProgressReportGathering, readsDatesAndScoresForHealthAndSafetyLines) {
    struct Case {
        const char* line;
        std::optional<QDate> expected;
    };
    // Dates are read day first, so 3/4/25 is 3 April 2025, and two-digit years fall in the 2000s.
    // Text that looks like a date but names no real day, such as 31 April or month 13, gives no
    // value instead of rolling over.
    const Case cases[] = {
        {"Visit 3/4/25 score 92%", reportDay(2025, 4, 3)},
        {"16.06.2026 - 95% - no incidents", reportDay(2026, 6, 16)},
        {"no date here", std::nullopt},
        {"31/04/25 is no real date", std::nullopt},
        {"13-13-2025 neither", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateFromHealthSafetyLine(QString::fromLatin1(c.line)), c.expected) << c.line;
    }
    // Mixes Windows and Unix line ends with an empty line. Lines are trimmed and the empty one is
    // dropped, but a line without a date is kept as an undated entry.
    const QList<ProgressReportHealthSafetyEntry> entries =
        healthSafetyEntries(QStringLiteral(" Visit 3/4/25 score 92% \r\n\n no date "));
    const QList<ProgressReportHealthSafetyEntry> expected = {
        {reportDay(2025, 4, 3), QStringLiteral("Visit 3/4/25 score 92%")},
        {std::nullopt, QStringLiteral("no date")}};
    EXPECT_EQ(entries, expected);

    struct ScoreCase {
        const char* name;
        QList<Json> journal;
        std::optional<qint64> expected;
    };
    // The journal is searched from its last entry back to the first one of the exact type. That
    // entry decides the result even when it has no score, so an older 60 is not brought back.
    // Numbers are rounded, 87.5 to 88, and numeric text is trimmed before it is read.
    const ScoreCase scores[] = {
        {"a whole number", {Json{{"type", "health-safety-meta"}, {"score", 92}}}, 92},
        {"a decimal rounds", {Json{{"type", "health-safety-meta"}, {"score", 87.5}}}, 88},
        {"text", {Json{{"type", "health-safety-meta"}, {"score", " 75 "}}}, 75},
        {"unreadable text", {Json{{"type", "health-safety-meta"}, {"score", "high"}}}, std::nullopt},
        {"the newest entry wins, even without a score",
         {Json{{"type", "health-safety-meta"}, {"score", 60}}, Json{{"type", "health-safety-meta"}}},
         std::nullopt},
        {"other types are passed over",
         {Json{{"type", "health-safety-meta"}, {"score", 60}}, Json{{"type", "client"}, {"score", 10}},
          Json(3)},
         60},
        {"the type must match exactly", {Json{{"type", "Health-Safety-Meta"}, {"score", 60}}}, std::nullopt},
    };
    for (const ScoreCase& c : scores) {
        ProjectActionItem record = reportRecord("HS-1", "H&S", reportMoment(2025, 3, 2));
        record.clientJournal = c.journal;
        EXPECT_EQ(healthSafetyScoreForItem(record), c.expected) << c.name;
    }
}

TEST(ProgressReportGathering, draftsTheDefaultTexts) {
    ProjectActionItem later = reportRecord("HS-2", "health and safety", reportMoment(2025, 3, 5));
    // With a blank title and no details or score, the line shrinks to its date, with no trailing
    // separators.
    later.title = QStringLiteral("  ");
    ProjectActionItem earlier = reportRecord("HS-1", "H&S", reportMoment(2025, 3, 3));
    earlier.title = QStringLiteral("Site inspection");
    earlier.details = QStringLiteral(" no incidents ");
    earlier.clientJournal = {Json{{"type", "health-safety-meta"}, {"score", 95}}};
    const ProjectActionItem outside = reportRecord("HS-0", "H&S", reportMoment(2025, 2, 3));
    // The later record is passed first, so the expected text also proves the sort by date. The
    // February record lies outside the week and is left out. The score, title and trimmed details
    // join with dashes where present.
    EXPECT_EQ(defaultHealthSafetyText({later, outside, earlier}, kMarchWeek),
              QStringLiteral("03/03/2025 - 95% - Site inspection - no incidents\n05/03/2025"));

    // Two visits fall on 7 March at different times, one is dated only by its creation, one has no
    // date, and one is a month too early.
    const QList<site_visits::SiteVisit> visits = {
        siteVisit(reportMoment(2025, 3, 7), std::nullopt), siteVisit(std::nullopt, reportMoment(2025, 3, 3)),
        siteVisit(reportInstant("2025-03-07T16:00:00Z"), std::nullopt), siteVisit(std::nullopt, std::nullopt),
        siteVisit(reportMoment(2025, 2, 7), std::nullopt)};
    // Each day is named once, so the two visits on 7 March give one date. The visit list below
    // still counts both, which makes three.
    EXPECT_EQ(defaultVisitDates(visits, kMarchWeek), QStringLiteral("7 March 2025, 3 March 2025"));
    EXPECT_EQ(siteVisitsThisPeriod(visits, kMarchWeek).size(), 3);
    EXPECT_EQ(defaultReportReference(reportDay(2025, 3, 7)), QStringLiteral("PR - 07/03/2025"));

    projects::Project project;
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral(" Northside Build ");
    // "tbc" is treated as a placeholder and not as a name, even with spaces around it, so the
    // company name is used instead.
    project.projectManagerName = QStringLiteral(" tbc ");
    EXPECT_EQ(defaultPreparedBy(project, defaults), QStringLiteral("Northside Build"));
    project.projectManagerName = QStringLiteral(" Alex Reed ");
    EXPECT_EQ(defaultPreparedBy(project, defaults), QStringLiteral("Alex Reed"));
    // Typed text wins over both the manager and the company, and is trimmed.
    EXPECT_EQ(preparedByText(QStringLiteral(" Typed "), project, defaults), QStringLiteral("Typed"));
    project.projectManagerName.reset();
    defaults.companyName = QStringLiteral("  ");
    // With no manager and a blank company, a built-in name is used, so the report does not go out
    // with an empty "prepared by".
    EXPECT_EQ(defaultPreparedBy(project, defaults), QStringLiteral("Corvane"));
    EXPECT_EQ(issueStatusText(QStringLiteral("  ")), QStringLiteral("Draft"));
}

TEST(ProgressReportGathering, listsSupportingReportsForEachSwitchThatIsOn) {
    ProgressReportSheetFields sheet = marchSheet();
    // The switches start off, so an untouched sheet adds no supporting reports.
    EXPECT_TRUE(supportingReportsForPack(sheet).isEmpty());
    sheet.programmePdfSuppliedSeparately = true;
    sheet.photoLogSuppliedSeparately = true;
    const QList<ProgressReportSupportingReport> reports = supportingReportsForPack(sheet);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.at(0).kind, QStringLiteral("programme_pdf"));
    // The reference is built from the period end with a two-digit year, unlike the default report
    // reference, which writes the year in full.
    EXPECT_EQ(reports.at(0).reference, QStringLiteral("Programme - 07/03/25"));
    EXPECT_EQ(reports.at(1).title, QStringLiteral("Photo Log Report"));
    EXPECT_EQ(reports.at(1).reference, QStringLiteral("Photo Log - 07/03/25"));
    EXPECT_EQ(reports.at(1).date, kMarchWeek.end);
}

TEST(ProgressReportGathering, buildsThePackWithItsFallbacks) {
    ProgressReportSources sources;
    sources.project.projectName = QStringLiteral("Harbour Flats");
    sources.project.projectStartDate = reportMoment(2025, 2, 24);
    // Zero thresholds with no weather entries at all: days without readings must not be taken as
    // readings of 0 that reach the limit. The red day count below is therefore 0.
    sources.rainThresholdMm = 0;
    sources.windThresholdMph = 0;
    sources.coldThresholdC = 0;
    // Nearly every text is empty, yet the record still counts as an action and must pass through
    // the pack. Its reference becomes "ACT", while the empty status stays empty.
    ProjectActionItem blank = reportRecord("", "", reportMoment(2025, 3, 3));
    blank.status = QString();
    blank.title = QString();
    // Neither entry has a usable date, so this checks that a damaged journal does not stop the
    // pack from being built.
    blank.clientJournal = {Json::array(), Json{{"created_at", "nonsense"}}};
    // Raised and due dates differ so the test can tell which one becomes the logged time; the pack
    // takes the due date, 6 March.
    ProjectActionItem note =
        reportRecord("SN-1", "Site note", reportMoment(2025, 3, 2), reportMoment(2025, 3, 6));
    ProjectActionItem warning = reportRecord("EW-1", "Potential event", reportMoment(2025, 3, 2));
    sources.siteRecords = {blank, note, warning};
    progress::ProgressUpdate update;
    update.progressPercentage = 40;
    update.summary = QStringLiteral("On track");
    update.createdAt = reportMoment(2025, 3, 4);
    // Has no creation date, so it cannot be placed in the period and is left out of the pack.
    progress::ProgressUpdate undatedUpdate;
    sources.progressUpdates = {update, undatedUpdate};
    programme::ProgrammeMovement movement;
    // Late on the last day. A comparison with midnight at the start of 7 March would lose it, so
    // the period has to be tested by calendar date.
    movement.changedAt = reportInstant("2025-03-07T22:00:00Z");
    sources.programmeMovements = {movement};
    const DateTime now = reportInstant("2025-03-08T09:30:00Z");

    ProgressReportSheetFields sheet = marchSheet();
    sheet.reportReference = QStringLiteral("   ");
    sheet.healthSafetyScore = QStringLiteral("  Visit 3/3/25 95%  ");
    const ProgressReportPack pack = buildReportPack(sources, sheet, QStringLiteral(" as typed "), now);
    const ProgressReportPackFields& fields = pack.fields();

    // A blank typed reference gives this fixed text and not the dated default reference tested
    // above.
    EXPECT_EQ(fields.reportReference, QStringLiteral("Progress Report"));
    EXPECT_EQ(fields.clientName, QStringLiteral("Client"));
    EXPECT_EQ(fields.revision, QStringLiteral("Draft"));
    EXPECT_EQ(fields.preparedBy, QStringLiteral("Corvane"));
    // The summary is kept as typed, spaces included, whereas the health and safety text below is
    // trimmed.
    EXPECT_EQ(fields.executiveSummary, QStringLiteral(" as typed "));
    EXPECT_EQ(fields.reportDate, now);
    EXPECT_EQ(fields.projectStartDate, reportDay(2025, 2, 24));
    // Counting from 24 February, 1 March is day 6 and still in week 1, while 7 March is day 12 and
    // in week 2. The label therefore does not follow the start of the period.
    EXPECT_EQ(pack.projectWeekLabel(), QStringLiteral("Week 2"));
    EXPECT_EQ(fields.healthSafetyScore, QStringLiteral("Visit 3/3/25 95%"));
    // The entries are parsed from the typed score text, so the date 3/3/25 in it becomes the
    // entry's date.
    ASSERT_EQ(fields.healthSafetyEntries.size(), 1);
    EXPECT_EQ(fields.healthSafetyEntries.first().date, reportDay(2025, 3, 3));
    ASSERT_EQ(fields.actionItems.size(), 1);
    EXPECT_EQ(fields.actionItems.first().reference, QStringLiteral("ACT"));
    EXPECT_EQ(fields.actionItems.first().status, QString());
    ASSERT_EQ(fields.siteNotes.size(), 1);
    EXPECT_EQ(fields.siteNotes.first().loggedAt, reportMoment(2025, 3, 6));
    ASSERT_EQ(fields.earlyWarnings.size(), 1);
    // The warning keeps its default owner type, which comes before the "Client" fallback used for
    // the pack's client name.
    EXPECT_EQ(fields.earlyWarnings.first().issuedTo, QStringLiteral("TBC / under review"));
    ASSERT_EQ(fields.progressUpdates.size(), 1);
    EXPECT_EQ(fields.progressUpdates.first().summary, QStringLiteral("On track"));
    EXPECT_EQ(fields.programmeMovements.size(), 1);
    EXPECT_EQ(fields.weatherDays.size(), 7);
    EXPECT_EQ(pack.redWeatherDaysThisPeriod(), 0);
    // The site note was due on 6 March but is not an action, and the one action has no due date,
    // so nothing is past due.
    EXPECT_EQ(fields.pastDueActionSummary, QString());

    // A start on site after both the period and the report date makes the label "Pre-start",
    // although the project start date of 24 February is still set.
    sources.startOnSiteDate = reportDay(2025, 3, 10);
    sheet.clientName = QStringLiteral(" Typed client ");
    const ProgressReportPack preStart = buildReportPack(sources, sheet, QString(), now);
    EXPECT_EQ(preStart.projectWeekLabel(), QStringLiteral("Pre-start"));
    // A typed client name replaces the fallback and is trimmed.
    EXPECT_EQ(preStart.fields().clientName, QStringLiteral("Typed client"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
