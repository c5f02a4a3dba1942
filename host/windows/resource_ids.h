#pragma once

// Ids of the program's resources, read by the resource script and the code alike.
#define CORVANE_ICON_RESOURCE 101
