/*
 * Checks the names that objects and buckets are keyed by and turns list prefixes into folder form,
 * working on the strings alone.
 */
#include "object_name.h"

#include <QStringList>

namespace corvane::backend::storage {

bool isValidObjectName(const QString& name) {
    // The size counts UTF-8 bytes, so 400 three-byte characters (1200 bytes) are refused.
    if (name.isEmpty() || name.toUtf8().size() > 1024 || name.startsWith(QLatin1Char('/'))
        || name.endsWith(QLatin1Char('/'))) {
        return false;
    }
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\')) {
            return false;
        }
    }
    for (const QString& segment : name.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..")) {
            return false;
        }
    }
    return true;
}

bool isValidBucketId(const QString& bucket) {
    return !bucket.contains(QLatin1Char('/')) && isValidObjectName(bucket);
}

QString folderPrefix(const QString& prefix) {
    QString folder = prefix;
    // Leading slashes go first, so "/a" becomes "a/" and "//" ends up empty, meaning the root.
    while (folder.startsWith(QLatin1Char('/'))) {
        folder.remove(0, 1);
    }
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

} // namespace corvane::backend::storage
