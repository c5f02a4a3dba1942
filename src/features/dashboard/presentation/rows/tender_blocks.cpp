/*
 * Builds the blocks a tender row shows and the texts inside them. Free functions turn raw tender
 * data into display text, and the widgets take that text once, in their constructors; there are no
 * setters, so changed data needs new widgets. The stacks share one column layout and one bold
 * value label, while the stage pill and the meter bar paint themselves. Both meters are the same
 * TenderMeterStack, set up by two factory functions that differ in how they clamp and word their
 * value.
 */
#include "features/dashboard/presentation/rows/tender_blocks.h"

#include "core/money/money.h"
#include "features/dashboard/domain/dashboard_text.h"
#include "features/dashboard/presentation/rows/row_stacks.h"
#include "features/dashboard/presentation/rows/row_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::dashboard {

namespace {

constexpr quint32 kTenderMeterFill = 0xFF6C63FF;
constexpr quint32 kTenderMeterTrack = 0xFFEAECF0;

// Shared by the date, the project value and the meter percentage, so their weight and colour
// change together here; only the size differs.
QLabel* tenderBlockValue(const QString& text, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(rowFont(pixelSize, QFont::Bold));
    label->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowDarkText)));
    return label;
}

// Giving the layout its owner installs it on that widget, so call this once per widget. The zero
// margins let a block's edges line up with the cell around it.
QVBoxLayout* tenderBlockColumn(QWidget* owner) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}

} // namespace

// Only the first character of a piece is touched, so later capitals stay as they are. An empty
// piece is skipped but still joined, and an empty status gives an empty label.
QString tenderStageLabel(const QString& status) {
    QStringList pieces = status.split(QLatin1Char('_'));
    for (QString& piece : pieces) {
        if (!piece.isEmpty()) {
            piece = piece.left(1).toUpper() + piece.mid(1);
        }
    }
    return pieces.join(QLatin1Char(' '));
}

int tenderReadinessPercent(double progress) {
    // NaN has to be replaced before the clamp: its comparisons are all false, so std::clamp would
    // hand it through, and converting it to int is undefined. For example 0.625 becomes 62.5 and
    // rounds to 63, while 1.7 becomes 1.0 and gives 100.
    const double clamped = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0);
    return int(std::round(clamped * 100));
}

QString tenderMarginText(const std::optional<double>& margin) {
    if (!margin) {
        return QStringLiteral("Not set");
    }
    return QString::number(*margin, 'f', 1) + QLatin1Char('%');
}

// The fill is chosen from the raw status, not from the label, and the match is exact: "submitted"
// is blue, but "Submitted" is orange although both read the same on the pill.
CompactTenderStagePill::CompactTenderStagePill(const QString& status, QWidget* parent)
    : QWidget(parent)
    , m_text(tenderStageLabel(status))
    , m_fill(QColor::fromRgba(status == QLatin1String("submitted") ? kTenderBlue : kTenderOrange)) {
    setObjectName(QStringLiteral("compactTenderStagePill"));
    setFont(rowFont(12, QFont::Bold));
    setAccessibleName(m_text);
    // Maximum lets a layout make the pill narrower than its size hint but not wider; textScale
    // then shrinks the label to suit.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize CompactTenderStagePill::sizeHint() const {
    const QFontMetrics metrics(font());
    // The 20 pixels of side room are more than the 16 that textScale sets aside, so at its hinted
    // width the pill draws its label at full size, with 4 pixels to spare for rounding.
    return {metrics.horizontalAdvance(m_text) + 20, metrics.height() + 8};
}

void CompactTenderStagePill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so the smoothed edge stays inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const double factor = textScale();
    const QPointF middle = QRectF(rect()).center();
    painter.translate(middle);
    painter.scale(factor, factor);
    // The painter is now centred and scaled, so the rectangle is divided by the factor to cover
    // the whole widget once scaled. With width 100 and factor 0.5 it runs from -100 to 100, which
    // is drawn as -50 to 50.
    const QRectF drawn(-width() / 2.0 / factor, -height() / 2.0 / factor, width() / factor, height() / factor);
    painter.drawText(drawn, Qt::AlignCenter, m_text);
}

// Compares the label's full width with the pill's width less 8 pixels a side. A label 120 wide in
// a pill 76 wide has 60 of room and is drawn at 0.5. The room counts as at least 1, so the factor
// stays above zero and paintEvent can divide by it.
double CompactTenderStagePill::textScale() const {
    const qreal natural = QFontMetricsF(font()).horizontalAdvance(m_text);
    const qreal room = width() - 16;
    if (natural <= 0 || natural <= room) {
        return 1.0;
    }
    return std::max<qreal>(room, 1) / natural;
}

TenderReturnStack::TenderReturnStack(const std::optional<DateTime>& returnDate, const QString& note,
                                     QColor noteColour, const QString& heading, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("tenderReturnStack"));
    auto* column = tenderBlockColumn(this);
    m_heading = rowCaption(heading, this);
    m_heading->setObjectName(QStringLiteral("tenderReturnHeading"));
    // Converted to local time before formatting, so the day and the hour shown are the user's own.
    const QString dateText = returnDate ? returnDate->toLocal().toQDateTime().toString(QStringLiteral("d MMM yyyy · HH:mm"))
                                        : QStringLiteral("Not set");
    m_date = tenderBlockValue(dateText, 13, this);
    m_date->setObjectName(QStringLiteral("tenderReturnDate"));
    // The style's values are positional: pixel size, weight, line limit, colour. A longer note
    // ends in an ellipsis on its second line.
    m_note = new RowText(note, {11, QFont::DemiBold, 2, noteColour}, this);
    m_note->setObjectName(QStringLiteral("tenderReturnNote"));
    column->addWidget(m_heading);
    column->addWidget(m_date);
    column->addWidget(m_note);
}

QString TenderReturnStack::heading() const {
    return m_heading->text();
}

QString TenderReturnStack::dateText() const {
    return m_date->text();
}

SubmittedTenderValueStack::SubmittedTenderValueStack(const preconstruction::PreconstructionTenderSummary& tender,
                                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("submittedTenderValueStack"));
    auto* column = tenderBlockColumn(this);
    column->addWidget(rowCaption(QStringLiteral("PROPOSED PROJECT VALUE"), this, QColor::fromRgba(kRowMutedText)));
    // If the tender's value gives no Money, a default-constructed Money is shown in its place, so
    // the block always has a value line.
    m_value = tenderBlockValue(money(Money::fromDouble(tender.value).value_or(Money())), 14, this);
    m_value->setObjectName(QStringLiteral("submittedTenderValue"));
    m_margin = new QLabel(QStringLiteral("Proposed margin · ") + tenderMarginText(tender.tenderMargin), this);
    m_margin->setObjectName(QStringLiteral("submittedTenderMargin"));
    m_margin->setFont(rowFont(11, QFont::Medium));
    m_margin->setStyleSheet(rowColourStyle(QColor::fromRgba(kRowMutedText)));
    column->addWidget(m_value);
    column->addWidget(m_margin);
}

QString SubmittedTenderValueStack::valueText() const {
    return m_value->text();
}

QString SubmittedTenderValueStack::marginText() const {
    return m_margin->text();
}

// The fraction is clamped once here, with NaN read as 0, so paintEvent and fraction() can rely on
// 0..1.
TenderMeterBar::TenderMeterBar(double fraction, QWidget* parent)
    : QWidget(parent)
    , m_fraction(std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0)) {
    setObjectName(QStringLiteral("tenderMeterBar"));
    setFixedHeight(7);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TenderMeterBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    QPainterPath clip;
    clip.addRoundedRect(track, 3.5, 3.5);
    // The clip rounds the track and the fill together, so a short fill follows the curve of the
    // left end instead of sticking out at the corners. The fill's own right edge stays straight:
    // at 0.25 on a bar 200 wide it stops at 50.
    painter.setClipPath(clip);
    painter.fillRect(track, QColor::fromRgba(kTenderMeterTrack));
    painter.fillRect(QRectF(0, 0, track.width() * m_fraction, track.height()), QColor::fromRgba(kTenderMeterFill));
}

TenderMeterStack::TenderMeterStack(const QString& caption, double fraction, const QString& percentText,
                                   QWidget* parent)
    : QWidget(parent) {
    auto* column = tenderBlockColumn(this);
    m_caption = rowCaption(caption, this);
    // A long caption wraps in a narrow cell, which makes the stack taller.
    m_caption->setWordWrap(true);
    m_bar = new TenderMeterBar(fraction, this);
    m_percent = tenderBlockValue(percentText, 12, this);
    m_percent->setObjectName(QStringLiteral("tenderMeterPercent"));
    column->addWidget(m_caption);
    column->addWidget(m_bar);
    column->addWidget(m_percent);
}

QString TenderMeterStack::caption() const {
    return m_caption->text();
}

QString TenderMeterStack::percentText() const {
    return m_percent->text();
}

// The bar gets the unrounded progress and clamps it itself; only the text is rounded. At 0.996 the
// text reads "100%" while the bar stops just short of its end.
TenderMeterStack* tenderProgressStack(double progress, QWidget* parent) {
    const int percent = tenderReadinessPercent(progress);
    auto* stack = new TenderMeterStack(QStringLiteral("Readiness"), progress,
                                       QString::number(percent) + QLatin1Char('%'), parent);
    stack->setObjectName(QStringLiteral("tenderProgressStack"));
    return stack;
}

TenderMeterStack* tenderLikelihoodStack(const std::optional<int>& likelihood, QWidget* parent) {
    // A missing likelihood stays apart from 0: both leave the bar empty, but the texts read "Not
    // set" and "0%". A value of 140 becomes 100 and fills the bar. The division is by 100.0
    // because whole-number division would turn 45 into 0.
    const std::optional<int> clamped =
        likelihood ? std::optional<int>(std::clamp(*likelihood, 0, 100)) : std::nullopt;
    auto* stack = new TenderMeterStack(QStringLiteral("Likelihood of securing"), clamped ? *clamped / 100.0 : 0.0,
                                       clamped ? QString::number(*clamped) + QLatin1Char('%') : QStringLiteral("Not set"),
                                       parent);
    stack->setObjectName(QStringLiteral("tenderLikelihoodStack"));
    return stack;
}

// Drawn wholly by its style sheet, so unlike the stage pill it has no scaling of its text when it
// is made narrower than its hint.
TenderPill::TenderPill(QWidget* parent)
    : QLabel(QStringLiteral("PROVISIONAL"), parent) {
    setObjectName(QStringLiteral("tenderPill"));
    setFont(rowFont(11, QFont::Bold));
    setStyleSheet(QStringLiteral("QLabel { color: #7A2E0E; background: #FFFAEB; border: 1px solid #FEC84B;"
                                 " border-radius: 10px; padding: 3px 9px; }"));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

} // namespace corvane::dashboard
