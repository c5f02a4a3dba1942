/*
 * Holds the fixed wording and small decisions behind team allocation and hand-over, as functions
 * that work only from their arguments and constants. A role travels as text inside an assignment's
 * notes: tenderRoleNotes writes it, tenderRoleFromNotes reads it back, and the option, shown and
 * saved functions decide what a given member may have. The rest name drawings and files, translate
 * programme choices and compose messages. Many results depend on exact matches between strings, so
 * a label changed in one function must be changed in those that compare it.
 */
#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"

#include "core/text/uk_format.h"

namespace corvane::preconstruction {

namespace {

// Used for both writing and reading notes. Changing it would make notes already stored read back
// with the old prefix as part of the role.
const QString& rolePrefix() {
    static const QString prefix = QStringLiteral("Pre-construction role: ");
    return prefix;
}

// Zero takes the plural, as in "0 pre-construction team members".
QString plural(int count) {
    return count == 1 ? QString() : QStringLiteral("s");
}

} // namespace

// Cuts out the first prefix wherever it stands and trims the rest: "Pre-construction role:
// Operations" gives "Operations". Notes without the prefix are taken whole as the role, and absent
// or blank notes give the attendee role.
QString tenderRoleFromNotes(const std::optional<QString>& notes) {
    QString text = notes.value_or(QString());
    const qsizetype at = text.indexOf(rolePrefix());
    if (at >= 0) {
        text.remove(at, rolePrefix().size());
    }
    text = text.trimmed();
    return text.isEmpty() ? QString::fromLatin1(kIsvAttendeeRole) : text;
}

QString tenderRoleNotes(const QString& role) {
    return rolePrefix() + role;
}

// The attendee role is offered to everyone, which lets shownTenderRole fall back on it and still
// name an entry in the list.
QStringList tenderRoleOptions(const permissions::WorkspaceMember& member) {
    QStringList options;
    if (member.isAccountManager()) {
        options << QStringLiteral("Account Manager");
    }
    options << QStringLiteral("Project Manager") << QStringLiteral("Quantity Surveyor");
    if (member.isEstimator()) {
        options << QStringLiteral("Estimator");
    }
    options << QString::fromLatin1(kIsvAttendeeRole) << QStringLiteral("Operations");
    return options;
}

// Decides only what the drop-down displays. A recorded role outside the member's options appears
// as the attendee role, without the record being changed.
QString shownTenderRole(const permissions::WorkspaceMember& member, const std::optional<QString>& recorded) {
    if (recorded && tenderRoleOptions(member).contains(*recorded)) {
        return *recorded;
    }
    return QString::fromLatin1(kIsvAttendeeRole);
}

// Looser than shownTenderRole: a recorded role that is not among the options is kept, apart from
// "Estimator" for someone who is no estimator, which becomes the attendee role.
QString savedTenderRole(const permissions::WorkspaceMember& member, const std::optional<QString>& recorded) {
    if (!recorded) {
        return QString::fromLatin1(kIsvAttendeeRole);
    }
    if (*recorded == QLatin1String("Estimator") && !member.isEstimator()) {
        return QString::fromLatin1(kIsvAttendeeRole);
    }
    return *recorded;
}

// Matches the role by exact, case-sensitive text. The values are positional, so they depend on the
// field order of TenderRoleRights, and any other role gets that type's defaults.
TenderRoleRights tenderRoleRights(const QString& role) {
    if (role == QLatin1String("Project Manager") || role == QLatin1String("Operations")) {
        return {true, false};
    }
    if (role == QLatin1String("Quantity Surveyor")) {
        return {false, true};
    }
    return {};
}

// Pads to at least three digits: 7 gives "GA-007", while 1000 is not cut and gives "GA-1000".
QString tenderGaReference(int number) {
    return QStringLiteral("GA-") + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

QString tenderGaDetails(const QString& fileName) {
    return QStringLiteral("General arrangement plan uploaded from ") + fileName +
           QStringLiteral(" for the tender-stage Initial Site Visit.");
}

const QStringList& tenderGaTags() {
    static const QStringList tags = {QStringLiteral("desktop"), QStringLiteral("ga-drawing"),
                                     QStringLiteral("project-drawing"), QStringLiteral("site-survey-drawing"),
                                     QStringLiteral("preconstruction")};
    return tags;
}

// One member and two drawings give "1 pre-construction team member allocated with 2 GA drawings.";
// with no drawings the second part is dropped.
QString tenderTeamSummary(int members, int drawings) {
    QString text = QString::number(members) + QStringLiteral(" pre-construction team member") +
                   plural(members) + QStringLiteral(" allocated");
    if (drawings > 0) {
        text += QStringLiteral(" with ") + QString::number(drawings) + QStringLiteral(" GA drawing") +
                plural(drawings);
    }
    return text + QLatin1Char('.');
}

QString tenderTeamSavedMessage(int drawings) {
    if (drawings > 0) {
        return QStringLiteral("Team access and ") + QString::number(drawings) +
               QStringLiteral(" GA drawing") + plural(drawings) + QStringLiteral(" updated.");
    }
    return QStringLiteral("Pre-construction team and mobile ISV access updated.");
}

// Cuts at the last dot only, so "Level 1.v2.png" becomes "Level 1.v2". A name without a dot is
// kept whole, and ".png" gives an empty name.
QString tenderPlanBaseName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot >= 0 ? fileName.left(dot) : fileName).trimmed();
}

// Goes by the file ending, not the content. Whatever is neither PNG nor WebP is reported as JPEG,
// including a name with no ending.
QString tenderPlanImageType(const QString& fileName) {
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".png"))) {
        return QStringLiteral("image/png");
    }
    if (lower.endsWith(QLatin1String(".webp"))) {
        return QStringLiteral("image/webp");
    }
    return QStringLiteral("image/jpeg");
}

QStringList handoverProgrammeChoices(bool programmePrepared) {
    QStringList choices;
    if (programmePrepared) {
        choices << QStringLiteral("Use tender programme");
    }
    choices << QStringLiteral("Start blank") << QStringLiteral("Duplicate previous project")
            << QStringLiteral("Import programme");
    return choices;
}

// Compares with the labels from handoverProgrammeChoices. "Use tender programme" has no test of
// its own and shares the last return with any unknown text.
QString programmeChoiceDatabaseValue(const QString& choice) {
    if (choice == QLatin1String("Start blank")) {
        return QStringLiteral("blank");
    }
    if (choice == QLatin1String("Duplicate previous project")) {
        return QStringLiteral("duplicate");
    }
    if (choice == QLatin1String("Import programme")) {
        return QStringLiteral("import");
    }
    return QStringLiteral("use_tender");
}

QString handoverSummaryText(const HandoverSummary& summary) {
    QString text = summary.name + QStringLiteral(" has been handed over");
    text += summary.start ? QStringLiteral(" with a planned SOS of ") +
                                text::formatDate(*summary.start, QStringLiteral("d MMM yyyy"))
                          : QStringLiteral(" with SOS still to be confirmed");
    text += QStringLiteral(" and ") + summary.projectManager + QStringLiteral(" as project manager. ");
    if (summary.programmeChoice == QLatin1String("Use tender programme")) {
        text += QStringLiteral("The same tender Programme is now the editable live project baseline. ");
    } else {
        // Relies on the choice starting with a verb: "Start blank" reads "The project programme
        // will start blank."
        text += QStringLiteral("The project programme will ") + summary.programmeChoice.toLower() +
                QStringLiteral(". ");
    }
    if (summary.labourModelPrepared) {
        text += QStringLiteral(
            "The same Operations Labour Model continues in the project workspace and remains editable. ");
    }
    text += QStringLiteral("Tender procurement quotations remain in the live Procurement Schedule, with any "
                           "missing programme trades added "
                           "automatically. Once the live programme is updated, its dates take precedence on "
                           "the Master Programme.");
    return text;
}

} // namespace corvane::preconstruction
