/*
 * Collects named route registration functions during static initialisation and later runs them
 * against one dispatcher. Each entry holds either a dispatcher function or an HTTP-thread
 * function, the other being null, and has to be added before registerAllRouteModules walks the
 * list.
 */
#include "route_module.h"

#include "request_dispatcher.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvane::backend {
namespace {

struct Module {
    const char* name;
    RouteModuleRegister pooled;
    HttpThreadModuleRegister onHttpThread;
};

std::vector<Module>& modules() {
    // A function-local static is built on first use, so a registrar in another .cpp can add to it
    // whatever the initialisation order.
    static std::vector<Module> list;
    return list;
}

} // namespace

void addRouteModule(const char* name, RouteModuleRegister registerRoutes) {
    modules().push_back({name, registerRoutes, nullptr});
}

void addRouteModule(const char* name, HttpThreadModuleRegister registerRoutes) {
    modules().push_back({name, nullptr, registerRoutes});
}

void registerAllRouteModules(RequestDispatcher& routes, ServiceContext& context) {
    // Static initialisation order is arbitrary; sorting by name keeps start-up repeatable.
    auto& list = modules();
    std::sort(list.begin(), list.end(),
              [](const Module& a, const Module& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto& module : list) {
        if (module.pooled) {
            module.pooled(routes, context);
        } else {
            module.onHttpThread(routes.httpServer(), context);
        }
        qInfo().noquote() << "routes:" << module.name;
    }
}

} // namespace corvane::backend
