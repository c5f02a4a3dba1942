#pragma once

// What the planner's "Export PDF" hands to the print options sheet: the displayed rows as
// programme tasks (filters applied, collapsed summaries opened), a project for the document's
// header carrying the programme's own name and address, the calendar, the company defaults, the
// revision and a label naming the filters.
//
//     co_await showPlannerPrintPreview(page, state, container);   // completes when the sheet closes

#include "features/programme/presentation/print_sheet/programme_print_issuing.h"
#include "features/programme/presentation/print_sheet/programme_print_sheet_state.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::programme {

class ProgrammePlannerPageState;

// "#" and the colour's red, green and blue as six lower-case hex digits; alpha is dropped.
QString plannerHexColor(quint32 argb);

// The trade filter, " · ", then the summary filter's label ("All trades · All sections" without filters).
QString plannerPrintFilterLabel(const ProgrammePlannerPageState& state);

// One task per displayed row with the filters applied and no row collapsed away, roll-up rows
// included, in display order. Status is behind, live (summaries), on_plan or ahead: the grid's
// status bands.
QList<ProgrammeTask> programmeTasksForPdf(const ProgrammePlannerPageState& state);

// The document's project: the record's client, dates, values and team, the programme's name and
// address, fixed design values, everything else unset.
projects::Project previewProjectFrom(const projects::Project& project, const QString& programmeName,
                                     const QString& programmeAddress);

// The project the page was opened with, as far as its arguments tell it.
projects::Project plannerPageProject(const ProgrammePlannerPageState& state);

// Every value the sheet is opened with, for `project` (the stored one, or the page's).
ProgrammePrintSheetArguments plannerPrintSheetArguments(const ProgrammePlannerPageState& state,
                                                        const projects::Project& project,
                                                        ProgrammeTitleDefaults titleDefaults);

// Loads the company defaults and the stored project (the page's own when that fails), then opens
// the sheet over `page` and waits until it closes. Nothing opens once the page or State closed.
QCoro::Task<void> showPlannerPrintPreview(QWidget* page, ProgrammePlannerPageState* state, ProviderContainer* container,
                                          ProgrammePrintOutputs outputs = defaultProgrammePrintOutputs());

} // namespace corvane::programme
