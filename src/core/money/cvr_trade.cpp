/*
 * Reduces a typed trade name to a comparison key, then tests that key against a fixed list to
 * decide whether a programme trade counts.
 */
#include "core/money/cvr_trade.h"

#include <QStringList>

namespace corvane::cvr {

QString normaliseCvrTrade(const QString& trade) {
    QString lowered = trade.trimmed().toLower();
    lowered.replace(u'&', QStringLiteral("and"));
    QString key;
    bool inSeparator = false;
    for (const QChar c : lowered) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            key.append(c);
            inSeparator = false;
        } else if (!inSeparator) {
            // Opens a run of other characters with one space, even at either end of the name,
            // hence the final trim.
            key.append(u' ');
            inSeparator = true;
        }
    }
    return key.trimmed();
}

bool includeProgrammeTrade(const QString& trade) {
    static const QStringList excluded = {QStringLiteral("summary"),     QStringLiteral("client"),
                                         QStringLiteral("prelim"),      QStringLiteral("prelims"),
                                         QStringLiteral("preliminary"), QStringLiteral("preliminaries")};
    const QString key = normaliseCvrTrade(trade);
    // Compares the whole key: "Prelims." is excluded, "prelim works" is not.
    return !key.isEmpty() && !excluded.contains(key);
}

} // namespace corvane::cvr
