// The audio device through QSoundEffect.
#include "platform/sound/DeviceSink.h"

#include <QSoundEffect>
#include <QUrl>

#include <cstdio>

DeviceSink::DeviceSink() = default;

DeviceSink::~DeviceSink() = default;

void DeviceSink::Play(const std::string& path, float volume, bool loop) {
    if (mEffect == nullptr) {
        mEffect = std::make_unique<QSoundEffect>();
        QSoundEffect* effect = mEffect.get();
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() != QSoundEffect::Error) return;
            std::fprintf(stderr, "vantorel: the sound %s could not be played\n",
                         qPrintable(effect->source().toLocalFile()));
        });
    }
    mEffect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    mEffect->setVolume(volume);
    mEffect->setLoopCount(loop ? int(QSoundEffect::Infinite) : 1);
    mEffect->play();
}

void DeviceSink::SetVolume(float volume) {
    if (mEffect != nullptr) mEffect->setVolume(volume);
}

void DeviceSink::Stop() {
    if (mEffect != nullptr) mEffect->stop();
}

bool DeviceSink::IsPlaying() const {
    return mEffect != nullptr && mEffect->isPlaying();
}

bool DeviceSink::Failed() const {
    return mEffect != nullptr && mEffect->status() == QSoundEffect::Error;
}
