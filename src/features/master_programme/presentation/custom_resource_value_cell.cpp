/*
 * Shows one editable text value and hands changed text to a caller-supplied coroutine. Enter in
 * the field and the field's focus loss, seen through an event filter, both lead to save(), which
 * decides whether there is anything to store. runSave() then awaits the action with the spinner
 * showing and moves m_savedValue forward only on success.
 */
#include "features/master_programme/presentation/custom_resource_value_cell.h"

#include "core/async/tasks.h"
#include "shared/widgets/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

namespace corvane::master_programme {

CustomResourceValueCell::CustomResourceValueCell(const QString& initialValue, const QString& label, bool enabled,
                                                 SaveAction save, QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(initialValue, this)), m_spinner(new ProgressRing(QColor(0x6C, 0x63, 0xFF), this)),
      m_save(std::move(save)), m_savedValue(initialValue.trimmed()) {
    setObjectName(QStringLiteral("custom-resource-value-cell"));
    setFixedHeight(52);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_spinner);
    m_spinner->setFixedSize(12, 12);
    m_spinner->hide();
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #CBD5E1; border-radius: 8px; padding: 0 10px; "
                                          "background: %1; color: #0F172A; }")
                               .arg(enabled ? QStringLiteral("#F8FAFC") : QStringLiteral("#F1F5F9")));
    if (enabled) {
        m_field->setPlaceholderText(QStringLiteral("Enter ") + label);
    } else {
        m_field->setPlaceholderText(QStringLiteral("—"));
        m_field->setReadOnly(true);
        m_field->setEnabled(false);
        m_field->setFocusPolicy(Qt::NoFocus);
    }
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { this->save(); });
}

bool CustomResourceValueCell::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still goes on to the field, so the line edit's own focus
    // handling keeps working.
    if (watched == m_field && event->type() == QEvent::FocusOut) {
        save();
    }
    return QWidget::eventFilter(watched, event);
}

void CustomResourceValueCell::mousePressEvent(QMouseEvent* event) {
    if (m_field->isEnabled()) {
        m_field->setFocus(Qt::MouseFocusReason);
    }
    QWidget::mousePressEvent(event);
}

void CustomResourceValueCell::save() {
    const QString value = m_field->text().trimmed();
    // Enter followed by leaving the field triggers twice; the second call stops here because a
    // save is running or the value already matches. Comparison is on trimmed text, so "12 "
    // against a stored "12" saves nothing.
    if (m_saving || value == m_savedValue || !m_field->isEnabled()) {
        return;
    }
    fireAndForget(runSave(value));
}

QCoro::Task<void> CustomResourceValueCell::runSave(QString value) {
    // The cell may be destroyed while the action is awaited, so no member may be touched after the
    // await until this pointer has been checked.
    QPointer<CustomResourceValueCell> self(this);
    m_saving = true;
    m_spinner->show();
    // The copy lives in the coroutine frame, so the callable outlasts a cell that is deleted
    // during the save.
    SaveAction action = m_save;
    std::exception_ptr failure;
    try {
        if (action) {
            co_await action(value);
        }
    } catch (...) {
        // Held back until the busy state is reset; throwing straight away would leave m_saving set
        // and block every later save.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (!failure) {
        m_savedValue = value;
    }
    m_saving = false;
    m_spinner->hide();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace corvane::master_programme
