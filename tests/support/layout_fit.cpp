#include "support/layout_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace corvane::testing {

namespace {

QString describe(const QWidget* widget) {
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty()) {
        text += QLatin1Char('#') + widget->objectName();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty()) {
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    }
    return text;
}

// The right edge, in `root`'s coordinates, that `widget` is drawn up to: the nearest scroll
// area's viewport around it, else `root` itself.
int visibleRightEdge(const QWidget* widget, QWidget* root) {
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
            const QWidget* viewport = area->viewport();
            return viewport->mapTo(root, QPoint(viewport->width(), 0)).x();
        }
    }
    return root->width();
}

} // namespace

QStringList clippedOnTheRight(QWidget* root) {
    QStringList clipped;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // A scroll area's own bars and their containers are its frame, not its content.
        if (!widget->isVisible() || widget->window() != root->window() || qobject_cast<QScrollBar*>(widget) ||
            widget->objectName().startsWith(QLatin1String("qt_scrollarea_"))) {
            continue;
        }
        const int right = widget->mapTo(root, QPoint(widget->width(), 0)).x();
        const int edge = visibleRightEdge(widget, root);
        if (right > edge) {
            clipped << describe(widget) + QStringLiteral(" past the edge by %1 px").arg(right - edge);
        }
        if (qobject_cast<QAbstractButton*>(widget) && widget->width() < widget->sizeHint().width()) {
            clipped << describe(widget) + QStringLiteral(" short of its text by %1 px").arg(widget->sizeHint().width() - widget->width());
        }
    }
    return clipped;
}

} // namespace corvane::testing
