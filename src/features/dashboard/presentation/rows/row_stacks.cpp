/*
 * Builds the label-and-value cells of the dashboard's rows, with helpers for captions and
 * fixed-width cells. Values meet a narrow cell in two ways: FittedValueLabel shrinks the whole
 * text while painting, whereas a paired line cuts its value and keeps the full text in its
 * tooltip. Child widgets are parented to their stack, which deletes them with itself.
 */
#include "features/dashboard/presentation/rows/row_stacks.h"

#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/badges/preconstruction_workflow_row.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::dashboard {

FittedValueLabel::FittedValueLabel(QString text, QColor colour, int pixelSize, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_colour(colour) {
    setFont(rowFont(pixelSize, QFont::Bold));
    // Reads m_text because `text` has already been moved from. The accessible name is set by hand,
    // since painted text gives a screen reader nothing to read.
    setToolTip(m_text);
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Shrinks but never enlarges: a text of 120 in a width of 90 gives 0.75, one of 60 gives 1. Empty
// text also returns 1, before the division.
double FittedValueLabel::scale() const {
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(m_text);
    if (natural <= 0 || natural <= width()) {
        return 1.0;
    }
    return width() / natural;
}

QSize FittedValueLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

// A minimum width of 0 lets the layout go below the text's width, which scale() then makes up for.
// The height stays that of the unscaled font.
QSize FittedValueLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).height()};
}

void FittedValueLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(m_colour);
    painter.setFont(font());
    const double factor = scale();
    const QRectF area = rect();
    // Moving the origin to the middle of the left edge first makes the text shrink about its
    // centre line and stay left-aligned.
    painter.translate(0, area.height() / 2);
    painter.scale(factor, factor);
    // Dividing by the factor cancels the painter's scaling, so the rectangle still covers the
    // widget: at 0.75 an area of 90 by 20 becomes about 120 by 26.7, wide enough for the full
    // text.
    const QRectF drawn(0, -area.height() / 2 / factor, area.width() / factor, area.height() / factor);
    painter.drawText(drawn, Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

SmallStack::SmallStack(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("smallStack"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = rowCaption(label, this);
    m_label->setObjectName(QStringLiteral("smallStackLabel"));
    m_value = new FittedValueLabel(value, QColor::fromRgba(kRowDarkText), 13, this);
    m_value->setObjectName(QStringLiteral("smallStackValue"));
    column->addWidget(m_label);
    column->addWidget(m_value);
}

QString SmallStack::label() const {
    return m_label->text();
}

QString SmallStack::value() const {
    return m_value->text();
}

PairedStackLine::PairedStackLine(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent)
    , m_labelText(label)
    , m_valueText(value) {
    setObjectName(QStringLiteral("pairedStackLine"));
    setToolTip(label + QStringLiteral(" · ") + value);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The added space is the only gap before the value, as the layout's spacing is 0. m_labelText
    // keeps the label without it.
    auto* labelText = new QLabel(label + QLatin1Char(' '), this);
    labelText->setObjectName(QStringLiteral("pairedStackLineLabel"));
    labelText->setFont(rowFont(11, QFont::Medium));
    labelText->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
    labelText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* valueText = new ElidedLabel(value, this);
    valueText->setObjectName(QStringLiteral("pairedStackLineValue"));
    valueText->setFont(rowFont(12, QFont::Bold));
    valueText->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowDarkText)));
    // Keeps a long value from widening the cell; it takes the width left beside the label and is
    // cut there.
    valueText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(labelText);
    line->addWidget(valueText, 1);
}

PairedStack::PairedStack(const QString& title, const QString& firstLabel, const QString& firstValue,
                         const QString& secondLabel, const QString& secondValue, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pairedStack"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    m_title = rowCaption(title, this);
    m_title->setObjectName(QStringLiteral("pairedStackTitle"));
    m_first = new PairedStackLine(firstLabel, firstValue, this);
    m_second = new PairedStackLine(secondLabel, secondValue, this);
    column->addWidget(m_title);
    column->addWidget(m_first);
    column->addWidget(m_second);
}

QString PairedStack::title() const {
    return m_title->text();
}

QLabel* rowCaption(const QString& text, QWidget* parent, QColor colour) {
    auto* caption = new QLabel(text, parent);
    caption->setFont(rowFont(11, QFont::Bold));
    caption->setStyleSheet(rowColourStyle(colour));
    return caption;
}

// The 8 on the right lies inside `width`, so a cell of 100 leaves 92 for the content and
// neighbouring cells never touch. The cell becomes the content's parent and deletes it.
QWidget* fixedRowCell(QWidget* content, int width, QWidget* parent) {
    auto* cell = new QWidget(parent);
    cell->setFixedWidth(width);
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    content->setParent(cell);
    // Only the horizontal policy is replaced, so the content fills the cell's width while a fixed
    // height, such as FittedValueLabel's, is kept.
    content->setSizePolicy(QSizePolicy::Expanding, content->sizePolicy().verticalPolicy());
    return cell;
}

} // namespace corvane::dashboard
