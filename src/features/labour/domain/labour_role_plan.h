#pragma once

#include "core/json/json.h"
#include "features/labour/domain/labour_week.h"

#include <QDate>
#include <QString>

#include <map>

namespace corvane::labour {

// Week plans keyed by the week key of their Monday (so in date order).
using LabourWeekMap = std::map<QString, LabourWeekPlan>;
// Per financial statement id.
using LabourStatementWeeks = std::map<QString, LabourWeekMap>;

// How one labour type is priced against one financial statement.
struct LabourRoleCosting {
    double hourlyRate = 0;
    double hoursPerDay = 8;
    double clientPaidValue = 0;

    LabourRoleCosting copyWith(double rate, double hours) const { return {rate, hours, clientPaidValue}; }
    Json toJson() const;

    friend bool operator==(const LabourRoleCosting&, const LabourRoleCosting&) = default;
};

// One labour type: its operational plan, a commercial copy per statement, the overrun weeks the
// quantity surveyor accepted, and its costing per statement.
struct LabourRolePlan {
    QString id;
    QString name;
    LabourWeekMap weeks;
    LabourStatementWeeks commercialWeeks;
    LabourStatementWeeks commercialExtensionWeeks;
    std::map<QString, LabourRoleCosting> costings;

    LabourRolePlan() = default;
    LabourRolePlan(QString id, QString name, LabourWeekMap weeks = {}, LabourStatementWeeks commercialWeeks = {},
                   LabourStatementWeeks commercialExtensionWeeks = {},
                   std::map<QString, LabourRoleCosting> costings = {});

    // The operational plan of the date's week, or an empty plan (not added).
    LabourWeekPlan week(const QDate& date) const;
    // The statement's commercial week map when the role has one (even empty), else the
    // operational map; the role's own map either way.
    const LabourWeekMap& commercialPlan(const QString& statementId) const;
    LabourWeekMap& commercialPlan(const QString& statementId);
    LabourWeekPlan commercialWeek(const QString& statementId, const QDate& date) const;
    LabourRoleCosting costing(const QString& statementId) const;
    // Pounds, rounded to pence: operatives × days × hours per day × rate of the commercial week.
    double weekBudget(const QString& statementId, const QDate& date) const;
    int commercialOperativeDays(const QString& statementId) const;
    double totalHours(const QString& statementId) const;
    // Pounds, rounded to pence: the commercial plan's hours × rate (overrun weeks excluded).
    double budget(const QString& statementId) const;
    int commercialWeekendDays(const QString& statementId) const;
    int totalOperativeDays() const;
    int totalWeekendOperativeDays() const;

    // The commercial plan with the accepted overrun weeks put over it (a new map).
    LabourWeekMap forecastPlan(const QString& statementId) const;
    LabourWeekPlan forecastWeek(const QString& statementId, const QDate& date) const;
    // The accepted overrun week of the statement under the key, if any.
    const LabourWeekPlan* extensionWeek(const QString& statementId, const QString& weekKey) const;

    Json toJson() const;
    static LabourRolePlan fromJson(const Json& value);
};

// Pounds of a decimal amount rounded to whole pence.
double labourPounds(double amount);

} // namespace corvane::labour
