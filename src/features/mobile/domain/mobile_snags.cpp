/*
 * Moves a snag between its stored record and the editor, and words what its row and its sign-off
 * links show. mobileSnagEntryFor unpacks a record and its snag-meta journal entry into a
 * MobileSnagEntry; after editing, buildMobileSnagRecord packs that entry into a fresh record with
 * a new meta entry. Whether the snag counts as closed is decided in mobileSnagEntryClosed, and the
 * saved status fields follow from it. For links, a caller builds the address and one journal
 * entry, then passes that entry with each snag to mobileSnagWithLinkIssued. The functions hold no
 * state and take the current time as an argument.
 */
#include "features/mobile/domain/mobile_snags.h"

#include "features/actions/domain/client_review_links.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_values.h"
#include "features/mobile/domain/site_capture_kinds.h"
#include "features/mobile/domain/site_capture_meta.h"
#include "features/projects/domain/project_team_display.h"

#include <QLocale>
#include <QRegularExpression>

namespace corvane::mobile {

using actions::ProjectActionItem;

namespace {

// Blank text counts as none, but text that passes is returned untrimmed, so stored ids and names
// keep their exact form. snagTrimmedOrNone below is the variant for typed text and trims what it
// returns.
std::optional<QString> snagNonBlank(const std::optional<QString>& text) {
    if (text && !text->trimmed().isEmpty()) {
        return text;
    }
    return std::nullopt;
}

std::optional<QString> snagTrimmedOrNone(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// Names who a completion comment is attributed to: the site manager, else the project manager,
// each if externalProjectTeamNullable yields a name, else the snag's owner. The last fallback
// means the journal entry has a responder even when the project and the snag name nobody.
QString snagCompletionResponder(const projects::Project& project, const QString& owner) {
    if (const std::optional<QString> site = projects::externalProjectTeamNullable(project.siteManagerName)) {
        return *site;
    }
    if (const std::optional<QString> manager = projects::externalProjectTeamNullable(project.projectManagerName)) {
        return *manager;
    }
    const QString trimmed = owner.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Site team") : trimmed;
}

// Shared by the client link and its journal entry, so both name the same section; change it for
// both or neither.
const QString kSnagLinkSection = QStringLiteral("Snag List");

} // namespace

// The type goes through normaliseSnagListType first, so loosely written types work and just its
// fixed words need comparing here.
QString defaultSnagListTitleForType(const QString& type) {
    const QString normalised = normaliseSnagListType(std::optional<QString>(type));
    if (normalised == u"Defects") {
        return QStringLiteral("Defects snag list");
    }
    if (normalised == u"Pre-handover") {
        return QStringLiteral("Pre-handover snag list");
    }
    if (normalised == u"Internal") {
        return QStringLiteral("Internal snag list");
    }
    return QStringLiteral("Handover snag list");
}

QString snagTitleFromInput(const QString& title, const QString& note, const DateTime& now) {
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty()) {
        return trimmedTitle;
    }
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QString collapsed = QString(note.trimmed()).replace(spaces, QStringLiteral(" ")).trimmed();
    // The limit counts the dots: 73 characters become 69 plus "...", which is 72, while a note of
    // exactly 72 is kept whole.
    if (collapsed.size() > 72) {
        return collapsed.left(69) + QStringLiteral("...");
    }
    if (!collapsed.isEmpty()) {
        return collapsed;
    }
    return QStringLiteral("Snag - ") + now.toLocal().toQDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The list fields come from the preset even for an existing snag, so a save files the snag under
// the list it was opened from, whatever its own meta entry says.
MobileSnagEntry mobileSnagEntryFor(const std::optional<ProjectActionItem>& existing, const MobileSnagListPreset& preset,
                                   const QList<MobileSnagDrawing>& drawings, const DateTime& now) {
    MobileSnagEntry entry;
    entry.listTitle = preset.title;
    entry.listType = preset.type;
    entry.listDate = preset.date;
    // 604800 seconds is 7 days. This stands for a new snag and also for an existing one without a
    // due date.
    entry.dueDate = now.addSeconds(604800);
    const std::optional<QString> firstDrawing =
        drawings.isEmpty() ? std::nullopt : std::optional<QString>(drawings.first().id());
    if (!existing) {
        entry.drawingId = firstDrawing;
        return entry;
    }
    const MobileSnagMeta meta = snagMetaFor(*existing);
    entry.title = existing->title;
    entry.note = existing->details.value_or(QString());
    entry.completionComment = meta.completionComment.value_or(QString());
    entry.owner = cleanSnagOwnerLabel(existing->ownerName, existing->ownerCompany, existing->ownerType, QString());
    entry.area = existing->linkedProgrammeActivity.value_or(QString());
    if (existing->dueAt) {
        entry.dueDate = *existing->dueAt;
    }
    entry.completed = mobileSnagContractorComplete(*existing);
    entry.clientSignedOff = mobileSnagClientSignedOff(*existing);
    entry.photos = existing->photoUrls;
    entry.sketch = meta.sketchImage;
    // The record's own link wins over the drawing in the meta entry; buildMobileSnagRecord writes
    // the chosen id to both. A snag with neither starts on the first drawing, as a new one does.
    if (const std::optional<QString> link = snagNonBlank(existing->linkedCommercialReference)) {
        entry.drawingId = link;
    } else if (const std::optional<QString> metaDrawing = snagNonBlank(meta.drawingId)) {
        entry.drawingId = metaDrawing;
    } else {
        entry.drawingId = firstDrawing;
    }
    entry.location = meta.location;
    entry.completionPhotos = meta.completionPhotos;
    return entry;
}

// Ticking "completed" without a completion photo leaves the snag open, whereas the client's
// sign-off closes it with no photo needed.
bool mobileSnagEntryClosed(const MobileSnagEntry& entry) {
    return entry.clientSignedOff || (entry.completed && !entry.completionPhotos.isEmpty());
}

// Fills a new item and leaves `existing` untouched. A field of the old snag survives just where it
// is copied below, so a field added to ProjectActionItem has to be copied here too or an edit will
// drop it.
ProjectActionItem buildMobileSnagRecord(const projects::Project& project, const QList<ProjectActionItem>& records,
                                        const std::optional<ProjectActionItem>& existing, const MobileSnagEntry& entry,
                                        const std::optional<QString>& drawingTitle,
                                        const std::optional<MobileSnagPlanSnapshot>& snapshot, const DateTime& now) {
    // The same title goes into the meta entry and, further down, into the item's source, which
    // snagListTitle reads when the entry has none.
    const QString listTitle = entry.listTitle.trimmed().isEmpty() ? defaultSnagListTitleForType(entry.listType)
                                                                  : entry.listTitle.trimmed();
    MobileSnagMeta meta;
    meta.listTitle = listTitle;
    meta.listType = entry.listType;
    // An invalid date stays out of the meta entry, and snagListDate then falls back to the day the
    // snag was raised.
    if (entry.listDate.isValid()) {
        meta.listDate = entry.listDate;
    }
    meta.drawingId = entry.drawingId;
    meta.drawingTitle = drawingTitle;
    meta.location = entry.location;
    // The meta entry starts empty, so the plan image of an earlier save is not carried over:
    // without a snapshot the saved entry has none.
    if (snapshot) {
        meta.planImage = snapshot->image;
        meta.planMarker = snapshot->marker;
    }
    meta.sketchImage = entry.sketch;
    meta.completionPhotos = entry.completionPhotos;
    meta.completionComment = snagTrimmedOrNone(entry.completionComment);

    QList<Json> journal;
    std::optional<QString> previousComment;
    if (existing) {
        for (const Json& item : existing->clientJournal) {
            // Old meta entries are left out because a new one is appended below, so repeated saves
            // keep one per snag. Other entries stay in their order. The checks for an object and
            // for the key come first, as reading "type" from an entry without it is not valid.
            if (!(item.is_object() && item.contains("type") && item["type"] == kMobileSnagMetaType.toStdString())) {
                journal << item;
            }
        }
        previousComment = snagMetaFor(*existing).completionComment;
    }
    const QString comment = entry.completionComment.trimmed();
    // A comment is journalled when it differs from the one saved last, both trimmed, so saving
    // again for another reason adds no duplicate. Clearing the comment adds no entry either.
    if (!comment.isEmpty() && comment != previousComment.value_or(QString()).trimmed()) {
        Json contractor = Json::object();
        contractor["type"] = "contractor";
        // The wording depends on the completion photos alone, not on the completed tick.
        contractor["status"] = entry.completionPhotos.isEmpty() ? "Completion not achieved" : "Completion update";
        contractor["comment"] = comment.toStdString();
        contractor["responder"] = snagCompletionResponder(project, entry.owner).toStdString();
        contractor["created_at"] = now.toUtcIsoString().toStdString();
        journal << contractor;
    }
    journal << meta.toJson();

    const bool closed = mobileSnagEntryClosed(entry);
    QString clientStatus = QStringLiteral("Pending");
    if (entry.clientSignedOff) {
        clientStatus = QStringLiteral("Signed off");
    } else if (existing && mobileSnagClientSignedOff(*existing)) {
        clientStatus = QStringLiteral("Pending");
    } else if (existing) {
        clientStatus = existing->clientStatus;
    }
    const std::optional<QString> newRaisedBy = snagNonBlank(project.siteManagerName) ? project.siteManagerName
                                                                                       : snagNonBlank(project.projectManagerName);

    ProjectActionItem item;
    if (existing) {
        item.id = existing->id;
        item.projectId = existing->projectId.isEmpty() ? project.id : existing->projectId;
        item.workspaceId = existing->workspaceId ? existing->workspaceId : project.workspaceId;
        // A reference is kept once given; the next free one is worked out from `records` when it
        // is missing or blank.
        item.reference = mobileText(existing->reference) ? existing->reference
                                                          : std::optional<QString>(mobileNextReference(records, kMobileSnagKind.category));
        item.raisedBy = snagNonBlank(existing->raisedBy) ? existing->raisedBy : newRaisedBy;
        item.raisedAt = existing->raisedAt;
        // Editing a closed snag keeps its first closing time: closed on Monday and edited on
        // Tuesday, it still reads Monday. Reopening clears it, and closing again takes `now`.
        item.closedAt = closed ? std::optional<DateTime>(existing->closedAt.value_or(now)) : std::nullopt;
        item.evidenceNote = existing->evidenceNote;
        item.clientComment = existing->clientComment;
        item.clientResponder = existing->clientResponder;
        item.clientSignature = existing->clientSignature;
        item.clientRespondedAt = existing->clientRespondedAt;
        // Fills in a response time when the sign-off was ticked in the editor; a time already
        // recorded stays.
        if (entry.clientSignedOff && !item.clientRespondedAt) {
            item.clientRespondedAt = now;
        }
        item.clientSubmissionReviewedAt = existing->clientSubmissionReviewedAt;
        item.createdAt = existing->createdAt.isValid() ? existing->createdAt : now;
        // The baseline is the version the first edit started from. A record updated at 10:00 and
        // saved at 10:05 and 10:10 keeps 10:00 as its base, although updatedAt moves on each time.
        item.baseUpdatedAt = existing->baseUpdatedAt ? existing->baseUpdatedAt : std::optional<DateTime>(existing->updatedAt);
        item.baseFieldHashes = existing->baseFieldHashes;
    } else {
        item.id = kMobileSnagKind.newRecordId();
        item.projectId = project.id;
        item.workspaceId = project.workspaceId;
        item.reference = mobileNextReference(records, kMobileSnagKind.category);
        item.raisedBy = newRaisedBy;
        // The snag is raised on the list's day at the present time of day: a list dated 3
        // September, used on the 5th at 14:20, gives the 3rd at 14:20.
        item.raisedAt = mobileDateWithCurrentTime(DateTime::fromDate(entry.listDate), now);
        item.closedAt = closed ? std::optional<DateTime>(now) : std::nullopt;
        if (entry.clientSignedOff) {
            item.clientRespondedAt = now;
        }
        item.createdAt = now;
    }
    item.source = listTitle;
    item.category = kMobileSnagKind.category;
    // The title cannot end up blank, since snagTitleFromInput falls back to the note and then to a
    // dated text.
    item.title = snagTitleFromInput(entry.title, entry.note.trimmed(), now);
    item.details = snagTrimmedOrNone(entry.note);
    item.ownerType = QStringLiteral("Contractor");
    const QString owner = entry.owner.trimmed().isEmpty() ? QStringLiteral("TBC") : entry.owner.trimmed();
    item.ownerName = owner;
    item.ownerCompany = owner;
    item.dueAt = entry.dueDate;
    // Status, priority and risk allocation all follow `closed` and must change together. A snag
    // ticked completed without a photo is saved as "Open", "Amber" and "Contractor action".
    item.status = closed ? QStringLiteral("Completed") : QStringLiteral("Open");
    item.priority = closed ? QStringLiteral("Green") : QStringLiteral("Amber");
    item.riskAllocation = closed ? QStringLiteral("Closed out") : QStringLiteral("Contractor action");
    item.linkedProgrammeTaskId = std::nullopt;
    item.linkedProgrammeActivity = snagTrimmedOrNone(entry.area);
    item.linkedCommercialReference = snagNonBlank(entry.drawingId);
    // These are reset on each save, also for an existing snag that held other values.
    item.delayDaysClaimed = 0;
    item.delayDaysAgreed = 0;
    item.costImpact = 0;
    item.requiresClientResponse = false;
    item.photoUrls = entry.photos;
    item.clientStatus = clientStatus;
    item.clientJournal = journal;
    item.tags = kMobileSnagKind.tags;
    item.updatedAt = now;
    return item;
}

// The first match wins, so the order is the rule: a signed-off or ready snag past its due date
// does not read as overdue.
MobileSnagStatusWord mobileSnagStatusWord(const ProjectActionItem& snag, const QDate& today) {
    if (mobileSnagClientSignedOff(snag)) {
        return {QStringLiteral("Client signed off"), 0xFF22C55E};
    }
    if (mobileSnagReadyForSignOff(snag)) {
        return {QStringLiteral("Ready for sign-off"), 0xFF2563EB};
    }
    if (snag.isOverdue(today)) {
        return {QStringLiteral("Overdue"), 0xFFFF4B55};
    }
    return {QStringLiteral("Open"), 0xFFFACC15};
}

QString mobileSnagDetailLine(const ProjectActionItem& snag) {
    QStringList parts{snag.displayReference(), snagOwner(snag)};
    if (snag.dueAt) {
        // The due time is made local before its day is taken, so the row shows the user's calendar
        // day. The English locale keeps month names the same on every device.
        parts << QStringLiteral("Due ") + QLocale(QLocale::English).toString(snag.dueAt->toLocal().date(), QStringLiteral("dd MMM"));
    }
    const qsizetype photos = snagMetaFor(snag).completionPhotos.size();
    if (photos > 0) {
        parts << QStringLiteral("%1 completion photo%2").arg(photos).arg(photos == 1 ? "" : "s");
    }
    return parts.join(QStringLiteral(" - "));
}

// The client link also carries the section name, which the trade link does without.
QString mobileSnagLink(MobileSnagLinkKind kind, const QString& webOrigin, const QString& projectId, const QString& token,
                       const QString& listKey) {
    if (kind == MobileSnagLinkKind::Trade) {
        return actions::tradeSnagListLink(webOrigin, projectId, token, listKey);
    }
    return actions::clientReviewLink(webOrigin, projectId, token, kSnagLinkSection, listKey);
}

QString mobileSnagLinkSubject(const QString& projectName, const QDate& listDate) {
    return projectName + QStringLiteral(" - Snag List - ") + QLocale(QLocale::English).toString(listDate, QStringLiteral("dd MMM yyyy"));
}

QString mobileSnagLinkMessage(MobileSnagLinkKind kind, const QString& subject, const QString& link) {
    return subject + QLatin1Char('\n') +
           (kind == MobileSnagLinkKind::Trade ? QStringLiteral("Trade snagging") : QStringLiteral("Client sign-off")) +
           QLatin1Char('\n') + link;
}

// Both kinds go into a snag's clientJournal. The trade entry shares the "contractor" type with
// completion comments and differs in its status text; buildMobileSnagRecord keeps it on later
// saves because it drops snag-meta entries alone.
Json mobileSnagLinkJournalEntry(MobileSnagLinkKind kind, const QString& reportTitle, const QString& responder,
                                const QString& issuedAtUtc) {
    if (kind == MobileSnagLinkKind::Client) {
        return actions::clientLinkJournalEntry(kSnagLinkSection, reportTitle, reportTitle, responder, issuedAtUtc);
    }
    Json entry = Json::object();
    entry["type"] = "contractor";
    entry["status"] = "Trade link issued";
    entry["comment"] = (QStringLiteral("Trade snagging link issued for ") + reportTitle + QLatin1Char('.')).toStdString();
    entry["responder"] = responder.toStdString();
    entry["created_at"] = issuedAtUtc.toStdString();
    return entry;
}

std::optional<ProjectActionItem> mobileSnagWithLinkIssued(MobileSnagLinkKind kind, const ProjectActionItem& snag,
                                                          const Json& entry, const DateTime& now) {
    // None tells the caller there is nothing to save for this snag. A trade link is still noted on
    // a signed-off snag.
    if (kind == MobileSnagLinkKind::Client && mobileSnagClientSignedOff(snag)) {
        return std::nullopt;
    }
    QList<Json> journal = snag.clientJournal;
    journal << entry;
    actions::ProjectActionItemChanges changes;
    changes.clientJournal = journal;
    changes.updatedAt = now;
    // A trade link leaves the status out of the changes, as it asks nothing of the client.
    if (kind == MobileSnagLinkKind::Client) {
        changes.status = mobileSnagStatusForClientReview(snag.status);
    }
    return snag.copyWith(changes);
}

// `copied` says whether the link also went to the clipboard, and only the ending of the sentence
// depends on it.
QString mobileSnagLinkReadyText(MobileSnagLinkKind kind, const QString& reportTitle, bool copied) {
    const QString what = kind == MobileSnagLinkKind::Trade ? QStringLiteral(" trade link") : QStringLiteral(" client link");
    return reportTitle + what + (copied ? QStringLiteral(" is ready to send and has also been copied.")
                                        : QStringLiteral(" is ready to send."));
}

QString mobileSnagLinkTokenMissingText(MobileSnagLinkKind kind) {
    return kind == MobileSnagLinkKind::Trade ? QStringLiteral("The trade snagging link could not be created yet.")
                                             : QStringLiteral("The client snag link could not be created yet.");
}

// Ends in a colon and a space so that the error text can follow directly.
QString mobileSnagLinkFailurePrefix(MobileSnagLinkKind kind) {
    return kind == MobileSnagLinkKind::Trade ? QStringLiteral("Trade link failed: ") : QStringLiteral("Client link failed: ");
}

} // namespace corvane::mobile
