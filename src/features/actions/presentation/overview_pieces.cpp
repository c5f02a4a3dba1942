/*
 * Builds the widgets that overview screens share, from single labels and buttons up to whole
 * header and chooser panels. The small factory functions make the parts, and the card classes and
 * panel builders arrange them in layouts. Widgets passed in as pills, buttons, cards or metrics
 * are reparented into the piece being built, so a given widget can stand in one place only.
 * SnagMetricCard and OverviewWhiteCard paint themselves, and the margins in OverviewGroupCard are
 * matched to the insets the white card paints with. The builders that take an owner install its
 * layout.
 */
#include "features/actions/presentation/overview_pieces.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "features/actions/presentation/card_text.h"
#include "features/actions/presentation/record_card_paint.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::actions {

namespace {
const QColor kOverviewCardBorder(0xD7, 0xDE, 0xE9);
// The same colour as the text in lightCardOutlinedButtonStyle; the back button's arrow takes it
// from here, so change the two together.
const QColor kOverviewIndigo(0x4F, 0x46, 0xE5);
} // namespace

SnagMetricCard::SnagMetricCard(const QString& label, const QString& value, const QColor& colour, bool darkText, QWidget* parent)
    : QFrame(parent), m_label(label), m_value(value), m_colour(colour), m_darkText(darkText) {
    setObjectName(QStringLiteral("snagMetricCard"));
    // paintEvent works with fixed offsets whose last row ends at y = 64 (32 + 32), so the value
    // fits the minimum height of 70.
    setMinimumSize(150, 70);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The texts are painted, not held in child labels, so the accessible name is what gives them
    // to a screen reader.
    setAccessibleName(label + QStringLiteral(": ") + value);
}

// The theme is asked at each call, so a repaint after a theme change picks up the new colour.
QColor SnagMetricCard::labelColour() const { return m_darkText ? QColor(Qt::black) : PortalTheme::bodyText(this); }

QColor SnagMetricCard::valueColour() const { return m_darkText ? QColor(Qt::black) : PortalTheme::titleText(this); }

void SnagMetricCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border whole and inside
    // the widget: at width 150 the path runs from 0.5 to 149.5 and the stroke from 0 to 150.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(m_colour, 0.32), 1));
    painter.setBrush(withOpacity(m_colour, 0.10));
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(QRectF(12, 15, 8, 8));
    QFont small = font();
    small.setPixelSize(12);
    small.setWeight(QFont::DemiBold);
    painter.setFont(small);
    painter.setPen(labelColour());
    // The dot ends at x = 20, so the label starts 6 px after it, and the 34 leaves 8 px free on
    // the right: at width 150 the label gets 116 px and ends at 142. Dot and label are both
    // centred on y = 19 (15 + 4 and 8 + 11).
    const QRect labelRect(26, 8, width() - 34, 22);
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(small).elidedText(m_label, Qt::ElideRight, labelRect.width()));
    QFont big = font();
    big.setPixelSize(24);
    big.setWeight(QFont::ExtraBold);
    painter.setFont(big);
    painter.setPen(valueColour());
    painter.drawText(QRect(12, 32, width() - 24, 32), Qt::AlignVCenter | Qt::AlignLeft, m_value);
}

OverviewWhiteCard::OverviewWhiteCard(QWidget* parent) : QFrame(parent) {
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // The card paints its own rounded white; the theme's square fill would show round it.
    setAutoFillBackground(false);
}

void OverviewWhiteCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting is clipped to the widget's own rectangle, so the card is drawn smaller to leave
    // room for the shadow, with the most room below.
    paintShadowedCard(painter, QRectF(rect()).adjusted(4, 2, -4, -6), 16, Qt::white, kOverviewCardBorder);
}

OverviewGroupCard::OverviewGroupCard(const QString& iconMeaning, const QColor& colour, const QString& title, const QDate& date,
                                     const QList<QWidget*>& pills, QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(kWidth);
    m_card = new OverviewWhiteCard(this);
    m_column = new QVBoxLayout(m_card);
    // With the white card's insets of 4, 2, 4 and 6 taken off, these margins leave 16 px of
    // padding on every side: 20 - 4, 18 - 2, 20 - 4 and 22 - 6. Changing the insets means changing
    // these too.
    m_column->setContentsMargins(20, 18, 20, 22);
    m_column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(overviewIconBox(iconMeaning, colour, m_card, 36), 0, Qt::AlignTop);
    m_title = new CardText(title, {.pixelSize = 15, .weight = QFont::ExtraBold, .maxLines = 2, .colour = QColor(0x0F, 0x17, 0x2A)}, m_card);
    m_title->setObjectName(QStringLiteral("overviewCardTitle"));
    top->addWidget(m_title, 1, Qt::AlignVCenter);
    m_column->addLayout(top);
    // The C locale gives English month names whatever the user's language.
    m_created = overviewLabel(QStringLiteral("Created ") + QLocale::c().toString(date, QStringLiteral("dd MMM yyyy")),
                              QStringLiteral("overviewCardCreated"), 12, QFont::DemiBold, m_card);
    m_created->setStyleSheet(QStringLiteral("color: #475569;"));
    m_column->addWidget(m_created);
    m_column->addWidget(overviewPillRows(pills, m_card));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

QString OverviewGroupCard::titleText() const { return m_title->text(); }

QString OverviewGroupCard::createdText() const { return m_created->text(); }

QStringList OverviewGroupCard::pillTexts() const {
    QStringList texts;
    // The search goes through all descendants, so it reaches the pills inside the box made by
    // overviewPillRows. A SmallPill that a subclass puts elsewhere in the card would be listed
    // too.
    for (const SmallPill* pill : findChildren<SmallPill*>()) {
        texts << pill->text();
    }
    return texts;
}

// Each call adds to the end of the column, so the order of a subclass's addButtons and
// addOpenButton calls is the order on the card; the open button is at the foot only if it is added
// last.
void OverviewGroupCard::addButtons(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (QPushButton* button : buttons) {
        button->setParent(m_card);
        button->setStyleSheet(lightCardOutlinedButtonStyle());
        row->addWidget(button);
    }
    m_column->addLayout(row);
}

void OverviewGroupCard::addOpenButton(const QString& objectName, const QString& label, std::function<void()> onOpen) {
    QPushButton* open = overviewButton(objectName, label, QStringLiteral("filled"), QStringLiteral("arrow-forward"), Qt::white, m_card);
    // Passing this as the context ends the connection with the card. An empty onOpen is allowed:
    // the press then does nothing.
    connect(open, &QPushButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen) {
            onOpen();
        }
    });
    m_column->addWidget(open);
}

QString lightCardOutlinedButtonStyle() {
    // The least height is 34 px: 16 of content, 8 of padding above and below, and 1 of border at
    // each edge.
    return QStringLiteral("QPushButton { background-color: #FFFFFF; color: #4F46E5; border: 1px solid #6C63FF; border-radius: 12px;"
                          " min-height: 16px; padding: 8px 12px; font-size: 13px; font-weight: 800; }"
                          " QPushButton:hover { background-color: #F5F4FF; }");
}

QLabel* overviewIconBox(const QString& meaning, const QColor& colour, QWidget* parent, int side) {
    auto* box = new QLabel(parent);
    box->setFixedSize(side, side);
    box->setAlignment(Qt::AlignCenter);
    // Integer arithmetic: a side of 36 gives an icon of 19 (396 / 20) and a corner radius of 9; a
    // side of 44 gives 24 and 11.
    box->setPixmap(recordGlyphPixmap(meaning, colour, side * 11 / 20));
    box->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,0.12); border-radius: %4px;")
                           .arg(colour.red())
                           .arg(colour.green())
                           .arg(colour.blue())
                           .arg(side / 4));
    return box;
}

QLabel* overviewLabel(const QString& text, const QString& objectName, int pixelSize, int weight, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

QPushButton* overviewButton(const QString& objectName, const QString& label, const QString& kind, const QString& iconMeaning,
                            const QColor& iconColour, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(objectName);
    // A style sheet can select on this dynamic property. It is set before the button is first
    // shown, since a later change would need the style to be polished again.
    button->setProperty("buttonKind", kind);
    if (!iconMeaning.isEmpty()) {
        button->setIcon(recordGlyphIcon(iconMeaning, iconColour));
    }
    return button;
}

QWidget* overviewPillRows(const QList<QWidget*>& pills, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    // Five pills give rows of two, two and one: std::min stops the last row at the end of the
    // list. An empty list gives a box with no rows.
    for (qsizetype start = 0; start < pills.size(); start += 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (qsizetype index = start; index < std::min(start + 2, pills.size()); ++index) {
            pills[index]->setParent(box);
            row->addWidget(pills[index]);
        }
        // Takes up the spare width, so the pills stay together at the left.
        row->addStretch(1);
        rows->addLayout(row);
    }
    return box;
}

QWidget* overviewHeaderPanel(const QString& objectName, const QString& namePrefix, const QString& iconMeaning, const QColor& colour,
                             const QString& heading, const QString& line, const QList<SnagMetricCard*>& metrics, bool forceLight) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(overviewIconBox(iconMeaning, colour, content, 44), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(overviewLabel(heading, namePrefix + QStringLiteral("Heading"), 20, QFont::ExtraBold, content));
    lines->addWidget(overviewLabel(line, namePrefix + QStringLiteral("Line"), 13, QFont::Normal, content));
    top->addLayout(lines, 1);
    column->addLayout(top);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    for (SnagMetricCard* card : metrics) {
        card->setParent(content);
        row->addWidget(card);
    }
    column->addLayout(row);
    auto* panel = new PortalPanel(content, QMargins(18, 18, 18, 18), forceLight);
    panel->setObjectName(objectName);
    if (forceLight) {
        CorvaneTheme::apply(panel, CorvaneTheme::light());
        panel->setAutoFillBackground(false);
    }
    // Returned without a parent, so the caller owns the panel until it is placed in a layout or
    // under a widget.
    return panel;
}

// The owner must not have a layout yet: Qt does not install a second one, so call this once for a
// given owner.
void buildOverviewChooser(QWidget* owner, const OverviewChooserTexts& texts, const QList<QWidget*>& cards) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(overviewLabel(texts.heading, texts.namePrefix + QStringLiteral("Heading"), 18, QFont::ExtraBold, content));
    lines->addWidget(overviewLabel(texts.line, texts.namePrefix + QStringLiteral("Line"), 13, QFont::Normal, content));
    header->addLayout(lines, 1);
    // The panel follows the window's theme, so the count takes the theme's text colour too.
    auto* count = new SmallPill(texts.count, texts.pillColour, false, content);
    count->setObjectName(texts.namePrefix + QStringLiteral("Count"));
    header->addWidget(count, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* flowing = new QWidget(content);
    auto* flow = new FlowLayout(flowing, 14);
    flow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* card : cards) {
        card->setParent(flowing);
        flow->addWidget(card);
    }
    column->addWidget(flowing);
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, owner));
}

// Needs an owner without a layout, as buildOverviewChooser does.
void buildOverviewDetailHeader(QWidget* owner, const OverviewDetailTexts& texts, std::function<void()> onBack,
                               const QList<QPushButton*>& buttons) {
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QPushButton* back = overviewButton(texts.namePrefix + QStringLiteral("Back"), texts.backLabel, QStringLiteral("outlined"),
                                       QStringLiteral("arrow-back"), kOverviewIndigo, content);
    // With owner as the context, the connection ends when owner is destroyed. An empty onBack
    // leaves the button without effect.
    QObject::connect(back, &QPushButton::clicked, owner, [onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        }
    });
    row->addWidget(back, 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(overviewLabel(texts.heading, texts.namePrefix + QStringLiteral("Heading"), 20, QFont::ExtraBold, content));
    lines->addWidget(overviewLabel(texts.summary, texts.namePrefix + QStringLiteral("Summary"), 13, QFont::DemiBold, content));
    // The text lines take the stretch, which pushes the buttons added next to the right edge.
    row->addLayout(lines, 1);
    for (QPushButton* button : buttons) {
        button->setParent(content);
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), false, owner));
}

// The noun brings its own leading space: with " record", 0 gives "0 records" and 1 gives "1
// record". Only an "s" is added, so irregular plurals do not fit.
QString countedNoun(int count, const QString& noun) {
    return QString::number(count) + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace corvane::actions
