/*
 * Shows a row's trade in a button-like box and lets the user pick another through a dialog.
 * setTrades keeps the sorted list and the row's own trade, which the label and the picker both
 * draw on. Choosing does not change the box itself: the choice goes out as a signal, and the shown
 * trade changes when setTrades is called again. At most one picker is open at a time, tracked by
 * m_picker.
 */
#include "features/programme/presentation/planner_chart/trade_select.h"

#include "features/programme/presentation/planner_chart/programme_row_rules.h"
#include "features/programme/presentation/planner_chart/row_tool_icons.h"
#include "features/programme/presentation/planner_chart/searchable_trade_picker_dialog.h"

#include <QPainter>

namespace corvane::programme {

namespace {

constexpr int kArrowSide = 18;

} // namespace

TradeDropdownLabel::TradeDropdownLabel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("trade-dropdown-label"));
    // The label covers most of the button, so clicks have to pass through it to reach the
    // TradeSelect below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TradeDropdownLabel::setTrade(const std::optional<TradeStyle>& trade) {
    m_trade = trade;
    update();
}

void TradeDropdownLabel::paintEvent(QPaintEvent*) {
    if (!m_trade) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(m_trade->color));
    painter.drawEllipse(QRectF(0, (height() - 10) / 2.0, 10, 10));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(0xFF111827));
    // The text starts at 18: the 10 px dot and a gap of 8. The width stops at 0, so a very narrow
    // label never gives a negative one.
    const QRect room(18, 0, std::max(0, width() - 18), height());
    painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(m_trade->name, Qt::ElideRight, room.width()));
}

TradeSelect::TradeSelect(QWidget* parent) : QAbstractButton(parent), m_label(new TradeDropdownLabel(this)) {
    setObjectName(QStringLiteral("programme-trade-select"));
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Choose trade - searchable A to Z list"));
    connect(this, &QAbstractButton::clicked, this, &TradeSelect::openPicker);
}

void TradeSelect::setTrades(const QList<TradeStyle>& trades, const QString& rowTrade) {
    m_sorted = sortedTradeKey(trades);
    m_rowTrade = rowTrade;
    // Qualified by namespace because the member shownTrade() would otherwise hide the free
    // function.
    m_label->setTrade(corvane::programme::shownTrade(m_sorted, rowTrade));
}

void TradeSelect::resizeEvent(QResizeEvent* event) {
    // Leaves 10 px on the left and room for the arrow: a 200 px box gives the label 200 - 10 - 18
    // - 8 = 164 px.
    m_label->setGeometry(10, 0, std::max(0, width() - 10 - kArrowSide - 8), height());
    QAbstractButton::resizeEvent(event);
}

void TradeSelect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor::fromRgba(0xFFE7ECF3), 1));
    painter.setBrush(QColor::fromRgba(0xFFF8FAFC));
    // Half a pixel inward, so the 1 px outline lies on whole pixels and is not cut at the widget's
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.drawPixmap(QPointF(width() - kArrowSide - 6, (height() - kArrowSide) / 2.0),
                       rowToolPixmap(RowToolIcon::dropDown, QColor::fromRgba(0xFF64748B), kArrowSide));
}

void TradeSelect::openPicker() {
    // A second click while the picker is up must not open another.
    if (m_picker) {
        return;
    }
    auto* picker = new SearchableTradePickerDialog(m_sorted, m_rowTrade, this);
    m_picker = picker;
    picker->setModal(true);
    // The answer is read when the dialog closes; the dialog goes with this select when the row
    // does, and then answers nothing.
    connect(picker, &QDialog::finished, this, [this, picker] {
        const TradePickerAnswer answer = picker->answer();
        // The dialog is still emitting finished here, so it can only be deleted later, from the
        // event loop.
        picker->deleteLater();
        // Cleared by hand because the QPointer would stay set until the deferred deletion; slots
        // of the signals below already see isAsking() as false.
        m_picker = nullptr;
        // A trade comes first, then the request for a new one; an answer with neither emits
        // nothing.
        if (answer.trade) {
            emit tradeChosen(*answer.trade);
        } else if (answer.action == TradePickerAction::addNew) {
            emit addTradeRequested();
        }
    });
    picker->open();
}

bool TradeSelect::isAsking() const {
    return m_picker != nullptr;
}

SearchableTradePickerDialog* TradeSelect::picker() const {
    return m_picker;
}

} // namespace corvane::programme
