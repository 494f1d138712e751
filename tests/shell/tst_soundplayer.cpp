#include "shell/mainwindow.h"
#include "shell/realservices.h"

#include <QSoundEffect>
#include <QTest>

// The real player on a machine without sound output: it must stay silent and harmless.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void playsEveryCueWithoutADevice();
};

void TestSoundPlayer::playsEveryCueWithoutADevice() {
    vx::SoundEffectPlayer player;
    for (int round = 0; round < 2; ++round)
        for (const QString &name : vx::TForm1::storedSoundNames())
            player.play(name);
    player.play(QStringLiteral("NOT-A-CUE"));
    QTest::qWait(200);
}

QTEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
