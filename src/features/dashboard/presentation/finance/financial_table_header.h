#pragma once

#include <QLabel>
#include <QString>

namespace corvane::dashboard {

// One header cell of the dashboard's dark-headed financial tables: the label in white, 11 points,
// weight 900, right-aligned when numeric, with 14 pixels beside and 11 above and below.
class FinancialTableHeader : public QLabel {
    Q_OBJECT

public:
    FinancialTableHeader(const QString& label, bool numeric, QWidget* parent = nullptr);

    bool isNumeric() const { return m_numeric; }

private:
    bool m_numeric;
};

} // namespace corvane::dashboard
