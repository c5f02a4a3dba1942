/*
 * Converts logged labour and forecast overrides to and from the JSON stored with the labour model.
 * Writing copies the fields as they are, while reading repairs: missing ids are created, blank
 * names get defaults, and hours and rates are held within limits. A value read and written again
 * can therefore differ from the stored one. Both types share most key names, so a change to a
 * shared key belongs in all four functions.
 */
#include "features/labour/domain/labour_entries.h"

#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_json_fields.h"
#include "features/labour/domain/labour_week.h"

namespace corvane::labour {

namespace {

// An entry stored without an id gets a new one at each read, so that id holds only once the model
// has been saved again.
QString entryIdOrNew(const Json& value) {
    const auto id = readLabourTextForm(json::member(value, "id"));
    return id ? *id : newLabourEntryId();
}

std::string utf8Of(const QString& text) {
    return text.toStdString();
}

} // namespace

Json LabourActualEntry::toJson() const {
    Json out = Json::object();
    out["id"] = utf8Of(id);
    out["statement_id"] = utf8Of(statementId);
    // Dates are stored as week keys, the same form the rest of the model uses to look up weeks.
    out["week_start"] = utf8Of(labourWeekKey(weekStart));
    out["trade_name"] = utf8Of(tradeName);
    out["operative_name"] = utf8Of(operativeName);
    out["hours"] = hours;
    out["hourly_rate"] = hourlyRate;
    // With no role id the key is left out rather than written as null, and reading its absence
    // gives none again. The team sheet key works the same way.
    if (sourceRoleId)
        out["source_role_id"] = utf8Of(*sourceRoleId);
    out["is_agency"] = isAgency;
    out["agency_name"] = utf8Of(agencyName);
    out["notes"] = utf8Of(notes);
    if (teamSheetSourceKey)
        out["team_sheet_source_key"] = utf8Of(*teamSheetSourceKey);
    return out;
}

LabourActualEntry LabourActualEntry::fromJson(const Json& value) {
    LabourActualEntry entry;
    entry.id = entryIdOrNew(value);
    // A missing statement id becomes empty text, so the entry is kept but matches no named
    // statement.
    entry.statementId = readLabourTextForm(json::member(value, "statement_id")).value_or(QStringLiteral(""));
    entry.weekStart = readLabourWeekDate(json::member(value, "week_start"));
    entry.tradeName = readLabourRequiredText(json::member(value, "trade_name"), QStringLiteral("Labour"));
    entry.operativeName = readLabourRequiredText(json::member(value, "operative_name"), QStringLiteral("Not recorded"));
    // Out-of-range numbers are pulled to the nearest limit instead of rejecting the entry: -5
    // hours becomes 0 and 1200 becomes 1000.
    entry.hours = clampLabourDecimal(readLabourDecimal(json::member(value, "hours")), 0, 1000);
    entry.hourlyRate = clampLabourDecimal(readLabourDecimal(json::member(value, "hourly_rate")), 0, 10000);
    entry.sourceRoleId = readLabourOptionalText(json::member(value, "source_role_id"));
    // The type is tested first because get<bool> throws on other types; the text "true" or the
    // number 1 therefore reads as false.
    entry.isAgency = json::member(value, "is_agency").is_boolean() && json::member(value, "is_agency").get<bool>();
    entry.agencyName = readLabourTrimmedText(json::member(value, "agency_name"));
    entry.notes = readLabourTrimmedText(json::member(value, "notes"));
    entry.teamSheetSourceKey = readLabourOptionalText(json::member(value, "team_sheet_source_key"));
    return entry;
}

Json LabourForecastOverride::toJson() const {
    Json out = Json::object();
    out["id"] = utf8Of(id);
    out["statement_id"] = utf8Of(statementId);
    out["week_start"] = utf8Of(labourWeekKey(weekStart));
    out["trade_name"] = utf8Of(tradeName);
    out["quantity"] = quantity;
    // Hours here are for one person, unlike an actual entry's total; the forecast multiplies them
    // by the quantity.
    out["hours_per_person"] = hoursPerPerson;
    out["hourly_rate"] = hourlyRate;
    if (sourceRoleId)
        out["source_role_id"] = utf8Of(*sourceRoleId);
    out["is_agency"] = isAgency;
    out["agency_name"] = utf8Of(agencyName);
    out["notes"] = utf8Of(notes);
    return out;
}

LabourForecastOverride LabourForecastOverride::fromJson(const Json& value) {
    LabourForecastOverride item;
    item.id = entryIdOrNew(value);
    item.statementId = readLabourTextForm(json::member(value, "statement_id")).value_or(QStringLiteral(""));
    item.weekStart = readLabourWeekDate(json::member(value, "week_start"));
    item.tradeName = readLabourRequiredText(json::member(value, "trade_name"), QStringLiteral("Labour"));
    item.quantity = readLabourWhole(json::member(value, "quantity"));
    item.hoursPerPerson = clampLabourDecimal(readLabourDecimal(json::member(value, "hours_per_person")), 0, 1000);
    // Same limits as for an actual entry's rate: 12500 becomes 10000.
    item.hourlyRate = clampLabourDecimal(readLabourDecimal(json::member(value, "hourly_rate")), 0, 10000);
    item.sourceRoleId = readLabourOptionalText(json::member(value, "source_role_id"));
    item.isAgency = json::member(value, "is_agency").is_boolean() && json::member(value, "is_agency").get<bool>();
    item.agencyName = readLabourTrimmedText(json::member(value, "agency_name"));
    item.notes = readLabourTrimmedText(json::member(value, "notes"));
    return item;
}

} // namespace corvane::labour
