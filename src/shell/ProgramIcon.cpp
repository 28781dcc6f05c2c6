#include "ProgramIcon.h"

#include "PictureLoader.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

namespace {

// An icon from pictures already scaled to the sizes it is asked for, smallest first.
class PrescaledIconEngine : public QIconEngine
{
public:
    explicit PrescaledIconEngine(QStringList pictures);

    QIconEngine *clone() const override;
    QString key() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;

private:
    // The pictures, decoded the first time the icon is asked for anything.
    const QList<QImage> &pictures();
    // The smallest picture that fills `size` in width or height, or the largest.
    int pictureFor(const QSize &size);

    QStringList m_paths;
    QList<QImage> m_pictures;
};

PrescaledIconEngine::PrescaledIconEngine(QStringList pictures) : m_paths(std::move(pictures)) {}

QIconEngine *PrescaledIconEngine::clone() const
{
    return new PrescaledIconEngine(m_paths);
}

QString PrescaledIconEngine::key() const
{
    return QStringLiteral("PrescaledIconEngine");
}

const QList<QImage> &PrescaledIconEngine::pictures()
{
    if (m_pictures.isEmpty())
        for (const QString &path : m_paths)
            m_pictures << Toolkit::builtInPicture(path);
    return m_pictures;
}

QList<QSize> PrescaledIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const QImage &picture : pictures())
        sizes << picture.size();
    return sizes;
}

int PrescaledIconEngine::pictureFor(const QSize &size)
{
    const QList<QImage> &available = pictures();
    for (int k = 0; k < available.size(); ++k)
        if (available[k].width() >= size.width() || available[k].height() >= size.height())
            return k;
    return int(available.size()) - 1;
}

QSize PrescaledIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const QSize picture = pictures().value(pictureFor(size)).size();
    return picture.width() <= size.width() && picture.height() <= size.height()
               ? picture
               : picture.scaled(size, Qt::KeepAspectRatio);
}

QPixmap PrescaledIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QPixmap picture = QPixmap::fromImage(pictures().value(pictureFor(size)));
    const QSize actual = actualSize(size, mode, state);
    // The actual size already keeps the picture's shape.
    if (!picture.isNull() && picture.size() != actual)
        picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
        QStyleOption option;
        option.palette = QApplication::palette();
        picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
}

void PrescaledIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                                QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                      (rect.height() - shown.height()) / 2),
                              shown),
                        picture);
}

} // namespace

QIcon programIcon()
{
    return QIcon(new PrescaledIconEngine({QStringLiteral(":/shell/icon16.bmp"),
                                          QStringLiteral(":/shell/icon32.bmp"),
                                          QStringLiteral(":/shell/icon48.bmp")}));
}
