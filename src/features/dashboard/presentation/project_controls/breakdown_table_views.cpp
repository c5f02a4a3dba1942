/*
 * Builds the pieces that breakdown tables share, so that one dialog's heading, rules, header cells
 * and status bands look like the next one's. The free functions make plain widgets from the values
 * handed in and keep nothing. Every widget gets a parent that owns it, while the heading row comes
 * back as a bare layout that the caller must add to its own. The status band fixes its texts when
 * it is constructed and looks its colour up again at each paint.
 */
#include "features/dashboard/presentation/project_controls/breakdown_table_views.h"

#include "features/dashboard/presentation/rows/row_text.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::dashboard {

QHBoxLayout* breakdownDialogHeading(const BreakdownHeading& heading, QWidget* card, QDialog* dialog) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(heading.margins);
    // Leaving the spacing unset is different from passing 0: unset keeps what the style gives, 0
    // makes the close button touch the texts' column.
    if (heading.spacing) {
        row->setSpacing(*heading.spacing);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QLabel(heading.title, card);
    title->setObjectName(heading.titleName);
    title->setStyleSheet(heading.titleStyle);
    auto* subtitle = new QLabel(heading.subtitle, card);
    if (!heading.subtitleName.isEmpty()) {
        subtitle->setObjectName(heading.subtitleName);
    }
    subtitle->setWordWrap(heading.subtitleWraps);
    subtitle->setStyleSheet(heading.subtitleStyle);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    // Stretch 1 against the button's 0 hands the texts all spare width, which holds the close
    // button at the right edge.
    row->addLayout(texts, 1);
    auto* close = new QPushButton(glyphIcon(QStringLiteral("\u2715"), heading.closeColour, {16, 20}), QString(), card);
    close->setObjectName(heading.closeName);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFlat(true);
    close->setFixedSize(36, 36);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    return row;
}

QFrame* breakdownDivider(const QColor& colour, QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // name() yields #RRGGBB without alpha, so a translucent colour would come out opaque.
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(colour.name()));
    return line;
}

QWidget* breakdownHeaderCell(const QString& text, QWidget* parent) {
    auto* cell = new RowText(text, {.pixelSize = 11, .weight = 900, .maxLines = 1, .colour = Qt::black}, parent);
    cell->setObjectName(QStringLiteral("breakdownHeaderCell"));
    // The Ignored width keeps a long header text from widening its column; the stretch factors
    // alone then share out the width, as they do in the rows below.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return cell;
}

BreakdownStatusHeader::BreakdownStatusHeader(projects::ProjectStatus status, int count, QWidget* parent)
    : QWidget(parent), m_status(status) {
    setObjectName(QStringLiteral("breakdownStatusHeader"));
    const QColor colour = QColor::fromRgba(projects::projectStatusColour(status));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(22, 10, 22, 10);
    layout->setSpacing(8);
    auto* dot = new QWidget(this);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colour.name()));
    layout->addWidget(dot, 0, Qt::AlignVCenter);
    m_label = new QLabel(projects::projectStatusLabel(status), this);
    m_label->setObjectName(QStringLiteral("breakdownStatusLabel"));
    m_label->setStyleSheet(QStringLiteral("font-weight: 900; color: #101828;"));
    layout->addWidget(m_label);
    // Only exactly 1 is singular: 0 gives "0 projects", 1 "1 project", 2 "2 projects".
    m_count = new QLabel(QString::number(count) + QStringLiteral(" project") + (count == 1 ? QString() : QStringLiteral("s")), this);
    m_count->setObjectName(QStringLiteral("breakdownStatusCount"));
    m_count->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 800; color: #475467;"));
    layout->addWidget(m_count);
    layout->addStretch(1);
}

QString BreakdownStatusHeader::label() const {
    return m_label->text();
}

QString BreakdownStatusHeader::countText() const {
    return m_count->text();
}

// The tint is a fill under the child widgets, which have no part in it, so the dot and labels stay
// at full strength.
void BreakdownStatusHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor band = QColor::fromRgba(projects::projectStatusColour(m_status));
    band.setAlphaF(0.08);
    painter.fillRect(rect(), band);
}

} // namespace corvane::dashboard
