#include "qt/run_host.h"

#include "qt/qt_host_window.h"

#include <QApplication>
#include <QLibrary>
#include <QPointer>
#include <QStringList>

#include <system_error>

namespace corvane::host {

namespace {

std::filesystem::path programFolder(const std::vector<std::string>& arguments) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        return self.parent_path();
    }
    return arguments.empty() ? std::filesystem::current_path()
                             : std::filesystem::absolute(arguments.front()).parent_path();
}

// The start-up work that needs no QApplication, before there is one. A library that cannot be
// loaded is reported when the view is made.
void prepareStartup(const std::filesystem::path& library) {
    QLibrary app(QString::fromStdString(library.string()));
    if (auto prepare = reinterpret_cast<void (*)()>(app.resolve("corvane_app_prepare_startup"))) {
        prepare();
    }
}

// A review link given while Corvane runs goes to the window already open: false then, and the
// host ends without a window. A library without the entry takes every launch itself.
bool acceptLaunch(const std::filesystem::path& library, const QStringList& arguments) {
    QLibrary app(QString::fromStdString(library.string()));
    using AcceptLaunch = int (*)(int, const char* const*);
    auto accept = reinterpret_cast<AcceptLaunch>(app.resolve("corvane_app_accept_launch"));
    if (!accept) {
        return true;
    }
    std::vector<std::string> texts;
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    std::vector<const char*> argv;
    for (const std::string& text : texts) {
        argv.push_back(text.c_str());
    }
    argv.push_back(nullptr);
    return accept(int(texts.size()), argv.data()) != 0;
}

} // namespace

int runHost(const std::vector<std::string>& arguments, std::optional<EngineProject> project) {
    if (!project) {
        project = EngineProject::fromDataFolder(
            "data",
            std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()));
    }
    const std::filesystem::path folder = programFolder(arguments);
    const std::filesystem::path library = folder / project->libraryPath;

    std::unique_ptr<QApplication> ownApplication;
    if (!QApplication::instance()) {
        prepareStartup(library);
        static int argc = 1;
        static std::string program = arguments.empty() ? std::string("corvane") : arguments.front();
        static char* argv[] = {program.data(), nullptr};
        ownApplication = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Corvane"));
        QApplication::setOrganizationName(QStringLiteral("Corvane"));
    }
    QStringList launchArguments;
    for (const std::string& argument : arguments) {
        launchArguments << QString::fromStdString(argument);
    }
    if (!acceptLaunch(library, launchArguments)) {
        return 0;
    }

    std::unique_ptr<QtHostWindow> created = QtHostWindow::create(*project, folder);
    if (!created) {
        return 1;
    }
    // Closing the window deletes it, and its destruction ends the loop.
    created->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QtHostWindow> window = created.release();
    QApplication::exec();
    delete window.data();
    return 0;
}

} // namespace corvane::host
