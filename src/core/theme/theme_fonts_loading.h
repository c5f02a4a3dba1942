#pragma once

#include <QString>

#include <future>

namespace corvane {

// The loading of the theme's faces that CorvaneTheme::prepareFonts() started (not valid before),
// for other work on a worker thread that needs the font database to wait on instead of holding
// up the faces. Read it on the main thread.
std::shared_future<QString> themeFontsBeingLoaded();

} // namespace corvane
