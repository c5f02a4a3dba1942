#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::zip {

// A failure of the archive library (its own message) or an archive the reader refuses.
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace corvane::zip
