#include "features/preconstruction/domain/preconstruction_money.h"

#include "core/text/uk_format.h"

#include <cmath>

namespace corvane::preconstruction {

QString money(double pounds) {
    if (pounds >= 1000000.0) {
        // Tenths of a million rounded half away from zero: 1,450,000 is £1.5m, not the £1.4m that
        // formatting the quotient 1.45 would give.
        return QStringLiteral("\u00a3") + QString::number(std::round(pounds / 100000.0) / 10.0, 'f', 1) + QLatin1Char('m');
    }
    return text::formatMoneyWhole(pounds);
}

} // namespace corvane::preconstruction
