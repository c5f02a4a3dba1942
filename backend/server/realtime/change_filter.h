#pragma once

#include "core/json/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::backend::realtime {

// One row filter of a subscription: "column=op.value" with eq, neq, lt, lte, gt, gte or in.
struct ChangeFilter {
    QString column;
    QString op;
    QStringList values;
    bool matches(const Json& record) const;
    // None when the text is no filter this service understands.
    static std::optional<ChangeFilter> parse(const QString& text);
};

// A value of a change record as the text a filter compares ("null" for null).
QString changeValueText(const Json& value);

} // namespace corvane::backend::realtime
