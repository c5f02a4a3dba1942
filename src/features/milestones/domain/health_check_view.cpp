#include "features/milestones/domain/health_check_view.h"

#include "features/milestones/domain/health_check_records.h"
#include "features/milestones/domain/health_standard.h"

#include <algorithm>

namespace corvane::milestones {

QStringList healthAreas() {
    return {QStringLiteral("actions"),      QStringLiteral("design"),     QStringLiteral("programme"),
            QStringLiteral("cvr"),          QStringLiteral("commercial"), QStringLiteral("variations"),
            QStringLiteral("labour-model"), QStringLiteral("snag-list"),  QStringLiteral("photo-log"),
            QStringLiteral("site-survey")};
}

QList<actions::ProjectActionItem> healthChecksOf(const QList<actions::ProjectActionItem>& log) {
    QList<actions::ProjectActionItem> checks;
    for (const actions::ProjectActionItem& record : log) {
        if (isHealthCheck(record)) {
            checks.append(record);
        }
    }
    std::stable_sort(checks.begin(), checks.end(),
                     [](const actions::ProjectActionItem& a, const actions::ProjectActionItem& b) {
                         return compareHealthActions(a, b) < 0;
                     });
    return checks;
}

int healthCurrentStage(projects::ProjectStatus status, int initialStage, std::optional<int> chosen) {
    if (chosen) {
        return *chosen;
    }
    switch (status) {
    case projects::ProjectStatus::Active:
        return 5;
    case projects::ProjectStatus::DefectsPeriod:
        return 6;
    case projects::ProjectStatus::Completed:
        return 7;
    case projects::ProjectStatus::OnHold:
        return 0;
    case projects::ProjectStatus::Planned:
        break;
    }
    return initialStage;
}

bool healthCheckMatchesSearch(const actions::ProjectActionItem& check, const QString& search) {
    const QString text = check.title + QLatin1Char(' ') + check.ownerName.value_or(QString()) +
                         QLatin1Char(' ') + healthTag(check, QStringLiteral("role"));
    return text.toLower().contains(search.toLower());
}

bool healthCheckShown(const actions::ProjectActionItem& check, const HealthCheckFilter& filter) {
    if (!healthCheckMatchesSearch(check, filter.search)) {
        return false;
    }
    if (filter.outstandingOnly) {
        return !check.isClosed();
    }
    if (filter.stage == 0) {
        return true;
    }
    const int stage = healthMilestone(check);
    return stage == filter.stage || (!filter.stageChosen && stage < filter.stage && !check.isClosed());
}

QString healthStageHeading(int stage) {
    return QString::number(stage) + QStringLiteral(". ") + healthStageLabel(stage);
}

QString healthCheckLabel(const actions::ProjectActionItem& check) {
    if (check.tags.contains(kHealthSourceUnavailableTag)) {
        return QStringLiteral("Linked source unavailable \u2014 review link");
    }
    return hasHealthSource(check) ? QStringLiteral("Completion linked to source")
                                  : QStringLiteral("Project check");
}

QStringList replaceHealthTags(const QStringList& tags, const QList<std::pair<QString, QString>>& values) {
    QStringList kept;
    for (const QString& tag : tags) {
        const bool replaced = std::any_of(values.begin(), values.end(), [&tag](const auto& value) {
            return tag.startsWith(QStringLiteral("health-") + value.first + QLatin1Char(':'));
        });
        if (!replaced) {
            kept.append(tag);
        }
    }
    for (const auto& [name, value] : values) {
        kept.append(QStringLiteral("health-") + name + QLatin1Char(':') + value);
    }
    return kept;
}

QStringList writtenHealthTags(const QStringList& tags) {
    QStringList written = tags;
    written.removeAll(kHealthSourceUnavailableTag);
    return written;
}

QString healthCompareTime(const actions::ProjectActionItem& check) {
    const QString stored = healthTag(check, QStringLiteral("stored-updated"));
    return stored.isEmpty() ? check.updatedAt.toUtcIsoString() : stored;
}

} // namespace corvane::milestones
