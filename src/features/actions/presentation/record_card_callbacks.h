#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <functional>

namespace corvane::actions {

// What a record card asks of its page: edit or delete the record, save a chosen status (the page
// binds the record into it), and how the page writes money.
using RecordCardAction = std::function<void(const ProjectActionItem&)>;
using RecordStatusChosen = std::function<void(const QString&)>;
using RecordMoneyFormat = std::function<QString(double)>;

} // namespace corvane::actions
