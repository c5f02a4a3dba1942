/*
 * These classes answer the planner page State's requests through the live page widget: snack bars,
 * deferred callbacks, and whether the page is the one in use. The page and navigator are held as
 * QPointers, so each goes null when its object is destroyed and is tested before use. Callbacks
 * asked for while the page is hidden wait until pageShown() posts them to the event loop.
 */
#include "features/programme/presentation/programme_planner_page_services.h"

#include "core/navigation/page_navigator.h"
#include "core/theme/corvane_snack_bar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace corvane::programme {

void SnackBarPlannerMessages::showMessage(const QString& text) {
    if (m_page && m_page->isVisible()) {
        showCorvaneSnackBar(m_page, text);
    }
}

void SnackBarPlannerMessages::showMessageFor(const QString& text, std::chrono::milliseconds duration) {
    if (m_page && m_page->isVisible()) {
        showCorvaneSnackBar(m_page, text, duration);
    }
}

void PageShownFrames::afterNextFrame(std::function<void()> callback) {
    if (!m_page) {
        return;
    }
    if (!m_page->isVisible()) {
        m_waiting.append(std::move(callback));
        return;
    }
    // With the page as context object, the timer drops the callback if the page is destroyed
    // before the next event loop turn.
    QTimer::singleShot(0, m_page, std::move(callback));
}

void PageShownFrames::pageShown() {
    // The list is emptied before anything is posted, so a second pageShown() cannot run the same
    // callbacks again.
    const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void()>& callback : waiting) {
        QTimer::singleShot(0, m_page, callback);
    }
}

NavigatorPagePlace::NavigatorPagePlace(QWidget* page, PageNavigator* navigator, QStringList routes)
    : m_page(page), m_navigator(navigator), m_routes(std::move(routes)) {}

bool NavigatorPagePlace::isCurrent() const {
    if (!m_page || !m_page->isVisible()) {
        return false;
    }
    // Only the path is compared: "/a/b?x=1" matches the route "/a/b". Without a navigator the
    // route is not checked.
    if (m_navigator && !m_routes.contains(m_navigator->location().section(u'?', 0, 0))) {
        return false;
    }
    // A modal window blocks the page unless it is the window the page itself sits in.
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == m_page->window();
}

bool NavigatorPagePlace::textFieldHasFocus() const {
    const QWidget* focused = QApplication::focusWidget();
    if (const auto* line = qobject_cast<const QLineEdit*>(focused)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(focused)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focused)) {
        return !plain->isReadOnly();
    }
    // No focus widget casts to null all the way down and ends here as false.
    return qobject_cast<const QAbstractSpinBox*>(focused) != nullptr;
}

void NavigatorPagePlace::go(const QString& location) {
    if (m_navigator) {
        m_navigator->go(location);
    }
}

} // namespace corvane::programme
