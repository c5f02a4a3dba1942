#pragma once

#include "core/sharing/external_review_link_share.h"
#include "features/actions/domain/project_action_item.h"
#include "features/actions/domain/snag_list_groups.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

// Hands a review link's subject and message to the user's ways of sending it.
using ReviewLinkShare = std::function<QCoro::Task<ExternalReviewLinkShareResult>(QWidget*, QString, QString)>;
// Replaces shareExternalReviewLink for the links below; an empty function restores it.
void setReviewLinkShareForTesting(ReviewLinkShare share);

// The project manager, else the quantity surveyor (each only when usable outside the company),
// else the company's name, else "Contractor"; never a user id.
QString reviewLinkIssuingParty(const projects::Project& project, const QString& companyName = {});

// A client review link for the records of `section` (a snag list's when `snagListKey` is given),
// shared and recorded in each sent record's journal; reports to the user on `context`. A context
// gone before the link is built shares nothing.
QCoro::Task<void> copyClientReviewLink(QWidget* context, ProviderContainer& container, projects::Project project,
                                       QList<ProjectActionItem> records, QString section,
                                       std::optional<QString> snagListTitle = std::nullopt,
                                       std::optional<QString> snagListKey = std::nullopt);

// The trade completion link of one snag list, shared and recorded on every snag of it.
QCoro::Task<void> copyTradeSnagLink(QWidget* context, ProviderContainer& container, projects::Project project,
                                    QList<ProjectActionItem> records, DesktopSnagListGroup group);

// The snags with their plan pictures embedded; only the ones that changed are saved, one at a
// time, and the list refreshed when any was.
QCoro::Task<QList<ProjectActionItem>> embedSnagPlanSnapshotsForClientLink(ProviderContainer& container, QList<ProjectActionItem> records,
                                                                          QList<ProjectActionItem> snags, projects::Project project);

// Appends the "Client link issued" entry to each record (one moment, scope and party for all), a
// snag not signed off going back to its client review status; saved one after another.
QCoro::Task<void> recordClientReviewLinkIssued(ProviderContainer& container, QList<ProjectActionItem> records, QString linkLabel,
                                               projects::Project project, QString section, std::optional<QString> snagListTitle);

} // namespace corvane::actions
