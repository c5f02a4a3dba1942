/*
 * Supplies the shared controls of the mobile screens, from panels, badges and pills to buttons,
 * fields and the page frame. Most are painted by hand through paintDecoration() and drawGlyph(),
 * and the primary button takes its colours from a pair of functions that keep the label readable
 * on its fill. Controls whose size follows the screen hand applyLayout() to a MobileLayoutWatcher
 * and also call it in the constructor, so that sizes are set before the first paint. Taps and
 * picked dates go out through callbacks, which may be empty.
 */
#include "features/mobile/presentation/widgets/mobile_kit.h"

#include "core/theme/readable_ink.h"
#include "core/input/voice/voice_input_button.h"
#include "core/time/clock.h"
#include "features/mobile/presentation/widgets/mobile_adaptive_layout.h"
#include "shared/widgets/corvane_date_picker.h"
#include "shared/widgets/named_controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane::mobile {

namespace palette = site_app_palette;

namespace {

// The contrast words want on their fill.
constexpr double kBodyTextContrast = 4.5;

// Takes fractions of a point, as the 11.5 of the mini chip needs. The weight is on Qt's scale, on
// which 900 is QFont::Black.
QFont kitFont(double pointSize, int weight) {
    QFont font(QStringLiteral("Inter"));
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Mixes channel by channel into an opaque colour: 1.0 at alpha 0.10 over 0.2 gives 0.1 + 0.18 =
// 0.28. Being opaque, the result can be measured for contrast, which a translucent fill cannot
// without its ground.
QColor blendOver(const QColor& top, double alpha, const QColor& bottom) {
    return QColor::fromRgbF(float(top.redF() * alpha + bottom.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

void paintDecoration(QPainter& painter, const QRectF& rect, const MobilePanelDecoration& decoration) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(decoration.borderColor, 1));
    painter.setBrush(decoration.color);
    // The half pixel inwards puts the 1 wide border on whole pixels and inside the rectangle; on
    // the edge itself half of it would be cut off.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), decoration.radius, decoration.radius);
}

// Leaves its font and pen set on the painter, so a caller that draws text afterwards must set both
// again.
void drawGlyph(QPainter& painter, const QRectF& rect, const QString& glyph, const QColor& colour, int size) {
    QFont font = painter.font();
    // setPixelSize() takes no size of zero or less.
    font.setPixelSize(std::max(1, size));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, glyph);
}

QLabel* kitLabel(const QString& text, double pointSize, int weight, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(kitFont(pointSize, weight));
    QPalette colours = label->palette();
    // WindowText is the role in which a QLabel draws its text.
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

} // namespace

// An argument left out keeps the default that MobilePanelDecoration itself carries.
MobilePanelDecoration mobilePanelDecoration(std::optional<QColor> color, std::optional<QColor> borderColor) {
    MobilePanelDecoration decoration;
    if (color) {
        decoration.color = *color;
    }
    if (borderColor) {
        decoration.borderColor = *borderColor;
    }
    return decoration;
}

double relativeLuminance(const QColor& colour) {
    return inkLuminance(colour);
}

QColor mobileTextOn(const QColor& fill) {
    // Contrast against white is 1.05 / (L + 0.05), against the ink (L + 0.05) / (ink + 0.05).
    const double ground = relativeLuminance(fill) + 0.05;
    const QColor ink = palette::onLightButton();
    // Takes the ink with the higher contrast, white on a tie. On a fill of luminance 0.5 white
    // gives 1.05 / 0.55 = 1.9, while an ink of luminance 0.01 gives 0.55 / 0.06 = 9.2 and wins.
    return 1.05 / ground >= ground / (relativeLuminance(ink) + 0.05) ? QColor(Qt::white) : ink;
}

// Asks for the fill that is really painted, not the colour passed in, because
// mobilePrimaryButtonBackground() may have changed it; measured on the raw colour, the choice of
// ink could be wrong.
QColor mobilePrimaryButtonForeground(const QColor& colour, bool tinted) {
    const QColor fill = mobilePrimaryButtonBackground(colour, tinted);
    if (tinted) {
        return readableInk(colour, fill);
    }
    return inkContrast(Qt::white, fill) >= kBodyTextContrast ? QColor(Qt::white) : palette::onLightButton();
}

QColor mobilePrimaryButtonBackground(const QColor& colour, bool tinted) {
    if (tinted) {
        // One tenth of the colour over the panel, already mixed, so the foreground is matched to
        // what is seen.
        return blendOver(colour, 0.10, palette::panel());
    }
    // A bright fill takes the dark ink; a mid one on which neither ink reads (the accent) is drawn
    // a shade deeper, until its white label does.
    if (inkContrast(Qt::white, colour) < kBodyTextContrast && inkContrast(palette::onLightButton(), colour) < kBodyTextContrast) {
        return readableInk(colour, Qt::white);
    }
    return colour;
}

// Two photos and an impact give "Added 2 photos / impact", one photo alone "Added 1 photo". A
// count of zero or less is not mentioned, and with nothing to list the text becomes an invitation.
QString optionalDetailsSummary(int photoCount, bool hasEvidence, bool hasImpact) {
    QStringList parts;
    if (photoCount > 0) {
        parts << QStringLiteral("%1 photo%2").arg(photoCount).arg(photoCount == 1 ? QString() : QStringLiteral("s"));
    }
    if (hasEvidence) {
        parts << QStringLiteral("evidence");
    }
    if (hasImpact) {
        parts << QStringLiteral("impact");
    }
    if (parts.isEmpty()) {
        return QStringLiteral("Add evidence, impact or photos");
    }
    return QStringLiteral("Added ") + parts.join(QStringLiteral(" / "));
}

MobileDatePickerRange mobileDatePickerRange(std::optional<QDate> current) {
    // Without a date the picker starts on today as the application's clock tells it; a given date
    // is passed on as it is.
    return {current.value_or(Clock::instance().today()), QDate(2020, 1, 1), QDate(2100, 1, 1)};
}

QString mobileDateSelectText(std::optional<QDate> date) {
    if (!date || !date->isValid()) {
        return QStringLiteral("Select date");
    }
    // The C locale gives English month names whatever the system's language.
    return QLocale::c().toString(*date, QStringLiteral("dd MMM yyyy"));
}

// ---- MobilePanel

MobilePanel::MobilePanel(MobilePanelDecoration decoration, QWidget* parent)
    : QFrame(parent), m_decoration(std::move(decoration)) {}

void MobilePanel::setDecoration(MobilePanelDecoration decoration) {
    m_decoration = std::move(decoration);
    // A decoration holds only colours and a radius, so a repaint is enough and no layout has to
    // run.
    update();
}

void MobilePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintDecoration(painter, rect(), m_decoration);
}

// ---- badges

MobileIconBadge::MobileIconBadge(QString icon, QColor colour, QWidget* parent)
    : QWidget(parent), m_glyph(std::move(icon)), m_colour(std::move(colour)), m_fixed(false) {
    setObjectName(QStringLiteral("mobileIconBadge"));
    // This form follows the layout class; the one with explicit sizes below installs no watcher
    // and keeps its box.
    new MobileLayoutWatcher(this, [this] { applyLayout(); });
    applyLayout();
}

MobileIconBadge::MobileIconBadge(QString icon, QColor colour, int boxSize, int iconSize, QWidget* parent)
    : QWidget(parent), m_glyph(std::move(icon)), m_colour(std::move(colour)), m_fixed(true), m_box(boxSize),
      m_icon(iconSize), m_radius(12) {
    setObjectName(QStringLiteral("mobileSmallIconBadge"));
    setFixedSize(m_box, m_box);
}

// Box and glyph sizes change together, the glyph at a little over half the box: 22 in 40, 23 in
// 42, 28 in 52. The fixed size makes the surrounding layout take up the new box.
void MobileIconBadge::applyLayout() {
    switch (mobileLayoutClassOf(this)) {
    case MobileLayoutClass::Wide:
        m_box = 40;
        m_icon = 22;
        break;
    case MobileLayoutClass::Compact:
        m_box = 42;
        m_icon = 23;
        break;
    case MobileLayoutClass::Regular:
        m_box = 52;
        m_icon = 28;
        break;
    }
    setFixedSize(m_box, m_box);
    update();
}

void MobileIconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The ground is the glyph's own colour at 18 percent, so one colour serves for both.
    painter.setBrush(palette::withAlpha(m_colour, 0.18));
    painter.drawRoundedRect(rect(), m_radius, m_radius);
    drawGlyph(painter, rect(), m_glyph, m_colour, m_icon);
}

// ---- pills

MobilePill::MobilePill(Kind kind, QString text, QColor colour, QWidget* parent) : QLabel(std::move(text), parent) {
    double size = 11;
    int weight = 900;
    QColor textColour = colour;
    // MiniMetaChip and DetailPill do not use `colour`: their fill, border and text are white at
    // different strengths, which is why their create functions simply pass white.
    switch (kind) {
    case Kind::MiniChip:
        setObjectName(QStringLiteral("mobileMiniChip"));
        m_fill = palette::withAlpha(colour, 0.12);
        m_border = palette::withAlpha(colour, 0.32);
        size = 11.5;
        break;
    case Kind::MiniCountPill:
        setObjectName(QStringLiteral("mobileMiniCountPill"));
        m_fill = palette::withAlpha(colour, 0.16);
        m_border = palette::withAlpha(colour, 0.45);
        break;
    case Kind::MiniMetaChip:
        setObjectName(QStringLiteral("mobileMiniMetaChip"));
        m_fill = palette::withAlpha(Qt::white, 0.055);
        m_border = palette::withAlpha(Qt::white, 0.08);
        textColour = Qt::white;
        break;
    case Kind::DetailPill:
        setObjectName(QStringLiteral("mobileDetailPill"));
        m_fill = palette::withAlpha(Qt::white, 0.06);
        m_border = palette::withAlpha(Qt::white, 0.10);
        textColour = Qt::white;
        size = 12;
        weight = 800;
        break;
    }
    setFont(kitFont(size, weight));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour);
    setPalette(colours);
    // The margins count in the label's size hint, and with the fixed policy below the pill is its
    // text plus 20 in width and 8 in height.
    setContentsMargins(10, 4, 10, 4);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MobilePill::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QLabel::paintEvent() opens its own, as a widget can
        // have only one active painter. The shape goes first so that the text lies on top.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 1));
        painter.setBrush(m_fill);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height as radius makes the ends half circles at any font size.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    QLabel::paintEvent(event);
}

MobilePill* createMobileMiniChip(const QString& text, const QColor& colour, QWidget* parent) {
    return new MobilePill(MobilePill::Kind::MiniChip, text, colour, parent);
}
MobilePill* createMobileMiniCountPill(const QString& text, const QColor& colour, QWidget* parent) {
    return new MobilePill(MobilePill::Kind::MiniCountPill, text, colour, parent);
}
MobilePill* createMobileMiniMetaChip(const QString& text, QWidget* parent) {
    return new MobilePill(MobilePill::Kind::MiniMetaChip, text, Qt::white, parent);
}
MobilePill* createMobileDetailPill(const QString& text, QWidget* parent) {
    return new MobilePill(MobilePill::Kind::DetailPill, text, Qt::white, parent);
}

QLabel* createMobileFieldLabel(const QString& text, QWidget* parent) {
    auto* label = kitLabel(text, 13, 900, Qt::white, parent);
    label->setObjectName(QStringLiteral("mobileFieldLabel"));
    return label;
}

QLabel* createMobileSizedLabel(const QString& text, const QString& style, int px, bool bold,
                               QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Markup in the text is shown as typed and not interpreted.
    label->setTextFormat(Qt::PlainText);
    // Size and weight are appended, so they win over the same properties in `style`, which must
    // end in a semicolon or the first of them does not parse.
    label->setStyleSheet(style +
                         QStringLiteral("font-size: %1px; font-weight: %2;").arg(px).arg(bold ? 800 : 500));
    return label;
}

QLabel* createMobileClearText(const QString& text, const QString& style, QWidget* parent, const QString& name) {
    // The addition comes last and overrides a background in `style`, which has to end in a
    // semicolon here too.
    return styledPlainText(text, style + QStringLiteral(" background: transparent;"), parent, name);
}

QString mobileCDate(const QDate& date, const char* format) {
    // The format is read as Latin-1, one byte a character, so UTF-8 letters beyond ASCII would
    // come out wrong.
    return QLocale::c().toString(date, QString::fromLatin1(format));
}

QScrollArea* createMobileClearScroll(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is a child of the scroll area and the content a child of the viewport, so the
    // second selector reaches the content and lets the page behind show through.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > "
                                         "QWidget { background: transparent; }"));
    return scroll;
}

QLabel* createMobileSectionLabel(const QString& text, QWidget* parent) {
    auto* label = kitLabel(text, 14, 900, Qt::white, parent);
    label->setObjectName(QStringLiteral("mobileSectionLabel"));
    return label;
}

// ---- blocks

MobileDetailBlock::MobileDetailBlock(const QString& label, const QString& value, QWidget* parent)
    : MobilePanel(mobilePanelDecoration(), parent) {
    setObjectName(QStringLiteral("mobileDetailBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    layout->addWidget(kitLabel(label, 12, 900, Qt::white, this));
    QLabel* shown = kitLabel(value, 16, 800, Qt::white, this);
    shown->setWordWrap(true);
    layout->addWidget(shown);
}

MobileInlineSaveMessage::MobileInlineSaveMessage(const QString& message, QWidget* parent)
    : MobilePanel({palette::errorFill(), palette::errorBorder(), 14}, parent) {
    setObjectName(QStringLiteral("mobileInlineSaveMessage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    QLabel* icon = kitLabel(QStringLiteral("!"), 14, 900, palette::errorIcon(), this);
    // Keeps the mark beside the first line when the message wraps over several.
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    m_message = kitLabel(message, 14, 800, Qt::white, this);
    m_message->setWordWrap(true);
    layout->addWidget(m_message, 1);
}

// ---- primary button

MobilePrimaryButton::MobilePrimaryButton(QString label, QString icon, std::function<void()> onPressed, Options options,
                                         QWidget* parent)
    : QAbstractButton(parent), m_glyph(std::move(icon)), m_onPressed(std::move(onPressed)), m_options(options) {
    setObjectName(QStringLiteral("mobilePrimaryButton"));
    setText(label);
    // A button made without a callback is disabled, which also gives it the faded colours of the
    // two colour methods.
    setEnabled(bool(m_onPressed));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Tested again because setEnabled(true) from outside could make a button without a
        // callback clickable, and calling an empty std::function throws.
        if (m_onPressed) {
            m_onPressed();
        }
    });
    new MobileLayoutWatcher(this, [this] { applyLayout(); });
    applyLayout();
}

void MobilePrimaryButton::setGlyph(const QString& glyph) {
    m_glyph = glyph;
    updateGeometry();
    update();
}

void MobilePrimaryButton::applyLayout() {
    const MobileLayoutClass layoutClass = mobileLayoutClassOf(this);
    const bool wide = layoutClass == MobileLayoutClass::Wide;
    const bool compactPhone = isCompactPhone(this);
    // The first match decides: wide or the compact option gives 46, then a compact phone 52, else
    // 64. The compact option on a larger phone thus gives 46 high, a padding of 12 and a label of
    // 16 points.
    m_minimumHeight = (wide || m_options.compact) ? 46 : compactPhone ? 52 : 64;
    m_padding = (m_options.compact || compactPhone) ? 12 : 20;
    // The wide label is 14 points at weight 600 even with the compact option.
    if (wide) {
        m_labelSize = 14;
        m_labelWeight = 600;
    } else {
        m_labelSize = m_options.compact ? 16 : compactPhone ? 18 : 22;
        m_labelWeight = 900;
    }
    setFixedHeight(m_minimumHeight);
    updateGeometry();
    update();
}

// When disabled, the colour and the tint play no part: fill and label are white at low alpha,
// whatever the options.
QColor MobilePrimaryButton::backgroundColour() const {
    if (!isEnabled()) {
        return palette::withAlpha(Qt::white, 0.055);
    }
    return mobilePrimaryButtonBackground(m_options.colour, m_options.tinted);
}

QColor MobilePrimaryButton::foregroundColour() const {
    if (!isEnabled()) {
        return palette::withAlpha(Qt::white, 0.38);
    }
    return mobilePrimaryButtonForeground(m_options.colour, m_options.tinted);
}

QSize MobilePrimaryButton::sizeHint() const {
    const QFontMetrics metrics(kitFont(m_labelSize, m_labelWeight));
    // The label size stands in for the icon's width and 8 is the gap. A text 100 wide at 22 points
    // with a padding of 20 asks for 100 + 40 + 22 + 8 = 170.
    return {metrics.horizontalAdvance(text()) + 2 * m_padding + m_labelSize + 8, m_minimumHeight};
}

// Leaves the text out, so a layout may make the button narrower than its label; paintEvent() then
// shrinks the label.
QSize MobilePrimaryButton::minimumSizeHint() const { return {2 * m_padding, m_minimumHeight}; }

void MobilePrimaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Only a tinted button that is enabled has a border, in its own colour at 34 percent.
    painter.setPen(m_options.tinted && isEnabled() ? QPen(palette::withAlpha(m_options.colour, 0.34), 1) : Qt::NoPen);
    painter.setBrush(backgroundColour());
    painter.drawRoundedRect(box, 14, 14);

    // The label shrinks until icon, gap and label fit inside the padding.
    const int available = std::max(0, width() - 2 * m_padding);
    double size = m_labelSize;
    QFont font = kitFont(size, m_labelWeight);
    // The glyph takes a square as high as the font plus a gap of 8, so it shrinks with the label.
    // Without a glyph neither is counted.
    auto contentWidth = [&](const QFont& candidate) {
        const QFontMetricsF metrics(candidate);
        return metrics.horizontalAdvance(text()) + (m_glyph.isEmpty() ? 0 : metrics.height() + 8);
    };
    // Goes down by half a point at a time and stops at 6 points, whether the content fits by then
    // or not.
    while (size > 6 && contentWidth(font) > available) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    const QFontMetricsF metrics(font);
    const double total = contentWidth(font);
    // Icon and label are centred as one group. At 300 wide with a total of 140 and a glyph side of
    // 30, the glyph starts at 80 and the label at 118.
    double x = (width() - total) / 2;
    const QColor foreground = foregroundColour();
    if (!m_glyph.isEmpty()) {
        const double glyphSide = metrics.height();
        drawGlyph(painter, QRectF(x, 0, glyphSide, height()), m_glyph, foreground, int(glyphSide * 0.8));
        x += glyphSide + 8;
    }
    painter.setFont(font);
    painter.setPen(foreground);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- optional details toggle

MobileOptionalDetailsToggle::MobileOptionalDetailsToggle(bool expanded, int photoCount, bool hasEvidence, bool hasImpact,
                                                         std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_expanded(expanded) {
    setObjectName(QStringLiteral("mobileOptionalDetailsToggle"));
    setText(optionalDetailsSummary(photoCount, hasEvidence, hasImpact));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click only runs the callback and does not turn m_expanded, so showing the other arrow is
    // up to the owner.
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
}

QSize MobileOptionalDetailsToggle::sizeHint() const { return {320, 58}; }

void MobileOptionalDetailsToggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    MobilePanelDecoration decoration = mobilePanelDecoration();
    decoration.radius = 16;
    paintDecoration(painter, rect(), decoration);
    drawGlyph(painter, QRectF(14, 0, 26, height()), QStringLiteral("\u2295"), palette::accent(), 22);
    painter.setFont(kitFont(15, 900));
    painter.setPen(Qt::white);
    // The text starts at 50, right of the glyph, and ends 40 before the right edge, where the
    // arrow has its place. At the hinted width of 320 it gets 230 and the arrow stands at 282.
    const QRectF textBox(50, 0, width() - 90, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(painter.font()).elidedText(text(), Qt::ElideRight, int(textBox.width())));
    drawGlyph(painter, QRectF(width() - 38, 0, 24, height()), m_expanded ? QStringLiteral("\u02C4") : QStringLiteral("\u02C5"),
              Qt::white, 20);
}

// ---- text field

MobileTextField::MobileTextField(QString hint, Options options, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("mobileTextField"));
    // When no keyboard is named, a field of one line gets the text one and any other the
    // multi-line one.
    m_keyboard = options.keyboard.value_or(options.maxLines == 1 ? Keyboard::Text : Keyboard::Multiline);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 8, 8, 8);
    layout->setSpacing(6);
    const QFont font = kitFont(17, 700);
    const QString editorStyle = QStringLiteral("background: transparent; border: none; color: #111827;");
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (m_keyboard) {
    case Keyboard::Number:
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    case Keyboard::Email:
        hints = Qt::ImhEmailCharactersOnly;
        break;
    case Keyboard::Phone:
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case Keyboard::Text:
    case Keyboard::Multiline:
        break;
    }
    // maxLines alone decides which editor is made, while the keyboard only sets input hints.
    // Exactly one of m_line and m_multi is created, and text() and setText() tell the two apart by
    // testing m_line.
    if (options.maxLines == 1) {
        m_line = new QLineEdit(this);
        m_line->setObjectName(QStringLiteral("mobileTextFieldEdit"));
        m_line->setPlaceholderText(hint);
        m_line->setFont(font);
        m_line->setStyleSheet(editorStyle + options.hintStyle);
        m_line->setInputMethodHints(hints);
        // The editor gets the focus, not this frame, so the frame has to watch the editor's events
        // to know when to draw its ring.
        m_line->installEventFilter(this);
        layout->addWidget(m_line, 1);
        connect(m_line, &QLineEdit::textChanged, this, &MobileTextField::textChanged);
        if (options.voiceInput) {
            layout->addWidget(new VoiceInputButton(m_line, this));
        }
        setMinimumHeight(56);
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setObjectName(QStringLiteral("mobileTextFieldEdit"));
        m_multi->setPlaceholderText(hint);
        m_multi->setFont(font);
        m_multi->setStyleSheet(editorStyle + options.hintStyle);
        m_multi->setInputMethodHints(hints | Qt::ImhMultiLine);
        m_multi->installEventFilter(this);
        const int lineHeight = QFontMetrics(font).lineSpacing();
        // With 3 lines at a spacing of 22 the editor is at least 3 * 22 + 12 = 78 high; a minLines
        // below 1 counts as 1.
        m_multi->setMinimumHeight(lineHeight * std::max(1, options.minLines) + 12);
        // With maxLines at zero or less no maximum is set. Otherwise the larger of both counts is
        // used, so that the maximum does not fall below the minimum.
        if (options.maxLines > 0) {
            m_multi->setMaximumHeight(lineHeight * std::max(options.minLines, options.maxLines) + 12);
        }
        layout->addWidget(m_multi, 1);
        // QPlainTextEdit's signal carries no text, so it is read here and both editors report
        // through the same signal.
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] { emit textChanged(m_multi->toPlainText()); });
        if (options.voiceInput) {
            layout->addWidget(new VoiceInputButton(m_multi, this), 0, Qt::AlignTop);
        }
    }
}

QString MobileTextField::text() const { return m_line ? m_line->text() : m_multi->toPlainText(); }

void MobileTextField::setText(const QString& text) {
    if (m_line) {
        m_line->setText(text);
    } else {
        m_multi->setPlainText(text);
    }
}

bool MobileTextField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    // The event is only looked at and goes on to the editor; returning true here would keep the
    // focus change from it.
    return QFrame::eventFilter(watched, event);
}

void MobileTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(m_focused ? QPen(palette::accent(), 2) : Qt::NoPen);
    painter.setBrush(Qt::white);
    // One pixel inwards is half the focus pen of 2, so the ring stays inside the frame.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}

// ---- date select

MobileDateSelect::MobileDateSelect(QString label, std::optional<QDate> date, std::function<void(QDate)> onChanged,
                                   QWidget* parent)
    : QAbstractButton(parent), m_date(date), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("mobileDateSelect"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(70);
    connect(this, &QAbstractButton::clicked, this, [this] { pick(); });
}

// Changes what is shown without calling m_onChanged, so the owner can call it from that callback
// without a loop.
void MobileDateSelect::setDate(std::optional<QDate> date) {
    m_date = date;
    update();
}

QSize MobileDateSelect::sizeHint() const { return {300, 70}; }

// Passes the picked date to m_onChanged and leaves m_date as it was; the new date shows only once
// setDate() is called.
void MobileDateSelect::pick() {
    const MobileDatePickerRange range = mobileDatePickerRange(m_date);
    CorvaneDatePickerOptions options;
    options.initialDate = range.initial;
    options.firstDate = range.first;
    options.lastDate = range.last;
    QPointer<MobileDateSelect> guard(this);
    // Captures nothing on purpose of lifetime: parameters are copied into the coroutine's frame,
    // while captures would go with the lambda object when pick() returns and the picker is still
    // open.
    auto run = [](QPointer<MobileDateSelect> select, CorvaneDatePickerOptions chosen) -> QCoro::Task<void> {
        const std::optional<QDate> picked = co_await showCorvaneDatePicker(select, chosen);
        // `select` is null if the control was deleted while the picker was open, and `picked` is
        // empty when no date was chosen.
        if (select && picked && select->m_onChanged) {
            select->m_onChanged(*picked);
        }
    };
    // A QCoro task starts at once and runs on when its handle is dropped, so pick() returns while
    // the picker is open.
    run(guard, options);
}

void MobileDateSelect::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::dateBorder(), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    drawGlyph(painter, QRectF(12, 0, 32, height()), QStringLiteral("\u25A6"), palette::accent(), 22);
    // drawGlyph() has left its accent pen and its font behind, so both are set again for the
    // caption and then the value.
    painter.setPen(palette::fieldText());
    painter.setFont(kitFont(12, 900));
    painter.drawText(QRectF(54, 10, width() - 64, 20), Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(kitFont(17, 900));
    painter.drawText(QRectF(54, 30, width() - 64, 30), Qt::AlignLeft | Qt::AlignVCenter, valueText());
}

// ---- drop-down

void styleMobileDropdown(QComboBox* box, const QString& hint) {
    // The style sheet below selects by this name, so the two must change together. It replaces any
    // name the caller gave the box before.
    box->setObjectName(QStringLiteral("mobileDropdown"));
    box->setPlaceholderText(hint);
    box->setFont(kitFont(16, 900));
    box->setMinimumHeight(56);
    box->setStyleSheet(QStringLiteral("QComboBox#mobileDropdown { background: white; border: none; border-radius: 16px; "
                                      "padding: 0 14px; color: #111827; }"
                                      "QComboBox#mobileDropdown:!editable[currentIndex=\"-1\"] { color: #667085; }"
                                      "QComboBox#mobileDropdown::drop-down { border: none; width: 28px; }"
                                      "QComboBox#mobileDropdown QAbstractItemView { background: white; color: #111827; }"));
}

// ---- header icon button

MobileHeaderIconButton::MobileHeaderIconButton(QString icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_glyph(std::move(icon)) {
    setObjectName(QStringLiteral("mobileHeaderIconButton"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    new MobileLayoutWatcher(this, [this] { applyLayout(); });
    applyLayout();
}

void MobileHeaderIconButton::applyLayout() {
    const bool compact = isCompactPhone(this);
    m_diameter = compact ? 44 : 54;
    m_iconSize = compact ? 24 : 29;
    // Equal sides make the ellipse in paintEvent() a circle.
    setFixedSize(m_diameter, m_diameter);
    update();
}

void MobileHeaderIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette::withAlpha(palette::accent(), 0.55), 1.2));
    // lighter(130) raises the brightness by 30 percent while the button is held down.
    painter.setBrush(isDown() ? palette::headerButton().lighter(130) : palette::headerButton());
    // Moves the outline in by 0.6, half of its pen of 1.2, so that it is not cut at the edge.
    painter.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
    drawGlyph(painter, rect(), m_glyph, Qt::white, m_iconSize);
}

// ---- page frame

MobilePageFrame::MobilePageFrame(QWidget* child, std::optional<int> maximumWidth, QWidget* parent)
    : QWidget(parent), m_child(child), m_maximumWidth(maximumWidth) {
    setObjectName(QStringLiteral("mobilePageFrame"));
    // The frame becomes the child's parent and so its owner; the child must not be null. No layout
    // is used: place() sets its geometry, first from the resize event that comes before the frame
    // is shown.
    child->setParent(this);
    new MobileLayoutWatcher(this, [this] { place(); });
}

// A wide workspace raises the limit to at least 1100: 720 becomes 1100, 1300 stays. Without a
// limit there is none in either form.
std::optional<int> MobilePageFrame::effectiveMaximumWidth() const {
    if (!m_maximumWidth) {
        return std::nullopt;
    }
    return MobileTwoPaneLayout::isWideOf(this) ? std::max(*m_maximumWidth, 1100) : *m_maximumWidth;
}

QSize MobilePageFrame::sizeHint() const { return m_child->sizeHint(); }

int MobilePageFrame::heightForWidth(int width) const {
    // Has to be worked out as in place(), or the height would belong to another width than the one
    // the child gets.
    const int childWidth = std::min(width, effectiveMaximumWidth().value_or(width));
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(childWidth) : m_child->sizeHint().height();
}

void MobilePageFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void MobilePageFrame::place() {
    const int childWidth = std::min(width(), effectiveMaximumWidth().value_or(width()));
    // Centres the child across and gives it the full height. A frame 1400 wide with a limit of
    // 1100 puts it at x 150; a frame narrower than the limit is filled from edge to edge.
    m_child->setGeometry((width() - childWidth) / 2, 0, childWidth, height());
}

} // namespace corvane::mobile
