// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/settings.h"

#include "shell/filestamp.h"
#include "shell/services.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSpinBox>
#include <algorithm>

namespace vx {

SettingsFile::SettingsFile(ErrorReporter *errors, PathFn path)
    : errors_(errors), path_(std::move(path)), writer_(atomicWrite), clock_(wallClockNs) {}

qint64 SettingsFile::wallClockNs() {
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

QString SettingsFile::defaultPath() {
    return iniPathFor(QCoreApplication::applicationFilePath());
}

QString SettingsFile::iniPathFor(const QString &programPath) {
    const QFileInfo info(programPath);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return QDir(info.absolutePath()).filePath(base + QStringLiteral(".ini"));
}

bool SettingsFile::atomicWrite(const QString &path, const QByteArray &text) {
    QSaveFile out(path);
    // No fallback to writing in place: a folder that refuses a new file must fail, not
    // leave a half-written settings file behind.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(text) != text.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<SettingsFile::Stamp> SettingsFile::stampOf(const QString &path) {
    const std::optional<FileStamp> file = regularFileStamp(path);
    if (!file)
        return std::nullopt;
    return Stamp{path, *file};
}

std::shared_ptr<const IniText> SettingsFile::read() const {
    const QString file = path();
    const std::optional<Stamp> before = stampOf(file);
    if (before && lastRead_ && lastRead_->stamp == *before)
        return lastRead_->text;
    lastRead_.reset();
    QFile in(file);
    if (!before || !in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::make_shared<const IniText>();
    auto text = std::make_shared<const IniText>(IniText::forLookups(in));
    // Kept only when nothing changed the file while it was being read, and when the file is
    // older than the coarse clock stamping it: a change in the same moment, of the same size,
    // would otherwise look like the file already read.
    if (before->file.modifiedNs < clock_() - 2'000'000'000 && stampOf(file) == before)
        lastRead_ = LastRead{*before, text};
    return text;
}

// A save keeps every byte of the file, so it reads the whole text.
static IniText wholeText(const QString &path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return IniText();
    return IniText(in.readAll());
}

SettingsFile::Save::Save(SettingsFile &file)
    : file_(file), path_(file.path()), text_(wholeText(path_)) {}

bool SettingsFile::Save::write(const QByteArray &section, const QByteArray &key,
                               const QByteArray &value) {
    if (failed_)
        return false;
    text_.setValue(section, key, value);
    file_.lastRead_.reset();
    if (file_.writer_(path_, text_.text()))
        return true;
    failed_ = true;
    if (file_.errors_)
        file_.errors_->report(
            QStringLiteral("Unable to write to %1")
                .arg(QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath())));
    return false;
}

bool SettingsFile::Save::writeInt(const QByteArray &section, const QByteArray &key, qint32 value) {
    return write(section, key, QByteArray::number(value));
}

bool SettingsFile::Save::writeBool(const QByteArray &section, const QByteArray &key, bool value) {
    return write(section, key, value ? "1" : "0");
}

void SettingsTable::addScrollBar(const QByteArray &section, QAbstractSlider *bar, int fallback) {
    saveOrder_.push_back(entries_.size());
    entries_.push_back({Kind::ScrollBar, section, bar, fallback});
}

void SettingsTable::addSpin(const QByteArray &section, QSpinBox *spin, int fallback) {
    saveOrder_.push_back(entries_.size());
    entries_.push_back({Kind::Spin, section, spin, fallback});
}

void SettingsTable::addFlag(const QByteArray &section, QAbstractButton *button, bool fallback) {
    saveOrder_.push_back(entries_.size());
    entries_.push_back({Kind::Flag, section, button, fallback ? 1 : 0});
}

void SettingsTable::saveBefore(const QString &key, const QString &beforeKey) {
    auto byKey = [this](const QString &k) {
        return std::find_if(saveOrder_.begin(), saveOrder_.end(),
                            [&](size_t i) { return entries_[i].control->objectName() == k; });
    };
    auto moved = byKey(key);
    if (moved == saveOrder_.end())
        return;
    const size_t index = *moved;
    saveOrder_.erase(moved);
    saveOrder_.insert(byKey(beforeKey), index);
}

void SettingsTable::setMarked(QAbstractButton *button, bool marked) {
    if (button->isChecked() == marked)
        return;
    // An exclusive group will not let its marked button be unmarked; lift that for a moment.
    const bool exclusive = button->autoExclusive();
    if (!marked && exclusive)
        button->setAutoExclusive(false);
    button->setChecked(marked);
    if (!marked && exclusive)
        button->setAutoExclusive(true);
}

void SettingsTable::load(const SettingsFile &file) const {
    const std::shared_ptr<const IniText> read = file.read();
    const IniText &ini = *read;
    for (const Entry &e : entries_) {
        const QByteArray key = e.control->objectName().toLatin1();
        switch (e.kind) {
        case Kind::ScrollBar: {
            auto *bar = static_cast<QAbstractSlider *>(e.control);
            bar->setValue(std::clamp(ini.readInt(e.section, key, e.fallback), bar->minimum(),
                                     bar->maximum()));
            break;
        }
        case Kind::Spin: {
            auto *spin = static_cast<QSpinBox *>(e.control);
            spin->setValue(std::clamp(ini.readInt(e.section, key, e.fallback), spin->minimum(),
                                      spin->maximum()));
            break;
        }
        case Kind::Flag:
            setMarked(static_cast<QAbstractButton *>(e.control),
                      ini.readBool(e.section, key, e.fallback != 0));
            break;
        }
    }
}

bool SettingsTable::save(SettingsFile &file) const {
    SettingsFile::Save save(file);
    for (size_t i : saveOrder_) {
        const Entry &e = entries_[i];
        const QByteArray key = e.control->objectName().toLatin1();
        bool ok = true;
        switch (e.kind) {
        case Kind::ScrollBar:
            ok = save.writeInt(e.section, key, static_cast<QAbstractSlider *>(e.control)->value());
            break;
        case Kind::Spin:
            ok = save.writeInt(e.section, key, static_cast<QSpinBox *>(e.control)->value());
            break;
        case Kind::Flag:
            ok = save.writeBool(e.section, key,
                                static_cast<QAbstractButton *>(e.control)->isChecked());
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace vx
