/*
 * Keeps the hours and cost as typed text and parses them again on each reading, so the figures
 * follow the boxes. The perDay flag decides whether the cost text means a day or an hour, and
 * saving turns it back into an hourly rate.
 */
#include "features/labour/presentation/labour_rates_form.h"

#include "core/money/typed_amount.h"
#include "features/labour/presentation/labour_formatting.h"

namespace corvane::labour {

LabourRatesForm LabourRatesForm::from(const LabourRoleCosting& costing) {
    return {labourDecimalText(costing.hoursPerDay), labourDecimalText(costing.hourlyRate), false, costing};
}

double LabourRatesForm::hours() const {
    return parseLabourNumber(hoursText);
}

double LabourRatesForm::cost() const {
    // Read as every money field is, so a typed "£42.50" is 42.50, not 0.
    const TypedAmount typed = readTypedAmount(costText, TypedSign::PositiveOnly);
    // The fallback gives the running figures a number for text that does not read as money;
    // saved() refuses such text.
    return typed.reads() ? typed.value.toDouble() : parseLabourNumber(costText);
}

// With 8 hours, a cost of 25 per hour gives 200, while 200 typed per day is returned as it is.
double LabourRatesForm::dayCost() const {
    return perDay ? cost() : hours() * cost();
}

double LabourRatesForm::hourCost() const {
    if (!perDay) {
        return cost();
    }
    // Zero hours would divide by zero, so the hourly figure is then 0.
    return hours() > 0 ? cost() / hours() : 0;
}

QString LabourRatesForm::dayCostText() const {
    return labourMoney(dayCost()) + QStringLiteral(" / day");
}

QString LabourRatesForm::hourCostText() const {
    return labourDecimalText(hours()) + QStringLiteral(" hours × ") + labourMoney(hourCost()) + QStringLiteral(" / hour");
}

void LabourRatesForm::switchTo(bool dayRate) {
    // Choosing the current mode again must not convert the cost twice.
    if (dayRate == perDay) {
        return;
    }
    perDay = dayRate;
    // With 8 hours, 25 becomes 200 and switching back gives 25. Without hours the text stays and
    // only its meaning changes.
    if (hours() > 0) {
        costText = labourDecimalText(dayRate ? cost() * hours() : cost() / hours());
    }
}

std::optional<LabourRoleCosting> LabourRatesForm::saved() const {
    const double readHours = hours();
    const double readCost = cost();
    // Letters are never dropped to find a rate: "12,450.75abc" would otherwise save 0.
    const bool costReads = readTypedAmount(costText, TypedSign::PositiveOnly).reads();
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(readHours > 0 && readHours <= 24) || readCost < 0 || !costReads) {
        return std::nullopt;
    }
    return opened.copyWith(perDay ? readCost / readHours : readCost, readHours);
}

} // namespace corvane::labour
