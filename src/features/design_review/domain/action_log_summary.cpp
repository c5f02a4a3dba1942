/*
 * Works out the progress and margin figures of a project's summary. buildActionProjectSummary
 * averages the programme tasks and, for members with commercial access, asks proposedCvrMargin for
 * the proposed margin and the commercial statement for the forecast. A figure that cannot be
 * worked out stays empty, which the labels show as "Not set".
 */
#include "features/design_review/domain/action_log_summary.h"

#include "features/commercial/domain/commercial_statement_summary.h"
#include "features/commercial/domain/project_financial_statement.h"

#include <QHash>

#include <stdexcept>
#include <vector>

namespace corvane::design {

namespace {

double recordMargin(const Json& record) {
    // A record without a margin takes part with the default and is not left out of the average.
    return json::decimal(json::member(record, "proposed_margin_percent")).value_or(kDefaultProposedMargin);
}

// Authorised values in pounds by statement id; the first statement of an id counts.
QHash<QString, double> authorisedValues(const projects::Project& project, const std::optional<Json>& statement) {
    QHash<QString, double> values;
    std::vector<commercial::ProjectFinancialStatement> statements;
    // Only std::invalid_argument is absorbed; any other exception passes on to the caller.
    try {
        statements = commercial::projectFinancialStatements(project, statement);
    } catch (const std::invalid_argument&) {
        // A statement list of the wrong shape weighs nothing; the equal-margin rule still applies.
        return values;
    }
    for (const commercial::ProjectFinancialStatement& named : statements) {
        if (!values.contains(named.id)) {
            values.insert(named.id, named.authorisedMoney().toDouble());
        }
    }
    return values;
}

} // namespace

std::optional<double> proposedCvrMargin(const projects::Project& project, const std::optional<Json>& statement,
                                        std::optional<double> tenderMargin) {
    const std::vector<Json> records = commercial::selectedAuthoritativeCvrRecords(statement);
    // Without records the result is never empty: the tender margin is used, then the default.
    if (records.empty()) {
        return tenderMargin.value_or(kDefaultProposedMargin);
    }
    // A single record needs no weight, so its margin counts even if its statement has no
    // authorised value.
    if (records.size() == 1) {
        return recordMargin(records.front());
    }
    const QHash<QString, double> values = authorisedValues(project, statement);
    double weighted = 0;
    double weights = 0;
    for (const Json& record : records) {
        const QString statementId = json::text(json::member(record, "financial_statement_id")).value_or(QString());
        // Records with an unknown statement or a value of zero or less are left out. Margins of 10
        // on 100,000 and 20 on 300,000 give 7,000,000 / 400,000 = 17.5.
        const double weight = values.value(statementId, 0.0);
        if (weight > 0) {
            weighted += recordMargin(record) * weight;
            weights += weight;
        }
    }
    if (weights > 0) {
        return weighted / weights;
    }
    // With nothing to weigh by, only agreement gives an answer: 10 and 10 give 10, while 10 and 12
    // give no margin.
    const double first = recordMargin(records.front());
    for (const Json& record : records) {
        if (recordMargin(record) != first) {
            return std::nullopt;
        }
    }
    return first;
}

ActionProjectSummary buildActionProjectSummary(const projects::Project& project,
                                               const QList<programme::ProgrammeTask>& tasks, const DateTime& now,
                                               std::optional<double> tenderMargin, bool canViewCommercial,
                                               const std::optional<Json>& statement, bool commercialUnavailable) {
    ActionProjectSummary summary;
    double progress = 0;
    int activities = 0;
    double planned = 0;
    int dated = 0;
    for (const programme::ProgrammeTask& task : tasks) {
        const QString type = task.taskType.toLower();
        if (type == QStringLiteral("summary") || type == QStringLiteral("section")) {
            continue;
        }
        progress += task.progressPercentage;
        ++activities;
        // The planned average has its own count, because only tasks with both dates have a planned
        // value. With three activities at 100, 50 and 0, two of them dated, actual is 150 / 3 = 50
        // and planned is divided by 2.
        if (task.startDate && task.endDate) {
            planned += task.plannedProgressAsOf(now);
            ++dated;
        }
    }
    // The guards prevent a division by zero and leave the figure unset when no task counts.
    if (activities > 0) {
        summary.actualProgress = progress / activities;
    }
    if (dated > 0) {
        summary.plannedProgress = planned / dated;
    }
    // Without access both margins stay unset, and the statement is not evaluated at all.
    if (canViewCommercial) {
        summary.proposedMargin = proposedCvrMargin(project, statement, tenderMargin);
        summary.forecastMargin =
            commercial::CommercialStatementSummary::fromProjectAndJson(project, statement).forecastMarginPercent();
    }
    summary.canViewCommercial = canViewCommercial;
    summary.commercialUnavailable = commercialUnavailable;
    return summary;
}

} // namespace corvane::design
