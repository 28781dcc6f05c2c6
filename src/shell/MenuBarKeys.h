#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenuBar;
class QWidget;

/// F10 gives the menu bar the keyboard: Left and Right move between its items, Enter,
/// Return or Space chooses one, Esc or F10 again leaves it, and the focus goes back to
/// where it was. Items stay as they are: no access keys, no shortcut texts. (Alt
/// pressed alone does the same where the window style provides it.)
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
    void step(int by);
    void choose();

    QMenuBar *m_menuBar;
    QPointer<QWidget> m_returnFocus;
    bool m_active = false;
};
