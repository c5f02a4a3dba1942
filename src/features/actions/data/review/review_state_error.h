#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::actions {

// A review link that cannot be opened or answered; the text is what the review page shows.
class ReviewStateError : public std::runtime_error {
public:
    explicit ReviewStateError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace corvane::actions
