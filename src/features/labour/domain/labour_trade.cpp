/*
 * Reduces a free-text trade name to a key, so that different spellings of one trade compare equal.
 * The text is trimmed and lower-cased before the word search, which looks for lower-case letters
 * only, and hyphens are folded and trimmed before the site manager spellings are compared.
 */
#include "features/labour/domain/labour_trade.h"

namespace corvane::labour {

namespace {

bool isTradeWordChar(QChar c) {
    const char16_t u = c.unicode();
    // The underscore counts as part of a word, so "agency_staff" keeps its "agency".
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

bool isTradeKeyChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

QString withoutAgencyWord(const QString& text) {
    static const QString word = QStringLiteral("agency");
    QString out;
    out.reserve(text.size());
    qsizetype index = 0;
    while (index < text.size()) {
        const bool startsWord = index == 0 || !isTradeWordChar(text.at(index - 1));
        const qsizetype end = index + word.size();
        if (startsWord && text.mid(index, word.size()) == word
            && (end == text.size() || !isTradeWordChar(text.at(end)))) {
            // A space takes the word's place so its neighbours stay apart: "Joiner (Agency)"
            // becomes "joiner ( )" and finally "joiner".
            out += QLatin1Char(' ');
            index = end;
            continue;
        }
        out += text.at(index);
        ++index;
    }
    return out;
}

} // namespace

QString normaliseLabourTrade(const QString& trade) {
    const QString spaced = withoutAgencyWord(trade.trimmed().toLower());
    QString key;
    key.reserve(spaced.size());
    bool inRun = false;
    for (QChar c : spaced) {
        // Letters outside a to z count as separators too, so an accented letter turns into a
        // hyphen.
        if (isTradeKeyChar(c)) {
            key += c;
            inRun = false;
        } else if (!inRun) {
            key += QLatin1Char('-');
            inRun = true;
        }
    }
    qsizetype first = 0;
    qsizetype last = key.size();
    while (first < last && key.at(first) == QLatin1Char('-'))
        ++first;
    while (last > first && key.at(last - 1) == QLatin1Char('-'))
        --last;
    key = key.mid(first, last - first);
    if (key == QLatin1String("site-manager") || key == QLatin1String("site-managers"))
        return QStringLiteral("site-management");
    return key;
}

} // namespace corvane::labour
