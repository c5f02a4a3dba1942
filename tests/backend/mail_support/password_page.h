#pragma once

// Drives the service's own password page as a browser would: opening it from a mailed link's
// redirect and posting its form.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace corvane::testing {

struct PageReply {
    int status = 0;
    QString html;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray header(const QByteArray& name) const;
};

// GET of the page's address (a verify link's Location).
PageReply openPasswordPage(const QString& url);

// POST of the page's form, with the hidden fields taken from the page's address.
PageReply submitPasswordPage(const QString& pageUrl, const QString& password, const QString& confirmation);

} // namespace corvane::testing
