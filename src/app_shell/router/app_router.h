#pragma once

#include "app_shell/router/route_state.h"
#include "core/async/completion.h"
#include "core/navigation/page_navigator.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace corvane {

class AppRouter;
class ProviderContainer;

// One entry of the flat route table: a pattern ("/projects/:id/actions") and either a page
// builder or a redirect. Routes that name one `pageIdentity` share one page: going from one to
// another keeps the page shown and hands it the new state through `update` (history as usual).
struct Route {
    using Builder = std::function<QWidget*(const RouteState&, AppRouter&, QWidget* parent)>;
    using Redirect = std::function<QString(const RouteState&)>;
    using Update = std::function<void(QWidget* page, const RouteState&)>;

    QString pattern;
    Builder builder;
    Redirect redirect;
    QString pageIdentity;
    Update update;
    // Query keys that start something on arrival ("mode=blank" makes a new programme). The
    // history keeps the address without them: back and forward reopen the page, never redo it.
    QStringList startKeys;
};

// Runs before every route; a new location, or none for no change.
using GlobalRedirect = std::function<std::optional<QString>(const RouteState&)>;

// The router of one application: a flat route table matched in order, a global redirect, a page
// stack and back/forward history. It starts at `initialLocation` ("/"). Pages see it as their
// PageNavigator.
class AppRouter : public PageNavigator {
    Q_OBJECT

public:
    AppRouter(std::vector<Route> routes, GlobalRedirect redirect, QString initialLocation = QStringLiteral("/"),
              QObject* parent = nullptr);
    // Pages still waited on finish here.
    ~AppRouter() override;

    // Replaces the page stack with `location`'s page (after redirects) and records it in history.
    void go(const QString& location, std::any extra = {}) override;
    // Opens `location`'s page above the current one.
    void push(const QString& location, std::any extra = {});
    QCoro::Task<void> pushAndWait(QString location, std::any extra = {}) override;
    // The built page stands above the current one at the same address; it is not in the history.
    void pushPage(PageBuilder build);
    QCoro::Task<void> pushPageAndWait(PageBuilder build) override;
    // Closes the top page; false when it is the only one.
    bool pop() override;
    bool canPop() const override { return m_stack.size() > 1; }

    bool canGoBack() const { return m_historyIndex > 0; }
    bool canGoForward() const { return m_historyIndex + 1 < int(m_history.size()); }
    void back();
    void forward();

    // The state of the page on top.
    const RouteState& current() const { return m_stack.back().state; }
    QString location() const override { return current().location(); }
    // The current address as the history keeps it: without its route's start keys.
    QString historyLocation() const;
    const std::vector<RouteState> stack() const;
    // Why the current location shows the error page; empty when it shows a route's page.
    QString errorText() const { return m_stack.back().error; }

    // Builds the page for the top of the stack (the error page when no route matched).
    QWidget* buildPage(int stackIndex, QWidget* parent);
    // Hands `page`, built for the entry at `stackIndex`, that entry's state (pages kept across
    // routes of one identity).
    void updatePage(int stackIndex, QWidget* page);
    int stackSize() const { return int(m_stack.size()); }

    // Resolves `location` through the redirects to a state, without moving.
    RouteState resolve(const QString& location, std::any extra, QString* error) const;

    // The provider container the pages read their data from; set by whoever builds the router
    // for an application. Throws std::logic_error when none was set.
    void setContainer(ProviderContainer* container) { m_container = container; }
    ProviderContainer& container() const;

signals:
    // The stack changed: `pushed` when one page was added on top, `popped` when the top one went,
    // neither when the whole stack was replaced.
    void stackReplaced();
    // The stack was replaced by one entry that keeps the page on top (one page identity): the
    // pages below go, the top one takes the new state.
    void topPageKept();
    void pagePushed();
    void pagePopped();
    void locationChanged(const QString& location);

private:
    struct Entry {
        RouteState state;
        QString error;
        // Set for a page pushed ready-built: it builds the page instead of the route.
        PageBuilder page;
        quint64 serial = 0;
    };
    struct HistoryEntry {
        QString location;
        std::any extra;
    };

    const Route* match(const QUrl& uri, RouteState& state) const;
    const Route* routeOf(const Entry& entry) const;
    // go/back/forward: the stack becomes `entry` alone.
    void replaceStack(Entry entry);
    Entry entryFor(const QString& location, std::any extra);
    void record(const RouteState& state);
    QString historyLocationOf(const RouteState& state) const;
    // Finishes the waits of pages no longer on the stack.
    void releaseLeftPages();

    std::vector<Route> m_routes;
    GlobalRedirect m_redirect;
    std::vector<Entry> m_stack;
    std::vector<HistoryEntry> m_history;
    int m_historyIndex = -1;
    ProviderContainer* m_container = nullptr;
    quint64 m_nextSerial = 1;
    std::map<quint64, Completion<void>> m_waits;
};

} // namespace corvane
