#pragma once

// Building the programme of works from the print options sheet: a preview only shows it; a
// download also enters it in the register of issued documents.
//
//     const std::optional<QString> failure = co_await issueProgrammePrint(state, ProgrammePrintOutput::Download);
//     if (failure) showCorvaneSnackBar(sheet, *failure);

#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvane::programme {

enum class ProgrammePrintOutput { Preview, Download };

// Everything one document is built from.
struct ProgrammePrintRequest {
    reports::ProgrammeReportOptions options;
    reports::ProgrammePageOrientation orientation;
    reports::ProgrammePageSize pageSize;
    projects::Project project;
    QList<ProgrammeTask> tasks;
};

// Where the built PDF goes: the print preview, and the save dialog. Both return the bytes, also
// when the user cancelled.
struct ProgrammePrintOutputs {
    std::function<QCoro::Task<QByteArray>(ProgrammePrintRequest)> preview;
    std::function<QCoro::Task<QByteArray>(ProgrammePrintRequest)> share;
};
ProgrammePrintOutputs defaultProgrammePrintOutputs();

ProgrammePrintRequest programmePrintRequest(const ProgrammePrintSheetState& state);

// Builds and shows or saves the document as the state stands when called (later changes to the
// sheet do not reach it). The message to show when it failed or when its register entry waits for
// the backend, none when it succeeded. A download
// whose revision the register already holds is refused before any file is written; one that was
// saved (or whose save dialog was cancelled) is entered in the register.
QCoro::Task<std::optional<QString>> issueProgrammePrint(ProgrammePrintSheetState state, ProgrammePrintOutput output,
                                                        ProgrammePrintOutputs outputs = defaultProgrammePrintOutputs());

} // namespace corvane::programme
