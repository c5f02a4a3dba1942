/*
 * Offers a fixed palette of colours for a summary row and hands back the one clicked. Each palette
 * colour becomes a button that paints itself, and the click handler stores that colour as the
 * answer before it closes the dialog, so the opener can read the answer once the dialog has
 * finished. Which swatch is marked as current is settled at construction and does not follow later
 * changes.
 */
#include "features/programme/presentation/planner_chart/summary_pastel_dialog.h"

#include "features/programme/domain/planner_colour_rules.h"
#include "features/programme/domain/trade_style.h"
#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::programme {

SummaryPastelSwatch::SummaryPastelSwatch(quint32 colour, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_colour(colour), m_selected(selected) {
    // The whole ARGB value goes into the name in upper-case hex without a prefix, so 0xFFEDEBFF
    // would give summary-pastel-FFEDEBFF.
    setObjectName(QStringLiteral("summary-pastel-") + QString::number(colour, 16).toUpper());
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Use this colour"));
}

void SummaryPastelSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double border = m_selected ? 2.5 : 1;
    const QColor edge = m_selected ? QColor::fromRgba(0xFF6C63FF) : QColor::fromRgba(sectionBorderColor(m_colour));
    painter.setPen(QPen(edge, border));
    painter.setBrush(QColor::fromRgba(m_colour));
    // Qt centres the pen on the path, so the rectangle is pulled in by half the border to keep the
    // stroke inside the widget: a 2.5 px border runs along a path from 1.25 to 46.75.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 14, 14);
    if (m_selected) {
        // A 24 px check at 12 leaves 12 px on every side of the 48 px square.
        painter.drawPixmap(QPointF(12, 12), rowToolPixmap(RowToolIcon::check, QColor::fromRgba(0xFF6C63FF), 24));
    }
}

SummaryPastelDialog::SummaryPastelDialog(quint32 currentColour, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("summary-pastel-dialog"));
    setWindowTitle(QStringLiteral("Summary colour"));
    setMaximumWidth(420);
    setStyleSheet(QStringLiteral("QDialog#summary-pastel-dialog { background: white; border-radius: 18px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 20, 22, 22);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Summary colour"), this);
    title->setObjectName(QStringLiteral("summary-pastel-title"));
    title->setStyleSheet(QStringLiteral("color: #111827; font-size: 18px; font-weight: 800;"));
    layout->addWidget(title);
    layout->addSpacing(6);
    auto* line = new QLabel(QStringLiteral("Choose a pastel section colour for this summary row."), this);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: #64748B;"));
    layout->addWidget(line);
    layout->addSpacing(18);

    auto* swatchArea = new QWidget(this);
    auto* flow = new FlowLayout(swatchArea, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const quint32 colour : summaryPastelPalette()) {
        auto* swatch = new SummaryPastelSwatch(colour, isSwatchSelected(colour, currentColour), swatchArea);
        flow->addWidget(swatch);
        // The list only refers to the swatches; swatchArea is their parent and deletes them.
        m_swatches.append(swatch);
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] {
            // The answer must be set before accept(), because accept() emits finished and a
            // handler of that signal may read the answer straight away.
            m_answer = colour;
            accept();
        });
    }
    // Six swatches a line: 6 × 48 + 5 × 12.
    swatchArea->setFixedWidth(348);
    layout->addWidget(swatchArea);
    layout->addSpacing(20);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("summary-pastel-cancel"));
    cancel->setFlat(true);
    // Transparent in every theme: the dark theme's filled button would hide the accent word.
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: #5B52F0; background: transparent; border: none; "
                                         "padding: 8px 14px; font-weight: 700; }"));
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Closing with Escape bypasses this handler but also ends without a colour, since only a
        // swatch click fills the answer.
        m_answer.reset();
        reject();
    });
}

} // namespace corvane::programme
