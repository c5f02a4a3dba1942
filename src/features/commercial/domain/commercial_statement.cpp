/*
 * Reads the stored statement document into records held by shared pointers, writes it back, and
 * builds views of it. Copying a statement clones those records, while a view from
 * financialStatementView holds the same ones, so an edit made through a view reaches the full
 * statement. The net invoiced total is worked out from the valuation entries at each write; the
 * stored amount matters only when a document has no entries. Writing a statement also writes its
 * lines, which removes duplicates from their journals.
 */
#include "features/commercial/domain/commercial_statement.h"

#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial {

using statement_json::appendMember;
using statement_json::appendUnknownKeys;
using statement_json::JsonPath;
using statement_json::RecordFields;
using statement_json::RecordKeys;
using statement_json::textJson;

namespace {

// Names each key that toJson writes, including the procurement keys that are read straight from
// the document. A key missing here would be carried in unknownKeys too and appended a second time.
const RecordKeys& statementDocumentKeys() {
    static const RecordKeys keys = {
        "__corvane_read_revision", "vat_rate", "financial_statements", "current_valuation_net_invoiced",
        "valuation_invoice_entries", "provisional_sums", "variations", "financial_issue_log", "cvr_records",
        "procurement_schedule", "procurement_excluded_trades", "document_defaults",
        // The older name of the net invoiced amount, read and not kept.
        "current_valuation"};
    return keys;
}

// The pointers must not be null, as each one is dereferenced. Two pointers to one record become
// two separate records in the copy.
template <typename Record>
std::vector<std::shared_ptr<Record>> deepCopies(const std::vector<std::shared_ptr<Record>>& records) {
    std::vector<std::shared_ptr<Record>> copies;
    copies.reserve(records.size());
    for (const std::shared_ptr<Record>& record : records) {
        copies.push_back(std::make_shared<Record>(*record));
    }
    return copies;
}

// The object members of a list, read as records with their place in the document.
template <typename Record>
std::vector<std::shared_ptr<Record>> sharedRecords(const Json* list, const JsonPath& listPath) {
    std::vector<std::shared_ptr<Record>> records;
    if (!list) {
        return records;
    }
    records.reserve(list->size());
    for (size_t index = 0; index < list->size(); ++index) {
        const Json& member = (*list)[index];
        if (member.is_object()) {
            records.push_back(
                std::make_shared<Record>(Record::fromJson(member, listPath.at(qsizetype(index)))));
        }
    }
    return records;
}

// The list is const but its records are not: a line's toJson removes journal duplicates from the
// shared record. Writing a view therefore changes the lines of the statement it was taken from.
template <typename Record> Json sharedRecordsJson(const std::vector<std::shared_ptr<Record>>& records) {
    Json list = Json::array();
    for (const std::shared_ptr<Record>& record : records) {
        list.push_back(record->toJson());
    }
    return list;
}

// A value that is not an object and one its reader throws on both end as no defaults, and toJson
// then writes no "document_defaults" key.
std::optional<programme::ProgrammeTitleDefaults> statementDefaultsFromJson(const Json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    try {
        return programme::ProgrammeTitleDefaults::fromJson(value);
    } catch (...) {
        // Defaults only dress the printouts: a record its reader refuses must never keep the
        // statement from opening.
        return std::nullopt;
    }
}

// Without entries, a stored net invoiced amount becomes the first entry; then every blank
// description is named after its position.
void seedAndNameValuationEntries(CommercialValuationEntries& entries, const RecordFields& fields) {
    if (entries.empty()) {
        const char* netKey = fields.has("current_valuation_net_invoiced") ? "current_valuation_net_invoiced"
                                                                          : "current_valuation";
        // Read loosely because toJson stores this amount as a number, while the entry is given a
        // text. With no entries and "12500" stored, the statement opens with one entry, "Valuation
        // 1", made from "12500".
        const QString netInvoiced = fields.looseText(netKey).trimmed();
        // A statement saved without entries stores a net invoiced total of 0; seeding that would
        // give every later read an entry nobody made.
        if (!netInvoiced.isEmpty() && !parseMoney(netInvoiced).isZero()) {
            entries.push_back(std::make_shared<CommercialValuationEntry>(
                CommercialValuationEntry::blank(QStringLiteral("Valuation 1"), netInvoiced)));
        }
    }
    // The number is the place in the list, counting named entries too: if only the third entry is
    // blank, it becomes "Valuation 3". The name is then stored like a typed one and does not
    // follow later reordering.
    for (size_t index = 0; index < entries.size(); ++index) {
        if (entries[index]->description.trimmed().isEmpty()) {
            entries[index]->description = QStringLiteral("Valuation ") + QString::number(index + 1);
        }
    }
}

} // namespace

// Copying the pointer lists as they are would leave two statements editing the same records, hence
// the deep copies; the remaining fields are copied member by member. A new field has to be added
// here and in sharingView, or copies and views silently lose it.
CommercialStatement::CommercialStatement(const CommercialStatement& other)
    : readRevision(other.readRevision)
    , vatRate(other.vatRate)
    , financialStatements(deepCopies(other.financialStatements))
    , valuationEntries(deepCopies(other.valuationEntries))
    , provisionalSums(deepCopies(other.provisionalSums))
    , variations(deepCopies(other.variations))
    , issueLog(deepCopies(other.issueLog))
    , cvrRecords(other.cvrRecords)
    , procurementRows(other.procurementRows)
    , excludedTradeKeys(other.excludedTradeKeys)
    , documentDefaults(other.documentDefaults)
    , unknownKeys(other.unknownKeys) {}

// The clone is finished before this statement is touched, so a throw while copying leaves it as it
// was. The temporary must reach the move assignment; if this overload were chosen again, it would
// call itself without end. Views taken earlier keep the old records.
CommercialStatement& CommercialStatement::operator=(const CommercialStatement& other) {
    if (this != &other) {
        *this = CommercialStatement(other);
    }
    return *this;
}

// Both first lines are item "1" because each list has its own numbering. Neither names a financial
// statement, so their financialStatementId is blank.
CommercialStatement CommercialStatement::blank() {
    CommercialStatement statement;
    CommercialLineSeed provisionalSeed;
    provisionalSeed.unit = QStringLiteral("P Sum");
    statement.provisionalSums.push_back(std::make_shared<CommercialLine>(
        CommercialLine::blank(QStringLiteral("1"), std::move(provisionalSeed))));
    CommercialLineSeed variationSeed;
    variationSeed.unit = QStringLiteral("item");
    statement.variations.push_back(std::make_shared<CommercialLine>(
        CommercialLine::blank(QStringLiteral("1"), std::move(variationSeed))));
    return statement;
}

CommercialStatement CommercialStatement::fromJson(const Json& document) {
    const JsonPath root;
    const RecordFields fields(document, statementDocumentKeys(), root);
    CommercialStatement statement;
    statement.valuationEntries = sharedRecords<CommercialValuationEntry>(
        fields.strictList("valuation_invoice_entries"), fields.pathOf("valuation_invoice_entries"));
    // Has to follow the reading of the entries, since an empty list is what lets the stored amount
    // in.
    seedAndNameValuationEntries(statement.valuationEntries, fields);
    // The check keeps a missing revision unset instead of turning it into a text. An unset
    // revision is written as null, which reads back as unset.
    if (fields.has("__corvane_read_revision")) {
        statement.readRevision = fields.looseText("__corvane_read_revision");
    }
    statement.vatRate = fields.strictText("vat_rate", statement.vatRate);
    if (const Json* named = fields.strictList("financial_statements")) {
        for (const Json& member : *named) {
            if (member.is_object()) {
                statement.financialStatements.push_back(
                    std::make_shared<ProjectFinancialStatement>(ProjectFinancialStatement::fromJson(member)));
            }
        }
    }
    statement.provisionalSums = sharedRecords<CommercialLine>(fields.looseList("provisional_sums"),
                                                              fields.pathOf("provisional_sums"));
    statement.variations =
        sharedRecords<CommercialLine>(fields.looseList("variations"), fields.pathOf("variations"));
    statement.issueLog = sharedRecords<CommercialIssueLogEntry>(fields.looseList("financial_issue_log"),
                                                                fields.pathOf("financial_issue_log"));
    if (const Json* records = fields.strictList("cvr_records")) {
        for (const Json& member : *records) {
            if (member.is_object()) {
                statement.cvrRecords.push_back(member);
            }
        }
    }
    statement.procurementRows = storedProcurementRows(document);
    statement.excludedTradeKeys = storedProcurementExcludedTradeKeys(document);
    statement.documentDefaults = statementDefaultsFromJson(fields.value("document_defaults"));
    statement.unknownKeys = fields.unknownKeys();
    return statement;
}

Json CommercialStatement::toJson() {
    Json document = Json::object();
    appendMember(document, "__corvane_read_revision", readRevision ? textJson(*readRevision) : Json());
    appendMember(document, "vat_rate", textJson(vatRate));
    appendMember(document, "financial_statements", sharedRecordsJson(financialStatements));
    // Derived from the entries, so the written total cannot disagree with them, whatever amount
    // the document held when it was read.
    appendMember(document, "current_valuation_net_invoiced",
                 Json(currentValuationNetInvoicedTotal().toDouble()));
    appendMember(document, "valuation_invoice_entries", sharedRecordsJson(valuationEntries));
    appendMember(document, "provisional_sums", sharedRecordsJson(provisionalSums));
    appendMember(document, "variations", sharedRecordsJson(variations));
    appendMember(document, "financial_issue_log", sharedRecordsJson(issueLog));
    appendMember(document, "cvr_records", Json(cvrRecords));
    Json procurement = Json::array();
    for (const StoredProcurementRow& row : procurementRows) {
        procurement.push_back(row.toJson());
    }
    appendMember(document, "procurement_schedule", std::move(procurement));
    Json excluded = Json::array();
    for (const QString& key : excludedTradeKeys) {
        excluded.push_back(textJson(key));
    }
    appendMember(document, "procurement_excluded_trades", std::move(excluded));
    if (documentDefaults) {
        appendMember(document, "document_defaults", documentDefaults->toJson());
    }
    appendUnknownKeys(document, unknownKeys);
    return document;
}

// Adds the entries' money texts as Money, so "100" and "250.50" give 350.50; without entries the
// total is zero.
Money CommercialStatement::currentValuationNetInvoicedTotal() const {
    Money total;
    for (const std::shared_ptr<CommercialValuationEntry>& entry : valuationEntries) {
        total += parseMoney(entry->value);
    }
    return total;
}

// The list is new but its lines are the statement's own: changing a line changes the statement,
// adding to or reordering the list does not.
CommercialLines CommercialStatement::allLines() const {
    CommercialLines lines;
    lines.reserve(provisionalSums.size() + variations.size());
    lines.insert(lines.end(), provisionalSums.begin(), provisionalSums.end());
    lines.insert(lines.end(), variations.begin(), variations.end());
    return lines;
}

namespace {

// Every field of the statement, its lists new but holding the same records.
CommercialStatement sharingView(const CommercialStatement& statement) {
    // Starts from an empty statement because the copy constructor would clone the records and cut
    // the link to the originals. For the same reason, copying a finished view gives a statement of
    // its own.
    CommercialStatement view;
    view.readRevision = statement.readRevision;
    view.vatRate = statement.vatRate;
    view.financialStatements = statement.financialStatements;
    view.valuationEntries = statement.valuationEntries;
    view.provisionalSums = statement.provisionalSums;
    view.variations = statement.variations;
    view.issueLog = statement.issueLog;
    view.cvrRecords = statement.cvrRecords;
    view.procurementRows = statement.procurementRows;
    view.excludedTradeKeys = statement.excludedTradeKeys;
    view.documentDefaults = statement.documentDefaults;
    view.unknownKeys = statement.unknownKeys;
    return view;
}

// The ids must match exactly, without trimming or case folding, and a line with a blank id is left
// out unless the blank id itself is asked for.
CommercialLines linesOfStatement(const CommercialLines& lines, const QString& statementId) {
    CommercialLines kept;
    for (const std::shared_ptr<CommercialLine>& line : lines) {
        if (line->financialStatementId == statementId) {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace

CommercialStatement financialStatementView(const CommercialStatement& statement,
                                           const std::optional<QString>& selectedStatementId) {
    CommercialStatement view = sharingView(statement);
    // With no more than one named statement there is nothing to separate, so the view stays whole
    // and lines with a blank or different id remain in it. An id that matches no statement also
    // gives the whole view, not an empty one.
    if (!selectedStatementId || statement.financialStatements.size() <= 1) {
        return view;
    }
    const QString& id = *selectedStatementId;
    std::shared_ptr<ProjectFinancialStatement> selected;
    for (const std::shared_ptr<ProjectFinancialStatement>& named : statement.financialStatements) {
        if (named->id == id) {
            selected = named;
            break;
        }
    }
    if (!selected) {
        return view;
    }
    // The revision and the unknown keys belong to the full document, so a narrowed view carries
    // neither. The issue log, CVR records, procurement data and document defaults stay unfiltered.
    view.readRevision.reset();
    view.unknownKeys = Json();
    view.financialStatements = {selected};
    view.valuationEntries.clear();
    for (const std::shared_ptr<CommercialValuationEntry>& entry : statement.valuationEntries) {
        // A valuation entry is tied to its financial statement through workPackage, which is
        // compared with the statement's id, whereas lines use financialStatementId.
        if (entry->workPackage == id) {
            view.valuationEntries.push_back(entry);
        }
    }
    view.provisionalSums = linesOfStatement(statement.provisionalSums, id);
    view.variations = linesOfStatement(statement.variations, id);
    return view;
}

QString commercialStatementLabel(const CommercialStatement& statement) {
    // A view narrowed to one statement is labelled with that statement's name. None, several, or a
    // single one with a blank name gives the combined label.
    if (statement.financialStatements.size() == 1) {
        const QString name = statement.financialStatements.front()->name.trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QStringLiteral("Combined project");
}

} // namespace corvane::commercial
