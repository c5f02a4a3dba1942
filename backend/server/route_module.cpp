#include "route_module.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <vector>

namespace corvane::backend {
namespace {

struct Module {
    const char* name;
    RouteModuleRegister registerRoutes;
};

std::vector<Module>& modules() {
    static std::vector<Module> list;
    return list;
}

} // namespace

void addRouteModule(const char* name, RouteModuleRegister registerRoutes) {
    modules().push_back({name, registerRoutes});
}

void registerAllRouteModules(QHttpServer& server, ServiceContext& context) {
    // Static initialisation order is arbitrary; sorting by name keeps start-up repeatable.
    auto& list = modules();
    std::sort(list.begin(), list.end(),
              [](const Module& a, const Module& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto& module : list) {
        module.registerRoutes(server, context);
        qInfo().noquote() << "routes:" << module.name;
    }
}

} // namespace corvane::backend
