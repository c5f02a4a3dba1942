#pragma once

class QHttpServer;

namespace corvane::backend {

class ServiceContext;

using RouteModuleRegister = void (*)(QHttpServer& server, ServiceContext& context);

// Route modules register themselves from their own .cpp with CORVANE_BACKEND_ROUTE_MODULE, so a
// new surface (auth, storage, functions, realtime) is a new file and nothing else. The
// executable links this library whole, which keeps the registrars.
void addRouteModule(const char* name, RouteModuleRegister registerRoutes);
void registerAllRouteModules(QHttpServer& server, ServiceContext& context);

struct RouteModuleRegistrar {
    RouteModuleRegistrar(const char* name, RouteModuleRegister registerRoutes) {
        addRouteModule(name, registerRoutes);
    }
};

} // namespace corvane::backend

#define CORVANE_BACKEND_ROUTE_MODULE(name, function) \
    static const ::corvane::backend::RouteModuleRegistrar corvaneRouteModule_##name(#name, function)
