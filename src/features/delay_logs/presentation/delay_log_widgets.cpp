/*
 * Builds the small widgets that the delay log's panels are put together from. Each function
 * returns a new widget or layout without a parent, so the caller owns it until it is added to a
 * layout that sits on a widget. Titles and lines both go through delayText with a fixed size and
 * colour, so a change there reaches both.
 */
#include "features/delay_logs/presentation/delay_log_widgets.h"

#include "features/delay_logs/presentation/delay_log_colours.h"
#include "features/delay_logs/presentation/delay_log_glyphs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::delay_logs {

QLabel* delayText(const QString& objectName, const QString& text, int pixelSize, bool bold, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    // Plain text keeps a title or name that contains markup characters from being read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    // name() gives #rrggbb without the alpha, so a translucent colour is drawn opaque here.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

QLabel* delayTitle(const QString& objectName, const QString& text) {
    return delayText(objectName, text, 17, true, delayTitleColour());
}

QLabel* delayLine(const QString& objectName, const QString& text) {
    return delayText(objectName, text, 13, false, delayMutedColour());
}

QPushButton* delayButton(const QString& objectName, const QString& label, const QString& icon, const QString& kind) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    // Set before the button is first shown, so a style sheet rule that selects on buttonKind
    // applies without a re-polish.
    button->setProperty("buttonKind", kind);
    button->setCursor(Qt::PointingHandCursor);
    if (!icon.isEmpty()) {
        const QColor colour = kind == u"filled" ? QColor(Qt::white) : QColor::fromRgba(kDelayViolet);
        button->setIcon(delayIcon(icon, colour));
    }
    return button;
}

QVBoxLayout* delayHeading(const QString& titleName, const QString& title, const QString& lineName, const QString& line) {
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(delayTitle(titleName, title));
    texts->addWidget(delayLine(lineName, line));
    return texts;
}

QWidget* delayWrappingBox(QLayout* rows) {
    auto* box = new QWidget;
    // The box takes ownership of `rows`, which must not already belong to another widget.
    box->setLayout(rows);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    box->setSizePolicy(policy);
    return box;
}

QFrame* delayDivider() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("delayDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(delayDividerColour().name()));
    return line;
}

} // namespace corvane::delay_logs
