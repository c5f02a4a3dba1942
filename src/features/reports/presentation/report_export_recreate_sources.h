#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <optional>

// Which of a project's site records an issued document is rebuilt from, for the types whose
// source is site records alone.
namespace corvane::reports {

// The first record whose trimmed reference ("ACT" when blank) is `reference`.
std::optional<actions::ProjectActionItem> potentialEventRecordSource(const QList<actions::ProjectActionItem>& records,
                                                                     const QString& reference);

struct SiteSurveySources {
    // Category "site survey" in any case, or tagged "site-survey".
    QList<actions::ProjectActionItem> surveys;
    // Category "site survey drawing" in any case, or tagged "site-survey-drawing".
    QList<actions::ProjectActionItem> drawings;

    // A survey report cannot be rebuilt without survey records, whatever drawings there are.
    bool canRebuild() const { return !surveys.isEmpty(); }
};

SiteSurveySources siteSurveySources(const QList<actions::ProjectActionItem>& records);

} // namespace corvane::reports
