/*
 * Puts a short message, with an optional button, over the bottom of a window as a plain child
 * frame outside any layout. The shorter overload passes an empty action, whose empty label means
 * no button. A bar ends through its timer, its button, a newer bar or its window, and deletion is
 * deferred to the event loop.
 */
#include "core/theme/corvane_snack_bar.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace corvane {

void showCorvaneSnackBar(QWidget* context, const QString& text, std::chrono::milliseconds duration) {
    showCorvaneSnackBar(context, text, CorvaneSnackBarAction{}, duration);
}

void showCorvaneSnackBar(QWidget* context, const QString& text, CorvaneSnackBarAction action,
                         std::chrono::milliseconds duration) {
    if (!context) {
        return;
    }
    QWidget* window = context->window();
    // Direct children only, so bars in windows nested under this one stay. They are hidden at once
    // because deleteLater() acts only when control returns to the event loop.
    for (QFrame* earlier : window->findChildren<QFrame*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly)) {
        earlier->hide();
        earlier->deleteLater();
    }
    auto* bar = new QFrame(window);
    bar->setObjectName(QStringLiteral("snackBar"));
    bar->setProperty("corvaneRole", QStringLiteral("snackBar"));
    // The window may lie outside the themed frame: the bar carries the look of the screen it
    // speaks for.
    bar->setStyleSheet(CorvaneTheme::snackBarStyleSheet(PortalTheme::isDark(context) ? ThemeBrightness::Dark
                                                                                      : ThemeBrightness::Light));
    auto* layout = new QHBoxLayout(bar);
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("snackBarText"));
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    if (!action.label.isEmpty()) {
        auto* button = new QPushButton(action.label, bar);
        button->setObjectName(QStringLiteral("snackBarAction"));
        button->setFlat(true);
        // The bar is hidden before `run`, which may itself show a new bar. Deferred deletion keeps
        // this closure alive while `run` executes.
        QObject::connect(button, &QPushButton::clicked, bar, [bar, run = std::move(action.run)] {
            bar->hide();
            bar->deleteLater();
            if (run) {
                run();
            }
        });
        layout->addWidget(button);
    }
    // A 16 px margin each side, within 200 to 560: a window 400 wide gives 368, one 1000 wide
    // gives 560.
    const int width = std::min(560, std::max(200, window->width() - 32));
    bar->setFixedWidth(width);
    // The width is fixed first, so the height is that of the wrapped text; the placing below needs
    // it.
    bar->adjustSize();
    bar->move((window->width() - width) / 2, std::max(0, window->height() - bar->height() - 16));
    bar->show();
    bar->raise();
    if (duration != kCorvaneSnackBarUntilDismissed) {
        // With the bar as context, the timer is dropped if the bar goes earlier.
        QTimer::singleShot(duration, bar, &QObject::deleteLater);
    }
}

} // namespace corvane
