/*
 * Builds a CVR record with its starting values and converts it to and from its stored JSON form.
 * Reading takes each key on its own, so an absent one costs only its own default, and writing
 * mirrors the same keys. Optional values are written only when held, because an absent key reads
 * back as not held; the lists are written even when empty. Small read and write helpers come in
 * pairs for the exclusion sets and the per-line value maps.
 */
#include "features/cvr/domain/cvr_record.h"

#include "core/time/clock.h"
#include "features/cvr/domain/cvr_document_fields.h"

namespace corvane::cvr {
namespace {

// Written into each document; fromJson does not look at it, so reading depends on which keys are
// present and not on the version.
constexpr int kCvrSchemaVersion = 4;

// The set drops repeated keys, so a list that names one key twice is written back with it once.
std::set<QString> readExclusionSet(const Json& json, std::string_view key) {
    std::set<QString> keys;
    for (const Json& element : cvrList(json, key)) {
        keys.insert(cvrText(element));
    }
    return keys;
}

// The set iterates in sorted order, so equal sets give identical arrays whatever order the keys
// were added in.
Json writeExclusionSet(const std::set<QString>& keys) {
    Json list = Json::array();
    for (const QString& key : keys) {
        list.push_back(cvrJsonText(key));
    }
    return list;
}

QMap<QString, double> readValuesByLineId(const Json& value) {
    QMap<QString, double> values;
    if (value.is_object()) {
        for (const auto& [lineId, number] : value.items()) {
            values.insert(QString::fromStdString(lineId), cvrNumber(number));
        }
    }
    return values;
}

Json writeValuesByLineId(const QMap<QString, double>& values) {
    Json object = Json::object();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        object[it.key().toStdString()] = it.value();
    }
    return object;
}

// A missing list and an empty one differ here: without an array the record gets the default
// sections, while an empty array stays empty, and then no line has a section and the totals over
// active lines are 0. Elements that are not objects are skipped.
QList<CvrSectionDefinition> readSections(const Json& value) {
    if (!value.is_array()) {
        return defaultCvrSections();
    }
    QList<CvrSectionDefinition> sections;
    for (const Json& element : value) {
        if (element.is_object()) {
            sections.append(CvrSectionDefinition::fromJson(element));
        }
    }
    return sections;
}

} // namespace

// The margins come from the member initialisers, and closedAt stays unset, which is what makes the
// record open.
CvrRecord CvrRecord::blank(const QString& financialStatementId) {
    CvrRecord record;
    record.financialStatementId = financialStatementId;
    record.periodEnding = Clock::instance().today();
    record.sections = defaultCvrSections();
    return record;
}

CvrRecord CvrRecord::fromJson(const Json& json) {
    CvrRecord record;
    // A record stored without a statement id is taken as the project-wide one.
    record.financialStatementId = cvrOptionalText(json::member(json, "financial_statement_id"))
                                      .value_or(QString::fromUtf16(kCombinedProjectStatementId));
    record.periodEnding = cvrDateOrToday(json::member(json, "period_ending"));
    record.targetMarginPercent = cvrNumber(json::member(json, "target_margin_percent"), 10);
    record.proposedMarginPercent =
        cvrNullableNumber(json::member(json, "proposed_margin_percent")).value_or(15);
    record.excludedProgrammeTrades = readExclusionSet(json, "excluded_programme_trades");
    record.excludedSourceKeys = readExclusionSet(json, "excluded_source_keys");
    record.updatedAt = cvrOptionalTime(json::member(json, "updated_at"));
    record.closedAt = cvrOptionalTime(json::member(json, "closed_at"));
    record.snapshotStatementName = cvrOptionalText(json::member(json, "snapshot_statement_name"));
    record.snapshotCurrentAgreedValue =
        cvrNullableNumber(json::member(json, "snapshot_current_agreed_value"));
    record.snapshotPendingMovement = cvrNullableNumber(json::member(json, "snapshot_pending_movement"));
    record.snapshotApprovedVariationTotal =
        cvrNullableNumber(json::member(json, "snapshot_approved_variation_total"));
    record.snapshotApprovedClientVariationsByLineId =
        readValuesByLineId(json::member(json, "snapshot_approved_client_variations_by_line_id"));
    record.snapshotProgrammeProgressByLineId =
        readValuesByLineId(json::member(json, "snapshot_programme_progress_by_line_id"));
    record.snapshotLabourModel = json::object(json::member(json, "snapshot_labour_model"));
    record.sections = readSections(json::member(json, "sections"));
    record.lines = readCvrObjects<CvrCostLine>(json, "lines");
    record.transfers = readCvrObjects<CvrBudgetTransfer>(json, "transfers");
    record.incomeTransfers = readCvrObjects<CvrIncomeTransfer>(json, "income_transfers");
    record.contraCharges = readCvrObjects<CvrContraCharge>(json, "contra_charges");
    record.risksAndOpportunities = readCvrObjects<CvrRiskOpportunity>(json, "risks_and_opportunities");
    return record;
}

Json CvrRecord::toJson() const {
    Json json = Json::object();
    json["schema_version"] = kCvrSchemaVersion;
    json["financial_statement_id"] = cvrJsonText(financialStatementId);
    json["period_ending"] = cvrJsonText(cvrDateText(periodEnding));
    json["target_margin_percent"] = targetMarginPercent;
    json["proposed_margin_percent"] = proposedMarginPercent;
    json["excluded_programme_trades"] = writeExclusionSet(excludedProgrammeTrades);
    json["excluded_source_keys"] = writeExclusionSet(excludedSourceKeys);
    // A record without a time gets the present moment in the output only; the member stays unset,
    // so two calls can write different times.
    json["updated_at"] = cvrJsonText(cvrTimeText(updatedAt.value_or(Clock::instance().now())));
    if (closedAt) {
        json["closed_at"] = cvrJsonText(cvrTimeText(*closedAt));
    }
    if (snapshotStatementName) {
        json["snapshot_statement_name"] = cvrJsonText(*snapshotStatementName);
    }
    // The test is for presence and not for value, so an agreed value of 0 held at closing is still
    // written.
    if (snapshotCurrentAgreedValue) {
        json["snapshot_current_agreed_value"] = *snapshotCurrentAgreedValue;
    }
    if (snapshotPendingMovement) {
        json["snapshot_pending_movement"] = *snapshotPendingMovement;
    }
    if (snapshotApprovedVariationTotal) {
        json["snapshot_approved_variation_total"] = *snapshotApprovedVariationTotal;
    }
    if (!snapshotApprovedClientVariationsByLineId.isEmpty()) {
        json["snapshot_approved_client_variations_by_line_id"] =
            writeValuesByLineId(snapshotApprovedClientVariationsByLineId);
    }
    if (!snapshotProgrammeProgressByLineId.isEmpty()) {
        json["snapshot_programme_progress_by_line_id"] =
            writeValuesByLineId(snapshotProgrammeProgressByLineId);
    }
    if (snapshotLabourModel.is_object() && !snapshotLabourModel.empty()) {
        json["snapshot_labour_model"] = snapshotLabourModel;
    }
    // Written even when empty: readSections would answer a missing key with the default sections,
    // and headings that had been removed would come back.
    json["sections"] = writeCvrObjects(sections);
    json["lines"] = writeCvrObjects(lines);
    json["transfers"] = writeCvrObjects(transfers);
    json["income_transfers"] = writeCvrObjects(incomeTransfers);
    json["contra_charges"] = writeCvrObjects(contraCharges);
    json["risks_and_opportunities"] = writeCvrObjects(risksAndOpportunities);
    return json;
}

} // namespace corvane::cvr
