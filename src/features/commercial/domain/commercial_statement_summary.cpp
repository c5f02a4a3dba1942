/*
 * Condenses a project and its stored statement document into a CommercialStatementSummary, working
 * directly on the JSON. fromProjectAndJson drives it: it derives the contract sum from the named
 * statements, then the movements from the line figures, the valuations, the client's submissions
 * and the cost figures. The cost figures all come from one selection made by
 * selectedAuthoritativeCvrRecords, so sections, forecast and update time describe the same
 * records. Unreadable amounts mostly count as zero, while an empty optional marks a figure that
 * cannot be given. forecastProfit and forecastMarginPercent are computed on demand from the filled
 * summary.
 */
#include "features/commercial/domain/commercial_statement_summary.h"

#include "core/money/money_fraction.h"
#include "features/commercial/domain/project_financial_statement.h"
#include "features/commercial/domain/statement_document_readers.h"
#include "features/commercial/domain/statement_figures.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane::commercial {
namespace {

using document::trimmedText;

// Without a document the lookup yields a null value, so callers treat it like a document that
// lacks the key. That null is static because a reference to it is returned.
const Json& member(const std::optional<Json>& document, const char* key) {
    static const Json none;
    return document ? json::member(*document, key) : none;
}

// An item without an id belongs to the only statement there is. With two or more statements it
// belongs to none of them: it still counts in the project's totals but in no named summary, so the
// named summaries need not add up to those totals.
bool belongsTo(const Json& item, const char* key, const ProjectFinancialStatement& statement,
               size_t statementCount) {
    const QString id = trimmedText(item, key);
    return id == statement.id || (id.isEmpty() && statementCount == 1);
}

CommercialNamedStatementSummary namedStatementSummary(const ProjectFinancialStatement& statement,
                                                      size_t statementCount,
                                                      const std::vector<Json>& provisionalSums,
                                                      const std::vector<Json>& variations,
                                                      const Json& valuationEntries) {
    std::vector<LineFigures> lines;
    for (const std::vector<Json>* section : {&provisionalSums, &variations}) {
        for (const Json& line : *section) {
            if (belongsTo(line, "financial_statement_id", statement, statementCount)) {
                lines.push_back(document::lineFigures(line));
            }
        }
    }
    Money valued;
    for (const Json& entry : document::lines(valuationEntries)) {
        if (belongsTo(entry, "work_package", statement, statementCount)) {
            // An entry whose value cannot be read adds nothing instead of spoiling the sum.
            valued += document::optionalNumber(json::member(entry, "value")).value_or(Money());
        }
    }
    return {statement.id,           statement.name, statement.authorisedMoney(), approvedMovement(lines),
            pendingMovement(lines), valued};
}

// Gathers lines answered by one responder within the same clock minute into one submission. Lines
// without a readable response time are left out, and the result runs from newest to oldest.
std::vector<CommercialClientSubmissionSummary> clientSubmissionSummaries(const std::vector<Json>& lines) {
    // One submission being gathered. Time and title come from the first line that opened the
    // group; the count and the distinct statuses grow with each further line.
    struct Group {
        DateTime respondedAt;
        QString responder;
        QString title;
        int lineCount = 0;
        QSet<QString> statuses;
    };
    std::vector<Group> groups;
    // Maps a group key to a position in `groups`. Positions stay valid while the vector grows,
    // which pointers to its elements would not.
    QHash<QString, size_t> groupIndex;
    for (const Json& line : lines) {
        const std::optional<QString> respondedText =
            document::valueText(json::member(line, "client_responded_at"));
        const std::optional<DateTime> respondedAt =
            respondedText ? DateTime::parse(*respondedText) : std::nullopt;
        if (!respondedAt) {
            continue;
        }
        const QString responder = document::responder(line);
        const qint64 micros = respondedAt->microsecondsSinceEpoch();
        // Rounds down to the whole minute. Integer division rounds towards zero, so a time before
        // the epoch with a remainder needs one less: -30,000,000 divides to 0 and becomes -1,
        // while 90,000,000 gives 1. Minutes are fixed slots, so answers one second apart can still
        // fall into two groups.
        const qint64 minute = micros / 60'000'000 - (micros % 60'000'000 < 0 ? 1 : 0);
        // The line break keeps the parts apart: without it, minute 1 with responder "2A" and
        // minute 12 with responder "A" would share a key.
        const QString key = QString::number(minute) + u'\n' + responder;
        auto found = groupIndex.constFind(key);
        if (found == groupIndex.constEnd()) {
            QString title = trimmedText(line, "item");
            if (title.isEmpty()) {
                title = trimmedText(line, "description");
            }
            // The size before the push_back below is the index the new group will have, so these
            // two steps must keep their order.
            found = groupIndex.insert(key, groups.size());
            groups.push_back(
                {*respondedAt, responder, title.isEmpty() ? QStringLiteral("Commercial review") : title});
        }
        // Taken after any push_back, which may move the groups. The line that opened a group is
        // counted here as well, since a new group starts at 0.
        Group& group = groups[*found];
        ++group.lineCount;
        const QString status = document::commercialClientStatus(line);
        // A blank status is not collected, so a group of one answered and one blank status still
        // shows the answered one.
        if (!status.isEmpty()) {
            group.statuses.insert(status);
        }
    }
    std::vector<CommercialClientSubmissionSummary> summaries;
    for (const Group& group : groups) {
        // A single line shows its own title, three lines show "Commercial review (3 items)". The
        // status is named only when the group has exactly one distinct status; none or several
        // read "Client response".
        summaries.push_back({
            group.lineCount == 1 ? group.title
                                 : QStringLiteral("Commercial review (%1 items)").arg(group.lineCount),
            group.statuses.size() == 1 ? *group.statuses.begin() : QStringLiteral("Client response"),
            group.responder,
            group.respondedAt,
        });
    }
    // The stable sort keeps submissions with equal times in the order in which their first lines
    // appear.
    std::stable_sort(summaries.begin(), summaries.end(),
                     [](const auto& a, const auto& b) { return a.respondedAt > b.respondedAt; });
    return summaries;
}

std::optional<DateTime> isoDate(const Json& record, const char* key) {
    const std::optional<QString> text = document::valueText(json::member(record, key));
    return text ? DateTime::parse(*text) : std::nullopt;
}

// The first of the three dates that can be read decides, not the latest of them: a readable
// "updated_at" wins even when "closed_at" is later, and an unreadable one passes the choice on.
std::optional<DateTime> cvrRecordSortDate(const Json& record) {
    for (const char* key : {"updated_at", "closed_at", "period_ending"}) {
        if (std::optional<DateTime> date = isoDate(record, key)) {
            return date;
        }
    }
    return std::nullopt;
}

// A dated record beats an undated one, and an undated candidate never wins. Equal dates leave the
// held record in place.
bool isLaterCvrRecord(const Json& candidate, const Json& held) {
    const std::optional<DateTime> candidateDate = cvrRecordSortDate(candidate);
    const std::optional<DateTime> heldDate = cvrRecordSortDate(held);
    return candidateDate && (!heldDate || *candidateDate > *heldDate);
}

// `records` must not be empty, since the search starts from its first element. On equal dates, or
// with no dates at all, the record earliest in the list is returned.
const Json& latestCvrRecord(const std::vector<const Json*>& records) {
    const Json* latest = records.front();
    for (const Json* record : records) {
        if (isLaterCvrRecord(*record, *latest)) {
            latest = record;
        }
    }
    return *latest;
}

// Any text that is not blank closes the record, even if it is not a readable date;
// cvrRecordSortDate, by contrast, needs one it can parse.
bool isClosedCvrRecord(const Json& record) {
    return !trimmedText(record, "closed_at").isEmpty();
}

// A record without the key compares unequal, because an empty optional never equals a text.
bool isCombinedCvrRecord(const Json& record) {
    return document::valueText(json::member(record, "financial_statement_id")) ==
           QStringLiteral("combined-project");
}

// The section a line is filed under: its custom section when it names one, else its standard
// section. activeCvrLines looks this key up among the ids of the record's sections.
QString cvrSectionKey(const Json& line) {
    const QString custom = trimmedText(line, "custom_section_id");
    return custom.isEmpty() ? trimmedText(line, "section") : custom;
}

// Lines count only while their section is still listed in the record. If the sections hold only
// "materials", a line under "plant" is dropped; an empty section list drops every line, while a
// record with no section list keeps them all.
std::vector<Json> activeCvrLines(const Json& record) {
    const Json& lines = json::member(record, "lines");
    if (!lines.is_array()) {
        return {};
    }
    const Json& sections = json::member(record, "sections");
    if (!sections.is_array()) {
        return document::lines(lines);
    }
    QSet<QString> sectionIds;
    for (const Json& section : document::lines(sections)) {
        const QString id = trimmedText(section, "id");
        if (!id.isEmpty()) {
            sectionIds.insert(id);
        }
    }
    std::vector<Json> active;
    // document::lines hands back its own list, so moving lines out of it leaves the record
    // unchanged.
    for (Json& line : document::lines(lines)) {
        if (sectionIds.contains(cvrSectionKey(line))) {
            active.push_back(std::move(line));
        }
    }
    return active;
}

// A cost amount of a line: the pence twin over 100 when it reads, else the pounds, else 0.
Money cvrAmount(const Json& line, const char* key) {
    const std::string penceKey = std::string(key) + "_pence";
    // A pence value of 12345 gives 123.45. A pence value of 0 also counts as read, so it wins over
    // whatever the pounds key holds.
    if (const std::optional<Money> pence = document::optionalNumber(json::member(line, penceKey))) {
        return MoneyFraction(*pence).dividedBy(100).rounded().value_or(Money());
    }
    return document::optionalNumber(json::member(line, key)).value_or(Money());
}

struct CvrLineCost {
    Money actual;
    Money forecastFinal;
};

// The forecast is the larger of the committed cost and the estimate (actual, accrued and still to
// complete). With 40, 10 and 30 the estimate is 80: a commitment of 100 makes the forecast 100,
// one of 60 leaves it at 80.
CvrLineCost cvrLineCost(const Json& line) {
    const Money actual = cvrAmount(line, "actual_cost");
    const Money committed = cvrAmount(line, "committed_cost");
    const Money estimate = actual + cvrAmount(line, "accrued_cost") + cvrAmount(line, "forecast_to_complete");
    return {actual, estimate > committed ? estimate : committed};
}

QString defaultCvrSectionName(const QString& section) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("provisionalSums"), QStringLiteral("Provisional Sums")},
        {QStringLiteral("preliminaries"), QStringLiteral("Preliminaries")},
        {QStringLiteral("subcontractors"), QStringLiteral("Subcontractors")},
        {QStringLiteral("materials"), QStringLiteral("Materials")},
        {QStringLiteral("plant"), QStringLiteral("Plant")},
        {QStringLiteral("labour"), QStringLiteral("Labour")},
        {QStringLiteral("contingency"), QStringLiteral("Contingency")},
    };
    // A blank section gets a name of its own, while an unlisted one is shown under its stored key.
    // The result is therefore never empty.
    if (section.isEmpty()) {
        return QStringLiteral("Other costs");
    }
    return names.value(section, section);
}

// No records gives no forecast, but records without active lines give a forecast of 0.
// forecastProfit depends on the difference: the first has no profit figure, the second counts the
// whole income as profit.
std::optional<Money> summaryCvrForecastCost(const std::vector<Json>& records) {
    if (records.empty()) {
        return std::nullopt;
    }
    Money total;
    for (const Json& record : records) {
        for (const Json& line : activeCvrLines(record)) {
            total += cvrLineCost(line).forecastFinal;
        }
    }
    return total;
}

// Adds up the active lines of all given records per section. Sections are matched by name, not by
// id, so equally named sections of different records become one row, placed where the name first
// appears.
std::vector<CommercialCvrSectionSummary> cvrSectionSummaries(const std::vector<Json>& records) {
    std::vector<CommercialCvrSectionSummary> summaries;
    QHash<QString, size_t> byKey;
    for (const Json& record : records) {
        // Built afresh for each record, because an id is resolved only against the sections of its
        // own record.
        QHash<QString, QString> sectionNames;
        for (const Json& section : document::lines(json::member(record, "sections"))) {
            const QString id = trimmedText(section, "id");
            const QString name = trimmedText(section, "name");
            if (!id.isEmpty() && !name.isEmpty()) {
                sectionNames.insert(id, name);
            }
        }
        for (const Json& line : activeCvrLines(record)) {
            const QString sectionId = cvrSectionKey(line);
            // The name given in the record wins. A line whose section has no name there falls back
            // to the standard name of its "section" text, even if its key is a custom section id.
            const QString sectionName =
                sectionNames.value(sectionId, defaultCvrSectionName(trimmedText(line, "section")));
            // "Materials" and "materials" share a row; the id and the spelling shown are those of
            // the first line met.
            const QString key = sectionName.trimmed().toLower();
            if (key.isEmpty()) {
                continue;
            }
            auto found = byKey.constFind(key);
            if (found == byKey.constEnd()) {
                found = byKey.insert(key, summaries.size());
                summaries.push_back({sectionId, sectionName});
            }
            CommercialCvrSectionSummary& summary = summaries[*found];
            const CvrLineCost cost = cvrLineCost(line);
            summary.costsToDate += cost.actual;
            summary.forecastFinalCost += cost.forecastFinal;
            const Money toComplete = cost.forecastFinal - cost.actual;
            // Worked out per line and never below zero: a line with actual 90 and forecast 80 adds
            // 0, not -10. An overspent line thus cannot hide what another still needs, and the
            // total may exceed the section's forecast less its costs to date.
            summary.costToComplete += toComplete.sign() > 0 ? toComplete : Money();
        }
    }
    return summaries;
}

// Looks at "updated_at" alone, without the fallbacks of cvrRecordSortDate, and is empty when no
// record has a readable one.
std::optional<DateTime> summaryCvrUpdatedAt(const std::vector<Json>& records) {
    std::optional<DateTime> latest;
    for (const Json& record : records) {
        const std::optional<DateTime> updated = isoDate(record, "updated_at");
        if (updated && (!latest || *updated > *latest)) {
            latest = updated;
        }
    }
    return latest;
}

std::optional<Money> summaryValuedToDate(const std::vector<CommercialValuationEntrySummary>& entries,
                                         const std::optional<Json>& document) {
    // Any entry at all makes the entries decide, even if they sum to 0; the stored totals below
    // serve only a document without entries.
    if (!entries.empty()) {
        Money total;
        for (const CommercialValuationEntrySummary& entry : entries) {
            total += entry.value;
        }
        return total;
    }
    const Json& invoiced = member(document, "current_valuation_net_invoiced");
    // The older key is used only when the newer one is null or missing. A newer value that is
    // present but unreadable gives no figure.
    return document::optionalNumber(invoiced.is_null() ? member(document, "current_valuation") : invoiced);
}

} // namespace

// Picks the records that stand for the project's costs without counting any cost twice. An open
// combined record stands alone; otherwise each statement contributes one record; closed combined
// records are used only when there are no others. The result holds copies, since the pointers used
// while choosing refer to the local list.
std::vector<Json> selectedAuthoritativeCvrRecords(const std::optional<Json>& document) {
    const std::vector<Json> records = document::lines(member(document, "cvr_records"));
    if (records.empty()) {
        return {};
    }
    std::vector<const Json*> openCombined;
    std::vector<const Json*> combined;
    // Keeps the keys in document order, which iterating over a QHash would not.
    std::vector<QString> groupOrder;
    QHash<QString, std::vector<const Json*>> groups;
    int legacyCount = 0;
    for (const Json& record : records) {
        if (isCombinedCvrRecord(record)) {
            combined.push_back(&record);
            if (!isClosedCvrRecord(record)) {
                openCombined.push_back(&record);
            }
            continue;
        }
        QString key = trimmedText(record, "financial_statement_id");
        if (key.isEmpty()) {
            // Each record without a statement id gets a key of its own, "legacy-0", "legacy-1" and
            // so on, so these records do not compete and all of them are selected.
            key = QStringLiteral("legacy-%1").arg(legacyCount++);
        }
        // Has to run before the groups[key] below, which creates the entry and would make every
        // key look already known.
        if (!groups.contains(key)) {
            groupOrder.push_back(key);
        }
        groups[key].push_back(&record);
    }
    if (!openCombined.empty()) {
        return {latestCvrRecord(openCombined)};
    }
    // Here `combined` cannot be empty: there is at least one record, and each went either into it
    // or into a group.
    if (groupOrder.empty()) {
        return {latestCvrRecord(combined)};
    }
    std::vector<Json> selected;
    for (const QString& key : groupOrder) {
        const std::vector<const Json*>& group = groups[key];
        std::vector<const Json*> open;
        std::copy_if(group.begin(), group.end(), std::back_inserter(open),
                     [](const Json* record) { return !isClosedCvrRecord(*record); });
        // Open records take precedence over closed ones, even over a closed record with a later
        // date. Only a group whose records are all closed yields a closed one.
        selected.push_back(latestCvrRecord(open.empty() ? group : open));
    }
    return selected;
}

CommercialStatementSummary
CommercialStatementSummary::fromProjectAndJson(const projects::Project& project,
                                               const std::optional<Json>& document) {
    // Read before the check for a document, so a project without one still gets a contract sum
    // from whatever statements the project itself yields.
    const std::vector<ProjectFinancialStatement> statements =
        projectFinancialStatementsFromList(project, member(document, "financial_statements"));
    Money contractSum;
    for (const ProjectFinancialStatement& statement : statements) {
        contractSum += statement.authorisedMoney();
    }
    CommercialStatementSummary summary{
        .projectId = project.id,
        .projectName = project.projectName,
        .projectStatus = project.status,
        .contractSum = contractSum,
        .hasStatement = document.has_value(),
    };
    if (!document) {
        return summary;
    }
    const std::vector<Json> provisionalSums = document::lines(member(document, "provisional_sums"));
    const std::vector<Json> variations = document::lines(member(document, "variations"));
    // Provisional sums come first, and clientSubmissionSummaries relies on this order for the
    // title of a group and for submissions with equal times.
    std::vector<Json> allLines = provisionalSums;
    allLines.insert(allLines.end(), variations.begin(), variations.end());
    const std::vector<LineFigures> provisionalFigures = document::lineFigures(provisionalSums);
    const std::vector<LineFigures> variationFigures = document::lineFigures(variations);
    std::vector<LineFigures> allFigures = provisionalFigures;
    allFigures.insert(allFigures.end(), variationFigures.begin(), variationFigures.end());

    const SectionTotals provisionalTotals = SectionTotals::from(provisionalFigures);
    const SectionTotals variationTotals = SectionTotals::from(variationFigures);
    summary.provisionalOmit = provisionalTotals.omit;
    summary.provisionalAdd = provisionalTotals.add;
    summary.variationOmit = variationTotals.omit;
    summary.variationAdd = variationTotals.add;
    // Qualified because the summary's own members of the same names would otherwise hide the two
    // functions.
    summary.approvedMovement = commercial::approvedMovement(allFigures);
    summary.pendingMovement = commercial::pendingMovement(allFigures);

    const Json& valuationEntries = member(document, "valuation_invoice_entries");
    for (const Json& entry : document::lines(valuationEntries)) {
        // An entry with an unreadable value is kept with 0. It still makes the list non-empty, so
        // summaryValuedToDate does not turn to the stored totals.
        summary.valuationEntries.push_back(
            {document::entryDate(json::member(entry, "date")),
             document::optionalNumber(json::member(entry, "value")).value_or(Money())});
    }
    // Must follow the loop above, as it sums the entries just collected.
    summary.valuedToDate = summaryValuedToDate(summary.valuationEntries, document);
    for (const ProjectFinancialStatement& statement : statements) {
        // The number of statements goes along because it decides whether items without a statement
        // id can be assigned.
        summary.namedStatements.push_back(namedStatementSummary(statement, statements.size(), provisionalSums,
                                                                variations, valuationEntries));
    }
    summary.clientSubmissions = clientSubmissionSummaries(allLines);
    const std::vector<Json> records = selectedAuthoritativeCvrRecords(document);
    summary.cvrSections = cvrSectionSummaries(records);
    summary.cvrForecastCost = summaryCvrForecastCost(records);
    summary.cvrUpdatedAt = summaryCvrUpdatedAt(records);
    return summary;
}

// Only approved movement counts as income; pending movement is left out. A contract sum of 1000
// with 50 approved and a forecast cost of 900 gives 150.
std::optional<Money> CommercialStatementSummary::forecastProfit() const {
    if (!cvrForecastCost) {
        return std::nullopt;
    }
    return contractSum + approvedMovement - *cvrForecastCost;
}

std::optional<double> CommercialStatementSummary::forecastMarginPercent() const {
    const Money base = contractSum + approvedMovement;
    const std::optional<Money> profit = forecastProfit();
    // A zero base has no percentage and would divide by zero. With a base of 1050 and a profit of
    // 150 the margin is about 14.3.
    if (!profit || base.isZero()) {
        return std::nullopt;
    }
    // A percentage, not money: the one place the summary leaves exact amounts.
    return profit->toDouble() / base.toDouble() * 100;
}

} // namespace corvane::commercial
