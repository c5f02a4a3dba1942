/*
 * Turns a flat list of diary records into days, then decides how those days share pages and how
 * they are worded. Records are sorted and grouped by date, and each day gets its merged answers
 * and, if asked for, its prepared photos. The page grouping and the date range work on that
 * finished list and rely on it being in date order. All functions here work from their arguments
 * alone.
 */
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_days.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/media/pdf_ready_image.h"

#include <QStringList>

#include <algorithm>

namespace corvane::actions {

namespace {

constexpr int kDiaryPhotoSide = 700;
constexpr int kDiaryPhotoQuality = 78;
constexpr qsizetype kDiaryFullPageCharacters = 1150;
constexpr qsizetype kDiaryFullPageEntries = 2;

// The stable sort keeps records with equal times in the order they arrived, which also fixes the
// order of their answers and photos.
void sortByRaisedAt(QList<ProjectActionItem>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const ProjectActionItem& a, const ProjectActionItem& b) { return a.raisedAt < b.raisedAt; });
}

// Merges the entries prompt by prompt, so answers under a key that is not among the prompts are
// dropped. Entries answering "Dry", " Dry " and "Rain" give "Dry | Rain"; the comparison is exact
// after trimming, so "dry" would be kept as a further text.
DailyDiaryAnswers dayAnswers(const QList<ProjectActionItem>& entries) {
    QList<DailyDiaryAnswers> perEntry;
    perEntry.reserve(entries.size());
    for (const ProjectActionItem& entry : entries) {
        perEntry << dailyDiaryAnswers(entry);
    }
    DailyDiaryAnswers answers;
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        QStringList distinct;
        for (const DailyDiaryAnswers& entryAnswers : perEntry) {
            const QString answer = entryAnswers.value(prompt.key).trimmed();
            if (!answer.isEmpty() && !distinct.contains(answer)) {
                distinct << answer;
            }
        }
        if (!distinct.isEmpty()) {
            answers.insert(prompt.key, distinct.join(QStringLiteral(" | ")));
        }
    }
    return answers;
}

QList<QByteArray> dayPhotos(const QList<ProjectActionItem>& entries) {
    QList<QByteArray> photos;
    for (const ProjectActionItem& entry : entries) {
        for (const QString& photo : entry.photoUrls) {
            // Photos that cannot be prepared add nothing, so the size of this list, which later
            // drives the photo counts and evidence pages, covers printable photos only.
            if (std::optional<QByteArray> bytes = pdfReadyInlineImageBytes(photo, kDiaryPhotoSide, kDiaryPhotoSide, kDiaryPhotoQuality)) {
                photos << *bytes;
            }
        }
    }
    return photos;
}

} // namespace

QList<DailyDiaryPdfDay> dailyDiaryPdfDays(QList<ProjectActionItem> records, bool includePhotos) {
    sortByRaisedAt(records);
    // The hash has no order of its own, so this list remembers the days in the order they were
    // first met.
    QList<QString> keys;
    QHash<QString, QList<ProjectActionItem>> byKey;
    for (const ProjectActionItem& record : records) {
        const QString key = record.raisedAt.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (!byKey.contains(key)) {
            keys << key;
        }
        byKey[key] << record;
    }
    QList<DailyDiaryPdfDay> days;
    days.reserve(keys.size());
    for (const QString& key : keys) {
        DailyDiaryPdfDay day;
        day.entries = byKey.value(key);
        sortByRaisedAt(day.entries);
        day.answers = dayAnswers(day.entries);
        if (includePhotos) {
            day.photos = dayPhotos(day.entries);
        }
        // A key exists only because a record was filed under it, so the entries hold at least one
        // and first() is valid.
        day.date = day.entries.first().raisedAt.date();
        days << day;
    }
    std::stable_sort(days.begin(), days.end(), [](const DailyDiaryPdfDay& a, const DailyDiaryPdfDay& b) { return a.date < b.date; });
    return days;
}

// Both limits are exclusive: 1150 characters and two entries may still share a page, 1151
// characters or a third entry may not. The " | " separators of merged answers count too.
bool dailyDiaryPdfRequiresFullPage(const DailyDiaryPdfDay& day) {
    qsizetype characters = 0;
    for (const QString& answer : day.answers) {
        characters += answer.size();
    }
    return characters > kDiaryFullPageCharacters || day.entries.size() > kDiaryFullPageEntries;
}

QList<QList<DailyDiaryPdfDay>> dailyDiaryPdfPageGroups(const QList<DailyDiaryPdfDay>& days) {
    QList<QList<DailyDiaryPdfDay>> groups;
    qsizetype at = 0;
    while (at < days.size()) {
        const DailyDiaryPdfDay& day = days[at];
        // Testing for the last day here also guarantees that days[at + 1] below exists.
        if (dailyDiaryPdfRequiresFullPage(day) || at + 1 == days.size()) {
            groups.append({day});
            at += 1;
            continue;
        }
        const DailyDiaryPdfDay& next = days[at + 1];
        // Both days are settled in this step, so the index moves by two either way. Short, long,
        // short, short gives three pages: the first alone, the second alone, then the last two
        // together.
        if (dailyDiaryPdfRequiresFullPage(next)) {
            groups.append({day});
            groups.append({next});
        } else {
            groups.append({day, next});
        }
        at += 2;
    }
    if (groups.isEmpty()) {
        groups.append(QList<DailyDiaryPdfDay>{});
    }
    return groups;
}

// Reads only the first and last day, so the list must be in date order; days missing in between do
// not show.
QString dailyDiaryPdfDateRange(const QList<DailyDiaryPdfDay>& days) {
    if (days.isEmpty()) {
        return QStringLiteral("No diary dates selected");
    }
    if (days.size() == 1) {
        return days.first().date.toString(QStringLiteral("dddd dd MMMM yyyy"));
    }
    const QString format = QStringLiteral("dd MMM yyyy");
    return days.first().date.toString(format) + QStringLiteral(" to ") + days.last().date.toString(format);
}

QString dailyDiaryPdfEntryLine(const DailyDiaryPdfDay& day) {
    QStringList times;
    QStringList authors;
    for (const ProjectActionItem& entry : day.entries) {
        // A diary raised on a date alone holds midnight: it has no time to show.
        const QDateTime raised = entry.raisedAt.toQDateTime();
        if (raised.time() != QTime(0, 0)) {
            times << raised.toString(QStringLiteral("HH:mm"));
        }
        // The owner stands in only when raisedBy holds no value at all. A blank raisedBy does not
        // fall back to the owner, and the entry then adds no author.
        const std::optional<QString> author = optionalText(entry.raisedBy ? entry.raisedBy : entry.ownerName);
        if (author && !authors.contains(*author)) {
            authors << *author;
        }
    }
    QStringList parts;
    if (!times.isEmpty()) {
        parts << times.join(QStringLiteral(", "));
    }
    if (!authors.isEmpty()) {
        parts << authors.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral(" - "));
}

} // namespace corvane::actions
