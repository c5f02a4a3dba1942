#pragma once

// A user's mail reader: waits for the mail the local backend wrote to its outbox and opens a link
// of it as a browser does, following redirects while they stay on this machine.

#include "backend/mail_support/outbox_reader.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane::testing {

// The newest mail to `address` once at least `count` have come (waiting up to `limitMs`); a mail
// with empty fields when they did not.
OutboxMail waitForMail(const QString& address, int count = 1, int limitMs = 20000);

struct FollowedLink {
    // The last address reached: a page the reader shows, or where it stopped (an address off this
    // machine, or a corvane: link the desktop hands to Corvane).
    QUrl address;
    int status = 0;   // of the last answer; 0 when the reader stopped before asking
    QString body;
    QStringList hops; // every address asked for, the mailed one first
    // Why the reader stopped short of a page ("" when it reached one).
    QString stoppedAt;
};

// GETs `link` and follows each redirect (at most ten), only to http(s) addresses on loopback.
FollowedLink followLink(const QString& link);

} // namespace corvane::testing
