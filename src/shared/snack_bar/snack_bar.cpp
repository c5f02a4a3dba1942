/*
 * Shows one message at a time as a child widget of the window. No pointer to the bar is stored: it
 * is found again by its object name among the window's direct children, and a "dismissed" property
 * marks bars that are only waiting to be deleted.
 */
#include "shared/snack_bar/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace corvane {

namespace {

constexpr const char* kBarName = "corvaneSnackBar";

QFrame* shownBar(QWidget* window) {
    for (QFrame* bar : window->findChildren<QFrame*>(QString::fromLatin1(kBarName), Qt::FindDirectChildrenOnly)) {
        if (!bar->property("dismissed").toBool()) {
            return bar;
        }
    }
    return nullptr;
}

} // namespace

void showSnackBar(QWidget* context, const QString& text, std::chrono::milliseconds duration) {
    if (!context) {
        return;
    }
    QWidget* window = context->window();
    if (QFrame* previous = shownBar(window)) {
        // deleteLater leaves the old bar among the children until the event loop runs, so the mark
        // is what makes lookups skip it meanwhile.
        previous->setProperty("dismissed", true);
        previous->hide();
        previous->deleteLater();
    }
    auto* bar = new QFrame(window);
    bar->setObjectName(QString::fromLatin1(kBarName));
    bar->setProperty("corvaneRole", QStringLiteral("snackBar"));
    auto* layout = new QHBoxLayout(bar);
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("snackBarText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    // A window 400 wide gives 368, one 1000 wide gives 560, and a very narrow one still gives 200.
    const int width = std::min(560, std::max(200, window->width() - 32));
    bar->setFixedWidth(width);
    // The width is fixed first because the wrapped text's height depends on it, and the position
    // below needs that height.
    bar->adjustSize();
    bar->move((window->width() - width) / 2, std::max(0, window->height() - bar->height() - 16));
    bar->show();
    bar->raise();
    QPointer<QFrame> guard(bar);
    // With the bar as the timer's context, the callback is dropped if the bar is destroyed first,
    // for example together with its window.
    QTimer::singleShot(duration, bar, [guard] {
        if (guard) {
            guard->setProperty("dismissed", true);
            guard->deleteLater();
        }
    });
}

QString shownSnackBarText(QWidget* context) {
    if (!context) {
        return {};
    }
    QFrame* bar = shownBar(context->window());
    if (!bar) {
        return {};
    }
    auto* label = bar->findChild<QLabel*>(QStringLiteral("snackBarText"));
    return label ? label->text() : QString();
}

} // namespace corvane
