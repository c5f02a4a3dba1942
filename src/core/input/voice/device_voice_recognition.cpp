/*
 * Shares the process's one speech recogniser between dictations through a single pointer to its
 * current owner. Starting takes over that pointer after cancelling any other owner, and the
 * callbacks test it on each call, so a cancelled dictation hears nothing more.
 */
#include "core/input/voice/device_voice_recognition.h"

#include "core/platform/speech/speech_recogniser.h"

namespace corvane {
namespace {

DeviceVoiceRecognition* activeRecognition = nullptr;

} // namespace


DeviceVoiceRecognition::~DeviceVoiceRecognition() {
    if (activeRecognition == this) {
        activeRecognition = nullptr;
    }
}

bool DeviceVoiceRecognition::isActive() const { return activeRecognition == this; }

QCoro::Task<bool> DeviceVoiceRecognition::start(std::function<void(QString)> onError, std::function<void(bool)> onListening,
                                                std::function<void(QString)> onText) {
    if (activeRecognition && activeRecognition != this) {
        co_await activeRecognition->cancel();
    }
    activeRecognition = this;
    m_onError = std::move(onError);
    m_onListening = std::move(onListening);
    m_onText = std::move(onText);

    // Finds the owner when called instead of capturing one, so an error reaches whichever
    // recognition is active by then.
    std::function<void(QString)> errorHandler = [](QString text) {
        if (activeRecognition && activeRecognition->m_onError) {
            activeRecognition->m_onError(text);
        }
    };
    std::function<void(QString)> statusHandler = [](QString status) {
        if (activeRecognition && activeRecognition->m_onListening) {
            activeRecognition->m_onListening(status == QStringLiteral("listening"));
        }
    };
    SpeechRecogniser& speech = SpeechRecogniser::current();
    const bool ready = co_await speech.initialize(errorHandler, statusHandler);
    // The owner may have changed during the await, so a ready recogniser alone is not enough to go
    // on.
    if (activeRecognition != this || !ready) {
        co_return false;
    }
    DeviceVoiceRecognition* self = this;
    std::function<void(QString)> resultHandler = [self](QString words) {
        // The comparison comes before self is read, as that object may be gone by then.
        if (activeRecognition == self && self->m_onText) {
            self->m_onText(words);
        }
    };
    const SpeechListenOptions options;
    co_await speech.listen(options, resultHandler);
    co_return true;
}

QCoro::Task<void> DeviceVoiceRecognition::stop() {
    if (activeRecognition == this) {
        co_await SpeechRecogniser::current().stop();
    }
}

QCoro::Task<void> DeviceVoiceRecognition::cancel() {
    if (activeRecognition == this) {
        // Cleared before the await, so callbacks that arrive during the cancel find no owner.
        activeRecognition = nullptr;
        co_await SpeechRecogniser::current().cancel();
    }
}

} // namespace corvane
