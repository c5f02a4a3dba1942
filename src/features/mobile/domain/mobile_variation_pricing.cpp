/*
 * Turns one variation of a stored statement into editable cost rows and markup fields, then turns
 * the edited values back into a stored line. beginMobilePricingLoad finds or creates the line and
 * splits its breakdown into rows and markups, and finishMobilePricingLoad fills what is still
 * empty, so they run in that order. The caller keeps the edited state and passes it to
 * buildMobilePricedStatement, which validates it and returns a new line and statement. Amounts
 * stay text until a total or a check needs a number. Markups are percentages in the fields but
 * fractions in stored entries.
 */
#include "features/mobile/domain/mobile_variation_pricing.h"

#include "core/text/number_text.h"
#include "features/mobile/domain/mobile_variations.h"
#include "features/mobile/domain/mobile_values.h"

#include <QRegularExpression>
#include <QUuid>

#include <cmath>

namespace corvane::mobile {
namespace {

QString pricingText(const Json& value) {
    return looseText(value).value_or(QString());
}

std::optional<double> readPlainDecimal(const QString& text) {
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return trimmed.toDouble();
}

QString withoutMoneyMarks(QString text) {
    text.remove(QChar(u'£'));
    text.remove(QChar(u','));
    static const QRegularExpression space(QStringLiteral(R"(\s)"));
    text.remove(space);
    return text;
}

// Null counts as an empty list, so a statement without the member still loads. Anything else that
// is not an array, or an element that is not an object, throws, which lets callers read members of
// each element without checking its kind.
Json objectElements(const Json& list) {
    Json copied = Json::array();
    if (list.is_null()) {
        return copied;
    }
    if (!list.is_array()) {
        throw std::runtime_error("a list of the statement is not a list");
    }
    for (const Json& element : list) {
        if (!element.is_object()) {
            throw std::runtime_error("an element of the statement is not an object");
        }
        copied.push_back(element);
    }
    return copied;
}

// A journal that is not an array is replaced by an empty one, because the save appends to the
// result with push_back.
Json journalOf(const Json& line) {
    const Json& journal = json::member(line, "communication_journal");
    return journal.is_array() ? journal : Json::array();
}

// The contains test comes first because operator[] on a const Json must not be given a missing
// key. The null result keeps the key present in the snapshot a revision stores.
Json valueOrNull(const Json& line, const char* key) {
    return line.contains(key) ? line[key] : Json(nullptr);
}

} // namespace

// These texts are at once the row categories, the keys of the markup map and the tail of stored
// markup ids. Changing one cuts saved entries off from their section. The order also sets the
// order of the markup entries on save.
const QStringList& mobilePricingSections() {
    static const QStringList sections{
        QStringLiteral("Labour"),  QStringLiteral("Materials"),
        QStringLiteral("Plant"),   QStringLiteral("Subcontractors / Consultants"),
        QStringLiteral("Prelims"), QStringLiteral("Other")};
    return sections;
}

// Only commas are dropped here, so "1,250" reads as 1250 while "1 250" gives none. Blanks at the
// ends are trimmed by readPlainDecimal.
std::optional<double> readPricingQuantity(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QChar(u','));
    return readPlainDecimal(cleaned);
}

std::optional<double> readPricingMoney(const QString& text) {
    return readPlainDecimal(withoutMoneyMarks(text));
}

std::optional<double> readPricingMarkup(const QString& text) {
    return readPlainDecimal(text);
}

// The "row-" start also keeps a generated id from looking like a "mobile-markup:" entry when the
// line is loaded again.
QString newMobilePriceRowId() {
    return QStringLiteral("row-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A member that yields no text leaves the field's default, so an entry with just a rate becomes a
// Labour row of quantity "1" and unit "item". The fresh id is set before the stored one is taken,
// so a row without a stored id still gets one.
MobilePriceRow MobilePriceRow::fromJson(const Json& entry) {
    MobilePriceRow row;
    const auto take = [&entry](const char* key, QString& field) {
        if (const std::optional<QString> text = looseText(json::member(entry, key))) {
            field = *text;
        }
    };
    row.id = newMobilePriceRowId();
    take("id", row.id);
    take("category", row.category);
    take("description", row.description);
    take("quantity", row.quantity);
    take("unit", row.unit);
    take("rate", row.rate);
    return row;
}

// Quantity and rate are written as typed apart from the trimming, so "£1,200" keeps its marks in
// the statement and price() strips them whenever it is read.
Json MobilePriceRow::json() const {
    return Json{{"id", id.toStdString()},
                {"category", category.toStdString()},
                {"description", description.trimmed().toStdString()},
                {"quantity", quantity.trimmed().toStdString()},
                {"unit", unit.trimmed().toStdString()},
                {"rate", rate.trimmed().toStdString()}};
}

// Categories are matched exactly. A row whose category is none of the listed sections still counts
// in mobilePricingCost but is in no section's cost, and so earns no markup.
double mobilePricingSectionCost(const QList<MobilePriceRow>& rows, const QString& section) {
    double sum = 0;
    for (const MobilePriceRow& row : rows) {
        if (row.category == section) {
            sum += row.total();
        }
    }
    return sum;
}

// A section costing 200 with the field "10" gives 200 * 10 / 100 = 20. A missing, blank or
// unreadable field counts as 0 here, which is why the save checks the typed texts separately.
double mobilePricingSectionMarkup(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups,
                                  const QString& section) {
    return mobilePricingSectionCost(rows, section) * readPricingMarkup(markups.value(section)).value_or(0) /
           100;
}

double mobilePricingCost(const QList<MobilePriceRow>& rows) {
    double sum = 0;
    for (const MobilePriceRow& row : rows) {
        sum += row.total();
    }
    return sum;
}

double mobilePricingMarkup(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups) {
    double sum = 0;
    for (const QString& section : mobilePricingSections()) {
        sum += mobilePricingSectionMarkup(rows, markups, section);
    }
    return sum;
}

// The zero test avoids dividing by zero when nothing is priced yet. A cost of 250 with a markup of
// 25 gives 10.0.
QString mobilePricingMarkupShare(double cost, double markup) {
    return cost == 0 ? QStringLiteral("0.0") : text::fixedDecimalText(markup / cost * 100, 1);
}

// The finite and 1e15 tests come before the cast because converting a double outside the range of
// qint64 is undefined. Within the limit 12.0 prints as "12"; everything else goes through
// decimalText.
QString mobilePricingNumberText(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) {
        return QString::number(qint64(value));
    }
    return text::decimalText(value);
}

QString mobilePricingMoney(double value) {
    return text::fixedDecimalText(value, 2);
}

// The first section given a readable markup becomes the lead, and its text is offered to every
// section not yet touched. Typing "1" and then "10" under Labour returns the untouched sections
// both times. An edit under Plant meanwhile returns nothing and takes Plant out of later copies.
QStringList MobileMarkupCopying::changed(const QString& section, const QString& text) {
    // The section is marked before any early return, so a field the user has changed, even to
    // blank or unreadable text, is never overwritten by the lead.
    touched.insert(section);
    // An empty lead differs from every section, so once linked is set without a lead no change is
    // copied at all. A load that found stored markups relies on this.
    if (linked && lead != section) {
        return {};
    }
    if (!readPricingMarkup(text)) {
        return {};
    }
    if (!lead) {
        lead = section;
    }
    linked = true;
    QStringList followers;
    for (const QString& other : mobilePricingSections()) {
        if (!touched.contains(other)) {
            followers << other;
        }
    }
    return followers;
}

// This reverses the percent / 100 that mobileMarkupEntries stores: a rate of 0.125 is shown as
// 12.5.
QString mobileMarkupFieldText(double rate) {
    // Binary fractions: 0.07 × 100 is 7.000000000000001 before rounding.
    const double percent = std::round(rate * 100 * 1e9) / 1e9;
    return text::decimalText(percent);
}

// The result takes one of three forms: a stop text alone, a stop text with locked set, or a filled
// load. The statement and row are assigned last, so a stopped load carries neither. The line is
// edited as a copy and the document itself stays as it was.
MobilePricingLoad beginMobilePricingLoad(const Json& document, const MobilePricingInputs& inputs,
                                         bool revising, qint64 nowMicros) {
    if (!document.is_object()) {
        throw std::runtime_error("the statement is not a document");
    }
    MobilePricingLoad load;
    const Json variations = objectElements(json::member(document, "variations"));
    const int position =
        mobileVariationRowIndex(variations, inputs.statementIndex, inputs.title, inputs.sourceActionId);
    Json row;
    if (position >= 0) {
        row = variations[std::size_t(position)];
        // A line found by its index and title may not yet name its site record. Filling the link
        // in here means the next save stores it, and later lookups can find the line by that id.
        if (!inputs.sourceActionId.isEmpty() &&
            pricingText(json::member(row, "source_action_id")).isEmpty()) {
            row["source_action_id"] = inputs.sourceActionId.toStdString();
        }
    } else if (inputs.statementIndex >= 0) {
        // An index was given but the line there no longer fits, so pricing could land on another
        // variation. With a negative index and no match, the load goes on and a new line is made
        // below.
        load.stop =
            QStringLiteral("The variation has changed. Reopen it from the latest list before pricing.");
        return load;
    }
    // A client status that is not blank outranks the internal one, so a blank client_status with
    // status "Agreed" locks the line while client_status "Pending" does not. Revising skips the
    // test, since that is the way past a recorded decision.
    if (!revising && position >= 0) {
        const std::optional<QString> client = looseText(json::member(row, "client_status"));
        const QString decision =
            (client && !client->trimmed().isEmpty() ? *client : pricingText(json::member(row, "status")))
                .toLower();
        if (decision == u"approved" || decision == u"agreed" || decision == u"not required") {
            load.locked = true;
            load.stop =
                QStringLiteral("This variation has a recorded decision. Revise its pricing to prepare a new "
                               "submission. The previous price and decision will remain in its history.");
            return load;
        }
    }
    // The time passed in serves as the id of the new line. The save finds no element with that id
    // and therefore appends the line instead of replacing one.
    if (position < 0) {
        row = Json{{"id", nowMicros},
                   {"item", inputs.reference.toStdString()},
                   {"description", inputs.title.toStdString()},
                   {"source_action_id", inputs.sourceActionId.toStdString()},
                   {"bq_ref", inputs.reference.toStdString()},
                   {"financial_statement_id", inputs.financialStatementId.toStdString()},
                   {"quantity", "1"},
                   {"unit", "item"},
                   {"status", "Pending"}};
    }
    // The stamp is set by a save that shares the breakdown and is blanked by a revising save. A
    // line created just above has none and passes.
    if (!revising && !pricingText(json::member(row, "breakdown_issued_at")).isEmpty()) {
        load.locked = true;
        load.stop = QStringLiteral(
            "This pricing has already been issued. Revise it to prepare a new submission while "
            "retaining the previous issue in its history.");
        return load;
    }
    // A line tied to no financial statement takes the id of the first one listed. If there is no
    // usable first entry, the id stays blank.
    const Json& statements = json::member(document, "financial_statements");
    if (pricingText(json::member(row, "financial_statement_id")).isEmpty() && statements.is_array() &&
        !statements.empty() && statements.front().is_object()) {
        row["financial_statement_id"] = pricingText(json::member(statements.front(), "id")).toStdString();
    }
    for (const Json& entry : objectElements(json::member(row, "breakdown_items"))) {
        const QString id = pricingText(json::member(entry, "id"));
        static const QString markupPrefix = QStringLiteral("mobile-markup:");
        // Markups are stored among the cost lines and told apart by this id prefix. They must not
        // become rows: their amount would count as cost, and the save would add the markup again
        // on top.
        if (id.startsWith(markupPrefix)) {
            const QString section = id.mid(markupPrefix.size());
            if (mobilePricingSections().contains(section)) {
                const Json& rate = json::member(entry, "rate");
                const double value =
                    rate.is_number() ? rate.get<double>() : readPlainDecimal(pricingText(rate)).value_or(0);
                // The stored rate is a fraction, so 0.15 fills the field with fifteen per cent. A
                // rate that cannot be read counts as 0.
                load.markups[section] = mobileMarkupFieldText(value);
                // Marking the section and linking without a lead switches copying off for this
                // sheet, so editing one stored percentage leaves the others alone.
                load.copying.touched.insert(section);
                load.copying.linked = true;
            }
            continue;
        }
        MobilePriceRow priced = MobilePriceRow::fromJson(entry);
        // These two category names are not among the sections. Without the renaming, such rows
        // would be missing from the section totals and their markup.
        if (priced.category == u"Subcontractors") {
            priced.category = QStringLiteral("Subcontractors / Consultants");
        } else if (priced.category == u"Overheads & Profit") {
            priced.category = QStringLiteral("Other");
        }
        load.rows << priced;
    }
    // With no itemised rows, the single amounts on the line are used instead. A breakdown_labour
    // of "500" becomes a Labour row with the default quantity "1", so its total is 500. Blank
    // amounts make no row.
    if (load.rows.isEmpty()) {
        struct Older {
            const char* key;
            const char* section;
            const char* description;
        };
        static const Older older[] = {
            {"breakdown_labour", "Labour", "Labour"},
            {"breakdown_materials", "Materials", "Materials"},
            {"breakdown_plant", "Plant", "Plant"},
            {"breakdown_subcontractors", "Subcontractors / Consultants", "Subcontractors"},
            {"breakdown_overheads_profit", "Other", "Overheads & Profit"},
            {"breakdown_other", "Other", "Other"},
        };
        for (const Older& amount : older) {
            const QString value = pricingText(json::member(row, amount.key));
            if (value.isEmpty()) {
                continue;
            }
            MobilePriceRow priced;
            priced.id = newMobilePriceRowId();
            priced.category = QString::fromUtf8(amount.section);
            priced.description = QString::fromUtf8(amount.description);
            priced.rate = value;
            load.rows << priced;
        }
    }
    load.siteRecordId =
        row.contains("source_action_id") ? pricingText(row["source_action_id"]) : inputs.sourceActionId;
    load.statement = document;
    load.row = row;
    return load;
}

// Estimate lines are used only if the line gave no rows, so they never mix with pricing already
// stored.
void finishMobilePricingLoad(MobilePricingLoad& load, const std::optional<Json>& estimateLines,
                             bool revising) {
    if (load.rows.isEmpty() && estimateLines) {
        for (const Json& entry : json::array(*estimateLines)) {
            load.rows << MobilePriceRow::fromJson(entry);
        }
    }
    // The sheet has at least one row to edit. Its rate is blank, which mobilePricingInputRefusal
    // rejects until the user fills it in.
    if (load.rows.isEmpty()) {
        MobilePriceRow empty;
        empty.id = newMobilePriceRowId();
        load.rows << empty;
    }
    for (const char* key : {"bq_ref", "quantity", "unit", "rate", "omit"}) {
        load.lineFields[QString::fromLatin1(key)] = pricingText(json::member(load.row, key));
    }
    // Just these three exact texts are carried over; any other stored status leaves load.status
    // unset. When revising it also stays unset, so the old status does not carry into the new
    // submission.
    if (!revising) {
        const Json& stored = json::member(load.row, "status");
        const QString status = stored.is_string() ? pricingText(stored) : QString();
        if (status == u"Pending" || status == u"Client review" || status == u"Not required") {
            load.status = status;
        }
    }
}

std::optional<QString> mobilePricingInputRefusal(const QString& description,
                                                 const QList<MobilePriceRow>& rows) {
    if (description.trimmed().isEmpty()) {
        return QStringLiteral("Enter a variation description.");
    }
    const QString lines = QStringLiteral("Enter a description, valid quantity and rate for each line.");
    if (rows.isEmpty()) {
        return lines;
    }
    // A blank rate reads as none and is refused, whereas "0" is accepted. Every faulty row gives
    // the same text, so the check ends at the first.
    for (const MobilePriceRow& row : rows) {
        const std::optional<double> qty = row.qty();
        const std::optional<double> price = row.price();
        if (row.description.trimmed().isEmpty() || !qty || !price || *qty < 0 || *price < 0) {
            return lines;
        }
    }
    return std::nullopt;
}

// Quantity holds the section's cost and rate the fraction, so their product is the markup: a cost
// of 200 at "10" is stored as 200.00 and 0.1, giving 20. Sections without a positive cost and a
// positive percentage get no entry.
Json mobileMarkupEntries(const QList<MobilePriceRow>& rows, const QMap<QString, QString>& markups) {
    Json entries = Json::array();
    for (const QString& section : mobilePricingSections()) {
        const double cost = mobilePricingSectionCost(rows, section);
        const double percent = readPricingMarkup(markups.value(section)).value_or(0);
        if (!(cost > 0 && percent > 0)) {
            continue;
        }
        entries.push_back(Json{{"id", (QStringLiteral("mobile-markup:") + section).toStdString()},
                               {"category", "Overheads & Profit"},
                               {"description", (section + QStringLiteral(" markup (") +
                                                markups.value(section) + QStringLiteral("%)"))
                                                   .toStdString()},
                               {"quantity", mobilePricingMoney(cost).toStdString()},
                               {"unit", "cost"},
                               {"rate", text::decimalText(percent / 100).toStdString()}});
    }
    return entries;
}

// Works on copies, so when a refusal is thrown the caller's save data is unchanged and can be
// corrected and tried again.
MobilePricedStatement buildMobilePricedStatement(const MobilePricingSave& save) {
    Json line = save.row;
    // The totals treat an unreadable markup as 0, so text such as "10%" has to be refused here or
    // it would silently price the section without markup. A blank field simply means none.
    for (const QString& section : mobilePricingSections()) {
        const QString typed = save.markups.value(section);
        if (typed.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<double> percent = readPricingMarkup(typed);
        if (!percent || *percent < 0) {
            throw MobilePricingRefusal("Enter a valid non-negative markup percentage.");
        }
    }
    Json items = Json::array();
    for (const MobilePriceRow& row : save.rows) {
        items.push_back(row.json());
    }
    for (const Json& entry : mobileMarkupEntries(save.rows, save.markups)) {
        items.push_back(entry);
    }
    // This sum becomes the line's "add" value: rows of 200 with a 10 per cent markup store
    // "220.00".
    const double total = mobilePricingCost(save.rows) + mobilePricingMarkup(save.rows, save.markups);
    const QString omitText = save.lineFields.value(QStringLiteral("omit")).trimmed();
    double omit = 0;
    if (!omitText.isEmpty()) {
        const std::optional<double> read = readPricingMoney(omitText);
        if (!read || !std::isfinite(*read) || *read < 0) {
            throw MobilePricingRefusal("Enter a valid, non-negative Omit amount.");
        }
        omit = *read;
    }
    if (!std::isfinite(total)) {
        throw MobilePricingRefusal("Enter a valid, non-negative Omit amount.");
    }
    Json journal = journalOf(line);
    const std::string at = save.saveTimeUtc.toStdString();
    const std::string responder = save.responder.toStdString();
    // The snapshot must be taken before the client fields are blanked and before the description,
    // amounts and status are overwritten further down. Keys the line lacks are recorded as null.
    if (save.revising) {
        Json previous = Json::object();
        for (const char* key : {"description", "add", "omit", "status", "client_status", "client_responder",
                                "client_responded_at", "client_comment"}) {
            previous[key] = valueOrNull(line, key);
        }
        journal.push_back(
            Json{{"role", "contractor"},
                 {"status", "Pricing revised"},
                 {"comment", "Previous pricing and client decision retained before mobile revision."},
                 {"responder", responder},
                 {"created_at", at},
                 {"previous_revision", previous}});
        // Blanking the client status and the issue stamp stops the earlier decision and issue from
        // locking the next load.
        for (const char* key : {"client_status", "client_responder", "client_signature",
                                "client_responded_at", "client_comment", "breakdown_issued_at"}) {
            line[key] = "";
        }
    }
    line["breakdown_items"] = items;
    line["description"] = save.description.trimmed().toStdString();
    line["contractor_reviewed_at"] = at;
    line["status"] = save.status.toStdString();
    line["add"] = mobilePricingMoney(total).toStdString();
    line["contractor_updated_at"] = at;
    for (const char* key : {"bq_ref", "quantity", "unit", "rate", "omit"}) {
        const QString name = QString::fromLatin1(key);
        const QString text = save.lineFields.value(name).trimmed();
        const bool numeric = name == u"quantity" || name == u"rate" || name == u"omit";
        // Blank numbers are allowed and stored blank; text that is present must read as a finite
        // number. Quantity and rate are checked without their marks but stored as typed.
        if (numeric && !text.isEmpty()) {
            const std::optional<double> read = readPlainDecimal(withoutMoneyMarks(text));
            if (!read || !std::isfinite(*read)) {
                throw MobilePricingRefusal("Enter valid Financial Statement numbers.");
            }
        }
        // Omit is left out of this copy because it is written below as formatted money, so a blank
        // Omit is stored as "0.00".
        if (name != u"omit") {
            line[key] = text.toStdString();
        }
    }
    line["omit"] = mobilePricingMoney(omit).toStdString();
    // Sharing overrides the status set above. The issue stamp needs both share and
    // includeBreakdown, and it is what makes later loads ask for a revision.
    if (save.share) {
        line["status"] = "Client review";
        if (save.includeBreakdown) {
            line["breakdown_issued_at"] = at;
        }
    }
    journal.push_back(Json{{"role", "contractor"},
                           {"status", save.share ? std::string("Client review") : save.status.toStdString()},
                           {"comment", save.share ? "Variation submitted from mobile for approval."
                                                  : "Internal pricing updated from mobile."},
                           {"responder", responder},
                           {"created_at", at}});
    line["communication_journal"] = journal;

    // Ids are compared as text, so a numeric id and the same digits in a string match. The first
    // match is replaced in its place, which keeps the order of the list; without a match the line
    // goes to the end.
    Json variations = objectElements(json::member(save.statement, "variations"));
    const QString id = pricingText(json::member(line, "id"));
    bool placed = false;
    for (Json& element : variations) {
        if (pricingText(json::member(element, "id")) == id) {
            element = line;
            placed = true;
            break;
        }
    }
    if (!placed) {
        variations.push_back(line);
    }
    // Starting from the whole statement keeps its other members; just the variations list is
    // exchanged.
    Json statement = save.statement;
    statement["variations"] = variations;
    return {line, statement};
}

actions::ProjectActionItem pricedMobileVariationSource(actions::ProjectActionItem record,
                                                       const QString& description, const QString& item) {
    record.title = description;
    record.linkedCommercialReference = QStringLiteral("Variation item ") + item;
    return record;
}

// The value is the client's total as money, so 220 appears as "£220.00". An empty part still takes
// its own line.
QString mobilePricingShareText(const QString& shareName, const QString& description, double clientValue,
                               const QString& link) {
    return QStringList{shareName, description.trimmed(),
                       QStringLiteral("£") + mobilePricingMoney(clientValue), link}
        .join(QChar(u'\n'));
}

} // namespace corvane::mobile
