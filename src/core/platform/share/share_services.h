#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace corvane {

// The platform's share facility: hands a text to another application, its sheet anchored at a
// point of the window. Throws when the platform has no share facility or it fails.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual QCoro::Task<void> shareText(QString text, QString subject, QRect anchor) = 0;
    // Hands one file to another application. Without a share facility (the desktop), offers to
    // save it through downloadBinaryFile instead; a cancelled save is no failure.
    virtual QCoro::Task<void> shareFile(QByteArray bytes, QString fileName, QString mimeType, QString subject, QString text,
                                        QRect anchor);

    static ShareSheet& current();
    static void install(std::shared_ptr<ShareSheet> sheet);
};

// This desktop has no share facility; callers fall back to the mail program.
class DesktopShareSheet final : public ShareSheet {
public:
    QCoro::Task<void> shareText(QString text, QString subject, QRect anchor) override;
};

// The system clipboard. Throws when the text could not be placed there.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QCoro::Task<void> setText(QString text) = 0;

    static Clipboard& current();
    static void install(std::shared_ptr<Clipboard> clipboard);
};

class QtClipboard final : public Clipboard {
public:
    QCoro::Task<void> setText(QString text) override;
};

} // namespace corvane
