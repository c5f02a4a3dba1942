#include "features/preconstruction/domain/preconstruction_money.h"

#include "core/text/uk_format.h"

namespace corvane::preconstruction {

QString money(double pounds) {
    if (pounds >= 1000000.0) {
        return QStringLiteral("\u00a3") + QString::number(pounds / 1000000.0, 'f', 1) + QLatin1Char('m');
    }
    return text::formatMoneyWhole(pounds);
}

} // namespace corvane::preconstruction
