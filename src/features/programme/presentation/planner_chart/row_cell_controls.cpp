/*
 * Paints and wires the small widgets that fill the cells of a row: a muted caption, a status pill,
 * a compact icon button and the progress stepper. The setters store their values and schedule a
 * repaint, and sizes are worked out while painting, so the drawing follows any change of cell
 * width. The progress stepper does not change its own value on a press: it emits the stepped value
 * and shows it once setProgress is called.
 */
#include "features/programme/presentation/planner_chart/row_cell_controls.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

namespace corvane::programme {

namespace {

// Sized in pixels rather than points, so the text keeps its proportion to the fixed pixel heights
// used here.
QFont weightedFont(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor argbAtAlpha(quint32 argb, double alpha) {
    QColor colour = QColor::fromRgba(argb);
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

MutedCell::MutedCell(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setObjectName(QStringLiteral("programme-muted-cell"));
    setMinimumHeight(30);
}

void MutedCell::setText(const QString& text) {
    m_text = text;
    update();
}

void MutedCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFont font = weightedFont(12, QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF64748B));
    // Ten pixels are kept clear on both sides, so a 100 px cell leaves 80 px for the text. Eliding
    // uses the same width and font as the drawing, otherwise the ellipsis would come too early or
    // too late.
    const QRect room = rect().adjusted(10, 0, -10, 0);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_text, Qt::ElideRight, room.width()));
}

StatusPill::StatusPill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programme-status-pill"));
    setMinimumHeight(30);
}

void StatusPill::setStatus(const ProgrammeStatus& status) {
    m_status = status;
    update();
}

// The unscaled pill: the label plus 10 px at each end and 4 px above and below. A label 40 px wide
// gives a pill 60 px wide.
QSizeF StatusPill::naturalSize() const {
    const QFontMetricsF metrics(weightedFont(10, QFont::Black));
    return {metrics.horizontalAdvance(m_status.label) + 20, metrics.height() + 8};
}

double StatusPill::scale() const {
    const QSizeF natural = naturalSize();
    // Leaves 4 px clear on each side. The floor of 0 keeps a cell narrower than 8 px from giving a
    // negative scale, which would mirror the pill.
    const double room = std::max(0, width() - 8);
    // The tighter direction wins. A 60 px wide pill in a 53 px cell has 45 px of room and is drawn
    // at 0.75 if the height allows it. The padding in naturalSize keeps both divisors above zero.
    return std::min({1.0, room / natural.width(), height() / natural.height()});
}

void StatusPill::paintEvent(QPaintEvent*) {
    // Without a label the padding alone would still be drawn as a small blank pill.
    if (m_status.label.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QSizeF natural = naturalSize();
    const double factor = scale();
    // The origin moves to the middle of the cell before scaling, so the pill shrinks about its own
    // centre. In the opposite order the shift itself would be scaled and the pill would sit off
    // centre.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(factor, factor);
    const QRectF pill(-natural.width() / 2, -natural.height() / 2, natural.width(), natural.height());
    painter.setPen(QPen(argbAtAlpha(m_status.colour, 0.35), 1));
    painter.setBrush(argbAtAlpha(m_status.colour, 0.12));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // Has to be the font that naturalSize measures, or the label no longer fits the pill.
    painter.setFont(weightedFont(10, QFont::Black));
    painter.setPen(QColor::fromRgba(m_status.colour));
    painter.drawText(pill, Qt::AlignCenter, m_status.label);
}

TinyButton::TinyButton(RowToolIcon icon, const QColor& ink, QWidget* parent) : QToolButton(parent) {
    setFixedSize(22, 30);
    setIconSize(QSize(15, 15));
    setIcon(rowToolIcon(icon, ink, 15));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; margin: 0; }"));
}

// The figures and the two-layer bar between the steppers.
class ProgressControls::Middle : public QWidget {
public:
    explicit Middle(QWidget* parent) : QWidget(parent) {
        setMinimumWidth(34);
        setMinimumHeight(30);
    }
    void setValues(int actual, int planned, const QString& text) {
        m_actual = actual;
        m_planned = planned;
        m_text = text;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QFont font = weightedFont(10, QFont::ExtraBold);
        const double textHeight = QFontMetricsF(font).height();
        // Centres the stack of text, a 3 px gap and a 5 px bar. In a height of 30 with text 12
        // high, the text starts at 5 and the bar runs from 20 to 25.
        const double top = (height() - textHeight - 3 - 5) / 2;
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(0xFF111827));
        painter.drawText(QRectF(0, top, width(), textHeight), Qt::AlignCenter, m_text);
        const QRectF track(0, top + textHeight + 3, width(), 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFFE9EDF5));
        painter.drawRoundedRect(track, 2.5, 2.5);
        // The clamp affects the bar alone: 120 fills the whole track while the text still reads
        // 120. On a track 50 px wide, 30 percent gives 15 px.
        const auto part = [&](int percent) {
            return QRectF(track.left(), track.top(), track.width() * std::clamp(percent, 0, 100) / 100.0, 5);
        };
        // The pale planned layer goes down first and the green actual layer covers it, so the pale
        // part still visible is the amount by which actual lags behind planned.
        painter.setBrush(argbAtAlpha(0xFF6C63FF, 0.28));
        painter.drawRoundedRect(part(m_planned), 2.5, 2.5);
        painter.setBrush(QColor::fromRgba(0xFF22C55E));
        painter.drawRoundedRect(part(m_actual), 2.5, 2.5);
    }

private:
    int m_actual = 0;
    int m_planned = 0;
    QString m_text;
};

ProgressControls::ProgressControls(QWidget* parent)
    : QWidget(parent), m_minus(new TinyButton(RowToolIcon::minus, QColor::fromRgba(0xFF475467), this)),
      m_plus(new TinyButton(RowToolIcon::plus, QColor::fromRgba(0xFF475467), this)), m_middle(new Middle(this)) {
    setObjectName(QStringLiteral("programme-progress-controls"));
    m_minus->setObjectName(QStringLiteral("programme-progress-minus"));
    m_plus->setObjectName(QStringLiteral("programme-progress-plus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(m_minus);
    // The stretch gives the middle all spare width, while the steppers keep their fixed size.
    layout->addWidget(m_middle, 1);
    layout->addWidget(m_plus);
    // Steps from the last value passed to setProgress. Two presses with no setProgress between
    // them therefore report the same value, not two steps.
    connect(m_minus, &QToolButton::clicked, this, [this] { emit progressChanged(steppedProgress(m_actual, -5)); });
    connect(m_plus, &QToolButton::clicked, this, [this] { emit progressChanged(steppedProgress(m_actual, 5)); });
}

void ProgressControls::setProgress(int actualPercent, int plannedPercent) {
    m_actual = actualPercent;
    m_planned = plannedPercent;
    // text() reads the two members, so they must be set before this call.
    m_middle->setValues(actualPercent, plannedPercent, text());
}

QString ProgressControls::text() const {
    // The last percent sign has no digit after it and stays as it is: 40 and 55 give "40/55%".
    return QStringLiteral("%1/%2%").arg(m_actual).arg(m_planned);
}

} // namespace corvane::programme
