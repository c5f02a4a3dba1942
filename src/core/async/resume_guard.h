#pragma once

#include <QObject>
#include <QPointer>

namespace corvane {

// Guards an object a coroutine resumes into after a wait. Unlike QPointer<T>, it never reads the
// object as a T while the object is being taken apart: a child dialog ends its wait inside the
// parent's ~QWidget, when a guard is not yet cleared but the object is no longer a T. The cast
// then finds the base being destroyed and gives null, as for an object already gone.
template <typename T>
class ResumeGuard {
public:
    explicit ResumeGuard(T* object) : m_object(object) {}

    T* data() const { return dynamic_cast<T*>(m_object.data()); }
    T* operator->() const { return data(); }
    T& operator*() const { return *data(); }
    operator T*() const { return data(); }
    explicit operator bool() const { return data() != nullptr; }
    bool isNull() const { return data() == nullptr; }

private:
    QPointer<QObject> m_object;
};

} // namespace corvane
