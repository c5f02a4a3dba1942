#pragma once

// Reads the mails the local backend wrote to its outbox folder, for tests that follow a mailed
// link or check who was told what.

#include <QList>
#include <QString>

namespace corvane::testing {

struct OutboxMail {
    QString fileName;
    QString to;
    QString subject;
    QString kind;   // X-Corvane-Mail-Kind
    QString text;   // the whole message after the headers
    // The first address in the text that starts with `prefix` (up to the next blank, quote or
    // angle bracket); "" when there is none.
    QString link(const QString& prefix) const;
};

// $CORVANE_MAIL_OUTBOX, else <build dir>/backend-data/outbox beside the test binary.
QString outboxFolder();

// Every mail to `address` (case-insensitive), oldest first.
QList<OutboxMail> mailsTo(const QString& address);

// Opens a mailed link as a browser would, without following the redirect it answers.
struct LinkVisit {
    int status = 0;
    QString location;
};
LinkVisit openLink(const QString& url);

} // namespace corvane::testing
