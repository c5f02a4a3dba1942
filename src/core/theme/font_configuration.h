#pragma once

namespace corvane {

// The system's font configuration (fontconfig's files and caches) is read once per process, by
// the first font the application loads, and takes about as long as creating the application
// object. It needs no QGuiApplication, so the host starts reading it before creating one.

// Starts reading it on a worker thread; once only, and nothing where the platform has no such
// configuration.
void startReadingFontConfiguration();

// Returns once a reading started above is over; at once when none was started. Called before
// the first font is loaded, so that the two do not both read it.
void waitForFontConfiguration();

} // namespace corvane
