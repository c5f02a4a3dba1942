/*
 * Pairs a table model, which holds the loads and a ready-made state for each week, with a widget
 * that paints it and reports clicks. The widget owns its model and fills it through setInputs(),
 * so callers pass data to the grid and use model() for reading. Signals identify people and weeks
 * by their position in the lists last passed in.
 */
#pragma once
// The weekly resource plan's grid: one row per person, one 78 px cell per week, painted over a
// person × week model. Cells are keyed "resource-cell-<person>-<yyyy-MM-dd>"; each row carries
// two real tool buttons ("resource-leave-<person>", "resource-allocate-<person>").
#include "features/master_programme/domain/resource_loads.h"
#include "features/master_programme/domain/resource_plan_cells.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QToolButton;

namespace corvane::master_programme {

class ResourcePlanModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // These start above Qt::UserRole, the range Qt leaves free for applications, so they cannot
    // collide with built-in roles.
    enum Role { ColourRole = Qt::UserRole + 1, TappableRole, PointSizeRole, KeyRole };

    explicit ResourcePlanModel(QObject* parent = nullptr);

    void setLoads(QList<ResourcePersonLoad> loads, QList<QDate> weeks);
    const QList<ResourcePersonLoad>& loads() const { return m_loads; }
    const QList<QDate>& weeks() const { return m_weeks; }
    ResourceCellState cellState(int person, int week) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<ResourcePersonLoad> m_loads;
    QList<QDate> m_weeks;
    // Indexed by person, then week, in step with m_loads. setLoads() must refill it whenever the
    // loads change.
    QList<QList<ResourceCellState>> m_states;
};

class ResourcePlanGrid : public QWidget {
    Q_OBJECT

public:
    // Painting, hit testing, button placement and the size hint all use these four sizes, so a
    // change moves them together.
    static constexpr int kPersonWidth = 300;
    static constexpr int kCellWidth = 78;
    static constexpr int kHeaderHeight = 54;
    static constexpr int kRowHeight = 62;

    explicit ResourcePlanGrid(QWidget* parent = nullptr);

    void setInputs(QList<ResourcePersonLoad> loads, QList<QDate> weeks, bool mayManage);
    ResourcePlanModel* model() const { return m_model; }

    static QString cellKey(const QString& person, const QDate& week);
    std::optional<QRectF> elementRect(const QString& key) const;
    QString elementAt(const QPointF& point) const;
    QToolButton* leaveButton(const QString& person) const;
    QToolButton* allocateButton(const QString& person) const;

    QSize sizeHint() const override;

signals:
    // The indexes refer to the model's current loads and weeks, so a receiver should look them up
    // before new inputs arrive.
    void weekSelected(int person, int week);
    void allocateRequested(int person);
    void manageLeaveRequested(int person);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<std::pair<int, int>> cellAt(const QPointF& point) const;
    QRectF cellRect(int person, int week) const;
    void rebuildButtons();

    // Created with the grid as its parent, so Qt deletes it along with the grid.
    ResourcePlanModel* m_model;
    bool m_mayManage = false;
    QList<QPointer<QToolButton>> m_buttons;
};

} // namespace corvane::master_programme
