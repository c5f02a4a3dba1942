/*
 * Covers how action records are recognised as early warning notices and how their text is reworked
 * for a delay event. Recognition has separate levels: a record may be only a candidate, may count
 * as an early warning, and may beyond that count as issued. The text helpers read labelled
 * sections, pick a recipient, and shorten or join passages. The cause and evidence sentences at
 * the end draw on the record's reference, time, recipient and description, so a change to a label
 * or to the fallback wording reaches those sentences too.
 */
#include "features/delay_logs/domain/early_warning_notice.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

ProjectActionItem noticeRecord(const QString& title) {
    ProjectActionItem item;
    item.id = QStringLiteral("r1");
    item.projectId = QStringLiteral("p1");
    item.title = title;
    // The notice sentences tested further down print this time as 01/06/2026 09:05, the UTC value
    // without a shift.
    item.raisedAt = DateTime::parse(QStringLiteral("2026-06-01T09:05:00Z")).value();
    return item;
}

TEST(EarlyWarningNotice, recordsAreToldByTheirWordsReferenceOrCategory) {
    const auto withDetails = [](const char* details) {
        ProjectActionItem item = noticeRecord(QStringLiteral("Drainage"));
        item.details = QString::fromUtf8(details);
        return item;
    };
    // The letters "ewn" inside Newnham are enough, because the search is not limited to whole
    // words.
    ProjectActionItem newnham = noticeRecord(QStringLiteral("Newnham road closure"));
    ProjectActionItem referenced = noticeRecord(QStringLiteral("Drainage"));
    // The blank in front has to be trimmed, or the reference would not start with EW.
    referenced.reference = QStringLiteral(" EW-004 ");
    ProjectActionItem tagged = noticeRecord(QStringLiteral("Drainage"));
    // Underscores here and the hyphen in "early-warning" below count as word separators, so these
    // spellings match the spaced phrase.
    tagged.tags = {QStringLiteral("Potential_Contract_Event")};
    ProjectActionItem delayRisk = noticeRecord(QStringLiteral("Drainage"));
    // The category alone makes a record a candidate but not an early warning, which is why the two
    // results are listed separately.
    delayRisk.category = QStringLiteral("  Delay Risk ");
    ProjectActionItem plain = noticeRecord(QStringLiteral("Drainage"));

    const struct {
        const char* name;
        ProjectActionItem item;
        bool early;
        bool candidate;
    } cases[] = {
        {"a place name holding ewn", newnham, true, true},
        {"a reference starting EW", referenced, true, true},
        {"a tag naming a potential contract event", tagged, true, true},
        {"details naming an early warning", withDetails("An early-warning was raised"), true, true},
        {"delay risk category without the words", delayRisk, false, true},
        {"an ordinary record", plain, false, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(isEarlyWarningItem(testCase.item), testCase.early) << testCase.name;
        EXPECT_EQ(isEarlyWarningCandidateActionItem(testCase.item), testCase.candidate) << testCase.name;
        // For every case, a record counted as issued must also be an early warning. The condition
        // is written as the forbidden pair: not early, yet issued.
        EXPECT_FALSE(isEarlyWarningItem(testCase.item) == false && isIssuedEarlyWarningNotice(testCase.item))
            << testCase.name;
    }
}

TEST(EarlyWarningNotice, aNoticeCountsAsIssuedBySourceStatusOrMarker) {
    // The base record has early-warning words but nothing that marks it as issued, so each variant
    // below changes one field and proves that this field is enough by itself.
    const auto early = [] {
        ProjectActionItem item = noticeRecord(QStringLiteral("Early warning: crane"));
        item.source = QStringLiteral("Site meeting");
        return item;
    };
    ProjectActionItem fromDialog = early();
    fromDialog.source = QStringLiteral("  Potential Event Record ");
    ProjectActionItem issuedStatus = early();
    // The status only needs to contain "issued" in any case, so a reissued notice counts as well.
    issuedStatus.status = QStringLiteral("Re-Issued");
    ProjectActionItem evidenceMarker = early();
    evidenceMarker.evidenceNote = QStringLiteral("Formal Early Warning Notice issued by email");
    ProjectActionItem tagMarker = early();
    tagMarker.tags = {QStringLiteral("EW-issued")};
    ProjectActionItem pending = early();
    // Even the status "Issued" does not help a record that is merely a delay-risk candidate, since
    // the early-warning words are required first.
    ProjectActionItem delayRiskIssued = noticeRecord(QStringLiteral("Crane"));
    delayRiskIssued.category = QStringLiteral("Delay risk");
    delayRiskIssued.status = QStringLiteral("Issued");

    const struct {
        const char* name;
        ProjectActionItem item;
        bool issued;
    } cases[] = {
        {"saved by the dialog", fromDialog, true},
        {"status with issued", issuedStatus, true},
        {"evidence marker", evidenceMarker, true},
        {"tag marker", tagMarker, true},
        {"not yet issued", pending, false},
        {"a delay risk is never logged without early-warning words", delayRiskIssued, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(isIssuedEarlyWarningNotice(testCase.item), testCase.issued) << testCase.name;
    }
}

TEST(EarlyWarningNotice, recipientIsTheOwnersFirstLineOrTheContractAdministrator) {
    // Blank lines before the name are skipped, both line-end styles are accepted, and later lines
    // such as the company are dropped. An owner holding only blanks is treated like no owner.
    const struct {
        std::optional<QString> owner;
        const char* expected;
    } cases[] = {
        {std::nullopt, "Contract Administrator"},
        {QStringLiteral("  \r\n "), "Contract Administrator"},
        {QStringLiteral("\r\n  Jo Bloggs (CA) \r\nClient Ltd"), "Jo Bloggs (CA)"},
    };
    for (const auto& testCase : cases) {
        ProjectActionItem item = noticeRecord(QStringLiteral("Crane"));
        item.ownerName = testCase.owner;
        EXPECT_EQ(earlyWarningRecipient(item), QString::fromUtf8(testCase.expected));
    }
    // The line helper returns empty text for a missing owner; the Contract Administrator fallback
    // is added by earlyWarningRecipient, so direct callers must handle the empty result.
    EXPECT_EQ(noticeRecipientLine(std::nullopt), QString());
    // The first value that is not blank wins and is returned trimmed. With no such value the
    // result is a dash, not empty text.
    EXPECT_EQ(firstText({std::nullopt, QStringLiteral("  "), QStringLiteral(" b ")}), QStringLiteral("b"));
    EXPECT_EQ(firstText({std::nullopt}), QStringLiteral("-"));
}

TEST(EarlyWarningNotice, slugKeepsEdgeHyphensAndFallsBackWhenNothingIsLeft) {
    // Each run of other characters becomes one hyphen, so " (" in "Block A (North)" gives one and
    // the closing bracket leaves one at the end. The accented letter is not turned into a plain
    // one: together with the space after it, it becomes a single hyphen. If only hyphens would
    // remain, the fixed fallback is used.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Block A (North)", "block-a-north-"}, {"Depot 2 Refit!", "depot-2-refit-"}, {"!!! ---", "corvane"},
        {"", "corvane"},                       {"  Café Row", "-caf-row"},          {"EW-004", "ew-004"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(slug(QString::fromUtf8(testCase.text)), QString::fromUtf8(testCase.expected)) << testCase.text;
    }
}

TEST(EarlyWarningNotice, sectionsAreReadFromTheLabelledBlocks) {
    // The list under "This matter may affect:" has no field of its own in the result, but its
    // label matters because it ends the description.
    const QString full = QStringLiteral(
        "Contract framework: NEC4\n\nSubject: Crane failure\n\nDescription of matter / risk:\nTower crane down\n\n"
        "This matter may affect:\nFrame\nRoof\n\nPotential impact:\nTwo weeks\n\n"
        "Proposed mitigation / action required:\nHire a mobile crane");
    // Puts a whole notice into the description of another, as happens when the text of one notice
    // is used as the matter of the next.
    const auto wrapped = [](const QString& subject, const QString& inner) {
        return QStringLiteral("Subject: ") + subject + QStringLiteral("\n\nDescription of matter / risk:\n") + inner;
    };
    // What the description of the innermost wrapper keeps of `full`: up to its first end label.
    const QString fullUpToItsEnds = QStringLiteral(
        "Contract framework: NEC4\n\nSubject: Crane failure\n\nDescription of matter / risk:\nTower crane down");
    // The expected values are subject, description, impact and mitigation. In a nested notice the
    // outer description ends at the first end label, so the inner impact and mitigation are
    // already cut off and read as empty. Unwrapping stops after two levels: with L0, L1 and L2
    // around the notice, L2 remains as the subject.
    const struct {
        const char* name;
        QString text;
        EarlyWarningNoticeSections expected;
    } cases[] = {
        {"the dialog's layout", full, {"Crane failure", "Tower crane down", "Two weeks", "Hire a mobile crane"}},
        {"a subject alone", QStringLiteral("Subject: Crane failure"), {"Crane failure", "", "", ""}},
        {"free text", QStringLiteral("The crane failed."), {}},
        {"a notice inside a description", wrapped("Outer", full), {"Crane failure", "Tower crane down", "", ""}},
        {"two levels unwrapped", wrapped("L0", wrapped("L1", full)), {"Crane failure", "Tower crane down", "", ""}},
        {"a third level stays wrapped", wrapped("L0", wrapped("L1", wrapped("L2", full))), {"L2", fullUpToItsEnds, "", ""}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(earlyWarningNoticeSectionsFromText(testCase.text), testCase.expected) << testCase.name;
    }
    // With no end labels the section runs to the end of the text, so the second occurrence of the
    // label stays in it as ordinary words.
    EXPECT_EQ(noticeSection(QStringLiteral("a Potential impact: x Potential impact: y"), QStringLiteral("Potential impact:"), {}),
              QStringLiteral("x Potential impact: y"))
        << "the first start label counts";
    EXPECT_EQ(noticeSection(QStringLiteral("subject: lower"), QStringLiteral("Subject:"), {}), QString()) << "exact case";
}

TEST(EarlyWarningNotice, briefTextCutsAtASentenceOrWordFromPosition80) {
    // A full stop at position 120 and no other sentence end in the first 260 characters.
    const QString sentenceAt120 = QString(120, QLatin1Char('b')) + QLatin1Char('.') + QString(179, QLatin1Char('c'));
    // No sentence end; the last space within the first 260 characters at 255.
    const QString spaceAt255 = QString(255, QLatin1Char('d')) + QLatin1Char(' ') + QString(44, QLatin1Char('e'));
    // The only sentence end and space stand before position 80: cut at 260 with "...".
    const QString earlyBreaks = QStringLiteral("Hi. ") + QString(296, QLatin1Char('f'));
    // The long samples have 300 characters, above the limit of 260. A cut after a sentence end
    // gets no dots: the full stop at 120 is kept, giving 121 characters. A cut at a word or at the
    // limit adds "...", so the last result is 263 characters long and the limit does not include
    // the dots.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"short text cleaned", QStringLiteral("  Crane\n\n  down\t today "), QStringLiteral("Crane down today")},
        {"exactly 260 kept", QString(260, QLatin1Char('g')), QString(260, QLatin1Char('g'))},
        {"sentence end from 80 cut after it", sentenceAt120, sentenceAt120.left(121)},
        {"space from 80 cut before it", spaceAt255, QString(255, QLatin1Char('d')) + QStringLiteral("...")},
        {"breaks before 80 ignored", earlyBreaks, earlyBreaks.left(260) + QStringLiteral("...")},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(briefNoticeText(testCase.text), testCase.expected) << testCase.name;
    }
}

TEST(EarlyWarningNotice, noticeTextsNameTheReferenceTimeRecipientAndMatter) {
    ProjectActionItem item = noticeRecord(QStringLiteral("Crane"));
    item.reference = QStringLiteral("EW-004");
    item.ownerName = QStringLiteral("Jo Bloggs\nClient Ltd");
    // The subject and the description differ, so the sentence below shows that the description is
    // the matter quoted. Its line break and extra blanks are reduced to single spaces.
    item.details = QStringLiteral("Subject: Crane failure\n\nDescription of matter / risk:\n  Tower\n crane down  ");
    EXPECT_EQ(earlyWarningDelayCause(item),
              QStringLiteral("EWN EW-004 was issued on 01/06/2026 09:05 to Jo Bloggs. It notified the following "
                             "matter: Tower crane down"));
    EXPECT_EQ(earlyWarningEvidenceSummary(item),
              QStringLiteral("EWN EW-004, issued 01/06/2026 09:05 to Jo Bloggs, is relied upon as the background notice.\n"
                             "The EOT claim should be supported by the EWN and the current records proving the assessed "
                             "delay and any financial impact."));

    // With neither details nor a usable title there is no matter to quote, and a standard sentence
    // takes its place so that the cause does not end after "matter:".
    item.details.reset();
    item.title = QStringLiteral("  ");
    EXPECT_TRUE(earlyWarningDelayCause(item).endsWith(
        QStringLiteral("matter: Delay event arising from issued Early Warning Notice.")));

    // "Potential Programme Impact" is treated as if no activity were linked, so it gives the same
    // title-based text as a missing value. A real activity is only trimmed.
    const struct {
        std::optional<QString> activity;
        const char* expected;
    } activities[] = {
        {QStringLiteral(" Frame erection "), "Frame erection"},
        {QStringLiteral("Potential Programme Impact"), "Crane - affected works / programme sequence"},
        {std::nullopt, "Crane - affected works / programme sequence"},
    };
    // Restores the title blanked above, as the fallback text for the activity begins with it.
    item.title = QStringLiteral("Crane");
    for (const auto& testCase : activities) {
        item.linkedProgrammeActivity = testCase.activity;
        EXPECT_EQ(earlyWarningAffectedActivity(item), QString::fromUtf8(testCase.expected));
    }
}

TEST(EarlyWarningNotice, joinNonEmptyTrimsAndFallsBack) {
    // Blank parts are dropped before joining, so they leave no empty lines between "a" and "b".
    EXPECT_EQ(joinNonEmpty({QStringLiteral(" a "), QString(), QStringLiteral("  "), QStringLiteral("b")}),
              QStringLiteral("a\nb"));
    // When nothing is left the result is a dash, unless the caller passes a fallback of its own;
    // an empty list is handled like a list of blanks.
    EXPECT_EQ(joinNonEmpty({QStringLiteral(" ")}), QStringLiteral("-"));
    EXPECT_EQ(joinNonEmpty({}, QStringLiteral("none")), QStringLiteral("none"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
