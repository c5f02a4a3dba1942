#pragma once

// "Set dependency timing": the working-day gap or overlap of a link drawn between two bar
// handles, with the successor's dates as they would become.

#include "features/programme/presentation/planner_dialogs/programme_dialog_frame.h"
#include "features/programme/presentation/planner_services.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::programme {

// The offset field's rules; no window needed.
namespace dependency_lag {

// The text as a signed whole number; none for an empty text or a lone sign.
std::optional<int> valueOf(const QString& text);
// An optional sign and at most three digits.
bool accepts(const QString& text);
// The value (0 when there is none) one higher or lower, held in −999..999, as plain digits.
QString stepped(const QString& text, int step);
// The line under the field.
QString status(const std::optional<int>& value);
// "FS · Finish → Start".
QString typeLine(DependencyType type);

} // namespace dependency_lag

class DependencyTimingDialog : public ProgrammeDialogFrame {
    Q_OBJECT

public:
    DependencyTimingDialog(DependencyTimingRequest request, QWidget* parent);

    // The offset "Create link" confirmed.
    std::optional<int> chosenLag() const { return m_chosen; }

private:
    void refresh();
    void setLagText(const QString& text);

    DependencyTimingRequest m_request;
    QLineEdit* m_input = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_preview = nullptr;
    QLabel* m_previewDates = nullptr;
    QPushButton* m_create = nullptr;
    std::optional<int> m_chosen;
};

// Shows the dialog over `parent`; the offset for "Create link", none for "Cancel link" or a
// dismissal.
QCoro::Task<std::optional<int>> askDependencyTiming(QWidget* parent, DependencyTimingRequest request);

} // namespace corvane::programme
