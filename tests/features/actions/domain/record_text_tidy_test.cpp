/*
 * Checks how typed record texts are tidied: one form for single lines, one for blocks with
 * paragraphs, and one that runs over a whole record. The first two are driven by tables of input
 * and expected text. The record tests then show that the stored field hashes decide which texts
 * are touched, and that the title follows the line rules while details and evidence note follow
 * the block rules.
 */
#include "features/actions/domain/record_text_tidy.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A row of either table. `name` goes into the failure trace, as the texts alone are hard to tell
// apart.
struct TidyCase {
    const char* name;
    const char* input;
    const char* expected;
};

// A line loses its final full stop and its line breaks, where a block gains the one and keeps
// paragraphs. Capitals count as shouting by their number: "ABC DEFG" has seven letters and stays,
// "FIX THE DOOR" has ten and is lowered. Short forms are replaced as whole words, so "conc"
// becomes "concrete" but "concrete" does not grow a second ending.
TEST(RecordTextTidy, linesAreTidiedAsTheSiteTypesThem) {
    const TidyCase cases[] = {
        {"shoutingIsLoweredAndFixed", "PLEASE CHASE UP THE RFI.", "Please follow up the RFI"},
        {"blankBeforeCommaMovesAfterIt", "Wall ,floor", "Wall, floor"},
        {"sevenCapitalsAreNotShouting", "ABC DEFG", "ABC DEFG"},
        {"tenCapitalsAreShouting", "FIX THE DOOR", "Fix the door"},
        {"apostropheEndsTheWholeWord", "Can't dont", "Can't don't"},
        {"lineBreaksBecomeBlanks", "first\n\n\n\nsecond", "First second"},
        {"typographicQuotesBecomePlain", "\u2018tbc\u2019 by \u201Cm&e\u201D", "'TBC' by \"M&E\""},
        {"sentencesAfterAFullStopStartWithACapital", "door fixed.next the frame!then paint", "Door fixed. Next the frame! Then paint"},
        {"phrasesAndWordsAreWhole", "needs done, conc pour. concrete ok", "Needs to be done, concrete pour. Concrete ok"},
        // Numbers, times, addresses and abbreviations come through as typed.
        {"decimalsStayWhole", "pour 3.5m3 at 10:30, cost 1,250.50", "Pour 3.5m3 at 10:30, cost 1,250.50"},
        {"abbreviationsStayAsTyped", "use a primer, e.g. this one, i.e. grey", "Use a primer, e.g. this one, i.e. grey"},
        {"abbreviationAtTheStartTakesOnlyTheSentenceCapital", "e.g. this", "E.g. this"},
        {"webAddressesAreUntouched", "see https://corvane.example/Drawings/qa.pdf?rev=B,C for the qa", "See https://corvane.example/Drawings/qa.pdf?rev=B,C for the QA"},
        {"prefixedDomainsAreUntouched", "details on www.corvane.co.uk. please check", "Details on www.corvane.co.uk. Please check"},
        {"bareDomainsAreUntouched", "drawings at corvane.co.uk/plans, rev c", "Drawings at corvane.co.uk/plans, rev c"},
        {"ordinarySentencesStillGetTheirBlank", "fix the gap.co-ordinate with m&e", "Fix the gap. Co-ordinate with M&E"},
        {"emailAddressesAreUntouched", "send to site.team@corvane.co.uk,thanks", "Send to site.team@corvane.co.uk, thanks"},
        {"addressesSurviveShoutedText", "PLEASE EMAIL JOHN.SMITH@Corvane.com TODAY", "Please email JOHN.SMITH@Corvane.com today"},
        {"closingQuotesStayWithTheirMark", "he said \"done.\" then left.note:\"wet paint\"",
         "He said \"done.\" Then left. Note: \"wet paint\""},
        {"runsOfMarksStayTogether", "wait...what?!(see note.)", "Wait... What?! (See note.)"},
    };
    for (const TidyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tidyProjectRecordLine(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
}

TEST(RecordTextTidy, blocksKeepParagraphsAndEndWithPunctuation) {
    // An existing question mark is enough of an ending, but an address is not: it gets a full stop
    // after it. Blanks before a mark go even when they include a line break, so "Done\n.next"
    // closes up before the next sentence begins.
    const TidyCase cases[] = {
        {"finalFullStopIsAdded", "pls check conc pour tommorow", "Please check concrete pour tomorrow."},
        {"fiveEmptyLinesBecomeOne", "first  line \r\n\r\n\r\n\r\n\r\n\r\nsecond\tpara", "First line\n\nsecond para."},
        {"existingEndingIsKept", "Is it done?", "Is it done?"},
        {"blanksBeforeMarksGoEvenAcrossLines", "Done\n.next", "Done. Next."},
        {"endingAddressStillGetsAFullStop", "Photos on https://x.example/p", "Photos on https://x.example/p."},
    };
    for (const TidyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tidyProjectRecordBlock(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
    }
    // Text of blanks alone gives no value rather than a lone full stop.
    EXPECT_EQ(tidyProjectRecordBlock(QStringLiteral(" \n\t ")), std::nullopt);
    EXPECT_EQ(tidyProjectRecordBlock(std::nullopt), std::nullopt);
}

TEST(RecordTextTidy, onlyTextsChangedSinceReadingAreTidied) {
    // All three texts are untidy on purpose, so one that comes back unchanged shows that it was
    // skipped.
    const auto read = ProjectActionItem::fromJson(json::parse(QStringLiteral(R"({
        "id":"a1","project_id":"p1","title":"DOOR  STICKS AT HEAD","details":"untidy ,text",
        "evidence_note":"pls see photo","updated_at":"2026-05-01T09:00:00Z"})")));

    // A change of status must not rewrite texts that the user left alone.
    const auto statusOnly = tidyProjectRecordText(read.copyWith({.status = QStringLiteral("Closed")}));
    EXPECT_EQ(statusOnly.title, read.title);
    EXPECT_EQ(statusOnly.details, read.details);
    EXPECT_EQ(statusOnly.evidenceNote, read.evidenceNote);

    // The hashes work field by field: the edited title is tidied while the untidy details stay as
    // read.
    const auto titleEdited = tidyProjectRecordText(read.copyWith({.title = QStringLiteral("DOOR STICKS AT HEAD NOW")}));
    EXPECT_EQ(titleEdited.title, QStringLiteral("Door sticks at head now"));
    EXPECT_EQ(titleEdited.details, read.details);

    // Without hashes nothing can be recognised as unchanged, so the three texts are all tidied.
    // The title ends bare, the other two with a full stop.
    auto noBaseline = read;
    noBaseline.baseFieldHashes.reset();
    const auto all = tidyProjectRecordText(noBaseline);
    EXPECT_EQ(all.title, QStringLiteral("Door sticks at head"));
    EXPECT_EQ(all.details, QStringLiteral("Untidy, text."));
    EXPECT_EQ(all.evidenceNote, QStringLiteral("Please see photo."));
}

TEST(RecordTextTidy, blankTextsAreWrittenAsNull) {
    auto item = ProjectActionItem::fromJson(json::parse(
        QStringLiteral(R"({"id":"a1","project_id":"p1","details":"   ","evidence_note":"  \n "})")));
    // With the hashes in place the blank texts would count as unchanged and be passed over.
    item.baseFieldHashes.reset();
    const auto tidied = tidyProjectRecordText(item);
    EXPECT_TRUE(tidied.toDatabaseJson()["details"].is_null());
    EXPECT_FALSE(tidied.evidenceNote.has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
