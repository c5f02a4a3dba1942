// Moving a programme state document by calendar days, the LOI and PO statements written into and
// taken out of a commercial statement document, and the typed authorised value.
#include "features/master_programme/domain/master_programme_authority.h"
#include "features/programme/domain/programme_state_shift.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::master_programme;

namespace {
namespace CORVANE_UNIT_ID {

// The shift works on text, so the helper dumps the document and parses the result, which lets the
// tests look at single fields.
Json shifted(const Json& document, int days) {
    return json::parse(shiftProgrammeStateJson(json::dump(document), days));
}

// Joins the keys in the order the object yields them, so {"version":1,"tasks":[]} gives
// "version,tasks,". Comparing two such texts catches a reordered key as well as a lost or added
// one.
std::string keysOf(const Json& object) {
    std::string keys;
    for (const auto& [key, value] : object.items()) {
        keys += key + ",";
    }
    return keys;
}

TEST(ProgrammeStateShift, MovesEveryTaskAndSegmentDateKeepingTimeZoneAndOrder) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        const char* value;
        int days;
        const char* expected;
    };
    // The time of day and the zone marking stay while the date moves: no marking stays none, Z
    // stays Z and +02:00 stays +02:00. Seven days from 28 March cross the change on 30 March,
    // where adding 168 hours would end at 01:00 on 4 April. The output is always a full date and
    // time with milliseconds, even for a bare date or a shift of 0.
    const Case cases[] = {
        {"2025-01-06T00:00:00.000", 7, "2025-01-13T00:00:00.000"},
        {"2025-01-06T00:00:00.000", -3, "2025-01-03T00:00:00.000"},
        // Across the clocks going forward: still local midnight.
        {"2025-03-28T00:00:00.000", 7, "2025-04-04T00:00:00.000"},
        {"2025-01-06", 1, "2025-01-07T00:00:00.000"},
        {"2025-01-06T08:30:00.000", 14, "2025-01-20T08:30:00.000"},
        {"2025-01-10T00:00:00.000Z", -3, "2025-01-07T00:00:00.000Z"},
        {"2025-06-30T23:00:00.000Z", 2, "2025-07-02T23:00:00.000Z"},
        {"2025-01-10T09:00:00+02:00", 3, "2025-01-13T09:00:00.000+02:00"},
        {"2025-01-06T00:00:00.000", 0, "2025-01-06T00:00:00.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftedIsoDateText(QString::fromUtf8(c.value), c.days), QString::fromUtf8(c.expected))
            << c.value << " " << c.days;
    }
    // Text that is no date gives no value, and neither does an impossible day: 30 February is not
    // rolled over into March.
    EXPECT_FALSE(shiftedIsoDateText(QStringLiteral("next week"), 3));
    EXPECT_FALSE(shiftedIsoDateText(QStringLiteral("2025-02-30"), 3));

    // Mixes what should move with what should not: an unreadable date, a null date, a loose string
    // among the segments and among the tasks, and dates that lie outside the tasks.
    const Json document = {
        {"version", 1},
        {"projectStartDate", "2025-01-06T00:00:00.000"},
        {"workingWeekDays", {1, 2, 3, 4, 5}},
        {"tasks",
         {{{"id", "a"},
           {"startDate", "TBC"},
           {"endDate", "2025-01-10T00:00:00.000"},
           {"name", "Strip out"},
           {"baselineStartDate", "2025-01-06T00:00:00.000"},
           {"baselineEndDate", "2025-01-10T00:00:00.000Z"},
           {"segments",
            {{{"startDate", "2025-01-06T00:00:00.000"}, {"endDate", nullptr}, {"note", "x"}}, "loose"}},
           {"actual", 40.0}},
          "not a task"}},
        {"movements", {{{"date", "2025-01-06T00:00:00.000"}}}},
    };
    const Json moved = shifted(document, -3);
    const Json& task = moved["tasks"][0];
    EXPECT_EQ(task["startDate"], "TBC") << "an unreadable date stays";
    EXPECT_EQ(task["endDate"], "2025-01-07T00:00:00.000");
    EXPECT_EQ(task["baselineStartDate"], "2025-01-03T00:00:00.000");
    EXPECT_EQ(task["baselineEndDate"], "2025-01-07T00:00:00.000Z");
    EXPECT_EQ(task["segments"][0]["startDate"], "2025-01-03T00:00:00.000");
    EXPECT_TRUE(task["segments"][0]["endDate"].is_null());
    EXPECT_EQ(task["segments"][1], "loose");
    // 40.0 must not come back as 40, since the shift should leave the kind of an unrelated number
    // unchanged.
    EXPECT_EQ(task["actual"].dump(), "40.0");
    EXPECT_EQ(moved["tasks"][1], "not a task");
    EXPECT_EQ(moved["projectStartDate"], "2025-01-06T00:00:00.000") << "the document's own dates stay";
    EXPECT_EQ(moved["movements"][0]["date"], "2025-01-06T00:00:00.000");
    // Key order is checked at the top level and within a task, because dates are to be changed in
    // place.
    EXPECT_EQ(keysOf(moved), keysOf(document));
    EXPECT_EQ(keysOf(task), keysOf(document["tasks"][0]));
    EXPECT_EQ(shifted(document, 0), document);

    // Valid JSON without a task list to move comes back unchanged, whether the root is an array or
    // "tasks" is a string. Text that cannot be parsed throws instead, so the two situations stay
    // distinct.
    EXPECT_EQ(shiftProgrammeStateJson(QStringLiteral("[1,2]"), 5), QStringLiteral("[1,2]"));
    EXPECT_EQ(shiftProgrammeStateJson(QStringLiteral("{\"tasks\":\"none\",\"b\":1}"), 5),
              QStringLiteral("{\"tasks\":\"none\",\"b\":1}"));
    EXPECT_THROW(shiftProgrammeStateJson(QStringLiteral("{\"tasks\": ["), 5), std::runtime_error);
}

TEST(AuthorisedValue, ReadsTypedAmountsAboveZeroOnly) {
    struct Case {
        const char* typed;
        std::optional<double> expected;
    };
    // The currency mark, commas and spaces are ignored, so "GBP 1,250.50" gives 1250.5. What
    // remains has to be a number as a whole: "1.2.3" and "1.8m" are refused instead of being cut
    // to 1.2 or 1.8. Zero is refused, but 0.01 is enough.
    const Case cases[] = {
        {"GBP 1,250.50", 1250.50}, {"£1,250.50", 1250.50}, {" 1 250 ", 1250.0},   {"gbp 25000", 25000.0},
        {"0", std::nullopt},       {"-5", std::nullopt},   {"abc", std::nullopt}, {"1.2.3", std::nullopt},
        {"", std::nullopt},        {"1.8m", std::nullopt}, {"0.01", 0.01},
    };
    for (const Case& c : cases) {
        const std::optional<projects::ProjectNumber> value = parseAuthorisedValue(QString::fromUtf8(c.typed));
        // Presence is compared first and ends the test on a mismatch, so the expected value is
        // only read below when there is one.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.typed;
        if (value) {
            // The amount is a variant of number types, so it is converted to double for the
            // comparison whichever type it holds.
            EXPECT_DOUBLE_EQ(std::visit([](auto n) { return static_cast<double>(n); }, *value), *c.expected)
                << c.typed;
        }
    }
    // An amount without decimals is held as qint64, the type that the statement test below writes
    // as 40000.
    EXPECT_TRUE(std::holds_alternative<qint64>(*parseAuthorisedValue(QStringLiteral("25,000"))))
        << "whole pounds stay whole";
}

TEST(AuthorisationStatements, AddOrReplaceKeepingANamedStatementsName) {
    // The dump also pins the statement's id and the order of its keys.
    const Json loi =
        authorisationStatementJson(QString::fromLatin1(kLoiStatementId), QStringLiteral("LOI works"),
                                   qint64(40000), QStringLiteral("loi"));
    EXPECT_EQ(loi.dump(), R"({"id":"loi-works","name":"LOI works","authorised_value":40000,"source":"loi"})");

    // A project without a document gets the defaults and the statement only.
    const Json fresh = documentWithStatement(std::nullopt, loi);
    EXPECT_EQ(fresh.dump(),
              R"({"vat_rate":"20","valuation_invoice_entries":[],"provisional_sums":[],"variations":[],)"
              R"("financial_issue_log":[],"financial_statements":[{"id":"loi-works","name":"LOI works",)"
              R"("authorised_value":40000,"source":"loi"}]})");
    // Blank stored text counts as no document, so it gives the same defaults instead of a parse
    // error.
    EXPECT_EQ(documentWithStatement(QStringLiteral("  "), loi), fresh);

    // The stored list has a statement to replace, a bare 7 and an unrelated statement, so
    // replacing, dropping and keeping are seen in one call.
    const QString stored = QStringLiteral(
        R"({"__corvane_read_revision":"r1","vat_rate":"0","financial_statements":[{"id":"main-works","name":" Phase 1 ","authorised_value":5,"source":"custom","extra":1},7,{"id":"x","name":"Other"}]})");
    const Json main = authorisationStatementJson(
        QString::fromLatin1(kPoStatementId), QStringLiteral("Main works"), 125000.5, QStringLiteral("po"));
    // The statement with the same id is replaced where it stands. Its own name survives, trimmed
    // from " Phase 1 " to "Phase 1", while value and source come from the new one. Nothing else of
    // the old statement is carried over, so "extra" is gone.
    const Json updated = documentWithStatement(stored, main);
    EXPECT_EQ(updated["__corvane_read_revision"], "r1") << "the read revision travels with the document";
    EXPECT_EQ(updated["vat_rate"], "0");
    ASSERT_EQ(updated["financial_statements"].size(), 2u) << "statements that are no objects are dropped";
    EXPECT_EQ(updated["financial_statements"][0].dump(),
              R"({"id":"main-works","name":"Phase 1","authorised_value":125000.5,"source":"po"})");
    EXPECT_EQ(updated["financial_statements"][1]["id"], "x");

    // A stored name of only spaces is no name to keep, so the new statement's name is used.
    const Json blankName = documentWithStatement(
        QStringLiteral(R"({"financial_statements":[{"id":"main-works","name":"  "}]})"), main);
    EXPECT_EQ(blankName["financial_statements"][0]["name"], "Main works");
    // With no matching id the statement goes to the end, after those already there.
    const Json appended =
        documentWithStatement(QStringLiteral(R"({"financial_statements":[{"id":"x"}]})"), loi);
    EXPECT_EQ(appended["financial_statements"][1]["id"], "loi-works");

    // A root that is no object, a statement list that is no array and malformed text all throw. No
    // document is returned, so unreadable content cannot be replaced by defaults.
    EXPECT_THROW(documentWithStatement(QStringLiteral("[]"), loi), std::runtime_error);
    EXPECT_THROW(documentWithStatement(QStringLiteral(R"({"financial_statements":{"id":"x"}})"), loi),
                 std::runtime_error);
    EXPECT_THROW(documentWithStatement(QStringLiteral("{oops"), loi), std::runtime_error);
}

TEST(AuthorisationStatements, RemovalRepointsWhatReferredToTheStatement) {
    // A statement with an empty id stands ahead of main-works, so the search for a new target must
    // pass over it. The entries also hold a reference to another package and a bare 3.
    const QString stored = QStringLiteral(
        R"({"financial_statements":[{"id":"loi-works"},{"id":""},{"id":"main-works"}],)"
        R"("valuation_invoice_entries":[{"work_package":"loi-works"},{"work_package":"other"},3],)"
        R"("provisional_sums":[{"financial_statement_id":"loi-works","value":1}],)"
        R"("variations":[{"financial_statement_id":"loi-works"},{"financial_statement_id":"main-works"}],"z":true})");
    // References to loi-works in all three lists move to main-works, under "work_package" in the
    // invoice entries and "financial_statement_id" in the other two. The reference to "other" and
    // the bare 3 stay as they are.
    const std::optional<Json> removed =
        documentWithoutStatement(stored, QString::fromLatin1(kLoiStatementId));
    ASSERT_TRUE(removed);
    EXPECT_EQ((*removed)["financial_statements"].dump(), R"([{"id":""},{"id":"main-works"}])");
    EXPECT_EQ((*removed)["valuation_invoice_entries"].dump(),
              R"([{"work_package":"main-works"},{"work_package":"other"},3])");
    EXPECT_EQ((*removed)["provisional_sums"].dump(),
              R"([{"financial_statement_id":"main-works","value":1}])");
    EXPECT_EQ((*removed)["variations"].dump(),
              R"([{"financial_statement_id":"main-works"},{"financial_statement_id":"main-works"}])");
    // The unrelated "z" and the order of the top-level keys survive the edit.
    EXPECT_EQ(keysOf(*removed), keysOf(json::parse(stored)));

    // With no statement left the references become empty text.
    const std::optional<Json> last = documentWithoutStatement(
        QStringLiteral(
            R"({"financial_statements":[{"id":"main-works"}],"variations":[{"financial_statement_id":"main-works"}]})"),
        QString::fromLatin1(kPoStatementId));
    ASSERT_TRUE(last);
    EXPECT_EQ((*last)["variations"][0]["financial_statement_id"], "");
    EXPECT_TRUE((*last)["financial_statements"].empty());

    // Nothing to edit: nothing is saved.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral(" ")),
          std::optional<QString>(QStringLiteral("[1]")),
          std::optional<QString>(QStringLiteral(R"({"financial_statements":"x"})"))}) {
        // No value means there is nothing to write back. That covers absent or blank text, a root
        // that is no object and a statement list that is no array, though adding a statement
        // throws for the last two.
        EXPECT_FALSE(documentWithoutStatement(text, QStringLiteral("loi-works")))
            << text.value_or("none").toStdString();
    }
    // Malformed text still throws, so a caller can tell a document it could not read from one that
    // needs no edit.
    EXPECT_THROW(documentWithoutStatement(QStringLiteral("{oops"), QStringLiteral("loi-works")),
                 std::runtime_error);
}

} // namespace CORVANE_UNIT_ID
} // namespace
