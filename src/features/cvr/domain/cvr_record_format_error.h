#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::cvr {

// A stored CVR record that cannot be read: one of its lists holds a value of another kind (an
// object, a text, a number). The whole record is unreadable; key() names the list.
class CvrRecordFormatError : public std::runtime_error {
public:
    explicit CvrRecordFormatError(const QString& key)
        : std::runtime_error(QStringLiteral("The CVR record's \"%1\" is not a list.").arg(key).toStdString())
        , m_key(key) {}

    const QString& key() const { return m_key; }

private:
    QString m_key;
};

} // namespace corvane::cvr
