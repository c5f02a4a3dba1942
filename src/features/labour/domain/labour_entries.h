#pragma once

#include "core/json/json.h"

#include <QDate>
#include <QString>

#include <optional>

namespace corvane::labour {

// Labour actually worked in one week against one financial statement.
struct LabourActualEntry {
    QString id;
    QString statementId;
    QDate weekStart;
    QString tradeName;
    QString operativeName;
    double hours = 0;
    double hourlyRate = 0;
    std::optional<QString> sourceRoleId;
    bool isAgency = false;
    QString agencyName;
    QString notes;
    std::optional<QString> teamSheetSourceKey;

    Json toJson() const;
    static LabourActualEntry fromJson(const Json& value);
};

// Extra future labour of a statement in one week, beyond the plan.
struct LabourForecastOverride {
    QString id;
    QString statementId;
    QDate weekStart;
    QString tradeName;
    int quantity = 0;
    double hoursPerPerson = 0;
    double hourlyRate = 0;
    std::optional<QString> sourceRoleId;
    bool isAgency = false;
    QString agencyName;
    QString notes;

    Json toJson() const;
    static LabourForecastOverride fromJson(const Json& value);
};

} // namespace corvane::labour
