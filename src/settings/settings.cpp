// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings.h"

#include "platform/filestamp.h"
#include "platform/installplace.h"
#include "platform/services.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSpinBox>
#include <algorithm>

namespace vx {

InstallFolders InstallFolders::system() {
    return {isSharedProgramFolder, userSettingsFolder};
}

SettingsFile::SettingsFile(ErrorReporter *errors, PlaceFn place)
    : errors_(errors), place_(std::move(place)), writer_(atomicWrite), reader_(readWhole),
      clock_(wallClockNs) {}

SettingsFile::SettingsFile(ErrorReporter *errors, PathFn path)
    : SettingsFile(errors, [path = std::move(path)] {
          return SettingsPlace{path(), {}};
      }) {}

qint64 SettingsFile::wallClockNs() {
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

SettingsPlace SettingsFile::defaultPlace() {
    return placeFor(runningProgramPath(), InstallFolders::system());
}

SettingsPlace SettingsFile::placeFor(const QString &programPath, const InstallFolders &folders) {
    const QString beside = iniPathFor(programPath);
    if (!folders.shared(QFileInfo(programPath).absolutePath()))
        return {beside, {}};
    return {QDir(folders.userFolder()).filePath(QFileInfo(beside).fileName()), beside};
}

QString SettingsFile::readFrom(const SettingsPlace &place) {
    // Anything in the own file's place, even a folder, is the user's: the starting values are
    // only for a user who has nothing there yet.
    if (place.starting.isEmpty() || QFileInfo::exists(place.own))
        return place.own;
    return place.starting;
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
    const QString file = readFrom(place_());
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

std::optional<QByteArray> SettingsFile::readWhole(const QString &path) {
    QFile in(path);
    if (!in.exists())
        return QByteArray();
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return std::nullopt;
    return text;
}

// A save keeps every byte of the file, so it reads the whole text.
SettingsFile::Save::Save(SettingsFile &file) : file_(file) {
    const SettingsPlace place = file.place_();
    path_ = place.own;
    const QString source = readFrom(place);
    const std::optional<QByteArray> text = file.reader_(source);
    if (text)
        text_ = IniText(*text);
    // A starting file that cannot be read only gives no starting values.
    unreadable_ = !text && source == path_;
}

bool SettingsFile::Save::write(const QByteArray &section, const QByteArray &key,
                               const QByteArray &value) {
    if (failed_)
        return false;
    if (unreadable_)
        return fail();
    text_.setValue(section, key, value);
    file_.lastRead_.reset();
    // The user's own folder may not be there yet.
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    if (file_.writer_(path_, text_.text()))
        return true;
    return fail();
}

bool SettingsFile::Save::fail() {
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
