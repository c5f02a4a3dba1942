/*
 * Decides which rows the log keeps, how rows and groups are ordered, and how phases, progress and
 * margins are worded. Phase labels tie the group rules together: DesignActionGroup::phase picks
 * one, actionPhaseOrder turns it into a rank, and compareActionGroups orders by that rank before
 * the name. allRows turns site records into design records, so visibleDesignActions can filter and
 * sort both kinds as one list. The date rules take the current time from the caller and count in
 * local days.
 */
#include "features/design_review/domain/action_log_rules.h"

#include "features/design_review/domain/meeting_action_rows.h"

#include "features/milestones/domain/health_check_records.h"

#include <algorithm>

namespace corvane::design {

// An entry's position is its rank, so moving one reorders the groups. The labels returned by
// DesignActionGroup::phase must be spelled exactly as here.
const QStringList& actionPhases() {
    static const QStringList phases = {
        QStringLiteral("Leads"),   QStringLiteral("Tendering"), QStringLiteral("Submitted"),
        QStringLiteral("Pre-start"), QStringLiteral("Active"),  QStringLiteral("Defects"),
        QStringLiteral("On hold"), QStringLiteral("Completed"), QStringLiteral("Lost / withdrawn"),
    };
    return phases;
}

int actionPhaseOrder(const QString& phase) {
    // An unknown label gets -1 and therefore sorts ahead of "Leads", which is 0.
    return static_cast<int>(actionPhases().indexOf(phase));
}

QList<DesignRecord> visibleDesignActions(const QList<DesignRecord>& rows, const std::optional<QString>& owner,
                                         const QString& search, const std::optional<DesignStage>& stage) {
    const QString needle = search.trimmed().toLower();
    QList<DesignRecord> kept;
    for (const DesignRecord& row : rows) {
        if (stage && row.ribaStage != stage) {
            continue;
        }
        // The match is exact, case included. An empty owner string is still a filter and keeps
        // only rows without an owner; nullopt is what turns the filter off.
        if (owner && row.owner != *owner) {
            continue;
        }
        if (!needle.isEmpty()) {
            // The fields are joined with blanks, so a search can run across neighbours: title
            // "Roof" and owner "Ann" are found by "roof ann".
            const QString haystack = QStringList{row.title, row.owner, row.currentUpdate, designRecordKindLabel(row.kind),
                                                 row.reference}
                                         .join(QLatin1Char(' '))
                                         .toLower();
            if (!haystack.contains(needle)) {
                continue;
            }
        }
        kept.append(row);
    }
    std::sort(kept.begin(), kept.end(), [](const DesignRecord& a, const DesignRecord& b) {
        if (a.dueDate.has_value() != b.dueDate.has_value()) {
            return a.dueDate.has_value();
        }
        if (a.dueDate && *a.dueDate != *b.dueDate) {
            return *a.dueDate < *b.dueDate;
        }
        const QString titleA = a.title.toLower();
        const QString titleB = b.title.toLower();
        if (titleA != titleB) {
            return titleA < titleB;
        }
        // std::sort is not stable, so the id settles ties; without it, rows with the same date and
        // title could change places between calls.
        return a.id < b.id;
    });
    return kept;
}

int compareActionGroups(const DesignActionGroup& a, const DesignActionGroup& b) {
    const int phaseA = actionPhaseOrder(a.phase());
    const int phaseB = actionPhaseOrder(b.phase());
    if (phaseA != phaseB) {
        return phaseA < phaseB ? -1 : 1;
    }
    // Only the sign of the result has a meaning. Two groups with the same phase and the same name,
    // ignoring case, compare as 0.
    return a.project.projectName.toLower().compare(b.project.projectName.toLower());
}

bool meetingDateVisible(const std::optional<QDate>& due, const std::optional<int>& days, const DateTime& now,
                        bool includeUndated) {
    if (!due) {
        return includeUndated;
    }
    if (!days) {
        return true;
    }
    // With today 10 May and 7 days, 17 May is shown and 18 May is not, while 1 May passes as
    // overdue. Zero days leaves today and earlier.
    return *due <= now.toLocal().date().addDays(*days);
}

// Null gives false, so a row without a site record can be passed in directly.
bool alwaysShowMeetingAction(const actions::ProjectActionItem* item) {
    if (!item || milestones::isHealthCheck(*item) || item->isClosed()) {
        return false;
    }
    static const QStringList hiddenStatuses = {QStringLiteral("draft"), QStringLiteral("not issued"),
                                               QStringLiteral("planned")};
    static const QStringList hiddenCategories = {
        QStringLiteral("photo"),           QStringLiteral("photo log"),           QStringLiteral("daily site diary"),
        QStringLiteral("site survey"),     QStringLiteral("project drawing"),     QStringLiteral("site survey drawing"),
        QStringLiteral("snag drawing"),
    };
    // Whole texts are compared after lower-casing, not parts of them: "Snag Drawing" is hidden,
    // "Snag" is not.
    return !hiddenStatuses.contains(item->status.toLower()) && !hiddenCategories.contains(item->category.toLower());
}

bool isCommercialMeetingAction(const actions::ProjectActionItem& item) {
    const QString category = item.category.toLower();
    // Category words match anywhere in the text, so "Contract Variation Notice" counts. The tag
    // below must match exactly, and a linked reference of blanks does not count.
    if (category.contains(QStringLiteral("variation")) || category.contains(QStringLiteral("early warning")) ||
        category.contains(QStringLiteral("commercial"))) {
        return true;
    }
    if (item.tags.contains(QStringLiteral("commercial-action"))) {
        return true;
    }
    return item.linkedCommercialReference && !item.linkedCommercialReference->trimmed().isEmpty();
}

bool ActionClosure::recent(const DateTime& now) const {
    const DateTime start = DateTime::fromDate(now.toLocal().date().addDays(-14));
    // Both ends belong to the window: a closure at the starting midnight or exactly at now is
    // recent, one later than now is not.
    return !(closedAt < start) && !(now < closedAt);
}

QString ActionProjectSummary::percentage(const std::optional<double>& value) {
    if (!value) {
        return QStringLiteral("Not set");
    }
    // One decimal is kept, so 12.34 reads "12.3%". A real zero reads "0.0%" and stays distinct
    // from "Not set".
    return QString::number(*value, 'f', 1) + QLatin1Char('%');
}

QString ActionProjectSummary::programmeLabel() const {
    return QStringLiteral("Programme: ") + percentage(plannedProgress) + QStringLiteral(" planned / ") +
           percentage(actualProgress) + QStringLiteral(" actual");
}

QString ActionProjectSummary::marginLabel() const {
    // The flag wins over any margins the summary holds, so figures worked out from an incomplete
    // read are not displayed here.
    if (commercialUnavailable) {
        return QStringLiteral("Margin: unavailable - refresh to retry");
    }
    return QStringLiteral("Margin: ") + percentage(proposedMargin) + QStringLiteral(" proposed / ") +
           percentage(forecastMargin) + QStringLiteral(" forecast");
}

QString DesignActionGroup::phase() const {
    // The order matters: a given label beats the tender flag, and the flag beats the project's own
    // status.
    if (phaseLabel) {
        return *phaseLabel;
    }
    if (isTenderWorkspace) {
        return QStringLiteral("Tendering");
    }
    switch (project.status) {
    case projects::ProjectStatus::Planned:
        return QStringLiteral("Pre-start");
    case projects::ProjectStatus::Active:
        return QStringLiteral("Active");
    case projects::ProjectStatus::DefectsPeriod:
        return QStringLiteral("Defects");
    case projects::ProjectStatus::OnHold:
        return QStringLiteral("On hold");
    case projects::ProjectStatus::Completed:
        return QStringLiteral("Completed");
    }
    // Reached only by a status value outside the cases above. With no default in the switch, a
    // compiler can warn when a new status is left out.
    return QStringLiteral("Pre-start");
}

QList<DesignRecord> DesignActionGroup::allRows() const {
    // Works on a copy, so the group keeps its own list. Design records come first and nothing is
    // sorted here.
    QList<DesignRecord> rows = designRecords;
    for (const actions::ProjectActionItem& item : actionItems) {
        rows.append(meetingActionRow(item, project));
    }
    return rows;
}

} // namespace corvane::design
