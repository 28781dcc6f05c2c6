#include "ScreenText.h"

namespace {

constexpr char16_t NonBreakingHyphen = u'\u2011';
constexpr char16_t SubscriptZero = u'\u2080';

} // namespace

QString screenFormula(const std::string &formula)
{
    QString text = QString::fromStdString(formula);
    for (QChar &c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(SubscriptZero + (c.unicode() - u'0')));
    return text;
}

QString screenName(const QString &name)
{
    QString text = name;
    text.replace(u'-', QChar(NonBreakingHyphen));
    return text;
}

QString accessibleText(const QString &screenText)
{
    QString text = screenText;
    for (QChar &c : text) {
        if (c.unicode() >= SubscriptZero && c.unicode() <= SubscriptZero + 9)
            c = QChar(char16_t(u'0' + (c.unicode() - SubscriptZero)));
        else if (c == QChar(NonBreakingHyphen))
            c = u'-';
    }
    return text;
}
