/*
 * Supplies the wording, filter and sort order of the design register. The filter tests kind and
 * stage before status, and decides whether a record is closed from its stored status name. The
 * comparison goes through stage, due date, suggested place, title and id until one differs. The
 * suggested place comes from a lookup built from the checklist templates on first use and shared
 * by later comparisons.
 */
#include "features/design/domain/design_vocabulary.h"

#include "features/design/domain/design_management_templates.h"

#include <QHash>

namespace corvane::design {

namespace {

// Stages rank 0 to 7, so 99 puts unstaged records last. The 72 templates take places 0 to 71, so
// 9999 sorts after them.
constexpr int kUnstagedRank = 99;
constexpr int kUnlistedSequence = 9999;

int stageRank(const DesignRecord& record) {
    return record.ribaStage ? int(*record.ribaStage) : kUnstagedRank;
}

// The title is taken as it stands, so a suggested item that is retitled, even just in letter case,
// loses its suggested place.
QString sequenceKey(const DesignRecord& record) {
    return designRecordKindName(record.kind) + QLatin1Char(':') + record.title;
}

// Built once: the place of every kind and title in the suggested checklist (a repeated key keeps
// its later place).
const QHash<QString, int>& suggestedSequence() {
    static const QHash<QString, int> sequence = [] {
        QHash<QString, int> places;
        // An empty project id will do, since the key uses only kind and title.
        const QList<DesignRecord> checklist = designManagementTemplates(QString());
        for (int index = 0; index < checklist.size(); ++index) {
            places.insert(sequenceKey(checklist[index]), index);
        }
        return places;
    }();
    return sequence;
}

int sequenceOf(const DesignRecord& record) {
    return suggestedSequence().value(sequenceKey(record), kUnlistedSequence);
}

template<typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QString designItemTypeWord(DesignRecordKind kind) {
    switch (kind) {
    case DesignRecordKind::Team:
        return QStringLiteral("Responsibility");
    case DesignRecordKind::Deliverable:
        return QStringLiteral("Deliverable");
    default:
        return designRecordKindLabel(kind);
    }
}

QList<DesignRecordStatus> designStatusChoices(DesignRecordKind kind) {
    if (kind == DesignRecordKind::Team) {
        return {DesignRecordStatus::Open, DesignRecordStatus::Complete, DesignRecordStatus::NotApplicable};
    }
    return allDesignRecordStatuses();
}

bool closedDesignStatus(const QString& statusName) {
    return statusName == QLatin1String("complete") || statusName == QLatin1String("notApplicable")
        || statusName == QLatin1String("withdrawn") || statusName == QLatin1String("approved")
        || statusName == QLatin1String("issued");
}

bool matchesDesignActionFilters(const DesignRecord& record, const DateTime& now, const QString& statusFilter,
                                std::optional<DesignRecordKind> kind, std::optional<DesignStage> stage) {
    if (kind && *kind != record.kind) {
        return false;
    }
    // Compares the optionals themselves, so a record without a stage fails any stage filter.
    if (stage && record.ribaStage != stage) {
        return false;
    }
    const bool closed = closedDesignStatus(designRecordStatusName(record.status));
    if (statusFilter == kDesignFilterOutstanding) {
        return !closed;
    }
    if (statusFilter == kDesignFilterOverdue) {
        return !closed && record.dueDate && *record.dueDate < now.toLocal().date();
    }
    return true;
}

int compareDesignManagementRecords(const DesignRecord& a, const DesignRecord& b) {
    if (const int byStage = threeWay(stageRank(a), stageRank(b))) {
        return byStage;
    }
    // When just one record is dated, it comes first; past this point both have a date or neither
    // does.
    if (a.dueDate.has_value() != b.dueDate.has_value()) {
        return a.dueDate ? -1 : 1;
    }
    if (a.dueDate) {
        if (const int byDue = threeWay(*a.dueDate, *b.dueDate)) {
            return byDue;
        }
    }
    if (const int bySequence = threeWay(sequenceOf(a), sequenceOf(b))) {
        return bySequence;
    }
    // Titles differing only in letter case tie here and are separated by id, which keeps their
    // order stable between sorts.
    if (const int byTitle = a.title.toLower().compare(b.title.toLower())) {
        return byTitle < 0 ? -1 : 1;
    }
    const int byId = a.id.compare(b.id);
    return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

QString designDateText(const QDate& date) {
    return date.toString(QStringLiteral("d/M/yyyy"));
}

} // namespace corvane::design
