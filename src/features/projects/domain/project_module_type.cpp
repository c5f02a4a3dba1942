/*
 * Maps each project module to its label, noun, route and setup texts, and builds the address of
 * the programme builder. The mappings are plain switches over ProjectModuleType, so a new module
 * needs a case in each of them. A value that no case returns for gets a fallback: empty text, the
 * project's own route or the commercial texts. programmeBuilderRouteFor stands apart from the
 * switches and adds a query only for the options it is given.
 */
#include "features/projects/domain/project_module_type.h"

#include <QStringList>
#include <QUrl>

namespace corvane::projects {

QString projectModuleLabel(ProjectModuleType module) {
    // Without a default label, compilers that check switches over enums can warn when a new module
    // is not handled here.
    switch (module) {
    case ProjectModuleType::programme:
        return QStringLiteral("Programme");
    case ProjectModuleType::commercial:
        return QStringLiteral("Commercial");
    case ProjectModuleType::variations:
        return QStringLiteral("Variations");
    case ProjectModuleType::projectEvents:
        return QStringLiteral("Project Events");
    case ProjectModuleType::reports:
        return QStringLiteral("Reports");
    }
    return {};
}

// Worded for use inside a sentence, hence lower case, apart from "Project Event Register", which
// is written as a title.
QString projectModuleNoun(ProjectModuleType module) {
    switch (module) {
    case ProjectModuleType::programme:
        return QStringLiteral("programme");
    case ProjectModuleType::commercial:
        return QStringLiteral("commercial setup");
    case ProjectModuleType::variations:
        return QStringLiteral("variation register");
    case ProjectModuleType::projectEvents:
        return QStringLiteral("Project Event Register");
    case ProjectModuleType::reports:
        return QStringLiteral("report pack");
    }
    return {};
}

// The last segment does not always follow the module's name: projectEvents uses "/delay-log", the
// same path as the event register card in projectModuleCards. The reports route has no "section"
// query here, unlike the routes of the cards.
QString projectModuleRoute(const QString& projectId, ProjectModuleType module) {
    const QString project = QStringLiteral("/projects/") + projectId;
    switch (module) {
    case ProjectModuleType::programme:
        return project + QStringLiteral("/programme");
    case ProjectModuleType::commercial:
        return project + QStringLiteral("/commercial");
    case ProjectModuleType::variations:
        return project + QStringLiteral("/variations");
    case ProjectModuleType::projectEvents:
        return project + QStringLiteral("/delay-log");
    case ProjectModuleType::reports:
        return project + QStringLiteral("/reports");
    }
    // Reached only by a value outside the enum, which then leads to the project itself.
    return project;
}

// Each result is filled by position: statusBody, startBlank, duplicate, nextStep. All four are
// QString, so a changed order compiles but puts the texts in the wrong places. Only statusBody
// contains the project name.
ProjectModuleSetupTexts projectModuleSetupTexts(ProjectModuleType module, const QString& projectName) {
    switch (module) {
    case ProjectModuleType::variations:
        return {QStringLiteral("Choose how the variation and provisional sum register for ") + projectName +
                    QStringLiteral(" should be created."),
                QStringLiteral("Use when no previous variation structure fits this project."),
                QStringLiteral("Copy variation categories, provisional sum headings and approval structure."),
                QStringLiteral("The next pass will build the live variation and provisional sum workflow.")};
    case ProjectModuleType::projectEvents:
        return {QStringLiteral("Choose how the Project Event Register for ") + projectName + QStringLiteral(" should be created."),
                QStringLiteral("Use when the project should begin with no carried-over potential-event or formal-submission "
                               "headings."),
                QStringLiteral("Copy potential-event, formal-submission, responsibility and evidence prompts."),
                QStringLiteral("The next pass will build the Project Event Register workflow.")};
    case ProjectModuleType::reports:
        return {QStringLiteral("Choose how the report pack for ") + projectName + QStringLiteral(" should be created."),
                QStringLiteral("Use when the project needs a fresh client report format."),
                QStringLiteral("Copy report sections, branding choices and PDF issue layout."),
                QStringLiteral("The next pass will build project-specific report generation and issue history.")};
    // Both leave the switch for the shared return below it, which also covers a value outside the
    // enum.
    case ProjectModuleType::programme:
    case ProjectModuleType::commercial:
        break;
    }
    return {QStringLiteral("Choose how the commercial statement for ") + projectName + QStringLiteral(" should be created."),
            QStringLiteral("Use when the contract sum, allowances and valuation layout are unique."),
            QStringLiteral("Copy headings, valuation structure, allowances and statement layout."),
            QStringLiteral("The next pass will replace this setup screen with the project financial statement.")};
}

QString programmeBuilderRouteFor(const QString& projectId, const std::optional<QString>& mode,
                                 const std::optional<QString>& source, bool fromDashboardBreakdown) {
    QStringList query;
    const auto add = [&query](const QString& key, const QString& value) {
        // Only the value is encoded, as the keys are plain literals. Without this, the "&" in a
        // source such as "a&b" would start a new parameter; encoded it becomes "a%26b". The
        // encoded bytes are pure ASCII, so fromLatin1 loses nothing.
        query.append(key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    // Tests presence, not content: a mode that is set but empty still adds "mode=".
    if (mode) {
        add(QStringLiteral("mode"), *mode);
    }
    if (source) {
        add(QStringLiteral("source"), *source);
    }
    if (fromDashboardBreakdown) {
        add(QStringLiteral("from"), QStringLiteral("dashboard-breakdown"));
        add(QStringLiteral("type"), QStringLiteral("programme"));
    }
    const QString route = QStringLiteral("/projects/") + projectId + QStringLiteral("/programme/builder");
    // The "?" is written only when there is something to follow it. For project 7 with mode
    // "blank", no source and the dashboard flag set, the result is
    // "/projects/7/programme/builder?mode=blank&from=dashboard-breakdown&type=programme".
    return query.isEmpty() ? route : route + QLatin1Char('?') + query.join(QLatin1Char('&'));
}

} // namespace corvane::projects
