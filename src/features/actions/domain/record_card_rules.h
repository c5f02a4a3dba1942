#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the register's record and snag cards show of a record and in which colours (ARGB), so the
// cards only lay it out. Dates are compared with the given local date ("today").
namespace corvane::actions {

// Category exactly "Weather": its due date is the weather date, and lateness never turns it red.
bool isWeatherRecord(const ProjectActionItem& item);
// Category exactly "Site survey": a survey card has no status, due date or client items.
bool isSiteSurveyRecord(const ProjectActionItem& item);

enum class RecordDueTone { Overdue, DueSoon, Plain };

// Overdue, else due soon, else plain; a weather record is always plain.
RecordDueTone recordDueTone(const ProjectActionItem& item, const QDate& today);
// The snag card's due colour: red overdue, amber due soon, else grey.
quint32 snagDueColour(const ProjectActionItem& item, const QDate& today);
// The snag card's border: green client signed off, else blue ready for sign-off, else red
// overdue, else amber.
quint32 snagStateColour(const ProjectActionItem& item, const QDate& today);

// " (<n>d late)" when the record is overdue, else "".
QString lateSuffix(const ProjectActionItem& item, const QDate& today);
// actionRecordDateText followed by the late suffix (weather records too).
QString recordDueText(const ProjectActionItem& item, const QString& dateFormat, const QDate& today);
// The due date in `dateFormat`, or "No due date", followed by the late suffix.
QString snagDueText(const ProjectActionItem& item, const QString& dateFormat, const QDate& today);

// "<claimed>d claimed / <agreed>d agreed • <cost>" when days claimed or agreed or the cost impact
// are above 0; none otherwise.
std::optional<QString> delayLineText(const ProjectActionItem& item, const std::function<QString(double)>& money);

// Photo texts that are inline images (begin "data:image/"), decodable or not.
int inlineImageCount(const QStringList& photos);
// "1 photo attached", "3 photos attached".
QString photosAttachedText(int count);
// "1 completion photo", "2 completion photos".
QString completionPhotosText(int count);
// One of the snag's photos or completion photos is an inline image.
bool snagHasInlineEvidence(const ProjectActionItem& item);

// One "label: value" item of a record card's meta row; `icon` names its meaning.
struct RecordMetaEntry {
    QString icon;
    QString label;
    QString value;
    quint32 colour = 0;
};

// Owner always; for records other than site surveys Risk and RAG, "Client: Response required"
// when a response is required and "Client: <client status>" when there is a client response.
QList<RecordMetaEntry> recordMetaEntries(const ProjectActionItem& item);

// A small tinted tag of a card.
struct RecordPill {
    QString text;
    quint32 colour = 0;
};

// The snag card's top pills after its category pill: "RAG: <rag>" and the snag's area.
QList<RecordPill> snagHeadlinePills(const ProjectActionItem& item);
// The snag card's second row: trade, risk, the sign-off state and the completion photo count.
QList<RecordPill> snagStatePills(const ProjectActionItem& item);

} // namespace corvane::actions
