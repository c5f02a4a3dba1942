/*
 * Edits the links from a row to its predecessors, with one row widget for each candidate and a map
 * from predecessor id to link as the working state. A row reports its new link through a callback,
 * which updates the map at once and then has a fresh row built from it. links() hands out the
 * map's values, so links to ids without a candidate pass through untouched.
 */
#include "features/programme/presentation/planner_dialogs/task_dependencies_dialog.h"

#include "features/programme/presentation/planner_dialogs/dependency_editor_row.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::programme {

namespace {

QWidget* dependenciesContent(const QString& rowName) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* intro = new QLabel(rowName, content);
    intro->setObjectName(QStringLiteral("taskDependenciesRowName"));
    intro->setStyleSheet(QStringLiteral("font-weight: 700;"));
    layout->addWidget(intro);
    auto* rowsLayout = new QVBoxLayout;
    // The constructor finds this layout by its name, because the content is handed to the base
    // class before any member exists.
    rowsLayout->setObjectName(QStringLiteral("taskDependenciesRows"));
    rowsLayout->setSpacing(6);
    layout->addLayout(rowsLayout);
    layout->addStretch(1);
    content->setMinimumWidth(620);
    return content;
}

} // namespace

// The base class is initialised before the members, so the name is read from the request before it
// is moved into m_request.
TaskDependenciesDialog::TaskDependenciesDialog(DependencyEditorRequest request, QWidget* parent)
    : ProgrammeCalendarDialog(QStringLiteral("Task dependencies"), dependenciesContent(request.row.name()),
                              {actionButton(QStringLiteral("Cancel"), QStringLiteral("taskDependenciesCancel"), QStringLiteral("text")),
                               actionButton(QStringLiteral("Save links"), QStringLiteral("taskDependenciesSave"), QStringLiteral("filled"))},
                              parent),
      m_request(std::move(request)),
      m_rowsLayout(content()->findChild<QVBoxLayout*>(QStringLiteral("taskDependenciesRows"))) {
    setObjectName(QStringLiteral("taskDependenciesDialog"));
    for (const TaskDependency& link : m_request.links) {
        // One link per predecessor: of two with the same id, the later replaces the earlier.
        m_links.insert(link.predecessorId, link);
    }
    for (int index = 0; index < m_request.candidates.size(); ++index) {
        // The empty slot has to exist first: showCandidate() reads it, finds no old row and adds
        // the new one at the end.
        m_rows.append(nullptr);
        showCandidate(index);
    }
    connect(findChild<QPushButton*>(QStringLiteral("taskDependenciesCancel")), &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton*>(QStringLiteral("taskDependenciesSave")), &QPushButton::clicked, this, &QDialog::accept);
}

void TaskDependenciesDialog::showCandidate(int index) {
    const DependencyCandidate& candidate = m_request.candidates.at(index);
    const int id = candidate.row.id();
    // Asks contains() first, because value() gives a default-built link for an unknown id, which
    // would look like a real one.
    const std::optional<TaskDependency> link =
        m_links.contains(id) ? std::optional<TaskDependency>(m_links.value(id)) : std::nullopt;
    auto* row = new DependencyEditorRow(candidate.row, link, candidate.closesLoop,
                                        [this, index, id](std::optional<TaskDependency> next) {
                                            if (next) {
                                                m_links.insert(id, *next);
                                            } else {
                                                m_links.remove(id);
                                            }
                                            // The reporting row is still in its own click.
                                            QTimer::singleShot(0, this, [this, index] { showCandidate(index); });
                                        },
                                        content());
    // Replacing keeps the candidate's place in the list. The old row is hidden now, as its
    // deletion waits for the event loop.
    if (DependencyEditorRow* old = m_rows.at(index)) {
        m_rowsLayout->replaceWidget(old, row);
        old->hide();
        old->deleteLater();
    } else {
        m_rowsLayout->addWidget(row);
    }
    row->show();
    m_rows[index] = row;
}

QCoro::Task<std::optional<QList<TaskDependency>>> askTaskDependencies(QWidget* parent, DependencyEditorRequest request) {
    auto* dialog = new TaskDependenciesDialog(std::move(request), parent);
    QCoro::Task<std::optional<QList<TaskDependency>>> asking =
        answerOfDialog<QList<TaskDependency>>(dialog, [](const TaskDependenciesDialog& shown) { return shown.links(); });
    co_return co_await std::move(asking);
}

} // namespace corvane::programme
