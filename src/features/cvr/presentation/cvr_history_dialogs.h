#pragma once

#include "features/cvr/domain/cvr_record.h"
#include "features/cvr/domain/cvr_statement_sources.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDate>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// The dialogs in which a line's dated entries are kept: its costs, its budget adjustments and its
// client variations. They work on the line where it stands in the open record, so the page behind
// shows each change at once.
namespace corvane::cvr {

enum class CvrHistoryKind { cost, approvedChange, clientVariation };

// What a history dialog asks of the page while it is open.
struct CvrHistoryPage {
    // The line as it stands now; nullptr once it or the page has gone (nothing is changed then).
    std::function<CvrCostLine*()> line;
    // The record the line belongs to; nullptr likewise.
    std::function<const CvrRecord*()> record;
    // After a cost or budget entry moved the line's totals.
    std::function<void(CvrCostLine&)> refreshSuggestedAccrual;
    // After every change.
    std::function<void()> changed;
    std::function<QCoro::Task<std::optional<QDate>>(CorvaneDatePickerOptions)> pickDate;
    // The statement's approved variations for the record.
    std::function<QList<CvrApprovedVariationSource>()> sources;
};

// Runs the dialog ("cvrHistoryDialog") until "Done" or dismissal. Its parts: "cvrHistoryTitle",
// "cvrHistoryPanel", for costs "cvrHistoryAccrual" and "cvrHistoryForecast"; the date button
// "cvrHistoryDate", the fields "cvrHistoryDescription" (the supplier of a cost),
// "cvrHistoryReference", "cvrHistoryAmount", "cvrHistoryNotes", the button "cvrHistoryAdd", the
// error "cvrHistoryError"; for budget adjustments the suggestions "cvrHistorySuggestion"; the
// list's "cvrHistoryHeader", rows "cvrHistoryRow" (property "opening" or "linked" when they cannot
// be removed) or "cvrHistoryEmpty"; "cvrHistoryFooter"; "cvrHistoryDone".
QCoro::Task<void> showCvrLineHistory(QWidget* parent, CvrHistoryKind kind, CvrHistoryPage page);

} // namespace corvane::cvr
