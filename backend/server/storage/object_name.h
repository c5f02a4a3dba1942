#pragma once

#include <QString>

namespace corvane::backend::storage {

// True for a bucket id or object name the service stores: relative, made of non-empty segments,
// none of them "." or "..", no backslash or control character, at most 1024 bytes. Names never
// reach the file system (files are kept under generated names), and this check keeps them
// meaningful as keys too.
bool isValidObjectName(const QString& name);
bool isValidBucketId(const QString& bucket);

// A list prefix: "" or a valid name, with a trailing "/" added when it names a folder.
QString folderPrefix(const QString& prefix);

} // namespace corvane::backend::storage
