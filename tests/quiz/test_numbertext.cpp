#include "NumberText.h"

#include <QTest>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void numberTexts_data();
    void numberTexts();
};

void TestNumberText::numberTexts_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QByteArray>("signedText");
    QTest::addColumn<QByteArray>("plainText");

    QTest::newRow("positive") << qint64(2) << QByteArray(" 2") << QByteArray("2");
    QTest::newRow("zero") << qint64(0) << QByteArray(" 0") << QByteArray("0");
    QTest::newRow("negative") << qint64(-3) << QByteArray("-3") << QByteArray("-3");
    QTest::newRow("several digits") << qint64(500) << QByteArray(" 500") << QByteArray("500");
}

void TestNumberText::numberTexts()
{
    QFETCH(qint64, number);
    QFETCH(QByteArray, signedText);
    QFETCH(QByteArray, plainText);
    QCOMPARE(QByteArray::fromStdString(signedNumberText(number)), signedText);
    QCOMPARE(QByteArray::fromStdString(plainNumberText(number)), plainText);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
