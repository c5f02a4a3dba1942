#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_drawings.h"
#include "features/mobile/domain/mobile_plan_snapshot.h"
#include "features/mobile/domain/mobile_snag_lists.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// Snags as the site app raises and edits them: the record a save writes, and how a snag reads in
// its list.
namespace corvane::mobile {

// One snag list as handed to the editor.
struct MobileSnagListPreset {
    QString title;
    // "Handover", "Defects", "Pre-handover" or "Internal".
    QString type;
    QDate date;
};

// "Defects snag list", "Pre-handover snag list", "Internal snag list", else "Handover snag list".
QString defaultSnagListTitleForType(const QString& type);

// The trimmed title; else the note with its white space collapsed (cut to 69 characters and "..."
// above 72); else "Snag - " and `now` (local) as "dd.MM.yyyy HH:mm".
QString snagTitleFromInput(const QString& title, const QString& note, const DateTime& now);

// What the editor holds while it is open.
struct MobileSnagEntry {
    QString title;
    QString listTitle;
    QString note;
    QString completionComment;
    QString owner;
    QString area;
    DateTime dueDate;
    bool completed = false;
    bool clientSignedOff = false;
    QString listType;
    QDate listDate;
    QStringList photos;
    std::optional<QString> sketch;
    std::optional<QString> drawingId;
    std::optional<QPointF> location;
    QStringList completionPhotos;
};

// The editor's values for a snag (or a new one when `existing` is none) in `preset`'s list.
MobileSnagEntry mobileSnagEntryFor(const std::optional<actions::ProjectActionItem>& existing,
                                   const MobileSnagListPreset& preset, const QList<MobileSnagDrawing>& drawings,
                                   const DateTime& now);

// Closed: signed off by the client, or completed with a completion photo.
bool mobileSnagEntryClosed(const MobileSnagEntry& entry);

// The record a save writes: built afresh from the entry; an existing snag keeps its identity,
// times, client answer and edit baseline. `drawingTitle` is the selected drawing's, when found;
// `snapshot` the plan inset cut around the marker.
actions::ProjectActionItem buildMobileSnagRecord(const projects::Project& project,
                                                 const QList<actions::ProjectActionItem>& records,
                                                 const std::optional<actions::ProjectActionItem>& existing,
                                                 const MobileSnagEntry& entry, const std::optional<QString>& drawingTitle,
                                                 const std::optional<MobileSnagPlanSnapshot>& snapshot, const DateTime& now);

// The word a snag row shows and its colour: signed off, ready for sign-off, overdue, else open.
struct MobileSnagStatusWord {
    QString text;
    quint32 colour;
};
MobileSnagStatusWord mobileSnagStatusWord(const actions::ProjectActionItem& snag, const QDate& today);

// Reference, owner, "Due dd MMM" and the completion photo count, joined with " - ".
QString mobileSnagDetailLine(const actions::ProjectActionItem& snag);

// The sign-off links of one list.
enum class MobileSnagLinkKind { Trade, Client };

// The link on `webOrigin` for the project's list; every value encoded as a query component.
QString mobileSnagLink(MobileSnagLinkKind kind, const QString& webOrigin, const QString& projectId, const QString& token,
                       const QString& listKey);
// "<project> - Snag List - dd MMM yyyy".
QString mobileSnagLinkSubject(const QString& projectName, const QDate& listDate);
// The subject, what the link is for and the link, one a line.
QString mobileSnagLinkMessage(MobileSnagLinkKind kind, const QString& subject, const QString& link);
// The contractor entry noting the issue on a snag; `issuedAtUtc` is ISO text with "Z".
Json mobileSnagLinkJournalEntry(MobileSnagLinkKind kind, const QString& reportTitle, const QString& responder,
                                const QString& issuedAtUtc);
// The snag with the issue noted (updated at `now`); a client link leaves a signed-off snag alone
// (none) and takes a finished snag back to "Open", its closed time kept.
std::optional<actions::ProjectActionItem> mobileSnagWithLinkIssued(MobileSnagLinkKind kind,
                                                                   const actions::ProjectActionItem& snag,
                                                                   const Json& entry, const DateTime& now);
// What the user reads once the link was shared.
QString mobileSnagLinkReadyText(MobileSnagLinkKind kind, const QString& reportTitle, bool copied);
// The failure when no token came back.
QString mobileSnagLinkTokenMissingText(MobileSnagLinkKind kind);
// "Trade link failed: " or "Client link failed: ".
QString mobileSnagLinkFailurePrefix(MobileSnagLinkKind kind);

} // namespace corvane::mobile
