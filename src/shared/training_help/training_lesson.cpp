/*
 * Holds the fixed list of training lessons and picks those that suit a page. The list is built
 * once and read by lesson number; the route rules also name lessons by number and get copies
 * through the same lookup. A page's choice can then be narrowed to the lessons meant for site use
 * on mobile. The website address is separate from the list and is read from the configuration on
 * each call.
 */
#include "shared/training_help/training_lesson.h"

#include "core/config/app_config.h"

#include <QStringList>

namespace corvane {

namespace {

// Entries must stay in number order without gaps, because lookup uses the number less one as the
// list position. The digits in a file name are not the lesson number: lesson 2 plays
// "05-dashboard-workspace.mp4".
QList<TrainingLesson> buildLessons() {
    const auto lesson = [](int number, const char* title, const char* topic, const char* file) {
        return TrainingLesson{number, QString::fromUtf8(title), QString::fromUtf8(topic),
                              QString::fromUtf8(file)};
    };
    return {
        lesson(1, "Company and team setup", "company and team setup", "01-company-team.mp4"),
        lesson(2, "Dashboard and Project Workspace", "Dashboard and Project Workspace",
               "05-dashboard-workspace.mp4"),
        lesson(3, "Leads and pre-construction", "leads and pre-construction", "03-preconstruction.mp4"),
        lesson(4, "Creating your first project", "project setup", "02-create-project.mp4"),
        lesson(5, "Master Programme and weekly resources", "Master Programme and resources",
               "04-master-resources.mp4"),
        lesson(6, "Build or import a programme", "programme", "06-programme-builder.mp4"),
        lesson(7, "Procurement and orders", "procurement", "10-procurement.mp4"),
        lesson(8, "Mobile Site Workflow", "mobile site workflow", "07-mobile-site-workflow.mp4"),
        lesson(9, "Site Notes, RFI's and Potential Events", "Site Notes, RFI's and Potential Events",
               "08-site-records.mp4"),
        lesson(10, "Snagging, Trade Links and Client Sign-off", "snagging and client sign-off",
               "09-snagging-signoff.mp4"),
        lesson(11, "Financial Statement and Variations", "Financial Statement and variations",
               "11-financial-variations.mp4"),
        lesson(12, "CVR and Commercial Labour", "CVR and Commercial Labour", "12-cvr-labour.mp4"),
        lesson(13, "Portfolio Performance", "portfolio performance", "13-portfolio-performance.mp4"),
        lesson(14, "Reports, Exports and Client Packs", "reports and client packs",
               "14-reports-client-packs.mp4"),
        lesson(15, "Client Issue Register", "client issue register", "15-client-issue-register.mp4"),
        lesson(16, "Project Evidence Report", "project evidence", "16-project-evidence.mp4"),
        lesson(17, "Defects, Retention and Close-out", "defects, retention and close-out", "17-closeout.mp4"),
    };
}

// Keeps the order of the given numbers, so a route rule also decides which lesson comes first.
QList<TrainingLesson> lessons(std::initializer_list<int> numbers) {
    QList<TrainingLesson> chosen;
    for (int number : numbers) {
        chosen.append(trainingLesson(number));
    }
    return chosen;
}

bool endsWithAny(const QString& path, std::initializer_list<const char*> endings) {
    for (const char* ending : endings) {
        if (path.endsWith(QLatin1String(ending))) {
            return true;
        }
    }
    return false;
}

bool equalsAny(const QString& path, std::initializer_list<const char*> values) {
    for (const char* value : values) {
        if (path == QLatin1String(value)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString TrainingLesson::tooltip() const {
    // The topic lands in the middle of a sentence, which is why it is held apart from the title:
    // lesson 4 reads "Open the guided project setup lesson."
    return QStringLiteral("Open the guided ") + topic + QStringLiteral(" lesson.");
}

QUrl TrainingLesson::websiteUri() {
    QString address = appConfig().trainingUrl.trimmed();
    // A blank setting yields an empty URL, which callers can tell from a real address.
    if (address.isEmpty()) {
        return {};
    }
    // All closing slashes are removed and exactly one is put back, so the result is the same
    // however the setting was typed. The closing slash also keeps the last path segment when a
    // relative name is resolved against the URL.
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    return QUrl(address + QLatin1Char('/'));
}

const QList<TrainingLesson>& trainingLessons() {
    // Built on first use and kept until the program ends, so references into it stay valid.
    static const QList<TrainingLesson> all = buildLessons();
    return all;
}

const TrainingLesson& trainingLesson(int number) {
    const auto& all = trainingLessons();
    // Out-of-range numbers are clamped to the ends instead of failing: 0 gives lesson 1 and 99
    // gives lesson 17.
    return all.at(qBound(1, number, int(all.size())) - 1);
}

QList<TrainingLesson> siteTrainingLessons() {
    return lessons({8, 9, 10, 14, 17});
}

// The first matching rule wins, so the order of the tests is part of the result. The path must
// come without its query, because many rules compare endings: "/projects/P/reports?section=x"
// would match none of them.
QList<TrainingLesson> trainingLessonsForRoute(const QString& path) {
    if (path.endsWith(QLatin1String("/procurement-schedule"))) {
        return lessons({7});
    }
    if (path.startsWith(QLatin1String("/pre-construction"))) {
        return lessons({3});
    }
    if (path == QLatin1String("/portfolio-performance")) {
        return lessons({13});
    }
    // The substring tests come before the tests on endings, so "/projects/P/evidence/reports" gets
    // lesson 16, not the reports lesson.
    if (path.contains(QLatin1String("client-issue"))) {
        return lessons({15});
    }
    if (path.contains(QLatin1String("evidence"))) {
        return lessons({16});
    }
    if (path.contains(QLatin1String("action-log")) || path.contains(QLatin1String("delay-log")) ||
        path.contains(QLatin1String("internal-event"))) {
        return lessons({9});
    }
    if (path == QLatin1String("/dashboard")) {
        return lessons({2, 17});
    }
    if (equalsAny(path, {"/settings", "/team-access", "/admin"})) {
        return lessons({1});
    }
    if (path == QLatin1String("/projects")) {
        return lessons({4});
    }
    if (path.startsWith(QLatin1String("/master-programme"))) {
        return lessons({5});
    }
    if (path == QLatin1String("/programme") ||
        endsWithAny(path, {"/programme", "/programme/builder", "/team-sheet"})) {
        return lessons({6});
    }
    if (path.endsWith(QLatin1String("/snag-list"))) {
        return lessons({10});
    }
    if (endsWithAny(path, {"/actions", "/site-survey"})) {
        return lessons({9});
    }
    if (path == QLatin1String("/reports") || path.endsWith(QLatin1String("/reports"))) {
        return lessons({14});
    }
    // Must stay ahead of the "/commercial" ending below, which this path also has; otherwise it
    // would get lesson 11 instead of 12.
    if (path.endsWith(QLatin1String("/labour-model/commercial"))) {
        return lessons({12});
    }
    if (path.endsWith(QLatin1String("/labour-model"))) {
        return lessons({6, 12});
    }
    if (path.endsWith(QLatin1String("/cvr"))) {
        return lessons({12});
    }
    if (path == QLatin1String("/commercial") || endsWithAny(path, {"/commercial", "/variations"})) {
        return lessons({11});
    }
    static const QString projectPrefix = QStringLiteral("/projects/");
    // Accepts exactly one segment after the prefix: "/projects/P" gets the workspace lesson, while
    // "/projects/" and an unmatched deeper page such as "/projects/P/other" get an empty list.
    if (path.startsWith(projectPrefix) && path.size() > projectPrefix.size() &&
        !path.mid(projectPrefix.size()).contains(QLatin1Char('/'))) {
        return lessons({2});
    }
    return {};
}

// On desktop the given list passes through unchanged and may be empty. On mobile only site lessons
// remain, in their given order, and the result is never empty: lessons 2 and 17 become 17 alone,
// and lesson 4 alone becomes lesson 8.
QList<TrainingLesson> offeredTrainingLessons(const QList<TrainingLesson>& given, bool mobile) {
    if (!mobile) {
        return given;
    }
    const QList<TrainingLesson> site = siteTrainingLessons();
    QList<TrainingLesson> kept;
    for (const TrainingLesson& lesson : given) {
        if (site.contains(lesson)) {
            kept.append(lesson);
        }
    }
    if (kept.isEmpty()) {
        kept.append(trainingLesson(8));
    }
    return kept;
}

QString trainingLessonNumberText(const TrainingLesson& lesson) {
    // Pads to two digits with a zero: 7 becomes "07" and 17 stays "17".
    return QStringLiteral("%1").arg(lesson.number, 2, 10, QLatin1Char('0'));
}

} // namespace corvane
