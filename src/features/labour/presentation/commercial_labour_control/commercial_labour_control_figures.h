#pragma once

// What the commercial labour control shows for one statement, worked out from the model each time
// it is drawn: the metrics, the week choice and rows of the actual labour log, the extra future
// labour rows and the proposed additional weeks. The widget lays these out; tests read them.
#include "core/time/clock.h"
#include "features/labour/domain/labour_extensions.h"
#include "features/labour/domain/labour_forecast.h"
#include "features/labour/domain/labour_model.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane::labour {

inline const QString kAllLabourWeeks = QStringLiteral("all");

struct CommercialWeekOption {
    QString value; // a week key, or kAllLabourWeeks
    QString label; // "3 Mar 2025 · This week", "All weeks"
};

struct CommercialActualRow {
    QString entryId;
    QStringList cells; // the seven texts before the actions
};

struct CommercialForecastRow {
    LabourForecastLine line;
    QStringList cells; // the seven texts before the actions
    bool restoresPrediction = false; // the line has a source role
};

struct CommercialProposalRow {
    LabourExtensionProposal proposal;
    QString title;  // "Joiner · w/c 3 Mar 2025"
    QString detail; // "2 operatives × 5 days · £1,600.00"
};

struct CommercialLabourControlFigures {
    double costsToDate = 0;
    double futureForecast = 0;
    double forecastFinalCost = 0;
    double labourCostBudget = 0;
    QString finalCostExplanation;
    std::vector<CommercialWeekOption> weekOptions; // newest week first, then "All weeks"
    QString shownWeek;                              // the option shown
    std::optional<QDate> shownMonday;               // none for all weeks
    QString summary;                                // "2 entries · £275.00"
    std::vector<CommercialActualRow> actualRows;
    std::vector<CommercialForecastRow> forecastRows; // override lines only
    std::vector<CommercialProposalRow> proposals;
};

// "3 Mar 2025".
QString commercialLabourDate(const QDate& date);

// `actualWeekKey` is the page's choice: none for all weeks; a week no longer offered shows this
// week.
CommercialLabourControlFigures commercialLabourControlFigures(const ProjectLabourModel& model, const QString& statementId,
                                                              const std::vector<QDate>& weeks,
                                                              const std::optional<QString>& actualWeekKey,
                                                              const Clock& clock = Clock::instance());

} // namespace corvane::labour
