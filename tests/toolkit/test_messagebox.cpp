// Messages quote names from the program folder's files; the box shows them as plain text,
// so markup in a name neither loads a file nor stretches the box.
#include "Toolkit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void markupInANameIsShownAsText();
};

void TestMessageBox::markupInANameIsShownAsText()
{
    const QString name = QStringLiteral("<img src=\"/usr/share/pixmaps/debian-logo.png\" "
                                        "width=60000>");
    const QString text = QStringLiteral("The list file \"%1\" cannot be read.").arg(name);
    QString shown;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->text() == text && label->textFormat() == Qt::PlainText)
                shown = label->text();
        width = box->sizeHint().width();
        box->accept();
    });
    Toolkit::showMessage(text);
    QCOMPARE(shown, text);
    QVERIFY2(width < QApplication::primaryScreen()->size().width(),
             qPrintable(QString::number(width)));
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
