/*
 * Turns the labour model into the numbers and ready-made texts that the commercial view shows for
 * one statement. commercialLabourControlFigures picks out the statement's actual entries, adds
 * costs up in whole pence, and fills one result struct: forecast rows, totals, week choice, actual
 * rows, then proposals. The week choice is settled before the actual rows because those rows are
 * filtered by it. The model is read as const and nothing is kept between calls, so a changed model
 * needs a new call.
 */
#include "features/labour/presentation/commercial_labour_control/commercial_labour_control_figures.h"

#include "core/money/cvr_money.h"
#include "features/labour/domain/labour_costs.h"
#include "features/labour/presentation/labour_formatting.h"

#include <QLocale>

#include <algorithm>
#include <set>

namespace corvane::labour {

namespace {

// The role's present name wins over the name stored with the entry, so a renamed role shows its
// new name on old entries too. An entry without a role, or whose role has left the model, falls
// back on its own trade name.
QString roleNameOr(const ProjectLabourModel& model, const LabourActualEntry& entry) {
    if (entry.sourceRoleId) {
        for (const LabourRolePlan& role : model.roles) {
            if (role.id == *entry.sourceRoleId) {
                return role.name;
            }
        }
    }
    return entry.tradeName;
}

QString penceSumText(qint64 pence) {
    return labourMoney(double(pence) / 100);
}

} // namespace

QString commercialLabourDate(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("d MMM yyyy"));
}

CommercialLabourControlFigures commercialLabourControlFigures(const ProjectLabourModel& model, const QString& statementId,
                                                              const std::vector<QDate>& weeks,
                                                              const std::optional<QString>& actualWeekKey,
                                                              const Clock& clock) {
    CommercialLabourControlFigures figures;
    const QDate thisMonday = labourMondayOf(clock.today());
    const QString thisKey = labourWeekKey(thisMonday);

    // Pointers into the model's vector; they hold because the model is not changed during this
    // call.
    std::vector<const LabourActualEntry*> entries;
    for (const LabourActualEntry& entry : model.actualEntries) {
        if (entry.statementId == statementId) {
            entries.push_back(&entry);
        }
    }
    // Newest week first; a week's entries keep the order they were stored in.
    std::stable_sort(entries.begin(), entries.end(), [](const LabourActualEntry* left, const LabourActualEntry* right) {
        return left->weekStart > right->weekStart;
    });

    qint64 costsToDate = 0;
    // This week is put in first, so it is offered even when it has no entries, and the set drops
    // repeated weeks. The keys are ISO dates, so descending text order is newest first: 2025-03-10
    // comes before 2025-03-03.
    std::set<QString, std::greater<>> weekKeys{thisKey};
    for (const LabourActualEntry* entry : entries) {
        // Each cost becomes pence before it is added, which keeps fractions of a penny from
        // building up in the total: 13750 + 13750 = 27500, shown as 275.00.
        costsToDate += cvr::cvrPence(labourActualCost(*entry));
        weekKeys.insert(labourWeekKey(entry->weekStart));
    }
    const std::vector<LabourForecastLine> lines = labourForecastLines(model, statementId, weeks, clock);
    qint64 future = 0;
    for (const LabourForecastLine& line : lines) {
        // Predicted lines count towards the total as well, but just the overrides get a row, so
        // the rows can add up to less than the future forecast.
        future += cvr::cvrPence(line.cost);
        if (line.isOverride) {
            CommercialForecastRow row;
            row.line = line;
            row.restoresPrediction = line.sourceRoleId.has_value();
            row.cells = {commercialLabourDate(line.weekStart),
                         line.tradeName,
                         line.isAgency ? QStringLiteral("Agency · ") + line.agencyName : QStringLiteral("Manual override"),
                         QString::number(line.quantity),
                         labourDecimalText(line.hours),
                         labourMoney(line.hourlyRate),
                         labourMoney(line.cost)};
            figures.forecastRows.push_back(std::move(row));
        }
    }
    qint64 budget = 0;
    for (const LabourRolePlan& role : model.roles) {
        budget += cvr::cvrPence(role.budget(statementId));
    }
    figures.costsToDate = double(costsToDate) / 100;
    figures.futureForecast = double(future) / 100;
    figures.forecastFinalCost = double(costsToDate + future) / 100;
    figures.labourCostBudget = double(budget) / 100;
    figures.finalCostExplanation = penceSumText(costsToDate) + QStringLiteral(" costs to date + ") + penceSumText(future) +
                                   QStringLiteral(" future forecast = ") + penceSumText(costsToDate + future) +
                                   QStringLiteral(" forecast final cost. This is the labour value sent to the live CVR.");

    for (const QString& key : weekKeys) {
        const QDate monday = QDate::fromString(key, Qt::ISODate);
        figures.weekOptions.push_back(
            {key, commercialLabourDate(monday) + (key == thisKey ? QStringLiteral(" · This week") : QString())});
    }
    figures.weekOptions.push_back({kAllLabourWeeks, QStringLiteral("All weeks")});
    // No key means all weeks. A key that is not among the week keys, such as that of a week whose
    // last entry was deleted, falls back to this week; so would the text of kAllLabourWeeks if it
    // were passed as a key.
    figures.shownWeek = !actualWeekKey              ? kAllLabourWeeks
                        : weekKeys.contains(*actualWeekKey) ? *actualWeekKey
                                                            : thisKey;
    if (figures.shownWeek != kAllLabourWeeks) {
        figures.shownMonday = QDate::fromString(figures.shownWeek, Qt::ISODate);
    }

    qint64 shownCost = 0;
    for (const LabourActualEntry* entry : entries) {
        // The filter narrows the rows and the summary; costsToDate above covers the statement's
        // entries of all weeks.
        if (figures.shownWeek != kAllLabourWeeks && labourWeekKey(entry->weekStart) != figures.shownWeek) {
            continue;
        }
        const double cost = labourActualCost(*entry);
        shownCost += cvr::cvrPence(cost);
        figures.actualRows.push_back(
            {entry->id,
             {commercialLabourDate(entry->weekStart), roleNameOr(model, *entry), entry->operativeName,
              entry->isAgency ? QStringLiteral("Agency · ") + entry->agencyName : QStringLiteral("Direct labour"),
              labourDecimalText(entry->hours), labourMoney(entry->hourlyRate), labourMoney(cost)}});
    }
    const std::size_t shown = figures.actualRows.size();
    figures.summary = QString::number(shown) + (shown == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries")) +
                      QStringLiteral(" · ") + penceSumText(shownCost);

    for (LabourExtensionProposal& proposal : labourExtensionProposals(model, statementId)) {
        const LabourRoleCosting costing = proposal.role.costing(statementId);
        const int quantity = proposal.week.quantity;
        const int days = int(proposal.week.workingDays.size());
        // For 2 operatives, 5 days, 8 hours a day and a rate of 20 this is 160000 pence, so
        // 1600.00.
        const double cost =
            double(cvr::cvrPence(double(quantity) * days * costing.hoursPerDay * costing.hourlyRate)) / 100;
        CommercialProposalRow row;
        row.title = proposal.role.name + QStringLiteral(" · w/c ") + commercialLabourDate(proposal.week.weekStart);
        row.detail = QString::number(quantity) + (quantity == 1 ? QStringLiteral(" operative × ") : QStringLiteral(" operatives × ")) +
                     QString::number(days) + (days == 1 ? QStringLiteral(" day · ") : QStringLiteral(" days · ")) +
                     labourMoney(cost);
        // Moved last, since the title, the detail and the cost are read from the proposal first.
        row.proposal = std::move(proposal);
        figures.proposals.push_back(std::move(row));
    }
    return figures;
}

} // namespace corvane::labour
