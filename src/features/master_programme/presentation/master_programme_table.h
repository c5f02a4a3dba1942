#pragma once
// The master programme table: one painted view, 2,671 px wide, of a 96 px header and 88 px rows,
// each carrying the project, its order status, its team, its site resources, its health, its key
// dates and its twelve-week bar. Every live part is a keyed element ("master-po-<project id>")
// with its own rect; a click on one emits the page action it stands for, a click elsewhere on a
// row opens the project's programme. Only rows meeting the exposed area are painted, and each
// row's texts are laid out once until the inputs change.
#include "features/master_programme/presentation/master_programme_table_model.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QMenu;

namespace corvane::master_programme {

class SiteResourcesDialog;

// The texts of one row, laid out for painting.
struct MasterRowTexts;

class MasterProgrammeTable : public QWidget {
    Q_OBJECT

public:
    // Saves one project's value of one column; fails to the calling editor.
    using SaveResourceValue =
        std::function<QCoro::Task<void>(MasterProgrammeResourceColumn column, MasterProgrammeProjectRow row, QString value)>;

    explicit MasterProgrammeTable(QWidget* parent = nullptr);
    ~MasterProgrammeTable() override;

    void setInputs(MasterProgrammeTableInputs inputs);
    void setSaveResourceValue(SaveResourceValue save) { m_saveResourceValue = std::move(save); }
    MasterProgrammeTableModel* model() const { return m_model; }

    std::optional<QRectF> elementRect(const QString& key) const;
    // The live element under the point, else the row's key, else empty.
    QString elementAt(const QPointF& point) const;

    // The project actions menu of a row, as it opens ("Open programme", and for editors
    // "Change status" and "Delete project").
    QMenu* openActionsMenu(int row);
    QMenu* openResourceColumnMenu();
    // The dialog of the row's site resources, open until closed; nothing without columns.
    SiteResourcesDialog* openSiteResources(int row);

    QSize sizeHint() const override;

signals:
    void routeRequested(const QString& route);
    void changeProjectStatusRequested(int row);
    void deleteProjectRequested(int row);
    void editPoStatusRequested(int row);
    void editAllocatedManagerRequested(int row);
    void editStaffRequested(int row, master_programme::ProjectStaffRole role);
    void editStartDateRequested(int row);
    void editCompletionDateRequested(int row);
    void removeResourceColumnRequested(const master_programme::MasterProgrammeResourceColumn& column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Element {
        QString prefix;
        MasterProgrammeTableModel::Column column;
        QRectF rect; // within the row, origin at the row's top left
    };

    QList<Element> rowElements(int row) const;
    int rowAtY(double y) const;
    int rowOfProject(const QString& projectId) const;
    bool isLive(int row, MasterProgrammeTableModel::Column column) const;
    void activate(int row, const QString& prefix);
    const MasterRowTexts& textsFor(int row) const;
    void paintHeader(QPainter& painter, const QRect& exposed) const;
    void paintRow(QPainter& painter, int row) const;

    MasterProgrammeTableModel* m_model;
    SaveResourceValue m_saveResourceValue;
    mutable QHash<int, std::shared_ptr<MasterRowTexts>> m_texts;
    QHash<QString, int> m_rowsByProject;
    QPointer<QMenu> m_openMenu;
    QPointer<SiteResourcesDialog> m_openDialog;
};

// Week stripes, the clipped bar with its cover, band, markers, stripe, name and frame, and the
// today line, in `rect`.
void paintGanttCell(QPainter& painter, const QRectF& rect, const MasterProgrammeProjectRow& row,
                    const TimelineWindow& window, const QList<SiteManagerCoverPeriod>& cover, const QDate& today);
// The twelve "w/c dd MMM" headings on alternating fills.
void paintTimelineHeader(QPainter& painter, const QRectF& rect, const TimelineWindow& window);

} // namespace corvane::master_programme
