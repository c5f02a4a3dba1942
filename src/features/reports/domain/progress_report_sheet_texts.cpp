/*
 * Turns a pack's derived views into report prose and tidies short values for display and file
 * names. progressReportDraftSummary joins the sentence helpers in a fixed order; each helper
 * returns a whole sentence with its own full stop, so the joins between them add only spaces. The
 * remaining functions work on plain values and give a fixed wording when the input is empty.
 */
#include "features/reports/domain/progress_report_sheet_texts.h"

#include "features/projects/domain/project_team_display.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace corvane::reports {

namespace {

// A phrase without capital or full stop, because openingSentence sets it into the end of its own
// sentence.
QString positionPhrase(int variance) {
    if (variance == 0) {
        return QStringLiteral("in line with the planned position");
    }
    if (variance < 0) {
        // The word "behind" carries the sign, so the number is negated: a variance of -5 reads "5%
        // behind the planned position".
        return QStringLiteral("%1% behind the planned position").arg(-variance);
    }
    return QStringLiteral("%1% ahead of the planned position").arg(variance);
}

// Before the start on site only the actual figure is read; planned progress and variance stay out
// of the text, so no position is implied.
QString openingSentence(const ProgressReportPack& pack) {
    if (pack.isPreStart()) {
        return QStringLiteral("The project is currently in its pre-start period. %1% progress has been recorded against "
                              "activities, but no ahead or behind position is stated before the start-on-site date.")
            .arg(pack.actualProgress());
    }
    return QStringLiteral("The current programme position is %1% actual against %2% planned, placing the project %3.")
        .arg(pack.actualProgress())
        .arg(pack.plannedProgress())
        .arg(positionPhrase(pack.progressVariance()));
}

// Counts unfinished rows that end before the report end date; a row ending on that very date is
// not past due yet.
QString pastDueSentence(const ProgressReportPack& pack) {
    const qsizetype pastDue = pack.pastDueTasks().size();
    if (pastDue > 0) {
        return QStringLiteral("%1 programme activities are currently past due and should be reviewed against the latest site position.")
            .arg(pastDue);
    }
    return QStringLiteral("No overdue programme activities are currently identified.");
}

// Verified weather is tested before the count, so a period with readings but no red days states 0
// and is not mistaken for one without readings.
QString weatherSentence(const ProgressReportPack& pack) {
    if (pack.hasVerifiedWeather()) {
        return QStringLiteral("%1 weather days reached at least one rainfall, wind/gust or cold-weather threshold during the report period.")
            .arg(pack.redWeatherDaysThisPeriod());
    }
    return QStringLiteral("The weather section is ready for verified weather import; no source-backed weather records are available yet.");
}

// A kind with no open items is left out: 0 RFIs and 2 actions give just the actions sentence. The
// fallback wording needs both counts to be 0.
QString recordsSentence(const ProgressReportPack& pack) {
    QStringList parts;
    const int rfis = int(pack.openRfiItems().size());
    const int actions = int(pack.openActionItems().size());
    if (rfis > 0) {
        parts.append(progressReportCountText(rfis, QStringLiteral("open RFIs are listed for review."),
                                             QStringLiteral("open RFI is listed for review.")));
    }
    if (actions > 0) {
        parts.append(progressReportCountText(actions, QStringLiteral("open actions are listed for review."),
                                             QStringLiteral("open action is listed for review.")));
    }
    return parts.isEmpty() ? QStringLiteral("No open RFIs or actions have been pulled through for this issue.")
                           : parts.join(QLatin1Char(' '));
}

QString variationsSentence(const ProgressReportPack& pack) {
    const auto& variations = pack.fields().variations;
    // Pending and part-approved logs both count as outstanding; a log with any other status is
    // left out.
    const auto outstanding = std::count_if(variations.begin(), variations.end(), [](const variations::VariationLog& log) {
        return log.approvalStatus == variations::VariationApprovalStatus::pending ||
               log.approvalStatus == variations::VariationApprovalStatus::partApproved;
    });
    if (outstanding == 0) {
        return QStringLiteral("No outstanding variations are currently recorded.");
    }
    // The second argument carries the plural and the verb together: 1 gives "1 outstanding
    // variation is listed", 3 gives "3 outstanding variations are listed".
    return QStringLiteral("%1 outstanding variation%2 listed for review. Refer to the separate Financial Statement for values and approval.")
        .arg(outstanding)
        .arg(outstanding == 1 ? QStringLiteral(" is") : QStringLiteral("s are"));
}

} // namespace

// The three task lists come back without a full stop, so the literals around them supply it. An
// empty list still reads as a sentence, since progressReportTaskNames then returns a phrase of its
// own.
QString progressReportDraftSummary(const ProgressReportPack& pack) {
    return openingSentence(pack) + QStringLiteral(" Completed works include ") +
           progressReportTaskNames(pack.completedThisPeriod()) + QStringLiteral(". Live works include ") +
           progressReportTaskNames(pack.liveTasks()) + QStringLiteral(". Planned works due next include ") +
           progressReportTaskNames(pack.nextSevenDays()) + QStringLiteral(". ") + pastDueSentence(pack) +
           QLatin1Char(' ') + weatherSentence(pack) + QLatin1Char(' ') + recordsSentence(pack) + QLatin1Char(' ') +
           variationsSentence(pack) +
           QStringLiteral(" Meeting notes and progress photos are included where connected to the project records.");
}

QString progressReportTaskNames(const QList<programme::ProgrammeTask>& tasks) {
    if (tasks.isEmpty()) {
        return QStringLiteral("no items currently recorded");
    }
    QStringList names;
    // The type is spelled out because the literal 4 is an int and size() a qsizetype, from which
    // std::min could not deduce one type.
    for (qsizetype i = 0; i < std::min<qsizetype>(4, tasks.size()); ++i) {
        names.append(tasks[i].taskName);
    }
    QString text = names.join(QStringLiteral(", "));
    // Six tasks give four names and " and 2 further items"; exactly four give the names alone.
    if (tasks.size() > 4) {
        text += QStringLiteral(" and %1 further items").arg(tasks.size() - 4);
    }
    return text;
}

QString progressReportCountText(int count, const QString& plural, const QString& singular) {
    // A count of 0 takes the plural. The number is filled in first, so a "%1" inside the inserted
    // wording would not be replaced by it.
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? singular : plural);
}

QString progressReportShortRoleLabel(const std::optional<QString>& title, const QString& fallback) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // An absent title becomes an empty string, which splits into no words, so absent and blank
    // titles reach the fallback by the same path.
    const QStringList words = title.value_or(QString()).trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return fallback;
    }
    QString label;
    // A single word gives a single letter; "site quantity surveyor" gives "SQ", as the third word
    // is ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i) {
        label += words[i].left(1).toUpper();
    }
    return label;
}

// Which names count as placeholders is decided by externalProjectTeamValue; here an empty result
// is simply worded.
QString progressReportCleanProjectText(const std::optional<QString>& name) {
    const QString value = projects::externalProjectTeamValue(name);
    return value.isEmpty() ? QStringLiteral("Not set") : value;
}

// A date that is present but invalid is also "Not set"; QDate would format it as an empty string.
QString progressReportShortDate(const std::optional<QDate>& date) {
    return date && date->isValid() ? date->toString(QStringLiteral("dd/MM/yy")) : QStringLiteral("Not set");
}

QString progressReportDefaultIssueStatus(const QString& defaultRevision) {
    const QString trimmed = defaultRevision.trimmed();
    // The match is exact after trimming: "draft 1" and "Draft 2" are kept as they are.
    return trimmed.isEmpty() || trimmed == QLatin1String("Draft 1") ? QStringLiteral("Draft") : trimmed;
}

QString progressReportFilePart(const QString& reference) {
    static const QRegularExpression unsafeRun(QStringLiteral("[^A-Za-z0-9._-]+"));
    static const QRegularExpression dashRun(QStringLiteral("-+"));
    QString part = reference.trimmed();
    // Unsafe runs go first, because their replacements can land beside dashes already in the
    // reference: "PR / 04 - A" becomes "PR-04---A", and the second pass makes it "PR-04-A".
    part.replace(unsafeRun, QStringLiteral("-"));
    part.replace(dashRun, QStringLiteral("-"));
    // Removing one character at each edge is enough, since every dash run is a single dash by now.
    // A reference of "///" shrinks to "-", then to nothing, and ends as "report".
    if (part.startsWith(QLatin1Char('-'))) {
        part.remove(0, 1);
    }
    if (part.endsWith(QLatin1Char('-'))) {
        part.chop(1);
    }
    return part.isEmpty() ? QStringLiteral("report") : part;
}

} // namespace corvane::reports
