#pragma once

// The read-only panel of the commercial statement's lines that carry requested or agreed time.

#include "features/delay_logs/domain/linked_commercial_eot_item.h"

#include <QList>
#include <QWidget>

namespace corvane::delay_logs {

class LinkedCommercialEotPanel : public QWidget {
    Q_OBJECT

public:
    explicit LinkedCommercialEotPanel(const QList<LinkedCommercialEotItem>& items, QWidget* parent = nullptr);
};

// One line: an accent bar in its status colour, its description and where it comes from, and its
// status, days and movement.
class LinkedCommercialEotRow : public QWidget {
    Q_OBJECT

public:
    explicit LinkedCommercialEotRow(LinkedCommercialEotItem item, QWidget* parent = nullptr);

    const LinkedCommercialEotItem& item() const { return m_item; }
    QColor accent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LinkedCommercialEotItem m_item;
};

} // namespace corvane::delay_logs
