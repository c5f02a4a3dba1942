#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace corvane {

struct SpeechListenOptions {
    bool partialResults = true;
    bool dictation = true;
    bool autoPunctuation = true;
    bool cancelOnError = true;
    bool onDeviceOnly = false;
    int sampleRate = 0; // the platform's own
    bool hapticFeedback = false;
    QString locale;     // empty: the system's default language
    std::chrono::seconds pauseFor{5};
    std::chrono::seconds listenFor{60};
};

// The platform's speech recogniser. Handlers are called on the UI thread.
class SpeechRecogniser {
public:
    virtual ~SpeechRecogniser() = default;
    // True when recognition can be used; a recogniser already initialised answers at once and
    // keeps its first handlers' slots, which are replaced by these.
    virtual QCoro::Task<bool> initialize(std::function<void(QString)> onError, std::function<void(QString)> onStatus) = 0;
    // Starts listening; `onResult` receives the words recognised so far, partial results included.
    virtual QCoro::Task<void> listen(SpeechListenOptions options, std::function<void(QString)> onResult) = 0;
    // Ends listening and lets the last result arrive.
    virtual QCoro::Task<void> stop() = 0;
    // Ends listening without a further result.
    virtual QCoro::Task<void> cancel() = 0;

    static SpeechRecogniser& current();
    static void install(std::shared_ptr<SpeechRecogniser> recogniser);
};

// This desktop has no speech recogniser: initialisation answers false.
class UnavailableSpeechRecogniser final : public SpeechRecogniser {
public:
    QCoro::Task<bool> initialize(std::function<void(QString)>, std::function<void(QString)>) override;
    QCoro::Task<void> listen(SpeechListenOptions, std::function<void(QString)>) override;
    QCoro::Task<void> stop() override;
    QCoro::Task<void> cancel() override;
};

} // namespace corvane
