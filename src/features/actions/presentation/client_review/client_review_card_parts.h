#pragma once

#include "features/actions/domain/journal_display.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The pieces a client review card is made of: section headers, notes, the record's photo evidence
// and its response history. Each is built from the record alone and edits nothing.
namespace corvane::actions {

// An icon glyph, a bold title and a muted line under it.
QWidget* clientReviewSectionHeader(const QString& glyph, const QString& title, const QString& subtitle);
// A small label over its text.
QWidget* clientReviewNote(const QString& label, const QString& text);

// A record's photo list, trimmed and without blanks, split into the inline images that decode
// (in order) and the other entries (evidence references, listed as text). An inline image that
// does not decode is in neither.
struct ClientPhotoEvidence {
    QList<QByteArray> images;
    QStringList references;
};
ClientPhotoEvidence clientPhotoEvidence(const QStringList& photoUrls);

// "Photo evidence" with "<n> photo(s) attached" (images only counted), a tile per image in
// `columns` columns and a numbered line per reference; with neither, "No photo evidence attached"
// and a box saying so. Named "clientReviewEvidence".
QWidget* clientEvidencePanel(const ClientPhotoEvidence& evidence, int columns);

// The record's history as the reviewer sees it: its journal entries, trade ones included, without
// the contractor's "client link issued" notes.
QList<ActionJournalDisplayEntry> clientVisibleActionJournalEntries(const ProjectActionItem& item);
// "Response history" and one entry under the other; null when there are none.
// Named "clientReviewHistory", each entry "clientReviewHistoryEntry".
QWidget* actionResponseHistoryPanel(const QList<ActionJournalDisplayEntry>& entries);

// 178 wide: the picture 112 high, filled and cropped, with an enlarge mark (a broken-picture box
// when it cannot be drawn), and "<label> - click to enlarge" under it. A click opens the client
// photo preview. Named "clientReviewPhoto".
class ClientReviewEvidenceTile : public QFrame {
    Q_OBJECT

public:
    ClientReviewEvidenceTile(QByteArray imageBytes, QString label, QWidget* parent = nullptr);

    QString caption() const;
    bool drawsPicture() const { return m_drawable; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QByteArray m_bytes;
    QString m_label;
    bool m_drawable = false;
};

} // namespace corvane::actions
