/*
 * Draws a two-line menu entry as a widget inside a QWidgetAction and turns a left click on it into
 * that action's trigger.
 */
#include "features/cvr/presentation/table/cvr_two_line_menu_entry.h"

#include "features/cvr/presentation/table/cvr_table_label.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace corvane::cvr {

namespace {

class TwoLineMenuEntry : public QWidget {
public:
    TwoLineMenuEntry(const QString& title, const QString& subtitle, QAction* action, QMenu* menu)
        : QWidget(menu)
        , m_action(action)
        , m_menu(menu) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 6, 12, 6);
        layout->setSpacing(0);
        layout->addWidget(cvrPanelLabel(title, 13, 600, QColor(QStringLiteral("#111827")), this));
        layout->addWidget(cvrPanelLabel(subtitle, 11, 400, QColor(QStringLiteral("#64748B")), this));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A click counts on release and only while the pointer is still inside, so dragging off the
    // entry cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_action->isEnabled()) {
            // The menu is closed first, so the action's handlers run after the popup has been told
            // to go.
            m_menu->close();
            m_action->trigger();
        }
    }

private:
    QAction* m_action;
    QMenu* m_menu;
};

} // namespace

QAction* addTwoLineMenuEntry(QMenu* menu, const QString& title, const QString& subtitle, const QString& value) {
    auto* action = new QWidgetAction(menu);
    action->setText(title);
    action->setData(value);
    // The action takes ownership of the widget and is itself a child of the menu, so both are
    // deleted with the menu.
    action->setDefaultWidget(new TwoLineMenuEntry(title, subtitle, action, menu));
    menu->addAction(action);
    return action;
}

} // namespace corvane::cvr
