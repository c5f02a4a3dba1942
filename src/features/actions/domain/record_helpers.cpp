/*
 * Reads and rewrites the note text and journal data held on a record. The photo note functions
 * parse the whole text into a leading text and numbered notes, look up or change one of them and,
 * after a change, write everything back, so an edit also brings the untouched notes into the
 * standard form. The site response appends to the journal of a copied record, while the snapshot
 * lookup searches a journal from its newest end. Status, tag and category checks share one
 * trimming and lower-casing helper.
 */
#include "features/actions/domain/record_helpers.h"

#include "features/actions/domain/client_journal.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane::actions {

QString newRecordId(const QString& prefix) { return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces); }

namespace {

// Parsed form of a note text, passed from photoNoteSections to buildPhotoNotes. Looking a number
// up before adding it keeps each number at most once, and the vector keeps the order for writing
// back.
struct PhotoNoteSections {
    QString leadingText;
    std::vector<std::pair<int, QString>> notes; // in first-seen order

    // The iterator points into `notes`, so it must be used before anything is added or erased.
    auto find(int number) {
        return std::find_if(notes.begin(), notes.end(), [number](const auto& entry) { return entry.first == number; });
    }
    void set(int number, const QString& note) {
        if (auto it = find(number); it != notes.end()) {
            it->second = note;
        } else {
            notes.emplace_back(number, note);
        }
    }
    void remove(int number) {
        if (auto it = find(number); it != notes.end()) {
            notes.erase(it);
        }
    }
};

// Each note runs from the end of its label to the start of the next label or the end of the text,
// even within one line. "Roof Photo 1: crack Photo 2: ok" gives the leading text "Roof", note 1
// "crack" and note 2 "ok".
PhotoNoteSections photoNoteSections(const QString& text) {
    static const QRegularExpression label(QStringLiteral(R"(Photo\s+(\d+)\s*:\s*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    PhotoNoteSections sections;
    QList<QRegularExpressionMatch> matches;
    auto it = label.globalMatch(text);
    while (it.hasNext()) {
        matches << it.next();
    }
    if (matches.isEmpty()) {
        // Text without a label is kept whole as leading text, so adding a first photo note puts
        // the new line below it instead of replacing it.
        sections.leadingText = text;
        return sections;
    }
    for (qsizetype i = 0; i < matches.size(); ++i) {
        bool ok = false;
        const int number = matches[i].captured(1).toInt(&ok);
        // A run of digits too large for int makes toInt fail; such a label still ends the note
        // before it but gets no entry.
        if (!ok) {
            continue;
        }
        const qsizetype start = matches[i].capturedEnd(0);
        const qsizetype end = i + 1 < matches.size() ? matches[i + 1].capturedStart(0) : text.size();
        // When a number is labelled twice, the later text wins but stays at the first label's
        // position.
        sections.set(number, text.mid(start, end - start).trimmed());
    }
    sections.leadingText = text.left(matches.first().capturedStart(0)).trimmed();
    return sections;
}

QString buildPhotoNotes(const PhotoNoteSections& sections) {
    QStringList lines;
    if (!sections.leadingText.isEmpty()) {
        lines << sections.leadingText;
    }
    for (const auto& [number, note] : sections.notes) {
        // A label with nothing after it is parsed as an empty note and disappears here on the next
        // rewrite.
        if (!note.isEmpty()) {
            // The number is filled in first and the note last, so a "%1" typed into a note stays
            // as text.
            lines << QStringLiteral("Photo %1: %2").arg(number).arg(note);
        }
    }
    return lines.join(u'\n');
}

QString trimmedNotes(const std::optional<QString>& notes) { return notes.value_or(QString()).trimmed(); }

QString normalised(const QString& text) { return text.trimmed().toLower(); }

} // namespace

QString photoNoteForIndex(const std::optional<QString>& notes, int photoNumber, bool fallbackToWholeText) {
    const QString text = trimmedNotes(notes);
    if (text.isEmpty()) {
        return {};
    }
    PhotoNoteSections sections = photoNoteSections(text);
    // A labelled but empty note is returned as it is, without trying the fallback.
    if (auto it = sections.find(photoNumber); it != sections.notes.end()) {
        return it->second;
    }
    static const QRegularExpression anyLabel(QStringLiteral(R"(Photo\s+(\d+)\s*:\s*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The fallback needs a text with no label at all: asking "Photo 1: crack" for photo 2 gives
    // "", not the note of photo 1.
    if (fallbackToWholeText && !anyLabel.match(text).hasMatch()) {
        return text;
    }
    return {};
}

QString setPhotoNoteForIndex(const std::optional<QString>& notes, int photoNumber, const QString& note) {
    PhotoNoteSections sections = photoNoteSections(trimmedNotes(notes));
    const QString trimmed = note.trimmed();
    if (trimmed.isEmpty()) {
        sections.remove(photoNumber);
    } else {
        sections.set(photoNumber, trimmed);
    }
    return buildPhotoNotes(sections);
}

QString removePhotoNoteForIndex(const std::optional<QString>& notes, int photoNumber) {
    PhotoNoteSections sections = photoNoteSections(trimmedNotes(notes));
    sections.remove(photoNumber);
    return buildPhotoNotes(sections);
}

bool siteStatusClosesRecord(const QString& status) {
    const QString lowered = normalised(status);
    return isClosedActionStatus(lowered) || lowered == u"approved" || lowered == u"rejected";
}

ProjectActionItem recordSiteActionResponse(const ProjectActionItem& item, const QString& status,
                                           const std::optional<QString>& comment, const QString& responder,
                                           const DateTime& time) {
    const bool closes = siteStatusClosesRecord(status);
    const QString trimmedComment = comment.value_or(QString()).trimmed();

    Json entry = Json::object();
    entry["type"] = json::fromText(journal_type::kContractor);
    entry["status"] = json::fromText(status);
    entry["comment"] = json::fromText(trimmedComment.isEmpty()
                                          ? QStringLiteral("Status updated on site to %1.").arg(status)
                                          : trimmedComment);
    entry["responder"] = json::fromText(responder);
    entry["created_at"] = json::fromText(time.toUtcIsoString());
    entry["source"] = "Mobile site update";
    entry["channel"] = "Site update";

    // The new entry goes at the end, which keeps the journal oldest first;
    // siteReportPhotoSnapshotIds relies on that order when it reads from the back.
    QList<Json> journal = item.clientJournal;
    journal << entry;

    ProjectActionItemChanges changes;
    changes.status = status;
    changes.clientJournal = journal;
    changes.updatedAt = DateTime::fromMicroseconds(time.microsecondsSinceEpoch(), true);
    // The closedAt change is an optional within an optional: unset leaves the date alone, while
    // holding nullopt clears it. A closing status on a record that already has a closing time
    // takes neither branch, so the first closing time survives.
    if (!closes) {
        changes.closedAt.emplace(std::nullopt);
    } else if (!item.closedAt) {
        changes.closedAt.emplace(time);
    }
    return item.copyWith(changes);
}

bool isAutomaticProgrammeHistory(const ProjectActionItem& item) {
    for (const QString& tag : item.tags) {
        if (normalised(tag) == u"programme-update") {
            return true;
        }
    }
    return normalised(item.source) == u"mobile programme update" || normalised(item.category) == u"programme update";
}

QList<ProjectActionItem> recordsForSiteNotes(const QList<ProjectActionItem>& items) {
    QList<ProjectActionItem> out;
    for (const ProjectActionItem& item : items) {
        if (!isAutomaticProgrammeHistory(item)) {
            out << item;
        }
    }
    return out;
}

bool snagReadyForSignOff(const ProjectActionItem& item, bool ready) {
    // A signed-off or still open record is refused whatever the caller passes as `ready`.
    if (normalised(item.clientStatus) == u"signed off" || !item.isClosed()) {
        return false;
    }
    return ready;
}

std::optional<QSet<QString>> siteReportPhotoSnapshotIds(const ProjectActionItem& report) {
    for (auto entry = report.clientJournal.crbegin(); entry != report.clientJournal.crend(); ++entry) {
        if (json::text(json::member(*entry, "type")) != QStringLiteral("site-report-photo-snapshot")) {
            continue;
        }
        QSet<QString> ids;
        const Json& list = json::member(*entry, "photo_record_ids");
        if (list.is_array()) {
            for (const Json& element : list) {
                const QString id = json::text(element).value_or(QString()).trimmed();
                if (!id.isEmpty()) {
                    ids.insert(id);
                }
            }
        }
        // Only the newest snapshot counts. An empty set means a snapshot without photos and ends
        // the search, whereas nullopt below means there was no snapshot.
        return ids;
    }
    return std::nullopt;
}

} // namespace corvane::actions
