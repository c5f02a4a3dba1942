#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::backend::auth {

// A salted yescrypt hash ("$y$..."), slow on purpose so a stolen table is costly to attack.
QByteArray hashPassword(const QString& password);

// True when `password` produces `hash`. An empty or malformed hash never matches.
bool verifyPassword(const QString& password, const QByteArray& hash);

// Spends the time of one verification without a stored hash, so an unknown address answers as
// slowly as a wrong password for a known one.
void spendVerificationTime(const QString& password);

} // namespace corvane::backend::auth
