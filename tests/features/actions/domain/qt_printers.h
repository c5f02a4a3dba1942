#pragma once

#include <QString>

#include <optional>
#include <ostream>

// Readable failure messages for Qt text in these tests.
#include "support/qstring_printer.h"
