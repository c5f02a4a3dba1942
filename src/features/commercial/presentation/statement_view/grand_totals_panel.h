#pragma once

#include "features/commercial/presentation/statement_view/current_valuation_entry_row.h"
#include "features/commercial/presentation/statement_view/statement_view_model.h"

#include <QWidget>

#include <functional>
#include <map>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace corvane::commercial {

class VatRateField;

// The schedule of applications, valuations and invoices, then the account reconciliation:
// contract movement, payment position and tax, side by side from 1100 px with their totals
// lined up, stacked below that.
class GrandTotalsPanel : public QWidget {
    Q_OBJECT

public:
    struct Operations {
        std::function<void(const QString&)> setVatRate;
        CurrentValuationEntryRow::Operations entry;
    };

    explicit GrandTotalsPanel(Operations operations, QWidget* parent = nullptr);
    // `onAddEntry` empty disables "Add valuation / invoice".
    void update(const StatementViewModel& model, const QString& vatRate, std::function<void()> onAddEntry);

    QLabel* scheduleTotal() const { return m_scheduleTotal; }
    QPushButton* addEntryButton() const { return m_addEntry; }
    QScrollArea* scheduleScroll() const { return m_scroll; }
    VatRateField* vatRateField() const { return m_vat; }
    CurrentValuationEntryRow* entryRow(qint64 entryId) const;
    // The money text shown beside a reconciliation label.
    QLabel* figure(const QString& label) const;
    bool groupsSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSchedule();
    QWidget* buildReconciliation();
    void addFigure(QVBoxLayout* group, const QString& label, bool total, QWidget* valueWidget = nullptr);
    void setFigure(const QString& label, const QString& text);
    void arrangeGroups();

    Operations m_operations;
    std::function<void()> m_onAddEntry;
    QLabel* m_scheduleTotal = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_entriesLayout = nullptr;
    QPushButton* m_addEntry = nullptr;
    std::map<qint64, CurrentValuationEntryRow*> m_entries;
    std::vector<qint64> m_entryOrder;
    QBoxLayout* m_groupsLayout = nullptr;
    std::vector<QWidget*> m_groups;
    std::map<QString, QLabel*> m_figures;
    std::vector<QWidget*> m_totalRows;
    VatRateField* m_vat = nullptr;
};

} // namespace corvane::commercial
