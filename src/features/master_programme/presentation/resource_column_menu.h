#pragma once
// The button that manages the company's resource columns: three dots when compact (the table's
// resource heading), else an outlined "Columns" button (the page's toolbar). Its menu, built each
// time it opens: "Add column" when adding is offered, a divider, then "Remove <name>" per column.
#include "features/master_programme/data/master_programme_resource_repository.h"

#include <QToolButton>

#include <functional>

class QMenu;

namespace corvane::master_programme {

class ResourceColumnMenu : public QToolButton {
    Q_OBJECT

public:
    using RemoveAction = std::function<void(const MasterProgrammeResourceColumn&)>;
    using AddAction = std::function<void()>;

    ResourceColumnMenu(QList<MasterProgrammeResourceColumn> columns, RemoveAction remove, AddAction add, bool compact,
                       QWidget* parent = nullptr);

    void setColumns(QList<MasterProgrammeResourceColumn> columns) { m_columns = std::move(columns); }
    // Opens the menu under the button, as a click does.
    QMenu* openMenu();

    // The menu alone; deleted when it closes.
    static QMenu* buildMenu(const QList<MasterProgrammeResourceColumn>& columns, const RemoveAction& remove,
                            const AddAction& add, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<MasterProgrammeResourceColumn> m_columns;
    RemoveAction m_remove;
    AddAction m_add;
    bool m_compact = false;
};

} // namespace corvane::master_programme
