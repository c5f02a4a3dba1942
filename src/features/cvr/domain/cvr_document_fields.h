#pragma once

#include "core/json/json.h"
#include "core/money/cvr_money.h"
#include "core/time/date_time.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// How the fields of a stored CVR record read and write. No reader throws except cvrList, whose
// failure makes the whole record unreadable.
namespace corvane::cvr {

// Margins and snapshot values (never money): a number as it is; anything else as its text with
// every character but digits, "." and "-" deleted, then parsed ('12%' is 12, '1e3' is 13); the
// fallback when that does not parse.
double cvrNumber(const Json& value, double fallback = 0);
// As cvrNumber, but none for an absent value and for text that does not parse.
std::optional<double> cvrNullableNumber(const Json& value);
// "yyyy-MM-dd" of a calendar date.
QString cvrDateText(const QDate& date);

// An id: a new one (newCvrId) when absent or null, else the value's text.
QString cvrIdOrNew(const Json& value);
// A text field: absent or null is empty, a text is itself, any other value its JSON text.
QString cvrText(const Json& value);
// As cvrText, but none for an absent or null value.
std::optional<QString> cvrOptionalText(const Json& value);
// Only JSON true is true.
bool cvrFlag(const Json& value);
// A date-only text or the date of a date-time text; today (the process clock) when unreadable.
QDate cvrDateOrToday(const Json& value);
// A time text, none when absent or unreadable.
std::optional<DateTime> cvrOptionalTime(const Json& value);
// A time text; the present moment when absent or unreadable.
DateTime cvrTimeOrNow(const Json& value);
// UTC with milliseconds, microseconds when not zero, and "Z".
QString cvrTimeText(const DateTime& time);

// The amount under `key` and its twin `key` + "_pence" (the twin wins when usable).
CvrMoney cvrAmount(const Json& object, std::string_view key);
// Whether either key of the pair holds a value.
bool hasCvrAmount(const Json& object, std::string_view key);
// Writes the amount as pounds under `key`, then as whole pence under its twin.
void writeCvrAmount(Json& object, std::string_view key, CvrMoney amount);
// The magnitude of an amount (the smallest 64-bit value becomes the largest).
CvrMoney absoluteCvrMoney(CvrMoney amount);

// The list under `key`: an empty list when absent or null; throws CvrRecordFormatError naming the
// key when it holds anything else.
const Json& cvrList(const Json& object, std::string_view key);

// The objects of the list under `key`, each read with T::fromJson; elements that are not objects
// are skipped. Throws as cvrList.
template <typename T> QList<T> readCvrObjects(const Json& object, std::string_view key) {
    QList<T> items;
    for (const Json& element : cvrList(object, key)) {
        if (element.is_object()) {
            items.append(T::fromJson(element));
        }
    }
    return items;
}

template <typename T> Json writeCvrObjects(const QList<T>& items) {
    Json list = Json::array();
    for (const T& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

// A text for a JSON value.
inline Json cvrJsonText(const QString& text) {
    return Json(text.toStdString());
}

} // namespace corvane::cvr
