/*
 * Checks which priced lines reach a commercial issue log, whom an entry names as its issuer, and
 * how the contractor summary, the review link and its label are worded. Two small builders supply
 * a nearly empty line and a journal entry, and the tests fill in only what they are about. A log
 * entry is made from a statement and a project: its lines are filtered, provisional sums go before
 * variations, and no entry is made when no line is left.
 */
#include "features/commercial/domain/commercial_issue_log.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

// The id, the item number and a quantity of 1 do not count as filled in: the first case below
// expects this very line to be left out, so an included case owes its result to what it sets
// itself.
CommercialLine blankLine() {
    CommercialLine line;
    line.id = 7;
    line.item = QStringLiteral("1");
    line.quantity = QStringLiteral("1");
    return line;
}

CommercialJournalEntry journalEntry(const char* role, const char* status, const char* comment, const char* createdAt) {
    CommercialJournalEntry entry;
    entry.role = QString::fromLatin1(role);
    entry.status = QString::fromLatin1(status);
    entry.comment = QString::fromLatin1(comment);
    entry.createdAt = QString::fromLatin1(createdAt);
    return entry;
}

// Texts count only once trimmed, and prices only when they come to something: with the quantity at
// 1 a rate of "2 x 25" is enough, while a rate of 50 against a quantity of 0 is not. A journal
// that holds just the link-issue entry leaves the line out too, so issuing a link does not by
// itself make a blank line look used.
TEST(CommercialIssueLog, aLineIsSentWhenAnythingOfItIsFilledIn) {
    const struct Case {
        const char* name;
        void (*fill)(CommercialLine&);
        bool included;
    } cases[] = {
        {"blank placeholder", [](CommercialLine&) {}, false},
        {"blank texts", [](CommercialLine& l) { l.description = QStringLiteral("  "); l.bqRef = QStringLiteral(" "); }, false},
        {"description", [](CommercialLine& l) { l.description = QStringLiteral("Door"); }, true},
        {"requested by", [](CommercialLine& l) { l.requestedBy = QStringLiteral("QS"); }, true},
        {"requested date", [](CommercialLine& l) { l.requestedDate = QStringLiteral("01/05/26"); }, true},
        {"B/Q reference", [](CommercialLine& l) { l.bqRef = QStringLiteral("BQ-1"); }, true},
        {"rate without quantity", [](CommercialLine& l) { l.quantity = QStringLiteral("0"); l.rate = QStringLiteral("50"); }, false},
        {"quantity times rate", [](CommercialLine& l) { l.rate = QStringLiteral("2 x 25"); }, true},
        {"omit", [](CommercialLine& l) { l.omit = QStringLiteral("10"); }, true},
        {"add", [](CommercialLine& l) { l.add = QStringLiteral("0.01"); }, true},
        {"a link-issue entry only", [](CommercialLine& l) { l.communicationJournal = {journalEntry("contractor", "Client link issued", "", "")}; }, false},
        {"a journal entry", [](CommercialLine& l) { l.communicationJournal = {journalEntry("client", "Disputed", "No", "")}; }, true},
        {"an approval", [](CommercialLine& l) { l.clientStatus = QStringLiteral("Approved"); }, true},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh line, or fields set by an earlier case could make a later one
        // pass.
        CommercialLine line = blankLine();
        c.fill(line);
        EXPECT_EQ(shouldIncludeCommercialIssueItem(line), c.included) << c.name;
    }
}

// The unpriced sum has a description, which is enough for shouldIncludeCommercialIssueItem, yet
// with an omit of 0 and no add it must stay out. The rejected variation stays in and the blank one
// drops out, so four lines give two items.
TEST(CommercialIssueLog, anEntryTakesReviewableProvisionalSumsThenVariations) {
    CommercialStatement statement;
    CommercialLine unpriced = blankLine();
    unpriced.description = QStringLiteral("Contingency");
    unpriced.omit = QStringLiteral("0");
    CommercialLine priced = blankLine();
    priced.id = 8;
    priced.add = QStringLiteral("1,000");
    CommercialLine rejected = blankLine();
    rejected.id = 9;
    rejected.add = QStringLiteral("500");
    rejected.status = QStringLiteral("Rejected");
    statement.provisionalSums = {std::make_shared<CommercialLine>(unpriced), std::make_shared<CommercialLine>(priced)};
    statement.variations = {std::make_shared<CommercialLine>(rejected), std::make_shared<CommercialLine>(blankLine())};

    const struct Case {
        const char* name;
        std::optional<QString> surveyor;
        std::optional<QString> manager;
        std::optional<QString> creator;
        const char* issuedBy;
    } parties[] = {
        {"surveyor", QStringLiteral(" Sam Quant "), QStringLiteral("Dana"), QStringLiteral("u1"), "Sam Quant"},
        {"unconfirmed surveyor", QStringLiteral("To Be Confirmed"), QStringLiteral(" Dana "), QStringLiteral("u1"), "Dana"},
        // The creator is a user id, which once printed as "Issued ... by b7afa03c-...".
        {"creator", QStringLiteral("tbc"), QStringLiteral(" "), QStringLiteral("b7afa03c-814b-4253-b050-70576cae6347"),
         "Contractor"},
        {"nobody", std::nullopt, std::nullopt, QStringLiteral(" "), "Contractor"},
    };
    // The issuer is sought in order: surveyor, then manager, then the word Contractor. Names are
    // trimmed, and "To Be Confirmed" or "tbc" counts as no name, so " Dana " is used in the second
    // case.
    for (const Case& c : parties) {
        projects::Project project;
        project.quantitySurveyorName = c.surveyor;
        project.projectManagerName = c.manager;
        project.createdBy = c.creator;
        const std::optional<CommercialIssueLogEntry> entry =
            commercialIssueLogEntry(statement, project, QStringLiteral("Link"), DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value());
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->issuedBy, QString::fromLatin1(c.issuedBy)) << c.name;
        EXPECT_EQ(entry->issuedTo, QStringLiteral("Client")) << c.name;
        ASSERT_EQ(entry->items.size(), 2u) << c.name;
        EXPECT_EQ(entry->items[0].section, QStringLiteral("Provisional Sums"));
        EXPECT_EQ(entry->items[0].lineId, 8);
        EXPECT_EQ(entry->items[1].section, QStringLiteral("Variations"));
        EXPECT_EQ(entry->items[1].add, QStringLiteral("GBP 0.00")) << "a rejected line's effective add";
        EXPECT_EQ(entry->items[1].status, QStringLiteral("Rejected"));
    }

    // Neither line qualifies, one being blank and the other unpriced, so the result is no entry at
    // all and not an entry with an empty item list.
    CommercialStatement placeholders;
    placeholders.variations = {std::make_shared<CommercialLine>(blankLine())};
    placeholders.provisionalSums = {std::make_shared<CommercialLine>(unpriced)};
    EXPECT_FALSE(commercialIssueLogEntry(placeholders, {}, QStringLiteral("Link"), DateTime::parse(QStringLiteral("2026-05-01T09:00:00Z")).value()));
}

// While the journal is empty the line's own comments are used. The zone is fixed because the
// printed time is local: in April London is an hour ahead of UTC, so 08:15Z reads 09:15. A time
// that cannot be read drops the "Logged" part and keeps the comment.
TEST(CommercialIssueLog, theContractorSummaryPrefersContractorJournalEntries) {
    const testing::ZoneScope london("Europe/London");
    CommercialLine line = blankLine();
    line.comments = QStringLiteral("  Priced from the framework ");
    line.contractorUpdatedAt = QStringLiteral("2026-04-02T08:15:00Z");
    EXPECT_EQ(commercialIssueContractorSummary(line), QStringLiteral("Contractor: Priced from the framework | Logged: 02/04/26 09:15"));
    line.contractorUpdatedAt = QStringLiteral("not a time");
    EXPECT_EQ(commercialIssueContractorSummary(line), QStringLiteral("Contractor: Priced from the framework"));
    // The contractor's entries are given newest first and must come out oldest first, with the
    // client's passed over. "Contractor " still matches despite its capital and trailing space,
    // and the line's own comments no longer appear.
    line.communicationJournal = {journalEntry("Contractor ", "Reply", " Second ", "2026-04-03T10:00:00Z"),
                                 journalEntry("client", "Disputed", "Too high", "2026-04-02T10:00:00Z"),
                                 journalEntry("contractor", "Reply", "First", "2026-04-01T10:00:00Z")};
    EXPECT_EQ(commercialIssueContractorSummary(line),
              QStringLiteral("Contractor: First | Logged: 01/04/26 11:00\nContractor: Second | Logged: 03/04/26 11:00"));
    CommercialLine silent = blankLine();
    silent.comments = QStringLiteral("   ");
    EXPECT_EQ(commercialIssueContractorSummary(silent), QString());
}

// Only the scheme and host of the base address survive; its query and fragment go, and its path
// becomes a plain slash. The token has to be percent-encoded, + included, because a bare + in a
// query is often read back as a space.
TEST(CommercialIssueLog, theLinkCarriesItsQueryInOrderAndTheLabelTodaysDate) {
    const QString link = commercialReviewLink(QStringLiteral(" https://app.example.com/base?old=1#top "), QStringLiteral("p-1"),
                                              QStringLiteral("a+b/c= d"), std::nullopt);
    EXPECT_EQ(link, QStringLiteral("https://app.example.com/?clientReview=p-1&token=a%2Bb%2Fc%3D%20d"));
    // The statement parameter comes last, and is absent when no statement is given, as in the call
    // above.
    EXPECT_EQ(commercialReviewLink(QStringLiteral("https://app.example.com"), QStringLiteral("p-1"), QStringLiteral("t"),
                                   QStringLiteral("main works")),
              QStringLiteral("https://app.example.com/?clientReview=p-1&token=t&financialStatement=main%20works"));
    projects::Project project;
    project.projectName = QStringLiteral("Riverside Depot");
    EXPECT_EQ(commercialReviewLinkLabel(project, QDate(2026, 5, 1)), QStringLiteral("Riverside Depot - Financial Statement - 01-05-2026"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial

namespace {
namespace CORVANE_UNIT_ID {

// A text shaped like a user id is replaced just as a blank one is, so that a raw id is not shown
// as a name; a real name is only trimmed.
TEST(CommercialIssuerShown, aUserIdOrBlankIsTheContractor) {
    EXPECT_EQ(corvane::commercial::commercialIssuerShown(QStringLiteral("b7afa03c-814b-4253-b050-70576cae6347")),
              QStringLiteral("Contractor"));
    EXPECT_EQ(corvane::commercial::commercialIssuerShown(QStringLiteral("  ")), QStringLiteral("Contractor"));
    EXPECT_EQ(corvane::commercial::commercialIssuerShown(QStringLiteral(" Sam Quant ")), QStringLiteral("Sam Quant"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
