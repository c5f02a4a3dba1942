#pragma once

#include <QDate>
#include <QScrollArea>
#include <QString>

namespace corvane::labour {

class OperationalScheduleTableModel;

// The weekly labour schedule drawn from its table model: the dark header row, then one row per
// labour type with its edit and delete buttons and a week cell per week. 250 + 116 px per week
// wide; it scrolls sideways inside its frame and takes its full height.
class OperationalScheduleTable : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kTypeColumnWidth = 250;

    explicit OperationalScheduleTable(const OperationalScheduleTableModel& model, QWidget* parent = nullptr);

    int tableWidth() const;

signals:
    void weekRequested(const QString& roleId, const QDate& weekStart);
    void editRequested(const QString& roleId);
    void deleteRequested(const QString& roleId);

private:
    QWidget* headerRow(const OperationalScheduleTableModel& model);
    QWidget* roleRow(const OperationalScheduleTableModel& model, int row);

    int m_weekCount = 0;
};

} // namespace corvane::labour
