#pragma once

#include "features/commercial/presentation/procurement_row_look.h"
#include "features/commercial/procurement/procurement_schedule_row.h"
#include "shared/widgets/corvane_date_picker.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QComboBox;
class QScrollArea;
class QVBoxLayout;

namespace corvane::commercial {

class ProcurementScheduleController;

// The editable grid of the procurement schedule: a frozen trade column and a wide scrolling area
// of cells, one 80 px line per visible row. Cells write their row in place and report the change
// to the controller. The grid is rebuilt only when what its controls are made from changes (rows,
// order, statuses, links, dates), keeping the keyboard focus where it was.
class ProcurementScheduleTable : public QWidget {
    Q_OBJECT

public:
    using DatePicker = std::function<QCoro::Task<std::optional<QDate>>(CorvaneDatePickerOptions)>;

    static constexpr int kFrozenWidth = 168;
    static constexpr int kHeaderHeight = 44;
    static constexpr int kRowHeight = 80;

    ProcurementScheduleTable(ProcurementScheduleController* controller, DatePicker pickDate, QWidget* parent = nullptr);

    // Rebuilds when the rows' shape changed; otherwise leaves the fields alone.
    void refresh();
    QScrollArea* scrollArea() const { return m_scroll; }

signals:
    // A row's delete button: the page removes it and offers to undo.
    void deleteRequested(const QString& rowId);

private:
    // Brings every text and money box whose row value changed (a save or a refresh from
    // elsewhere) up to it, leaving a box that already reads its value alone so typing keeps its
    // form, focus and caret.
    void refreshEditors();
    void rebuild();
    QString shapeKey() const;
    QWidget* buildRowLine(const ProcurementScheduleRow& row, bool onlyRowOfPackage, bool programmeTrade);
    QWidget* frozenCell(const ProcurementScheduleRow& row);
    QWidget* textField(const QString& rowId, const QString& name, const QString& value, const QString& hint,
                       std::function<void(ProcurementScheduleRow&, const QString&)> write);
    QWidget* moneyField(const QString& rowId, const QString& name, const std::optional<double>& value,
                        std::function<void(ProcurementScheduleRow&, std::optional<double>)> write);
    QWidget* dateField(const QString& rowId, const QString& name, const std::optional<QDate>& value,
                       const QString& prompt, std::function<void(ProcurementScheduleRow&, const QDate&)> write);
    QWidget* leadTimeCell(const ProcurementScheduleRow& row);
    QWidget* criticalOrderChip(const ProcurementScheduleRow& row);
    QWidget* statusList(const ProcurementScheduleRow& row);
    QCoro::Task<void> changeStatusFromList(QString rowId, ProcurementQuoteStatus status, QPointer<QComboBox> list);
    QWidget* actionsCell(const ProcurementScheduleRow& row, bool hidesPackage);
    void edit(const QString& rowId, const std::function<void(ProcurementScheduleRow&)>& change);
    QCoro::Task<void> pickDate(QString rowId, QString prompt, std::optional<QDate> current,
                               std::function<void(ProcurementScheduleRow&, const QDate&)> write);

    QPointer<ProcurementScheduleController> m_controller;
    DatePicker m_pickDate;
    std::optional<QString> m_shownShape;
    QVBoxLayout* m_frozenLayout = nullptr;
    QWidget* m_frozen = nullptr;
    QScrollArea* m_scroll = nullptr;
    ProcurementRowLooks m_looks;
};

} // namespace corvane::commercial
