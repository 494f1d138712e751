#pragma once

#include <QFont>
#include <QObject>

namespace vx {

// The windows' fonts: Arial (Liberation Sans on Linux, with the same metrics), in pixels.
inline QFont arial(int pixelSize, bool bold = true) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A control's objectName is how tests find it and, for settings, its key.
template <class W> W *named(W *widget, const char *name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace vx
