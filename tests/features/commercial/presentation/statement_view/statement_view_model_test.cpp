// What the statement view shows, worked out without a window: scoping to the selected funding
// package, the headline and reconciliation figures, the site variations still waiting, and the
// small texts and rules of the grid.
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_money.h"
#include "features/commercial/presentation/statement_view/pending_variation_actions.h"
#include "features/commercial/presentation/statement_view/statement_grid_rules.h"
#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include <gtest/gtest.h>

namespace corvane::commercial {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

// Builds the statement most tests here share: package a with 100,000 authorised, package b with
// 50,000, and lines in different statuses spread over both. The entries argument is spliced in as
// the JSON value of its key, so it has to be a complete array; "[]" gives a statement with nothing
// invoiced. Changing an amount or status here moves the expected figures in several tests.
CommercialStatement twoPackages(const char* entries = R"([
        {"id": 1, "description": "Valuation 1", "value": "10,000", "work_package": "a"},
        {"id": 2, "description": "Valuation 1", "value": "2,000", "work_package": "b"}])") {
    // The first literal is wrapped in std::string because two plain literals cannot be joined with
    // +. Amounts appear both as numbers and as texts such as "10,000", so parsing the thousands
    // comma is exercised as well.
    return CommercialStatement::fromJson(Json::parse(std::string(R"({
      "vat_rate": "20",
      "financial_statements": [
        {"id": "a", "name": "Main works", "authorised_value": 100000},
        {"id": "b", "name": "CAPEX", "authorised_value": 50000}],
      "valuation_invoice_entries": )") + entries + R"(,
      "provisional_sums": [
        {"id": 10, "add": "500", "status": "Approved", "financial_statement_id": "b"},
        {"id": 11, "add": "700", "omit": "200", "status": "Approved", "financial_statement_id": "a"}],
      "variations": [
        {"id": 20, "item": "V1", "bq_ref": "BQ-7", "description": "Extra  Drainage Run", "add": "300",
         "status": "Pending", "financial_statement_id": "a", "source_action_id": "linked-record"},
        {"id": 21, "omit": "100", "status": "Approved", "financial_statement_id": "b"},
        {"id": 22, "add": "50", "status": "Rejected", "financial_statement_id": "a"}]
    })"));
}

// The contract value of 80,000 differs on purpose from the packages' 150,000 together, so an
// expected sum shows which of the two sources the model took.
projects::Project riverside() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.projectName = QStringLiteral("Riverside Depot");
    project.contractValue = projects::ProjectNumber(qint64(80000));
    return project;
}

// Runs the model as the view would, for one selection; std::nullopt stands for the combined
// project. The inputs hold the statement by address, so the statement must outlive this call, and
// the tests keep it in a named local that also outlives the model.
StatementViewModel modelOf(const CommercialStatement& statement, std::optional<QString> selected,
                           QList<ProjectActionItem> records = {}) {
    StatementViewInputs inputs;
    inputs.project = riverside();
    inputs.statement = &statement;
    inputs.selectedStatementId = std::move(selected);
    inputs.siteRecords = std::move(records);
    return StatementViewModel::from(inputs);
}

// Joins the ids in list order, for example "20,21,22", so one comparison checks membership, order
// and duplicates together. An empty list gives an empty text.
QString idsOf(const CommercialLines& lines) {
    QStringList ids;
    for (const auto& line : lines) {
        ids << QString::number(line->id);
    }
    return ids.join(u',');
}

// The same for site records, whose ids are already texts.
QString idsOf(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        ids << record.id;
    }
    return ids.join(u',');
}

// Makes a record that counts as an open variation when its category is "Variation". Its reference,
// "ACT-" plus the id, matches no line of the fixture, so a test has to set a reference itself to
// provoke a match. The raisedAt text is parsed and dereferenced unchecked, so it must be a valid
// time.
ProjectActionItem siteRecord(const QString& id, const QString& category, const QString& title,
                             const char* raisedAt = "2024-03-01T09:00:00Z") {
    ProjectActionItem record;
    record.id = id;
    record.projectId = QStringLiteral("project-1");
    record.category = category;
    record.title = title;
    record.reference = QStringLiteral("ACT-") + id;
    record.raisedAt = *DateTime::parse(QString::fromLatin1(raisedAt));
    return record;
}

TEST(StatementViewModel, theCombinedProjectShowsEverythingAndAddsNothing) {
    const CommercialStatement statement = twoPackages();
    // The record "r1" would be listed under a package, being untagged and open, so the empty list
    // expected below comes from the combined selection and not from the record.
    const StatementViewModel model = modelOf(statement, std::nullopt, {siteRecord(QStringLiteral("r1"), QStringLiteral("Variation"), QStringLiteral("Gate"))});
    EXPECT_FALSE(model.namedStatement);
    EXPECT_FALSE(model.canAdd());
    EXPECT_EQ(idsOf(model.provisionalSums), QStringLiteral("10,11"));
    EXPECT_EQ(idsOf(model.variations), QStringLiteral("20,21,22"));
    EXPECT_TRUE(model.pendingRecords.isEmpty()) << "the combined project lists no pending variations";
    // 100,000 + 50,000 from the packages; the project's own 80,000 plays no part while packages
    // exist.
    EXPECT_EQ(moneyText(model.totals.contractSum), QStringLiteral("GBP 150,000.00"));
    EXPECT_EQ(model.metrics[0].caption, QStringLiteral("All financial statements combined"));
    // Approved: 500 + (700 − 200) − 100; pending 300; the rejected 50 moves nothing.
    EXPECT_EQ(moneyText(model.currentAgreedValue), QStringLiteral("GBP 150,900.00"));
    EXPECT_EQ(moneyText(model.forecastFinalValue), QStringLiteral("GBP 151,200.00"));
    // VAT is worked on the forecast, pending changes included: 20% of 151,200 is 30,240. The gross
    // total is the two added together, 181,440.
    EXPECT_EQ(moneyText(model.vatTotal), QStringLiteral("GBP 30,240.00"));
    EXPECT_EQ(moneyText(model.totals.grossTotal()), QStringLiteral("GBP 181,440.00"));
    // The schedule adds the invoice entries of both packages, 10,000 + 2,000. What is outstanding
    // is measured from the agreed value, not the forecast: 150,900 - 12,000 = 138,900.
    EXPECT_EQ(model.scheduleTotalText(), QStringLiteral("GBP 12,000.00"));
    EXPECT_EQ(model.agreedOutstandingText(), QStringLiteral("GBP 138,900.00"));
    EXPECT_EQ(model.fundingSubtitle, QStringLiteral("Selected: Combined project \u00B7 2 funding packages"));
    EXPECT_EQ(model.allowancesSubtitle, QStringLiteral("Remaining and adjusted allowances across every funding package."));
    EXPECT_EQ(model.changeControlSubtitle, QStringLiteral("Approved and pending changes across every funding package."));
    // One card for each of the two packages, then the combined card last. The size is asserted,
    // not just expected, because the next lines index the third card. That card has no statement
    // id, which matches the empty selection that stands for the combined project.
    ASSERT_EQ(model.fundingCards.size(), 3u);
    EXPECT_TRUE(model.fundingCards[2].selected) << "the combined card is the one in view";
    EXPECT_FALSE(model.fundingCards[2].statementId);
}

TEST(StatementViewModel, aSelectedPackageNarrowsItsLinesEntriesAndCards) {
    const CommercialStatement statement = twoPackages();
    const StatementViewModel model = modelOf(statement, QStringLiteral("a"));
    ASSERT_TRUE(model.namedStatement);
    EXPECT_TRUE(model.canAdd());
    // Sum 10 and variation 21 belong to package b and drop out. The rejected variation 22 stays in
    // the list although it adds nothing to the figures: status affects the sums, not what is
    // shown.
    EXPECT_EQ(idsOf(model.provisionalSums), QStringLiteral("11"));
    EXPECT_EQ(idsOf(model.variations), QStringLiteral("20,22"));
    EXPECT_EQ(model.metrics[0].caption, QStringLiteral("Main works authorised value"));
    EXPECT_EQ(model.metrics[0].value, QStringLiteral("GBP 100,000.00"));
    // The four metrics build on each other: 100,000 authorised, plus the approved 700 - 200 makes
    // 100,500, then 300 pending, and together 100,800. The rejected 50 is in none of them.
    EXPECT_EQ(model.metrics[1].value, QStringLiteral("GBP 100,500.00"));
    EXPECT_EQ(model.metrics[2].value, QStringLiteral("GBP 300.00"));
    EXPECT_EQ(model.metrics[3].value, QStringLiteral("GBP 100,800.00"));
    EXPECT_EQ(model.allowancesSubtitle, QStringLiteral("Main works provisional and allowance items."));
    EXPECT_EQ(model.changeControlSubtitle, QStringLiteral("Main works changes, decisions and approval status."));
    EXPECT_EQ(model.fundingSubtitle, QStringLiteral("Selected: Main works \u00B7 2 funding packages"));

    // The cards keep covering both packages whichever one is selected; the selection just marks
    // one. These references point into the model, so it has to stay alive while they are used.
    const WorkPackageCardFigures& main = model.fundingCards[0];
    const WorkPackageCardFigures& capex = model.fundingCards[1];
    EXPECT_TRUE(main.selected);
    EXPECT_EQ(main.colour, QColor(0xF59E0B)) << "first card amber";
    EXPECT_EQ(capex.colour, QColor(0x0EA5E9)) << "second card sky blue";
    EXPECT_EQ(moneyText(main.netInvoiced), QStringLiteral("GBP 10,000.00"));
    // Each card uses its own lines and entries: 100,000 + 500 - 10,000 = 90,500 for the first, and
    // 50,000 + 500 - 100 - 2,000 = 48,400 for the second.
    EXPECT_EQ(moneyText(main.agreedOutstanding), QStringLiteral("GBP 90,500.00"));
    EXPECT_EQ(moneyText(capex.agreedOutstanding), QStringLiteral("GBP 48,400.00"));
    EXPECT_EQ(model.fundingCards[2].colour, QColor(0x16A34A));
}

TEST(StatementViewModel, edgeCasesOfScopingAndFigures) {
    // One row is one statement and selection with the texts expected from them. Money is compared
    // as shown text, because "Not set" and "GBP 0.00" mean different things: no entries at all,
    // against entries that reach or exceed the agreed value.
    struct Case {
        const char* name;
        const char* entries;
        const char* vatRate;
        std::optional<QString> selected;
        const char* subtitle;
        const char* contractSum;
        const char* schedule;
        const char* outstanding;
        const char* vatTotal;
        const char* provisionalIds;
    } cases[] = {
        // An id no package has: the combined contract sum and texts, lists filtered by the id.
        {"unknownSelectedId", "[]", "20", QStringLiteral("gone"), "Selected: Funding package \u00B7 2 funding packages",
         "GBP 150,000.00", "Not set", "Not set", "GBP 30,000.00", ""},
        {"noEntriesReadNotSet", "[]", "20", QStringLiteral("b"), "Selected: CAPEX \u00B7 2 funding packages",
         "GBP 50,000.00", "Not set", "Not set", "GBP 10,080.00", "10"},
        {"invoicedAboveAgreedFloorsAtZero", R"([{"id": 3, "value": "90,000", "work_package": "b"}])", "20",
         QStringLiteral("b"), "Selected: CAPEX \u00B7 2 funding packages", "GBP 50,000.00", "GBP 90,000.00",
         "GBP 0.00", "GBP 10,080.00", "10"},
        {"vatWithoutDigitsIsZero", "[]", "standard", QStringLiteral("b"), "Selected: CAPEX \u00B7 2 funding packages",
         "GBP 50,000.00", "Not set", "Not set", "GBP 0.00", "10"},
    };
    // For package b the agreed value is 50,000 + 500 - 100 = 50,400, and nothing is pending, so
    // VAT at 20% is 10,080. With 90,000 invoiced the difference would be -39,600 and is shown as
    // zero. For the unknown id no line matches, which leaves 20% of the bare 150,000.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Not const, and built anew for each row, since the rate is overwritten on the next line
        // and must not carry over to the following row.
        CommercialStatement statement = twoPackages(row.entries);
        statement.vatRate = QString::fromLatin1(row.vatRate);
        const StatementViewModel model = modelOf(statement, row.selected);
        // The subtitle holds a middle dot, which takes two bytes in UTF-8, so it is decoded as
        // UTF-8. The other columns are plain ASCII, for which Latin-1 is enough.
        EXPECT_EQ(model.fundingSubtitle, QString::fromUtf8(row.subtitle));
        EXPECT_EQ(moneyText(model.totals.contractSum), QString::fromLatin1(row.contractSum));
        EXPECT_EQ(model.scheduleTotalText(), QString::fromLatin1(row.schedule));
        EXPECT_EQ(model.agreedOutstandingText(), QString::fromLatin1(row.outstanding));
        EXPECT_EQ(moneyText(model.vatTotal), QString::fromLatin1(row.vatTotal));
        EXPECT_EQ(idsOf(model.provisionalSums), QString::fromLatin1(row.provisionalIds));
        // A rate such as "standard" gives no number and counts as zero, so nothing may be added on
        // top of the forecast.
        if (QString::fromLatin1(row.vatRate) == u"standard") {
            EXPECT_EQ(model.totals.grossTotal(), model.forecastFinalValue) << "no VAT: gross is the potential final account";
        }
    }
    // The loop checked the headline text; the card works out its own outstanding amount, so the
    // same 90,000 against 50,400 is tried there again.
    const CommercialStatement statement = twoPackages(R"([{"id": 3, "value": "90,000", "work_package": "b"}])");
    EXPECT_EQ(moneyText(modelOf(statement, QStringLiteral("b")).fundingCards[1].agreedOutstanding), QStringLiteral("GBP 0.00"))
        << "the card floors at zero too";
    // A document without the packages, entries and lines still has to parse. It is the one case in
    // which the project's contract value supplies the contract sum.
    const CommercialStatement none = CommercialStatement::fromJson(Json::parse(R"({"vat_rate": "20"})"));
    EXPECT_FALSE(modelOf(none, std::nullopt).hasFundingPackages);
    EXPECT_EQ(moneyText(modelOf(none, std::nullopt).totals.contractSum), QStringLiteral("GBP 80,000.00"))
        << "without packages the project's contract value";
}

TEST(StatementViewModel, siteRecordsFollowTheirFirstStatementTagAndUntaggedOnesTheFirstPackage) {
    const CommercialStatement statement = twoPackages();
    ProjectActionItem taggedB = siteRecord(QStringLiteral("tagged-b"), QStringLiteral("Variation"), QStringLiteral("One"));
    // The order of the tags is the point: a tag of another kind comes first and must be passed
    // over, then b decides, and the later a must not pull the record into that package too.
    taggedB.tags = {QStringLiteral("site"), QStringLiteral("financial-statement:b"), QStringLiteral("financial-statement:a")};
    const ProjectActionItem untagged = siteRecord(QStringLiteral("untagged"), QStringLiteral("Variation"), QStringLiteral("Two"));
    // Each record turns up under exactly one of the two packages, so neither is counted twice nor
    // lost when the user switches between them.
    EXPECT_EQ(idsOf(modelOf(statement, QStringLiteral("a"), {taggedB, untagged}).pendingRecords), QStringLiteral("untagged"));
    EXPECT_EQ(idsOf(modelOf(statement, QStringLiteral("b"), {taggedB, untagged}).pendingRecords), QStringLiteral("tagged-b"))
        << "the first statement tag counts, a later duplicate does not";
}

TEST(PendingVariationActions, keepsOnlyOpenVariationsNoLineHoldsOldestFirst) {
    const CommercialStatement statement = twoPackages();
    // Without a reference argument the one set by siteRecord is cleared, so the outcome of such a
    // row rests on category, title, tags, status or links alone.
    const auto record = [](const char* id, const char* category, const char* title, const char* reference = nullptr) {
        ProjectActionItem made = siteRecord(QString::fromLatin1(id), QString::fromLatin1(category), QString::fromLatin1(title));
        made.reference = reference ? std::optional<QString>(QString::fromLatin1(reference)) : std::nullopt;
        return made;
    };
    // Each row tries one record on its own against the fixture's variations, so a row fails for a
    // single reason.
    struct Case {
        const char* name;
        ProjectActionItem record;
        bool pending;
    };
    // The tag excludes the record although its category and title would let it in, so a variation
    // taken out on the statement does not come back as pending.
    ProjectActionItem removed = record("removed", "Variation", "Removed one");
    removed.tags = {QStringLiteral("qs-removed-variation")};
    ProjectActionItem linkedReference = record("linked", "Variation", "Linked one");
    // No line of the fixture is called V9. A record that names any commercial reference counts as
    // taken in, whether or not that line is found here.
    linkedReference.linkedCommercialReference = QStringLiteral("V9");
    ProjectActionItem closed = record("closed", "Variation", "Closed one");
    closed.status = QStringLiteral("Closed");
    ProjectActionItem signedOff = record("signed", "Commercial", "Signed one");
    // The client's status alone ends the wait; the record's own status is left as it was made.
    signedOff.clientStatus = QStringLiteral("Signed off");
    const Case cases[] = {
        {"variationCategory", record("plain", " VARIATION ", "New gate"), true},
        {"commercialCategory", record("commercial", "commercial", "New fence"), true},
        {"otherCategoryNotVariation", record("rfi", "RFI", "A question", "RFI-1"), false},
        {"varReferenceOfAnotherCategory", record("var4", "RFI", "Extra kerbs", "VAR-004"), true},
        {"varReferenceTitleMatchesDescription", record("var5", "RFI", "  extra drainage   run ", "VAR-005"), false},
        {"removedTagWhateverCategory", removed, false},
        {"referenceEqualsBqRef", record("bq", "Variation", "Other", "bq-7"), false},
        {"referenceEqualsItem", record("item", "Variation", "Other", "v1"), false},
        {"linkedReference", linkedReference, false},
        {"sourceRecordOfALine", record("linked-record", "Variation", "Taken in"), false},
        {"closed", closed, false},
        {"signedOff", signedOff, false},
    };
    // Comparison ignores case and spacing: " VARIATION " is accepted, "bq-7" meets BQ-7, and "
    // extra drainage   run " meets the description "Extra  Drainage Run". A reference starting
    // with VAR lets in a record of another category, as VAR-004 shows, but VAR-005 is still
    // refused because its title is already on a line.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(pendingVariationActions({row.record}, statement.variations).size(), row.pending ? 1 : 0);
    }
    // Given out of order so that the result proves sorting by the time raised: January, March,
    // May. The record with an empty title is kept, so an empty title must not count as matching a
    // line.
    const QList<ProjectActionItem> unordered{
        siteRecord(QStringLiteral("late"), QStringLiteral("Variation"), QStringLiteral("Late"), "2024-05-01T09:00:00Z"),
        siteRecord(QStringLiteral("early"), QStringLiteral("Variation"), QStringLiteral("Early"), "2024-01-01T09:00:00Z"),
        siteRecord(QStringLiteral("blank"), QStringLiteral("Variation"), QString(), "2024-03-01T09:00:00Z")};
    EXPECT_EQ(idsOf(pendingVariationActions(unordered, statement.variations)), QStringLiteral("early,blank,late"));
    ProjectActionItem unreferenced = siteRecord(QStringLiteral("act"), QStringLiteral("Variation"), QStringLiteral("Act"));
    // A reference made of spaces counts as none, so the displayed text falls back to something
    // readable and not to blanks.
    unreferenced.reference = QStringLiteral("  ");
    EXPECT_EQ(unreferenced.displayReference(), QStringLiteral("ACT"));
    // Tabs and line breaks count as spacing like blanks do: each run becomes one space, the ends
    // are trimmed and the letters lowered. The title matching above depends on this.
    EXPECT_EQ(normaliseVariationMatchText(QStringLiteral("  Extra \t Drainage\nRun ")), QStringLiteral("extra drainage run"));
}

TEST(CommercialDate, readsDayFirstDatesOnly) {
    // A null QDate stands for "not a date". value_or in the loop turns an empty result into the
    // same null date, so one comparison serves both outcomes.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"5/3/24", QDate(2024, 3, 5)},      {"05/03/24", QDate(2024, 3, 5)}, {"5/3/2024", QDate(2024, 3, 5)},
        {"05/03/2024", QDate(2024, 3, 5)},  {" 09/04/31 ", QDate(2031, 4, 9)},
        {"2024-03-05", QDate()},            {"5-3-24", QDate()},             {"", QDate()},
        {"next week", QDate()},             {"31/02/24", QDate()},           {"5/3/224", QDate()},
    };
    // The day comes first, so 5/3/24 is 5 March, and two-digit years fall in this century, 31
    // giving 2031. A day that does not exist, such as 31/02, is refused and not rolled over into
    // March, and so is a three-digit year.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseCommercialDate(QString::fromLatin1(row.text)).value_or(QDate()), row.date);
    }
    // The display text accepts more than the parser above: an ISO date is formatted too. A text
    // that cannot be read is shown unchanged, so what somebody typed is not lost, and just an
    // empty one becomes the prompt.
    EXPECT_EQ(valuationDateText(QStringLiteral("2024-03-05")), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(valuationDateText(QStringLiteral("5/3/24")), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(valuationDateText(QString()), QStringLiteral("Select date"));
    EXPECT_EQ(valuationDateText(QStringLiteral("next week")), QStringLiteral("next week"));
}

TEST(StatementGridRules, statusChoicesAndColours) {
    // The choice and the colour follow different rules. The choice must be one of the offered
    // statuses, else it reads Pending; the colour goes by meaning. So "Agreed" shows Pending in
    // the choice but still gets the approved green.
    const struct {
        const char* status;
        const char* shown;
        QColor colour;
    } cases[] = {
        {"Approved", "Approved", QColor(0x22C55E)},       {"approved by client", "Pending", QColor(0x22C55E)},
        {"Agreed", "Pending", QColor(0x22C55E)},          {"Disputed", "Disputed", QColor(0xF97316)},
        {"Rejected", "Rejected", QColor(0xEF4444)},       {"Withdrawn", "Withdrawn", QColor(0xEF4444)},
        {"Client review", "Client review", QColor(0x0EA5E9)}, {"", "Pending", QColor(0xF59E0B)},
        {"On hold", "Pending", QColor(0xF59E0B)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.status);
        EXPECT_EQ(shownStatusChoice(QString::fromLatin1(row.status)), QString::fromLatin1(row.shown));
        EXPECT_EQ(statusColor(QString::fromLatin1(row.status)), row.colour);
    }
}

TEST(StatementGridRules, journalSummaryTakesTheFourNewestAndTheClientFlagFollowsTheTimes) {
    CommercialLine line = CommercialLine::blank(QStringLiteral("1"));
    // The day number is put after a literal 0, so the loop must stay below 10 for the times to
    // remain valid. Note 5 is the newest, at 10:00 on 5 March.
    for (int day = 1; day <= 5; ++day) {
        CommercialJournalEntry entry;
        entry.role = QStringLiteral("contractor");
        entry.comment = QStringLiteral("Note %1").arg(day);
        entry.createdAt = QStringLiteral("2024-03-0%1T10:00:00Z").arg(day);
        line.communicationJournal.push_back(entry);
    }
    // Each entry takes one line, newest first, so five notes give Note 5 down to Note 2 and Note 1
    // is dropped.
    const QStringList summary = commercialJournalSummary(line).split(u'\n');
    ASSERT_EQ(summary.size(), 4);
    EXPECT_TRUE(summary[0].contains(QStringLiteral("Note 5")));
    EXPECT_TRUE(summary[3].contains(QStringLiteral("Note 2")));
    EXPECT_FALSE(hasClientUpdateSinceContractorResponse(line)) << "no client time";
    // One day after the newest contractor entry, so the client's answer is the later word. The 4
    // March time below lies before that entry and clears the flag again, although it is later than
    // the first three notes.
    line.clientRespondedAt = QStringLiteral("2024-03-06T10:00:00Z");
    EXPECT_TRUE(hasClientUpdateSinceContractorResponse(line));
    line.clientRespondedAt = QStringLiteral("2024-03-04T10:00:00Z");
    EXPECT_FALSE(hasClientUpdateSinceContractorResponse(line));
    line.communicationJournal.clear();
    EXPECT_TRUE(hasClientUpdateSinceContractorResponse(line)) << "a client time and no contractor entry";
    // The text is cut at the bars, each part is trimmed and the empty part between two bars is
    // dropped, so the card shows no blank row.
    EXPECT_EQ(journalSummaryCardParts(QStringLiteral("Client replied: Approved |  | Comment: Fine | Submitted: 01/03/24")),
              (QStringList{QStringLiteral("Client replied: Approved"), QStringLiteral("Comment: Fine"),
                           QStringLiteral("Submitted: 01/03/24")}));
}

TEST(StatementGridRules, breakdownDraftAllocationLabelAndEstimateSummary) {
    CommercialLine line = CommercialLine::blank(QStringLiteral("1"));
    EXPECT_FALSE(hasCommercialBreakdownDraft(line));
    // Notes alone are enough to count as a draft; no priced row is needed.
    line.breakdownNotes = QStringLiteral("Awaiting rates");
    EXPECT_TRUE(hasCommercialBreakdownDraft(line));
    EXPECT_EQ(cvrAllocationLabel(line), QStringLiteral("Allocate value to CVR"));
    // The label goes by precedence: allocations first, then the trade, then the invitation to
    // allocate. The trade stays set below, yet disappears from the label once an allocation
    // exists.
    line.costTrade = QStringLiteral("Groundworks");
    EXPECT_EQ(cvrAllocationLabel(line), QStringLiteral("Allocate to CVR \u00B7 Groundworks"));
    CommercialCvrAllocation allocation;
    allocation.amount = QStringLiteral("1500");
    line.cvrAllocations.push_back(allocation);
    EXPECT_EQ(cvrAllocationLabel(line), QStringLiteral("1 CVR allocation \u00B7 GBP 1,500.00"));
    // The same allocation twice is counted and summed twice, 1,500 + 1,500, and the noun turns
    // plural.
    line.cvrAllocations.push_back(allocation);
    EXPECT_EQ(cvrAllocationLabel(line), QStringLiteral("2 CVR allocations \u00B7 GBP 3,000.00"));

    // At most two decimals, with trailing zeros removed, so whole quantities read without a
    // decimal point.
    EXPECT_EQ(resourceNumber(3.0), QStringLiteral("3"));
    EXPECT_EQ(resourceNumber(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(resourceNumber(1.0 / 3.0), QStringLiteral("0.33"));
    variations::VariationResourceEstimate estimate;
    // An estimate holding nothing but notes gives the bare heading with its separator; the notes
    // themselves are not part of the summary.
    estimate.notes = QStringLiteral("Only notes");
    EXPECT_EQ(internalEstimateSummaryText(estimate), QStringLiteral("Internal site estimate \u00B7 "));
    // No type is set, so this item relies on labour being the default. Its hours are people times
    // hours each: 2 x 7.5 = 15.
    variations::VariationResourceItem labour;
    labour.quantity = 2;
    labour.hoursPerPerson = 7.5;
    variations::VariationResourceItem material;
    material.type = variations::VariationResourceType::material;
    variations::VariationResourceItem plant;
    plant.type = variations::VariationResourceType::plant;
    estimate.items = {labour, material, plant};
    EXPECT_EQ(internalEstimateSummaryText(estimate),
              QStringLiteral("Internal site estimate \u00B7 1 labour line \u00B7 1 material line \u00B7 15 labour hrs"));
    // Plant has no part of its own in the summary, so an estimate of plant alone reads like one
    // without items.
    estimate.items = {plant};
    EXPECT_EQ(internalEstimateSummaryText(estimate), QStringLiteral("Internal site estimate \u00B7 "));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::commercial
