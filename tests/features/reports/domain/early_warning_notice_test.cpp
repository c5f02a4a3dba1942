// The potential event record's rules: opening values, the details text read back, references,
// subjects, fallbacks, the built record and its journal and tags.
#include "features/reports/domain/early_warning_notice.h"

#include "support/fake_clock.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// The id is built from the reference, so PE-007 becomes r-PE-007 and records with different
// references have different ids. Everything not set here keeps the default of ProjectActionItem,
// which the tests rely on when they check fallbacks.
ProjectActionItem recordWith(const QString& reference) {
    ProjectActionItem item;
    item.id = QStringLiteral("r-") + reference;
    item.projectId = QStringLiteral("p1");
    item.reference = reference;
    return item;
}

// The e-mail "tbc" is deliberately no address: the opening form must pass over it and offer the
// phone number as contact. A real address here would change the contact expected in several tests
// below.
projects::Project millLane() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.workspaceId = QStringLiteral("w1");
    project.projectName = QStringLiteral("Mill Lane");
    project.clientName = QStringLiteral("Mill Lane Homes");
    project.quantitySurveyorName = QStringLiteral("Sam QS");
    project.quantitySurveyorEmail = QStringLiteral("tbc");
    project.quantitySurveyorPhone = QStringLiteral("0161 555 0100");
    return project;
}

// The name can be replaced so that a test can pass a blank company and reach the fallbacks behind
// it.
programme::ProgrammeTitleDefaults companyDefaults(const QString& name = QStringLiteral("Stone Build Ltd")) {
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = name;
    return defaults;
}

// A form as a user fills it in for a new record.
EarlyWarningNoticeForm filledForm() {
    EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), std::nullopt);
    form.brief = QStringLiteral("Late steel drawings");
    // Set after the brief because the subject is made from it. The opening form's subject was
    // built without a brief and would otherwise stay "Potential Event - Mill Lane".
    form.subject = subjectFor(QStringLiteral("Mill Lane"), form.brief);
    form.description = QStringLiteral("Steel drawings are two weeks late.\nFabrication cannot start.");
    form.impact = QStringLiteral("Frame erection moves.");
    form.mitigation = QStringLiteral("Chase the engineer by Friday.");
    return form;
}

// Goes the whole way from form to record: notice() trims the texts and fills the blanks, then
// registerItem() turns form and notice into the record. Passing the edited record makes it an
// update that carries over some of its values; without it the record is new.
ProjectActionItem built(const EarlyWarningNoticeForm& form, const std::optional<ProjectActionItem>& edited = std::nullopt) {
    return registerItem(form, notice(form, millLane(), companyDefaults()), edited);
}

// Reduces the journal to short labels so that its order can be compared at a glance. An entry with
// a number "n" reads like "note#1", and one without a type reads "?". Entries written by
// registerItem have no "n", which tells them from the ones carried over.
QStringList journalTypes(const ProjectActionItem& item) {
    QStringList types;
    for (const Json& entry : item.clientJournal) {
        types.append(QString::fromStdString(entry.value("type", std::string("?"))) +
                     (entry.contains("n") ? QStringLiteral("#") + QString::number(entry["n"].get<int>()) : QString()));
    }
    return types;
}

TEST(EarlyWarningNoticeTest, nextReferenceCountsOnFromThePeAndEwReferences) {
    // The next number is the highest one found plus one, not the number of records: 7 and 12 give
    // 13, and RFI-044 plays no part. Three digits are a minimum width, so 999 is followed by
    // PE-1000. A reference without a number, or with one too long to read, is skipped rather than
    // failing the whole count.
    const struct {
        const char* name;
        QStringList references;
        const char* expected;
    } cases[] = {
        {"none", {}, "PE-001"},
        {"PE-007 and ew-012", {QStringLiteral("PE-007"), QStringLiteral("ew-012"), QStringLiteral("RFI-044")}, "PE-013"},
        {"999", {QStringLiteral("PE-999")}, "PE-1000"},
        {"no dash, lower case", {QStringLiteral("pe4")}, "PE-005"},
        {"PE without a number", {QStringLiteral("PENDING")}, "PE-001"},
        {"PE-1", {QStringLiteral("PE-1")}, "PE-002"},
        {"a number too long to read", {QStringLiteral("PE-99999999999999999999999"), QStringLiteral("EW-3")}, "PE-004"},
        {"blank reads ACT", {QStringLiteral("  ")}, "PE-001"},
    };
    for (const auto& testCase : cases) {
        QList<ProjectActionItem> records;
        for (const QString& reference : testCase.references) {
            records.append(recordWith(reference));
        }
        // The case name is printed on a failure, since the two references alone would not tell
        // which row it came from.
        EXPECT_EQ(nextEarlyWarningReference(records), QString::fromLatin1(testCase.expected)) << testCase.name;
    }
}

TEST(EarlyWarningNoticeTest, openingReferenceKeepsPeAndEwReferencesOnly) {
    corvane::testing::FakeClock clock;
    const QList<ProjectActionItem> records{recordWith(QStringLiteral("PE-007")), recordWith(QStringLiteral("ew-012"))};
    // A PE or EW reference is kept as typed, apart from the spaces around it: " ew-9 " opens as
    // "ew-9", still in lower case. RFI-002 belongs to another series and is replaced by the next
    // free number, which is PE-013 because the records go up to 12.
    const struct {
        const char* edited;
        const char* expected;
    } cases[] = {{"PE-003", "PE-003"}, {"EW-004", "EW-004"}, {"RFI-002", "PE-013"}, {" ew-9 ", "ew-9"}};
    for (const auto& testCase : cases) {
        const ProjectActionItem edited = recordWith(QString::fromLatin1(testCase.edited));
        EXPECT_EQ(openingForm(millLane(), records, companyDefaults(), edited).reference, QString::fromLatin1(testCase.expected))
            << testCase.edited;
    }
    // Without an edited record the same records lead to the same next number.
    EXPECT_EQ(openingForm(millLane(), records, companyDefaults(), std::nullopt).reference, QStringLiteral("PE-013"));
}

TEST(EarlyWarningNoticeTest, subjectFollowsTheBriefUntilEditedByHand) {
    EXPECT_EQ(subjectFor(QStringLiteral("Mill Lane"), QStringLiteral(" Late steel drawings ")),
              QStringLiteral("Potential Event - Mill Lane - Late steel drawings"));
    // A blank brief also drops the separator before it, so the subject does not end in a dangling
    // hyphen.
    EXPECT_EQ(subjectFor(QStringLiteral("Mill Lane"), QStringLiteral("   ")), QStringLiteral("Potential Event - Mill Lane"));

    // Two texts are followed here: the subject shown in the field and the one last generated. As
    // long as they match, the user has not edited the subject and it may be replaced when the
    // brief changes.
    QString autoSubject = subjectFor(QStringLiteral("Mill Lane"), QString());
    QString shown = autoSubject;
    for (const QString& typed : {QStringLiteral("L"), QStringLiteral("Late steel"), QStringLiteral("Late steel drawings")}) {
        const std::optional<QString> next = syncedSubject(shown, autoSubject, QStringLiteral("Mill Lane"), typed);
        // Stops the test if the subject was taken for a manual edit, since the next line reads the
        // optional.
        ASSERT_TRUE(next);
        // Both texts must move together. If the generated one stayed behind, the next typed brief
        // would find a subject that differs from it and would treat the field as edited by hand.
        autoSubject = shown = *next;
    }
    EXPECT_EQ(shown, QStringLiteral("Potential Event - Mill Lane - Late steel drawings"));
    EXPECT_EQ(syncedSubject(shown + QStringLiteral("  "), autoSubject, QStringLiteral("Mill Lane"), QStringLiteral("x")),
              std::optional<QString>(QStringLiteral("Potential Event - Mill Lane - x")))
        << "trailing spaces are no edit";
    // No value means "leave the field alone": a subject the user wrote is not overwritten by a
    // later brief.
    EXPECT_EQ(syncedSubject(QStringLiteral("Steel drawing delay"), autoSubject, QStringLiteral("Mill Lane"), QStringLiteral("Late")),
              std::nullopt);
}

TEST(EarlyWarningNoticeTest, fieldsFallBackWhenBlank) {
    EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), std::nullopt);
    // Pointers to the members let one loop blank them. Spaces are used instead of empty texts, so
    // the test also shows that fields are trimmed before the fallback is chosen.
    for (QString* text : {&form.reference, &form.subject, &form.raisedBy, &form.position, &form.company, &form.contact, &form.issuedTo,
                          &form.brief, &form.description, &form.impact, &form.mitigation}) {
        *text = QStringLiteral("   ");
    }
    const EarlyWarningNotice read = notice(form, millLane(), companyDefaults());
    // notice() gets no list of records, so a blank reference becomes the first number, PE-001, and
    // is not counted on from existing ones.
    EXPECT_EQ(read.reference, QStringLiteral("PE-001"));
    EXPECT_EQ(read.subject, QStringLiteral("Potential Event - Mill Lane"));
    // The recorder falls back to the company as typed in the form, not to the company already
    // filled from the defaults. With both form fields blank it is "Corvane", although the company
    // two lines below is "Stone Build Ltd".
    EXPECT_EQ(read.recordedBy, QStringLiteral("Corvane"));
    // Role and contact have no fallback text here; a blank one is left out as an absent value.
    EXPECT_EQ(read.signatoryRole, std::nullopt);
    EXPECT_EQ(read.company, QStringLiteral("Stone Build Ltd"));
    EXPECT_EQ(read.contactDetails, std::nullopt);
    EXPECT_EQ(read.issuedTo, QStringLiteral("Contract Administrator"));
    EXPECT_EQ(read.brief, QStringLiteral("Potential event"));
    EXPECT_EQ(read.description, QStringLiteral("Not recorded."));
    EXPECT_EQ(read.impact, QStringLiteral("Not recorded."));
    EXPECT_EQ(read.mitigation, QStringLiteral("Not recorded."));
    // The fallback texts do not count as filled in. This check looks at the form itself, so a
    // notice can be complete to read while the form still may not be saved.
    EXPECT_FALSE(hasRequiredNoticeTexts(form)) << "a brief of spaces blocks the save";

    // Now the form has a company of its own, so it is used, trimmed, before "Corvane" is reached.
    form.company = QStringLiteral(" Site Co ");
    EXPECT_EQ(notice(form, millLane(), companyDefaults()).recordedBy, QStringLiteral("Site Co")) << "recorded by falls back to the company";
    EXPECT_TRUE(hasRequiredNoticeTexts(filledForm()));
}

TEST(EarlyWarningNoticeTest, aNewRecordOpensFromTheProjectAndTheCompany) {
    // The clock stands still unless a test advances it, which allows the exact comparison of the
    // notice date below.
    corvane::testing::FakeClock clock;
    const EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), std::nullopt);
    EXPECT_TRUE(corvane::testing::isPrefixedUuid(form.recordId, QStringLiteral("new-"))) << form.recordId.toStdString();
    // The clock has not moved between the two calls, so an id made from the time alone would come
    // out the same twice.
    EXPECT_NE(openingForm(millLane(), {}, companyDefaults(), std::nullopt).recordId, form.recordId)
        << "two notices begun at the same moment are two records";
    EXPECT_EQ(form.noticeDate, clock.now());
    EXPECT_EQ(form.choices.framework, QStringLiteral("Not set"));
    EXPECT_EQ(form.choices.status, QStringLiteral("Logged only"));
    EXPECT_EQ(form.choices.purpose, QStringLiteral("General client risk notification"));
    EXPECT_EQ(form.affects, PotentialEventAffects{}) << "all but quality on";
    EXPECT_FALSE(form.affects.qualityPerformance);
    EXPECT_EQ(form.subject, QStringLiteral("Potential Event - Mill Lane"));
    EXPECT_EQ(form.raisedBy, QStringLiteral("Sam QS"));
    // The position goes with the name taken from the project, its quantity surveyor.
    EXPECT_EQ(form.position, QStringLiteral("Quantity Surveyor"));
    EXPECT_EQ(form.company, QStringLiteral("Stone Build Ltd"));
    EXPECT_EQ(form.contact, QStringLiteral("0161 555 0100")) << "a placeholder e-mail gives way to the phone";
    EXPECT_TRUE(form.issuedTo.isEmpty());
    EXPECT_TRUE(form.attachments.isEmpty());

    // A project without surveyor or client, together with a blank company name, leaves nothing to
    // fill the form from. The fields must then open empty rather than show a placeholder the user
    // would have to delete.
    projects::Project bare;
    bare.id = QStringLiteral("p2");
    bare.projectName = QStringLiteral("Bare");
    const EarlyWarningNoticeForm unnamed = openingForm(bare, {}, companyDefaults(QStringLiteral(" ")), std::nullopt);
    EXPECT_TRUE(unnamed.raisedBy.isEmpty());
    EXPECT_TRUE(unnamed.company.isEmpty());
    EXPECT_TRUE(unnamed.contact.isEmpty());
    EarlyWarningNoticeForm typed = unnamed;
    // The four texts of the form are filled so that only the people and the company are left to
    // fallbacks.
    typed.brief = typed.description = typed.impact = typed.mitigation = QStringLiteral("x");
    const ProjectActionItem item = registerItem(typed, notice(typed, bare, companyDefaults(QStringLiteral(" "))), std::nullopt);
    // The form showed an empty name, and "Corvane" comes in only when the notice is built.
    EXPECT_EQ(item.raisedBy, std::optional<QString>(QStringLiteral("Corvane")));
    // The owner's company comes from the project's client name. Without one the column is left
    // without a value instead of holding an empty text.
    EXPECT_EQ(item.ownerCompany, std::nullopt);
}

TEST(EarlyWarningNoticeTest, statusesMapOntoTheFourCommunicationStatuses) {
    // Stored statuses are compared trimmed and without regard to case. Older or foreign words are
    // folded into the four: "completed" and "Complete" both mean "Closed", and one that is not
    // known, like "Open", or missing reads as "Logged only".
    const struct {
        std::optional<QString> stored;
        const char* expected;
    } cases[] = {
        {QStringLiteral(" Sent outside Corvane "), "Sent to client"}, {QStringLiteral("sent to client"), "Sent to client"},
        {QStringLiteral("ACKNOWLEDGED"), "Acknowledged"},             {QStringLiteral("completed"), "Closed"},
        {QStringLiteral("Complete"), "Closed"},                       {QStringLiteral("closed"), "Closed"},
        {QStringLiteral("Open"), "Logged only"},                      {std::nullopt, "Logged only"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(communicationStatusFor(testCase.stored), QString::fromLatin1(testCase.expected)) << testCase.stored.value_or("none").toStdString();
    }
    corvane::testing::FakeClock clock;
    ProjectActionItem completed = recordWith(QStringLiteral("PE-002"));
    // The mapping happens when the form opens, and the save writes the mapped word. A record
    // stored as "completed" therefore comes back as "Closed" although the user changed no status.
    completed.status = QStringLiteral("completed");
    EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), completed);
    EXPECT_EQ(form.choices.status, QStringLiteral("Closed"));
    form.brief = form.description = form.impact = form.mitigation = QStringLiteral("x");
    EXPECT_EQ(built(form, completed).status, QStringLiteral("Closed"));
}

TEST(EarlyWarningNoticeTest, detailsWrittenAreReadBackFieldByField) {
    EarlyWarningNoticeForm form = filledForm();
    form.choices.framework = QStringLiteral("JCT");
    form.choices.purpose = QStringLiteral("JCT delay / potential Relevant Event notification");
    // Chosen to differ from the opening flags in both directions: the Prices, on by default, are
    // off, and quality, off by default, is on. A reader that fell back to the defaults would fail
    // the round trip below.
    form.affects = {false, true, false, true, true};
    const EarlyWarningNotice written = notice(form, millLane(), companyDefaults());
    const QString text = registerDetails(form.choices, written);
    // Eight blocks parted by blank lines: framework, purpose, status, subject, description,
    // affected items, impact and mitigation. The sample description has a single line break, which
    // does not split it; a blank line inside a text would raise the count.
    EXPECT_EQ(text.split(QStringLiteral("\n\n")).size(), 8);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Contract framework: JCT\n\nCommunication purpose: JCT delay / potential Relevant Event "
                                               "notification\n\nCommunication status: Logged only\n\nSubject: Potential Event - Mill Lane - "
                                               "Late steel drawings\n\nDescription of matter / risk:\nSteel drawings")));
    // The reader must find again what registerDetails wrote, so a label changed on one side has to
    // change on the other as well. The status is not compared here.
    const PotentialEventDetails read = PotentialEventDetails::parse(text);
    EXPECT_TRUE(read.parsed);
    EXPECT_EQ(read.framework, std::optional<QString>(QStringLiteral("JCT")));
    EXPECT_EQ(read.purpose, std::optional<QString>(form.choices.purpose));
    EXPECT_EQ(read.subject, std::optional<QString>(written.subject));
    EXPECT_EQ(read.description, std::optional<QString>(written.description));
    EXPECT_EQ(read.impact, std::optional<QString>(written.impact));
    EXPECT_EQ(read.mitigation, std::optional<QString>(written.mitigation));
    EXPECT_EQ(read.affectedLines, written.affectedItems());

    // The same round trip through a saved record: the form has no other source for these fields
    // than the details text, apart from fallbacks that would give different values.
    ProjectActionItem saved = built(form);
    const EarlyWarningNoticeForm reopened = openingForm(millLane(), {}, companyDefaults(), saved);
    EXPECT_EQ(reopened.affects, form.affects) << "quality / performance round trip";
    EXPECT_EQ(reopened.choices.framework, QStringLiteral("JCT"));
    EXPECT_EQ(reopened.description, written.description);
    EXPECT_EQ(reopened.subject, written.subject);
}

TEST(EarlyWarningNoticeTest, affectBlockAndProgrammeLinkFollowTheFlags) {
    // The first flag stands for the Prices, the second for the Completion Date and the third for
    // the Key Dates. A programme activity is linked for either of the two dates but not for the
    // Prices alone. With no flag the block keeps its label over an empty list, and reading it back
    // gives the opening flags, because an empty list is not told apart from no list.
    const struct {
        const char* name;
        PotentialEventAffects affects;
        const char* affectBlock;
        const char* activity;
        PotentialEventAffects reopened;
    } cases[] = {
        {"no flag", {false, false, false, false, false}, "This matter may affect:\n\n\nPotential impact:", "", PotentialEventAffects{}},
        {"only key dates", {false, false, true, false, false}, "This matter may affect:\n- achievement of any Key Dates\n\nPotential impact:",
         "Potential programme impact", {false, false, true, false, false}},
        {"only completion", {false, true, false, false, false}, "This matter may affect:\n- the Completion Date\n\nPotential impact:",
         "Potential programme impact", {false, true, false, false, false}},
        {"only prices", {true, false, false, false, false}, "This matter may affect:\n- the total of the Prices\n\nPotential impact:", "",
         {true, false, false, false, false}},
    };
    for (const auto& testCase : cases) {
        EarlyWarningNoticeForm form = filledForm();
        form.affects = testCase.affects;
        const ProjectActionItem item = built(form);
        EXPECT_TRUE(item.details->contains(QString::fromLatin1(testCase.affectBlock))) << testCase.name << "\n" << item.details->toStdString();
        // A record without a linked activity is compared as an empty text.
        EXPECT_EQ(item.linkedProgrammeActivity.value_or(QString()), QString::fromLatin1(testCase.activity)) << testCase.name;
        EXPECT_EQ(openingForm(millLane(), {}, companyDefaults(), item).affects, testCase.reopened) << testCase.name;
    }
}

TEST(EarlyWarningNoticeTest, parsingReadsLabelsInAnyCaseTheLastOccurrenceAndUnwrapsTwice) {
    // A complete details text that itself serves as a description below. Such nesting arises when
    // a whole text is put into the description field and written out again.
    const QString inner = QStringLiteral("Subject: Inner\n\nDescription of matter / risk:\nInner risk\n\nThis matter may affect:\n- the Completion Date\n\n"
                                         "Potential impact:\nInner impact\n\nProposed mitigation / action required:\nInner fix");
    // Puts a description into a second complete text, with other values in its remaining fields.
    // The words Inner and Outer then show which level a result was read from.
    const auto wrap = [](const QString& description) {
        return QStringLiteral("Subject: Outer\n\nDescription of matter / risk:\n") + description +
               QStringLiteral("\n\nThis matter may affect:\n- the total of the Prices\n\nPotential impact:\nOuter impact\n\n"
                              "Proposed mitigation / action required:\nOuter fix");
    };
    // A text counts as parsed only when the description label occurs in its exact spelling; the
    // other labels may be in any case. The description runs to the affect label, and without one
    // to the end of the text, which is why the third parsed field set still repeats the subject
    // and impact lines inside it. For subject and impact the last occurrence wins, as "Second" and
    // "B" show.
    const struct {
        const char* name;
        QString text;
        bool parsed;
        const char* description;
        const char* subject;
        const char* impact;
    } cases[] = {
        {"no labels: free text", QStringLiteral("Crane hire overran by two days."), false, "", "", ""},
        {"empty", QStringLiteral("   "), false, "", "", ""},
        {"label in another case only", QStringLiteral("description of matter / risk:\nlower"), false, "", "", ""},
        {"labels in other cases after the exact one",
         QStringLiteral("Description of matter / risk: Risk\nSUBJECT:  Shouted  \nPOTENTIAL IMPACT:\nBig\nproposed mitigation / action required:\nFix"),
         true, "Risk\nSUBJECT:  Shouted  \nPOTENTIAL IMPACT:\nBig\nproposed mitigation / action required:\nFix", "Shouted", "Big"},
        {"repeated labels: the last counts",
         QStringLiteral("Subject: First\nSubject: Second\n\nDescription of matter / risk:\nRisk\n\nThis matter may affect:\n- x\n\n"
                        "Potential impact:\nA\n\nProposed mitigation / action required:\nM\n\nPotential impact:\nB\n\n"
                        "Proposed mitigation / action required:\nM2"),
         true, "Risk", "Second", "B"},
        // The description of the outer text ends at the first affect label, the inner one's.
        {"nested once", wrap(inner), true, "Inner risk", "Inner", ""},
        {"nested twice", wrap(wrap(inner)), true, "Inner risk", "Inner", ""},
    };
    for (const auto& testCase : cases) {
        // In the nested cases the outer description is cut at the inner affect label, so it still
        // holds the inner subject and risk but no impact. Parsing it again gives "Inner" and
        // "Inner risk" with an empty impact; "Outer impact" is not borrowed.
        const PotentialEventDetails details = PotentialEventDetails::parse(testCase.text);
        EXPECT_EQ(details.parsed, testCase.parsed) << testCase.name;
        EXPECT_EQ(details.description.value_or(QString()), QString::fromLatin1(testCase.description)) << testCase.name;
        EXPECT_EQ(details.subject.value_or(QString()), QString::fromLatin1(testCase.subject)) << testCase.name;
        EXPECT_EQ(details.impact.value_or(QString()), QString::fromLatin1(testCase.impact)) << testCase.name;
    }
    // Three levels deep: unwrapped twice, the third stays inside the description.
    const PotentialEventDetails deep = PotentialEventDetails::parse(wrap(wrap(wrap(inner))));
    EXPECT_TRUE(deep.description->contains(QStringLiteral("Description of matter / risk:")));

    ProjectActionItem freeText = recordWith(QStringLiteral("PE-009"));
    freeText.details = QStringLiteral("  Crane hire overran by two days.  ");
    // Set to compete with the free text. The details win, and the evidence note is left for
    // records that have none.
    freeText.evidenceNote = QStringLiteral("Photo of crane");
    EXPECT_EQ(openingForm(millLane(), {}, companyDefaults(), freeText).description, QStringLiteral("Crane hire overran by two days."))
        << "free text is the whole description";
}

TEST(EarlyWarningNoticeTest, openingFallsBackThroughTheRecordsOtherColumns) {
    // This record has no details text, so the form must be pieced together from other columns and
    // from the journal.
    ProjectActionItem record = recordWith(QStringLiteral("EW-004"));
    record.title = QStringLiteral("Access road closed");
    record.ownerName = QStringLiteral(" Jo Client ");
    record.raisedBy = QStringLiteral("Site Manager");
    record.evidenceNote = QStringLiteral("Closure notice on file");
    // A blank activity gives no text for the impact, which is then worded from the claimed days: 3
    // becomes "3 delay days identified."
    record.linkedProgrammeActivity = QStringLiteral("  ");
    record.delayDaysClaimed = 3;
    record.clientComment = QStringLiteral("Reroute deliveries");
    // Two meta entries with another entry between them. The last one is used alone: its null
    // position leads to the project's "Quantity Surveyor" and not to the "PM" of the older entry.
    // It also comes before the record's own raisedBy, "Site Manager".
    record.clientJournal = {Json{{"type", "potential-event-meta"}, {"raised_by", "Old"}, {"position", "PM"}},
                            Json{{"type", "note"}},
                            Json{{"type", "potential-event-meta"}, {"raised_by", " Pat QS "}, {"position", nullptr}, {"company", "Stone"},
                                 {"contact_details", "pat@stone.test"}}};
    const EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), record);
    EXPECT_EQ(form.issuedTo, QStringLiteral("Jo Client"));
    EXPECT_EQ(form.raisedBy, QStringLiteral("Pat QS")) << "the last meta entry counts";
    EXPECT_EQ(form.position, QStringLiteral("Quantity Surveyor"));
    EXPECT_EQ(form.company, QStringLiteral("Stone"));
    EXPECT_EQ(form.contact, QStringLiteral("pat@stone.test"));
    EXPECT_EQ(form.description, QStringLiteral("Closure notice on file"));
    EXPECT_EQ(form.impact, QStringLiteral("3 delay days identified."));
    EXPECT_EQ(form.mitigation, QStringLiteral("Reroute deliveries"));
    // The title serves as the brief, and the subject on the next line is then generated from it as
    // if it had been typed.
    EXPECT_EQ(form.brief, QStringLiteral("Access road closed"));
    EXPECT_EQ(form.subject, QStringLiteral("Potential Event - Mill Lane - Access road closed"));
    // An edit keeps the id and the date of the record, where a new form would take a fresh id and
    // the current time.
    EXPECT_EQ(form.recordId, record.id);
    EXPECT_EQ(form.noticeDate, record.raisedAt);
}

TEST(EarlyWarningNoticeTest, attachmentsReadFromTheJournalWithTheirDefaults) {
    // Needed for the entries whose upload time is missing or unreadable: they take the current
    // time, which must be known to compare it.
    corvane::testing::FakeClock clock;
    ProjectActionItem record = recordWith(QStringLiteral("PE-003"));
    record.clientJournal = {
        Json{{"type", "project-event-correspondence"}, {"file_name", " Letter.pdf "}, {"storage_path", " p1/r/1-Letter.pdf "},
             {"uploaded_at", "2026-04-01T10:00:00.000Z"}},
        Json{{"type", "project-event-correspondence"}, {"storage_path", "p1/r/2-x.pdf"}},
        Json{{"type", "project-event-correspondence"}, {"file_name", "NoPath.pdf"}},
        Json{{"type", "project-event-correspondence"}, {"file_name", "   "}, {"storage_path", "p1/r/3.pdf"}, {"uploaded_at", "yesterday"}},
    };
    const QList<PotentialEventAttachment> attachments = openingForm(millLane(), {}, companyDefaults(), record).attachments;
    // Four entries give three attachments, so the last journal entry is found at index 2. The test
    // stops on another count because it indexes the list next.
    ASSERT_EQ(attachments.size(), 3) << "entries without a path are left out";
    EXPECT_EQ(attachments[0], (PotentialEventAttachment{QStringLiteral("Letter.pdf"), QStringLiteral("p1/r/1-Letter.pdf"),
                                                         *DateTime::parse(QStringLiteral("2026-04-01T10:00:00.000Z"))}));
    // A missing file name and one of spaces get the same default.
    EXPECT_EQ(attachments[1].fileName, QStringLiteral("Correspondence.pdf"));
    EXPECT_EQ(attachments[1].uploadedAt, clock.now());
    EXPECT_EQ(attachments[2].fileName, QStringLiteral("Correspondence.pdf"));
    EXPECT_EQ(attachments[2].uploadedAt, clock.now());
    // Writing an attachment back gives the trimmed name and path and the time with its
    // milliseconds and Z, so reading and saving again does not alter the entry.
    const Json entry = attachments[0].toJournal();
    EXPECT_EQ(entry, (Json{{"type", "project-event-correspondence"}, {"file_name", "Letter.pdf"}, {"storage_path", "p1/r/1-Letter.pdf"},
                           {"uploaded_at", "2026-04-01T10:00:00.000Z"}}));
}

TEST(EarlyWarningNoticeTest, theBuiltRecordFillsItsColumnsAndEmptiesTheRestAlsoOnAnEdit) {
    corvane::testing::FakeClock clock;
    // Almost every column that an edit must reset is given a value first. A column that
    // registerItem forgot to clear would show up below as a leftover.
    ProjectActionItem edited = recordWith(QStringLiteral("PE-003"));
    edited.createdAt = *DateTime::parse(QStringLiteral("2026-03-01T08:00:00Z"));
    edited.updatedAt = *DateTime::parse(QStringLiteral("2026-03-02T08:00:00Z"));
    edited.photoUrls = {QStringLiteral("https://photos/1.jpg")};
    edited.closedAt = edited.createdAt;
    edited.linkedProgrammeTaskId = QStringLiteral("task-1");
    edited.linkedCommercialReference = QStringLiteral("VO-2");
    edited.clientComment = QStringLiteral("Agreed");
    edited.clientResponder = QStringLiteral("Client");
    edited.clientSignature = QStringLiteral("sig");
    edited.clientRespondedAt = edited.createdAt;
    edited.delayDaysClaimed = 4;
    edited.costImpact = 1200;
    edited.requiresClientResponse = true;
    edited.tags = {QStringLiteral("site"), QStringLiteral("contract-framework:nec")};
    // The numbers mark the old entries: 2 and 3 are of the types that the save writes anew, the
    // others are foreign to it, and 5 has no type at all.
    edited.clientJournal = {Json{{"type", "note"}, {"n", 1}}, Json{{"type", "potential-event-meta"}, {"n", 2}},
                            Json{{"type", "project-event-correspondence"}, {"storage_path", "old"}, {"n", 3}}, Json{{"type", "reply"}, {"n", 4}},
                            Json{{"n", 5}}};
    EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), edited);
    form.brief = QStringLiteral("Late steel drawings");
    form.description = form.impact = form.mitigation = QStringLiteral("x");
    form.issuedTo = QStringLiteral("Contract Administrator Jo");
    form.attachments = {{QStringLiteral("A.pdf"), QStringLiteral("p1/a"), clock.now()}, {QStringLiteral("B.pdf"), QStringLiteral("p1/b"), clock.now()}};
    form.choices.framework = QStringLiteral("JCT");
    // Moves the time on after the form was opened, so that the update time and the recorded time
    // of the meta entry can only come from the moment of building.
    clock.advance(std::chrono::minutes(5));
    const ProjectActionItem item = built(form, edited);

    EXPECT_EQ(item.id, edited.id);
    EXPECT_EQ(item.projectId, QStringLiteral("p1"));
    EXPECT_EQ(item.workspaceId, std::optional<QString>(QStringLiteral("w1")));
    EXPECT_EQ(item.reference, std::optional<QString>(QStringLiteral("PE-003")));
    EXPECT_EQ(item.source, QStringLiteral("Potential Event Record"));
    EXPECT_EQ(item.category, QStringLiteral("Potential event"));
    EXPECT_EQ(item.title, QStringLiteral("Late steel drawings"));
    EXPECT_EQ(item.ownerType, QStringLiteral("Client"));
    EXPECT_EQ(item.ownerName, std::optional<QString>(QStringLiteral("Contract Administrator Jo")));
    // The owner is the client, so this is the project's client name and not the company of the
    // form.
    EXPECT_EQ(item.ownerCompany, std::optional<QString>(QStringLiteral("Mill Lane Homes")));
    EXPECT_EQ(item.raisedBy, std::optional<QString>(QStringLiteral("Sam QS")));
    // The dates of the event stay those of the edited record, and the due date equals the raised
    // date.
    EXPECT_EQ(item.raisedAt, edited.raisedAt);
    EXPECT_EQ(item.dueAt, std::optional<DateTime>(edited.raisedAt));
    EXPECT_EQ(item.status, QStringLiteral("Logged only"));
    EXPECT_EQ(item.priority, QStringLiteral("Amber"));
    EXPECT_EQ(item.riskAllocation, QStringLiteral("Shared / mitigation required"));
    // The claimed 4 days and the cost of 1200 do not survive the save. The same goes for the
    // client's answer, the closing date and the links below, while photos and the creation time
    // are kept.
    EXPECT_EQ(item.delayDaysClaimed, 0);
    EXPECT_EQ(item.delayDaysAgreed, 0);
    EXPECT_EQ(item.costImpactValue(), 0.0);
    EXPECT_FALSE(item.requiresClientResponse);
    EXPECT_EQ(item.evidenceNote,
              std::optional<QString>(QStringLiteral("Potential event logged for contract review. No contractual notice was generated by Corvane.")));
    EXPECT_EQ(item.photoUrls, edited.photoUrls);
    EXPECT_EQ(item.clientStatus, QStringLiteral("Pending"));
    EXPECT_EQ(item.createdAt, edited.createdAt);
    EXPECT_EQ(item.updatedAt, clock.now());
    EXPECT_EQ(item.baseUpdatedAt, std::optional<DateTime>(edited.updatedAt)) << "the edit baseline travels on";
    EXPECT_EQ(item.closedAt, std::nullopt);
    EXPECT_EQ(item.linkedProgrammeTaskId, std::nullopt);
    EXPECT_EQ(item.linkedCommercialReference, std::nullopt);
    EXPECT_EQ(item.clientComment, std::nullopt);
    EXPECT_EQ(item.clientResponder, std::nullopt);
    EXPECT_EQ(item.clientSignature, std::nullopt);
    EXPECT_EQ(item.clientRespondedAt, std::nullopt);

    // Foreign entries stay first and in their order, including the one without a type. The old
    // meta and correspondence entries are dropped, then one new meta entry and one entry for each
    // attachment of the form follow, so repeated saves do not pile them up.
    EXPECT_EQ(journalTypes(item), (QStringList{QStringLiteral("note#1"), QStringLiteral("reply#4"), QStringLiteral("?#5"),
                                               QStringLiteral("potential-event-meta"), QStringLiteral("project-event-correspondence"),
                                               QStringLiteral("project-event-correspondence")}));
    // Index 3 is the first entry after the three that were kept.
    EXPECT_EQ(item.clientJournal[3], (Json{{"type", "potential-event-meta"}, {"raised_by", "Sam QS"}, {"position", "Quantity Surveyor"},
                                           {"company", "Stone Build Ltd"}, {"contact_details", "0161 555 0100"},
                                           {"recorded_at", clock.now().toUtcIsoString().toStdString()}}));
    EXPECT_EQ(item.clientJournal[5]["storage_path"], "p1/b");
    // Tags are added to and not replaced: the existing ones keep their places and the new ones
    // follow.
    EXPECT_EQ(item.tags, (QStringList{QStringLiteral("site"), QStringLiteral("contract-framework:nec"), QStringLiteral("potential-contract-event"),
                                      QStringLiteral("contract-framework:jct"),
                                      QStringLiteral("communication-purpose:general-client-risk-notification")}))
        << "NEC to JCT keeps both tags";

    EarlyWarningNoticeForm fresh = filledForm();
    // Position and contact are emptied in two ways, as no text and as spaces; both must reach the
    // journal as null.
    fresh.position.clear();
    fresh.contact = QStringLiteral("  ");
    const ProjectActionItem created = built(fresh);
    EXPECT_TRUE(created.id.startsWith(QStringLiteral("new-")));
    EXPECT_EQ(created.createdAt, clock.now());
    EXPECT_TRUE(created.photoUrls.isEmpty());
    EXPECT_EQ(created.baseUpdatedAt, std::nullopt);
    // A new record has no earlier entries, so its meta entry is at index 0. The keys are still
    // present, with null in place of an empty text.
    EXPECT_TRUE(created.clientJournal[0]["position"].is_null());
    EXPECT_TRUE(created.clientJournal[0]["contact_details"].is_null());
    EXPECT_EQ(created.tags, (QStringList{QStringLiteral("potential-contract-event"), QStringLiteral("contract-framework:not-set"),
                                         QStringLiteral("communication-purpose:general-client-risk-notification")}));
}

TEST(EarlyWarningNoticeTest, aFrameworkOutsideTheOptionsIsSavedUnchanged) {
    ProjectActionItem record = recordWith(QStringLiteral("PE-005"));
    // Just two labels are enough: the framework is read from its own line and the description
    // label makes the text count as parsed.
    record.details = QStringLiteral("Contract framework: NEC4\n\nDescription of matter / risk:\nRisk");
    const EarlyWarningNoticeForm form = openingForm(millLane(), {}, companyDefaults(), record);
    EXPECT_EQ(form.choices.framework, QStringLiteral("NEC4"));
    // Makes sure the sample really is outside the list; if NEC4 became an option, this test would
    // no longer cover its case.
    EXPECT_FALSE(contractFrameworkOptions().contains(form.choices.framework));
    EarlyWarningNoticeForm typed = form;
    // The description is not set here because the form already read it from the details.
    typed.brief = typed.impact = typed.mitigation = QStringLiteral("x");
    const ProjectActionItem item = built(typed, record);
    EXPECT_TRUE(item.details->startsWith(QStringLiteral("Contract framework: NEC4\n\n")));
    EXPECT_TRUE(item.tags.contains(QStringLiteral("contract-framework:nec4")));
}

TEST(EarlyWarningNoticeTest, tagValuesAreLowerCaseWithRunsMadeOneHyphen) {
    // A run of other characters becomes one hyphen, so the space, slash and space in "delay /
    // potential" give a single one. Hyphens at the ends are dropped, and a text with no letter or
    // digit leaves an empty value.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Not set", "not-set"},
        {"JCT delay / potential Relevant Event notification", "jct-delay-potential-relevant-event-notification"},
        {" NEC4 ", "nec4"},
        {"--Other--", "other"},
        {"!", ""},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(tagValue(QString::fromLatin1(testCase.text)), QString::fromLatin1(testCase.expected)) << testCase.text;
    }
    // The general tag is already in the list, so it is not added a second time and keeps its
    // place; the framework and purpose tags are appended after the others.
    EXPECT_EQ(mergeTags({QStringLiteral("potential-contract-event"), QStringLiteral("a")}, QStringLiteral("NEC"), QStringLiteral("Other")),
              (QStringList{QStringLiteral("potential-contract-event"), QStringLiteral("a"), QStringLiteral("contract-framework:nec"),
                           QStringLiteral("communication-purpose:other")}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
