/*
 * Checks and converts single columns of a JSON row for the record readers. Wrong types end in a
 * RowFormatError that names the column and the expected type, except in dateTime, which returns
 * none instead.
 */
#include "features/permissions/domain/row_fields.h"

#include <QRegularExpression>

namespace corvane::permissions::rows {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString columnName(std::string_view column) {
    return QString::fromUtf8(column.data(), qsizetype(column.size()));
}

// Never returns, so the readers can treat the value as type-checked on the line after the call.
[[noreturn]] void fail(std::string_view column, const char* expected) {
    throw RowFormatError(QStringLiteral("Column %1 must hold %2").arg(columnName(column), QLatin1String(expected)).toStdString());
}

} // namespace

void requireObject(const Json& row, std::string_view table) {
    if (!row.is_object()) {
        throw RowFormatError(QStringLiteral("A %1 row must be an object").arg(columnName(table)).toStdString());
    }
}

// The type is checked, not the content: an empty text passes, while null fails.
QString requiredText(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        fail(column, "text");
    }
    return json::toQString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        fail(column, "text or null");
    }
    return json::toQString(value.get<std::string>());
}

bool flag(const Json& row, std::string_view column, bool fallback) {
    const Json& value = json::member(row, column);
    if (value.is_null()) {
        return fallback;
    }
    if (!value.is_boolean()) {
        fail(column, "true, false or null");
    }
    return value.get<bool>();
}

std::optional<DateTime> dateTime(const Json& row, std::string_view column) {
    const Json& value = json::member(row, column);
    if (!value.is_string()) {
        return std::nullopt;
    }
    return DateTime::parse(json::toQString(value.get<std::string>()));
}

// Trimming comes first so outer spaces do not turn into underscores. Hyphens are replaced one by
// one and not merged with spaces around them: "Site-Manager" gives "site_manager", but "a - b"
// gives "a___b".
QString normalise(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString result = text.trimmed().toLower();
    result.replace(QLatin1Char('-'), QLatin1Char('_'));
    result.replace(whiteSpace, QStringLiteral("_"));
    return result;
}

} // namespace corvane::permissions::rows
