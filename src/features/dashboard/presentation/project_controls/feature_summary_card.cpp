/*
 * Draws one clickable summary card: a title line, a tinted value box and a dotted line per detail.
 * The constructor creates all the widgets and sorts the texts into title and body groups, and
 * applyColours() later recolours those groups from the theme in force. The frame and the value box
 * are painted by hand, with tints taken from the card's accent. Mouse and keyboard both end in the
 * same tap callback, which may be empty.
 */
#include "features/dashboard/presentation/project_controls/feature_summary_card.h"

#include "core/theme/portal_theme.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/rows/row_text.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// Works on its own copy, so the accent passed in keeps its alpha. The scale is 0 to 255: 24 is
// about 9 %, 70 about 27 %.
QColor summaryCardTint(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// The value box: painted, so its tint follows the accent without a style sheet per card.
class SummaryCardValueBox : public QWidget {
public:
    SummaryCardValueBox(const QColor& accent, QWidget* parent) : QWidget(parent), m_accent(accent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The one-pixel pen is centred on the path, so the path is drawn in by half a pixel. In a
        // box 100 wide it runs from 0.5 to 99.5 and the stroke covers 0 to 100 exactly, with
        // nothing clipped.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(path, summaryCardTint(m_accent, 24));
        painter.setPen(QPen(summaryCardTint(m_accent, 70), 1));
        painter.drawPath(path);
    }

private:
    QColor m_accent;
};

} // namespace

// `card` and `onTap` are moved into members before the body runs, so the body reads m_card and
// never the parameters.
FeatureSummaryCard::FeatureSummaryCard(ProjectControlsCard card, const QString& glyph, const QColor& accent,
                                       std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_card(std::move(card)), m_accent(accent), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("featureSummaryCard-") + featureBreakdownTypeName(m_card.type));
    setAccessibleName(m_card.title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The width hint is ignored, so a long title or detail cannot push the card wider than its
    // layout gives it; only the height follows the content.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Picked again once the card is placed in its page's theme.
    const QColor title = PortalTheme::titleText(parentWidget() ? parentWidget() : this);
    const QColor body = PortalTheme::bodyText(parentWidget() ? parentWidget() : this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->addWidget(new CardTitleIcon(glyph, m_accent, this));
    auto* titleText = new RowText(m_card.title, {.pixelSize = 15, .weight = 900, .maxLines = 1, .colour = title}, this);
    titleText->setObjectName(QStringLiteral("featureSummaryCardTitle"));
    titleText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleRow->addWidget(titleText, 1, Qt::AlignVCenter);
    // A text has to be added to one of the two lists to follow a theme change; one left out would
    // keep the colour chosen here.
    m_titleTexts.append(titleText);
    // Still without a picture: applyColours() draws the chevron, because its colour depends on the
    // theme.
    m_chevron = new QLabel(this);
    titleRow->addWidget(m_chevron, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);

    auto* box = new SummaryCardValueBox(m_accent, this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(14, 10, 14, 10);
    boxColumn->setSpacing(2);
    auto* value = new RowText(m_card.value, {.pixelSize = 25, .weight = 900, .maxLines = 1, .colour = title}, box);
    value->setObjectName(QStringLiteral("featureSummaryCardValue"));
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxColumn->addWidget(value);
    m_titleTexts.append(value);
    auto* caption = new RowText(m_card.caption, {.pixelSize = 11, .weight = 600, .maxLines = 1, .colour = body}, box);
    caption->setObjectName(QStringLiteral("featureSummaryCardCaption"));
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    boxColumn->addWidget(caption);
    m_bodyTexts.append(caption);
    column->addWidget(box);

    // as_const stops the loop from detaching the list, which would copy it just to read it.
    for (const QString& detail : std::as_const(m_card.details)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* dot = new QWidget(this);
        dot->setFixedSize(6, 6);
        // A radius of half the 6-pixel side makes the square a circle.
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(m_accent.name()));
        line->addWidget(dot, 0, Qt::AlignVCenter);
        auto* text = new RowText(detail, {.pixelSize = 12, .weight = 600, .maxLines = 1, .colour = body}, this);
        text->setObjectName(QStringLiteral("featureSummaryCardDetail"));
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(text, 1);
        m_bodyTexts.append(text);
        column->addLayout(line);
    }
    // Taps land on the card, never on its pieces.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Has to come after all the widgets are made, since findChildren() sees only those that
        // exist. It searches recursively, so the texts inside the value box are covered too.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Built before it is placed, the card takes its text colours from the theme it lands in.
bool FeatureSummaryCard::event(QEvent* event) {
    // Polish arrives before the card is first shown, when its parents are known; PaletteChange
    // follows later changes of palette. The event still goes on to the base class in either case.
    if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) {
        applyColours();
    }
    return QWidget::event(event);
}

// Asks the theme through the card itself, not through its parent as the constructor does. The
// accent parts are left alone, as their colour was given by the caller.
void FeatureSummaryCard::applyColours() {
    const QColor title = PortalTheme::titleText(this);
    const QColor body = PortalTheme::bodyText(this);
    for (RowText* text : std::as_const(m_titleTexts)) {
        text->setColour(title);
    }
    for (RowText* text : std::as_const(m_bodyTexts)) {
        text->setColour(body);
    }
    // The colour is baked into the pixmap, so a new one is needed each time.
    m_chevron->setPixmap(glyphPixmap(QStringLiteral("\u203A"), PortalTheme::mutedText(this), 18));
}

void FeatureSummaryCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    // Asked at every paint, so the background needs no place in applyColours().
    painter.fillPath(path, PortalTheme::isDark(this) ? QColor(0x11, 0x18, 0x32) : QColor(Qt::white));
    // Focus doubles the border's alpha from 80 to 160, the card's only sign of keyboard focus.
    painter.setPen(QPen(summaryCardTint(m_accent, hasFocus() ? 160 : 80), 1));
    painter.drawPath(path);
}

void FeatureSummaryCard::mousePressEvent(QMouseEvent* event) {
    // Taken, so that the release comes back here.
    event->accept();
}

// A tap counts on release, and only with the left button still inside the card, so dragging off
// before letting go cancels it.
void FeatureSummaryCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Lets a card reached by Tab be used like a button. Other keys, and these three when there is no
// callback, go to the base class, which leaves them unaccepted for the parent.
void FeatureSummaryCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvane::dashboard
