/*
 * Draws a combo box and its menu rows by hand and makes it report picks without keeping them. The
 * constructor fixes the shown index, and the text, colour and painting are all derived from that
 * index. A pick is put back at once and then passed to the callback. The row delegate paints the
 * menu, while showPopup styles the list and, where needed, moves it inside the window.
 */
#include "features/actions/presentation/action_status_select_field.h"

#include "core/theme/portal_theme.h"
#include "features/actions/domain/record_display_rules.h"
#include "features/actions/presentation/record_card_paint.h"
#include "features/actions/presentation/status_option.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvane::actions {

namespace {

// Holds the label, drawn from 5 to 21 px, and the value, drawn from 22 to 44 px; paintEvent relies
// on these positions.
constexpr int kStatusFieldHeight = 50;
constexpr int kStatusFieldWidth = 196;

// The menu's rows, each drawn as a full-size status option.
class StatusMenuDelegate : public QStyledItemDelegate {
public:
    // The field is the delegate's parent and so deletes it, which keeps m_field valid for as long
    // as the delegate lives.
    explicit StatusMenuDelegate(ActionStatusSelectField* field)
        : QStyledItemDelegate(field)
        , m_field(field) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString status = index.data(Qt::DisplayRole).toString();
        // The base paint is not called, so this tint is the only highlight a row gets. It uses the
        // row's own status colour, not that of the field.
        if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
            painter->fillRect(option.rect, withOpacity(argbColour(actionStatusColour(status)), 0.14));
        }
        paintStatusOption(*painter, option.rect.adjusted(12, 0, -12, 0), status, false, PortalTheme::titleText(m_field),
                          m_field->font());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base width covers the plain item; of the 40 px added, 24 go to the insets of 12 px
        // on each side that paint() takes off.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 40, 36};
    }

private:
    ActionStatusSelectField* m_field;
};

} // namespace

ActionStatusSelectField::ActionStatusSelectField(const QString& status, std::function<void(const QString&)> onChosen,
                                                 QWidget* parent)
    : QComboBox(parent)
    , m_onChosen(std::move(onChosen)) {
    setObjectName(QStringLiteral("actionStatusSelectField"));
    setAccessibleName(QStringLiteral("Status"));
    addItems(actionStatuses());
    // A status that is not in the list gives -1, which becomes 0, the first status.
    m_shownIndex = std::max(0, int(actionStatuses().indexOf(status)));
    setCurrentIndex(m_shownIndex);
    setItemDelegate(new StatusMenuDelegate(this));
    // The signal `activated` comes from the user's choices, by mouse, key or wheel, and also when
    // the same status is picked again. Setting the index from code does not emit it, so the reset
    // below cannot loop.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0) {
            return;
        }
        const QString chosen = itemText(index);
        // The page saves the choice and rebuilds the card; until then the given status stands.
        setCurrentIndex(m_shownIndex);
        // The callback comes last because it may have the card rebuilt; nothing touches the field
        // after it.
        if (m_onChosen) {
            m_onChosen(chosen);
        }
    });
}

// Reads the fixed index rather than the current one, so a pick in progress does not change the
// text or the colour.
QString ActionStatusSelectField::shownStatus() const { return itemText(m_shownIndex); }

QColor ActionStatusSelectField::statusColour() const { return argbColour(actionStatusColour(shownStatus())); }

QColor ActionStatusSelectField::menuBackground() const {
    return PortalTheme::isDark(this) ? QColor(0x11, 0x18, 0x32) : PortalTheme::panelBackground(this);
}

QSize ActionStatusSelectField::sizeHint() const { return {kStatusFieldWidth, kStatusFieldHeight}; }

QSize ActionStatusSelectField::minimumSizeHint() const { return {140, kStatusFieldHeight}; }

void ActionStatusSelectField::showPopup() {
    // The sheet is made anew at each opening, so the menu takes the colours of the theme in force
    // then.
    const QString sheet = QStringLiteral("QAbstractItemView { background: %1; border: 1px solid %2; outline: 0; padding: 4px; }")
                              .arg(menuBackground().name(), PortalTheme::divider(this).name());
    view()->setStyleSheet(sheet);
    // The list sits in a container of its own, which needs the same background or it would show
    // around the list's edge.
    if (QWidget* container = view()->parentWidget()) {
        container->setStyleSheet(QStringLiteral("background: %1;").arg(menuBackground().name()));
    }
    // The base call sizes and places the container, so its geometry can be read only afterwards.
    QComboBox::showPopup();
    // The list opens inside the window: near its foot it opens upwards from the field.
    QWidget* container = view()->parentWidget();
    if (!container || !window()) {
        return;
    }
    // The popup's geometry is in screen coordinates, so the window's area is mapped to them before
    // the two are compared.
    const QRect area(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QRect shown = container->geometry();
    if (shown.bottom() <= area.bottom()) {
        return;
    }
    // With the field's top at y 300 the list now ends at 299. A list 400 px high would then start
    // at -100; in a window whose top is at 0 it is moved down to 0 and covers the field.
    shown.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    if (shown.top() < area.top()) {
        shown.moveTop(area.top());
    }
    container->move(shown.topLeft());
}

void ActionStatusSelectField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = statusColour();
    const bool focused = hasFocus();
    const qreal borderWidth = focused ? 2.0 : 1.0;
    // A stroke is centred on its path, so the box is drawn in by half the border: 0.5 px normally,
    // 1 px with focus. Otherwise the outer half would be clipped.
    const QRectF box = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(QPen(focused ? colour : withOpacity(colour, 0.78), borderWidth));
    painter.setBrush(withOpacity(colour, PortalTheme::isDark(this) ? 0.12 : 0.08));
    painter.drawRoundedRect(box, 12, 12);

    QFont labelFont = font();
    labelFont.setPixelSize(11);
    labelFont.setWeight(QFont::DemiBold);
    painter.setFont(labelFont);
    painter.setPen(PortalTheme::bodyText(this));
    painter.drawText(QRect(14, 5, width() - 40, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Status"));

    QFont valueFont = font();
    valueFont.setPixelSize(13);
    valueFont.setWeight(QFont::Bold);
    paintStatusOption(painter, QRect(14, 22, width() - 44, 22), shownStatus(), true, PortalTheme::titleText(this), valueFont);

    // The drop-down arrow in the status colour.
    const QPointF tip(width() - 18, height() / 2.0 + 3);
    QPainterPath arrow;
    arrow.moveTo(tip + QPointF(-5, -5));
    arrow.lineTo(tip);
    arrow.lineTo(tip + QPointF(5, -5));
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The box's tint is still set as brush and would fill the open arrow.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
}

} // namespace corvane::actions
