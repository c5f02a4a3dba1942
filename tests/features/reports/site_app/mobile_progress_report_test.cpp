/*
 * Checks how a mobile site visit, with its linked records, photos and programme data, becomes a
 * progress report pack. The fixture helpers at the top build one project, one visit and records
 * tied to it, and the tests change single fields to isolate a rule. Early tests call the period,
 * classification, text, variation and rounding functions directly; later ones run the whole
 * assembly and read the resulting fields. Dates are tied together: the visit is on 2 April 2026,
 * the default period runs from 27 March, and the clock is passed in through the sources, so
 * expected strings do not depend on the day the tests run.
 */
#include "features/reports/site_app/mobile_progress_report.h"

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Unwraps the parse result straight away, so the text must be a valid date and time. Text without
// a zone suffix and text ending in Z both pass through here, and the period test depends on the
// two being read differently.
DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The id doubles as reference and title, so expected lists can name records by id. Status is left
// untouched, which the tests read as an open record. The created and updated times equal the
// raised time, so a test that needs a later event must set it itself.
ProjectActionItem record(const QString& id, const QString& category, const char* raised) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("project-1");
    item.reference = id;
    item.category = category;
    item.title = id;
    item.raisedAt = at(raised);
    item.createdAt = item.raisedAt;
    item.updatedAt = item.raisedAt;
    return item;
}

// Takes the item by value, so the caller's copy stays open. The raised time is kept while the
// closed and updated times move together, which lets a test place raising and closing on different
// sides of the period.
ProjectActionItem closed(ProjectActionItem item, const char* updated) {
    item.status = QStringLiteral("Closed");
    item.closedAt = at(updated);
    item.updatedAt = at(updated);
    return item;
}

// Raised on Thursday 2 April 2026.
ProjectActionItem visit() {
    ProjectActionItem item = record(QStringLiteral("visit-1"), QStringLiteral("Site meeting report"),
                                    "2026-04-02T10:00:00");
    // The executive summary is expected to say "Week 7", and this title is the one place in the
    // fixtures where that text occurs. Changing it breaks the summary tests.
    item.title = QStringLiteral("Week 7 - 02/04/2026");
    item.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
    item.details = QStringLiteral("Visit notes");
    return item;
}

ProjectActionItem note(const QString& id, const QString& category, const char* raised) {
    ProjectActionItem item = record(id, category, raised);
    // This tag ties a record to the visit. The part after the colon must equal the id set in
    // visit(), otherwise the record no longer belongs to the report.
    item.tags = {QStringLiteral("site-report:visit-1")};
    return item;
}

// A check without a score gets no journal entry, which is different from a score of 0. The spaces
// around the details are deliberate: the expected entry text has them trimmed.
ProjectActionItem hsCheck(const QString& id, const char* raised, std::optional<int> score) {
    ProjectActionItem item = note(id, QStringLiteral("H&S"), raised);
    item.details = QStringLiteral("  Scaffold inspected  ");
    if (score) {
        item.clientJournal = {Json{{"type", "health-safety-meta"}, {"score", *score}}};
    }
    return item;
}

projects::Project project() {
    projects::Project value;
    value.id = QStringLiteral("project-1");
    value.workspaceId = QStringLiteral("workspace-1");
    value.projectName = QStringLiteral("Elm House");
    value.clientName = QStringLiteral("Client Ltd");
    value.projectManagerName = QStringLiteral("Pat Manager");
    return value;
}

// Assembles a pack with the project() fixture and the report's default seven-day period. Tests
// that need another project call the assembly function directly.
ProgressReportPack build(const QList<ProjectActionItem>& records, const ProjectActionItem& report,
                         const QList<mobile::MobilePhotoLogEntry>& photos = {},
                         MobileProgressReportSources sources = {}, QSet<QString> keys = {}) {
    // Supplies a fixed clock, the morning after the visit, unless the test has set its own.
    if (!sources.now.isValid()) {
        sources.now = at("2026-04-03T09:00:00");
    }
    return assembleMobileFullProgressReportPack(records, photos, project(), report, keys,
                                                mobileProgressReportPeriod(report), sources);
}

TEST(MobileProgressReportPeriod, DefaultsToTheSevenDaysEndingOnTheRaisedDay) {
    const MobileProgressReportPeriod period = mobileProgressReportPeriod(visit());
    // Both ends count: 2 April less six days is 27 March, which gives seven calendar days.
    EXPECT_EQ(period.startDate, QDate(2026, 3, 27)); // the Friday before
    EXPECT_EQ(period.endDate, QDate(2026, 4, 2));
    EXPECT_EQ(period.startDate.dayOfWeek(), Qt::Friday);

    // Explicit dates are taken as they are, even when the range is longer than a week and ends
    // before the raised day.
    const MobileProgressReportPeriod given =
        mobileProgressReportPeriod(visit(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(given.startDate, QDate(2026, 3, 1));
    EXPECT_EQ(given.endDate, QDate(2026, 3, 31));
    // With just an end date, the start is counted back from that date and not from the raised day:
    // 31 March less six days is 25 March.
    EXPECT_EQ(mobileProgressReportPeriod(visit(), std::nullopt, QDate(2026, 3, 31)).startDate, QDate(2026, 3, 25));

    // The bounds are whole local days, so the last millisecond of 2 April is inside and midnight
    // on 3 April is outside. In the last row, 22:30 UTC is 23:30 in London, still on 2 April.
    struct Case {
        const char* time;
        bool within;
    } cases[] = {
        {"2026-03-26T23:59:59.999", false}, {"2026-03-27T00:00:00", true},
        {"2026-04-02T23:59:59.999", true},  {"2026-04-03T00:00:00", false},
        // 23:30 UTC on the last day is already the next day in London (summer time).
        {"2026-04-02T23:30:00Z", false},     {"2026-04-02T22:30:00Z", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(period.contains(at(c.time)), c.within) << c.time;
    }
    // A record without a timestamp never falls inside a period.
    EXPECT_FALSE(period.contains(std::nullopt));
}

TEST(MobileProgressReportRecords, KindTestsFollowTheirOwnRules) {
    // The three flags are separate tests, not one exclusive kind: the RFI titled "Early Warning on
    // steel" is both an RFI and an early warning. Category matching ignores surrounding spaces,
    // and a reference such as "rfi-004" is enough whatever its case. An early warning can come
    // from the title, the tag or an "EW-" reference, but "Earlywarning" as one word does not
    // match.
    struct Case {
        QString category;
        std::optional<QString> reference;
        QString title;
        QStringList tags;
        bool rfi;
        bool action;
        bool earlyWarning;
    } cases[] = {
        {QStringLiteral(" RFI "), QStringLiteral("Q-1"), QStringLiteral("Door"), {}, true, false, false},
        {QStringLiteral("Site note"), QStringLiteral("rfi-004"), QStringLiteral("Door"), {}, true, false, false},
        {QStringLiteral("Action"), QStringLiteral("X-1"), QStringLiteral("Door"), {}, false, true, false},
        {QStringLiteral("Site note"), QStringLiteral("ACT-002"), QStringLiteral("Door"), {}, false, true, false},
        // A blank reference shows as "ACT".
        {QStringLiteral("Site note"), QStringLiteral("  "), QStringLiteral("Door"), {}, false, true, false},
        {QStringLiteral("RFI"), QStringLiteral("RFI-1"), QStringLiteral("Early Warning on steel"), {}, true, false, true},
        {QStringLiteral("Site note"), QStringLiteral("SN-1"), QStringLiteral("Door"), {QStringLiteral("potential-contract-event")}, false, false, true},
        {QStringLiteral("Site note"), QStringLiteral("EW-003"), QStringLiteral("Door"), {}, false, false, true},
        {QStringLiteral("Site note"), QStringLiteral("SN-2"), QStringLiteral("Earlywarning"), {}, false, false, false},
    };
    for (const Case& c : cases) {
        ProjectActionItem item = record(QStringLiteral("r"), c.category, "2026-04-01T09:00:00");
        // Overwrites the reference and title that record() copied from the id, so the table alone
        // decides the outcome.
        item.reference = c.reference;
        item.title = c.title;
        item.tags = c.tags;
        SCOPED_TRACE(c.reference.value_or(QString()).toStdString() + " " + c.title.toStdString());
        EXPECT_EQ(mobileProgressIsRfi(item), c.rfi);
        EXPECT_EQ(mobileProgressIsAction(item), c.action);
        EXPECT_EQ(mobileProgressIsEarlyWarning(item), c.earlyWarning);
    }
}

TEST(MobileProgressReportRecords, TextItemsCarryNotesOwnerAndProgrammeRisk) {
    ProjectActionItem item = record(QStringLiteral("RFI-001"), QStringLiteral("RFI"), "2026-04-01T09:00:00");
    item.details = QStringLiteral("Which door?");
    item.evidenceNote = QStringLiteral("Photo 3");
    item.clientStatus = QStringLiteral("Approved");
    item.clientComment = QStringLiteral("Use the oak one");
    item.clientResponder = QStringLiteral("Jo Client");
    item.ownerName = QStringLiteral(" Sam ");
    item.ownerCompany = QStringLiteral("Joinery Co");
    item.linkedProgrammeActivity = QStringLiteral("Doors");
    // One day checks the singular wording; the value 3 further down checks the plural.
    item.delayDaysClaimed = 1;
    item.riskAllocation = QStringLiteral("Client");
    item.dueAt = at("2026-04-10T00:00:00");

    const ProgressReportTextItem text = mobileProgressTextItemFromRecord(item);
    EXPECT_EQ(text.reference, QStringLiteral("RFI-001"));
    // No status was set on the record, so this is how an untouched one reads.
    EXPECT_EQ(text.status, QStringLiteral("Open"));
    // The company is used here, not the owner's name, although both are set.
    EXPECT_EQ(text.issuedTo, QStringLiteral("Joinery Co"));
    EXPECT_EQ(text.dueDate, QDate(2026, 4, 10));
    // Notes are built line by line in a fixed order: details, evidence, client response with its
    // status, then the responder.
    EXPECT_EQ(text.notes, QStringLiteral("Which door?\nEvidence: Photo 3\nClient response (Approved): Use the oak "
                                         "one\nResponded by Jo Client"));
    EXPECT_EQ(text.programmeRisk, QStringLiteral("Linked activity: Doors. 1 delay day noted. Risk: Client"));
    item.delayDaysClaimed = 3;
    // A blank activity must drop its whole sentence, leaving no empty "Linked activity" label in
    // front of the delay text.
    item.linkedProgrammeActivity = QStringLiteral("  ");
    EXPECT_EQ(mobileProgressTextItemFromRecord(item).programmeRisk, QStringLiteral("3 delay days noted. Risk: Client"));

    // The name is trimmed before it is joined to the company. That also matters for the next case,
    // where " Sam " and the company "Sam" must be recognised as equal and shown once.
    EXPECT_EQ(mobileProgressRecordOwner(item), QStringLiteral("Sam / Joinery Co"));
    item.ownerCompany = QStringLiteral("Sam");
    EXPECT_EQ(mobileProgressRecordOwner(item), QStringLiteral("Sam"));

    ProjectActionItem bare = record(QStringLiteral("SN-1"), QStringLiteral("Site note"), "2026-04-01T09:00:00");
    bare.details = QStringLiteral(" ");
    // Blank details count as no notes, so the result is an absent value and not an empty string.
    // The owner, by contrast, is a plain string that comes back empty.
    EXPECT_EQ(mobileProgressRecordNotes(bare), std::nullopt);
    EXPECT_EQ(mobileProgressRecordOwner(bare), QString());
}

TEST(MobileProgressReportRecords, VariationValuesFollowTheCostImpactsSign) {
    // The sign picks the side and the amount is stored as a positive number: -250 gives an omit of
    // 250 and an add of 0. Approved values repeat the submitted ones just when the status is
    // approved; pending and rejected leave them at 0. In the third row the client status is blank,
    // so the record's own "approved" decides, in lower case. A cost of 0 stays 0 on both sides
    // even when approved.
    struct Case {
        double cost;
        QString clientStatus;
        QString status;
        variations::VariationApprovalStatus approval;
        double submittedAdd, submittedOmit, approvedAdd, approvedOmit;
    } cases[] = {
        {-250, QStringLiteral("Approved"), QStringLiteral("Open"), variations::VariationApprovalStatus::approved, 0, 250, 0, 250},
        {-250, QStringLiteral("Pending"), QStringLiteral("Open"), variations::VariationApprovalStatus::pending, 0, 250, 0, 0},
        {400, QStringLiteral(" "), QStringLiteral("approved"), variations::VariationApprovalStatus::approved, 400, 0, 400, 0},
        {400, QStringLiteral("Rejected"), QStringLiteral("Open"), variations::VariationApprovalStatus::rejected, 400, 0, 0, 0},
        {0, QStringLiteral("Approved"), QStringLiteral("Open"), variations::VariationApprovalStatus::approved, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ProjectActionItem item = record(QStringLiteral("VAR-1"), QStringLiteral("Variation"), "2026-04-01T09:00:00");
        item.costImpact = c.cost;
        item.clientStatus = c.clientStatus;
        item.status = c.status;
        SCOPED_TRACE(std::to_string(c.cost) + " " + c.clientStatus.toStdString());
        const variations::VariationLog log = mobileProgressVariation(project(), item);
        EXPECT_EQ(log.approvalStatus, c.approval);
        EXPECT_EQ(log.submittedAddValue, c.submittedAdd);
        EXPECT_EQ(log.submittedOmitValue, c.submittedOmit);
        EXPECT_EQ(log.approvedAddValue, c.approvedAdd);
        EXPECT_EQ(log.approvedOmitValue, c.approvedOmit);
        // None of these rows has a client response time, so no approval method is given, even
        // where the status is approved.
        EXPECT_EQ(log.approvalMethod, std::nullopt);
    }
    ProjectActionItem answered = record(QStringLiteral("VAR-2"), QStringLiteral("Variation"), "2026-04-01T09:00:00");
    // The response time is what brings in the approval method and date.
    answered.clientRespondedAt = at("2026-04-02T08:00:00");
    answered.clientResponder = QStringLiteral("Jo Client");
    // When a linked commercial reference is present, it becomes the source reference in place of
    // the record's own "VAR-2".
    answered.linkedCommercialReference = QStringLiteral("CV-9");
    const variations::VariationLog log = mobileProgressVariation(project(), answered);
    EXPECT_EQ(log.approvalMethod, QStringLiteral("Mobile review"));
    EXPECT_EQ(log.approvalDate, answered.clientRespondedAt);
    EXPECT_EQ(log.approvedBy, QStringLiteral("Jo Client"));
    EXPECT_EQ(log.sourceReference, QStringLiteral("CV-9"));
    EXPECT_EQ(log.projectId, QStringLiteral("project-1"));
}

TEST(MobileProgressReportRecords, MeansRoundHalvesAwayFromZero) {
    // An empty list gives 0 and must not lead to a division by zero.
    EXPECT_EQ(mobileRoundedMeanPercent({}), 0);
    EXPECT_EQ(mobileRoundedMeanPercent({80, 91}), 86);  // 85.5
    EXPECT_EQ(mobileRoundedMeanPercent({10, 11, 11}), 11); // 10.67
    // This case separates rounding away from zero from rounding halves up, which would give -1.
    EXPECT_EQ(mobileRoundedMeanPercent({-1, -2}), -2);  // -1.5
    EXPECT_EQ(mobileRoundedMeanPercent({10, 10, 11}), 10);
}

TEST(MobileProgressReportPack, FillsTheVisitsRecordsForThePeriod) {
    const ProjectActionItem report = visit();
    ProjectActionItem diary = record(QStringLiteral("DSD-1"), QStringLiteral("Daily site diary"), "2026-03-30T17:00:00");
    // Same category as the first diary but raised a week before the period starts, so the date
    // alone keeps it out.
    ProjectActionItem oldDiary = record(QStringLiteral("DSD-0"), QStringLiteral("Daily site diary"), "2026-03-20T17:00:00");
    ProjectActionItem taggedDiary = record(QStringLiteral("DSD-2"), QStringLiteral("Other"), "2026-03-31T17:00:00");
    // The tag marks this as a diary even though its category is "Other". Neither diary carries the
    // visit's tag; they come in through their date.
    taggedDiary.tags = {QStringLiteral("daily-site-diary")};
    ProjectActionItem snag = note(QStringLiteral("SNG-1"), QStringLiteral("Snag"), "2026-04-02T09:00:00");
    ProjectActionItem siteNote = note(QStringLiteral("SN-1"), QStringLiteral("Site note"), "2026-04-02T11:00:00");
    ProjectActionItem variation = note(QStringLiteral("VAR-1"), QStringLiteral("Variation"), "2026-04-01T11:00:00");
    variation.costImpact = -250;
    // Raised long before the period but still open, so it is reported. Its title also makes it an
    // early warning.
    ProjectActionItem openRfi = record(QStringLiteral("RFI-1"), QStringLiteral("RFI"), "2026-01-01T09:00:00");
    openRfi.title = QStringLiteral("Early warning on steel");
    ProjectActionItem answeredRfi = closed(record(QStringLiteral("RFI-2"), QStringLiteral("RFI"), "2026-01-01T09:00:00"),
                                           "2026-02-01T09:00:00");
    // Closed in February, yet the client's response on 28 March falls in the period and brings it
    // into the report. RFI-3 differs in that its response is in February too, so it is left out.
    answeredRfi.clientRespondedAt = at("2026-03-28T09:00:00");
    ProjectActionItem oldRfi = closed(record(QStringLiteral("RFI-3"), QStringLiteral("RFI"), "2026-01-01T09:00:00"),
                                      "2026-02-01T09:00:00");
    oldRfi.clientRespondedAt = at("2026-02-01T09:00:00");
    // A closed action is still listed when its activity lies within the period: it was raised on
    // 30 March and closed on 1 April.
    ProjectActionItem doneAction = closed(record(QStringLiteral("ACT-1"), QStringLiteral("Action"), "2026-03-30T09:00:00"),
                                          "2026-04-01T09:00:00");
    // The order is deliberately not by date: the variation of 1 April follows notes of 2 April, so
    // the oldest-first result below has to come from sorting.
    const QList<ProjectActionItem> records{report,  diary,  oldDiary,    taggedDiary, snag,      siteNote,
                                           variation, openRfi, answeredRfi, oldRfi,     doneAction,
                                           hsCheck(QStringLiteral("HS-1"), "2026-04-02T08:00:00", 80),
                                           hsCheck(QStringLiteral("HS-2"), "2026-04-02T08:30:00", 91),
                                           hsCheck(QStringLiteral("HS-3"), "2026-04-02T08:45:00", std::nullopt)};

    const ProgressReportPack pack = build(records, report);
    const ProgressReportPackFields& f = pack.fields();

    QStringList notes;
    for (const ProgressReportTextItem& item : f.siteNotes) {
        notes << item.reference;
    }
    // Oldest first; the snag is the visit's but not a note kind; the old diary is outside.
    EXPECT_EQ(notes, (QStringList{QStringLiteral("DSD-1"), QStringLiteral("DSD-2"), QStringLiteral("VAR-1"),
                                  QStringLiteral("HS-1"), QStringLiteral("HS-2"), QStringLiteral("HS-3"),
                                  QStringLiteral("SN-1")}));

    QStringList rfis;
    for (const ProgressReportTextItem& item : f.rfiItems) {
        rfis << item.reference;
    }
    EXPECT_EQ(rfis, (QStringList{QStringLiteral("RFI-1"), QStringLiteral("RFI-2")}));
    // Stops the test here if the list is empty, because the next lines read its first element.
    ASSERT_EQ(f.earlyWarnings.size(), 1);
    // The same record appears among the RFIs and the early warnings, and as an early warning it
    // carries no status.
    EXPECT_EQ(f.earlyWarnings.first().reference, QStringLiteral("RFI-1"));
    EXPECT_EQ(f.earlyWarnings.first().status, std::nullopt);
    QStringList actions;
    for (const ProgressReportTextItem& item : f.actionItems) {
        actions << item.reference;
    }
    EXPECT_EQ(actions, QStringList{QStringLiteral("ACT-1")});

    ASSERT_EQ(f.variations.size(), 1);
    EXPECT_EQ(f.variations.first().submittedOmitValue, 250);

    // (80 + 91) / 2 = 85.5, rounded to 86. HS-3 has no score and is left out of the mean; counted
    // as 0 it would pull the result down to 57. It still gets its own entry below.
    EXPECT_EQ(f.healthSafetyScore, QStringLiteral("86% average"));
    ASSERT_EQ(f.healthSafetyEntries.size(), 3);
    EXPECT_EQ(f.healthSafetyEntries[0].text, QStringLiteral("HS-1 - Scaffold inspected - Score: 80%"));
    EXPECT_EQ(f.healthSafetyEntries[2].text, QStringLiteral("HS-3 - Scaffold inspected"));
    EXPECT_EQ(f.healthSafetyEntries[0].date, QDate(2026, 4, 2));

    EXPECT_EQ(f.reportReference, QStringLiteral("PR - 02/04/2026"));
    EXPECT_EQ(f.revision, QStringLiteral("Draft"));
    EXPECT_EQ(f.siteVisitDates, QStringLiteral("02/04/2026"));
    EXPECT_EQ(f.additionalProjectNotes, QStringLiteral("Visit notes"));
    // The sources hold nothing but a clock here, so the weather thresholds and the company name
    // are the values used when none are supplied.
    EXPECT_EQ(f.rainThresholdMm, 3);
    EXPECT_EQ(f.windThresholdMph, 23);
    EXPECT_EQ(f.coldThresholdC, 3);
    EXPECT_EQ(f.companyName, QStringLiteral("Corvane"));
    // No report keys are passed, yet the sections that have records are on, so they do not depend
    // on the keys. Programme, movements and photos were given nothing and stay off.
    EXPECT_FALSE(f.includeProgramme);
    EXPECT_FALSE(f.includeProgrammeChanges);
    EXPECT_FALSE(f.includeWeather);
    EXPECT_TRUE(f.includeVariations);
    EXPECT_TRUE(f.includeRfis && f.includeActions && f.includeSiteNotes);
    EXPECT_FALSE(f.includePhotos);

    // The counts follow from the lists above: seven site notes, one open item (RFI-1, since RFI-2
    // and ACT-1 are closed), one variation not yet approved and one early warning. With no tasks,
    // both percentages are 0. The counts of one also check the singular wording.
    EXPECT_EQ(f.executiveSummary.toStdString(),
              "The programme position is 0% actual against 0% planned. 7 site records and 0 progress photos were "
              "captured for Week 7. 1 open RFI/action item remains for review. 1 outstanding variation is listed for "
              "review. Refer to the separate Financial Statement for values and approval. 1 potential event is "
              "currently recorded.");
}

// The word "average" is used when several scores are combined; a single score stands alone.
// Without a score the field is absent, so a check that was never scored cannot read as 0%.
TEST(MobileProgressReportPack, OneScoreReadsAsAPercentAndNoScoreAsNone) {
    const ProjectActionItem report = visit();
    EXPECT_EQ(build({report, hsCheck(QStringLiteral("HS-1"), "2026-04-02T08:00:00", 75)}, report).fields().healthSafetyScore,
              QStringLiteral("75%"));
    EXPECT_EQ(build({report, hsCheck(QStringLiteral("HS-1"), "2026-04-02T08:00:00", std::nullopt)}, report)
                  .fields()
                  .healthSafetyScore,
              std::nullopt);
}

TEST(MobileProgressReportPack, PreparedByAndIssuedToFallBackOnlyOnMissingValues) {
    // Prepared-by tries the raiser, then the project manager, then the default company. Issued-to
    // tries the owner company, then the client, and ends empty. An empty string counts as a given
    // value and stops the search, so in the second row neither "Pat" nor "Client" is used.
    struct Case {
        std::optional<QString> raisedBy;
        std::optional<QString> projectManager;
        std::optional<QString> ownerCompany;
        std::optional<QString> clientName;
        QString preparedBy;
        QString issuedTo;
    } cases[] = {
        {QStringLiteral("Sam Site"), QStringLiteral("Pat"), QStringLiteral("Owner Co"), QStringLiteral("Client"),
         QStringLiteral("Sam Site"), QStringLiteral("Owner Co")},
        {QStringLiteral(""), QStringLiteral("Pat"), QStringLiteral(""), QStringLiteral("Client"), QString(), QString()},
        {std::nullopt, QStringLiteral("Pat"), std::nullopt, QStringLiteral("Client"), QStringLiteral("Pat"),
         QStringLiteral("Client")},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Acme Build"), QString()},
    };
    for (const Case& c : cases) {
        ProjectActionItem report = visit();
        report.raisedBy = c.raisedBy;
        report.ownerCompany = c.ownerCompany;
        projects::Project p = project();
        p.projectManagerName = c.projectManager;
        p.clientName = c.clientName;
        MobileProgressReportSources sources;
        sources.defaults.companyName = QStringLiteral("Acme Build");
        sources.now = at("2026-04-03T09:00:00");
        // Called directly because build() would put the fixed project() in place of the one
        // changed for this case.
        const ProgressReportPack pack = assembleMobileFullProgressReportPack(
            {report}, {}, p, report, {}, mobileProgressReportPeriod(report), sources);
        EXPECT_EQ(pack.fields().preparedBy, c.preparedBy) << c.preparedBy.toStdString();
        // The pack's client name field holds the issued-to value, so it may be the owner company
        // and not the project's client.
        EXPECT_EQ(pack.fields().clientName, c.issuedTo) << c.preparedBy.toStdString();
    }
}

TEST(MobileProgressReportPack, SnapshotTasksMovementsPhotosAndSupportingReports) {
    const ProjectActionItem report = visit();
    MobileProgressReportSources sources;
    // A section row is a heading over tasks. It has 0 progress, so counting it would visibly
    // change the averages.
    programme::ProgrammeTask section;
    section.taskType = QStringLiteral("section");
    section.progressPercentage = 0;
    programme::ProgrammeTask a;
    a.progressPercentage = 50;
    a.plannedProgressPercentage = 60;
    // No planned progress and no dates are set, so its planned share is 0 in the average.
    programme::ProgrammeTask b;
    b.progressPercentage = 25;
    sources.tasks = {section, a, b};
    const auto movement = [](const char* changed) {
        return Json{{"id", "m"},
                    {"taskId", 1},
                    {"taskName", "Roof"},
                    {"oldStartDate", "2026-03-02"},
                    {"oldEndDate", "2026-03-05"},
                    {"newStartDate", "2026-03-04"},
                    {"newEndDate", "2026-03-07"},
                    {"changedAt", changed}};
    };
    // The first and third movements fall on the first and last day of the period, the second on
    // the day before it. They share one id and task, so the expected count of 2 also shows that
    // movements are not merged by id.
    const Json state{{"programmeMovements", Json::array({movement("2026-03-27T08:00:00"), movement("2026-03-26T08:00:00"),
                                                          movement("2026-04-02T20:00:00")})}};
    sources.programmeStateJson = QString::fromStdString(state.dump());

    ProjectActionItem photoRecord = record(QStringLiteral("PH-1"), QStringLiteral("Photo evidence"), "2026-04-02T09:00:00");
    photoRecord.title = QStringLiteral("Roof view");
    // Both entries use the same record and differ in their image source, so the single photo
    // expected below depends on the source alone.
    const QList<mobile::MobilePhotoLogEntry> photos{
        {photoRecord, QStringLiteral("data:image/png;base64,iVBORw0KGgo="), 1},
        // A stored file, not an embedded image.
        {photoRecord, QStringLiteral("https://storage.example/photo.jpg"), 2},
    };
    // Four keys lead to three supporting reports: "progress" adds none. A set has no order of its
    // own, so the sequence checked below is fixed by the assembly.
    const QSet<QString> keys{QStringLiteral("photo-log"), QStringLiteral("programme"), QStringLiteral("progress"),
                             QStringLiteral("site-notes")};
    const ProgressReportPack pack = build({report}, report, photos, sources, keys);
    const ProgressReportPackFields& f = pack.fields();

    // The section stays in the task list although the averages skip it. Including it would give (0
    // + 50 + 25) / 3 = 25% actual instead of 38%.
    EXPECT_EQ(f.tasks.size(), 3);
    EXPECT_TRUE(f.includeProgramme);
    EXPECT_EQ(f.programmeMovements.size(), 2);
    EXPECT_TRUE(f.includeProgrammeChanges);
    ASSERT_EQ(f.photos.size(), 1);
    EXPECT_EQ(f.photos.first().caption, QStringLiteral("Roof view"));
    EXPECT_EQ(f.photos.first().label, QStringLiteral("Photo evidence"));
    EXPECT_TRUE(f.includePhotos);

    // The site notes report is listed although the visit has no site records, so the key decides
    // and not the content. These references use a two-digit year, unlike the report's own.
    ASSERT_EQ(f.supportingReports.size(), 3);
    EXPECT_EQ(f.supportingReports[0].title, QStringLiteral("Programme PDF Report"));
    EXPECT_EQ(f.supportingReports[0].kind, QStringLiteral("programme_pdf"));
    EXPECT_EQ(f.supportingReports[0].reference, QStringLiteral("Programme - 02/04/26"));
    EXPECT_EQ(f.supportingReports[1].reference, QStringLiteral("Site Notes - 02/04/26"));
    EXPECT_EQ(f.supportingReports[2].kind, QStringLiteral("photo_log"));
    EXPECT_EQ(f.supportingReports[2].date, QDate(2026, 4, 2));

    // The summary counts as the cards do, sections left out: (50 + 25) / 2 = 38, planned (60 + 0) / 2 = 30.
    EXPECT_TRUE(f.executiveSummary.startsWith(
        QStringLiteral("The programme position is 38% actual against 30% planned. 0 site records and 1 progress photo "
                       "were captured for Week 7. No open RFIs or actions are recorded for client review.")))
        << f.executiveSummary.toStdString();
}

// One report, one story: the summary's position is the cards' (planned as of the period's end),
// and the forecast handover is the snapshot's last finish, not the live programme's.
TEST(MobileProgressReportPack, theSummaryAndTheHandoverComeFromTheSnapshotTheCardsShow) {
    const ProjectActionItem report = visit();
    MobileProgressReportSources sources;
    // Leaves planned progress unset, so a planned figure above 0 has to be worked out from the
    // dates.
    const auto dated = [](const char* start, const char* end, int actual) {
        programme::ProgrammeTask task;
        task.taskType = QStringLiteral("task");
        task.startDate = DateTime::fromDate(QDate::fromString(QString::fromLatin1(start), Qt::ISODate));
        task.endDate = DateTime::fromDate(QDate::fromString(QString::fromLatin1(end), Qt::ISODate));
        task.progressPercentage = actual;
        return task;
    };
    // Ends a year after the last real task. If sections counted, the forecast handover would be 25
    // June 2027.
    programme::ProgrammeTask section = dated("2026-03-02", "2027-06-25", 0);
    section.taskType = QStringLiteral("section");
    // One task is finished, one is running when the period ends on 2 April, and one has not
    // started. The last of them to finish, on 26 June 2026, sets the expected handover.
    sources.tasks = {section, dated("2026-03-02", "2026-03-20", 100), dated("2026-03-23", "2026-04-17", 40),
                     dated("2026-04-20", "2026-06-26", 0)};
    projects::Project live = project();
    // Set to a date that differs from the last task finish, so the test fails if the live
    // project's handover is passed through unchanged.
    live.forecastHandoverDate = DateTime::fromDate(QDate(2026, 12, 7));
    sources.now = at("2026-04-03T09:00:00");
    const ProgressReportPack pack = assembleMobileFullProgressReportPack({report}, {}, live, report, {},
                                                                         mobileProgressReportPeriod(report), sources);
    const ProgressReportPackFields& f = pack.fields();
    // Without this check, a planned figure of 0 on both sides would let the comparison below pass
    // without proving that the dates were used.
    ASSERT_GT(pack.plannedProgress(), 0);
    // The expected text is built from the pack's own figures, so the test ties the summary to the
    // cards without fixing the percentages.
    EXPECT_TRUE(f.executiveSummary.startsWith(QStringLiteral("The programme position is %1% actual against %2% planned.")
                                                  .arg(pack.actualProgress())
                                                  .arg(pack.plannedProgress())))
        << f.executiveSummary.toStdString();
    // The value is dereferenced on the next line, so the test must stop here if it is absent.
    ASSERT_TRUE(f.project.forecastHandoverDate.has_value());
    EXPECT_EQ(f.project.forecastHandoverDate->date(), QDate(2026, 6, 26));
}

// A draft has a raised date, which still gives it a period, but that date must not be presented as
// a site visit. With no week in the title, the summary falls back to "this reporting period".
TEST(MobileProgressReportPack, ADraftHasNoVisitDatesNorWeek) {
    ProjectActionItem draft = record(QStringLiteral("progress-draft-1"), QStringLiteral("Progress report draft"),
                                     "2026-04-02T10:00:00");
    draft.title = QStringLiteral("Progress Report");
    draft.reference = std::nullopt;
    // The draft is not in the record list, so assembly has to work from the report argument alone.
    const ProgressReportPack pack = build({}, draft);
    EXPECT_EQ(pack.fields().siteVisitDates, std::nullopt);
    EXPECT_TRUE(pack.fields().executiveSummary.contains(
        QStringLiteral("0 site records and 0 progress photos were captured for this reporting period.")));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
