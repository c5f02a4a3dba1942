/*
 * Indexes the members by member id and by user id, groups the live manager assignments by project
 * into primary and shared, then walks each group until a member with a usable name turns up. The
 * indexes and groups hold pointers into the two argument lists, so they are good only while the
 * call runs; the returned map holds plain strings.
 */
#include "features/master_programme/domain/master_programme_managers.h"

#include <QHash>

namespace corvane::master_programme {

namespace {

struct ProjectManagerAssignments {
    QList<const permissions::ProjectAssignment*> primary;
    QList<const permissions::ProjectAssignment*> shared;
};

} // namespace

QMap<QString, QString> allocatedManagersByProject(const QList<permissions::ProjectAssignment>& assignments,
                                                  const QList<permissions::WorkspaceMember>& members) {
    // When two members share an id, the later one replaces the earlier.
    QHash<QString, const permissions::WorkspaceMember*> byMemberId;
    QHash<QString, const permissions::WorkspaceMember*> byUserId;
    for (const permissions::WorkspaceMember& member : members) {
        if (!member.id.isEmpty()) {
            byMemberId.insert(member.id, &member);
        }
        if (!member.userId.isEmpty()) {
            byUserId.insert(member.userId, &member);
        }
    }

    QMap<QString, ProjectManagerAssignments> byProject;
    for (const permissions::ProjectAssignment& assignment : assignments) {
        if (!assignment.isLive() || !assignment.isManagerAssignment()) {
            continue;
        }
        // Indexing creates the project's entry, so it has to come after the skip above; otherwise
        // projects without a live manager assignment would appear in the result.
        ProjectManagerAssignments& project = byProject[assignment.projectId];
        (assignment.assignmentScope == permissions::ProjectAssignmentScope::PrimaryManager ? project.primary
                                                                                          : project.shared)
            .append(&assignment);
    }

    QMap<QString, QString> managers;
    for (auto project = byProject.cbegin(); project != byProject.cend(); ++project) {
        QString chosen;
        for (const auto* scope : {&project.value().primary, &project.value().shared}) {
            for (const permissions::ProjectAssignment* assignment : *scope) {
                const permissions::WorkspaceMember* member =
                    assignment->memberId ? byMemberId.value(*assignment->memberId) : nullptr;
                // Also reached when a member id is present but matches no member.
                if (!member && assignment->userId) {
                    member = byUserId.value(*assignment->userId);
                }
                const QString name = member ? member->displayName().trimmed() : QString();
                // A blank name does not end the search: with a nameless primary manager and a
                // shared manager "Ann", the project gets "Ann".
                if (!name.isEmpty()) {
                    chosen = name;
                    break;
                }
            }
            if (!chosen.isEmpty()) {
                break;
            }
        }
        managers.insert(project.key(), chosen);
    }
    return managers;
}

} // namespace corvane::master_programme
