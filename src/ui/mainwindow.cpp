// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainwindow.h"

#include "access/accessible.h"
#include "access/announcer.h"
#include "access/readaloud.h"
#include "platform/windowframe.h"
#include "settings/settings.h"
#include "ui/childwindow.h"
#include "ui/pushbutton.h"
#include "ui/skins.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

namespace vx {

namespace {

struct SkinItem {
    const char *object;
    const char *caption;
    QKeyCombination shortcut;
    const char *skin;
};

const SkinItem kSkinItems[] = {
    {"AluminiumSkin1", "Aluminium Skin", Qt::CTRL | Qt::Key_A, "Aluminium (internal)"},
    {"SmokySkin1", "Smoky Skin", Qt::CTRL | Qt::Key_S, "Smoky (internal)"},
    {"BeijingSkin1", "Beijing Skin", Qt::CTRL | Qt::Key_B, "Beijing Ext (internal)"},
    {"VistaSkin1", "Vista Skin", Qt::CTRL | Qt::Key_V, "Vista (internal)"},
    {"WebSkin1", "Web Skin", Qt::CTRL | Qt::Key_W, "WEB (internal)"},
    {"ElegantSkin1", "Elegant Skin", Qt::CTRL | Qt::Key_E, "Elegant (internal)"},
};

bool isSkinShortcut(const QKeyEvent *key) {
    for (const SkinItem &item : kSkinItems)
        if (key->keyCombination() == item.shortcut)
            return true;
    return false;
}

struct ButtonSpec {
    const char *name;
    const char *caption;
    QRect place;
    int pixelSize;
};

} // namespace

TForm1::TForm1(const Services &services)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      services_(services), skins_(new SkinManager(this)), popup_(new QMenu(this)) {
    installAccessibleRoles();
    readAloudThrough(services.speaker);
    registerAccessible<TForm1, QAccessible::Window>();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vendrix"));
    setFixedSize(792, 137);
    setCursor(Qt::UpArrowCursor);
    setAttribute(Qt::WA_QuitOnClose, false);
    new WindowGround(this);

    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    for (int i = 0; i < int(std::size(kSkinItems)); ++i)
        popup_->addAction(makeSkinAction(popup_, i));
    addSkinShortcuts(this);
    // Edit boxes claim Ctrl+A, Ctrl+V and Ctrl+E for themselves; the skin menu must win.
    qApp->installEventFilter(this);

    const ButtonSpec buttons[] = {
        {"OsszeBtn", "Összeadás", {24, 8, 347, 25}, 16},
        {"KivonBtn", "Kivonás", {424, 8, 347, 25}, 16},
        {"SzorozBtn", "Szorzás", {24, 40, 347, 25}, 16},
        {"OsztBtn", "Osztás", {424, 40, 347, 25}, 16},
        {"MertekBtn", "Mértékegységek váltása", {24, 72, 347, 25}, 16},
        {"KilepBtn", "Kilépés", {424, 72, 347, 25}, 16},
        {"AboutBtn", "Segítség a használathoz", {280, 104, 249, 25}, 13},
    };
    QPushButton *made[std::size(buttons)];
    for (size_t i = 0; i < std::size(buttons); ++i) {
        auto *b = new PushButton(QString::fromUtf8(buttons[i].caption), this);
        b->setObjectName(QString::fromLatin1(buttons[i].name));
        b->setGeometry(buttons[i].place);
        b->setFont(arial(buttons[i].pixelSize));
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoDefault(false);
        made[i] = b;
    }
    // The four operation buttons draw no focus rectangle; the skins read this property.
    for (int i = 0; i < 4; ++i)
        made[i]->setProperty("vxNoFocusRect", true);
    made[5]->setProperty("vxRole", QStringLiteral("exit"));

    connect(made[0], &QPushButton::clicked, this, [this] { open(targets_.osszead); });
    connect(made[1], &QPushButton::clicked, this, [this] { open(targets_.kivon); });
    connect(made[2], &QPushButton::clicked, this, [this] { open(targets_.szorzas); });
    connect(made[3], &QPushButton::clicked, this, [this] { open(targets_.osztas); });
    connect(made[4], &QPushButton::clicked, this, [this] { open(targets_.mertek); });
    connect(made[5], &QPushButton::clicked, this, [this] { close(); });
    connect(made[6], &QPushButton::clicked, this, [this] { open(targets_.about); });

    FormCreate();
}

TForm1::~TForm1() {
    if (services_.speaker)
        readAloudThrough(nullptr);
    if (qApp)
        qApp->removeEventFilter(this);
}

const QStringList &TForm1::storedSoundNames() {
    static const QStringList names = {
        QStringLiteral("BYEBYE"),          QStringLiteral("DRAGONBALL"),
        QStringLiteral("HELLO"),           QStringLiteral("LEAVEMEALONE"),
        QStringLiteral("MISSED"),          QStringLiteral("OINUTTER"),
        QStringLiteral("PERFECT"),         QStringLiteral("REVENGE"),
        QStringLiteral("YOULLREGRETTHAT"),
    };
    return names;
}

bool TForm1::Szoveg(const QString &name) {
    const QString stored = name.toUpper();
    if (!storedSoundNames().contains(stored)) {
        if (services_.errors)
            services_.errors->report(QStringLiteral("Resource %1 not found").arg(name));
        return false;
    }
    if (services_.sounds)
        services_.sounds->play(stored);
    return true;
}

void TForm1::FormCreate() {
    if (services_.settings) {
        const auto ini = services_.settings->read();
        skins_->setSkinName(
            QString::fromUtf8(ini->readString("Skin", "SkinName", "Aluminium (internal)")));
    } else {
        skins_->setSkinName(QStringLiteral("Aluminium (internal)"));
    }
    Szoveg(QStringLiteral("Hello"));
}

void TForm1::FormClose() {
    if (!services_.settings)
        return;
    SettingsFile::Save save(*services_.settings);
    save.write("Skin", "SkinName", skins_->skinName().toUtf8());
}

QAction *TForm1::makeSkinAction(QObject *parent, int index) {
    const SkinItem &item = kSkinItems[index];
    auto *action = new QAction(QString::fromLatin1(item.caption), parent);
    action->setObjectName(QString::fromLatin1(item.object));
    action->setShortcut(QKeySequence(item.shortcut));
    action->setShortcutContext(Qt::WindowShortcut);
    const QString skin = QString::fromLatin1(item.skin);
    connect(action, &QAction::triggered, this, [this, skin] { skins_->setSkinName(skin); });
    return action;
}

void TForm1::addSkinShortcuts(QWidget *window) {
    // Every window carries the shortcuts itself: the main window is hidden or blocked while
    // another window is up, so its own actions could not fire there.
    if (window == this) {
        addActions(popup_->actions());
        return;
    }
    for (int i = 0; i < int(std::size(kSkinItems)); ++i)
        window->addAction(makeSkinAction(window, i));
}

void TForm1::popupSkinMenu(const QPoint &globalPos) {
    popup_->popup(globalPos - QPoint(popup_->sizeHint().width() / 2, 0));
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride &&
        isSkinShortcut(static_cast<QKeyEvent *>(event))) {
        // Not accepted: the edit box does not take the key, so the shortcut map fires.
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::open(ChildWindow *target) {
    if (!target)
        return;
    hide();
    target->showModal();
}

void TForm1::showEvent(QShowEvent *event) {
    // Placed before it is mapped, at every showing.
    if (!event->spontaneous())
        centreOnScreen(this);
    QWidget::showEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent *event) {
    if (pressFocusedButton(this, event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent *event) {
    popupSkinMenu(event->globalPos());
    event->accept();
}

void TForm1::closeEvent(QCloseEvent *event) {
    Szoveg(QStringLiteral("YoullRegretThat"));
    const auto answer =
        services_.exitQuestion ? services_.exitQuestion->ask() : ExitQuestion::Answer::Yes;
    if (answer == ExitQuestion::Answer::No) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit ended();
}

} // namespace vx
