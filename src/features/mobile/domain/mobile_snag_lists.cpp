/*
 * Gathers individual snags into dated lists, with no stored list object behind them. Title and
 * date come from each snag's metadata, or from the record when the metadata lacks them, and
 * together form the key that puts snags in the same list. The single-snag functions use the same
 * fallbacks as the grouping, so a snag's own title and date agree with those it is grouped by.
 */
#include "features/mobile/domain/mobile_snag_lists.h"

#include "features/actions/domain/snag_meta.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_meta.h"

#include <QHash>

#include <algorithm>

namespace corvane::mobile {

namespace {

QString listTitleOf(const MobileSnagMeta& meta, const actions::ProjectActionItem& snag) {
    if (const auto title = mobileText(meta.listTitle)) {
        return *title;
    }
    const QString source = snag.source.trimmed();
    // "Mobile snag list" in any case is a generic source, not a list's name, so it gives way to
    // the default title.
    if (!source.isEmpty() && source.compare(u"mobile snag list", Qt::CaseInsensitive) != 0) {
        return source;
    }
    return QStringLiteral("Handover snag list");
}

QDate listDateOf(const MobileSnagMeta& meta, const actions::ProjectActionItem& snag) {
    // Without a stored date, the raised time is made local first, so the list carries the local
    // calendar day.
    return meta.listDate ? *meta.listDate : snag.raisedAt.toLocal().date();
}

bool newerCreated(const actions::ProjectActionItem& a, const actions::ProjectActionItem& b) {
    return a.createdAt > b.createdAt;
}

} // namespace

QString snagListTitle(const actions::ProjectActionItem& snag) { return listTitleOf(snagMetaFor(snag), snag); }

QDate snagListDate(const actions::ProjectActionItem& snag) { return listDateOf(snagMetaFor(snag), snag); }

// The tests run in order and the first hit wins: "Internal defects" gives "Defects", not
// "Internal". Missing, blank or unrecognised text gives "Handover".
QString normaliseSnagListType(const std::optional<QString>& text) {
    const QString lowered = text.value_or(QString()).trimmed().toLower();
    if (lowered.contains(u"defect")) {
        return QStringLiteral("Defects");
    }
    if (lowered.contains(u"internal")) {
        return QStringLiteral("Internal");
    }
    if (lowered.contains(u"pre")) {
        return QStringLiteral("Pre-handover");
    }
    return QStringLiteral("Handover");
}

QString mobileSnagListKey(const QString& title, const QDate& date) { return actions::snagListKeyForTitleAndDate(title, date); }

// The date has a two-digit year, as in "Handover snag list - 05.03.24".
QString mobileSnagReportTitle(const MobileSnagListGroup& group) {
    return group.title + QStringLiteral(" - ") + group.date.toString(QStringLiteral("dd.MM.yy"));
}

QList<MobileSnagListGroup> mobileSnagListGroups(const QList<actions::ProjectActionItem>& snags) {
    QList<MobileSnagListGroup> groups;
    QHash<QString, qsizetype> indexByKey;
    for (const actions::ProjectActionItem& snag : snags) {
        const MobileSnagMeta meta = snagMetaFor(snag);
        const QString title = listTitleOf(meta, snag);
        const QDate date = listDateOf(meta, snag);
        const QString key = mobileSnagListKey(title, date);
        // Without a stored type the title is searched for one, so a list named "Defects block A"
        // is typed "Defects".
        const QString type = normaliseSnagListType(meta.listType ? meta.listType : std::optional<QString>(title));
        auto found = indexByKey.constFind(key);
        if (found == indexByKey.cend()) {
            // Records the position the group gets from the append that follows; the sort that
            // would upset these positions runs only after the loop.
            found = indexByKey.insert(key, groups.size());
            groups << MobileSnagListGroup{key, {}, {}, {}, {}};
        }
        MobileSnagListGroup& group = groups[*found];
        // Set again for each snag, so the last one in input order decides the list's title, type
        // and date.
        group.title = title;
        group.type = type;
        group.date = date;
        group.items << snag;
    }
    for (MobileSnagListGroup& group : groups) {
        // Newest created first within a list; snags created at the same moment keep their input
        // order.
        std::stable_sort(group.items.begin(), group.items.end(), newerCreated);
    }
    std::stable_sort(groups.begin(), groups.end(), [](const MobileSnagListGroup& a, const MobileSnagListGroup& b) {
        // Newest list first, with the title, compared by code units, deciding between lists of the
        // same day.
        if (a.date != b.date) {
            return a.date > b.date;
        }
        return a.title < b.title;
    });
    return groups;
}

} // namespace corvane::mobile
