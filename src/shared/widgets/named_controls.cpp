/*
 * Small factories for labels and buttons that set the name, style or theme property in one call;
 * the parent given owns the result.
 */
#include "shared/widgets/named_controls.h"

#include <QLabel>
#include <QPushButton>

namespace corvane {

QLabel* namedText(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QLabel* styledPlainText(const QString& text, const QString& style, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    // Markup in the text is shown as typed instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    if (!name.isEmpty()) {
        label->setObjectName(name);
    }
    return label;
}

QPushButton* kindButton(const QString& text, const QString& name, const QString& kind, QWidget* parent) {
    // Qt reads a single '&' as a shortcut mark, so "Save & close" is passed as "Save && close".
    // The doubling is done on a copy, and the accessible name below keeps the text as given.
    auto* button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    button->setProperty("buttonKind", kind);
    return button;
}

} // namespace corvane
