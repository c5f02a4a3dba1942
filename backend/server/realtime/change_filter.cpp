/*
 * Parses the row filter of a subscription and tests change records against it. Both sides are
 * compared as text, and only the ordering operators look at numbers. A filter built by parse has a
 * known operator and at least one value, which is what matches relies on.
 */
#include "change_filter.h"

namespace corvane::backend::realtime {
namespace {

// Orders as numbers when both texts parse as numbers, otherwise as strings: "10" is above "9", but
// "10" is below "9a".
int compareValues(const QString& a, const QString& b) {
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber) {
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a, b);
}

} // namespace

QString changeValueText(const Json& value) {
    if (value.is_null()) {
        return QStringLiteral("null");
    }
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

bool ChangeFilter::matches(const Json& record) const {
    if (!record.is_object() || !record.contains(column.toStdString())) {
        return false;
    }
    // A null column becomes the text "null", so the filter "eq.null" matches it.
    const QString actual = changeValueText(record[column.toStdString()]);
    if (op == QLatin1String("in")) {
        return values.contains(actual);
    }
    const int order = compareValues(actual, values.value(0));
    // Equality compares the texts themselves: "1.0" against "1" fails eq, yet passes lte because
    // the order of the two is 0.
    if (op == QLatin1String("eq")) return actual == values.value(0);
    if (op == QLatin1String("neq")) return actual != values.value(0);
    if (op == QLatin1String("lt")) return order < 0;
    if (op == QLatin1String("lte")) return order <= 0;
    if (op == QLatin1String("gt")) return order > 0;
    if (op == QLatin1String("gte")) return order >= 0;
    return false;
}

std::optional<ChangeFilter> ChangeFilter::parse(const QString& text) {
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    const qsizetype dot = text.indexOf(QLatin1Char('.'), equals + 1);
    // An '=' at position 0 would mean an empty column name, so it is refused like a missing one.
    // For "age=gte.18", equals is 3 and dot is 7, which gives "gte" and "18"; later dots stay in
    // the value, as in "price=lt.9.5".
    if (equals <= 0 || dot < 0) {
        return std::nullopt;
    }
    ChangeFilter filter;
    filter.column = text.left(equals).trimmed();
    filter.op = text.mid(equals + 1, dot - equals - 1);
    const QString value = text.mid(dot + 1);
    static const QStringList kOps = {QStringLiteral("eq"), QStringLiteral("neq"), QStringLiteral("lt"),
                                     QStringLiteral("lte"), QStringLiteral("gt"), QStringLiteral("gte"),
                                     QStringLiteral("in")};
    if (filter.column.isEmpty() || !kOps.contains(filter.op)) {
        return std::nullopt;
    }
    if (filter.op == QLatin1String("in")) {
        if (!value.startsWith(QLatin1Char('(')) || !value.endsWith(QLatin1Char(')'))) {
            return std::nullopt;
        }
        // The text (1, "b") gives the values 1 and b. An empty list "()" gives one empty value,
        // which matches an empty string.
        for (const QString& item : value.mid(1, value.size() - 2).split(QLatin1Char(','))) {
            QString trimmed = item.trimmed();
            if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'))) {
                trimmed = trimmed.mid(1, trimmed.size() - 2);
            }
            filter.values << trimmed;
        }
    } else {
        filter.values << value;
    }
    return filter;
}

} // namespace corvane::backend::realtime
