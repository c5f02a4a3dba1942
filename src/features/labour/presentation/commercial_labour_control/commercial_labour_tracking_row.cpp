/*
 * Assembles a table row in a single constructor pass: the widths decide how many columns there
 * are, and each column becomes a label or, at the end, a box around the caller's widget. The row's
 * width is the sum of its columns, so a header and data rows built from the same widths line up;
 * both width lists in the header add up to 1395 px. The given texts are also kept whole for
 * texts(), even where the trailing widget is shown instead.
 */
#include "features/labour/presentation/commercial_labour_control/commercial_labour_tracking_row.h"

#include <QHBoxLayout>
#include <QLabel>

namespace corvane::labour {

CommercialTrackingRow::CommercialTrackingRow(const QList<int>& widths, const QStringList& cells, bool header,
                                             QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_texts(cells) {
    setObjectName(header ? QStringLiteral("commercialTrackingHeader") : QStringLiteral("commercialTrackingRow"));
    // A QWidget subclass paints a style sheet background and border only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(header ? QStringLiteral("QWidget#commercialTrackingHeader { background: #0F172A; border-radius: 8px; }")
                         : QStringLiteral("QWidget#commercialTrackingRow { border-bottom: 1px solid #E2E8F0; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, header ? 8 : 10, 0, header ? 8 : 10);
    layout->setSpacing(0);
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const int width = widths[column];
        total += width;
        if (trailing && column == widths.size() - 1) {
            auto* box = new QWidget(this);
            box->setFixedWidth(width);
            auto* boxLayout = new QHBoxLayout(box);
            boxLayout->setContentsMargins(8, 0, 8, 0);
            trailing->setParent(box);
            boxLayout->addWidget(trailing, 0, Qt::AlignCenter);
            layout->addWidget(box);
            continue;
        }
        // A short cell list leaves blank labels, so the later columns keep their places.
        auto* cell = new QLabel(column < cells.size() ? cells[column] : QString(), this);
        cell->setFixedWidth(width);
        cell->setContentsMargins(10, 0, 10, 0);
        cell->setAlignment((column < 4 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        QFont font = cell->font();
        if (header) {
            font.setCapitalization(QFont::SmallCaps);
            font.setWeight(QFont::Bold);
            font.setPointSizeF(font.pointSizeF() * 0.85);
            cell->setStyleSheet(QStringLiteral("color: white;"));
        } else if (column == 2 || column == 6) {
            font.setWeight(QFont::Bold);
        }
        cell->setFont(font);
        layout->addWidget(cell);
    }
    setFixedWidth(total);
}

} // namespace corvane::labour
