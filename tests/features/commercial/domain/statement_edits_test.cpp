// The page's edits of single lines, valuation entries and named statements, the financial
// statement dialog's reading of its fields, and how a stored document becomes the page's
// statement.
#include "features/commercial/domain/financial_statement_edits.h"
#include "features/commercial/domain/journal_duplicates.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/domain/statement_source.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace commercial = corvane::commercial;
using commercial::CommercialSectionType;
using commercial::CommercialStatement;
using corvane::Json;
using corvane::projects::Project;
using corvane::projects::ProjectNumber;

namespace {
namespace CORVANE_UNIT_ID {

using Section = CommercialSectionType;

CommercialStatement statementOf(const char* document) {
    return CommercialStatement::fromJson(Json::parse(document));
}

QStringList items(const commercial::CommercialLines& lines) {
    QStringList shown;
    for (const auto& line : lines) {
        shown << line->item + u'@' + line->financialStatementId;
    }
    return shown;
}

// The two values are what the source tests vary: the current valuation can seed a first entry, and
// an order value gives the project a main works statement.
Project projectWith(std::optional<ProjectNumber> currentValuation, std::optional<ProjectNumber> purchaseOrder = std::nullopt) {
    Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Depot");
    project.currentValuation = currentValuation;
    project.purchaseOrderValue = purchaseOrder;
    return project;
}

TEST(StatementLineNumbering, aNewLineCountsTheLinesOfItsStatementInItsSection) {
    corvane::testing::FakeClock clock;
    // No named statements: both lines belong to none and number on.
    CommercialStatement none = statementOf(R"({"provisional_sums": []})");
    // The statement is changed in place and the new line is also returned, so the tests can check
    // either.
    commercial::appendBlankLine(none, Section::ProvisionalSums, std::nullopt);
    // Time moves on between the two appends so that the lines are not created at the same instant.
    clock.advance(std::chrono::milliseconds(1));
    const auto second = commercial::appendBlankLine(none, Section::ProvisionalSums, std::nullopt);
    // The second line is numbered 2 because one line already stood in the section.
    EXPECT_EQ(items(none.provisionalSums), (QStringList{"1@", "2@"}));
    EXPECT_EQ(second->status, QStringLiteral("Pending"));
    EXPECT_EQ(second->quantity, QStringLiteral("1"));
    EXPECT_TRUE(second->unit.isEmpty());

    // B selected, holding three variations to A's five: the new one is B's fourth.
    CommercialStatement two = statementOf(R"({
      "financial_statements": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}],
      "variations": [{"id": 1, "financial_statement_id": "a"}, {"id": 2, "financial_statement_id": "b"},
                     {"id": 3, "financial_statement_id": "a"}, {"id": 4, "financial_statement_id": "b"},
                     {"id": 5, "financial_statement_id": "a"}, {"id": 6, "financial_statement_id": "a"},
                     {"id": 7, "financial_statement_id": "b"}, {"id": 8, "financial_statement_id": "a"}]})");
    // Only lines of the same statement and section are counted. B holds ids 2, 4 and 7, so the new
    // item is 4; counting the whole section would give 9.
    const auto added = commercial::appendBlankLine(two, Section::Variations, QStringLiteral("b"));
    EXPECT_EQ(added->item, QStringLiteral("4"));
    EXPECT_EQ(added->financialStatementId, QStringLiteral("b"));
    // Nothing selected: the document's first statement.
    EXPECT_EQ(commercial::appendBlankLine(two, Section::ProvisionalSums, std::nullopt)->financialStatementId, QStringLiteral("a"));

    // Lines are counted, not read: after deleting the second of three the next is "3" again.
    CommercialStatement three = statementOf(R"({"provisional_sums": [
      {"id": 1, "item": "1"}, {"id": 2, "item": "2"}, {"id": 3, "item": "3"}]})");
    // Lines are found by id within the given section, and the result tells whether one was
    // removed. The second call finds id 2 already gone.
    EXPECT_TRUE(commercial::removeLines(three, Section::ProvisionalSums, 2));
    EXPECT_FALSE(commercial::removeLines(three, Section::ProvisionalSums, 2));
    EXPECT_FALSE(commercial::removeLines(three, Section::Variations, 1)) << "each section holds its own lines";
    EXPECT_EQ(commercial::appendBlankLine(three, Section::ProvisionalSums, std::nullopt)->item, QStringLiteral("3"));
}

TEST(StatementLineChanges, anUpdateStampsTheLineAndAnUnknownLineChangesNothing) {
    CommercialStatement statement = statementOf(R"({"variations": [{"id": 7, "description": "Old"}]})");
    const QString now = QStringLiteral("2026-05-01T08:00:00.000Z");
    // The callback sets only the description; changeLine itself writes the time passed in as the
    // contractor's update time.
    EXPECT_TRUE(commercial::changeLine(
        statement, Section::Variations, 7, [](commercial::CommercialLine& line) { line.description = QStringLiteral("New"); }, now));
    EXPECT_EQ(statement.variations[0]->description, QStringLiteral("New"));
    EXPECT_EQ(statement.variations[0]->contractorUpdatedAt, now);

    bool called = false;
    // Id 7 exists among the variations but not in this section, so the edit must not run at all.
    // The flag catches a callback that is run on some other line.
    EXPECT_FALSE(commercial::changeLine(statement, Section::ProvisionalSums, 7, [&](commercial::CommercialLine&) { called = true; }, now));
    EXPECT_FALSE(called);
}

TEST(StatementLineChanges, aContractorReplyLivesOnOnlyInTheJournalAndOnceAMinute) {
    // The line starts with a typed comment and an empty journal, to show that the first reply
    // clears the old comment field.
    CommercialStatement statement =
        statementOf(R"({"variations": [{"id": 7, "comments": "typed earlier", "communication_journal": []}]})");
    // A reference to the vector's slot, not a copy, so the checks below see the line as it stands
    // after each call.
    const auto& line = statement.variations[0];
    // The cases build on one another, as all of them run on the same statement and the journal
    // size is the running total. The minute is a clock minute, not sixty seconds: 09:15:50 falls
    // in the same minute as 09:15:10 and adds no entry, while 09:16:00 does, though only 50
    // seconds after the first.
    const struct Case {
        const char* name;
        const char* reply;
        const char* at;
        qint64 lineId;
        bool recorded;
        size_t journal;
    } cases[] = {
        {"trimmed and recorded", "  Agreed on site  ", "2026-05-01T09:15:10.000Z", 7, true, 1},
        {"the same reply within the minute", "Agreed on site", "2026-05-01T09:15:50.000Z", 7, true, 1},
        {"the same reply a minute later", "Agreed on site", "2026-05-01T09:16:00.000Z", 7, true, 2},
        {"an empty reply", "   ", "2026-05-01T09:20:00.000Z", 7, false, 2},
        {"an unknown line", "Hello", "2026-05-01T09:21:00.000Z", 8, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied before the call, because the line is changed in place and a refused reply must
        // leave its time as it was.
        const QString before = line->contractorUpdatedAt;
        // A repeat within the minute still returns true: the reply counts as recorded although the
        // journal does not grow.
        EXPECT_EQ(commercial::recordContractorReply(statement, Section::Variations, c.lineId, QString::fromUtf8(c.reply),
                                                    QString::fromUtf8(c.at)),
                  c.recorded);
        EXPECT_EQ(line->communicationJournal.size(), c.journal);
        EXPECT_TRUE(line->comments.isEmpty());
        // The update time moves even for the repeat that added no entry, and stays put for empty
        // replies and unknown lines.
        EXPECT_EQ(line->contractorUpdatedAt, c.recorded ? QString::fromUtf8(c.at) : before);
    }
    // The first entry keeps its own time of 09:15:10, so the repeat at 09:15:50 did not overwrite
    // it.
    const commercial::CommercialJournalEntry& first = line->communicationJournal.front();
    EXPECT_EQ(first.role, QStringLiteral("contractor"));
    EXPECT_EQ(first.status, QStringLiteral("Contractor comment"));
    EXPECT_EQ(first.comment, QStringLiteral("Agreed on site"));
    EXPECT_EQ(first.responder, QStringLiteral("Contractor"));
    EXPECT_EQ(first.createdAt, QStringLiteral("2026-05-01T09:15:10.000Z"));
}

TEST(ValuationDescriptions, theNextNumberFollowsTheLargestNumberedValuation) {
    const struct Case {
        std::vector<const char*> descriptions;
        const char* next;
    } cases[] = {
        {{}, "Valuation 1"},
        {{"Valuation 2", "valuation   7", "Valuation 3a", "Final account"}, "Valuation 8"},
        {{"  VALUATION 4  ", "Valuation"}, "Valuation 5"},
        {{"Interim 9", "Valuation -2"}, "Valuation 1"},
    };
    for (const Case& c : cases) {
        commercial::CommercialValuationEntries entries;
        for (const char* description : c.descriptions) {
            auto entry = std::make_shared<commercial::CommercialValuationEntry>();
            entry->description = QString::fromUtf8(description);
            entries.push_back(entry);
        }
        EXPECT_EQ(commercial::nextValuationDescription(entries), QString::fromUtf8(c.next)) << c.next;
    }
    CommercialStatement statement = statementOf(R"({"financial_statements": [{"id": "a"}, {"id": "b"}]})");
    // A new valuation goes to the selected statement, else to the document's first, else to the id
    // of the project's own statement when the document names none.
    EXPECT_EQ(commercial::newValuationWorkPackage(statement, QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(commercial::newValuationWorkPackage(statement, std::nullopt), QStringLiteral("a"));
    EXPECT_EQ(commercial::newValuationWorkPackage(CommercialStatement(), std::nullopt), QStringLiteral("project-statement"));
}

TEST(FinancialStatementForm, onlyANameAndAValueAboveZeroAreStored) {
    const struct Case {
        const char* name;
        const char* value;
        std::optional<ProjectNumber> stored;
    } cases[] = {
        {"CAPEX Strip-out", "1,250,000", ProjectNumber(qint64(1250000))},
        {"  CAPEX  ", "2500.50", ProjectNumber(2500.5)},
        {"CAPEX", " 12 ", ProjectNumber(qint64(12))},
        {"CAPEX", "0", std::nullopt},
        {"CAPEX", "-5", std::nullopt},
        {"CAPEX", "1.2.3", std::nullopt},
        {"CAPEX", "", std::nullopt},
        {"   ", "100", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.value);
        const auto statement =
            commercial::financialStatementFromForm(std::nullopt, QString::fromUtf8(c.name), QString::fromUtf8(c.value), 1700000000000001);
        // Has to stop the test on a mismatch, since the block below reads the expected value and
        // would fail on an empty one.
        ASSERT_EQ(statement.has_value(), c.stored.has_value());
        if (statement) {
            EXPECT_EQ(statement->authorisedValue, *c.stored);
            EXPECT_EQ(statement->name, QString::fromUtf8(c.name).trimmed());
            // A new statement's id is made from the number passed in, so the caller has to supply
            // a different one for each new statement.
            EXPECT_EQ(statement->id, QStringLiteral("statement-1700000000000001"));
            EXPECT_EQ(statement->source, QStringLiteral("custom"));
        }
    }
    // An edited statement keeps its id and source, whatever its name and value become.
    commercial::ProjectFinancialStatement order{QStringLiteral("main-works"), QStringLiteral("Main works"), qint64(10), QStringLiteral("po"), {}};
    // The 5 passed as the number for a new id is ignored, because the statement already has one.
    const auto edited = commercial::financialStatementFromForm(order, QStringLiteral("Phase 1"), QStringLiteral("250000.0"), 5);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->id, QStringLiteral("main-works"));
    EXPECT_EQ(edited->source, QStringLiteral("po"));
    EXPECT_EQ(edited->authorisedValue, ProjectNumber(250000.0));
    // Writing a value back as text keeps its kind, so "250000.0" does not turn into "250000" when
    // a statement is opened and stored again.
    EXPECT_EQ(commercial::plainNumberText(ProjectNumber(250000.0)), QStringLiteral("250000.0"));
    EXPECT_EQ(commercial::plainNumberText(ProjectNumber(qint64(250000))), QStringLiteral("250000"));
}

TEST(NamedStatementDeletion, takesItsLinesAndEntriesAndMovesOnlyItsOwnSelection) {
    // Each collection has one row of b and one of another statement, so the checks show both that
    // b's row goes and that the other stays. Valuation entries name their statement in
    // work_package, the lines in financial_statement_id.
    const char* document = R"({
      "financial_statements": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"}, {"id": "c", "name": "C"}],
      "valuation_invoice_entries": [{"id": 1, "work_package": "a"}, {"id": 2, "work_package": "b"}],
      "provisional_sums": [{"id": 10, "financial_statement_id": "b"}, {"id": 11, "financial_statement_id": "c"}],
      "variations": [{"id": 20, "financial_statement_id": "b"}, {"id": 21, "financial_statement_id": "a"}]})";
    const struct Case {
        const char* deleted;
        std::optional<QString> selected;
        std::optional<QString> selectedAfter;
    } cases[] = {
        {"b", QStringLiteral("b"), QStringLiteral("a")},
        {"b", QStringLiteral("c"), QStringLiteral("c")},
        {"b", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Parsed afresh for each case because the deletion changes the statement in place.
        CommercialStatement statement = statementOf(document);
        EXPECT_EQ(commercial::deleteNamedStatement(statement, QString::fromUtf8(c.deleted), c.selected), c.selectedAfter);
        ASSERT_EQ(statement.financialStatements.size(), 2u);
        EXPECT_EQ(statement.provisionalSums.size(), 1u);
        EXPECT_EQ(statement.provisionalSums[0]->id, 11);
        EXPECT_EQ(statement.variations.size(), 1u);
        EXPECT_EQ(statement.variations[0]->id, 21);
        ASSERT_EQ(statement.valuationEntries.size(), 1u);
        EXPECT_EQ(statement.valuationEntries[0]->id, 1);
    }
    CommercialStatement last = statementOf(R"({"financial_statements": [{"id": "a", "name": "A"}]})");
    // With no statement left to move to, the selection becomes empty.
    EXPECT_EQ(commercial::deleteNamedStatement(last, QStringLiteral("a"), QStringLiteral("a")), std::nullopt);
}

TEST(StatementSource, aStoredDocumentJoinsItsUnassignedLinesToTheFirstStatementAndKeepsTheSelection) {
    // The three unassigned forms all occur here: a work package of spaces, an empty statement id
    // and a missing one. The document names no statements, so the order value of 250000 has to
    // supply the main works statement they join.
    const QString stored = QStringLiteral(R"({"__corvane_read_revision": "r1",
      "valuation_invoice_entries": [{"id": 1, "description": "Valuation 1", "value": "100", "work_package": " "}],
      "provisional_sums": [{"id": 10, "financial_statement_id": ""}],
      "variations": [{"id": 20}, {"id": 21, "financial_statement_id": "other"}]})");
    const commercial::AppliedStatementSource applied =
        commercial::statementFromSource(projectWith(std::nullopt, ProjectNumber(qint64(250000))), stored, QStringLiteral("gone"));
    ASSERT_EQ(applied.statement.financialStatements.size(), 1u);
    EXPECT_EQ(applied.statement.financialStatements[0]->id, QStringLiteral("main-works"));
    EXPECT_EQ(applied.selectedStatementId, QStringLiteral("main-works")) << "a selection no statement has moves to the first";
    EXPECT_EQ(applied.statement.provisionalSums[0]->financialStatementId, QStringLiteral("main-works"));
    EXPECT_EQ(applied.statement.variations[0]->financialStatementId, QStringLiteral("main-works"));
    // An id that is set stays as stored, even though no statement here has it; only blank and
    // missing ids are filled in.
    EXPECT_EQ(applied.statement.variations[1]->financialStatementId, QStringLiteral("other"));
    EXPECT_EQ(applied.statement.valuationEntries[0]->workPackage, QStringLiteral("main-works"));
    EXPECT_EQ(applied.statement.readRevision, QStringLiteral("r1"));

    const auto kept = commercial::statementFromSource(projectWith(std::nullopt, ProjectNumber(qint64(250000))), stored,
                                                      QStringLiteral("main-works"));
    EXPECT_EQ(kept.selectedStatementId, QStringLiteral("main-works"));

    // The read revision is left out of the normalised text, so two copies that differ only in it
    // compare equal. The replacement works on a copy because QString::replace changes the string
    // itself.
    EXPECT_EQ(commercial::normalisedStatementText(stored), commercial::normalisedStatementText(QString(stored).replace("r1", "r2")));
    // Text that cannot be parsed comes back unchanged instead of raising an exception, unlike when
    // a statement is built from it.
    EXPECT_EQ(commercial::normalisedStatementText(QStringLiteral("{not json")), QStringLiteral("{not json"));
}

TEST(StatementSource, theProjectsCurrentValuationSeedsTheFirstEntryOnlyWhenSetAndNotZero) {
    const struct Case {
        const char* name;
        std::optional<QString> source;
        std::optional<ProjectNumber> currentValuation;
        std::optional<QString> seeded;
    } cases[] = {
        {"no document, a valuation", std::nullopt, ProjectNumber(qint64(12500)), QStringLiteral("12500")},
        {"a real valuation", std::nullopt, ProjectNumber(12500.5), QStringLiteral("12500.5")},
        {"a valuation of 0", std::nullopt, ProjectNumber(qint64(0)), std::nullopt},
        {"no valuation", std::nullopt, std::nullopt, std::nullopt},
        {"a document saved without entries", QStringLiteral(R"({"current_valuation_net_invoiced": 0.0, "valuation_invoice_entries": []})"),
         ProjectNumber(qint64(0)), std::nullopt},
        {"a document with entries", QStringLiteral(R"({"valuation_invoice_entries": [{"id": 1, "value": "7"}]})"),
         ProjectNumber(qint64(12500)), QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto applied = commercial::statementFromSource(projectWith(c.currentValuation), c.source, std::nullopt);
        // An expected value of none means no entry at all, not an entry with an empty value.
        if (!c.seeded) {
            EXPECT_TRUE(applied.statement.valuationEntries.empty());
            continue;
        }
        ASSERT_EQ(applied.statement.valuationEntries.size(), 1u);
        // This also holds for the stored entry of 7, which has no description of its own.
        EXPECT_EQ(applied.statement.valuationEntries[0]->description, QStringLiteral("Valuation 1"));
        EXPECT_EQ(applied.statement.valuationEntries[0]->value, *c.seeded);
    }
    // Without a document, the blank statement under the project's own statement.
    const auto blank = commercial::statementFromSource(projectWith(std::nullopt), std::nullopt, std::nullopt);
    // Each section starts with one blank line, already assigned to the project's own statement, as
    // no order value gives another.
    EXPECT_EQ(blank.statement.provisionalSums.size(), 1u);
    EXPECT_EQ(blank.statement.variations.size(), 1u);
    EXPECT_EQ(blank.selectedStatementId, QStringLiteral("project-statement"));
    EXPECT_EQ(blank.statement.provisionalSums[0]->financialStatementId, QStringLiteral("project-statement"));
}

TEST(StatementSource, aDocumentOfTheWrongShapeIsRefusedWhole) {
    // The four refusals are a number where the rate must be text, a list at the top level, a line
    // id given as text and broken JSON. One bad field is enough to refuse the document, and the
    // exception's type is left open.
    for (const char* source : {R"({"vat_rate": 20})", R"([1, 2])", R"({"variations": [{"id": "1"}]})", "{not json"}) {
        SCOPED_TRACE(source);
        EXPECT_ANY_THROW(commercial::statementFromSource(projectWith(std::nullopt), QString::fromUtf8(source), std::nullopt));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
