#pragma once
// Qt Multimedia runs on its FFmpeg backend, which decodes MP3 through libavcodec (the default
// GStreamer backend needs plugins for MP3 that are not always installed). Called before the
// application object is made; a backend the user chose in QT_MEDIA_BACKEND stays.
#include <QByteArray>
#include <QtGlobal>

namespace koru {

inline void escolheBackendMultimidia()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", QByteArrayLiteral("ffmpeg"));
}

} // namespace koru
