/*
 * Finds the row or date that marks the start of work on site by matching row names against fixed
 * phrases. Names are normalised first, then looked up exactly. Both searches prefer an explicit
 * start name to a construction phase, but they differ in scope: the id search also accepts section
 * rows, while the date search takes dates from activities alone, uses sections only to group them,
 * and falls back to the earliest activity.
 */
#include "features/programme/domain/start_on_site_anchor.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane::programme {

namespace {

// Entries must already be in the form normaliseAnchorText produces, because the lookup is exact;
// one with a capital or a hyphen would never match.
const QSet<QString>& startOnSiteNames() {
    static const QSet<QString> kNames = {
        QStringLiteral("start on site"),
        QStringLiteral("sos"),
        QStringLiteral("commencement"),
        QStringLiteral("site commencement"),
        QStringLiteral("commence on site"),
        QStringLiteral("start works"),
        QStringLiteral("works commence"),
        QStringLiteral("construction start"),
        QStringLiteral("construction commencement"),
        QStringLiteral("take possession"),
        QStringLiteral("possession"),
        QStringLiteral("site set up"),
        QStringLiteral("site setup"),
        QStringLiteral("site establishment"),
    };
    return kNames;
}

const QSet<QString>& constructionPhaseNames() {
    static const QSet<QString> kNames = {
        QStringLiteral("construction"),        QStringLiteral("construction phase"),
        QStringLiteral("construction period"), QStringLiteral("construction works"),
        QStringLiteral("site works"),          QStringLiteral("site phase"),
        QStringLiteral("site period"),         QStringLiteral("main works"),
        QStringLiteral("main contract works"), QStringLiteral("build phase"),
        QStringLiteral("build period"),        QStringLiteral("works phase"),
        QStringLiteral("works period"),        QStringLiteral("contract period"),
        QStringLiteral("contract works"),
    };
    return kNames;
}

// Sorts its own copy, leaving the caller's list as it was; rows of equal order keep their relative
// positions.
QList<PlannerItem> byOrder(QList<PlannerItem> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlannerItem& a, const PlannerItem& b) { return a.order() < b.order(); });
    return rows;
}

} // namespace

// Reduces text to a-z and 0-9 with single blanks between words: "Site Set-Up!" becomes "site set
// up". Letters outside a-z count as separators too.
QString normaliseAnchorText(const QString& text) {
    const QString lowered = text.trimmed().toLower().replace(QLatin1Char('&'), QStringLiteral("and"));
    QString out;
    out.reserve(lowered.size());
    bool pendingBlank = false;
    for (const QChar c : lowered) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!kept) {
            pendingBlank = true;
            continue;
        }
        // A blank is written only once another kept character follows, so runs collapse to one and
        // none is left at either end.
        if (pendingBlank && !out.isEmpty()) {
            out.append(QLatin1Char(' '));
        }
        pendingBlank = false;
        out.append(c);
    }
    return out;
}

bool isStartOnSiteName(const QString& text) {
    return startOnSiteNames().contains(normaliseAnchorText(text));
}

bool isConstructionPhaseName(const QString& text) {
    return constructionPhaseNames().contains(normaliseAnchorText(text));
}

std::optional<int> suggestStartOnSiteAnchorId(const QList<PlannerItem>& rows) {
    const QList<PlannerItem> ordered = byOrder(rows);
    for (const PlannerItem& row : ordered) {
        if (isStartOnSiteName(row.name())) {
            return row.id();
        }
    }
    // Runs only after no row at all has a start name, so "SOS" at order 9 wins over a
    // "Construction" section at order 1.
    for (const PlannerItem& row : ordered) {
        const bool summary =
            row.type() == ItemType::section || row.trade().trimmed().toLower() == QStringLiteral("summary");
        if (summary && isConstructionPhaseName(row.name())) {
            return row.id();
        }
    }
    return std::nullopt;
}

std::optional<QDate> programmeAnchorDate(const QList<PlannerItem>& rows) {
    QList<PlannerItem> activities;
    // Points into the caller's list, which stays unchanged during the call, so no section is
    // copied.
    QHash<int, const PlannerItem*> sections;
    for (const PlannerItem& row : rows) {
        if (row.type() == ItemType::section) {
            sections.insert(row.id(), &row);
        } else {
            activities.append(row);
        }
    }
    if (activities.isEmpty()) {
        return std::nullopt;
    }
    const auto byStartThenOrder = [](const PlannerItem& a, const PlannerItem& b) {
        return a.startDate() != b.startDate() ? a.startDate() < b.startDate() : a.order() < b.order();
    };
    // The first match by order wins, not the earliest: order 2 starting 10 June is chosen over
    // order 5 starting 3 June.
    for (const PlannerItem& row : byOrder(activities)) {
        if (isStartOnSiteName(row.name())) {
            return row.startDate();
        }
    }
    std::optional<PlannerItem> earliestInPhase;
    for (const PlannerItem& row : activities) {
        // A section id with no section row gives a null pointer, and the activity is passed over
        // here like one without a section.
        const PlannerItem* section = row.sectionId() ? sections.value(*row.sectionId()) : nullptr;
        if (section && isConstructionPhaseName(section->name()) &&
            (!earliestInPhase || byStartThenOrder(row, *earliestInPhase))) {
            earliestInPhase = row;
        }
    }
    if (earliestInPhase) {
        return earliestInPhase->startDate();
    }
    // The list is known not to be empty here, so the iterator can be dereferenced.
    return std::min_element(activities.cbegin(), activities.cend(), byStartThenOrder)->startDate();
}

} // namespace corvane::programme
