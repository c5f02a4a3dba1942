#pragma once

#include "features/dashboard/domain/portfolio_insight.h"
#include "features/dashboard/presentation/finance/finance_dialog_frame.h"
#include "features/dashboard/presentation/rows/dashboard_row_callbacks.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

class QAbstractButton;

namespace corvane::dashboard {

// "Client breakdown": every client group of the projects, collapsed, each opening onto its
// projects; a project closes the dialog and goes to "/projects/<id>". At most 900 × 720, 24 in.
class ClientBreakdownDialog : public FinanceDialogFrame {
    Q_OBJECT

public:
    ClientBreakdownDialog(QList<projects::Project> projects, DashboardRouteOpener openRoute, QWidget* parent);

    QStringList pillTexts() const;
    // Each group's header button ("<client>\n<k project(s)>"), in order.
    QList<QAbstractButton*> groupHeaders() const;
    // The project lines of the group at `index` (shown only while it is open).
    QList<QWidget*> groupLines(int index) const;

private:
    void openProject(const QString& projectId);

    DashboardRouteOpener m_openRoute;
    QList<QAbstractButton*> m_headers;
    QList<QList<QWidget*>> m_lines;
};

// Shows the dialog over `parent`'s window and completes once it has closed.
QCoro::Task<void> showClientBreakdownDialog(QWidget* parent, QList<projects::Project> projects,
                                            DashboardRouteOpener openRoute);

} // namespace corvane::dashboard
