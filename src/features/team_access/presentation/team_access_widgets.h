#pragma once

// Small pieces the team access page and the member editor share: light panels, headers, pills,
// labelled inputs, the company-role menu and a grid that puts one or several items in a row
// depending on its width. Private to this folder.

#include "features/team_access/presentation/team_access_rules.h"

#include <QCheckBox>
#include <QFrame>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace corvane::team_access {

// Lays its items out `wideColumns` to a row when at least `wideFrom` pixels wide, else one a row.
// The columns follow the width the layout is given, and its height for a width is that of the
// columns that width takes, so a parent gives it room for the rows it will have, not the ones it had.
class FlowRows : public QWidget {
    Q_OBJECT

public:
    explicit FlowRows(int wideColumns, QWidget* parent = nullptr, int wideFrom = 0, int spacing = 10);
    void addItem(QWidget* item);
    int columns() const;

private:
    class ColumnsLayout;
    ColumnsLayout* m_layout;
};

// A project-function tile of the invite form: a check box ticked by a click anywhere on it.
class FunctionTile : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

// A portal panel always drawn light; its content goes into the returned panel's QVBoxLayout.
QFrame* createLightPanel(const QString& objectName, QWidget* parent);
// Icon tile, title and subtitle; `subtitle` receives the subtitle label when not null.
QWidget* createPanelHeader(const QString& icon, const QString& title, const QString& subtitleText, QWidget* parent,
                           QLabel** subtitle = nullptr);
QLabel* createPill(const QString& text, QWidget* parent, const QString& icon = {});
QLineEdit* createTextInput(const QString& objectName, const QString& hint, QWidget* parent);
// The label above the field.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent);
QWidget* createMessagePanel(const QString& icon, const QString& title, const QString& detail, QWidget* parent);
QWidget* createLoadingPanel(QWidget* parent);
QLabel* createEmptyState(const QString& text, QWidget* parent);

// "Admin", "Manager", "User"; "Admin" can be picked only when `adminAllowed`.
QComboBox* createRoleMenu(bool adminAllowed, QWidget* parent);
void setAdminAllowed(QComboBox* menu, bool adminAllowed);
void selectRole(QComboBox* menu, CompanyRole role);
CompanyRole roleOf(const QComboBox* menu);

QString specialismIcon(TeamSpecialism specialism);

} // namespace corvane::team_access
