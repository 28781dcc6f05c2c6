#pragma once

#include <QImage>
#include <QWidget>

/// One palette tile `Picture2(index)`: the built-in picture of an item, its item code
/// as tag text, and a click. A tile never changes its look.
class PaletteTile : public QWidget
{
    Q_OBJECT

public:
    explicit PaletteTile(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    /// The tile's item code as decimal text, "0" to "22".
    QString Tag() const { return m_tag; }
    QImage picture() const { return m_picture; }
    /// Bonds wear a one-pixel flat black frame; atoms and the delete item none.
    bool hasBorder() const { return m_hasBorder; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_index;
    QString m_tag;
    QImage m_picture;
    bool m_hasBorder;
    bool m_pressed = false;
};
