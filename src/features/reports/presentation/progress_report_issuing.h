#pragma once

// Building the progress report from the options sheet: a preview remembers the answers; a
// download also records the PDF in the register of issued documents, marks the draft as issued
// and stores the reported position (the snapshot).
//
//     const std::optional<QString> failure = co_await buildProgressReportPdf(state, ProgressReportOutput::Download);
//     if (failure) showMessage(*failure);

#include "features/reports/domain/progress_report_pack.h"
#include "features/reports/presentation/progress_report_sheet_state.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace corvane::reports {

enum class ProgressReportOutput { Preview, Download };

// Where the built PDF goes: the print preview, and the save and share output. Both return the
// bytes, also when the user cancelled.
struct ProgressReportOutputs {
    std::function<QCoro::Task<QByteArray>(ProgressReportPack)> preview;
    std::function<QCoro::Task<QByteArray>(ProgressReportPack)> share;
};
ProgressReportOutputs defaultProgressReportOutputs();

// The register entry's file name: "progress-report-<file-safe reference>.pdf".
QString progressReportRegisterFileName(const QString& reference);

// Runs the whole build; the message to show when it is refused or fails or when its register entry
// waits for the backend, none when it succeeded.
// A download whose revision the register already holds is refused before any file is written.
// The state is kept alive for the whole build: closing the sheet does not stop it.
QCoro::Task<std::optional<QString>> buildProgressReportPdf(std::shared_ptr<ProgressReportSheetState> state,
                                                           ProgressReportOutput output,
                                                           ProgressReportOutputs outputs = defaultProgressReportOutputs());

} // namespace corvane::reports
