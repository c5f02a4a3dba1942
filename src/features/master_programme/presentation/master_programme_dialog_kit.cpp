#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include <QLabel>
#include <QPushButton>

namespace corvane::master_programme {

QLabel* dialogText(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QPushButton* dialogButton(const QString& text, const QString& name, const QString& style) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setStyleSheet(style);
    return button;
}

} // namespace corvane::master_programme
