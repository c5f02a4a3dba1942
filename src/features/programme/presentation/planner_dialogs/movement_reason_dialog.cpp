#include "features/programme/presentation/planner_dialogs/movement_reason_dialog.h"

#include "core/time/clock.h"
#include "features/programme/domain/planner_date_formats.h"
#include "features/programme/domain/planner_row_updates.h"
#include "features/programme/domain/programme_calendar_date.h"
#include "features/programme/presentation/programme_calendar_dialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cstdlib>

namespace corvane::programme {

MovementReasonController::MovementReasonController(PlannerItem previous, PlannerItem next)
    : m_previous(std::move(previous)), m_next(std::move(next)) {}

QString MovementReasonController::headline() const {
    int days = programmeCalendarDayDifference(m_next.endDate(), m_previous.endDate());
    if (days == 0) {
        days = programmeCalendarDayDifference(m_next.startDate(), m_previous.startDate());
    }
    if (days == 0) {
        return QStringLiteral("Date adjusted");
    }
    const int size = std::abs(days);
    return (days > 0 ? QStringLiteral("Delayed") : QStringLiteral("Brought forward")) + QStringLiteral(" by ") +
           QString::number(size) + (size == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

std::optional<QString> MovementReasonController::startLine() const {
    if (m_previous.startDate() == m_next.startDate()) {
        return std::nullopt;
    }
    return QStringLiteral("Start: ") + plannerDateText(m_previous.startDate()) + QStringLiteral(" to ") +
           plannerDateText(m_next.startDate());
}

std::optional<QString> MovementReasonController::finishLine() const {
    if (m_previous.endDate() == m_next.endDate()) {
        return std::nullopt;
    }
    return QStringLiteral("Finish: ") + plannerDateText(m_previous.endDate()) + QStringLiteral(" to ") +
           plannerDateText(m_next.endDate());
}

bool MovementReasonController::canSave() const {
    return !m_reason.trimmed().isEmpty();
}

std::optional<ProgrammeMovement> MovementReasonController::save(const DateTime& now) const {
    if (!canSave()) {
        return std::nullopt;
    }
    return programmeMovementFor(m_previous, m_next, m_reason, now);
}

ProgrammeMovementReasonDialog::ProgrammeMovementReasonDialog(PlannerItem previous, PlannerItem next, QWidget* parent)
    : QDialog(parent), m_controller(std::move(previous), std::move(next)) {
    setObjectName(QStringLiteral("programmeMovementReasonDialog"));
    setWindowTitle(QStringLiteral("Programme date movement"));
    setModal(true);
    CorvaneTheme::apply(this, ProgrammeCalendarDialog::lightTheme());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 18);
    layout->setSpacing(10);
    auto addLabel = [&](const QString& text, const QString& name, int weight) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setFixedWidth(520);
        if (weight > 0) {
            label->setStyleSheet(QStringLiteral("font-weight: %1;").arg(weight));
        }
        layout->addWidget(label);
        return label;
    };
    addLabel(windowTitle(), QStringLiteral("movementReasonTitle"), 0)
        ->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    addLabel(m_controller.taskName(), QStringLiteral("movementReasonTaskName"), 900);
    addLabel(m_controller.headline(), QStringLiteral("movementReasonHeadline"), 800);
    if (const auto line = m_controller.startLine()) {
        addLabel(*line, QStringLiteral("movementReasonStartLine"), 0);
    }
    if (const auto line = m_controller.finishLine()) {
        addLabel(*line, QStringLiteral("movementReasonFinishLine"), 0);
    }
    addLabel(QStringLiteral("Reason for date movement"), QStringLiteral("movementReasonLabel"), 600);
    m_reason = new QPlainTextEdit(this);
    m_reason->setObjectName(QStringLiteral("movementReasonField"));
    m_reason->setPlaceholderText(
        QStringLiteral("Example: client instruction, late information, access issue, sequencing change or acceleration."));
    m_reason->setFixedWidth(520);
    const int line = QFontMetrics(m_reason->font()).lineSpacing();
    m_reason->setMinimumHeight(line * 3 + 16);
    m_reason->setMaximumHeight(line * 5 + 16);
    layout->addWidget(m_reason);
    addLabel(QStringLiteral("This will be saved as evidence and can feed the Project Event Register and Progress Reports."),
             QStringLiteral("movementReasonHelp"), 0);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = ProgrammeCalendarDialog::actionButton(QStringLiteral("Cancel change"),
                                                         QStringLiteral("movementReasonCancel"), QStringLiteral("text"));
    m_save = ProgrammeCalendarDialog::actionButton(QStringLiteral("Save reason and apply"),
                                                   QStringLiteral("movementReasonSave"), QStringLiteral("filled"));
    m_save->setEnabled(false);
    actions->addWidget(cancel);
    actions->addWidget(m_save);
    layout->addLayout(actions);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &ProgrammeMovementReasonDialog::saveIfAllowed);
    connect(m_reason, &QPlainTextEdit::textChanged, this, [this] {
        m_controller.setReason(m_reason->toPlainText());
        m_save->setEnabled(m_controller.canSave());
    });
    // The field is multi-line, so submitting it takes Ctrl+Enter.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* submit = new QShortcut(keys, m_reason);
        submit->setContext(Qt::WidgetShortcut);
        connect(submit, &QShortcut::activated, this, &ProgrammeMovementReasonDialog::saveIfAllowed);
    }
    m_reason->setFocus();
}

void ProgrammeMovementReasonDialog::saveIfAllowed() {
    m_movement = m_controller.save(Clock::instance().now());
    if (m_movement) {
        accept();
    }
}

QCoro::Task<std::optional<ProgrammeMovement>> askProgrammeMovementReason(QWidget* parent, PlannerItem previous,
                                                                         PlannerItem next) {
    auto* dialog = new ProgrammeMovementReasonDialog(std::move(previous), std::move(next), parent);
    QCoro::Task<std::optional<ProgrammeMovement>> asking = answerOfDialog<ProgrammeMovement>(
        dialog, [](const ProgrammeMovementReasonDialog& shown) { return *shown.movement(); });
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
