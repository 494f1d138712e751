// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/aboutform.h"

#include "access/accessible.h"
#include "access/spokentext.h"
#include "ui/pushbutton.h"
#include "ui/rounded.h"
#include "ui/widgets.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace vx {

namespace {

// The classic dialog font has no Linux version; of the fallbacks, Arial's metrics come closest
// to its narrow letters, so the help text's longest lines still fit their box.
QFont windowFont(int pixelSize) {
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                                      ? QStringLiteral("MS Sans Serif")
                                      : resolvedFamily(QStringLiteral("Arial"));
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    return f;
}

// The help text line by line: as shown (spelled exactly as the program has always shown it,
// double blank in line 15 included) and, where it differs, as a screen reader is given it: the
// same words, with the numbers, dashes and signs that a reader would name said in words.
struct HelpLine {
    const char *shown;
    const char *spoken = nullptr; // null: said as shown
};

constexpr HelpLine kHelpLines[] = {
    {"A program egyenlőre 5 részt tartamaz:", "A program egyenlőre öt részt tartamaz."},
    {""},
    {"- Összeadás 1-től 10.000-ig - számkörökben", "Összeadás egytől tízezerig, számkörökben"},
    {"- Kivonás 1-től 10.000-ig - számkörökben", "Kivonás egytől tízezerig, számkörökben"},
    {"10-es számkörben kis képekkel is mutatja az", "Tízes számkörben kis képekkel is mutatja az"},
    {"értéket, jobb egérgombbal rákattintva megvátoztatható"},
    {"- Szorzás 2-töl 10-ig", "Szorzás kettőtől tízig"},
    {"- Osztás 2-től 10 ig", "Osztás kettőtől tízig"},
    {""},
    {"- Mértékegységek váltása", "Mértékegységek váltása"},
    {"terület, űrmérték, hossz, idő, tömeg és szög"},
    {"A spineken beállítható a maximum érték"},
    {"A mezők kikapcsolhatók így nagyobb léptékben is használható"},
    {""},
    {"1 és 120 másodperc között lehet a  válaszadási időt beállítani."},
    {"A beállított értéket és a számköröket valamint a megjelenést"},
    {"automatikusan egy INI file-ba menti, inditáskor betöltődik.",
     "automatikusan egy INI fájlba menti, inditáskor betöltődik."},
    {""},
    {"A válaszok tábláján a ^ jel az időtullépést jelzi.",
     "A válaszok tábláján a kalap jel az időtullépést jelzi, felolvasva időn túl."},
};

} // namespace

TAboutForm::TAboutForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix"), QSize(577, 462)) {
    setObjectName(QStringLiteral("AboutForm"));
    // The caption is the program's name alone; readers are told which window this is.
    setAccessibleName(QStringLiteral("Vendrix, Segítség"));
    // Nothing is lost by leaving the help: Esc closes it, as the back button does.
    setEscapeCloses(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("sPanel1"));
    panel->setGeometry(8, 16, 561, 433);
    panel->setFrameShape(QFrame::StyledPanel);

    auto *vege = new PushButton(QStringLiteral("Elolvastam"), panel);
    vege->setObjectName(QStringLiteral("Vege"));
    vege->setGeometry(32, 392, 75, 25);
    vege->setCursor(Qt::PointingHandCursor);
    vege->setFont(windowFont(11));
    vege->setAutoDefault(false);
    connect(vege, &QPushButton::clicked, this, &QWidget::close);

    richEdit1_ = new SpokenText(panel);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setGeometry(152, 8, 401, 417);
    richEdit1_->setReadOnly(true);
    // The arrow keys move a caret through the lines, which screen readers follow; it is not
    // drawn, so the text looks as it always did.
    richEdit1_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    richEdit1_->setCursorWidth(0);
    richEdit1_->setFrameShape(QFrame::NoFrame);
    richEdit1_->setLineWrapMode(QTextEdit::NoWrap);
    richEdit1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Like the label beside it says: a right click here opens the skin menu too.
    richEdit1_->setContextMenuPolicy(Qt::NoContextMenu);
    richEdit1_->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    richEdit1_->setFont(windowFont(13));
    // One centred paragraph per line, with its spoken form where that differs. Nothing to undo.
    richEdit1_->document()->setUndoRedoEnabled(false);
    QTextCursor cursor(richEdit1_->document());
    for (const HelpLine &line : kHelpLines) {
        QTextBlockFormat format;
        format.setAlignment(Qt::AlignHCenter);
        if (line.spoken)
            format.setProperty(SpokenText::kWordsProperty, QString::fromUtf8(line.spoken));
        if (&line == kHelpLines)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        cursor.insertText(QString::fromUtf8(line.shown));
    }
    // The caret, which the lines were written past, starts at the first, where a reader starts.
    richEdit1_->moveCursor(QTextCursor::Start);

    image1_ = new QLabel(panel);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(8, 8, 129, 169);
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image1_->setCursor(Qt::BlankCursor);

    label2_ = new QLabel(panel);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(8, 184, 129, 105);
    label2_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label2_->setFont(windowFont(11));

    label1_ = new QLabel(panel);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(16, 296, 121, 65);
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setFont(windowFont(11));

    setTabOrder(vege, richEdit1_);

    speak(richEdit1_, QStringLiteral("Segítség a használathoz"),
          QStringLiteral("Fel és le nyíllal soronként olvasható"));
    speak(richEdit1_->verticalScrollBar(), QStringLiteral("Segítség gördítése"));
    speak(richEdit1_->horizontalScrollBar(), QStringLiteral("Segítség gördítése"));
    speak(image1_, QStringLiteral("Kép"), QStringLiteral("Vendrix"));
    speak(vege, {}, QStringLiteral("Bezárja a segítséget"));
}

void TAboutForm::showEvent(QShowEvent *event) {
    // The picture is decoded when the window first shows, not while the program starts.
    if (!pictureLoaded_) {
        pictureLoaded_ = true;
        const QPixmap picture(QStringLiteral(":/about.jpg"));
        if (!picture.isNull()) {
            // Scaled down to fit with its proportions, from the top left corner; the device
            // pixel ratio keeps it sharp on high-density screens.
            const qreal dpr = devicePixelRatioF();
            QPixmap scaled = picture.scaled(QSize(129, 169) * dpr, Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(dpr);
            image1_->setPixmap(scaled);
        }
    }
    ChildWindow::showEvent(event);
}

void TAboutForm::FormActivate() {
    SarokKerekites(richEdit1_);
    label1_->setText(QStringLiteral("Jobb egérgombbal\nmeg lehet változtatni\na megjelenést !"));
    label2_->setText(
        QStringLiteral("Készítette:\na Vendrix fejlesztői\n\nVerzió: " VENDRIX_VERSION));
    // Without the colons, which a reader would say.
    label1_->setAccessibleName(
        QStringLiteral("Jobb egérgombbal meg lehet változtatni a megjelenést!"));
    label2_->setAccessibleName(
        QStringLiteral("Készítette a Vendrix fejlesztői. Verzió " VENDRIX_VERSION));
}

} // namespace vx
