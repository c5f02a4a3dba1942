/*
 * Reads a stored trade template into a trade key and writes one back. Decoding settles the version
 * and the list first, then checks each entry for name, colour and repeats before adding it; an
 * unusable entry is skipped, while an unusable document gives no result at all. Writing states
 * version 2, so reading the text back does not mix in the built-in trades.
 */
#include "features/programme/domain/trade_template.h"

#include "core/json/json.h"
#include "features/programme/domain/programme_state_document.h"

#include <algorithm>

namespace corvane::programme {

namespace {

std::optional<QString> templateTextOf(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    // Taken directly because dump would keep the quotes around a string.
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

QString templateTradeName(const Json& entry) {
    const auto found = entry.find("name");
    QString name = found == entry.end() ? QString() : templateTextOf(*found).value_or(QString()).trimmed();
    // Renamed before the repeat check, so in a version 2 template "Mastic" followed by "Silicone"
    // leaves one Silicone entry with the first one's colour.
    if (name == QStringLiteral("Mastic") || name == QStringLiteral("Silicone / Mastic")) {
        name = QStringLiteral("Silicone");
    }
    return name;
}

// An integer as it is; a text as a decimal or "0x" hexadecimal whole number.
std::optional<quint32> templateTradeColour(const Json& entry) {
    const auto found = entry.find("color");
    if (found == entry.end() || found->is_null()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        // Keeps the low 32 bits, so -1 becomes 0xFFFFFFFF.
        return quint32(found->get<std::int64_t>() & 0xFFFFFFFF);
    }
    QString digits = templateTextOf(*found).value_or(QString()).trimmed();
    // The sign comes off before the prefix test, so "-0x10" is still read as hexadecimal.
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative || digits.startsWith(QLatin1Char('+'))) {
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        digits.remove(0, 2);
        base = 16;
    }
    // Checked by hand since toULongLong would accept a further plus sign or 0x prefix; "++5" and
    // "0x0x10" give no colour.
    const bool allDigits = !digits.isEmpty() && std::all_of(digits.cbegin(), digits.cend(), [base](QChar c) {
        const char ascii = c.toLatin1();
        return (ascii >= '0' && ascii <= '9') ||
               (base == 16 && ((ascii >= 'a' && ascii <= 'f') || (ascii >= 'A' && ascii <= 'F')));
    });
    bool parsed = false;
    // A number past 64 bits fails to convert and leaves parsed false, as does text that is not all
    // digits.
    const quint64 magnitude = allDigits ? digits.toULongLong(&parsed, base) : 0;
    if (!parsed) {
        return std::nullopt;
    }
    // Unsigned wrap-around gives the text "-1" the same 0xFFFFFFFF as the JSON number -1.
    const quint64 value = negative ? quint64(0) - magnitude : magnitude;
    return quint32(quint64(value) & 0xFFFFFFFF);
}

bool holdsTradeNamed(const QList<TradeStyle>& trades, const QString& name) {
    return std::any_of(trades.cbegin(), trades.cend(), [&](const TradeStyle& style) {
        return style.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool isNoWorksTrade(const QString& name) {
    return name.toLower() == QStringLiteral("no works");
}

std::optional<QList<TradeStyle>> decodeTradeTemplate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    Json decoded;
    try {
        decoded = Json::parse(text->toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    int version = 1;
    Json trades = decoded;
    if (decoded.is_object()) {
        const auto stated = decoded.find("version");
        if (stated != decoded.end() && !stated->is_null()) {
            if (!stated->is_number_integer()) {
                return std::nullopt;
            }
            version = int(stated->get<std::int64_t>());
        }
        const auto listed = decoded.find("trades");
        // A missing list becomes null and fails the array test below; an empty list passes it.
        trades = listed == decoded.end() ? Json() : *listed;
    }
    if (!trades.is_array()) {
        return std::nullopt;
    }
    const bool exact = version > 1;
    // A version 1 template with an empty list therefore gives the built-in key, a version 2 one an
    // empty key.
    QList<TradeStyle> result = exact ? QList<TradeStyle>() : defaultTradeKey();
    for (const Json& entry : trades) {
        if (!entry.is_object()) {
            continue;
        }
        const QString name = templateTradeName(entry);
        if (name.isEmpty() || isNoWorksTrade(name)) {
            continue;
        }
        const std::optional<quint32> colour = templateTradeColour(entry);
        if (!colour) {
            continue;
        }
        // The first entry of a name wins; in a version 1 template "roofing" is dropped and Roofing
        // keeps its built-in colour.
        if ((!exact && holdsTradeNamed(defaultTradeKey(), name)) || holdsTradeNamed(result, name)) {
            continue;
        }
        const auto pattern = entry.find("pattern");
        result.append({name, *colour,
                       patternFromName(pattern == entry.end() ? QString() : templateTextOf(*pattern).value_or(QString()))});
    }
    return result;
}

QString tradeTemplateText(const QList<TradeStyle>& trades, const DateTime& updatedAt) {
    Json list = Json::array();
    for (const TradeStyle& style : trades) {
        if (!isNoWorksTrade(style.name)) {
            list.push_back(tradeStyleToJson(style));
        }
    }
    const Json document{
        {"version", 2}, {"updatedAt", updatedAt.toUtcIsoString().toStdString()}, {"trades", std::move(list)}};
    return QString::fromStdString(document.dump());
}

} // namespace corvane::programme
