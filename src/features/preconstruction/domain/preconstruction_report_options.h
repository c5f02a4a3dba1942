#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace corvane::preconstruction {

// What the portfolio performance PDF is built with, besides its lists. The period is local
// calendar dates; `monthlyPhasing` holds twelve whole percentages, the first for the period
// start's month.
struct PreconstructionReportOptions {
    QString companyName;
    QDate periodStart;
    QDate periodEnd;
    double turnoverTarget = 0;
    // Percent.
    double grossMarginTarget = 0;
    std::optional<QByteArray> companyLogoBytes;
    QList<int> monthlyPhasing;

    bool operator==(const PreconstructionReportOptions&) const = default;
};

} // namespace corvane::preconstruction
