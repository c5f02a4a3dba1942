#pragma once

#include <QString>
#include <QStringList>

namespace corvane::backend {

// One message the backend would send. The local service never talks to a mail server: each
// message becomes one file in the outbox folder, as a hosted project's local stack keeps them.
struct OutgoingMail {
    QString to;
    QString subject;
    QString textBody;
    QString htmlBody;   // optional; sent as the alternative part when set
    QString kind;       // "invite", "recovery", "signup", "review-link", "login-change", ...
};

class MailOutbox {
public:
    explicit MailOutbox(QString folder);

    const QString& folder() const { return m_folder; }

    // Writes the message as <folder>/<time>-<id>.eml (headers, blank line, body) and returns its
    // message id. The file appears whole or not at all. Throws std::runtime_error when it cannot.
    QString write(const OutgoingMail& mail) const;

private:
    QString m_folder;
};

// The outbox of a service whose data folder is `dataDir`.
QString outboxFolder(const QString& dataDir);

} // namespace corvane::backend
