/*
 * Checks how a project's named financial statements are formed, read from JSON, written back and
 * looked up by id. The stored list is combined with the project's own values: a letter of intent
 * and an order each bring a statement of their own, and a single project statement stands in when
 * there would otherwise be none. Results are compared as text, so order, names, sources and the
 * written form of numbers all count.
 */
#include "features/commercial/domain/project_financial_statement.h"

#include <gtest/gtest.h>

namespace commercial = corvane::commercial;
using commercial::ProjectFinancialStatement;
using corvane::Json;
using corvane::projects::Project;
using corvane::projects::ProjectNumber;

namespace {
namespace CORVANE_UNIT_ID {

// "id:name:value:source" per statement, for one readable expectation.
QString described(const std::vector<ProjectFinancialStatement>& statements) {
    QStringList parts;
    for (const ProjectFinancialStatement& statement : statements) {
        // The value goes through its JSON text so that 250000 and 250000.0 stay distinct;
        // comparing them as plain numbers would hide a whole value turning into a real one.
        parts << statement.id + u':' + statement.name + u':' +
                     QString::fromStdString(statement.toJson()["authorised_value"].dump()) + u':' +
                     statement.source;
    }
    return parts.join(u" | ");
}

// Takes the list as JSON text so that a test can also store something that is no list.
Json documentWith(const char* statements) {
    return Json::object({{"financial_statements", Json::parse(statements)}});
}

TEST(ProjectFinancialStatements, areFormedFromTheStoredListAndTheProjectsValues) {
    struct Case {
        const char* name;
        std::optional<Json> document;
        std::optional<ProjectNumber> letterOfIntent, purchaseOrder, contract, tender;
        const char* expected;
    };
    const Case cases[] = {
        {"a repeated id replaces the earlier one in its place",
         documentWith(
             R"([{"id":"a","name":"First","authorised_value":1},{"id":"b","name":"B"},{"id":"a","name":"Second"}])"),
         {},
         {},
         {},
         {},
         "a:Second:0:custom | b:B:0:custom"},
        {"empty and missing ids are dropped, spaces stay",
         documentWith(R"([{"id":"","name":"x"},{"name":"y"},{"id":" ","name":"z"},7])"),
         {},
         {},
         {},
         {},
         " :z:0:custom"},
        {"no statements and no values",
         std::nullopt,
         {},
         {},
         {},
         {},
         "project-statement:Project financial statement:0:project"},
        {"the order value overrides a stored main works statement",
         documentWith(
             R"([{"id":"main-works","name":"Phase 1 works","authorised_value":10,"source":"custom"}])"),
         {},
         qint64(250000),
         {},
         {},
         "main-works:Phase 1 works:250000:po"},
        {"zero, negative and no order values add nothing",
         std::nullopt,
         qint64(0),
         -5.0,
         {},
         qint64(80000),
         "project-statement:Project financial statement:80000:project"},
        {"a letter of intent alone",
         std::nullopt,
         1500.5,
         {},
         qint64(9),
         {},
         "loi-works:LOI works:1500.5:loi"},
        {"letter of intent then order",
         std::nullopt,
         qint64(10),
         qint64(20),
         {},
         {},
         "loi-works:LOI works:10:loi | main-works:Main works:20:po"},
        {"a contract value of 0 counts as set",
         std::nullopt,
         {},
         {},
         qint64(0),
         qint64(80000),
         "project-statement:Project financial statement:0:project"},
        {"null statements",
         Json::object({{"financial_statements", nullptr}}),
         {},
         {},
         250000.0,
         {},
         "project-statement:Project financial statement:250000.0:project"},
    };
    for (const Case& c : cases) {
        Project project;
        project.letterOfIntentValue = c.letterOfIntent;
        project.purchaseOrderValue = c.purchaseOrder;
        project.contractValue = c.contract;
        project.originalTenderSum = c.tender;
        EXPECT_EQ(described(commercial::projectFinancialStatements(project, c.document)),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(ProjectFinancialStatements, refuseStatementsThatAreNoList) {
    // An object in place of the list is refused here, whereas a null or missing list counts as
    // empty.
    EXPECT_THROW(commercial::projectFinancialStatements(Project(), documentWith(R"({"id":"a"})")),
                 std::invalid_argument);
    // The variant that takes the list directly is lenient: the same object yields the project's
    // own statement instead of an exception.
    EXPECT_EQ(
        commercial::projectFinancialStatementsFromList(Project(), Json::parse(R"({"id":"a"})")).front().id,
        QStringLiteral("project-statement"));
}

TEST(ProjectFinancialStatement, readsLenientlyAndWritesBackAsRead) {
    struct Case {
        const char* name;
        const char* stored;
        const char* written;
    };
    // Known keys are written in a fixed order, whatever order they were stored in, with defaults
    // for missing or null ones. Text values become numbers, "1,250,000" a whole one and "12.5" a
    // real one, while unreadable text becomes 0. Unknown keys must survive a round trip, or saving
    // would lose data.
    const Case cases[] = {
        {"integer value", R"({"id":"a","name":"A","authorised_value":250000,"source":"po"})",
         R"({"id":"a","name":"A","authorised_value":250000,"source":"po"})"},
        {"real value", R"({"source":"po","authorised_value":250000.0,"name":"A","id":"a"})",
         R"({"id":"a","name":"A","authorised_value":250000.0,"source":"po"})"},
        {"value as text with commas", R"({"id":"a","authorised_value":"1,250,000"})",
         R"({"id":"a","name":"Financial statement","authorised_value":1250000,"source":"custom"})"},
        {"unreadable value, unknown keys kept after the known ones in stored order",
         R"({"id":7,"zeta":[1],"name":null,"authorised_value":"TBC","extra":1})",
         R"({"id":"7","name":"Financial statement","authorised_value":0,"source":"custom","zeta":[1],"extra":1})"},
        {"decimal text", R"({"id":"a","authorised_value":"12.5"})",
         R"({"id":"a","name":"Financial statement","authorised_value":12.5,"source":"custom"})"},
    };
    for (const Case& c : cases) {
        // Comparing the dumped text rather than the JSON values makes key order and the trailing
        // .0 part of the check.
        EXPECT_EQ(ProjectFinancialStatement::fromJson(Json::parse(c.stored)).toJson().dump(),
                  std::string(c.written))
            << c.name;
    }
    // The pence must arrive exactly, so the expected amount is built from decimal text and not
    // from a double.
    EXPECT_EQ(ProjectFinancialStatement::fromJson(Json::parse(R"({"authorised_value":"1,250,000.10"})"))
                  .authorisedMoney(),
              *corvane::Money::fromDecimalText(u"1250000.1"));
}

TEST(ProjectFinancialStatement, namesAreLookedUpByExactId) {
    // The list is built by hand because forming it from a document would merge the repeated id.
    // The lookup returns the first match and is case-sensitive, so "A" finds nothing and gets the
    // general name.
    const std::vector<ProjectFinancialStatement> statements = {{"a", "First", qint64(0), "custom"},
                                                               {"a", "Second", qint64(0), "custom"}};
    EXPECT_EQ(commercial::financialStatementName(statements, QStringLiteral("a")), QStringLiteral("First"));
    EXPECT_EQ(commercial::financialStatementName(statements, QStringLiteral("A")),
              QStringLiteral("Project financial statement"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
