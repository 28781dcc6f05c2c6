#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;
class QWidget;

/// F10 gives the menu bar the keyboard: Left and Right move between its items, Enter,
/// Return or Space chooses one, Esc or F10 again leaves it, and the focus goes back to
/// where it was. Items stay as they are: no access keys, no shortcut texts. Alt pressed
/// alone, where the window style gives the menu bar the keyboard for it, does the same:
/// the first item is highlighted, as after F10, so that Enter never chooses an item the
/// user did not see.
class MenuBarKeys : public QObject
{
    Q_OBJECT

public:
    /// Installs F10 on `window`, whose menu bar is `menuBar`.
    MenuBarKeys(QMenuBar *menuBar, QWidget *window);

    /// Whether the menu bar has the keyboard through F10.
    bool isActive() const { return m_active; }

public slots:
    void enter();
    void leave();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QAction *> items() const;
    /// The menu bar took the keyboard by Alt: it goes on as after F10.
    void takeOverAlt();
    void step(int by);
    void choose();

    QMenuBar *m_menuBar;
    QPointer<QWidget> m_returnFocus;
    /// The widget that had the focus last before the menu bar.
    QPointer<QWidget> m_lastFocus;
    bool m_active = false;
};
