/*
 * Compares the lower-cased text with a Latin-1 string, allocating nothing when the text is ASCII;
 * the second argument is taken as already lower-case, so a capital in it matches no ASCII text.
 */
#include "core/text/lower_case.h"

#include <QString>

namespace corvane::text {

bool lowersTo(QStringView text, QLatin1StringView lowered) {
    bool ascii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        // Outside ASCII, lower-casing may change the length ("İ" -> "i̇"): let Qt do it.
        return text.toString().toLower() == lowered;
    }
    // ASCII lower-casing keeps the length, so differing sizes settle it.
    if (text.size() != lowered.size()) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z') {
            c = char16_t(c + (u'a' - u'A'));
        }
        // Through uchar, byte E9 widens to 00E9 rather than FFE9 where char is signed.
        if (c != char16_t(uchar(lowered[i].toLatin1()))) {
            return false;
        }
    }
    return true;
}

} // namespace corvane::text
