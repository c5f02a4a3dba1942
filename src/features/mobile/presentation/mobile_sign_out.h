#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace corvane {
class ProviderContainer;
}

namespace corvane::mobile {

// The site app's "Log out": with writes still queued on this device it asks first ("Stay signed
// in" or a dismissal keeps the user signed in); then signs out and goes to "/login", or shows
// "Could not log out. Please try again." for 4 s. Neither the queue nor the device's project copy
// is cleared: the writes replay after the next sign-in.
QCoro::Task<void> mobileSignOut(QWidget* context, ProviderContainer& container, std::function<void(const QString&)> navigate);

} // namespace corvane::mobile
