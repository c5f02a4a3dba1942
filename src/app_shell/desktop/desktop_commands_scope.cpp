/*
 * Frames the application's pages with a menu bar, a status area and keyboard shortcuts. Menu
 * items, shortcuts and calls from the host reach the command coroutine by name, which moves the
 * router, opens a dialog or passes the request to the host over the desktop channel; the Edit
 * items instead act on the text field last focused. Router changes feed the history, which enables
 * Back and Forward and is reported to the host. Navigation and closing first ask whether drafts
 * exist. Coroutines can outlive the scope, so those that use it after a wait hold a guarded
 * pointer.
 */
#include "app_shell/desktop/desktop_commands_scope.h"

#include "app_shell/desktop/find_on_screen.h"
#include "app_shell/router/app_router.h"
#include "core/async/tasks.h"
#include "core/backend/offline_state.h"
#include "core/json/json.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/desktop_channel/desktop_channel.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/updates/app_version.h"
#include "shared/training_help/training_lesson.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#ifndef CORVANE_DOWNLOADS_URL_DEFAULT
#define CORVANE_DOWNLOADS_URL_DEFAULT ""
#endif

namespace corvane {

namespace {

constexpr std::chrono::seconds kRefusalDuration(4);

// These are the types sendEditIntent tries; one added here must be added there too, or the Edit
// items do nothing for it.
bool isTextEditor(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

// Returns whether the target is an Editor, not whether the intent was known: an unknown intent on
// a matching editor does nothing and still gives true, which ends the search in sendEditIntent.
template <typename Editor> bool sendTo(QWidget* target, const QString& intent) {
    auto* editor = qobject_cast<Editor*>(target);
    if (!editor) {
        return false;
    }
    if (intent == QLatin1String("undo")) {
        editor->undo();
    } else if (intent == QLatin1String("redo")) {
        editor->redo();
    } else if (intent == QLatin1String("cut")) {
        editor->cut();
    } else if (intent == QLatin1String("copy")) {
        editor->copy();
    } else if (intent == QLatin1String("paste")) {
        editor->paste();
    } else if (intent == QLatin1String("selectAll")) {
        editor->selectAll();
    }
    return true;
}

// A key combination as this platform writes it ("Ctrl+F" here, "⌘F" on macOS).
QString keysText(const QKeySequence& keys) {
    return keys.toString(QKeySequence::NativeText);
}

// Takes the scope as a guarded pointer, so a call that starts after the scope has gone completes
// without doing anything.
QCoro::Task<void> runHostCall(QPointer<DesktopCommandsScope> scope, QString method) {
    if (scope) {
        co_await scope->command(std::move(method));
    }
}

QCoro::Task<void> reportNavigationState(std::shared_ptr<DesktopChannel> channel, bool back, bool forward) {
    try {
        Json arguments = Json::object();
        arguments["back"] = back;
        arguments["forward"] = forward;
        co_await channel->invoke(QStringLiteral("navigationState"), std::move(arguments));
    } catch (...) {
        // The host need not follow the history.
    }
}

QLabel* dialogTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setProperty("corvaneRole", QStringLiteral("dialogTitle"));
    return title;
}

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("corvaneRole", QStringLiteral("dialogContent"));
    return label;
}

QPushButton* closeButton(QDialog* dialog) {
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QStringLiteral("dialogClose"));
    close->setProperty("buttonKind", QStringLiteral("text"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

// The dialog deletes itself when closed, so callers must not keep a pointer to it. Its layout is a
// QVBoxLayout with the title already in it, which help and about rely on when they cast layout()
// back.
QDialog* newDialog(const char* name, const QString& title, int width, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(title);
    dialog->setFixedWidth(width);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    layout->setSpacing(10);
    layout->addWidget(dialogTitle(title, dialog));
    return dialog;
}

} // namespace

DesktopCommandsScope::DesktopCommandsScope(QWidget* parent)
    : DesktopCommandsScope(Options{}, parent) {}

DesktopCommandsScope::DesktopCommandsScope(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("DesktopCommandsScope"));
    // The options win over the defaults. The process-wide channel is read here once and kept, so
    // the handler set below is later removed from the same channel.
    m_channel = m_options.channel ? m_options.channel : desktopChannel();
    m_connectivity = m_options.connectivity ? m_options.connectivity : std::make_shared<SystemConnectivity>();
    if (m_options.downloadsUrl.isEmpty()) {
        m_options.downloadsUrl = QStringLiteral(CORVANE_DOWNLOADS_URL_DEFAULT);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("desktopMenuBar"));
    // Keeps the bar inside this widget, with the style below, where the platform would otherwise
    // show it in the system's own menu.
    m_menuBar->setNativeMenuBar(false);
    // The theme has no menu look; these follow its dark dialog and field colours.
    m_menuBar->setStyleSheet(QStringLiteral(
        "QMenuBar { background: #111832; color: #E5E7EB; border-bottom: 1px solid #283251; }"
        "QMenuBar::item { background: transparent; padding: 4px 10px; }"
        "QMenuBar::item:selected { background: #202844; }"
        "QMenu { background: #20202A; color: #E5E7EB; border: 1px solid #38415F; padding: 4px; }"
        "QMenu::item { padding: 6px 24px 6px 12px; }"
        "QMenu::item:selected { background: #6C63FF; color: #FFFFFF; }"
        "QMenu::item:disabled { color: #6F7892; }"));
    layout->addWidget(m_menuBar);
    // The offline banner, under the menu bar, is made the first time the computer is offline.
    m_statusArea = new QWidget(this);
    m_statusArea->setObjectName(QStringLiteral("desktopStatusArea"));
    auto* statusLayout = new QVBoxLayout(m_statusArea);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(0);
    layout->addWidget(m_statusArea);
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("desktopPageArea"));
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    layout->addWidget(m_pageArea, 1);

    buildMenu();
    buildShortcuts();

    m_focusListener = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget*, QWidget* now) { rememberEditingFocus(now); });
    const QPointer<DesktopCommandsScope> self(this);
    // The scope's address is the handler's key, which the destructor uses to remove it. The lambda
    // captures the guarded pointer and not this, because the coroutine it starts may run late.
    m_channel->setCallHandler(this,
                              [self](QString method, Json) { return runHostCall(self, std::move(method)); });
    if (m_options.offlineState) {
        connect(m_options.offlineState.get(), &backend::OfflineState::offlineChanged, this, &DesktopCommandsScope::showOfflineState);
    }
    fireAndForget(startConnectivity());
}

// The strip is reparented, so the scope's widget tree owns it from here, and strips stack in the
// order they are added.
void DesktopCommandsScope::addStatusStrip(QWidget* strip) {
    strip->setParent(m_statusArea);
    m_statusArea->layout()->addWidget(strip);
}

DesktopCommandsScope::~DesktopCommandsScope() {
    // Cut by hand, because Qt would do it only in the QObject base's destructor, after this
    // class's members are gone; a focus change while the child widgets are destroyed would then
    // still reach rememberEditingFocus.
    disconnect(m_focusListener);
    if (m_routeListener) {
        disconnect(m_routeListener);
    }
    m_channel->removeCallHandler(this);
}

QString DesktopCommandsScope::leaveRefusedText() {
    return BackgroundSync::leaveRefusedText();
}

// deleteLater leaves the old page alive until control returns to the event loop, so a page can be
// replaced from within its own signal handler. Null just empties the area, and passing the current
// page does nothing.
void DesktopCommandsScope::setChild(QWidget* child) {
    if (m_child == child) {
        return;
    }
    if (m_child) {
        m_pageArea->layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child) {
        m_pageArea->layout()->addWidget(child);
    }
}

// Records the route at once, since the router reached its present location before the signal was
// connected. The same router again is ignored, which avoids a needless reconnection. The history
// is not cleared here, so it carries over from one router to the next.
void DesktopCommandsScope::setRouter(std::shared_ptr<AppRouter> router) {
    if (router == m_router) {
        return;
    }
    if (m_routeListener) {
        disconnect(m_routeListener);
    }
    m_router = std::move(router);
    if (m_router) {
        m_routeListener =
            connect(m_router.get(), &AppRouter::locationChanged, this, [this] { recordRoute(); });
        recordRoute();
    }
}

void DesktopCommandsScope::buildMenu() {
    // A menu item shows its keys after a tab, in the menu's shortcut column; the keys themselves
    // belong to the scope's shortcuts (and to the text fields for the Edit items).
    const auto labelled = [](const QString& label, const QKeySequence& keys) {
        // With keys, the text is, for example, "Find on this screen", a tab, then "Ctrl+F".
        return keys.isEmpty() ? label : label + QLatin1Char('\t') + keysText(keys);
    };
    // The name serves three ends: the object name's last part, the key for menuAction and the word
    // passed to command. It must therefore match a branch there, as command ignores names it does
    // not know.
    const auto item = [this, labelled](QMenu* menu, const QString& label, const QString& name, const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(labelled(label, keys));
        action->setObjectName(QStringLiteral("menu.") + name);
        m_menuActions.insert(name, action);
        connect(action, &QAction::triggered, this, [this, name] { fireAndForget(command(name)); });
    };
    // Edit items go to sendEditIntent and not to command, so a host call named "undo" does
    // nothing.
    const auto editItem = [this, labelled](QMenu* menu, const QString& label, const QString& intent, QKeySequence::StandardKey keys) {
        QAction* action = menu->addAction(labelled(label, QKeySequence(keys)));
        action->setObjectName(QStringLiteral("menu.") + intent);
        m_menuActions.insert(intent, action);
        connect(action, &QAction::triggered, this, [this, intent] { sendEditIntent(intent); });
    };

    QMenu* file = m_menuBar->addMenu(QStringLiteral("File"));
    item(file, QStringLiteral("Settings"), QStringLiteral("settings"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    item(file, QStringLiteral("Close window"), QStringLiteral("close"));
    QMenu* edit = m_menuBar->addMenu(QStringLiteral("Edit"));
    editItem(edit, QStringLiteral("Undo"), QStringLiteral("undo"), QKeySequence::Undo);
    editItem(edit, QStringLiteral("Redo"), QStringLiteral("redo"), QKeySequence::Redo);
    editItem(edit, QStringLiteral("Cut"), QStringLiteral("cut"), QKeySequence::Cut);
    editItem(edit, QStringLiteral("Copy"), QStringLiteral("copy"), QKeySequence::Copy);
    editItem(edit, QStringLiteral("Paste"), QStringLiteral("paste"), QKeySequence::Paste);
    editItem(edit, QStringLiteral("Select all"), QStringLiteral("selectAll"), QKeySequence::SelectAll);
    QMenu* view = m_menuBar->addMenu(QStringLiteral("View"));
    item(view, QStringLiteral("Back"), QStringLiteral("back"), QKeySequence(Qt::ALT | Qt::Key_Left));
    item(view, QStringLiteral("Forward"), QStringLiteral("forward"), QKeySequence(Qt::ALT | Qt::Key_Right));
    item(view, QStringLiteral("Refresh"), QStringLiteral("refresh"), QKeySequence(Qt::CTRL | Qt::Key_R));
    item(view, QStringLiteral("Find on this screen"), QStringLiteral("find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    // The application's three ways of working, each reachable from any other (the site app too).
    view->addSeparator();
    item(view, QStringLiteral("Dashboard"), QStringLiteral("dashboard"));
    item(view, QStringLiteral("Pre-construction"), QStringLiteral("preconstruction"));
    item(view, QStringLiteral("Site app"), QStringLiteral("siteApp"));
    QMenu* window = m_menuBar->addMenu(QStringLiteral("Window"));
    item(window, QStringLiteral("Minimise"), QStringLiteral("minimize"));
    item(window, QStringLiteral("Maximise / restore"), QStringLiteral("maximize"));
    item(window, QStringLiteral("Full screen"), QStringLiteral("fullscreen"));
    QMenu* helpMenu = m_menuBar->addMenu(QStringLiteral("Help"));
    item(helpMenu, QStringLiteral("Corvane Help"), QStringLiteral("help"), QKeySequence(Qt::Key_F1));
    item(helpMenu, QStringLiteral("About Corvane"), QStringLiteral("about"));
    item(helpMenu, QStringLiteral("Check for updates"), QStringLiteral("updates"));
    updateMenuStates();
}

QAction* DesktopCommandsScope::addCommandShortcut(const QString& name, const QList<QKeySequence>& keys) {
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("shortcut.") + name);
    action->setShortcuts(keys);
    // The whole window: after a page change no widget may hold focus, and the keys must still work.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(true);
    // A shortcut fires only once its action is added to a widget; having the scope as its parent
    // is not enough.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, name] { fireAndForget(command(name)); });
    return action;
}

void DesktopCommandsScope::buildShortcuts() {
    // Qt::CTRL is the Control key and Qt::META the Meta (Command) key on every platform but macOS,
    // where Qt swaps them; binding both gives each platform both forms.
    addCommandShortcut(QStringLiteral("find"),
                       {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::META | Qt::Key_F)});
    addCommandShortcut(QStringLiteral("back"), {QKeySequence(Qt::ALT | Qt::Key_Left)});
    addCommandShortcut(QStringLiteral("forward"), {QKeySequence(Qt::ALT | Qt::Key_Right)});
    addCommandShortcut(QStringLiteral("settings"),
                       {QKeySequence(Qt::CTRL | Qt::Key_Comma), QKeySequence(Qt::META | Qt::Key_Comma)});
    addCommandShortcut(QStringLiteral("help"), {QKeySequence(Qt::Key_F1)});
}

QAction* DesktopCommandsScope::menuAction(const QString& command) const {
    return m_menuActions.value(command, nullptr);
}

// Runs for each locationChanged, those caused by Back and Forward included. The menu states and
// the report to the host must follow the record, since both read what it changed.
void DesktopCommandsScope::recordRoute() {
    if (!m_router) {
        return;
    }
    m_history.record(m_router->historyLocation());
    updateMenuStates();
    fireAndForget(reportNavigationState(m_channel, m_history.canGoBack(), m_history.canGoForward()));
}

void DesktopCommandsScope::updateMenuStates() {
    if (QAction* back = menuAction(QStringLiteral("back"))) {
        back->setEnabled(m_history.canGoBack());
    }
    if (QAction* forward = menuAction(QStringLiteral("forward"))) {
        forward->setEnabled(m_history.canGoForward());
    }
}

QWidget* DesktopCommandsScope::pageContext() {
    // The scope, not its window: the host's window lies outside the themed frame, and a dialog
    // takes the theme of what opened it. Snack bars still go to the window.
    return this;
}

// More than a question: when there are drafts it also shows the refusal on screen for four
// seconds. Call it only when the user has really asked to leave, and before anything has moved.
bool DesktopCommandsScope::canNavigate() {
    if (!BackgroundSync::hasDrafts()) {
        return true;
    }
    showCorvaneSnackBar(pageContext(), leaveRefusedText(), kRefusalDuration);
    return false;
}

// Branches that leave the page ask canNavigate first; find, help, about and updates open over the
// page and do not. An unknown name ends without effect. The name is taken by value because a
// coroutine keeps its parameters in its own frame, while a reference could dangle across a wait.
QCoro::Task<void> DesktopCommandsScope::command(QString name) {
    if (name == QLatin1String("refresh")) {
        refresh();
    } else if (name == QLatin1String("back")) {
        // Both checks come before step, so a refused Back, or one without a router, leaves the
        // history untouched.
        if (!canNavigate() || !m_router) {
            co_return;
        }
        if (const auto route = m_history.step(-1)) {
            // Where the router can pop, it does, and the history's route goes unused; only
            // otherwise does the router go to that route.
            if (m_router->canPop()) {
                m_router->pop();
            } else {
                m_router->go(*route);
            }
        }
    } else if (name == QLatin1String("forward")) {
        if (!canNavigate() || !m_router) {
            co_return;
        }
        if (const auto route = m_history.step(+1)) {
            m_router->go(*route);
        }
    } else if (name == QLatin1String("settings")) {
        if (canNavigate() && m_router) {
            m_router->go(QStringLiteral("/settings"));
        }
    } else if (name == QLatin1String("dashboard") || name == QLatin1String("preconstruction") || name == QLatin1String("siteApp")) {
        if (canNavigate() && m_router) {
            m_router->go(name == QLatin1String("dashboard")         ? QStringLiteral("/dashboard")
                         : name == QLatin1String("preconstruction") ? QStringLiteral("/pre-construction")
                                                                    : QStringLiteral("/site"));
        }
    } else if (name == QLatin1String("find")) {
        find();
    } else if (name == QLatin1String("help")) {
        help();
    } else if (name == QLatin1String("about")) {
        co_await about();
    } else if (name == QLatin1String("updates")) {
        openUpdates();
    } else if (name == QLatin1String("close")) {
        // A close that the host sends over the channel comes through here as well, so the host is
        // told to close only once the draft check has passed.
        if (canNavigate()) {
            co_await native(name);
        }
    } else if (name == QLatin1String("minimize") || name == QLatin1String("maximize") ||
               name == QLatin1String("fullscreen")) {
        co_await native(name);
    }
}

// The channel pointer is copied into the coroutine's frame, so the channel lives through the wait
// even if the scope is destroyed. Only a method the host does not implement is passed over; other
// errors go on to the awaiting command.
QCoro::Task<void> DesktopCommandsScope::native(QString method) {
    const std::shared_ptr<DesktopChannel> channel = m_channel;
    try {
        co_await channel->invoke(std::move(method));
    } catch (const DesktopMethodNotImplemented&) {
        // No host window to command: nothing to do.
    }
}

// Triggers the action of the nearest BackgroundSyncScope above this widget, so the command depends
// on where the scope sits in the widget tree; with none above it, nothing happens.
void DesktopCommandsScope::refresh() {
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* sync = qobject_cast<BackgroundSyncScope*>(parent)) {
            sync->refreshAction()->trigger();
            return;
        }
    }
}

// Candidates come from the page area alone, so the menu bar and status strips are left out. They
// are collected once, before the dialog opens.
void DesktopCommandsScope::find() {
    auto* dialog = new FindOnScreenDialog(collectFindCandidates(m_pageArea), pageContext());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void DesktopCommandsScope::help() {
    QDialog* dialog = newDialog("helpDialog", QStringLiteral("Corvane Help"), 430, pageContext());
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    layout->addWidget(
        wrapped(QStringLiteral("Use the ? button on each screen for its guided training lesson."), dialog));
    const QString path = m_router ? m_router->current().path() : QString();
    for (const TrainingLesson& lesson : trainingLessonsForRoute(path)) {
        auto* row =
            new QPushButton(dialog->style()->standardIcon(QStyle::SP_ArrowForward), lesson.title, dialog);
        row->setObjectName(QStringLiteral("helpLesson"));
        row->setProperty("buttonKind", QStringLiteral("text"));
        // Right-to-left layout puts the icon after the text, so the arrow stands at the row's far
        // end.
        row->setLayoutDirection(Qt::RightToLeft);
        const QString address = TrainingLesson::websiteUri().toString();
        connect(row, &QPushButton::clicked, dialog, [address] { fireAndForget(openExternalUrl(address)); });
        layout->addWidget(row);
    }
    auto* divider = new QFrame(dialog);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    // The keys as this platform writes them: Ctrl here, the Command key on macOS.
    for (const QString& line :
         {QStringLiteral("Refresh: ") + keysText(QKeySequence(Qt::CTRL | Qt::Key_R)) + QStringLiteral(" or F5"),
          QStringLiteral("Find on this screen: ") + keysText(QKeySequence(Qt::CTRL | Qt::Key_F)),
          QStringLiteral("Back / Forward: ") + keysText(QKeySequence(Qt::ALT | Qt::Key_Left)) + QStringLiteral(" / ") +
              keysText(QKeySequence(Qt::ALT | Qt::Key_Right)),
          QStringLiteral("Settings: ") + keysText(QKeySequence(Qt::CTRL | Qt::Key_Comma))}) {
        layout->addWidget(wrapped(line, dialog));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton(dialog));
    layout->addLayout(buttons);
    dialog->open();
}

// Waits for the host's answer before it builds the dialog. An answer that is not an object counts
// as none, so info is an object that can be searched with contains either way.
QCoro::Task<void> DesktopCommandsScope::about() {
    const QPointer<DesktopCommandsScope> self(this);
    const std::shared_ptr<DesktopChannel> channel = m_channel;
    Json info = Json::object();
    try {
        const Json answer = co_await channel->invoke(QStringLiteral("appInfo"));
        if (answer.is_object()) {
            info = answer;
        }
    } catch (const DesktopMethodNotImplemented&) {
        // No host: the dialog names the desktop application without a version.
    }
    // The scope may have been destroyed during the wait, and the code below uses its members and
    // makes it the dialog's parent.
    if (!self) {
        co_return;
    }
    QDialog* dialog = newDialog("aboutDialog", QStringLiteral("About Corvane"), 430, pageContext());
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    const std::optional<QString> version =
        info.contains("version") ? json::text(info["version"]) : std::nullopt;
    const std::optional<QString> build = info.contains("build") ? json::text(info["build"]) : std::nullopt;
    auto* first = wrapped(version ? QStringLiteral("Version ") + versionBuildText(*version, build) : QStringLiteral("Corvane desktop"),
                          dialog);
    first->setObjectName(QStringLiteral("aboutVersion"));
    QFont bold = first->font();
    bold.setBold(true);
    first->setFont(bold);
    layout->addWidget(first);
    layout->addWidget(wrapped(QStringLiteral("Corvane \u00b7 Project and commercial control."), dialog));
    layout->addWidget(
        wrapped(QStringLiteral("Use Help \u2192 Check for updates to view available releases."), dialog));
    if (m_offline) {
        auto* offline = wrapped(QStringLiteral("You are currently offline."), dialog);
        offline->setObjectName(QStringLiteral("aboutOffline"));
        layout->addWidget(offline);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* downloads = new QPushButton(QStringLiteral("Open downloads"), dialog);
    downloads->setObjectName(QStringLiteral("aboutOpenDownloads"));
    downloads->setProperty("buttonKind", QStringLiteral("text"));
    const QString address = m_options.downloadsUrl;
    connect(downloads, &QPushButton::clicked, dialog, [address] { fireAndForget(openExternalUrl(address)); });
    buttons->addWidget(downloads);
    buttons->addWidget(closeButton(dialog));
    layout->addLayout(buttons);
    dialog->open();
}

// Works on a copy of the sources, so the default filled in here does not stick in the options, and
// an appInfo given there is kept. The default captures the channel itself, not the scope.
void DesktopCommandsScope::openUpdates() {
    DesktopUpdateDialog::Sources sources = m_options.updateSources;
    if (!sources.appInfo) {
        const std::shared_ptr<DesktopChannel> channel = m_channel;
        sources.appInfo = [channel]() {
            return channel->invoke(QStringLiteral("appInfo"));
        };
    }
    auto* dialog = new DesktopUpdateDialog(std::move(sources), pageContext());
    dialog->setObjectName(QStringLiteral("desktopUpdateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// No network means a list that is not empty and holds nothing but None. An empty list counts as
// unknown, not offline: without the isEmpty test, all_of would be true for it. So an empty list
// gives false, None alone gives true, and None beside another kind gives false.
void DesktopCommandsScope::setNetwork(const QList<ConnectionKind>& kinds) {
    m_noInterfaces = !kinds.isEmpty() && std::all_of(kinds.begin(), kinds.end(), [](ConnectionKind kind) {
        return kind == ConnectionKind::None;
    });
    // Told before showOfflineState runs, which asks this object in place of m_noInterfaces when
    // there is one. Should the change also emit offlineChanged, the banner is updated twice with
    // the same result.
    if (m_options.offlineState) {
        m_options.offlineState->setNoNetwork(m_noInterfaces);
    }
    showOfflineState();
}

void DesktopCommandsScope::showOfflineState() {
    m_offline = m_options.offlineState ? m_options.offlineState->isOffline() : m_noInterfaces;
    if (m_offline && !m_offlineBanner) {
        // Made when first needed: most starts never show it, and the first frame need not wait
        // for a hidden label's style.
        m_offlineBanner = new QLabel(
            QStringLiteral("Offline \u00b7 showing loaded data. Reconnect to refresh and save changes."), this);
        m_offlineBanner->setObjectName(QStringLiteral("offlineBanner"));
        m_offlineBanner->setStyleSheet(QStringLiteral(
            "QLabel { background: #92400E; color: #FFFFFF; font-size: 12px; padding: 6px 16px; }"));
        // Index 1 lies between the menu bar at 0 and the status area, so the banner sits under the
        // menu; a widget added ahead of these in the constructor would shift it.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, m_offlineBanner);
    }
    if (m_offlineBanner) {
        m_offlineBanner->setVisible(m_offline);
    }
}

// Holds the connectivity object by a copy of its shared pointer and the scope by a guarded one:
// the object must live until the check returns, while the scope may be gone by then.
QCoro::Task<void> DesktopCommandsScope::startConnectivity() {
    const QPointer<DesktopCommandsScope> self(this);
    const std::shared_ptr<Connectivity> connectivity = m_connectivity;
    // Connected before the first check, so a change that comes during the wait is not missed.
    connect(connectivity.get(), &Connectivity::connectivityChanged, this, &DesktopCommandsScope::setNetwork);
    try {
        const QList<ConnectionKind> kinds = co_await connectivity->checkConnectivity();
        if (self) {
            self->setNetwork(kinds);
        }
    } catch (...) {
        // An unreadable network state leaves the banner as it was.
    }
}

// Takes the nearest text editor at or above the newly focused widget. Focus moving elsewhere, or
// to nothing, keeps the last editor, so using the menu does not lose the field its Edit items act
// on.
void DesktopCommandsScope::rememberEditingFocus(QWidget* now) {
    for (QWidget* widget = now; widget; widget = widget->parentWidget()) {
        if (isTextEditor(widget)) {
            m_editingTarget = widget;
            return;
        }
    }
}

void DesktopCommandsScope::sendEditIntent(const QString& intent) {
    QWidget* target = m_editingTarget;
    if (!target) {
        return;
    }
    // The three editor types share no base class with these operations, so each is tried in turn,
    // and || stops at the first that fits.
    sendTo<QLineEdit>(target, intent) || sendTo<QTextEdit>(target, intent) ||
        sendTo<QPlainTextEdit>(target, intent);
}

} // namespace corvane
