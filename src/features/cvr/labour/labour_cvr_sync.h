#pragma once

// The labour model's saves followed by the CVR: the open records of the project's statement take
// the saved model's labour lines. Lives with the CVR, which may read the labour model; the labour
// feature's save runs it through its after-save hook once registerLabourCvrSync has filled it.
#include "features/labour/domain/labour_model.h"

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

namespace corvane::labour {

// Rewrites the Labour lines of the open CVR records in the project's latest commercial statement
// document from the saved model, and saves the document when a record changed. Closed records,
// items that are no record and keys the records do not know are left as they are. A statement
// changed elsewhere meanwhile is read again once; a second conflict, and every other failure,
// reaches the caller.
QCoro::Task<void> syncSavedLabourCvrs(ProjectLabourModel model);

// The weeks the saved model's labour forecast for a statement is taken over: the planning weeks
// and the Mondays of every role's forecast plan for the statement, ascending, once each.
std::vector<QDate> labourCvrSyncWeeks(const ProjectLabourModel& model, const QString& statementId);

} // namespace corvane::labour

namespace corvane::cvr {

// Sets syncSavedLabourCvrs as the labour model's after-save hook, keeping its other hooks. Called
// at start-up; until then a saved model leaves the CVR records as they are.
void registerLabourCvrSync();

} // namespace corvane::cvr
