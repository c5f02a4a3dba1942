#pragma once

// How many mails an account may have the service send for it, and how many one address gets,
// within an hour, whoever asks: review links and invitations together.

#include <QString>

namespace corvane::backend::functions {

class FunctionContext;

constexpr int kMailsPerSenderPerHour = 20;
constexpr int kMailsPerRecipientPerHour = 5;

// Counts one mail of `kind` from `senderId` to `recipient` (a normalised address), or throws
// FunctionError 429 when either has had its share this hour; nothing is counted then.
void countOutgoingMail(FunctionContext& context, const QString& senderId, const QString& recipient, const QString& kind);

} // namespace corvane::backend::functions
