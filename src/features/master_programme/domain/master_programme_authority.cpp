/*
 * Parses authorised amounts and edits the financial statements inside a commercial statement
 * document held as JSON. Adding and removing both take the stored text and return a changed
 * document; nothing is written here, so the caller has to save the result. Adding throws on a
 * document of the wrong shape, whereas removing returns none for it.
 */
#include "features/master_programme/domain/master_programme_authority.h"

#include "features/projects/domain/project_form_parsers.h"

#include <QRegularExpression>

#include <stdexcept>

namespace corvane::master_programme {

namespace {

// The number is a variant, so the generic lambda compares whichever alternative it holds with
// zero.
bool isPositive(const projects::ProjectNumber& value) {
    return std::visit([](auto number) { return number > 0; }, value);
}

// An id that can't be read as text becomes empty, so two statements without ids count as having
// the same id.
QString idText(const Json& statement) {
    return json::text(json::member(statement, "id")).value_or(QString());
}

// Edits the document in place and leaves it alone when the list is absent or isn't an array. An
// entry whose reference gives no text never matches, even for an empty removed id, because an
// empty optional equals no string.
void repoint(Json& document, const char* listKey, const char* referenceKey, const QString& removedId,
             const QString& fallbackId) {
    const auto list = document.find(listKey);
    if (list == document.end() || !list->is_array()) {
        return;
    }
    for (Json& entry : *list) {
        if (entry.is_object() && json::text(json::member(entry, referenceKey)) == removedId) {
            entry[referenceKey] = fallbackId.toStdString();
        }
    }
}

} // namespace

std::optional<projects::ProjectNumber> parseAuthorisedValue(const QString& text) {
    QString typed = text;
    // Whitespace goes first so that blanks can't hide the prefix: " gbp 12 500" becomes
    // "gbp12500", then "12500".
    typed.remove(QRegularExpression(QStringLiteral("\\s")));
    if (typed.startsWith(QStringLiteral("GBP"), Qt::CaseInsensitive)) {
        typed = typed.mid(3);
    }
    const std::optional<projects::ProjectNumber> value = projects::parseProjectAmountText(typed);
    if (!value || !isPositive(*value)) {
        return std::nullopt;
    }
    return value;
}

Json authorisationStatementJson(const QString& id, const QString& name, const projects::ProjectNumber& value,
                                const QString& source) {
    Json statement = Json::object();
    statement["id"] = id.toStdString();
    statement["name"] = name.toStdString();
    statement["authorised_value"] = projects::numberJson(value);
    statement["source"] = source.toStdString();
    return statement;
}

Json newCommercialStatementDocument() {
    Json document = Json::object();
    document["vat_rate"] = "20";
    for (const char* key :
         {"valuation_invoice_entries", "provisional_sums", "variations", "financial_issue_log"}) {
        document[key] = Json::array();
    }
    return document;
}

Json documentWithStatement(const std::optional<QString>& text, const Json& statement) {
    Json document =
        text && !text->trimmed().isEmpty() ? json::parse(*text) : newCommercialStatementDocument();
    if (!document.is_object()) {
        throw std::runtime_error("The commercial statement document is not readable.");
    }
    Json statements = Json::array();
    const auto stored = document.find("financial_statements");
    // A null list counts as absent and is replaced by a new array below.
    if (stored != document.end() && !stored->is_null()) {
        if (!stored->is_array()) {
            throw std::runtime_error("The commercial statement's financial statements are not readable.");
        }
        for (const Json& element : *stored) {
            if (element.is_object()) {
                statements.push_back(element);
            }
        }
    }
    const QString id = idText(statement);
    bool replaced = false;
    for (Json& existing : statements) {
        if (idText(existing) != id) {
            continue;
        }
        const QString name = json::text(json::member(existing, "name")).value_or(QString()).trimmed();
        // Starts from the new statement, so only the stored name survives; other fields of the old
        // one are lost unless the new one carries them. A stored "Phase 1 " stays as "Phase 1"
        // beside the new value and source.
        Json updated = statement;
        if (!name.isEmpty()) {
            updated["name"] = name.toStdString();
        }
        existing = updated;
        replaced = true;
        // Stops at the first match, so later statements with the same id stay as they are.
        break;
    }
    if (!replaced) {
        statements.push_back(statement);
    }
    document["financial_statements"] = statements;
    return document;
}

std::optional<Json> documentWithoutStatement(const std::optional<QString>& text, const QString& statementId) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json document = json::parse(*text);
    if (!document.is_object()) {
        return std::nullopt;
    }
    QString fallback;
    const auto stored = document.find("financial_statements");
    if (stored != document.end() && !stored->is_null()) {
        if (!stored->is_array()) {
            return std::nullopt;
        }
        Json kept = Json::array();
        for (const Json& element : *stored) {
            // Drops every statement with the id, not just the first, and keeps elements that
            // aren't objects, unlike the adding path.
            if (!(element.is_object() && idText(element) == statementId)) {
                kept.push_back(element);
            }
        }
        // Searches the filtered list, so the fallback can't be the id just removed. With
        // "loi-works" and "main-works" stored, removing the first gives "main-works"; elements
        // without an id are passed over.
        for (const Json& element : kept) {
            const QString id = element.is_object() ? idText(element) : QString();
            if (!id.isEmpty()) {
                fallback = id;
                break;
            }
        }
        *stored = kept;
    }
    // These run even when no statement matched, so leftover references to the id are still moved.
    // The valuation entries hold theirs under a different key from the other two lists.
    repoint(document, "valuation_invoice_entries", "work_package", statementId, fallback);
    repoint(document, "provisional_sums", "financial_statement_id", statementId, fallback);
    repoint(document, "variations", "financial_statement_id", statementId, fallback);
    return document;
}

} // namespace corvane::master_programme
