/*
 * Turns raw JSON values of a statement into text, amounts, dates and line statuses. The text,
 * amount and date readers fall back on valueText, so a null ends as none and a list or map is
 * treated as its JSON text. lineFigures joins the status and money readers into the LineFigures
 * that the movement rules work on. Nothing here keeps state, so the readers can be called in any
 * order.
 */
#include "features/commercial/domain/statement_document_readers.h"

#include "core/text/number_text.h"
#include "features/commercial/domain/statement_money.h"

namespace corvane::commercial::document {

std::optional<QString> valueText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (const std::optional<QString> text = json::text(value)) {
        return text;
    }
    return json::dump(value);
}

QString trimmedText(const Json& line, const char* key) {
    return valueText(json::member(line, key)).value_or(QString()).trimmed();
}

std::vector<Json> lines(const Json& value) {
    std::vector<Json> maps;
    if (value.is_array()) {
        for (const Json& member : value) {
            if (member.is_object()) {
                maps.push_back(member);
            }
        }
    }
    return maps;
}

// Text is filtered before it is parsed, so "£1,250.50" becomes "1250.50". Numbers skip the filter,
// because their text form could hold an exponent whose letter would be dropped.
std::optional<Money> optionalNumber(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number()) {
        // This test has to come before the read as qint64: an unsigned value above the signed
        // range would otherwise turn into a different, possibly negative, amount.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(Money::kMaxUnits)) {
            return std::nullopt;
        }
        return value.is_number_integer() ? Money::fromPounds(value.get<qint64>())
                                         : Money::fromDouble(value.get<double>());
    }
    QString kept;
    for (const QChar c : valueText(value).value_or(QString())) {
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-') {
            kept.append(c);
        }
    }
    return Money::fromDecimalText(kept);
}

std::optional<DateTime> entryDate(const Json& value) {
    const QString text = valueText(value).value_or(QString()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (const std::optional<DateTime> parsed = DateTime::parse(text)) {
        return parsed;
    }
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    const std::optional<qint64> day = text::parseWholeNumber(parts[0]);
    const std::optional<qint64> month = text::parseWholeNumber(parts[1]);
    std::optional<qint64> year = text::parseWholeNumber(parts[2]);
    // The limits keep the narrowing to int and the date arithmetic below within range. They are
    // wide enough to let a day or month run past its usual end.
    if (!day || !month || !year || *year > 9999 || *year < -9999 || std::abs(*month) > 120'000 ||
        std::abs(*day) > 3'650'000) {
        return std::nullopt;
    }
    if (*year < 100) {
        *year += 2000;
    }
    // Months are added before days, so the days count from the first of the target month.
    // "31/2/24" starts at 1 January 2024, moves to 1 February and then 30 days on to 2 March 2024.
    const QDate date = QDate(int(*year), 1, 1).addMonths(int(*month - 1)).addDays(*day - 1);
    // QDate has no year 0, so a year that comes to 0 after the step above gives an invalid date
    // and ends here as none.
    return date.isValid() ? std::optional<DateTime>(DateTime::fromDate(date)) : std::nullopt;
}

// The comparison is case-sensitive: "agreed" gives "Pending" here, while the function of the same
// name in statement_figures.cpp gives "Approved".
QString statusFromClientResponse(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == u"Approved" || trimmed == u"Agreed") {
        return QStringLiteral("Approved");
    }
    if (trimmed == u"Disputed" || trimmed == u"Rejected") {
        return trimmed;
    }
    if (trimmed == u"Needs clarification" || trimmed == u"Breakdown requested") {
        return QStringLiteral("Client review");
    }
    return QStringLiteral("Pending");
}

// A blank client answer counts as no answer. A missing "status" becomes "Pending" and so counts as
// pending movement, but a stored empty one stays empty and matches none of the movement tests.
QString commercialLineStatus(const Json& line) {
    const QString clientStatus = trimmedText(line, "client_status");
    if (!clientStatus.isEmpty()) {
        return statusFromClientResponse(clientStatus);
    }
    const std::optional<QString> status = valueText(json::member(line, "status"));
    return status ? status->trimmed() : QStringLiteral("Pending");
}

QString commercialClientStatus(const Json& line) {
    const QString clientStatus = trimmedText(line, "client_status");
    if (!clientStatus.isEmpty()) {
        return clientStatus;
    }
    const std::optional<QString> status = valueText(json::member(line, "status"));
    return status ? status->trimmed() : QStringLiteral("Submitted");
}

// A signature of spaces only is trimmed to nothing and gives way to the named responder.
QString responder(const Json& line) {
    const QString signature = trimmedText(line, "client_signature");
    if (!signature.isEmpty()) {
        return signature;
    }
    const QString named = trimmedText(line, "client_responder");
    return named.isEmpty() ? QStringLiteral("Client") : named;
}

LineFigures lineFigures(const Json& line) {
    return {commercialLineStatus(line), parseMoney(json::member(line, "omit")),
            parseMoney(json::member(line, "add"))};
}

std::vector<LineFigures> lineFigures(const std::vector<Json>& lines) {
    std::vector<LineFigures> figures;
    figures.reserve(lines.size());
    for (const Json& line : lines) {
        figures.push_back(lineFigures(line));
    }
    return figures;
}

} // namespace corvane::commercial::document
