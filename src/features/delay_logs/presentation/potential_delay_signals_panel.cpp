/*
 * Shows signals waiting for review as cards under a heading with their count, with a button to
 * show or hide programme changes when there are such signals. The panel builds at most kMaxCards
 * cards and sums up the rest in one line; an empty queue gets a message instead. Cards decide
 * nothing themselves: a click passes the card's signal to the handler given in the inputs, and a
 * button without a handler is disabled. Contents are fixed at construction, so a changed queue
 * needs a new panel.
 */
#include "features/delay_logs/presentation/potential_delay_signals_panel.h"

#include "features/delay_logs/domain/delay_log_date_text.h"
#include "features/delay_logs/domain/delay_log_edits.h"
#include "features/delay_logs/presentation/clamped_text.h"
#include "features/delay_logs/presentation/delay_grid_layout.h"
#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"
#include "features/delay_logs/presentation/delay_log_widgets.h"
#include "features/delay_logs/presentation/delay_panel_frame.h"
#include "features/delay_logs/presentation/delay_pills.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

namespace {

// Source and reference are joined even when blank; only the due date is optional. The result reads
// source, reference and "Due" with the date, and the time of day is not shown.
QString signalOrigin(const PotentialDelaySignal& signal) {
    QStringList parts{signal.source, signal.reference};
    if (signal.dueDate) {
        parts.append(QStringLiteral("Due ") + mediumDateText(signal.dueDate->date()));
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

// The signal is moved into the member first, so everything below reads m_signal and not the
// parameter.
PotentialDelaySignalCard::PotentialDelaySignalCard(PotentialDelaySignal signal, std::function<void(const PotentialDelaySignal&)> onAdd,
                                                   std::function<void(const PotentialDelaySignal&)> onDismiss, QWidget* parent)
    : QFrame(parent), m_signal(std::move(signal)) {
    setObjectName(QStringLiteral("potentialDelaySignalCard"));
    auto* column = new QVBoxLayout(this);
    // The wider left margin leaves room for the accent bar, which is painted from 8 to 12 pixels
    // in; the texts start at 18.
    column->setContentsMargins(18, 12, 12, 12);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* title = new ClampedText(m_signal.title, 2, 14, true, delayTitleColour());
    title->setObjectName(QStringLiteral("delaySignalTitle"));
    texts->addWidget(title);
    auto* origin = new ClampedText(signalOrigin(m_signal), 2, 12, false, delayMutedColour());
    origin->setObjectName(QStringLiteral("delaySignalOrigin"));
    texts->addWidget(origin);
    top->addLayout(texts, 1);
    auto* dismiss = new QToolButton;
    dismiss->setObjectName(QStringLiteral("delaySignalDismiss"));
    dismiss->setIcon(delayIcon(QStringLiteral("close"), delayMutedColour()));
    dismiss->setToolTip(QStringLiteral("Dismiss from potential-event review"));
    dismiss->setAutoRaise(true);
    // Calling an empty std::function throws, so without a handler the button is disabled and also
    // left unconnected.
    dismiss->setEnabled(static_cast<bool>(onDismiss));
    if (onDismiss) {
        // The handler and the signal are captured by value, so the handler's argument is not a
        // reference into the card's own member.
        connect(dismiss, &QToolButton::clicked, this, [onDismiss, shown = m_signal] { onDismiss(shown); });
    }
    top->addWidget(dismiss, 0, Qt::AlignTop);
    column->addLayout(top);

    // A blank impact adds no widget at all, which avoids an empty line and its spacing.
    if (!m_signal.programmeImpact.trimmed().isEmpty()) {
        auto* impact = new ClampedText(m_signal.programmeImpact, 2, 13, false, delayBodyColour());
        impact->setObjectName(QStringLiteral("delaySignalImpact"));
        column->addWidget(impact);
    }

    auto* bottom = new QHBoxLayout;
    auto* pills = new FlowLayout(nullptr, 6);
    pills->addWidget(new MiniPill(QStringLiteral("Status"), m_signal.status));
    // Zero means there is nothing to state, so the pill is left out; the test is for not zero, so
    // a negative value still shows. With 5 days claimed, none agreed and no cost, the card has
    // only the status and a "5d" time pill.
    if (m_signal.daysClaimed != 0) {
        pills->addWidget(new MiniPill(QStringLiteral("Time claimed"), QStringLiteral("%1d").arg(m_signal.daysClaimed)));
    }
    if (m_signal.daysAgreed != 0) {
        pills->addWidget(new MiniPill(QStringLiteral("Agreed"), QStringLiteral("%1d").arg(m_signal.daysAgreed)));
    }
    if (m_signal.costImpact != 0) {
        pills->addWidget(new MiniPill(QStringLiteral("Cost"), delayMoneyText(m_signal.costImpact)));
    }
    bottom->addWidget(delayWrappingBox(pills), 1);
    auto* add = delayButton(QStringLiteral("delaySignalAdd"), QStringLiteral("Add as potential event"), QString(), QStringLiteral("outlined"));
    add->setEnabled(static_cast<bool>(onAdd));
    if (onAdd) {
        connect(add, &QPushButton::clicked, this, [onAdd, shown = m_signal] { onAdd(shown); });
    }
    bottom->addWidget(add, 0, Qt::AlignBottom);
    column->addLayout(bottom);
}

// The colour follows where the signal came from, not its status.
QColor PotentialDelaySignalCard::accent() const {
    return signalSourceColour(m_signal.source);
}

void PotentialDelaySignalCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(delayDividerColour(), 1));
    painter.setBrush(QColor(0xFFF8FAFC));
    // The outline is one pixel wide and centred on its path; moving the path in by half a pixel
    // keeps the whole line inside the widget and sharp on its straight sides.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // The pen is cleared before the bar is drawn, or the bar would get the card's grey outline as
    // well.
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent());
    // The bar leaves 12 pixels at each end, so a card 100 high gets one of 76; the limit of 0
    // covers cards shorter than 24.
    painter.drawRoundedRect(QRectF(8, 12, 4, std::max(0, height() - 24)), 2, 2);
}

PotentialDelaySignalsPanel::PotentialDelaySignalsPanel(DelaySignalsPanelInputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("potentialDelaySignalsPanel"));
    const auto [content, column] = delayPanelContent(12);

    // The heading counts every signal to show, including those beyond the card limit.
    QHBoxLayout* header = delayCountedHeading(
        QStringLiteral("delaySignalsTitle"), QStringLiteral("Potential event review queue"), QStringLiteral("delaySignalsLine"),
        QStringLiteral("Review site records that may require a contract-specific notification or formal submission. Adding an "
                       "item does not determine entitlement."),
        QStringLiteral("Review"), inputs.signalsToShow.size(), QStringLiteral("delaySignalsCount"));
    // Tested on the number of programme signals, not on the cards shown, so the button is still
    // there to bring them back when hiding them has emptied the queue.
    if (inputs.programmeMovementSignalCount > 0) {
        auto* toggle = delayButton(QStringLiteral("delaySignalsProgrammeToggle"),
                                   inputs.showProgrammeChanges ? QStringLiteral("Hide programme") : QStringLiteral("Show programme"),
                                   QStringLiteral("eye"), QStringLiteral("outlined"));
        toggle->setEnabled(static_cast<bool>(inputs.onToggleProgrammeChanges));
        if (inputs.onToggleProgrammeChanges) {
            connect(toggle, &QPushButton::clicked, this, [handler = inputs.onToggleProgrammeChanges] { handler(); });
        }
        header->addWidget(toggle, 0, Qt::AlignTop);
    }
    column->addLayout(header);

    if (inputs.signalsToShow.isEmpty()) {
        auto* empty = delayLine(QStringLiteral("delaySignalsEmpty"), QStringLiteral("No potential contract events are waiting for review."));
        empty->setStyleSheet(QStringLiteral("color: %1; background: #F8FAFC; border: 1px solid %2; border-radius: 10px; padding: 14px;")
                                 .arg(delayMutedColour().name(), delayDividerColour().name()));
        column->addWidget(empty);
    } else {
        auto* grid = new QWidget;
        grid->setObjectName(QStringLiteral("delaySignalsGrid"));
        auto* cards = new DelayGridLayout(980, 2, 1, 12, grid);
        cards->setMeasuredWidget(this);
        // Cards are taken from the front in the order given, so the caller's order decides which
        // signals appear and which fall into the count below.
        for (qsizetype index = 0; index < inputs.signalsToShow.size() && index < kMaxCards; ++index) {
            cards->addWidget(new PotentialDelaySignalCard(inputs.signalsToShow[index], inputs.onAdd, inputs.onDismiss));
        }
        column->addWidget(grid);
        // Zero or negative while everything fits, and then no line is added. Three signals over
        // the limit give "+ 3 further items waiting for review."
        const qsizetype hidden = inputs.signalsToShow.size() - kMaxCards;
        if (hidden > 0) {
            column->addWidget(delayLine(QStringLiteral("delaySignalsMore"),
                                        QStringLiteral("+ %1 further items waiting for review.").arg(hidden)));
        }
    }
    fillDelayPanel(this, content);
}

} // namespace corvane::delay_logs
