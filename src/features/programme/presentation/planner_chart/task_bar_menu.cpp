/*
 * Builds and runs the popup menu of a task bar, and draws its two icons with QPainter instead of
 * loading them. The wording of the split entry comes from the row's segments; the menu then blocks
 * in exec, and the action it returns is turned into a TaskBarMenuEntry for the caller to act on.
 * Nothing is kept between calls, as menu, actions and icons are made afresh each time.
 */
#include "features/programme/presentation/planner_chart/task_bar_menu.h"

#include "features/programme/presentation/planner_chart/planner_chart_theme.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace corvane::programme {

namespace {

constexpr int kMenuIconSide = 20;

QPixmap blankIconCanvas() {
    // 40 × 40 device pixels at a ratio of 2 give painters a 20 × 20 logical canvas, so the icon
    // code draws in units of 0 to 20 and stays sharp on dense screens.
    QPixmap pixmap(QSize(kMenuIconSide, kMenuIconSide) * 2);
    pixmap.setDevicePixelRatio(2);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Three sliders: the links' type and lag are tuned.
QIcon tuneIcon() {
    QPixmap pixmap = blankIconCanvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = chart_theme::accent();
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    // The x of each slider's knob, top line first: the middle line, at y = 10, has its knob at x =
    // 6.
    const double knobs[] = {13, 6, 10};
    for (int line = 0; line < 3; ++line) {
        const double y = 5 + line * 5;
        painter.drawLine(QPointF(3, y), QPointF(17, y));
    }
    painter.setBrush(ink);
    for (int line = 0; line < 3; ++line) {
        painter.drawEllipse(QPointF(knobs[line], 5 + line * 5), 1.8, 1.8);
    }
    return QIcon(pixmap);
}

// One path parting in two: the bar splits.
QIcon callSplitIcon() {
    QPixmap pixmap = blankIconCanvas();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(chart_theme::accent(), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(10, 18);
    path.lineTo(10, 11);
    path.lineTo(4, 4);
    // Starts a new subpath at the fork, so the right branch leaves the stem's top and not the tip
    // of the left one.
    path.moveTo(10, 11);
    path.lineTo(16, 4);
    path.moveTo(4, 8);
    path.lineTo(4, 4);
    path.lineTo(8, 4);
    path.moveTo(12, 4);
    path.lineTo(16, 4);
    path.lineTo(16, 8);
    painter.drawPath(path);
    return QIcon(pixmap);
}

} // namespace

QString splitEntryLabel(const PlannerItem& row) {
    return row.segments().isEmpty() ? QStringLiteral("Split / label bar") : QStringLiteral("Edit split / labels");
}

std::optional<TaskBarMenuEntry> execTaskBarMenu(QWidget* parent, const PlannerItem& row,
                                                const QPoint& globalPosition) {
    // On the heap: the chart may be torn down while the menu waits, and takes the menu with it.
    auto* menu = new QMenu(parent);
    const QPointer<QMenu> alive(menu);
    menu->setObjectName(QStringLiteral("programme-bar-menu"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: white; border: 1px solid #E1E5EE; padding: 4px 0; }"
                                       "QMenu::item { height: 48px; padding: 0 18px 0 10px; color: #111827; }"
                                       "QMenu::item:selected { background: #EEF2FF; }"
                                       "QMenu::icon { padding-left: 12px; }"));
    QAction* dependencies = menu->addAction(tuneIcon(), QStringLiteral("Edit links, type or lag"));
    dependencies->setObjectName(QStringLiteral("dependencies"));
    QAction* split = menu->addAction(callSplitIcon(), splitEntryLabel(row));
    split->setObjectName(QStringLiteral("split"));
    QAction* chosen = menu->exec(globalPosition);
    // Tested before anything else is touched: the actions belong to the menu and are gone with it,
    // so even comparing or deleting would work on dead pointers.
    if (!alive) {
        return std::nullopt;
    }
    // A dismissed menu gives a null action, which matches neither entry and leaves this empty.
    std::optional<TaskBarMenuEntry> entry;
    if (chosen == dependencies) {
        entry = TaskBarMenuEntry::dependencies;
    } else if (chosen == split) {
        entry = TaskBarMenuEntry::split;
    }
    // Without this each closed menu would stay a child of the parent for as long as the parent
    // lives.
    delete menu;
    return entry;
}

} // namespace corvane::programme
