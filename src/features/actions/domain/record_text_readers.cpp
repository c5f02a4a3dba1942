/*
 * Turns loosely typed stored values into trimmed text, numbers, positions and dates, giving none
 * for what cannot be read. JSON values enter through one of two private gates: `scalarText` passes
 * strings, numbers and booleans on as text, and `numberFrom` takes finite numbers and numeric
 * text. Dates build on the text path and positions on the number path, so a null value ends as
 * none before any format rule looks at it.
 */
#include "features/actions/domain/record_text_readers.h"

#include "core/text/number_text.h"
#include "core/time/calendar.h"
#include "core/time/date_time.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvane::actions {

namespace {

std::optional<QString> scalarText(const Json& value) {
    if (value.is_string() || value.is_number() || value.is_boolean()) {
        return json::text(value);
    }
    return std::nullopt;
}

// A boolean reads as none here, although `scalarText` accepts it.
std::optional<double> numberFrom(const Json& value) {
    if (value.is_number()) {
        const double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) {
        return text::parseDecimal(QString::fromStdString(value.get_ref<const std::string&>()));
    }
    return std::nullopt;
}

// Lowers the case first, since the pattern counts capitals as outside characters. "Block A / Level
// 2" becomes "block-a-level-2"; accented letters fall outside too, so "Café 3" gives "caf-3".
QString dashedLowerAscii(const QString& text) {
    static const QRegularExpression outside(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
    QString out = text.toLower();
    out.replace(outside, QStringLiteral("-"));
    out.replace(edges, QString());
    return out;
}

} // namespace

std::optional<QString> optionalText(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<QString> optionalText(const Json& value) { return optionalText(scalarText(value)); }

QString fallback(const std::optional<QString>& text, const QString& fallbackText) {
    return optionalText(text).value_or(fallbackText);
}

bool hasText(const std::optional<QString>& text) { return optionalText(text).has_value(); }

QString normalisedRag(const QString& text) {
    const QString value = text.trimmed().toLower();
    if (value == u"green") {
        return QStringLiteral("Green");
    }
    if (value == u"red" || value == u"high" || value == u"critical") {
        return QStringLiteral("Red");
    }
    return QStringLiteral("Amber");
}

QString slug(const QString& text) {
    const QString out = dashedLowerAscii(text);
    return out.isEmpty() ? QStringLiteral("corvane") : out;
}

// A value out of range is pulled to the edge, not refused: 1.2 and -0.1 give (1, 0).
std::optional<QPointF> offsetFromXY(const Json& x, const Json& y) {
    const auto px = numberFrom(x);
    const auto py = numberFrom(y);
    if (!px || !py) {
        return std::nullopt;
    }
    return QPointF(std::clamp(*px, 0.0, 1.0), std::clamp(*py, 0.0, 1.0));
}

std::optional<QDate> dateOnlyFromValue(const Json& value) {
    const auto raw = optionalText(value);
    if (!raw) {
        return std::nullopt;
    }
    // The parse is just a gate; the date comes from the first ten characters. A time of 23:30 at
    // -05:00 thus keeps its written day, although it is already the next day in UTC.
    if (DateTime::parse(*raw)) {
        const QDate date = calendar::parseIsoDate(raw->left(10));
        if (date.isValid()) {
            return date;
        }
    }
    static const QRegularExpression slashFull(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    static const QRegularExpression slashShort(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{2})$)"));
    static const QRegularExpression dotted(QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"));
    for (const QRegularExpression* pattern : {&slashFull, &slashShort, &dotted}) {
        const auto match = pattern->match(*raw);
        if (!match.hasMatch()) {
            continue;
        }
        int year = match.captured(3).toInt();
        // The pattern's address tells which form matched: a captured 31 becomes 2031, while
        // four-digit years stay as written.
        if (pattern == &slashShort) {
            year += 2000; // the system's records start in this century
        }
        // The day comes first, so "03/04" is 3 April. `QDate` marks an impossible day such as
        // 31/02 invalid, and the loop then runs out to none.
        const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
        if (date.isValid()) {
            return date;
        }
    }
    return std::nullopt;
}

// An invalid date formats as empty text, leaving the title followed by a bare " - ".
QString reportDisplayLabel(const QString& title, const QDate& date) {
    return title + QStringLiteral(" - ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

bool isInlineImage(const QString& text) { return text.startsWith(QStringLiteral("data:image/")); }

} // namespace corvane::actions
