// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/realservices.h"

#include "ui/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <chrono>
#include <cstring>

namespace vx {

CuePlayer::CuePlayer(std::unique_ptr<CueOutput> output) : output_(std::move(output)) {}

// The output goes first: it may still hold a cue.
CuePlayer::~CuePlayer() {
    output_.reset();
}

const Cue *CuePlayer::cue(const QString &storedName) {
    if (const auto known = cues_.find(storedName); known != cues_.end())
        return &known->second;
    if (!TForm1::storedSoundNames().contains(storedName))
        return nullptr;
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(storedName));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const std::optional<Cue> read = readWave(storedName, file.readAll());
    if (!read)
        return nullptr;
    return &cues_.emplace(storedName, *read).first->second;
}

void CuePlayer::preload() {
    for (const QString &name : TForm1::storedSoundNames())
        cue(name);
}

void CuePlayer::play(const QString &storedName) {
    const Cue *wanted = cue(storedName);
    if (!wanted)
        return;
    current_ = storedName;
    if (output_)
        output_->start(*wanted);
}

void MessageBoxReporter::report(const QString &message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Vendrix"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void showNotice(QWidget *over, const QString &text) {
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Vendrix"), text,
                                QMessageBox::Ok, over);
    box->setObjectName(QStringLiteral("vxNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Over whichever window is up, which is application modal itself.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

void ClockRandom::reseed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint32_t>(ticks));
}

int ClockRandom::below(int n) {
    if (n < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

namespace {

class QuestionDialog : public QDialog {
public:
    QuestionDialog() : QDialog(QApplication::activeWindow()) {
        setObjectName(QStringLiteral("ExitQuestion"));
        setWindowTitle(QStringLiteral("Megerősítés"));
        setModal(true);
        auto *icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(size));
        auto *text = new QLabel(QStringLiteral(" Egész biztosan kilépsz ? "), this);
        // Said with the window's name as it comes, without the blanks around the sign.
        setAccessibleDescription(QStringLiteral("Egész biztosan kilépsz?"));
        auto *buttons = new QDialogButtonBox(this);
        auto *yes = buttons->addButton(QStringLiteral("&Igen"), QDialogButtonBox::YesRole);
        auto *no = buttons->addButton(QStringLiteral("&Nem"), QDialogButtonBox::NoRole);
        yes->setDefault(true);
        yes->setFocus();
        connect(yes, &QPushButton::clicked, this, [this] { finish(Answer::Yes); });
        connect(no, &QPushButton::clicked, this, [this] { finish(Answer::No); });
        auto *row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    ExitQuestion::Answer answer() const { return answer_; }

    using Answer = ExitQuestion::Answer;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // As in a standard message box, an underlined letter answers without Alt.
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            for (QAbstractButton *b : findChildren<QAbstractButton *>())
                if (const QKeySequence letter = QKeySequence::mnemonic(b->text());
                    !letter.isEmpty() && letter[0].key() == event->key()) {
                    b->animateClick();
                    return;
                }
        QDialog::keyPressEvent(event);
    }
    void reject() override {
        // Esc; a close from the title bar arrives through closeEvent first.
        if (!closing_)
            answer_ = Answer::No;
        QDialog::reject();
    }
    void closeEvent(QCloseEvent *event) override {
        closing_ = true;
        answer_ = Answer::Dismissed;
        QDialog::closeEvent(event);
        closing_ = false;
    }

private:
    void finish(Answer a) {
        answer_ = a;
        done(a == Answer::Yes ? Accepted : Rejected);
    }
    Answer answer_ = Answer::Dismissed;
    bool closing_ = false;
};

} // namespace

ExitQuestion::Answer QuestionBox::ask() {
    QuestionDialog dialog;
    dialog.exec();
    return dialog.answer();
}

} // namespace vx
