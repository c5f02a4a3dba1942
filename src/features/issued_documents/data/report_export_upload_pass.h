#pragma once

#include "features/issued_documents/data/report_export_register.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace corvane::issued_documents {

// The most entries one pass starts an upload for (or completes locally), across all projects.
inline constexpr int kReportExportUploadsPerPass = 3;

// One upload pass over the pending projects for workspace `workspaceId`: its three newest waiting
// entries (those stored by another device are only saved here), projects in pending order. Entries
// without a usable copy on this device are passed over without taking a place, so they never hold
// up the uploads behind them; they and their projects stay waiting. Returns at once while another
// pass runs. Per-entry failures are swallowed.
QCoro::Task<void> syncPendingPdfReportExports(ReportExportRegister& reg, QString workspaceId);
// The same on the process-wide register.
QCoro::Task<void> syncPendingPdfReportExports(QString workspaceId);

} // namespace corvane::issued_documents
