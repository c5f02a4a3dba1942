/*
 * Builds the list of named statements from three sources: the stored JSON, the project's letter of
 * intent and purchase order values, and a fallback made from the contract or tender figure.
 * projectFinancialStatements checks the shape of the document and hands over to
 * projectFinancialStatementsFromList, which parses with fromJson and then lets upsertSource
 * overlay the project's values. Order matters, because the overlay must find the stored statements
 * to keep their names, and the fallback applies when both earlier steps leave the list empty. Keys
 * that are not understood travel with each statement from fromJson through copyWith to toJson.
 */
#include "features/commercial/domain/project_financial_statement.h"

#include "core/text/number_text.h"
#include "features/commercial/domain/statement_json_fields.h"
#include "features/commercial/domain/statement_money.h"

#include <algorithm>
#include <stdexcept>

namespace corvane::commercial {
namespace {

// Any value in text form; none for missing or null.
std::optional<QString> anyText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (const std::optional<QString> text = json::text(value)) {
        return text;
    }
    // Values that have no plain text reading are kept as their JSON, so an odd id or name is still
    // carried and not lost.
    return json::dump(value);
}

// A JSON number unchanged, else its text without commas as an integer or a decimal.
std::optional<projects::ProjectNumber> number(const Json& value) {
    // An unsigned value above INT64_MAX does not fit qint64, so it is passed on to the double
    // branch: 9223372036854775808 is held as a real number.
    if (value.is_number_integer() &&
        !(value.is_number_unsigned() && value.get<quint64>() > quint64(INT64_MAX))) {
        return value.get<qint64>();
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    std::optional<QString> text = anyText(value);
    if (!text) {
        return std::nullopt;
    }
    text->remove(u',');
    if (const std::optional<qint64> whole = text::parseWholeNumber(*text)) {
        return *whole;
    }
    if (const std::optional<double> decimal = text::parseDecimal(*text)) {
        return *decimal;
    }
    return std::nullopt;
}

// The sign is taken after conversion to Money, so integers and decimals are judged by one rule; a
// missing value counts as not above zero.
bool isAboveZero(const std::optional<projects::ProjectNumber>& value) {
    return value && moneyOfNumber(*value).sign() > 0;
}

// A missing, zero or negative value leaves the list untouched, including a stored statement with
// this id and its stored amount. Otherwise the project's value and source win over the stored
// ones, while the name and unknown keys stay; a statement not yet held is added at the end under
// `defaultName`.
void upsertSource(std::vector<ProjectFinancialStatement>& statements, const QString& id,
                  const QString& defaultName, const std::optional<projects::ProjectNumber>& value,
                  const QString& source) {
    if (!isAboveZero(value)) {
        return;
    }
    for (ProjectFinancialStatement& statement : statements) {
        if (statement.id == id) {
            statement = statement.copyWith(*value, source);
            return;
        }
    }
    statements.push_back({id, defaultName, *value, source});
}

Json namedStatementUnknownKeys(const Json& object) {
    // Starts as null and turns into an object on the first key written, so a statement without
    // extra keys holds null and not {}. The defaulted operator== tells those two apart.
    Json kept;
    if (!object.is_object()) {
        return kept;
    }
    for (const Json::object_t::value_type& member : object.get_ref<const Json::object_t&>()) {
        const std::string& key = member.first;
        if (key != "id" && key != "name" && key != "authorised_value" && key != "source") {
            kept[key] = member.second;
        }
    }
    return kept;
}

} // namespace

Money ProjectFinancialStatement::authorisedMoney() const {
    return moneyOfNumber(authorisedValue);
}

ProjectFinancialStatement ProjectFinancialStatement::fromJson(const Json& object) {
    // The values are given by position and must follow the order in which the struct declares its
    // fields.
    return {
        anyText(json::member(object, "id")).value_or(QString()),
        anyText(json::member(object, "name")).value_or(QStringLiteral("Financial statement")),
        number(json::member(object, "authorised_value")).value_or(qint64(0)),
        anyText(json::member(object, "source")).value_or(QStringLiteral("custom")),
        namedStatementUnknownKeys(object),
    };
}

Json ProjectFinancialStatement::toJson() const {
    Json object = Json::object();
    object["id"] = id.toStdString();
    object["name"] = name.toStdString();
    object["authorised_value"] = projects::numberJson(authorisedValue);
    object["source"] = source.toStdString();
    // Appended last so that the four known keys keep their leading places in the output.
    statement_json::appendUnknownKeys(object, unknownKeys);
    return object;
}

ProjectFinancialStatement ProjectFinancialStatement::copyWith(projects::ProjectNumber newAuthorisedValue,
                                                              const QString& newSource) const {
    return {id, name, newAuthorisedValue, newSource, unknownKeys};
}

std::vector<ProjectFinancialStatement> projectFinancialStatementsFromList(const projects::Project& project,
                                                                          const Json& storedStatements) {
    std::vector<ProjectFinancialStatement> statements;
    if (storedStatements.is_array()) {
        for (const Json& element : storedStatements) {
            if (!element.is_object()) {
                continue;
            }
            ProjectFinancialStatement statement = ProjectFinancialStatement::fromJson(element);
            // An id is what lines and later lookups match on, so an element without one cannot be
            // addressed and is left out.
            if (statement.id.isEmpty()) {
                continue;
            }
            // The later element wins but keeps the earlier position: ids A, B, A give the second A
            // followed by B.
            auto earlier = std::find_if(
                statements.begin(), statements.end(),
                [&statement](const ProjectFinancialStatement& held) { return held.id == statement.id; });
            if (earlier != statements.end()) {
                *earlier = std::move(statement);
            } else {
                statements.push_back(std::move(statement));
            }
        }
    }
    // Letter of intent goes before purchase order, which fixes their order when both are newly
    // added.
    upsertSource(statements, QStringLiteral("loi-works"), QStringLiteral("LOI works"),
                 project.letterOfIntentValue, QStringLiteral("loi"));
    upsertSource(statements, QStringLiteral("main-works"), QStringLiteral("Main works"),
                 project.purchaseOrderValue, QStringLiteral("po"));
    if (!statements.empty()) {
        return statements;
    }
    // Presence decides here, not size: a contract value of 0 is used even when the tender sum is
    // 90000.
    const projects::ProjectNumber value = project.contractValue       ? *project.contractValue
                                          : project.originalTenderSum ? *project.originalTenderSum
                                                                      : projects::ProjectNumber(qint64(0));
    return {{QStringLiteral("project-statement"), QStringLiteral("Project financial statement"), value,
             QStringLiteral("project")}};
}

std::vector<ProjectFinancialStatement> projectFinancialStatements(const projects::Project& project,
                                                                  const std::optional<Json>& document) {
    // The conditional yields a temporary, and binding it to this const reference keeps it alive to
    // the end of the function.
    const Json& stored = document ? json::member(*document, "financial_statements") : Json();
    // The check has to happen here, because projectFinancialStatementsFromList would read an
    // object or text as an empty list and answer with the project's own figures.
    if (!stored.is_null() && !stored.is_array()) {
        throw std::invalid_argument("financial_statements is not a list");
    }
    return projectFinancialStatementsFromList(project, stored);
}

QString financialStatementName(std::span<const ProjectFinancialStatement> statements, const QString& id) {
    for (const ProjectFinancialStatement& statement : statements) {
        if (statement.id == id) {
            return statement.name;
        }
    }
    return QStringLiteral("Project financial statement");
}

} // namespace corvane::commercial
