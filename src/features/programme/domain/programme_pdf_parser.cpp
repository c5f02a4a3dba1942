/*
 * Rebuilds programme tasks from the plain text of a PDF, one line at a time. A line with dates is
 * split at its first date: the text before it yields the name, outline number and duration, and
 * the dates yield start and finish. Two values carry over between lines, the current section and a
 * name waiting for its dates, so the order of lines matters. Once the lines are read, repeated
 * rows are dropped and printed predecessor numbers are turned into links through the outline
 * numbers collected on the way.
 */
#include "features/programme/domain/programme_pdf_parser.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::programme::pdf_import {
namespace {

using Re = QRegularExpression;

// The closing lookahead stops "12/03/2026" from being read with the two-digit year 20, since a
// digit may not follow the year. A letter may, so a date that runs into the next word is still
// found.
const Re& datePattern() {
    static const Re pattern(
        QStringLiteral(R"(\b(?:\d{1,2}[\/.\-]\d{1,2}[\/.\-](?:\d{2}|\d{4})|\d{1,2}\s+(?:Jan(?:uary)?|Feb(?:ruary)?|)"
                       R"(Mar(?:ch)?|Apr(?:il)?|May|Jun(?:e)?|Jul(?:y)?|Aug(?:ust)?|Sep(?:t(?:ember)?)?|Oct(?:ober)?|)"
                       R"(Nov(?:ember)?|Dec(?:ember)?)\s+(?:\d{2}|\d{4}))(?=$|[^0-9]))"),
        Re::CaseInsensitiveOption);
    return pattern;
}

// The first match of `pattern` in `text`, or an invalid match.
QRegularExpressionMatch firstMatch(const Re& pattern, const QString& text) {
    return pattern.match(text);
}

// Cuts the text before its first percentage ("45%", "12.5 %").
QString beforePercentage(const QString& text) {
    static const Re percentage(QStringLiteral(R"((?<![A-Za-z])\d+(?:\.\d+)?\s*%)"));
    const auto match = firstMatch(percentage, text);
    return match.hasMatch() ? text.left(match.capturedStart()) : text;
}

// Text without a match comes back unchanged.
QString removeFirst(QString text, const Re& pattern) {
    const auto match = firstMatch(pattern, text);
    if (match.hasMatch()) {
        text.remove(match.capturedStart(), match.capturedLength());
    }
    return text;
}

// Trimmed, lower case, "&" as "and", anything but letters and digits as single spaces.
QString normalisedName(const QString& name) {
    static const Re other(QStringLiteral("[^a-z0-9]+"));
    QString text = name.trimmed().toLower().replace(QLatin1Char('&'), QStringLiteral("and"));
    text.replace(other, QStringLiteral(" "));
    return text.simplified();
}

// Start-on-site and completion rows stay milestones even when a duration was printed for them.
bool isAnchorName(const QString& name) {
    static const QSet<QString> anchors{
        QStringLiteral("start on site"),     QStringLiteral("site commencement"),
        QStringLiteral("handover"),          QStringLiteral("handover project complete"),
        QStringLiteral("project complete"),  QStringLiteral("practical completion"),
    };
    // The whole name has to match, so "Handover to client" is not an anchor.
    return anchors.contains(normalisedName(name));
}

// A duration such as "12 days" or "3w" between a row's first and last dates.
bool hasDurationBetween(const QString& text) {
    static const Re duration(QStringLiteral(R"(\b\d+\s*(?:d|day|days|w|wk|wks|week|weeks)\b)"), Re::CaseInsensitiveOption);
    return duration.match(text).hasMatch();
}

// A trade and the text fragments that select it. Fragments are lower case with "and" for "&",
// because inferTrade puts the searched text in that form.
struct TradeRule {
    QStringList keywords;
    QString trade;
};

// The order of the rules matters, as the first one with a matching fragment wins: "Ceiling tiles"
// is "Ceilings" because that rule stands before the one holding "tile".
const QList<TradeRule>& tradeRules() {
    static const QList<TradeRule> rules{
        {{"tender", "client consideration", "instruction received", "contract instruction"}, "Client"},
        {{"procurement", "rod issue", "design information", "submittal", "lead time"}, "Procurement"},
        {{"demolition", "demolitions", "strip out"}, "Demolition"},
        {{"drainage", "grease trap"}, "Drainage"},
        {{"steelwork", "steel work"}, "Structural Steel"},
        {{"metalwork", "staircase", "balustrade"}, "Metalwork"},
        {{"shopfront", "curtain wall", "glazing", "external door", "window"}, "Windows & Doors"},
        {{"brick slip", "brickwork", "masonry"}, "Brickwork"},
        {{"firestop", "fire stop"}, "Firestopping"},
        {{"partition", "wall lining", "drylin"}, "Drylining"},
        {{"plaster"}, "Plastering"},
        {{"ceiling"}, "Ceilings"},
        {{"joinery", "door set", "doorset", "banquette", "bar installation", "kitchen installation"}, "Joinery"},
        {{"tiling", "tile"}, "Ceramic Tiling"},
        {{"flooring", "floor finish"}, "Flooring"},
        {{"electrical"}, "Electrical"},
        {{"hvac", "ventilation", "ductwork"}, "HVAC"},
        {{"plumbing", "sanitaryware", "sanitary ware", "chlorination", "water services"}, "Plumbing"},
        {{"mep", "commissioning"}, "Testing & Commissioning"},
        {{"decoration", "decorating", "mist coat"}, "Decoration"},
        {{"mastic", "silicone"}, "Silicone"},
        {{"snag", "de-snag", "desnag"}, "Snagging"},
        {{"clean"}, "Cleaning"},
    };
    return rules;
}

// Whether a run of digits, of any length, is a number above 365.
bool isAboveAYear(const QString& digits) {
    // Leading zeros are skipped so that "0012" counts as 12.
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0')) {
        ++first;
    }
    const QStringView significant = QStringView(digits).mid(first);
    // Length decides first, so toInt sees three digits at most and cannot overflow; 365 is not
    // above a year and 366 is.
    return significant.size() > 3 || (significant.size() == 3 && significant.toInt() > 365);
}

// Builds a task that has not started, with its baseline equal to its planned dates. Rows met
// before any section heading go under "Imported programme".
ProgrammeTask importedTask(const QString& id, const QString& projectId, const QString& name, const QString& type,
                           const std::optional<QString>& section, int order, const QString& trade, const QDate& start,
                           const QDate& finish) {
    ProgrammeTask task;
    task.id = id;
    task.projectId = projectId;
    task.taskName = name;
    task.taskType = type;
    task.progressPercentage = 0;
    task.status = QStringLiteral("not_started");
    task.summarySection = section.value_or(QStringLiteral("Imported programme"));
    task.sectionOrder = order;
    task.trade = trade;
    task.startDate = DateTime::fromDate(start);
    task.baselineStartDate = task.startDate;
    task.endDate = DateTime::fromDate(finish);
    task.baselineEndDate = task.endDate;
    task.isCritical = false;
    task.notes = QStringLiteral("Imported from programme PDF");
    return task;
}

// Both dates are dereferenced unchecked, so this is for tasks built by importedTask, which sets
// them. Their names have already had extra spaces removed by cleanDescription.
QString duplicateKey(const ProgrammeTask& task) {
    return task.taskName.toLower() + QLatin1Char('|') + task.startDate->date().toString(Qt::ISODate) + QLatin1Char('|') +
           task.endDate->date().toString(Qt::ISODate);
}

// The number must open the text and be followed by a space: "1.2 Strip out" gives "1.2", while
// "2nd fix" gives none.
std::optional<QString> outlineNumberOf(const QString& prefix) {
    static const Re outline(QStringLiteral(R"(^\s*(\d+(?:\.\d+)*)\s+)"));
    const auto match = outline.match(prefix);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

} // namespace

std::optional<QDate> safeDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    // Catches days the month does not have, such as 31 February, which pass the range check above.
    const QDate date(year, month, day);
    if (!date.isValid() || date.year() != year || date.month() != month || date.day() != day) {
        return std::nullopt;
    }
    return date;
}

std::optional<QDate> parseDate(const QString& text) {
    static const Re numeric(QStringLiteral(R"(^(\d{1,2})[\/.\-](\d{1,2})[\/.\-](\d{2}|\d{4})$)"));
    static const Re named(QStringLiteral(R"(^(\d{1,2})\s+([A-Za-z]+)\s+(\d{2}|\d{4})$)"));
    static const QStringList months{"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    const QString trimmed = text.trimmed();
    int day = 0;
    int month = 0;
    int year = 0;
    // Numeric dates are read day first, so "03/04/26" is 3 April 2026.
    if (const auto match = numeric.match(trimmed); match.hasMatch()) {
        day = match.captured(1).toInt();
        month = match.captured(2).toInt();
        year = match.captured(3).toInt();
    } else if (const auto match = named.match(trimmed); match.hasMatch()) {
        // Three letters are enough for short and long month names alike. An unknown name gives
        // index -1 and so month 0, which is rejected.
        month = int(months.indexOf(match.captured(2).left(3).toLower())) + 1;
        if (month == 0) {
            return std::nullopt;
        }
        day = match.captured(1).toInt();
        year = match.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // Two-digit years split at 70: "69" is 2069 and "70" is 1970.
    if (year < 70) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    return safeDate(year, month, day);
}

// Finds a duration that is followed by a weekday name at the very end of the text, as in "Strip
// out 12 days Mon" once the line is cut before its date. The returned start index is where the
// number begins, and cleanDescription ends the name there.
std::optional<PdfDuration> durationInfo(const QString& text) {
    static const Re duration(
        QStringLiteral(R"((\d+(?:\.\d+)?)\s*(d|day|days|w|wk|wks|week|weeks)\s+(?:Mon|Tue|Wed|Thu|Fri|Sat|Sun)\s*$)"),
        Re::CaseInsensitiveOption);
    const auto match = duration.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString number = match.captured(1);
    int startIndex = int(match.capturedStart(1));
    // A whole number above a year of working days has run into the column before it (an outline
    // or row number printed without a gap): keep its last two digits when they make a plausible
    // duration, else its last digit.
    if (!number.contains(QLatin1Char('.')) && isAboveAYear(number)) {
        // "12015" has last digits 15, so it becomes 15 and the start index moves on by 3, leaving
        // "120" with the text before it. "1275" ends in 75, which is over 60, so 5 is kept.
        const int lastTwo = number.right(2).toInt();
        const int kept = lastTwo >= 10 && lastTwo <= 60 ? 2 : 1;
        startIndex += int(number.size()) - kept;
        number = number.right(kept);
    }
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok && !std::isinf(value)) {
        return std::nullopt;
    }
    // A week counts as five days and part days round up: "1.5w" is 7.5 and gives 8.
    if (match.captured(2).startsWith(QLatin1Char('w'), Qt::CaseInsensitive)) {
        value *= 5;
    }
    // An overflowing number reads as the longest duration rather than failing.
    const double days = std::isfinite(value) ? std::clamp(std::ceil(value), 0.0, 9999.0) : 9999.0;
    return PdfDuration{int(days), startIndex};
}

QString cleanDescription(const QString& text) {
    static const Re trailingWeeks(QStringLiteral(R"(\s+\d+(?:\.\d+)?\s*(?:w(?:eeks?)?|wk?s?)\s*(?:\d+\s*d(?:ays?)?)?\s*$)"),
                                  Re::CaseInsensitiveOption);
    static const Re trailingDays(QStringLiteral(R"(\s+\d+(?:\.\d+)?\s*d(?:ays?)?\s*$)"), Re::CaseInsensitiveOption);
    static const Re leadingOutline(QStringLiteral(R"(^\s*\d+(?:\.\d+)*(?:\s*[-\x{2013}:]\s*|\s+))"));
    static const Re leadingCode(QStringLiteral(R"(^\s*[A-Z]\d+\s*[-\x{2013}:]?\s*)"));
    QString name;
    // With a weekday after the duration, the name ends where the number starts. Otherwise trailing
    // figures are peeled off: "Strip out 10d 45%" loses the percentage, then "10d", leaving "Strip
    // out".
    if (const auto duration = durationInfo(text)) {
        name = text.left(duration->startIndex);
    } else {
        name = beforePercentage(text);
        name = removeFirst(name, trailingWeeks);
        name = removeFirst(name, trailingDays);
    }
    name = beforePercentage(name);
    // The outline number goes before the code because both patterns are tied to the start of the
    // text: "1.2 A10 - Strip out" becomes "A10 - Strip out" and then "Strip out".
    name = removeFirst(name, leadingOutline);
    name = removeFirst(name, leadingCode);
    return name.simplified();
}

// Accepts 3 to 180 characters with at least one letter. It screens both whole undated lines and
// cleaned names, so page furniture such as "Page 2" becomes neither a waiting name nor a task.
bool looksLikeActivityName(const QString& text) {
    static const Re letter(QStringLiteral("[A-Za-z]"));
    static const Re header(
        QStringLiteral(R"(^(?:issued|issue date|date issued|revision|rev(?:ision)?\.?|prepared|printed|page)(?:\b|[\s:.-]))"),
        Re::CaseInsensitiveOption);
    static const QSet<QString> columnTitles{"start", "finish", "duration", "task name", "programme of works",
                                            "project", "page", "printed", "calendar"};
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 3 || trimmed.size() > 180 || !letter.match(trimmed).hasMatch()) {
        return false;
    }
    // Header words rule a line out when it begins with them, column titles when they are the whole
    // line, so "Project complete" passes although "project" is a title.
    return !header.match(trimmed).hasMatch() && !columnTitles.contains(trimmed.toLower());
}

bool looksLikeSummaryRow(const QString& name) {
    // Entries must be in the form normalisedName gives, or they cannot match. "Pre-construction"
    // turns into two words there, which is why both spellings are listed.
    static const QSet<QString> headings{
        "construction",           "construction phase",      "construction period",   "construction works",
        "preconstruction",        "preconstruction phase",   "appointment phase",     "pre construction",
        "pre construction phase", "tender and instruction",  "key procurement",       "enabling works",
        "commencement activities", "demolitions",            "facade works",          "fit out works",
        "completion activities",  "completion and handover", "handover phase",
    };
    return headings.contains(normalisedName(name));
}

bool containsAny(const QString& text, const QStringList& keywords) {
    return std::any_of(keywords.begin(), keywords.end(), [&](const QString& keyword) { return text.contains(keyword); });
}

// The section is searched together with the name, so "First fix" under "Demolitions" is given
// "Demolition". Rule order applies across both, so "Electrical isolation" in that section is
// "Demolition" too.
QString inferTrade(const QString& name, bool isMilestone, const std::optional<QString>& section) {
    if (isMilestone) {
        return QStringLiteral("Milestone");
    }
    const QString text = (name + QLatin1Char(' ') + section.value_or(QString())).toLower().replace(QLatin1Char('&'), QStringLiteral("and"));
    for (const TradeRule& rule : tradeRules()) {
        if (containsAny(text, rule.keywords)) {
            return rule.trade;
        }
    }
    return QStringLiteral("Preliminaries");
}

QList<PdfDependencyReference> dependencyReferences(const QString& line) {
    static const Re label(QStringLiteral(R"(\b(?:pred(?:ecessor)?s?|depends\s+on|dependenc(?:y|ies))\s*[:=\-]\s*)"),
                          Re::CaseInsensitiveOption);
    static const Re reference(QStringLiteral(R"(\b(\d+(?:\.\d+)*)(FS|SS|FF|SF)?(?:\s*([+-])\s*(\d+)\s*d)?\b)"),
                              Re::CaseInsensitiveOption);
    // Without a label such as "Pred:" the line gives no references, which keeps its outline number
    // and dates from being taken for links.
    const auto labelled = label.match(line);
    if (!labelled.hasMatch()) {
        return {};
    }
    QString rest = line.mid(labelled.capturedEnd());
    if (const qsizetype percent = rest.indexOf(QLatin1Char('%')); percent >= 0) {
        rest.truncate(percent);
    }
    QList<PdfDependencyReference> references;
    for (auto it = reference.globalMatch(rest); it.hasNext();) {
        const auto match = it.next();
        const QString relation = match.captured(2).toUpper();
        int lag = 0;
        // "4.1SS+2d" gives reference 4.1, start_start and lag 2; "3-1d" gives 3, finish_start and
        // lag -1. A bare number is finish_start with no lag.
        if (match.hasCaptured(4)) {
            bool ok = false;
            lag = match.captured(4).toInt(&ok);
            // A lag too long for any programme is a misread column, not a link.
            if (!ok) {
                continue;
            }
            if (match.captured(3) == QLatin1String("-")) {
                lag = -lag;
            }
        }
        PdfDependencyReference found{match.captured(1),
                                     relation == QLatin1String("SS")   ? QStringLiteral("start_start")
                                     : relation == QLatin1String("FF") ? QStringLiteral("finish_finish")
                                     : relation == QLatin1String("SF") ? QStringLiteral("start_finish")
                                                                       : QStringLiteral("finish_start"),
                                     lag};
        // The same number with another type or lag is a separate reference.
        if (!references.contains(found)) {
            references.append(found);
        }
    }
    return references;
}

// Sets the dependencies and the predecessor ids together on a copy, so that the two lists name the
// same tasks in the same order.
ProgrammeTask withDependencies(const ProgrammeTask& task, const QList<ProgrammeTaskDependency>& dependencies) {
    ProgrammeTask linked = task;
    linked.dependencies = dependencies;
    linked.predecessorIds.clear();
    for (const ProgrammeTaskDependency& dependency : dependencies) {
        linked.predecessorIds.append(dependency.predecessorId);
    }
    return linked;
}

QList<ProgrammeTask> parseExtractedText(const QString& text, const QString& projectId) {
    static const Re lineBreaks(QStringLiteral("[\r\n]+"));
    QString withoutNul = text;
    withoutNul.remove(QChar(0));

    std::optional<QString> section;
    std::optional<QString> pendingName;
    QList<ProgrammeTask> tasks;
    QHash<QString, QString> taskIdByOutline;
    QHash<QString, QList<PdfDependencyReference>> referencesByTaskId;

    for (const QString& rawLine : withoutNul.split(lineBreaks, Qt::SkipEmptyParts)) {
        const QString line = rawLine.simplified();
        if (line.isEmpty()) {
            continue;
        }
        QList<QRegularExpressionMatch> dateMatches;
        for (auto it = datePattern().globalMatch(line); it.hasNext();) {
            dateMatches.append(it.next());
        }
        if (dateMatches.isEmpty()) {
            // A name may stand on a line above its dates. A later name replaces the waiting one,
            // while a line that does not look like a name leaves it in place.
            if (looksLikeActivityName(line)) {
                pendingName = line;
            }
            continue;
        }
        QList<QDate> dates;
        for (const auto& match : dateMatches) {
            // The pattern also accepts impossible dates such as 31/02/26, which are dropped here.
            if (const auto date = parseDate(match.captured())) {
                dates.append(*date);
            }
        }
        if (dates.isEmpty()) {
            continue;
        }
        const QString prefix = line.left(dateMatches.first().capturedStart());
        const auto duration = durationInfo(prefix);
        // One date is enough when a duration comes before it, as the finish can then be worked
        // out.
        if (dates.size() < 2 && !duration) {
            continue;
        }
        QString name = cleanDescription(prefix);
        // The waiting name is used when the dated line has no name of its own.
        if (name.isEmpty() && pendingName) {
            name = cleanDescription(*pendingName);
        }
        if (!looksLikeActivityName(name)) {
            continue;
        }
        const QDate start = dates.first();
        // The start counts as the first day: 5 days from 2 March end on 6 March, and 0 days end on
        // the start itself. With two dates the printed finish is used, and any further dates are
        // ignored.
        const QDate end = dates.size() >= 2 ? dates.at(1) : start.addDays(std::clamp(duration->days - 1, 0, 9999));
        // A dated heading opens a section for the rows after it and makes no task. Its outline
        // number is not recorded, so references to it find nothing.
        if (looksLikeSummaryRow(name)) {
            section = name;
            pendingName.reset();
            continue;
        }

        // A finish printed before the start is brought up to the start, giving a one-day row.
        const QDate finish = end < start ? start : end;
        // The duration may stand before the first date or between the first and last dates.
        const bool hasDuration =
            duration.has_value() ||
            (dates.size() >= 2 &&
             hasDurationBetween(line.mid(dateMatches.first().capturedEnd(),
                                         dateMatches.last().capturedStart() - dateMatches.first().capturedEnd())));
        // On a single date, "Survey" with "1 day" printed is a task and without it a milestone;
        // "Handover" is a milestone either way.
        const bool milestone = start == finish && (!hasDuration || isAnchorName(name));
        // The list only grows while lines are read, so its size gives unique ids starting at 1.
        const QString id = QStringLiteral("pdf-import-%1").arg(tasks.size() + 1);
        if (const auto outline = outlineNumberOf(prefix)) {
            // If an outline number is printed on several rows, the last of them answers for it.
            taskIdByOutline.insert(*outline, id);
        }
        if (auto references = dependencyReferences(line); !references.isEmpty()) {
            referencesByTaskId.insert(id, std::move(references));
        }
        tasks.append(importedTask(id, projectId, name, milestone ? QStringLiteral("milestone") : QStringLiteral("task"), section,
                                  int(tasks.size()), inferTrade(name, milestone, section), start, finish));
        pendingName.reset();
    }

    // The first of several rows with equal name and dates stays, with the id it already has, so
    // the ids returned can skip numbers.
    QSet<QString> seen;
    QList<ProgrammeTask> kept;
    for (const ProgrammeTask& task : std::as_const(tasks)) {
        const QString key = duplicateKey(task);
        if (!seen.contains(key)) {
            seen.insert(key);
            kept.append(task);
        }
    }

    // Links wait until all rows are read because a row may name a predecessor printed further
    // down.
    for (ProgrammeTask& task : kept) {
        QList<ProgrammeTaskDependency> links;
        for (const PdfDependencyReference& reference : referencesByTaskId.value(task.id)) {
            const auto predecessor = taskIdByOutline.constFind(reference.reference);
            // Numbers that belong to no row, and a row's reference to itself, are passed over.
            if (predecessor == taskIdByOutline.constEnd() || *predecessor == task.id) {
                continue;
            }
            ProgrammeTaskDependency link;
            link.predecessorId = *predecessor;
            link.type = reference.type;
            link.lagDays = reference.lagDays;
            links.append(link);
        }
        if (!links.isEmpty()) {
            task = withDependencies(task, links);
        }
    }
    return kept;
}

} // namespace corvane::programme::pdf_import
