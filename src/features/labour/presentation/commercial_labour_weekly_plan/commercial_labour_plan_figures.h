#pragma once

// What the commercial weekly plan shows, worked out from the labour model in one pass: the text of
// every cell, its status tone and whether its booked days are over the plan. The plan's widget
// only lays these out, so tests and the benchmark read the figures without a window.
#include "core/time/clock.h"
#include "features/labour/domain/labour_model.h"
#include "features/team_sheet/domain/team_sheet_assignment.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

#include <vector>

namespace corvane::labour {

enum class CommercialPlanTone { Amber, Red, Green };

// #9A6700, #BE123C, #047857.
QColor commercialPlanToneColour(CommercialPlanTone tone);

// One role in one week.
struct CommercialPlanCell {
    QString key; // "commercial-week-<role id>-<week key>"
    QDate week;
    int operatives = 0;
    int days = 0;
    int bookedDays = 0;
    bool overrun = false;
    bool needsRates = false;
    bool futureWeek = false;
    double budget = 0;
    double forecast = 0;
    double actual = 0;
    // The six lines, top to bottom.
    QString operativesLine;
    QString daysLine;
    QString budgetLine;
    QString bookedLine;
    QString costLine;
    QString statusLine;
    bool bookedOverPlan = false;
    CommercialPlanTone tone = CommercialPlanTone::Green;
};

struct CommercialPlanRole {
    QString id;
    QString name;
    QString totalBudgetLine; // "Total budget £1,600.00"
    QString ratesLine;       // "£160.00/day · £20.00/hour"
    std::vector<CommercialPlanCell> cells; // one per week, in week order
};

struct CommercialPlanWeek {
    QDate week;
    QString heading; // "W/C 3 Mar"
    QString year;    // "2025"
    double baselineTotal = 0;
    QString baselineTotalText;
};

struct CommercialLabourPlanFigures {
    std::vector<CommercialPlanRole> roles; // model order
    std::vector<CommercialPlanWeek> weeks;
};

// Money of the plan: "£1,234.50", "-£12.00".
QString commercialPlanMoney(double pounds);

// The assignments count for the model's project only; the forecast lines are worked out once for
// all cells.
CommercialLabourPlanFigures commercialLabourPlanFigures(
    const ProjectLabourModel& model, const QString& statementId, const std::vector<QDate>& weeks,
    const QList<team_sheet::TeamSheetAssignment>& assignments, const Clock& clock = Clock::instance());

} // namespace corvane::labour
