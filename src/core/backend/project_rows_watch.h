#pragma once

#include "core/json/json.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace corvane::backend {

class SupabaseClient;

// What a ProjectRowsWatch reads: the rows of `table` whose project_id is `projectId`.
struct ProjectRowsSource {
    QString table;
    QString projectId;
    QString columns = QStringLiteral("*");
    // Reported when the live stream cannot be joined and the service gave no reason.
    QString joinFailureText;
};

// A live view of one project's rows of a table. The rows are read once the stream is joined (again
// after a dropped connection) and after every change of them; changes that arrive during a read
// ask for one more read afterwards, so the last emission always follows the last change.
// Destroying the watch ends it; no listener runs afterwards.
class ProjectRowsWatch {
public:
    // Turns one read's rows into the emission it brings. It runs only while the watch is open; a
    // throw counts as a failed read. The emission runs after it, outside the failure handling.
    using Reader = std::function<std::function<void()>(const Json& rows)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    ProjectRowsWatch(SupabaseClient& client, ProjectRowsSource source, Reader reader, ErrorListener onError);
    ~ProjectRowsWatch();
    ProjectRowsWatch(const ProjectRowsWatch&) = delete;
    ProjectRowsWatch& operator=(const ProjectRowsWatch&) = delete;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace corvane::backend
