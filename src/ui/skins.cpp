// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/skins.h"

#include "ui/childwindow.h"

#include <QApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vx {

namespace {

constexpr int kBoardHeight = BoardWindow::kBoardHeight;

// The palette under each sheet: what the sheet does not paint itself (selections, disabled
// texts, dialogs' own parts) still matches the skin.
struct Colours {
    QRgb window, windowText, base, text, button, buttonText, highlight, highlightedText, tipBase,
        tipText, disabledText;
};

// The windows' ground, where a sheet's gradient cannot give it: gradients stretch with the
// window, a texture stays anchored at its top left corner.
enum class Ground { Sheet, Brushed, Smoke, Lacquer };

struct Skin {
    const char *name;
    const char *file;
    Colours colours;
    Ground ground;
};

constexpr Skin kSkins[] = {
    {"Smoky (internal)",
     "smoky",
     {0x35383c, 0xeeeeee, 0x1c1d20, 0xf2f2f2, 0x393c40, 0xf4f4f4, 0xffb020, 0x1a1a1a, 0x1d1f22,
      0xf2f2f2, 0xaeb2b7},
     Ground::Smoke},
    {"Aluminium (internal)",
     "aluminium",
     {0xdfe2e6, 0x22262b, 0xffffff, 0x111418, 0xe4e7eb, 0x1b1f24, 0x2a64a8, 0xffffff, 0xfbfcfd,
      0x1b1f24, 0x5f666e},
     Ground::Brushed},
    {"Vista (internal)",
     "vista",
     {0xdcebf8, 0x0f2a47, 0xffffff, 0x0b1e33, 0xe3eef9, 0x0c2340, 0x3399ff, 0xffffff, 0xf5f8fc,
      0x0f2a47, 0x55606b},
     Ground::Sheet},
    {"Beijing Ext (internal)",
     "beijing",
     {0xf7ecd2, 0x3a1608, 0xfffdf6, 0x2a0e05, 0xb0221a, 0xfff6dc, 0xb0221a, 0xfff6dc, 0xfff8e1,
      0x3a1608, 0x6b5333},
     Ground::Lacquer},
    {"Elegant (internal)",
     "elegant",
     {0xfafaf8, 0x111111, 0xffffff, 0x111111, 0xffffff, 0x111111, 0x00665e, 0xffffff, 0xffffff,
      0x111111, 0x666666},
     Ground::Sheet},
    {"WEB (internal)",
     "web",
     {0xffffff, 0x212529, 0xffffff, 0x212529, 0x0b5ed7, 0xffffff, 0x0b5ed7, 0xffffff, 0x212529,
      0xffffff, 0x555c63},
     Ground::Sheet},
};

const Skin *find(const QString &name) {
    for (const Skin &s : kSkins)
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}

// Light brushed aluminium: long horizontal streaks of slightly different brightness. The tile
// repeats seamlessly: every row wraps around, and rows are independent of each other.
QPixmap brushedMetal() {
    static const QPixmap tile = [] {
        constexpr int w = 512, h = 128, reach = 40;
        static_assert((w & (w - 1)) == 0, "the row wraps by a mask");
        QImage image(w, h, QImage::Format_RGB32);
        // A plain xorshift: the texture is drawn while the program starts, and a standard engine
        // with its distribution cost several times as much for noise nobody inspects.
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        auto noise = [&state] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return double(std::int64_t(state) >> 11) * 0x1p-52; // -1 … 1
        };
        std::vector<double> raw(w);
        for (int y = 0; y < h; ++y) {
            const double rowShade = noise() * 2.0;
            for (double &v : raw)
                v = noise();
            double sum = 0;
            for (int i = -reach; i <= reach; ++i)
                sum += raw[(i + w) & (w - 1)];
            // Straight into the row: setPixel would check the format and detach for every pixel,
            // and this runs while the program starts.
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const double streak = sum / (2 * reach + 1) * 40.0;
                // Rounding by hand: the value is always positive, and a library call per pixel
                // shows in the start-up time.
                const int v = std::clamp(int(226.5 + rowShade + streak), 200, 250);
                row[x] = qRgb(v - 3, v - 1, v + 2);
                sum += raw[(x + reach + 1) & (w - 1)] - raw[(x - reach + w) & (w - 1)];
            }
        }
        return QPixmap::fromImage(image);
    }();
    return tile;
}

// Charcoal with a glow of smoke at the top left. With a board, the top band is light smoke
// instead, so the question's black digits stand on a light ground while the rest stays dark.
QPixmap smoke(bool board) {
    auto make = [](bool withBoard) {
        QImage image(800, 640, QImage::Format_RGB32);
        QPainter p(&image);
        QRadialGradient glow(QPointF(200, 0), 760);
        glow.setColorAt(0, QColor(0x50, 0x54, 0x5a));
        glow.setColorAt(0.55, QColor(0x35, 0x38, 0x3c));
        glow.setColorAt(1, QColor(0x23, 0x25, 0x28));
        p.fillRect(image.rect(), glow);
        if (withBoard) {
            QLinearGradient light(0, 0, 0, kBoardHeight);
            light.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
            light.setColorAt(1, QColor(0xd8, 0xd8, 0xd8));
            p.fillRect(QRect(0, 0, image.width(), kBoardHeight), light);
            p.fillRect(QRect(0, kBoardHeight, image.width(), 1), QColor(0x8c, 0x8c, 0x8c));
            p.fillRect(QRect(0, kBoardHeight + 1, image.width(), 2), QColor(0x16, 0x17, 0x18));
        }
        p.end();
        return QPixmap::fromImage(image);
    };
    static const QPixmap plain = make(false), withBoard = make(true);
    return board ? withBoard : plain;
}

// Warm cream, a little deeper further down, under a band of red lacquer edged in gold.
QPixmap lacquer() {
    static const QPixmap tile = [] {
        QImage image(800, 640, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient cream(0, 0, 0, 480);
        cream.setColorAt(0, QColor(0xfd, 0xf7, 0xe8));
        cream.setColorAt(0.6, QColor(0xf7, 0xec, 0xd2));
        cream.setColorAt(1, QColor(0xef, 0xdf, 0xba));
        p.fillRect(image.rect(), cream);
        QLinearGradient red(0, 0, 0, 4);
        red.setColorAt(0, QColor(0xc0, 0x26, 0x1d));
        red.setColorAt(1, QColor(0x8a, 0x12, 0x0c));
        p.fillRect(QRect(0, 0, image.width(), 4), red);
        p.fillRect(QRect(0, 4, image.width(), 1), QColor(0xd4, 0xa7, 0x2c));
        p.fillRect(QRect(0, 5, image.width(), 1), QColor(0xf3, 0xdc, 0x9a));
        p.end();
        return QPixmap::fromImage(image);
    }();
    return tile;
}

QPalette paletteFor(const Skin &skin, bool board = false) {
    const Colours &c = skin.colours;
    QPalette p(QColor::fromRgb(c.button), QColor::fromRgb(c.window));
    p.setColor(QPalette::WindowText, QColor::fromRgb(c.windowText));
    p.setColor(QPalette::Base, QColor::fromRgb(c.base));
    p.setColor(QPalette::AlternateBase, QColor::fromRgb(c.base));
    p.setColor(QPalette::Text, QColor::fromRgb(c.text));
    p.setColor(QPalette::ButtonText, QColor::fromRgb(c.buttonText));
    p.setColor(QPalette::Highlight, QColor::fromRgb(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor::fromRgb(c.highlightedText));
    p.setColor(QPalette::ToolTipBase, QColor::fromRgb(c.tipBase));
    p.setColor(QPalette::ToolTipText, QColor::fromRgb(c.tipText));
    p.setColor(QPalette::PlaceholderText, QColor::fromRgb(c.disabledText));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor::fromRgb(c.disabledText));
    if (skin.ground == Ground::Brushed)
        p.setBrush(QPalette::Window, QBrush(brushedMetal()));
    else if (skin.ground == Ground::Smoke)
        p.setBrush(QPalette::Window, QBrush(smoke(board)));
    else if (skin.ground == Ground::Lacquer)
        p.setBrush(QPalette::Window, QBrush(lacquer()));
    return p;
}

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
    const Skin *s = find(name);
    if (!s)
        return {};
    // The colours the program itself fixes come last, so no skin can override them.
    return readResource(QStringLiteral(":/skins/%1.qss").arg(QLatin1String(s->file))) + u'\n' +
           readResource(QStringLiteral(":/skins/common.qss"));
}

void SkinManager::setSkinName(const QString &name) {
    const Skin *skin = find(name);
    if (!skin)
        skin = &kSkins[0];
    name_ = QLatin1String(skin->name);
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // The palette first, so the sheet's own colours are laid over it.
        QApplication::setPalette(paletteFor(*skin));
        QApplication::setPalette(paletteFor(*skin, true), "vx::BoardWindow");
        qApp->setStyleSheet(styleSheetFor(name_));
    }
}

} // namespace vx
