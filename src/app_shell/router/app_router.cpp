/*
 * Keeps the stack of open pages and a separate back and forward history of addresses. An address
 * passes through resolve, which follows redirects and matches a route, and becomes a stack entry
 * with a serial number of its own. go, back and forward replace the whole stack, while push and
 * pushPage add to it. Signals tell listeners what changed, and only after them are the coroutines
 * released that waited for a page no longer on the stack.
 */
#include "app_shell/router/app_router.h"

#include <QLabel>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace corvane {

namespace {

constexpr int kRedirectLimit = 10;

// "/projects/7" gives "projects" and "7", and "/" gives an empty list. A trailing slash counts:
// "/projects/" gives "projects" and an empty segment, so it does not match a pattern of one
// segment.
QStringList segmentsOf(const QString& path) {
    QString trimmed = path;
    if (trimmed.startsWith(QLatin1Char('/'))) {
        trimmed.remove(0, 1);
    }
    return trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char('/'));
}

} // namespace

AppRouter::AppRouter(std::vector<Route> routes, GlobalRedirect redirect, QString initialLocation, QObject* parent)
    : PageNavigator(parent), m_routes(std::move(routes)), m_redirect(std::move(redirect)) {
    // The first address goes through the redirects like any other. The stack must hold an entry
    // from here on, since m_stack.back() is read without a check for empty.
    m_stack.push_back(entryFor(initialLocation, {}));
    record(m_stack.back().state);
}

AppRouter::~AppRouter() {
    // Settles every remaining wait so that no coroutine stays suspended after the router. The
    // waits are moved to a local map first, so the loop does not walk a member that a resumed
    // waiter could change.
    std::map<quint64, Completion<void>> waits;
    waits.swap(m_waits);
    for (auto& [serial, left] : waits) {
        left.setValue();
    }
}

ProviderContainer& AppRouter::container() const {
    if (!m_container) {
        throw std::logic_error("AppRouter: no provider container was set");
    }
    return *m_container;
}

const Route* AppRouter::match(const QUrl& uri, RouteState& state) const {
    const QStringList actual = segmentsOf(uri.path(QUrl::FullyDecoded));
    // The first match in table order wins, so a literal pattern such as "/projects/new" must stand
    // before "/projects/:id" to be reached.
    for (const Route& route : m_routes) {
        const QStringList wanted = segmentsOf(route.pattern);
        if (wanted.size() != actual.size()) {
            continue;
        }
        QMap<QString, QString> parameters;
        bool matches = true;
        for (int i = 0; i < wanted.size() && matches; ++i) {
            if (wanted[i].startsWith(QLatin1Char(':'))) {
                // An empty segment never fills a parameter: "/projects/" does not match
                // "/projects/:id".
                matches = !actual[i].isEmpty();
                parameters.insert(wanted[i].mid(1), actual[i]);
            } else {
                matches = wanted[i] == actual[i];
            }
        }
        if (matches) {
            state.pattern = route.pattern;
            state.pathParameters = parameters;
            state.matchedLocation = uri.path(QUrl::FullyDecoded);
            return &route;
        }
    }
    // Clears what an earlier hop may have filled in, so an unmatched address does not carry the
    // pattern or parameters of the address that redirected to it.
    state.pattern.clear();
    state.pathParameters.clear();
    state.matchedLocation.clear();
    return nullptr;
}

RouteState AppRouter::resolve(const QString& location, std::any extra, QString* error) const {
    RouteState state;
    state.extra = std::move(extra);
    QString next = location;
    // Up to ten redirects are followed; an eleventh ends the loop with the error below. The extra
    // value travels unchanged through all hops.
    for (int hop = 0; hop <= kRedirectLimit; ++hop) {
        state.uri = locationUrl(next);
        const Route* route = match(state.uri, state);
        // The global redirect is asked before the route's own and even when no route matched, so
        // it sees unknown addresses too. A target equal to the current address counts as settled,
        // not as another hop.
        if (m_redirect) {
            if (auto target = m_redirect(state); target && *target != state.location()) {
                next = *target;
                continue;
            }
        }
        if (route && route->redirect) {
            const QString target = route->redirect(state);
            if (target != state.location()) {
                next = target;
                continue;
            }
        }
        if (error) {
            *error = route ? QString() : QStringLiteral("Page not found: ") + state.location();
        }
        return state;
    }
    if (error) {
        *error = QStringLiteral("Too many redirects from ") + location;
    }
    return state;
}

AppRouter::Entry AppRouter::entryFor(const QString& location, std::any extra) {
    Entry entry;
    entry.state = resolve(location, std::move(extra), &entry.error);
    entry.serial = m_nextSerial++;
    return entry;
}

void AppRouter::record(const RouteState& state) {
    // A new address drops whatever lay ahead. With five entries and the index at 2, three are
    // kept, the new one is added and the index becomes 3.
    m_history.resize(std::size_t(m_historyIndex + 1));
    m_history.push_back({historyLocationOf(state), state.extra});
    m_historyIndex = int(m_history.size()) - 1;
}

QString AppRouter::historyLocationOf(const RouteState& state) const {
    const auto route = std::find_if(m_routes.begin(), m_routes.end(),
                                    [&state](const Route& candidate) { return candidate.pattern == state.pattern; });
    if (route == m_routes.end() || route->startKeys.isEmpty() || !state.uri.hasQuery()) {
        return state.location();
    }
    QUrlQuery query(state.uri.query(QUrl::FullyEncoded));
    // Start keys serve only the first opening. If "tab" is one, "/p?tab=2&x=1" is remembered as
    // "/p?x=1", so going back does not apply it again.
    for (const QString& key : route->startKeys) {
        query.removeAllQueryItems(key);
    }
    RouteState kept = state;
    kept.uri.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    return kept.location();
}

QString AppRouter::historyLocation() const {
    return historyLocationOf(current());
}

const Route* AppRouter::routeOf(const Entry& entry) const {
    // Pushed builder pages and error pages have no route to compare, so replaceStack never treats
    // them as the same page.
    if (entry.page || !entry.error.isEmpty()) {
        return nullptr;
    }
    for (const Route& route : m_routes) {
        if (route.pattern == entry.state.pattern && route.builder) {
            return &route;
        }
    }
    return nullptr;
}

void AppRouter::replaceStack(Entry entry) {
    const Route* shown = routeOf(m_stack.back());
    const Route* next = routeOf(entry);
    // Two addresses share a page when their routes have the same non-empty pageIdentity. Only the
    // top page is compared, and the serial has to be copied before the stack is cleared.
    const bool keep = shown && next && !shown->pageIdentity.isEmpty() && shown->pageIdentity == next->pageIdentity;
    if (keep) {
        // Whoever waits on the shown page still waits on it.
        entry.serial = m_stack.back().serial;
    }
    m_stack.clear();
    m_stack.push_back(std::move(entry));
    if (keep) {
        emit topPageKept();
    } else {
        emit stackReplaced();
    }
    emit locationChanged(location());
    releaseLeftPages();
}

void AppRouter::go(const QString& location, std::any extra) {
    Entry entry = entryFor(location, std::move(extra));
    record(entry.state);
    replaceStack(std::move(entry));
}

void AppRouter::push(const QString& location, std::any extra) {
    m_stack.push_back(entryFor(location, std::move(extra)));
    record(m_stack.back().state);
    emit pagePushed();
    emit locationChanged(this->location());
}

QCoro::Task<void> AppRouter::pushAndWait(QString location, std::any extra) {
    push(location, std::move(extra));
    Completion<void> left;
    m_waits.emplace(m_stack.back().serial, left);
    // Only the completion after this point: the router may be gone when it settles.
    co_await left;
}

void AppRouter::pushPage(PageBuilder build) {
    Entry entry;
    // Borrows the address state of the page beneath. No history entry is recorded and
    // locationChanged is not emitted, so back and forward know nothing of this page.
    entry.state = m_stack.back().state;
    entry.error.clear();
    entry.page = std::move(build);
    entry.serial = m_nextSerial++;
    m_stack.push_back(std::move(entry));
    emit pagePushed();
}

QCoro::Task<void> AppRouter::pushPageAndWait(PageBuilder build) {
    pushPage(std::move(build));
    Completion<void> left;
    // The serial ties the wait to this one entry, so it ends however the page leaves: by pop, by a
    // replaced stack or with the router.
    m_waits.emplace(m_stack.back().serial, left);
    co_await left;
}

void AppRouter::releaseLeftPages() {
    // Finished waits are taken out of m_waits before any is settled. A resumed coroutine may
    // navigate and enter this method again, which would otherwise upset the iteration or settle a
    // wait twice.
    std::vector<Completion<void>> finished;
    for (auto wait = m_waits.begin(); wait != m_waits.end();) {
        const quint64 serial = wait->first;
        const bool onStack = std::any_of(m_stack.begin(), m_stack.end(), [serial](const Entry& entry) { return entry.serial == serial; });
        if (onStack) {
            ++wait;
        } else {
            finished.push_back(wait->second);
            wait = m_waits.erase(wait);
        }
    }
    // Resumed waiters may move the stack again.
    for (const Completion<void>& left : finished) {
        left.setValue();
    }
}

bool AppRouter::pop() {
    if (!canPop()) {
        return false;
    }
    m_stack.pop_back();
    emit pagePopped();
    emit locationChanged(location());
    releaseLeftPages();
    return true;
}

void AppRouter::back() {
    if (!canGoBack()) {
        return;
    }
    --m_historyIndex;
    const HistoryEntry& entry = m_history[std::size_t(m_historyIndex)];
    // The remembered address is resolved afresh, so redirects judge it by the session as it is
    // now. Only the index moves; nothing is recorded, and pages that were stacked beneath are not
    // restored.
    replaceStack(entryFor(entry.location, entry.extra));
}

void AppRouter::forward() {
    if (!canGoForward()) {
        return;
    }
    ++m_historyIndex;
    const HistoryEntry& entry = m_history[std::size_t(m_historyIndex)];
    replaceStack(entryFor(entry.location, entry.extra));
}

const std::vector<RouteState> AppRouter::stack() const {
    std::vector<RouteState> states;
    for (const Entry& entry : m_stack) {
        states.push_back(entry.state);
    }
    return states;
}

void AppRouter::updatePage(int stackIndex, QWidget* page) {
    const Entry& entry = m_stack.at(std::size_t(stackIndex));
    const Route* route = routeOf(entry);
    if (page && route && route->update) {
        route->update(page, entry.state);
    }
}

QWidget* AppRouter::buildPage(int stackIndex, QWidget* parent) {
    const Entry& entry = m_stack.at(std::size_t(stackIndex));
    // A pushed page's own builder comes first, because its borrowed state would otherwise match
    // the route of the page beneath.
    if (entry.page) {
        return entry.page(parent);
    }
    RouteState state = entry.state;
    // A route that matches but has no builder falls through to the error page, with the text made
    // there as entry.error is empty.
    if (entry.error.isEmpty()) {
        for (const Route& route : m_routes) {
            if (route.pattern == state.pattern && route.builder) {
                return route.builder(state, *this, parent);
            }
        }
    }
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("routerErrorPage"));
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(entry.error.isEmpty() ? QStringLiteral("Page not found: ") + state.location() : entry.error, page);
    text->setObjectName(QStringLiteral("routerErrorText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return page;
}

} // namespace corvane
