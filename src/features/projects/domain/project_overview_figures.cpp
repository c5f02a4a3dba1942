/*
 * Formats the headline figures of a project as short text. The headline value is picked by
 * presence and then goes through the same money formatter as any other amount, so zero and absence
 * read alike there.
 */
#include "features/projects/domain/project_overview_figures.h"

#include <QLocale>

#include <cmath>

namespace corvane::projects {
namespace {

// std::round takes halves away from zero, as the figures must.
QString overviewOneDecimal(double value) {
    // Rounding comes before formatting so that halves go up in size: 2,250,000 arrives as 2.25,
    // becomes 22.5, then 23, and prints as "2.3".
    return QString::number(std::round(value * 10.0) / 10.0, 'f', 1);
}

QString overviewWhole(double value) {
    return QString::number(static_cast<qint64>(std::round(value)));
}

} // namespace

QString projectOverviewMoney(std::optional<double> value) {
    if (!value || *value == 0) {
        return QStringLiteral("Not set");
    }
    // Negative amounts fail both thresholds and print in whole pounds.
    if (*value >= 1000000) {
        return QStringLiteral("GBP ") + overviewOneDecimal(*value / 1000000) + QLatin1Char('m');
    }
    if (*value >= 1000) {
        return QStringLiteral("GBP ") + overviewWhole(*value / 1000) + QLatin1Char('k');
    }
    return QStringLiteral("GBP ") + overviewWhole(*value);
}

QString projectHeadlineValueText(const Project& project) {
    for (const auto& amount :
         {project.contractValue, project.purchaseOrderValue, project.originalTenderSum}) {
        if (amount) {
            return projectOverviewMoney(numberValue(*amount));
        }
    }
    return projectOverviewMoney(std::nullopt);
}

QString projectOverviewDateText(const std::optional<DateTime>& date) {
    if (!date) {
        return QStringLiteral("Not set");
    }
    // The C locale keeps month names in English whatever the user's settings.
    return QLocale::c()
        .toString(date->date(), QStringLiteral("d MMM yyyy"));
}

} // namespace corvane::projects
