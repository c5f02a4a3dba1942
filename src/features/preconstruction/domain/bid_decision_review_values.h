#pragma once

// The texts the bid decision review shows for the values of an issued decision pack.

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace corvane::preconstruction {

// A snapshot value's text, trimmed; `fallback` when missing or blank.
QString reviewSnapshotText(const Json& snapshot, const char* key, const QString& fallback = {});
// "GBP 1,250,000" (whole pounds) from a number or a decimal text; "Not recorded" otherwise.
QString reviewMoneyText(const Json& value);
// The ISO-8601 moment in local time as "d MMM yyyy · HH:mm"; "Not recorded" when unreadable.
QString reviewDateText(const Json& value);
// The margin as the snapshot holds it followed by "%"; "Not recorded" when missing or null.
QString reviewMarginText(const Json& value);
// The pack's "project_snapshot", or an empty object when it is none.
Json reviewProjectSnapshot(const Json& snapshot);

struct ReviewSection {
    QString label;
    QString text;
};
// The pack's nine assessment sections in order, without the empty ones.
QList<ReviewSection> reviewSections(const Json& snapshot);

} // namespace corvane::preconstruction
