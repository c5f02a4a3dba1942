#pragma once

#include "features/programme/domain/planner_enums.h"

#include <QComboBox>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>

namespace corvane::programme {

struct DesktopSelectInputs {
    QVariant value;
    QList<QVariant> options;
    std::function<QString(const QVariant&)> label;
    bool enabled = true;
    int width = 140;
};

// A compact drop-down of fixed width: one entry per option showing its label (cut with an
// ellipsis). Choosing an entry asks for its value and the select keeps showing the value it was
// given; a disabled one cannot be opened.
class DesktopSelect : public QComboBox {
    Q_OBJECT

public:
    explicit DesktopSelect(const DesktopSelectInputs& inputs, QWidget* parent = nullptr);

signals:
    void valueRequested(const QVariant& value);
};

// The entry text of each row-grid column in the Columns menu.
QString columnMenuText(PlannerColumn column);

// "Columns": the ten columns with checks for the visible set (the task entry cannot be chosen),
// a divider and "Reset columns".
class ColumnMenuButton : public QToolButton {
    Q_OBJECT

public:
    explicit ColumnMenuButton(const QSet<PlannerColumn>& visibleColumns, QWidget* parent = nullptr);

signals:
    void toggleColumnRequested(PlannerColumn column);
    void resetColumnsRequested();
};

// "SOS" and the Start on Site date; a click opens the date picker from 1 January five years
// before to 31 December eight years after, and a picked day is asked for (a cancel does nothing).
class StartOnSiteControl : public QPushButton {
    Q_OBJECT

public:
    explicit StartOnSiteControl(const QDate& date, QWidget* parent = nullptr);

signals:
    void dateRequested(const QDate& date);

private:
    // A picker answering after the control was rebuilt away changes nothing.
    static QCoro::Task<void> pick(QPointer<StartOnSiteControl> control, QDate initial);

    QDate m_date;
    bool m_picking = false;
};

} // namespace corvane::programme
