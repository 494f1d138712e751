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

namespace {

quint32 le32(const char *p) {
    return quint32(uchar(p[0])) | quint32(uchar(p[1])) << 8 | quint32(uchar(p[2])) << 16 |
           quint32(uchar(p[3])) << 24;
}

quint16 le16(const char *p) {
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

} // namespace

std::optional<Cue> readWave(const QString &name, const QByteArray &wave) {
    const char *p = wave.constData();
    const qsizetype n = wave.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<Cue> cue;
    bool format = false;
    // Chunks: a four-letter id, a little-endian size, the data padded to an even length.
    for (qsizetype at = 12; at + 8 <= n;) {
        const qsizetype size = le32(p + at + 4);
        const qsizetype body = at + 8;
        if (size > n - body)
            return std::nullopt;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // PCM, one or two channels, 16 bits a sample.
            if (size < 16 || le16(p + body) != 1 || le16(p + body + 14) != 16)
                return std::nullopt;
            const int channels = le16(p + body + 2);
            const int rate = int(le32(p + body + 4));
            if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000)
                return std::nullopt;
            cue = Cue{name, rate, channels, {}};
            format = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            const qsizetype frame = 2 * cue->channels;
            cue->samples = wave.sliced(body, size - size % frame);
            return cue->samples.isEmpty() ? std::nullopt : cue;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray waveImage(const Cue &cue) {
    const auto le = [](QByteArray &out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char(v >> (8 * i)));
    };
    const quint32 frame = 2 * cue.channels;
    const auto size = quint32(cue.samples.size());
    QByteArray out;
    out.reserve(44 + cue.samples.size());
    out.append("RIFF", 4);
    le(out, 36 + size + (size & 1), 4);
    out.append("WAVEfmt ", 8);
    le(out, 16, 4);
    le(out, 1, 2); // PCM
    le(out, quint32(cue.channels), 2);
    le(out, quint32(cue.rate), 4);
    le(out, quint32(cue.rate) * frame, 4);
    le(out, frame, 2);
    le(out, 16, 2);
    out.append("data", 4);
    le(out, size, 4);
    out.append(cue.samples);
    if (size & 1)
        out.append('\0');
    return out;
}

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
