/*
 * Orders records, gathers them into days and works out the heading, time and category style shown
 * with them. recordDateGroups first collects by day, then sorts inside each day with
 * actionPdfLess, then sorts the days. Days and clock times are taken after toLocal(), so the same
 * records can group differently in another time zone.
 */
#include "features/actions/domain/record_day_groups.h"

#include "core/text/uk_format.h"

#include <QDateTime>

#include <algorithm>

namespace corvane::actions {

namespace {

struct CategoryStyle {
    const char* category;
    quint32 colour;
    const char* icon;
};

// Names are compared as Latin-1, so keep them to plain ASCII; a UTF-8 accent here would not match.
constexpr CategoryStyle kStyles[] = {
    {"RFI", 0xFF38BDF8, "question-mark"},
    {"Client decision", 0xFFF59E0B, "speaking-person"},
    {"Delay risk", 0xFFEF4444, "warning"},
    {"Early warning", 0xFFFFB020, "important-notification"},
    {"Variation", 0xFF14B8A6, "quote-request"},
    {"Daily site diary", 0xFF38BDF8, "book"},
    {"Weather", 0xFF0EA5E9, "water-drop"},
    {"Photo evidence", 0xFF8B5CF6, "camera"},
    {"Site survey", 0xFF14B8A6, "ruler"},
    {"Site survey drawing", 0xFF14B8A6, "map"},
    {"Snag", 0xFFE11D48, "late-assignment"},
    {"H&S", 0xFFEC4899, "health-and-safety"},
    {"Site note", 0xFF22C55E, "notes"},
};
// "Action" is not in the table: it gets this style by falling through, as does any unlisted text
// such as "snag" in lower case.
constexpr CategoryStyle kDefaultStyle = {"Action", 0xFF6C63FF, "task-tick"};

const CategoryStyle& styleFor(const QString& category) {
    for (const CategoryStyle& style : kStyles) {
        if (category == QLatin1String(style.category)) {
            return style;
        }
    }
    return kDefaultStyle;
}

} // namespace

int actionPdfSort(const ProjectActionItem& a, const ProjectActionItem& b) {
    if (a.isClosed() != b.isClosed()) {
        return a.isClosed() ? 1 : -1;
    }
    if (a.raisedAt != b.raisedAt) {
        return a.raisedAt < b.raisedAt ? -1 : 1;
    }
    // Records without a reference both read "ACT" and tie here with 0; the stable sort then keeps
    // their input order.
    return a.displayReference().compare(b.displayReference());
}

QList<ProjectRecordDateGroup> recordDateGroups(const QList<ProjectActionItem>& items) {
    QList<ProjectRecordDateGroup> groups;
    for (const ProjectActionItem& item : items) {
        const QDate date = item.raisedAt.toLocal().date();
        auto it = std::find_if(groups.begin(), groups.end(), [&date](const auto& g) { return g.date == date; });
        if (it == groups.end()) {
            groups.append({date, {}});
            // The append may move the list's storage, so the iterator must be taken again before
            // it is used.
            it = groups.end() - 1;
        }
        it->items << item;
    }
    for (ProjectRecordDateGroup& group : groups) {
        std::stable_sort(group.items.begin(), group.items.end(), actionPdfLess);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
    return groups;
}

QString recordDateHeading(const DateTime& value) {
    // The fixed UK locale keeps the day name in English whatever the system language.
    return text::ukLocale().toString(value.toLocal().date(), QStringLiteral("dddd dd.MM.yyyy"));
}

QString recordTime(const DateTime& value) {
    return value.toLocal().toQDateTime().toString(QStringLiteral("HH:mm"));
}

DateTime recordRaisedMoment(const ProjectActionItem& item) {
    // For a record raised on 9 June at 00:00, creation at 14:32 that day gives 14:32; creation on
    // 10 June gives the raised value.
    if (item.createdAt.isValid() && item.raisedAt.isValid() &&
        item.createdAt.toLocal().date() == item.raisedAt.toLocal().date()) {
        return item.createdAt;
    }
    return item.raisedAt;
}

QString recordRaisedTime(const ProjectActionItem& item) {
    const DateTime moment = recordRaisedMoment(item);
    if (!moment.isValid()) {
        return {};
    }
    const QTime local = moment.toLocal().toQDateTime().time();
    // Only a midnight equal to raisedAt is blanked. A creation time of 00:00 still prints when
    // raisedAt holds another time that day.
    if (moment == item.raisedAt && local == QTime(0, 0)) {
        return {};
    }
    return recordTime(moment);
}

quint32 categoryColour(const QString& category) { return styleFor(category).colour; }

QString categoryIconName(const QString& category) { return QString::fromLatin1(styleFor(category).icon); }

} // namespace corvane::actions
