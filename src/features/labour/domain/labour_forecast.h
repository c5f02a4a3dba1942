#pragma once

#include "core/time/clock.h"
#include "features/labour/domain/labour_model.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corvane::labour {

// One line of the labour still to come: a role's planned week, or a forecast override.
struct LabourForecastLine {
    QDate weekStart;
    QString tradeName;
    int quantity = 0;
    double hours = 0;
    double hourlyRate = 0;
    double cost = 0;
    bool isOverride = false;
    std::optional<QString> sourceRoleId;
    std::optional<QString> overrideId;
    bool isAgency = false;
    QString agencyName;
};

// Future weeks among `weeks` and the statement's overrun weeks (this week only for roles with an
// overrun week there), each role's plan or override, then the unused overrides; sorted by week,
// then trade.
std::vector<LabourForecastLine> labourForecastLines(const ProjectLabourModel& model, const QString& statementId,
                                                    const std::vector<QDate>& weeks,
                                                    const Clock& clock = Clock::instance());

// Whether the week lies after the statement's frozen baseline end.
bool isLabourExtensionWeek(const ProjectLabourModel& model, const QString& statementId, const QDate& week);

} // namespace corvane::labour
