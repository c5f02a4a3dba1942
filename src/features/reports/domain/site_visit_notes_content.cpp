/*
 * Turns a visit's records into the groups, labels, colours and titles its site notes print. Both
 * groupings first pass their lists through recordsForSiteNotes: siteNotesBodyGroups then splits by
 * kind, while siteNotesOwnerGroups merges carried and own records, keeps those
 * isSiteNotesOwnerAction accepts and files them under siteNotesOwnerName. The remaining functions
 * work on a single record and need no order of calls. The caller passes in the day against which
 * overdue is judged.
 */
#include "features/reports/domain/site_visit_notes_content.h"

#include "features/actions/domain/record_helpers.h"
#include "features/reports/domain/site_visit_records.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace corvane::reports {

using actions::ProjectActionItem;

namespace {

QString notesTrimmedLower(const QString& text) { return text.trimmed().toLower(); }

// The result is trimmed, so an owner typed with a trailing space falls into the same group as one
// without.
QString firstNonBlank(std::initializer_list<QString> texts) {
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty()) {
            return text.trimmed();
        }
    }
    return {};
}

} // namespace

QList<SiteNotesGroup> siteNotesBodyGroups(const QList<ProjectActionItem>& own) {
    // The order of this table is the order of the headings. Its keys must stay lower case because
    // they are compared with a lower-cased category; "early warning" records come out under
    // "Potential Events".
    static const std::array<std::pair<QString, QString>, 7> kKinds = {{
        {QStringLiteral("action"), QStringLiteral("Actions")},
        {QStringLiteral("rfi"), QStringLiteral("RFIs")},
        {QStringLiteral("variation"), QStringLiteral("Variations")},
        {QStringLiteral("early warning"), QStringLiteral("Potential Events")},
        {QStringLiteral("weather"), QStringLiteral("Weather")},
        {QStringLiteral("h&s"), QStringLiteral("H&S")},
        {QStringLiteral("site note"), QStringLiteral("Site Notes")},
    }};
    const QList<ProjectActionItem> notes = actions::recordsForSiteNotes(own);
    QList<SiteNotesGroup> groups;
    for (const auto& [category, heading] : kKinds) {
        SiteNotesGroup group{heading, {}};
        for (const ProjectActionItem& record : notes) {
            if (record.category.toLower() == category) {
                group.records << record;
            }
        }
        if (group.records.isEmpty()) {
            continue;
        }
        std::stable_sort(group.records.begin(), group.records.end(),
                         [](const ProjectActionItem& a, const ProjectActionItem& b) { return b.createdAt < a.createdAt; });
        groups << group;
    }
    return groups;
}

// The exclusions come first, so a drawing or photo record is refused even with a due date. After
// them a due date alone is enough. A "Site Note" with an owner but no due date is refused; the
// same note with a due date is accepted.
bool isSiteNotesOwnerAction(const ProjectActionItem& record) {
    if (actions::isAutomaticProgrammeHistory(record)) {
        return false;
    }
    const QString category = notesTrimmedLower(record.category);
    if (category == u"photo evidence" || category == u"project drawing" || category == u"site survey drawing" ||
        category == u"snag drawing") {
        return false;
    }
    if (record.dueAt) {
        return true;
    }
    const bool namesOwner =
        !firstNonBlank({record.ownerName.value_or(QString()), record.ownerCompany.value_or(QString()), record.ownerType}).isEmpty();
    return namesOwner && category != u"site note";
}

QString siteNotesOwnerName(const ProjectActionItem& record) {
    const QString owner =
        firstNonBlank({record.ownerName.value_or(QString()), record.ownerCompany.value_or(QString()), record.ownerType});
    return owner.isEmpty() ? QStringLiteral("Unassigned") : owner;
}

QList<SiteNotesOwnerGroup> siteNotesOwnerGroups(const QList<ProjectActionItem>& carried,
                                                const QList<ProjectActionItem>& own) {
    const QList<ProjectActionItem> carriedNotes = actions::recordsForSiteNotes(carried);
    QSet<QString> carriedIds;
    // Ids are taken from all carried notes, not just the owner actions, so an own copy of a
    // carried record is skipped even when the carried one fails the owner test.
    for (const ProjectActionItem& record : carriedNotes) {
        carriedIds.insert(record.id);
    }
    QList<ProjectActionItem> ownerActions;
    for (const ProjectActionItem& record : carriedNotes) {
        if (isSiteNotesOwnerAction(record)) {
            ownerActions << record;
        }
    }
    for (const ProjectActionItem& record : actions::recordsForSiteNotes(own)) {
        if (!carriedIds.contains(record.id) && isSiteNotesOwnerAction(record)) {
            ownerActions << record;
        }
    }
    const DateTime noDueDate = DateTime::fromDate(QDate(2099, 1, 1));
    // Sorting before grouping is what puts each owner's actions in due order, since records are
    // appended to their group in this sequence.
    std::stable_sort(ownerActions.begin(), ownerActions.end(), [&](const ProjectActionItem& a, const ProjectActionItem& b) {
        const DateTime dueA = a.dueAt.value_or(noDueDate);
        const DateTime dueB = b.dueAt.value_or(noDueDate);
        if (dueA != dueB) {
            return dueA < dueB;
        }
        return a.createdAt < b.createdAt;
    });
    QList<SiteNotesOwnerGroup> groups;
    for (const ProjectActionItem& record : ownerActions) {
        const QString owner = siteNotesOwnerName(record);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const SiteNotesOwnerGroup& g) { return g.owner == owner; });
        if (group == groups.end()) {
            groups.append({owner, {record}});
        } else {
            group->actions << record;
        }
    }
    const QString unassigned = QStringLiteral("Unassigned");
    std::stable_sort(groups.begin(), groups.end(), [&](const SiteNotesOwnerGroup& a, const SiteNotesOwnerGroup& b) {
        // When just one side is "Unassigned", the other side goes first whatever its name; names
        // are compared only when neither or both are.
        if ((a.owner == unassigned) != (b.owner == unassigned)) {
            return b.owner == unassigned;
        }
        return a.owner.compare(b.owner, Qt::CaseInsensitive) < 0;
    });
    return groups;
}

// The first match wins, so the order of the tests matters. "Completed" reads "Complete" even when
// the client status is "signed off", "No action required" reads "Closed", and an "Approved" record
// past its due date keeps its own wording instead of "Overdue".
QString siteNotesStatusLabel(const ProjectActionItem& record, const QDate& today) {
    const QString status = record.status.trimmed();
    const QString lower = status.toLower();
    if (status.isEmpty()) {
        return QStringLiteral("Open");
    }
    if (lower == u"complete" || lower == u"completed" || lower == u"closed") {
        return QStringLiteral("Complete");
    }
    if (lower == u"no action required") {
        return QStringLiteral("Closed");
    }
    if (lower == u"signed off" || notesTrimmedLower(record.clientStatus) == u"signed off") {
        return QStringLiteral("Signed off");
    }
    if (lower == u"approved" || lower == u"accepted") {
        return status;
    }
    return record.isOverdue(today) ? QStringLiteral("Overdue") : status;
}

QColor siteNotesStatusColour(const ProjectActionItem& record, const QDate& today) {
    static const QStringList kDone = {QStringLiteral("approved"),          QStringLiteral("accepted"),
                                      QStringLiteral("signed off"),        QStringLiteral("no action required"),
                                      QStringLiteral("complete"),          QStringLiteral("completed"),
                                      QStringLiteral("closed")};
    // Done is tested before overdue, so a finished record stays green after its due date; the rest
    // are red when overdue and amber otherwise.
    if (kDone.contains(notesTrimmedLower(record.status)) || record.isClosed()) {
        return QColor(0x43, 0xA0, 0x47);
    }
    return record.isOverdue(today) ? QColor(0xE5, 0x39, 0x35) : QColor(0xFF, 0x98, 0x00);
}

QString siteNotesShortNote(const std::optional<QString>& details) {
    const QString note = details.value_or(QString()).simplified();
    // A note of 121 characters becomes 117 plus three dots, 120 in all; one of 118 to 120
    // characters is left whole.
    return note.size() > 120 ? note.left(117) + QStringLiteral("...") : note;
}

QString siteNotesDisplayTitle(const ProjectActionItem& visit) {
    static const QRegularExpression kSpacedDate(QStringLiteral(R"(\s+-\s+(\d{1,2}[./]\d{1,2}[./]\d{2,4})$)"));
    // Trimming first lets the pattern's end anchor reach the date. "Visit - 4.3.25" becomes "Visit
    // 4.3.25", while "Visit - 4.3.25 am" is unchanged because the date is not last.
    return visit.title.trimmed().replace(kSpacedDate, QStringLiteral(" \\1"));
}

QString siteNotesHeaderTitle(const ProjectActionItem& visit) {
    const QString date = visit.raisedAt.isValid() ? visit.raisedAt.toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const std::optional<int> week = desktopSiteReportWeekNumber(visit);
    return QStringLiteral("Site notes\n") + (week ? QStringLiteral("Week %1 - %2").arg(*week).arg(date) : date);
}

} // namespace corvane::reports
