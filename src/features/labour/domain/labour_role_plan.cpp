/*
 * Answers questions about one labour type from three layers of week plans: operational, commercial
 * per statement, and accepted extensions. Commercial figures go through commercialPlan, which
 * falls back to the operational weeks, while forecast figures put the extension weeks on top.
 * Hours and money are worked out from those plans on each call and are not stored. The JSON code
 * at the end writes all three layers with the costings and reads them back, strictly for some
 * fields and leniently for others.
 */
#include "features/labour/domain/labour_role_plan.h"

#include "core/money/cvr_money.h"
#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_json_fields.h"

namespace corvane::labour {

namespace {

// The lookup uses the week key, so a date anywhere in the week finds its plan, and a miss adds
// nothing to the map.
LabourWeekPlan planOrEmpty(const LabourWeekMap& weeks, const QDate& date) {
    const auto found = weeks.find(labourWeekKey(date));
    return found == weeks.end() ? LabourWeekPlan::empty(date) : found->second;
}

Json rolePlanWeeksJson(const LabourWeekMap& weeks, bool keepEmptyWeeks) {
    Json out = Json::array();
    for (const auto& [key, plan] : weeks) {
        // Operational weeks without operatives are left out of the saved text. Statement weeks are
        // kept even at zero, because a zero extension week still replaces the commercial week in
        // the forecast and would stop doing so if it were dropped.
        if (keepEmptyWeeks || plan.quantity > 0)
            out.push_back(plan.toJson());
    }
    return out;
}

Json rolePlanStatementWeeksJson(const LabourStatementWeeks& statements) {
    Json out = Json::object();
    for (const auto& [statementId, weeks] : statements)
        out[statementId.toStdString()] = rolePlanWeeksJson(weeks, true);
    return out;
}

LabourWeekMap rolePlanWeeksFrom(const Json& items) {
    LabourWeekMap weeks;
    for (const Json& item : items) {
        if (!item.is_object())
            continue;
        LabourWeekPlan plan = LabourWeekPlan::fromJson(item);
        // Two items that fall in the same week share a key, so the later one replaces the earlier.
        // The key is worked out before the assignment moves the plan away.
        weeks[labourWeekKey(plan.weekStart)] = std::move(plan);
    }
    return weeks;
}

} // namespace

double labourPounds(double amount) {
    // An amount of 10.004 becomes 1000 pence and comes back as 10.00.
    return double(cvr::cvrPence(amount)) / 100;
}

Json LabourRoleCosting::toJson() const {
    Json out = Json::object();
    out["hourly_rate"] = hourlyRate;
    out["hours_per_day"] = hoursPerDay;
    out["client_paid_value"] = clientPaidValue;
    return out;
}

LabourRolePlan::LabourRolePlan(QString id, QString name, LabourWeekMap weeks, LabourStatementWeeks commercialWeeks,
                               LabourStatementWeeks commercialExtensionWeeks,
                               std::map<QString, LabourRoleCosting> costings)
    : id(std::move(id))
    , name(std::move(name))
    , weeks(std::move(weeks))
    , commercialWeeks(std::move(commercialWeeks))
    , commercialExtensionWeeks(std::move(commercialExtensionWeeks))
    , costings(std::move(costings)) {}

LabourWeekPlan LabourRolePlan::week(const QDate& date) const {
    return planOrEmpty(weeks, date);
}

const LabourWeekMap& LabourRolePlan::commercialPlan(const QString& statementId) const {
    const auto found = commercialWeeks.find(statementId);
    return found == commercialWeeks.end() ? weeks : found->second;
}

// Writing through this reference changes the operational plan when the statement has no map of its
// own, so create the commercial copy first if an edit must stay commercial.
LabourWeekMap& LabourRolePlan::commercialPlan(const QString& statementId) {
    const auto found = commercialWeeks.find(statementId);
    return found == commercialWeeks.end() ? weeks : found->second;
}

LabourWeekPlan LabourRolePlan::commercialWeek(const QString& statementId, const QDate& date) const {
    return planOrEmpty(commercialPlan(statementId), date);
}

// A statement without a costing gets a rate of 0 and 8 hours a day, so its hours still add up
// while its budget is zero.
LabourRoleCosting LabourRolePlan::costing(const QString& statementId) const {
    const auto found = costings.find(statementId);
    return found == costings.end() ? LabourRoleCosting{} : found->second;
}

double LabourRolePlan::weekBudget(const QString& statementId, const QDate& date) const {
    const LabourWeekPlan plan = commercialWeek(statementId, date);
    const LabourRoleCosting rates = costing(statementId);
    // Three operatives on five days at 8 hours and a rate of 20 give 3 × 5 × 8 × 20 = 2400.
    return labourPounds(double(plan.quantity) * double(plan.workingDays.size()) * rates.hoursPerDay
                        * rates.hourlyRate);
}

int LabourRolePlan::commercialOperativeDays(const QString& statementId) const {
    int days = 0;
    for (const auto& [key, plan] : commercialPlan(statementId))
        days += plan.operativeDays();
    return days;
}

double LabourRolePlan::totalHours(const QString& statementId) const {
    return double(commercialOperativeDays(statementId)) * costing(statementId).hoursPerDay;
}

double LabourRolePlan::budget(const QString& statementId) const {
    // Rounding happens once, on the total, so the sum of the week budgets can differ by pence. Two
    // weeks of one 8-hour day at 10.333 give 165.33 here, but 82.66 twice, or 165.32, when added
    // week by week.
    return labourPounds(totalHours(statementId) * costing(statementId).hourlyRate);
}

int LabourRolePlan::commercialWeekendDays(const QString& statementId) const {
    int days = 0;
    for (const auto& [key, plan] : commercialPlan(statementId))
        days += plan.weekendOperativeDays();
    return days;
}

// Counts the operational weeks alone, whatever the statements hold, unlike the commercial counts
// above.
int LabourRolePlan::totalOperativeDays() const {
    int days = 0;
    for (const auto& [key, plan] : weeks)
        days += plan.operativeDays();
    return days;
}

int LabourRolePlan::totalWeekendOperativeDays() const {
    int days = 0;
    for (const auto& [key, plan] : weeks)
        days += plan.weekendOperativeDays();
    return days;
}

LabourWeekMap LabourRolePlan::forecastPlan(const QString& statementId) const {
    // Works on a copy, so the stored commercial plan stays as it was.
    LabourWeekMap plan = commercialPlan(statementId);
    const auto extensions = commercialExtensionWeeks.find(statementId);
    if (extensions != commercialExtensionWeeks.end()) {
        for (const auto& [key, week] : extensions->second)
            plan[key] = week;
    }
    return plan;
}

const LabourWeekPlan* LabourRolePlan::extensionWeek(const QString& statementId, const QString& weekKey) const {
    const auto extensions = commercialExtensionWeeks.find(statementId);
    if (extensions == commercialExtensionWeeks.end())
        return nullptr;
    const auto found = extensions->second.find(weekKey);
    // The pointer leads into the role's own map, so it must not be kept after that entry is erased
    // or the role is gone.
    return found == extensions->second.end() ? nullptr : &found->second;
}

LabourWeekPlan LabourRolePlan::forecastWeek(const QString& statementId, const QDate& date) const {
    const QString key = labourWeekKey(date);
    // The extension is tried first, the same precedence as in forecastPlan, so both give the same
    // answer for a week.
    if (const LabourWeekPlan* extension = extensionWeek(statementId, key))
        return *extension;
    return commercialWeek(statementId, date);
}

Json LabourRolePlan::toJson() const {
    Json costingsJson = Json::object();
    for (const auto& [statementId, costing] : costings)
        costingsJson[statementId.toStdString()] = costing.toJson();
    Json out = Json::object();
    out["id"] = id.toStdString();
    out["name"] = name.toStdString();
    out["weeks"] = rolePlanWeeksJson(weeks, false);
    out["commercial_extension_weeks"] = rolePlanStatementWeeksJson(commercialExtensionWeeks);
    out["commercial_weeks"] = rolePlanStatementWeeksJson(commercialWeeks);
    out["costings"] = std::move(costingsJson);
    return out;
}

LabourRolePlan LabourRolePlan::fromJson(const Json& value) {
    LabourRolePlan role;
    const auto storedId = readLabourTextForm(json::member(value, "id"));
    // A role stored without a readable id gets a new one, so reading the same text again need not
    // give the same id.
    role.id = storedId ? *storedId : newLabourRoleId();
    role.name = readLabourRequiredText(json::member(value, "name"), QStringLiteral("Labour type"));

    const Json& weeks = json::member(value, "weeks");
    // Missing or null weeks pass and give an empty plan, but a value of another type stops the
    // whole read with an exception. The extension weeks below follow the same rule.
    if (!weeks.is_null() && !weeks.is_array())
        throw LabourModelTypeError("a labour type's \"weeks\" is not an array");
    role.weeks = rolePlanWeeksFrom(weeks);

    const Json& extensions = json::member(value, "commercial_extension_weeks");
    if (!extensions.is_null() && !extensions.is_object())
        throw LabourModelTypeError("a labour type's \"commercial_extension_weeks\" is not an object");
    if (extensions.is_object()) {
        for (const auto& [statementId, items] : extensions.items()) {
            if (!items.is_array())
                throw LabourModelTypeError("a labour type's extension weeks are not an array");
            role.commercialExtensionWeeks[json::toQString(statementId)] = rolePlanWeeksFrom(items);
        }
    }

    const Json& commercial = json::member(value, "commercial_weeks");
    if (commercial.is_object()) {
        for (const auto& [statementId, items] : commercial.items()) {
            // Here a malformed entry is skipped instead of thrown on. The statement then has no
            // commercial map, and commercialPlan answers with the operational weeks.
            if (items.is_array())
                role.commercialWeeks[json::toQString(statementId)] = rolePlanWeeksFrom(items);
        }
    }

    const Json& costings = json::member(value, "costings");
    if (costings.is_object()) {
        for (const auto& [statementId, item] : costings.items()) {
            if (!item.is_object())
                continue;
            role.costings[json::toQString(statementId)] = {
                readLabourDecimal(json::member(item, "hourly_rate")),
                readLabourDecimal(json::member(item, "hours_per_day"), 8),
                readLabourDecimal(json::member(item, "client_paid_value")),
            };
        }
    }
    return role;
}

} // namespace corvane::labour
