// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/inifile.h"
#include "platform/filestamp.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QAbstractSlider;
class QSpinBox;
class QObject;

namespace vx {

class ErrorReporter;

// Where the settings are kept: the file that is read while it exists and that every save writes,
// and, for a user who has none yet, a file whose values are the starting ones (an administrator's
// file beside a program installed for every user), which is never written.
struct SettingsPlace {
    QString own;
    QString starting;
};

// What decides the place: whether a program folder is shared by every user, and the user's own
// folder for settings. The real answers come from the system; tests give their own.
struct InstallFolders {
    std::function<bool(const QString &folder)> shared;
    std::function<QString()> userFolder;
    static InstallFolders system();
};

// The settings file beside the program, or the user's own where the program's folder is shared.
// The place is worked out anew at every load and save; each load reads the file once, and each key
// of a save replaces the file atomically, so a program killed mid-save never leaves a half-written
// file.
class SettingsFile {
public:
    using PathFn = std::function<QString()>;
    using PlaceFn = std::function<SettingsPlace()>;
    using Writer = std::function<bool(const QString &path, const QByteArray &text)>;
    // The whole text, or nothing when the file is there but cannot be read.
    using Reader = std::function<std::optional<QByteArray>(const QString &path)>;
    // The time by the clock that stamps files, in nanoseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit SettingsFile(ErrorReporter *errors, PlaceFn place = defaultPlace);
    // A file of its own at `path` alone.
    SettingsFile(ErrorReporter *errors, PathFn path);

    // The running program's place.
    static SettingsPlace defaultPlace();
    static SettingsPlace placeFor(const QString &programPath, const InstallFolders &folders);
    // The program file's path with its extension replaced by ".ini".
    static QString iniPathFor(const QString &programPath);
    static bool atomicWrite(const QString &path, const QByteArray &text);
    static std::optional<QByteArray> readWhole(const QString &path);
    static qint64 wallClockNs();

    // The file that saves write.
    QString path() const { return place_().own; }
    SettingsPlace place() const { return place_(); }
    // The file as it stands now. Shared: a file unchanged since the last read is not read again,
    // which matters when a huge file is read by every window at start-up.
    std::shared_ptr<const IniText> read() const;
    void setWriter(Writer writer) { writer_ = std::move(writer); }
    void setReader(Reader reader) { reader_ = std::move(reader); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // A save: keys written one at a time into the own file, which starts as a copy of the
    // starting file while it does not exist; the first failure is reported with the file's full
    // path and the keys after it are not written. Returns false after a failure. A file that is
    // there but cannot be read is not written at all: its other keys would be lost.
    class Save {
    public:
        explicit Save(SettingsFile &file);
        bool write(const QByteArray &section, const QByteArray &key, const QByteArray &value);
        bool writeInt(const QByteArray &section, const QByteArray &key, qint32 value);
        bool writeBool(const QByteArray &section, const QByteArray &key, bool value);
        bool failed() const { return failed_; }

    private:
        bool fail();

        SettingsFile &file_;
        QString path_;
        IniText text_;
        bool unreadable_ = false;
        bool failed_ = false;
    };

private:
    // What identifies one version of the file: a save replaces it with a new file.
    struct Stamp {
        QString path;
        FileStamp file;
        bool operator==(const Stamp &) const = default;
    };
    static std::optional<Stamp> stampOf(const QString &path);

    // The file that is read now: the own one while it exists, else the starting one.
    static QString readFrom(const SettingsPlace &place);

    ErrorReporter *errors_;
    PlaceFn place_;
    Writer writer_;
    Reader reader_;
    Clock clock_;
    // The last read, with the version of the file it came from.
    struct LastRead {
        Stamp stamp;
        std::shared_ptr<const IniText> text;
    };
    mutable std::optional<LastRead> lastRead_;
};

// A window's settings, listed once with their sections and defaults; the control's objectName is
// its key. Load and save walk the list in its order. Applying a loaded value is a user's change:
// the control's own change signals fire when the value differs.
class SettingsTable {
public:
    void addScrollBar(const QByteArray &section, QAbstractSlider *bar, int fallback);
    void addSpin(const QByteArray &section, QSpinBox *spin, int fallback);
    void addFlag(const QByteArray &section, QAbstractButton *button, bool fallback);
    // Moves an entry's save to just before another's (the load order stays as listed).
    void saveBefore(const QString &key, const QString &beforeKey);

    void load(const SettingsFile &file) const;
    bool save(SettingsFile &file) const;

    static void setMarked(QAbstractButton *button, bool marked);

private:
    enum class Kind { ScrollBar, Spin, Flag };
    struct Entry {
        Kind kind;
        QByteArray section;
        QObject *control;
        int fallback;
    };
    std::vector<Entry> entries_;
    std::vector<size_t> saveOrder_;
};

} // namespace vx
