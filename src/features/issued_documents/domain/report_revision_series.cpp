/*
 * Decides which issued reports belong together as revisions of one document and what a new one is
 * called. Type, reference and period are turned into a series key; the entries sharing a key then
 * give the next number, the label and the entry being replaced. Labels are compared in normalised
 * form, and a taken one raises an exception, which the suggestion function catches to try the next
 * label. The functions work on the lists passed in and store no results.
 */
#include "features/issued_documents/domain/report_revision_series.h"

#include "core/time/calendar.h"

#include <QRegularExpression>

#include <algorithm>

namespace corvane::issued_documents {

namespace {

// "Project Close-Out Review" -> "project close out review"; "Rev-A" and "rev a" -> "rev a".
QString normaliseRevisionPart(const QString& value) {
    const QString lower = value.trimmed().toLower();
    QString out;
    out.reserve(lower.size());
    bool inGap = false;
    for (const QChar c : lower) {
        // Only ASCII letters and digits survive, and a run of anything else becomes one space:
        // "SD--04/b" gives "sd 04 b". Keys are stored with entries, so a change here could part
        // new issues from older ones of the same series.
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (kept) {
            out.append(c);
            inGap = false;
        } else if (!inGap) {
            out.append(u' ');
            inGap = true;
        }
    }
    return out.trimmed();
}

QString seriesDate(const std::optional<DateTime>& value) {
    if (!value || !value->isValid()) {
        return QStringLiteral("undated");
    }
    // The date as the value holds it, in its own zone: a UTC period end late on 31 March stays
    // 31 March on a machine an hour ahead.
    const QDate date = value->date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Adds one to a run of decimal digits without a size limit, dropping leading zeros.
QString incrementDigits(const QString& digits) {
    QString number = digits;
    while (number.size() > 1 && number.front() == u'0') {
        number.remove(0, 1);
    }
    // Carries from the right: "199" has both nines set to 0 and the 1 raised, giving "200", while
    // "99" runs out of digits and gets a leading 1, giving "100".
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        if (number[i] != u'9') {
            number[i] = QChar(number[i].unicode() + 1);
            return number;
        }
        number[i] = u'0';
    }
    return QStringLiteral("1") + number;
}

// An odometer over A-Z: "A" -> "B", "Z" -> "AA", "AZ" -> "BA", "ZZ" -> "AAA".
QString incrementRevisionLetters(const QString& letters) {
    QString value = letters.toUpper();
    for (qsizetype i = value.size() - 1; i >= 0; --i) {
        if (value[i] < u'Z') {
            value[i] = QChar(value[i].unicode() + 1);
            return value;
        }
        value[i] = u'A';
    }
    return QStringLiteral("A") + value;
}

// The patterns run from specific to general and the first match wins: "Revision c" becomes "Rev
// D", "draft" becomes "Draft 2", "P07" becomes "P8" and "Final" becomes "Final 2". "Rev 3" has no
// letters after the word, so it falls through to the trailing number and gives "Rev 4".
QString incrementRevisionLabel(const QString& raw) {
    const QString label = raw.trimmed();

    static const QRegularExpression revision(QStringLiteral(R"(^rev(?:ision)?\s+([a-z]+)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (const auto match = revision.match(label); match.hasMatch()) {
        return QStringLiteral("Rev ") + incrementRevisionLetters(match.captured(1));
    }

    static const QRegularExpression word(QStringLiteral(R"(^(draft|issue|version|v)\s*([0-9]+)?$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const auto match = word.match(label); match.hasMatch()) {
        const QString next =
            incrementDigits(match.captured(2).isEmpty() ? QStringLiteral("1") : match.captured(2));
        const QString name = match.captured(1).toLower();
        if (name == u"v") {
            return QStringLiteral("V") + next;
        }
        return name.left(1).toUpper() + name.mid(1) + u' ' + next;
    }

    // The lazy first group leaves the whole run of digits to the second. A greedy one would split
    // "Rev 19" into "Rev 1" and "9" and give "Rev 110" instead of "Rev 20".
    static const QRegularExpression trailingNumber(QStringLiteral(R"(^(.*?)([0-9]+)$)"));
    if (const auto match = trailingNumber.match(label); match.hasMatch()) {
        return match.captured(1) + incrementDigits(match.captured(2));
    }

    return label + QStringLiteral(" 2");
}

// The entries of one series, oldest first; equal times keep their list order.
QList<ReportExportLogEntry> seriesOf(const QList<ReportExportLogEntry>& entries, const QString& key) {
    QList<ReportExportLogEntry> series;
    for (const auto& entry : entries) {
        if (entry.effectiveRevisionSeriesKey() == key) {
            series.append(entry);
        }
    }
    std::stable_sort(series.begin(), series.end(),
                     [](const auto& a, const auto& b) { return a.generatedAt() < b.generatedAt(); });
    return series;
}

} // namespace

// The base class is built before the members, so what() already returns the full text when
// m_message is read from it.
DuplicateReportRevisionException::DuplicateReportRevisionException(const QString& label)
    : std::runtime_error(
          QStringLiteral("Revision \"%1\" has already been issued for this report.").arg(label).toStdString())
    , m_label(label)
    , m_message(QString::fromStdString(what())) {}

QString reportRevisionSeriesKey(const QString& reportType, const QString& reference,
                                const std::optional<DateTime>& periodStart,
                                const std::optional<DateTime>& periodEnd) {
    const QString type = normaliseRevisionPart(reportType);
    // These types have one series each, whatever the reference or period. The comparison is with
    // the normalised type, so a name added here must be lower case with single spaces and no
    // hyphens.
    if (type == u"programme" || type == u"project evidence report" || type == u"project close out review" ||
        type == u"client issue register") {
        return type;
    }
    if (type == u"weather and rainfall report") {
        return type + u'|' + seriesDate(periodStart) + u'|' + seriesDate(periodEnd);
    }
    // "Site Diary" with "SD-04" gives "site diary|sd 04". Normalising removes any bar from the
    // parts, so the bar can only be the separator.
    return type + u'|' + normaliseRevisionPart(reference);
}

// The list is not filtered by project here, so entries of different projects that share a key
// would count as one series. Nothing is reserved: the result holds only for the list given.
ReportRevisionAssignment assignReportRevision(const QList<ReportExportLogEntry>& entries,
                                              const QString& reportType, const QString& reference,
                                              const std::optional<DateTime>& periodStart,
                                              const std::optional<DateTime>& periodEnd,
                                              const std::optional<QString>& revisionReference) {
    ReportRevisionAssignment assignment;
    assignment.seriesKey = reportRevisionSeriesKey(reportType, reference, periodStart, periodEnd);
    const QList<ReportExportLogEntry> series = seriesOf(entries, assignment.seriesKey);

    qint64 highest = 0;
    for (const auto& entry : series) {
        highest = std::max(highest, entry.revisionSequence().value_or(0));
    }
    // Counting the entries too keeps numbers rising when older entries carry no sequence.
    assignment.sequence = std::max(highest + 1, qint64(series.size()) + 1);

    const QString given = revisionReference.value_or(QString()).trimmed();
    assignment.revisionLabel = given.isEmpty() ? QStringLiteral("Issue %1").arg(assignment.sequence) : given;

    // Normalised on both sides, so "REV-B" clashes with an issued "Rev B". A generated label is
    // checked too, since an earlier entry may have been given "Issue 4" as its reference.
    const QString normalisedLabel = normaliseRevisionPart(assignment.revisionLabel);
    for (const auto& entry : series) {
        if (normaliseRevisionPart(entry.revisionLabel()) == normalisedLabel) {
            throw DuplicateReportRevisionException(assignment.revisionLabel);
        }
    }

    if (!series.isEmpty()) {
        // seriesOf() sorts by issue time, so the latest entry is superseded even when another has
        // a higher sequence.
        assignment.supersedesEntryId = series.back().id();
    }
    return assignment;
}

// Keeps the index of the leading entry for each series. The higher sequence wins, with a missing
// one counted as 0, and equal sequences go to the later issue time; on a full tie the earlier
// entry in the list stays. Sequence 3 therefore beats sequence 2 even if 2 was issued later.
QSet<QString> currentReportRevisionEntryIds(const QList<ReportExportLogEntry>& entries) {
    QHash<QString, qsizetype> winnerBySeries;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const QString key = entry.effectiveRevisionSeriesKey();
        const auto found = winnerBySeries.constFind(key);
        if (found == winnerBySeries.constEnd()) {
            winnerBySeries.insert(key, i);
            continue;
        }
        const auto& winner = entries[*found];
        const qint64 sequence = entry.revisionSequence().value_or(0);
        const qint64 winnerSequence = winner.revisionSequence().value_or(0);
        if (sequence > winnerSequence ||
            (sequence == winnerSequence && entry.generatedAt() > winner.generatedAt())) {
            winnerBySeries.insert(key, i);
        }
    }
    QSet<QString> ids;
    for (const qsizetype index : std::as_const(winnerBySeries)) {
        ids.insert(entries[index].id());
    }
    return ids;
}

// The recorded id comes first; when it is absent or not found in `shownById`, the latest strictly
// earlier entry of the same series stands in. The result reads like "SD-04 (Issue 2)".
std::optional<QString> supersededRevisionLabel(const ReportExportLogEntry& entry,
                                               const QList<ReportExportLogEntry>& shown,
                                               const QHash<QString, ReportExportLogEntry>& shownById) {
    const ReportExportLogEntry* superseded = nullptr;
    if (entry.supersedesEntryId()) {
        const auto found = shownById.constFind(*entry.supersedesEntryId());
        if (found != shownById.constEnd()) {
            superseded = &*found;
        }
    }
    if (!superseded) {
        const QString key = entry.effectiveRevisionSeriesKey();
        for (const auto& other : shown) {
            if (other.id() == entry.id() || !(other.generatedAt() < entry.generatedAt()) ||
                other.effectiveRevisionSeriesKey() != key) {
                continue;
            }
            if (!superseded || other.generatedAt() > superseded->generatedAt()) {
                superseded = &other;
            }
        }
    }
    if (!superseded) {
        return std::nullopt;
    }
    return superseded->reference() + QStringLiteral(" (") + superseded->revisionLabel() + u')';
}

QString suggestReportRevision(const QList<ReportExportLogEntry>& entries, const QString& reportType,
                              const QString& reference, const std::optional<DateTime>& periodStart,
                              const std::optional<DateTime>& periodEnd,
                              const std::optional<QString>& proposedLabel, const Clock& clock) {
    QString label = proposedLabel.value_or(QString()).trimmed();
    if (label.isEmpty()) {
        label = QStringLiteral("Issue 1");
    }
    // With "Issue 1" and "Issue 2" issued and no proposal, two attempts fail and the third returns
    // "Issue 3". The limit ends the search when labels keep clashing, and the clock's milliseconds
    // are then added to the last label.
    for (int attempt = 0; attempt < 100; ++attempt) {
        try {
            return assignReportRevision(entries, reportType, reference, periodStart, periodEnd, label)
                .revisionLabel;
        } catch (const DuplicateReportRevisionException&) {
            label = incrementRevisionLabel(label);
        }
    }
    return label.trimmed() + QStringLiteral(" - ") + QString::number(clock.now().millisecondsSinceEpoch());
}

} // namespace corvane::issued_documents
