#pragma once

#include "request_pool.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>

#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvane::backend {

namespace dispatch_detail {

// The parameter list of a handler (lambda, functor or function pointer).
template <typename R, typename... A>
struct Parameters {
    using Return = R;
    using List = std::tuple<A...>;
};
template <typename T>
struct Signature : Signature<decltype(&T::operator())> {};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> : Parameters<R, A...> {};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> : Parameters<R, A...> {};
template <typename R, typename... A>
struct Signature<R (*)(A...)> : Parameters<R, A...> {};

// (captures..., const QHttpServerRequest&) → the captures as plain values; otherwise not pooled.
template <typename List>
struct RequestHandler {
    static constexpr bool pooled = false;
};
template <typename... A>
struct RequestHandler<std::tuple<A...>> {
    static constexpr std::size_t count = sizeof...(A);
    template <std::size_t... I>
    static auto captures(std::index_sequence<I...>) -> std::tuple<std::decay_t<std::tuple_element_t<I, std::tuple<A...>>>...>;
    static constexpr bool pooled = [] {
        if constexpr (count == 0) {
            return false;
        } else {
            return std::is_same_v<std::tuple_element_t<count - 1, std::tuple<A...>>, const QHttpServerRequest&>;
        }
    }();
    using Captures = decltype(captures(std::make_index_sequence<(count > 0 ? count - 1 : 0)>{}));
};

} // namespace dispatch_detail

// The routes of the service. route() takes what QHttpServer::route takes. A handler of the form
// (captures..., const QHttpServerRequest&) → QHttpServerResponse runs on a worker of the pool:
// the HTTP thread only reads requests, hands them over and writes the answers, so a long query
// never holds up sign-in or health. Any other handler form runs on the HTTP thread, as
// QHttpServer runs it. Handlers on workers run concurrently: what they share must be read-only
// or locked, and each reaches the database through ServiceContext::database() (its thread's own
// connection).
//
// Requests with a body over kBulkBodyBytes (uploads, bulk writes, and whatever someone sends to
// tie the service up) run on a second, smaller pool of bulk workers, so however many of them
// arrive at once the workers of everyday requests stay free.
class RequestDispatcher {
public:
    static constexpr qsizetype kBulkBodyBytes = 256 * 1024;

    // `workers` everyday workers and half as many bulk workers: at least one, at most one fewer
    // than the machine's cores.
    RequestDispatcher(QHttpServer& server, int workers);

    // Whose a request is, for the pools' per-owner shares (see RequestPool); empty: nobody's.
    // Runs on the HTTP thread, so it must be quick and touch nothing the workers change.
    using RequestOwner = std::function<std::string(const QHttpServerRequest&)>;
    void setRequestOwner(RequestOwner owner) { m_owner = std::move(owner); }

    QHttpServer& httpServer() { return m_server; }
    int workers() const { return m_pool.size(); }
    int bulkWorkers() const { return m_bulkPool.size(); }

    template <typename... Args>
    bool route(Args&&... args) {
        constexpr std::size_t last = sizeof...(Args) - 1;
        using Handler = std::decay_t<std::tuple_element_t<last, std::tuple<Args...>>>;
        using Form = dispatch_detail::RequestHandler<typename dispatch_detail::Signature<Handler>::List>;
        if constexpr (Form::pooled) {
            auto all = std::forward_as_tuple(std::forward<Args>(args)...);
            return [&]<std::size_t... I>(std::index_sequence<I...>) {
                return m_server.route(std::get<I>(all)...,
                                      pooled(Handler(std::get<last>(all)), static_cast<typename Form::Captures*>(nullptr)));
            }(std::make_index_sequence<last>{});
        } else {
            return m_server.route(std::forward<Args>(args)...);
        }
    }

private:
    using Work = std::function<QHttpServerResponse(const QHttpServerRequest&)>;

    template <typename Handler, typename... Captures>
    auto pooled(Handler handler, std::tuple<Captures...>*) {
        return [this, handler = std::move(handler)](Captures... captures, const QHttpServerRequest& request,
                                                    QHttpServerResponder&& responder) {
            Work work = [handler, captures...](const QHttpServerRequest& request) {
                return QHttpServerResponse(handler(captures..., request));
            };
            dispatch(request, std::move(responder), std::move(work));
        };
    }

    void dispatch(const QHttpServerRequest& request, QHttpServerResponder&& responder, Work work);

    QHttpServer& m_server;
    RequestPool m_pool;
    RequestPool m_bulkPool;
    RequestOwner m_owner;
};

} // namespace corvane::backend
