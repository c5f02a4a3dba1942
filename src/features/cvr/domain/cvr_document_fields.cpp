/*
 * Turns JSON values into the types of the CVR records and back. The readers of single values put
 * up with null or an unexpected kind by giving a fallback, an empty result or the JSON text, while
 * cvrList throws for anything but a list or null. Amounts are held under two members, one in
 * pounds and one with the suffix _pence, and the amount functions handle both together.
 */
#include "features/cvr/domain/cvr_document_fields.h"

#include "core/text/number_text.h"
#include "core/time/calendar.h"
#include "core/time/clock.h"
#include "features/cvr/domain/cvr_ids.h"
#include "features/cvr/domain/cvr_record_format_error.h"

#include <limits>
#include <string>

namespace corvane::cvr {
namespace {

std::optional<double> parsedCleanNumber(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    const QString text = value.is_null() ? QString() : cvrText(value);
    QString kept;
    // Drops currency signs, spaces and thousands separators: "£1,234.50" is parsed as 1234.50.
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-') {
            kept.append(c);
        }
    }
    return text::parseDecimal(kept);
}

std::string penceKey(std::string_view key) {
    return std::string(key) + "_pence";
}

} // namespace

double cvrNumber(const Json& value, double fallback) {
    return parsedCleanNumber(value).value_or(fallback);
}

std::optional<double> cvrNullableNumber(const Json& value) {
    return value.is_null() ? std::nullopt : parsedCleanNumber(value);
}

QString cvrDateText(const QDate& date) {
    return calendar::isoDate(date);
}

QString cvrText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    return json::dump(value);
}

std::optional<QString> cvrOptionalText(const Json& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    return cvrText(value);
}

// An empty string is kept as the id, as a new one is made for null alone.
QString cvrIdOrNew(const Json& value) {
    return value.is_null() ? newCvrId() : cvrText(value);
}

// Just a JSON true counts; the text "true" or the number 1 gives false.
bool cvrFlag(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

QDate cvrDateOrToday(const Json& value) {
    const QDate date = value.is_string() ? calendar::parseIsoDate(cvrText(value)) : QDate();
    return date.isValid() ? date : Clock::instance().today();
}

std::optional<DateTime> cvrOptionalTime(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return DateTime::parse(cvrText(value));
}

DateTime cvrTimeOrNow(const Json& value) {
    return cvrOptionalTime(value).value_or(Clock::instance().now());
}

QString cvrTimeText(const DateTime& time) {
    return time.toUtcIsoString();
}

CvrMoney cvrAmount(const Json& object, std::string_view key) {
    return cvrMoneyFromJson(json::member(object, key), json::member(object, penceKey(key)));
}

// An amount of 0 counts as present, since the test is for null and not for value.
bool hasCvrAmount(const Json& object, std::string_view key) {
    return !json::member(object, key).is_null() || !json::member(object, penceKey(key)).is_null();
}

void writeCvrAmount(Json& object, std::string_view key, CvrMoney amount) {
    object[std::string(key)] = amount.pounds();
    object[penceKey(key)] = amount.pence();
}

CvrMoney absoluteCvrMoney(CvrMoney amount) {
    const qint64 pence = amount.pence();
    if (pence >= 0) {
        return amount;
    }
    // The lowest qint64 has no positive counterpart, so it becomes the highest one, a penny short.
    return CvrMoney::fromPence(
        pence == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -pence);
}

const Json& cvrList(const Json& object, std::string_view key) {
    // Static, so that the reference returned stays valid after the call; otherwise the result
    // refers into object, which has to outlive its use.
    static const Json emptyList = Json::array();
    const Json& value = json::member(object, key);
    if (value.is_null()) {
        return emptyList;
    }
    if (!value.is_array()) {
        // The key is passed with its length because a string_view need not end in a null
        // character.
        throw CvrRecordFormatError(QString::fromUtf8(key.data(), qsizetype(key.size())));
    }
    return value;
}

} // namespace corvane::cvr
