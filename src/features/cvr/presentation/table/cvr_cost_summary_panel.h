#pragma once

#include "features/cvr/domain/cvr_record.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The cost reconciliation panel of a live CVR: a one-line summary when collapsed; expanded, six
// figure tiles, the transfer and contra-charge menu and the latest ledger entries, where a pending
// contra-charge can be marked agreed.
namespace corvane::cvr {

struct CvrCostSummaryHandlers {
    std::function<void()> toggle;
    // Given only when the record has at least two lines.
    std::function<void()> budgetTransfer;
    std::function<void()> incomeTransfer;
    std::function<void()> contraCharge;
    std::function<void(const QString& chargeId)> markAgreed;
};

class CvrCostSummaryPanel : public QWidget {
    Q_OBJECT

public:
    CvrCostSummaryPanel(const CvrRecord& record, bool expanded, CvrCostSummaryHandlers handlers,
                        QWidget* parent = nullptr);

    void redraw(const CvrRecord& record, bool expanded, CvrCostSummaryHandlers handlers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const CvrRecord& record, bool expanded);
    void sizeTiles();

    CvrCostSummaryHandlers m_handlers;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_tiles;
};

// The column guide: an expansion tile that lists what every column of the cost table means.
class CvrColumnGuide : public QWidget {
    Q_OBJECT

public:
    explicit CvrColumnGuide(QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeCards();

    QWidget* m_body = nullptr;
    QList<QWidget*> m_cards;
};

} // namespace corvane::cvr
