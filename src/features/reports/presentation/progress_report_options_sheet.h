#pragma once

// The desktop progress report options sheet: report details, the period, the records pulled in,
// the contents, the draft client summary, and preview or download. Its state lives in a
// ProgressReportSheetState; the widgets only show it and pass the user's changes on.
//
//     auto* sheet = new ProgressReportOptionsSheet(page, state);
//     co_await showProgressReportOptionsSheet(sheet);   // completes when it is closed

#include "features/reports/presentation/progress_report_issuing.h"
#include "features/reports/presentation/progress_report_sheet_state.h"
#include "shared/widgets/corvane_modal_sheet.h"

#include <QHash>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane::reports {

class ProgressReportOptionsSheet final : public CorvaneModalSheet {
    Q_OBJECT
public:
    ProgressReportOptionsSheet(QWidget* context, std::shared_ptr<ProgressReportSheetState> state,
                               ProgressReportOutputs outputs = defaultProgressReportOutputs());

    const std::shared_ptr<ProgressReportSheetState>& state() const { return m_state; }
    // Restores the saved draft, then suggests the next free revision.
    QCoro::Task<void> loadDraftAndRevision();
    QCoro::Task<void> pickDate(bool start);
    QCoro::Task<void> build(ProgressReportOutput output);

private:
    QWidget* buildContent();
    QLineEdit* field(ProgressSheetInput input, const QString& label, const QString& hint, const QString& guidance);
    QPlainTextEdit* textArea(ProgressSheetInput input, const QString& label, const QString& hint, int minLines, int maxLines);
    QPushButton* chip(ProgressSheetInput input, const QString& label);
    // Shows the state in every widget without reporting the writes back as user edits.
    void showState();

    std::shared_ptr<ProgressReportSheetState> m_state;
    ProgressReportOutputs m_outputs;
    QHash<ProgressSheetInput, QLineEdit*> m_fields;
    QHash<ProgressSheetInput, QPlainTextEdit*> m_areas;
    QHash<ProgressSheetInput, QPushButton*> m_chips;
    QPushButton* m_from = nullptr;
    QPushButton* m_to = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_download = nullptr;
    // Hosts of the read-only panels, refilled on every redraw.
    QWidget* m_strip = nullptr;
    QWidget* m_context = nullptr;
    QWidget* m_weatherNote = nullptr;
    QWidget* m_records = nullptr;
    bool m_showing = false;
    bool m_busy = false;
};

// Shows the sheet modally and completes when it has closed; the sheet is deleted afterwards.
QCoro::Task<void> showProgressReportOptionsSheet(ProgressReportOptionsSheet* sheet);

// Selects the field's whole text each time it gains focus, once the focus event has been handled.
void selectAllOnFocus(QWidget* field);

} // namespace corvane::reports
