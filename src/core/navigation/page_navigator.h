#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <functional>

class QWidget;

namespace corvane {

// The page stack of one window, as pages and shared widgets see it: they move through it and ask
// where it stands, without knowing the route table. The app shell's router implements it and
// hands it to the pages it builds. A QObject, so a widget can hold it in a QPointer: a change of
// user replaces the router while its pages may still run.
class PageNavigator : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~PageNavigator() override;

    // Replaces the page stack with `location`'s page ("/projects/p1/actions").
    virtual void go(const QString& location, std::any extra = {}) = 0;
    // Closes the top page; false when it is the only one.
    virtual bool pop() = 0;
    virtual bool canPop() const = 0;
    // The address of the page on top: the path, then "?" and the encoded query when there is one.
    virtual QString location() const = 0;

    // Builds a page that no address names, under `parent`.
    using PageBuilder = std::function<QWidget*(QWidget* parent)>;
    // Open a page above the current one and finish once it has left the stack again: popped, or
    // gone with a replaced stack (or with the navigator). Navigators that cannot stack pages
    // fail with std::logic_error.
    virtual QCoro::Task<void> pushAndWait(QString location, std::any extra = {});
    virtual QCoro::Task<void> pushPageAndWait(PageBuilder build);
};

} // namespace corvane
