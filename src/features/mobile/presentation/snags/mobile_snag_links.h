#pragma once

#include "core/state/provider_container.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_snag_lists.h"
#include "features/projects/domain/project.h"

#include <QList>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane::mobile {

// The trade completion link and the client sign-off link of one snag list: plan insets filled in
// first, the link shared, then the issue noted on each snag it reaches. Reports only through snack
// bars over `context`; once `context` has gone before the link is shared, nothing more is done.
QCoro::Task<void> copyMobileSnagTradeLink(QList<actions::ProjectActionItem> records, QWidget* context,
                                          MobileSnagListGroup list, projects::Project project, ProviderContainer& container);
QCoro::Task<void> copyMobileSnagClientLink(QList<actions::ProjectActionItem> records, QWidget* context,
                                           MobileSnagListGroup list, projects::Project project, ProviderContainer& container);

} // namespace corvane::mobile
