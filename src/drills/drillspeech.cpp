// What the arithmetic drill windows tell a screen reader: the names of their controls and the
// question on screen, spoken in words, with the verdict of the last answer before it.
#include "drills/drillcore.h"
#include "shell/accessible.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vx {

namespace {

// Hungarian suffixes follow the last word of the number as it is said: "hétszer", "hárommal".
// Units, then tens, then hundred and thousand.
QString suffixFor(qint64 n, const char *const units[10], const char *const tens[10],
                  const char *hundred, const char *thousand) {
    n = n < 0 ? -n : n;
    if (n % 10 != 0 || n == 0)
        return QString::fromUtf8(units[n % 10]);
    if (n % 100 != 0)
        return QString::fromUtf8(tens[(n / 10) % 10]);
    return QString::fromUtf8(n % 1000 != 0 ? hundred : thousand);
}

// "7-szer": times, after the first factor.
QString times(qint64 n) {
    static const char *const units[10] = {"szor", "szer", "szer", "szor", "szer",
                                          "ször", "szor", "szer", "szor", "szer"};
    static const char *const tens[10] = {"",     "szer", "szor", "szor", "szer",
                                         "szer", "szor", "szer", "szor", "szer"};
    return suffixFor(n, units, tens, "szor", "szer");
}

// "2-vel": with, after the divisor.
QString with(qint64 n) {
    static const char *const units[10] = {"val", "gyel", "vel", "mal", "gyel",
                                          "tel", "tal",  "tel", "cal", "cel"};
    static const char *const tens[10] = {"",    "zel", "szal", "cal", "nel",
                                         "nel", "nal", "nel",  "nal", "nel"};
    return suffixFor(n, units, tens, "zal", "rel");
}

} // namespace

QString ArithmeticDrill::spokenQuestion() const {
    const QString a = Hanyszor->text(), b = Mennyi->text();
    QString question;
    if (sign_ == u"+")
        question = a + QStringLiteral(" plusz ") + b;
    else if (sign_ == u"-")
        question = a + QStringLiteral(" mínusz ") + b;
    else if (sign_ == u"*")
        question = a + u'-' + times(a.toLongLong()) + u' ' + b;
    else
        question = a + QStringLiteral(" osztva ") + b + u'-' + with(b.toLongLong());
    return QStringLiteral("Mennyi ") + question + u'?';
}

void ArithmeticDrill::nameControls() {
    speak(Annyi, QStringLiteral("Válasz"));
    keepDescriptionQuiet(Annyi);
    sayOnFocus(Annyi);
    speak(Hanyszor, {}, QStringLiteral("Első szám"));
    speak(Mennyi, {}, QStringLiteral("Második szám"));
    speak(RGSzorzo, {}, QStringLiteral("Fel és le nyíllal választható"));
    panel_.nameControls(Memo);
}

void ArithmeticDrill::speakQuestion() {
    const QString question = spokenQuestion();
    if (news_.isEmpty()) {
        // The window has just opened: the focus arriving in the answer box reads this out.
        Annyi->setAccessibleDescription(question +
                                        QStringLiteral(" Az eredményt az F1 billentyű mondja el."));
        return;
    }
    // The answer box keeps the focus from question to question, so nothing else would tell
    // the verdict and the next question.
    const QString said = news_ + u' ' + question;
    Annyi->setAccessibleDescription(said);
    sayAloud(Annyi, said);
}

void ArithmeticDrill::tellSetting(const QString &news) {
    news_ = news;
    Annyi->setAccessibleDescription(news_ + u' ' + spokenQuestion());
    // Where the focus comes back to the answer box, it brings the description along; where it
    // is there already (the mouse moved the scroll bar), the status line says the news.
    if (Annyi->hasFocus())
        sayAloud(Annyi, news_);
}

} // namespace vx
