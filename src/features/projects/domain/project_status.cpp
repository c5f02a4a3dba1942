/*
 * Maps project statuses to their label, stored text, name and colour, reads stored text back, and
 * moves a planned project on when its start day comes. Reading back normalises the stored text,
 * tries the aliases, then compares it with the normalised labels, so a changed label also changes
 * what can be read. The date rule works on a status already read and returns a new one without
 * saving it.
 */
#include "features/projects/domain/project_status.h"

#include "core/time/clock.h"

#include <QRegularExpression>

namespace corvane::projects {
namespace {

QString normalisedStatus(const QString& text) {
    static const QRegularExpression dashes(QStringLiteral("[_-]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString result = text.trimmed().toLower();
    // Dashes and underscores become spaces before runs of blanks are collapsed, so "On - Hold"
    // passes through "on   hold" and ends as "on hold". In the other order the extra spaces would
    // stay and no label would match.
    result.replace(dashes, QStringLiteral(" "));
    result.replace(blanks, QStringLiteral(" "));
    return result;
}

} // namespace

QList<ProjectStatus> allProjectStatuses() {
    return {ProjectStatus::Planned, ProjectStatus::Active, ProjectStatus::DefectsPeriod, ProjectStatus::OnHold,
            ProjectStatus::Completed};
}

QString projectStatusLabel(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Planned: return QStringLiteral("Pre-start");
    case ProjectStatus::Active: return QStringLiteral("Active");
    case ProjectStatus::DefectsPeriod: return QStringLiteral("Defects Period");
    case ProjectStatus::OnHold: return QStringLiteral("On-Hold");
    case ProjectStatus::Completed: return QStringLiteral("Completed");
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers that check
    // enum switches can point out a new status without a label.
    return {};
}

QString projectStatusName(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Planned:
        return QStringLiteral("planned");
    case ProjectStatus::Active:
        return QStringLiteral("active");
    case ProjectStatus::DefectsPeriod:
        return QStringLiteral("defectsPeriod");
    case ProjectStatus::OnHold:
        return QStringLiteral("onHold");
    case ProjectStatus::Completed:
        return QStringLiteral("completed");
    }
    return {};
}

QString projectStatusStoredText(ProjectStatus status) {
    // Both texts for planned read back correctly: "Planned" and "Pre-start" are each covered by an
    // alias once normalised.
    return status == ProjectStatus::Planned ? QStringLiteral("Planned") : projectStatusLabel(status);
}

quint32 projectStatusColour(ProjectStatus status) {
    switch (status) {
    case ProjectStatus::Planned: return 0xFF6C63FF;
    case ProjectStatus::Active: return 0xFF22C55E;
    case ProjectStatus::DefectsPeriod: return 0xFF20C7F4;
    case ProjectStatus::OnHold: return 0xFFF59E0B;
    case ProjectStatus::Completed: return 0xFF9CA3AF;
    }
    return 0;
}

ProjectStatus projectStatusFromDatabase(const std::optional<QString>& stored) {
    if (!stored) {
        return ProjectStatus::Planned;
    }
    const QString text = normalisedStatus(*stored);
    // Aliases must be written as normalisedStatus leaves text: lower case, single spaces, no
    // dashes. An entry such as "pre-start" would never match.
    static const QStringList plannedAliases{QStringLiteral("planned"), QStringLiteral("prestart"),
                                            QStringLiteral("pre start"), QStringLiteral("delayed")};
    static const QStringList defectsAliases{QStringLiteral("defects"), QStringLiteral("defect period"),
                                            QStringLiteral("defects period"), QStringLiteral("defects liability"),
                                            QStringLiteral("defects liability period")};
    if (plannedAliases.contains(text)) {
        return ProjectStatus::Planned;
    }
    if (defectsAliases.contains(text)) {
        return ProjectStatus::DefectsPeriod;
    }
    // Handles the remaining labels, so "ON_HOLD" and "On-Hold" both meet as "on hold". The names
    // from projectStatusName are not read here: "onHold" becomes "onhold" and ends as planned.
    for (ProjectStatus status : allProjectStatuses()) {
        if (normalisedStatus(projectStatusLabel(status)) == text) {
            return status;
        }
    }
    return ProjectStatus::Planned;
}

ProjectStatus alignedToStartDate(ProjectStatus status, const std::optional<DateTime>& startDate,
                                 const std::optional<DateTime>& manuallyChangedAt) {
    // Only planned projects are moved; without a valid start date there is no day to compare, so
    // the status stays.
    if (status != ProjectStatus::Planned || !startDate || !startDate->isValid()) {
        return status;
    }
    const QDate today = Clock::instance().today();
    const QDate startDay = startDate->date();
    const DateTime startMidnight = DateTime::fromDate(startDay);
    // A change by hand at exactly the start of the start day counts as later, hence the negated
    // less-than. With a start on 10 June, a change on 10 June at 09:00 keeps the project planned,
    // while one on 9 June does not.
    if (manuallyChangedAt && manuallyChangedAt->isValid() && !(*manuallyChangedAt < startMidnight)) {
        return ProjectStatus::Planned;
    }
    // A start day equal to today already gives active.
    return startDay > today ? ProjectStatus::Planned : ProjectStatus::Active;
}

} // namespace corvane::projects
