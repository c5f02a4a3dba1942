/*
 * Starts BackgroundSync::refresh() from a self-renewing timer, from the application's return to
 * the foreground and from a refresh action. tick() and manualRefresh() are coroutines sharing
 * m_running, which is taken before the hooks run and released after the await, so one run shuts
 * out the other. Either may outlast the widget, so after the await they reach members through a
 * QPointer only.
 */
#include "core/sync/background_sync_scope.h"

#include "core/async/tasks.h"
#include "core/sync/background_sync.h"
#include "core/time/clock.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace corvane {

namespace {

bool isEditableText(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    // Date and time edits count here too, as they derive from QAbstractSpinBox.
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return !spin->isReadOnly();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->isEditable();
    }
    return false;
}

void callHook(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

} // namespace

bool editableTextHasFocus() {
    // Focus often sits on an inner child of a compound editor, so the parents are tried as well. A
    // read-only widget does not end the walk: an editable parent above it still counts. With no
    // focus widget the answer is false.
    for (const QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (isEditableText(widget)) {
            return true;
        }
    }
    return false;
}

BackgroundSyncScope::BackgroundSyncScope(QWidget* child, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("backgroundSyncScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }

    m_refreshAction = new QAction(this);
    m_refreshAction->setObjectName(QStringLiteral("refreshAppDataAction"));
    m_refreshAction->setShortcuts(
        {QKeySequence(Qt::META | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F5)});
    // The whole window, not the focused widget's ancestors: a page change takes the focused widget
    // with it (signing in does), and the keys must still work before the user clicks anywhere.
    m_refreshAction->setShortcutContext(Qt::WindowShortcut);
    // A held key triggers again and again; repeats that arrive during a run are dropped by
    // m_running.
    m_refreshAction->setAutoRepeat(true);
    addAction(m_refreshAction);
    connect(m_refreshAction, &QAction::triggered, this, [this]() { fireAndForget(manualRefresh()); });

    connect(qApp, &QGuiApplication::applicationStateChanged, this, &BackgroundSyncScope::onApplicationStateChanged);
    scheduleTick();
}

BackgroundSyncScope::~BackgroundSyncScope() = default;

void BackgroundSyncScope::scheduleTick() {
    QPointer<BackgroundSyncScope> self(this);
    m_timer = Clock::instance().schedule(kTickInterval, [self]() {
        if (!self) {
            return;
        }
        // Renewed before the tick starts, so the interval runs from one firing to the next, not
        // from the end of the work. If a tick at 60 s works for 70 s, the firing at 120 s finds
        // m_running set and does nothing, and the one at 180 s can run.
        self->scheduleTick();
        fireAndForget(self->tick());
    });
}

void BackgroundSyncScope::onApplicationStateChanged(Qt::ApplicationState state) {
    const bool resumed = state == Qt::ApplicationActive;
    // Only a change from another state to active counts. m_resumed starts true, so the first
    // activation after launch starts no extra tick; active, inactive, active starts one.
    const bool returned = resumed && !m_resumed;
    // Must be stored before tick() is called, since tick() gives up while m_resumed is false.
    m_resumed = resumed;
    if (returned) {
        fireAndForget(tick());
    }
}

bool BackgroundSyncScope::typing() const {
    return editableTextHasFocus();
}

// The conditions in tick() still apply: in the background, during a run, while typing or with
// drafts this does nothing.
void BackgroundSyncScope::tickNow() {
    fireAndForget(tick());
}

QCoro::Task<void> BackgroundSyncScope::tick() {
    if (!m_resumed || m_running) {
        co_return;
    }
    if (typing() || BackgroundSync::hasDrafts()) {
        co_return;
    }
    QPointer<BackgroundSyncScope> self(this);
    // Set before the pulse, so a tick or refresh started by whoever reacts to it is turned away.
    m_running = true;
    callHook(m_hooks.raiseBackgroundPulse);
    // Holds an error from refresh() until m_running is reset; thrown straight on, it would leave
    // the flag set and block every later run.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> work = BackgroundSync::refresh();
        co_await work;
    } catch (...) {
        failure = std::current_exception();
    }
    // The scope may have been destroyed during the await.
    if (self) {
        self->m_running = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<void> BackgroundSyncScope::manualRefresh() {
    // Asked before m_running, so the user gets the reason even while a tick is working. Focus in a
    // text field does not stop a manual refresh, unlike a tick.
    if (BackgroundSync::hasDrafts()) {
        if (m_hooks.showMessage) {
            m_hooks.showMessage(QStringLiteral("Save or cancel your changes before refreshing."), std::chrono::seconds(4));
        }
        co_return;
    }
    if (m_running) {
        co_return;
    }
    QPointer<BackgroundSyncScope> self(this);
    m_running = true;
    if (m_hooks.showMessage) {
        m_hooks.showMessage(QStringLiteral("Refreshing data\u2026"), std::chrono::seconds(2));
    }
    // Both pulses go up before the refreshers start, so watchers of either react without waiting
    // for that work.
    callHook(m_hooks.raiseManualPulse);
    callHook(m_hooks.raiseBackgroundPulse);
    std::exception_ptr failure;
    try {
        QCoro::Task<void> work = BackgroundSync::refresh();
        co_await work;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->m_running = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace corvane
