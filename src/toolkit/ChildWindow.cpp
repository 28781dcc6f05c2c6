#include "ChildWindow.h"

#include <QCloseEvent>
#include <QShortcut>

ChildWindow::ChildWindow(QWidget *content, Qt::WindowFlags flags, QWidget *parent)
    : QMdiSubWindow(parent, flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(content);
    enableShortcuts({}, windowState());
    connect(this, &QMdiSubWindow::windowStateChanged, this, &ChildWindow::enableShortcuts);
}

ChildWindow::~ChildWindow()
{
    // The frame's own destructor still tells of its state, to a ChildWindow no more.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, &ChildWindow::enableShortcuts);
}

void ChildWindow::enableShortcuts(Qt::WindowStates, Qt::WindowStates newState)
{
    if (!widget())
        return;
    const bool active = newState.testFlag(Qt::WindowActive);
    for (QShortcut *shortcut : widget()->findChildren<QShortcut *>())
        if (shortcut->context() == Qt::WindowShortcut)
            shortcut->setEnabled(active);
}

void ChildWindow::setFixedMinimumSize(const QSize &size)
{
    m_fixedMinimumSize = size;
    setMinimumSize(size);
}

QSize ChildWindow::minimumSizeHint() const
{
    return m_fixedMinimumSize.isValid() ? m_fixedMinimumSize : QMdiSubWindow::minimumSizeHint();
}

void ChildWindow::closeEvent(QCloseEvent *event)
{
    if (!m_userMayClose && !m_closingByProgram) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void ChildWindow::closeByProgram()
{
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void closeOwnWindow(QWidget *content)
{
    if (auto *ownFrame = qobject_cast<ChildWindow *>(content->parentWidget()))
        ownFrame->closeByProgram();
    else if (auto *frame = qobject_cast<QMdiSubWindow *>(content->parentWidget()))
        frame->close();
    else
        content->close();
}
