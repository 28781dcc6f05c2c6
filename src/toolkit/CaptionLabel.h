#pragma once

#include <QLabel>

/// A label as the information windows use it: a caption in which CR LF breaks a line,
/// optional auto-size, and a click signal.
///
/// The caption is kept exactly as set (CR LF included); the label shows it with each CR LF
/// turned into a line break, since QLabel does not break on a carriage return.
class CaptionLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)

public:
    explicit CaptionLabel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    bool autoSize() const { return m_autoSize; }
    /// With auto-size on, the label takes its text's width and height whenever the text or
    /// the font changes, on one line unless the text breaks it.
    void setAutoSize(bool on);

signals:
    /// A left-button press and release, both over the label.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToText();

    QString m_caption;
    bool m_autoSize = false;
    bool m_pressed = false;
};

/// A new label of the information windows: `Label` (a CaptionLabel) named `name` at
/// `place`, in pixels, in `parent`, showing `caption`.
template <typename Label = CaptionLabel>
Label *addCaptionLabel(QWidget *parent, const char *name, const QRect &place,
                       const QString &caption = {})
{
    auto *label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setCaption(caption);
    return label;
}
