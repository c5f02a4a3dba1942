// The project hub's rules: card sets and sizes, the defects review's due rule and stage choice,
// the returned client submissions it lists, and the contact rows and addresses of its header.
#include "features/mobile/domain/mobile_project_hub.h"

#include "support/fake_clock.h"
#include "support/zone_scope.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;
using corvane::testing::ZoneScope;
using projects::DefectsWorkflowStage;
using projects::DefectsWorkflowState;
using projects::Project;
using projects::ProjectCompletionEvidence;
using projects::ProjectStatus;

// Takes the parsed value unconditionally, so a mistyped fixture text stops the test here instead
// of passing on a default date. Texts ending in Z name a UTC moment; those without an offset
// depend on the zone in force, which is why the tests using them open a ZoneScope first.
DateTime at(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// Reduces cards to their titles so that one list comparison catches a missing, extra or reordered
// card.
QStringList titles(const QList<MobileWorkflowAction>& actions) {
    QStringList shown;
    for (const MobileWorkflowAction& action : actions) {
        shown << action.title;
    }
    return shown;
}

// The first row settles precedence: its project is both a tender and in its defects period, and
// the tender set must win. The same status without the flag gives the defects set, and the other
// non-tender statuses listed fall through to delivery.
TEST(MobileProjectHubRules, cardSetsFollowTheTenderFlagThenTheDefectsPeriod) {
    const struct {
        const char* name;
        bool tender;
        ProjectStatus status;
        MobileWorkflowSet set;
        // An empty list here stands for the full delivery set, not for a set without cards; the
        // loop swaps in the list of all eight.
        QStringList titles;
    } cases[] = {
        {"tender in its defects period", true, ProjectStatus::DefectsPeriod, MobileWorkflowSet::TenderSurvey, {"Initial Site Survey"}},
        {"tender active", true, ProjectStatus::Active, MobileWorkflowSet::TenderSurvey, {"Initial Site Survey"}},
        {"defects period", false, ProjectStatus::DefectsPeriod, MobileWorkflowSet::DefectsCloseOut, {"Site Meeting Notes", "Snag List"}},
        {"planned", false, ProjectStatus::Planned, MobileWorkflowSet::Delivery, {}},
        {"on hold", false, ProjectStatus::OnHold, MobileWorkflowSet::Delivery, {}},
        {"completed", false, ProjectStatus::Completed, MobileWorkflowSet::Delivery, {}},
    };
    // Order is part of the expectation, since QStringList equality compares position by position.
    const QStringList all{"Initial Site Survey", "Programme & Resources", "Daily Site Diary", "Site Meeting Notes",
                          "Photo Log",          "Snag List",             "Change Control",   "Progress Reports"};
    for (const auto& one : cases) {
        Project project;
        project.isTenderWorkspace = one.tender;
        project.status = one.status;
        EXPECT_EQ(mobileWorkflowSetOf(project), one.set) << one.name;
        // Asks for the cards of the expected set rather than of the set just computed, so a wrong
        // set choice and a wrong card list fail separately.
        EXPECT_EQ(titles(mobileWorkflowActions(one.set)), one.titles.isEmpty() ? all : one.titles) << one.name;
    }
    EXPECT_EQ(mobileWorkflowActions(MobileWorkflowSet::TenderSurvey).first().subtitle,
              QStringLiteral("Tender site visit, photos and quantities"));
    // The indexes below rely on the order checked in the loop: 0 is the meeting notes card, 1 the
    // snag list.
    const QList<MobileWorkflowAction> defects = mobileWorkflowActions(MobileWorkflowSet::DefectsCloseOut);
    EXPECT_EQ(defects[0].subtitle, QStringLiteral("Actions, RFIs and variations"));
    EXPECT_EQ(defects[1].subtitle, QStringLiteral("Defects close-out and client sign-off"));
    EXPECT_EQ(defects[1].opens, MobileSiteScreen::SnagList);
    // The break replaces the space before the ampersand, so the ampersand starts the second line
    // together with the word after it.
    EXPECT_EQ(mobileWorkflowCardTitleText(QStringLiteral("Programme & Resources")), QStringLiteral("Programme\n& Resources"));
}

TEST(MobileProjectHubRules, workflowSizesOfTheThreePresentations) {
    // Regular: B from the window, capped at 900.
    const MobileRegularWorkflowGrid seven = mobileRegularWorkflowGrid(700, 8);
    // A 700 window leaves a 660 block. Two columns share it with one gap of 10 between them: (660
    // - 10) / 2 = 325.
    EXPECT_DOUBLE_EQ(seven.blockWidth, 660);
    EXPECT_DOUBLE_EQ(seven.gap, 10);
    EXPECT_DOUBLE_EQ(seven.cardWidth, 325);
    // A single card has no neighbour and no gap, so it takes the whole 660 block.
    EXPECT_DOUBLE_EQ(mobileRegularWorkflowGrid(700, 1).cardWidth, 660);
    EXPECT_DOUBLE_EQ(mobileRegularWorkflowGrid(2000, 8).blockWidth, 900);
    // These two widths bracket the step in the gap: 8 at 400, already 10 at 420.
    EXPECT_DOUBLE_EQ(mobileRegularWorkflowGrid(400, 8).gap, 8);
    EXPECT_DOUBLE_EQ(mobileRegularWorkflowGrid(420, 8).gap, 10);
    // At text scale 1 this comes to 44.1 + 84 + 29.5 = 157.6. It is kept as a sum so that a change
    // to one part can be seen.
    EXPECT_DOUBLE_EQ(mobileRegularWorkflowCardHeight(1), 21 * 2.1 + 84 + 12.5 * 2.36);

    // Wide: columns from 420, roomy from a 320 cell, height F × 144 with F in 1..2.
    const struct {
        // With two columns the cell is (width - 14) / 2: 420 gives 203, 652 gives 319 and 654
        // gives 320, the first roomy one. At 419 there is one column as wide as the grid, so the
        // narrower grid is roomy while 420 is not.
        double width;
        // Scale 3 is held to 2 (2 × 144 = 288) and 0.8 is raised to 1 (144), so small text does
        // not shrink the card.
        double scale;
        int columns;
        double cell;
        bool roomy;
        double height;
    } wide[] = {
        {419, 1, 1, 419, true, 144}, {420, 1, 2, 203, false, 144}, {652, 1, 2, 319, false, 144},
        {654, 1, 2, 320, true, 144}, {800, 3, 2, 393, true, 288},  {800, 0.8, 2, 393, true, 144},
    };
    for (const auto& one : wide) {
        const MobileWideWorkflowGrid grid = mobileWideWorkflowGrid(one.width, 8, one.scale);
        EXPECT_EQ(grid.columns, one.columns) << one.width;
        EXPECT_DOUBLE_EQ(grid.cellWidth, one.cell) << one.width;
        EXPECT_EQ(grid.roomy, one.roomy) << one.width;
        // The scale joins the message here because the two 800 rows differ in nothing else.
        EXPECT_DOUBLE_EQ(grid.cardHeight, one.height) << one.width << " " << one.scale;
    }
    // Eight cards in two columns make four rows with gaps between them but none after the last:
    // 576 + 42 = 618.
    EXPECT_DOUBLE_EQ(mobileWideWorkflowGrid(800, 8, 1).blockHeight, 4 * 144 + 3 * 14);
    EXPECT_EQ(mobileWideWorkflowGrid(800, 1, 1).rows, 1);

    // Compact: rows of two.
    EXPECT_EQ(mobileCompactWorkflowRows(8), 4);
    // Rows round up, so an odd card gets a row of its own; one card and two cards both need a
    // single row.
    EXPECT_EQ(mobileCompactWorkflowRows(1), 1);
    EXPECT_EQ(mobileCompactWorkflowRows(2), 1);
    // Each row is 18 × 2.4 + 54 = 97.2 high, so four rows and three gaps of 8 come to 388.8 + 24 =
    // 412.8.
    EXPECT_DOUBLE_EQ(mobileCompactWorkflowBlockHeight(8, 1), 4 * (18 * 2.4 + 54) + 3 * 8);

    // Compact below 500 only when not wide.
    EXPECT_TRUE(isMobileHubCompact(false, 480));
    EXPECT_FALSE(isMobileHubCompact(false, 520));
    // 400 is below the limit, yet the wide flag overrules the width.
    EXPECT_FALSE(isMobileHubCompact(true, 400));
}

TEST(MobileProjectHubRules, defectsReviewIsDueFromTwentyOneDaysAhead) {
    // Opened before any date is parsed, because both the parsed moments and the calendar days
    // counted from them depend on the zone.
    ZoneScope zone{"Europe/London"};
    // The rule takes no time argument, so "now" comes from this clock. At 18:30 the "+22" end is
    // about 21 and a half days away; counting elapsed days from that moment would give 21 and call
    // it due. Days have to be counted from calendar date to calendar date, which gives 22.
    FakeClock clock{at("2025-03-10T18:30:00")};
    const struct {
        const char* name;
        // An absent end leaves the project's date unset, which must read as not due rather than as
        // a date long past.
        std::optional<const char*> end;
        // An end 40 days back is still due: the rule limits how far ahead the date may lie, not
        // how long ago it passed.
        bool due;
    } cases[] = {
        {"+22", "2025-04-01T09:00:00", false},
        // Across the clocks going forward on 30 March: still 21 calendar days.
        {"+21", "2025-03-31T00:00:00", true},
        {"today", "2025-03-10T23:30:00", true},
        {"-40", "2025-01-29T12:00:00", true},
        {"none", std::nullopt, false},
    };
    for (const auto& one : cases) {
        Project project;
        project.status = ProjectStatus::DefectsPeriod;
        if (one.end) {
            project.defectsEndDate = at(*one.end);
        }
        EXPECT_EQ(isMobileDefectsReviewNotificationDue(project), one.due) << one.name;
    }
    Project due;
    due.status = ProjectStatus::DefectsPeriod;
    // Ten days ahead, well inside the 21, so the date condition holds throughout and each refusal
    // below comes from one other condition.
    due.defectsEndDate = at("2025-03-20T00:00:00");
    DefectsWorkflowState state;
    EXPECT_TRUE(showsMobileDefectsNotice(true, due, state));
    EXPECT_FALSE(showsMobileDefectsNotice(false, due, state)) << "member not active";
    state.stage = DefectsWorkflowStage::Completed;
    EXPECT_FALSE(showsMobileDefectsNotice(true, due, state)) << "completed";
    // Moves the stage off Completed again, so that the project status is the sole reason for the
    // last refusal.
    state.stage = DefectsWorkflowStage::SnaggingArranged;
    due.status = ProjectStatus::Active;
    EXPECT_FALSE(showsMobileDefectsNotice(true, due, state)) << "not in the defects period";
}

TEST(MobileProjectHubRules, defectsStageChoiceKeepsTheDateBetweenDatedStagesOnly) {
    ZoneScope zone{"Europe/London"};
    DefectsWorkflowState given;
    given.stage = DefectsWorkflowStage::ArrangeMeeting;
    // An undated stage that carries a date: the stage decides what is written, so the result drops
    // it.
    given.scheduledDate = at("2025-02-01T00:00:00");
    ProjectCompletionEvidence document;
    document.fileName = QStringLiteral("handover.pdf");
    // One document is carried along to show later that changing stage and date leaves the handover
    // list alone.
    given.handoverDocuments = {document};
    EXPECT_FALSE(MobileDefectsStageChoice(given).result(at("2025-03-01T10:00:00"))->scheduledDate.has_value())
        << "saving arrange meeting writes no date even if the document had one";
    // Cleared so that the choice starts with no date to offer when a dated stage is selected.
    given.scheduledDate.reset();
    MobileDefectsStageChoice choice(given);
    choice.selectStage(DefectsWorkflowStage::MeetingScheduled);
    // A dated stage without a date is an unfinished choice: canSave is false and result gives
    // nothing, so a caller must check before reading the value.
    EXPECT_FALSE(choice.date().has_value());
    EXPECT_FALSE(choice.canSave());
    EXPECT_FALSE(choice.result(at("2025-03-01T10:00:00")).has_value());
    choice.setDate(QDate(2025, 3, 4));
    EXPECT_TRUE(choice.canSave());
    // Both stages are dated, so the day already picked survives the switch.
    choice.selectStage(DefectsWorkflowStage::SnaggingArranged);
    EXPECT_EQ(choice.date(), QDate(2025, 3, 4));
    const DefectsWorkflowState snagging = choice.result(at("2025-03-01T10:00:00")).value();
    EXPECT_EQ(snagging.displayLabel(), QStringLiteral("Snagging arranged for 04/03/2025"));
    // The update time is the argument handed to result, not a reading of a clock.
    EXPECT_EQ(snagging.updatedAt, at("2025-03-01T10:00:00"));
    EXPECT_EQ(snagging.handoverDocuments.size(), 1);
    // Moving to an undated stage clears the date in the choice itself, not merely in the saved
    // result.
    choice.selectStage(DefectsWorkflowStage::ArrangeMeeting);
    EXPECT_FALSE(choice.date().has_value());
    EXPECT_FALSE(choice.result(at("2025-03-01T10:00:00"))->scheduledDate.has_value()) << "no date kept for an undated stage";
    EXPECT_EQ(mobileDefectsScheduledDateText(QDate(2025, 3, 4)), QStringLiteral("Tuesday 4 March 2025"));

    // Written over the stored document: its handover documents stay.
    DefectsWorkflowState stored;
    ProjectCompletionEvidence first;
    first.fileName = QStringLiteral("pc.pdf");
    ProjectCompletionEvidence second;
    second.fileName = QStringLiteral("om.pdf");
    // Two stored documents against the single handover.pdf in the edited state. The merge takes
    // stage and date from the edit but the document list whole from storage, so the outcome is
    // these two, neither the one nor all three.
    stored.handoverDocuments = {first, second};
    const DefectsWorkflowState over = mobileDefectsStateOverStored(snagging, stored);
    EXPECT_EQ(over.stage, DefectsWorkflowStage::SnaggingArranged);
    EXPECT_EQ(over.scheduledDate, snagging.scheduledDate);
    EXPECT_EQ(over.handoverDocuments, stored.handoverDocuments);
}

// Snag and commercial stay at their defaults, so a test that needs them sets them on the returned
// value. The title also serves as the group name below.
MobileClientSubmission submission(const char* title, const char* respondedAt, bool reviewed = false) {
    MobileClientSubmission made;
    made.title = QString::fromLatin1(title);
    made.respondedAt = at(respondedAt);
    made.reviewed = reviewed;
    return made;
}

QStringList shownTitles(const QList<MobileClientSubmission>& shown) {
    QStringList names;
    for (const MobileClientSubmission& one : shown) {
        // The first 16 characters of the UTC text run to the minute, as in "2025-03-06T10:00".
        // With the time attached, two answers under one title can be told apart.
        names << one.title + QLatin1Char('@') + one.respondedAt.toUtcIsoString().left(16);
    }
    return names;
}

TEST(MobileProjectHubRules, returnedSubmissionsNewestOfEachGroupUnlessStored) {
    // The caller supplies the grouping. Grouping by title makes each distinct title a group and
    // repeated titles rival answers within one.
    const auto byTitle = [](const MobileClientSubmission& one) { return one.title; };
    // Six groups, given oldest first. The result is newest first and stops at four, so "a" and "b"
    // drop off the end.
    const QList<MobileClientSubmission> six{
        submission("a", "2025-03-01T10:00:00Z"), submission("b", "2025-03-02T10:00:00Z"), submission("c", "2025-03-03T10:00:00Z"),
        submission("d", "2025-03-04T10:00:00Z"), submission("e", "2025-03-05T10:00:00Z"), submission("f", "2025-03-06T10:00:00Z"),
    };
    EXPECT_EQ(shownTitles(mobileReturnedClientSubmissions(six, byTitle, QStringLiteral("P"), {})),
              (QStringList{"f@2025-03-06T10:00", "e@2025-03-05T10:00", "d@2025-03-04T10:00", "c@2025-03-03T10:00"}));

    const QList<MobileClientSubmission> group{submission("a", "2025-03-01T10:00:00Z"), submission("a", "2025-03-03T10:00:00Z"),
                                              submission("b", "2025-03-02T10:00:00Z", true)};
    EXPECT_EQ(shownTitles(mobileReturnedClientSubmissions(group, byTitle, QStringLiteral("P"), {})),
              QStringList{"a@2025-03-03T10:00"})
        << "the group's newest only; a reviewed one never";

    // The key joins project, group and response time in UTC with milliseconds. Since the time is
    // part of it, a key marks one answer as reviewed and not the whole group.
    const QString key = mobileClientSubmissionReviewKey(QStringLiteral("P"), QStringLiteral("a"), at("2025-03-03T10:00:00Z"));
    EXPECT_EQ(key, QStringLiteral("P|a|2025-03-03T10:00:00.000Z"));
    // The newest answer must be picked before stored keys are applied. The other way round, hiding
    // the 3 March answer would bring the 1 March one back.
    EXPECT_TRUE(mobileReturnedClientSubmissions(group, byTitle, QStringLiteral("P"), {key}).isEmpty())
        << "a stored key hides it, and the older answer of its group stays hidden";
    QList<MobileClientSubmission> answeredAgain = group;
    answeredAgain << submission("a", "2025-03-09T08:00:00Z");
    EXPECT_EQ(shownTitles(mobileReturnedClientSubmissions(answeredAgain, byTitle, QStringLiteral("P"), {key})),
              QStringList{"a@2025-03-09T08:00"})
        << "a new response has a new key";

    MobileClientSubmission snag = submission("s", "2025-03-01T10:00:00Z");
    snag.snag = true;
    // Both flags are set to settle precedence: a snag opens the snag list even when it is
    // commercial too. With neither flag the site notes open.
    snag.commercial = true;
    EXPECT_EQ(mobileClientSubmissionScreen(snag), MobileSiteScreen::SnagList);
    MobileClientSubmission line = submission("l", "2025-03-01T10:00:00Z");
    line.commercial = true;
    EXPECT_EQ(mobileClientSubmissionScreen(line), MobileSiteScreen::Variations);
    EXPECT_EQ(mobileClientSubmissionScreen(submission("n", "2025-03-01T10:00:00Z")), MobileSiteScreen::SiteNotes);
}

QStringList rowLabels(const QList<MobileProjectContactRow>& rows) {
    QStringList labels;
    for (const MobileProjectContactRow& row : rows) {
        // The bracketed part appears when a row has an action label, so a row without an action
        // can be told from one with it.
        labels << row.label + QStringLiteral("=") + row.value + (row.actionLabel.isEmpty() ? QString() : QStringLiteral(" [") + row.actionLabel + QStringLiteral("]"));
    }
    return labels;
}

TEST(MobileProjectHubRules, contactRowsTrimCompareAndNeverLetATextAddAQuery) {
    Project project;
    project.jobNumber = QStringLiteral("  J-7 ");
    // After trimming, this and the client address differ in case alone. The comparison is
    // case-sensitive, so the client address keeps its own row.
    project.siteAddress = QStringLiteral(" 4 Quay St ");
    project.clientAddress = QStringLiteral("4 quay st");
    project.clientName = QStringLiteral("   ");
    // This text and the email below hold ?, = and &, which would start a query if joined unescaped
    // into a URL.
    project.clientPhone = QStringLiteral(" +44 20 7946 0000?x=1&y ");
    project.clientEmail = QStringLiteral("ops@client.example?cc=all@client.example&subject=hi");
    const MobileProjectContactTexts texts = mobileProjectContactTexts(project);
    EXPECT_EQ(texts.jobNumber, QStringLiteral("J-7"));
    EXPECT_TRUE(texts.hasContactDetails());
    const QList<MobileProjectContactRow> rows = mobileProjectContactRows(texts, QStringLiteral("https://maps.example.com"));
    // The row order matters to the indexes further down: 0 is the site address, 2 the telephone, 3
    // the email.
    EXPECT_EQ(rowLabels(rows), (QStringList{"Site address=4 Quay St [Directions]", "Client name=Not recorded",
                                            "Client telephone=+44 20 7946 0000?x=1&y [Call]",
                                            "Client email=ops@client.example?cc=all@client.example&subject=hi [Email]",
                                            "Client address=4 quay st"}))
        << "spaces alone are no name; an address differing in case is shown";

    const QUrl map = rows[0].action;
    EXPECT_EQ(map.scheme(), QStringLiteral("https"));
    EXPECT_EQ(map.host(), QStringLiteral("maps.example.com"));
    EXPECT_EQ(map.path(), QStringLiteral("/maps/search/"));
    // Holds the characters with a meaning of their own in a URL: & parts items, ? opens a query, #
    // starts a fragment and + is often read as a space.
    const QUrl tricky = mobileMapSearchUrl(QStringLiteral("https://maps.example.com"), QStringLiteral("1 A&B St? x=2 +#3"));
    const QUrlQuery query(tricky);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("api")), QStringLiteral("1"));
    // FullyDecoded is needed to compare with the typed text, as the default form may leave some
    // characters percent-encoded.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), QStringLiteral("1 A&B St? x=2 +#3"));
    // Exactly "api" and "query": an unescaped & would have split the address into a third item,
    // and an unescaped # would have cut off its end.
    EXPECT_EQ(query.queryItems().size(), 2);
    EXPECT_FALSE(tricky.hasFragment());

    const QUrl tel = rows[2].action;
    EXPECT_EQ(tel.scheme(), QStringLiteral("tel"));
    EXPECT_FALSE(tel.hasQuery());
    EXPECT_EQ(tel.path(), QStringLiteral("+44 20 7946 0000?x=1&y"));
    // path() decodes, so it cannot show that the question mark was escaped; the encoded form,
    // which another program would receive, has to be checked as well.
    EXPECT_TRUE(tel.toString(QUrl::FullyEncoded).contains(QStringLiteral("%3F"))) << tel.toString(QUrl::FullyEncoded).toStdString();
    const QUrl mail = rows[3].action;
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(mail.hasQuery()) << "no text adds recipients or a subject";
    // Encodes the link and parses it again, as a receiving mail program would, and the whole text
    // must still be the address part.
    EXPECT_EQ(QUrl(mail.toString(QUrl::FullyEncoded)).path(), QStringLiteral("ops@client.example?cc=all@client.example&subject=hi"));

    Project bare;
    bare.jobNumber = QStringLiteral("J-1");
    EXPECT_FALSE(mobileProjectContactTexts(bare).hasContactDetails()) << "a job number alone has no contact details";
    bare.siteAddress = QStringLiteral("4 Quay St");
    // Differs from the site address by a leading space alone, so after trimming the two are equal
    // and the client address row is left out.
    bare.clientAddress = QStringLiteral(" 4 Quay St");
    EXPECT_EQ(rowLabels(mobileProjectContactRows(mobileProjectContactTexts(bare), QStringLiteral("https://maps.example.com"))),
              (QStringList{"Site address=4 Quay St [Directions]", "Client name=Not recorded", "Client telephone=Not recorded",
                           "Client email=Not recorded"}))
        << "the same address after trimming is not repeated";
    // A map base of spaces counts as none: the address row stays but loses its action.
    EXPECT_EQ(rowLabels(mobileProjectContactRows(mobileProjectContactTexts(bare), QStringLiteral("  "))).first(),
              QStringLiteral("Site address=4 Quay St"))
        << "without a map service the address has no directions";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
