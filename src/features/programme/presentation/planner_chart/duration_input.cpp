/*
 * Shows a duration in an inline text field and turns committed text back into a day count. A new
 * value, a new enabled state or a restart swaps in a fresh field instead of editing the old one. A
 * commit only emits the number; the stored duration changes through setDuration alone.
 */
#include "features/programme/presentation/planner_chart/duration_input.h"

#include "features/programme/domain/planner_working_days.h"
#include "features/programme/presentation/planner_chart/inline_text_field.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include <QVBoxLayout>

namespace corvane::programme {

DurationInput::DurationInput(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-duration-input"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void DurationInput::setDuration(int days, int workingWeekDays, bool enabled, bool restart) {
    // Stored before the early return, so a field that stays reads later commits by the new week
    // length.
    m_workingWeekDays = workingWeekDays;
    // With nothing changed the present field stays, and with it any text still being typed.
    if (m_field && days == m_days && enabled == m_enabled && !restart) {
        return;
    }
    m_days = days;
    m_enabled = enabled;
    if (m_field) {
        // The old field may hold the focus: losing it must not commit into the new value.
        m_field->disconnect(this);
        // deleteLater waits for the event loop; hiding keeps the old field from showing beside the
        // new one until then.
        m_field->hide();
        m_field->deleteLater();
    }
    InlineTextFieldInputs inputs;
    inputs.initialText = durationFieldText(days);
    inputs.enabled = enabled;
    inputs.commitOnFocusLoss = true;
    inputs.maxLines = 1;
    inputs.fill = QColor::fromRgba(enabled ? 0xFFF8FAFC : 0xFFF7F9FC);
    inputs.restingBorder = QColor::fromRgba(0xFFE7ECF3);
    m_field = new InlineTextField(inputs, this);
    m_field->setObjectName(durationFieldKey(days, enabled));
    layout()->addWidget(m_field);
    layout()->setAlignment(m_field, Qt::AlignCenter);
    connect(m_field, &InlineTextField::committed, this, [this](const QString& text) {
        if (const auto parsed = parseDuration(text, m_workingWeekDays)) {
            emit durationEntered(*parsed);
        }
    });
}

} // namespace corvane::programme
