#pragma once

#include "features/commercial/domain/commercial_line.h"

#include <QByteArray>
#include <QFrame>
#include <QPushButton>
#include <QString>

#include <vector>

// The panels a line card of the client review page shows under its summary. None of them
// changes the line.
namespace corvane::commercial {

// "Response history": the entries as given (newest first) and, when the contractor spoke last,
// the note in amber. Named "clientResponseHistoryPanel".
QWidget* clientResponseHistoryPanel(const std::vector<CommercialJournalEntry>& entries,
                                    bool contractorUpdate);
// "Contractor cost breakdown": the items' table, the total, the notes and one button per
// supporting document. Named "clientBreakdownPanel".
QWidget* clientBreakdownPanel(const CommercialLine& line, const QString& projectId, const QString& token);
// "Variation evidence": the photos as tiles and the other addresses as numbered text; null when
// the line carries neither. Named "clientEvidencePanel".
QWidget* clientEvidencePanel(const QStringList& photoUrls);

// Opens a supporting document through the review link's file address in the system's browser;
// a failure shows "The attachment could not open. " and why in a snack bar.
class ClientBreakdownAttachmentButton : public QPushButton {
    Q_OBJECT

public:
    ClientBreakdownAttachmentButton(const CommercialBreakdownAttachment& attachment, QString projectId,
                                    QString token, QWidget* parent = nullptr);

    bool showsPdfIcon() const { return m_pdf; }

private:
    void open();

    QString m_storagePath;
    QString m_projectId;
    QString m_token;
    bool m_pdf;
};

// A 178-wide card with the photo (or a broken-picture box when it does not decode) and
// "<label> - click to enlarge"; a click opens the preview. Named "clientPhotoTile".
class ClientReviewPhotoTile : public QFrame {
    Q_OBJECT

public:
    ClientReviewPhotoTile(QByteArray bytes, QString label, QWidget* parent = nullptr);

    bool showsImage() const { return m_decoded; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QByteArray m_bytes;
    QString m_label;
    bool m_decoded = false;
};

} // namespace corvane::commercial
