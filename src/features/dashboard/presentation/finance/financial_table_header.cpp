/*
 * Sets up one table heading as a styled label and remembers whether its column holds numbers; the
 * ignored horizontal size hint leaves the column's width to the layout, not to the text.
 */
#include "features/dashboard/presentation/finance/financial_table_header.h"

namespace corvane::dashboard {

FinancialTableHeader::FinancialTableHeader(const QString& label, bool numeric, QWidget* parent)
    : QLabel(label, parent)
    , m_numeric(numeric) {
    setObjectName(QStringLiteral("financialTableHeader"));
    setAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setContentsMargins(14, 11, 14, 11);
    setStyleSheet(
        QStringLiteral("color: #FFFFFF; font-size: 11pt; font-weight: 900; background: transparent;"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

} // namespace corvane::dashboard
