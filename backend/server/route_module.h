#pragma once

class QHttpServer;

namespace corvane::backend {

class RequestDispatcher;
class ServiceContext;

// A module registers its routes on the dispatcher (their handlers run on the worker pool) or, when
// it needs the HTTP thread itself (sockets, upgrades), on the QHttpServer.
using RouteModuleRegister = void (*)(RequestDispatcher& routes, ServiceContext& context);
using HttpThreadModuleRegister = void (*)(QHttpServer& server, ServiceContext& context);

// Route modules register themselves from their own .cpp with CORVANE_BACKEND_ROUTE_MODULE, so a
// new surface (auth, storage, functions, realtime) is a new file and nothing else. The
// executable links this library whole, which keeps the registrars.
void addRouteModule(const char* name, RouteModuleRegister registerRoutes);
void addRouteModule(const char* name, HttpThreadModuleRegister registerRoutes);
void registerAllRouteModules(RequestDispatcher& routes, ServiceContext& context);

struct RouteModuleRegistrar {
    RouteModuleRegistrar(const char* name, RouteModuleRegister registerRoutes) {
        addRouteModule(name, registerRoutes);
    }
    RouteModuleRegistrar(const char* name, HttpThreadModuleRegister registerRoutes) {
        addRouteModule(name, registerRoutes);
    }
};

} // namespace corvane::backend

#define CORVANE_BACKEND_ROUTE_MODULE(name, function) \
    static const ::corvane::backend::RouteModuleRegistrar corvaneRouteModule_##name(#name, function)
