#pragma once

#include <QMdiSubWindow>

/// An MDI child frame. A frame without a control box cannot be closed by the user
/// (no button, no keyboard shortcut): only the program closes it.
///
/// The shortcuts of its content that work in the whole window (context Qt::WindowShortcut)
/// work while this child is the active one, whatever has the focus in it, and never while
/// another child is: two children's keys never compete.
class ChildWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit ChildWindow(QWidget *content, Qt::WindowFlags flags, QWidget *parent = nullptr);
    ~ChildWindow() override;

    void setUserMayClose(bool mayClose) { m_userMayClose = mayClose; }
    /// Closes the frame whether or not the user may.
    void closeByProgram();

    /// A minimum size that the frame also reports as its minimum size hint, so that it never
    /// lays out its caption to work one out (for a frame that is always maximised).
    void setFixedMinimumSize(const QSize &size);
    QSize minimumSizeHint() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void enableShortcuts(Qt::WindowStates oldState, Qt::WindowStates newState);

private:
    bool m_userMayClose = true;
    bool m_closingByProgram = false;
    QSize m_fixedMinimumSize; ///< invalid: worked out from the caption and the content
};

/// Closes the window `content` belongs to: its MDI frame when it has one.
void closeOwnWindow(QWidget *content);
