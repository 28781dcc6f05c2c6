#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

/// Captions whose fonts were designed for Windows fonts that Linux lacks: where the
/// substitute is wider, a caption gets a smaller size of its font, never a larger control.
namespace CaptionFit {

/// The room a label or a push button gives its caption, in the control's coordinates:
/// inside its frame and margins. An empty rectangle for any other widget.
QRect room(const QWidget *control);

/// `designed`, or the largest smaller size of it in quarter points (down to two thirds of
/// it), at which `text` drawn with `flags` fits whole into `room`.
QFont fittingFont(const QFont &designed, const QString &text, const QSize &room, int flags);

/// Gives a label or a push button the largest size of its designed font at which its
/// caption fits. Call again after the caption changes: the designed font is remembered.
void fit(QWidget *control);

/// fit() for controls that read as one group (a row of buttons, a list of lines): each
/// gets the size the tightest of them needs, so the group keeps one size.
void fitTogether(const QList<QWidget *> &controls);

/// fit() for every label and push button inside `window`.
void fitAll(QWidget *window);

} // namespace CaptionFit
