#pragma once

#include "core/json/json.h"
#include "features/commercial/procurement/procurement_cvr_destination.h"
#include "features/commercial/procurement/procurement_schedule_row.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace corvane::commercial {

class ProcurementScheduleController;

// "Select CVR destination": the open CVR records of the document with their active lines, and a
// new line for the row's trade per record (procurementCvrHooks().destinationChoices); none when
// cancelled, and at once when no choices are registered.
QCoro::Task<std::optional<ProcurementCvrDestination>> selectProcurementCvrDestination(
    QWidget* parent, ProcurementScheduleRow row, Json document);

// "Hidden procurement packages": each hidden programme trade with "Restore"; closes by itself once
// nothing is hidden.
QCoro::Task<void> showHiddenProcurementPackages(QWidget* parent, QPointer<ProcurementScheduleController> controller);

// "Add procurement package": the trimmed name, none when cancelled or blank.
QCoro::Task<std::optional<QString>> askProcurementPackageName(QWidget* parent);

} // namespace corvane::commercial
