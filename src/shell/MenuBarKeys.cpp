#include "MenuBarKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

MenuBarKeys::MenuBarKeys(QMenuBar *menuBar, QWidget *window) : QObject(window), m_menuBar(menuBar)
{
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window, this, &MenuBarKeys::enter,
                              Qt::WindowShortcut);
    f10->setObjectName(QStringLiteral("menuBarKeys"));
    m_menuBar->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != m_menuBar)
            m_lastFocus = now;
    });
}

QList<QAction *> MenuBarKeys::items() const
{
    QList<QAction *> shown;
    for (QAction *action : m_menuBar->actions())
        if (action->isVisible() && !action->isSeparator() && action->isEnabled())
            shown << action;
    return shown;
}

void MenuBarKeys::enter()
{
    if (m_active) {
        leave();
        return;
    }
    const QList<QAction *> shown = items();
    if (shown.isEmpty())
        return;
    m_returnFocus = QApplication::focusWidget();
    m_active = true;
    m_menuBar->setFocus(Qt::MenuBarFocusReason);
    m_menuBar->setActiveAction(shown.first());
}

void MenuBarKeys::takeOverAlt()
{
    const QList<QAction *> shown = items();
    if (m_active || !m_menuBar->hasFocus() || shown.isEmpty())
        return;
    m_returnFocus = m_lastFocus;
    m_active = true;
    m_menuBar->setActiveAction(shown.first());
}

void MenuBarKeys::leave()
{
    if (!m_active)
        return;
    m_active = false;
    m_menuBar->setActiveAction(nullptr);
    m_menuBar->update();
    if (m_returnFocus && m_menuBar->hasFocus())
        m_returnFocus->setFocus(Qt::MenuBarFocusReason);
    m_returnFocus.clear();
}

void MenuBarKeys::step(int by)
{
    const QList<QAction *> shown = items();
    if (shown.isEmpty()) {
        leave();
        return;
    }
    const qsizetype at = shown.indexOf(m_menuBar->activeAction());
    const qsizetype next = ((at < 0 ? 0 : at + by) % shown.size() + shown.size()) % shown.size();
    m_menuBar->setActiveAction(shown.at(next));
}

void MenuBarKeys::choose()
{
    QPointer<QAction> chosen = m_menuBar->activeAction();
    leave();
    // The command may close the window the focus came from, or this menu's window.
    if (chosen)
        chosen->trigger();
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menuBar && !m_active && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() == Qt::MenuBarFocusReason) {
        // Only Alt gives the menu bar the focus so while F10 has not: the bar has the
        // keyboard with nothing highlighted. Once the bar is done taking it, the first
        // item is highlighted.
        QMetaObject::invokeMethod(this, &MenuBarKeys::takeOverAlt, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    if (!m_active || watched != m_menuBar)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Esc belongs to the menu bar while it has the keyboard.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Left:
            step(m_menuBar->isRightToLeft() ? 1 : -1);
            return true;
        case Qt::Key_Right:
            step(m_menuBar->isRightToLeft() ? -1 : 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            choose();
            return true;
        case Qt::Key_Escape:
            leave();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut:
        // A click elsewhere, or a window coming up: the menu bar lets go.
        m_active = false;
        m_menuBar->setActiveAction(nullptr);
        m_returnFocus.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
