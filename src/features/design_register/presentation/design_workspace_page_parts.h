#pragma once

// What the register page's files share: the look of its dialogs and the word for a kind of record.

#include "features/design/domain/design_record.h"

#include <QString>

class QDialog;

namespace corvane::design {

// A dark dialog over the page, as every dialog of the register is.
void darkRegisterDialog(QDialog* dialog, const QString& name, const QString& title);
// A kind of record as the register names it: its section label, or the item word.
QString registerKindWord(DesignRecordKind kind, bool sectionMode);

} // namespace corvane::design
