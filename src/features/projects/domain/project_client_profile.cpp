/*
 * Builds the list of known clients by grouping projects on a normalised client name. Projects are
 * visited newest first, so the first one met for a key supplies the displayed name and the
 * details, and older ones only fill gaps. The finished list is then put in name order.
 */
#include "features/projects/domain/project_client_profile.h"

#include <algorithm>

namespace corvane::projects {
namespace {

// Turns blank text into nullopt, so that firstText can treat blank and missing details alike.
std::optional<QString> trimmedOrAbsent(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const QString value = text->trimmed();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

std::optional<QString> firstText(const std::optional<QString>& own, const std::optional<QString>& other) {
    if (const std::optional<QString> kept = trimmedOrAbsent(own)) {
        return kept;
    }
    return trimmedOrAbsent(other);
}

} // namespace

// Accented and other non-ASCII letters are dropped, not converted: "Café 21" gives "caf21". A name
// with no usable character gives an empty key, which callers take as no name.
QString normaliseProjectClientName(const QString& name) {
    QString key;
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            key.append(c);
        }
    }
    return key;
}

ProjectClientProfile ProjectClientProfile::fillMissingFrom(const Project& project) const {
    ProjectClientProfile filled = *this;
    filled.contactName = firstText(contactName, project.clientContactName);
    filled.phone = firstText(phone, project.clientPhone);
    filled.email = firstText(email, project.clientEmail);
    filled.address = firstText(address, project.clientAddress);
    return filled;
}

QList<ProjectClientProfile> ProjectClientProfile::fromProjects(const QList<Project>& projects) {
    QList<Project> newestFirst = projects;
    // A project without a creation time counts as 0, the epoch, and so sorts after every project
    // created later than that.
    const auto createdMicros = [](const Project& p) { return p.createdAt ? p.createdAt->microsecondsSinceEpoch() : 0; };
    // The stable sort keeps the given order for equal times, which settles whose spelling and
    // details win.
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](const Project& a, const Project& b) { return createdMicros(a) > createdMicros(b); });
    QList<ProjectClientProfile> profiles;
    QList<QString> keys;
    for (const Project& project : newestFirst) {
        const QString name = project.clientName.value_or(QString()).trimmed();
        const QString key = normaliseProjectClientName(name);
        if (key.isEmpty()) {
            continue;
        }
        // keys[i] belongs to profiles[i], so both lists must be appended to together. The final
        // sort reorders only profiles, and keys must not be used after it.
        const qsizetype index = keys.indexOf(key);
        if (index >= 0) {
            profiles[index] = profiles[index].fillMissingFrom(project);
            continue;
        }
        keys.append(key);
        profiles.append({name, trimmedOrAbsent(project.clientContactName), trimmedOrAbsent(project.clientPhone),
                         trimmedOrAbsent(project.clientEmail), trimmedOrAbsent(project.clientAddress)});
    }
    std::stable_sort(profiles.begin(), profiles.end(), [](const ProjectClientProfile& a, const ProjectClientProfile& b) {
        return a.clientName.toLower() < b.clientName.toLower();
    });
    return profiles;
}

} // namespace corvane::projects
