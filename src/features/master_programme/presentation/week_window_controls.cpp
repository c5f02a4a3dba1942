/*
 * Shows the label of a twelve-week window between buttons that move it, and passes clicks to
 * callbacks given at construction. A click changes nothing here by itself: the owner decides on
 * the new week and calls setFirstWeek, which rewrites the label.
 */
#include "features/master_programme/presentation/week_window_controls.h"

#include "core/time/calendar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

namespace corvane::master_programme {

// Twelve weeks are 84 days counting the first, hence 83 added. Only the last date carries a year,
// so a window from 2 December 2024 reads "02 Dec – 23 Feb 2025".
QString weekWindowLabel(const QDate& firstWeek) {
    return firstWeek.toString(QStringLiteral("dd MMM")) + QStringLiteral(" – ") +
           calendar::addDays(firstWeek, 83).toString(QStringLiteral("dd MMM yyyy"));
}

namespace {

const QString kControlSheet = QStringLiteral(
    "QToolButton, QPushButton { border: 1px solid #CBD5E1; border-radius: 10px; background: white; color: #0F172A; "
    "font-weight: 600; padding: 0 12px; min-height: 34px; }"
    "QToolButton:hover, QPushButton:hover { background: #F1F5F9; }");

} // namespace

WeekWindowControls::WeekWindowControls(QDate firstWeek, Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_previous(new QToolButton(this)), m_range(new QPushButton(this)),
      m_next(new QToolButton(this)), m_thisWeek(new QPushButton(QStringLiteral("This week"), this)) {
    setObjectName(QStringLiteral("week-window-controls"));
    setStyleSheet(kControlSheet);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_previous->setObjectName(QStringLiteral("week-window-previous"));
    m_previous->setText(QStringLiteral("‹"));
    m_previous->setToolTip(QStringLiteral("Show the previous week first"));
    m_next->setObjectName(QStringLiteral("week-window-next"));
    m_next->setText(QStringLiteral("›"));
    m_next->setToolTip(QStringLiteral("Show the next week first"));
    m_range->setObjectName(QStringLiteral("week-window-range"));
    m_thisWeek->setObjectName(QStringLiteral("week-window-this-week"));
    // The order of this list is the order on screen. The casts give the braced list a single
    // element type, which the loop needs.
    for (QWidget* button : {static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_range),
                            static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_thisWeek)}) {
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    // Each callback is tested when clicked, so an action left unset makes its button do nothing.
    connect(m_previous, &QToolButton::clicked, this, [this] { if (m_actions.previous) m_actions.previous(); });
    connect(m_next, &QToolButton::clicked, this, [this] { if (m_actions.next) m_actions.next(); });
    connect(m_thisWeek, &QPushButton::clicked, this, [this] { if (m_actions.thisWeek) m_actions.thisWeek(); });
    connect(m_range, &QPushButton::clicked, this, [this] { if (m_actions.chooseWeek) m_actions.chooseWeek(); });
    setFirstWeek(firstWeek);
}

// Only the label changes and no action runs, so the owner can call this from inside an action
// without starting another.
void WeekWindowControls::setFirstWeek(QDate firstWeek) {
    m_range->setText(weekWindowLabel(firstWeek));
}

} // namespace corvane::master_programme
