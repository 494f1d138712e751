#include "shell/skins.h"

#include <QApplication>
#include <QFile>

namespace vx {

namespace {

struct Skin {
    const char *name;
    const char *file;
};

constexpr Skin kSkins[] = {
    {"Smoky (internal)", "smoky"},     {"Aluminium (internal)", "aluminium"},
    {"Vista (internal)", "vista"},     {"Beijing Ext (internal)", "beijing"},
    {"Elegant (internal)", "elegant"}, {"WEB (internal)", "web"},
};

QString readResource(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

SkinManager::SkinManager(QObject *parent)
    : QObject(parent), name_(QStringLiteral("Aluminium (internal)")) {}

const QStringList &SkinManager::builtInNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Skin &s : kSkins)
            n << QString::fromLatin1(s.name);
        return n;
    }();
    return names;
}

QString SkinManager::styleSheetFor(const QString &name) {
    for (const Skin &s : kSkins) {
        if (name == QLatin1String(s.name)) {
            // The colours the program itself fixes come last, so no skin can override them.
            return readResource(QStringLiteral(":/skins/%1.qss").arg(QLatin1String(s.file))) +
                   u'\n' + readResource(QStringLiteral(":/skins/common.qss"));
        }
    }
    return {};
}

void SkinManager::setSkinName(const QString &name) {
    name_ = builtInNames().contains(name) ? name : builtInNames().first();
    if (qApp)
        qApp->setStyleSheet(styleSheetFor(name_));
    emit skinChanged(name_);
}

} // namespace vx
