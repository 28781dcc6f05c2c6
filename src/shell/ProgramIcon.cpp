#include "ProgramIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

// An icon from square pictures of fixed sizes, in increasing size.
class PrescaledIconEngine : public QIconEngine
{
public:
    struct Picture
    {
        int side;
        QString path;
    };

    explicit PrescaledIconEngine(QList<Picture> pictures);

    QIconEngine *clone() const override;
    QString key() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;

private:
    // The smallest picture that fills `size`, or the largest when none does.
    const Picture &pictureFor(const QSize &size) const;

    QList<Picture> m_pictures;
};

PrescaledIconEngine::PrescaledIconEngine(QList<Picture> pictures) : m_pictures(std::move(pictures))
{
}

QIconEngine *PrescaledIconEngine::clone() const
{
    return new PrescaledIconEngine(m_pictures);
}

QString PrescaledIconEngine::key() const
{
    return QStringLiteral("PrescaledIconEngine");
}

QList<QSize> PrescaledIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const Picture &picture : m_pictures)
        sizes << QSize(picture.side, picture.side);
    return sizes;
}

QSize PrescaledIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = qMin(pictureFor(size).side, qMin(size.width(), size.height()));
    return QSize(side, side);
}

QPixmap PrescaledIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // QPixmap keeps what it decodes from a file in the pixmap cache: asked again, the
    // picture is not decoded again.
    QPixmap picture(pictureFor(size).path);
    const QSize actual = actualSize(size, mode, state);
    if (!picture.isNull() && picture.size() != actual)
        picture = picture.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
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

const PrescaledIconEngine::Picture &PrescaledIconEngine::pictureFor(const QSize &size) const
{
    const int wanted = qMax(size.width(), size.height());
    for (const Picture &picture : m_pictures)
        if (picture.side >= wanted)
            return picture;
    return m_pictures.last();
}

} // namespace

QIcon programIcon()
{
    return QIcon(new PrescaledIconEngine({{16, QStringLiteral(":/shell/icon16.png")},
                                          {32, QStringLiteral(":/shell/icon32.png")},
                                          {48, QStringLiteral(":/shell/icon48.png")}}));
}
