#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::actions {

class ProjectActionItemsRepository;

// Deleting one record from the site records page: asks "Delete action?", deletes it, closes the
// gap it leaves in its series (`items` is the project's list as the page shows it) unless the
// client has seen any of the series, then refreshes the project's records. A refused delete ends
// it with nothing else done; so does a `context` gone after a wait.
QCoro::Task<void> deleteActionItem(QWidget* context, ProviderContainer& container, QString projectId, ProjectActionItem item,
                                   QList<ProjectActionItem> items);

// Rewrites the references of a series so it runs from 1 without gaps, one awaited update at a
// time, only where the reference changes. Stops at the first failed write, leaving the rest as
// they were; false then.
QCoro::Task<bool> renumberActionItems(std::shared_ptr<ProjectActionItemsRepository> repository, QList<ProjectActionItem> series);

} // namespace corvane::actions
