/*
 * Pops up a menu under the button on each click, built on the spot from the columns and the two
 * callbacks the button holds. setColumns() therefore needs no refresh: the next opening picks up
 * the new list. A menu already open works on its own copies of the list and callbacks, so changing
 * the button's columns does not alter what its entries do.
 */
#include "features/master_programme/presentation/resource_column_menu.h"

#include "core/theme/portal_theme.h"

#include <QMenu>
#include <QStyle>

namespace corvane::master_programme {

ResourceColumnMenu::ResourceColumnMenu(QList<MasterProgrammeResourceColumn> columns, RemoveAction remove, AddAction add,
                                       bool compact, QWidget* parent)
    : QToolButton(parent), m_columns(std::move(columns)), m_remove(std::move(remove)), m_add(std::move(add)), m_compact(compact) {
    setObjectName(QStringLiteral("resource-column-menu"));
    setToolTip(QStringLiteral("Manage resource columns"));
    setCursor(Qt::PointingHandCursor);
    if (compact) {
        setText(QStringLiteral("⋯"));
        setFixedSize(28, 28);
        setStyleSheet(QStringLiteral("QToolButton { border: 1px solid #E2E8F0; border-radius: 6px; background: white; "
                                     "color: #475569; font-size: 16px; }"));
    } else {
        setText(QStringLiteral("▥  Columns  ▾"));
        setMinimumHeight(36);
    }
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

void ResourceColumnMenu::showEvent(QShowEvent* event) {
    if (!m_compact) {
        // It sits in the top bar, dark under the dark theme and white without one: its label takes
        // the title ink of the theme around it (a tool button would take the palette's dark text).
        const QString sheet = QStringLiteral("QToolButton { border: 1px solid #CBD5E1; border-radius: 10px; padding: 0 12px; "
                                             "background: transparent; color: %1; font-weight: 600; }")
                                  .arg(PortalTheme::titleText(this).name());
        // Setting a style sheet makes Qt restyle the widget, so it is set only when the ink has
        // changed since the last show.
        if (styleSheet() != sheet) {
            setStyleSheet(sheet);
        }
    }
    QToolButton::showEvent(event);
}

// popup() returns at once, so the caller gets the menu while it is still open. The pointer is good
// only until the menu closes, because the menu deletes itself then.
QMenu* ResourceColumnMenu::openMenu() {
    QMenu* menu = buildMenu(m_columns, m_remove, m_add, this);
    menu->popup(mapToGlobal(QPoint(0, height())));
    return menu;
}

QMenu* ResourceColumnMenu::buildMenu(const QList<MasterProgrammeResourceColumn>& columns, const RemoveAction& remove,
                                     const AddAction& add, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("resource-column-menu-popup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An empty add callback means adding is not offered, and the entry and its divider are both
    // left out. With no columns the divider is dropped too, as nothing would follow it.
    if (add) {
        QAction* entry = menu->addAction(QStringLiteral("Add column"));
        entry->setData(QStringLiteral("add"));
        QObject::connect(entry, &QAction::triggered, menu, [add] { add(); });
        if (!columns.isEmpty()) {
            menu->addSeparator();
        }
    }
    // The icon comes from the parent's style, so parent must not be null here, though QMenu itself
    // would accept that.
    const QIcon trash = parent->style()->standardIcon(QStyle::SP_TrashIcon);
    for (const MasterProgrammeResourceColumn& column : columns) {
        QAction* entry = menu->addAction(trash, QStringLiteral("Remove ") + column.name);
        entry->setData(column.id);
        // The first column with the entry's id, as the menu was built.
        QObject::connect(entry, &QAction::triggered, menu, [remove, columns, id = column.id] {
            for (const MasterProgrammeResourceColumn& candidate : columns) {
                if (candidate.id == id) {
                    if (remove) {
                        remove(candidate);
                    }
                    return;
                }
            }
        });
    }
    return menu;
}

} // namespace corvane::master_programme
