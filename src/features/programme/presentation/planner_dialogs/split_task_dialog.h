#pragma once

// "Edit row bars": a task drawn as several bars, each with its dates, working days and label.

#include "features/programme/presentation/planner_dialogs/programme_dialog_frame.h"
#include "features/programme/presentation/planner_dialogs/split_bars_controller.h"
#include "features/programme/presentation/planner_services.h"

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane::programme {

class SplitBarEditor;
class SplitPreviewStrip;

class SplitTaskDialog : public ProgrammeDialogFrame {
    Q_OBJECT

public:
    SplitTaskDialog(const SplitTaskRequest& request, QWidget* parent);

    const SplitBarsController& controller() const { return m_controller; }
    std::optional<SplitTaskResult> result() const { return m_result; }

private:
    // Rebuilds the bar editors after the list changed (add, remove, sort, a picked date).
    void rebuildEditors();
    // Brings the preview, the numbers shown and the validation up to date.
    void refresh();
    void pickDate(int index, bool start);
    void scrollToEnd();

    SplitBarsController m_controller;
    QVBoxLayout* m_editorsLayout = nullptr;
    QList<SplitBarEditor*> m_editors;
    QLabel* m_previewHeading = nullptr;
    QLabel* m_previewRange = nullptr;
    SplitPreviewStrip* m_strip = nullptr;
    QLabel* m_validation = nullptr;
    QPushButton* m_sort = nullptr;
    QPushButton* m_save = nullptr;
    std::optional<SplitTaskResult> m_result;
};

// Shows the dialog over `parent`; the bars to store, or none for "Cancel" or a dismissal.
QCoro::Task<std::optional<SplitTaskResult>> askSplitTaskBars(QWidget* parent, SplitTaskRequest request);

} // namespace corvane::programme
