/*
 * Reads colour texts into a 24-bit value, splits that into channels from 0 to 1, and derives
 * lighter, darker, translucent and contrasting colours from them. One parser serves both the bar
 * colour and the ink chosen to go over it, but each has its own fallback when the text can't be
 * read.
 */
#include "features/programme/report/programme_report_colours.h"

#include <algorithm>

namespace corvane::reports {

namespace {

// The six hexadecimal digits after the first "#" is dropped, or none.
std::optional<unsigned> programmeColourDigits(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString digits = *text;
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0)
        digits.remove(hash, 1);
    // Only one "#" was removed, so a second one fails either this length test or the digit test
    // below.
    if (digits.size() != 6)
        return std::nullopt;
    // Checked without the C library: isxdigit of a character outside unsigned char is undefined.
    for (const QChar character : digits) {
        const char16_t c = character.unicode();
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex)
            return std::nullopt;
    }
    // Cannot fail or overflow: six checked digits reach at most 0xFFFFFF. The check also keeps out
    // a "0x" prefix, which toUInt would accept in base 16.
    return digits.toUInt(nullptr, 16);
}

ProgrammePdfColour programmeColourFromValue(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, 1};
}

} // namespace

ProgrammePdfColour programmePdfColour(const std::optional<QString>& text) {
    return programmeColourFromValue(programmeColourDigits(text).value_or(0x6C63FF));
}

// Half of the way from 0.2 is 0.6. The result is opaque whatever alpha came in, as with darkening,
// so apply withProgrammePdfAlpha last.
ProgrammePdfColour lightenProgrammePdfColour(const ProgrammePdfColour& colour, double amount) {
    const double a = std::clamp(amount, 0.0, 1.0);
    const auto toWhite = [a](double channel) { return channel + (1 - channel) * a; };
    return {toWhite(colour.red), toWhite(colour.green), toWhite(colour.blue), 1};
}

ProgrammePdfColour darkenProgrammePdfColour(const ProgrammePdfColour& colour, double amount) {
    const double a = std::clamp(amount, 0.0, 1.0);
    return {colour.red * (1 - a), colour.green * (1 - a), colour.blue * (1 - a), 1};
}

ProgrammePdfColour withProgrammePdfAlpha(const ProgrammePdfColour& colour, double alpha) {
    return {colour.red, colour.green, colour.blue, alpha};
}

ProgrammePdfColour programmePatternContrastInk(const std::optional<QString>& text) {
    const std::optional<unsigned> value = programmeColourDigits(text);
    if (!value)
        return {1, 1, 1, 1};
    // Green weighs most and blue least: pure green scores 0.587 and gets dark ink, pure red scores
    // 0.299 and gets white.
    const double luminance =
        (0.299 * ((*value >> 16) & 0xff) + 0.587 * ((*value >> 8) & 0xff) + 0.114 * (*value & 0xff)) / 255.0;
    return luminance >= 0.48 ? programmeColourFromValue(0x111827) : ProgrammePdfColour{1, 1, 1, 1};
}

// A section keeps 70% of each channel.
ProgrammePdfColour programmeBarColour(const std::optional<QString>& text, bool section) {
    const ProgrammePdfColour base = programmePdfColour(text);
    return section ? darkenProgrammePdfColour(base, 0.3) : base;
}

} // namespace corvane::reports
