#pragma once

#include <QAbstractButton>
#include <QString>

namespace corvane::labour {

// A 116 × 72 tile of one labour type's week: with operatives, light violet with a violet border,
// the number large over the weekday text; without, light grey with a grey plus sign.
class OperationalWeekCell : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 116;
    static constexpr int kHeight = 72;

    OperationalWeekCell(int quantity, QString daysText, QWidget* parent = nullptr);

    int quantity() const { return m_quantity; }
    QString daysText() const { return m_daysText; }
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_quantity;
    QString m_daysText;
};

} // namespace corvane::labour
