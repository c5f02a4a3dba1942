/*
 * Turns status and source texts into fixed colours and supplies the text and divider colours drawn
 * beside them. The three lookups match differently, by whole text or by contained word, and each
 * ends in a fallback colour, so an unknown text still gets a valid one.
 */
#include "features/delay_logs/presentation/delay_log_colours.h"

#include <QStringList>

namespace corvane::delay_logs {

// The whole text must match, case included: "Closed" is green, while "closed" falls through to
// violet.
QColor delayStatusColour(const QString& status) {
    static const QStringList green{QStringLiteral("Agreed"), QStringLiteral("Closed"), QStringLiteral("Accepted / agreed")};
    static const QStringList red{QStringLiteral("Rejected"), QStringLiteral("Withdrawn")};
    static const QStringList blue{QStringLiteral("Client review"), QStringLiteral("EOT submitted"), QStringLiteral("Submitted"),
                                  QStringLiteral("Acknowledged"), QStringLiteral("Under review")};
    static const QStringList amber{QStringLiteral("Notice issued"), QStringLiteral("Further information requested"),
                                   QStringLiteral("Partially accepted")};
    if (green.contains(status)) {
        return QColor::fromRgba(kDelayGreen);
    }
    if (red.contains(status)) {
        return QColor::fromRgba(kDelayRed);
    }
    if (blue.contains(status)) {
        return QColor::fromRgba(kDelayBlue);
    }
    if (amber.contains(status)) {
        return QColor::fromRgba(kDelayAmber);
    }
    return QColor::fromRgba(kDelayViolet);
}

QColor linkedCommercialStatusColour(const QString& status) {
    // Lower-casing makes the word tests ignore case. Their order matters when a status holds two
    // of the words: "Agreed after review" is green because agreement is tested before review.
    const QString lower = status.toLower();
    if (lower.contains(u"approved") || lower.contains(u"agreed")) {
        return QColor::fromRgba(kDelayGreen);
    }
    if (lower.contains(u"rejected") || lower.contains(u"withdrawn")) {
        return QColor::fromRgba(kDelayRed);
    }
    if (lower.contains(u"disputed")) {
        return QColor::fromRgba(0xFFF97316);
    }
    if (lower.contains(u"review")) {
        return QColor::fromRgba(kDelayBlue);
    }
    return QColor::fromRgba(kDelayAmber);
}

QColor signalSourceColour(const QString& source) {
    struct SourceColour {
        const char* source;
        QRgb colour;
    };
    static constexpr SourceColour colours[] = {
        {"Actions / RFIs", 0xFF6C63FF},   {"Early Warning Notice", 0xFFFFB020}, {"Programme", 0xFF20A7DB},
        {"Programme changes", 0xFF4ECDC4}, {"Progress update", 0xFF22C55E},      {"Site visit", 0xFFFFA000},
        {"Verified weather", 0xFF38BDF8}};
    for (const SourceColour& entry : colours) {
        if (source == QLatin1String(entry.source)) {
            return QColor::fromRgba(entry.colour);
        }
    }
    // A source missing from the table, or spelt with other capitals, gets this grey.
    return QColor::fromRgba(0xFF64748B);
}

QColor delayTint(const QColor& colour, double opacity) {
    QColor tinted = colour;
    // The opacity multiplies the colour's own alpha instead of replacing it: an opaque colour at
    // 0.12 ends at 0.12, one already at 0.5 tinted by 0.5 ends at 0.25.
    tinted.setAlphaF(float(colour.alphaF() * opacity));
    return tinted;
}

} // namespace corvane::delay_logs

#include "core/theme/portal_theme.h"

namespace corvane::delay_logs {

QColor delayTitleColour() {
    return PortalTheme::titleText(nullptr, true);
}
QColor delayBodyColour() {
    // QColor built from a QRgb ignores the alpha byte, so the result is opaque; delayTint() is the
    // way to a translucent one.
    return QColor(0xFF334155);
}
QColor delayMutedColour() {
    return QColor(0xFF475569);
}
QColor delayDividerColour() {
    return PortalTheme::divider(nullptr, true);
}

} // namespace corvane::delay_logs
