/*
 * Tests the desktop frame around the router's pages: history, menu and keyboard commands, find,
 * help, about, updates, the offline banner and the calls to the host. Frame stacks the layers over
 * fake connectivity and a router on testRoutes(), with a RecordingChannel unless a test brings its
 * own host. Tests act through press() or choose(), then check the location, the recorded calls,
 * the history or the dialog that opened. Much of this finishes in later events, hence the
 * processEvents() and waitFor() calls. Drafts, the configuration and the URL launcher live outside
 * the frame and must be undone by the test that sets them.
 */
#include "app_shell/desktop/desktop_commands_scope.h"
#include "app_shell/desktop/find_on_screen.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/router_view.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/platform/desktop_channel/desktop_channel.h"
#include "core/config/app_config.h"
#include "core/platform/desktop_channel/in_process_desktop_host.h"
#include "core/platform/url_launch/url_launcher.h"
#include "core/sync/background_sync.h"
#include "core/sync/background_sync_scope.h"
#include "core/theme/corvane_snack_bar.h"
#include "core/theme/corvane_theme.h"
#include "shared/training_help/training_lesson.h"
#include "support/platform/recording_url_launcher.h"
#include "support/contrast.h"
#include "support/qstring_printer.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using corvane::testing::RecordingUrlLauncher;
using corvane::testing::waitFor;

namespace {
namespace CORVANE_UNIT_ID {

// The host as a test sees it: every call recorded; "appInfo" answered when an answer is set,
// everything else not implemented.
class RecordingChannel final : public DesktopChannel {
public:
    // The call is recorded before it is answered, so a refused method still shows in calls. The
    // parameters are taken by value because a coroutine may still run after its caller's arguments
    // are gone.
    QCoro::Task<Json> invoke(QString method, Json arguments) override {
        calls.append({method, arguments});
        if (method == QLatin1String("appInfo") && appInfo) {
            Json info = *appInfo; // co_return would move the shared value out
            co_return info;
        }
        // Thrown inside the coroutine, so the exception reaches whoever awaits the task.
        throw DesktopMethodNotImplemented(method);
    }
    QStringList methods() const {
        QStringList names;
        for (const auto& call : calls) {
            names.append(call.first);
        }
        return names;
    }
    // Unset means that the host refuses "appInfo". A null Json is different: it is set, and so
    // counts as an answer, though an empty one.
    std::optional<Json> appInfo;
    // In order of arrival; lastNavigationState() depends on that when it searches from the end.
    QList<QPair<QString, Json>> calls;
};

// The text of the snack bar the window shows now; empty when none.
QString shownSnackBar(QWidget& window) {
    // The frame passes its inner widget to the snack bar function, yet the bar is looked for as a
    // direct child of the window. Dismissed bars can stay in the tree until the event loop deletes
    // them, so hidden ones are passed over.
    for (const QFrame* bar :
         window.findChildren<QFrame*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly)) {
        if (!bar->isHidden()) {
            return bar->findChild<QLabel*>(QStringLiteral("snackBarText"))->text();
        }
    }
    return {};
}

// Hiding works at once and deletion follows in the event loop. The hide is what keeps an old
// message from being read as the answer to the next attempt.
void dismissSnackBars(QWidget& window) {
    for (QFrame* bar : window.findChildren<QFrame*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly)) {
        bar->hide();
        bar->deleteLater();
    }
}

QWidget* textPage(const QString& text, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(text, page));
    return page;
}

// A long page in a scroll area: the label to find sits far below the first screen.
QWidget* findPage(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("findScroll"));
    // Lets the content follow the viewport's width while its layout keeps it taller than the
    // viewport, so the area scrolls vertically.
    area->setWidgetResizable(true);
    // A page stands on the frame's themed ground, as the application's pages do.
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea#findScroll, QWidget#findContent { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    // Made without a parent: setWidget() below hands it to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("findContent"));
    auto* layout = new QVBoxLayout(content);
    // Thirty lines of 60 pixels put the target at least 1800 pixels down, well beyond the
    // 700-pixel window. The thirty after it leave room to scroll the target up to its wanted
    // height.
    const auto filler = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto* line = new QLabel(QStringLiteral("Filler line"), content);
            line->setFixedHeight(60);
            layout->addWidget(line);
        }
    };
    filler(30);
    auto* target = new QLabel(QStringLiteral("Retention <b>schedule</b>"), content);
    // Markup the page composed itself: labels show plain text unless they ask for rich text.
    target->setTextFormat(Qt::RichText);
    target->setObjectName(QStringLiteral("findTarget"));
    layout->addWidget(target);
    // Contains the searched word but is not shown, so find must leave it out.
    auto* hidden = new QLabel(QStringLiteral("Retention hidden"), content);
    hidden->hide();
    layout->addWidget(hidden);
    layout->addWidget(new QLineEdit(QStringLiteral("Retention typed"), content));
    // The ampersand marks the button's access key. Find is expected to list the text without it,
    // as "Retention report".
    layout->addWidget(new QPushButton(QStringLiteral("Retention &report"), content));
    filler(30);
    area->setWidget(content);
    return area;
}

// Each router gets a table of its own, and the page texts name their path so that a test can tell
// which page was built.
std::vector<Route> testRoutes() {
    std::vector<Route> routes;
    for (const char* name : {"a", "b", "c", "settings", "dashboard", "pre-construction", "site"}) {
        const QString path = QStringLiteral("/") + QString::fromLatin1(name);
        // The builder runs when the page is opened, long after this loop, so it holds its own copy
        // of the path.
        routes.push_back({path,
                          [path](const RouteState&, AppRouter&, QWidget* parent) {
                              return textPage(QStringLiteral("Page ") + path, parent);
                          },
                          {}});
    }
    routes.push_back({QStringLiteral("/form"),
                      [](const RouteState&, AppRouter&, QWidget* parent) {
                          auto* page = new QWidget(parent);
                          auto* layout = new QVBoxLayout(page);
                          auto* field = new QLineEdit(QStringLiteral("Site diary"), page);
                          field->setObjectName(QStringLiteral("formField"));
                          layout->addWidget(field);
                          auto* other = new QPushButton(QStringLiteral("Save"), page);
                          other->setObjectName(QStringLiteral("formButton"));
                          layout->addWidget(other);
                          return page;
                      },
                      {}});
    routes.push_back({QStringLiteral("/table"),
                      [](const RouteState&, AppRouter&, QWidget* parent) {
                          auto* table = new QTableWidget(60, 2, parent);
                          table->setObjectName(QStringLiteral("findTable"));
                          for (int row = 0; row < 60; ++row) {
                              table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Row %1").arg(row)));
                          }
                          // Far enough down to be out of sight at first. It is the one cell filled
                          // in the second column, so "bond" has a single match.
                          table->setItem(45, 1, new QTableWidgetItem(QStringLiteral("Retention bond")));
                          return table;
                      },
                      {}});
    routes.push_back({QStringLiteral("/find"),
                      [](const RouteState&, AppRouter&, QWidget* parent) { return findPage(parent); },
                      {}});
    // A page that starts something when its address says so, as the programme builder does.
    Route starting{QStringLiteral("/start"),
                   [](const RouteState& state, AppRouter&, QWidget* parent) {
                       return textPage(QStringLiteral("Started ") + state.query(QStringLiteral("mode")).value_or(QStringLiteral("nothing")),
                                       parent);
                   },
                   {}};
    // Names the query keys that start something. The history leaves them out:
    // "/start?mode=blank&from=dashboard" is kept as "/start?from=dashboard", and reopening that
    // entry starts nothing.
    starting.startKeys = {QStringLiteral("mode")};
    routes.push_back(std::move(starting));
    return routes;
}

// A window as the application builds it: the host's plain window around the dark application,
// background sync around the desktop commands around the router's pages.
struct Frame {
    // Declared, like the router, before the window, so both are still there while the window and
    // its widgets are destroyed.
    std::shared_ptr<RecordingChannel> channel = std::make_shared<RecordingChannel>();
    // Starts at "/a", which is therefore the first history entry in these tests.
    std::shared_ptr<AppRouter> router =
        std::make_shared<AppRouter>(testRoutes(), GlobalRedirect{}, QStringLiteral("/a"));
    QWidget window;
    QWidget* app = new QWidget(&window);
    DesktopCommandsScope* commands = nullptr;
    RouterView* view = nullptr;
    int backgroundPulses = 0;
    int manualPulses = 0;

    explicit Frame(DesktopCommandsScope::Options options = {}) {
        // A test that brings its own host, such as InProcessDesktopHost, keeps it; the frame's own
        // channel then records nothing.
        if (!options.channel) {
            options.channel = channel;
        }
        // Set without a check, so connectivity given in the options is replaced. The offline tests
        // build a bare scope for that reason.
        options.connectivity = std::make_shared<FakeConnectivity>();
        commands = new DesktopCommandsScope(std::move(options), nullptr);
        view = new RouterView(commands);
        commands->setChild(view);
        // The hooks hold this, so a Frame has to stay where it was made. The two counters tell a
        // refused refresh from one that ran.
        BackgroundSyncScope::Hooks hooks;
        hooks.raiseBackgroundPulse = [this] {
            ++backgroundPulses;
        };
        hooks.raiseManualPulse = [this] {
            ++manualPulses;
        };
        hooks.showMessage = [this](const QString& text, std::chrono::milliseconds duration) {
            showCorvaneSnackBar(app, text, duration);
        };
        // Applied to the inner widget and not to the window. A dialog that took its looks from the
        // host's plain window would then fail the test of the dark dialogs.
        CorvaneTheme::apply(app, CorvaneTheme::dark());
        auto* hostLayout = new QVBoxLayout(&window);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->addWidget(app);
        auto* layout = new QVBoxLayout(app);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new BackgroundSyncScope(commands, hooks, app));
        // The view shows the router's pages and the scope follows its locations, so both need the
        // same router. A test that swaps the router has to set it on both again.
        view->setRouter(router);
        commands->setRouter(router);
        window.resize(1000, 700);
        window.show();
        window.activateWindow();
        // Focus, on which keys and the edit commands depend, needs an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
    }

    QString location() const { return router->location(); }
    // Sends the key to the router view, a widget inside the scope, whatever has the focus at the
    // time. The events are processed so that the caller can check the result at once.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, key, modifiers);
        QCoreApplication::processEvents();
    }
    // Triggers the menu's action without opening the menu. An unknown command fails here and ends
    // this helper, not the test.
    void choose(const QString& command) {
        QAction* action = commands->menuAction(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Polls for up to three seconds, as a dialog may open only after the host has answered. The
    // result is null when no dialog of that name and type turned up under the window.
    template <typename Dialog = QDialog> Dialog* dialog(const QString& name) {
        Dialog* found = nullptr;
        waitFor(
            [&] {
                found = window.findChild<Dialog*>(name);
                return found && found->isVisible();
            },
            3000);
        return found;
    }
    // Searches backwards for the newest report. Without one the result is a null Json, which
    // equals none of the expected objects, so a missing call fails the comparison.
    Json lastNavigationState() const {
        for (auto call = channel->calls.crbegin(); call != channel->calls.crend(); ++call) {
            if (call->first == QLatin1String("navigationState")) {
                return call->second;
            }
        }
        return {};
    }
};

// Holds a page's unsaved changes for as long as it lives.
struct HeldDraft {
    // The object's own address is the key, so the destructor removes exactly this entry. The
    // function answers true: there are unsaved changes. Left registered, it would make later tests
    // refuse to leave or refresh.
    HeldDraft() {
        BackgroundSync::protect(this, [] { return true; });
    }
    ~HeldDraft() { BackgroundSync::remove(this); }
};

// Moving back and forward shifts a position in the list and leaves the entries alone: after three
// visits and several moves they are still "/a", "/b", "/c".
TEST(DesktopCommandsScope, backAndForwardRetraceThreeVisitedPages) {
    Frame frame;
    EXPECT_FALSE(frame.commands->menuAction(QStringLiteral("back"))->isEnabled());
    // The host has been told the state of the first page before anything was visited.
    EXPECT_EQ(frame.lastNavigationState(), Json({{"back", false}, {"forward", false}}));
    frame.router->go(QStringLiteral("/b"));
    frame.router->go(QStringLiteral("/c"));
    EXPECT_TRUE(frame.commands->menuAction(QStringLiteral("back"))->isEnabled());
    EXPECT_FALSE(frame.commands->menuAction(QStringLiteral("forward"))->isEnabled());

    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/b"));
    frame.choose(QStringLiteral("back"));
    EXPECT_EQ(frame.location(), QStringLiteral("/a"));
    EXPECT_FALSE(frame.commands->menuAction(QStringLiteral("back"))->isEnabled());
    EXPECT_TRUE(frame.commands->menuAction(QStringLiteral("forward"))->isEnabled());
    EXPECT_EQ(frame.lastNavigationState(), Json({{"back", false}, {"forward", true}}));
    // Nothing further back, from the keyboard either.
    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/a"));

    frame.press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/b"));
    frame.choose(QStringLiteral("forward"));
    EXPECT_EQ(frame.location(), QStringLiteral("/c"));
    // Already at the newest entry, so the key changes nothing.
    frame.press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/c"));
    EXPECT_EQ(frame.commands->history().entries(), QStringList({"/a", "/b", "/c"}));
    EXPECT_EQ(frame.lastNavigationState(), Json({{"back", true}, {"forward", false}}));

    // Back over a pushed page pops it, and the arrival adds no entry.
    frame.router->push(QStringLiteral("/settings"));
    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame.router->stackSize(), 1);
    EXPECT_EQ(frame.location(), QStringLiteral("/c"));
    // The pushed page stays as the entry ahead: the position is back on "/c", the third of four.
    EXPECT_EQ(frame.commands->history().entries(), QStringList({"/a", "/b", "/c", "/settings"}));
}

TEST(DesktopCommandsScope, backAndForwardReopenAPageThatStartedSomethingWithoutStartingItAgain) {
    Frame frame;
    frame.router->go(QStringLiteral("/start?mode=blank&from=dashboard"));
    EXPECT_EQ(frame.location(), QStringLiteral("/start?mode=blank&from=dashboard"));
    frame.router->go(QStringLiteral("/b"));
    // The address shown a moment ago still had its mode; the entry kept for it does not.
    EXPECT_EQ(frame.commands->history().entries(), QStringList({"/a", "/start?from=dashboard", "/b"}));

    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/start?from=dashboard"));
    // The page of the earlier visit can still be waiting for deletion, so the test waits for the
    // label of the reopened one. Without a mode the page's builder falls back to "nothing".
    ASSERT_TRUE(waitFor([&] { return frame.view->findChild<QLabel*>() &&
                                     frame.view->findChild<QLabel*>()->text() == QStringLiteral("Started nothing"); }));
    frame.choose(QStringLiteral("back"));
    frame.choose(QStringLiteral("forward"));
    EXPECT_EQ(frame.location(), QStringLiteral("/start?from=dashboard"));
    frame.choose(QStringLiteral("forward"));
    EXPECT_EQ(frame.location(), QStringLiteral("/b"));
    // The router's own history keeps the same form.
    frame.router->back();
    EXPECT_EQ(frame.location(), QStringLiteral("/start?from=dashboard"));
    // Here the mode is the whole query, so what remains is the bare "/start" without a question
    // mark.
    frame.router->go(QStringLiteral("/start?mode=copy"));
    frame.router->go(QStringLiteral("/c"));
    frame.router->back();
    EXPECT_EQ(frame.location(), QStringLiteral("/start"));
}

// The list runs on across the swap: "/a" and "/b" come from the old router, "/c" is where the new
// one starts, and "/settings" is visited in it.
TEST(DesktopCommandsScope, aNewRouterKeepsTheHistoryAndBackReturnsToItsFirstPage) {
    Frame frame;
    frame.router->go(QStringLiteral("/b"));
    auto signedIn = std::make_shared<AppRouter>(testRoutes(), GlobalRedirect{}, QStringLiteral("/c"));
    frame.view->setRouter(signedIn);
    frame.commands->setRouter(signedIn);
    signedIn->go(QStringLiteral("/settings"));
    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(signedIn->location(), QStringLiteral("/c"));
    // The old router is no longer followed.
    frame.router->go(QStringLiteral("/a"));
    // The old router has just gone to "/a"; a scope still listening to it would have added a fifth
    // entry.
    EXPECT_EQ(frame.commands->history().entries(), QStringList({"/a", "/b", "/c", "/settings"}));
}

// Goes through keys and menu items alike, since both have to meet the same refusal, and checks
// that the page stays and that nothing was passed on.
TEST(DesktopCommandsScope, leavingAndRefreshingAreRefusedWhileAPageHoldsUnsavedChanges) {
    Frame frame;
    frame.router->go(QStringLiteral("/b"));
    HeldDraft draft;
    const QString leave = QStringLiteral("Save or cancel your changes before leaving this screen.");

    // Each entry pairs a name for the failure message with the act itself.
    const struct {
        const char* how;
        std::function<void()> act;
    } leaving[] = {
        {"Alt+Left",
         [&] {
             frame.press(Qt::Key_Left, Qt::AltModifier);
         }},
        {"View > Back",
         [&] {
             frame.choose(QStringLiteral("back"));
         }},
        {"Ctrl+comma",
         [&] {
             frame.press(Qt::Key_Comma, Qt::ControlModifier);
         }},
        {"File > Close window",
         [&] {
             frame.choose(QStringLiteral("close"));
         }},
    };
    for (const auto& attempt : leaving) {
        // Clears the last message, so the text read afterwards can only come from this attempt.
        dismissSnackBars(frame.window);
        attempt.act();
        EXPECT_EQ(shownSnackBar(frame.window), leave) << attempt.how;
        EXPECT_EQ(frame.location(), QStringLiteral("/b")) << attempt.how;
    }
    // The refusal has to come before the host is asked, because a host that received "close" would
    // shut the window.
    EXPECT_FALSE(frame.channel->methods().contains(QStringLiteral("close")));

    const QString refresh = QStringLiteral("Save or cancel your changes before refreshing.");
    for (const char* how : {"F5", "View > Refresh"}) {
        dismissSnackBars(frame.window);
        if (QLatin1String(how) == QLatin1String("F5")) {
            frame.press(Qt::Key_F5);
        } else {
            frame.choose(QStringLiteral("refresh"));
        }
        EXPECT_EQ(shownSnackBar(frame.window), refresh) << how;
    }
    // Two refused attempts, and neither kind of pulse was raised.
    EXPECT_EQ(frame.manualPulses, 0);
    EXPECT_EQ(frame.backgroundPulses, 0);

    // The window commands still go to the host.
    frame.choose(QStringLiteral("minimize"));
    EXPECT_TRUE(frame.channel->methods().contains(QStringLiteral("minimize")));
}

// The counterpart of the refusal above: with no draft held, one manual refresh raises one manual
// and one background pulse.
TEST(DesktopCommandsScope, refreshWithoutDraftsRunsTheManualRefresh) {
    Frame frame;
    frame.choose(QStringLiteral("refresh"));
    EXPECT_EQ(shownSnackBar(frame.window), QStringLiteral("Refreshing data\u2026"));
    EXPECT_EQ(frame.manualPulses, 1);
    EXPECT_EQ(frame.backgroundPulses, 1);
}

// A page change takes the focused field with it, as signing in does: the keys must still work
// before the user clicks anywhere.
TEST(DesktopCommandsScope, theKeysWorkWhenThePageThatHeldFocusIsGone) {
    Frame frame;
    frame.router->go(QStringLiteral("/form"));
    QCoreApplication::processEvents();
    auto* field = frame.window.findChild<QLineEdit*>(QStringLiteral("formField"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    frame.router->go(QStringLiteral("/a"));
    // The old page is deleted by the event loop and not by go() itself, so its field can outlast
    // the navigation for a moment.
    ASSERT_TRUE(waitFor([&] { return frame.window.findChild<QLineEdit*>(QStringLiteral("formField")) == nullptr; }));
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the fault needs a window without a focused widget";

    // Without a focused widget Qt delivers keys to the window itself. They are sent there
    // directly, because press() would aim at the view and miss the case.
    QTest::keyClick(&frame.window, Qt::Key_F5);
    EXPECT_EQ(frame.manualPulses, 1) << "F5";
    QTest::keyClick(&frame.window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/settings")) << "Ctrl+comma";
}

// Pushes the page instead of going to it, so that "/a" stays alive underneath and can prove that
// its text is not searched.
TEST(DesktopCommandsScope, findListsTheShownTextsOfTheCurrentPageOnly) {
    Frame frame;
    frame.router->push(QStringLiteral("/find"));
    frame.press(Qt::Key_F, Qt::ControlModifier);
    auto* dialog = frame.dialog<FindOnScreenDialog>(QStringLiteral("findOnScreenDialog"));
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("findField"));
    auto* count = dialog->findChild<QLabel*>(QStringLiteral("findCount"));
    auto* empty = dialog->findChild<QLabel*>(QStringLiteral("findEmpty"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("findResults"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(count->text(), QStringLiteral("Enter text to find."));
    corvane::testing::saveScreenshot(&frame.window, QStringLiteral("desktop-commands-frame"));
    EXPECT_EQ(empty->text(), QStringLiteral("Matching headings and text will appear here."));

    // Case is ignored but spaces count: " sched" matches inside "Retention schedule", while "sched
    // " does not, as a "u" follows. A query of spaces alone is treated as no query, with the
    // opening hints and not "0 matches". The bold markup of the label is absent from the text
    // listed.
    const struct {
        const char* query;
        QString count;
        QStringList shown;
        QString empty;
    } cases[] = {
        // The hidden label and the typed field text are not on the screen's text.
        {"RETENTION",
         QStringLiteral("2 matches"),
         {QStringLiteral("Retention schedule"), QStringLiteral("Retention report")},
         {}},
        {" sched", QStringLiteral("1 match"), {QStringLiteral("Retention schedule")}, {}},
        {"sched ",
         QStringLiteral("0 matches"),
         {},
         QStringLiteral("No results on this page. Try another word.")},
        // The page below the pushed one is not current.
        {"Page /a",
         QStringLiteral("0 matches"),
         {},
         QStringLiteral("No results on this page. Try another word.")},
        {"zzqx",
         QStringLiteral("0 matches"),
         {},
         QStringLiteral("No results on this page. Try another word.")},
        {"   ",
         QStringLiteral("Enter text to find."),
         {},
         QStringLiteral("Matching headings and text will appear here.")},
    };
    for (const auto& c : cases) {
        // The same dialog serves all the cases, so the last query has to go first.
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(c.query));
        EXPECT_EQ(count->text(), c.count) << c.query;
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) {
            shown.append(list->item(row)->text());
        }
        EXPECT_EQ(shown, c.shown) << c.query;
        // The list and the hint take turns: one is visible exactly when the other is not.
        EXPECT_EQ(list->isVisible(), !c.shown.isEmpty()) << c.query;
        if (c.shown.size() == 2) {
            QCoreApplication::processEvents();
            corvane::testing::saveScreenshot(dialog, QStringLiteral("desktop-find-on-this-screen"));
        }
        EXPECT_EQ(empty->isVisible(), c.shown.isEmpty()) << c.query;
        if (c.shown.isEmpty()) {
            EXPECT_EQ(empty->text(), c.empty) << c.query;
        }
    }
}

// Opens find from the menu, picks the result with a real mouse click and then measures where the
// label has come to rest.
TEST(DesktopCommandsScope, choosingAFoundLabelClosesFindAndScrollsTheLabelIntoView) {
    Frame frame;
    frame.router->go(QStringLiteral("/find"));
    auto* area = frame.window.findChild<QScrollArea*>(QStringLiteral("findScroll"));
    auto* target = frame.window.findChild<QLabel*>(QStringLiteral("findTarget"));
    ASSERT_NE(area, nullptr);
    // The label's top edge in viewport coordinates. A value above the viewport's height means that
    // it lies below the visible part, as it must before the search.
    const auto topInViewport = [&] {
        return target->mapTo(area->viewport(), QPoint(0, 0)).y();
    };
    ASSERT_GT(topInViewport(), area->viewport()->height());

    frame.choose(QStringLiteral("find"));
    // Closing may delete the dialog, and a QPointer then turns null where a plain pointer would
    // dangle. The wait below accepts either a deleted or a hidden dialog.
    QPointer<FindOnScreenDialog> dialog =
        frame.dialog<FindOnScreenDialog>(QStringLiteral("findOnScreenDialog"));
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("findField")), QStringLiteral("schedule"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("findResults"));
    ASSERT_EQ(list->count(), 1);
    // An item view takes mouse events on its viewport, and visualItemRect() is given in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());

    EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }, 3000));
    // The label should stop 35 percent of the way down: in a viewport 600 pixels high that is 210.
    // Two pixels of difference are allowed.
    const int wanted = int(0.35 * area->viewport()->height());
    EXPECT_TRUE(waitFor([&] { return std::abs(topInViewport() - wanted) <= 2; }, 3000))
        << "label top at " << topInViewport() << ", wanted " << wanted;
}

TEST(DesktopCommandsScope, findReachesTableCellsAndScrollsTheChosenOneIntoView) {
    Frame frame;
    frame.router->go(QStringLiteral("/table"));
    auto* table = frame.window.findChild<QTableWidget*>(QStringLiteral("findTable"));
    // Builds the index anew on each call, so it stays usable after the row has been removed and
    // put back.
    const auto cellShown = [&] {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(45, 1)).center());
    };
    ASSERT_FALSE(cellShown());
    // The order matters: the pass that must not scroll needs the table still at the top, and the
    // second pass scrolls it.
    for (bool removeFirst : {true, false}) {
        frame.choose(QStringLiteral("find"));
        QPointer<FindOnScreenDialog> dialog =
            frame.dialog<FindOnScreenDialog>(QStringLiteral("findOnScreenDialog"));
        ASSERT_TRUE(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("findField")), QStringLiteral("bond"));
        ASSERT_EQ(dialog->results().size(), 1);
        if (removeFirst) {
            // Gone before it is chosen: choosing only closes the dialog.
            const QString kept = table->item(45, 1)->text();
            // The former row 46 now stands at index 45. Scrolling to the remembered position would
            // show the wrong cell, so the scroll bar has to stay at 0.
            table->model()->removeRow(45);
            dialog->choose(0);
            EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }, 3000));
            EXPECT_EQ(table->verticalScrollBar()->value(), 0);
            // Puts the searched text back at the same place, so that the second pass finds it
            // again.
            table->insertRow(45);
            table->setItem(45, 1, new QTableWidgetItem(kept));
        } else {
            dialog->choose(0);
            EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }, 3000));
            EXPECT_TRUE(cellShown());
        }
    }
}

// Opening a menu takes the focus from the text field, so the scope has to remember the field. The
// button takes the focus here to stand in for the menu.
TEST(DesktopCommandsScope, editItemsActOnTheTextFieldThatLastHadFocus) {
    Frame frame;
    frame.router->go(QStringLiteral("/form"));
    auto* field = frame.window.findChild<QLineEdit*>(QStringLiteral("formField"));
    field->setFocus();
    // Starts with nothing selected, so a selection found later must come from the command.
    field->deselect();
    QCoreApplication::processEvents();
    // Focus moves on, as it does when the menu opens.
    frame.window.findChild<QPushButton*>(QStringLiteral("formButton"))->setFocus();
    QCoreApplication::processEvents();
    frame.choose(QStringLiteral("selectAll"));
    EXPECT_EQ(field->selectedText(), QStringLiteral("Site diary"));
    // Cuts what "selectAll" has just selected, and the undo that follows depends on this cut.
    frame.choose(QStringLiteral("cut"));
    EXPECT_EQ(field->text(), QString());
    frame.choose(QStringLiteral("undo"));
    EXPECT_EQ(field->text(), QStringLiteral("Site diary"));
}

// About names the version as the update dialog does ("Installed: 1.0.0 \u00b7 Build 96"), without the
// build the host repeats after "+".
TEST(DesktopCommandsScope, aboutShowsTheVersionTheHostReports) {
    // A null channel makes the frame use its RecordingChannel, which refuses "appInfo" while no
    // answer is set. In the third case the "7" after the plus sign is not taken for the build:
    // with no "build" key a dash is shown. A null answer gives the same line as no host.
    const struct {
        const char* name;
        std::shared_ptr<DesktopChannel> channel;
        std::optional<Json> appInfo;
        QString firstLine;
    } cases[] = {
        {"in-process host", std::make_shared<InProcessDesktopHost>(), std::nullopt,
         QStringLiteral("Version 1.0.0 \u00b7 Build 96")},
        {"no host", nullptr, std::nullopt, QStringLiteral("Corvane desktop")},
        {"no build", nullptr, Json({{"version", "2.1.0+7"}}),
         QStringLiteral("Version 2.1.0 \u00b7 Build \u2014")},
        {"empty answer", nullptr, Json(), QStringLiteral("Corvane desktop")},
    };
    for (const auto& c : cases) {
        DesktopCommandsScope::Options options;
        options.channel = c.channel;
        Frame frame(options);
        // Set once the scope exists, so the answer has to be read when About is opened and not at
        // the start.
        frame.channel->appInfo = c.appInfo;
        frame.choose(QStringLiteral("about"));
        QDialog* about = frame.dialog(QStringLiteral("aboutDialog"));
        ASSERT_NE(about, nullptr) << c.name;
        EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(), c.firstLine) << c.name;
        if (c.channel) {
            corvane::testing::saveScreenshot(about, QStringLiteral("desktop-about"));
        }
        EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("aboutOffline")), nullptr) << c.name;
        about->reject();
    }
}

// Takes the opposite direction to the other tests: the host calls the application, and the command
// must open the same dialog as the menu does.
TEST(DesktopCommandsScope, theHostCanRunACommandByItsName) {
    Frame frame;
    frame.channel->appInfo = Json({{"version", "1.0.0+96"}, {"build", "96"}});
    // Not awaited, since the dialog is examined while the call may still be running.
    QCoro::Task<void> call = frame.channel->deliverCall(QStringLiteral("about"));
    QDialog* about = frame.dialog(QStringLiteral("aboutDialog"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text(),
              QStringLiteral("Version 1.0.0 \u00b7 Build 96"));
    about->reject();
}

// A channel holds one handler, and the newer scope's takes the place of the older's. A scope that
// cleared the handler without checking whose it is would cut the newer one off from the host.
TEST(DesktopCommandsScope, aScopeThatGoesLeavesANewerScopesHostCallsInPlace) {
    auto channel = std::make_shared<RecordingChannel>();
    DesktopCommandsScope::Options options;
    options.channel = channel;
    options.connectivity = std::make_shared<FakeConnectivity>();
    auto older = std::make_unique<DesktopCommandsScope>(options, nullptr);
    auto newer = std::make_unique<DesktopCommandsScope>(options, nullptr);
    older.reset();
    EXPECT_TRUE(channel->hasCallHandler());
    newer.reset();
    EXPECT_FALSE(channel->hasCallHandler());
}

TEST(DesktopCommandsScope, helpListsTheLessonsOfTheCurrentPageAndOpensTheirTrainingPage) {
    AppConfig config = appConfig();
    // The configuration and the URL launcher are global, so the old configuration is kept here to
    // be put back at the end.
    const AppConfig saved = config;
    config.trainingUrl = QStringLiteral("https://corvane.test/training");
    setAppConfig(config);
    auto launcher = std::make_shared<RecordingUrlLauncher>();
    setUrlLauncher(launcher);
    {
        // The inner block destroys the frame before the launcher and the configuration are reset.
        Frame frame;
        frame.router->go(QStringLiteral("/settings"));
        frame.press(Qt::Key_F1);
        QDialog* help = frame.dialog(QStringLiteral("helpDialog"));
        ASSERT_NE(help, nullptr);
        QStringList lines;
        for (const QLabel* label : help->findChildren<QLabel*>()) {
            lines.append(label->text());
        }
        // The keys as this platform writes them: no Command key off macOS.
        const auto keys = [](QKeyCombination combination) {
            return QKeySequence(combination).toString(QKeySequence::NativeText);
        };
        EXPECT_EQ(
            lines,
            QStringList({QStringLiteral("Corvane Help"),
                         QStringLiteral("Use the ? button on each screen for its guided training lesson."),
                         QStringLiteral("Refresh: ") + keys(Qt::CTRL | Qt::Key_R) + QStringLiteral(" or F5"),
                         QStringLiteral("Find on this screen: ") + keys(Qt::CTRL | Qt::Key_F),
                         QStringLiteral("Back / Forward: ") + keys(Qt::ALT | Qt::Key_Left) + QStringLiteral(" / ") +
                             keys(Qt::ALT | Qt::Key_Right),
                         QStringLiteral("Settings: ") + keys(Qt::CTRL | Qt::Key_Comma)}));
#ifndef Q_OS_MACOS
        EXPECT_FALSE(lines.join(QString()).contains(QChar(0x2318))) << "no Command key on this platform";
        EXPECT_EQ(lines[2], QStringLiteral("Refresh: Ctrl+R or F5"));
#endif
        const QList<QPushButton*> rows = help->findChildren<QPushButton*>(QStringLiteral("helpLesson"));
        ASSERT_EQ(rows.size(), trainingLessonsForRoute(QStringLiteral("/settings")).size());
        ASSERT_FALSE(rows.isEmpty());
        // The rows follow the order of the lesson list, so the first button belongs to the first
        // lesson.
        EXPECT_EQ(rows.front()->text(), trainingLessonsForRoute(QStringLiteral("/settings")).front().title);
        QTest::mouseClick(rows.front(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return !launcher->opened.isEmpty(); }, 2000));
        // The configured address has no slash at the end; the one that is opened does.
        EXPECT_EQ(launcher->opened, QList<QUrl>({QUrl(QStringLiteral("https://corvane.test/training/"))}));
        EXPECT_TRUE(help->isVisible());

        // From the keyboard: Tab reaches the lesson and Enter opens it, as the click does.
        help->activateWindow();
        QApplication::setActiveWindow(help);
        // The Tab walk starts from the dialog itself. Its twelve steps are a bound, so a lesson
        // that cannot be reached fails the test and does not hang it.
        help->setFocus();
        for (int step = 0; step < 12 && QApplication::focusWidget() != rows.front(); ++step) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : help, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), rows.front()) << "Tab never reached the lesson";
        QTest::keyClick(rows.front(), Qt::Key_Return);
        // The launcher keeps what the click opened, so the Enter key makes it two.
        EXPECT_TRUE(waitFor([&] { return launcher->opened.size() == 2; }, 2000));
        EXPECT_TRUE(help->isVisible()) << "the lesson opens beside the help, which stays";
        help->reject();
    }
    setUrlLauncher(nullptr);
    setAppConfig(saved);
}

// Answers whatever it is asked with one fixed feed, without a network. The feed offers build 96,
// the same build that InProcessDesktopHost reports as installed, so a check ends with nothing to
// update.
class StaticFeed final : public UpdateHttp {
public:
    QCoro::Task<backend::HttpReply> send(backend::HttpRequest) override {
        co_return backend::HttpReply{
            200,
            {{"Content-Type", "application/json"}},
            R"({"schema_version":1,"platforms":{"windows":{"testing":{"published":true,"version":"1.0.0","build":96,"url":"https://corvane.test/setup.exe"}}}})"};
    }
    void close() override {}
};

// Joins two sources in one dialog: the installed version comes from the host and the available one
// from the feed.
TEST(DesktopCommandsScope, checkForUpdatesOpensTheUpdateDialogWithTheInstalledVersionFromTheHost) {
    DesktopCommandsScope::Options options;
    options.channel = std::make_shared<InProcessDesktopHost>();
    // A factory and not a ready service, so every call makes a new service with a feed of its own.
    options.updateSources.makeService = [] {
        return std::make_unique<AppUpdateService>(
            std::make_unique<StaticFeed>(),
            UpdateFeedSettings{QUrl(QStringLiteral("https://corvane.test/app-updates.json")),
                               {QStringLiteral("corvane.test")}});
    };
    Frame frame(options);
    frame.choose(QStringLiteral("updates"));
    auto* dialog = frame.dialog<DesktopUpdateDialog>(QStringLiteral("desktopUpdateDialog"));
    ASSERT_NE(dialog, nullptr);
    // The check runs on after the dialog has opened, and its result text appears only once it has
    // ended.
    ASSERT_TRUE(waitFor([&] { return !dialog->isChecking(); }, 5000));
    QStringList shown;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        // Hidden labels are passed over, so a text that is not on view cannot satisfy the test.
        if (label->isVisible()) {
            shown.append(label->text());
        }
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Installed: 1.0.0 \u00b7 Build 96")))
        << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("You\u2019re using the latest available version")))
        << shown.join(" | ").toStdString();
    dialog->reject();
}

TEST(DesktopCommandsScope, theOfflineBannerShowsOnlyWhileEveryConnectionIsDown) {
    auto connectivity = std::make_shared<FakeConnectivity>();
    // Set before the scope is made, so that its first reading already finds no connection.
    connectivity->setKinds({ConnectionKind::None});
    DesktopCommandsScope::Options offline;
    offline.channel = std::make_shared<RecordingChannel>();
    offline.connectivity = connectivity;
    DesktopCommandsScope scope(offline, nullptr);
    // The first state may arrive after the constructor has returned, so it is waited for. The
    // later changes come by signal and are checked straight away.
    ASSERT_TRUE(waitFor([&] { return scope.isOffline(); }, 2000));
    // Offline needs at least one reported kind and nothing but None among them. None together with
    // Ethernet is online, and so is an empty list.
    const struct {
        QList<ConnectionKind> kinds;
        bool offline;
    } cases[] = {
        {{ConnectionKind::Wifi}, false},
        {{ConnectionKind::None, ConnectionKind::None}, true},
        {{}, false},
        {{ConnectionKind::None, ConnectionKind::Ethernet}, false},
    };
    for (const auto& c : cases) {
        emit connectivity->connectivityChanged(c.kinds);
        EXPECT_EQ(scope.isOffline(), c.offline);
        // The scope is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo() asks whether the banner would appear if the scope did.
        EXPECT_EQ(scope.findChild<QLabel*>(QStringLiteral("offlineBanner"))->isVisibleTo(&scope), c.offline);
    }
}

// Most starts are online: the banner is made only once the computer is offline, in its place
// between the menu bar and the status strips.
TEST(DesktopCommandsScope, theOfflineBannerIsMadeOnlyWhenTheComputerFirstGoesOffline) {
    auto connectivity = std::make_shared<FakeConnectivity>();
    connectivity->setKinds({ConnectionKind::Wifi});
    DesktopCommandsScope::Options online;
    online.channel = std::make_shared<RecordingChannel>();
    online.connectivity = connectivity;
    DesktopCommandsScope scope(online, nullptr);
    scope.resize(1000, 600);
    scope.show();
    // Looked up on each call, because the banner does not exist at first.
    const auto banner = [&scope] { return scope.findChild<QLabel*>(QStringLiteral("offlineBanner")); };
    QApplication::processEvents();
    EXPECT_EQ(banner(), nullptr);

    emit connectivity->connectivityChanged({ConnectionKind::None});
    ASSERT_NE(banner(), nullptr);
    // The banner exists at once, but its place comes from the layout, which runs in later events.
    // Until then its top is still 0.
    ASSERT_TRUE(waitFor([&] { return banner()->isVisible() && banner()->y() > 0; }));
    const QWidget* menuBar = scope.findChild<QWidget*>(QStringLiteral("desktopMenuBar"));
    const QWidget* strips = scope.findChild<QWidget*>(QStringLiteral("desktopStatusArea"));
    // QRect's bottom() is the last row inside the rectangle, so the next widget starts one below:
    // a bar of height 30 at the top has its bottom at 29, and the banner starts at 30.
    EXPECT_EQ(banner()->y(), menuBar->geometry().bottom() + 1);
    EXPECT_LE(banner()->geometry().bottom(), strips->y());

    emit connectivity->connectivityChanged({ConnectionKind::Wifi});
    EXPECT_FALSE(banner()->isVisibleTo(&scope));
}

TEST(DesktopCommandsScope, menuItemsShowTheirKeysAsThisPlatformWritesThem) {
    Frame frame;
    const auto keys = [](const QKeySequence& sequence) { return sequence.toString(QKeySequence::NativeText); };
    // An empty key sequence stands for a command without keys, whose text must then be the label
    // alone.
    const struct {
        const char* command;
        const char* label;
        QKeySequence keys;
    } cases[] = {
        {"settings", "Settings", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"close", "Close window", {}},
        {"undo", "Undo", QKeySequence(QKeySequence::Undo)},
        {"selectAll", "Select all", QKeySequence(QKeySequence::SelectAll)},
        {"back", "Back", QKeySequence(Qt::ALT | Qt::Key_Left)},
        {"forward", "Forward", QKeySequence(Qt::ALT | Qt::Key_Right)},
        {"refresh", "Refresh", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"find", "Find on this screen", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"help", "Corvane Help", QKeySequence(Qt::Key_F1)},
        {"about", "About Corvane", {}},
    };
    for (const auto& c : cases) {
        QAction* action = frame.commands->menuAction(QString::fromLatin1(c.command));
        ASSERT_NE(action, nullptr) << c.command;
        const QString label = QString::fromLatin1(c.label);
        // Qt draws what follows a tab in the menu's shortcut column, so the expected text for
        // settings is the label, a tab and the keys.
        EXPECT_EQ(action->text(), c.keys.isEmpty() ? label : label + QLatin1Char('\t') + keys(c.keys)) << c.command;
    }
#ifndef Q_OS_MACOS
    EXPECT_EQ(frame.commands->menuAction(QStringLiteral("find"))->text(), QStringLiteral("Find on this screen\tCtrl+F"));
#endif
    // The menu shows them and the scope's keys still do the work, once.
    frame.router->go(QStringLiteral("/b"));
    frame.press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(frame.location(), QStringLiteral("/a"));
}

TEST(DesktopCommandsScope, findTakesDownAndEnterFromItsFieldAndMarksWhatItFound) {
    Frame frame;
    frame.router->go(QStringLiteral("/find"));
    frame.press(Qt::Key_F, Qt::ControlModifier);
    QPointer<FindOnScreenDialog> dialog = frame.dialog<FindOnScreenDialog>(QStringLiteral("findOnScreenDialog"));
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("findField"));
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("findResults"));
    QTest::keyClicks(field, QStringLiteral("retention"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0) << "the first match is marked as it appears";
    EXPECT_TRUE(list->currentItem()->isSelected());
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(field->hasFocus()) << "typing stays in the field";
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1) << "the last match stays marked";
    // The mark was on the second row. Up moves it to the first, Down back to the second, and Enter
    // then chooses "Retention report".
    QTest::keyClick(field, Qt::Key_Up);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }, 3000));

    QPushButton* report = nullptr;
    // The button has no object name, so it is found by its raw text, ampersand included.
    for (QPushButton* button : frame.window.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Retention &report")) {
            report = button;
        }
    }
    ASSERT_NE(report, nullptr);
    QWidget* mark = nullptr;
    ASSERT_TRUE(waitFor([&] {
        mark = report->findChild<QWidget*>(QLatin1String(kFindHighlightName));
        return mark && mark->isVisible();
    }, 3000)) << "the found button is marked on the page";
    // The mark is a child of the button, so its geometry is in the button's coordinates and covers
    // it fully when it equals rect().
    EXPECT_EQ(mark->geometry(), report->rect());
    QCoreApplication::processEvents();
    corvane::testing::saveScreenshot(&frame.window, QStringLiteral("desktop-find-marked-result"));
    // Waits for the mark's own lifetime and two seconds more. The test looks for the widget to be
    // gone, not merely hidden.
    EXPECT_TRUE(waitFor([&] { return report->findChild<QWidget*>(QLatin1String(kFindHighlightName)) == nullptr; },
                        kFindHighlightMs + 2000))
        << "the mark goes after a moment";
}

// Checks the dialogs as they are drawn: the theme property and the font show that the theme
// arrived, and the picture shows that it was used.
TEST(DesktopCommandsScope, everyDialogAndSnackBarOfTheFrameIsDarkAndReadableAtEitherWindowSize) {
    DesktopCommandsScope::Options options;
    options.channel = std::make_shared<InProcessDesktopHost>();
    options.updateSources.makeService = [] {
        return std::make_unique<AppUpdateService>(
            std::make_unique<StaticFeed>(),
            UpdateFeedSettings{QUrl(QStringLiteral("https://corvane.test/app-updates.json")),
                               {QStringLiteral("corvane.test")}});
    };
    // Each size gets a new frame, so no dialog or snack bar carries over from the first.
    for (const QSize size : {QSize(1280, 720), QSize(960, 640)}) {
        Frame frame(options);
        frame.window.resize(size);
        frame.router->go(QStringLiteral("/find"));
        QCoreApplication::processEvents();
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        const struct {
            const char* command;
            const char* dialog;
        } cases[] = {{"find", "findOnScreenDialog"}, {"help", "helpDialog"}, {"about", "aboutDialog"}, {"updates", "desktopUpdateDialog"}};
        for (const auto& c : cases) {
            frame.choose(QString::fromLatin1(c.command));
            QDialog* dialog = frame.dialog(QString::fromLatin1(c.dialog));
            ASSERT_NE(dialog, nullptr) << c.dialog;
            // Fills the dialog with results before it is judged, so that the list's texts are
            // checked for readability too. The update dialog likewise waits for its check to end.
            if (auto* find = qobject_cast<FindOnScreenDialog*>(dialog)) {
                QTest::keyClicks(find->findChild<QLineEdit*>(QStringLiteral("findField")), QStringLiteral("Retention"));
            }
            if (auto* updates = qobject_cast<DesktopUpdateDialog*>(dialog)) {
                ASSERT_TRUE(waitFor([&] { return !updates->isChecking(); }, 5000));
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(dialog->property(CorvaneTheme::kBrightnessProperty).toInt(), int(ThemeBrightness::Dark)) << c.dialog;
            EXPECT_EQ(QFontInfo(dialog->font()).family(), CorvaneTheme::fontFamily()) << c.dialog;
            const QImage picture = dialog->grab().toImage();
            // Judges the painted picture, since a dialog can carry the theme's property and still
            // paint another ground.
            EXPECT_EQ(corvane::testing::dominantColour(picture, picture.rect()), QColor(0x20, 0x20, 0x2A)) << c.dialog;
            corvane::testing::saveScreenshotOver(&frame.window, dialog, QStringLiteral("desktop-") + QString::fromLatin1(c.dialog) + suffix);
            EXPECT_EQ(corvane::testing::unreadableTexts(dialog), "") << c.dialog;
            dialog->reject();
            QCoreApplication::processEvents();
        }

        // Leaving with unsaved changes is refused in a snack bar on the window.
        HeldDraft draft;
        // The draft is made after the dialogs, so it cannot affect the commands above. "/find" was
        // reached from "/a", so there is a page to go back to and the refusal has something to
        // refuse.
        frame.choose(QStringLiteral("back"));
        auto* bar = frame.window.findChild<QFrame*>(QStringLiteral("snackBar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(shownSnackBar(frame.window), DesktopCommandsScope::leaveRefusedText());
        const QImage picture = frame.window.grab().toImage();
        // The bar's corner is mapped to the window, because the picture is of the whole window and
        // the colour is wanted from the bar's part alone.
        EXPECT_EQ(corvane::testing::dominantColour(picture, QRect(bar->mapTo(&frame.window, QPoint(0, 0)), bar->size())),
                  QColor(0x20, 0x28, 0x44));
        EXPECT_EQ(corvane::testing::unreadableTexts(bar, QStringLiteral("desktop-snack-bar") + suffix), "");
    }
}

// The View menu leads to the dashboard, the pre-construction page and the site app from any page,
// so the site app has its way back to the desktop.
TEST(DesktopCommandsScope, theViewMenuOpensTheDashboardPreconstructionAndTheSiteApp) {
    Frame frame;
    // The first two entries return at the end, so the site app is entered from two different pages
    // and left for the dashboard twice.
    const struct {
        const char* command;
        const char* label;
        const char* lands;
    } entries[] = {
        {"siteApp", "Site app", "/site"},
        {"dashboard", "Dashboard", "/dashboard"},
        {"preconstruction", "Pre-construction", "/pre-construction"},
        {"siteApp", "Site app", "/site"},
        {"dashboard", "Dashboard", "/dashboard"},
    };
    for (const auto& entry : entries) {
        QAction* action = frame.commands->menuAction(QString::fromLatin1(entry.command));
        ASSERT_NE(action, nullptr) << entry.command;
        EXPECT_EQ(action->text(), QString::fromLatin1(entry.label));
        frame.choose(QString::fromLatin1(entry.command));
        EXPECT_EQ(frame.location(), QString::fromLatin1(entry.lands)) << entry.command;
    }
}

// The recording channel refuses this method by throwing, so the test also shows that sending a
// badge lets no exception out to its caller.
TEST(DesktopChannel, theBadgeCountGoesToTheHostAndItsRefusalIsIgnored) {
    auto channel = std::make_shared<RecordingChannel>();
    sendNotificationBadge(channel, 230);
    QCoreApplication::processEvents();
    ASSERT_EQ(channel->calls.size(), 1);
    EXPECT_EQ(channel->calls.front().first, QStringLiteral("setNotificationBadge"));
    EXPECT_EQ(channel->calls.front().second, Json({{"count", 230}}));
}

// Turns a call with an answer into a task without one. QCoro starts a task at once, so the caller
// can start the command and then wait for its effect on the window instead.
QCoro::Task<void> invokeOn(DesktopChannel& channel, QString method) {
    co_await channel.invoke(std::move(method));
}

TEST(InProcessDesktopHost, windowCommandsActOnTheMainWindow) {
    // The host is never given this window; it has to find it by itself.
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    InProcessDesktopHost host;
    // The steps build on one another, so their order is part of the test. "maximize" and
    // "fullscreen" are toggles: the window is maximised, enters and leaves full screen still
    // maximised, and is then restored before it is minimised and closed.
    const struct {
        const char* method;
        std::function<bool()> holds;
    } steps[] = {
        {"maximize",
         [&] {
             return window.isMaximized();
         }},
        {"fullscreen",
         [&] {
             return window.isFullScreen() && window.isMaximized();
         }},
        // Leaving full screen keeps the maximised state it came from.
        {"fullscreen",
         [&] {
             return !window.isFullScreen() && window.isMaximized();
         }},
        {"maximize",
         [&] {
             return !window.isMaximized();
         }},
        {"minimize",
         [&] {
             return window.isMinimized();
         }},
        {"close",
         [&] {
             return !window.isVisible();
         }},
    };
    for (const auto& step : steps) {
        invokeOn(host, QString::fromLatin1(step.method));
        EXPECT_TRUE(waitFor(step.holds, 2000)) << step.method;
    }
}

TEST(InProcessDesktopHost, answersAsTheDesktopHostDoes) {
    InProcessDesktopHost host;
    Json info;
    // The host and the result are passed as parameters and not captured. Captures live in the
    // lambda object, which is gone after this statement, while a coroutine could still be using
    // them.
    [](InProcessDesktopHost& host, Json& info) -> QCoro::Task<void> {
        info = co_await host.invoke(QStringLiteral("appInfo"));
    }(host, info);
    // Compared without a wait, so the host has to answer before the call returns.
    EXPECT_EQ(info, Json({{"version", "1.0.0+96"}, {"build", "96"}}));
    // Two names that the application does send and one made-up name are refused alike.
    for (const char* method : {"navigationState", "setNotificationBadge", "somethingElse"}) {
        bool refused = false;
        [](InProcessDesktopHost& host, QString method, bool& refused) -> QCoro::Task<void> {
            // The refusal comes out of the co_await, so it has to be caught inside the coroutine;
            // the caller sees just the flag.
            try {
                co_await host.invoke(method);
            } catch (const DesktopMethodNotImplemented&) {
                refused = true;
            }
        }(host, QString::fromLatin1(method), refused);
        EXPECT_TRUE(refused) << method;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
