#include "CaptionFit.h"
#include "Toolkit.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QFont sansSerif(qreal points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    return font;
}

bool fits(const QFont &font, const QString &text, const QSize &room, int flags)
{
    const QSize needed =
        QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), room), flags, text).size();
    return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

class TestCaptionFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Toolkit::installFontSubstitutes(); }
    void largestSizeThatFits_data();
    void largestSizeThatFits();
    void refitsFromTheDesignedFont();
    void groupKeepsOneSize();
    void designedFamilyOrItsStandIn_data();
    void designedFamilyOrItsStandIn();
};

void TestCaptionFit::largestSizeThatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<int>("flags");

    const int centred = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("fits as designed") << "Random Next" << 9.75 << QSize(200, 39) << centred;
    QTest::newRow("too wide") << "Sequential Next" << 9.75 << QSize(80, 39) << centred;
    QTest::newRow("too tall") << "4. Direct all questions to:" << 12.0 << QSize(361, 14)
                              << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("wrapped onto too many lines")
        << "This program is protected by its authors' rights and may be distributed "
           "without charge."
        << 9.0 << QSize(180, 30) << int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

void TestCaptionFit::largestSizeThatFits()
{
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(QSize, room);
    QFETCH(int, flags);
    const QFont designed = sansSerif(points);

    const QFont fitted = CaptionFit::fittingFont(designed, text, room, flags);
    QVERIFY(fits(fitted, text, room, flags));
    QCOMPARE(fitted.family(), designed.family());
    if (fits(designed, text, room, flags)) {
        QCOMPARE(fitted, designed);
        return;
    }
    QVERIFY(fitted.pointSizeF() < points);
    // A quarter point more would cut it again.
    QVERIFY(!fits(sansSerif(fitted.pointSizeF() + 0.25), text, room, flags));
}

// A caption that changes (the prompt) gets its designed size back when it fits again.
void TestCaptionFit::refitsFromTheDesignedFont()
{
    QLabel label;
    label.setGeometry(0, 0, 120, 20);
    label.setFont(sansSerif(9.75));
    label.setText(QStringLiteral("methane"));
    CaptionFit::fit(&label);
    QCOMPARE(label.font().pointSizeF(), 9.75);

    label.setText(QStringLiteral("2,2,3,3-tetramethylbutane"));
    CaptionFit::fit(&label);
    QVERIFY(label.font().pointSizeF() < 9.75);
    QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.text()) <= 120);

    label.setText(QStringLiteral("ethane"));
    CaptionFit::fit(&label);
    QCOMPARE(label.font().pointSizeF(), 9.75);
}

void TestCaptionFit::groupKeepsOneSize()
{
    QWidget window;
    QList<QWidget *> row;
    for (const char *text : {"Random Next", "Sequential Next", "Next"}) {
        auto *button = new QPushButton(QString::fromLatin1(text), &window);
        button->setGeometry(0, 0, 89, 41);
        button->setFont(sansSerif(9.75));
        row << button;
    }
    QPushButton alone(QStringLiteral("Sequential Next"));
    alone.setGeometry(0, 0, 89, 41);
    alone.setFont(sansSerif(9.75));
    CaptionFit::fit(&alone);
    QVERIFY(alone.font().pointSizeF() < 9.75);

    CaptionFit::fitTogether(row);
    for (QWidget *button : row)
        QCOMPARE(button->font().pointSizeF(), alone.font().pointSizeF());
}

void TestCaptionFit::designedFamilyOrItsStandIn_data()
{
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("designedMetrics");

    const QStringList installed = QFontDatabase::families();
    QVERIFY(!installed.isEmpty());
    const auto isInstalled = [&](const QString &family) {
        return installed.contains(family, Qt::CaseInsensitive);
    };
    QTest::newRow("installed: kept") << installed.first() << installed.first() << true;
    if (!isInstalled(QStringLiteral("Times New Roman")) &&
        isInstalled(QStringLiteral("Liberation Serif")))
        QTest::newRow("missing, stand-in installed: the stand-in") << "Times New Roman"
                                                                   << "Liberation Serif" << true;
    QTest::newRow("missing, no stand-in: left to the fallback") << "Tessaran Missing Face"
                                                                << "Tessaran Missing Face" << false;
}

void TestCaptionFit::designedFamilyOrItsStandIn()
{
    QFETCH(QString, designed);
    QFETCH(QString, family);
    QFETCH(bool, designedMetrics);

    QCOMPARE(Toolkit::fontFamily(designed), family);
    QCOMPARE(Toolkit::hasDesignedMetrics(designed), designedMetrics);
    // What is asked for is what is drawn with: no fallback search stands in between.
    if (designedMetrics)
        QCOMPARE(QFontInfo(QFont(family)).family().toLower(), family.toLower());
}

QTEST_MAIN(TestCaptionFit)
#include "test_captionfit.moc"
